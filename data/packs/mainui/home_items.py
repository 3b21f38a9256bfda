"""The home page's stoves and hotpot slots for the mainui pack: the item
templates "GuiItems/SlotCooking", "GuiItems/SlotHotpot" and "GuiItems/Hotpot",
the hotpot pictures ("Hotpot/Hotpot.Hotpot_<key>", "Hotpot/Hotpot.Empty_<key>"),
the eight type symbols, the smoke puff and the cooked marker, and the two
holders of the home page that carry the groups. Standard library only; the
pack's generator calls merge() on its finished outputs.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas.
"""
import json
import os

import card_items
import sys
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

# The hotpot pictures, by image key: the sample hotpots' keys 1 to 4 and the
# keys the built-in hotpots carry, each with its pot colour.
POT_KEYS = [("1", (200, 170, 90)), ("2", (80, 150, 210)), ("3", (170, 90, 200)), ("4", (230, 90, 60)),
            ("Hotpot/Mushroom", (200, 170, 90)), ("Hotpot/Pepper", (80, 150, 210)),
            ("Hotpot/Seafood", (170, 90, 200)), ("Hotpot/Summit", (230, 90, 60))]
# One symbol colour per HotpotTypes value: card, gold, experience, diamond,
# ring, strengthen, vitality, all.
TYPE_COLOURS = [(90, 160, 230), (245, 200, 60), (120, 210, 110), (220, 80, 230), (240, 150, 60),
                (230, 70, 70), (250, 110, 150), (240, 240, 240)]
CLEAR = (0, 0, 0, 0)


def pot(colour, lost):
    """A hotpot bowl seen from the side, 64 x 64, steaming when held; a lost
    one is an empty grey bowl with a crack."""
    def px(x, y):
        u, v = (x - 31.5) / 32.0, (y - 31.5) / 32.0
        body = colour if not lost else (110, 110, 115)
        if 0.0 <= v <= 0.75 and u * u + (v * 1.3) ** 2 < 0.78:
            if lost and abs(u - 0.1 * v) < 0.04:
                return (40, 40, 45, 255)
            shade = 1.0 - 0.35 * v
            return (int(body[0] * shade), int(body[1] * shade), int(body[2] * shade), 255)
        if -0.08 <= v < 0.0 and abs(u) < 0.9:
            return (60, 40, 30, 255)  # the rim
        if not lost and -0.8 < v < -0.15:
            for cx in (-0.35, 0.0, 0.35):
                if abs(u - cx - 0.08 * ((v * 8) % 2 - 1)) < 0.05:
                    return (235, 235, 235, 200)
        return CLEAR
    return px


def symbol(colour):
    def px(x, y):
        u, v = (x - 15.5) / 16.0, (y - 15.5) / 16.0
        d = u * u + v * v
        if d < 0.8:
            return (*colour, 255)
        if d < 1.0:
            return (30, 30, 30, 255)
        return CLEAR
    return px


def smoke(x, y):
    u, v = (x - 15.5) / 16.0, (y - 15.5) / 16.0
    d = u * u + v * v
    return (240, 240, 240, int(200 * (1 - d))) if d < 1 else CLEAR


def cooked(x, y):
    """A glowing star over the stove: the hotpot is ready."""
    u, v = (x - 31.5) / 32.0, (y - 31.5) / 32.0
    if abs(u) + abs(v) < 0.55 or (abs(u) < 0.12 and abs(v) < 0.95) or (abs(v) < 0.12 and abs(u) < 0.95):
        return (255, 225, 90, 255)
    return CLEAR


def stove(x, y):
    """A stove front, 96 x 64: a dark body under a lighter top. Its fire is
    a picture of its own over it (the stove slot's "Fire"), so the slot can
    keep its notices clear of the flames."""
    v = y / 63.0
    return (70, 55, 50, 255) if v > 0.25 else (90, 75, 70, 255)


def fire(x, y):
    """The stove's fire opening, 32 x 16: flames brighter at the foot."""
    v = y / 15.0
    return (250, int(90 + 60 * (1 - v)), 40, 255)


def colon(x, y):
    """The digit rows' colon, in the digits' 16 x 24 cell."""
    dot = 6 <= x < 10 and (6 <= y < 10 or 15 <= y < 19)
    return (255, 255, 255, 255) if dot else CLEAR


def slot_back(x, y):
    """A hotpot slot's panel, 84 x 96: a wooden board with a darker rim.
    Its colours are its own: the slot tints it white when open."""
    rim = x < 3 or x > 80 or y < 3 or y > 92
    return (70, 48, 35, 255) if rim else (120, 86, 60, 255)


ART = [("Hotpot/Hotpot.Hotpot_" + k, "hotpot_%d.png" % i, 64, 64, pot(c, False))
       for i, (k, c) in enumerate(POT_KEYS)]
ART += [("Hotpot/Hotpot.Empty_" + k, "hotpot_empty_%d.png" % i, 64, 64, pot(c, True))
        for i, (k, c) in enumerate(POT_KEYS)]
ART += [("Hotpot/Type%d" % i, "hotpot_type_%d.png" % i, 32, 32, symbol(c)) for i, c in enumerate(TYPE_COLOURS)]
ART += [("Hotpot/Smoke", "hotpot_smoke.png", 32, 32, smoke), ("Hotpot/Cooked", "hotpot_cooked.png", 64, 64, cooked),
        ("Hotpot/Stove", "hotpot_stove.png", 96, 64, stove), ("Hotpot/Fire", "hotpot_fire.png", 32, 16, fire), ("Hotpot/SlotBack", "hotpot_slot_back.png", 84, 96, slot_back),
        ("Hotpot/DigitColon", "hotpot_digit_colon.png", 16, 24, colon)]

DIGITS = dict(card_items.DIGITS, SymbolColon="Hotpot/DigitColon")


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def text(value, size, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False,
            "color": list(color)}


def image(sprite=None, color=None, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = list(color)
    return c


def digits(ref, name, size, position, width=14, height=0):
    """A digit row whose glyph sample is its own hidden child; a narrow
    row's glyphs (`width` apart) stand `height` tall, a readable digit's
    height however narrow."""
    return {"name": name, "rect": rect(size, position),
            "components": [dict({"type": "DigiImageGroup", "ImageSample": ref(name, "Glyph"), "Width": width,
                                 "AlignMode": "Center"}, **DIGITS)],
            "children": [{"name": "Glyph", "active": False, "rect": rect((width, max(height, width * 10 // 7))),
                          "components": [image("MainUI/Digit0")]}]}


def bar(ref, name, size, position, colour):
    return {"name": name, "rect": rect(size, position),
            "components": [image(color=(0.12, 0.1, 0.1, 0.9)), {"type": "ProgressBarComponent"},
                           {"type": "ProgressBarParts", "Slider": ref(name, "Fill"), "PercentTxt": ref(name, "Caption")}],
            "children": [
                {"name": "Fill", "rect": rect(size),
                 "components": [dict(image("MainUI/White", color=colour), imageType="Filled",
                                     fillMethod="Horizontal", fillAmount=0)]},
                {"name": "Caption", "rect": rect(size), "components": [text("", 16)]}]}


def button(name, size, position, colour, caption, active=True, key=None, caption_size=16):
    """A button; its caption shows the client text `key`, or the one whose
    English it is."""
    return {"name": name, "active": active, "rect": rect(size, position),
            "components": [image(color=colour, raycast=True), {"type": "Button"}],
            "children": [{"name": "Caption", "rect": rect(size),
                          "components": [text(caption, caption_size)] + captions.binding(caption, key)}]}


# A slot's or a stove's buy button is its sign alone: drawn as large as the
# button holds, so it reads as the place to tap.
ADD_SIGN_SHARE = 0.75


# The hotpot tile's layout (72 x 72, its pot 64 x 64 in the middle).
TILE_CORNER_Y = 27
TILE_TYPE_ICON_X = 26
TILE_LEVEL_SIZE = (52, 20)
TILE_LEVEL_X = -12
TILE_TYPE_W = 88
TILE_MENU_Y = 82
# A finger's width tall: the menu's buttons are what the player taps next.
# They stand edge to edge, so no tap falls between them onto the page.
TILE_MENU_BUTTON = (66, 44)
TILE_MENU_STEP = 66
# The preview's foot stands this far over the menu's top.
TILE_TIP_GAP = 30


def hotpot_tile():
    root = "Hotpot"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {
        "type": "Gui_Item_HotpotBehavior", "HotpotType": ref("HotpotType"), "Icon": ref("Icon"),
        "TypeIcon": ref("TypeIcon"), "HotpotLevel": ref("HotpotLevel"), "LevelBack": ref("LevelBack"),
        "HotpotTypes": ["Hotpot/Type%d" % i for i in range(len(TYPE_COLOURS))],
        "SelectBtn": ref("SelectBtn"), "Selected": ref("Selected"), "CookingBtn": ref("Selected", "CookingBtn"),
        "ProtectBtn": ref("Selected", "ProtectBtn"), "DiamondOpenBtn": ref("Selected", "DiamondOpenBtn"),
        "SpeedUpBtn": ref("Selected", "SpeedUpBtn"), "GrabbedBtn": ref("SelectBtn"),
        "DetailWindow": ref("DetailWindow")}
    return {
        "name": root, "rect": rect((72, 72)),
        "components": [{"type": "RezTreeComponent"}, component],
        "children": [
            # The tile's one hit area carries both of its taps: the menu
            # toggle of a held hotpot and the grab of a lost one. The tile
            # leaves only the one that fits its state interactable; two
            # areas stacked would let the idle one on top swallow every tap.
            {"name": "SelectBtn", "rect": rect((72, 72)),
             "components": [image(color=(1, 1, 1, 0.01), raycast=True), {"type": "Toggle"}, {"type": "Button"}]},
            {"name": "Icon", "rect": rect((64, 64)), "components": [image("Hotpot/Hotpot.Hotpot_1")]},
            {"name": "TypeIcon", "rect": rect((22, 22), (TILE_TYPE_ICON_X, TILE_CORNER_Y)),
             "components": [image("Hotpot/Type0")]},
            # The level reads on a chip of its own in the pot's upper left
            # corner, clear of the type symbol and of a stove's smoke.
            {"name": "LevelBack", "rect": rect(TILE_LEVEL_SIZE, (TILE_LEVEL_X, TILE_CORNER_Y)),
             "components": [image("MainUI/White", (0.1, 0.08, 0.06, 0.75))]},
            {"name": "HotpotLevel", "rect": rect(TILE_LEVEL_SIZE, (TILE_LEVEL_X, TILE_CORNER_Y)),
             "components": [text("", 16)]},
            {"name": "HotpotType", "rect": rect((TILE_TYPE_W, 20), (0, 49)),
             "components": [text("", 16, (1, 0.95, 0.8, 1))]},
            # The menu opens above the type name; its three buttons of a
            # stove's pot stay inside the page from the leftmost stove. It
            # stands over the Play and Battle buttons (a stove's) or the
            # stoves (a slot's), which its buttons take the taps of.
            {"name": "Selected", "active": False,
             "rect": rect((3 * TILE_MENU_STEP, TILE_MENU_BUTTON[1]), (0, TILE_MENU_Y)),
             "children": [
                 button("CookingBtn", (100, TILE_MENU_BUTTON[1]), (0, 0), (0.3, 0.7, 0.3, 1), "Cook", False),
                 button("ProtectBtn", TILE_MENU_BUTTON, (-TILE_MENU_STEP, 0), (0.3, 0.5, 0.85, 1), "Guard", False),
                 button("DiamondOpenBtn", TILE_MENU_BUTTON, (0, 0), (0.75, 0.3, 0.8, 1), "Open", False),
                 button("SpeedUpBtn", TILE_MENU_BUTTON, (TILE_MENU_STEP, 0), (0.9, 0.6, 0.2, 1), "Speed", False)]},
            # The reward preview is the tile's own child: a tip finds the
            # tile's menu toggle on its parent.
            hotpot_detail_tip(ref("DetailWindow"))]}


# The rows of a hotpot's reward preview, in the order the tip fills them.
HOTPOT_TIP_ROWS = (("Hotpot", "Hotpots"), ("Card", "Cards"), ("Gold", "Gold"), ("Ring", "Rings"),
                   ("Vitality", "Vitality"), ("Experience", "Experience"), ("Diamond", "Gems"),
                   ("RCard", "Rare cards"), ("SRCard", "Epic cards"), ("SSRCard", "Legend cards"))
HOTPOT_TIP_ROW_H = 26
# The tip places itself at its tile's world position plus its offsets, so
# these are world units: the main canvas's 1280 reference rows span the
# camera's 2 x 10 units.
CANVAS_PIXELS_PER_UNIT = 1280 / (2 * 10)
# The preview is centred on its tile, and the outer stoves stand 255 from
# the page's middle: 200 wide, it keeps 5 inside the window's edge. Its row
# names the reward at the 16 px floor on the left (the longest, "Legend
# cards", takes about 100 at that size), its number ends at the right.
HOTPOT_TIP_W = 200
HOTPOT_TIP_CAPTION_W = 120
HOTPOT_TIP_CAPTION_SIZE = 16
HOTPOT_TIP_PAD = 6
DIGIT_GLYPHS = tuple("0123456789")
DIGIT_SYMBOLS = ("Plus", "Minus", "Slash", "Colon", "Dot", "Comma", "BracketLeft", "BracketRight", "Percent",
                 "Space")


def tip_digits(name, position, path):
    """A number drawn with the dialog pack's digit glyphs ("Digits/..."),
    which the client loads beside this pack, ending at `position`: a longer
    number grows to the left, towards its row's name."""
    group = {"type": "DigiImageGroup", "ImageSample": path + "/Glyph", "Width": 11, "AlignMode": "Right"}
    group.update({"Number" + d: "Digits/" + d for d in DIGIT_GLYPHS})
    group.update({"Symbol" + s: "Digits/" + s for s in DIGIT_SYMBOLS})
    return {"name": name, "rect": rect((0, 18), position), "components": [group],
            "children": [{"name": "Glyph", "rect": rect((11, 16)),
                          "components": [image("Digits/0")]}]}


def hotpot_detail_tip(path):
    """The tile's own preview of what its hotpot gives: it shows only while
    the tile's menu is open and leaves the shared records (chest and hotpot
    previews asked by other screens) to the dialog pack's tip. The
    background's top stays put while empty rows hide below it. Its
    background takes the taps that land on it: it covers the page's own
    buttons while it is open."""
    height = HOTPOT_TIP_ROW_H * len(HOTPOT_TIP_ROWS) + 12
    rows = []
    for field, caption in HOTPOT_TIP_ROWS:
        row = field + "Row"
        inner = HOTPOT_TIP_W - 2 * HOTPOT_TIP_PAD
        rows.append({"name": row, "rect": rect((inner, HOTPOT_TIP_ROW_H)),
                     "children": [{"name": "Caption",
                                   "rect": rect((HOTPOT_TIP_CAPTION_W, HOTPOT_TIP_ROW_H),
                                                ((HOTPOT_TIP_CAPTION_W - inner) // 2, 0)),
                                   "components": [dict(text(caption, HOTPOT_TIP_CAPTION_SIZE),
                                                       alignment="MiddleLeft")]},
                                  tip_digits("Value", (inner // 2, 0), path + "/Box/" + row + "/Value")]})
    component = {"type": "DetailWindowComponent", "RegisterAsHandler": False, "BG": path + "/BG",
                 "TipsBox": path + "/Box", "OffSetPos": [0, (height // 2 + TILE_MENU_Y + TILE_MENU_BUTTON[1] // 2 + TILE_TIP_GAP)
                                          / CANVAS_PIXELS_PER_UNIT],
                 "EachTipsOffSetPosY": HOTPOT_TIP_ROW_H / CANVAS_PIXELS_PER_UNIT, "MaxY": 0, "SetDirection": False}
    component.update({field: path + "/Box/" + field + "Row/Value" for field, _ in HOTPOT_TIP_ROWS})
    return {"name": "DetailWindow", "active": False, "rect": rect((HOTPOT_TIP_W, height), (0, 114)),
            "components": [component],
            "children": [
                {"name": "BG", "rect": dict(rect((HOTPOT_TIP_W, height), (0, height // 2)), pivot=[0.5, 1]),
                 "components": [image("MainUI/White", color=(0.08, 0.1, 0.16, 1), raycast=True)]},
                {"name": "Box", "rect": dict(rect((HOTPOT_TIP_W - 12, height - 12), (0, height // 2 - 6)),
                                             pivot=[0.5, 1]),
                 "components": [{"type": "LayoutGroup", "direction": "Vertical"}],
                 "children": rows}]}


# A stove's fire and the lost notice under it (the slot is 150 x 130, its
# stove picture from 40 down to -60).
STOVE_FIRE_SIZE = (60, 22)
STOVE_FIRE_Y = -25
STOVE_NOTICE_Y = -48


def cooking_slot():
    root = "SlotCooking"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {
        "type": "Gui_Slot_CookingBehavior", "HotpotHolder": ref("HotpotHolder"), "ChestBtn": ref("ChestBtn"),
        "ProgressBar": ref("ProgressBar"), "ProtectBar": ref("ProtectBar"), "AddBtn": ref("AddBtn"),
        "Stealtext": ref("Stealtext"), "GoldIcon": ref("GoldIcon"), "GoldText": ref("GoldText"),
        "OpenLevelText": ref("OpenLevelText"), "Backgroud": ref("Backgroud"), "Light": ref("Light"),
        "ReadyToCookIcon": ref("ReadyToCookIcon"), "CookingSmokeType": ref("CookingSmokeType"),
        "FinishCookingBG": ref("FinishCookingBG"), "FinishCookingIcon": ref("FinishCookingIcon")}
    return {
        "name": root, "rect": rect((150, 130)),
        "components": [{"type": "RezTreeComponent"}, component],
        "children": [
            {"name": "Light", "active": False, "rect": rect((160, 140)), "components": [image(color=(1, 0.9, 0.4, 0.5))]},
            {"name": "Backgroud", "rect": rect((150, 100), (0, -10)), "components": [image("Hotpot/Stove")]},
            # The fire under the pot, above the band the stove's bars and
            # its lost notice take.
            {"name": "Fire", "rect": rect(STOVE_FIRE_SIZE, (0, STOVE_FIRE_Y)), "components": [image("Hotpot/Fire")]},
            {"name": "FinishCookingBG", "active": False, "rect": rect((120, 120), (0, 16)),
             "components": [image("MainUI/White", (1, 0.85, 0.3, 0.45))]},
            {"name": "ChestBtn", "rect": rect((150, 130)),
             "components": [image(color=(0, 0, 0, 0.01), raycast=True), {"type": "Button"}]},
            {"name": "HotpotHolder", "rect": rect((72, 72), (0, 22))},
            {"name": "FinishCookingIcon", "active": False, "rect": rect((40, 40), (46, 44)),
             "components": [image("Hotpot/Cooked")]},
            {"name": "ReadyToCookIcon", "active": False, "rect": rect((30, 30), (-50, 44)),
             "components": [image("Hotpot/Cooked")]},
            # The steam rises from the pot's middle, under the tile's level
            # chip and type symbol.
            {"name": "CookingSmokeType", "active": False, "rect": rect((24, 24), (0, 28)),
             "components": [image("Hotpot/Smoke")]},
            bar(ref, "ProgressBar", (130, 20), (0, -50), (0.95, 0.55, 0.15, 1)),
            bar(ref, "ProtectBar", (130, 12), (0, -68), (0.35, 0.6, 0.95, 1)),
            # One line in the stove's foot, under the fire, in every language.
            {"name": "Stealtext", "rect": rect((150, 24), (0, STOVE_NOTICE_Y)),
             "components": [text("", 16, (1, 0.5, 0.5, 1))]},
            button("AddBtn", (56, 56), (0, 10), (0.3, 0.7, 0.3, 1), "+", False, caption_size=int(56 * ADD_SIGN_SHARE)),
            {"name": "GoldIcon", "active": False, "rect": rect((24, 24), (-30, -40)), "components": [image("MainUI/Gold")]},
            digits(ref, "GoldText", (80, 22), (14, -40)),
            {"name": "OpenLevelText", "active": False, "rect": rect((150, 24), (0, -40)),
             "components": [text("", 16), {"type": "TextBindComponent"}]}]}


# The slots stand 90 apart: their notices keep a gap between neighbours.
SLOT_NOTICE_W = 86


def hotpot_slot():
    root = "SlotHotpot"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {
        "type": "Gui_Slot_HotpotBehavior", "HotpotHolder": ref("HotpotHolder"), "AddBtn": ref("AddBtn"),
        "DurationText": ref("DurationText"), "GoldIcon": ref("GoldIcon"), "GoldText": ref("GoldText"),
        "StealText": ref("StealText"), "OpenLevelText": ref("OpenLevelText"), "Backgroud": ref("Backgroud"),
        "Light": ref("Light")}
    return {
        "name": root, "rect": rect((84, 96)),
        "components": [{"type": "RezTreeComponent"}, component],
        "children": [
            {"name": "Light", "active": False, "rect": rect((90, 100)), "components": [image(color=(1, 0.9, 0.4, 0.5))]},
            {"name": "Backgroud", "rect": rect((84, 96)), "components": [image("Hotpot/SlotBack")]},
            {"name": "HotpotHolder", "rect": rect((72, 72), (0, 8))},
            # Narrow glyphs leave a gap between neighbouring slots' times;
            # they stand as tall as the smallest readable text.
            digits(ref, "DurationText", (80, 16), (0, -38), 10, 16),
            # The lost notice takes two or three lines over the lost pot's
            # lower half (the broken pot is dark enough to read it over).
            {"name": "StealText", "rect": rect((SLOT_NOTICE_W, 58), (0, -18)),
             "components": [text("", 16, (1, 0.62, 0.62, 1))]},
            button("AddBtn", (44, 44), (0, 10), (0.3, 0.7, 0.3, 1), "+", False, caption_size=int(44 * ADD_SIGN_SHARE)),
            {"name": "GoldIcon", "active": False, "rect": rect((20, 20), (-24, -34)), "components": [image("MainUI/Gold")]},
            digits(ref, "GoldText", (60, 18), (10, -34)),
            # A closed slot holds no pot: its opening level takes its face.
            {"name": "OpenLevelText", "active": False, "rect": rect((SLOT_NOTICE_W, 60), (0, 0)),
             "components": [text("", 16)]}]}


TEMPLATES = {"GuiItems/Hotpot": hotpot_tile(), "GuiItems/SlotCooking": cooking_slot(),
             "GuiItems/SlotHotpot": hotpot_slot()}


def holders():
    """The home page's holders: the stoves' row, the hotpot slots' group
    (its slots sit at y -315 and below it, under the stoves, the tabs below them) and the toggle group that keeps
    one tile menu open at a time. The stoves' row draws from 76 above its
    middle (the pots' type names) to 74 below it, the slots' two rows from
    253 to 463 below the group's place: both stay above the tabs in the
    band the page shows scrolled to the hotpots (generate.py's home page)."""
    return [
        {"name": "StoveSlots", "rect": rect((720, 140), (0, -282)),
         "components": [{"type": "Gui_Group_CookingSlotBehavior", "SlotStartX": -255, "SlotSpacing": 170}]},
        {"name": "HotpotSlots", "rect": rect((720, 0), (0, -105)), "components": [{"type": "Gui_Group_HotpotSlotBehavior"}]},
        {"name": "HotpotToggleGroup", "rect": rect((0, 0)), "components": [{"type": "ToggleGroup", "allowSwitchOff": True}]}]


def find(obj, name):
    if obj.get("name") == name:
        return obj
    for child in obj.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def merge(files, png, here, scene_path):
    """Adds the art, the sprites and templates of pack.json, and the holders
    under the scene's home page, to the generator's outputs."""
    out = dict(files)
    manifest_path = os.path.join(here, "pack.json")
    manifest = json.loads(out[manifest_path].decode())
    for name, file, w, h, pixel in ART:
        out[os.path.join(here, "art", file)] = png(w, h, pixel)
        manifest["sprites"].append({"name": name, "file": "art/" + file, "pixelsPerUnit": 64})
    manifest.setdefault("templates", [])
    manifest["templates"] += [{"name": n, "object": TEMPLATES[n]} for n in sorted(TEMPLATES)]
    out[manifest_path] = (json.dumps(manifest, indent=1) + "\n").encode()
    scene = json.loads(out[scene_path].decode())
    for obj in scene["objects"]:
        home = find(obj, "HomePage")
        if home:
            home.setdefault("children", []).extend(holders())
            break
    out[scene_path] = (json.dumps(scene, indent=1) + "\n").encode()
    return out
