#!/usr/bin/env python3
"""Fails on an include that goes against the layer table: a source of a library folder that includes
"X/..." where folder X is not one that folder may use, or an SDL header outside platform/. Names every
such file and line.

    python3 scripts/check-layers.py [ROOT]    (ROOT defaults to the project folder)
"""
import pathlib
import re
import sys

BELOW_UI = ["platform", "forms", "gfx", "res", "net", "world", "sound"]

# What each library folder may include besides itself; an entry with a file name allows that one header.
MAY_USE = {
    "platform":         [],
    "forms":            ["platform"],
    "gfx":              ["forms", "platform"],
    "res":              ["gfx", "forms", "platform"],
    "net":              ["platform"],
    "world":            ["gfx", "res", "net", "forms", "platform"],
    "sound":            ["platform"],
    "ui":               BELOW_UI,
    "shell":            BELOW_UI + ["ui"],
    "tools":            BELOW_UI,
    "tools/demoserver": ["net", "platform", "world/Geometry.h"],
}

# Folders nobody in the table may include unless listed above.
FOLDERS = sorted(list(MAY_USE) + ["tests"], key=len, reverse=True)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SDL_INCLUDE = re.compile(r"^\s*#\s*include\s*<(SDL[^>]*)>")
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(path):
    """The table folder a project path (or include path) lies in, or None."""
    return next((f for f in FOLDERS if path == f or path.startswith(f + "/")), None)


def sources(root):
    for top in sorted({folder.split("/")[0] for folder in MAY_USE}):
        for source in sorted((root / top).rglob("*")):
            if source.suffix in SOURCES and source.is_file():
                yield source


def violations(root):
    for source in sources(root):
        name = source.relative_to(root).as_posix()
        own = folder_of(name)
        allowed = set(MAY_USE[own]) | {own}
        lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            sdl = SDL_INCLUDE.match(line)
            if sdl and own != "platform":
                yield f"{name}:{number}: includes <{sdl.group(1)}>, but only platform/ talks to SDL"
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            target = folder_of(included)
            if target is None or target in allowed or included in allowed:
                continue
            yield f'{name}:{number}: includes "{included}", but {own}/ may use only: ' + ", ".join(
                [own] + MAY_USE[own]
            )


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = list(violations(root.resolve()))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer table", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
