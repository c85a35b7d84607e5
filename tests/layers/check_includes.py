#!/usr/bin/env python3
"""Checks the direction of the includes in src/: the game stands on the engine, the engine on the
libraries, and nothing reaches back or through.

- Game code includes no SDL or Box2D header, no backend of the engine (engine/sdl/, engine/headless/, engine/web/)
  and no internal header of an engine area (engine/<area>/*_internal.h).
- The engine and the libraries include nothing of the game or the program (game/, app/).
- The libraries include nothing of the engine either, and no SDL or Box2D.
- Inside the engine, only engine/sdl/ includes SDL and only engine/physics/ includes Box2D.

Usage: check_includes.py [SRC_DIR]   (default: the repository's src/). Prints each offending line
as FILE:LINE: and exits 1 when there is one.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL = re.compile(r"^SDL2?(/|_|\.h$)")
BOX2D = re.compile(r"^box2d/")
ENGINE_INTERNAL = re.compile(r"^engine/[^/]+/[^/]*_internal\.h$")
ENGINE_BACKEND = re.compile(r"^engine/(sdl|headless|web)/")


def problems(rel, header):
    """What is wrong with file `rel` (relative to src/, with '/') including `header`."""
    layer = rel.split("/", 1)[0]
    third_party = []
    if SDL.match(header):
        third_party.append("SDL")
    if BOX2D.match(header):
        third_party.append("Box2D")
    out = []
    if layer == "game":
        out += ["game code includes %s" % t for t in third_party]
        if ENGINE_INTERNAL.match(header):
            out.append("game code includes an engine area's internal header")
        elif ENGINE_BACKEND.match(header):
            out.append("game code includes an engine backend")
        if header.startswith("app/"):
            out.append("game code includes the program")
    elif layer in ("engine", "libs"):
        if header.startswith("game/") or header.startswith("app/"):
            out.append("%s includes the game" % layer)
        if layer == "libs":
            out += ["a library includes %s" % t for t in third_party]
            if header.startswith("engine/"):
                out.append("a library includes the engine")
        else:
            if "SDL" in third_party and not rel.startswith("engine/sdl/"):
                out.append("only engine/sdl/ includes SDL")
            if "Box2D" in third_party and not rel.startswith("engine/physics/"):
                out.append("only engine/physics/ includes Box2D")
    return out


def check(src):
    found = []
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    for p in problems(rel, m.group(2)):
                        found.append("src/%s:%d: %s (%s)" % (rel, number, p, m.group(2)))
    return found


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src = argv[0] if argv else os.path.join(here, "..", "..", "src")
    if not os.path.isdir(os.path.join(src, "game")):
        print("no src/game under %s" % src)
        return 2
    found = check(src)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
