#!/usr/bin/env python3
"""Generates the engine's GL entry-point tables from the platform's GL headers.

Usage: generate.py <GL/gl.h> <GL/glext.h> <GL/wglext.h> <selection.txt> <output folder>

Writes, into <output folder>/engine/core/gl/:
  GlConstants.h      every numeric GL_* constant of gl.h and glext.h as a constexpr
  GlFunctions.h      struct GlFunctions: one typed function pointer per selected GL function
  GlFunctions.cpp    a table of the fields with their lookups and stubs, walked by
                     GlFunctions::load (lookups in field order) and GlFunctions::reset
  WglFunctions.h     struct WglFunctions: one typed function pointer per selected WGL function
  WglFunctions.cpp   WglFunctions::load
Files are rewritten only when their text changes, so a rerun does not force a rebuild.
"""

import os
import re
import sys

SUFFIXES = ("ARB", "EXT", "NV", "ATI", "OES")
CPP_KEYWORDS = {"and", "or", "not", "xor", "bitand", "bitor", "compl", "new", "delete", "this", "template",
                "operator", "register", "class", "namespace", "default", "union", "near", "far", "interface",
                "small", "hyper", "string"}

# Types of the headers that the engine spells differently, and handle types of wglext.h that it
# does not declare (they are all opaque pointers).
TYPE_ALIASES = {"GLvoid": "void", "VOID": "void", "HPBUFFERARB": "HANDLE", "HGPUNV": "HANDLE",
                "PGPU_DEVICE": "void*"}
# Spellings that name the same C++ type; used only to tell equal signatures apart from different ones.
SAME_TYPES = {"GLhandleARB": "GLuint", "GLcharARB": "GLchar", "GLsizeiptrARB": "GLsizeiptr",
              "GLintptrARB": "GLintptr", "GLint64EXT": "GLint64", "GLuint64EXT": "GLuint64",
              "GLclampf": "GLfloat", "GLclampd": "GLdouble", "GLDEBUGPROCARB": "GLDEBUGPROC"}


class Function:
    def __init__(self, result, name, params):
        self.result = normalise_type(result)
        self.name = name  # without the "gl"/"wgl" prefix
        self.params = params  # list of (type, name)

    def signature_key(self):
        def same(text):
            return re.sub(r"\w+", lambda m: SAME_TYPES.get(m.group(0), m.group(0)), text).replace(" ", "")
        return same(self.result) + "(" + ",".join(same(t) for t, _ in self.params) + ")"

    def pointer_type(self, convention):
        types = ", ".join(t for t, _ in self.params)
        return f"{self.result} ({convention}*)({types})"

    def declaration(self, member, convention):
        params = ", ".join(f"{t} {n}" for t, n in self.params)
        return f"{self.result} ({convention}* {member})({params})"


def normalise_type(text):
    text = re.sub(r"\s+", " ", text.strip())
    text = re.sub(r"\s*\*\s*", "* ", text).strip()
    text = re.sub(r"\w+", lambda m: TYPE_ALIASES.get(m.group(0), m.group(0)), text)
    return text.replace("* *", "**").replace("void* ", "void*").strip()


def parse_params(text):
    text = text.strip()
    if text in ("", "void", "VOID"):
        return []
    params = []
    for index, part in enumerate(p.strip() for p in text.split(",")):
        match = re.fullmatch(r"(.*?[\s\*])(\w+)\s*(\[\d*\])?", part)
        if match and match.group(1).strip() and match.group(2) not in ("int", "float", "double", "char"):
            type_text, name = match.group(1), match.group(2)
            if match.group(3):
                type_text += "*"
        else:
            type_text, name = part, f"a{index}"
        if name in CPP_KEYWORDS:
            name += "_"
        params.append((normalise_type(type_text), name))
    return params


def camel(name):
    """BindTexture -> bindTexture, DXOpenDeviceNV -> dxOpenDeviceNV."""
    capitals = len(name) - len(name.lstrip("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    keep = capitals - 1 if 1 < capitals < len(name) else capitals
    return name[:keep].lower() + name[keep:]


def read_lines(path):
    with open(path, encoding="latin-1") as handle:
        return handle.read().splitlines()


def parse_gl_h(path):
    pattern = re.compile(r"^WINGDIAPI\s+(.+?)\s*APIENTRY\s+gl(\w+)\s*\((.*)\);")
    functions = []
    for line in read_lines(path):
        match = pattern.match(line)
        if match:
            functions.append(Function(match.group(1), match.group(2), parse_params(match.group(3))))
    return functions


def parse_sections(path, api_prefix, section_prefix, convention_word):
    """Returns {section: [Function]} in header order, and the list of section names."""
    prototype = re.compile(r"^" + api_prefix + r"\s*(.+?)\s*" + convention_word + r"\s+"
                           + section_prefix.lower() + r"(\w+)\s*\((.*)\);")
    guard = re.compile(r"^#ifndef (" + section_prefix + r"_\w+)$")
    sections, order, current = {}, [], None
    for line in read_lines(path):
        match = guard.match(line)
        if match:
            current = match.group(1)
            sections.setdefault(current, [])
            order.append(current)
            continue
        match = prototype.match(line)
        if match and current:
            sections[current].append(Function(match.group(1), match.group(2), parse_params(match.group(3))))
    return sections, order


def parse_constants(paths, sections):
    define = re.compile(r"^#define (GL_\w+)\s+(0x[0-9A-Fa-f]+|\d+)(u|ull)?\s*$")
    constants, seen = [], set()
    for path in paths:
        for line in read_lines(path):
            match = define.match(line)
            if not match or match.group(1) in sections or match.group(1) in seen:
                continue
            if match.group(1).startswith(("GL_VERSION_1_", "GL_GLEXT_")) and match.group(2) in ("1", "0"):
                continue
            seen.add(match.group(1))
            kind = {"ull": "GLuint64"}.get(match.group(3), "GLenum")
            constants.append((match.group(1), match.group(2) + (match.group(3) or ""), kind))
    return constants


def strip_suffix(name):
    for suffix in SUFFIXES:
        if name.endswith(suffix) and len(name) > len(suffix):
            return name[: -len(suffix)]
    return name


class Entry:
    def __init__(self, function, field, lookup, mode, alternative=None):
        self.function, self.field, self.lookup, self.mode, self.alternative = function, field, lookup, mode, alternative


def select_gl(gl_functions, sections, selection):
    entries, by_field = [], {}
    guards = {}
    for kind, argument in selection:
        if kind == "guard":
            for function in sections[argument]:
                guards[function.name] = function.signature_key()

    def add(function, field, mode):
        entries.append(Entry(function, field, function.name, mode))
        by_field[field] = entries[-1]

    def add_stripped(function, mode_if_kept):
        plain = strip_suffix(function.name)
        existing = by_field.get(plain)
        if existing is not None and existing.function.signature_key() == function.signature_key():
            return  # the plain field already finds this function through the suffix chain
        clash = plain in guards and guards[plain] != function.signature_key()
        if existing is not None or clash or plain == function.name:
            if function.name not in by_field:
                add(function, function.name, mode_if_kept)
            return
        entries.append(Entry(function, plain, plain, "Full"))
        by_field[plain] = entries[-1]

    for function in gl_functions:
        add(function, function.name, "Full")
    for kind, argument in selection:
        if kind == "core":
            for function in sections[argument]:
                if function.name not in by_field:
                    add(function, function.name, "Full")
        elif kind == "strip":
            for function in sections[argument]:
                add_stripped(function, "Plain")
        elif kind == "plain":
            for function in sections[argument]:
                if function.name not in by_field:
                    add(function, function.name, "Plain")
        elif kind == "extra":
            match = re.fullmatch(r"(.+?)\s*gl(\w+)\s*\((.*)\)", argument)
            add(Function(match.group(1), match.group(2), parse_params(match.group(3))), match.group(2), "Plain")
    for kind, argument in selection:
        if kind == "alt":
            field, alternative = argument.split()
            by_field[field].mode = "Alternative"
            by_field[field].alternative = alternative
    return entries


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


HEADER_NOTE = "// Generated by tools/gl-entry-points/generate.py from the platform's GL headers. Do not edit.\n"


def struct_header(includes, comment, name, members, declarations):
    lines = [HEADER_NOTE, "#pragma once\n"] + [f"#include {include}\n" for include in includes]
    lines += ["namespace engine {\n"] + comment + [f"struct {name} {{"] + members
    lines += ["    " + declaration + " = nullptr;" for declaration in declarations]
    lines += ["};\n", "} // namespace engine", ""]
    return "\n".join(lines)


def gl_functions_header(entries):
    return struct_header(
        ['"engine/core/gl/GlTypes.h"'],
        ["class EntryResolver;\n",
         "// One typed function pointer per GL function the engine may call. Every pointer holds the",
         "// driver's function or a stub that raises the silent abort; none is ever null once the set",
         "// has been loaded or reset."],
        "GlFunctions",
        ["    // Looks every function up through the resolver, in field order.",
         "    void load(const EntryResolver& resolver);",
         "    // Points every function at its missing-entry stub.",
         "    void reset();\n"],
        [entry.function.declaration(camel(entry.field), "ENGINE_GLAPI") for entry in entries])


def gl_functions_source(entries):
    lines = [HEADER_NOTE, '#include "engine/core/gl/GlFunctions.h"\n', '#include "engine/core/gl/EntryResolver.h"\n',
             "#include <cstddef>", "#include <cstring>", "#include <type_traits>\n",
             "namespace engine {\n", "namespace {\n",
             "// How a function is found: through the suffix chain, by its plain name only, or through the",
             "// suffix chain of its own name and then of an alternative one.",
             "enum class Lookup : unsigned char { Full, Plain, Alternative };\n",
             "// One row per function pointer, in field order: where it lies in the set, the names to look",
             "// up, and the missing-entry stub of its exact type.",
             "struct Entry {",
             "    std::size_t offset;",
             "    const char* name;",
             "    const char* alternative;",
             "    Lookup lookup;",
             "    EntryResolver::Proc missing;",
             "};\n",
             "#define ENGINE_GL_ENTRY(member, lookup, name, alternative) \\",
             "    { offsetof(GlFunctions, member), name, alternative, Lookup::lookup, \\",
             "      reinterpret_cast<EntryResolver::Proc>(&MissingEntry<decltype(GlFunctions::member)>::call) }\n",
             "const Entry entries[] = {"]
    for entry in entries:
        member = camel(entry.field)
        alternative = f'"{entry.alternative}"' if entry.mode == "Alternative" else "nullptr"
        lines.append(f'    ENGINE_GL_ENTRY({member}, {entry.mode}, "{entry.lookup}", {alternative}),')
    lines += ["};\n",
              "#undef ENGINE_GL_ENTRY\n",
              "// Every field is a function pointer with a row of its own.",
              "static_assert(std::is_standard_layout_v<GlFunctions>);",
              "static_assert(sizeof(GlFunctions) == std::extent_v<decltype(entries)> * sizeof(EntryResolver::Proc));\n",
              "void store(GlFunctions& functions, const Entry& entry, EntryResolver::Proc function)",
              "{",
              "    std::memcpy(reinterpret_cast<char*>(&functions) + entry.offset, &function, sizeof function);",
              "}\n",
              "EntryResolver::Proc find(const EntryResolver& resolver, const Entry& entry)",
              "{",
              "    switch (entry.lookup) {",
              "    case Lookup::Plain:",
              "        return resolver.findPlain(entry.name);",
              "    case Lookup::Alternative:",
              "        if (EntryResolver::Proc found = resolver.find(entry.name))",
              "            return found;",
              "        return resolver.find(entry.alternative);",
              "    case Lookup::Full:",
              "        break;",
              "    }",
              "    return resolver.find(entry.name);",
              "}\n",
              "} // namespace\n",
              "void GlFunctions::load(const EntryResolver& resolver)",
              "{",
              "    for (const Entry& entry : entries) {",
              "        EntryResolver::Proc found = find(resolver, entry);",
              "        store(*this, entry, found ? found : entry.missing);",
              "    }",
              "}\n",
              "void GlFunctions::reset()",
              "{",
              "    for (const Entry& entry : entries)",
              "        store(*this, entry, entry.missing);",
              "}\n",
              "} // namespace engine", ""]
    return "\n".join(lines)


def wgl_functions_header(functions):
    return struct_header(
        ['"engine/core/gl/GlTypes.h"', "<windows.h>", "<functional>"],
        ["// One typed function pointer per WGL extension function; null when the driver lacks it."],
        "WglFunctions",
        ["    // Looks every function up by its full name (\"wglCreateContextAttribsARB\").",
         "    void load(const std::function<void* (const char*)>& lookup);\n"],
        [function.declaration(camel(function.name), "WINAPI") for function in functions])


def wgl_functions_source(functions):
    lines = [HEADER_NOTE, '#include "engine/core/gl/WglFunctions.h"\n', "namespace engine {\n",
             "void WglFunctions::load(const std::function<void* (const char*)>& lookup)", "{"]
    for function in functions:
        member = camel(function.name)
        lines.append(f'    {member} = reinterpret_cast<decltype({member})>(lookup("wgl{function.name}"));')
    lines += ["}\n", "} // namespace engine", ""]
    return "\n".join(lines)


def constants_header(constants):
    lines = [HEADER_NOTE, "#pragma once\n",
             "// The engine names GL constants through this header and never includes <GL/gl.h>, whose",
             "// macros would replace these declarations.",
             "#if defined(__gl_h_) || defined(__glext_h_)",
             '#error "include engine/core/gl/GlConstants.h instead of the platform GL headers"',
             "#endif\n",
             '#include "engine/core/gl/GlTypes.h"\n', "namespace engine {\n"]
    for name, value, kind in constants:
        lines.append(f"inline constexpr {kind} {name} = {value};")
    lines += ["\n} // namespace engine", ""]
    return "\n".join(lines)


def read_selection(path):
    selection = []
    for line in read_lines(path):
        line = line.strip()
        if line and not line.startswith("#"):
            kind, _, argument = line.partition(" ")
            selection.append((kind, argument.strip()))
    return selection


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    gl_h, glext_h, wglext_h, selection_path, output = argv[1:]
    selection = read_selection(selection_path)
    sections, _ = parse_sections(glext_h, "GLAPI", "GL", "APIENTRY")
    wgl_sections, _ = parse_sections(wglext_h, "", "WGL", "WINAPI")
    for kind, argument in selection:
        table = wgl_sections if kind == "wgl" else sections
        if kind in ("core", "strip", "plain", "guard", "wgl") and argument not in table:
            sys.exit(f"generate.py: section {argument} is not in the headers")
    entries = select_gl(parse_gl_h(gl_h), sections, selection)
    wgl = [f for kind, argument in selection if kind == "wgl" for f in wgl_sections[argument]]
    folder = os.path.join(output, "engine", "core", "gl")
    os.makedirs(folder, exist_ok=True)
    write_if_changed(os.path.join(folder, "GlFunctions.h"), gl_functions_header(entries))
    write_if_changed(os.path.join(folder, "GlFunctions.cpp"), gl_functions_source(entries))
    write_if_changed(os.path.join(folder, "WglFunctions.h"), wgl_functions_header(wgl))
    write_if_changed(os.path.join(folder, "WglFunctions.cpp"), wgl_functions_source(wgl))
    all_sections = set(sections) | {"GL_VERSION_1_1"}
    write_if_changed(os.path.join(folder, "GlConstants.h"), constants_header(parse_constants([gl_h, glext_h], all_sections)))


if __name__ == "__main__":
    main(sys.argv)
