"""Art of level 34, the drop fish (scene "3_2"), drawn as flat inked SVG: the fish's body
and its parts (each right one with a wrong twin), and the drops that carry a picture of the
part they bring.

    python3 tools/art/make_level34.py
"""
import os

INK = "#2b2623"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "level", "3_2")

FISH = "#e39a5a"
FISH_DARK = "#c47a3e"

# Each part: (size, comment, inked shapes in its own box). The right part and its wrong twin
# share a box, so the drop can show either at the same scale.
PARTS = {
    "tail": ((200, 240), "The fish's forked tail fin.", [
        f'<path d="M196 120 L30 16 Q60 120 30 224 Z" fill="{FISH}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="M150 120 L70 70 M150 120 L70 170" stroke="{FISH_DARK}" stroke-width="7" stroke-linecap="round"/>']),
    "tail_wrong": ((200, 240), "A wrong tail: a bunch of bird's feathers.", [
        '<path d="M196 120 Q90 10 20 40 Q100 80 196 120 Z" fill="#6d7f8f" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M196 120 Q60 110 10 130 Q90 150 196 120 Z" fill="#8fa3b5" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M196 120 Q90 230 20 200 Q100 160 196 120 Z" fill="#6d7f8f" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>']),
    "fin": ((260, 150), "The fin along the fish's back.", [
        f'<path d="M10 146 Q60 20 210 8 Q180 80 250 146 Z" fill="{FISH}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="M80 140 L120 50 M140 140 L170 40 M200 140 L205 60" stroke="{FISH_DARK}" stroke-width="6" stroke-linecap="round"/>']),
    "fin_wrong": ((260, 150), "A wrong back fin: a red cockscomb.", [
        '<path d="M20 146 Q10 70 60 60 Q70 10 110 40 Q130 0 160 40 Q190 10 205 60 Q250 70 240 146 Z" fill="#c9493a" stroke="#2b2623" stroke-width="9" stroke-linejoin="round"/>']),
    "eye": ((110, 110), "The fish's round eye.", [
        '<circle cx="55" cy="55" r="46" fill="#f3eee2" stroke="#2b2623" stroke-width="8"/>',
        '<circle cx="62" cy="52" r="22" fill="#2b2623"/>',
        '<circle cx="68" cy="44" r="7" fill="#f3eee2"/>']),
    "eye_wrong": ((110, 110), "A wrong eye: a sewing button.", [
        '<circle cx="55" cy="55" r="46" fill="#7f9bb3" stroke="#2b2623" stroke-width="8"/>',
        '<circle cx="55" cy="55" r="30" fill="none" stroke="#2b2623" stroke-width="5"/>',
        '<g fill="#2b2623"><circle cx="44" cy="44" r="7"/><circle cx="66" cy="44" r="7"/><circle cx="44" cy="66" r="7"/><circle cx="66" cy="66" r="7"/></g>']),
    "mouth": ((120, 110), "The fish's round lips.", [
        '<path d="M6 30 Q70 0 100 40 Q118 55 100 70 Q70 110 6 80 Z" fill="#d9806a" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M50 55 Q80 55 108 55" stroke="#2b2623" stroke-width="7" stroke-linecap="round"/>']),
    "mouth_wrong": ((120, 110), "A wrong mouth: a yellow duck's bill.", [
        '<path d="M6 24 Q90 10 116 46 Q90 60 6 56 Z" fill="#e6c25a" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M6 56 Q80 62 108 64 Q80 92 6 88 Z" fill="#d8a83a" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>']),
    "belly": ((200, 150), "The small fin under the fish's belly.", [
        f'<path d="M20 6 Q140 6 190 10 Q150 70 60 144 Q40 70 20 6 Z" fill="{FISH}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="M70 20 L70 110 M120 20 L100 90" stroke="{FISH_DARK}" stroke-width="6" stroke-linecap="round"/>']),
    "belly_wrong": ((200, 150), "A wrong belly fin: a hen's foot.", [
        '<path d="M100 6 L100 90" stroke="#2b2623" stroke-width="22" stroke-linecap="round"/>',
        '<path d="M100 6 L100 90" stroke="#e0a23e" stroke-width="10" stroke-linecap="round"/>',
        '<path d="M100 90 L40 140 M100 90 L100 146 M100 90 L160 140" stroke="#2b2623" stroke-width="20" stroke-linecap="round"/>',
        '<path d="M100 90 L40 140 M100 90 L100 146 M100 90 L160 140" stroke="#e0a23e" stroke-width="9" stroke-linecap="round"/>']),
}

BODY = ((520, 320), "The fish's body, waiting for its parts.", [
    f'<ellipse cx="260" cy="160" rx="250" ry="150" fill="{FISH}" stroke="{INK}" stroke-width="10"/>',
    f'<path d="M150 40 Q110 160 150 280" fill="none" stroke="{FISH_DARK}" stroke-width="8" stroke-linecap="round"/>',
    '<g fill="none" stroke="#c47a3e" stroke-width="6" stroke-linecap="round">',
    '  <path d="M230 120 q20 -20 40 0 M290 150 q20 -20 40 0 M230 190 q20 -20 40 0 M290 220 q20 -20 40 0"/>',
    '</g>'])

# A drop: the water shape, and a picture of what it brings, inset.
DROP = (180, 262)
DROP_PATH = "M90 8 Q150 110 166 160 A78 78 0 1 1 14 160 Q30 110 90 8 Z"


def write(name, size, comment, shapes):
    w, h = size
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(f"  <!-- {comment} -->\n")
        for s in shapes:
            f.write("  " + s + "\n")
        f.write("</svg>\n")


def drop(name, comment, fill, inner=None):
    shapes = [f'<path d="{DROP_PATH}" fill="{fill}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>',
              '<path d="M52 150 Q46 110 70 84" fill="none" stroke="#f3eee2" stroke-width="9" stroke-linecap="round" opacity="0.8"/>']
    if inner:
        (w, h), shapes_in = inner
        scale = min(110 / w, 100 / h)
        x = 90 - w * scale / 2
        y = 170 - h * scale / 2
        shapes.append(f'<circle cx="90" cy="170" r="62" fill="#f3eee2" stroke="{INK}" stroke-width="6"/>')
        shapes.append(f'<g transform="translate({x:.1f} {y:.1f}) scale({scale:.3f})">')
        shapes += ["  " + s for s in shapes_in]
        shapes.append("</g>")
    write(name, DROP, comment, shapes)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("body.svg", *BODY)
    for name, (size, comment, shapes) in PARTS.items():
        write(f"part_{name}.svg", size, comment, shapes)
    for name, (size, comment, shapes) in PARTS.items():
        drop(f"drop_{name}.svg", "A drop that brings this: " + comment[0].lower() + comment[1:], "#9cc3d0",
             (size, shapes))
    drop("drop_red.svg", "The red drop that brings the fish's body.", "#d9806a", (BODY[0], BODY[2]))
    drop("drop_reset.svg", "The clear drop that washes the fish away and starts it over.", "#c9d6d9",
         ((120, 120), ['<path d="M96 60 A36 36 0 1 1 84 33" fill="none" stroke="#2b2623" stroke-width="12" stroke-linecap="round"/>',
                       '<path d="M70 14 L92 34 L66 48" fill="none" stroke="#2b2623" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>']))
    write("background.svg", (1920, 1080), "A quiet pond under a grey-green sky; the drops hang from a branch.", [
        '<rect x="0" y="0" width="1920" height="1080" fill="#d3dccf"/>',
        '<path d="M0 120 Q500 70 960 130 Q1400 180 1920 110" fill="none" stroke="#5e4a38" stroke-width="34" stroke-linecap="round"/>',
        '<path d="M0 120 Q500 70 960 130 Q1400 180 1920 110" fill="none" stroke="#7a5a3c" stroke-width="20" stroke-linecap="round"/>',
        '<path d="M0 560 Q480 520 960 560 Q1440 600 1920 550 L1920 1080 L0 1080 Z" fill="#8fb0b5" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<g fill="none" stroke="#a9c5c9" stroke-width="6" stroke-linecap="round">',
        '  <path d="M200 700 L420 700 M1500 680 L1720 680 M300 920 L560 920 M1360 940 L1640 940"/>',
        '</g>'])
    write("ripple.svg", (600, 160), "Rings on the water where the drops land.", [
        '<ellipse cx="300" cy="80" rx="290" ry="70" fill="none" stroke="#f3eee2" stroke-width="12"/>',
        '<ellipse cx="300" cy="80" rx="180" ry="42" fill="none" stroke="#f3eee2" stroke-width="10"/>'])


if __name__ == "__main__":
    main()
