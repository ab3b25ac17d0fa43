"""The liveness checks of the libraries' code, as scripts/mutate-liveness and
scripts/liveness-cover find them, read from the code as text: each test of a watch as a condition
(a tk::ComponentWatch as a truth value, an engine::OwnerWatch's gone(), a LifetimeWatch's ended(),
the engine's ContextWatch's contextGone() and viewerGone(), a FrameWatch's contextGone(),
sceneGone() and somethingRemoved()), and each test of what a frame's watch marks in the walk's
RenderContextInfo (its walkEnded and contextGone, endWalkIfGone(), viewerContextGone())."""
import re

import raisesites

# The sweep program whose cases run the code of each library.
PROGRAMS = {"toolkit/base": "toolkit_gui_event_sweep", "toolkit/gui": "toolkit_gui_event_sweep",
            "toolkit/data": "toolkit_data_event_sweep",
            "skin/data": "skin_controls_event_sweep", "skin/controls": "skin_controls_event_sweep",
            "skin/graphics": "skin_controls_event_sweep",
            "skin/forms": "skin_forms_event_sweep", "skin/ribbon": "skin_ribbon_event_sweep",
            "engine/core/objects": "app_event_sweep", "engine/scene": "app_event_sweep",
            "engine/textures": "app_event_sweep", "engine/meshes": "app_event_sweep"}

# The tests of each kind of watch other than tk::ComponentWatch, which is tested as a truth value.
WATCH_TESTS = {"OwnerWatch": "gone", "LifetimeWatch": "ended", "ContextWatch": "contextGone|viewerGone",
               "FrameWatch": "contextGone|sceneGone|somethingRemoved"}
WATCH_DECLARATION = re.compile(r"\b(ComponentWatch|" + "|".join(WATCH_TESTS) + r")\b(?:\s*<[^;{}()]*>)?\s*&?\s*(\w+)\b")
# The walk's state that a frame's watch marks as handlers delete what it draws: read in any
# function that is given the walk's RenderContextInfo. endWalkIfGone() marks as it tells, so its
# call stays when the check is removed and only its answer is ignored.
WALK_TESTS = re.compile(r"(?<![\w.])\w+\s*(?:\.|->)\s*(?:walkEnded|contextGone)\b(?!\s*(?:\(|=[^=]))"
                        r"|\b(?:endWalkIfGone|viewerContextGone)\s*\(")
KEPT_CALLS = ("endWalkIfGone",)


class Check:
    def __init__(self, source, offset, length, replacement, function):
        self.source = source
        self.offset = offset
        self.length = length
        # What the check answers once removed: its watch says alive.
        self.replacement = replacement
        self.function = function
        self.line = source.line_of(offset)
        self.text = source.code[offset:offset + length]

    def kept_call(self):
        """Whether the check is a call that does more than tell, which stays without the check."""
        return self.text.startswith(KEPT_CALLS)

    def removed(self):
        """The code that stands for the check once it is removed."""
        return f"(static_cast<void>({self.text}), {self.replacement})" if self.kept_call() else self.replacement

    def library(self):
        return next(folder for folder in PROGRAMS if self.source.path.startswith(folder + "/"))

    def identity(self):
        """The check as records name it: its file, line and the watch's test as the code spells it."""
        spelling = re.sub(r"\s+", "", self.text)
        return f"{self.source.path}:{self.line}:{spelling}"

    def __str__(self):
        return f"{self.source.path}:{self.line} ({self.function}): {self.text} -> {self.replacement}"


def call_end(code, open_paren):
    """The offset just past the parenthesis that closes the one at open_paren."""
    depth = 0
    for offset in range(open_paren, len(code)):
        depth += {"(": 1, ")": -1}.get(code[offset], 0)
        if depth == 0:
            return offset + 1
    return len(code)


def watch_tests(scope, body):
    """The tests of the watches the function declares or takes, each as (offset in body, length,
    what it answers once removed)."""
    for text, base in ((scope.head, None), (body, 0)):
        for watch in WATCH_DECLARATION.finditer(text):
            kind, name = watch.groups()
            if base is not None and not re.match(r"\s*[({]", body[watch.end():]):
                continue
            if kind == "ComponentWatch":
                # The watch as a truth value: not followed by ->, ., ( or [, nor taken by & or *.
                uses = re.compile(r"(?<![\w.&*>])" + name + r"(?!\s*(?:->|\.|\(|\[|\w))")
                replacement = "true"
            else:
                uses = re.compile(r"(?<![\w.])" + name + r"\s*(?:\.|->)\s*(?:" + WATCH_TESTS[kind] + r")\s*\(\s*\)")
                replacement = "false"
            for use in uses.finditer(body, watch.end() if base is not None else 0):
                yield use.start(), len(use.group(0)), replacement


def walk_tests(body):
    """The tests of the walk's state, each as (offset in body, length, what it answers once removed)."""
    for use in WALK_TESTS.finditer(body):
        end = call_end(body, use.end() - 1) if use.group(0).endswith("(") else use.end()
        yield use.start(), end - use.start(), "false"


def passed_on(before, after):
    """Whether a watch stands whole as an argument of a call, which takes the watch itself: its
    callee tests it, not this line. A condition's parentheses and a cast to bool test it here."""
    opened = re.search(r"(\w+)\s*\(\s*$|,\s*$", before)
    if not opened or not re.match(r"\s*[,)]", after):
        return False
    return opened.group(1) not in ("if", "while", "for", "switch", "return", "bool")


def checks(root):
    """Each check in the libraries' code, with what stands for it once removed."""
    found = []
    for source in raisesites.sources(root, PROGRAMS):
        code = source.code
        # Two watches of one name in a function's blocks find the same test each.
        seen = set()
        for scope in source.scopes:
            if scope.kind != "function":
                continue
            body = code[scope.start:scope.end]
            for start, length, replacement in [*watch_tests(scope, body), *walk_tests(body)]:
                offset = scope.start + start
                # Only a use within a condition: an if, a while, a loop's test, a return, ! && ||.
                before = code[code.rfind("\n", 0, offset) + 1:offset]
                after = code[offset + length:code.find("\n", offset + length)]
                condition = re.search(r"\b(?:if|while|for|return)\b|&&|\|\||\?", before + after) or re.search(r"!\s*$", before)
                whole_watch = re.fullmatch(r"\w+", code[offset:offset + length])
                if not condition or (whole_watch and passed_on(before, after)) or offset in seen:
                    continue
                seen.add(offset)
                found.append(Check(source, offset, length, replacement, scope.name))
    return found


def firing_cases_by_program(record):
    """Which cases of which sweep program made each check fire, by the check's identity
    ({identity: {program: {case}}}), from the .liveness files that scripts/liveness-cover's run
    left in the folder record, each named after its program (none when it has none). A check of
    the toolkit's code may fire in every program: each links the libraries below its own."""
    fired = {}
    for path in sorted(record.glob("*.liveness")):
        program = path.stem.split("-")[0]
        for line in path.read_text().splitlines():
            # A program ended in the middle of a line leaves it without the check.
            case, _, check = line.partition(" ")
            if check:
                fired.setdefault(check, {}).setdefault(program, set()).add(case)
    return fired

