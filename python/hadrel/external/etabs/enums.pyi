"""Enumerations of the ETABS application interface, for the arguments of live calls."""

from enum import Enum
from typing import Self

__all__ = ['eUnits', 'eItemType', 'eMatType']

class eUnits(int, Enum):
    """Units of force, length and temperature of a model."""
    lb_in_F = 1
    lb_ft_F = 2
    kip_in_F = 3
    kip_ft_F = 4
    kN_mm_C = 5
    kN_m_C = 6
    kgf_mm_C = 7
    kgf_m_C = 8
    N_mm_C = 9
    N_m_C = 10
    Ton_mm_C = 11
    Ton_m_C = 12
    kN_cm_C = 13
    kgf_cm_C = 14
    N_cm_C = 15
    Ton_cm_C = 16
    _value_: int
    def __new__(cls, value: int) -> Self: ...
    def __repr__(self) -> str: ...

class eItemType(int, Enum):
    """What a call that assigns or reads values applies to."""
    Objects = 0
    Group = 1
    SelectedObjects = 2
    _value_: int
    def __new__(cls, value: int) -> Self: ...
    def __repr__(self) -> str: ...

class eMatType(int, Enum):
    """Kinds of material."""
    Steel = 1
    Concrete = 2
    NoDesign = 3
    Aluminum = 4
    ColdFormed = 5
    Rebar = 6
    Tendon = 7
    Masonry = 8
    _value_: int
    def __new__(cls, value: int) -> Self: ...
    def __repr__(self) -> str: ...
