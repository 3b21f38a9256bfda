#!/usr/bin/env python3
"""Draws the battle pack's art and writes its manifest: a picture for every
piece kind of the sample rules, the stick, the effect templates' and the
head-up display's sprites of the battle scene, and the digits 0 to 9. Plain
shapes from nothing but arithmetic, so the pack holds no outside art.

Run it from anywhere; it rewrites the files beside it. `--check` writes
nothing and exits 1 when a file differs from what it would write (or a
stray file sits in art/).

Standard library only. The output is the same bytes on every machine: the
shapes use only + - * / and math.sqrt, which IEEE rounds exactly (no pow or
transcendental whose last bit may differ between libraries), and the PNGs
are compressed by the small deflate encoder below rather than by zlib, whose
output may change with its version (zlib is used for checksums only)."""
import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

SQRT2 = math.sqrt(2)
SQRT3 = math.sqrt(3)
SQRT5 = math.sqrt(5)
# cos and sin of 36 and 72 degrees, in closed form.
C36, S36 = (1 + SQRT5) / 4, math.sqrt(10 - 2 * SQRT5) / 4
C72, S72 = (SQRT5 - 1) / 4, math.sqrt(10 + 2 * SQRT5) / 4

# ---- deflate (fixed Huffman codes, greedy LZ77) and PNG -------------------

LEN_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
            131, 163, 195, 227, 258]
LEN_EXTRA = [0] * 8 + [1] * 4 + [2] * 4 + [3] * 4 + [4] * 4 + [5] * 4 + [0]
DIST_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
             2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577]
DIST_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13]


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def bits(self, value, count):
        """Least significant bit first, as deflate packs its fields."""
        self.acc |= value << self.n
        self.n += count
        while self.n >= 8:
            self.out.append(self.acc & 0xFF)
            self.acc >>= 8
            self.n -= 8

    def code(self, value, count):
        """A Huffman code goes most significant bit first."""
        rev = 0
        for _ in range(count):
            rev = (rev << 1) | (value & 1)
            value >>= 1
        self.bits(rev, count)

    def flush(self):
        if self.n:
            self.out.append(self.acc & 0xFF)
        self.acc = self.n = 0
        return bytes(self.out)


def literal(w, symbol):
    if symbol < 144:
        w.code(0x30 + symbol, 8)
    elif symbol < 256:
        w.code(0x190 + symbol - 144, 9)
    elif symbol < 280:
        w.code(symbol - 256, 7)
    else:
        w.code(0xC0 + symbol - 280, 8)


def bucket(table, value):
    i = len(table) - 1
    while table[i] > value:
        i -= 1
    return i


def longest(data, a, b, known, limit):
    """The longest L <= limit with data[a:a+L] == data[b:b+L], given that
    `known` bytes match. Equal prefixes are monotone, so halving finds it."""
    lo, hi = known, limit
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if data[a:a + mid] == data[b:b + mid]:
            lo = mid
        else:
            hi = mid - 1
    return lo


def deflate(data):
    w = BitWriter()
    w.bits(1, 1)  # the last block
    w.bits(1, 2)  # fixed Huffman codes
    heads = {}
    n = len(data)
    i = 0
    while i < n:
        best, dist = 0, 0
        if i + 3 <= n:
            limit = min(258, n - i)
            for c in reversed(heads.get(data[i:i + 3], ())[-16:]):
                if i - c > 32768:
                    break
                if data[c:c + best + 1] != data[i:i + best + 1]:
                    continue
                length = longest(data, c, i, max(3, best + 1), limit)
                if length > best:
                    best, dist = length, i - c
                    if best == limit:
                        break
        step = best if best >= 3 else 1
        if best >= 3:
            k = bucket(LEN_BASE, best)
            literal(w, 257 + k)
            w.bits(best - LEN_BASE[k], LEN_EXTRA[k])
            d = bucket(DIST_BASE, dist)
            w.code(d, 5)
            w.bits(dist - DIST_BASE[d], DIST_EXTRA[d])
        else:
            literal(w, data[i])
        for p in range(i, min(i + step, n - 2)):
            chain = heads.setdefault(data[p:p + 3], [])
            chain.append(p)
            if len(chain) > 64:
                del chain[:32]
        i += step
    literal(w, 256)
    body = w.flush()
    # zlib wrapper: 32 KiB window, no dictionary, header check bits.
    stream = b"\x78\x01" + body + struct.pack(">I", zlib.adler32(data) & 0xFFFFFFFF)
    assert zlib.decompress(stream) == data
    return stream


def filtered(rows, stride):
    """Each row with the filter (none, sub or up) whose bytes sum smallest as
    signed values, the usual choice; ties go to the lower filter number. The
    average and Paeth filters made these flat pictures no smaller."""
    out = bytearray()
    prev = bytes(len(rows[0]))
    for row in rows:
        left = bytes(stride) + row[:-stride]
        best = None
        for kind, f in enumerate((row, bytes((c - a) & 0xFF for c, a in zip(row, left)),
                                  bytes((c - b) & 0xFF for c, b in zip(row, prev)))):
            cost = sum(v if v < 128 else 256 - v for v in f)
            if best is None or cost < best[0]:
                best = (cost, kind, f)
        out.append(best[1])
        out += best[2]
        prev = row
    return bytes(out)


def png_bytes(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, y from the top."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row.extend(max(0, min(255, int(c + 0.5))) for c in pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", deflate(filtered(rows, 4))) + chunk(b"IEND", b""))


# ---- shapes: signed distances in pixels, negative inside ------------------

def coverage(d):
    """Anti-aliased edge: 1 inside, 0 outside, a pixel-wide ramp between."""
    return max(0.0, min(1.0, 0.5 - d))


def length(x, y):
    return math.sqrt(x * x + y * y)


def circle(cx, cy, r):
    return lambda x, y: length(x - cx, y - cy) - r


def ellipse(cx, cy, a, b):
    # Scaled distance: exact on the axes, close enough for a drawn edge.
    return lambda x, y: (length((x - cx) / a, (y - cy) / b) - 1) * min(a, b)


def box(cx, cy, hx, hy, radius=0.0):
    def sdf(x, y):
        qx = abs(x - cx) - (hx - radius)
        qy = abs(y - cy) - (hy - radius)
        return length(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return sdf


def polygon(points):
    """Exact distance to a closed polygon (any winding)."""
    def sdf(x, y):
        dx, dy = x - points[0][0], y - points[0][1]
        d = dx * dx + dy * dy
        s = 1.0
        j = len(points) - 1
        for i in range(len(points)):
            vi, vj = points[i], points[j]
            ex, ey = vj[0] - vi[0], vj[1] - vi[1]
            wx, wy = x - vi[0], y - vi[1]
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= vi[1], y < vj[1], ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return sdf


def ring(cx, cy, r, width):
    return lambda x, y: abs(length(x - cx, y - cy) - r) - width / 2


def outline(sdf, width):
    return lambda x, y: abs(sdf(x, y) + width / 2) - width / 2


def union(*sdfs):
    return lambda x, y: min(f(x, y) for f in sdfs)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def segment(ax, ay, bx, by, width):
    def sdf(x, y):
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        return length(wx - ex * t, wy - ey * t) - width / 2
    return sdf


def star(cx, cy, outer, inner):
    trig = [(0, 1), (S36, C36), (S72, C72), (S72, -C72), (S36, -C36),
            (0, -1), (-S36, -C36), (-S72, -C72), (-S72, C72), (-S36, C36)]
    pts = []
    for k, (s, c) in enumerate(trig):
        r = outer if k % 2 == 0 else inner
        pts.append((cx + r * s, cy - r * c))
    return polygon(pts)


def hexagon(cx, cy, r):
    h = r * SQRT3 / 2
    return polygon([(cx + r, cy), (cx + r / 2, cy + h), (cx - r / 2, cy + h),
                    (cx - r, cy), (cx - r / 2, cy - h), (cx + r / 2, cy - h)])


def diamond(cx, cy, rx, ry):
    return polygon([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)])


def triangle(cx, cy, r):
    h = r * SQRT3 / 2
    return polygon([(cx, cy - r), (cx + h, cy + r / 2), (cx - h, cy + r / 2)])


def arrow(cx, cy, size, direction):
    """A block arrow pointing up, down, left or right."""
    s = size
    up = [(0, -s), (s * 0.8, -s * 0.1), (s * 0.32, -s * 0.1), (s * 0.32, s),
          (-s * 0.32, s), (-s * 0.32, -s * 0.1), (-s * 0.8, -s * 0.1)]
    turn = {"up": lambda p: p, "down": lambda p: (p[0], -p[1]),
            "left": lambda p: (p[1], p[0]), "right": lambda p: (-p[1], p[0])}[direction]
    return polygon([(cx + q[0], cy + q[1]) for q in map(turn, up)])


# ---- painting --------------------------------------------------------------

def shade(colour, k):
    """Lighter (k > 0) or darker (k < 0) by a share of the way to white or black."""
    if k >= 0:
        return tuple(c + (255 - c) * k for c in colour[:3])
    return tuple(c * (1 + k) for c in colour[:3])


def painter(width, height, layers):
    """Layers (sdf, (r, g, b[, a])) drawn in order, each over the ones before.
    Shapes are given in pixels about the image's centre, y down."""
    def px(x, y):
        X = x + 0.5 - width / 2
        Y = y + 0.5 - height / 2
        r = g = b = a = 0.0  # premultiplied
        for sdf, col in layers:
            k = coverage(sdf(X, Y)) * (col[3] / 255 if len(col) > 3 else 1.0)
            if k <= 0:
                continue
            r = col[0] * k + r * (1 - k)
            g = col[1] * k + g * (1 - k)
            b = col[2] * k + b * (1 - k)
            a = 255 * k + a * (1 - k)
        if a <= 0:
            return (0, 0, 0, 0)
        return (r * 255 / a, g * 255 / a, b * 255 / a, a)
    return px


def glossy(shape, colour, border=2.5, highlight=None):
    """A filled shape with a darker rim and a light spot at its upper left."""
    layers = [(shape, shade(colour, -0.45)), (lambda x, y: shape(x, y) + border, colour)]
    if highlight:
        layers.append((highlight, shade(colour, 0.55) + (150,)))
    return layers


# ---- the piece kinds -------------------------------------------------------

S = 64   # piece pictures: 64 pixels, one cell at 64 pixels a unit
R = 27   # the radius most pieces fill

RED, GREEN, PINK, ORANGE = (222, 58, 58), (72, 176, 72), (236, 96, 170), (240, 146, 44)
CREAM, PURPLE, TEAL, BLUE = (246, 226, 160), (146, 88, 204), (44, 178, 178), (66, 124, 232)
GREY, BROWN, YELLOW, DARK = (138, 140, 150), (150, 98, 56), (250, 208, 56), (64, 64, 76)
WHITE, CYAN, LIME, NAVY = (238, 238, 244), (96, 212, 240), (170, 220, 60), (48, 60, 120)


def spot(cx=-9, cy=-10, a=7, b=5):
    return ellipse(cx, cy, a, b)


def food(shape, colour):
    return glossy(shape, colour, highlight=spot())


def rock(cracks, colour=GREY):
    body = box(0, 0, R, R, 9)
    layers = glossy(body, colour)
    lines = [segment(-14, -18, -4, 2, 3), segment(6, -20, 14, 10, 3), segment(-16, 12, 8, 16, 3)]
    for line in lines[:cracks]:
        layers.append((line, shade(colour, -0.5)))
    return layers


def chain(links, colour=(170, 176, 190)):
    """An Up-layer overlay: a frame of links; the piece below shows inside."""
    layers = [(outline(box(0, 0, 30, 30, 6), 5), shade(colour, -0.35))]
    for k in range(links):
        y = -16 + 16 * k
        layers.append((ring(-22, y, 5, 3), colour))
        layers.append((ring(22, y, 5, 3), colour))
    return layers


def lock(colour):
    return [(outline(box(0, 0, 30, 30, 6), 4), shade(colour, -0.3)),
            (box(0, 14, 10, 8, 2), colour), (ring(0, 5, 6, 3), colour), (circle(0, 14, 2.5), DARK)]


def floor(colour, mark=None, mark_colour=None):
    """A Down-layer tile: the whole cell, flat; the piece above covers its middle."""
    layers = [(box(0, 0, 31, 31, 4), shade(colour, -0.3)), (box(0, 0, 29, 29, 3), colour)]
    if mark:
        layers.append((mark, mark_colour or shade(colour, 0.4)))
    return layers


def area(colour):
    return [(outline(box(0, 0, 31, 31, 3), 4), colour + (220,)), (box(0, 0, 27, 27, 2), colour + (60,))]


def tower(levels, colour=(180, 150, 120)):
    top = -22 + 4 * (3 - levels)
    body = union(box(0, 8, 18, 22 - (3 - levels) * 2, 2), box(-13, top, 5, 6), box(0, top, 5, 6), box(13, top, 5, 6))
    layers = glossy(body, colour, 2)
    layers.append((box(0, 20, 6, 9, 5), DARK))
    for k in range(levels):
        layers.append((circle(-8 + 8 * k, 0, 2.5), YELLOW))
    return layers


def bomb(colour, mark=None):
    layers = [(segment(8, -20, 16, -28, 4), BROWN), (circle(17, -28, 3.5), ORANGE)]
    layers += glossy(circle(0, 4, 23), colour, highlight=spot(-8, -4, 6, 4))
    if mark:
        layers.append((mark, WHITE))
    return layers


def button(symbol, colour):
    return glossy(box(0, 0, R, R, 12), colour) + [(symbol, WHITE)]


def crystal(colour):
    return glossy(diamond(0, 0, 22, R), colour, highlight=diamond(-6, -8, 5, 9))


def bubble(core=None):
    layers = [(circle(0, 0, R), (150, 210, 250, 110)), (ring(0, 0, R - 1.5, 3), (90, 170, 230)),
              (ellipse(-10, -11, 7, 4), (255, 255, 255, 220))]
    if core:
        layers.insert(1, (circle(0, 2, 11), core))
    return layers


def robot(colour):
    return glossy(box(0, 4, 22, 20, 6), colour) + [
        (segment(0, -16, 0, -26, 3), DARK), (circle(0, -26, 3.5), RED),
        (circle(-9, 0, 5), WHITE), (circle(9, 0, 5), WHITE), (circle(-9, 0, 2), DARK), (circle(9, 0, 2), DARK),
        (box(0, 14, 9, 2.5, 1), DARK)]


def garbage(level):
    layers = glossy(box(0, 2, 24, 24, 5), (120, 104, 84))
    for k in range(level):
        layers.append((box(0, -14 + 9 * k, 18, 2), (90, 76, 60)))
    return layers


def plus(width=6, size=14):
    return union(box(0, 0, size, width / 2), box(0, 0, width / 2, size))


def cross(width=6, size=14):
    d = size / SQRT2
    return union(segment(-d, -d, d, d, width), segment(-d, d, d, -d, width))


def clone_piece(mark):
    return glossy(circle(0, 0, R), (170, 120, 220), highlight=spot()) + [(mark, WHITE)]


def dish():
    return [(circle(0, 0, R), shade(WHITE, -0.3)), (circle(0, 0, R - 3), WHITE),
            (ring(0, 0, 15, 2.5), shade(WHITE, -0.2)), (plus(4, 9), ORANGE)]


def rainbow():
    colours = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    layers = []
    for k, c in enumerate(colours):
        layers.append((circle(0, 0, R - 4 * k), c))
    return layers + [(circle(0, 0, R - 24), WHITE)]


def miss():
    """The shape every kind falls back to: a grey tile with a question mark."""
    mark = union(cut(ring(0, -6, 9, 5), box(-6, 2, 6, 6)), segment(2, 2, 0, 8, 5), circle(0, 16, 3))
    return glossy(box(0, 0, R, R, 8), (160, 160, 170)) + [(mark, WHITE)]


FOODS = {
    "Apple": food(circle(0, 2, R - 1), RED),
    "Bean": food(ellipse(0, 0, R, 18), GREEN),
    "Cherry": food(triangle(0, 4, R + 3), PINK),
    "Date": food(hexagon(0, 0, R + 1), ORANGE),
    "Egg": food(ellipse(0, 2, 21, R), CREAM),
    "Fig": food(box(0, 0, R - 2, R - 2, 10), PURPLE),
}

PIECES = dict(FOODS)
PIECES.update({
    "SpecialVoid": [(circle(0, 0, 20), (30, 30, 40, 160)), (ring(0, 0, 20, 3), (90, 90, 110))],
    "SpecialGarbage": garbage(2),
    "SpecialRainBow": rainbow(),
    "SpecialPower": glossy(star(0, 2, 30, 13), YELLOW),
    "SpecialDish": dish(),
    "SpecialStake": glossy(union(box(0, 4, 7, 24, 2), triangle(0, -20, 9)), BROWN),
    "SpecialBubble": bubble(),
    "SpecialWater": glossy(union(circle(0, 8, 18), triangle(0, -10, 20)), BLUE, highlight=spot(-6, 4, 5, 4)),
    "SpecialBombBubble": bubble(DARK),
    "SpecialMovableBomb": bomb(DARK, arrow(0, 4, 9, "right")),
    "SpecialFloatButton": button(arrow(0, 0, 16, "up"), TEAL),
    "SpecialPlaceButton": button(plus(), GREEN),
    "SpecialDeliverButton": button(arrow(0, 0, 16, "right"), ORANGE),
    "SpecialDirectionChain": [(arrow(0, 0, 24, "down"), (240, 240, 255, 200))],
    "SpecialDirectionSlider": [(outline(box(0, 0, 12, 28, 6), 4), (240, 240, 255, 200)), (circle(0, 12, 7), WHITE)],
    "SpecialSwapArea": area(CYAN),
    "SpecialDragArea": area(LIME),
    "SpecialLineArea": area(YELLOW),
    "SpecialDefendArea": area(BLUE),
    "SpecialRotationButton": button(cut(ring(0, 0, 12, 5), box(10, -10, 8, 8)), PURPLE),
    "SpecialSmallButton": button(circle(0, 0, 7), PINK),
    "SpecialStoneHot": rock(2, (200, 90, 50)),
    "SpecialTianGou": glossy(circle(0, 0, R), DARK) + [(circle(-9, -4, 5), YELLOW), (circle(9, -4, 5), YELLOW),
                                                        (triangle(0, 12, 6), RED)],
    "SpecialCrystal": crystal(CYAN),
    "SpecialCrystalLock": lock(CYAN),
    "SpecialSeedling": [(box(0, 20, 14, 7, 3), BROWN), (segment(0, 14, 0, -6, 4), GREEN),
                        (ellipse(-9, -10, 10, 6), LIME), (ellipse(9, -14, 10, 6), LIME)],
    "SpecialLightTower": glossy(union(polygon([(-10, 26), (10, 26), (6, -10), (-6, -10)]), circle(0, -16, 9)), YELLOW),
    "BombAttack": bomb(RED, cross(5, 8)),
    "BombGarbage": bomb((110, 92, 70)),
    "Rock1": rock(1),
    "Chain1": chain(1),
    "Rock2": rock(2),
    "Chain2": chain(2),
    "Rock3": rock(3),
    "Chain3": chain(3),
    "IronLock": lock((150, 156, 170)),
    "Tile": floor((120, 150, 200)),
    "Grass": floor((96, 160, 80), union(triangle(-12, 4, 8), triangle(0, -2, 10), triangle(12, 4, 8))),
    "Tower1": tower(1),
    "AttackArea": area(RED),
    "DefendArea": area(BLUE),
    "ClosedArea": floor((90, 90, 104), cross(5, 18)),
    "Stove": floor((110, 70, 60), union(ring(0, 0, 14, 4), ring(0, 0, 6, 3)), ORANGE),
    "FloatPad": floor((80, 170, 190), arrow(0, 0, 14, "up")),
    "SizerSmall": floor((170, 140, 200), circle(0, 0, 6)),
    "SizerLarge": floor((170, 140, 200), circle(0, 0, 16)),
    "Freezer": glossy(box(0, 0, R, R, 6), (170, 220, 250)) + [(cross(4, 18), WHITE), (plus(4, 18), WHITE)],
    "HeatPop": glossy(union(circle(0, 8, 18), triangle(0, -8, 20)), ORANGE, highlight=spot(-6, 4, 5, 4)),
    "HeatAsh": glossy(ellipse(0, 10, R, 14), (100, 96, 96)),
    "Fan": floor((140, 160, 180), union(ellipse(0, -12, 6, 12), ellipse(0, 12, 6, 12),
                                        ellipse(-12, 0, 12, 6), ellipse(12, 0, 12, 6))),
    "Garbage1": garbage(1),
    "Garbage2": garbage(2),
    "Garbage3": garbage(3),
    "Garbage4": garbage(4),
    "ArrowUp": [(arrow(0, 0, 24, "up"), (240, 240, 255, 200))],
    "ArrowDown": [(arrow(0, 0, 24, "down"), (240, 240, 255, 200))],
    "ArrowLeft": [(arrow(0, 0, 24, "left"), (240, 240, 255, 200))],
    "ArrowRight": [(arrow(0, 0, 24, "right"), (240, 240, 255, 200))],
    "Gem1": crystal(RED),
    "Gem2": crystal(GREEN),
    "Gem3": crystal(BLUE),
    "GemLock": lock(PINK),
    "TurnButton": button(cut(ring(0, 0, 12, 5), box(-10, 10, 8, 8)), BLUE),
    "SpringPad": floor((200, 180, 90), union(segment(-14, -8, 14, -8, 3), segment(-14, 0, 14, 0, 3),
                                              segment(-14, 8, 14, 8, 3)), DARK),
    "HeatPopUnder": glossy(union(circle(0, 8, 18), triangle(0, -8, 20)), (220, 90, 40)),
    "DownAsh": floor((110, 104, 100), ellipse(0, 8, 20, 9)),
    "DownFood": food(circle(0, 0, R - 4), TEAL),
    "DownPlaceButton": floor((80, 150, 90), plus(6, 14), WHITE),
    "SampleCloneEmptyNeignborOne": clone_piece(circle(0, 0, 5)),
    "SampleCloneEmptyNeignbor": clone_piece(plus(4, 10)),
    "SampleCloneFoodNeignbor": clone_piece(cross(4, 10)),
    "SampleCloneFoodNeignborOne": clone_piece(ring(0, 0, 7, 3)),
    "SampleCloneEmptyAll4": clone_piece(diamond(0, 0, 9, 9)),
    "SampleCloneEmptyAll8": clone_piece(star(0, 0, 12, 5)),
    "SampleCloneRandom": clone_piece(triangle(0, 2, 10)),
    "SampleSpawnPoint": [(outline(circle(0, 0, 28), 4), (250, 240, 120, 220)), (plus(4, 10), (250, 240, 120, 220))],
    "SampleSwapper": button(union(arrow(-8, 0, 10, "up"), arrow(8, 0, 10, "down")), TEAL),
    "SampleDeliverer": button(union(arrow(0, -8, 10, "right"), arrow(0, 8, 10, "left")), ORANGE),
    "SamplePlant": [(box(0, 18, 16, 9, 3), BROWN), (segment(0, 10, 0, -10, 4), GREEN),
                    (circle(0, -14, 9), PINK), (circle(0, -14, 4), YELLOW)],
    "SampleEggClosed": glossy(ellipse(0, 2, 21, R), (190, 180, 160)) + [(segment(-14, 0, 14, 0, 3), DARK)],
    "SampleEggOpened": food(ellipse(0, 2, 21, R), CREAM) + [(circle(0, 4, 9), YELLOW)],
    "SamplePowerDummy": glossy(star(0, 2, 30, 13), (190, 190, 150)),
    "SampleDonut": glossy(cut(circle(0, 0, R), circle(0, 0, 10)), (220, 160, 110)),
    "SampleRobotBlue": robot(BLUE),
    "SampleRobotRed": robot(RED),
    "SampleStepLife": glossy(union(circle(-10, -6, 12), circle(10, -6, 12), triangle(0, 8, 19)), (236, 70, 110)),
    "Piece_Rock": rock(2),
    "Piece_SpawnA": [(outline(circle(0, 0, 28), 4), (250, 110, 110, 220))],
    "Piece_SpawnB": [(outline(circle(0, 0, 28), 4), (110, 200, 110, 220))],
    "Piece_SpawnC": [(outline(circle(0, 0, 28), 4), (110, 150, 250, 220))],
    "Piece_SpawnD": [(outline(circle(0, 0, 28), 4), (250, 210, 90, 220))],
    "Piece_ArrowRight": [(arrow(0, 0, 24, "right"), (240, 240, 255, 200))],
    "Piece_SliderDown": [(outline(box(0, 0, 12, 28, 6), 4), (240, 240, 255, 200)), (arrow(0, 6, 9, "down"), WHITE)],
    "Piece_Tower1": tower(1),
    "Piece_Tower2": tower(2),
    "Piece_Tower3": tower(3),
    "Piece_AttackArea": area(RED),
    "Piece_DefendArea": area(BLUE),
    "Piece_CrystalRed": crystal(RED),
    "Piece_CrystalLockRed": lock(RED),
    "Piece_Dish": dish(),
    "Piece_Bomb": bomb(DARK),
    "Piece_BombGarbage": bomb((110, 92, 70)),
    "Piece_CloneRandom": clone_piece(triangle(0, 2, 10)),
    "Piece_Cloned": glossy(circle(0, 0, R - 4), (190, 160, 220)),
    "Piece_Boss": glossy(circle(0, 4, R - 1), (200, 40, 60)) + [
        (polygon([(-18, -14), (-18, -28), (-9, -20), (0, -30), (9, -20), (18, -28), (18, -14)]), YELLOW),
        (circle(-9, 4, 4), WHITE), (circle(9, 4, 4), WHITE)],
})


# ---- the scene's effect and head-up display sprites -------------------------

def digit(d):
    """A seven-segment digit, 32 x 48 pixels: white bars with a dark rim,
    clear of the frame's sides so that neighbours never touch ("13" read as
    one closed box). The one is a centred stem with a flag and a foot: the
    segments' lone right-hand bar left a gap before it and closed up on the
    digit after it."""
    hx, hy = 8, 17  # the bars' centre lines
    if d == 1:
        shape = union(segment(0, -hy, 0, hy, 5), segment(0, -hy, -6, -hy + 6, 5), segment(-6, hy, 6, hy, 5))
    else:
        on = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"][d]
        bars = {"a": (-hx, -hy, hx, -hy), "b": (hx, -hy, hx, 0), "c": (hx, 0, hx, hy), "d": (-hx, hy, hx, hy),
                "e": (-hx, 0, -hx, hy), "f": (-hx, -hy, -hx, 0), "g": (-hx, 0, hx, 0)}
        shape = union(*(segment(*bars[k], 5) for k in on))
    return [(lambda x, y: shape(x, y) - 2, DARK), (shape, WHITE)]


def stick():
    """A rod under the pieces the stick holds, with a grip at its foot. Its
    length is the three places every stick of the built-in pack has: the
    pieces hang 0.8 units apart from the origin 15 pixels below the top, the
    third one's foot 181 pixels down, the grip just under it. At its old
    eight units the resting stick ran far below the screen's foot, over the
    hand's middle card."""
    return [(box(0, -10, 6, 90, 4), shade(BROWN, -0.4)), (box(0, -10, 4, 88, 3), (196, 150, 96)),
            (box(0, 88, 10, 16, 5), shade(RED, -0.3)), (box(0, 88, 8, 14, 4), RED),
            (polygon([(-9, -94), (9, -94), (0, -108)]), (220, 220, 230))]


def row_wind():
    layers = []
    for k, y in enumerate((-12, 0, 12)):
        layers.append((segment(-110 + 20 * k, y, 100 - 10 * k, y, 6), (230, 245, 255, 170 - 30 * k)))
    return layers + [(polygon([(100, -20), (126, 0), (100, 20)]), (230, 245, 255, 200))]


def medal(colour, pips):
    layers = [(polygon([(-14, -30), (-4, -30), (4, -6), (-6, -6)]), BLUE),
              (polygon([(14, -30), (4, -30), (-4, -6), (6, -6)]), RED)]
    layers += glossy(circle(0, 8, 20), colour, highlight=spot(-7, 0, 5, 4))
    for k in range(pips):
        layers.append((star(-10 * (pips - 1) + 20 * k, 8, 7, 3), WHITE))
    return layers


def undo_button():
    mark = union(cut(ring(8, 4, 20, 8), box(-14, 12, 14, 14)), polygon([(-26, 6), (-2, 6), (-14, -12)]))
    return glossy(box(0, 0, 68, 43, 18), (80, 120, 200), 4) + [(mark, WHITE)]


def dish_look(marks):
    """A plate seen from above with the dish's reach marked on it."""
    return [(ellipse(0, 0, 30, 26), (240, 240, 236, 200)), (outline(ellipse(0, 0, 30, 26), 2), (150, 150, 160, 220))] + \
        [(mark, (230, 120, 60, 230)) for mark in marks]


def sibling(direction):
    return [(arrow(0, 0, 14, direction), (255, 240, 150, 230))]


def badge(colour, symbol, size=30):
    """A round interface badge with a white symbol on it."""
    return glossy(circle(0, 0, size), colour, 3, spot(-size * 0.35, -size * 0.4, size * 0.25, size * 0.17)) + \
        [(symbol, WHITE)]


def shield():
    return polygon([(0, -20), (17, -13), (15, 4), (0, 20), (-15, 4), (-17, -13)])


def dashed_ring(r, width, dashes):
    """A ring cut into `dashes` arcs by as many spokes (0, 90, 45 degrees...)."""
    spokes = [segment(0, 0, r + width, 0, r * 0.3), segment(0, 0, 0, r + width, r * 0.3)]
    if dashes > 4:
        d = (r + width) / SQRT2
        spokes += [segment(-d, -d, d, d, r * 0.3), segment(-d, d, d, -d, r * 0.3)]
    return cut(ring(0, 0, r, width), union(*spokes))


def minus_one():
    one = union(segment(8, -12, 8, 12, 6), segment(8, -12, 2, -6, 5))
    return union(box(-10, 0, 8, 3), one)


def gear():
    return cut(union(star(0, 0, 30, 22), circle(0, 0, 24)), circle(0, 0, 9))


def percent():
    """The percent sign in the digits' frame, 32 x 48 pixels."""
    shape = union(ring(-7, -11, 5, 4), ring(7, 11, 5, 4), segment(9, -18, -9, 18, 4))
    return [(lambda x, y: shape(x, y) - 2, DARK), (shape, WHITE)]


def slash():
    """The slash between a count and its most, in the digits' frame."""
    shape = segment(9, -18, -9, 18, 4)
    return [(lambda x, y: shape(x, y) - 2, DARK), (shape, WHITE)]


def match_count(count):
    """The match-count badge: the count on an orange disc, with a small plus
    beside the 7 that stands for seven or more."""
    on = {4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc"}[count]
    dx = -5 if count == 7 else 0
    hx, hy = 6, 10
    bars = {"a": (-hx, -hy, hx, -hy), "b": (hx, -hy, hx, 0), "c": (hx, 0, hx, hy), "d": (-hx, hy, hx, hy),
            "e": (-hx, 0, -hx, hy), "f": (-hx, -hy, -hx, 0), "g": (-hx, 0, hx, 0)}
    parts = [segment(ax + dx, ay, bx + dx, by, 4) for ax, ay, bx, by in (bars[k] for k in on)]
    if count == 7:
        parts += [box(12, -7, 5, 1.5), box(12, -7, 1.5, 5)]
    return glossy(circle(0, 0, 29), ORANGE, 3, spot(-10, -12, 7, 5)) + [(union(*parts), WHITE)]


def step_profession(colour, mark):
    """The step counter's profession emblem, one colour and mark each."""
    return glossy(circle(0, 0, 14), colour, 2) + [(mark, WHITE)]


def board_back():
    """The board's own ground: a dark field with a faint grid of cells, over
    the battle's backdrop."""
    colour = (26, 30, 48)
    def grid(x, y):
        gx = abs((x + 64) % 16 - 8)
        gy = abs((y + 64) % 16 - 8)
        return 7.5 - max(gx, gy)
    return [(box(0, 0, 64, 64), colour + (235,)), (grid, shade(colour, 0.12) + (235,))]


def backdrop(colour):
    """The battle's backdrop behind everything: a dim room of one hue,
    lighter towards the top, with warm lanterns glowing in it. The picture
    is stretched over the camera's whole view, so it holds no sharp shape."""
    deep = shade(colour, -0.45)
    lit = tuple(min(255, c * 1.9) for c in colour)
    layers = [(box(0, 0, 72, 108), deep)]
    # Twelve bands, each reaching less far down: the upper bands overlap more.
    for i in range(12):
        reach = 216 - i * 15
        layers.append((box(0, -108 + reach / 2, 72, reach / 2), lit + (18,)))
    for cx, cy, r in ((-44, -80, 13), (-6, -96, 8), (36, -70, 15), (58, -24, 7), (-56, -18, 9), (14, -40, 6)):
        for k, alpha in ((1.0, 14), (0.75, 18), (0.5, 24), (0.28, 40)):
            layers.append((circle(cx, cy, r * k), (255, 196, 120, alpha)))
    return layers


EFFECTS = {
    "Battle/PopStar": (32, 32, [(star(0, 1, 15, 6.5), YELLOW), (star(0, 1, 9, 4), (255, 250, 200))]),
    # A goal star not reached yet: the same star, dark and hollow, so the
    # lit one of a reached threshold stands out beside it.
    "Battle/PopStarEmpty": (32, 32, [(star(0, 1, 15, 6.5), (70, 64, 80, 220)), (star(0, 1, 9, 4), (40, 36, 48, 220))]),
    "Battle/Smoke": (64, 64, [(circle(-10, 6, 14), (230, 230, 236, 150)), (circle(10, 4, 15), (230, 230, 236, 150)),
                              (circle(0, -8, 16), (240, 240, 244, 160))]),
    "Battle/RowWind": (256, 48, row_wind()),
    "Battle/MatchNotice": (96, 48, glossy(box(0, 0, 46, 22, 11), ORANGE, 3) +
                           [(star(-26, 0, 12, 5), WHITE), (star(0, 0, 12, 5), WHITE), (star(26, 0, 12, 5), WHITE)]),
    "Battle/Highlight": (64, 64, [(outline(box(0, 0, 31, 31, 8), 5), (255, 240, 120, 230)),
                                  (box(0, 0, 27, 27, 6), (255, 250, 190, 60))]),
    "Battle/StickTouch": (64, 64, [(ring(0, 0, 24, 5), (255, 255, 255, 220)), (circle(0, 0, 8), (255, 255, 255, 160))]),
    "Battle/SkillAim": (64, 64, [(ring(0, 0, 22, 4), (255, 80, 80, 230)),
                                 (union(box(0, -24, 2, 8), box(0, 24, 2, 8), box(-24, 0, 8, 2), box(24, 0, 8, 2)),
                                  (255, 80, 80, 230))]),
    "Battle/CellBorder": (64, 64, [(outline(box(0, 0, 32, 32, 4), 3), (250, 250, 255, 200))]),
    "Battle/TargetHighLight": (64, 64, [(outline(box(0, 0, 31, 31, 6), 5), (255, 70, 70, 230)),
                                        (box(0, 0, 26, 26, 4), (255, 70, 70, 50))]),
    "Battle/Standard": (64, 64, [(star(0, 0, 30, 12), (255, 236, 140, 200)), (circle(0, 0, 9), (255, 255, 230))]),
    "Battle/Energy": (32, 32, glossy(circle(0, 0, 14), (80, 160, 255), 2, spot(-4, -5, 4, 3))),
    "Battle/LevelClear": (256, 96, glossy(box(0, 0, 124, 40, 16), GREEN, 4) +
                          [(union(segment(-22, 2, -6, 18, 10), segment(-6, 18, 26, -16, 10)), WHITE)]),
    "Battle/RankOne": (64, 64, medal((200, 130, 70), 1)),
    "Battle/RankTwo": (64, 64, medal((190, 196, 206), 2)),
    "Battle/RankThree": (64, 64, medal(YELLOW, 3)),
    "Battle/SiblingUp": (32, 32, sibling("up")),
    "Battle/SiblingDown": (32, 32, sibling("down")),
    "Battle/SiblingLeft": (32, 32, sibling("left")),
    "Battle/SiblingRight": (32, 32, sibling("right")),
    "Battle/Stick": (64, 224, stick()),
    "Battle/UndoButton": (140, 90, undo_button()),
    "Battle/PetFrame": (64, 64, [(box(0, 0, 30, 30, 8), (40, 48, 80, 200)), (outline(box(0, 0, 30, 30, 8), 3), WHITE)]),
    "Battle/PetLight": (64, 64, [(circle(0, 0, 30), (255, 240, 160, 90)), (circle(0, 0, 20), (255, 250, 200, 120))]),
    "Battle/PetLightReady": (64, 64, [(ring(0, 0, 26, 6), (255, 220, 80, 220))]),
    "Battle/BlockingNotice": (64, 64, [(ring(0, 0, 24, 6), (230, 50, 50, 230)),
                                       (segment(-16, 16, 16, -16, 6), (230, 50, 50, 230))]),
    "Battle/TargetNotice": (64, 64, [(ring(0, 0, 26, 4), (255, 230, 90, 230)),
                                     (arrow(0, -14, 10, "down"), (255, 230, 90, 230))]),
    "Battle/MoveNotice": (64, 64, [(union(arrow(0, -20, 8, "up"), arrow(0, 20, 8, "down"),
                                          arrow(-20, 0, 8, "left"), arrow(20, 0, 8, "right")), (150, 230, 255, 230))]),
    "Battle/DishHorizontal": (64, 64, dish_look([segment(-22, 0, 22, 0, 5)])),
    "Battle/DishVertical": (64, 64, dish_look([segment(0, -22, 0, 22, 5)])),
    "Battle/DishAround": (64, 64, dish_look([ring(0, 0, 14, 5)])),
    "Battle/DishAction": (64, 64, [(ring(0, 0, 26, 5), (255, 250, 220, 200)), (ring(0, 0, 14, 3), (255, 250, 220, 150))]),
    "Battle/BlastEffect": (64, 64, [(star(0, 0, 30, 14), (255, 150, 40, 170)), (circle(0, 0, 10), (255, 230, 150, 220))]),
    "Battle/RainbowHalo": (64, 64, [(ring(0, 0, 28, 3), (255, 80, 80, 200)), (ring(0, 0, 24, 3), (255, 220, 60, 200)),
                                    (ring(0, 0, 20, 3), (80, 220, 100, 200)), (ring(0, 0, 16, 3), (80, 140, 255, 200))]),
    "Battle/PowerLight": (64, 64, [(circle(0, 0, 30), (255, 230, 120, 80)), (circle(0, 0, 20), (255, 240, 170, 110))]),
    "Battle/Spark": (16, 16, [(circle(0, 0, 6), (255, 250, 220, 230))]),
    "Battle/WrapIce": (64, 64, [(box(0, 0, 30, 30, 8), (170, 220, 255, 120)),
                                (outline(box(0, 0, 30, 30, 8), 3), (220, 245, 255, 220)),
                                (segment(-16, -8, -4, -20, 3), (255, 255, 255, 200))]),
    "Battle/Explode": (64, 64, [(star(0, 0, 31, 10), (255, 90, 40, 200)), (star(0, 0, 18, 7), (255, 220, 120, 230))]),
    "Battle/BlastBG": (128, 128, [(box(0, 0, 62, 62, 16), (255, 200, 120, 70))]),
    "Battle/BlastBGRainbow": (128, 128, [(box(0, 0, 62, 62, 16), (200, 150, 255, 70)),
                                         (outline(box(0, 0, 62, 62, 16), 4), (255, 255, 255, 120))]),
    "Battle/AttackAreaCreate": (64, 64, [(ring(0, 0, 26, 5), (240, 80, 60, 220)), (circle(0, 0, 8), (240, 80, 60, 160))]),
    "Battle/DefendAreaCreate": (64, 64, [(ring(0, 0, 26, 5), (70, 130, 240, 220)), (circle(0, 0, 8), (70, 130, 240, 160))]),
    "Battle/BuffHighlight": (64, 64, [(ring(0, 0, 27, 4), (120, 240, 120, 220))]),
    # The head-up display's own: its bars, counters, stick indicators,
    # banners, the dimming layer, its two buttons and the goal panel's parts.
    "Battle/HudBar": (448, 96, [(box(0, 0, 223, 47, 18), (30, 36, 64, 200)),
                                (outline(box(0, 0, 223, 47, 18), 3), (120, 140, 200, 220))]),
    "Battle/ProgressBar": (256, 16, [(box(0, 0, 127, 7, 7), (20, 24, 40, 200)),
                                     (box(0, 0, 124, 4, 4), (250, 208, 56, 120))]),
    "Battle/StepIcon": (48, 48, glossy(circle(0, 0, 22), BLUE, 3) + [(arrow(0, 0, 13, "up"), WHITE)]),
    "Battle/ShieldIcon": (48, 48, glossy(shield(), TEAL, 3) + [(plus(4, 8), WHITE)]),
    "Battle/StickIcon": (48, 48, [(segment(0, -20, 0, 22, 5), (196, 150, 96)), (circle(0, -12, 7), RED),
                                  (circle(0, 2, 7), GREEN), (circle(0, 16, 7), ORANGE)]),
    "Battle/DownRing": (96, 96, [(ring(0, 0, 42, 6), WHITE)]),
    "Battle/PierceHint": (64, 64, [(ring(0, 0, 26, 4), (255, 255, 255, 220)), (arrow(0, -2, 14, "up"), WHITE)]),
    "Battle/PopIndicator": (64, 64, badge(ORANGE, star(0, 1, 16, 7))),
    "Battle/FullIndicator": (64, 64, badge(RED, union(box(0, -6, 4, 12, 2), circle(0, 14, 4)))),
    "Battle/FinishIndicator": (64, 64, badge(GREEN, arrow(0, 0, 16, "down"))),
    "Battle/BuffAttackIndicator": (64, 64, badge(PURPLE, union(arrow(-9, 0, 10, "up"), arrow(9, 0, 10, "up")))),
    "Battle/ComboFlash": (96, 48, glossy(box(0, 0, 46, 22, 11), PINK, 3) +
                          [(star(-18, 0, 13, 5), WHITE), (star(18, 0, 13, 5), WHITE)]),
    "Battle/Mascot": (64, 64, glossy(circle(0, 2, 28), YELLOW, 3) + [
        (circle(-10, -4, 4), DARK), (circle(10, -4, 4), DARK), (cut(ring(0, 4, 12, 4), box(0, -6, 16, 10)), DARK)]),
    "Battle/Rotator": (96, 96, [(dashed_ring(40, 5, 8), (255, 240, 150, 200))]),
    "Battle/AutoFillClosed": (64, 32, [(box(0, 0, 31, 15, 6), (60, 60, 76, 200)), (cross(4, 10), (250, 90, 90))]),
    "Battle/ReduceOneStep": (96, 48, glossy(box(0, 0, 46, 22, 11), RED, 3) + [(minus_one(), WHITE)]),
    "Battle/BlackScreen": (16, 16, [(box(0, 0, 8, 8), WHITE)]),
    "Battle/SettingButton": (80, 80, glossy(box(0, 0, 38, 38, 14), (80, 120, 200), 4) +
                             [(lambda x, y: gear()(x * 1.3, y * 1.3) / 1.3, WHITE)]),
    "Battle/ReplaySpeedButton": (120, 64, glossy(box(0, 0, 58, 30, 14), (80, 120, 200), 4) +
                                 [(polygon([(-38, -13), (-38, 13), (-20, 0)]), WHITE)]),
    "Battle/StepNeutral": (32, 32, step_profession(GREY, circle(0, 0, 5))),
    "Battle/StepCooking": (32, 32, step_profession(ORANGE, union(box(0, 2, 7, 3, 2), box(0, -4, 2, 4)))),
    "Battle/StepWarrior": (32, 32, step_profession(RED, segment(-6, 6, 6, -6, 3))),
    "Battle/StepEnergy": (32, 32, step_profession(YELLOW, polygon([(2, -9), (-6, 2), (0, 2), (-2, 9), (6, -2),
                                                                    (0, -2)]))),
    "Battle/StepSpell": (32, 32, step_profession(PURPLE, star(0, 1, 8, 3.5))),
    "Battle/StepPotion": (32, 32, step_profession(GREEN, union(circle(0, 3, 6), box(0, -5, 2.5, 4)))),
    "Battle/TowerIcon": (48, 48, glossy(union(box(0, 6, 12, 12, 2), box(0, -10, 8, 6, 1)), (180, 150, 120), 3)),
    "Battle/MatchCount4": (64, 64, match_count(4)),
    "Battle/MatchCount5": (64, 64, match_count(5)),
    "Battle/MatchCount6": (64, 64, match_count(6)),
    "Battle/MatchCount7": (64, 64, match_count(7)),
    "Battle/ComboWord": (96, 40, glossy(box(0, 0, 46, 18, 9), PINK, 3) +
                         [(star(-22, 0, 11, 4.5), WHITE), (star(0, 0, 11, 4.5), WHITE), (star(22, 0, 11, 4.5), WHITE)]),
    "Battle/Background1": (144, 216, backdrop((34, 42, 68))),
    "Battle/Background2": (144, 216, backdrop((36, 58, 46))),
    "Battle/Background3": (144, 216, backdrop((62, 42, 54))),
    "Battle/BoardBack": (128, 128, board_back()),
    "Battle/GoalFinish": (32, 32, [(union(segment(-9, 1, -3, 8, 5), segment(-3, 8, 10, -8, 5)), (90, 220, 90))]),
    "Battle/GoalBackGround": (288, 80, [(box(0, 0, 143, 39, 16), (30, 36, 64, 220)),
                                        (outline(box(0, 0, 143, 39, 16), 3), (250, 208, 56, 220))]),
}

# Where a sprite's own point sits, when not at its middle. The stick's
# pieces hang from its origin, the first centred half a unit right and
# down; the rod runs under them from a little above the first.
PIVOTS = {"Battle/Stick": [0.0, 0.933]}


# A sprite's file: its family as a short lower-case prefix, then its own
# name, the rules' two long key prefixes shortened ("Piece_" to "P_",
# "Special" to "S_"; the rules have kinds both with and without them, as
# "ArrowRight" and "Piece_ArrowRight", so they are shortened, not dropped).
FAMILY_PREFIX = {"Pieces": "kind", "Battle": "battle", "Digits": "digit"}
KEY_PREFIX = (("Piece_", "P_"), ("Special", "S_"))


def file_name(sprite):
    family, _, own = sprite.partition("/")
    if family == "Pieces":
        for long, short in KEY_PREFIX:
            if own.startswith(long):
                own = short + own[len(long):]
    return "art/%s_%s.png" % (FAMILY_PREFIX[family], own)


def build():
    """Every file of the pack, by path relative to it."""
    files = {}
    manifest = []

    def add(name, width, height, layers, ppu=64):
        path = file_name(name)
        if path in files:
            raise SystemExit("two sprites would share the file " + path)
        files[path] = png_bytes(width, height, painter(width, height, layers))
        entry = {"name": name, "file": path, "pixelsPerUnit": ppu}
        if name in PIVOTS:
            entry["pivot"] = PIVOTS[name]
        manifest.append(entry)

    add("Pieces/Piece_Miss", S, S, miss())
    for key in sorted(PIECES):
        add("Pieces/" + key, S, S, PIECES[key])
    for name in sorted(EFFECTS):
        width, height, layers = EFFECTS[name]
        add(name, width, height, layers)
    for d in range(10):
        add("Digits/%d" % d, 32, 48, digit(d))
    add("Digits/Percent", 32, 48, percent())
    add("Digits/Slash", 32, 48, slash())
    pack = {"format": 1, "name": "battle", "sprites": manifest}
    files["pack.json"] = (json.dumps(pack, indent=1, sort_keys=False) + "\n").encode()
    return files


def main(argv):
    check = "--check" in argv[1:]
    files = build()
    art = os.path.join(HERE, "art")
    stray = sorted(f for f in (os.listdir(art) if os.path.isdir(art) else [])
                   if "art/" + f not in files)
    differ = []
    for path, data in sorted(files.items()):
        full = os.path.join(HERE, path)
        try:
            with open(full, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if same:
            continue
        differ.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    if check:
        for path in differ:
            print("battle pack: %s differs from what generate.py writes" % path)
        for f in stray:
            print("battle pack: art/%s is not written by generate.py" % f)
        if differ or stray:
            return 1
        print("battle pack: %d files as generate.py writes them" % len(files))
        return 0
    for f in stray:
        os.remove(os.path.join(art, f))
    print("battle pack: %d files, %d rewritten, %d stray removed" % (len(files), len(differ), len(stray)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
