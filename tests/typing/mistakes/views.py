"""An app's views with the mistakes a type checker must catch: each marked line is one."""
from hadrel.core import Color
from hadrel.views import DataItem, DataView, MapCircle, MapPoint, MapResult, TableCell, TableHeader

points = [MapPoint(52.0, 5.0, title="Pile 1", color=Color(200, 0, 0)), MapPoint(52.1, 5.1)]
features = MapResult(points).features
MapPoint(52.0, 5.0, colour=Color(1, 2, 3))  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt keyword
MapCircle(MapPoint(1, 2), 10, stroke_widht=3)  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt style keyword
TableCell(1, text_style="underline")  # mistake mypy[arg-type] pyright[reportArgumentType]: a style is bold or italic
TableHeader("x", align="middle")  # mistake mypy[arg-type] pyright[reportArgumentType]: not an alignment
DataItem("a", [1, 2])  # mistake mypy[arg-type] pyright[reportArgumentType]: a value is text, a number or a bool
features.append(MapPoint(1, 2))  # mistake mypy[attr-defined] pyright[reportAttributeAccessIssue]: the features are a read-only sequence
DataView("x", duration_guess=2.5)  # mistake mypy[arg-type] pyright[reportArgumentType]: a duration guess is whole seconds
