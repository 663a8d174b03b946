"""An app's input form with the mistakes a type checker must catch: each marked line is one."""
from hadrel.parametrization import (ActionButton, And, AutocompleteField, DynamicArray, IntegerField, Lookup,
                                    MultiSelectField, NumberField, OptionField, OutputField, Page, Parametrization,
                                    Section, Step, Tab, TextField)

SOILS = ["sand", "clay"]


class Form(Parametrization):
    page = Page("Geometry")
    page.tab = Tab("Wall")
    page.tab.section = Section("Dimensions", initially_expanded=True)
    page.tab.section.height = NumberField("Height", min=0.5, suffix="m", visible=And(Lookup("a"), True))
    page.tab.section.soil = OptionField("Soil", SOILS, default="sand")
    page.tab.width = NumberField("Width", mn=0.2)  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt keyword
    page.tab.layers = NumberField("Layers", typo_kw=3)  # mistake mypy[call-arg] pyright[reportCallIssue]: a keyword that no field takes
    page.tab.other = Section("Other", initialy_expanded=True)  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt keyword
    page.tab.label = TextField(12)  # mistake mypy[arg-type] pyright[reportArgumentType]: a label is text
    page.tab.name = TextField("Name", None, None, "default")  # mistake mypy[call-arg] pyright[reportCallIssue]: the default is given by keyword only
    page.tab.count = IntegerField("Count", num_decimals=2)  # mistake mypy[call-arg] pyright[reportCallIssue]: an integer has no decimals
    page.tab.kind = OptionField("Kind", ("sand", "clay"))  # mistake mypy[call-overload] pyright[reportCallIssue, reportArgumentType]: the options are a list
    page.tab.both = NumberField("Both", visible=And(Lookup("a"), 5))  # mistake mypy[arg-type] pyright[reportArgumentType]: an operand is a lookup or a bool


class Steps(Parametrization):
    first = Step("Check", visible=False)  # mistake mypy[call-arg] pyright[reportCallIssue]: a step is enabled, not made visible


def shown_without_kwargs(params) -> bool:
    return True


def options_without_kwargs(params, entity_id, entity_name, workspace_id) -> list[str]:
    return ["sand"]


def rows_by_position(params, /, **kwargs) -> int:
    return 1


class Callbacks(Parametrization):
    # The form calls each callback with params, entity_id, entity_name and workspace_id by name, and refuses one whose
    # signature shows no **kwargs when the class is declared.
    page = Page("Callbacks", visible=shown_without_kwargs)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab = Tab("Tab", visible=lambda params: True)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.section = Section("Section", visible=shown_without_kwargs)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.section.height = NumberField("Height", visible=shown_without_kwargs)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.section.width = NumberField("Width", min=lambda params: 0)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.section.depth = IntegerField("Depth", max=lambda params, entity_id: 1)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.section.soil = OptionField("Soil", options_without_kwargs)  # mistake mypy[call-overload] pyright[reportCallIssue, reportArgumentType]: a callback takes **kwargs
    page.tab.section.soils = MultiSelectField("Soils", options_without_kwargs)  # mistake mypy[call-overload] pyright[reportCallIssue, reportArgumentType]: a callback takes **kwargs
    page.tab.section.search = AutocompleteField("Search", lambda: ["sand"])  # mistake mypy[call-overload] pyright[reportCallIssue, reportArgumentType]: a callback takes **kwargs
    page.tab.section.total = OutputField("Total", value=lambda params: 1)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.section.run = ActionButton("Run", "run", visible=shown_without_kwargs)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.rows = DynamicArray("Rows", min=rows_by_position)  # mistake mypy[arg-type] pyright[reportArgumentType]: params comes by name
    page.tab.more = DynamicArray("More", max=lambda params: 2)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    page.tab.shown = DynamicArray("Shown", visible=shown_without_kwargs)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs


class StepCallbacks(Parametrization):
    first = Step("First", enabled=shown_without_kwargs)  # mistake mypy[arg-type] pyright[reportArgumentType]: a callback takes **kwargs
    # The platform chooses what it passes to on_next, as to a view's visibility callback: only basedpyright refuses it.
    second = Step("Second", on_next=shown_without_kwargs)  # mistake pyright[reportArgumentType]: a callback takes **kwargs
