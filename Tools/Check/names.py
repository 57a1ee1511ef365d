"""A notification name that two files under Classes spell is a constant: see docs/conventions.md.

A string is a notification name when Classes hands it to the notification center, as a literal or a constant:

- the name of notify, notifyLater, postInfoEvent, postSoundEvent, postInfoAndSoundEvents, and of the centers' post,
  postNotification and postUINotification;
- the name of observe, stopObserving, and of the centers' addObserver and removeObserver;
- the template arguments of the reply handlers Posts, PostsReply and PostsStatus that are not reply keys;
- the names that showBusy and addRequestingSprite wait for or announce;
- the first of a row `{name, &Class::onSomething}` of an observer table, and a name of a braced list that a loop
  hands, one by one, to one of the calls above;
- an argument of a function or a template that hands that parameter on to one of the above, which is followed in
  its own file (and from any file, if a header declares it);
- a member of a struct that is handed on so (`notify(post.name)`, `postInfoEvent(how.event)`): the value that a
  designated initializer gives it (`.event = "name"`), and the member's place in each row of a list of such structs
  that another member holds (`.posts = {{"name", true}}`), followed where the struct is seen, as a parameter is;
- the value of a constant of `note` in Constants/Names, or of `guide::trigger` in Config/GuideNames.h.

Once a string is a name, each of its literals is that name, wherever it stands: in a table, a comparison or a
constant of a file, but not where it is a map key (`reply["name"]`, `containsKey(reply, "name")`, `{"name", value}`).
Comments do not count. The check fails where a name stands as a literal in two or more files, where a literal
repeats a constant, and where a constant of `note` stands outside Constants/Names. Text keys, picture and widget names and reply keys are never names, unless a name is spelled the
same way.

The texts step (`undefined_keys`) fails where the code spells a text key that no file of Content/Texts defines, since
the game would show the key itself. A text key is a literal of the form the texts use: capitals and at least three
digits ("B100033", "W20000", "ERROR00010"), or six or seven digits ("900401"), unless it stands as a map key
(`reply["900401"]`). It sees only literals, constants and tables of them included: a key that the code builds, or
reads from a table or a reply, is not checked here.
"""

import re
from collections import defaultdict

from running import ROOT

FOLDER = "Classes"
NAMES = "Classes/Constants/Names/"

LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
CONSTANT = re.compile(r"(?:\w+::)*(k\w+)")
# An argument that passes on a name it was given: name, event.c_str(), kEvent.text, std::string(name).
PARAMETER = re.compile(r"(?:std::string(?:_view)?\s*\(\s*)?([a-zA-Z_]\w*)(?:\.text|\.c_str\(\)|\.data\(\))?\s*\)?")

# An argument that passes on a member of a struct: post.name, how->event, resource.notification.c_str().
MEMBER = re.compile(r"([a-zA-Z_]\w*)(?:\.|->)([a-zA-Z_]\w*)(?:\.c_str\(\)|\.data\(\))?")
# A struct or class, up to the brace that opens its body.
RECORD = re.compile(r"\b(?:struct|class)\s+(\w+)[^;{()]*\{")
# A data member of a body: a type, the member's name, maybe its default.
DATA_MEMBER = re.compile(r"\s*(?:const\s+)?([\w:]+(?:<[^;{}()]*>)?(?:\s*const)?[\s*&]+)(\w+)\s*(?:=[^;{}]*|\{[^;{}]*\})?;")

POSTERS = (
    "notify|notifyLater|postInfoEvent|postSoundEvent|postInfoAndSoundEvents|post|postNotification|postUINotification"
)
OBSERVERS = "observe|stopObserving|removeObserver"
# (the callee, its bracket, the indexes of the arguments that are names; None for all of them)
POSITIONS = (
    (POSTERS, "(", (0,)),
    (OBSERVERS, "(", (1,)),
    # The center's addObserver takes the name second, the thread center's third.
    ("addObserver", "(", (1, 2)),
    ("Posts|PostsReply", "<", (0,)),
    ("PostsStatus", "<", (0, 1)),
    ("showBusy", "(", (1, 2)),
    ("addRequestingSprite", "(", (1, 2, 3, 4, 5)),
)
# An observer table's row: {"name", &Class::onName}.
ROW = re.compile(rf"\{{\s*([^{{}},]+?)\s*,\s*&\w+::\w+\s*\}}")
# for (const char* name : {"a", "b", kC}) observe(this, name, ...);
LOOP = re.compile(r"\bfor\s*\(\s*(?:const\s+)?[\w:]+\s*[*&]?\s*(\w+)\s*:\s*\{")
LOOP_BODY = 400
# How far back a parameter's declaration is looked for.
SCOPE = 4000
# A constant of the file: constexpr char kName[] = "...";  const char* kName = "...";  std::string_view kName{"..."};
OWN_CONSTANT = re.compile(rf"\b(k\w+)\s*(?:\[\s*\d*\s*\])?\s*(?:=\s*|\{{\s*){LITERAL}")
HOMES = ("Classes/Constants/Names/", "Classes/Config/GuideNames.h")
HOME_NAMESPACE = re.compile(r"\bnamespace\s+(note|guide::trigger)\s*\{")
HOME_CONSTANT = re.compile(rf"\b(k\w+)\s*(?:\[\s*\]|)\s*=\s*{LITERAL}")
# A declared parameter: a type, then the name.
DECLARED = re.compile(r"(?:const\s+)?[\w:]+(?:<[\w:<>, *&]*>)?(?:\s*const)?[\s*&]+\w+")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "decltype", "static_assert", "alignof"}
# Where a literal is a key of a map, not a name: reply["name"], containsKey(reply, "name"), {"name", value}.
KEY_READERS = r"contains|containsKey|count|find|at|erase|valuemap_safe_get|try_get_\w+|get_\w+"
KEYS = re.compile(
    rf"\[\s*{LITERAL}\s*\]"
    rf"|\b(?:{KEY_READERS})\s*\((?:[^,;()]*,)?\s*{LITERAL}\s*[,)]"
    # A row of a map whose value is neither a name nor a handler.
    rf"|\{{\s*{LITERAL}\s*,\s*+(?![&\[\x22]|(?:note|guide)::)"
)
OPENERS = {"(": ")", "<": ">", "{": "}", "[": "]"}


def masked(text):
    """The text with its comments and raw strings blanked, so that offsets and lines stay as they were."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            opening = text.find("(", i)
            delimiter = text[i + 2 : opening]
            end = text.find(f"){delimiter}\"", opening)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2 : end]))
            i = end
        elif c == '"' or (c == "'" and not (i and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def literals(text):
    """(value, offset) of each string literal of a masked text."""
    return [(match[1], match.start()) for match in re.finditer(LITERAL, text)]


def arguments(text, opening):
    """The arguments of the bracket that opens at `opening`, split at its own commas: [(text, offset), ...]."""
    closer = OPENERS[text[opening]]
    depth, start, found = 0, opening + 1, []
    i = opening + 1
    while i < len(text):
        c = text[i]
        if c == '"':
            literal = re.compile(LITERAL).match(text, i)
            i = literal.end() - 1 if literal else i
        elif c in "({[" or (closer == ">" and c == "<"):
            depth += 1
        elif c in ")}]" or (closer == ">" and c == ">"):
            if depth == 0:
                found.append((text[start:i], start))
                return found
            depth -= 1
        elif c == "," and depth == 0:
            found.append((text[start:i], start))
            start = i + 1
        elif c == ";":
            return found
        i += 1
    return found


def block_end(text, opening):
    """The offset of the brace that closes the one at `opening`; the end of the text if none does."""
    depth = 0
    for match in re.compile(rf"{LITERAL}|[{{}}]").finditer(text, opening):
        if match[0] == "{":
            depth += 1
        elif match[0] == "}":
            depth -= 1
            if depth == 0:
                return match.start()
    return len(text)


def opening(callees, bracket):
    """A call of one of the callees, up to its opening bracket."""
    return re.compile(rf"\b(?:{callees})\s*{re.escape(bracket)}")


def home_constants(sources):
    """{value: qualified constant} of the names that have a home: the namespace note of Constants/Names, and the
    tutorial's triggers."""
    constants = {}
    for path, text in sources.items():
        if path.startswith(HOMES):
            for block in HOME_NAMESPACE.finditer(text):
                body = text[block.end() : block_end(text, block.end() - 1)]
                for name, value in HOME_CONSTANT.findall(body):
                    constants.setdefault(value, f"{block[1]}::{name}")
    return constants


class Finder:
    """Collects the names of all sources, following the parameters that pass a name on to the center."""

    def __init__(self, texts):
        self.texts = texts
        self.homes = home_constants(texts)
        self.by_constant = {constant.split("::")[-1]: value for value, constant in self.homes.items()}
        self.found = set(self.homes)
        # (callee, bracket, index) of the functions and templates that hand an argument on as a name, by the file that
        # declares them; those of headers, under None, may be called from any file.
        self.relays = defaultdict(set)
        # (struct, member, index) of the members that are handed on as names, by the file that declares the struct;
        # those of headers under None.
        self.member_relays = defaultdict(set)

    def run(self):
        positions = [(opening(callees, bracket), indexes) for callees, bracket, indexes in POSITIONS]
        seen = 0
        while True:
            for path, text in self.texts.items():
                own = dict(OWN_CONSTANT.findall(text))
                self.path = path
                for pattern, indexes in positions + self.relay_patterns(path):
                    for match in pattern.finditer(text):
                        arguments_ = arguments(text, match.end() - 1)
                        for index, (argument, offset) in enumerate(arguments_):
                            if indexes is None or index in indexes:
                                self.take(text, own, argument, offset)
                self.take_members(text, own)
                for match in ROW.finditer(text):
                    self.take(text, own, match[1], match.start(1))
                for match in LOOP.finditer(text):
                    items = arguments(text, match.end() - 1)
                    body = text[match.end() : match.end() + LOOP_BODY]
                    if re.search(rf"\b(?:{POSTERS}|{OBSERVERS}|addObserver|showBusy)\s*\([^;]*\b{match[1]}\b", body):
                        for argument, offset in items:
                            self.take(text, own, argument, offset)
            count = sum(len(relays) for relays in (*self.relays.values(), *self.member_relays.values()))
            if count == seen:
                break
            seen = count
        self.found.discard("")
        return self.found

    def relay_patterns(self, path):
        patterns = []
        for callee, bracket, index in sorted(self.relays[path] | self.relays[None]):
            patterns.append((opening(callee, bracket), (index,)))
        return patterns

    def take(self, text, own, argument, offset):
        argument = argument.strip()
        if literal := re.fullmatch(LITERAL, argument):
            self.found.add(literal[1])
        elif constant := CONSTANT.fullmatch(argument):
            value = self.by_constant.get(constant[1]) if "::" in argument else own.get(constant[1])
            value = value or self.by_constant.get(constant[1])
            if value is not None:
                self.found.add(value)
            else:
                self.relay(text, constant[1], offset)
        elif parameter := PARAMETER.fullmatch(argument):
            self.relay(text, parameter[1], offset)
        elif member := MEMBER.fullmatch(argument):
            self.relay_member(text, member[1], member[2], offset)

    def relay_member(self, text, variable, member, offset):
        """Notes the struct, of this file or of a header, whose member is handed on at `offset` as a name. The struct
        is the type that the variable is declared with before it."""
        before = text[max(0, offset - SCOPE) : offset]
        declared = list(re.finditer(rf"\b(\w+)(?:<[^<>;]*>)?\s*(?:const\s*)?[&*]*\s*\b{variable}\s*[:=,;)({{]", before))
        type_ = declared[-1][1] if declared else None
        if not type_ or type_ in KEYWORDS or type_ in ("auto", "const", "return"):
            return
        for path in [self.path] + sorted(path for path in self.texts if path.endswith(".h") and path != self.path):
            for record, members in records(self.texts[path]):
                if record == type_ and member in members:
                    scope = path if path.endswith(".cpp") else None
                    self.member_relays[scope].add((record, member, members.index(member)))
                    return

    def take_members(self, text, own):
        """Takes the names that designated initializers give to the members handed on. A struct of this file's own
        takes them wherever the file initializes the member (`.event = name`), and in the member's place in each row of
        a list of such structs that a member holds (`.posts = {{name, true}}`); a struct of a header only where its own
        name opens the braces (`Post{.name = name}`)."""
        own_relays, shared_relays = self.member_relays[self.path], self.member_relays[None]
        if not own_relays and not shared_relays:
            return
        for _, member, _ in own_relays:
            for match in re.finditer(rf"\.{member}\s*=\s*", text):
                self.take(text, own, *designated(text, match.end()))
        for record, member, _ in shared_relays:
            for braces in re.finditer(rf"\b{record}\s*(?:\w+\s*)?(?:=\s*)?\{{", text):
                end = block_end(text, braces.end() - 1)
                for match in re.compile(rf"\.{member}\s*=\s*").finditer(text, braces.end(), end):
                    self.take(text, own, *designated(text, match.end()))
        for _, members in records(text, types=True):
            for holder, type_ in members.items():
                for record, _, index in own_relays:
                    if not re.search(rf"\b{record}\b", type_):
                        continue
                    listed = re.search(r"\b(?:vector|array|initializer_list)\s*<", type_)
                    for match in re.finditer(rf"\.{holder}\s*=\s*\{{", text):
                        opening = match.end() - 1
                        rows = arguments(text, opening) if listed else [(text[opening:], opening)]
                        for row, offset in rows:
                            brace = offset + len(row) - len(row.lstrip())
                            values = arguments(text, brace) if text.startswith("{", brace) else []
                            if index < len(values):
                                self.take(text, own, *values[index])

    def relay(self, text, parameter, offset):
        """Notes the function or template whose parameter of that name is handed on at `offset`."""
        before = text[max(0, offset - SCOPE) : offset]
        base = offset - len(before)
        declarations = list(re.finditer(r"(\w+)\s*=\s*\[[^\]]*\]\s*\(|\b(\w+)\s*\(|\btemplate\s*<", before))
        for declaration in reversed(declarations):
            if declaration[2] in KEYWORDS:
                continue
            opening = base + declaration.end() - 1
            parameters = arguments(text, opening)
            if not parameters:
                continue
            closing = parameters[-1][1] + len(parameters[-1][0])
            body = re.compile(r"[^;{]*\{").match(text, closing)
            if not body or block_end(text, body.end() - 1) < offset:
                continue
            for index, (declared, _) in enumerate(parameters):
                declared = declared.split("=")[0].strip()
                if not (DECLARED.fullmatch(declared) and declared.split()[-1].lstrip("*&") == parameter):
                    continue
                if declaration.group(0).startswith("template"):
                    named = re.match(r">\s*(?:struct|class)\s+(\w+)", text[closing:])
                    relay = (named[1], "<", index) if named else None
                else:
                    relay = (declaration[1] or declaration[2], "(", index)
                if relay:
                    self.relays[self.path if self.path.endswith(".cpp") else None].add(relay)
                return


def designated(text, start):
    """The value that a designated initializer gives, from `start` to its comma or the brace that closes its list."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == '"':
            literal = re.compile(LITERAL).match(text, i)
            i = literal.end() - 1 if literal else i
        elif c in "({[":
            depth += 1
        elif c in ")}]":
            if depth == 0:
                break
            depth -= 1
        elif c in ",;" and depth == 0:
            break
        i += 1
    return text[start:i], start


def records(text, types=False):
    """(struct, [member, ...]) of the structs and classes of a text, their data members in order; with `types`,
    {member: its type} in place of the list."""
    found = []
    for match in RECORD.finditer(text):
        body = text[match.end() : block_end(text, match.end() - 1)]
        # Only the body's own statements: nested bodies are blanked.
        flat = re.sub(r"\{[^{}]*\}", lambda inner: " " * len(inner[0]), body)
        while "{" in flat and re.search(r"\{[^{}]*\}", flat):
            flat = re.sub(r"\{[^{}]*\}", lambda inner: " " * len(inner[0]), flat)
        members = {}
        for statement in flat.split(";"):
            statement = re.sub(r"^\s*(?:public|private|protected)\s*:", "", statement)
            declared = DATA_MEMBER.fullmatch(statement + ";")
            if declared and declared[2] not in KEYWORDS and not re.match(r"\s*(?:using|typedef|friend|return)\b", statement):
                members[declared[2]] = declared[1]
        found.append((match[1], members if types else list(members)))
    return found


def names(texts):
    """Every notification name of the sources."""
    return Finder(texts).run()


def spellings(texts, wanted):
    """{name: {path: [line, ...]}} of the literals of the wanted names, outside the homes of the constants."""
    where = defaultdict(lambda: defaultdict(list))
    for path, text in texts.items():
        if path.startswith(HOMES):
            continue
        keys = {match.start(match.lastindex) - 1 for match in KEYS.finditer(text)}
        for value, offset in literals(text):
            if value in wanted and offset not in keys:
                where[value][path].append(text.count("\n", 0, offset) + 1)
    return where


def shared(texts):
    """{name: {path: [line, ...]}} of each name that stands as a literal in two or more files."""
    return {name: files for name, files in spellings(texts, names(texts)).items() if len(files) > 1}


def breaches_in(texts):
    """Yields a message for each name literal that two files spell, and each that repeats a constant."""
    homes = home_constants(texts)
    for name, files in sorted(spellings(texts, names(texts)).items()):
        if name in homes:
            for path, lines in sorted(files.items()):
                yield f'{path}:{lines[0]}: "{name}" is {homes[name]}'
        elif len(files) > 1:
            places = ", ".join(f"{path}:{lines[0]}" for path, lines in sorted(files.items()))
            yield f'"{name}" stands in {len(files)} files, {places}: make it a constant of Constants/Names'
    yield from stray_constants(texts)


def stray_constants(texts):
    """Yields a message for each constant of `note` or `guide::trigger` that stands outside the homes of the names."""
    for path, text in sorted(texts.items()):
        if path.startswith(HOMES):
            continue
        for block in HOME_NAMESPACE.finditer(text):
            body_start = block.end()
            body = text[body_start : block_end(text, body_start - 1)]
            for match in HOME_CONSTANT.finditer(body):
                line = text.count("\n", 0, body_start + match.start()) + 1
                yield f"{path}:{line}: {block[1]}::{match[1]} belongs in Constants/Names"


def sources():
    """{path from the root: masked text} of every source under Classes."""
    files = sorted(file for file in (ROOT / FOLDER).rglob("*") if file.suffix in (".h", ".cpp"))
    return {str(file.relative_to(ROOT)): masked(file.read_text(errors="replace")) for file in files}


def breaches():
    yield from breaches_in(sources())


TEXTS = "Content/Texts"
TEXT_KEY = re.compile(r"[A-Z]+\d{3,}|\d{6,7}")
# Literals of that form that are no text keys: the mini game's stage, a quest's id.
NOT_TEXT_KEYS = {"5100024"}
# A definition: the key at the start of a line, then " = ".
TEXT_DEFINITION = re.compile(r"^([^\s#=]+)\s*=", re.M)


def text_keys():
    """Every key that a texts file defines."""
    return {key for file in (ROOT / TEXTS).rglob("*.texts") for key in TEXT_DEFINITION.findall(file.read_text())}


def undefined_keys_in(texts, defined):
    """Yields a message for each literal text key of the sources that has no text."""
    for path, text in sorted(texts.items()):
        keys = {match.start(match.lastindex) - 1 for match in KEYS.finditer(text)}
        for value, offset in literals(text):
            if TEXT_KEY.fullmatch(value) and value not in defined | NOT_TEXT_KEYS and offset not in keys:
                yield f'{path}:{text.count(chr(10), 0, offset) + 1}: the text key "{value}" has no text in {TEXTS}'


def undefined_keys():
    yield from undefined_keys_in(sources(), text_keys())
