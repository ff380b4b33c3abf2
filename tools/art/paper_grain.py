#!/usr/bin/env python3
"""Lays the shared paper grain over the full-screen backdrops: every level background and the
gallery wall. The grain is svgkit's, the same as on the paintings; the pieces drawn over a
backdrop (what the player taps, drags or reads) stay clean. Running it again replaces the
grain it laid before, so the files never collect two layers.

    python3 tools/art/paper_grain.py            # from the repository root
"""
import glob
import os
import re
import sys
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import Svg  # noqa: E402

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
BEGIN, END = "<!-- paper grain -->", "<!-- end of paper grain -->"
# Backdrops are large; fewer fibres per area than on a painting keep the files small.
DENSITY = 0.2


def backdrops():
    files = sorted(glob.glob(os.path.join(ART, "level", "*", "background*.svg")))
    return files + [os.path.join(ART, "ui", "gallery_wall.svg")]


def size_of(svg):
    m = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"', svg)
    return (float(m.group(1)), float(m.group(2))) if m else None


def with_grain(svg, name):
    """The document without any earlier grain, with a fresh one just before its end."""
    svg = re.sub(r"\n?  " + re.escape(BEGIN) + r".*?" + re.escape(END), "", svg, flags=re.S)
    size = size_of(svg)
    end = svg.rfind("</svg>")
    if size is None or end < 0:
        return None
    grain = Svg(size[0], size[1], seed=zlib.crc32(name.encode()))
    grain.paper(density=DENSITY)
    block = "  " + BEGIN + "\n" + "".join("  " + p + "\n" for p in grain.parts) + "  " + END
    return svg[:end].rstrip("\n") + "\n" + block + "\n" + svg[end:]


def main():
    done = 0
    for path in backdrops():
        name = os.path.relpath(path, ART)
        with open(path, encoding="utf-8") as f:
            svg = f.read()
        out = with_grain(svg, name)
        if out is None:
            print(f"paper_grain: {name} has no <svg> size or end; left as it is", file=sys.stderr)
            continue
        if out != svg:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
        done += 1
    print(f"laid paper grain over {done} backdrops")


if __name__ == "__main__":
    main()
