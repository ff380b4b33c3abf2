#!/usr/bin/env python3
"""tools/art/expand_dashes.py: the dashes it draws lie where SVG puts them, and the rest of the
file is left as it was."""
import math
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from expand_dashes import DashError, expand  # noqa: E402


def doc(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
            f"  {body}\n</svg>\n")


def dashes(text):
    """[(points, closed)] of every dash the expansion wrote."""
    out = []
    for group in re.findall(r'<g fill="none"[^>]*>(.*?)</g>', text, re.S):
        for d in re.findall(r'<path d="([^"]*)"/>', group):
            v = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", d)]
            out.append((list(zip(v[::2], v[1::2])), d.endswith("Z")))
    return out


def length(points):
    return sum(math.dist(p, q) for p, q in zip(points, points[1:]))


def dashed_length(total, pattern):
    """How much of a path `total` long a pattern of (on, off) from its start covers."""
    covered, s = 0.0, 0.0
    while s < total:
        covered += max(0.0, min(pattern[0], total - s))
        s += sum(pattern)
    return covered


def bezier_length(*p):
    """Length of a quadratic or cubic Bezier, summed over many small steps."""
    def at(t):
        if len(p) == 3:
            return tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(*p))
        return tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * d
                     for a, b, c, d in zip(*p))
    pts = [at(k / 20000) for k in range(20001)]
    return length(pts)


class Pattern(unittest.TestCase):
    def test_dash_lengths_offsets_and_odd_arrays_follow_svg(self):
        cases = [  # dasharray, dashoffset, the dashes' (from, to) along a line 100 long
            ("10 5", "0", [(0, 10), (15, 25), (30, 40), (45, 55), (60, 70), (75, 85), (90, 100)]),
            ("10", "0", [(0, 10), (20, 30), (40, 50), (60, 70), (80, 90)]),
            ("10,5", "3", [(0, 7), (12, 22), (27, 37), (42, 52), (57, 67), (72, 82), (87, 97)]),
            ("10 5", "-3", [(3, 13), (18, 28), (33, 43), (48, 58), (63, 73), (78, 88), (93, 100)]),
            ("5 5 10", "0", [(0, 5), (10, 20), (25, 30), (40, 45), (50, 60), (65, 70), (80, 85), (90, 100)]),
            ("30 20", "25", [(0, 5), (25, 55), (75, 100)]),
        ]
        for array, offset, want in cases:
            with self.subTest(array=array, offset=offset):
                out = expand(doc(f'<line x1="0" y1="50" x2="100" y2="50" stroke="#000" '
                                 f'stroke-dasharray="{array}" stroke-dashoffset="{offset}"/>'))
                got = [(pts[0][0], pts[-1][0]) for pts, _ in dashes(out)]
                self.assertEqual(got, want)
                self.assertNotIn("stroke-dash", out)
                self.assertNotIn("<line", out)  # a line has nothing to fill

    def test_a_pattern_of_nothing_leaves_the_stroke_solid(self):
        for array in ("0 0", "none"):
            with self.subTest(array=array):
                out = expand(doc(f'<line x1="0" y1="5" x2="100" y2="5" stroke="#000" stroke-dasharray="{array}"/>'))
                self.assertEqual(out, doc('<line x1="0" y1="5" x2="100" y2="5" stroke="#000"/>'))


class Shapes(unittest.TestCase):
    def test_a_closed_shape_runs_its_last_dash_on_into_the_first(self):
        # Perimeter 100 from (50, 50) clockwise; dashes 0-30, 45-75, 90-100.
        out = expand(doc('<rect x="50" y="50" width="40" height="10" fill="none" stroke="#000" '
                         'stroke-dasharray="30 15"/>'))
        got = dashes(out)
        self.assertEqual([(pts, closed) for pts, closed in got],
                         [([(50, 60), (50, 50), (80, 50)], False), ([(90, 55), (90, 60), (65, 60)], False)])
        self.assertNotIn("<rect", out)

    def test_a_dash_longer_than_a_closed_shape_closes_it(self):
        out = expand(doc('<rect x="10" y="10" width="20" height="20" fill="none" stroke="#000" stroke-dasharray="500 5"/>'))
        self.assertEqual(dashes(out), [([(10, 10), (30, 10), (30, 30), (10, 30)], True)])

    def test_circles_and_rounded_rects_are_dashed_along_their_outline_from_where_svg_starts(self):
        circle = dashes(expand(doc('<circle cx="100" cy="100" r="30" fill="none" stroke="#000" stroke-dasharray="10 5"/>')))
        # Circumference 188.5: twelve whole periods, the last dash joined to the first.
        self.assertEqual(len(circle), 12)
        self.assertAlmostEqual(sum(length(p) for p, _ in circle), 12 * 10 + 8.5, delta=0.1)
        for pts, _ in circle:
            for x, y in pts:
                self.assertAlmostEqual(math.dist((x, y), (100, 100)), 30, delta=0.06)
        second = circle[1][0]
        self.assertGreater(second[0][1], 100)  # clockwise on screen: the second dash is below the start
        self.assertIn((130, 100), circle[0][0])

        rect = dashes(expand(doc('<rect x="20" y="20" width="100" height="60" rx="10" fill="none" '
                                 'stroke="#000" stroke-dasharray="7 3"/>')))
        perimeter = 2 * (80 + 40) + 2 * math.pi * 10
        self.assertAlmostEqual(sum(length(p) for p, _ in rect), dashed_length(perimeter, (7, 3)), delta=0.1)
        first = [p for p, _ in rect if (30, 20) in p]
        self.assertTrue(first, "a dash passes the start at (x + rx, y)")

    def test_every_path_command_is_followed(self):
        cases = [  # path data, its length
            ("M0 0 H100 V50", 150),
            ("m10 10 l30 40 h-10 v-5", 65),
            ("M0 0 L10 0 M20 0 l10 0", None),  # two subpaths, each dashed from its own start
            ("M0 0 C0 0 100 0 100 0", 100),
            ("M0 0 A50 50 0 0 1 100 0", math.pi * 50),
            ("M0 0a50,50 0 00100,0", math.pi * 50),
            ("M0 0 Q25 25 50 0 T100 0", 2 * bezier_length((0, 0), (25, 25), (50, 0))),
            ("M0 0 C0 30 40 30 40 0 S80 -30 80 0", 2 * bezier_length((0, 0), (0, 30), (40, 30), (40, 0))),
            ("M10 10 h40 v40 h-40 z", 160),
        ]
        for d, total in cases:
            with self.subTest(d=d):
                out = expand(doc(f'<path d="{d}" fill="none" stroke="#000" stroke-dasharray="10 10"/>'))
                got = sum(length(p) for p, _ in dashes(out))
                want = 2 * dashed_length(10, (10, 10)) if total is None else dashed_length(total, (10, 10))
                self.assertAlmostEqual(got, want, delta=0.05)


class Document(unittest.TestCase):
    def test_inherited_dashes_fills_styles_and_transforms(self):
        text = (
            '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
            '  <!-- kept as it is -->\n'
            '  <g fill="#123456" stroke="#000" stroke-width="4" stroke-dasharray="10 5">\n'
            '    <rect x="10" y="10" width="50" height="50" transform="scale(2)"/>\n'
            '    <circle cx="100" cy="100" r="20" fill="none" style="stroke-dasharray:none"/>\n'
            '  </g>\n'
            '  <path d="M0 150 L40 150" fill="none" style="stroke:#f00;stroke-dasharray:4 4;stroke-linecap:round"/>\n'
            '</svg>\n')
        out = expand(text)
        self.assertNotIn("stroke-dash", out)
        self.assertTrue(out.startswith(text[:text.index("<g")]))
        self.assertIn('  <g fill="#123456" stroke="#000" stroke-width="4">\n', out)
        # The fill stays, unstroked; the dashes keep the shape's transform, in its own units.
        self.assertIn('<rect x="10" y="10" width="50" height="50" transform="scale(2)" stroke="none"/>', out)
        self.assertIn('<g fill="none" transform="scale(2)">', out)
        self.assertIn('<circle cx="100" cy="100" r="20" fill="none"/>', out)
        self.assertIn('<g fill="none" style="stroke:#f00;stroke-linecap:round">', out)
        got = dashes(out)
        self.assertEqual(got[0][0], [(10, 15), (10, 10), (20, 10)])
        self.assertEqual([p for p, _ in got[-5:]], [[(0, 150), (4, 150)], [(8, 150), (12, 150)], [(16, 150), (20, 150)],
                                                    [(24, 150), (28, 150)], [(32, 150), (36, 150)]])
        self.assertEqual(expand(out), out)

    def test_files_without_dashes_are_left_alone(self):
        text = doc('<path d="M0 0 L5 5" stroke="#000"/><!-- stroke-dasharray="1 1" in a comment -->')
        self.assertIs(expand(text), text)

    def test_what_it_cannot_dash_faithfully_is_refused(self):
        cases = {
            "inside defs": doc('<defs><path id="p" d="M0 0 L9 9" stroke="#000" stroke-dasharray="2 2"/></defs>'),
            "style sheet": doc('<style>.a{fill:red}</style><path d="M0 0 L9 9" stroke="#000" stroke-dasharray="2 2"/>'),
            "broken tag": doc('<path d="M0 0 L9 9" stroke="#000" stroke-dasharray="2 2"/><path d="M0 0'),
            "percent": doc('<path d="M0 0 L9 9" stroke="#000" stroke-dasharray="2% 2"/>'),
            "text": doc('<text stroke="#000" stroke-dasharray="2 2">hi</text>'),
        }
        for name, text in cases.items():
            with self.subTest(name):
                with self.assertRaises(DashError):
                    expand(text)


if __name__ == "__main__":
    unittest.main()
