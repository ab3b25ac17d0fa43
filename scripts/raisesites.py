"""Finds the raise sites of the libraries' code: the places where it calls out to a handler.

The code is read as text, with comments and string literals blanked out, and cut into scopes by
its braces, so that each call is known with the function it stands in. What counts as a handler:

- a function that returns a handler, called and its result called at once;
- a member whose type is tk::Event, std::function or a name declared as one of them (an alias
  such as NotifyEvent or DataSource::Listener); its calls are sites of kind "event" or
  "callback";
- a local copy of such a member or of an entry of a list of them (`const Listener call = ...`,
  `auto handler = onClick;`), and the variable of a loop over such a list, within the function
  that declares it;
- with hooks, a virtual function or a do...() whose body holds a site: each call of it by name
  is a site of kind "hook".
"""
import bisect
import dataclasses
import pathlib
import re

# Where the handler types are declared besides the libraries read (NotifyEvent).
TYPE_FOLDERS = ["toolkit/base"]
LIBRARIES = ["toolkit/gui", "toolkit/data", "skin/controls", "skin/forms", "skin/ribbon", "skin/graphics",
             "engine/core/objects", "engine/scene", "engine/textures"]

IDENT = r"[A-Za-z_]\w*"
# Words that a call-like text starts with but that call nothing.
NOT_CALLS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_cast", "dynamic_cast",
             "reinterpret_cast", "const_cast", "decltype", "alignof", "noexcept", "static_assert", "defined",
             "operator", "throw", "new", "delete", "co_return", "requires"}


# The standard containers' and smart pointers' own functions: x.clear() is no hook's call.
STANDARD_MEMBERS = {"clear", "assign", "append", "insert", "erase", "reset", "swap", "find", "count", "size",
                    "empty", "begin", "end", "front", "back", "push_back", "emplace", "emplace_back", "resize",
                    "data", "get", "release", "load", "store", "start", "stop"}


@dataclasses.dataclass
class Site:
    file: str
    line: int
    kind: str
    event: str
    function: str

    def key(self):
        """Names the site without its line, which moves with every edit above it."""
        return f"{self.file}\t{self.function}\t{self.event}"

    def line_text(self):
        return f"{self.file}:{self.line}\t{self.kind}\t{self.event}\t{self.function}"


LITERAL_OPENER = re.compile(r"[/R\"']")


def blank(text):
    """The text with comments, string and character literals replaced by spaces, lines kept."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delimiter = text[i + 2:text.find("(", i)]
            j = text.find(")" + delimiter + '"', i)
            j = n if j < 0 else j + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            # Up to the next character that may open a comment or a literal, copied at once.
            opener = LITERAL_OPENER.search(text, i + 1)
            j = opener.start() if opener else n
            out.append(text[i:j])
            i = j
    return "".join(out)


@dataclasses.dataclass
class Scope:
    kind: str  # namespace, class, function, block
    name: str
    start: int  # the offset of its opening brace
    head: str = ""  # the text before the brace: a function's parameters
    end: int = -1


SCOPE_MARK = re.compile(r"[{};]")


def scopes(code):
    """The brace scopes of blanked code, each classed by the text that opens it."""
    found = []
    stack = []
    head_start = 0
    for mark in SCOPE_MARK.finditer(code):
        i, c = mark.start(), mark.group()
        if c == "{":
            head = " ".join(code[head_start:i].split())
            kind, name = classify(head, stack)
            scope = Scope(kind, name, i, head)
            found.append(scope)
            stack.append(scope)
            head_start = i + 1
        elif c == "}":
            if stack:
                stack.pop().end = i
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
    return found


def classify(head, stack):
    within = next((s for s in reversed(stack) if s.kind in ("function", "class", "namespace")), None)
    if within and within.kind == "function":
        return "block", within.name
    if re.match(r"(inline\s+)?namespace\b", head) or head.startswith('extern "C"') or head.startswith("extern"):
        return "namespace", ""
    if re.search(r"\b(class|struct|union|enum)\b", head.split("(")[0]):
        name = re.search(r"\b(?:class|struct|union|enum(?:\s+class)?)\s+(?:\[\[.*?\]\]\s*)?(" + IDENT + ")", head)
        return "class", name.group(1) if name else ""
    call = None
    for match in re.finditer(r"(~?" + IDENT + r"(?:::~?" + IDENT + r")*)\s*\(", head):
        if match.group(1) not in NOT_CALLS and not match.group(1).startswith("__attribute"):
            call = match.group(1)
            break
    if call and not head.startswith("=") and not re.match(r".*=\s*\[", head):
        owner = next((s.name for s in reversed(stack) if s.kind == "class"), "")
        if owner and "::" not in call:
            call = owner + "::" + call
        return "function", call
    return "block", ""


def function_at(all_scopes, starts, offset):
    """The innermost named function or block at offset; the scopes are in the order they open."""
    for at in range(bisect.bisect_right(starts, offset) - 1, -1, -1):
        scope = all_scopes[at]
        if offset <= scope.end and scope.kind in ("function", "block") and scope.name:
            return scope
    return None


class Source:
    def __init__(self, root, path):
        self.path = path.relative_to(root).as_posix()
        self.code = blank(path.read_text(encoding="utf-8", errors="replace"))
        self.scopes = scopes(self.code)
        self.starts = [scope.start for scope in self.scopes]
        self.line_starts = [0] + [m.end() for m in re.finditer("\n", self.code)]

    def line_of(self, offset):
        low, high = 0, len(self.line_starts)
        while high - low > 1:
            middle = (low + high) // 2
            if self.line_starts[middle] <= offset:
                low = middle
            else:
                high = middle
        return low + 1

    def function_of(self, offset):
        """The innermost named scope (a function or a block within one) at offset."""
        return function_at(self.scopes, self.starts, offset)

    def outer_function_of(self, offset):
        """The function itself at offset, whose head holds its parameters."""
        return next((s for s in self.scopes if s.kind == "function" and s.start <= offset <= s.end), None)


def sources(root, folders=None):
    for library in folders or LIBRARIES:
        for path in sorted((root / library).rglob("*")):
            if path.suffix in (".h", ".cpp") and "tests" not in path.relative_to(root).parts:
                yield Source(root, path)


def callback_types(all_sources, type_sources):
    """tk::Event, std::function and every alias declared as one of them, to a fixed point."""
    events = {"Event"}
    callbacks = {"function"}
    aliases = []
    for source in all_sources + type_sources:
        for match in re.finditer(r"\busing\s+(" + IDENT + r")\s*=\s*([\w:]+)\s*<", source.code):
            aliases.append((match.group(1), match.group(2).split("::")[-1]))
    changed = True
    while changed:
        changed = False
        for name, target in aliases:
            for kinds in (events, callbacks):
                if target in kinds and name not in kinds:
                    kinds.add(name)
                    changed = True
    return events, callbacks


def type_pattern(names):
    return r"(?:[\w:]+::)?(?:" + "|".join(sorted(map(re.escape, names))) + r")\b(?:\s*<(?:[^<>;{}]|<[^<>;{}]*>)*>)?"


def group(path):
    """The family a library belongs to: toolkit, skin or engine."""
    return path.split("/")[0]


def reaches(declared_in, path):
    """A member declared in one family is called by name in that family and in those built on the
    toolkit; a name of the same spelling in an unrelated family is another thing. A name that the
    family also declares as a function (render, texture) is the member's only in the files of the
    class that declares it (its header and the sources named after it)."""
    families, homes = declared_in
    if homes is not None:
        stem = path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        return any(path.startswith(folder) and stem.startswith(name) for folder, name in homes)
    return group(path) in families or "toolkit" in families


def function_names(all_sources):
    """The names declared as functions outside function bodies, by family."""
    names = {}
    head = re.compile(r"[\w>&*]\s+(" + IDENT + r")\s*\([^;{}]*\)\s*(?:const\s*)?(?:override\s*|final\s*)*(?:;|\{|=)")
    for source in all_sources:
        for match in head.finditer(source.code):
            if match.group(1) not in NOT_CALLS and source.function_of(match.start(1)) is None:
                names.setdefault(group(source.path), set()).add(match.group(1))
    return names


def shadowed(scope, name, handler_types):
    """The function takes a parameter of that name that is no handler, which hides the member (a
    handler passed on under the member's name is the member's)."""
    if scope is None:
        return False
    for parameter in re.split(r",(?![^<>]*>)", scope.head[scope.head.find("(") + 1:]):
        if re.search(r"[\w&*>]\s*\b" + re.escape(name) + r"\s*(?:[,)=]|$)", parameter):
            return re.search(handler_types, parameter) is None
    return False


def members(all_sources, events, callbacks):
    """The names of the callback members, each with its kind and the families that declare it,
    and the names of lists of callbacks."""
    kind_of = {}
    declared_in = {}
    lists = set()
    both = events | callbacks
    declaration = re.compile(r"(?:^|[;{}])\s*(?:static\s+|mutable\s+|const\s+)*(" + type_pattern(both) +
                             r")\s+(" + IDENT + r")\s*(?:;|\{|=)", re.M)
    container = re.compile(r"(?:^|[;{}])\s*(?:const\s+)?std::(?:vector|map|unordered_map|list|deque|set)"
                           r"\s*<([^;{}]*)>\s+(" +
                           IDENT + r")\s*(?:;|\{|=)", re.M)
    for source in all_sources:
        for match in declaration.finditer(source.code):
            scope = source.function_of(match.start(2))
            if scope is not None:
                continue  # a local: known only within its function
            base = re.match(r"(?:[\w:]+::)?(\w+)", match.group(1)).group(1)
            # A name that some class declares as an event is labelled one wherever it is called.
            if kind_of.get(match.group(2)) != "event":
                kind_of[match.group(2)] = "event" if base in events else "callback"
            declared_in.setdefault(match.group(2), []).append(source.path)
        for match in container.finditer(source.code):
            if re.search(type_pattern(both), match.group(1)) and source.function_of(match.start(2)) is None:
                lists.add(match.group(2))
    functions = function_names(all_sources)
    for name, paths in declared_in.items():
        families = {group(path) for path in paths}
        ambiguous = any(name in functions.get(family, ()) for family in families)
        homes = [(path.rsplit("/", 1)[0], path.rsplit("/", 1)[-1].rsplit(".", 1)[0]) for path in paths]
        declared_in[name] = (families, homes if ambiguous else None)
    return kind_of, declared_in, lists


def local_callbacks(source, scope, kind_of, member_names, lists, events, callbacks):
    """The callback names a function knows besides the members: copies and loop variables.
    member_names: the members' names as one alternation of patterns."""
    body = source.code[scope.start:scope.end]
    names = {}
    declared = re.compile(r"(" + type_pattern(events | callbacks) + r"|auto)\s*&?\s+(" + IDENT + r")\s*=\s*([^;]*);")
    for match in declared.finditer(body):
        typed = match.group(1) != "auto"
        copied = re.search(r"(?<![\w])(" + member_names + r")\s*$", match.group(3))
        from_list = any(re.search(r"\b" + re.escape(name) + r"\b", match.group(3)) for name in lists)
        if typed or copied or from_list:
            event = copied.group(1) if copied else match.group(2)
            kind = kind_of.get(event, "callback")
            names[match.group(2)] = (kind, event)
    for match in re.finditer(r"\bfor\s*\([^:;)]*?(\[[^\]]*\]|" + IDENT + r")\s*:\s*([\w.>-]+)\s*\)", body):
        listed = re.search(r"(" + IDENT + r")$", match.group(2)).group(1)
        if listed not in lists:
            continue
        for name in re.findall(IDENT, match.group(1)):
            names[name] = ("callback", listed)
    return names


def call_offsets(code, name, start=0, end=None):
    """The offsets of the calls of `name` (as a name, a member or through a pointer) in code."""
    if name not in code:
        return
    pattern = re.compile(r"(?<![\w~])" + re.escape(name) + r"(?:\.second|->second)?\s*\(")
    for match in pattern.finditer(code, start, len(code) if end is None else end):
        before = code[max(0, match.start() - 80):match.start()]
        if re.search(r"[\w>&*]\s+[\w:]*::\s*$", before):
            continue  # a definition's head, not a call
        declared = re.search(r"(" + IDENT + r"|>|&|\*)\s+$", before)
        if declared and declared.group(1) not in ("return", "else", "co_await", "throw", "case", "do"):
            continue  # a declaration (Type name(...)), not a call
        if re.search(r"::\s*$", before) and not re.search(r"(?:this|\w)\s*(?:->|\.)\s*[\w:]*::\s*$", before):
            # Base::name( is a call of the base's function; Class::name( at a definition's head is not.
            line_start = code.rfind("\n", 0, match.start()) + 1
            if re.match(r"\s*[\w:<>,*& ]+\s+[\w:]+::\s*$", code[line_start:match.start()]):
                continue
        yield match.start()


def direct_sites(all_sources, type_sources):
    events, callbacks = callback_types(all_sources, type_sources)
    kind_of, declared_in, lists = members(all_sources, events, callbacks)
    handler_types = type_pattern(events | callbacks)
    getters = re.compile(r"(?:" + handler_types + r")\s*&?\s+(" + IDENT + r")\s*\(\s*\)\s*(?:const\s*)?[;{]")
    getter_names = {m.group(1) for source in all_sources for m in getters.finditer(source.code)}
    getter_calls = re.compile(r"(?<![\w~])(" + "|".join(sorted(getter_names) or ["(?!)"]) + r")\s*\(\s*\)\s*\(")
    member_names = "|".join(sorted(map(re.escape, kind_of))) or "(?!)"
    sites = []
    for source in all_sources:
        seen = set()
        for name, kind in kind_of.items():
            if not reaches(declared_in[name], source.path):
                continue
            for offset in call_offsets(source.code, name):
                scope = source.function_of(offset)
                if scope is None or shadowed(source.outer_function_of(offset), name, handler_types):
                    continue
                seen.add(offset)
                sites.append(Site(source.path, source.line_of(offset), kind, name, scope.name))
        # A handler called as a getter hands it out: control->windowProc()(message).
        for match in getter_calls.finditer(source.code):
            scope = source.function_of(match.start())
            if scope is not None:
                seen.add(match.start())
                sites.append(Site(source.path, source.line_of(match.start()), "callback", match.group(1), scope.name))
        for scope in source.scopes:
            if scope.kind != "function":
                continue
            for name, (kind, event) in local_callbacks(source, scope, kind_of, member_names, lists, events, callbacks).items():
                for offset in call_offsets(source.code, name, scope.start, scope.end):
                    inner = source.function_of(offset)
                    if offset in seen or inner is None or inner.name != scope.name:
                        continue
                    seen.add(offset)
                    sites.append(Site(source.path, source.line_of(offset), kind, event, scope.name))
    return sites


def virtual_names(all_sources):
    """The names of the functions the libraries declare virtual."""
    names = set()
    for source in all_sources:
        names.update(re.findall(r"\bvirtual\s+[^;{()]*?\b(" + IDENT + r")\s*\(", source.code))
    return names


def hook_sites(all_sources, sites):
    """Calls of the hooks that raise: the functions that call a handler themselves and that are
    virtual or named do...() (a virtual setter, doEnter). One step only: read as text, every
    function's name would reach every other within a few steps."""
    virtual = virtual_names(all_sources)
    hooks = {}
    for site in sites:
        short = site.function.split("::")[-1]
        if short in virtual or re.match(r"do[A-Z]", short):
            hooks.setdefault(short, set()).add(site.event)
    found = []
    known = {(s.file, s.line) for s in sites}
    for source in all_sources:
        for name, events in hooks.items():
            event = "|".join(sorted(events))
            for offset in call_offsets(source.code, name):
                if name in STANDARD_MEMBERS and re.search(r"(?:\.|->)\s*$", source.code[max(0, offset - 3):offset]):
                    continue
                scope = source.function_of(offset)
                line = source.line_of(offset)
                if scope is None or (source.path, line) in known or scope.name.split("::")[-1] == name:
                    continue
                known.add((source.path, line))
                found.append(Site(source.path, line, "hook", f"{name}>{event}", scope.name))
    return found


def find(root, hooks=False):
    all_sources = list(sources(root))
    sites = direct_sites(all_sources, list(sources(root, TYPE_FOLDERS)))
    if hooks:
        sites += hook_sites(all_sources, sites)
    return sorted(sites, key=lambda s: (s.file, s.line, s.event))
