"""Art of levels 22 to 26 (scenes "2_7" to "2_11"), drawn as flat inked SVG.

    python3 tools/art/make_chapter2_levels.py            # every scene
    python3 tools/art/make_chapter2_levels.py 2_9 2_11   # some of them
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from expand_dashes import expand  # noqa: E402

INK = "#2b2623"
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "level")
_scene = ""


def svg(name, w, h, comment, body):
    folder = os.path.join(ROOT, _scene)
    os.makedirs(folder, exist_ok=True)
    text = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    text += f"  <!-- {comment} -->\n" + "".join("  " + line + "\n" for line in body) + "</svg>\n"
    with open(os.path.join(folder, name), "w") as f:
        f.write(expand(text))


# ---- Level 22, feeding the mouse ("2_7") ----
def l22_background():
    body = [
        '<rect x="0" y="0" width="1920" height="1080" fill="#d9cfb8"/>',
        '<g fill="none" stroke="#c9bc9f" stroke-width="5">',
        '  <path d="M0 120 L1920 120 M0 260 L1920 260 M0 400 L1920 400 M0 540 L1920 540"/>',
        '</g>',
        # the mouse hole in the skirting
        '<rect x="0" y="600" width="1920" height="60" fill="#a98d68" stroke="#2b2623" stroke-width="7"/>',
        '<path d="M140 660 L140 560 Q140 470 230 470 Q320 470 320 560 L320 660 Z" fill="#3a3330" stroke="#2b2623" stroke-width="8"/>',
        # the table top and its front
        '<path d="M0 700 L1920 700 L1920 770 L0 770 Z" fill="#a7845d" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<rect x="0" y="770" width="1920" height="310" fill="#8c6a4a" stroke="#2b2623" stroke-width="8"/>',
        '<g fill="none" stroke="#74563b" stroke-width="6" stroke-linecap="round">',
        '  <path d="M80 840 Q400 860 700 835 M900 900 Q1300 920 1700 890 M200 990 Q600 1010 1100 985"/>',
        '</g>',
        # a small picture on the wall
        '<rect x="1500" y="150" width="250" height="190" fill="#93a27f" stroke="#2b2623" stroke-width="8"/>',
        '<path d="M1520 320 Q1580 240 1630 290 Q1680 220 1730 320 Z" fill="#6f8f5a" stroke="#2b2623" stroke-width="5" stroke-linejoin="round"/>',
    ]
    svg("background.svg", 1920, 1080, "A kitchen table by the skirting board, the mouse's hole behind it.", body)


def l22_mouse_body(name, rx, ry, belly, comment):
    w, h = 420, 320
    cx, cy = 210, 320 - ry - 14
    body = [
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#9a9189" stroke="{INK}" stroke-width="9"/>',
        f'<ellipse cx="{cx + 20}" cy="{cy + ry * 0.25:.0f}" rx="{belly[0]}" ry="{belly[1]}" fill="#d9c6b4" stroke="{INK}" stroke-width="5"/>',
        f'<ellipse cx="{cx - rx * 0.55:.0f}" cy="{cy + ry - 8}" rx="34" ry="16" fill="#d9a49b" stroke="{INK}" stroke-width="6"/>',
        f'<ellipse cx="{cx + rx * 0.55:.0f}" cy="{cy + ry - 8}" rx="34" ry="16" fill="#d9a49b" stroke="{INK}" stroke-width="6"/>',
    ]
    svg(name, w, h, comment, body)


def l22_mouse_head(name, sick):
    face = "#a9b497" if sick else "#9a9189"
    body = [
        f'<circle cx="70" cy="70" r="52" fill="#9a9189" stroke="{INK}" stroke-width="8"/>',
        '<circle cx="70" cy="70" r="28" fill="#d9a49b"/>',
        f'<path d="M60 150 Q80 60 180 90 Q250 110 262 150 Q250 200 170 214 Q80 220 60 150 Z" fill="{face}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<circle cx="262" cy="150" r="14" fill="#7b5a6f" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M250 165 L300 160 M250 172 L298 182 M246 158 L290 140" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
    ]
    if sick:
        body += [
            f'<path d="M160 130 L186 146 M186 130 L160 146" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>',
            f'<path d="M200 190 Q225 175 250 190" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
        ]
    else:
        body += [
            f'<circle cx="176" cy="136" r="11" fill="{INK}"/>',
            '<circle cx="180" cy="132" r="4" fill="#f3eee2"/>',
            f'<path d="M208 188 Q228 198 246 186" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
        ]
    svg(name, 320, 240, "The mouse's head, " + ("green and sick." if sick else "whiskers up."), body)


def l22_tail():
    body = [f'<path d="M200 40 Q120 10 80 60 Q40 110 10 90" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>',
            '<path d="M200 40 Q120 10 80 60 Q40 110 10 90" fill="none" stroke="#d9a49b" stroke-width="8" stroke-linecap="round"/>']
    svg("mouse_tail.svg", 210, 120, "The mouse's tail.", body)


def l22_puddle():
    body = ['<path d="M20 60 Q10 20 80 24 Q140 0 200 26 Q270 20 260 60 Q250 90 150 86 Q40 96 20 60 Z" fill="#b5b86a" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
            '<ellipse cx="90" cy="46" rx="24" ry="8" fill="#d4d38e"/>']
    svg("puddle.svg", 280, 100, "What the mouse brings up when it eats too much.", body)


BUG_SPOTS = [(60, 150), (130, 156), (200, 150), (95, 118), (165, 120), (130, 84),
             (30, 120), (230, 118), (60, 88), (200, 86), (130, 50)]


def l22_bug(x, y):
    return [f'<ellipse cx="{x}" cy="{y}" rx="30" ry="20" fill="#6f8f3e" stroke="{INK}" stroke-width="6"/>',
            f'<circle cx="{x + 28}" cy="{y - 6}" r="10" fill="#3a332e" stroke="{INK}" stroke-width="4"/>',
            f'<path d="M{x} {y - 20} L{x} {y + 20}" stroke="{INK}" stroke-width="4"/>']


def l22_bugs():
    for n in range(1, 12):
        body = []
        for x, y in BUG_SPOTS[:n]:
            body += l22_bug(x, y)
        svg(f"bugs_{n}.svg", 270, 180, f"A pile of {n} beetle{'s' if n > 1 else ''}.", body)


def l22_plate():
    body = [f'<ellipse cx="160" cy="40" rx="150" ry="32" fill="#efe6d2" stroke="{INK}" stroke-width="8"/>',
            '<ellipse cx="160" cy="36" rx="100" ry="16" fill="#e0d4bb"/>']
    svg("plate.svg", 320, 80, "A plain plate.", body)


def l22_cheese():
    for n in range(1, 5):
        x1 = 30 + (4 - n) * 0  # wedge keeps its point on the left
        x2 = 30 + n * 55
        body = [f'<path d="M30 150 L{x2} 150 L{x2} {150 - 40 - n * 12} Z" fill="#e6c25a" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
                f'<circle cx="{30 + n * 36}" cy="{140 - n * 3}" r="9" fill="#c9a042"/>']
        if n > 1:
            body.append(f'<circle cx="{30 + n * 48}" cy="{128 - n * 6}" r="7" fill="#c9a042"/>')
        svg(f"cheese_{n}.svg", 260, 170, f"A wedge of cheese, {n} of 4 bites left.", body)


def l22_water():
    for n in range(0, 5):
        top = 190 - n * 36
        body = [f'<path d="M30 20 L50 200 L150 200 L170 20 Z" fill="#e6ecea" opacity="0.8" stroke="none"/>']
        if n > 0:
            body.append(f'<path d="M{30 + (20 * (top - 20) / 180):.0f} {top} L50 200 L150 200 L{170 - (20 * (top - 20) / 180):.0f} {top} Z" fill="#7fa6b5" stroke="none"/>')
        body.append(f'<path d="M30 20 L50 200 L150 200 L170 20" fill="none" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>')
        body.append('<path d="M60 40 L72 170" stroke="#f3eee2" stroke-width="8" stroke-linecap="round"/>')
        svg(f"water_{n}.svg", 200, 220, f"A glass of water, {n} of 4 sips left.", body)


def l22_restart():
    body = [f'<circle cx="90" cy="90" r="80" fill="#c9a15b" stroke="{INK}" stroke-width="9"/>',
            f'<path d="M130 90 A40 40 0 1 1 110 55" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>',
            f'<path d="M96 30 L128 50 L100 76 Z" fill="{INK}"/>']
    svg("restart.svg", 180, 180, "Try again: a round sign with a turning arrow.", body)


def draw_2_7():
    l22_background()
    l22_mouse_body("mouse_normal.svg", 140, 100, (80, 56), "The mouse's body, hungry.")
    l22_mouse_body("mouse_little_full.svg", 165, 118, (104, 72), "The mouse's body, a little full.")
    l22_mouse_body("mouse_very_full.svg", 195, 140, (136, 96), "The mouse's body, very full.")
    l22_mouse_head("mouse_head.svg", False)
    l22_mouse_head("mouse_head_sick.svg", True)
    l22_tail()
    l22_puddle()
    l22_bugs()
    l22_plate()
    l22_cheese()
    l22_water()
    l22_restart()


# ---- Level 23, the six glasses ("2_8") ----
# Each glass in a 140 x 200 box, its foot on the bottom edge: (name, colour, outline path, liquid path).
GLASSES = {
    1: ("wine glass", "#9c4f3a",
        "M30 20 Q30 100 70 110 Q110 100 110 20 Z M66 110 L66 180 L40 190 L100 190 L74 180 L74 110",
        "M34 50 Q36 100 70 104 Q104 100 106 50 Z"),
    2: ("tumbler", "#7f9bb3",
        "M24 40 L36 190 L104 190 L116 40 Z",
        "M30 100 L37 184 L103 184 L110 100 Z"),
    3: ("flute", "#d8b24a",
        "M50 10 L56 130 Q70 140 84 130 L90 10 Z M66 136 L66 182 L44 190 L96 190 L74 182 L74 136",
        "M52 40 L57 126 Q70 134 83 126 L88 40 Z"),
    4: ("cocktail glass", "#6f8f5a",
        "M14 40 L126 40 L74 110 L66 110 Z M66 110 L66 180 L40 190 L100 190 L74 180 L74 110",
        "M30 50 L110 50 L72 102 L68 102 Z"),
    5: ("tall glass", "#5f8a86",
        "M40 4 L44 190 L96 190 L100 4 Z",
        "M41 60 L45 184 L95 184 L99 60 Z"),
    6: ("little cup", "#7b5a6f",
        "M36 110 L44 190 L96 190 L104 110 Z",
        "M39 130 L45 184 L95 184 L101 130 Z"),
}
# Left to right on the tray, as the note draws them.
ORDER = [3, 1, 5, 2, 6, 4]


def l23_glass_shapes(n, dx=0, dy=0, scale=1.0, width=7):
    _, colour, outline, liquid = GLASSES[n]
    t = f'transform="translate({dx} {dy}) scale({scale})"'
    return [f'<g {t}>',
            f'  <path d="{liquid}" fill="{colour}" stroke="none"/>',
            f'  <path d="{outline}" fill="#e6ecea" fill-opacity="0.35" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>',
            '</g>']


def l23_glasses():
    for n in GLASSES:
        body = l23_glass_shapes(n)
        svg(f"glass{n}.svg", 140, 200, f"Glass {n}: a {GLASSES[n][0]}.", body)


def l23_background():
    body = [
        '<rect x="0" y="0" width="1920" height="1080" fill="#cfc6b2"/>',
        '<rect x="0" y="0" width="1920" height="560" fill="#b9a88a"/>',
        '<g fill="none" stroke="#a8977a" stroke-width="6"><path d="M0 140 L1920 140 M0 280 L1920 280 M0 420 L1920 420"/></g>',
        # the shelf the glasses start on
        '<rect x="60" y="430" width="900" height="34" fill="#7a5a3c" stroke="#2b2623" stroke-width="7"/>',
        '<path d="M120 464 L150 520 M900 464 L870 520" stroke="#2b2623" stroke-width="10" stroke-linecap="round"/>',
        # the counter
        '<rect x="0" y="760" width="1920" height="320" fill="#8c6a4a" stroke="#2b2623" stroke-width="8"/>',
        '<rect x="0" y="740" width="1920" height="40" fill="#a7845d" stroke="#2b2623" stroke-width="7"/>',
        '<g fill="none" stroke="#74563b" stroke-width="6" stroke-linecap="round"><path d="M100 860 Q500 880 900 850 M1000 950 Q1400 975 1800 940"/></g>',
    ]
    svg("background.svg", 1920, 1080, "A little bar: a shelf for the glasses and a counter.", body)


def l23_tray():
    body = ['<path d="M20 30 L980 30 L940 110 L60 110 Z" fill="#9a9189" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
            '<path d="M60 46 L940 46" stroke="#b8aea3" stroke-width="8" stroke-linecap="round"/>']
    svg("tray.svg", 1000, 130, "The tray on the counter.", body)


def l23_place():
    body = ['<ellipse cx="70" cy="20" rx="56" ry="14" fill="#7d746c" stroke="#2b2623" stroke-width="4" stroke-dasharray="10 8"/>']
    svg("place.svg", 140, 40, "A ring on the tray where a glass goes.", body)


def l23_paper():
    open_body = ['<path d="M10 10 L610 18 L600 300 L14 292 Z" fill="#efe6d2" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
                 '<path d="M310 14 L306 296" stroke="#d6cbb2" stroke-width="5"/>',
                 '<path d="M40 250 L580 256" stroke="#2b2623" stroke-width="5" stroke-linecap="round"/>']
    for i, n in enumerate(ORDER):
        open_body += l23_glass_shapes(n, dx=30 + i * 94, dy=120, scale=0.64, width=9)
        open_body.append(f'<circle cx="{75 + i * 94}" cy="272" r="7" fill="#2b2623"/>')
    open_body.append('<path d="M40 60 Q120 40 200 64 M380 50 Q470 40 560 60" fill="none" stroke="#7d746c" stroke-width="5" stroke-linecap="round"/>')
    svg("paper_open.svg", 620, 310, "The note, open: the six glasses in their order on the tray.", open_body)
    folded = ['<path d="M10 14 L200 10 L206 150 L14 156 Z" fill="#efe6d2" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
              '<path d="M14 82 L206 78" stroke="#c9bc9f" stroke-width="6"/>',
              '<path d="M150 12 L206 60 L150 66 Z" fill="#d6cbb2" stroke="#2b2623" stroke-width="5" stroke-linejoin="round"/>']
    svg("paper_folded.svg", 220, 170, "The note, folded: tap it to read it.", folded)


def l23_leaf():
    body = ['<path d="M20 80 Q60 10 170 20 Q150 110 40 110 Z" fill="#b0643f" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
            '<path d="M20 110 Q80 70 150 30" fill="none" stroke="#2b2623" stroke-width="5" stroke-linecap="round"/>',
            '<path d="M70 78 L80 46 M100 60 L118 36" stroke="#2b2623" stroke-width="4" stroke-linecap="round"/>']
    svg("leaf.svg", 190, 130, "An autumn leaf.", body)


def draw_2_8():
    l23_background()
    l23_tray()
    l23_place()
    l23_glasses()
    l23_paper()
    l23_leaf()


# ---- Level 24, hair dye ("2_9") ----
# Bottle n's dye; the twelfth is the colour in the photo.
COLOURS = ["#b5473a", "#d98a3d", "#d8b24a", "#9bb04a", "#5f8f4a", "#4f8f86",
           "#7fa6c9", "#4a6a9c", "#4d4475", "#d98aa6", "#7a5a3f", "#8a4f8f"]
START_HAIR = "#4a423c"


def l24_background():
    body = [
        '<rect x="0" y="0" width="1920" height="1080" fill="#cdd2c4"/>',
        '<g fill="none" stroke="#b9bfae" stroke-width="5"><path d="M0 180 L1920 180 M0 360 L1920 360 M0 540 L1920 540 M0 720 L1920 720"/>'
        '<path d="M240 0 L240 860 M640 0 L640 860 M1040 0 L1040 860 M1440 0 L1440 860"/></g>',
        # the shelf of dyes
        '<rect x="40" y="250" width="1230" height="30" fill="#7a5a3c" stroke="#2b2623" stroke-width="7"/>',
        '<path d="M90 280 L120 330 M1220 280 L1190 330" stroke="#2b2623" stroke-width="10" stroke-linecap="round"/>',
        # the salon chair's back behind the head, and the floor
        '<rect x="0" y="900" width="1920" height="180" fill="#9a8a74" stroke="#2b2623" stroke-width="8"/>',
        '<path d="M780 1080 L800 760 Q960 700 1120 760 L1140 1080 Z" fill="#6d7f8f" stroke="#2b2623" stroke-width="9" stroke-linejoin="round"/>',
    ]
    svg("background.svg", 1920, 1080, "A little salon: a shelf of dyes over the chair.", body)


def l24_bottle(n, colour):
    body = [f'<rect x="22" y="4" width="26" height="30" rx="4" fill="#3a3330" stroke="{INK}" stroke-width="5"/>',
            f'<path d="M26 34 L26 50 Q6 60 6 84 L6 142 L64 142 L64 84 Q64 60 44 50 L44 34 Z" fill="{colour}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
            f'<rect x="14" y="92" width="42" height="32" rx="4" fill="#efe6d2" stroke="{INK}" stroke-width="4"/>',
            f'<rect x="22" y="100" width="26" height="16" rx="3" fill="{colour}" stroke="{INK}" stroke-width="3"/>',
            '<path d="M16 70 L16 84" stroke="#f3eee2" stroke-width="5" stroke-linecap="round" opacity="0.7"/>']
    svg(f"bottle_{n}.svg", 70, 150, f"Dye bottle {n}.", body)


def l24_head(smile):
    mouth = ('<path d="M150 200 Q180 230 210 200" fill="none" stroke="#2b2623" stroke-width="7" stroke-linecap="round"/>' if smile
             else '<path d="M156 212 L204 212" stroke="#2b2623" stroke-width="7" stroke-linecap="round"/>')
    body = [
        '<path d="M40 330 Q60 260 180 260 Q300 260 320 330 Z" fill="#c98a86" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<rect x="150" y="220" width="60" height="60" fill="#e3bf9c" stroke="#2b2623" stroke-width="7"/>',
        '<ellipse cx="180" cy="150" rx="108" ry="118" fill="#e3bf9c" stroke="#2b2623" stroke-width="9"/>',
        '<circle cx="140" cy="150" r="10" fill="#2b2623"/><circle cx="220" cy="150" r="10" fill="#2b2623"/>',
        '<path d="M180 160 L172 186 L188 186" fill="none" stroke="#2b2623" stroke-width="5" stroke-linejoin="round"/>',
        mouth,
    ]
    if smile:
        body += ['<ellipse cx="118" cy="190" rx="18" ry="10" fill="#d9a49b"/>', '<ellipse cx="242" cy="190" rx="18" ry="10" fill="#d9a49b"/>']
    svg("head_smile.svg" if smile else "head.svg", 360, 330, "The customer's head" + (", smiling." if smile else "."), body)


def l24_hair(name, colour, comment):
    body = [f'<path d="M30 200 Q10 60 180 30 Q350 60 330 200 Q320 120 250 110 Q180 150 110 110 Q40 120 30 200 Z" fill="{colour}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
            '<path d="M120 60 Q170 40 220 54" fill="none" stroke="#f3eee2" stroke-width="7" stroke-linecap="round" opacity="0.45"/>']
    svg(name, 360, 220, comment, body)


def l24_photo():
    c = COLOURS[11]
    body = ['<rect x="8" y="8" width="284" height="344" fill="#efe6d2" stroke="#8c6a3f" stroke-width="14"/>',
            '<rect x="30" y="30" width="240" height="300" fill="#a9bfc9"/>',
            '<path d="M60 330 Q80 270 150 270 Q220 270 240 330 Z" fill="#c98a86" stroke="#2b2623" stroke-width="6"/>',
            '<ellipse cx="150" cy="190" rx="66" ry="74" fill="#e3bf9c" stroke="#2b2623" stroke-width="6"/>',
            f'<path d="M80 200 Q68 110 150 96 Q232 110 220 200 Q214 150 180 146 Q150 168 120 146 Q86 150 80 200 Z" fill="{c}" stroke="#2b2623" stroke-width="6" stroke-linejoin="round"/>',
            '<circle cx="126" cy="190" r="6" fill="#2b2623"/><circle cx="174" cy="190" r="6" fill="#2b2623"/>',
            '<path d="M130 226 Q150 244 170 226" fill="none" stroke="#2b2623" stroke-width="5" stroke-linecap="round"/>']
    svg("photo.svg", 300, 360, "A framed photo of the customer with the hair she wants.", body)


def l24_drop():
    body = ['<path d="M40 4 Q70 50 70 70 Q70 96 40 96 Q10 96 10 70 Q10 50 40 4 Z" fill="#f3eee2" stroke="#2b2623" stroke-width="6"/>']
    svg("drop.svg", 80, 100, "A drop of dye (tinted by its bottle).", body)


def l24_lamp():
    body = ['<rect x="110" y="0" width="20" height="60" fill="#3a3330"/>',
            '<path d="M20 150 Q30 60 120 60 Q210 60 220 150 Z" fill="#6d7f8f" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
            '<ellipse cx="120" cy="150" rx="50" ry="16" fill="#efe6d2" stroke="#2b2623" stroke-width="6"/>']
    svg("lamp.svg", 240, 180, "The ceiling lamp.", body)
    glow = ['<defs><radialGradient id="g"><stop offset="0" stop-color="#f6d77a" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#f6d77a" stop-opacity="0"/></radialGradient></defs>',
            '<ellipse cx="300" cy="300" rx="300" ry="300" fill="url(#g)"/>']
    svg("lamp_glow.svg", 600, 600, "The lamp's light.", glow)


def l24_cord():
    body = ['<path d="M60 0 L60 280" stroke="#2b2623" stroke-width="8"/>',
            '<path d="M60 0 L60 280" stroke="#efe6d2" stroke-width="3"/>',
            '<circle cx="60" cy="318" r="36" fill="none" stroke="#2b2623" stroke-width="18"/>',
            '<circle cx="60" cy="318" r="36" fill="none" stroke="#c9a15b" stroke-width="9"/>']
    svg("cord.svg", 120, 364, "The lamp's pull cord with its ring.", body)


def l24_shade():
    svg("shade.svg", 100, 100, "Dim light over the room until the lamp is on.",
        ['<rect x="0" y="0" width="100" height="100" fill="#1c2230"/>'])


def draw_2_9():
    l24_background()
    for i, c in enumerate(COLOURS):
        l24_bottle(i + 1, c)
        l24_hair(f"hair_{i + 1}.svg", c, f"The hair dyed from bottle {i + 1}.")
    l24_hair("hair_start.svg", START_HAIR, "The customer's hair before the dye.")
    l24_head(False)
    l24_head(True)
    l24_photo()
    l24_drop()
    l24_lamp()
    l24_cord()
    l24_shade()


# ---- Level 25, the moth in the tummy ("2_10") ----
def l25_background():
    body = ['<rect x="0" y="0" width="1920" height="1080" fill="#d6cbb9"/>',
            '<g fill="#cbbfa9"><circle cx="200" cy="160" r="26"/><circle cx="420" cy="300" r="26"/><circle cx="1500" cy="200" r="26"/>'
            '<circle cx="1720" cy="380" r="26"/><circle cx="260" cy="560" r="26"/><circle cx="1650" cy="640" r="26"/></g>',
            '<rect x="0" y="880" width="1920" height="200" fill="#8f8266" stroke="#2b2623" stroke-width="8"/>',
            '<rect x="1380" y="560" width="360" height="330" fill="#7a5a3f" stroke="#2b2623" stroke-width="8"/>',
            '<rect x="1410" y="520" width="300" height="50" fill="#a7845d" stroke="#2b2623" stroke-width="7"/>']
    svg("background.svg", 1920, 1080, "A bedroom wall with dotted paper and a little chest of drawers.", body)


def l25_girl():
    body = [
        # arms and body
        '<path d="M140 980 L160 560 Q180 380 380 370 Q580 380 600 560 L620 980 Z" fill="#c98a86" stroke="#2b2623" stroke-width="10" stroke-linejoin="round"/>',
        '<ellipse cx="380" cy="690" rx="250" ry="220" fill="#e3bf9c" stroke="#2b2623" stroke-width="10"/>',
        '<ellipse cx="380" cy="760" rx="26" ry="18" fill="#c9a385" stroke="#2b2623" stroke-width="5"/>',
        '<path d="M150 600 Q60 700 120 860" fill="none" stroke="#2b2623" stroke-width="12" stroke-linecap="round"/>',
        '<path d="M610 600 Q700 700 640 860" fill="none" stroke="#2b2623" stroke-width="12" stroke-linecap="round"/>',
        # the neck and head
        '<rect x="340" y="300" width="80" height="80" fill="#e3bf9c" stroke="#2b2623" stroke-width="8"/>',
        '<circle cx="380" cy="190" r="150" fill="#e3bf9c" stroke="#2b2623" stroke-width="10"/>',
        '<path d="M230 190 Q230 30 380 36 Q530 30 530 190 Q500 110 380 100 Q260 110 230 190 Z" fill="#5b4636" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
        '<circle cx="330" cy="190" r="12" fill="#2b2623"/><circle cx="430" cy="190" r="12" fill="#2b2623"/>',
        '<path d="M312 160 Q330 150 348 160 M412 160 Q430 150 448 160" fill="none" stroke="#2b2623" stroke-width="6" stroke-linecap="round"/>',
        '<path d="M345 262 Q380 246 415 262" fill="none" stroke="#2b2623" stroke-width="7" stroke-linecap="round"/>',
        # the dotted line to cut along, with a mark at each end
        '<path d="M200 640 L560 640" stroke="#2b2623" stroke-width="7" stroke-dasharray="18 14" stroke-linecap="round"/>',
        '<circle cx="190" cy="640" r="16" fill="#b0643f" stroke="#2b2623" stroke-width="6"/>',
        '<circle cx="570" cy="640" r="16" fill="#b0643f" stroke="#2b2623" stroke-width="6"/>',
    ]
    svg("girl.svg", 760, 980, "The girl, a little sad, with a dotted line across her round tummy.", body)


def l25_crack():
    links = []
    for i, x in enumerate([40, 95, 150, 230, 285, 340]):
        links.append(f'<ellipse cx="{x}" cy="80" rx="30" ry="13" fill="none" stroke="#9a9189" stroke-width="9"/>')
        links.append(f'<ellipse cx="{x}" cy="80" rx="30" ry="13" fill="none" stroke="#2b2623" stroke-width="3"/>')
    body = ['<path d="M10 100 Q40 20 100 30 L130 10 L160 34 Q190 6 220 30 L260 8 L290 34 Q350 20 370 100 Q350 180 290 170 L250 194 L220 168 Q190 196 160 170 L120 190 L90 166 Q30 180 10 100 Z" fill="#3a2a2a" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
            '<path d="M40 120 Q190 150 340 120" fill="none" stroke="#5a3d3a" stroke-width="10" stroke-linecap="round"/>'] + links + [
            # the cocoon, waiting under the chain
            '<ellipse cx="220" cy="140" rx="26" ry="16" fill="#c9bc9f" stroke="#2b2623" stroke-width="5"/>',
            '<path d="M200 134 Q220 128 240 134 M202 146 Q220 152 238 146" fill="none" stroke="#a99c80" stroke-width="4"/>']
    svg("crack.svg", 380, 200, "The opened tummy: a dark crack with a chain across it, one link missing, and a cocoon below.", body)


def l25_link():
    body = ['<ellipse cx="40" cy="20" rx="30" ry="13" fill="none" stroke="#c9a15b" stroke-width="10"/>',
            '<ellipse cx="40" cy="20" rx="30" ry="13" fill="none" stroke="#2b2623" stroke-width="3"/>']
    svg("link.svg", 80, 40, "The loose chain link, a brighter brass.", body)


def l25_moth():
    body = ['<path d="M60 40 Q20 0 8 30 Q0 60 56 52 Z" fill="#c9bc9f" stroke="#2b2623" stroke-width="5" stroke-linejoin="round"/>',
            '<path d="M60 40 Q100 0 112 30 Q120 60 64 52 Z" fill="#c9bc9f" stroke="#2b2623" stroke-width="5" stroke-linejoin="round"/>',
            '<path d="M56 52 Q30 80 40 88 Q56 84 60 58 Q64 84 80 88 Q90 80 64 52 Z" fill="#b8a98a" stroke="#2b2623" stroke-width="4"/>',
            '<ellipse cx="60" cy="52" rx="8" ry="22" fill="#7a6a54" stroke="#2b2623" stroke-width="4"/>',
            '<path d="M56 32 Q48 14 40 12 M64 32 Q72 14 80 12" fill="none" stroke="#2b2623" stroke-width="3" stroke-linecap="round"/>',
            '<circle cx="30" cy="30" r="6" fill="#7a6a54"/><circle cx="90" cy="30" r="6" fill="#7a6a54"/>']
    svg("moth.svg", 120, 96, "A pale moth.", body)


def l25_smile():
    body = ['<path d="M14 14 Q60 70 106 14" fill="#9c4f3a" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
            '<path d="M14 14 L106 14" stroke="#2b2623" stroke-width="8" stroke-linecap="round"/>',
            '<ellipse cx="-6" cy="0" rx="1" ry="1" fill="none"/>']
    svg("smile.svg", 120, 60, "The girl's smile.", body)
    cover = ['<ellipse cx="70" cy="30" rx="66" ry="26" fill="#e3bf9c"/>']
    svg("mouth_cover.svg", 140, 60, "Skin over the sad mouth, under the smile.", cover)


def draw_2_10():
    l25_background()
    l25_girl()
    l25_crack()
    l25_link()
    l25_moth()
    l25_smile()


# ---- Level 26, eye pairs ("2_11") ----
IRIS = {"red": "#b5473a", "yellow": "#d8b24a", "green": "#5f8f4a", "blue": "#4a6a9c", "gray": "#8d8a86"}


def l26_background():
    body = ['<rect x="0" y="0" width="1920" height="1080" fill="#c4c9bb"/>',
            '<g fill="none" stroke="#b3b8a9" stroke-width="5"><path d="M0 200 L1920 200 M0 400 L1920 400 M0 600 L1920 600 M0 800 L1920 800"/></g>',
            '<rect x="0" y="900" width="1920" height="180" fill="#8f8266" stroke="#2b2623" stroke-width="8"/>',
            # the stand under the tank
            '<rect x="1270" y="840" width="560" height="70" fill="#7a5a3f" stroke="#2b2623" stroke-width="8"/>']
    svg("background.svg", 1920, 1080, "A plain room with a low stand for the fish tank.", body)


def l26_board():
    body = ['<rect x="10" y="10" width="880" height="620" rx="24" fill="#a7845d" stroke="#2b2623" stroke-width="10"/>',
            '<rect x="40" y="40" width="820" height="560" rx="14" fill="#8c6a4a" stroke="#2b2623" stroke-width="6"/>']
    for x in (130, 330, 530, 730):
        for y in (190, 450):
            body.append(f'<ellipse cx="{x + 20}" cy="{y}" rx="90" ry="62" fill="#74563b"/>')
    svg("board.svg", 900, 640, "The wooden board that holds the eyes.", body)


def l26_eye(colour):
    body = ['<path d="M6 55 Q80 -6 154 55 Q80 116 6 55 Z" fill="#f3eee2" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
            f'<circle cx="80" cy="55" r="30" fill="{IRIS[colour]}" stroke="#2b2623" stroke-width="5"/>',
            '<circle cx="80" cy="55" r="13" fill="#2b2623"/>',
            '<circle cx="90" cy="45" r="6" fill="#f3eee2"/>']
    svg(f"eye_{colour}.svg", 160, 110, f"An open eye with a {colour} iris.", body)


def l26_lid():
    body = ['<path d="M6 60 Q86 -10 166 60 Q86 120 6 60 Z" fill="#d9b08c" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
            '<path d="M16 62 Q86 100 156 62" fill="none" stroke="#2b2623" stroke-width="7" stroke-linecap="round"/>',
            '<path d="M40 78 L32 96 M66 88 L62 106 M96 90 L98 108 M124 82 L132 100" stroke="#2b2623" stroke-width="5" stroke-linecap="round"/>']
    svg("lid.svg", 172, 120, "A closed eyelid with lashes: tap it to open the eye.", body)


def l26_tank():
    body = ['<rect x="10" y="10" width="500" height="520" rx="12" fill="#a9c4c9" fill-opacity="0.55" stroke="#2b2623" stroke-width="10"/>',
            '<path d="M14 80 Q140 60 260 80 Q380 100 506 80" fill="none" stroke="#7fa6b5" stroke-width="6"/>',
            '<path d="M14 470 Q260 430 506 470 L506 526 L14 526 Z" fill="#c9b58f" stroke="#2b2623" stroke-width="6" stroke-linejoin="round"/>',
            '<path d="M100 470 Q80 400 110 340 M130 470 Q150 390 120 320" fill="none" stroke="#6f8f5a" stroke-width="10" stroke-linecap="round"/>',
            '<path d="M60 140 L60 300" stroke="#f3eee2" stroke-width="10" stroke-linecap="round" opacity="0.6"/>']
    svg("tank.svg", 520, 540, "The fish tank: water, sand and weed.", body)


def l26_fish():
    body = ['<path d="M20 80 Q80 10 170 40 Q210 54 220 80 Q210 106 170 120 Q80 150 20 80 Z" fill="#9a9189" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
            '<path d="M210 80 L270 30 L262 80 L270 130 Z" fill="#8d8479" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
            '<path d="M110 40 Q130 10 160 36" fill="#8d8479" stroke="#2b2623" stroke-width="6" stroke-linejoin="round"/>',
            '<path d="M100 70 Q120 80 100 100 M130 66 Q150 80 130 104" fill="none" stroke="#7a7168" stroke-width="5" stroke-linecap="round"/>',
            '<path d="M26 88 Q40 92 50 86" fill="none" stroke="#2b2623" stroke-width="5" stroke-linecap="round"/>']
    svg("fish.svg", 280, 160, "A gray fish, facing left.", body)
    gray = ['<circle cx="30" cy="30" r="24" fill="#f3eee2" stroke="#2b2623" stroke-width="5"/>',
            f'<circle cx="26" cy="30" r="13" fill="{IRIS["gray"]}" stroke="#2b2623" stroke-width="4"/>',
            '<circle cx="26" cy="30" r="6" fill="#2b2623"/>']
    svg("fish_eye.svg", 60, 60, "The fish's gray eye.", gray)
    lid = ['<circle cx="30" cy="30" r="24" fill="#7a7168" stroke="#2b2623" stroke-width="5"/>',
           '<path d="M8 32 Q30 46 52 32" fill="none" stroke="#2b2623" stroke-width="5" stroke-linecap="round"/>']
    svg("fish_lid.svg", 60, 60, "The fish's eye, shut: tap it.", lid)


def l26_hole():
    body = ['<path d="M80 8 L100 40 L140 30 L124 72 L152 100 L118 118 L126 166 L84 146 L50 172 L44 128 L8 110 L36 80 L14 40 L56 44 Z" fill="#3d4766" stroke="#2b2623" stroke-width="7" stroke-linejoin="round"/>',
            '<path d="M80 60 Q90 90 76 120 M56 96 Q80 92 110 100" fill="none" stroke="#a9c4c9" stroke-width="5" stroke-linecap="round"/>']
    svg("hole.svg", 160, 180, "A hole broken in the tank's glass.", body)


def draw_2_11():
    l26_background()
    l26_board()
    for c in ("red", "yellow", "green", "blue"):
        l26_eye(c)
    l26_lid()
    l26_tank()
    l26_fish()
    l26_hole()


SCENES = {"2_7": draw_2_7, "2_8": draw_2_8, "2_9": draw_2_9, "2_10": draw_2_10, "2_11": draw_2_11}

if __name__ == "__main__":
    for name in sys.argv[1:] or SCENES:
        _scene = name
        SCENES[name]()
