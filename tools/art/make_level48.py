"""Art of level 48, the number ashtray: python3 tools/art/make_level48.py (writes assets/art/level/4_5)."""
import os

from svgkit import Svg

INK = "#2b2623"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "level", "4_5")

# Hand-drawn digits as strokes in a 60x100 box.
DIGITS = {
    "0": "M30 6 Q6 8 8 50 Q8 94 30 94 Q54 94 52 50 Q52 6 30 6 Z",
    "1": "M18 22 L34 6 V94 M18 94 H48",
    "2": "M10 26 Q14 6 32 6 Q54 8 50 32 Q46 52 10 94 H52",
    "3": "M10 14 Q30 0 48 16 Q56 40 26 48 Q58 52 50 80 Q34 104 8 86",
    "4": "M40 94 V6 L6 66 H54",
    "5": "M50 6 H14 L10 44 Q40 30 50 60 Q52 94 24 94 Q12 94 6 84",
    "6": "M46 10 Q20 2 12 40 Q6 94 32 94 Q54 94 52 66 Q50 42 28 46 Q14 50 10 62",
    "7": "M8 6 H52 L22 94",
    "8": "M30 48 Q8 40 12 24 Q16 6 30 6 Q46 6 48 24 Q50 40 30 48 Q6 56 10 76 Q14 94 30 94 Q48 94 50 76 Q52 56 30 48 Z",
    "9": "M50 40 Q46 6 28 8 Q8 10 10 32 Q12 54 34 50 Q50 46 50 40 Q52 80 36 92 Q24 98 12 90",
}


def number_paths(text, x, y, scale):
    out = []
    for i, ch in enumerate(text):
        ox = x + i * 66 * scale
        tr = f'transform="translate({ox:.1f} {y:.1f}) scale({scale})"'
        out.append(f'<path {tr} d="{DIGITS[ch]}" fill="none" stroke="{INK}" stroke-width="{13 / scale * scale:.0f}" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')
    return out


def svg(name, w, h, comment, parts):
    picture = Svg(w, h, comment=comment)
    picture.parts = list(parts)
    picture.save(os.path.join(OUT, name))


def card(number):
    width = 60 + 66 * len(number)
    parts = [f'<rect x="8" y="8" width="{width - 16}" height="134" rx="14" fill="#efe6d2" stroke="{INK}" stroke-width="9"/>']
    parts += number_paths(number, 30 + 3, 25, 1.0)
    svg(f"number_{number}.svg", width, 150, f"The number card {number} on the wall.", parts)


PIPS = {
    1: [(0, 0)],
    3: [(-1, -1), (0, 0), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}


def tobacco(value):
    parts = [
        '<path d="M20 70 Q10 30 50 16 Q70 4 92 18 Q130 26 122 70 Q132 112 90 122 Q64 134 40 120 Q8 108 20 70 Z" '
        f'fill="#9a6a3c" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
        f'<path d="M34 44 Q60 36 80 50 M46 96 Q72 88 100 98" fill="none" stroke="#6e4a2a" stroke-width="6" stroke-linecap="round"/>',
    ]
    for dx, dy in PIPS[value]:
        parts.append(f'<circle cx="{70 + dx * 26}" cy="{70 + dy * 26}" r="10" fill="#efe6d2" stroke="{INK}" stroke-width="5"/>')
    svg(f"tobacco_{value}.svg", 140, 140, f"A pinch of tobacco worth {value}, one pale pip a point.", parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    svg("background.svg", 1920, 1080, "A smoky back room: panelled wall, a low table for the ashtray and the tobacco tray.", [
        '<rect width="1920" height="1080" fill="#6d5a4c"/>',
        '<rect x="0" y="0" width="1920" height="560" fill="#7b6757"/>',
        f'<path d="M0 560 H1920" stroke="{INK}" stroke-width="8"/>',
        f'<path d="M320 0 V560 M760 0 V560 M1200 0 V560 M1640 0 V560" stroke="#66554a" stroke-width="10"/>',
        f'<rect x="560" y="780" width="1400" height="320" fill="#5a4538" stroke="{INK}" stroke-width="10"/>',
        f'<path d="M560 820 H1920" stroke="#46362c" stroke-width="6"/>',
    ])
    svg("smoker.svg", 520, 760, "The smoker in his chair, pipe in his mouth, waiting.", [
        f'<path d="M60 740 V300 Q60 240 130 240 H390 Q460 240 460 300 V740 Z" fill="#6f4e3a" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
        f'<path d="M140 740 L160 430 Q260 380 360 430 L380 740 Z" fill="#5d6f80" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<circle cx="260" cy="300" r="92" fill="#e3bf9c" stroke="{INK}" stroke-width="9"/>',
        f'<path d="M170 270 Q260 170 350 270 Q330 220 260 214 Q190 220 170 270 Z" fill="#d8d2c4" stroke="{INK}" stroke-width="7"/>',
        f'<path d="M222 300 h14 M284 300 h14" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>',
        f'<path d="M230 352 Q260 366 290 352" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>',
        f'<path d="M290 356 H400" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>',
        f'<path d="M380 310 H450 V372 Q450 400 415 400 Q380 400 380 372 Z" fill="#7a4e32" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
    ])
    svg("ashtray.svg", 420, 180, "The ashtray with its three hollows for the pieces.", [
        f'<path d="M14 60 Q210 20 406 60 L380 160 Q210 186 40 160 Z" fill="#9aa3a6" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
        f'<ellipse cx="110" cy="84" rx="52" ry="26" fill="#6f787b" stroke="{INK}" stroke-width="6"/>',
        f'<ellipse cx="210" cy="80" rx="52" ry="26" fill="#6f787b" stroke="{INK}" stroke-width="6"/>',
        f'<ellipse cx="310" cy="84" rx="52" ry="26" fill="#6f787b" stroke="{INK}" stroke-width="6"/>',
    ])
    svg("tray.svg", 580, 160, "The tobacco tray the pieces rest on.", [
        f'<path d="M10 40 H570 L540 140 H40 Z" fill="#b08a5e" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
        f'<path d="M40 70 H540" stroke="#8c6a3f" stroke-width="6"/>',
    ])
    svg("stick.svg", 110, 330, "The pounding stick, a stout wooden pestle; tap it.", [
        f'<path d="M40 14 H70 L78 230 Q104 252 96 300 Q55 330 14 300 Q6 252 32 230 Z" fill="#b98a58" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="M50 40 V210" stroke="#8c6a3f" stroke-width="6" stroke-linecap="round"/>',
    ])
    svg("lump.svg", 170, 130, "The pounded lump of tobacco; drag it to the pipe.", [
        f'<path d="M24 96 Q6 70 30 50 Q34 18 72 22 Q98 4 124 24 Q160 30 154 66 Q168 100 132 112 Q100 130 70 118 Q34 124 24 96 Z" fill="#7a5236" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="M52 60 Q70 48 88 62 M104 84 Q120 74 132 88" fill="none" stroke="#4f3524" stroke-width="6" stroke-linecap="round"/>',
    ])
    svg("smoke_puff.svg", 200, 160, "A puff of pipe smoke.", [
        f'<path d="M40 120 Q4 110 20 78 Q14 40 56 40 Q70 8 110 20 Q150 10 164 50 Q198 64 182 100 Q186 140 140 136 Q110 156 80 138 Q56 146 40 120 Z" fill="#d9d4cb" fill-opacity="0.9" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>',
    ])
    svg("spoon_bowl.svg", 260, 190, "The bowl that takes the lump back and returns the pieces.", [
        f'<path d="M10 60 H250 Q240 170 130 176 Q20 170 10 60 Z" fill="#c9a15b" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
        f'<path d="M30 90 Q130 110 230 90" fill="none" stroke="#8c6a3f" stroke-width="6"/>',
        f'<path d="M170 60 L240 6" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>',
        f'<path d="M170 60 L240 6" stroke="#9a9189" stroke-width="7" stroke-linecap="round"/>',
    ])
    for n in ("4", "11", "14"):
        card(n)
    for v in (1, 3, 5, 6):
        tobacco(v)


if __name__ == "__main__":
    main()
