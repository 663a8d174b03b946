"""SCIA Engineer: the object model of its input."""
