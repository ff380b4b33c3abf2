#!/usr/bin/env python3
"""Reads window captures made by xwd (ZPixmap, 24 or 32 bits a pixel) and the game's own
PNG screenshots (8 bits a channel), and prints figures about them.

  xwd-picture.py stats FILE [X0 Y0 X1 Y1]   width height mean-brightness distinct-colours
  xwd-picture.py diff A B [X0 Y0 X1 Y1]     share of 8x8 blocks (0..1) that differ clearly

A region is given in fractions of the picture (0 0 1 1 is all of it). Pictures are compared
by the mean colour of each 8x8 block, so an outline drawn a pixel aside (a window drawn on
the graphics card, a frame drawn in software) does not count as a difference. Every other
pixel of every other row is read: enough for these figures, and quick in plain Python.
"""
import struct
import sys
import zlib

STEP = 4  # for stats
BLOCK = 8
CLEAR_DIFFERENCE = 24  # in a block's mean of any channel, out of 255


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_png(path, data):
    at, chunks, head = 8, [], None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    if not head:
        sys.exit(f"{path}: a PNG without a header")
    width, height, depth, colour, _, _, interlace = head
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or not channels or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read here")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line

    def pixel(x, y):
        return tuple(rows[y][x * channels:x * channels + 3])

    return width, height, pixel


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(PNG_SIGNATURE):
        # Unfiltering a PNG is slow in plain Python; the pixels are kept beside it for next time.
        cache = path + ".rgb"
        try:
            with open(cache, "rb") as f:
                width, height = struct.unpack(">II", f.read(8))
                pixels = f.read()
        except OSError:
            width, height, pixel = read_png(path, data)
            pixels = b"".join(bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
            with open(cache, "wb") as f:
                f.write(struct.pack(">II", width, height) + pixels)
        return width, height, lambda x, y: tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
    if len(data) < 100:
        sys.exit(f"{path}: too short for a window capture")
    head = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = head[0], head[1], head[2]
    width, height, byte_order, bits_per_pixel, bytes_per_line = head[4], head[5], head[7], head[11], head[12]
    masks, ncolors = head[14:17], head[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit(f"{path}: not a 24/32-bit ZPixmap capture (version {version}, format {pixmap_format}, "
                 f"{bits_per_pixel} bits)")
    offset = header_size + 12 * ncolors
    if len(data) < offset + bytes_per_line * height:
        sys.exit(f"{path}: the capture is cut short")
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def pixel(x, y):
        at = offset + y * bytes_per_line + x * size
        value = int.from_bytes(data[at:at + size], order)
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def region(width, height, args):
    x0, y0, x1, y1 = (float(a) for a in args) if args else (0, 0, 1, 1)
    return range(int(x0 * width), int(x1 * width), STEP), range(int(y0 * height), int(y1 * height), STEP)


def stats(path, args):
    width, height, pixel = read(path)
    xs, ys = region(width, height, args)
    total, count, colours = 0, 0, set()
    for y in ys:
        for x in xs:
            r, g, b = pixel(x, y)
            total += r + g + b
            count += 1
            colours.add((r >> 3, g >> 3, b >> 3))
    print(width, height, round(total / (3 * max(count, 1)), 1), len(colours))


def block_means(width, height, pixel, args):
    xs, ys = region(width, height, args)
    means = []
    for by in range(ys.start, ys.stop - BLOCK + 1, BLOCK):
        for bx in range(xs.start, xs.stop - BLOCK + 1, BLOCK):
            total = [0, 0, 0]
            for y in range(by, by + BLOCK, 2):
                for x in range(bx, bx + BLOCK, 2):
                    for c, v in enumerate(pixel(x, y)):
                        total[c] += v
            means.append([t / (BLOCK * BLOCK / 4) for t in total])
    return means


def diff(a, b, args):
    wa, ha, pa = read(a)
    wb, hb, pb = read(b)
    if (wa, ha) != (wb, hb):
        print(1.0)
        return
    ma, mb = block_means(wa, ha, pa, args), block_means(wb, hb, pb, args)
    changed = sum(1 for p, q in zip(ma, mb) if max(abs(u - v) for u, v in zip(p, q)) > CLEAR_DIFFERENCE)
    print(round(changed / max(len(ma), 1), 3))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "stats" and len(sys.argv) in (3, 7):
        stats(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) >= 4 and sys.argv[1] == "diff" and len(sys.argv) in (4, 8):
        diff(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.exit(__doc__)
