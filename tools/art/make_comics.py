#!/usr/bin/env python3
"""Writes the four comics that play between the chapters (assets/art/comic/): each a page of
panels that tells, without words, what happens between one chapter and the next.

    python3 tools/art/make_comics.py            # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import INK, WHITE, CREAM, GILT, PALETTE as P, Svg  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "comic")
WIDE = (820, 440)
NARROW = (540, 440)

NIGHT, ROOM, GARDEN, WARM = "#4a4f6a", "#b9c2c4", "#b8c49d", "#e4cf9f"


def panel(size, bg, seed, comment):
    w, h = size
    s = Svg(w, h, seed=seed, comment=comment)
    s.raw(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" fill="{bg}"/>')
    return s


def border(s):
    w, h = s.w, s.h
    s.paper(6, 6, w - 12, h - 12, density=0.5)
    s.raw(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>')


def floor(s, y, colour):
    s.poly([(6, y), (s.w - 6, y - 6), (s.w - 6, s.h - 6), (6, s.h - 6)], colour, stroke=None, wobble=2)


def window(s, x, y, w, h, sky, moon=False, sun=False):
    s.rect(x, y, w, h, sky, width=7)
    s.line([(x + w / 2, y), (x + w / 2, y + h)], width=5)
    s.line([(x, y + h / 2), (x + w, y + h / 2)], width=5)
    if moon:
        s.raw(f'<path d="M{x + w * 0.7} {y + h * 0.12} A{h * 0.16} {h * 0.16} 0 1 0 {x + w * 0.8} {y + h * 0.4} '
              f'A{h * 0.12} {h * 0.12} 0 1 1 {x + w * 0.7} {y + h * 0.12} Z" fill="#f6e3b0" stroke="{INK}" stroke-width="4"/>')
    if sun:
        s.circle(x + w * 0.72, y + h * 0.28, h * 0.12, "#f6d77a", width=4)


def cradle(s, cx, cy, baby=True, tilt=0):
    s.blob(cx, cy, 150, 70, P["brown"], width=8, rot=tilt)
    s.blob(cx, cy - 28, 128, 34, P["rose"], width=5, rot=tilt)
    if baby:
        s.head(cx - 60, cy - 42, 28)
    s.line([(cx - 110, cy + 50), (cx - 80, cy + 110)], width=10)
    s.line([(cx + 110, cy + 50), (cx + 80, cy + 110)], width=10)
    s.raw(f'<path d="M{cx - 150} {cy + 110} Q{cx} {cy + 140} {cx + 150} {cy + 110}" fill="none" stroke="{INK}" stroke-width="10"/>')


def child(s, cx, base, scale=1.0, colour=None, back=False):
    r = 34 * scale
    s.rect(cx - 26 * scale, base - 110 * scale, 52 * scale, 80 * scale, colour or P["blue"], width=6)
    s.line([(cx - 12 * scale, base - 30 * scale), (cx - 14 * scale, base)], width=9 * scale)
    s.line([(cx + 12 * scale, base - 30 * scale), (cx + 14 * scale, base)], width=9 * scale)
    s.head(cx, base - 140 * scale, r, eyes=not back, smile=not back)
    if back:
        s.blob(cx, base - 152 * scale, r * 0.9, r * 0.6, P["brown"], width=4)


def rocking_chair(s, cx, base, tilt=0.0):
    c, si = math.cos(tilt), math.sin(tilt)

    def rp(x, y):
        return (cx + x * c - y * si, base + x * si + y * c)

    s.line([rp(-70, -40), rp(-60, -230)], width=12)
    s.line([rp(-70, -110), rp(70, -110)], width=12)
    s.line([rp(70, -110), rp(75, -30)], width=12)
    s.line([rp(-70, -40), rp(-75, -20)], width=12)
    s.line([rp(-120, -10), rp(-40, 8), rp(40, 8), rp(120, -10)], width=12)
    s.poly([rp(-70, -128), rp(70, -128), rp(70, -106), rp(-70, -106)], P["rust"], width=6)
    for k in (1, 2):
        s.line([(cx + 130 + k * 18, base - 160 + k * 10), (cx + 140 + k * 18, base - 120 + k * 10)], width=5)


def tv(s, cx, cy, screen, picture=None):
    s.rect(cx - 150, cy - 110, 300, 220, P["dark"], width=8)
    s.rect(cx - 125, cy - 90, 250, 170, screen, width=6)
    s.line([(cx - 40, cy - 110), (cx - 80, cy - 180)], width=6)
    s.line([(cx + 40, cy - 110), (cx + 80, cy - 180)], width=6)
    if picture == "garden":
        s.poly([(cx - 125, cy + 20), (cx + 125, cy + 10), (cx + 125, cy + 80), (cx - 125, cy + 80)], "#8fa071", stroke=None)
        s.flower(cx - 60, cy + 20, 18, P["rose"])
        s.flower(cx + 50, cy + 10, 20, P["blue"])
        s.circle(cx + 70, cy - 45, 20, "#f6d77a", width=4)
    s.line([(cx - 110, cy + 110), (cx - 130, cy + 150)], width=8)
    s.line([(cx + 110, cy + 110), (cx + 130, cy + 150)], width=8)


def lamp(s, cx, top, lit=True):
    s.line([(cx, 6), (cx, top)], width=5)
    s.poly([(cx - 60, top + 60), (cx + 60, top + 60), (cx + 40, top), (cx - 40, top)], P["mustard"], width=6)
    if lit:
        s.poly([(cx - 55, top + 60), (cx + 55, top + 60), (cx + 180, s.h - 6), (cx - 180, s.h - 6)], "#f6e3b0",
               stroke=None, opacity=0.3)


def desk(s, y, x0, x1):
    s.rect(x0, y, x1 - x0, 28, P["brown"], width=7)
    s.line([(x0 + 20, y + 28), (x0 + 20, s.h - 6)], width=10)
    s.line([(x1 - 20, y + 28), (x1 - 20, s.h - 6)], width=10)


def paper_sheet(s, x, y, w, h, drawing, rot=0):
    s.rect(x, y, w, h, WHITE, width=4, wobble=1.5)
    if drawing == "flower":
        s.flower(x + w / 2, y + h / 2, min(w, h) * 0.18, P["rose"])
    elif drawing == "fish":
        s.fish(x + w / 2, y + h / 2, min(w, h) * 0.35, P["teal"])
    elif drawing == "heart":
        s.heart(x + w / 2, y + h / 2, min(w, h) * 0.45, P["brick"], width=4)
    elif drawing == "eye":
        s.eye(x + w / 2, y + h / 2, w * 0.6, look=(1, 0))
    elif drawing == "bee":
        s.bee(x + w / 2, y + h / 2, min(w, h) * 0.35)


# ---- comic 1: after the cradle ----
def comic1():
    a = panel(WIDE, NIGHT, 11, "Comic 1, panel 1: a baby asleep in the cradle by the night window.")
    floor(a, 350, "#363a52"); window(a, 560, 60, 180, 200, "#2f3450", moon=True); cradle(a, 320, 250); border(a)
    b = panel(WIDE, NIGHT, 12, "Comic 1, panel 2: a grown-up's hand rocks the cradle.")
    floor(b, 350, "#363a52"); cradle(b, 330, 250, tilt=0.12)
    b.blob(560, 150, 60, 40, P["skin"], width=6); b.line([(610, 130), (790, 90)], width=40, color=INK)
    b.line([(610, 130), (790, 90)], width=28, color=P["slate"], wobble=0)
    for k in range(3):
        b.line([(150 - k * 20, 150 + k * 30), (120 - k * 20, 160 + k * 30)], width=5)
    border(b)
    c = panel(WIDE, WARM, 13, "Comic 1, panel 3: morning; the cradle stands empty.")
    floor(c, 350, "#cfae73"); window(c, 560, 60, 180, 200, "#dfe9ea", sun=True); cradle(c, 320, 250, baby=False); border(c)
    d = panel(WIDE, ROOM, 14, "Comic 1, panel 4: a small child at the door of an empty grey room.")
    floor(d, 350, "#98a3a6"); d.rect(90, 70, 220, 290, "#e4cf9f", width=8); child(d, 200, 355, 0.9)
    d.rect(520, 120, 160, 120, "#dfe6e6", width=6); border(d)
    return [a, b, c, d]


# ---- comic 2: the empty room, the rocking chair ----
def comic2():
    a = panel(NARROW, ROOM, 21, "Comic 2, panel 1: an empty rocking chair rocks on its own.")
    floor(a, 360, "#98a3a6"); rocking_chair(a, 230, 350, tilt=-0.08); border(a)
    b = panel(NARROW, ROOM, 22, "Comic 2, panel 2: the child sits alone on the floor, drawing.")
    floor(b, 360, "#98a3a6"); child(b, 200, 380, 0.8)
    b.rect(300, 330, 120, 70, WHITE, width=5); b.flower(360, 362, 16, P["rose"]); border(b)
    c = panel(NARROW, "#8d969a", 23, "Comic 2, panel 3: green light shines through a crack in the floor.")
    floor(c, 300, "#6f787c"); c.rect(140, 320, 260, 40, "#4a4f52", width=6)
    c.poly([(170, 330), (370, 330), (470, 6), (70, 6)], "#b8e0a0", stroke=None, opacity=0.35)
    c.line([(180, 340), (360, 340)], width=6, color="#b8e0a0"); border(c)
    d = panel(WIDE, "#8d969a", 24, "Comic 2, panel 4: the child lifts the hatch.")
    floor(d, 330, "#6f787c")
    d.poly([(260, 340), (520, 340), (560, 80), (300, 80)], P["brown"], width=7)
    d.poly([(260, 340), (520, 340), (560, 420), (220, 420)], "#b8e0a0", width=6)
    child(d, 640, 360, 0.9, back=False); border(d)
    e = panel(WIDE, GARDEN, 25, "Comic 2, panel 5: steps lead down into a garden of leaves.")
    for k in range(5):
        e.rect(200 + k * 40, 60 + k * 60, 420 - k * 80, 50, "#cfc4b0", width=5)
    e.flower(120, 330, 26, P["rose"], stem_to=430); e.flower(700, 300, 30, P["blue"], stem_to=430)
    child(e, 560, 170, 0.6, back=True); border(e)
    return [a, b, c, d, e]


# ---- comic 3: the garden on the television ----
def comic3():
    a = panel(WIDE, "#2f3450", 31, "Comic 3, panel 1: a television glows in a dark room.")
    floor(a, 360, "#25293f"); tv(a, 410, 210, "#c6d3db")
    a.poly([(285, 300), (535, 300), (760, 434), (60, 434)], "#c6d3db", stroke=None, opacity=0.2); border(a)
    b = panel(WIDE, "#2f3450", 32, "Comic 3, panel 2: on the screen, the garden.")
    tv(b, 410, 230, "#a9bfc9", picture="garden"); border(b)
    c = panel(WIDE, "#2f3450", 33, "Comic 3, panel 3: the child reaches out to the screen.")
    floor(c, 360, "#25293f"); tv(c, 540, 200, "#a9bfc9", picture="garden"); child(c, 220, 420, 1.0, back=True)
    c.line([(250, 300), (380, 230)], width=14, color=P["blue"]); border(c)
    d = panel(WIDE, "#2f3450", 34, "Comic 3, panel 4: the screen goes dark; a small lamp is left on.")
    floor(d, 360, "#25293f"); tv(d, 300, 210, "#1e2130"); lamp(d, 640, 150); border(d)
    return [a, b, c, d]


# ---- comic 4: the drawings ----
def comic4():
    a = panel(NARROW, NIGHT, 41, "Comic 4, panel 1: a hand draws at the desk under the lamp.")
    lamp(a, 270, 60); desk(a, 300, 40, 500); paper_sheet(a, 170, 240, 200, 70, "flower")
    a.blob(350, 250, 40, 26, P["skin"], width=5); a.line([(340, 265), (300, 290)], width=8); border(a)
    b = panel(NARROW, NIGHT, 42, "Comic 4, panel 2: the drawings pile up on the desk.")
    lamp(b, 270, 60); desk(b, 320, 40, 500)
    for k, d in enumerate(("fish", "eye", "bee", "heart")):
        paper_sheet(b, 110 + k * 20, 300 - k * 24, 220, 60, d)
    border(b)
    c = panel(NARROW, NIGHT, 43, "Comic 4, panel 3: the drawings are hung on the wall like a gallery.")
    floor(c, 380, "#41465f")
    for k, d in enumerate(("flower", "fish", "eye", "bee", "heart", "flower")):
        x, y = 60 + (k % 3) * 145, 70 + (k // 3) * 150
        c.rect(x - 10, y - 10, 130, 130, GILT, width=5); paper_sheet(c, x, y, 110, 110, d)
    border(c)
    d = panel(NARROW, NIGHT, 44, "Comic 4, panel 4: candles are lit one by one.")
    floor(d, 360, "#41465f")
    for k, (x, hgt) in enumerate(((130, 120), (220, 170), (310, 140), (400, 100))):
        d.candle(x, 370, hgt, w=30)
    border(d)
    e = panel(NARROW, NIGHT, 45, "Comic 4, panel 5: the lamp is left on over an empty chair.")
    floor(e, 380, "#41465f"); lamp(e, 270, 60); desk(e, 300, 40, 360)
    e.line([(430, 150), (440, 390)], width=10); e.line([(430, 270), (520, 270)], width=10); e.line([(520, 270), (525, 390)], width=10)
    border(e)
    f = panel(NARROW, WARM, 46, "Comic 4, panel 6: a framed picture of the child, smiling.")
    f.rect(110, 60, 320, 320, GILT, width=8); f.rect(140, 90, 260, 260, "#dfe9ea", width=5)
    f.head(270, 200, 60); f.rect(230, 262, 80, 88, P["blue"], width=5)
    f.candle(470, 420, 60, w=22); border(f)
    return [a, b, c, d, e, f]


def page():
    s = Svg(1880, 1040, seed=50, comment="The comic page: paper laid on the dark table.")
    s.poly([(14, 20), (940, 8), (1866, 18), (1872, 520), (1866, 1024), (940, 1034), (12, 1022), (6, 520)], CREAM,
           width=8, wobble=3)
    return s


def continue_button():
    s = Svg(260, 140, seed=60, comment="Continue: a round tab with a hand-drawn arrow pointing on.")
    s.poly([(20, 24), (130, 14), (242, 22), (250, 70), (242, 120), (130, 130), (18, 118), (10, 70)], "#5c4a3a",
           stroke=None, wobble=2)
    s.poly([(14, 16), (130, 8), (244, 16), (250, 64), (244, 112), (130, 122), (14, 112), (8, 64)], "#e8dcc4", width=6,
           smooth=True, wobble=2)
    s.line([(80, 66), (170, 64)], width=10)
    s.line([(140, 40), (176, 64), (140, 90)], width=10)
    return s


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for n, panels in enumerate((comic1(), comic2(), comic3(), comic4()), start=1):
        for k, p in enumerate(panels, start=1):
            p.save(os.path.join(OUT, f"comic_{n}_{k}.svg"))
    page().save(os.path.join(OUT, "page.svg"))
    continue_button().save(os.path.join(OUT, "continue_button.svg"))
    print("wrote the comics")
