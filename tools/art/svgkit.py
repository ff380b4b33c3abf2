"""Small drawing kit for the gallery's flat, inked, slightly wobbly SVG art.

The drawn look lives here, once for every generator: ink outlines come in two weights only
(LINE for shapes, FINE for small details), straight edges waver a little between their
corners, and paper() lays a faint grain of fibres and specks over a picture. All of it is
plain geometry, never SVG filters, so the game's rasteriser stays fast.
"""
import math
import random

from expand_dashes import expand

INK = "#2b2623"
PAPER = "#e9dfc8"
CREAM = "#efe6d2"
WHITE = "#f3eee2"
GILT = "#8c6a3f"
GILT_LIGHT = "#b08a52"

# Ink outline weights in drawing pixels (the art is drawn at about its on-screen size).
LINE = 6
FINE = 4
# Straight edges longer than this get a gentle waver between their corners.
EDGE_STEP = 34

PALETTE = {
    "ochre": "#c9a15b", "rust": "#b0643f", "brick": "#9c4f3a", "olive": "#8a8a55",
    "sage": "#93a27f", "teal": "#5f8a86", "slate": "#6d7f8f", "blue": "#7f9bb3",
    "indigo": "#3d4766", "plum": "#7b5a6f", "rose": "#c98a86", "mustard": "#d8b24a",
    "grey": "#9a9189", "pink": "#d9a49b", "green": "#6f8f5a", "dark": "#3a3330",
    "sky": "#a9bfc9", "flame": "#e8a33d", "flame_core": "#f6d77a", "water": "#7fa6b5",
    "skin": "#e3bf9c", "brown": "#7a5a3f", "cheese": "#e6c25a", "leaf": "#7d9a5e",
}


class Svg:
    def __init__(self, width, height, seed=0, comment=""):
        self.w, self.h = width, height
        self.rng = random.Random(seed)
        self.parts = []
        self.comment = comment

    # ---- output ----
    def text(self):
        head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
        lines = [head]
        if self.comment:
            lines.append(f"  <!-- {self.comment} -->")
        lines += ["  " + p for p in self.parts]
        lines.append("</svg>")
        # The rasteriser can't be trusted with stroke-dasharray: dashes go out drawn one by one.
        return expand("\n".join(lines) + "\n")

    def save(self, path):
        with open(path, "w") as f:
            f.write(self.text())

    # ---- helpers ----
    def j(self, amount):
        return self.rng.uniform(-amount, amount)

    @staticmethod
    def fmt(v):
        return f"{v:.1f}".rstrip("0").rstrip(".")

    def pts(self, points):
        return " ".join(f"{self.fmt(x)} {self.fmt(y)}" for x, y in points)

    @staticmethod
    def weight(width):
        """The ink outline weight for an asked width: one for shapes, one for small details."""
        return FINE if width < 5 else LINE

    def style(self, fill, stroke=INK, width=6, opacity=None, extra=""):
        s = f'fill="{fill}"'
        if stroke == INK:
            width = self.weight(width)
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{self.fmt(width)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None:
            s += f' opacity="{self.fmt(opacity)}"'
        return s + extra

    def smooth_closed(self, points):
        """A closed curve through the midpoints of a polygon: soft, hand-drawn corners."""
        n = len(points)
        mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
        d = f"M{self.fmt(mids[-1][0])} {self.fmt(mids[-1][1])}"
        for i in range(n):
            cx, cy = points[i]
            mx, my = mids[i]
            d += f" Q{self.fmt(cx)} {self.fmt(cy)} {self.fmt(mx)} {self.fmt(my)}"
        return d + " Z"

    def wavering(self, points, amount):
        """A closed path through the corners whose long edges bow and waver slightly, as a pen's would."""
        n = len(points)
        d = "M" + self.pts([points[0]])
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            length = math.hypot(bx - ax, by - ay)
            k = int(length // EDGE_STEP)
            if k < 2 or amount <= 0:
                d += " L" + self.pts([(bx, by)])
                continue
            nx, ny = -(by - ay) / length, (bx - ax) / length
            inner = []
            for m in range(1, k):
                t = m / k
                off = self.j(amount)
                inner.append((ax + (bx - ax) * t + nx * off, ay + (by - ay) * t + ny * off))
            for m in range(len(inner) - 1):
                mx, my = (inner[m][0] + inner[m + 1][0]) / 2, (inner[m][1] + inner[m + 1][1]) / 2
                d += f" Q{self.pts([inner[m]])} {self.pts([(mx, my)])}"
            d += f" Q{self.pts([inner[-1]])} {self.pts([(bx, by)])}"
        return d + " Z"

    def paper(self, x=0, y=0, w=None, h=None, density=1.0):
        """Paper grain over a picture: faint dark fibres and light flecks, two paths in all.
        Each fibre is a thin filled sliver, which rasterises far cheaper than a stroked line."""
        w = self.w if w is None else w
        h = self.h if h is None else h
        count = int(w * h / 900 * density)
        for colour, opacity, width in ((INK, 0.10, 1.3), (WHITE, 0.16, 1.6)):
            d = []
            for _ in range(count):
                px, py = x + self.rng.uniform(0, w), y + self.rng.uniform(0, h)
                a = self.rng.uniform(0, math.pi)
                r = self.rng.uniform(1.5, 6)
                dx, dy = math.cos(a) * r, math.sin(a) * r
                nx, ny = -math.sin(a) * width, math.cos(a) * width
                d.append(f"M{round(px)} {round(py)}l{self.fmt(dx)} {self.fmt(dy)}"
                         f"l{self.fmt(nx - dx / 2)} {self.fmt(ny - dy / 2)}z")
            self.parts.append(f'<path d="{"".join(d)}" fill="{colour}" opacity="{self.fmt(opacity)}"/>')

    # ---- shapes ----
    def rect(self, x, y, w, h, fill, stroke=INK, width=6, wobble=3, opacity=None, round_=0.0):
        """A wobbly rectangle (corners slightly softened)."""
        k = wobble
        r = round_ if round_ else min(w, h) * 0.04
        pts = [
            (x + self.j(k), y + self.j(k)), (x + w / 2 + self.j(k), y - k * 0.6 + self.j(k)),
            (x + w + self.j(k), y + self.j(k)), (x + w + k * 0.6 + self.j(k), y + h / 2 + self.j(k)),
            (x + w + self.j(k), y + h + self.j(k)), (x + w / 2 + self.j(k), y + h + k * 0.6 + self.j(k)),
            (x + self.j(k), y + h + self.j(k)), (x - k * 0.6 + self.j(k), y + h / 2 + self.j(k)),
        ]
        # Corners stay corners; the edges between them waver a little.
        d = self.wavering(pts, min(1.2, k * 0.5))
        self.parts.append(f'<path d="{d}" {self.style(fill, stroke, width, opacity)}/>')

    def poly(self, points, fill, stroke=INK, width=6, opacity=None, wobble=2, smooth=False):
        pts = [(x + self.j(wobble), y + self.j(wobble)) for x, y in points]
        if smooth:
            d = self.smooth_closed(pts)
        else:
            d = self.wavering(pts, min(1.2, wobble * 0.5))
        self.parts.append(f'<path d="{d}" {self.style(fill, stroke, width, opacity)}/>')

    def blob(self, cx, cy, rx, ry, fill, stroke=INK, width=6, wobble=0.06, n=10, opacity=None, rot=0.0):
        pts = []
        for i in range(n):
            a = 2 * math.pi * i / n
            rr = 1 + self.j(wobble)
            x, y = math.cos(a) * rx * rr, math.sin(a) * ry * rr
            c, s = math.cos(rot), math.sin(rot)
            pts.append((cx + x * c - y * s, cy + x * s + y * c))
        self.parts.append(f'<path d="{self.smooth_closed(pts)}" {self.style(fill, stroke, width, opacity)}/>')

    def circle(self, cx, cy, r, fill, stroke=INK, width=6, opacity=None):
        self.blob(cx, cy, r, r, fill, stroke, width, wobble=0.03, n=12, opacity=opacity)

    def line(self, points, width=6, color=INK, opacity=None, wobble=1.5):
        if color == INK and width < 7:  # ink strokes; wider ink lines are bars, drawn as asked
            width = self.weight(width)
        pts = [(x + self.j(wobble), y + self.j(wobble)) for x, y in points]
        d = "M" + self.pts([pts[0]])
        if len(pts) == 2:
            d += " L" + self.pts([pts[1]])
        else:
            for i in range(1, len(pts) - 1):
                mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
                d += f" Q{self.fmt(pts[i][0])} {self.fmt(pts[i][1])} {self.fmt(mx)} {self.fmt(my)}"
            d += " L" + self.pts([pts[-1]])
        op = f' opacity="{self.fmt(opacity)}"' if opacity is not None else ""
        self.parts.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{self.fmt(width)}" '
                          f'stroke-linecap="round" stroke-linejoin="round"{op}/>')

    def raw(self, element):
        self.parts.append(element)

    # ---- motifs used in many pictures ----
    def eye(self, cx, cy, w, look=(0, 0), closed=False, fill=WHITE, iris=INK):
        h = w * 0.55
        if closed:
            self.line([(cx - w / 2, cy), (cx, cy + h * 0.45), (cx + w / 2, cy)], width=max(3, w * 0.08))
            return
        pts = [(cx - w / 2, cy), (cx - w / 4, cy - h / 2), (cx + w / 4, cy - h / 2), (cx + w / 2, cy),
               (cx + w / 4, cy + h / 2), (cx - w / 4, cy + h / 2)]
        self.poly(pts, fill, width=max(3, w * 0.07), smooth=True, wobble=1)
        self.circle(cx + look[0] * w * 0.18, cy + look[1] * h * 0.2, h * 0.32, iris, stroke=None)

    def fish(self, cx, cy, s, fill, facing=1):
        f = facing
        self.poly([(cx - f * s * 0.55, cy), (cx - f * s * 0.95, cy - s * 0.35), (cx - f * s * 0.95, cy + s * 0.35)], fill,
                  width=max(3, s * 0.06))
        self.blob(cx, cy, s * 0.6, s * 0.36, fill, width=max(3, s * 0.06))
        self.circle(cx + f * s * 0.3, cy - s * 0.06, s * 0.07, INK, stroke=None)

    def heart(self, cx, cy, s, fill, width=6):
        d = (f"M{self.fmt(cx)} {self.fmt(cy + s * 0.45)} "
             f"C{self.fmt(cx - s * 0.9)} {self.fmt(cy - s * 0.1)} {self.fmt(cx - s * 0.45)} {self.fmt(cy - s * 0.75)} "
             f"{self.fmt(cx)} {self.fmt(cy - s * 0.3)} "
             f"C{self.fmt(cx + s * 0.45)} {self.fmt(cy - s * 0.75)} {self.fmt(cx + s * 0.9)} {self.fmt(cy - s * 0.1)} "
             f"{self.fmt(cx)} {self.fmt(cy + s * 0.45)} Z")
        self.parts.append(f'<path d="{d}" {self.style(fill, INK, width)}/>')

    def head(self, cx, cy, r, fill=None, eyes=True, smile=True):
        self.blob(cx, cy, r, r * 1.05, fill or PALETTE["skin"], width=max(3, r * 0.1))
        if eyes:
            self.circle(cx - r * 0.35, cy - r * 0.1, r * 0.1, INK, stroke=None)
            self.circle(cx + r * 0.35, cy - r * 0.1, r * 0.1, INK, stroke=None)
        if smile:
            self.line([(cx - r * 0.3, cy + r * 0.35), (cx, cy + r * 0.5), (cx + r * 0.3, cy + r * 0.35)],
                      width=max(2.5, r * 0.08))

    def flower(self, cx, cy, r, petal, stem_to=None):
        if stem_to is not None:
            self.line([(cx, cy), (cx + self.j(4), (cy + stem_to) / 2), (cx, stem_to)], width=5, color=PALETTE["green"])
        for i in range(5):
            a = 2 * math.pi * i / 5
            self.blob(cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.7, r * 0.5, r * 0.5, petal,
                      width=max(3, r * 0.12))
        self.circle(cx, cy, r * 0.4, PALETTE["mustard"], width=max(3, r * 0.12))

    def bee(self, cx, cy, s):
        self.blob(cx - s * 0.1, cy - s * 0.45, s * 0.35, s * 0.25, WHITE, width=3, opacity=0.9)
        self.blob(cx + s * 0.25, cy - s * 0.45, s * 0.35, s * 0.25, WHITE, width=3, opacity=0.9)
        self.blob(cx, cy, s * 0.55, s * 0.38, PALETTE["mustard"], width=4)
        self.line([(cx - s * 0.15, cy - s * 0.33), (cx - s * 0.15, cy + s * 0.33)], width=s * 0.12)
        self.line([(cx + s * 0.15, cy - s * 0.33), (cx + s * 0.15, cy + s * 0.33)], width=s * 0.12)

    def candle(self, cx, base, h, w=26, lit=True):
        self.rect(cx - w / 2, base - h, w, h, WHITE, width=5, wobble=1.5)
        if lit:
            self.poly([(cx, base - h - 48), (cx + 12, base - h - 18), (cx, base - h - 4), (cx - 12, base - h - 18)],
                      PALETTE["flame"], width=4, smooth=True, wobble=1)
            self.blob(cx, base - h - 17, 4, 8, PALETTE["flame_core"], stroke=None)
        self.line([(cx, base - h), (cx, base - h - 7)], width=3)
