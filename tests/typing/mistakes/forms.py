"""An app's input form with the mistakes a type checker must catch: each marked line is one."""
from hadrel.parametrization import (And, IntegerField, Lookup, NumberField, OptionField, Page, Parametrization,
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
