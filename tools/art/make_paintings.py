#!/usr/bin/env python3
"""Writes the gallery's pictures: one per level (assets/art/gallery/paintings/NNN.svg), each
hinting at its puzzle, plus the covers hung over paintings that are not lit yet.

    python3 tools/art/make_paintings.py            # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import INK, WHITE, CREAM, PAPER, PALETTE as P, Svg  # noqa: E402

W, H = 480, 360
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "gallery")

# Each chapter has its own light: warm nursery, grey room, green garden, night with a lamp.
CHAPTER_BG = {1: ("#e4cf9f", "#cfae73"), 2: ("#b9c2c4", "#98a3a6"), 3: ("#b8c49d", "#8fa071"), 4: ("#59607d", "#41465f")}


def chapter_of(level):
    return 1 if level <= 15 else 2 if level <= 32 else 3 if level <= 43 else 4


def canvas(level, title):
    s = Svg(W, H, seed=level * 7919, comment=f"Painting {level:03d}: {title}.")
    bg, ground = CHAPTER_BG[chapter_of(level)]
    s.raw(f'<rect width="{W}" height="{H}" fill="{bg}"/>')
    s.poly([(0, 262), (W / 2, 254), (W, 264), (W, H), (0, H)], ground, stroke=None, wobble=3)
    return s


# ---- one function per level: a few shapes that say what the puzzle is about ----

def p1(s):  # The Tadpole
    s.blob(240, 250, 190, 60, P["water"], width=6)
    s.line([(110, 250), (150, 244)], width=4, color=WHITE, opacity=0.7)
    s.blob(230, 180, 34, 28, P["dark"], width=5)
    s.line([(262, 184), (300, 170), (330, 192), (360, 176)], width=12, color=P["dark"])
    s.circle(220, 172, 5, WHITE, stroke=None)
    for r in (40, 62):
        s.blob(330, 262, r, r * 0.25, "none", width=3)


def p2(s):  # The Connector
    s.rect(70, 150, 110, 80, P["slate"], width=6)
    for y in (170, 205):
        s.rect(180, y - 6, 40, 12, P["grey"], width=4, wobble=1)
    s.rect(300, 150, 110, 80, P["rust"], width=6)
    s.circle(300, 175, 10, P["dark"], stroke=None)
    s.circle(300, 208, 10, P["dark"], stroke=None)
    s.line([(125, 230), (130, 300), (240, 320), (350, 300), (355, 230)], width=9)


def p3(s):  # Two Halves
    s.poly([(230, 70), (170, 100), (140, 170), (170, 240), (230, 270)], P["rust"], width=7, smooth=True)
    s.poly([(250, 70), (310, 100), (340, 170), (310, 240), (250, 270)], P["teal"], width=7, smooth=True)
    s.line([(240, 60), (240, 290)], width=4, opacity=0.5)


def p4(s):  # The Double Baby
    for cx in (165, 315):
        s.blob(cx, 270, 70, 45, P["pink"], width=6)
        s.head(cx, 175, 58)
        s.line([(cx - 10, 118), (cx, 108), (cx + 8, 118)], width=5)


def p5(s):  # The Balance
    s.poly([(240, 120), (200, 290), (280, 290)], P["brown"], width=6)
    s.line([(110, 130), (370, 110)], width=9)
    for x, y, f in ((110, 130, P["ochre"]), (370, 110, P["ochre"])):
        s.line([(x, y), (x - 35, y + 80)], width=3)
        s.line([(x, y), (x + 35, y + 80)], width=3)
        s.poly([(x - 50, y + 80), (x + 50, y + 80), (x + 30, y + 98), (x - 30, y + 98)], f, width=5)
    s.rect(90, 165, 40, 30, P["dark"], width=4)
    s.rect(350, 158, 26, 24, P["grey"], width=4)
    s.rect(380, 162, 20, 20, P["grey"], width=4)


def p6(s):  # The Goose
    s.blob(260, 220, 110, 60, WHITE, width=7)
    s.line([(170, 200), (150, 150), (160, 100)], width=34, color=INK)
    s.line([(170, 200), (150, 150), (160, 100)], width=22, color=WHITE, wobble=0)
    s.circle(165, 95, 26, WHITE, width=6)
    s.poly([(140, 92), (100, 102), (140, 108)], P["flame"], width=5)
    s.circle(168, 88, 5, INK, stroke=None)
    s.line([(240, 280), (240, 310)], width=6, color=P["flame"])
    s.line([(285, 280), (285, 310)], width=6, color=P["flame"])


def p7(s):  # Coloured Tiles
    colors = [P["rust"], P["mustard"], P["teal"], P["plum"], P["sage"], P["rose"], P["slate"], P["ochre"], P["green"]]
    for i, c in enumerate(colors):
        s.rect(135 + (i % 3) * 72, 60 + (i // 3) * 72, 64, 64, c, width=5)


def p8(s):  # The Camera
    s.rect(110, 120, 260, 150, P["dark"], width=7)
    s.rect(150, 95, 70, 30, P["grey"], width=5)
    s.circle(240, 195, 55, P["slate"], width=7)
    s.circle(240, 195, 30, P["indigo"], width=5)
    s.circle(228, 183, 9, WHITE, stroke=None, opacity=0.8)
    s.rect(320, 135, 30, 18, P["mustard"], width=4)


def p9(s):  # Developing Photos
    s.line([(40, 80), (240, 100), (440, 78)], width=4)
    for x, c in ((90, "#cfc4b0"), (210, "#a89a86"), (330, "#6e6457")):
        s.rect(x, 100, 90, 110, WHITE, width=5)
        s.rect(x + 10, 110, 70, 70, c, width=3, wobble=1)
        s.rect(x + 35, 88, 18, 22, P["brown"], width=3, wobble=1)
    s.rect(120, 250, 240, 40, P["slate"], width=5)


def p10(s):  # The Family Portrait
    s.rect(110, 50, 260, 210, P["ochre"], width=7)
    s.rect(130, 70, 220, 170, CREAM, width=5)
    s.head(195, 140, 30)
    s.head(285, 140, 30)
    s.head(240, 190, 20)


def p11(s):  # Colour Smoke
    s.poly([(170, 250), (310, 250), (290, 300), (190, 300)], P["brown"], width=6)
    for (cx, cy, r, c) in ((190, 190, 36, P["rose"]), (240, 150, 44, P["blue"]), (295, 195, 34, P["mustard"]),
                           (215, 95, 30, P["sage"]), (275, 85, 26, P["plum"])):
        s.blob(cx, cy, r, r * 0.85, c, width=5, wobble=0.15, opacity=0.9)


def p12(s):  # Follow the Eyes
    s.eye(140, 150, 150, look=(1, 0))
    for i, x in enumerate((240, 280, 320)):
        s.circle(x, 160 + i * 8, 8, INK, stroke=None)
    s.blob(390, 230, 40, 26, P["grey"], width=5)
    s.circle(420, 218, 12, P["grey"], width=4)
    s.line([(350, 236), (320, 250)], width=4)


def p13(s):  # Itching Ears
    s.blob(240, 170, 90, 110, P["skin"], width=7)
    for x, f in ((140, -1), (340, 1)):
        s.blob(x, 170, 30, 50, P["pink"], width=6)
        for k in range(3):
            s.line([(x + f * 40, 130 + k * 22), (x + f * 60, 124 + k * 22)], width=4)
    for (x, y) in ((205, 140), (275, 140), (240, 110), (195, 200), (285, 200), (240, 170), (240, 230)):
        s.eye(x, y, 30, look=(0, 0))


def p14(s):  # The Scratched Book
    s.poly([(90, 90), (240, 110), (390, 90), (390, 270), (240, 290), (90, 270)], CREAM, width=7)
    s.line([(240, 110), (240, 290)], width=5)
    for k in range(4):
        y = 140 + k * 30
        s.line([(270, y), (290, y - 12), (310, y + 4), (330, y - 10), (350, y + 2)], width=4, color=P["grey"])
    s.rect(110, 130, 110, 110, "#c2b49b", width=4)
    s.line([(120, 140), (210, 230)], width=3, color=P["grey"])


def p15(s):  # A Hundred Pictures
    for r in range(4):
        for c in range(6):
            s.rect(70 + c * 58, 50 + r * 56, 48, 44, [P["rust"], P["teal"], P["mustard"], P["plum"]][(r + c) % 4],
                   width=3, wobble=1.5)


def p16(s):  # Finger Sequence
    s.blob(240, 240, 80, 70, P["skin"], width=7)
    for i, (x, h) in enumerate(((170, 70), (205, 105), (242, 115), (280, 100), (318, 60))):
        s.rect(x - 15, 200 - h, 30, h + 20, P["skin"], width=6, wobble=1.5)
        s.circle(x, 180 - h, 10, [P["rust"], P["teal"], P["mustard"], P["plum"], P["sage"]][i], width=3)


def p17(s):  # Fish and Caves
    for x in (60, 200, 340):
        s.poly([(x, 262), (x + 10, 170), (x + 45, 130), (x + 80, 170), (x + 90, 262)], P["dark"], width=6, smooth=True)
    s.fish(250, 100, 70, P["rust"], facing=-1)
    s.fish(400, 80, 40, P["teal"])


def p18(s):  # Cutting Hearts
    s.heart(170, 170, 120, P["rose"])
    s.heart(320, 190, 90, P["brick"])
    s.line([(110, 170), (230, 170)], width=4, opacity=0.6)
    s.blob(380, 90, 22, 16, "none", width=5)
    s.blob(410, 112, 22, 16, "none", width=5)
    s.line([(360, 120), (320, 150)], width=6)
    s.line([(380, 140), (320, 150)], width=6)


def p19(s):  # The Puppet Theatre
    s.rect(70, 60, 340, 220, P["brown"], width=7)
    s.rect(110, 100, 260, 150, P["indigo"], width=5)
    s.poly([(110, 100), (180, 100), (150, 250), (110, 250)], P["brick"], width=5)
    s.poly([(370, 100), (300, 100), (330, 250), (370, 250)], P["brick"], width=5)
    s.line([(240, 60), (240, 130)], width=3)
    s.head(240, 150, 22)
    s.rect(225, 172, 30, 50, P["mustard"], width=4)


def p20(s):  # Eyes on a Grid
    for k in range(5):
        s.line([(100 + k * 70, 50), (100 + k * 70, 300)], width=3, opacity=0.6)
        s.line([(100, 50 + k * 62), (380, 50 + k * 62)], width=3, opacity=0.6)
    for (c, r) in ((0, 0), (2, 1), (1, 3), (3, 2)):
        s.eye(135 + c * 70, 81 + r * 62, 50, look=(1, 0))


def p21(s):  # The Locked Book
    s.rect(120, 70, 240, 210, P["plum"], width=7)
    s.line([(140, 70), (140, 280)], width=4, opacity=0.6)
    s.poly([(225, 150), (225, 125), (240, 110), (255, 125), (255, 150)], "none", width=8)
    s.rect(210, 150, 60, 55, P["mustard"], width=6)
    s.circle(240, 172, 7, INK, stroke=None)


def p22(s):  # Feeding the Mouse
    s.blob(190, 220, 80, 50, P["grey"], width=6)
    s.circle(265, 190, 32, P["grey"], width=6)
    s.circle(255, 160, 16, P["pink"], width=4)
    s.circle(280, 186, 5, INK, stroke=None)
    s.line([(110, 230), (70, 250), (60, 220)], width=5)
    s.poly([(330, 250), (420, 220), (420, 270), (330, 285)], P["cheese"], width=6)
    s.circle(380, 255, 8, "#c9a041", stroke=None)


def p23(s):  # Six Glasses
    for i in range(6):
        x = 70 + i * 62
        level = [0.2, 0.8, 0.5, 0.35, 0.65, 0.9][i]
        s.rect(x, 130, 46, 120, "#dfe6e6", width=5, wobble=1.5)
        s.rect(x + 4, 250 - 116 * level, 38, 116 * level - 4, P["water"], stroke=None, wobble=1)


def p24(s):  # Hair Dye
    s.blob(200, 180, 70, 80, P["skin"], width=6)
    s.blob(200, 110, 90, 50, P["rose"], width=6)
    s.blob(150, 140, 30, 50, P["plum"], width=5)
    s.circle(178, 180, 6, INK, stroke=None)
    s.circle(222, 180, 6, INK, stroke=None)
    for i, c in enumerate((P["rust"], P["teal"], P["mustard"])):
        x = 320 + i * 45
        s.rect(x, 180, 34, 80, c, width=5)
        s.rect(x + 9, 160, 16, 22, P["dark"], width=3, wobble=1)


def p25(s):  # The Moth in the Tummy
    s.blob(240, 190, 120, 110, P["skin"], width=7)
    s.blob(240, 200, 70, 60, "#d6a98a", width=4)
    s.blob(220, 195, 24, 18, P["grey"], width=4, rot=-0.4)
    s.blob(260, 195, 24, 18, P["grey"], width=4, rot=0.4)
    s.line([(240, 180), (240, 215)], width=6)


def p26(s):  # Eye Pairs
    for r in range(2):
        for c in range(3):
            x, y = 120 + c * 120, 120 + r * 110
            s.blob(x, y, 48, 28, P["skin"], width=4)
            s.eye(x, y, 60, closed=not (r == 0 and c == 1) and not (r == 1 and c == 2))


def p27(s):  # Drops and Bugs
    s.blob(120, 190, 50, 80, P["skin"], width=6)
    s.blob(120, 190, 20, 40, P["pink"], width=4)
    for (x, y) in ((120, 60), (150, 95), (110, 120)):
        s.poly([(x, y - 16), (x + 10, y + 4), (x, y + 12), (x - 10, y + 4)], P["water"], width=4, smooth=True, wobble=0.5)
    s.rect(300, 170, 110, 110, P["slate"], width=6)
    s.rect(320, 130, 70, 45, WHITE, width=5)
    s.blob(355, 110, 16, 10, P["dark"], width=3)


def p28(s):  # Fish Signs
    for x, f in ((130, 1), (340, -1)):
        s.line([(x, 300), (x, 130)], width=8)
        s.rect(x - 60, 100, 120, 60, P["ochre"], width=6)
        s.fish(x, 130, 40, P["teal"], facing=f)


def p29(s):  # Organs
    s.blob(240, 180, 100, 130, "#e8d8c4", width=7)
    s.heart(240, 150, 50, P["brick"], width=5)
    s.blob(195, 150, 24, 45, P["rose"], width=4)
    s.blob(285, 150, 24, 45, P["rose"], width=4)
    s.blob(240, 240, 40, 28, P["ochre"], width=4)


def p30(s):  # Outlines
    dash = ' stroke-dasharray="14 10"'
    s.raw(f'<circle cx="140" cy="170" r="55" fill="none" stroke="{INK}" stroke-width="6"{dash}/>')
    s.raw(f'<rect x="300" y="110" width="110" height="110" fill="none" stroke="{INK}" stroke-width="6"{dash}/>')
    s.poly([(240, 80), (290, 170), (190, 170)], P["mustard"], width=6)


def p31(s):  # The Missing Page
    s.poly([(80, 80), (240, 100), (400, 80), (400, 270), (240, 290), (80, 270)], CREAM, width=7)
    s.line([(240, 100), (240, 290)], width=5)
    s.poly([(260, 100), (390, 86), (390, 160), (350, 180), (380, 210), (330, 240), (260, 250)], "#b9ad98", width=4)
    for k in range(5):
        s.line([(100, 125 + k * 28), (220, 130 + k * 28)], width=3, opacity=0.5)


def p32(s):  # The Stack of Boxes
    for (x, y, w, c) in ((140, 200, 200, P["brown"]), (165, 130, 150, P["ochre"]), (195, 70, 90, P["rust"])):
        s.rect(x, y, w, 62 if y != 200 else 70, c, width=6)
        s.line([(x + 10, y + 12), (x + w - 10, y + 12)], width=3, opacity=0.5)


def p33(s):  # The Vine
    s.line([(120, 290), (160, 220), (130, 160), (190, 100), (170, 60)], width=9, color=P["green"])
    for (x, y) in ((150, 230), (140, 165), (180, 110)):
        s.blob(x + 25, y, 22, 12, P["leaf"], width=4, rot=-0.5)
    s.circle(330, 200, 50, P["grey"], width=6)
    s.line([(330, 200), (380, 160)], width=8)
    s.circle(385, 156, 12, P["brick"], width=4)


def p34(s):  # Building a Fish
    for k in range(22):
        a = 2 * math.pi * k / 22
        s.circle(230 + math.cos(a) * 90, 170 + math.sin(a) * 50, 9, P["water"], width=3)
    s.poly([(320, 170), (380, 120), (380, 220)], "none", width=4)
    s.circle(185, 160, 9, INK, stroke=None)


def p35(s):  # A Row of Rabbits
    for i, c in enumerate((WHITE, P["grey"], "#cbbfae")):
        x = 120 + i * 120
        s.blob(x, 230, 42, 34, c, width=5)
        s.circle(x + 25, 190, 24, c, width=5)
        s.blob(x + 18, 145, 9, 28, c, width=4)
        s.blob(x + 36, 148, 9, 26, c, width=4)
        s.circle(x + 32, 186, 4, INK, stroke=None)


def p36(s):  # Bees and Flowers
    s.flower(130, 190, 32, P["rose"], stem_to=262)
    s.flower(330, 170, 36, P["blue"], stem_to=262)
    s.bee(230, 100, 50)
    s.bee(380, 80, 36)


def p37(s):  # The Bee Queue
    s.rect(360, 150, 80, 110, P["mustard"], width=6)
    s.circle(400, 210, 14, P["dark"], stroke=None)
    for i in range(4):
        s.bee(90 + i * 65, 190 - i * 6, 40)


def p38(s):  # The Fern
    s.line([(240, 300), (235, 200), (250, 80)], width=7, color=P["green"])
    for k in range(6):
        y = 270 - k * 32
        s.blob(200, y, 36 - k * 3, 10, P["leaf"], width=4, rot=-0.3)
        s.blob(280, y - 6, 36 - k * 3, 10, P["leaf"], width=4, rot=0.3)
    for (x, y) in ((150, 120), (330, 110), (360, 160)):
        s.circle(x, y, 6, P["brown"], stroke=None)


def p39(s):  # The Rainbow Mouth
    s.blob(150, 190, 70, 45, P["brick"], width=6)
    s.blob(150, 195, 45, 18, P["dark"], width=4)
    for i, c in enumerate((P["rust"], P["mustard"], P["sage"], P["blue"], P["plum"])):
        r = 150 - i * 16
        s.raw(f'<path d="M{190} {190} A{r} {r} 0 0 1 {190 + 2 * r} {190}" fill="none" stroke="{c}" stroke-width="14"/>')


def p40(s):  # The Lock Box
    s.rect(110, 120, 260, 160, P["brown"], width=7)
    s.rect(110, 90, 260, 50, P["ochre"], width=6)
    for i in range(4):
        s.rect(160 + i * 45, 180, 30, 40, CREAM, width=4)
        s.line([(175 + i * 45, 188), (175 + i * 45, 212)], width=3)


def p41(s):  # Six Fish
    colors = [P["rust"], P["teal"], P["mustard"], P["plum"], P["sage"], P["rose"]]
    for i in range(6):
        x, y = 110 + (i % 3) * 130, 140 + (i // 3) * 100
        s.fish(x, y, 62, colors[i], facing=1 if i % 2 else -1)
        s.circle(x + 6, y - 52, 13, WHITE, width=4)


def p42(s):  # Matching Places
    s.blob(160, 170, 70, 110, "none", width=5)
    s.raw(f'<circle cx="160" cy="110" r="30" fill="none" stroke="{INK}" stroke-width="5" stroke-dasharray="10 8"/>')
    s.circle(340, 110, 30, P["skin"], width=5)
    s.blob(350, 230, 30, 50, P["sage"], width=5)
    s.line([(310, 120), (200, 115)], width=4, opacity=0.5)


def p43(s):  # Five Cubes and the Lamp
    s.line([(240, 0), (240, 60)], width=4)
    s.poly([(200, 100), (280, 100), (262, 60), (218, 60)], P["mustard"], width=6)
    s.poly([(215, 100), (265, 100), (300, 200), (180, 200)], P["flame_core"], stroke=None, opacity=0.35)
    for i in range(5):
        s.rect(60 + i * 76, 200, 56, 56, [P["rust"], P["teal"], P["mustard"], P["plum"], P["sage"]][i], width=5)


def p44(s):  # The Spider's Web
    cx, cy = 240, 160
    for k in range(8):
        a = 2 * math.pi * k / 8
        s.line([(cx, cy), (cx + math.cos(a) * 150, cy + math.sin(a) * 130)], width=3)
    for r in (40, 80, 120):
        pts = [(cx + math.cos(2 * math.pi * k / 8) * r, cy + math.sin(2 * math.pi * k / 8) * r * 0.87) for k in range(9)]
        s.line(pts, width=3, wobble=2)
    s.blob(cx + 50, cy - 30, 18, 15, P["dark"], width=4)
    s.blob(100, 100, 14, 9, P["grey"], width=3)


def p45(s):  # The Son and the Cotton
    s.head(140, 150, 40)
    s.rect(110, 195, 60, 80, P["blue"], width=5)
    for (x, y) in ((280, 130), (340, 100), (380, 170), (300, 200), (400, 240), (250, 250), (340, 260)):
        s.blob(x, y, 22, 18, WHITE, width=4, wobble=0.18)


def p46(s):  # Berry Pies
    s.blob(240, 220, 140, 55, P["ochre"], width=7)
    s.blob(240, 205, 120, 38, "#b77a52", width=5)
    for k in range(9):
        s.circle(160 + k * 20, 200 + (k % 2) * 10, 10, P["plum"], width=3)
    for k in range(5):
        s.circle(120 + k * 60, 100, 12, P["brick"], width=3)


def p47(s):  # Opening Shells
    s.eye(170, 70, 60, look=(0, 1))
    s.eye(310, 70, 60, look=(0, 1))
    for x, open_ in ((140, False), (240, True), (340, False)):
        s.blob(x, 230, 46, 24, "#e0cdb8", width=5)
        if open_:
            s.blob(x, 198, 46, 24, "#e0cdb8", width=5)
            s.circle(x, 222, 10, WHITE, width=3)


def p48(s):  # The Number Ashtray
    s.blob(240, 230, 150, 50, P["grey"], width=7)
    s.blob(240, 222, 115, 30, P["dark"], width=4)
    for k, x in enumerate((150, 210, 280, 330)):
        s.rect(x, 110, 36, 48, CREAM, width=4)
        s.line([(x + 18, 118), (x + 18, 150)] if k % 2 else [(x + 8, 120), (x + 28, 120), (x + 8, 150), (x + 28, 150)], width=4)
    s.rect(250, 200, 60, 12, WHITE, width=3, wobble=1)


def p49(s):  # The Focused Lens
    for (x, y) in ((90, 120), (150, 250), (390, 110), (410, 240)):
        s.blob(x, y, 30, 20, P["grey"], stroke=None, opacity=0.5, wobble=0.2)
    s.circle(240, 160, 80, "#dfe9ea", width=8)
    s.flower(240, 160, 28, P["rose"])
    s.line([(300, 220), (380, 300)], width=16)


def p50(s):  # The Developing Tray
    s.rect(90, 150, 300, 120, P["slate"], width=7)
    s.rect(120, 170, 240, 80, "#8d8578", width=4)
    s.line([(150, 210), (200, 190), (240, 220), (290, 195), (330, 215)], width=4, color=WHITE, opacity=0.7)
    s.line([(260, 60), (250, 150)], width=8, color=P["brown"])


def p51(s):  # Flowers and Flame
    s.flower(140, 170, 34, P["rose"], stem_to=262)
    s.flower(220, 140, 30, P["mustard"], stem_to=262)
    s.poly([(350, 120), (385, 200), (350, 250), (315, 200)], P["flame"], width=6, smooth=True)
    s.blob(350, 210, 14, 26, P["flame_core"], stroke=None)
    s.line([(280, 300), (420, 230)], width=8, color=P["brown"])


def p52(s):  # Two Bottles
    for x, level, c in ((150, 0.7, P["teal"]), (300, 0.3, P["rose"])):
        s.rect(x, 130, 80, 150, "#dfe6e6", width=6)
        s.rect(x + 25, 90, 30, 45, "#dfe6e6", width=5)
        s.rect(x + 5, 280 - 145 * level, 70, 145 * level - 5, c, stroke=None, wobble=1)


def p53(s):  # The Candles
    for i, (x, h) in enumerate(((130, 110), (200, 150), (270, 130), (340, 90))):
        s.candle(x, 262, h, lit=True)
    s.blob(240, 266, 170, 14, P["dark"], width=4)


PICTURES = {i: globals()[f"p{i}"] for i in range(1, 54)}
TITLES = {}


def read_titles():
    terms = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "l10n", "terms.csv")
    import csv
    with open(terms, newline="", encoding="utf-8") as f:
        for row in csv.reader(f):
            if row and row[0].startswith("Level/Title_"):
                TITLES[int(row[0].split("_")[1])] = row[1]


# ---- covers: a cloth hung over a painting until its level may be played ----

COVERS = [("#7b4a46", "#5e3835"), ("#8a7a55", "#6b5e40"), ("#5f7268", "#48574f"), ("#6a6a7a", "#51515e")]


def cover(index):
    base, fold = COVERS[index]
    s = Svg(W, H, seed=1000 + index, comment=f"Cover {index + 1}: a cloth hung over a painting that is not lit yet.")
    s.poly([(0, 0), (W, 0), (W + 4, H - 20), (W * 0.8, H + 2), (W * 0.55, H - 14), (W * 0.3, H + 4), (0, H - 18)],
           base, width=8, wobble=4)
    for k, x in enumerate((70, 150, 245, 330, 410)):
        s.line([(x + s.j(10), 10), (x + 12 + s.j(8), H * 0.5), (x - 6 + s.j(8), H - 20)], width=10, color=fold,
               opacity=0.8)
    s.line([(20, 24), (W - 20, 20)], width=6, color=fold)
    if index % 2 == 0:
        s.circle(W / 2, 30, 10, "#b08a52", width=4)
    return s


def main():
    read_titles()
    out = os.path.join(ROOT, "paintings")
    os.makedirs(out, exist_ok=True)
    for level, draw in PICTURES.items():
        s = canvas(level, TITLES.get(level, f"level {level}"))
        draw(s)
        s.save(os.path.join(out, f"{level:03d}.svg"))
    for i in range(len(COVERS)):
        cover(i).save(os.path.join(ROOT, f"cover_{i + 1}.svg"))
    print(f"wrote {len(PICTURES)} paintings and {len(COVERS)} covers")


if __name__ == "__main__":
    main()
