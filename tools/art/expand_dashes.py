#!/usr/bin/env python3
"""Rewrites every dashed stroke of an SVG as explicit dashes, one open path per dash.

The game's rasteriser strokes a dash pattern from memory it never set, which shows as stray
lines at dash joins that change from build to build, so no art may use stroke-dasharray.
A dashed shape becomes its fill (kept unstroked when it has one) followed by a group that
carries its stroke attributes and transform and holds the dashes. Dashing follows the SVG
rules in the shape's own coordinates: a pattern of odd count repeats twice over, each subpath
starts it afresh at stroke-dashoffset, and on a closed subpath the last dash runs on into the
first. Curves become polylines fine enough for twice the document's size. Everything else in
the file is kept byte for byte.

    python3 tools/art/expand_dashes.py FILE.svg...          # rewrite the files in place
    python3 tools/art/expand_dashes.py --check FILE.svg...  # name the files it would change

Generators run their output through expand().
"""
import bisect
import html
import math
import re
import sys


class DashError(ValueError):
    """An SVG this tool can't dash faithfully; the message names the line."""


# ---- reading the document ----

_TOKEN = re.compile(r"""
    <!--.*?-->
  | <!\[CDATA\[.*?\]\]>
  | <\?.*?\?>
  | <![^>]*>
  | </(?P<close>[\w:.-]+)\s*>
  | <(?P<open>[\w:.-]+)(?P<attrs>(?:\s+[\w:.-]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*(?P<empty>/?)>
""", re.S | re.X)
_ATTR = re.compile(r"""\s+([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')""")

# Properties a child takes from its parent unless it sets its own.
_INHERITED = {"fill", "fill-opacity", "fill-rule", "stroke", "stroke-width", "stroke-opacity",
              "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray",
              "stroke-dashoffset", "visibility"}
_DASH = ("stroke-dasharray", "stroke-dashoffset")
_SHAPES = {"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"}
_CONTAINERS = {"svg", "g", "a", "switch"}
# Whatever is inside these is drawn elsewhere or not at all.
_UNDRAWN = {"defs", "clipPath", "mask", "pattern", "marker", "symbol", "linearGradient",
            "radialGradient", "title", "desc", "metadata", "style"}
_GEOMETRY = {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2",
             "points", "d", "pathLength"}


class Element:
    def __init__(self, name, start, parent):
        self.name = name
        self.start = start        # index of its '<'
        self.tag_end = start      # index just past its start tag
        self.end = start          # index just past its end tag (or its empty tag)
        self.parent = parent
        self.children = []
        self.attrs = []           # (name, value, raw start, raw end); raw text has its leading space
        self.style = {}           # declarations of its style attribute
        self.empty = False

    def attr(self, name):
        for n, v, _, _ in self.attrs:
            if n == name:
                return v
        return None

    def own(self, prop):
        """The property as this element sets it (its style wins over its attributes)."""
        if prop in self.style:
            return self.style[prop]
        return self.attr(prop)

    def computed(self, prop, default=None):
        value = self.own(prop)
        if value is None or value.strip() == "inherit":
            if self.parent is not None and (prop in _INHERITED or value is not None):
                return self.parent.computed(prop, default)
            return default
        return value.strip()


def _parse_style(text):
    decls = {}
    for part in text.split(";"):
        if ":" in part:
            name, value = part.split(":", 1)
            decls[name.strip()] = value.strip()
    return decls


def _parse(text):
    root, stack, pos = None, [], 0
    for m in _TOKEN.finditer(text):
        if "<" in text[pos:m.start()]:
            raise DashError(f"line {_line(text, pos + text[pos:m.start()].index('<'))}: a tag that can't be read")
        pos = m.end()
        if m.group("close"):
            if not stack or stack[-1].name != m.group("close"):
                raise DashError(f"line {_line(text, m.start())}: </{m.group('close')}> closes nothing open")
            stack.pop().end = m.end()
        elif m.group("open"):
            el = Element(m.group("open"), m.start(), stack[-1] if stack else None)
            el.tag_end = m.end()
            base = m.start("attrs")
            for a in _ATTR.finditer(m.group("attrs")):
                value = html.unescape(a.group(2) if a.group(2) is not None else a.group(3))
                el.attrs.append((a.group(1), value, base + a.start(), base + a.end()))
            el.style = _parse_style(el.attr("style") or "")
            if stack:
                stack[-1].children.append(el)
            elif root is None:
                root = el
            if m.group("empty"):
                el.empty = True
                el.end = m.end()
            else:
                stack.append(el)
    if "<" in text[pos:]:
        raise DashError(f"line {_line(text, pos + text[pos:].index('<'))}: a tag that can't be read")
    if stack:
        raise DashError(f"line {_line(text, stack[-1].start)}: <{stack[-1].name}> is never closed")
    if root is None or root.name != "svg":
        raise DashError("no <svg> element")
    return root


def _line(text, index):
    return text.count("\n", 0, index) + 1


def _walk(el):
    yield el
    for child in el.children:
        yield from _walk(child)


# ---- numbers, lengths, transforms ----

_NUMBER = re.compile(r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")


def _length(text, what):
    text = text.strip()
    m = _NUMBER.fullmatch(text[:-2] if text.endswith("px") else text)
    if not m:
        raise DashError(f"{what} {text!r} is not a plain length")
    return float(m.group())


def _numbers(text):
    return [float(n) for n in _NUMBER.findall(text)]


def _dash_pattern(el):
    """The element's dash lengths (an even count), or None when its stroke is solid."""
    value = el.computed("stroke-dasharray", "none")
    if value == "none":
        return None
    lengths = [_length(v, "stroke-dasharray") for v in re.split(r"[\s,]+", value.strip()) if v]
    if any(v < 0 for v in lengths):
        raise DashError(f"stroke-dasharray {value!r} has a negative length")
    if not lengths or sum(lengths) == 0:
        return None
    return lengths * 2 if len(lengths) % 2 else lengths


def _multiply(m, n):
    a, b, c, d, e, f = m
    p, q, r, s, t, u = n
    return (a * p + c * q, b * p + d * q, a * r + c * s, b * r + d * s, a * t + c * u + e, b * t + d * u + f)


def _transform(text):
    m = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    for name, args in re.findall(r"(matrix|translate|scale|rotate|skewX|skewY)\s*\(([^)]*)\)", text or ""):
        v = _numbers(args)
        if name == "matrix" and len(v) == 6:
            n = tuple(v)
        elif name == "translate" and v:
            n = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale" and v:
            n = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate" and v:
            c, s = math.cos(math.radians(v[0])), math.sin(math.radians(v[0]))
            cx, cy = (v[1], v[2]) if len(v) == 3 else (0, 0)
            n = (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)
        elif name in ("skewX", "skewY") and v:
            t = math.tan(math.radians(v[0]))
            n = (1, 0, t, 1, 0, 0) if name == "skewX" else (1, t, 0, 1, 0, 0)
        else:
            raise DashError(f"transform {text!r} can't be read")
        m = _multiply(m, n)
    return m


def _stretch(m):
    """The most a transform lengthens any line."""
    a, b, c, d = m[:4]
    t = a * a + b * b + c * c + d * d
    det = a * d - b * c
    return math.sqrt((t + math.sqrt(max(0.0, t * t - 4 * det * det))) / 2)


def _document_scale(root):
    """Pixels per user unit when the document is drawn at its own size."""
    box = _numbers(root.attr("viewBox") or "")
    if len(box) != 4 or box[2] <= 0 or box[3] <= 0:
        return 1.0
    scales = []
    for name, span in (("width", box[2]), ("height", box[3])):
        value = (root.attr(name) or "").strip()
        m = _NUMBER.fullmatch(value[:-2] if value.endswith("px") else value)
        if m:
            scales.append(float(m.group()) / span)
    return max(scales) if scales else 1.0


# ---- geometry: every shape as subpaths of points ----

class _PathReader:
    def __init__(self, text):
        self.text, self.pos = text, 0

    def _skip(self):
        while self.pos < len(self.text) and self.text[self.pos] in " \t\r\n,":
            self.pos += 1

    def command(self):
        self._skip()
        if self.pos < len(self.text) and self.text[self.pos].isalpha():
            self.pos += 1
            return self.text[self.pos - 1]
        return None

    def number(self):
        self._skip()
        m = _NUMBER.match(self.text, self.pos)
        if not m:
            raise DashError(f"path data {self.text!r}: a number is missing at {self.pos}")
        self.pos = m.end()
        return float(m.group())

    def flag(self):
        self._skip()
        if self.pos < len(self.text) and self.text[self.pos] in "01":
            self.pos += 1
            return self.text[self.pos - 1] == "1"
        raise DashError(f"path data {self.text!r}: an arc flag is missing at {self.pos}")

    def done(self):
        self._skip()
        return self.pos >= len(self.text)


def _cubic(p0, p1, p2, p3, tol):
    bend = max(math.dist((p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]), (0, 0)),
               math.dist((p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]), (0, 0)))
    n = max(1, min(1000, math.ceil(math.sqrt(0.75 * bend / tol))))
    out = []
    for k in range(1, n + 1):
        t = k / n
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


def _quadratic(p0, p1, p2, tol):
    bend = math.dist((p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]), (0, 0))
    n = max(1, min(1000, math.ceil(math.sqrt(bend / (4 * tol)))))
    out = []
    for k in range(1, n + 1):
        t = k / n
        u = 1 - t
        out.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return out


def _arc(p1, rx, ry, angle, large, sweep, p2, tol):
    """Points along an SVG elliptical arc from p1 to p2, p1 left out."""
    if p1 == p2:
        return []
    rx, ry = abs(rx), abs(ry)
    if rx == 0 or ry == 0:
        return [p2]
    phi = math.radians(angle)
    c, s = math.cos(phi), math.sin(phi)
    hx, hy = (p1[0] - p2[0]) / 2, (p1[1] - p2[1]) / 2
    x1, y1 = c * hx + s * hy, -s * hx + c * hy
    grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry)
    if grow > 1:
        rx, ry = rx * math.sqrt(grow), ry * math.sqrt(grow)
    num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1
    den = rx * rx * y1 * y1 + ry * ry * x1 * x1
    k = math.sqrt(max(0.0, num / den)) * (-1 if large == sweep else 1)
    ccx, ccy = k * rx * y1 / ry, -k * ry * x1 / rx
    cx, cy = c * ccx - s * ccy + (p1[0] + p2[0]) / 2, s * ccx + c * ccy + (p1[1] + p2[1]) / 2
    ux, uy = (x1 - ccx) / rx, (y1 - ccy) / ry
    vx, vy = (-x1 - ccx) / rx, (-y1 - ccy) / ry
    start = math.atan2(uy, ux)
    turn = math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)
    if sweep and turn < 0:
        turn += 2 * math.pi
    elif not sweep and turn > 0:
        turn -= 2 * math.pi
    # The chord of a step h strays at most max(rx, ry) * h^2 / 8 from the ellipse.
    step = math.sqrt(8 * tol / max(rx, ry))
    n = max(1, min(4000, math.ceil(abs(turn) / step)))
    out = []
    for i in range(1, n):
        t = start + turn * i / n
        ex, ey = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + c * ex - s * ey, cy + s * ex + c * ey))
    out.append(p2)
    return out


def _path_subpaths(d, tol):
    """[(points, closed)] of path data; a closed subpath's points end where they began."""
    reader, subpaths = _PathReader(d), []
    points, closed = [], False
    cur = start = (0.0, 0.0)
    last_cubic = last_quad = None
    cmd = None

    def finish():
        nonlocal points, closed
        if len(points) > 1:
            subpaths.append((points, closed))
        points, closed = [], False

    while not reader.done():
        letter = reader.command()
        if letter is None:
            if cmd is None or cmd in "Zz":
                raise DashError(f"path data {d!r} doesn't start with a command")
            letter = "l" if cmd == "m" else "L" if cmd == "M" else cmd
        elif letter not in "MmLlHhVvCcSsQqTtAaZz":
            raise DashError(f"path data {d!r} has an unknown command {letter!r}")
        cmd = letter
        rel = letter.islower()
        up = letter.upper()
        ox, oy = cur if rel else (0.0, 0.0)

        def pt():
            x = reader.number()
            return (ox + x, oy + reader.number())

        if up == "Z":
            if points:
                if points[-1] != start:
                    points.append(start)
                closed = True
            finish()
            cur = start
            last_cubic = last_quad = None
            continue
        if up == "M":
            finish()
            cur = start = pt()
            points = [cur]
            last_cubic = last_quad = None
            continue
        if not points:
            points = [cur]
            start = cur
        if up == "L":
            new = [pt()]
        elif up == "H":
            new = [((ox if rel else 0.0) + reader.number(), cur[1])]
        elif up == "V":
            new = [(cur[0], (oy if rel else 0.0) + reader.number())]
        elif up in "CS":
            if up == "C":
                c1 = pt()
            else:
                c1 = (2 * cur[0] - last_cubic[0], 2 * cur[1] - last_cubic[1]) if last_cubic else cur
            c2, end = pt(), pt()
            new = _cubic(cur, c1, c2, end, tol)
        elif up in "QT":
            if up == "Q":
                c1 = pt()
            else:
                c1 = (2 * cur[0] - last_quad[0], 2 * cur[1] - last_quad[1]) if last_quad else cur
            end = pt()
            new = _quadratic(cur, c1, end, tol)
        else:
            rx, ry, angle = reader.number(), reader.number(), reader.number()
            large, sweep = reader.flag(), reader.flag()
            end = pt()
            new = _arc(cur, rx, ry, angle, large, sweep, end, tol)
        last_cubic = c2 if up in "CS" else None
        last_quad = c1 if up in "QT" else None
        for p in new:
            if p != points[-1]:
                points.append(p)
        if new:
            cur = new[-1]
    finish()
    return subpaths


def _shape_path(el, what):
    """The shape as path data, started and run the way SVG strokes it."""
    def get(name, default=0.0):
        v = el.attr(name)
        return default if v is None else _length(v, f"{what} {name}")

    n = el.name
    if n == "path":
        return el.attr("d") or ""
    if n == "line":
        return f"M{get('x1')!r} {get('y1')!r} L{get('x2')!r} {get('y2')!r}"
    if n in ("polyline", "polygon"):
        v = _numbers(el.attr("points") or "")
        pairs = [f"{v[i]!r} {v[i + 1]!r}" for i in range(0, len(v) - 1, 2)]
        return ("M" + " L".join(pairs) + (" Z" if n == "polygon" else "")) if pairs else ""
    if n == "circle":
        cx, cy, r = get("cx"), get("cy"), get("r")
        rx = ry = r
    elif n == "ellipse":
        cx, cy, rx, ry = get("cx"), get("cy"), get("rx"), get("ry")
    if n in ("circle", "ellipse"):
        if rx <= 0 or ry <= 0:
            return ""
        return (f"M{cx + rx!r} {cy!r} A{rx!r} {ry!r} 0 0 1 {cx - rx!r} {cy!r} "
                f"A{rx!r} {ry!r} 0 0 1 {cx + rx!r} {cy!r} Z")
    x, y, w, h = get("x"), get("y"), get("width"), get("height")
    if w <= 0 or h <= 0:
        return ""
    def radius(name):
        v = el.attr(name)
        if v is None or v.strip() == "auto":
            return None
        v = _length(v, f"{what} {name}")
        return None if v < 0 else v

    rx, ry = radius("rx"), radius("ry")
    rx = (ry or 0.0) if rx is None else rx
    ry = rx if ry is None else ry
    rx, ry = min(rx, w / 2), min(ry, h / 2)
    if rx == 0 or ry == 0:
        return f"M{x!r} {y!r} H{x + w!r} V{y + h!r} H{x!r} Z"
    arc = f"A{rx!r} {ry!r} 0 0 1"
    return (f"M{x + rx!r} {y!r} H{x + w - rx!r} {arc} {x + w!r} {y + ry!r} V{y + h - ry!r} "
            f"{arc} {x + w - rx!r} {y + h!r} H{x + rx!r} {arc} {x!r} {y + h - ry!r} V{y + ry!r} "
            f"{arc} {x + rx!r} {y!r} Z")


# ---- dashing ----

def _dash_spans(length, pattern, offset, keep_zero):
    """(from, to) distances along a subpath of the given length that the dashes cover."""
    period = sum(pattern)
    if length / period > 200000:
        raise DashError(f"dash pattern {pattern} is far too fine for a path {length:g} long")
    phase, i = offset % period, 0
    # Skip the entries the offset passes; a dash of no length right at the start stays.
    while phase > pattern[i] or (phase == pattern[i] and pattern[i] > 0):
        phase -= pattern[i]
        i = (i + 1) % len(pattern)
    spans, s = [], -phase
    while s < length:
        e = s + pattern[i]
        if i % 2 == 0:
            a, b = max(s, 0.0), min(e, length)
            if b > a or (keep_zero and pattern[i] == 0 and s >= 0):
                spans.append((a, b))
        s, i = e, (i + 1) % len(pattern)
    return spans


def _cut(points, dist, a, b):
    def at(t):
        j = min(max(bisect.bisect_right(dist, t) - 1, 0), len(points) - 2)
        seg = dist[j + 1] - dist[j]
        f = (t - dist[j]) / seg if seg else 0.0
        return (points[j][0] + (points[j + 1][0] - points[j][0]) * f,
                points[j][1] + (points[j + 1][1] - points[j][1]) * f)

    if a == b:
        # A dash of no length: the caps alone draw it, along the path's way there.
        j = min(max(bisect.bisect_right(dist, a) - 1, 0), len(points) - 2)
        p, q = points[j], points[j + 1]
        seg = math.dist(p, q) or 1.0
        here = at(a)
        return [here, (here[0] + (q[0] - p[0]) / seg * 0.01, here[1] + (q[1] - p[1]) / seg * 0.01)]
    out = [at(a)]
    j = bisect.bisect_right(dist, a)
    while j < len(points) and dist[j] < b:
        out.append(points[j])
        j += 1
    out.append(at(b))
    return out


def dash(subpaths, pattern, offset=0.0, keep_zero=False):
    """Cuts [(points, closed)] into dashes [(points, closed)]."""
    dashes = []
    for points, closed in subpaths:
        dist = [0.0]
        for p, q in zip(points, points[1:]):
            dist.append(dist[-1] + math.dist(p, q))
        length = dist[-1]
        if length == 0:
            continue
        spans = _dash_spans(length, pattern, offset, keep_zero)
        if closed and spans == [(0.0, length)]:
            dashes.append((points[:-1], True))
            continue
        pieces = [_cut(points, dist, a, b) for a, b in spans]
        if closed and len(spans) > 1 and spans[0] != (0.0, 0.0) and spans[0][0] == 0 and spans[-1][1] == length:
            pieces = [pieces[-1] + pieces[0][1:]] + pieces[1:-1]
        dashes += [(p, False) for p in pieces]
    return dashes


# ---- writing ----

def _fmt(v, decimals):
    s = f"{v:.{decimals}f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _path_data(points, closed, decimals):
    coords = []
    for x, y in points:
        c = f"{_fmt(x, decimals)} {_fmt(y, decimals)}"
        if not coords or c != coords[-1]:
            coords.append(c)
    if len(coords) == 1:
        coords.append(coords[0])
    return "M" + coords[0] + "L" + " ".join(coords[1:]) + ("Z" if closed else "")


def _area(subpaths):
    total = 0.0
    for points, _ in subpaths:
        total += abs(sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(points, points[1:] + points[:1])))
    return total / 2


def _style_text(decls):
    return ";".join(f"{k}:{v}" for k, v in decls.items())


def _fill_tag(text, el):
    """The element's start tag with its stroke turned off."""
    out, pos, has_stroke = ["<" + el.name], el.start + 1 + len(el.name), False
    for name, value, a, b in el.attrs:
        out.append(text[pos:a])
        pos = b
        if name == "stroke":
            out.append(' stroke="none"')
            has_stroke = True
        elif name == "style":
            decls = {k: ("none" if k == "stroke" else v) for k, v in el.style.items()
                     if k == "stroke" or not k.startswith("stroke-")}
            if decls:
                out.append(f' style="{html.escape(_style_text(decls))}"')
        elif not name.startswith("stroke-"):
            out.append(text[a:b])
    if not has_stroke:
        out.append(' stroke="none"')
    out.append(text[pos:el.tag_end])
    return "".join(out)


def _dash_group(text, el, dashes, decimals, indent):
    head = ['<g fill="none"']
    for name, value, a, b in el.attrs:
        if name == "style":
            decls = {k: v for k, v in el.style.items() if not k.startswith("fill") and k not in _DASH}
            if decls:
                head.append(f' style="{html.escape(_style_text(decls))}"')
        elif name not in _GEOMETRY and name not in _DASH and name != "id" and not name.startswith("fill"):
            head.append(text[a:b])
    lines = ["".join(head) + ">"]
    lines += [f'{indent}  <path d="{_path_data(p, closed, decimals)}"/>' for p, closed in dashes]
    lines.append(indent + "</g>")
    return "\n".join(lines)


def _strip_dash_attrs(text, el):
    """Edits that take the dash properties off an element's start tag."""
    edits = []
    for name, value, a, b in el.attrs:
        if name in _DASH:
            edits.append((a, b, ""))
        elif name == "style" and any(k in el.style for k in _DASH):
            decls = {k: v for k, v in el.style.items() if k not in _DASH}
            edits.append((a, b, f' style="{html.escape(_style_text(decls))}"' if decls else ""))
    return edits


def _indent_of(text, index):
    line_start = text.rfind("\n", 0, index) + 1
    lead = text[line_start:index]
    return lead[:len(lead) - len(lead.lstrip(" \t"))]


def _expand_shape(text, el, scale, where):
    """Edits that redraw a dashed shape; scale is pixels per unit of its own coordinates."""
    pattern = _dash_pattern(el)
    offset = _length(el.computed("stroke-dashoffset", "0"), "stroke-dashoffset")
    if any(el.own(m) not in (None, "none") for m in ("marker-start", "marker-mid", "marker-end", "marker")):
        raise DashError(f"{where}: markers on a dashed stroke aren't supported")
    unit_px = 2 * scale
    tol = 0.1 / unit_px
    decimals = max(1, math.ceil(math.log10(unit_px / 0.02)))
    subpaths = _path_subpaths(_shape_path(el, where), tol)
    length = sum(sum(math.dist(p, q) for p, q in zip(pts, pts[1:])) for pts, _ in subpaths)
    if el.attr("pathLength") is not None:
        stated = _length(el.attr("pathLength"), "pathLength")
        if stated > 0 and length > 0:
            pattern = [v * length / stated for v in pattern]
            offset *= length / stated
    keep_zero = el.computed("stroke-linecap", "butt") in ("round", "square")
    dashes = dash(subpaths, pattern, offset, keep_zero)

    indent = _indent_of(text, el.start)
    parts = []
    inner = text[el.tag_end:el.end]
    has_content = not el.empty and re.sub(r"</[^>]*>$", "", inner).strip()
    if (el.name != "line" and el.computed("fill", "black") != "none" and _area(subpaths) > 0) or has_content:
        parts.append(_fill_tag(text, el) + inner)
    if dashes:
        parts.append(_dash_group(text, el, dashes, decimals, indent))
    if parts:
        return [(el.start, el.end, ("\n" + indent).join(parts))]
    # Nothing left to draw: take out the element's line, or the element alone.
    line_start = text.rfind("\n", 0, el.start) + 1
    line_end = text.find("\n", el.end)
    line_end = len(text) if line_end < 0 else line_end
    if not text[line_start:el.start].strip() and not text[el.end:line_end].strip():
        return [(line_start, min(line_end + 1, len(text)), "")]
    return [(el.start, el.end, "")]


def expand(text):
    """The SVG text with every dashed stroke drawn as explicit dashes; unchanged when it has none."""
    if "stroke-dash" not in text:
        return text
    root = _parse(text)
    scale = _document_scale(root)
    edits = []

    def visit(el, ctm_scale, drawn):
        where = f"line {_line(text, el.start)} <{el.name}>"
        drawn = drawn and el.name not in _UNDRAWN
        here = ctm_scale * _stretch(_transform(el.attr("transform")))
        dashed = (_dash_pattern(el) is not None and el.computed("stroke", "none") != "none"
                  and el.computed("display", "inline") != "none")
        if dashed and not drawn and el.name in _SHAPES:
            raise DashError(f"{where}: a dashed stroke inside <{el.parent.name}> isn't supported")
        if dashed and drawn and el.name in _SHAPES:
            edits.extend(_expand_shape(text, el, here, where))
            return
        if dashed and drawn and el.name not in _CONTAINERS and el.name not in _UNDRAWN:
            raise DashError(f"{where}: a dashed stroke on <{el.name}> isn't supported")
        edits.extend(_strip_dash_attrs(text, el))
        for child in el.children:
            visit(child, here, drawn)

    visit(root, scale, True)
    if edits and "<style" in text:
        raise DashError("style sheets aren't supported; set the stroke on the elements")
    for a, b, new in sorted(edits, reverse=True):
        text = text[:a] + new + text[b:]
    return text


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if not paths:
        print("usage: expand_dashes.py [--check] FILE.svg...", file=sys.stderr)
        return 2
    changed = failed = 0
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                old = f.read()
            new = expand(old)
        except (OSError, UnicodeDecodeError, DashError) as e:
            print(f"expand_dashes: {path}: {e}", file=sys.stderr)
            failed += 1
            continue
        if new == old:
            continue
        changed += 1
        if check:
            print(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
    if not check:
        print(f"expanded the dashes of {changed} file(s)")
    return 2 if failed else 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
