"""Checks that the .cpp files of one module follow the rules of a shared compilation unit.

    python3 unit_rules.py NAMESPACE STAMP FILE...

The build loads the sources of several modules, whole, into one generated unit, and which
modules share a unit follows the sizes of the files listed before them. A file therefore
keeps to itself whatever could meet another module's file in the same unit, so that
whether a module builds never depends on where it is listed:
- everything it declares lies in its module's own namespace, NAMESPACE (hadrel::<the
  module's dotted path>) or one nested in it, where no other module declares anything:
  an anonymous namespace, a file-static or const name, a class or an inline function in a
  namespace that two modules' files open would meet its namesake from the other module;
  the one exception is the module's KIT_MODULE definition, at global scope, whose names
  follow the module's name;
- no `using namespace` at namespace scope, which would reach the files after it;
- every macro that it defines is #undef'd before its end, and it #undefs no other.
Each file is judged on its own text, so the verdict is the same in every grouping. The
problems are printed as FILE:LINE: message, and the check fails and removes STAMP;
otherwise it touches STAMP, which the build waits for.
"""
import bisect
import pathlib
import re
import sys

# The tokens of C++ that the check tells apart: what it skips (comments, literals), what
# opens a directive (`#` first on its line), and the rest one token at a time.
TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//(?:[^\n\\]|\\.)*|/\*.*?\*/)
  | (?P<raw>(?:u8|[uUL])?R"(?P<delimiter>[^ ()\\\t\n]{0,16})\()
  | (?P<literal>(?:u8|[uUL])?(?:"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)+'))
  | (?P<number>\.?[0-9](?:[eEpP][+-]|'(?=\w)|[\w.])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<scope>::)
  | (?P<punctuation>.)
""", re.VERBOSE | re.DOTALL)
DIRECTIVE = re.compile(r"#[ \t]*(\w*)[ \t]*(\w*)")
CONTINUED_LINE = re.compile(r"(?:[^\n\\]|\\.)*", re.DOTALL)

HINT = ("A unit joins the files of several modules (CMakeLists.txt), so a file keeps its names in "
        "its module's namespace and leaves no macro or using-directive to the files after it: "
        "README.md, Adding a module.")


class SourceFile:
    """One file's text, with the line of any offset."""

    def __init__(self, path):
        self.path = path
        self.text = pathlib.Path(path).read_text(encoding="utf-8")
        self.line_starts = [0] + [match.end() for match in re.finditer("\n", self.text)]

    def line(self, offset):
        return bisect.bisect_right(self.line_starts, offset)

    def tokens(self):
        """(kind, text, offset) of each token; a directive is one token, of kind `directive`."""
        text, position, end = self.text, 0, len(self.text)
        while position < end:
            match = TOKEN.match(text, position)
            kind = match.lastgroup
            if kind == "raw":
                closing = text.find(")" + match["delimiter"] + '"', match.end())
                if closing < 0:
                    yield "unterminated", match.group(), position
                    return
                after = closing + len(match["delimiter"]) + 2
                yield "literal", text[position:after], position
                position = after
                continue
            if kind == "punctuation" and match.group() == "#" and self.first_on_line(position):
                after = CONTINUED_LINE.match(text, position).end()
                yield "directive", text[position:after], position
                position = after
                continue
            if kind not in ("space", "comment"):
                yield kind, match.group(), position
            position = match.end()

    def first_on_line(self, offset):
        start = self.line_starts[self.line(offset) - 1]
        return self.text[start:offset].strip() == ""


def scope_name(path):
    return "namespace " + "::".join(part or "{anonymous}" for part in path) if path else "the global namespace"


class Block:
    """A namespace's braces (or a linkage block's, which add no part), or the file's global scope."""

    def __init__(self, parts, silent):
        self.parts = parts
        self.silent = silent  # inside a block already refused as a whole
        self.outside = []  # (offset, first tokens) of the declarations outside the module's namespace


def check(source, own):
    """The problems of one file whose module's namespace is `own` (a list of its parts)."""
    problems = []
    own_name = "::".join(own)

    def report(offset, message):
        problems.append((offset, f"{source.path}:{source.line(offset)}: {message}"))

    blocks = [Block([], False)]
    declaration = []  # (text, offset) of the tokens of the declaration being read at namespace scope
    defined = {}  # macro -> offset of its #define
    body_depth = 0  # braces open in a body or initializer at namespace scope

    def scope():
        return [part for block in blocks for part in block.parts]

    def outside_own():
        return scope()[:len(own)] != own

    def end_declaration():
        nonlocal declaration
        kit_module = declaration and declaration[0][0] == "KIT_MODULE" and len(blocks) == 1
        if declaration and outside_own() and not kit_module and not blocks[-1].silent:
            blocks[-1].outside.append((declaration[0][1], " ".join(text for text, _ in declaration[:6])))
        declaration = []

    def close(block):
        if block.outside:
            (offset, shown), more = block.outside[0], len(block.outside) - 1
            others = f" (and {more} more declaration{'s' * (more > 1)} there)" if more else ""
            report(offset, f"`{shown}` is declared in {scope_name(scope())}, outside namespace {own_name}"
                           f"{others}: declare it inside that namespace")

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
            name, macro = DIRECTIVE.match(text).groups()
            if name == "define":
                defined[macro] = offset
            elif name == "undef" and defined.pop(macro, None) is None:
                report(offset, f"#undef {macro}, a macro that the file does not define: it would reach the "
                               f"files after this one in the unit")
            continue
        if kind == "unterminated":
            report(offset, "a raw string literal that does not end")
            break
        if body_depth:
            body_depth += {"{": 1, "}": -1}.get(text, 0)
            continue
        if text == "using" and index + 1 < len(tokens) and tokens[index + 1][1] == "namespace":
            report(offset, "`using namespace` at namespace scope: it would reach the files after this one "
                           "in the unit; name what the file uses, or put the directive in a function")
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
                if not names and outside_own() and not silent:
                    report(opened_at, f"an anonymous namespace in {scope_name(scope())}, outside namespace "
                                      f"{own_name}: open it inside that namespace")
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
                report(offset, "a `}` that closes no brace")
                break
            close(blocks[-1])
            blocks.pop()
        else:
            declaration.append((text, offset))
    end_declaration()
    while blocks:
        close(blocks[-1])
        blocks.pop()
    for macro, offset in defined.items():
        report(offset, f"macro {macro} stays defined after the file: it would reach the files after this "
                       f"one in the unit; #undef it at the end of the file")
    return [message for _, message in sorted(problems)]


def main(arguments):
    namespace, stamp, *files = arguments
    own = namespace.split("::")
    problems = [problem for path in files for problem in check(SourceFile(path), own)]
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
