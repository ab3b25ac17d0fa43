"""The liveness checks of the libraries' code, as scripts/mutate-liveness and
scripts/liveness-cover find them: each test of a watch (a tk::ComponentWatch tested as a condition,
an engine::OwnerWatch's gone(), a LifetimeWatch's ended()), read from the code as text."""
import re

import raisesites

# The sweep program whose cases run the code of each library.
PROGRAMS = {"toolkit/gui": "toolkit_gui_event_sweep", "toolkit/data": "toolkit_data_event_sweep",
            "skin/controls": "skin_controls_event_sweep", "skin/graphics": "skin_controls_event_sweep",
            "skin/forms": "skin_forms_event_sweep", "skin/ribbon": "skin_ribbon_event_sweep",
            "engine/core/objects": "app_event_sweep", "engine/scene": "app_event_sweep",
            "engine/textures": "app_event_sweep"}


class Check:
    def __init__(self, source, offset, length, replacement, function):
        self.source = source
        self.offset = offset
        self.length = length
        self.replacement = replacement
        self.function = function
        self.line = source.line_of(offset)
        self.text = source.code[offset:offset + length]

    def library(self):
        return next(folder for folder in PROGRAMS if self.source.path.startswith(folder + "/"))

    def identity(self):
        """The check as records name it: its file, line and the watch's test as the code spells it."""
        spelling = re.sub(r"\s+", "", self.text)
        return f"{self.source.path}:{self.line}:{spelling}"

    def __str__(self):
        return f"{self.source.path}:{self.line} ({self.function}): {self.text} -> {self.replacement}"


def checks(root):
    """Each test of a watch in the libraries' code, with what stands for it once removed."""
    found = []
    for source in raisesites.sources(root):
        code = source.code
        # Two watches of one name in a function's blocks find the same test each.
        seen = set()
        for scope in source.scopes:
            if scope.kind != "function":
                continue
            body = code[scope.start:scope.end]
            watches = re.finditer(r"\b(ComponentWatch|OwnerWatch|LifetimeWatch)\b(?:\s*<[^;{}()]*>)?\s+(\w+)\s*[({]",
                                  body)
            for watch in watches:
                kind, name = watch.groups()
                if kind == "ComponentWatch":
                    # The watch as a truth value: not followed by ->, ., ( or [, nor taken by & or *.
                    uses = re.compile(r"(?<![\w.&*>])" + name + r"(?!\s*(?:->|\.|\(|\[|\w))")
                    replacement = "true"
                else:
                    uses = re.compile(r"(?<![\w.])" + name + r"\s*\.\s*(?:gone|ended)\s*\(\s*\)")
                    replacement = "false"
                for use in uses.finditer(body, watch.end()):
                    offset = scope.start + use.start()
                    # Only a use within a condition: an if, a while, a loop's test, a return, ! && ||.
                    before = code[code.rfind("\n", 0, offset) + 1:offset]
                    after = code[offset + len(use.group(0)):code.find("\n", offset)]
                    if not re.search(r"\b(?:if|while|for|return)\b|&&|\|\||!\s*$|\?", before + after) or offset in seen:
                        continue
                    seen.add(offset)
                    found.append(Check(source, offset, len(use.group(0)), replacement, scope.name))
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

