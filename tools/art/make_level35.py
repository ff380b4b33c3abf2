"""Art of level 35, rabbits (scene "3_3"), drawn as flat inked SVG: the field by day and by
night, the sign with the flowers' order, seven flowers, a rabbit, its burrow and its stone.

    python3 tools/art/make_level35.py
"""
import os

INK = "#2b2623"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "level", "3_3")

# The flowers' colours by target number; the scene's answer lists target numbers.
COLOURS = ["#c9493a", "#e39a3a", "#e6c25a", "#7d9a5e", "#5f8a86", "#6d7fb3", "#8a5a8f"]
ANSWER = [3, 0, 5, 1, 6, 2, 4]


def write(name, w, h, comment, shapes):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(f"  <!-- {comment} -->\n")
        for s in shapes:
            f.write("  " + s + "\n")
        f.write("</svg>\n")


def field(name, comment, sky, hill, ground, extra):
    write(name, 1920, 1080, comment, [
        f'<rect x="0" y="0" width="1920" height="1080" fill="{sky}"/>',
        *extra,
        f'<path d="M0 520 Q480 440 960 500 Q1440 560 1920 480 L1920 1080 L0 1080 Z" fill="{hill}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
        f'<path d="M0 760 Q960 700 1920 760 L1920 1080 L0 1080 Z" fill="{ground}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'])


def flower(i, colour):
    petals = "".join(f'<ellipse cx="{80 + 44 * dx}" cy="{80 + 44 * dy}" rx="36" ry="36"/>'
                     for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0), (0.7, -0.7), (0.7, 0.7), (-0.7, 0.7), (-0.7, -0.7)])
    write(f"flower_{i}.svg", 160, 300, "A flower to tap; its colour is its place on the sign.", [
        '<path d="M80 150 L80 296" stroke="#2b2623" stroke-width="20" stroke-linecap="round"/>',
        '<path d="M80 150 L80 296" stroke="#6f9a4e" stroke-width="9" stroke-linecap="round"/>',
        '<path d="M80 240 Q30 220 20 190 Q60 190 80 220 Z" fill="#88b060" stroke="#2b2623" stroke-width="6"/>',
        f'<g fill="{colour}" stroke="{INK}" stroke-width="7">{petals}</g>',
        '<circle cx="80" cy="80" r="28" fill="#efcf6a" stroke="#2b2623" stroke-width="7"/>'])


def main():
    os.makedirs(OUT, exist_ok=True)
    field("day.svg", "The meadow by day.", "#cfdcd6", "#a7b48e", "#8f9c74", [])
    field("night.svg", "The meadow at night under the moon.", "#3d4766", "#58634e", "#4a5442", [
        '<circle cx="1500" cy="200" r="110" fill="#f3eee2" stroke="#2b2623" stroke-width="8"/>',
        '<g fill="#f3eee2"><circle cx="300" cy="140" r="6"/><circle cx="620" cy="90" r="5"/><circle cx="900" cy="200" r="6"/><circle cx="1150" cy="110" r="4"/><circle cx="1780" cy="380" r="5"/></g>'])
    dots = "".join(f'<circle cx="{90 + 120 * k}" cy="90" r="42" fill="{COLOURS[n]}" stroke="{INK}" stroke-width="7"/>'
                   for k, n in enumerate(ANSWER))
    arrows = "".join(f'<path d="M{140 + 120 * k} 90 L{160 + 120 * k} 90" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                     for k in range(len(ANSWER) - 1))
    write("sign.svg", 900, 180, "A painted board: the flowers' colours in the order to tap them.", [
        '<rect x="6" y="6" width="888" height="168" rx="16" fill="#c49a68" stroke="#2b2623" stroke-width="9"/>',
        dots, arrows])
    for i, c in enumerate(COLOURS):
        flower(i, c)
    write("rabbit.svg", 160, 220, "A grey rabbit sitting up.", [
        '<ellipse cx="56" cy="50" rx="16" ry="46" fill="#c9c3bb" stroke="#2b2623" stroke-width="7"/>',
        '<ellipse cx="104" cy="50" rx="16" ry="46" fill="#c9c3bb" stroke="#2b2623" stroke-width="7"/>',
        '<ellipse cx="56" cy="54" rx="6" ry="30" fill="#d9a49b"/>',
        '<ellipse cx="104" cy="54" rx="6" ry="30" fill="#d9a49b"/>',
        '<ellipse cx="80" cy="160" rx="66" ry="58" fill="#c9c3bb" stroke="#2b2623" stroke-width="8"/>',
        '<circle cx="80" cy="116" r="44" fill="#d6d0c8" stroke="#2b2623" stroke-width="8"/>',
        '<circle cx="64" cy="110" r="7" fill="#2b2623"/><circle cx="96" cy="110" r="7" fill="#2b2623"/>',
        '<path d="M74 128 L86 128 L80 136 Z" fill="#b0643f"/>'])
    write("burrow.svg", 220, 120, "The mound in front of a rabbit's burrow.", [
        '<path d="M6 116 Q20 30 110 24 Q200 30 214 116 Z" fill="#7a5a3f" stroke="#2b2623" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M50 70 Q110 50 170 70" fill="none" stroke="#5e4a38" stroke-width="6" stroke-linecap="round"/>'])
    write("hole.svg", 200, 80, "The dark mouth of a burrow.", [
        '<ellipse cx="100" cy="40" rx="92" ry="32" fill="#2b2623"/>'])
    write("stone.svg", 200, 70, "The flat stone a risen rabbit sits on.", [
        '<path d="M10 50 Q20 12 100 10 Q180 12 190 50 Q150 66 100 64 Q40 66 10 50 Z" fill="#9a9189" stroke="#2b2623" stroke-width="7"/>'])
    write("mask.svg", 200, 200, "The dusk closing over the meadow.", [
        '<circle cx="100" cy="100" r="100" fill="#1d1a26"/>'])


if __name__ == "__main__":
    main()
