#!/usr/bin/env python3
"""The one-way house: every folder of the program includes only itself and the
folders below it, and the rules that run without a screen (pomilo_core) include no
widget, picture or sound header. Prints each include against that, with its file
and line, and fails when there is one.

Usage: layering.py SOURCE_DIR QT_HEADERS_DIR
"""
import pathlib
import re
import sys

# Lowest first. The feature rooms share a level and include none of each other.
LEVELS = [["platform"], ["settings"], ["library"],
          ["play", "overview", "music", "check", "maker", "log"], ["app"]]
LEVEL = {folder: rank for rank, folders in enumerate(LEVELS) for folder in folders}
# Qt's modules that draw or sound: never in the rules that run without a screen.
SCREEN_MODULES = ["QtGui", "QtWidgets", "QtMultimedia", "QtMultimediaWidgets", "QtCharts",
                  "QtPrintSupport", "QtSvg", "QtWaylandClient"]
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')
SOURCES = re.compile(r'target_sources\(\s*(pomilo_core|pomilo_ui)\s+PRIVATE([^)]*)\)', re.S)


def includes(path):
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            yield number, line


def library_of_sources(root):
    """The library (pomilo_core or pomilo_ui) of each source file, by its path
    without extension relative to the root."""
    owner = {}
    for folder in LEVEL:
        cmake = root / folder / "CMakeLists.txt"
        if not cmake.exists():
            continue
        for library, files in SOURCES.findall(cmake.read_text(encoding="utf-8")):
            for name in files.split():
                owner[f"{folder}/{pathlib.Path(name).stem}"] = library
    return owner


def screen_headers(qt_headers):
    names = set()
    for module in SCREEN_MODULES:
        directory = qt_headers / module
        if directory.is_dir():
            names.update(f"{module}/{entry.name}" for entry in directory.iterdir())
            names.update(entry.name for entry in directory.iterdir())
    return names


def main():
    root = pathlib.Path(sys.argv[1])
    screen = screen_headers(pathlib.Path(sys.argv[2]))
    if not screen:
        print(f"no Qt headers found in {sys.argv[2]}")
        return 2
    owner = library_of_sources(root)
    faults = []
    files = [path for folder in LEVEL if (root / folder).is_dir()
             for path in sorted((root / folder).iterdir()) if path.suffix in (".cpp", ".h")]

    # The upward and sideways includes.
    for path in files:
        here = path.parent.name
        for number, line in includes(path):
            match = PROJECT_INCLUDE.match(line)
            if not match or match.group(1) not in LEVEL:
                continue
            there = match.group(1)
            if there != here and LEVEL[there] >= LEVEL[here]:
                kind = "beside" if LEVEL[there] == LEVEL[here] else "above"
                faults.append(f"{path.relative_to(root)}:{number}: includes "
                              f'"{match.group(1)}/{match.group(2)}", a room {kind} {here}/')

    # The rules that run without a screen, and every header they include.
    core = [f"{stem}{suffix}" for stem, library in owner.items() if library == "pomilo_core"
            for suffix in (".cpp", ".h") if (root / f"{stem}{suffix}").exists()]
    seen = set()
    while core:
        relative = core.pop()
        if relative in seen:
            continue
        seen.add(relative)
        for number, line in includes(root / relative):
            system = SYSTEM_INCLUDE.match(line)
            if system and system.group(1) in screen:
                faults.append(f"{relative}:{number}: includes <{system.group(1)}>, a screen "
                              "header, in the rules that run without a screen (pomilo_core)")
            project = PROJECT_INCLUDE.match(line)
            if project and project.group(1) in LEVEL:
                header = f"{project.group(1)}/{project.group(2)}"
                stem = header.rsplit(".", 1)[0]
                if owner.get(stem) == "pomilo_ui":
                    faults.append(f"{relative}:{number}: includes \"{header}\", a window or Qt "
                                  "service (pomilo_ui), in the rules that run without a screen")
                elif (root / header).exists():
                    core.append(header)

    for fault in faults:
        print(fault)
    order = " < ".join("/".join(folders) for folders in LEVELS)
    print(f"{len(files)} files read; {len(faults)} includes against the order {order}"
          " or into pomilo_core")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
