"""Art of level 51, flowers, flame and stirring stick: python3 tools/art/make_level51.py (writes assets/art/level/4_8)."""
import os

from svgkit import Svg

INK = "#2b2623"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "level", "4_8")


def svg(name, w, h, comment, parts):
    picture = Svg(w, h, comment=comment)
    picture.parts = list(parts)
    picture.save(os.path.join(OUT, name))


def bloom(cx, cy, r, petal, centre="#e8c25a"):
    parts = []
    for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)):
        parts.append(f'<circle cx="{cx + dx * r:.0f}" cy="{cy + dy * r:.0f}" r="{r * 0.7:.0f}" fill="{petal}" stroke="{INK}" stroke-width="6"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.0f}" fill="{centre}" stroke="{INK}" stroke-width="6"/>')
    return parts


def main():
    os.makedirs(OUT, exist_ok=True)
    svg("meadow.svg", 1920, 1080, "A meadow under a pale sky, a path running to the basket.", [
        '<rect width="1920" height="1080" fill="#b9c6c4"/>',
        '<path d="M0 520 Q480 460 960 500 T1920 480 V1080 H0 Z" fill="#93a27f" stroke="#2b2623" stroke-width="8"/>',
        '<path d="M0 700 Q600 650 1200 720 T1920 700 V1080 H0 Z" fill="#7d9a5e"/>',
        '<circle cx="1650" cy="180" r="80" fill="#f0dc9a" stroke="#2b2623" stroke-width="7"/>',
    ])
    svg("flower.svg", 140, 260, "A meadow flower to pick; its colour comes from the scene.", [
        f'<path d="M70 110 Q60 180 72 256" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>',
        f'<path d="M70 110 Q60 180 72 256" fill="none" stroke="#6f8f5a" stroke-width="7" stroke-linecap="round"/>',
        f'<path d="M66 190 Q30 170 24 140 Q56 150 66 180 Z" fill="#7d9a5e" stroke="{INK}" stroke-width="5"/>',
    ] + bloom(70, 66, 36, "#ffffff"))
    svg("basket.svg", 360, 260, "The wicker basket the flowers go into.", [
        f'<path d="M60 120 Q180 -40 300 120" fill="none" stroke="{INK}" stroke-width="18"/>',
        f'<path d="M60 120 Q180 -40 300 120" fill="none" stroke="#b08a5e" stroke-width="9"/>',
        f'<path d="M20 110 H340 L300 250 H60 Z" fill="#b08a5e" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
        f'<path d="M40 160 H320 M52 205 H308 M110 110 L120 250 M180 110 V250 M250 110 L240 250" stroke="#7a5a3f" stroke-width="6"/>',
    ])
    svg("basket_flower.svg", 100, 100, "A gathered flower head showing over the basket's rim.", bloom(50, 50, 26, "#ffffff"))
    svg("room.svg", 1920, 1080, "A dim room at night: the table with the candle and the bowl.", [
        '<rect width="1920" height="1080" fill="#4f4650"/>',
        '<rect x="140" y="120" width="360" height="300" fill="#2f3446" stroke="#2b2623" stroke-width="10"/>',
        '<circle cx="420" cy="190" r="40" fill="#e9dfc8"/>',
        '<rect x="0" y="760" width="1920" height="320" fill="#6e5443" stroke="#2b2623" stroke-width="10"/>',
    ])
    svg("candle.svg", 140, 300, "The candle the big flower is burnt over.", [
        f'<rect x="30" y="70" width="80" height="200" rx="8" fill="#efe6d2" stroke="{INK}" stroke-width="8"/>',
        f'<path d="M70 70 V46" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
        f'<path d="M10 270 H130 L120 296 H20 Z" fill="#9a9189" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
    ])
    svg("flame.svg", 120, 180, "The candle flame.", [
        '<circle cx="60" cy="110" r="58" fill="#f6d77a" fill-opacity="0.3"/>',
        f'<path d="M60 12 Q100 80 88 118 Q80 150 60 150 Q40 150 32 118 Q20 80 60 12 Z" fill="#e8a33d" stroke="{INK}" stroke-width="6"/>',
        '<path d="M60 70 Q76 104 70 126 Q60 138 50 126 Q44 104 60 70 Z" fill="#f6d77a"/>',
    ])
    svg("big_flower.svg", 240, 320, "The big flower to burn down over the flame; drag it.", [
        f'<path d="M120 170 Q112 240 122 316" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>',
        f'<path d="M120 170 Q112 240 122 316" fill="none" stroke="#6f8f5a" stroke-width="8" stroke-linecap="round"/>',
    ] + bloom(120, 100, 60, "#c98a86", "#d8b24a"))
    svg("small_flower.svg", 120, 160, "The small flower the big one burnt down to.", [
        f'<path d="M60 80 V156" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>',
        f'<path d="M60 80 V156" stroke="#6f8f5a" stroke-width="6" stroke-linecap="round"/>',
    ] + bloom(60, 52, 24, "#c98a86", "#d8b24a"))
    svg("bowl.svg", 520, 240, "The bowl of water the small flower grows in; stir it with the stick.", [
        f'<path d="M10 40 H510 Q500 220 260 232 Q20 220 10 40 Z" fill="#9aa3a6" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
        f'<ellipse cx="260" cy="44" rx="240" ry="26" fill="#7fa6b5" stroke="{INK}" stroke-width="7"/>',
    ])
    svg("stick.svg", 60, 420, "The stirring stick; drag it into the bowl and stir.", [
        f'<rect x="12" y="10" width="36" height="400" rx="16" fill="#b98a58" stroke="{INK}" stroke-width="9"/>',
        f'<path d="M30 40 V380" stroke="#8c6a3f" stroke-width="5" stroke-linecap="round"/>',
    ])
    svg("grown_flower.svg", 300, 420, "The flower grown again, tall and open.", [
        f'<path d="M150 190 Q136 300 152 416" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>',
        f'<path d="M150 190 Q136 300 152 416" fill="none" stroke="#6f8f5a" stroke-width="9" stroke-linecap="round"/>',
        f'<path d="M146 300 Q90 280 76 236 Q124 246 146 284 Z" fill="#7d9a5e" stroke="{INK}" stroke-width="6"/>',
    ] + bloom(150, 120, 72, "#d9a49b", "#e8c25a"))
    svg("dawn.svg", 1920, 1080, "Morning at the window, the grown flower in a vase on the sill.", [
        '<rect width="1920" height="1080" fill="#e3d3b8"/>',
        '<rect x="560" y="90" width="800" height="640" fill="#c9dce0" stroke="#2b2623" stroke-width="12"/>',
        '<path d="M960 90 V730 M560 410 H1360" stroke="#2b2623" stroke-width="10"/>',
        '<circle cx="1180" cy="260" r="70" fill="#f0dc9a"/>',
        '<rect x="460" y="730" width="1000" height="60" fill="#b08a5e" stroke="#2b2623" stroke-width="10"/>',
        '<rect x="0" y="790" width="1920" height="290" fill="#a8917a"/>',
    ])
    svg("vase.svg", 200, 240, "A plain vase.", [
        f'<path d="M60 10 H140 L130 60 Q190 110 170 200 Q160 232 100 232 Q40 232 30 200 Q10 110 70 60 Z" fill="#7f9bb3" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>',
    ])
    svg("curtain.svg", 1920, 1080, "The dark curtain between grounds.", ['<rect width="1920" height="1080" fill="#1f1b1a"/>'])


if __name__ == "__main__":
    main()
