#!/usr/bin/env python3
"""Checks the packs' marks as they are stored: every badge, disc and mark
drawn on a clear ground lies whole inside its sprite (no ink on any of its
four edges, which is where a picture drawn for a larger sprite is cut off),
the round ones centred in it, every advert mark is a play triangle pointing right, and the six profession
pictures differ from each other in each pack that draws them.

Exits 0 when every mark holds, else prints each fault and exits 1."""
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The sprites drawn as a mark on a clear ground, by name prefix.
MARKS = ("SkillIcons/", "AbilityIcons/", "Professions/", "CardDialogs/ShareIcon_", "CardDialogs/ProfessionChosen",
         "UI/Icon_", "MainUI/Profession", "MainUI/Advert", "Island/Stars")
# The marks drawn round the sprite's centre: their ink's box is centred in
# the sprite (a picture drawn for another size sits in a corner).
CENTRED = ("SkillIcons/", "AbilityIcons/", "Professions/", "CardDialogs/ShareIcon_", "CardDialogs/ProfessionChosen",
           "MainUI/Profession", "Island/Stars")
# How far the ink's centre may lie from the sprite's, in pixels.
CENTRE_SLACK = 1.5
# The advert marks: a coloured screen with a light play triangle on it.
ADVERTS = ("UI/Icon_Ad", "MainUI/Advert", "CardDialogs/ShareIcon_Ad")
# Each pack's six profession pictures, by profession value.
PROFESSIONS = {"ui": ["Professions/" + n for n in ("Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion")],
               "mainui": ["MainUI/Profession%d" % i for i in range(6)]}


def decode(path):
    """(width, height, rows of RGBA tuples) of an 8-bit PNG."""
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        size, = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("%s: not an 8-bit RGB or RGBA picture" % path)
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, p = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        prev = line
    return width, height, rows


def edge_faults(name, width, height, rows):
    sides = {"top": rows[0], "bottom": rows[height - 1], "left": [r[0] for r in rows],
             "right": [r[width - 1] for r in rows]}
    return ["%s: its picture runs into the sprite's %s edge" % (name, side)
            for side, pixels in sides.items() if any(p[3] for p in pixels)]


def centre_faults(name, width, height, rows):
    ink = [(x, y) for y in range(height) for x in range(width) if rows[y][x][3]]
    if not ink:
        return []
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    cx, cy = (min(xs) + max(xs) + 1) / 2, (min(ys) + max(ys) + 1) / 2
    if abs(cx - width / 2) > CENTRE_SLACK or abs(cy - height / 2) > CENTRE_SLACK:
        return ["%s: its picture's centre (%.1f, %.1f) is off the sprite's (%.1f, %.1f)"
                % (name, cx, cy, width / 2, height / 2)]
    return []


def light(p):
    return p[3] > 128 and min(p[:3]) >= 200


def advert_faults(name, width, height, rows):
    """The light mark's columns narrow from its left end to its right: a
    triangle whose flat side is on the left points right."""
    heights = [sum(1 for y in range(height) if light(rows[y][x])) for x in range(width)]
    columns = [h for h in heights if h]
    if len(columns) < 3:
        return ["%s: no play mark drawn" % name]
    if not (columns[0] > columns[-1] and all(a >= b for a, b in zip(columns, columns[1:]))):
        return ["%s: its play mark does not point right (column heights %s)" % (name, columns)]
    return []


def main():
    faults, seen = [], set()
    for pack in sorted(os.listdir(HERE)):
        manifest = os.path.join(HERE, pack, "pack.json")
        if not os.path.isfile(manifest):
            continue
        pictures = {}
        for sprite in json.load(open(manifest)).get("sprites", []):
            name, path = sprite["name"], os.path.join(HERE, pack, sprite["file"])
            if not name.startswith(MARKS) or not path.endswith(".png"):
                continue
            seen.add(name)
            width, height, rows = decode(path)
            pictures[name] = rows
            faults += edge_faults(name, width, height, rows)
            if name.startswith(CENTRED):
                faults += centre_faults(name, width, height, rows)
            if name in ADVERTS:
                faults += advert_faults(name, width, height, rows)
        for names in PROFESSIONS.get(pack, []), :
            for i, a in enumerate(names):
                for b in names[i + 1:]:
                    if a in pictures and b in pictures and pictures[a] == pictures[b]:
                        faults.append("%s and %s: the same picture for two professions" % (a, b))
    for name in ADVERTS + tuple(n for ns in PROFESSIONS.values() for n in ns):
        if name not in seen:
            faults.append("%s: not in any pack" % name)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
