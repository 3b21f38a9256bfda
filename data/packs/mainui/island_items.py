"""The island map's content: the three sites with their NPC portraits, the
locators quest and resource islands stand at, the quest-island and
resource-island templates, the solo-adventure slots and the NPC dock; and
the quest row, condition line and inventory preview templates the site and
quest dialogs produce ("GuiItems/...")."""
import json
import os
import sys

from tab_items import fitted

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
import quest_dialogs  # noqa: E402
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

CLEAR = (0, 0, 0, 0)
WHITE = "MainUI/White"
PAGE = "Canvas/MainUI/Pages/Strip/LevelIsland/"
CONTENT = PAGE + "Content/"

# Each site's key, its NPC (the sprite is drawn from the name), its place on
# the map, and whether the map draws it under fog while it is locked. The
# keys and names are the configuration's (SiteInfo records).
SITES = [("S.1", "Npc.Bramble", (180, -420), False),
         ("S.2", "Npc.Juniper", (-180, -150), False),
         ("S.3", "Npc.Thistle", (180, 60), True)]
# Locators: quest islands stand at the quests' BindingLocation, resource
# islands at the battle's location of the player's side.
QUEST_LOCATORS = [("Loc_S.1", (-190, 250)), ("Loc_S.2", (190, 700))]
RESOURCE_LOCATORS = [("Res.North", (190, 470)), ("Res.South", (-190, 600))]
SOLO_SLOTS = [(0, -290), (0, 150)]
FOODS = ["EnergyBall", "MeetBall", "Sushi", "Sausage", "Vegetable", "Crab", "Gel", "Any"]


def shade(name, k):
    """A colour of its own for each name: bytes summed, spread over hues."""
    h = sum(name.encode()) * (k + 3)
    return ((h * 37) % 160 + 80, (h * 71) % 160 + 70, (h * 113) % 160 + 60, 255)


def disc(size, colour, ring=None, inner=0.0):
    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        d = u * u + v * v
        if d > 1:
            return CLEAR
        if ring and d > 0.72:
            return ring
        if inner and d < inner * inner:
            return (255, 255, 255, 255)
        return colour
    return size, size, pixel


def portrait(name):
    """A face: a coloured hood by the name, a skin circle, two eyes, and a
    mark on the hood (a band, a dot or a point) chosen by the name."""
    s = 64
    hood, mark = shade(name, 0), sum(name.encode()) % 3

    def pixel(x, y):
        u, v = (2 * x + 1) / s - 1, (2 * y + 1) / s - 1
        if u * u + v * v > 1:
            return CLEAR
        if (u * u + (v - 0.15) ** 2) < 0.36:
            if abs(v - 0.05) < 0.08 and (abs(u + 0.22) < 0.08 or abs(u - 0.22) < 0.08):
                return (30, 24, 20, 255)
            if abs(v - 0.38) < 0.05 and abs(u) < 0.2:
                return (150, 60, 50, 255)
            return (246, 206, 168, 255)
        if mark == 0 and abs(v + 0.62) < 0.07:
            return (250, 236, 180, 255)
        if mark == 1 and u * u + (v + 0.72) ** 2 < 0.02:
            return (250, 236, 180, 255)
        if mark == 2 and v < -0.55 and abs(u) < (v + 1.0) * 0.5:
            return (250, 236, 180, 255)
        return hood
    return s, s, pixel


def square(size, colour, border=None):
    def pixel(x, y):
        if border and (x < 3 or y < 3 or x >= size - 3 or y >= size - 3):
            return border
        return colour
    return size, size, pixel


def blob(w, h, colour, edge):
    """An island's ground: an ellipse with a darker shore."""
    def pixel(x, y):
        u, v = (2 * x + 1) / w - 1, (2 * y + 1) / h - 1
        d = u * u + v * v
        if d > 1:
            return CLEAR
        return edge if d > 0.7 else colour
    return w, h, pixel


def fog(w, h):
    def pixel(x, y):
        u, v = (2 * x + 1) / w - 1, (2 * y + 1) / h - 1
        d = u * u + v * v
        if d > 1:
            return CLEAR
        wave = ((x // 6 + y // 9) % 3) * 12
        return (200 + wave // 2, 206 + wave // 2, 214, 235)
    return w, h, pixel


def flag(size):
    def pixel(x, y):
        if 10 <= x < 14 and 6 <= y < size - 4:
            return (90, 60, 40, 255)
        if 14 <= x < size - 6 and 8 <= y < 26 and (x - 14) < (26 - y) * 2:
            return (230, 70, 60, 255)
        return CLEAR
    return size, size, pixel


def finger(size):
    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        if abs(u) < 0.22 and -0.9 < v < 0.3:
            return (255, 240, 220, 255)
        if u * u + (v - 0.5) ** 2 < 0.2:
            return (255, 240, 220, 255)
        return CLEAR
    return size, size, pixel


def mark(size, colour, shape):
    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        if shape == "bang":
            if abs(u) < 0.2 and (-0.85 < v < 0.35 or 0.55 < v < 0.85):
                return colour
            return CLEAR
        if u * u + v * v < 0.8:
            return colour
        return CLEAR
    return size, size, pixel


def spoon_tile(size):
    # The silver spoon on a dark tile: silver on a silver disc read as a
    # blank white disc.
    ground, ring, silver, shine = (50, 70, 100, 255), (255, 255, 255, 255), (205, 210, 222, 255), (250, 250, 255, 255)

    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        d = u * u + v * v
        if d > 1:
            return CLEAR
        if d > 0.72:
            return ring
        # Along the spoon (from its bowl at the upper left to its handle's
        # end at the lower right) and across it.
        a, b = (u + v) * 0.7071, (v - u) * 0.7071
        bowl = ((a + 0.3) / 0.34) ** 2 + (b / 0.22) ** 2
        if bowl <= 1:
            return shine if ((a + 0.38) / 0.12) ** 2 + ((b + 0.06) / 0.07) ** 2 <= 1 else silver
        if -0.02 <= a <= 0.62 and abs(b) <= 0.05 + 0.04 * max(0.0, a - 0.4) / 0.22:
            return silver
        return ground
    return size, size, pixel


def padlock(size):
    """A padlock: a steel shackle over a brass body with a keyhole, and a
    dark rim round both, so it reads on the light and the dark rows."""
    rim, steel, brass, shine, hole = (50, 40, 30, 255), (190, 195, 205, 255), (225, 170, 50, 255), \
        (250, 215, 120, 255), (60, 40, 20, 255)

    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        # The body: the lower part, corners cut.
        if -0.1 <= v <= 0.92 and abs(u) <= 0.78 and not (abs(u) > 0.62 and (v < 0.06 or v > 0.76)):
            if abs(u) > 0.64 or v < 0.04 or v > 0.8:
                return rim
            if u * u + (v - 0.32) ** 2 < 0.04 or (abs(u) < 0.07 and 0.32 <= v < 0.62):
                return hole
            return shine if v < 0.2 else brass
        # The shackle: an arch from the body's top.
        d = u * u + (v + 0.1) ** 2
        if v < -0.1 and 0.2 <= d <= 0.5:
            return steel if 0.25 <= d <= 0.44 else rim
        return CLEAR
    return size, size, pixel


def solo_ship(size):
    """The solo adventure's button: a lone sailing boat on a sea-blue disc
    in a white ring."""
    sea, ring, hull, mast, sail, wave = (40, 110, 170, 255), (240, 240, 255, 255), (150, 80, 40, 255), \
        (90, 60, 40, 255), (250, 245, 225, 255), (120, 190, 230, 255)

    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        d = u * u + v * v
        if d > 1:
            return CLEAR
        if d > 0.78:
            return ring
        # The hull: a trapezium narrowing to its keel.
        if 0.22 <= v <= 0.42 and abs(u) <= 0.55 - (v - 0.22) * 1.2:
            return hull
        if abs(u + 0.02) <= 0.04 and -0.62 <= v < 0.22:
            return mast
        # Two sails either side of the mast, each a triangle.
        if 0.06 <= u <= 0.5 and -0.55 <= v <= 0.12 and u - 0.06 <= (v + 0.55) * 0.66:
            return sail
        if -0.42 <= u <= -0.1 and -0.4 <= v <= 0.12 and -0.1 - u <= (v + 0.4) * 0.6:
            return sail
        if v > 0.5 and (int((u + 1) * 8) + int(v * 10)) % 3 == 0:
            return wave
        return sea
    return size, size, pixel


INVENTORY_ITEMS = [("Item.Spoon", (200, 200, 210, 255)), ("Item.Pepperoni", (210, 70, 50, 255)),
                   ("Item.IronPlate", (110, 115, 125, 255)), ("Item.Medal", (235, 190, 60, 255))]
_q = quest_dialogs
# The other items drawn as the site window draws its foods: a flat disc of
# the item's colour told nothing of what the player holds.
ITEM_ART = {
    # pepperoni: a red slice with darker spots and a pale rim
    "Item.Pepperoni": [(_q.in_disc(0, 0, 20), (235, 200, 150)), (_q.in_disc(0, 0, 17), (200, 60, 45)),
                       (_q.either(_q.in_disc(-7, -6, 4), _q.in_disc(7, -4, 3.5), _q.in_disc(-2, 8, 4),
                                  _q.in_disc(9, 8, 3)), (140, 30, 25))],
    # an iron plate: a grey plate with four rivets and a shine
    "Item.IronPlate": [(_q.in_box(-18, -15, 18, 15), (120, 125, 135)),
                       (_q.in_capsule(-12, -9, 2, -9, 2), (190, 195, 205)),
                       (_q.either(_q.in_disc(-13, -10, 2.5), _q.in_disc(13, -10, 2.5), _q.in_disc(-13, 10, 2.5),
                                  _q.in_disc(13, 10, 2.5)), (70, 72, 80))],
    # a medal: a gold disc with a star, hung on its ribbon
    "Item.Medal": [(_q.in_polygon([(-12, -21), (-3, -21), (4, -5), (-5, -5)]), (60, 90, 200)),
                   (_q.in_polygon([(12, -21), (3, -21), (-4, -5), (5, -5)]), (200, 50, 50)),
                   (_q.in_disc(0, 7, 14), (235, 185, 50)), (_q.in_polygon(_q.star_points(4, 9, cy=7)), (255, 235, 150))],
}


def art():
    """sprite name -> (file, (w, h, pixel), pixels per unit)."""
    out = {}
    for _, npc, _, _ in SITES:
        short = npc.split(".")[-1]
        out[npc] = ("npc_" + short.lower() + ".png", portrait(npc), 64)
    out["Site/Ground"] = ("site_ground.png", blob(96, 64, (120, 178, 92, 255), (206, 190, 130, 255)), 64)
    out["Site/Fog"] = ("site_fog.png", fog(96, 64), 64)
    out["Site/Flag"] = ("site_flag.png", flag(40), 40)
    out["Npc/Light"] = ("npc_light.png", disc(48, (255, 240, 150, 150)), 48)
    out["Npc/BadgeImportant"] = ("npc_badge_important.png", disc(32, (226, 52, 40, 255), ring=(255, 255, 255, 255)), 32)
    out["Npc/BadgeOrdinary"] = ("npc_badge_ordinary.png", disc(32, (60, 110, 200, 255), ring=(255, 255, 255, 255)), 32)
    out["Npc/New"] = ("npc_new.png", mark(32, (255, 210, 40, 255), "bang"), 32)
    out["Quest/Main"] = ("quest_main.png", mark(32, (255, 196, 30, 255), "bang"), 32)
    # A side quest's mark is the site's favourite food, drawn as the site
    # window draws it: a disc of a shade per food told the foods apart by
    # colour only.
    for i, food in enumerate(FOODS):
        out["Quest/Food" + food] = ("quest_food_%d.png" % i, (48, 48, quest_dialogs.layered(*quest_dialogs.FOOD_ART[food])),
                                    48)
    out["Quest/Glow"] = ("quest_glow.png", disc(40, (255, 230, 120, 120)), 40)
    out["QuestIsland/God"] = ("quest_island_god.png", blob(96, 72, (196, 120, 230, 255), (120, 70, 160, 255)), 64)
    out["QuestIsland/Normal"] = ("quest_island_normal.png", blob(96, 72, (110, 190, 120, 255), (220, 200, 140, 255)), 64)
    out["QuestIsland/Hero"] = ("quest_island_hero.png", blob(96, 72, (230, 140, 70, 255), (150, 80, 40, 255)), 64)
    out["QuestIsland/Finger"] = ("quest_island_finger.png", finger(32), 32)
    # The inventory tiles' pictures, by the built-in pack's item keys.
    for i, (item, colour) in enumerate(INVENTORY_ITEMS):
        picture = spoon_tile(48) if item == "Item.Spoon" else (48, 48, quest_dialogs.layered(*ITEM_ART[item]))
        out["Inventory/" + item] = ("inventory_%d.png" % i, picture, 48)
    out["ResIsland/Button"] = ("res_island.png", blob(96, 72, (170, 150, 110, 255), (100, 90, 70, 255)), 64)
    out["ResIsland/Attack"] = ("res_icon_attack.png", mark(28, (230, 60, 50, 255), "dot"), 28)
    out["ResIsland/Defend"] = ("res_icon_defend.png", mark(28, (60, 120, 230, 255), "dot"), 28)
    out["ResIsland/Claim"] = ("res_icon_claim.png", mark(28, (250, 200, 40, 255), "dot"), 28)
    out["Solo/Button"] = ("solo_button.png", solo_ship(56), 56)
    out["Quest/RowNormal"] = ("quest_row_normal.png", square(32, (40, 46, 70, 240)), 32)
    out["Quest/RowDone"] = ("quest_row_done.png", square(32, (40, 90, 60, 240)), 32)
    out["Quest/Lock"] = ("quest_lock.png", padlock(28), 28)
    out["Quest/Ok"] = ("quest_ok.png", disc(24, (80, 200, 90, 255)), 24)
    return out


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def image(sprite=WHITE, color=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color=None, align="MiddleCenter"):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def node(name, size, position, components=(), children=(), active=True):
    n = {"name": name, "rect": rect(size, position), "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def digits(sample, width=12):
    d = {"type": "DigiImageGroup", "ImageSample": sample, "Width": width, "AlignMode": "Center"}
    d.update({"Number" + c: "MainUI/Digit" + c for c in "0123456789"})
    return d


def bar(root, name, size, position, colour):
    return node(name, size, position,
                [image(color=[0.12, 0.1, 0.1, 0.9]), {"type": "ProgressBarComponent"},
                 {"type": "ProgressBarParts", "Slider": root + name + "/Fill", "PercentTxt": root + name + "/Caption"}],
                [node("Fill", size, (0, 0), [image(color=colour, imageType="Filled", fillMethod="Horizontal",
                                                   fillAmount=0)]),
                 node("Caption", size, (0, 0), [text("", 16)])])


NPC_SPRITES = [npc for _, npc, _, _ in SITES]

# The docked copies of the portraits are drawn at this part of their size;
# the badge's count glyph is tall enough to read at the 16-pixel floor
# there (22 x 0.75 = 16.5), and the badge holds two of its digits.
DOCK_SCALE = 0.75
BADGE_GLYPH = (14, 22)
BADGE = 36
BADGE_AT = (30, 30)
NEW, NEW_AT = 26, (-30, 30)
# The quest mark stands above the face, left of the badge at its upper
# right and above the new mark at its upper left, a little room from each:
# a portrait (and its docked copy) that shows the mark and the badge
# together shows both whole.
QUEST = 30
QUEST_AT = (BADGE_AT[0] - BADGE / 2 - 2 - QUEST / 2, NEW_AT[1] + NEW / 2 + 2 + QUEST / 2)


def npc_icon(root, npc):
    """A portrait: the light behind, the face (the button and the binding),
    the new mark, the quest mark with its glow and the badge."""
    return node("Npc", (72, 72), (0, 34), [
        {"type": "Gui_NpcIconBehavior", "NpcId": npc, "NpcIcon": root + "Portrait", "Light": root + "Light",
         "NumTipsGroup": root + "NumTips", "NumTipsBG": root + "NumTips", "NumTipsText": root + "NumTips/Count",
         "NewIcon": root + "New", "QuestIcon": root + "Quest", "QuestLight": root + "Quest/Glow"}], [
        node("Light", (96, 96), (0, 0), [image("Npc/Light")], active=False),
        node("Portrait", (72, 72), (0, 0), [image(npc, raycast=True), {"type": "Button"},
                                            {"type": "IndexedImage", "sprites": NPC_SPRITES,
                                             "currentSprite": NPC_SPRITES.index(npc)},
                                            {"type": "RezComponent", "Id": npc.replace(".", "_")}]),
        node("New", (NEW, NEW), NEW_AT, [image("Npc/New")], active=False),
        node("Quest", (QUEST, QUEST), QUEST_AT, [image("Quest/Main"),
                                          {"type": "IndexedImage", "currentSprite": 0,
                                           "sprites": ["Quest/Main"] + ["Quest/Food" + f for f in FOODS[1:]]}],
             [node("Glow", (40, 40), (0, 0), [image("Quest/Glow"), {"type": "QuestLightEffect", "EndScale": 1.6,
                                                                     "ScaleDuration": 0.5, "EffectTimeSpan": 1.2}],
                   active=False)], active=False),
        # Drawn last: over the quest mark's glow.
        node("NumTips", (BADGE, BADGE), BADGE_AT, [image("Npc/BadgeOrdinary"),
                                                   {"type": "IndexedImage", "sprites": ["Npc/BadgeImportant",
                                                                                        "Npc/BadgeOrdinary"],
                                                    "currentSprite": 1}],
             # A glyph of the count's own height: the map's 18-pixel-wide
             # glyph at the badge's 12-pixel advance ran "12" into one box.
             [node("Count", (BADGE_GLYPH[0] * 2, BADGE_GLYPH[1]), (0, 0),
                   [digits(root + "NumTips/Count/Glyph", BADGE_GLYPH[0])],
                   [node("Glyph", BADGE_GLYPH, (0, 0), [image(color=[1, 1, 1, 1])], active=False)])],
             active=False)])


def site(key, npc, position, fogged):
    name = key.replace(".", "")
    root = CONTENT + "Sites/" + name + "/"
    return node(name, (200, 150), position, [
        {"type": "Gui_SiteBehavior", "SiteId": key, "Npc": root + "Npc", "UnlockedObjects": root + "Unlocked",
         "Background": root + "Ground", "LockedFog": root + "Fog", "ShipPosition": root + "ShipPosition"}], [
        node("Ground", (170, 112), (0, -10), [image("Site/Ground")]),
        node("Unlocked", (40, 40), (-62, -8), [image("Site/Flag")]),
        npc_icon(root + "Npc/", npc),
        node("Fog", (190, 128), (0, -6), [image("Site/Fog")], active=fogged),
        node("ShipPosition", (0, 0), (-110 if position[0] > 0 else 110, -30))])


def quest_island(root):
    return node("QuestIsland", (130, 100), (0, 0), [
        {"type": "Gui_QuestIslandItemBehavior", "LevelButton": root + "LevelButton", "Light": root + "Light",
         "Lock": root + "Lock", "ShipPosition": root + "ShipPosition", "Finger": root + "Finger"}], [
        node("Light", (150, 116), (0, 0), [image("Island/Light")], active=False),
        # Sprites 3, 4 and 5 are the hero modes' (God, Normal, the others).
        node("LevelButton", (120, 90), (0, 0), [
            image("QuestIsland/Normal", raycast=True), {"type": "Button"},
            {"type": "IndexedImage", "currentSprite": 4,
             "sprites": ["QuestIsland/Normal"] * 3 + ["QuestIsland/God", "QuestIsland/Normal", "QuestIsland/Hero"]}],
             [node("Caption", (120, 30), (0, -56), [text("Side level", 18, color=[1, 1, 0.85, 1])])]),
        node("Lock", (36, 36), (40, 30), [image("Island/Lock")], active=False),
        node("Finger", (32, 32), (30, -40), [image("QuestIsland/Finger")], active=False),
        node("ShipPosition", (0, 0), (-90, -20))])


def resource_island(root):
    return node("ResourceIsland", (140, 120), (0, 0), [
        {"type": "Gui_ResourceIslandItemBehavior", "LevelButton": root + "LevelButton", "Light": root + "Light",
         "Lock": root + "Lock", "ShipPosition": root + "ShipPosition", "PlayerName": root + "PlayerName",
         "TimeProgress": root + "TimeProgress", "Icon": root + "Icon"}], [
        node("Light", (150, 116), (0, 0), [image("Island/Light")], active=False),
        node("LevelButton", (120, 90), (0, 0), [
            image("ResIsland/Button", raycast=True), {"type": "Button"},
            {"type": "IndexedImage", "currentSprite": 5, "sprites": ["ResIsland/Button"] * 6}]),
        node("PlayerName", (160, 26), (0, 58), [fitted(text("", 18, color=[1, 1, 1, 1]))]),
        bar(root, "TimeProgress", (120, 20), (0, -56), [0.9, 0.5, 0.2, 1]),
        node("Icon", (28, 28), (-74, -56), [image("ResIsland/Attack"),
                                            {"type": "IndexedImage", "currentSprite": 0,
                                             "sprites": ["ResIsland/Attack", "ResIsland/Defend", "ResIsland/Defend",
                                                         "ResIsland/Defend", "ResIsland/Claim"]}]),
        node("Lock", (36, 36), (40, 30), [image("Island/Lock")], active=False),
        node("ShipPosition", (0, 0), (-90, -20))])


def solo_slot(i, position):
    root = CONTENT + "SoloAdventures/Solo%d/" % (i + 1)
    return node("Solo%d" % (i + 1), (64, 64), position, [
        {"type": "Gui_SoloAdventureItemBehavior", "LevelButton": root + "LevelButton", "Light": root + "Light",
         "Lock": root + "Lock", "Index": i}], [
        node("Light", (80, 80), (0, 0), [image("Npc/Light")], active=False),
        node("LevelButton", (56, 56), (0, 0), [image("Solo/Button", raycast=True), {"type": "Button"}]),
        # What the button opens, under it: the start window's title.
        node("Caption", (150, 26), (0, -44), [text("Solo adventure", 20, color=[1, 1, 1, 1])] +
             captions.binding("Solo adventure", "SoloAdventure")),
        node("Lock", (24, 24), (20, 20), [image("Quest/Lock")], active=False)], active=False)


# The band of the page the map shows, in the page's own units: below the
# header (whose foot is 460 above the page's middle) and above the
# window's lower edge (500 below it; the navigation bar leaves the window
# while the map is shown).
BAND_TOP, BAND_FOOT = 460, -500
# A docked copy's reach above and below its middle, its quest mark
# included, and the room between two copies in a row.
DOCK_ABOVE, DOCK_BELOW, DOCK_GAP = (QUEST_AT[1] + QUEST / 2) * DOCK_SCALE, 36 * DOCK_SCALE, 6


def dock():
    """The docked copies of the portraits that the map has scrolled out of
    its band: a portrait whose middle (where a finger taps it) has gone
    under the header or below the window's edge is docked, in a row along
    the band's top or foot at the right, clear of the Back button; the row
    packs the copies shown, a copy's room each (the layout reads a copy's
    unscaled 72 units, so the spacing takes back what the scale leaves)."""
    D = PAGE + "NpcDock/"
    pitch = 72 * DOCK_SCALE + DOCK_GAP
    count = len(SITES)
    width = 72 + pitch * (count - 1)
    x = 360 - 20 - width / 2

    def row(name, y):
        return node(name, (width, 72), (x, y), [{"type": "LayoutGroup", "direction": "Horizontal",
                                                  "spacing": pitch - 72}])
    return node("NpcDock", (720, 1280), (0, 0), [
        {"type": "NpcIconDockView",
         "NpcIcons": [CONTENT + "Sites/" + k.replace(".", "") + "/Npc" for k, _, _, _ in SITES],
         "LocatorUp": D + "LocatorUp", "LocatorDown": D + "LocatorDown", "PreviewSpaceUp": D + "Up",
         "PreviewSpaceDown": D + "Down", "PreviewIconScale": DOCK_SCALE}], [
        node("LocatorUp", (0, 0), (0, BAND_TOP)), node("LocatorDown", (0, 0), (0, BAND_FOOT)),
        row("Up", BAND_TOP - DOCK_ABOVE - DOCK_GAP), row("Down", BAND_FOOT + DOCK_BELOW + DOCK_GAP)])


# ---- the dialogs' rows ----------------------------------------------------------------------

def quest_row():
    r = "QuestItem/"
    # The icon card is the factory's 100 x 100 card, drawn at the slot's
    # 72 x 72.
    icon = node("IconSpace", (72, 72), (-200, 0))
    icon["rect"]["scale"] = [0.72, 0.72, 1]
    return node("QuestItem", (520, 96), (0, 0), [
        {"type": "Gui_QuestItemBehavior", "Background": r + "Background", "IconSpace": r + "IconSpace",
         "QuestTypeIcon": r + "QuestTypeIcon", "NewIcon": r + "NewIcon", "OkIcon": r + "OkIcon",
         "LockIcon": r + "LockIcon", "Progress": r + "Progress", "QuestLight": r + "QuestLight"}], [
        node("Background", (520, 96), (0, 0), [image("Quest/RowNormal", raycast=True), {"type": "Button"},
                                               {"type": "IndexedImage", "currentSprite": 0,
                                                "sprites": ["Quest/RowNormal", "Quest/RowDone"]}]),
        node("QuestLight", (90, 90), (-200, 0), [image("Quest/Glow"), {"type": "QuestLightEffect"}], active=False),
        icon,
        node("QuestTypeIcon", (30, 30), (-160, 30), [image("Quest/Main"),
                                                     {"type": "IndexedImage", "currentSprite": 0,
                                                      "sprites": ["Quest/Main"] + ["Quest/Food" + f for f in FOODS[1:]]}]),
        node("NewIcon", (26, 26), (-236, 34), [image("Npc/New")], active=False),
        node("OkIcon", (30, 30), (220, 0), [image("Quest/Ok")], active=False),
        node("LockIcon", (28, 28), (220, 0), [image("Quest/Lock")], active=False),
        bar(r, "Progress", (300, 22), (40, -20), [0.3, 0.8, 0.4, 1])])


def quest_progress_row():
    r = "QuestProgressItem/"
    return node("QuestProgressItem", (480, 60), (0, 0), [
        {"type": "Gui_QuestProgressItemBehavior", "TitleText": r + "Title", "OkIcon": r + "OkIcon",
         "Progress": r + "Progress"}], [
        node("Title", (300, 26), (-80, 14), [text("", 20, align="MiddleLeft")]),
        node("OkIcon", (26, 26), (210, 0), [image("Quest/Ok")], active=False),
        bar(r, "Progress", (300, 18), (-80, -14), [0.3, 0.7, 0.9, 1])])


def inventory_preview():
    r = "InventoryPreview/"
    return node("InventoryPreview", (72, 72), (0, 0), [
        {"type": "Gui_Item_InventoryPreviewBehavior", "Icon": r + "Icon", "NumText": r + "Count"}], [
        # The picture above, the count on the band below it: a count over
        # the picture's rim cannot be read.
        node("Icon", (52, 52), (0, 9), [image(), {"type": "TooltipTrigger"}]),
        node("Glyph", (12, 18), (0, 0), [image("MainUI/Digit0")], active=False),
        node("Count", (60, 18), (0, -27), [digits(r + "Glyph")])])


TEMPLATES = {"GuiItems/QuestItem": quest_row(), "GuiItems/QuestProgressItem": quest_progress_row(),
             "GuiItems/InventoryPreview": inventory_preview()}


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def extend(files, here, scene_path, png):
    """Adds the art, sprites and row templates to the pack, and the sites,
    locators, island templates, solo slots and the dock to the island page,
    in place."""
    pack = json.loads(files[os.path.join(here, "pack.json")])
    for name, (file, (w, h, pixel), ppu) in sorted(art().items()):
        files[os.path.join(here, "art", file)] = png(w, h, pixel)
        pack["sprites"].append({"name": name, "file": "art/" + file, "pixelsPerUnit": ppu})
    pack["templates"] = pack.get("templates", []) + [{"name": n, "object": TEMPLATES[n]} for n in sorted(TEMPLATES)]
    files[os.path.join(here, "pack.json")] = (json.dumps(pack, indent=1) + "\n").encode()

    scene = json.loads(files[scene_path])
    page = find(scene["objects"], "LevelIsland")
    content = find(page["children"], "Content")
    behaviour = [c for c in page["components"] if c["type"] == "Gui_LevelIslandPageBehavior"][0]
    behaviour["Sites"] = [CONTENT + "Sites/" + k.replace(".", "") for k, _, _, _ in SITES]
    behaviour["QuestIslandPrefab"] = PAGE + "Templates/QuestIsland"
    behaviour["ResourceIslandPrefab"] = PAGE + "Templates/ResourceIsland"
    behaviour["SoloAdventures"] = [CONTENT + "SoloAdventures/Solo%d" % (i + 1) for i in range(len(SOLO_SLOTS))]
    locators = find(content["children"], "Locators")
    locators["children"] = locators.get("children", []) + [
        node(name, (0, 0), position) for name, position in QUEST_LOCATORS + RESOURCE_LOCATORS]
    children = content["children"]
    at = children.index(locators)
    children[at:at] = [node("Sites", (0, 0), (0, 0), children=[site(*s) for s in SITES]),
                       node("SoloAdventures", (0, 0), (0, 0),
                            children=[solo_slot(i, p) for i, p in enumerate(SOLO_SLOTS)])]
    templates = find(page["children"], "Templates")
    templates["children"] += [quest_island(PAGE + "Templates/QuestIsland/"),
                              resource_island(PAGE + "Templates/ResourceIsland/")]
    back = find(page["children"], "ButtonBack")
    page["children"].insert(page["children"].index(back), dock())
    files[scene_path] = (json.dumps(scene, indent=1) + "\n").encode()
