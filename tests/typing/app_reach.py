"""What the valid app code reaches of the stubs, read with ast, and the mistakes made of it.

The valid app code reaches what only a checker's reading of it holds the stubs to: each keyword that a stub spells out
for a function whose runtime takes **kwargs (stubtest sees any name fit such a runtime), each value of each literal
parameter, and each result that may be None or is a union, checked with assert_type (an annotated assignment also takes
a result whose stub dropped the None or narrowed the union). A signature counts wherever an app reaches it: on a public
name, or on a class that a result hands back, whatever its name. Each literal parameter also gets a mistake, made of
the app code's own call of it: a copy of the app code's file with that argument given a text outside the literal,
which both checkers must refuse. A stub that misspells such a keyword, narrows or widens such a literal, or drops such a
None or a member of such a union then makes a test fail, wherever it lies.

The stubs are read with ast and the runtime with inspect. The app code is read with ast as far as a call's function
can be told without a checker: a function of a module, a class's constructor, a class's or a module's attribute, and a
method or property of a value whose class shows where it is bound (made by a constructor, annotated, or handed back by
a stub's method, property or attribute of one class). A use counts where mypy checks it: at module level, in a class
body, in a function that is annotated, and in the decorators and defaults of any function."""
import ast
import functools
import importlib
import inspect
import pathlib
import types

import hadrel

PACKAGE = pathlib.Path(hadrel.__file__).parent
APP_CODE = pathlib.Path(__file__).parent / "app_code"


def module_name(stub):
    parts = stub.relative_to(PACKAGE.parent).with_suffix("").parts
    return ".".join(parts[:-1] if parts[-1] == "__init__" else parts)


def is_private(name):
    return name.startswith("_") and not (name.startswith("__") and name.endswith("__"))


def literal_value(node):
    return node.value if isinstance(node, ast.Constant) else ast.unparse(node)


class Function:
    """One signature of a function that a stub declares (each overload is one)."""

    def __init__(self, node, module, owner, aliases):
        self.node, self.module, self.owner, self.aliases = node, module, owner, aliases
        decorators = {ast.unparse(decorator) for decorator in node.decorator_list}
        self.is_property = "property" in decorators
        self.is_overload = "overload" in decorators
        arguments = node.args
        positional = arguments.posonlyargs + arguments.args
        # A method's first parameter is bound by the call, not given in it.
        bound = 1 if owner and "staticmethod" not in decorators and positional else 0
        self.positional = positional[bound:]
        self.by_name = arguments.args[max(0, bound - len(arguments.posonlyargs)):] + arguments.kwonlyargs
        defaults = [None] * (len(positional) - len(arguments.defaults)) + arguments.defaults
        self.defaults = dict(zip((each.arg for each in positional), defaults))
        self.defaults.update((each.arg, default) for each, default in zip(arguments.kwonlyargs, arguments.kw_defaults))

    @property
    def key(self):
        return self.module, self.owner, self.node.name

    @property
    def name(self):
        return ".".join(filter(None, self.key))

    def resolved(self, annotation):
        """The annotation with the stub's own type aliases put in."""
        aliases = self.aliases

        class PutIn(ast.NodeTransformer):
            def __init__(self, seen):
                self.seen = seen

            def visit_Name(self, node):
                if node.id in aliases and node.id not in self.seen:
                    alias = ast.parse(ast.unparse(aliases[node.id]), mode="eval").body
                    return PutIn(self.seen | {node.id}).visit(alias)
                return node

        return PutIn(frozenset()).visit(ast.parse(ast.unparse(annotation), mode="eval").body)

    def literals(self, parameter):
        """The values that the parameter's annotation admits as literals, or None when it names no literal."""
        if parameter.annotation is None:
            return None
        values = [value for node in ast.walk(self.resolved(parameter.annotation)) if isinstance(node, ast.Subscript)
                  and ast.unparse(node.value).rsplit(".", 1)[-1] == "Literal"
                  for value in (node.slice.elts if isinstance(node.slice, ast.Tuple) else [node.slice])]
        return [literal_value(value) for value in values] if values else None

    def literal_parameters(self):
        return {parameter.arg: values for parameter in self.by_name + self.positional
                if (values := self.literals(parameter)) is not None}

    def result_may_be_none(self):
        if self.node.returns is None:
            return False
        result = self.resolved(self.node.returns)
        if isinstance(result, ast.Constant) and result.value is None:
            return False
        return any(isinstance(node, ast.Constant) and node.value is None
                   or ast.unparse(node).rsplit(".", 1)[-1] == "Optional" for node in ast.walk(result))

    def result_is_union(self):
        """Whether the result's type is a union (X | Y, Union[...], Optional[...]), behind the stub's aliases."""
        if self.node.returns is None:
            return False
        result = self.resolved(self.node.returns)
        return isinstance(result, ast.BinOp) and isinstance(result.op, ast.BitOr) or isinstance(result, ast.Subscript) \
            and ast.unparse(result.value).rsplit(".", 1)[-1] in ("Union", "Optional")

    def keywords_left_to_the_runtimes_kwargs(self):
        """The keywords that the stub spells out and the runtime takes only through its **kwargs."""
        try:
            runtime = inspect.getattr_static(stubs().runtime(self.module, self.owner), self.node.name)
            if isinstance(runtime, (staticmethod, classmethod)):
                runtime = runtime.__func__
            signature = inspect.signature(runtime)
        except (AttributeError, TypeError, ValueError):
            return []
        if not any(each.kind is each.VAR_KEYWORD for each in signature.parameters.values()):
            return []
        return [each.arg for each in self.by_name if each.arg not in signature.parameters]


class Stubs:
    """The package's stubs: each module's tree, classes and functions, looked up from the runtime objects."""

    def __init__(self):
        self.modules = {module_name(stub): ast.parse(stub.read_text()) for stub in sorted(PACKAGE.rglob("*.pyi"))}
        self.classes = {}  # (module, qualified name) -> class node
        self.functions = {}  # (module, qualified owner or None, name) -> [Function, ...]
        self.aliases = {}  # module -> {name: what a module-level alias of the stub stands for}
        for module, tree in self.modules.items():
            aliases = self.aliases[module] = {}
            for node in tree.body:
                if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
                    aliases[node.targets[0].id] = node.value
                elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name) and node.value \
                        and ast.unparse(node.annotation).endswith("TypeAlias"):
                    aliases[node.target.id] = node.value
            self.collect(tree.body, module, None, aliases)

    def collect(self, body, module, owner, aliases):
        for node in body:
            if isinstance(node, ast.ClassDef):
                qualified = f"{owner}.{node.name}" if owner else node.name
                self.classes[module, qualified] = node
                self.collect(node.body, module, qualified, aliases)
            elif isinstance(node, ast.FunctionDef):
                self.functions.setdefault((module, owner, node.name), []).append(
                    Function(node, module, owner, aliases))

    def runtime(self, module, qualified):
        value = importlib.import_module(module)
        for part in (qualified or "").split(".") if qualified else []:
            value = getattr(value, part)
        return value

    def class_keys(self, annotation, module, owner, seen=frozenset()):
        """The stub classes, as (module, qualified name), that an annotation names anywhere in it (the arguments of a
        generic, the members of a union and what the stub's own type aliases stand for included); Self is the owner."""
        keys = set()
        parents = {child: node for node in ast.walk(annotation) for child in ast.iter_child_nodes(node)}
        for node in ast.walk(annotation):
            if isinstance(node, ast.Constant) and isinstance(node.value, str):
                try:
                    keys |= self.class_keys(ast.parse(node.value, mode="eval").body, module, owner, seen)
                except SyntaxError:  # a literal's text, not a forward reference
                    pass
            elif isinstance(node, (ast.Name, ast.Attribute)) and not isinstance(parents.get(node), ast.Attribute):
                text = ast.unparse(node)
                found = self.named(text, module, owner)
                if found:
                    keys.add(found)
                elif text in self.aliases[module] and text not in seen:
                    keys |= self.class_keys(self.aliases[module][text], module, None, seen | {text})
        return keys

    def named(self, text, module, owner):
        """The stub class that a dotted name means in a module's stub (within the class `owner`), or None: Self, a
        class of the module or nested in the owner's classes, or one that the stub imports from another of the
        package's stubs."""
        if text == "Self":
            return (module, owner) if owner else None
        scopes = owner.split(".") if owner else []
        for depth in range(len(scopes), -1, -1):
            key = module, ".".join(scopes[:depth] + [text])
            if key in self.classes:
                return key
        first, _, rest = text.partition(".")
        for node in self.modules[module].body:
            if isinstance(node, ast.ImportFrom) and node.level == 0 and node.module in self.modules:
                for alias in node.names:
                    if (alias.asname or alias.name) == first:
                        return self.named(".".join(filter(None, [alias.name, rest])), node.module, None)
        return None

    def reached(self):
        """The signatures that an app reaches by any path: the functions of public modules under public names; the
        constructors of public classes and of their bases; and the public methods and properties of every class that
        the app gets hold of, on the classes themselves or on their bases: the public classes, and every class that a
        result, a property or an attribute of a reached class or function names (a private class that a public
        method hands back, the helper object of a job or a file), wherever its module lies."""
        public_classes = [each for module in self.modules if not any(map(is_private, module.split(".")))
                          for each in vars(importlib.import_module(module)).values()
                          if isinstance(each, type) and not is_private(each.__name__)]
        constructed = {(cls.__module__, cls.__qualname__) for each in public_classes for cls in inspect.getmro(each)}
        constructed |= {key for key in self.classes if not any(map(is_private, key[0].split(".") + key[1].split(".")))}
        reached = []
        pending = set(constructed)
        for (module, owner, name), signatures in self.functions.items():
            if owner is None and not any(map(is_private, module.split("."))) and not is_private(name):
                reached += signatures
                pending |= {key for each in signatures if each.node.returns is not None
                            for key in self.class_keys(each.node.returns, module, None)}
        seen = set()
        while pending:
            key = pending.pop()
            if key in seen or key not in self.classes:
                continue
            seen.add(key)
            module, owner = key
            try:
                self.runtime(module, owner)
            except AttributeError:  # a class that only the checkers see
                continue
            node = self.classes[key]
            pending |= {found for base in node.bases for found in self.class_keys(base, module, owner)}
            for statement in node.body:
                if isinstance(statement, ast.AnnAssign) and not is_private(ast.unparse(statement.target)):
                    pending |= self.class_keys(statement.annotation, module, owner)
                elif isinstance(statement, ast.FunctionDef):
                    name = statement.name
                    if is_private(name) or name == "__init__" and key not in constructed:
                        continue
                    signatures = self.functions[module, owner, name]
                    if statement is signatures[0].node:
                        reached += signatures
                        pending |= {found for each in signatures if each.node.returns is not None
                                    for found in self.class_keys(each.node.returns, module, owner)}
        return reached

    def member(self, cls, name):
        """What the stubs declare under `name` for instances of the runtime class `cls`: ("function", signatures)
        or ("attribute", annotation, module, owner), from the first class of its order that declares it."""
        for each in inspect.getmro(cls):
            key = each.__module__, each.__qualname__
            node = self.classes.get(key)
            if node is None:
                continue
            if key + (name,) in self.functions:
                return "function", self.functions[key + (name,)]
            for statement in node.body:
                if isinstance(statement, ast.AnnAssign) and isinstance(statement.target, ast.Name) \
                        and statement.target.id == name:
                    return "attribute", statement.annotation, each.__module__, each.__qualname__
        return None

    def class_of_annotation(self, annotation, module, owner, receiver):
        """The runtime class that a stub's annotation names, when it names exactly one class (Self: the receiver)."""
        if isinstance(annotation, ast.Constant) and isinstance(annotation.value, str):
            annotation = ast.parse(annotation.value, mode="eval").body
        text = ast.unparse(annotation)
        if text == "Self":
            return receiver
        if not isinstance(annotation, (ast.Name, ast.Attribute)):
            return None
        for scope in ([self.runtime(module, owner)] if owner else []) + [importlib.import_module(module)]:
            value = scope
            try:
                for part in text.split("."):
                    value = getattr(value, part)
            except AttributeError:
                continue
            if isinstance(value, type):
                return value
        return None


@functools.cache
def stubs():
    """The stubs as read once, by the first test that asks for them."""
    return Stubs()


def annotated(function):
    arguments = function.args
    every = arguments.posonlyargs + arguments.args + arguments.kwonlyargs + [arguments.vararg, arguments.kwarg]
    return function.returns is not None or any(each is not None and each.annotation is not None for each in every)


class AppFile:
    """One file of app code, with what its names are bound to, scope by scope."""

    def __init__(self, path):
        self.tree = ast.parse(path.read_text())
        self.imports = {}
        self.bindings = {}  # scope node -> {name: [(expression or annotation, is annotation), ...]}
        self.classes = {}  # name of a class that the file defines -> its bases
        self.parents = {}
        for node in ast.walk(self.tree):
            for child in ast.iter_child_nodes(node):
                self.parents[child] = node
        for node in ast.walk(self.tree):
            if isinstance(node, ast.Import):
                for alias in node.names:
                    if alias.asname:
                        self.imports[alias.asname] = importlib.import_module(alias.name)
                    else:
                        self.imports[alias.name.split(".")[0]] = importlib.import_module(alias.name.split(".")[0])
            elif isinstance(node, ast.ImportFrom) and node.level == 0:
                module = importlib.import_module(node.module)
                for alias in node.names:
                    value = getattr(module, alias.name, None)
                    if value is None:
                        value = importlib.import_module(f"{node.module}.{alias.name}")
                    self.imports[alias.asname or alias.name] = value
            elif isinstance(node, ast.ClassDef):
                self.classes[node.name] = node.bases
            self.bind(node)

    def scope_of(self, node):
        parent = self.parents.get(node)
        while parent is not None and not isinstance(parent, (ast.FunctionDef, ast.AsyncFunctionDef, ast.Lambda)):
            parent = self.parents.get(parent)
        return parent if parent is not None else self.tree

    def bind(self, node):
        def add(target, value, is_annotation=False, scope=None):
            if isinstance(target, ast.Name):
                names = self.bindings.setdefault(scope or self.scope_of(node), {})
                names.setdefault(target.id, []).append((value, is_annotation))
            elif isinstance(target, (ast.Tuple, ast.List)) and isinstance(value, (ast.Tuple, ast.List)) \
                    and len(target.elts) == len(value.elts):
                for each, given in zip(target.elts, value.elts):
                    add(each, given, is_annotation, scope)

        if isinstance(node, ast.Assign):
            for target in node.targets:
                add(target, node.value)
        elif isinstance(node, ast.AnnAssign):
            add(node.target, node.annotation, True)
        elif isinstance(node, ast.withitem) and node.optional_vars is not None:
            add(node.optional_vars, node.context_expr, scope=self.scope_of(self.parents[node]))
        elif isinstance(node, (ast.For, ast.comprehension)):
            add(node.target, ast.Starred(node.iter), scope=None if isinstance(node, ast.For)
                else self.scope_of(self.parents[node]))
        elif isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)):
            arguments = node.args
            for argument in arguments.posonlyargs + arguments.args + arguments.kwonlyargs:
                if argument.annotation is not None:
                    self.bindings.setdefault(node, {}).setdefault(argument.arg, []).append((argument.annotation, True))

    def name_values(self, name, node):
        """What `name` stands for where `node` lies: the runtime object it imports, or its bindings in the nearest
        scope that binds it."""
        scope = self.scope_of(node)
        while True:
            bound = self.bindings.get(scope, {}).get(name)
            if bound:
                return bound
            if scope is self.tree:
                return self.imports.get(name)
            scope = self.scope_of(scope)

    def value_of(self, node):
        """The expression itself, or for a name bound once, without an annotation, the expression bound to it: the
        checkers give such a name the type of that expression (an annotated name has the annotation's type)."""
        if isinstance(node, ast.Name):
            bound = self.name_values(node.id, node)
            if isinstance(bound, list) and len(bound) == 1 and not bound[0][1]:
                return bound[0][0]
        return node

    def objects(self, node, seen=frozenset()):
        """The runtime objects (modules, functions, classes) that an expression names, as a set."""
        if node in seen:
            return set()
        seen = seen | {node}
        if isinstance(node, ast.Name):
            found = self.name_values(node.id, node)
            if found is None or isinstance(found, list):
                return set()
            return {found}
        if isinstance(node, ast.Attribute):
            return {getattr(each, node.attr) for each in self.objects(node.value, seen)
                    if isinstance(each, (types.ModuleType, type)) and hasattr(each, node.attr)}
        return set()

    def classes_named(self, annotation):
        """The classes that an annotation of the file names (a plain class, not a union or a generic)."""
        return {each for each in self.objects(annotation) if isinstance(each, type)}

    def instance_classes(self, node, seen=frozenset()):
        """The runtime classes of which the expression's value is an instance, as far as the file shows them."""
        if node in seen:
            return set()
        seen = seen | {node}
        if isinstance(node, ast.Name):
            found = self.name_values(node.id, node)
            if not isinstance(found, list):
                return set()
            classes = set()
            for value, is_annotation in found:
                classes |= self.classes_named(value) if is_annotation else self.instance_classes(value, seen)
            return classes
        if isinstance(node, ast.Starred):  # an element of what a loop walks
            return self.element_classes(node.value, seen)
        if isinstance(node, ast.Call):
            classes = set()
            for kind, signatures, receiver in self.callees(node, seen):
                if kind == "constructor":
                    classes.add(receiver)
                else:
                    for each in signatures:
                        found = stubs().class_of_annotation(each.node.returns, each.module, each.owner, receiver) \
                            if each.node.returns is not None else None
                        if found is not None:
                            classes.add(found)
            classes |= {cls for name in self.app_classes(node.func) for cls in self.app_class_bases(name)}
            return classes
        if isinstance(node, ast.Attribute):
            classes = {stubs().class_of_annotation(each.node.returns, each.module, each.owner, receiver)
                       for _, signatures, receiver in self.properties(node, seen) for each in signatures}
            for receiver in self.instance_classes(node.value, seen):
                member = stubs().member(receiver, node.attr)
                if member and member[0] == "attribute":
                    classes.add(stubs().class_of_annotation(member[1], member[2], member[3], receiver))
            return classes - {None}
        return set()

    def element_classes(self, node, seen):
        """The runtime classes of the elements of a sequence or iterator that a stub's method or property hands
        back (its annotation's one argument, List[X], Sequence[X], Iterator[X] and the like)."""
        classes = set()
        if not isinstance(node, (ast.Call, ast.Attribute)):
            return classes
        call = node if isinstance(node, ast.Call) else None
        for _, signatures, receiver in self.callees(call, seen) if call else self.properties(node, seen):
            for each in signatures:
                result = each.node.returns
                if isinstance(result, ast.Subscript) and not isinstance(result.slice, ast.Tuple):
                    found = stubs().class_of_annotation(result.slice, each.module, each.owner, receiver)
                    if found is not None:
                        classes.add(found)
        return classes

    def properties(self, node, seen=frozenset()):
        """("property", signatures, receiver class) of each property of the stubs that the attribute may read."""
        found = []
        for receiver in self.instance_classes(node.value, seen):
            member = stubs().member(receiver, node.attr)
            if member and member[0] == "function" and any(each.is_property for each in member[1]):
                found.append(("property", [each for each in member[1] if each.is_property], receiver))
        return found

    def app_classes(self, node):
        return [node.id] if isinstance(node, ast.Name) and node.id in self.classes else []

    def app_class_bases(self, name):
        """The package's classes among the bases of a class that the app defines."""
        return {each for base in self.classes[name] for each in self.objects(base) if isinstance(each, type)}

    def callees(self, call, seen=frozenset()):
        """(kind, signatures, receiver class) of each function of the stubs that the call may be a call of."""
        found = []
        function = call.func
        for each in self.objects(function, seen):
            if isinstance(each, type):
                member = stubs().member(each, "__init__")
                if member and member[0] == "function":
                    found.append(("constructor", member[1], each))
                else:
                    found.append(("constructor", [], each))
            elif callable(each) and getattr(each, "__module__", None):
                owner = getattr(each, "__self__", None)
                if isinstance(owner, type):
                    member = stubs().member(owner, function.attr) if isinstance(function, ast.Attribute) else None
                    if member and member[0] == "function":
                        found.append(("method", member[1], owner))
                else:
                    signatures = stubs().functions.get((each.__module__, None, getattr(each, "__name__", None)))
                    if signatures:
                        found.append(("function", signatures, None))
        if isinstance(function, ast.Attribute):
            receivers = self.instance_classes(function.value, seen)
            receivers |= {each for each in self.objects(function.value, seen) if isinstance(each, type)}
            for receiver in receivers:
                member = stubs().member(receiver, function.attr)
                if member and member[0] == "function" and not any(each.is_property for each in member[1]):
                    found.append(("method", member[1], receiver))
        return found


def checked_nodes(tree):
    """The nodes of the tree that mypy checks: all but the bodies of functions without any annotation (their
    decorators and defaults are checked where the function is defined)."""
    def walk(node):
        yield node
        if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)) and not annotated(node):
            children = [*node.decorator_list, *node.args.defaults, *filter(None, node.args.kw_defaults)]
        else:
            children = ast.iter_child_nodes(node)
        for child in children:
            yield from walk(child)

    return walk(tree)


def app_uses():
    """{signature's key: [call, ...]} of the app code's calls, {signature's key: [(call or attribute), ...]} of the
    expressions whose types it checks with assert_type, and {call: path} of the file that holds each call."""
    calls, asserted, files = {}, {}, {}
    for path in sorted(APP_CODE.glob("*.py")):
        app = AppFile(path)
        for node in checked_nodes(app.tree):
            if not isinstance(node, ast.Call):
                continue
            files[node] = path
            for _, signatures, _ in app.callees(node):
                for key in {each.key for each in signatures}:
                    calls.setdefault(key, []).append(node)
            if isinstance(node.func, ast.Name) and node.func.id == "assert_type" and len(node.args) == 2:
                checked = app.value_of(node.args[0])
                if isinstance(checked, ast.Call):
                    for _, signatures, _ in app.callees(checked):
                        for key in {each.key for each in signatures}:
                            asserted.setdefault(key, []).append(checked)
                elif isinstance(checked, ast.Attribute):
                    for _, signatures, _ in app.properties(checked):
                        asserted.setdefault(signatures[0].key, []).append(checked)
    return calls, asserted, files


@functools.cache
def reach():
    """The signatures of the stubs that an app reaches, the app code's calls and checked results by signature, and
    the file of each call."""
    calls, asserted, files = app_uses()
    return types.SimpleNamespace(functions=stubs().reached(), calls=calls, asserted=asserted, files=files)


def argument(call, function, parameter):
    """The expression that the call gives for the parameter, by name or by position, or None."""
    for keyword in call.keywords:
        if keyword.arg == parameter:
            return keyword.value
    names = [each.arg for each in function.positional]
    if parameter in names and names.index(parameter) < len(call.args):
        given = call.args[names.index(parameter)]
        return None if isinstance(given, ast.Starred) else given
    return None


def gives(expression, value):
    """Whether the expression holds the value as a constant of its type (True is not 1)."""
    return any(isinstance(node, ast.Constant) and type(node.value) is type(value) and node.value == value
               or not isinstance(value, (str, bytes, int, float, bool, type(None))) and ast.unparse(node) == value
               for node in ast.walk(expression))


def selects(call, function):
    """Whether the call resolves to this signature among its function's overloads, as far as the overloads tell
    themselves apart by literal parameters: each literal parameter given a value it admits (or left to a default that
    it admits, or given an expression that is no constant where it admits every value of the other overloads), each
    parameter that another overload narrows to literals given as an expression of no literal."""
    if not function.is_overload:
        return True
    overloads = stubs().functions[function.key]
    literal = {name for each in overloads for name in each.literal_parameters()}
    own = function.literal_parameters()
    for name in literal:
        given = argument(call, function, name)
        if name in own:
            default = function.defaults.get(name)
            every = {value for each in overloads for value in each.literal_parameters().get(name, [])}
            if given is None:
                if not (isinstance(default, ast.Constant) and default.value in own[name]):
                    return False
            elif isinstance(given, ast.Constant) or not every <= set(own[name]):
                # A value known only when the app runs selects the overload that admits every literal value.
                if not any(gives(given, value) for value in own[name]):
                    return False
        elif given is None or isinstance(given, ast.Constant):
            return False
    return True


def outside(values):
    """A value of the literal's own kind that it does not admit (a text with its letters' case swapped, or a number
    past the largest), or None where the literal admits every value of its kind (both booleans)."""
    if all(isinstance(value, bool) for value in values):
        return next((each for each in (True, False) if each not in values), None)
    if all(isinstance(value, int) and not isinstance(value, bool) for value in values):
        return max(values) + 1
    if all(isinstance(value, str) for value in values):
        found = values[0].swapcase()
        while found in values:
            found += "_"
        return found
    return None


class LiteralMistake(types.SimpleNamespace):
    """A copy of one file of app code whose call of a literal parameter gives it a value outside the literal:
    `name` of the copy, `first` and `last` lines of the call, `written` the parameter and the value given."""


def literal_mistakes(folder):
    """Writes into `folder` one copy of a file of app code per literal parameter that the app reaches, with the
    first call that gives the parameter a constant given a value outside the literal instead, and returns the
    mistakes; a literal parameter that no such call gives is a mistake without a copy (`name` None)."""
    found = reach()
    parameters = {}
    for function in found.functions:
        for parameter, values in function.literal_parameters().items():
            parameters.setdefault((function.key, parameter), {"name": function.name, "values": [], "signatures": []})
            entry = parameters[function.key, parameter]
            entry["values"] += [value for value in values if value not in entry["values"]]
            entry["signatures"].append(function)
    mistakes = []
    for (key, parameter), entry in parameters.items():
        value = outside(entry["values"])
        if value is None:
            continue
        written = f"{entry['name']}({parameter}={value!r})"
        given = next(((call, node) for call in found.calls.get(key, []) for signature in entry["signatures"]
                      if isinstance(node := argument(call, signature, parameter), ast.Constant)
                      and node.value in entry["values"]), None)
        if given is None:
            mistakes.append(LiteralMistake(name=None, first=None, last=None, written=written))
            continue
        call, node = given
        lines = found.files[call].read_bytes().splitlines(keepends=True)
        starts = [sum(map(len, lines[:index])) for index in range(len(lines))]
        source = b"".join(lines)
        begin, end = starts[node.lineno - 1] + node.col_offset, starts[node.end_lineno - 1] + node.end_col_offset
        name = f"literal_{len(mistakes):03d}_{found.files[call].stem}.py"
        (folder / name).write_bytes(source[:begin] + repr(value).encode() + source[end:])
        mistakes.append(LiteralMistake(name=name, first=call.lineno, last=call.end_lineno, written=written))
    return mistakes
