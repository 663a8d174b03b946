import sys

import hadrel_test_child_process as child_process

import hadrel.parametrization as form


def test_loading_keeps_library_warnings_and_the_callers_filters_to_itself():
    # munch is loaded anew with a finder that warns while it loads; the caller
    # turns every warning into an error, so any warning that escapes fails the import.
    code = (
        "import importlib.abc, sys, warnings\n"
        "import hadrel.platform_api\n"
        "class Noisy(importlib.abc.MetaPathFinder):\n"
        "    def find_spec(self, name, path, target=None):\n"
        "        if name == 'munch':\n"
        "            warnings.warn('loading munch')\n"
        "        return None\n"
        "sys.modules.pop('munch')\n"
        "sys.meta_path.insert(0, Noisy())\n"
        "warnings.simplefilter('error')\n"
        "before = list(warnings.filters)\n"
        "import hadrel.parametrization\n"
        "assert warnings.filters == before\n"
        "assert 'hadrel.views' not in sys.modules\n"
    )
    child_process.run([sys.executable, "-c", code], check=True)


def test_module_names():
    assert form.logger.name == "hadrel.parametrization"
    assert form._DATE_FORMAT == "%Y-%m-%d"
    assert form._PARAMS_BLACKLIST == {"name", "filename"}
    assert [str(member) for member in form.MinMaxType.__args__] == [
        "<class 'float'>", "ForwardRef('Lookup')", "ForwardRef('FunctionLookup')", "ForwardRef('RowLookup')",
        "typing.Callable"]
    assert form.Munch.__module__ == "munch" and form.np.__name__ == "numpy"
