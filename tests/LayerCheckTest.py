#!/usr/bin/env python3
"""The layer check catches what it must: each case plants one source in a temporary project folder and
runs scripts/check-layers.py on it; an include against the table fails naming the file and line, an
allowed one passes.

    python3 tests/LayerCheckTest.py CHECK_SCRIPT
"""
import pathlib
import subprocess
import sys
import tempfile

CASES = [
    # planted file                   its include line                            fails
    ("net/Planted.h",                '#include "ui/FLogOn.h"',                   True),
    ("forms/Planted.cpp",            '#include "gfx/A2Img.h"',                   True),
    ("sound/Planted.cpp",            '#include <SDL_mixer.h>',                   True),
    ("ui/Planted.cpp",               '#include "shell/AppContext.h"',            True),
    ("tools/Planted.cpp",            '#include "shell/SpriteCheck.h"',           True),
    ("tools/Planted.cpp",            '#include "tools/demoserver/WalkGrid.h"',   True),
    ("tools/demoserver/Planted.cpp", '#include "world/CharCls.h"',               True),
    ("res/Planted.cpp",              '#include "tests/support/TempDir.h"',       True),
    ("world/Planted.cpp",            '#include "net/uBuffer.h"',                 False),
    ("tools/demoserver/Planted.cpp", '#include "world/Geometry.h"',              False),
    ("platform/Planted.cpp",         '#include <net/if.h>',                      False),
    ("gfx/Planted.cpp",              '#include "detail/ClipFrame.h"',            False),
]


def run_case(check, planted, include):
    with tempfile.TemporaryDirectory() as root:
        source = pathlib.Path(root) / planted
        source.parent.mkdir(parents=True)
        source.write_text(f"// A planted source.\n{include}\n")
        result = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    check = sys.argv[1]
    failures = 0
    for planted, include, fails in CASES:
        code, output = run_case(check, planted, include)
        named = f"{planted}:2:" in output
        if (code != 0) != fails or named != fails:
            failures += 1
            print(f"FAIL {planted} with {include}: exit {code}, output {output!r}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
