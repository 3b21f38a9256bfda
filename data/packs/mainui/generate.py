#!/usr/bin/env python3
"""Writes the main screen's art pack and its scene: plain icons for the
header (gold, diamond, vitality, settings) and the navigation bar (one per
page position, the marker), ten digits for the diamond counter, and
data/scenes/MainUI.json, the "MainUI" scene that shows them.

Run it from anywhere; it rewrites the files it owns. `--check` writes
nothing and exits 1 when a file differs from what it would write.

Standard library only, and the same bytes on every machine: the shapes use
only + - * / comparisons, and the PNGs hold stored (uncompressed) deflate
blocks, so no compressor's version can change them (zlib gives only the
checksums)."""
import json
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import home_art  # noqa: E402
import tab_items  # noqa: E402
import card_items  # noqa: E402
import guild_windows  # noqa: E402
import guild_items  # noqa: E402
import island_items  # noqa: E402
import level_list  # noqa: E402
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import layout_rules  # noqa: E402
import scene_schema  # noqa: E402
# The battle's windows this screen shows (the level condition's).
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "battle"))
import main_screen_windows  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.normpath(os.path.join(HERE, "..", "..", "scenes", "MainUI.json"))

# ---- PNG ---------------------------------------------------------------------


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def stored_zlib(raw):
    out = bytearray(b"\x78\x01")
    pos = 0
    while True:
        block = raw[pos:pos + 65535]
        pos += len(block)
        final = 1 if pos >= len(raw) else 0
        out.append(final)
        out += struct.pack("<HH", len(block), 0xFFFF ^ len(block))
        out += block
        if final:
            break
    out += struct.pack(">I", zlib.adler32(raw) & 0xFFFFFFFF)
    return bytes(out)


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y down."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", stored_zlib(bytes(raw))) + chunk(b"IEND", b"")


# ---- shapes (centre-relative, unit square -1..1) -------------------------------

CLEAR = (0, 0, 0, 0)


def in_circle(u, v, r):
    return u * u + v * v <= r * r


def icon(size, inside):
    """inside(u, v) -> colour or None, with u, v in -1..1 at pixel centres."""
    def pixel(x, y):
        u = (2 * x + 1) / size - 1
        v = 1 - (2 * y + 1) / size
        c = inside(u, v)
        return c if c else CLEAR
    return png(size, size, pixel)


def wide_icon(width, height, inside):
    """An icon wider than high: inside(u, v) with v in -1..1 and u in
    -width/height..width/height, so a shape keeps its aspect."""
    def pixel(x, y):
        u = (2 * x + 1 - width) / height
        v = 1 - (2 * y + 1) / height
        c = inside(u, v)
        return c if c else CLEAR
    return png(width, height, pixel)


def gold(u, v):
    if in_circle(u, v, 0.55):
        return (250, 214, 60, 255)
    if in_circle(u, v, 0.9):
        return (214, 158, 20, 255)
    return None


def diamond(u, v):
    if abs(u) + abs(v) <= 0.9:
        return (120, 230, 250, 255) if v > 0 else (40, 170, 220, 255)
    return None


def vitality(u, v):
    # Two lobes over a point: a heart from circles and a triangle.
    if in_circle(u + 0.38, v - 0.3, 0.42) or in_circle(u - 0.38, v - 0.3, 0.42):
        return (240, 70, 80, 255)
    if v <= 0.3 and v >= -0.85 and abs(u) <= (v + 0.85) * 0.7:
        return (240, 70, 80, 255)
    return None


def settings(u, v):
    r2 = u * u + v * v
    if r2 <= 0.3 * 0.3:
        return None
    if r2 <= 0.62 * 0.62:
        return (200, 200, 210, 255)
    # Teeth on the axes and diagonals.
    if r2 <= 0.9 * 0.9 and (abs(u) <= 0.16 or abs(v) <= 0.16 or abs(abs(u) - abs(v)) <= 0.22):
        return (200, 200, 210, 255)
    return None


def guild(u, v):
    # A shield: a box above, a point below.
    if abs(u) <= 0.7 and 0.0 <= v <= 0.8:
        return (110, 140, 230, 255)
    if v < 0.0 and abs(u) <= 0.7 * (v + 0.9) / 0.9:
        return (110, 140, 230, 255)
    return None


def card(u, v):
    if abs(u) <= 0.55 and abs(v) <= 0.8:
        if abs(u) <= 0.42 and abs(v) <= 0.67:
            return (250, 240, 220, 255)
        return (200, 120, 60, 255)
    return None


def home(u, v):
    if abs(u) <= 0.55 and -0.8 <= v <= 0.1:
        return (240, 200, 140, 255) if not (abs(u) <= 0.15 and v <= -0.3) else (140, 90, 50, 255)
    if 0.1 < v <= 0.85 and abs(u) <= 0.8 * (0.85 - v) / 0.75:
        return (210, 70, 60, 255)
    return None


def shop(u, v):
    if abs(u) <= 0.65 and -0.8 <= v <= 0.3:
        return (90, 190, 110, 255)
    # The handle: a ring above the bag.
    r2 = u * u + (v - 0.3) * (v - 0.3)
    if 0.3 * 0.3 <= r2 <= 0.45 * 0.45 and v > 0.3:
        return (60, 140, 80, 255)
    return None


def empty(u, v):
    for cu in (-0.5, 0.0, 0.5):
        if in_circle(u - cu, v, 0.14):
            return (170, 170, 170, 255)
    return None


def level(u, v):
    # An island with a flag.
    if v <= -0.3 and in_circle(u, v + 0.3, 0.85) and v >= -0.75:
        return (230, 200, 120, 255)
    if abs(u + 0.1) <= 0.05 and -0.3 < v <= 0.85:
        return (120, 80, 50, 255)
    # The flag: a triangle from the pole's top pointing right.
    if -0.05 <= u <= 0.55 and abs(v - 0.65) * 3 <= 0.55 - u:
        return (230, 60, 60, 255)
    return None


def marker(u, v):
    if abs(v) <= 0.25 and abs(u) <= 0.95:
        return (255, 230, 120, 255)
    return None


def blank(u, v):
    return (255, 255, 255, 255)


def near_segment(u, v, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= width * width


def check(u, v):
    # A white tick on a green disc: a claimed reward.
    if near_segment(u, v, (-0.45, 0.0), (-0.1, -0.35), 0.13) or near_segment(u, v, (-0.1, -0.35), (0.5, 0.4), 0.13):
        return (255, 255, 255, 255)
    if in_circle(u, v, 0.9):
        return (70, 180, 90, 255)
    return None


# Seven segments: a, b, c, d, e, f, g.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def digit_art(ch):
    """A digit's frame and its pixels, (width, height, pixel(x, y)).
    data/packs/check_digits.py reads them to hold every pair of digits
    apart at the advances the main screen's number groups use."""
    w, h = 16, 24
    on = SEGMENTS[ch]
    if ch == "1":
        # The segments' one, a lone bar at the right, reads as "|" beside
        # "Lv": this one has a stem in the middle, a flag and a foot.
        def one(x, y):
            stem = 7 <= x < 10 and 1 <= y < h - 1
            flag = x >= 3 and y < 8 and 0 <= (9 - x) - (y - 1) < 3
            foot = 3 <= x < 13 and y >= h - 3
            return (255, 255, 255, 255) if stem or flag or foot else CLEAR
        return w, h, one

    # The ink keeps two clear columns on each side: the groups lay the
    # frames edge to edge, and strokes to the frame's edge ran "10" into
    # one box.
    left, right = 2, w - 2

    def pixel(x, y):
        # Strokes three pixels wide, so that the upright ones survive the
        # small sizes the rows draw them at ("4" read as "-" with thinner).
        t = 3
        lit = False
        if "a" in on and y < t and left + 1 <= x < right - 1: lit = True
        if "g" in on and h // 2 - 1 <= y < h // 2 + 2 and left + 1 <= x < right - 1: lit = True
        if "d" in on and y >= h - t and left + 1 <= x < right - 1: lit = True
        if "f" in on and left <= x < left + t and 1 <= y < h // 2: lit = True
        if "b" in on and right - t <= x < right and 1 <= y < h // 2: lit = True
        if "e" in on and left <= x < left + t and h // 2 <= y < h - 1: lit = True
        if "c" in on and right - t <= x < right and h // 2 <= y < h - 1: lit = True
        return (255, 255, 255, 255) if lit else CLEAR
    return w, h, pixel


def digit(ch):
    return png(*digit_art(ch))


def percent_glyph():
    # Two small rings and the slash between them, on the digits' grid.
    w, h = 16, 24

    def pixel(x, y):
        ring = lambda cx, cy: 1 <= max(abs(x - cx), abs(y - cy)) <= 2  # noqa: E731
        if ring(3, 4) or ring(12, 19):
            return (255, 255, 255, 255)
        if 2 <= y < h - 2 and abs((w - 1 - x) - (y - 2) * (w - 1) / (h - 5)) <= 1.2:
            return (255, 255, 255, 255)
        return CLEAR
    return png(w, h, pixel)


def question_glyph():
    # A hook, its stem and a dot, on the digits' grid and with their strokes.
    w, h = 16, 24
    left, right, t = 2, w - 2, 3

    def pixel(x, y):
        lit = False
        if y < t and left + 1 <= x < right - 1: lit = True
        if right - t <= x < right and 1 <= y < h // 2: lit = True
        if h // 2 - 1 <= y < h // 2 + 2 and w // 2 - 1 <= x < right - 1: lit = True
        if w // 2 - 1 <= x < w // 2 + 2 and h // 2 <= y < h - 7: lit = True
        if w // 2 - 1 <= x < w // 2 + 2 and h - 4 <= y < h - 1: lit = True
        return (255, 255, 255, 255) if lit else CLEAR
    return png(w, h, pixel)


# The digits' other glyphs: a character without one draws the space, which
# without a sprite of its own would be a white block.
SYMBOLS = {"SymbolPercent": ("MainUI/DigitPercent", "digit_percent.png", percent_glyph),
           "SymbolSpace": ("MainUI/DigitSpace", "digit_space.png", lambda: png(16, 24, lambda x, y: CLEAR)),
           "Question": ("MainUI/DigitQuestion", "digit_question.png", question_glyph)}


ICONS = [
    ("MainUI/Gold", "gold.png", gold), ("MainUI/Diamond", "diamond.png", diamond),
    ("MainUI/Vitality", "vitality.png", vitality), ("MainUI/Settings", "settings.png", settings),
    ("MainUI/Guild", "guild.png", guild), ("MainUI/Card", "card.png", card), ("MainUI/Home", "home.png", home),
    ("MainUI/Shop", "shop.png", shop), ("MainUI/Empty", "empty.png", empty), ("MainUI/Level", "level.png", level),
    ("MainUI/Marker", "marker.png", marker), ("MainUI/White", "white.png", blank),
    ("MainUI/Check", "check.png", check),
]


def art_files():
    files = {}
    icons = ICONS + card_items.ICONS
    for _, name, shape in icons:
        files[os.path.join("art", name)] = icon(48, shape)
    for ch in "0123456789":
        files[os.path.join("art", "digit_" + ch + ".png")] = digit(ch)
    for sprite, file, make in SYMBOLS.values():
        files[os.path.join("art", file)] = make()
    for sprite, name, shape in home_art.shapes():
        files[os.path.join("art", name)] = (wide_icon(*home_art.STARS_SIZE, shape) if sprite.startswith("Island/Stars")
                                            else icon(48, shape))
    sprites = [{"name": n, "file": "art/" + f, "pixelsPerUnit": 48} for n, f, _ in icons + home_art.shapes()]
    sprites += [{"name": "MainUI/Digit" + ch, "file": "art/digit_" + ch + ".png", "pixelsPerUnit": 24}
                for ch in "0123456789"]
    sprites += [{"name": sprite, "file": "art/" + file, "pixelsPerUnit": 24} for sprite, file, _ in SYMBOLS.values()]
    for name, (w, h, pixel) in sorted(level_list.SPRITES.items()):
        file = name.replace("/", "_") + ".png"
        files[os.path.join("art", file)] = png(w, h, pixel)
        sprites.append({"name": name, "file": "art/" + file})
    templates = dict(card_items.TEMPLATES, **guild_items.TEMPLATES)
    templates.update(guild_windows.TEMPLATES)
    templates.update(main_screen_windows.TEMPLATES)
    templates.update(level_list.TEMPLATES)
    manifest = {"format": 1, "name": "mainui", "sprites": sprites,
                "templates": [{"name": n, "object": templates[n]} for n in sorted(templates)]}
    files["pack.json"] = (json.dumps(manifest, indent=1) + "\n").encode()
    return files


# ---- the scene -------------------------------------------------------------------

# Strip positions: 0 guild, 1 card, 2 home, 3 shop, 4 castle, 5 level. The
# castle (the kitchen ladder) and the island map are sub-pages of home:
# their buttons, and a swipe that ends on the castle's position, open them
# over home; their positions' pages are only passed on the way. The
# strip's PageWidth is 720 and it starts at position 2, so position i sits
# at x = -(i - 2) * 720 inside the strip: swiping left (the strip moving to
# lower x) brings the card page in from the right.
PAGES = [("GuildPage", "Guild", "MainUI/Guild", [0.20, 0.24, 0.40]),
         ("CardPage", "Cards", "MainUI/Card", [0.36, 0.24, 0.18]),
         ("HomePage", "Home", "MainUI/Home", [0.16, 0.34, 0.30]),
         ("ShopPage", "Shop", "MainUI/Shop", [0.18, 0.32, 0.20]),
         ("EmptyPage", "Kitchen", "Castle/1", [0.22, 0.22, 0.24]),
         ("LevelPage", "Islands", "MainUI/Level", [0.14, 0.28, 0.42])]
# The bar's buttons follow the strip: position 0 on the right, 5 on the
# left, so the first button's x is the marker's upper bound.
BUTTON_X = [300, 180, 60, -60, -180, -300]
# The sauces, by the currency names of their pictures and fly targets.
SAUCES = ["Wasabi", "Ketchup", "Beer", "Sala", "SoySauce", "Jam"]
# The strip's pages and the bar's marker are one geometry: the strip moves
# the marker by its offset times BarWidth / (the travel per page x the page
# count, layout_rules.json) from the start page's place, so the bar's width
# is what carries one page's width onto one button's spacing, and the
# buttons' marker places count from the start page's button.
PAGE_WIDTH = 720
START_PAGE = 2
BUTTON_SPACING = BUTTON_X[0] - BUTTON_X[1]
BAR_WIDTH = BUTTON_SPACING * layout_rules.NAVI_TRAVEL_PER_PAGE * len(BUTTON_X) / PAGE_WIDTH
ICON_MOVE_X = [x - BUTTON_X[START_PAGE] for x in BUTTON_X]
DIGITS = card_items.DIGITS
# The home page's tabs; tab_items.LISTS_AT keeps the lists' holders the same
# 250 under them.
TABS_Y = tab_items.LISTS_AT[1] - 250


def rect(**kw):
    return kw


def text(value, size, align="MiddleCenter", color=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


# The bars' heights (header() and navi_bar()), and the band between them
# that the shop's column shows in.
HEADER_H = 120
NAVI_BAR_H = 140
# The banners of the ui pack (reward_dialogs.py): the quest banner's height,
# the key event panel's, and how far that panel rests below its host.
QUEST_BANNER_H = 110
KEY_EVENT_H = 260
KEY_EVENT_DROP = 300
BANNER_GAP = 10
SHOP_VIEW = "ShopView"
# Every canvas of the scene scales with the screen and keeps the whole
# 720x1280 box on it: on a phone longer than 9:16 the width decides (and
# the camera's band is then the reference's own 720x1080 canvas, scaled),
# on a wider screen the height, as matching the height does. Matching the
# height alone cut the header and two navigation buttons off a 21:9 phone.
SCALER = {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280], "screenMatchMode": "Expand"}


def header():
    H = "Canvas/MainUI/Header/"
    return {
        "name": "Header",
        "rect": rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], size=[0, HEADER_H], position=[0, 0]),
        # Opaque, as the navigation bar: the pages scroll under both.
        "components": [image(color=[0.08, 0.09, 0.14, 1]),
                       {"type": "Gui_HeaderBehavior", "GoldBtn": H + "GoldBtn", "DiamondBtn": H + "DiamondBtn",
                        "SettingBtn": H + "SettingBtn", "GoldBar": H + "GoldBar", "DiamondText": H + "DiamondText"}],
        "children": [
            {"name": "GoldIcon", "rect": rect(position=[-310, -10], size=[56, 56]),
             "components": [image("MainUI/Gold")]},
            {"name": "GoldBar", "rect": rect(position=[-190, -10], size=[170, 36]),
             "components": [image(color=[0.2, 0.16, 0.06, 1]), {"type": "ProgressBarComponent"},
                            {"type": "ProgressBarParts", "Slider": H + "GoldBar/Fill", "PercentTxt": H + "GoldBar/Caption"}],
             "children": [
                 {"name": "Fill", "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                  "components": [image("MainUI/White", color=[0.95, 0.72, 0.15, 1], imageType="Filled",
                                       fillMethod="Horizontal", fillAmount=0)]},
                 {"name": "Caption", "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                  "components": [text("", 26)]}]},
            {"name": "GoldBtn", "rect": rect(position=[-85, -10], size=[40, 40]),
             "components": [image(color=[0.3, 0.7, 0.3, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Plus", "rect": rect(size=[40, 40]), "components": [text("+", 30)]}]},
            {"name": "DiamondIcon", "rect": rect(position=[-20, -10], size=[52, 52]),
             "components": [image("MainUI/Diamond")]},
            {"name": "DiamondText", "rect": rect(position=[20, -10], size=[100, 30]),
             "components": [dict({"type": "DigiImageGroup", "ImageSample": "Templates/DigitGlyph", "Width": 18,
                                  "AlignMode": "Left"}, **DIGITS)]},
            {"name": "DiamondBtn", "rect": rect(position=[120, -10], size=[40, 40]),
             "components": [image(color=[0.3, 0.7, 0.3, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Plus", "rect": rect(size=[40, 40]), "components": [text("+", 30)]}]},
            {"name": "Vitality", "rect": rect(position=[220, -10], size=[150, 56]),
             "components": [{"type": "Gui_VitalityBehavior", "Progress": H + "Vitality/Bar",
                             "RecoverButton": H + "Vitality/RecoverButton"}],
             "children": [
                 {"name": "Icon", "rect": rect(position=[-58, 0], size=[48, 48]), "components": [image("MainUI/Vitality")]},
                 {"name": "Bar", "rect": rect(position=[20, 0], size=[110, 32]),
                  "components": [image(color=[0.25, 0.08, 0.1, 1]), {"type": "ProgressBarComponent"},
                                 {"type": "ProgressBarParts", "Slider": H + "Vitality/Bar/Fill",
                                  "PercentTxt": H + "Vitality/Bar/Caption"}],
                  "children": [
                      {"name": "Fill", "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                       "components": [image("MainUI/White", color=[0.9, 0.3, 0.35, 1], imageType="Filled",
                                            fillMethod="Horizontal", fillAmount=0)]},
                      {"name": "Caption", "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                       "components": [text("", 24)]}]},
                 # A rewarded advert refills the vitality: the advert's mark.
                 {"name": "RecoverButton", "active": False, "rect": rect(position=[60, -34], size=[36, 36]),
                  "components": [image("MainUI/Advert", raycast=True), {"type": "Button"}]}]},
            # A strip of small counters' marks along the top edge: where the
            # experience, rings and sauces a reward brings fly to.
            {"name": "CharacterLevel", "rect": rect(position=[-330, 44], size=[24, 24]),
             "components": [image("Currency/Experience")]},
            {"name": "RingText", "rect": rect(position=[-296, 44], size=[24, 24]),
             "components": [image("Currency/Ring")]}]
            + [{"name": sauce, "rect": rect(position=[-262 + 34 * i, 44], size=[24, 24]),
                "components": [image("Currency/" + sauce)]} for i, sauce in enumerate(SAUCES)] + [
            {"name": "SettingBtn", "rect": rect(position=[325, -10], size=[52, 52]),
             "components": [image("MainUI/Settings", raycast=True), {"type": "Button"}]},
            # The rewards' currency flight takes its place here.
            {"name": "CurrencyFlyEffect", "rect": rect(size=[0, 0])}]}


def navi_bar():
    N = "Canvas/MainUI/NaviBar/"
    buttons = []
    for i, (_, title, sprite, _) in enumerate(PAGES):
        buttons.append({
            "name": "Button%d" % i,
            "rect": rect(position=[BUTTON_X[i], 0], size=[116, 120]),
            "components": [image(color=[0, 0, 0, 0.01], raycast=True), {"type": "Button"},
                           {"type": "NaviBarPageButton", "Page": i},
                           {"type": "Gui_NaviBarItemBehavior", "IconMoveX": ICON_MOVE_X[i],
                            "Image": N + "Button%d/Icon" % i, "Tips": N + "Button%d/Tips" % i}],
            "children": [
                {"name": "Icon", "rect": rect(position=[0, 0], size=[64, 64]), "components": [image(sprite)]},
                {"name": "Title", "rect": rect(position=[0, -44], size=[116, 26]), "components": [text(title, 20)]},
                {"name": "Tips", "active": False, "rect": rect(position=[36, 36], size=[20, 20]),
                 "components": [image(color=[0.9, 0.2, 0.2, 1])]}]})
    return {
        "name": "NaviBar",
        "rect": rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[0, NAVI_BAR_H], position=[0, 0]),
        "components": [image(color=[0.08, 0.09, 0.14, 1], raycast=True),
                       {"type": "Gui_NaviBarBehavior", "NaviBarItems": [N + "Button%d" % i for i in range(6)],
                        "SelectIcon": N + "MarkerTrack/Marker", "SelectIconScale": [1.25, 1.25, 1],
                        "NormalIconScale": [1, 1, 1], "SelectIconY": 14, "NormalIconY": 0, "BarWidth": BAR_WIDTH}],
        "children": [{"name": "MarkerTrack", "rect": rect(position=[BUTTON_X[START_PAGE], -58], size=[0, 0]),
                      "children": [{"name": "Marker", "rect": rect(position=[0, 0], size=[100, 16]),
                                    "components": [image("MainUI/Marker")]}]}] + buttons}


def home_page():
    # One column, read from the top. The page opens scrolled 250 towards
    # the hotpots, which leaves y 170 to -650 between the header and the
    # navigation bar: the name row, the castle with the four cats beside
    # it, the level bar, Play and Battle, the stoves, the hotpot slots and
    # the tabs all stand in that band, the lists right below the tabs.
    # What has no room in a row of its own stands at the side of one: the
    # defence button and the rank beside the name, the islands button and
    # the ship beside the level bar (seen whether or not the page opened
    # scrolled), the season cat, the raid's entry and the protection bar
    # beside the hotpot slots. (tab_items.py and
    # home_items.py place the cats, lists, stoves and hotpot slots.)
    # The home page's widgets: the player's name
    # and rank, the castle, the character level, the level Play goes on
    # with, the ship, the battle button with its price, the four tabs and
    # the list block under them. The holders of the stoves, hotpot and cat
    # slots and of the four tab lists stay empty here: the groups are
    # dropped into them. The island button opens the map over the page.
    P = "Canvas/MainUI/Pages/Strip/HomePage/"
    T = P + "Tabs/"
    L = P + "BattleList/"
    behaviour = {"type": "Gui_PageHomeBehavior", "UserName": P + "UserName", "RankText": P + "RankText",
                 "LevelText": P + "LevelText", "PlayBtn": P + "PlayBtn", "PlayerInfoBtn": P + "PlayerInfoBtn",
                 "RankIcon": P + "RankIcon", "RankTipBtn": P + "RankIcon", "Castle": P + "Castle",
                 "CharacterLevelBar": P + "CharacterLevelBar", "CharactorLvTips": P + "CharacterLevelBar",
                 "ShipBtn": P + "ShipHolder/ShipBtn", "ChallengeBtn": P + "ChallengeBtn",
                 "ChallengeUnlockNotice": P + "ChallengeUnlockNotice",
                 "BattleGoldIcon": P + "ChallengeBtn/GoldIcon", "BattleGoldText": P + "ChallengeBtn/GoldText",
                 "ProtectBar": P + "ProtectBar", "ProtectText": P + "ProtectBar/Text",
                 "FunctionBtn": P + "FunctionBtn", "DefenseGroup": P + "DefenseGroup",
                 "EmptyAeraBtn": P + "EmptyAeraBtn", "DefenseSetupButton": P + "DefenseSetupButton",
                 "HotpotToggleGroup": P + "HotpotToggleGroup",
                 "SeasonBtn": T + "SeasonBtn", "BattleStateBtn": T + "BattleStateBtn",
                 "TVBattleStateBtn": T + "TVBattleStateBtn", "MailButton": T + "MailButton",
                 "NewIcon": T + "MailButton/NewIcon",
                 "BattleList": P + "BattleList", "BattleEmpty": L + "BattleEmpty",
                 "BattleEmptyLabel": L + "BattleEmpty",
                 "SeasonStates": P + "SeasonStates", "BattleStates": P + "BattleStates",
                 "TVBattleStates": P + "TVBattleStates", "MailStates": P + "MailStates",
                 "StoveSlots": P + "StoveSlots", "HotpotSlots": P + "HotpotSlots", "CatSlots": P + "CatSlots",
                 "IslandBtn": P + "IslandBtn", "LevelIslandPage": "Canvas/MainUI/Pages/Strip/LevelIsland",
                 "CastlePage": "Canvas/MainUI/Pages/Strip/CastlePage",
                 "TopBar": "Canvas/MainUI/Header", "BottomBar": "Canvas/MainUI/NaviBar", "PageBox": P[:-1],
                 "OpenLevelDuration": 0.3}

    def button(name, position, size, caption, colour, caption_size=30, key=None, **extra):
        return dict({"name": name, "rect": rect(position=position, size=size),
                     "components": [image(color=colour, raycast=True), {"type": "Button"}],
                     "children": [{"name": "Caption", "rect": rect(size=size),
                                   "components": [text(caption, caption_size, color=[0.15, 0.08, 0.02, 1])] +
                                   captions.binding(caption, key)}]},
                    **extra)

    def tab(name, x, caption, on=False):
        return {"name": name, "rect": rect(position=[x, 0], size=[164, 60]),
                "components": [image(color=[0.12, 0.2, 0.22, 1], raycast=True),
                               {"type": "Toggle", "isOn": on, "graphic": T + name + "/On", "group": T[:-1]}],
                "children": [{"name": "On", "active": on, "rect": rect(size=[164, 60]),
                              "components": [image(color=[0.3, 0.55, 0.5, 1])]},
                             {"name": "Caption", "rect": rect(size=[164, 60]), "components": [text(caption, 26)]}]}

    def holder(name, position, size=None):
        return {"name": name, "rect": rect(position=position, size=size or [0, 0])}

    mail = tab("MailButton", 255, "Mail")
    mail["children"].append({"name": "NewIcon", "active": False, "rect": rect(position=[66, 22], size=[18, 18]),
                             "components": [image(color=[0.9, 0.2, 0.2, 1])]})
    children = [
        # Under everything else: a tap on no widget closes an open hotpot
        # menu.
        {"name": "EmptyAeraBtn", "rect": rect(size=[720, 1280]),
         "components": [image(color=[1, 1, 1, 0], raycast=True), {"type": "Button"}]},
        {"name": "UserName", "rect": rect(position=[0, 148], size=[300, 44]),
         "components": [tab_items.fitted(text("", 36, color=[1, 0.95, 0.8, 1]))]},
        # The player's name opens the player's own card.
        {"name": "PlayerInfoBtn", "rect": rect(position=[0, 148], size=[300, 44]),
         "components": [image(color=[1, 1, 1, 0], raycast=True), {"type": "Button"}]},
        {"name": "RankIcon", "rect": rect(position=[175, 148], size=[40, 40]),
         "components": [image("Rank/1", raycast=True), {"type": "TooltipTrigger", "text": ""}]},
        {"name": "RankText", "rect": rect(position=[245, 148], size=[100, 40]),
         "components": [text("", 28, align="MiddleLeft", color=[0.85, 0.9, 1, 1])]},
        # The player's protection from attacks: what it is over the time it
        # has left.
        {"name": "ProtectBar", "active": False, "rect": rect(position=[-270, -412], size=[170, 56]),
         "components": [image(color=[0.2, 0.4, 0.7, 0.9])],
         "children": [{"name": "Caption", "rect": rect(position=[0, 14], size=[170, 24]),
                       "components": [text("Protected for", 18, color=[0.85, 0.92, 1, 1])]},
                      {"name": "Text", "rect": rect(position=[0, -12], size=[170, 28]), "components": [text("", 22)]}]},
        {"name": "Castle", "rect": rect(position=[0, 45], size=[150, 150]),
         "components": [image("Castle/1", raycast=True), {"type": "Button"}]},
        {"name": "ShipHolder", "rect": rect(position=[290, -5], size=[0, 0]),
         "children": [{"name": "ShipBtn", "rect": rect(position=[0, -65], size=[96, 64]),
                       "components": [image("MainUI/Ship", raycast=True), {"type": "Button"}]}]},
        {"name": "CharacterLevelBar", "rect": rect(position=[0, -50], size=[300, 30]),
         "components": [image(color=[0.1, 0.14, 0.2, 1], raycast=True), {"type": "ProgressBarComponent"},
                        {"type": "ProgressBarParts", "Slider": P + "CharacterLevelBar/Fill",
                         "PercentTxt": P + "CharacterLevelBar/Caption"},
                        {"type": "TooltipTrigger", "text": ""}],
         "children": [
             {"name": "Fill", "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
              "components": [image("MainUI/White", color=[0.35, 0.8, 0.4, 1], imageType="Filled",
                                   fillMethod="Horizontal", fillAmount=0)]},
             # The level reads as one ("Lv 7", 等级 7): the word ends left of
             # the bar's middle and the number the code writes starts right
             # of it.
             {"name": "LevelCaption", "rect": rect(position=[-76, 0], size=[140, 30]),
              "components": [text("Lv", 24, align="MiddleRight")]},
             {"name": "Caption", "rect": rect(position=[76, 0], size=[140, 30]),
              "components": [text("", 24, align="MiddleLeft")]}]},
        {"name": "LevelText", "rect": rect(position=[0, -88], size=[300, 40]),
         "components": [text("", 32)]},
        {"name": "PlayBtn", "rect": rect(position=[-170, -158], size=[300, 80]),
         "components": [image(color=[0.95, 0.62, 0.12, 1], raycast=True), {"type": "Button"}],
         "children": [{"name": "Caption", "rect": rect(size=[300, 80]),
                       "components": [text("Play", 52, color=[0.25, 0.1, 0.02, 1])]}]},
        {"name": "ChallengeUnlockNotice", "active": False, "rect": rect(position=[0, -215], size=[500, 36]),
         "components": [text("Battles open at a higher level", 26, color=[1, 0.85, 0.5, 1])]},
        button("ChallengeBtn", [170, -158], [300, 80], "Battle", [0.85, 0.35, 0.3, 1], 36),
        # The caption stands right of the picture, between it and the bar.
        {"name": "IslandBtn", "rect": rect(position=[-310, -70], size=[70, 70]),
         "components": [image("MainUI/Level", raycast=True), {"type": "Button"}],
         "children": [{"name": "Caption", "rect": rect(position=[95, 0], size=[110, 30]),
                       "components": [text("Islands", 24, align="MiddleLeft")]}]},
        # The black-iron raid's entry, right of the hotpot slots: it shows itself
        # only once the activity is open for the player.
        {"name": "BlackIronEntry", "rect": rect(position=[270, -520], size=[120, 56]),
         "components": [{"type": "BlackIronActivityButton", "LevelButton": P + "BlackIronEntry/Button"}],
         "children": [button("Button", [0, 0], [120, 56], "Iron raid", [0.55, 0.6, 0.7, 1], 24)]},
        {"name": "FunctionBtn", "active": False, "rect": rect(position=[300, 300], size=[70, 40]),
         "components": [image(color=[0.5, 0.5, 0.5, 1], raycast=True), {"type": "Button"}],
         "children": [{"name": "Caption", "rect": rect(size=[70, 40]), "components": [text("Dev", 22)]}]},
        holder("DefenseGroup", [0, 0]),
        # The defence setup: the protection cat's window.
        button("DefenseSetupButton", [-275, 148], [130, 44], "Defence", [0.45, 0.6, 0.85, 1], 22),
        {"name": "Tabs", "rect": rect(position=[0, TABS_Y], size=[680, 60]),
         "components": [{"type": "ToggleGroup", "allowSwitchOff": False}],
         "children": [tab("SeasonBtn", -255, "Season", on=True), tab("BattleStateBtn", -85, "Battles"),
                      tab("TVBattleStateBtn", 85, "Replays"), mail]},
        {"name": "BattleList", "rect": rect(position=[0, TABS_Y - 35], size=[680, 0]),
         "components": [{"type": "Gui_SpanBehavior", "Width": 680, "Height": 300}],
         "children": [{"name": "BattleEmpty", "active": False, "rect": rect(position=[0, -60], size=[600, 40]),
                       "components": [text("", 26, color=[0.8, 0.85, 0.9, 1])]}]}]
    challenge = next(c for c in children if c["name"] == "ChallengeBtn")
    challenge["children"] += [
        {"name": "GoldIcon", "rect": rect(position=[-120, 0], size=[40, 40]), "components": [image("MainUI/Gold")]},
        {"name": "GoldText", "rect": rect(position=[80, 0], size=[90, 30]),
         "components": [dict({"type": "DigiImageGroup", "ImageSample": "Templates/DigitGlyph", "Width": 18,
                              "AlignMode": "Left"}, **DIGITS)]}]
    challenge["children"][0]["rect"] = rect(position=[-30, 0], size=[140, 80])
    return behaviour, children


# The main levels the built-in pack holds (data/packs/builtin/generate.py):
# 30 in three series of ten; the map lays each series over the same ten
# places, so only the current series shows.
MAIN_LEVEL_COUNT = 30
ISLAND_SPACING = 210
# Where the ship docks, below an island's middle.
ISLAND_DOCK_Y = -20


def level_island():
    # The island map over the home page's place in the strip: a sea, the
    # scrolling content (the islands, the ship, its home, the locators and
    # the hovercraft) and the back button. The page is hidden until the
    # home page opens it.
    I = "Canvas/MainUI/Pages/Strip/LevelIsland/"
    C = I + "Content/"
    islands = []
    # The series follow one another up the map, each the next ten islands:
    # the ship left at a series' last island has the next series' first
    # island just above it.
    for i in range(MAIN_LEVEL_COUNT):
        x = -150 if i % 2 == 0 else 150
        y = -380 + ISLAND_SPACING * i
        P = C + "Islands/Island%d/" % (i + 1)
        islands.append({
            # Islands without a record keep their state: the first series
            # shows until the player's records say otherwise.
            "name": "Island%d" % (i + 1), "active": i < 10, "rect": rect(position=[x, y], size=[150, 150]),
            "components": [{"type": "Gui_LevelIslandItemBehavior", "StarBox": P + "StarBox", "LevelButton": P + "LevelButton",
                            "Light": P + "Light", "Lock": P + "Lock", "ShipPosition": P + "ShipPosition",
                            "LevelNumber": P + "LevelNumber", "DiamondTips": I + "Templates/DiamondTips"}],
            "children": [
                {"name": "Light", "rect": rect(size=[190, 190]), "components": [image("Island/Light")]},
                {"name": "LevelButton", "rect": rect(size=[140, 140]),
                 "components": [image("Island/Normal", raycast=True), {"type": "Button"},
                                {"type": "IndexedImage", "currentSprite": 1,
                                 "sprites": ["Island/Cleared", "Island/Normal", "Island/Tower", "Island/Boss",
                                             "Island/Flag"]}]},
                {"name": "StarBox", "active": False, "rect": rect(position=[0, -78], size=list(home_art.STARS_SIZE)),
                 "components": [image("Island/Stars0"),
                                {"type": "IndexedImage", "currentSprite": 0,
                                 "sprites": ["Island/Stars%d" % k for k in range(4)]}]},
                {"name": "Lock", "active": False, "rect": rect(position=[44, 40], size=[44, 44]),
                 "components": [image("Island/Lock")]},
                {"name": "LevelNumber", "active": False, "rect": rect(position=[0, 0], size=[40, 26]),
                 "components": [dict({"type": "DigiImageGroup", "ImageSample": "Templates/DigitGlyph", "Width": 18},
                                     **DIGITS)]},
                {"name": "ShipPosition", "rect": rect(position=[-90 if x > 0 else 90, ISLAND_DOCK_Y], size=[0, 0])}]})
    # The map scrolls until its top, 200 above the last island, stands at
    # the header's lower edge (y 460 of the content at rest), and at least
    # as far as the scroll to the ship at the last island's dock goes, so
    # that a drag from there does not jump back.
    last = -380 + ISLAND_SPACING * (MAIN_LEVEL_COUNT - 1)
    top = last + 200
    lowest = -max(top - 460, last + ISLAND_DOCK_Y)
    return {
        "name": "LevelIsland", "active": False, "rect": rect(position=[0, -40], size=[720, 1280]),
        "components": [image(color=[0.16, 0.42, 0.62, 1]),
                       {"type": "Gui_LevelIslandPageBehavior", "ButtonBack": I + "ButtonBack",
                        "LevelItemSpace": C + "Islands", "HomeShipPosition": C + "HomeShipPosition",
                        "Ship": C + "Ship", "Locators": C + "Locators", "Hovercraft": C + "Hovercraft",
                        "MainLevelObject": C[:-1], "TopBar": "Canvas/MainUI/Header"}],
        "children": [
            {"name": "Content", "rect": rect(size=[720, 1280]),
             "components": [{"type": "LevelScreenDragPageComponent", "UpDirection": True, "MaxY": lowest},
                            {"type": "LevelScreenDragComponent", "Pages": [C[:-1]],
                             "MainHideButton": "Templates/MainHideButton"}],
             "children": [
                 {"name": "Islands", "rect": rect(size=[0, 0]), "children": islands},
                 # The ship's home, above the view's lower edge once the
                 # navigation bar has slid away.
                 {"name": "HomeShipPosition", "rect": rect(position=[0, -440], size=[0, 0])},
                 {"name": "Ship", "rect": rect(position=[0, -440], size=[96, 64]), "components": [image("MainUI/Ship")]},
                 {"name": "Locators", "rect": rect(size=[0, 0])},
                 {"name": "Hovercraft", "active": False, "rect": rect(size=[60, 40]),
                  "components": [image("MainUI/Ship", color=[0.8, 0.9, 1, 1])]}]},
            # The map scrolls under the button: it keeps to the strip left
            # of every island's button (the quest and resource islands reach
            # x -250, the main islands -220), so it never covers one.
            {"name": "ButtonBack", "rect": rect(position=[-304, 380], size=[96, 64]),
             "components": [image(color=[0.95, 0.62, 0.12, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Caption", "rect": rect(size=[96, 64]),
                           "components": [text("Back", 30, color=[0.25, 0.1, 0.02, 1])]}]},
            {"name": "Templates", "active": False, "rect": rect(size=[0, 0]),
             "children": [{"name": "DiamondTips", "rect": rect(size=[110, 44]),
                           "components": [image(color=[0.1, 0.1, 0.15, 0.85])],
                           "children": [
                               {"name": "Bar", "rect": rect(position=[0, -14], size=[100, 10]),
                                "components": [image("MainUI/White", color=[0.95, 0.8, 0.2, 1], imageType="Filled",
                                                     fillMethod="Horizontal", fillAmount=0)]},
                               {"name": "Icon", "rect": rect(position=[-36, 6], size=[26, 26]),
                                "components": [image("MainUI/Gold")]},
                               {"name": "Value", "rect": rect(position=[14, 6], size=[70, 26]),
                                "components": [text("", 22)]}]}]}]}


# The castles' page's view in the page's own units (see castle_page) and
# its title row's height.
CASTLE_VIEW_TOP = 588
CASTLE_VIEW_FOOT = -492
CASTLE_TITLE_H = 108


def castle_page():
    # The rank page over the home page's place in the strip: the castles of
    # the twelve character levels in a column the finger scrolls, and the
    # back button. The page is hidden until the castle on the home page is
    # tapped.
    #
    # The page stands 48 below the strip's middle, and the main canvas shows
    # y 540 to -540 of it (the camera's 3:2 view; the bars leave while the
    # page is open), so the view is page y 588 to -492: the title row keeps
    # to its top, and the column shows only in the list's own rectangle
    # below the row, down to the view's foot.
    K = "Canvas/MainUI/Pages/Strip/CastlePage/"
    top = CASTLE_VIEW_TOP
    title_y = top - CASTLE_TITLE_H // 2
    list_top = top - CASTLE_TITLE_H
    return {
        "name": "CastlePage", "active": False, "rect": rect(position=[0, -48], size=[720, 1280]),
        "components": [image(color=[0.2, 0.17, 0.26, 1]),
                       {"type": "Gui_PageCastleBehavior", "Container": K + "Scroller/Container",
                        "ButtonBack": K + "ButtonBack", "CastleObject": K + "Scroller"}],
        "children": [
            # The list's rectangle, which clips the column: the finger's
            # scroll is the drag component's, so the area itself moves
            # nothing.
            {"name": "ListView", "rect": rect(position=[0, (list_top + CASTLE_VIEW_FOOT) // 2],
                                              size=[720, list_top - CASTLE_VIEW_FOOT])},
            # The scroller rests where the player's own castle is scrolled
            # to (its place 135 above the castle's), so the first castle
            # starts at the list's top as every scrolled-to castle does.
            {"name": "Scroller", "rect": rect(position=[0, 135], size=[720, 1280]),
             "components": [{"type": "LevelScreenDragPageComponent", "UpDirection": False, "MaxY": 4200,
                             "MinY": 0},
                            {"type": "LevelScreenDragComponent", "Pages": [K + "Scroller"],
                             "MainHideButton": "Templates/MainHideButton"},
                            {"type": "ScrollArea", "viewport": K + "ListView", "horizontal": False,
                             "vertical": False}],
             # The first castle starts below the title row (a castle's
             # place is its panel's top).
             "children": [{"name": "Container", "rect": rect(position=[0, list_top - 140], size=[0, 0])}]},
            {"name": "TitleBar", "rect": rect(position=[0, title_y], size=[720, CASTLE_TITLE_H]),
             "components": [image(color=[0.2, 0.17, 0.26, 1])]},
            {"name": "Title", "rect": rect(position=[0, title_y], size=[400, 60]),
             "components": [text("Kitchens", 40)]},
            {"name": "ButtonBack", "rect": rect(position=[-280, title_y], size=[130, 64]),
             "components": [image(color=[0.95, 0.62, 0.12, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Caption", "rect": rect(size=[130, 64]),
                           "components": [text("Back", 30, color=[0.25, 0.1, 0.02, 1])]}]}]}


# The home page's top rest, its own place on the strip: its first row (the
# defence button and the player's name, from y 170) stands 20 under the
# header there. The page scrolls from it down to the hotpots' rest at 250
# (the GUI module's move) and on to its foot.
HOME_TOP_Y = 230


def strip():
    S = "Canvas/MainUI/Pages/Strip/"
    pages = []
    for i, (name, title, sprite, colour) in enumerate(PAGES):
        # The home page's top rest shows its first row under the header:
        # the navigation bar names the page, so it has no title of its own
        # in the band above that row.
        children = [] if name == "HomePage" else [{"name": "Title", "rect": rect(position=[0, 380], size=[600, 60]),
                                                   "components": [text(title, 44)]}]
        # Nor an emblem: its castle is the page's picture, and an emblem
        # behind it reached up under the header at the top rest, where the
        # header cut its roof off.
        if title and name != "HomePage":
            children.append({"name": "Emblem", "rect": rect(position=[0, 120], size=[240, 240]),
                             "components": [image(sprite, color=[1, 1, 1, 0.35])]})
        extra = [home_page()] if name == "HomePage" else []
        if name == "CardPage":
            behaviours, page_children = card_items.card_page(S + name + "/")
            children, extra = page_children, [(b, []) for b in behaviours]
        elif name == "ShopPage":
            behaviours, page_children = card_items.shop_page(S + name + "/")
            # The column runs past the page's own rectangle: scrolled to its
            # foot, the page's colour goes on under the last rows down to the
            # navigation bar instead of a bare band.
            below = card_items.SHOP_SCROLL - 220
            backdrop = {"name": "Backdrop", "rect": rect(position=[0, -640 - below / 2], size=[720, below]),
                        "components": [image(color=colour + [1])]}
            # The column shows only between the header and the navigation
            # bar: what scrolls under a bar is neither drawn nor tapped there.
            layout = next(c for c in page_children if c["name"] == "Layout")
            layout.setdefault("components", []).append(
                {"type": "ScrollArea", "viewport": "Canvas/MainUI/Pages/" + SHOP_VIEW, "horizontal": False,
                 "vertical": False})
            children, extra = [backdrop] + page_children, [(b, []) for b in behaviours]
        elif name == "GuildPage":
            behaviours, page_children = guild_items.guild_page(S + name + "/")
            children, extra = page_children, [(b, []) for b in behaviours]
        scroll = card_items.SHOP_SCROLL if name == "ShopPage" else 0
        top = HOME_TOP_Y if name == "HomePage" else 0
        pages.append({"name": name, "rect": rect(position=[-(i - START_PAGE) * PAGE_WIDTH, top], size=[720, 1280]),
                      "components": [image(color=colour + [1]), {"type": "ScreenDragPageComponent", "MaxY": scroll}]
                      + [b for b, _ in extra],
                      "children": children + [c for _, cs in extra for c in cs]})
    return {
        "name": "Pages",
        "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        "children": [{
            "name": "Strip",
            "rect": rect(size=[720, 1280]),
            "components": [{"type": "ScreenDragComponent", "PageWidth": PAGE_WIDTH, "StartPage": START_PAGE,
                            "Pages": [S + p[0] for p in PAGES], "MainHideButton": "Templates/MainHideButton",
                            "Navi": "Canvas/MainUI/NaviBar"}],
            "children": pages + [level_island(), castle_page()]},
            # The band between the header and the navigation bar, which
            # stays put while a page scrolls: the shop's column is clipped
            # to it (the page moves, its clip must not). The finger's scroll
            # is the page's own drag, so the clip's area moves nothing.
            {"name": SHOP_VIEW,
             "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, -(HEADER_H + NAVI_BAR_H)],
                          position=[0, (NAVI_BAR_H - HEADER_H) // 2])}]}


def scene():
    # The windows' own canvas, drawn over the screen: the window manager, and
    # the host of the dialogs this scene shows, the door last so that it
    # covers them while it is closed.
    windows = [{"name": "DialogCanvas", "rect": {},
                "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay",
                                **SCALER},
                               {"type": "WindowManagerComponent"}],
                "children": [{"name": "Dialogs", "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                              "components": [{
                                  "type": "DialogHost",
                                  "Windows": [
                                      # By layer, as the windows draw: a window coming up moves in
                                      # front of the open ones of its layer, never past a higher layer.
                                      "Dialogs/Setting", "Dialogs/CardInfo", "Dialogs/Strengthen", "Dialogs/ShopChest",
                                      "Dialogs/BuyingCard", "Dialogs/SeasonPass", "Dialogs/CharacterAbility",
                                      "Dialogs/GuildDetail", "Dialogs/GuildAdventureRank", "Dialogs/GuildChatInput",
                                      "Dialogs/DailyTask", "Dialogs/ChallengeCat", "Dialogs/ChallengeTips",
                                      "Dialogs/Site", "Dialogs/ProtectCat", "Dialogs/PerfectProtect", "Dialogs/ResourceIsland",
                                      "Dialogs/ActivityStart",
                                      # The island's unlock condition and the ship's rank
                                      # detail (main_screen_windows.py).
                                      "Dialogs/LevelCondition", "Dialogs/BattleDetail",
                                      # The site's quest detail and chest preview, over the site.
                                      "Dialogs/QuestDetail", "Dialogs/SiteChestPreview",
                                      # A player's card and the guild's settings and title
                                      # window, over the guild's detail and ranking.
                                      "Dialogs/PlayerInfo", "Dialogs/GuildEdit", "Dialogs/GuildTitle",
                                      "Dialogs/ChestGet", "Dialogs/Levelup", "Dialogs/CharacterAbilityDetail",
                                      "Dialogs/WatchAdDialog", "Dialogs/YesNoDialog", "Dialogs/OkDialog",
                                      "Dialogs/Door"],
                                  "Settings": {"Dialogs/Door": {"DoorComponent": {"IsOpen": False}}}}]},
                             # The chest detail tip the windows open, drawn over them and
                             # placed in the windows' own pixels.
                             {"name": "DetailTip", "rect": rect(position=[0, 0], size=[0, 0]),
                              "components": [{"type": "DialogHost", "Windows": ["Dialogs/DetailTip"]}]},
                             # The single tooltip panel, over the windows: the
                             # bar's card hint opens it above the first button,
                             # a window's badge under the badge, and a tip a
                             # window opens is read above that window.
                             {"name": "Tooltip", "active": False, "rect": rect(size=[300, 64]),
                              "components": [image(color=[0.98, 0.95, 0.85, 1]),
                                             {"type": "ToolTipComponent", "TooltipText": "DialogCanvas/Tooltip/Text"}],
                              "children": [{"name": "Text", "rect": rect(size=[280, 56]),
                                            "components": [text("", 22, color=[0.2, 0.15, 0.1, 1])]}]}]}]
    main = {
        "name": "MainUI",
        "rect": rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        "components": [{"type": "Gui_MainUIBehavior", "Header": "Canvas/MainUI/Header",
                        "NaviBar": "Canvas/MainUI/NaviBar", "HomePage": "Canvas/MainUI/Pages/Strip/HomePage",
                        "LevelSelectPage": "Canvas/MainUI/Pages/Strip/LevelIsland",
                        "CardPage": "Canvas/MainUI/Pages/Strip/CardPage",
                        "ShopPage": "Canvas/MainUI/Pages/Strip/ShopPage",
                        "GuildPage": "Canvas/MainUI/Pages/Strip/GuildPage",
                        "CastlePage": "Canvas/MainUI/Pages/Strip/CastlePage",
                        "CenterNotifyText": "NotifyCanvas/CenterNotify/Text",
                        "CenterNotifyPlate": "NotifyCanvas/CenterNotify",
                        "StickUpgradePrefab": "Templates/StickUpgrade", "DebugPlayerId": 1}],
        "children": [strip(), header(), navi_bar(),
                     # The rewards' quest banner and key event panel take
                     # these places: between the bars at every screen
                     # shape, the banner under the header's foot and the
                     # panel at rest over the navigation bar's top, so that
                     # neither lies over a bar's buttons, which would take
                     # the taps a player means for what covers them.
                     {"name": "QuestBanner",
                      "rect": rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], size=[0, 0],
                                   position=[0, -(HEADER_H + BANNER_GAP + QUEST_BANNER_H / 2)]),
                      "components": [{"type": "DialogHost", "Windows": ["Dialogs/QuestNotice"]}]},
                     {"name": "KeyEventPanel",
                      "rect": rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], size=[0, 0],
                                   position=[0, NAVI_BAR_H + BANNER_GAP + KEY_EVENT_H / 2 + KEY_EVENT_DROP]),
                      "components": [{"type": "DialogHost", "Windows": ["Dialogs/KeyEvent"]}]}]}
    H = "Canvas/MainUI/Header/"
    P = "Canvas/MainUI/Pages/Strip/HomePage/"
    templates = {
        "name": "Templates", "active": False,
        "children": [
            {"name": "DigitGlyph", "rect": rect(size=[18, 26]), "components": [image("MainUI/Digit0")]},
            {"name": "StickUpgrade", "rect": rect(position=[0, 0], size=[300, 80]),
             "components": [image(color=[0.1, 0.1, 0.1, 0.8])],
             "children": [{"name": "Caption", "rect": rect(size=[300, 80]), "components": [text("Skewer upgrade", 28)]}]},
            {"name": "MainHideButton", "rect": rect(size=[0, 0]),
             "components": [image(color=[0, 0, 0, 0], raycast=True)]}]}
    return {
        "format": 1,
        "name": "MainUI",
        "objects": [
            {"name": "Art", "components": [{"type": "PageArtPack", "Pack": "packs/mainui", "Probe": "MainUI/Gold"}]},
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#101420"},
                            {"type": "AspectFitComponent"}]},
            templates,
        ] + windows + [
            {"name": "Canvas", "rect": {},
             "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 10,
                             **SCALER}],
             "children": [main]},
            # The rewards' flying copies, drawn over the windows so that a
            # reward claimed in one is seen reaching the header. They are
            # made from the counters' icons and fly to them: each of the
            # thirteen currencies has its counter's mark.
            {"name": "FlyCanvas", "rect": {},
             "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1,
                             **SCALER}],
             "children": [{"name": "CurrencyFly", "rect": rect(size=[0, 0]),
                           "components": [dict({"type": "CurrencyFlyEffectComponent", "GoldTarget": H + "GoldIcon",
                                                "DiamondTarget": H + "DiamondIcon",
                                                "VitalityTarget": H + "Vitality/Icon",
                                                "ExperienceTarget": H + "CharacterLevel",
                                                "RingTarget": H + "RingText",
                                                # The home page's counters: the challenge cat's
                                                # stars and the player's rank.
                                                "StarTarget": P + "CatSlots/ChallengeCat/Star",
                                                "RankTarget": P + "RankIcon", "GoldCat": P + "CatSlots/GoldCat"},
                                               **{s + "Target": H + s for s in SAUCES})]}]},
            # The centre notice ("Copied.") on its own canvas over the windows
            # and the flying rewards: a window fires it, so it is drawn above
            # the window, not under it until the window closes.
            {"name": "NotifyCanvas", "rect": {},
             "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2,
                             **SCALER}],
             # The text stands on a dark plate that holds its two lines
             # whole, so that it reads over any page or window: the text
             # shrinks to fit the plate and is cut there, never past it.
             "children": [{"name": "CenterNotify", "rect": rect(position=[0, 200], size=[680, 124]),
                           "components": [image(color=[0.05, 0.06, 0.1, 0.96])],
                           "children": [{"name": "Text", "rect": rect(size=[640, 110]),
                                         "components": [dict(text("", 40, color=[1, 0.95, 0.6, 1]),
                                                             resizeTextForBestFit=True, resizeTextMinSize=32,
                                                             verticalOverflow="Truncate")]}]}]}]}


def outputs():
    files = {os.path.join(HERE, k): v for k, v in art_files().items()}
    files[SCENE] = (json.dumps(scene(), indent=1) + "\n").encode()
    files = __import__("home_items").merge(files, png, HERE, SCENE)
    tab_items.extend(files, HERE, SCENE, png)
    __import__("guild_adventure_items").extend(files, HERE)
    island_items.extend(files, HERE, SCENE, png)
    # Every caption, whoever wrote it, bound to its client text.
    for path, where in ((SCENE, "MainUI.json: "), (os.path.join(HERE, "pack.json"), "mainui: ")):
        document = captions.bind_all(json.loads(files[path]), where)
        scene_schema.require(document, where)
        files[path] = (json.dumps(document, indent=1) + "\n").encode()
    return files


def main():
    check = "--check" in sys.argv[1:]
    differ = False
    for path, data in sorted(outputs().items()):
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        differ = True
        if check:
            print("differs: " + os.path.relpath(path, HERE))
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if check and os.path.isdir(os.path.join(HERE, "art")):
        wanted = {os.path.basename(p) for p in outputs() if os.path.dirname(p) == os.path.join(HERE, "art")}
        for name in os.listdir(os.path.join(HERE, "art")):
            if name not in wanted:
                differ = True
                print("stray: art/" + name)
    return 1 if (check and differ) else 0


if __name__ == "__main__":
    sys.exit(main())
