"""An app's input form with the mistakes a type checker must catch: each marked line is one."""
from hadrel.parametrization import NumberField, OptionField, Page, Parametrization, Section, Tab, TextField


class Form(Parametrization):
    page = Page("Geometry")
    page.tab = Tab("Wall")
    page.tab.section = Section("Dimensions")
    page.tab.section.height = NumberField("Height", min=0.5, suffix="m")
    page.tab.section.width = NumberField("Width", mn=0.2)  # mistake: a misspelt keyword
    page.tab.section.layers = NumberField("Layers", typo_kw=3)  # mistake: a keyword no field takes
    page.tab.section.name = TextField(12)  # mistake: a label is text
    page.tab.section.kind = OptionField("Kind", options=["a", "b"], default="a")
