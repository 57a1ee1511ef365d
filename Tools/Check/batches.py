"""The sources that the build compiles in batches (voz_batch in cmake/Helpers.cmake) compile in whatever batch they
land in. A batch holds neighbouring sources of one folder of the tree's second level (Classes/View, Tests/Classes), and
a new source moves no other: so any two sources of such a folder may come to share one. In a batch, each namespace of
the files, the unnamed one first, is one namespace: a name that one source brings into it with a using-declaration, an
alias or a type of its own must not be one that another source of its folder brings in as something else there, nor
one that the other takes from a using-directive, which the name would hide; and a constant, variable or function that
one defines right in a namespace must not be one that another defines there too (a function of the same parameters),
which in one batch is defined twice."""

import re
from collections import defaultdict

from running import ROOT

FOLDERS = ("Classes", "Desktop", "Engine", "Sandbox", "Tests", "Tools")
# Comments, texts, characters and the preprocessor's lines, which hold no names of the code.
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|^\s*#[^\n]*',
                   re.S | re.M)
TOKEN = re.compile(r"[A-Za-z_]\w*(?:\s*::\s*[A-Za-z_]\w*)*|::|->|[{};.=:,<>\[(]")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
UNNAMED = "(unnamed)"


def batch_area(path):
    """The folder whose sources may share a batch: a batch ends where one of the tree's second level does."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def enclosing(scope):
    """The namespace and those round it, the innermost first, to the file's own."""
    parts = scope.split("::") if scope else []
    return ["::".join(parts[:end]) for end in range(len(parts), -1, -1)]


def scope_name(scope):
    return scope.replace(UNNAMED, "the unnamed namespace") if scope else "the file's namespace"


class Source:
    """What a source brings into its namespaces, and the names that it uses without a qualifier."""

    def __init__(self, path, text):
        self.path = path
        self.brought = defaultdict(dict)  # namespace -> name -> (what it names, line)
        self.directives = defaultdict(set)  # namespace -> the namespaces that it uses
        self.defined = set()  # every type that it defines, wherever
        self.unqualified = set()
        self.namespaces = {""}  # every namespace that it opens
        self.aliases = {}  # its namespace aliases: name -> namespace
        self.local = set()  # what its using-declarations within functions or classes bring in
        code = NOISE.sub(lambda match: re.sub(r"[^\n]", " ", match[0]), text)
        self.tokens = [(re.sub(r"\s+", "", match[0]), code.count("\n", 0, match.start()) + 1)
                       for match in TOKEN.finditer(code)]
        self.read()

    def token(self, index):
        return self.tokens[index][0] if index < len(self.tokens) else ""

    def read(self):
        stack = []  # for each open brace, the namespace that it opens, or None
        opens = None
        for index, (token, line) in enumerate(self.tokens):
            in_namespace = None not in stack
            scope = "::".join(stack) if in_namespace else None
            # The namespace round the code: a using-directive within a function brings its names there as well.
            around = "::".join(entry for entry in stack if entry is not None)
            before = self.token(index - 1) if index else ""
            if token == "namespace" and before != "using":
                following = self.token(index + 1)
                opens = UNNAMED if following == "{" else following if self.token(index + 2) == "{" else None
                if self.token(index + 2) == "=":
                    self.aliases[following] = self.token(index + 3).lstrip(":")
            elif token == "{":
                stack.append(opens)
                if opens is not None and None not in stack:
                    self.namespaces.add("::".join(stack))
                opens = None
            elif token == "}":
                if stack:
                    stack.pop()
            elif token == "using" and scope is not None:
                self.read_using(index, scope, line)
            elif token == "using" and self.token(index + 1) == "namespace":
                self.directives[around].add(self.token(index + 2).lstrip(":"))
            elif token == "using" and "::" in self.token(index + 1) and self.token(index + 2) == ";":
                self.local.add(self.entity(self.token(index + 1).lstrip(":")))
            elif token in ("struct", "class", "enum") and before not in ("<", ",", "enum"):
                name = self.token(index + 2) if self.token(index + 1) in ("class", "struct") else self.token(index + 1)
                after = self.token(index + 3 if name == self.token(index + 2) else index + 2)
                if IDENTIFIER.fullmatch(name) and after in ("{", ":", "final"):
                    self.defined.add(name)
                    if scope is not None:
                        self.brought[scope].setdefault(name, (f"the type of {self.path}", line))
            elif IDENTIFIER.fullmatch(token) and before not in ("::", ".", "->"):
                self.unqualified.add(token)

    def read_using(self, index, scope, line):
        target = self.token(index + 1)
        if target == "namespace":
            self.directives[scope].add(self.token(index + 2).lstrip(":"))
        elif self.token(index + 2) == "=" and IDENTIFIER.fullmatch(target):
            end = index + 3
            while end < len(self.tokens) and self.token(end) != ";":
                end += 1
            named = "".join(token for token, _ in self.tokens[index + 3:end]).lstrip(":")
            self.brought[scope].setdefault(target, (self.entity(named), line))
        elif "::" in target and self.token(index + 2) == ";":
            self.brought[scope].setdefault(target.rpartition("::")[2], (self.entity(target.lstrip(":")), line))

    def entity(self, named):
        """The name in full, through its namespace aliases."""
        first, separator, rest = named.partition("::")
        return self.aliases[first] + separator + rest if separator and first in self.aliases else named

    def reaches(self, named, scope):
        """Whether its own using-declarations or directives bring `named` to code in the namespace."""
        qualifier, _, name = named.rpartition("::")
        if not qualifier:
            return False
        # Code within the namespace of the name finds it there.
        if named in self.local or qualifier in enclosing("::".join(part for part in scope.split("::") if part != UNNAMED)):
            return True
        for around in enclosing(scope):
            if self.brought[around].get(name, ("",))[0] == named:
                return True
            for used in self.directives[around]:
                if qualifier == used or qualifier.startswith(used + "::") or used.endswith("::" + qualifier):
                    return True
        return False

    def scopes_within(self, scope):
        """The namespaces of its own that lie in `scope`, with `scope` itself."""
        return {inner for inner in self.namespaces if scope in enclosing(inner)}


def visible(scope, code):
    """Whether a name of the namespace `scope` is found from code in the namespace `code`: `scope` is it or lies round
    it, or is an unnamed namespace right in one that does."""
    around = enclosing(code)
    return scope in around or (scope.rpartition("::")[2] == UNNAMED and scope.rpartition("::")[0] in around)


def clash(other, scope, name, named, declared):
    """What `other` means by `name` that another source bringing in `named` there would change, or None. `declared`
    holds what the headers declare in their namespaces: namespace -> name -> what it names."""
    theirs = other.brought[scope].get(name)
    if theirs and theirs[0] != named:
        return f"its own `{name}` ({theirs[0]}, line {theirs[1]})"
    if name not in other.unqualified or name in other.defined:
        return None
    for code in other.namespaces:
        if not visible(scope, code) or other.reaches(named, code):
            continue
        if any(name in other.brought[around] for around in enclosing(code)):
            continue
        directives = sorted(used for around in enclosing(code) for used in other.directives[around])
        if directives:
            return f"the `{name}` of its `using namespace {directives[0]}`"
        # Where the name shows to that code: in its namespace, or, of an unnamed one, in the namespace round it. What
        # a header declares there, or further out, is then hidden or ambiguous.
        shows = scope if scope in enclosing(code) else scope.rpartition("::")[0]
        for around in enclosing(shows):
            header = declared.get(around, {}).get(name)
            if header and header != named:
                return f"the `{name}` of {scope_name(around)} ({header})"
    return None


# The definitions' scan reads every token, brackets and operators too.
WORD = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.']*|\S")
NAME = re.compile(r"[A-Za-z_]\w*")
MACRO = re.compile(r"[A-Z][A-Z0-9_]+")
# Words that may stand where a definition's name would, and are none.
KEYWORDS = frozenset(
    "namespace using typedef template class struct union enum extern friend static_assert return if for while switch "
    "case default public private protected operator sizeof decltype requires concept typename const constexpr static "
    "inline volatile auto unsigned signed void int char bool float double long short mutable thread_local noexcept "
    "override final new delete this true false nullptr alignas consteval constinit".split())
# What a statement in a namespace that begins so defines is no variable or function: a type, an alias, a declaration.
NOT_DEFINITIONS = frozenset("using typedef extern friend static_assert class struct union enum namespace".split())
BODY = "{...}"


def words_of(text):
    code = NOISE.sub(lambda match: re.sub(r"[^\n]", " ", match[0]), text)
    return [(match[0], code.count("\n", 0, match.start()) + 1) for match in WORD.finditer(code)]


def without_template_heads(words):
    while words and words[0] == "template":
        depth, end = 0, 1
        while end < len(words):
            depth += {"<": 1, ">": -1, ">>": -2}.get(words[end], 0)
            end += 1
            if depth <= 0 and words[end - 1] in (">", ">>"):
                break
        words = words[end:]
    return words


def parameters(inner):
    """A function's parameter types, without their names and defaults, as two definitions of it would spell them."""
    kept, current = [], []
    for word in inner + [","]:
        if word != ",":
            current.append(word)
            continue
        if "=" in current:
            current = current[:current.index("=")]
        if len(current) > 1 and NAME.fullmatch(current[-1]) and current[-1] not in KEYWORDS:
            current = current[:-1]
        kept.append("".join(current))
        current = []
    return ",".join(kept)


def defined_by(statement, has_body):
    """What a statement right in a namespace defines: (name, parameters of a function or None for a variable), or
    None for a declaration, a type, an alias or a macro's use."""
    words = without_template_heads([word for word, _ in statement])
    if len(words) < 2 or words[0] in NOT_DEFINITIONS or (MACRO.fullmatch(words[0]) and words[1] == "("):
        return None
    # The first bracket and the first '=' outside any bracket or template's arguments.
    angle = depth = 0
    bracket = equals = None
    for index, word in enumerate(words):
        if word == "(":
            if depth == angle == 0 and bracket is None and equals is None:
                bracket = index
            depth += 1
        elif word == ")":
            depth -= 1
        elif word == "<" and depth == 0 and NAME.fullmatch(words[index - 1]):
            angle += 1
        elif word == ">" and angle:
            angle -= 1
        elif word == "=" and depth == angle == 0 and equals is None:
            equals = index
    if bracket is not None and (equals is None or bracket < equals):
        if "operator" in words[:bracket]:
            at = words.index("operator")
            if at and words[at - 1] == "::":
                return None
            name = "operator" + "".join(words[at + 1:bracket])
        elif bracket >= 2 and NAME.fullmatch(words[bracket - 1]) and words[bracket - 1] not in KEYWORDS:
            if words[bracket - 2] == "::":
                return None  # a member of a class, or a name of another namespace
            name = words[bracket - 1]
        else:
            return None
        depth, inner = 0, []
        for word in words[bracket:]:
            depth += {"(": 1, ")": -1}.get(word, 0)
            if depth == 0:
                break
            inner.append(word)
        if has_body:
            return name, parameters(inner[1:])
        # Without a body, a declaration, unless what the brackets hold are values that make a variable.
        made = any(word == BODY or word[0].isdigit() or word == "." for word in inner[1:])
        return (name, None) if made else None
    end = equals if equals is not None else next(
        (index for index, word in enumerate(words) if word in ("[", BODY)), len(words))
    name = words[end - 1] if end >= 2 else ""
    if not NAME.fullmatch(name) or name in KEYWORDS or words[end - 2] == "::":
        return None
    return name, None


def statement_depth(statement):
    """How many of the statement's round brackets are open."""
    return sum({"(": 1, ")": -1}.get(word, 0) for word, _ in statement)


def definitions(text):
    """(namespace, name, parameters or None, line) for each variable, constant and function that the source defines
    right in a namespace; a function of a class, or one within a function, is none."""
    words = words_of(text)
    found = []
    stack = []  # for each open brace, the namespace that it opens ("" for an extern block), or None
    statement = []
    index = 0

    def scope():
        return "::".join(entry for entry in stack if entry)

    def skip_braces(start):
        depth = 0
        for end in range(start, len(words)):
            depth += {"{": 1, "}": -1}.get(words[end][0], 0)
            if depth == 0:
                return end + 1
        return len(words)

    while index < len(words):
        word, line = words[index]
        if word == "}":
            if stack:
                stack.pop()
            statement = []
        elif word == ";":
            made = defined_by(statement, False)
            if made:
                found.append((scope(), *made, statement[0][1]))
            statement = []
        elif word == "{" and statement_depth(statement) > 0:
            # Braces within a call's brackets, as of a registration's table: a part of the statement's values.
            statement.append((BODY, line))
            index = skip_braces(index)
            continue
        elif word == "{":
            heads = [head for head, _ in statement]
            if heads[:1] == ["namespace"] or heads[:2] == ["inline", "namespace"]:
                names = [head for head in heads if head not in ("namespace", "inline", "::")]
                stack.append("::".join(names) if names else UNNAMED)
                statement = []
            elif heads == ["extern"]:
                stack.append("")
                statement = []
            else:
                made = defined_by(statement, True)
                if made and made[1] is not None:
                    found.append((scope(), *made, statement[0][1]))
                    statement = []
                else:
                    # A type's body or a variable's braces: the statement goes on to its ';'.
                    if made:
                        found.append((scope(), *made, statement[0][1]))
                        statement = [("", line)]
                    else:
                        statement.append((BODY, line))
                index = skip_braces(index)
                continue
        else:
            statement.append((word, line))
        index += 1
    return found


def defined_twice(sources):
    """A message for each variable, constant or function that two sources of one folder define in one namespace."""
    places = defaultdict(list)
    for path, text in sources:
        for scope, name, parameters_, line in definitions(text):
            # A function and a variable of one name clash as well: each is keyed by its name, a function also by its
            # parameters.
            places[(batch_area(path), scope, name)].append((path, line, parameters_))
    for (_, scope, name), defined in sorted(places.items()):
        if (scope, name) == ("", "main"):
            continue  # a program's own, which no other program's batch holds
        first_path, first_line, first_parameters = defined[0]
        for path, line, parameters_ in defined[1:]:
            if path == first_path:
                continue
            if first_parameters is not None and parameters_ is not None and parameters_ != first_parameters:
                continue  # overloads
            what = "a function" if first_parameters is not None else "a variable"
            yield (f"{first_path}:{first_line}: `{name}` ({what}) in {scope_name(scope)} is defined again at "
                   f"{path}:{line}, which is an error once the two share a batch: give one of them another name, or "
                   f"share one definition in a header")
            break


def clashes_among(files):
    """A message for each pair of sources of one folder that would not compile in one batch, as far as the names that
    they bring into their namespaces, and those that the headers declare, show."""
    areas = defaultdict(list)
    declared = defaultdict(dict)
    files = list(files)
    yield from defined_twice((path, text) for path, text in files if path.endswith(".cpp"))
    for path, text in files:
        if path.endswith(".cpp"):
            areas[batch_area(path)].append(Source(path, text))
        elif path.endswith(".h"):
            for scope, names in Source(path, text).brought.items():
                for name, (named, _) in names.items():
                    own = "::".join(part for part in scope.split("::") + [name] if part and part != UNNAMED)
                    declared[scope].setdefault(name, own if named == f"the type of {path}" else named)
    for sources in areas.values():
        users = defaultdict(list)
        for source in sources:
            for name in source.unqualified | {name for names in source.brought.values() for name in names}:
                users[name].append(source)
        for bringer in sources:
            for scope, names in bringer.brought.items():
                for name, (named, line) in names.items():
                    for other in users[name]:
                        if other is bringer or (other.brought[scope].get(name) and other.path < bringer.path):
                            continue
                        meaning = clash(other, scope, name, named, declared)
                        if meaning:
                            yield (f"{bringer.path}:{line}: `{name}` ({named}) in {scope_name(scope)} would take "
                                   f"the place of {meaning} in {other.path} once the two share a batch: name one "
                                   f"of them in full, or bring it in with a using-declaration within the functions that use it")


def clashes():
    def files():
        for folder in FOLDERS:
            for file in sorted(path for path in (ROOT / folder).rglob("*") if path.suffix in (".cpp", ".h")):
                yield str(file.relative_to(ROOT)), file.read_text(errors="replace")

    yield from clashes_among(files())


if __name__ == "__main__":
    for found in clashes():
        print(found)
