#!/usr/bin/env python3
"""Writes a card picture for every pet of the built-in pack into the cards
pack, coloured by the pet's rarity with a face of its own, and lists it in
pack.json under both names a pet goes by: "PetCard/<key>" and
"PetCard/<data id>" (the rules' caches name pets by data id), the card
back, a picture for each currency card, and the hotpot card of each
rarity ("Hotpot/Hotpot.Hotpot_<N|R|SR|SSR>", the picture a quest's or a
reward's hotpot of a rarity shows). Standard library only; --check compares
instead of writing and fails on a difference."""
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BUILTIN = os.path.normpath(os.path.join(HERE, "..", "builtin", "data.json"))
RARE_COLOURS = {"Normal": (120, 170, 110), "Rare": (90, 140, 220), "Epic": (170, 100, 210), "Legend": (235, 170, 60)}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def pets():
    found = []

    def walk(o, table):
        if isinstance(o, dict):
            table = o.get("TableId", table)
            for c in o.get("Component") or []:
                if isinstance(c, dict) and c.get("@type") == "Vavovi.Model.PetInfo":
                    found.append((o["Key"], "%s.%s" % (table, o.get("LocalId")), c.get("Rare", "Normal")))
            for v in o.values():
                walk(v, table)
        elif isinstance(o, list):
            for v in o:
                walk(v, table)

    with open(BUILTIN, encoding="utf-8") as f:
        walk(json.load(f), "")
    return found


def picture(key, rare):
    base = RARE_COLOURS.get(rare, RARE_COLOURS["Normal"])
    # A face of its own: the key's letters place the eyes and the mouth.
    seed = sum(ord(c) * (i + 1) for i, c in enumerate(key))
    eye = 14 + seed % 8
    mouth = 40 + (seed // 8) % 6

    def pixel(x, y):
        dx, dy = x - 32, y - 34
        if dx * dx + dy * dy > 26 * 26:
            return (0, 0, 0, 0)
        if (abs(x - (32 - eye // 2 - 4)) < 3 or abs(x - (32 + eye // 2 + 4)) < 3) and abs(y - 28) < 3:
            return (30, 25, 20, 255)
        if abs(y - mouth) < 2 and abs(dx) < 8:
            return (60, 30, 25, 255)
        shade = 1.0 - (dx + dy) / 120.0
        return (min(255, int(base[0] * shade)), min(255, int(base[1] * shade)), min(255, int(base[2] * shade)), 255)

    return png(64, 64, pixel)


def card_back():
    """The back a hidden card shows: a warm frame round a lattice of
    skewers, so a face-down card reads as a card and not as a hole."""
    def pixel(x, y):
        if x < 3 or y < 3 or x > 60 or y > 60:
            return (235, 190, 90, 255)
        if x < 6 or y < 6 or x > 57 or y > 57:
            return (110, 45, 35, 255)
        if (x + y) % 12 < 2 or (x - y) % 12 < 2:
            return (200, 120, 60, 255)
        if abs(x - 32) + abs(y - 32) < 9:
            return (240, 215, 140, 255)
        return (150, 60, 45, 255)

    return png(64, 64, pixel)


def finger():
    """The tutorial's pointing hand: a finger reaching up and left from a
    fist, its tip at the picture's top left corner, which the finger is
    placed on. Skin with a dark rim and a white halo, so it reads on the
    dark board and on light windows alike."""
    root = 2 ** 0.5

    def inside(along, across, grow):
        # The finger: a capsule along the diagonal from the tip.
        t = min(max(along, 11.0), 38.0)
        if (along - t) ** 2 + across ** 2 <= (6.5 + grow) ** 2:
            return True
        # The fist, with the thumb folded along its upper side.
        if ((along - 54) / (15 + grow)) ** 2 + (across / (14 + grow)) ** 2 <= 1:
            return True
        t = min(max(along, 40.0), 50.0)
        return (along - t) ** 2 + (across + 12) ** 2 <= (5 + grow) ** 2

    def pixel(x, y):
        along, across = (x + y + 1) / root, (x - y) / root
        if inside(along, across, 0):
            # The nail near the tip, and a knuckle line across the fist.
            if 8 <= along <= 16 and abs(across + 1.5) <= 2.5:
                return (255, 240, 235, 255)
            if abs(along - 50) <= 0.8 and across > -8:
                return (150, 95, 70, 255)
            shade = 1.05 - (along + across) / 260.0
            return (min(255, int(250 * shade)), min(255, int(210 * shade)), min(255, int(170 * shade)), 255)
        if inside(along, across, 2.5):
            return (80, 45, 30, 255)
        if inside(along, across, 4.5):
            return (255, 255, 255, 235)
        return (0, 0, 0, 0)

    return png(64, 64, pixel)


# Each currency card's look: a shape and a colour, so a reward or a price
# reads at a glance.
CURRENCY_LOOKS = {
    "Gold": ("coin", (240, 195, 55)), "Experience": ("gem", (120, 210, 120)), "Vitality": ("heart", (225, 70, 80)),
    "Diamond": ("gem", (90, 200, 240)), "Star": ("star", (250, 225, 80)), "Ring": ("ring", (205, 205, 225)),
    "Rank": ("star", (210, 130, 60)), "Wasabi": ("drop", (120, 190, 70)), "Ketchup": ("drop", (210, 50, 40)),
    "Beer": ("drop", (230, 170, 50)), "Sala": ("drop", (170, 220, 120)), "SoySauce": ("drop", (110, 60, 35)),
    "Jam": ("drop", (150, 60, 150)), "BlackIronCoin": ("coin", (95, 95, 105)),
}


def currency_picture(shape, colour):
    def inside(dx, dy):
        if shape == "coin":
            return dx * dx + dy * dy <= 22 * 22
        if shape == "ring":
            return 12 * 12 <= dx * dx + dy * dy <= 22 * 22
        if shape == "gem":
            return abs(dx) + abs(dy) <= 24
        if shape == "star":
            return abs(dx) + abs(dy) <= 24 and (abs(dx) <= 6 or abs(dy) <= 6 or abs(dx) + abs(dy) <= 14)
        if shape == "heart":
            return ((dx + 10) ** 2 + (dy + 6) ** 2 <= 121 or (dx - 10) ** 2 + (dy + 6) ** 2 <= 121 or
                    (dy >= -6 and abs(dx) <= 21 - (dy + 6) * 21 // 26))
        # A drop: round below, pointed above.
        return dx * dx + (dy - 6) ** 2 <= 16 * 16 or (-24 <= dy <= 6 and abs(dx) * 30 <= (dy + 24) * 16)

    def pixel(x, y):
        dx, dy = x - 32, y - 32
        if not inside(dx, dy):
            return (0, 0, 0, 0)
        # Lit from the top left, with a darker rim.
        rim = not inside(dx - 3, dy) or not inside(dx + 3, dy) or not inside(dx, dy - 3) or not inside(dx, dy + 3)
        shade = 0.7 if rim else 1.1 - (dx + dy) / 110.0
        return tuple(min(255, int(c * shade)) for c in colour) + (255,)

    return png(64, 64, pixel)


# A hotpot card's rarity key, its rarity's colour and the number of gems on
# its rim: the colour tells the rarities apart at a glance, the gems where
# colour alone does not.
HOTPOT_RARITIES = (("N", "Normal", 1), ("R", "Rare", 2), ("SR", "Epic", 3), ("SSR", "Legend", 4))


def hotpot_picture(rare, gems):
    """A hotpot card: a pot of broth over a framed card of the rarity's
    colour, steam above the pot, and the rarity's gems along the foot."""
    ground = RARE_COLOURS[rare]
    frame = tuple(max(0, c - 70) for c in ground)
    pot, rim, broth, steam, gem = (70, 60, 60), (40, 32, 30), (215, 90, 45), (245, 245, 250), (255, 240, 150)

    def pixel(x, y):
        if x < 3 or y < 3 or x > 60 or y > 60:
            return frame + (255,)
        u, v = (x - 31.5) / 22.0, (y - 34.0) / 22.0
        # The gems, in a row centred along the foot.
        for i in range(gems):
            gx = 32 + (i - (gems - 1) / 2.0) * 11
            if abs(x - gx) + abs(y - 54) <= 4:
                return gem + (255,)
        # The broth's surface, then the pot's body below it, with handles.
        if abs(v + 0.05) <= 0.12 and abs(u) <= 0.95:
            return broth + (255,) if abs(u) <= 0.85 and abs(v + 0.05) <= 0.07 else rim + (255,)
        if 0.07 < v <= 0.85 and u * u + ((v - 0.07) / 0.8) ** 2 <= 0.9:
            shade = 1.15 - 0.4 * (v - 0.07)
            return tuple(min(255, int(c * shade)) for c in pot) + (255,)
        if 0.05 < v <= 0.3 and 0.95 <= abs(u) <= 1.15:
            return rim + (255,)
        # Three wisps of steam rising from the broth.
        for sx in (-0.45, 0.0, 0.45):
            if -0.95 <= v < -0.2 and abs(u - sx - 0.08 * ((int((v + 1) * 10) % 2) * 2 - 1)) <= 0.07:
                return steam + (220,)
        shade = 1.0 - (x + y - 64) / 200.0
        return tuple(min(255, int(c * shade)) for c in ground) + (255,)

    return png(64, 64, pixel)


def outputs():
    manifest_path = os.path.join(HERE, "pack.json")
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    files = {}
    names = {s["name"] for s in manifest["sprites"]}
    for key, data_id, rare in pets():
        rel = "art/PetCard_" + key + ".png"
        files[os.path.join(HERE, rel)] = picture(key, rare)
        for name in ("PetCard/" + key, "PetCard/" + data_id):
            if name not in names:
                manifest["sprites"].append({"name": name, "file": rel})
                names.add(name)
    for key, rare, gems in HOTPOT_RARITIES:
        rel = "art/Hotpot_Hotpot_Hotpot_" + key + ".png"
        files[os.path.join(HERE, rel)] = hotpot_picture(rare, gems)
        sprite = "Hotpot/Hotpot.Hotpot_" + key
        if sprite not in names:
            manifest["sprites"].append({"name": sprite, "file": rel})
            names.add(sprite)
    files[os.path.join(HERE, "art", "CardBack.png")] = card_back()
    files[os.path.join(HERE, "art", "Finger.png")] = finger()
    for template in manifest["templates"]:
        name = template["name"]
        if not name.startswith("CurrencyCard/") or name[len("CurrencyCard/"):] not in CURRENCY_LOOKS:
            continue
        currency = name[len("CurrencyCard/"):]
        rel = "art/Currency_" + currency + ".png"
        files[os.path.join(HERE, rel)] = currency_picture(*CURRENCY_LOOKS[currency])
        sprite = "CurrencyCardArt/" + currency
        if sprite not in names:
            manifest["sprites"].append({"name": sprite, "file": rel})
            names.add(sprite)
        for child in template["object"]["children"]:
            if child["name"] == "Card":
                for component in child["components"]:
                    if component["type"] == "Image":
                        component["sprite"] = sprite
    files[manifest_path] = (json.dumps(manifest, indent=1) + "\n").encode()
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in sorted(outputs().items()):
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(os.path.relpath(path, HERE))
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("stale: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
