#!/usr/bin/env python3
"""Reads the include lines of every source and the link and include-path lines of every
CMakeLists.txt against the project's floors, and reports each one that points upward.

A folder may use what lies on its own floor or below, never what lies above: the class layer
at the bottom, the program at the top (the README's layout table says what each folder holds).
The program's application object, `theApp`, is the program's own: a folder below it that names
it reaches up as surely as by an include.
Tests and tools stand above everything and are not read.

    python3 tools/layers/check_layers.py [ROOT]

prints one line per upward include or link and ends with status 1 when there is any.

Include paths and link items given through variables (set(), list(APPEND) and foreach() of the
same file), with "..", or through generator expressions are resolved first; one that cannot
be resolved (a variable nothing sets, a path outside the tree) is a problem of its own, so
nothing passes unread.

It also reads the sources for a message parameter cast to a record pointer: a message that
carries a record is declared once with its record type (the class layer's RecordMessage), and
sender and handler go through that declaration. Only the class layer casts.
"""

import os
import re
import sys

# Floor of each top folder. A new top folder needs a floor here before the check passes.
FLOORS = {
    "platform": 0,      # the class layer
    "resources": 0,     # resource ids, templates and images every program's resources use
    "interfaces": 1,    # interfaces of outside libraries; they name nothing of ours
    "core": 2,
    "controls": 3,
    "marketdata": 3,
    "standins": 4,      # our own versions of the outside libraries and programs
    "charts": 5,
    "trading": 5,
    "console": 5,
    "mainwindow": 6,
    "program": 7,       # Tolvan.exe and its application object
    "clock": 7,         # Horavane.exe, started by Tolvan but linked by nothing
}
# Folders that are not part of what ships, or stand above all of it.
UNREAD = {"tests", "tools", "cmake", "build"}
TOP = max(FLOORS.values()) + 1

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".inc", ".rc")
HEADER_SUFFIXES = (".h", ".hpp", ".inc")
APPLICATION_OBJECT = re.compile(r"\btheApp\b")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
CMAKE_COMMAND = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                 "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}
PATH_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "SYSTEM", "BEFORE", "AFTER"}


def floor_of(relpath):
    """Floor of a path relative to the root; None for a top folder without a floor."""
    top = relpath.split("/", 1)[0]
    if top in UNREAD or top.startswith("build"):
        return TOP
    return FLOORS.get(top)


def read_folders(root):
    """The top folders that are read, and those that have no floor."""
    read, unplaced = [], []
    for name in sorted(os.listdir(root)):
        if name.startswith(".") or not os.path.isdir(os.path.join(root, name)):
            continue
        floor = floor_of(name)
        if floor is None:
            unplaced.append(name)
        elif floor < TOP:
            read.append(name)
    return read, unplaced


def walk(root, folders, suffixes):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(suffixes):
                    path = os.path.join(dirpath, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def header_index(root):
    """Every header of the tree, tests included, by file name."""
    index = {}
    folders = [n for n in os.listdir(root)
               if not n.startswith((".", "build")) and os.path.isdir(os.path.join(root, n))]
    for rel in walk(root, folders, HEADER_SUFFIXES):
        index.setdefault(rel.rsplit("/", 1)[-1], []).append(rel)
    return index


def resolve(text, index):
    """The project headers an include line may name: every header whose path ends in it."""
    suffix = "/" + text.lstrip("./")
    return [h for h in index.get(text.rsplit("/", 1)[-1], []) if ("/" + h).endswith(suffix)]


def names_the_application(line):
    """Whether a line's code (not its comment) names the program's application object."""
    return APPLICATION_OBJECT.search(line.split("//", 1)[0]) is not None


def check_includes(root, folders, problems, counts):
    index = header_index(root)
    for rel in walk(root, folders, SOURCE_SUFFIXES):
        floor = floor_of(rel)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE_LINE.match(line)
                # A library may declare the program's object itself and so pass the include
                # check: the name is read as a use of the program's floor.
                if not match and floor < FLOORS["program"] and names_the_application(line):
                    problems.append(f"{rel}:{number}: refers to theApp, the program's application "
                                    f"object (floor {FLOORS['program']} above {floor})")
                if not match:
                    continue
                counts["includes"] += 1
                candidates = resolve(match.group(1), index)
                # A name that several folders hold is read as the lowest of them (the compiler
                # finds it beside the file or on the include path, and the link and
                # include-path lines, checked below, keep the higher folders off the path).
                if candidates and min(floor_of(c) for c in candidates) > floor:
                    target = min(candidates, key=floor_of)
                    problems.append(f"{rel}:{number}: includes {target} "
                                    f"(floor {floor_of(target)} above {floor})")


def strip_comments(text):
    lines = []
    for line in text.splitlines():
        quoted = False
        for i, ch in enumerate(line):
            if ch == '"':
                quoted = not quoted
            elif ch == "#" and not quoted:
                line = line[:i]
                break
        lines.append(line)
    return "\n".join(lines)


def cmake_commands(text):
    """(name, arguments, line number) of each command of a CMake file."""
    text = strip_comments(text)
    position = 0
    while True:
        match = CMAKE_COMMAND.search(text, position)
        if not match:
            return
        depth, end = 1, match.end()
        while end < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        arguments = text[match.end():end - 1].split()
        yield match.group(1).lower(), arguments, text.count("\n", 0, match.start()) + 1
        position = end


VARIABLE = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")
GENERATOR = re.compile(r"^\$<(?:[^<>]|\$<[^<>]*>)*>$")
BINARY_DIR = "<build>"
SOURCE_DIR = "<source>"


def expand(argument, variables):
    """The values an argument stands for (a variable holding a list gives several), or None when
    it names a variable that nothing sets."""
    match = VARIABLE.search(argument)
    if not match:
        return [argument]
    if match.group(1) not in variables:
        return None
    values = []
    for value in variables[match.group(1)]:
        rest = expand(argument[:match.start()] + value + argument[match.end():], variables)
        if rest is None:
            return None
        values += rest
    return values


def base_variables(folder):
    here = "/".join(p for p in (SOURCE_DIR, folder) if p)
    return {"CMAKE_CURRENT_SOURCE_DIR": [here], "CMAKE_CURRENT_LIST_DIR": [here],
            "CMAKE_SOURCE_DIR": [SOURCE_DIR], "PROJECT_SOURCE_DIR": [SOURCE_DIR],
            "CMAKE_CURRENT_BINARY_DIR": [BINARY_DIR + "/" + folder], "CMAKE_BINARY_DIR": [BINARY_DIR]}


def evaluate(commands, variables):
    """Runs the set(), list(APPEND) and foreach() lines of one CMake file so that the arguments
    of the later lines can be expanded; every branch of an if() is taken."""
    index = 0
    while index < len(commands):
        rel, name, arguments, line = commands[index]
        if name == "foreach" and arguments:
            depth, end = 1, index + 1
            while end < len(commands) and depth:
                depth += {"foreach": 1, "endforeach": -1}.get(commands[end][1], 0)
                end += 1
            items = []
            for argument in arguments[1:]:
                if argument in ("IN", "LISTS", "ITEMS"):
                    continue
                items += expand(argument, variables) or []
            body = commands[index + 1:end - 1]
            for item in items:
                variables[arguments[0]] = [item]
                yield from evaluate(body, variables)
            index = end
            continue
        if name == "set" and arguments:
            values = [v for a in arguments[1:] if a not in ("CACHE", "PARENT_SCOPE")
                      for v in (expand(a, variables) or [a])]
            variables[arguments[0]] = values
        elif name == "list" and len(arguments) >= 2 and arguments[0] == "APPEND":
            values = [v for a in arguments[2:] for v in (expand(a, variables) or [a])]
            variables.setdefault(arguments[1], []).extend(values)
        yield rel, name, arguments, line, dict(variables)
        index += 1


def source_path(value, folder):
    """The folder of the tree a resolved include path names (relative to the root; a relative
    path is the CMake file's folder's), "" for the root, BINARY_DIR for the build's own files,
    or None when it lies outside the tree."""
    if value.startswith(BINARY_DIR):
        return BINARY_DIR
    if os.path.isabs(value):
        return None
    if value.startswith(SOURCE_DIR):
        value = value[len(SOURCE_DIR):].lstrip("/") or "."
    else:
        value = "/".join(p for p in (folder, value) if p)
    path = os.path.normpath(value).replace(os.sep, "/")
    if path == ".." or path.startswith("../"):
        return None
    return "" if path == "." else path


def link_items(item, variables):
    """The targets a link item names (through variables and generator expressions), or None."""
    values = expand(item, variables)
    if values is None:
        return None
    items = []
    for value in values:
        if value.startswith("$<"):
            if not GENERATOR.match(value):
                return None
            # $<condition:target> or $<$<CONFIG:x>:target>: the target after the last colon.
            value = value[2:-1].rsplit(":", 1)[-1]
            if not value or "$" in value:
                continue
        items.append(value)
    return items


def check_cmake(root, folders, problems, counts):
    commands = []
    for rel in walk(root, folders, ("CMakeLists.txt", ".cmake")):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        folder = rel.rsplit("/", 1)[0] if "/" in rel else ""
        commands += list(evaluate([(rel, *command) for command in cmake_commands(text)],
                                  base_variables(folder)))
    # A target's floor is that of the folder that defines it, wherever it is linked from.
    targets = {}
    for rel, name, arguments, _, _ in commands:
        if name in ("add_library", "add_executable") and arguments:
            targets[arguments[0]] = floor_of(rel)
    for rel, name, arguments, line, variables in commands:
        folder = rel.rsplit("/", 1)[0] if "/" in rel else ""
        if name == "target_link_libraries" and arguments:
            owner = arguments[0]
            floor = targets.get(owner, floor_of(rel))
            for item in arguments[1:]:
                if item in LINK_KEYWORDS:
                    continue
                counts["links"] += 1
                names = link_items(item, variables)
                if names is None:
                    problems.append(f"{rel}:{line}: cannot resolve the link item {item} of {owner}")
                    continue
                for target in names:
                    if target in targets and targets[target] > floor:
                        problems.append(f"{rel}:{line}: {owner} links {target} "
                                        f"(floor {targets[target]} above {floor})")
        elif name in ("target_include_directories", "include_directories"):
            owner = arguments[0] if name.startswith("target_") and arguments else folder
            floor = targets.get(owner, floor_of(rel))
            for item in arguments[1 if name.startswith("target_") else 0:]:
                if item in PATH_KEYWORDS:
                    continue
                counts["paths"] += 1
                values = expand(item, variables)
                if values is None or any("$" in value for value in values):
                    problems.append(f"{rel}:{line}: cannot resolve the include path {item} of {owner} "
                                    f"(a variable nothing here sets, or a generator expression)")
                    continue
                for value in values:
                    path = source_path(value, folder)
                    if path is None:
                        problems.append(f"{rel}:{line}: the include path {item} of {owner} lies outside "
                                        f"the tree")
                        continue
                    if path in ("", BINARY_DIR):
                        continue
                    path_floor = floor_of(path)
                    if path_floor is None or path_floor > floor:
                        problems.append(f"{rel}:{line}: {owner} includes from {path} "
                                        f"(floor {path_floor} above {floor})")


# A cast of wParam or lParam (also of a MSG's) to a pointer, C++ or C style.
PARAMETER = r"(?:\w*(?:msg|message|Msg|Message)\w*(?:\.|->))?[wl]Param"
PARAMETER_CAST = re.compile(
    r"reinterpret_cast\s*<[^;]+?\*\s*>\s*\(\s*" + PARAMETER + r"\s*\)"
    r"|\(\s*(?:const\s+)?[\w:<>, ]+?\s*\*\s*\)\s*\(?\s*" + PARAMETER + r"\b")
# Where a message parameter may become a pointer: the class layer, which holds the declarations.
CAST_ALLOWED = ("platform/",)


def check_parameter_casts(root, folders, problems, counts):
    for rel in walk(root, folders, (".h", ".hpp", ".cpp", ".inc")):
        if rel.startswith(CAST_ALLOWED):
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                counts["sources"] += number == 1
                for match in PARAMETER_CAST.finditer(line.split("//", 1)[0]):
                    problems.append(f"{rel}:{number}: casts a message parameter to a pointer "
                                    f"({match.group(0)}); declare the message's record instead")


def check(root):
    """(problems, counts): the upward lines found, and how many lines of each kind were read."""
    problems, counts = [], {"includes": 0, "links": 0, "paths": 0, "sources": 0}
    folders, unplaced = read_folders(root)
    problems += [f"{name}/: a top folder without a floor" for name in unplaced]
    check_includes(root, folders, problems, counts)
    check_cmake(root, folders, problems, counts)
    check_parameter_casts(root, folders, problems, counts)
    return problems, counts


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems, counts = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    print(f"{counts['includes']} include lines, {counts['links']} link items and "
          f"{counts['paths']} include paths read, {counts['sources']} sources searched for casts; "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
