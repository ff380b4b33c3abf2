#!/usr/bin/env python3
"""Writes the gallery's frames, lights and buttons (assets/art/gallery/), the start screen's
painting pictures, and the chapter panel's art (assets/art/chapter/): the four chapter
pictures, the card frame, the lock, the petals of its burst, the panel board.

    python3 tools/art/make_gallery_ui.py            # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import INK, WHITE, CREAM, PAPER, GILT, GILT_LIGHT, PALETTE as P, Svg  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def frame(w, h, border, comment, seed=1):
    """A gilt frame whose middle is open, so the picture behind shows through."""
    s = Svg(w, h, seed=seed, comment=comment)
    o, i = 8, border
    outer = f"M{o} {o + 4} Q{w / 2} {o - 6} {w - o} {o + 2} Q{w - o + 6} {h / 2} {w - o - 2} {h - o} " \
            f"Q{w / 2} {h - o + 6} {o + 2} {h - o - 2} Q{o - 6} {h / 2} {o} {o + 4} Z"
    inner = f"M{i} {i} L{w - i} {i} L{w - i} {h - i} L{i} {h - i} Z"
    s.raw(f'<path d="{outer} {inner}" fill="{GILT}" fill-rule="evenodd" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>')
    m = border * 0.45
    mid = f"M{m} {m} L{w - m} {m} L{w - m} {h - m} L{m} {h - m} Z"
    s.raw(f'<path d="{mid} {inner}" fill="{GILT_LIGHT}" fill-rule="evenodd" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    s.raw(f'<path d="{inner}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    for (x, y) in ((o + 14, o + 14), (w - o - 14, o + 14), (o + 14, h - o - 14), (w - o - 14, h - o - 14)):
        s.circle(x, y, 6, "#d2b071", width=3)
    return s


def gallery():
    out = os.path.join(ASSETS, "gallery")
    os.makedirs(out, exist_ok=True)
    frame(600, 480, 58, "A painting's gilt frame; the picture shows through its open middle.").save(
        os.path.join(out, "frame.svg"))
    frame(480, 600, 58, "An upright painting's gilt frame; the picture shows through its open middle.", seed=9).save(
        os.path.join(out, "frame_portrait.svg"))

    s = Svg(800, 1080, seed=2, comment="The warm light a picture lamp throws down the wall over the focused painting.")
    s.raw('<path d="M330 40 L470 40 L780 1080 L20 1080 Z" fill="#f6e3b0" opacity="0.16"/>')
    s.raw('<path d="M360 40 L440 40 L640 1080 L160 1080 Z" fill="#f6e3b0" opacity="0.12"/>')
    s.save(os.path.join(out, "spotlight.svg"))

    s = Svg(240, 90, seed=3, comment="A brass picture lamp with its arm.")
    s.line([(120, 4), (120, 40)], width=8)
    s.poly([(30, 40), (210, 40), (190, 80), (50, 80)], "#a8854c", width=6)
    s.line([(60, 78), (180, 78)], width=4, color="#f6d77a")
    s.save(os.path.join(out, "lamp.svg"))

    s = Svg(240, 140, seed=4, comment="Start the focused painting's level: a round tab with a hand-drawn play mark.")
    s.poly([(20, 24), (120, 14), (222, 22), (230, 70), (222, 120), (120, 130), (18, 118), (10, 70)], "#5c4a3a",
           stroke=None, wobble=2)
    s.poly([(14, 16), (120, 8), (224, 16), (230, 64), (224, 112), (120, 122), (14, 112), (8, 64)], "#e8dcc4", width=6,
           smooth=True, wobble=2)
    s.poly([(96, 36), (96, 96), (152, 66)], P["rust"], width=7, wobble=1)
    s.save(os.path.join(out, "start_button.svg"))

    s = Svg(1100, 250, seed=5, comment="The paper plate that carries a painting's title and narrative.")
    s.poly([(20, 30), (550, 16), (1080, 28), (1090, 125), (1080, 222), (550, 234), (22, 222), (10, 125)], CREAM,
           width=8, smooth=True, wobble=2)
    s.line([(240, 92), (860, 90)], width=3, color="#a08a66", opacity=0.8)
    s.save(os.path.join(out, "info_plate.svg"))

    # The start screen's two paintings.
    s = Svg(420, 320, seed=6, comment="The start painting: a door ajar with warm light behind it.")
    s.raw('<rect width="420" height="320" fill="#6d6159"/>')
    s.poly([(0, 250), (420, 244), (420, 320), (0, 320)], "#4f4540", stroke=None)
    s.rect(150, 60, 130, 200, "#f3d98f", width=7)
    s.poly([(150, 60), (225, 80), (225, 280), (150, 260)], P["brown"], width=7)
    s.circle(212, 170, 7, P["mustard"], width=3)
    s.poly([(280, 260), (420, 320), (300, 320), (225, 280)], "#f3d98f", stroke=None, opacity=0.45)
    s.paper()
    s.save(os.path.join(out, "menu_start.svg"))

    s = Svg(320, 400, seed=7, comment="The chapters painting: four small pictures hung together on a wall.")
    s.raw('<rect width="320" height="400" fill="#8a7b6c"/>')
    colours = ["#e4cf9f", "#b9c2c4", "#b8c49d", "#59607d"]
    for k, c in enumerate(colours):
        x, y = 40 + (k % 2) * 130, 50 + (k // 2) * 160
        s.rect(x, y, 110, 140, GILT, width=6)
        s.rect(x + 14, y + 14, 82, 112, c, width=4, wobble=1.5)
    s.candle(95, 116, 30, w=14, lit=False)
    s.blob(225, 115, 20, 14, "#98a3a6", width=3)
    s.flower(95, 270, 14, P["rose"])
    s.circle(225, 262, 12, P["flame_core"], width=3)
    s.paper()
    s.save(os.path.join(out, "menu_chapters.svg"))


def chapter_picture(n):
    s = Svg(300, 380, seed=100 + n, comment=["", "Chapter I: a cradle under a crescent moon.",
                                              "Chapter II: an empty rocking chair by the window.",
                                              "Chapter III: steps going down into a garden.",
                                              "Chapter IV: a lamp left on in a dark room."][n])
    if n == 1:
        s.raw('<rect width="300" height="380" fill="#e4cf9f"/>')
        s.raw('<path d="M220 60 A40 40 0 1 0 250 130 A32 32 0 1 1 220 60 Z" fill="#f6e3b0" stroke="#2b2623" stroke-width="5"/>')
        s.blob(150, 260, 110, 60, P["brown"], width=7)
        s.blob(150, 238, 92, 30, "#c98a86", width=5)
        s.head(110, 228, 20)
        s.line([(60, 300), (90, 340)], width=8)
        s.line([(240, 300), (210, 340)], width=8)
        s.line([(40, 345), (260, 345)], width=8)
    elif n == 2:
        s.raw('<rect width="300" height="380" fill="#b9c2c4"/>')
        s.rect(160, 40, 110, 140, "#dfe6e6", width=6)
        s.line([(215, 40), (215, 180)], width=4)
        s.line([(160, 110), (270, 110)], width=4)
        s.line([(70, 130), (80, 280)], width=9)
        s.line([(70, 210), (170, 215)], width=9)
        s.line([(170, 215), (175, 290)], width=9)
        s.rect(70, 200, 110, 24, P["rust"], width=5)
        s.raw('<path d="M50 300 Q130 340 210 300" fill="none" stroke="#2b2623" stroke-width="9"/>')
        s.poly([(0, 330), (300, 326), (300, 380), (0, 380)], "#98a3a6", stroke=None)
    elif n == 3:
        s.raw('<rect width="300" height="380" fill="#b8c49d"/>')
        for k in range(5):
            s.rect(40 + k * 22, 60 + k * 50, 180 - k * 22, 40, "#cfc4b0", width=5, wobble=1.5)
        s.poly([(0, 300), (300, 290), (300, 380), (0, 380)], "#8fa071", stroke=None)
        s.flower(60, 300, 20, P["rose"], stem_to=360)
        s.flower(240, 290, 24, P["blue"], stem_to=360)
        s.flower(160, 330, 16, P["mustard"], stem_to=370)
    else:
        s.raw('<rect width="300" height="380" fill="#3d4766"/>')
        s.poly([(60, 150), (240, 150), (300, 380), (0, 380)], "#f6e3b0", stroke=None, opacity=0.25)
        s.line([(150, 0), (150, 90)], width=5)
        s.poly([(100, 150), (200, 150), (178, 90), (122, 90)], P["mustard"], width=6)
        s.rect(40, 290, 220, 24, P["brown"], width=6)
        s.rect(90, 250, 120, 40, WHITE, width=4)
    s.paper()
    return s


def chapters():
    out = os.path.join(ASSETS, "chapter")
    os.makedirs(out, exist_ok=True)
    for n in range(1, 5):
        chapter_picture(n).save(os.path.join(out, f"chapter_{n}.svg"))

    s = Svg(360, 460, seed=200, comment="A chapter card: a wooden frame with a paper mat and a name plate.")
    s.poly([(8, 12), (180, 4), (352, 10), (356, 230), (350, 452), (180, 458), (6, 450), (4, 230)], GILT, width=8,
           smooth=False, wobble=2)
    s.rect(26, 26, 308, 388, CREAM, width=5, wobble=2)
    s.save(os.path.join(out, "card_frame.svg"))

    # The chains are drawn on the slant, so the card's figure never has to turn them.
    for name, flip in (("chain_a", False), ("chain_b", True)):
        s = Svg(300, 380, seed=201, comment="A chain of iron links laid corner to corner across a locked card.")
        for k in range(9):
            t = (k + 0.5) / 9
            x, y = 18 + t * 264, 22 + t * 336
            if flip:
                x = 300 - x
            angle = -52 if flip else 52
            g = f'<g transform="translate({s.fmt(x)} {s.fmt(y)}) rotate({angle})">'
            s.raw(g + f'<ellipse cx="0" cy="0" rx="26" ry="14" fill="none" stroke="{INK}" stroke-width="9"/>'
                  f'<ellipse cx="0" cy="0" rx="26" ry="14" fill="none" stroke="#8a8580" stroke-width="4"/></g>')
        s.save(os.path.join(out, f"{name}.svg"))

    s = Svg(140, 130, seed=202, comment="The padlock's body.")
    s.rect(10, 10, 120, 110, "#a8854c", width=8)
    s.circle(70, 55, 14, INK, stroke=None)
    s.poly([(62, 60), (78, 60), (74, 96), (66, 96)], INK, stroke=None, wobble=0.5)
    s.save(os.path.join(out, "padlock_body.svg"))

    s = Svg(120, 110, seed=203, comment="The padlock's shackle.")
    s.raw(f'<path d="M20 110 L20 60 A40 40 0 0 1 100 60 L100 110" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>')
    s.raw('<path d="M20 110 L20 60 A40 40 0 0 1 100 60 L100 110" fill="none" stroke="#8a8580" stroke-width="10" stroke-linecap="round"/>')
    s.save(os.path.join(out, "padlock_shackle.svg"))

    s = Svg(60, 40, seed=204, comment="A rose petal of the lock's burst.")
    s.poly([(4, 20), (20, 4), (50, 8), (56, 22), (40, 36), (14, 34)], "#c05a5a", width=4, smooth=True, wobble=1)
    s.line([(14, 20), (44, 18)], width=2, color="#8e3c3c")
    s.save(os.path.join(out, "petal.svg"))

    s = Svg(300, 380, seed=207, comment="The glow that washes over a chapter picture as it takes its colours.")
    s.raw('<rect x="10" y="10" width="280" height="360" rx="30" fill="#fff6dc" opacity="0.85"/>')
    s.raw('<rect x="40" y="40" width="220" height="300" rx="30" fill="#ffffff" opacity="0.6"/>')
    s.save(os.path.join(out, "glow.svg"))

    s = Svg(1680, 880, seed=205, comment="The chapter panel's board: dark wood with a dusty cloth.")
    s.poly([(20, 30), (840, 14), (1660, 28), (1668, 440), (1660, 852), (840, 866), (18, 850), (10, 440)], "#4e3f35",
           width=10, wobble=3)
    s.poly([(60, 70), (840, 56), (1620, 68), (1626, 440), (1618, 812), (840, 826), (62, 810), (54, 440)], "#66544a",
           width=5, wobble=3)
    s.save(os.path.join(out, "panel.svg"))

    s = Svg(120, 120, seed=206, comment="Close the panel: a round tab with a hand-drawn cross.")
    s.blob(64, 66, 52, 52, "#5c4a3a", stroke=None)
    s.blob(60, 60, 52, 52, "#e8dcc4", width=6)
    s.line([(40, 40), (80, 80)], width=10)
    s.line([(80, 40), (40, 80)], width=10)
    s.save(os.path.join(out, "close_button.svg"))


if __name__ == "__main__":
    gallery()
    chapters()
    print("wrote the gallery and chapter art")
