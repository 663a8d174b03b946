import pathlib
import sys

# The apps are modules of the examples folder, imported by their names as the platform imports an app.
sys.path.insert(0, str(pathlib.Path(__file__).parents[1]))
