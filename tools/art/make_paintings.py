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
    # The baby on its back with the socket on its tummy, and the plug on its cord.
    s.poly([(60, 300), (420, 300), (400, 250), (80, 250)], P["blue"], width=6)
    s.blob(280, 230, 90, 42, P["blue"], width=6)
    s.circle(170, 226, 44, P["skin"], width=6)
    s.eye(155, 222, 18, closed=True)
    s.eye(187, 222, 18, closed=True)
    s.rect(262, 214, 34, 28, WHITE, width=4)
    for x in (272, 286):
        s.line([(x, 221), (x, 234)], width=4)
    s.line([(360, 60), (350, 110), (330, 140)], width=5)
    s.rect(306, 140, 44, 40, P["mustard"], width=5)
    for x in (318, 338):
        s.line([(x, 180), (x, 198)], width=5)


def p3(s):  # Two Halves
    # Two heavy chevrons crossed in the middle, a sprout squeezed between, a chalk line each side.
    vee = [(0, 0), (48, -2), (80, 92), (110, -2), (158, 0), (104, 138), (56, 138)]
    for dx, c in ((125, P["brick"]), (197, P["teal"])):
        s.poly([(x + dx, y + 110) for x, y in vee], c, width=6, wobble=1)
    s.line([(240, 250), (240, 224)], width=4, color=P["green"])
    s.poly([(224, 250), (256, 250), (252, 272), (228, 272)], P["rust"], width=4, wobble=0.5)
    for x, f in ((80, -1), (400, 1)):
        s.raw(f'<path d="M{x} 80 V300" fill="none" stroke="#7d6f5c" stroke-width="4" stroke-dasharray="12 10"/>')
        s.line([(x - f * 14, 60), (x + f * 14, 60)], width=4)
        s.line([(x + f * 4, 52), (x + f * 14, 60), (x + f * 4, 68)], width=4)


def p4(s):  # The Double Baby
    # The twins joined at the side, a dashed seam down the middle to cut along.
    s.blob(240, 250, 150, 50, P["brown"], width=5)
    s.blob(240, 222, 118, 52, P["ochre"], width=6)
    for cx in (190, 290):
        s.head(cx, 150, 46)
        s.line([(cx - 8, 106), (cx, 98), (cx + 6, 106)], width=4)
    s.raw(f'<path d="M240 92 V262" fill="none" stroke="{WHITE}" stroke-width="5" stroke-dasharray="12 9"/>')
    s.circle(240, 82, 7, "none", width=3)
    s.circle(240, 270, 7, "none", width=3)


def p5(s):  # The Balance
    # The family waits on the rug; the smallest baby alone outweighs the rest.
    s.rect(232, 100, 16, 170, P["brown"], width=5)
    s.poly([(200, 270), (280, 270), (268, 256), (212, 256)], P["brown"], width=5)
    s.line([(110, 90), (370, 120)], width=7)
    s.circle(240, 104, 9, P["mustard"], width=4)
    for x, y in ((110, 90), (370, 120)):
        s.line([(x, y), (x - 40, y + 60)], width=3)
        s.line([(x, y), (x + 40, y + 60)], width=3)
        s.poly([(x - 52, y + 60), (x + 52, y + 60), (x + 34, y + 74), (x - 34, y + 74)], P["ochre"], width=5)
    s.head(370, 164, 14)  # the small baby, alone on the low pan
    s.poly([(40, 320), (440, 320), (420, 292), (60, 292)], P["rose"], width=5)
    for x, h, c in ((110, 70, P["brown"]), (170, 64, P["green"]), (300, 44, P["mustard"])):
        s.rect(x - 12, 306 - h, 24, h - 14, c, width=4)
        s.head(x, 306 - h - 6, 12)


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
    # The tile board in its five colours, and the pattern card to copy on its shelf.
    steps = {"w": "#f3eee2", "y": P["mustard"], "r": P["brick"], "b": "#4f73a8", "k": P["dark"]}
    board = ["kkw", "wbr", "wbw"]
    s.rect(92, 70, 220, 220, P["brown"], width=6)
    for r, row in enumerate(board):
        for c, k in enumerate(row):
            s.rect(104 + c * 70, 82 + r * 70, 58, 58, steps[k], width=4, wobble=1)
    card = ["wyw", "rkb", "wkw"]
    s.rect(336, 120, 104, 104, CREAM, width=5)
    for r, row in enumerate(card):
        for c, k in enumerate(row):
            s.rect(346 + c * 30, 130 + r * 30, 24, 24, steps[k], width=3, wobble=0.5)
    s.line([(326, 236), (450, 236)], width=6)


def p8(s):  # The Camera
    s.rect(110, 120, 260, 150, P["dark"], width=7)
    s.rect(150, 95, 70, 30, P["grey"], width=5)
    s.circle(240, 195, 55, P["slate"], width=7)
    s.circle(240, 195, 30, P["indigo"], width=5)
    s.circle(228, 183, 9, WHITE, stroke=None, opacity=0.8)
    s.rect(320, 135, 30, 18, P["mustard"], width=4)


def p9(s):  # Developing Photos
    # Four blank prints on the line over the developing tray; the first face is coming out.
    s.line([(30, 70), (240, 84), (450, 70)], width=4)
    for k, x in enumerate((60, 160, 260, 360)):
        s.rect(x, 86, 64, 80, WHITE, width=5)
        s.rect(x + 8, 94, 48, 52, "#a89a86" if k == 0 else "#e6ddcc", width=3, wobble=1)
        if k == 0:
            s.head(x + 32, 120, 14)
        s.rect(x + 26, 74, 12, 18, P["brown"], width=3, wobble=1)
    s.poly([(90, 236), (390, 236), (370, 300), (110, 300)], "#c9c2b6", width=6)
    s.poly([(104, 246), (376, 246), (362, 288), (118, 288)], P["water"], width=4)


def p10(s):  # The Family Portrait
    # Pale patches and nails where the four portraits hung; one is back, the rest wait on the chest.
    s.line([(240, 10), (240, 34)], width=4)
    s.poly([(214, 50), (266, 50), (256, 32), (224, 32)], P["mustard"], width=4)
    for x, w, h in ((90, 70, 80), (190, 50, 80), (290, 56, 56), (380, 44, 44)):
        s.rect(x - w / 2, 80, w, h, "#efe3c4", stroke=None, wobble=1)
        s.circle(x, 74, 3, INK, stroke=None)
    s.rect(55, 80, 70, 80, P["ochre"], width=5)
    s.rect(65, 90, 50, 60, CREAM, width=3, wobble=1)
    s.head(90, 122, 14)
    s.rect(100, 238, 300, 40, P["brown"], width=6)
    for x, c in ((170, P["rose"]), (260, P["sage"]), (330, P["blue"])):
        s.rect(x - 18, 204, 36, 36, P["ochre"], width=4)
        s.head(x, 222, 10, fill=c, smile=False)


def p11(s):  # Colour Smoke
    # The smoker under the coloured lamp dreams of a smoke of its colour; the bugs wait on the branch.
    s.line([(150, 0), (150, 40)], width=4)
    s.poly([(120, 66), (180, 66), (168, 40), (132, 40)], P["dark"], width=5)
    s.blob(150, 74, 24, 10, P["flame"], width=4)
    s.rect(70, 170, 100, 120, P["brick"], width=6)
    s.rect(90, 180, 60, 90, P["slate"], width=5)
    s.head(120, 150, 30)
    s.line([(146, 160), (196, 170)], width=6, color=P["brown"])
    s.rect(192, 158, 20, 20, P["brown"], width=4)
    s.blob(72, 96, 34, 22, WHITE, width=4)
    s.blob(72, 96, 18, 11, P["flame"], stroke=None, wobble=0.2, opacity=0.9)
    s.line([(270, 120), (460, 110)], width=8, color=P["brown"])
    for x, c in ((300, P["brick"]), (345, P["mustard"]), (390, P["green"]), (435, P["blue"])):
        s.blob(x, 100, 16, 13, c, width=4)
    s.rect(260, 250, 200, 20, P["brown"], width=5)
    s.blob(300, 244, 30, 10, "#c7d3d3", width=4)
    s.line([(380, 244), (410, 180)], width=9, color=P["ochre"])


def p12(s):  # Follow the Eyes
    # The watcher peeks over the hedge and looks at one of the animals on the lawn.
    s.blob(240, 150, 70, 70, P["brown"], width=6)
    s.eye(215, 130, 44, look=(-1, 1))
    s.eye(265, 130, 44, look=(-1, 1))
    s.poly([(0, 170), (120, 160), (240, 172), (360, 160), (480, 170), (480, 222), (0, 222)], P["green"], width=5,
           smooth=False)
    for x, y, c in ((120, 252, P["ochre"]), (200, 280, WHITE), (300, 276, P["blue"]), (380, 250, P["sage"])):
        s.blob(x, y, 22, 18, c, width=4)
        s.circle(x + 8, y - 4, 3, INK, stroke=None)
    s.circle(120, 252, 34, "none", stroke=P["rust"], width=3)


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
    # A great stone face in the water; fish hide in its eyes, nose and mouth.
    s.poly([(150, 300), (140, 120), (170, 50), (240, 30), (310, 50), (340, 120), (330, 300)], "#9a9189", width=6,
           smooth=True)
    s.poly([(0, 262), (480, 256), (480, 360), (0, 360)], P["water"], stroke=None, opacity=0.8)
    s.poly([(240, 130), (226, 190), (254, 190)], "#857c74", width=4, wobble=0.5)
    s.line([(200, 230), (240, 240), (280, 230)], width=4)
    for x, y, f in ((200, 120, 1), (280, 120, -1), (200, 160, 1), (280, 160, -1), (200, 200, 1), (280, 200, -1)):
        s.fish(x, y, 30, P["rust"], facing=f)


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
    # A dashed fish outline on the board, and the loose pieces that fill it.
    s.rect(60, 40, 360, 280, P["sage"], width=6)
    s.rect(130, 60, 220, 130, CREAM, width=5)
    s.blob(235, 125, 80, 34, "none", width=4)
    s.raw(f'<path d="M160 125 L135 100 L135 150 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-dasharray="10 7"/>')
    s.raw(f'<ellipse cx="235" cy="125" rx="80" ry="34" fill="none" stroke="{CREAM}" stroke-width="5" stroke-dasharray="10 8"/>')
    s.blob(130, 260, 30, 26, P["flame"], width=4)
    s.fish(240, 262, 40, P["flame"])
    s.poly([(330, 262), (380, 236), (370, 262), (380, 288)], P["flame"], width=4, wobble=0.5)


def p31(s):  # The Missing Page
    s.poly([(80, 80), (240, 100), (400, 80), (400, 270), (240, 290), (80, 270)], CREAM, width=7)
    s.line([(240, 100), (240, 290)], width=5)
    s.poly([(260, 100), (390, 86), (390, 160), (350, 180), (380, 210), (330, 240), (260, 250)], "#b9ad98", width=4)
    for k in range(5):
        s.line([(100, 125 + k * 28), (220, 130 + k * 28)], width=3, opacity=0.5)


def p32(s):  # The Stack of Boxes
    # Four crates in a column, each with the arrow of the way it slides.
    for k, way in enumerate((1, -1, -1, 1)):
        y = 54 + k * 52
        s.rect(190, y, 100, 48, P["ochre"], width=5)
        tip, tail = (240 + way * 30, 240 - way * 30)
        s.line([(tail, y + 24), (tip, y + 24)], width=5, color=P["brown"])
        s.line([(tip - way * 12, y + 14), (tip, y + 24), (tip - way * 12, y + 34)], width=5, color=P["brown"])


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
    # Bees wait in a row in front of the juicer and its big round button.
    s.rect(60, 80, 80, 120, "#dfe6e6", width=5, opacity=0.9)
    s.rect(46, 200, 108, 80, P["slate"], width=6)
    s.circle(100, 240, 18, P["mustard"], width=4)
    s.poly([(95, 232), (95, 248), (108, 240)], INK, stroke=None, wobble=0.3)
    for i in range(4):
        s.bee(200 + i * 70, 250 - i * 4, 36)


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
    # The chest's lock of four shape wheels, and the note on the wall with the order to set.
    s.rect(110, 110, 260, 170, P["brown"], width=6)
    s.poly([(104, 118), (376, 118), (366, 84), (114, 84)], P["rust"], width=6)
    s.rect(140, 170, 200, 70, P["dark"], width=5)
    shapes = ((175, P["brick"], "circle"), (225, P["mustard"], "tri"), (275, P["teal"], "square"), (325, P["sage"], "star"))
    for x, c, kind in shapes:
        s.rect(x - 20, 182, 40, 46, CREAM, width=4, wobble=1)
        if kind == "circle":
            s.circle(x, 205, 11, c, width=3)
        elif kind == "tri":
            s.poly([(x, 192), (x + 12, 216), (x - 12, 216)], c, width=3, wobble=0.5)
        elif kind == "square":
            s.rect(x - 10, 195, 20, 20, c, width=3, wobble=0.5)
        else:
            pts = [(x + math.cos(-math.pi / 2 + k * math.pi / 5) * (13 if k % 2 == 0 else 6),
                    205 + math.sin(-math.pi / 2 + k * math.pi / 5) * (13 if k % 2 == 0 else 6)) for k in range(10)]
            s.poly(pts, c, width=3, wobble=0.3)
    s.rect(360, 30, 96, 50, CREAM, width=4)
    for k, c in enumerate((P["teal"], P["brick"], P["sage"], P["mustard"])):
        s.circle(376 + k * 21, 55, 6, c, width=3)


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
    # A spider hangs on its thread from the branch, its round web behind it.
    s.line([(0, 40), (160, 56), (320, 46), (480, 60)], width=16, color=P["brown"])
    for x, y in ((90, 44), (380, 48)):
        s.blob(x, y + 12, 22, 9, P["leaf"], width=4)
    cx, cy = 240, 180
    for k in range(8):
        a = 2 * math.pi * k / 8
        s.line([(cx, cy), (cx + math.cos(a) * 90, cy + math.sin(a) * 80)], width=3, color=WHITE)
    for r in (30, 60, 90):
        pts = [(cx + math.cos(2 * math.pi * k / 8) * r, cy + math.sin(2 * math.pi * k / 8) * r * 0.87) for k in range(9)]
        s.line(pts, width=3, wobble=2, color=WHITE)
    s.line([(240, 56), (240, 160)], width=3)
    s.blob(240, 172, 18, 15, P["dark"], width=4)
    for k in range(4):
        for f in (-1, 1):
            s.line([(240 + f * 12, 168 + k * 4), (240 + f * 30, 158 + k * 8), (240 + f * 36, 172 + k * 8)], width=3)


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
    # Big eyes look down from above on a row of five shells; one is open on its pearl.
    s.blob(240, 20, 110, 60, P["grey"], width=6)
    s.eye(205, 80, 50, look=(0, 1))
    s.eye(275, 80, 50, look=(0, 1))
    for k, x in enumerate((80, 160, 240, 320, 400)):
        s.blob(x, 256, 34, 22, "#e0cdb8", width=5)
        if k == 2:
            s.blob(x, 226, 34, 20, "#e0cdb8", width=5)
            s.circle(x, 248, 9, WHITE, width=3)
        else:
            s.line([(x - 14, 256), (x, 244), (x + 14, 256)], width=3)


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
    # Two candles on a dark stage and a hand holding up the lit taper between them.
    s.poly([(0, 0), (70, 0), (60, 300), (0, 320)], P["plum"], width=6)
    s.poly([(480, 0), (410, 0), (420, 300), (480, 320)], P["plum"], width=6)
    for x in (150, 330):
        s.blob(x, 264, 26, 8, P["mustard"], width=4)
        s.candle(x, 260, 110, lit=False)
    s.line([(240, 300), (240, 170)], width=4, color=P["brown"])
    s.poly([(240, 120), (250, 150), (240, 166), (230, 150)], P["flame"], width=4, smooth=True, wobble=0.5)
    s.blob(222, 318, 22, 30, P["skin"], width=5)
    s.rect(232, 286, 14, 26, P["skin"], width=4, wobble=0.5)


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
    s.paper(density=0.7)
    return s


def main():
    read_titles()
    out = os.path.join(ROOT, "paintings")
    os.makedirs(out, exist_ok=True)
    for level, draw in PICTURES.items():
        s = canvas(level, TITLES.get(level, f"level {level}"))
        draw(s)
        s.paper(density=0.7)
        s.save(os.path.join(out, f"{level:03d}.svg"))
    for i in range(len(COVERS)):
        cover(i).save(os.path.join(ROOT, f"cover_{i + 1}.svg"))
    print(f"wrote {len(PICTURES)} paintings and {len(COVERS)} covers")


if __name__ == "__main__":
    main()
