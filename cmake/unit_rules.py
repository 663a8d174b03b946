"""Checks that the files of one module, and the headers they include, follow the rules of a shared unit.

    python3 unit_rules.py NAMESPACE STAMP SOURCE_ROOT OWNERS FILE...

The build loads the sources of several modules, whole, into one generated unit, and which
modules share a unit follows the sizes of the files listed before them. Whatever a file, or a
header that it includes, declares or leaves in effect meets the files of the other modules after
it in the unit, so a file keeps all of that to itself, and whether a module builds never depends
on where it is listed:
- everything it declares lies in its owner's namespace or one nested in it, where no other module
  declares anything: an anonymous namespace, a file-static or const name, a class or an inline
  function in a namespace that two modules' files open would meet its namesake from the other
  module. A .cpp file's owner is the module, NAMESPACE; a header's is the deepest of OWNERS (the
  modules and the shared sources, as dotted names) whose folder holds it, or, where none does, the
  header itself (its path without its suffix). What lies outside the namespace yet can meet no
  other module's file passes: the module's KIT_MODULE definition, whose names follow the module's
  name; a static_assert; a specialisation of a template of namespace std for a type of the owner's
  namespace; a definition of something of that namespace by its qualified name;
- no `using namespace` at namespace scope, which would reach the files after it;
- a .cpp file #undefs every macro that it defines before its end, and no other, but for the
  macros that it saves and restores (`#pragma push_macro`, `pop_macro`). A header may leave macros
  defined for the files that include it; such a macro reaches every file after them in a unit, so
  no file names one that a project header leaves defined unless it includes that header itself;
- no pragma but `#pragma once` in a header and the push/pop forms whose pop, in the same file,
  restores what their push saved.
The headers under SOURCE_ROOT/kit are in every unit before any module's file: they are not
judged, and their macros are always defined. Text that a conditional group can never compile
(`#if 0`, and what follows `#if 1`'s group) is skipped. Each file is judged on its own text and
the headers it includes, so the verdict is the same in every grouping. The problems are printed
as FILE:LINE: message, and the check fails and removes STAMP; otherwise it touches STAMP, which
the build waits for.
"""
import bisect
import os
import pathlib
import re
import sys

# The tokens of C++ that the check tells apart: what it skips (comments, literals) and the rest
# one token at a time; a `#` that only whitespace and comments precede on its line opens a directive.
TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<open_comment>/\*)
  | (?P<raw>(?:u8|[uUL])?R"(?P<delimiter>[^ ()\\\t\n]{0,16})\()
  | (?P<literal>(?:u8|[uUL])?(?:"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)+'))
  | (?P<number>\.?[0-9](?:[eEpP][+-]|'(?=\w)|[\w.])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<scope>::)
  | (?P<punctuation>.)
""", re.VERBOSE | re.DOTALL)
SPLICE = re.compile(r"\\[ \t]*\r?\n")
WORD = re.compile(r"[A-Za-z_]\w*")
CONSTANT_CONDITION = re.compile(r"\(*\s*([0-9]+)[uUlL]*\s*\)*")
CLASS_KEYS = ("struct", "class", "union")
# Words whose parenthesis is no parameter list: `decltype(auto) hadrel::x::f()`.
PARENTHESISED = {"decltype", "alignas", "noexcept", "__attribute__", "__declspec", "sizeof", "alignof",
                 "requires", "throw"}
NOT_DEFINITIONS = {"using", "typedef", "friend", "namespace"}
# Words that end a qualified name read backwards: `int ::hadrel::x::f()`.
KEYWORDS = {"void", "bool", "char", "wchar_t", "char8_t", "char16_t", "char32_t", "short", "int", "long",
            "float", "double", "signed", "unsigned", "auto", "const", "volatile", "constexpr", "consteval",
            "constinit", "inline", "static", "extern", "thread_local", "mutable", "virtual", "explicit",
            "typename", "struct", "class", "union", "enum"}

HINT = ("A unit joins the files of several modules (CMakeLists.txt), so a file and the headers it "
        "includes keep their names in their owner's namespace and leave no macro, pragma or "
        "using-directive that another module's file could meet: README.md, Adding a module.")


class SourceFile:
    """One file's text with its line splices removed, and the file's line of any offset in that text."""

    def __init__(self, path):
        self.path = path
        original = pathlib.Path(path).read_text(encoding="utf-8", errors="replace")
        self.line_starts = [0] + [match.end() for match in re.finditer("\n", original)]
        pieces, self.splices, self.removed = [], [], []  # where each splice was, and what all before it took
        position, removed = 0, 0
        for match in SPLICE.finditer(original):
            pieces.append(original[position:match.start()])
            removed += match.end() - match.start()
            self.splices.append(match.start() - (removed - (match.end() - match.start())))
            self.removed.append(removed)
            position = match.end()
        pieces.append(original[position:])
        self.text = "".join(pieces)

    def line(self, offset):
        spliced = bisect.bisect_right(self.splices, offset)
        original = offset + (self.removed[spliced - 1] if spliced else 0)
        return bisect.bisect_right(self.line_starts, original)

    def tokens(self):
        """(kind, text, offset) of each token; a directive is one token, of kind `directive`, that
        holds its line."""
        text, position, end = self.text, 0, len(self.text)
        line_clean = True  # only whitespace and comments since the line's start
        while position < end:
            match = TOKEN.match(text, position)
            kind = match.lastgroup
            if kind in ("space", "comment"):
                line_clean = line_clean or "\n" in match.group()
                position = match.end()
                continue
            if kind == "open_comment":
                yield "unterminated", "a comment", position
                return
            if kind == "raw":
                closing = text.find(")" + match["delimiter"] + '"', match.end())
                if closing < 0:
                    yield "unterminated", "a raw string literal", position
                    return
                after = closing + len(match["delimiter"]) + 2
                yield "literal", text[position:after], position
                position, line_clean = after, False
                continue
            if kind == "punctuation" and match.group() == "#" and line_clean:
                after = self.directive_end(match.end())
                yield "directive", text[position:after], position
                position = after
                continue
            line_clean = False
            yield kind, match.group(), position
            position = match.end()

    def directive_end(self, position):
        """Where the directive that goes on at `position` ends: at the first new line outside a comment."""
        text = self.text
        while position < len(text):
            match = TOKEN.match(text, position)
            if match.lastgroup == "space" and "\n" in match.group():
                return position + match.group().index("\n")
            if match.lastgroup == "open_comment":
                return len(text)
            position = match.end()
        return position


def code_tokens(text):
    """The (kind, text) of the tokens of a directive's or a pragma's text, without comments and spaces."""
    return [(match.lastgroup, match.group()) for match in TOKEN.finditer(text)
            if match.lastgroup not in ("space", "comment")]


def shown_pragma(text):
    """A pragma's text as a message shows it: without comments, in one line, `pack(push, 1)`."""
    joined = " ".join(value for _, value in code_tokens(text))
    return re.sub(r"\s+,", ",", re.sub(r"\s*([()])\s*", r"\1", joined))


def scope_name(path):
    return "namespace " + "::".join(part or "{anonymous}" for part in path) if path else "the global namespace"


def skip_back_angles(words, index):
    """The index before the `<` that matches the `>` at `index`."""
    depth = 0
    while index >= 0:
        depth += {">": 1, "<": -1}.get(words[index], 0)
        if depth == 0:
            return index - 1
        index -= 1
    return index


def qualified_name_before(words, end, after_scope=False):
    """The name that ends before `end` (its parts, and whether it starts with `::`), template
    arguments left out: `hadrel::x::C<T>::g` -> (["hadrel", "x", "C", "g"], False). With
    `after_scope`, `end` is the `::` that follows the name."""
    parts, index = [], end - 1
    while True:
        if index >= 0 and words[index] == ">":
            index = skip_back_angles(words, index)
        if index < 0 or not WORD.fullmatch(words[index]) or words[index] in KEYWORDS:
            return parts, after_scope
        parts.insert(0, words[index])
        index -= 1
        if index >= 0 and words[index] == "~":
            index -= 1
        if index < 0 or words[index] != "::":
            return parts, False
        index -= 1
        after_scope = True


def without_prefix(words):
    """The words of a declaration after its template head and its leading attributes."""
    index = 0
    while index < len(words):
        if words[index] == "template" and words[index + 1:index + 2] == ["<"]:
            opening, closing = "<", ">"
        elif words[index:index + 2] == ["[", "["]:
            opening, closing = "[", "]"
        else:
            return words[index:]
        depth = 0
        for index in range(index + 1, len(words)):
            depth += (words[index] == opening) - (words[index] == closing)
            if depth == 0:
                break
        index += 1
    return []


def declarator_name(words):
    """The name that a declaration at namespace scope declares, as (parts, whether it starts with
    `::`), or None where it declares by no name of its own (a using-declaration, a typedef)."""
    words = without_prefix(words)
    if not words or words[0] in NOT_DEFINITIONS:
        return None
    if words[0] in CLASS_KEYS or words[0] == "enum":
        end = 2 if words[0] == "enum" and words[1:2] in (["class"], ["struct"]) else 1
        while end < len(words) and (WORD.fullmatch(words[end]) or words[end] == "::"):
            end += 1
        return qualified_name_before(words, end)
    depth, index = 0, 0
    while index < len(words):
        word = words[index]
        if depth == 0 and word == "operator":
            if index and words[index - 1] == "::":
                parts, from_global = qualified_name_before(words, index - 1, after_scope=True)
                return parts + ["operator"], from_global
            return ["operator"], False
        if depth == 0 and word == "(" and index and words[index - 1] in PARENTHESISED:
            inner = 0
            for index in range(index, len(words)):
                inner += {"(": 1, ")": -1}.get(words[index], 0)
                if inner == 0:
                    break
        elif depth == 0 and word in ("(", "=", "["):
            return qualified_name_before(words, index)
        else:
            depth += {"<": 1, ">": -1, "(": 1, ")": -1}.get(word, 0)
        index += 1
    return qualified_name_before(words, len(words))


class Block:
    """A namespace's braces (or a linkage block's, which add no part), or the file's global scope."""

    def __init__(self, parts, silent):
        self.parts = parts
        self.silent = silent  # inside a block already refused as a whole
        self.outside = []  # (offset, first tokens) of the declarations outside the owner's namespace


class Conditional:
    """One #if group: whether the text around it is compiled, whether a branch of it certainly is,
    and whether the branch being read can be."""

    def __init__(self, outer_active, value, offset):
        self.outer_active = outer_active
        self.offset = offset
        self.taken = False
        self.active = False
        self.branch(value)

    def branch(self, value):
        """Enters a branch whose condition is `value` (a number, or None where it depends on the build)."""
        self.active = self.outer_active and not self.taken and value != 0
        self.taken = self.taken or (value is not None and value != 0)


def condition_value(words):
    match = CONSTANT_CONDITION.fullmatch(" ".join(words))
    return int(match[1]) if match else None


class Reading:
    """What one file holds: the problems of its text judged against its owner's namespace `own`, the
    files it includes, the macros it leaves defined and the names it uses."""

    def __init__(self, source, own, header, source_root, nested_owners=()):
        self.source = source
        self.own = own
        self.nested_owners = nested_owners  # other owners whose namespaces lie inside `own`
        self.header = header
        self.source_root = source_root
        self.problems = []  # (offset, message)
        self.includes = []
        self.named = {}  # identifier -> offset where the file first names it
        self.defined = {}  # macro -> offset of its #define, for the macros the file leaves defined
        self.pushed_macros = {}  # macro -> offsets of the push_macro pragmas not yet popped
        self.pushes = {}  # kind of push/pop pragma -> [(offset, shown)] of the pushes not yet popped
        self.read()

    def problem(self, offset, message):
        """(offset, the printed line) of a problem at `offset`."""
        return offset, f"{self.source.path}:{self.source.line(offset)}: {message}"

    def report(self, offset, message):
        self.problems.append(self.problem(offset, message))

    def name(self, word, offset):
        self.named.setdefault(word, offset)

    def nested_owner(self, parts):
        """The other owner whose namespace, nested in the owner's, holds `parts`, if one does."""
        return next((owner for owner in self.nested_owners if parts[:len(owner)] == owner), None)

    def owns(self, parts):
        return parts[:len(self.own)] == self.own and self.nested_owner(parts) is None

    def outside(self, parts):
        """Where `parts`, a namespace that the owner does not own, stands, and where to move what it holds,
        for a message."""
        nested = self.nested_owner(parts)
        if nested:
            return (f"inside namespace {'::'.join(nested)}, which is the module {'.'.join(nested)}'s",
                    f"namespace {'::'.join(self.own)} outside that one")
        return f"outside namespace {'::'.join(self.own)}", "that namespace"

    # Directives

    def directive(self, text, offset, conditionals):
        tokens = code_tokens(text[1:])
        words = [value for _, value in tokens]
        name = words[0] if words else ""
        if name in ("if", "ifdef", "ifndef"):
            active = not conditionals or conditionals[-1].active
            conditionals.append(Conditional(active, condition_value(words[1:]) if name == "if" else None, offset))
        elif name in ("elif", "elifdef", "elifndef", "else", "endif"):
            if not conditionals:
                self.report(offset, f"#{name} without its #if")
                return
            active = conditionals[-1].outer_active
            if name == "endif":
                conditionals.pop()
            else:
                conditionals[-1].branch(1 if name == "else" else condition_value(words[1:]) if name == "elif"
                                        else None)
        else:
            active = not conditionals or conditionals[-1].active
        if not active:
            return
        if name != "pragma":
            for kind, value in tokens[1:]:
                if kind == "word":
                    self.name(value, offset)
        macro = words[1] if len(words) > 1 else ""
        if name == "define":
            self.define(macro, offset)
            self.pragma_operators(tokens[2:], offset, in_definition=True)
        elif name == "undef":
            self.undefine(macro, offset)
        elif name == "include" and len(tokens) > 1 and tokens[1][0] == "literal" and words[1].startswith('"'):
            self.include(words[1][1:-1])
        elif name == "pragma":
            self.pragma(text[1:].split("pragma", 1)[1], offset)

    def define(self, macro, offset):
        if macro not in self.pushed_macros:
            self.defined[macro] = offset

    def undefine(self, macro, offset):
        if macro in self.pushed_macros:
            return
        if self.defined.pop(macro, None) is None:
            self.report(offset, f"#undef {macro}, a macro that the file does not define: it would reach the "
                                f"files after this one in the unit")

    def include(self, name):
        for folder in (self.source.path.parent, self.source_root):
            candidate = pathlib.Path(os.path.normpath(folder / name))
            if candidate.is_file():
                self.includes.append(candidate)
                return

    # Pragmas

    def pragma(self, text, offset, in_definition=False):
        tokens = code_tokens(text)
        words = [value for _, value in tokens]
        shown = "#pragma " + shown_pragma(text)
        if words == ["once"]:
            if not self.header:
                self.report(offset, f"{shown} in a file that is not a header: only a header is included "
                                    f"more than once")
            return
        if in_definition:
            # Where a macro's expansion puts it is not known: only its kind is judged.
            if not push_pop_kind(words):
                self.refuse_pragma(offset, shown)
            return
        if words[:1] in (["push_macro"], ["pop_macro"]) and len(words) == 4 and words[1] == "(" \
                and tokens[2][0] == "literal" and words[3] == ")":
            macro = words[2].strip('"')
            if words[0] == "push_macro":
                self.pushed_macros.setdefault(macro, []).append((offset, shown))
            elif not self.pushed_macros.get(macro):
                self.unmatched_pop(offset, shown)
            else:
                self.pushed_macros[macro].pop()
                if not self.pushed_macros[macro]:
                    del self.pushed_macros[macro]
            return
        kind = push_pop_kind(words)
        if kind is None:
            self.refuse_pragma(offset, shown)
            return
        kind_name, action = kind
        pushed = self.pushes.setdefault(kind_name, [])
        if action == "push":
            pushed.append((offset, shown))
        elif action == "pop":
            if pushed:
                pushed.pop()
            else:
                self.unmatched_pop(offset, shown)
        elif not pushed:
            self.report(offset, f"{shown} outside a push and pop of its kind: it would stay in effect for the "
                                f"files after this one in the unit; put it between a push and its pop")

    def pragma_operators(self, tokens, offset, in_definition=False):
        """Judges each `_Pragma("...")` among `tokens` as the pragma it stands for."""
        for index in range(len(tokens) - 3):
            if tokens[index][1] == "_Pragma" and tokens[index + 1][1] == "(" and tokens[index + 2][0] == "literal" \
                    and tokens[index + 3][1] == ")":
                literal = tokens[index + 2][1]
                text = literal[literal.index('"') + 1:-1].replace('\\"', '"').replace("\\\\", "\\")
                self.pragma(text, offset, in_definition)

    def refuse_pragma(self, offset, shown):
        self.report(offset, f"{shown}: it would stay in effect for the files after this one in the unit; "
                            f"use only #pragma once in a header, and push and pop forms whose pop follows in "
                            f"the same file")

    def unmatched_pop(self, offset, shown):
        self.report(offset, f"{shown} without its push before it in the file: it would restore what another "
                            f"file saved; push in this file first")

    # The whole file

    def read(self):
        own, source = self.own, self.source
        own_name = "::".join(own)
        blocks = [Block([], False)]
        declaration = []  # (text, offset) of the tokens of the declaration being read at namespace scope
        body_depth = 0  # braces open in a body or initializer at namespace scope
        conditionals = []
        operator_left = 0  # tokens of a _Pragma operator still to pass

        def scope():
            return [part for block in blocks for part in block.parts]

        owned = self.owns

        def verdict(words):
            """Whether a declaration outside the owner's namespace can meet no other module's file:
            "passes", "outside" (it could), or "std" (a specialisation of a std template that it could)."""
            if not words or words[0] == "static_assert":
                return "passes"
            if words[0] == "KIT_MODULE" and len(blocks) == 1 and not self.header:
                return "passes"
            if words[:3] == ["template", "<", ">"]:
                specialisation = self.std_specialisation(words[3:], scope())
                if specialisation is not None:
                    return "passes" if specialisation else "std"
            name = declarator_name(words)
            if name is None:
                return "outside"
            parts, from_global = name
            full = parts if from_global else scope() + parts
            return "passes" if (len(parts) > 1 or from_global) and owned(full) and len(full) > len(own) \
                else "outside"

        def end_declaration():
            nonlocal declaration
            if declaration and not owned(scope()) and not blocks[-1].silent:
                words = [text for text, _ in declaration]
                shown = " ".join(words[:6])
                found = verdict(words)
                if found == "std":
                    self.report(declaration[0][1], f"`{shown}` specialises a template of namespace std for a type "
                                                   f"outside namespace {own_name}: another module could specialise "
                                                   f"it for the same type; specialise it only for a type of that "
                                                   f"namespace, named by its qualified name")
                elif found == "outside":
                    blocks[-1].outside.append((declaration[0][1], shown))
            declaration = []

        def close(block):
            if block.outside:
                (offset, shown), more = block.outside[0], len(block.outside) - 1
                others = f" (and {more} more declaration{'s' * (more > 1)} there)" if more else ""
                where, instead = self.outside(scope())
                self.report(offset, f"`{shown}` is declared in {scope_name(scope())}, {where}{others}: declare it "
                                    f"inside {instead}")

        def namespace_head():
            """The index in `declaration` where a namespace's opening starts, if it ends there."""
            words = [text for text, _ in declaration]
            if "namespace" not in words:
                return None
            start = len(words) - 1 - words[::-1].index("namespace")
            if start and words[start - 1] == "inline":
                start -= 1
            return start if all(re.fullmatch(r"\w+|::", word) for word in words[start:]) else None

        tokens = list(source.tokens())
        for index, (kind, text, offset) in enumerate(tokens):
            if kind == "directive":
                self.directive(text, offset, conditionals)
                continue
            if conditionals and not conditionals[-1].active:
                continue
            if kind == "unterminated":
                self.report(offset, f"{text} that does not end")
                break
            if operator_left:
                operator_left -= 1
                continue
            if kind == "word":
                self.name(text, offset)
                if text == "_Pragma":
                    # The operator is a pragma, not a part of the declaration around it.
                    self.pragma_operators([(kind_, text_) for kind_, text_, _ in tokens[index:index + 4]], offset)
                    operator_left = 3
                    continue
            if body_depth:
                body_depth += {"{": 1, "}": -1}.get(text, 0)
                continue
            if text == "using" and index + 1 < len(tokens) and tokens[index + 1][1] == "namespace":
                self.report(offset, "`using namespace` at namespace scope: it would reach the files after this "
                                    "one in the unit; name what the file uses, or put the directive in a function")
            if text == ";":
                end_declaration()
            elif text == "{":
                start = namespace_head()
                if start is not None:
                    names = [text for text, _ in declaration[start:] if text not in ("inline", "namespace", "::")]
                    opened_at = declaration[start][1]
                    declaration = declaration[:start]
                    end_declaration()
                    silent = blocks[-1].silent
                    if not names and not owned(scope()) and not silent:
                        where, instead = self.outside(scope())
                        self.report(opened_at, f"an anonymous namespace in {scope_name(scope())}, {where}: open it "
                                               f"inside {instead}")
                        silent = True
                    blocks.append(Block(names or [""], silent))
                elif [text for text, _ in declaration] in (["extern", '"C"'], ["extern", '"C++"']):
                    declaration = []
                    blocks.append(Block([], blocks[-1].silent))
                else:
                    declaration = declaration or [(text, offset)]
                    end_declaration()
                    body_depth = 1
            elif text == "}":
                declaration = []
                if len(blocks) == 1:
                    self.report(offset, "a `}` that closes no brace")
                    break
                close(blocks[-1])
                blocks.pop()
            else:
                declaration.append((text, offset))
        end_declaration()
        while blocks:
            close(blocks[-1])
            blocks.pop()
        for conditional in conditionals:
            self.report(conditional.offset, "#if without its #endif")
        for pushed in [*self.pushed_macros.values(), *self.pushes.values()]:
            for offset, shown in pushed:
                self.report(offset, f"{shown} without its pop in the file: what it saved would not be restored "
                                    f"for the files after this one in the unit; pop it before the file ends")
        if not self.header:
            for macro, offset in self.defined.items():
                self.report(offset, f"macro {macro} stays defined after the file: it would reach the files after "
                                    f"this one in the unit; #undef it at the end of the file")

    def std_specialisation(self, rest, scope):
        """For an explicit specialisation, the words after its `template <>`: True where it specialises
        a template of namespace std for a type of the owner's namespace, False where it specialises one
        of namespace std for any other type, None where it specialises no template of namespace std."""
        if rest[:1] and rest[0] in CLASS_KEYS:
            rest = rest[1:]
        if rest[:1] == ["::"]:
            rest = rest[1:]
        if scope == ["std"] and rest[1:2] == ["<"] and WORD.fullmatch(rest[0]):
            argument = rest[2:]
        elif not scope and rest[:2] == ["std", "::"] and rest[3:4] == ["<"]:
            argument = rest[4:]
        else:
            return None
        if argument[:1] == ["::"]:
            argument = argument[1:]
        parts = []
        for index, word in enumerate(argument):
            if index % 2 == 0 and WORD.fullmatch(word) and word not in KEYWORDS:
                parts.append(word)
            elif index % 2 == 0 or word != "::":
                break
        return self.owns(parts) and len(parts) > len(self.own)


def push_pop_kind(words):
    """(kind, "push" | "pop" | "set") of a push/pop form of pragma, or None for any other pragma."""
    joined = " ".join(words)
    for compiler in ("GCC", "clang"):
        if joined == f"{compiler} diagnostic push":
            return f"{compiler} diagnostic", "push"
        if joined == f"{compiler} diagnostic pop":
            return f"{compiler} diagnostic", "pop"
        if re.fullmatch(rf"{compiler} diagnostic (ignored|warning|error) \"[^\"]*\"", joined):
            return f"{compiler} diagnostic", "set"
    if re.fullmatch(r"GCC visibility push \( \w+ \)", joined):
        return "GCC visibility", "push"
    if joined == "GCC visibility pop":
        return "GCC visibility", "pop"
    if re.fullmatch(r"pack \( push(?: , [0-9]+)? \)", joined):
        return "pack", "push"
    if joined == "pack ( pop )":
        return "pack", "pop"
    if re.fullmatch(r"pack \((?: [0-9]+)? \)", joined):
        return "pack", "set"
    return None


class Judge:
    """Reads the files of one module and the headers they reach, each once, against their owners."""

    def __init__(self, source_root, owners):
        self.source_root = pathlib.Path(os.path.normpath(pathlib.Path(source_root).absolute()))
        self.project = self.source_root / "hadrel"
        self.owners = sorted((owner.split(".") for owner in owners if owner), key=len, reverse=True)
        self.readings = {}

    def is_project_header(self, path):
        return path.suffix in (".hpp", ".h") and path.is_relative_to(self.project)

    def owner(self, header):
        parts = list(header.relative_to(self.source_root).with_suffix("").parts)
        return next((owner for owner in self.owners if parts[:len(owner)] == owner), parts)

    def read(self, path, own=None):
        if path not in self.readings:
            header = own is None
            own = self.owner(path) if header else own
            nested = [owner for owner in self.owners if len(owner) > len(own) and owner[:len(own)] == own]
            self.readings[path] = Reading(SourceFile(path), own, header, self.source_root, nested)
        return self.readings[path]

    def reached(self, path):
        """The project headers that `path` includes, directly or through others, with `path` itself."""
        reached, waiting = {path}, [path]
        while waiting:
            for included in self.readings[waiting.pop()].includes:
                if included not in reached and self.is_project_header(included):
                    self.read(included)
                    reached.add(included)
                    waiting.append(included)
        return reached

    def problems(self, namespace, files):
        own = namespace.split("::")
        files = [pathlib.Path(os.path.normpath(pathlib.Path(path).absolute())) for path in files]
        judged = {}  # path -> the project headers and files it reaches, in the order first reached
        for path in files:
            self.read(path, own)
            for reached in [path, *sorted(self.reached(path) - {path})]:
                judged.setdefault(reached, self.reached(reached))
        left_defined = {}  # macro -> the project headers that leave it defined
        for header in sorted(self.project.rglob("*")):
            if header.suffix in (".hpp", ".h") and header.is_file():
                for macro in self.read(header).defined:
                    left_defined.setdefault(macro, []).append(header)
        problems = []
        for path, reached in judged.items():
            reading = self.readings[path]
            found = list(reading.problems)
            for word, offset in reading.named.items():
                elsewhere = [header for header in left_defined.get(word, ()) if header not in reached]
                if elsewhere:
                    shown = elsewhere[0].relative_to(self.source_root)
                    found.append(reading.problem(offset, f"{word} is a macro that {shown} leaves defined, and this "
                                                         f"file does not include that header: in a unit, a file that "
                                                         f"does could stand before this one; include {shown}, or "
                                                         f"choose another name"))
            problems += [message for _, message in sorted(found)]
        return problems


def main(arguments):
    namespace, stamp, source_root, owners, *files = arguments
    problems = Judge(source_root, owners.split(",")).problems(namespace, files)
    stamp = pathlib.Path(stamp)
    if problems:
        stamp.unlink(missing_ok=True)
        print("\n".join(problems + [HINT]), file=sys.stderr)
        return 1
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
