"""The card windows' templates and art for the ui pack: the ability box
("GuiItems/AdditionBox") and the card info window with its level-up box,
numbers, ten ability boxes and its four buttons; the skill icons indexed by
their SkillIcons value, the box's two backgrounds, the level-up arrow and the
sprite digits of the window's numbers. Standard library only; the pack's
generator merges TEMPLATES and SPRITES as it does reward_dialogs'.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""

import colorsys
import os
import sys
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402
# The profession pictures are the card page's: one set tells a profession
# wherever it is shown.
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mainui"))
import card_items  # noqa: E402

# The card windows sit among the feature windows; the level-up and chest
# windows they open sit above them.
LAYER_NORMAL = 1

PANEL = [0.12, 0.13, 0.2, 1]
BUTTON = [0.28, 0.62, 0.35, 1]
ALT_BUTTON = [0.85, 0.55, 0.2, 1]

# SkillIcons, in value order: the box's icon image indexes its sprites so.
SKILL_ICONS = (
    "None", "Pop", "PopTarget", "Food", "SameFood", "SmallFood", "Match", "Dish", "DishLength", "DoubleDish",
    "DishDonut", "DishGarbage", "DishStoneHot", "DishEggClosed", "Blast", "Move", "Stick", "Floating",
    "FloatingDish", "Energy", "EnergyGreen", "Lock", "LockTarget", "Shffle", "DuplicateSkill", "Bomb", "Donut",
    "Rainbow", "BombGarbage", "Bubble", "Ice", "Stove", "Garbage", "Egg", "EggClosed", "Stone", "StoneHot",
    "TianGou", "Score", "Attack", "Shield", "MultipleAttack", "RobotBlue", "RobotRed", "Sibling", "Heart",
)

# A 3 x 5 pixel font for the sprite digits, one string per row.
GLYPHS = {
    "0": ("###", "#.#", "#.#", "#.#", "###"), "1": (".#.", "##.", ".#.", ".#.", "###"),
    "2": ("###", "..#", "###", "#..", "###"), "3": ("###", "..#", "###", "..#", "###"),
    "4": ("#.#", "#.#", "###", "..#", "..#"), "5": ("###", "#..", "###", "..#", "###"),
    "6": ("###", "#..", "###", "#.#", "###"), "7": ("###", "..#", "..#", ".#.", ".#."),
    "8": ("###", "#.#", "###", "#.#", "###"), "9": ("###", "#.#", "###", "..#", "###"),
    "+": ("...", ".#.", "###", ".#.", "..."), "-": ("...", "...", "###", "...", "..."),
    ":": ("...", ".#.", "...", ".#.", "..."),
}
# The percent sign on a grid twice as fine (its 3 x 5 form read as a 2 or
# a question mark): two dots and the slash between them.
FINE_GLYPHS = {
    "%": ("##..##", "##..##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "##..##", "##..##"),
}
GLYPH_KEYS = {"+": "SymbolPlus", "-": "SymbolMinus", "%": "SymbolPercent", ":": "SymbolColon"}
GLYPH_SCALE = 4


def glyph_name(ch):
    return "CardDialogs/Glyph_" + {"+": "Plus", "-": "Minus", "%": "Percent", ":": "Colon"}.get(ch, ch)


def glyph_art(rows):
    scale = GLYPH_SCALE * 3 // len(rows[0])

    def px(x, y):
        gx, gy = (x - 2) // scale, (y - 2) // scale
        if 0 <= gx < len(rows[0]) and 0 <= gy < len(rows) and rows[gy][gx] == "#":
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return px


# The skill icons' hues, far apart round the colour wheel, and their
# marks: an icon takes its hue from its value's place among the hues and
# its mark from the value's round of them, so that two icons of one hue
# differ in their mark; every other round draws the disc white and the mark
# in the hue.
ICON_HUES = 8
ICON_MARKS = ("square", "diamond", "plus", "triangle", "ring", "bars")


def icon_mark(mark, dx, dy):
    r2 = dx * dx + dy * dy
    if mark == "square":
        return abs(dx) < 10 and abs(dy) < 10
    if mark == "diamond":
        return abs(dx) + abs(dy) < 13
    if mark == "plus":
        return (abs(dx) < 4 and abs(dy) < 13) or (abs(dy) < 4 and abs(dx) < 13)
    if mark == "triangle":  # pointing up (y grows downwards)
        return -11 < dy < 10 and abs(dx) < (dy + 11) * 0.6
    if mark == "ring":
        return 6 * 6 < r2 < 12 * 12
    return abs(dy) < 13 and (abs(dx + 7) < 3 or abs(dx - 7) < 3)  # two upright bars


def skill_icon_look(index):
    """The hue (0..1), the mark and whether the disc is white, of a value."""
    hue = (index % ICON_HUES) / ICON_HUES
    round_ = index // ICON_HUES
    mark = ICON_MARKS[(round_ + 2 * (index % ICON_HUES)) % len(ICON_MARKS)]
    return hue, mark, round_ % 2 == 1


def skill_icon_art(index, size=48):
    """A disc with a mark, by skill_icon_look; value 0 draws nothing. The
    art is laid out on a 48-pixel square and scaled to the sprite's size,
    so a smaller sprite holds the whole disc instead of its top-left part."""
    hue, mark, inverted = skill_icon_look(index)
    colour = tuple(int(v * 255) for v in colorsys.hsv_to_rgb(hue, 0.75, 0.85))
    white = (255, 255, 255)
    disc, sign = (white, colour) if inverted else (colour, white)
    scale = 48 / size

    def px(x, y):
        if index == 0:
            return (0, 0, 0, 0)
        dx, dy = (x + 0.5) * scale - 24, (y + 0.5) * scale - 24
        if dx * dx + dy * dy > 22 * 22:
            return (0, 0, 0, 0)
        if dx * dx + dy * dy > 19 * 19:
            return (*(colour if inverted else white), 255)
        return (*(sign if icon_mark(mark, dx, dy) else disc), 255)
    return px


def icon_difference(a, b, size, ground=236):
    """How many pixels of two arts, drawn over a grey of `ground` (the
    ability box's light background by default), differ by more than a
    quarter of a channel."""
    def over(p):
        alpha = p[3] / 255
        return tuple(c * alpha + ground * (1 - alpha) for c in p[:3])
    n = 0
    for y in range(size[1]):
        for x in range(size[0]):
            pa, pb = over(a(x, y)), over(b(x, y))
            if max(abs(u - v) for u, v in zip(pa, pb)) > 64:
                n += 1
    return n


def advert_art(size):
    """The advert mark every window shows: a red screen with a white play
    triangle pointing right."""
    def px(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        if not (0.06 <= u <= 0.94 and 0.16 <= v <= 0.84):
            return (0, 0, 0, 0)
        if 0.38 <= u <= 0.68 and abs(v - 0.5) <= (0.68 - u) * 0.75:
            return (255, 255, 255, 255)
        return (225, 60, 50, 255)
    return px


def arrow_art(x, y):
    """An upward green arrow, 24 x 28."""
    if y < 12 and abs(x - 11.5) <= y:
        return (90, 220, 90, 255)
    if 12 <= y < 28 and 7 <= x < 17:
        return (90, 220, 90, 255)
    return (0, 0, 0, 0)


def box_background(highlight):
    edge = (250, 205, 80) if highlight else (190, 190, 200)
    fill = (255, 248, 220) if highlight else (235, 236, 242)

    def px(x, y):
        if x < 3 or y < 3 or x >= 61 or y >= 61:
            return (*edge, 255)
        return (*fill, 255)
    return px


# CharacterAbilities, in value order: the ability icons index their
# sprites so, and each has a preview template "Ability/<name>".
CHARACTER_ABILITIES = (
    "FoodCount", "DishLength", "DishFloating", "StickMakeDish", "StickMakeRainbow", "StickTouch", "StickSiblingPop",
    "EnergyEachStep", "Energy2EachStep", "CastSkillAddHalfShield", "Match45AddShield", "Match6AddShield",
    "Match45AddEnergy", "Match6AddEnergy", "AddStepShieldEachStep", "EnergyBallStorage", "Match45DrawCard",
    "Match6DrawCard", "FillEnergyFoodEachStep", "Match45AddHp", "Match6AddHp", "AddHpEachStep",
    "ClearObstacleEachStep", "AdditionalDrawCardEachStep", "FoodFloatingEachStep", "Match45FoodFloat",
    "Match6FoodFloat",
)
PROFESSIONS = ("Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion")
PROFESSION_TEXT = "Vavovi.Model.CardProfession."

# The level-up cost box, between the notice line and the equip button, and
# the glow frame around it, GLOW_EDGE wide.
LEVELUP_BOX = (320, 90)
GLOW_EDGE = 6
LEVELUP_GLOW = (LEVELUP_BOX[0] + 2 * GLOW_EDGE, LEVELUP_BOX[1] + 2 * GLOW_EDGE)


# The glow is a small picture stretched by its nine slices: its edges keep
# their width at any size.
GLOW_SPRITE = 4 * GLOW_EDGE


def glow_frame_art(x, y):
    """A warm frame, brightest at the box's edge, clear inside."""
    edge = min(x, y, GLOW_SPRITE - 1 - x, GLOW_SPRITE - 1 - y)
    if edge >= GLOW_EDGE:
        return (0, 0, 0, 0)
    return (255, 225, 110, 90 + 165 * edge // (GLOW_EDGE - 1))


# The nine-slice borders of the stretched pictures.
BORDERS = {"CardDialogs/LevelupGlow": [GLOW_EDGE] * 4}

SPRITES = {"CardDialogs/LevelUpArrow": (24, 28, arrow_art),
           "CardDialogs/LevelupGlow": (GLOW_SPRITE, GLOW_SPRITE, glow_frame_art),
           "CardDialogs/BoxNormal": (64, 64, box_background(False)),
           "CardDialogs/BoxLevelUp": (64, 64, box_background(True))}
for _i, _name in enumerate(SKILL_ICONS):
    SPRITES["SkillIcons/" + _name] = (48, 48, skill_icon_art(_i))
for _ch, _rows in {**GLYPHS, **FINE_GLYPHS}.items():
    SPRITES[glyph_name(_ch)] = (16, 24, glyph_art(_rows))
for _i, _name in enumerate(CHARACTER_ABILITIES):
    SPRITES["AbilityIcons/" + _name] = (48, 48, skill_icon_art(_i + 1))


def unit_art(size, shape):
    """A picture drawn by shape(u, v), u and v from -1 to 1 across the
    sprite (v upwards), the way the main ui pack draws its icons."""
    def px(x, y):
        c = shape((2 * x + 1) / size - 1, 1 - (2 * y + 1) / size)
        return c if c else (0, 0, 0, 0)
    return px


def chosen_ring_art(x, y):
    """A gold ring just inside the button's box, around its picture."""
    u, v = (2 * x + 1) / PROFESSION_SPRITE - 1, (2 * y + 1) / PROFESSION_SPRITE - 1
    return (255, 215, 80, 255) if 0.84 * 0.84 <= u * u + v * v <= 0.96 * 0.96 else (0, 0, 0, 0)


PROFESSION_SPRITE = 64
for _i, _name in enumerate(PROFESSIONS):
    SPRITES["Professions/" + _name] = (PROFESSION_SPRITE, PROFESSION_SPRITE,
                                       unit_art(PROFESSION_SPRITE,
                                                card_items.profession(card_items.PROFESSION_COLOURS[_i], _i)))
SPRITES["CardDialogs/ProfessionChosen"] = (PROFESSION_SPRITE, PROFESSION_SPRITE, chosen_ring_art)
SPRITES["CardDialogs/Highlight"] = (64, 64, lambda x, y: (255, 250, 200, 200)
                                    if (x - 31.5) ** 2 + (y - 31.5) ** 2 < 30 ** 2 else (0, 0, 0, 0))
SPRITES["CardDialogs/ShareIcon_Social"] = (40, 40, skill_icon_art(44, 40))
SPRITES["CardDialogs/ShareIcon_Ad"] = (40, 40, advert_art(40))
SPRITES["CardDialogs/ShareIcon_Request"] = (40, 40, skill_icon_art(45, 40))


def rect(size, position=(0, 0), **extra):
    r = {"size": list(size), "position": list(position)}
    r.update(extra)
    return r


# The smallest size a fitted text may shrink to, in units of the 720x1280
# reference: below it a text is hard to read.
FIT_MIN_SIZE = 16


def label(name, size, position, text="", font_size=26, active=True, rich=False, color=None, align="MiddleCenter",
          key=None, fit=False):
    """A text label; its caption shows the client text `key`, or without
    one the text caption_keys.py lists for its path. A fitted label holds a
    text with no length a layout can plan for (another player's name, a
    typed line): on one line, shrunk down to FIT_MIN_SIZE when it is too
    wide, then cut with an ellipsis."""
    c = {"type": "Text", "text": text, "fontSize": font_size, "alignment": align, "raycastTarget": False}
    if fit:
        c.update({"horizontalOverflow": "Overflow", "verticalOverflow": "Truncate",
                  "resizeTextForBestFit": True, "resizeTextMinSize": min(FIT_MIN_SIZE, font_size)})
    if rich:
        c["richText"] = True
    if color:
        c["color"] = color
    o = {"name": name, "rect": rect(size, position), "components": [c] + captions.binding(text, key)}
    if not active:
        o["active"] = False
    return o


def button(name, size, position, caption, color=BUTTON, active=True, key=None):
    caption_label = label("Label", size, (0, 0), caption, 28, key=key)
    o = {"name": name, "rect": rect(size, position),
         "components": [{"type": "Image", "color": color}, {"type": "Button"}, {"type": "NormalButtonClick"}],
         "children": [caption_label]}
    if not active:
        o["active"] = False
    return o


def close_corner(size):
    """A small close button in a window's top right corner, for a window
    whose own component binds no way out."""
    corner = button("CloseCorner", (64, 64), (size[0] / 2 - 40, size[1] / 2 - 40), "X", (0.75, 0.25, 0.22, 1))
    corner["components"].append({"type": "WindowCloseButton"})
    return corner


def digits(name, size, position, sample, align="Left", color=None):
    c = {"type": "DigiImageGroup", "ImageSample": sample, "Width": 16, "AlignMode": align}
    for ch in "0123456789":
        c["Number" + ch] = glyph_name(ch)
    for ch, key in GLYPH_KEYS.items():
        c[key] = glyph_name(ch)
    if color:
        c["InitialColor"] = color
    return {"name": name, "rect": rect(size, position), "components": [c]}


BOX_HEIGHT = 76
BOX_GAP = 6


def addition_box(root="AdditionBox", name="AdditionBox", position=(0, 0), active=True):
    """One ability box, 560 x BOX_HEIGHT: background with its two looks, the icon,
    the description, the previews and the arrow. `root` is the path of the
    box from the root of the template it sits in."""
    def ref(*parts):
        return "/".join((root,) + parts)

    o = {
        "name": name, "rect": rect((560, BOX_HEIGHT), position),
        "components": [
            {"type": "Image", "sprite": "CardDialogs/BoxNormal"},
            {"type": "IndexedImage", "sprites": ["CardDialogs/BoxNormal", "CardDialogs/BoxLevelUp"], "currentSprite": 0},
            {"type": "TooltipTrigger"},
            {"type": "AdditionBoxComponent", "AbilityIcon": ref("Icon"), "CustomIcon": ref("Custom"),
             "AbilityDescriptionText": ref("Description"), "AbilityLevelUpText": ref("LevelUp"),
             "AdditionalLevelUpText": ref("Additional"), "Tips": ref("Tips"),
             "Icons": ["SkillIcons/Attack", "SkillIcons/Shield", "SkillIcons/Energy", "SkillIcons/EnergyGreen"],
             "LevelUpArrow": ref("Arrow")},
        ],
        "children": [
            {"name": "Icon", "rect": rect((48, 48), (-248, 0)), "active": False,
             "components": [{"type": "Image", "sprite": "SkillIcons/None", "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": ["SkillIcons/" + n for n in SKILL_ICONS],
                             "currentSprite": 0}]},
            {"name": "Custom", "rect": rect((36, 36), (-212, 14)), "active": False,
             "components": [{"type": "Image", "raycastTarget": False}]},
            # Two lines of description over the next level's preview, left
            # of the gain and its arrow: each text keeps to its own part of
            # the box.
            label("Description", (340, 48), (-20, 12), "", 20, rich=True, color=[0, 0, 0, 1], align="MiddleLeft"),
            label("LevelUp", (340, 24), (-20, -24), "", 18, active=False, rich=True, color=[0.1, 0.6, 0.1, 1],
                  align="MiddleLeft"),
            label("Additional", (90, 30), (200, 0), "", 24, active=False, rich=True, color=[0.1, 0.6, 0.1, 1]),
            {"name": "Arrow", "rect": rect((24, 28), (262, 0)), "active": False,
             "components": [{"type": "Image", "sprite": "CardDialogs/LevelUpArrow", "raycastTarget": False}]},
            {"name": "Tips", "rect": rect((10, 10)), "active": False, "components": []},
        ],
    }
    if not active:
        o["active"] = False
    return o


BOXES = 10
# The boxes' view, between the numbers and the warning line.
BOXES_VIEW = 550


def card_info_window():
    root = "CardInfo"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    boxes = [addition_box(ref("Boxes", "List", "Box%d" % i), "Box%d" % i, (0, 0), active=False)
             for i in range(BOXES)]
    component = {
        "type": "CardInfoWindowComponent",
        "CardName": ref("Name"), "CardLevel": ref("Level"), "CardDescription": ref("Description"),
        "EquipText": ref("EquipButton", "Label"), "WarningText": ref("Warning"),
        "WarningBG": ref("WarningBG"), "NoticeBG": ref("NoticeBG"),
        "AttackAdditionBoxes": [ref("Boxes", "List", "Box%d" % i) for i in range(BOXES)],
        "DefendAdditionBoxes": [],
        "SubmitBtn": ref("SubmitButton"), "CloseBtn": ref("CloseButton"), "EquipBtn": ref("EquipButton"),
        "ShareBtn": ref("ShareButton"), "ShareBtnText": ref("ShareButton", "Label"),
        "ShareBtnIcon": ref("ShareButton", "Icon"), "EquipLock": ref("EquipButton", "Lock"),
        "WindowItemBox": ref("Tile"), "LevelupBox": ref("LevelupBox"),
        "GoldText": ref("LevelupBox", "Gold"), "RingText": ref("LevelupBox", "Ring"),
        "ExpText": ref("LevelupBox", "Exp"),
        "ScoreText": ref("Numbers", "ScoreRow", "Value"), "ScoreLvUpText": ref("Numbers", "ScoreRow", "Gain"),
        "AttackText": ref("Numbers", "AttackRow", "Value"), "AttackLvUpText": ref("Numbers", "AttackRow", "Gain"),
        "DefendText": ref("Numbers", "DefendRow", "Value"), "DefendLvUpText": ref("Numbers", "DefendRow", "Gain"),
        "EnergyLevelUpArrow": ref("EnergyArrow"), "LevelupLight": ref("LevelupBox", "Light"),
    }

    # A left-aligned group lays its first glyph on its middle and the rest
    # to the right: the number's box reaches half its width past its middle,
    # room for "100%".
    def number_row(name, caption, y):
        return {"name": name, "rect": rect((300, 34), (120, y)), "components": [],
                "children": [label("Caption", (120, 34), (-90, 0), caption, 22, align="MiddleLeft"),
                             digits("Value", (2 * (4 * 16 - 8), 24), (30, 0), sample),
                             digits("Gain", (80, 24), (120, 0), sample, color=[0.4, 1, 0.4, 1])]}

    gain = [0.4, 1, 0.4, 1]
    return {
        "name": root, "rect": rect((660, 1160)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((660, 1160)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            {"name": "Tile", "rect": rect((200, 260), (-190, 410)), "components": []},
            label("Name", (380, 56), (110, 510), "", 36, rich=True, align="MiddleLeft"),
            label("Level", (380, 40), (110, 460), "", 26, align="MiddleLeft"),
            label("Description", (380, 80), (110, 400), "", 20, rich=True, align="UpperLeft"),
            {"name": "Numbers", "rect": rect((620, 130), (0, 290)), "components": [],
             "children": [number_row("ScoreRow", "Score", 44), number_row("AttackRow", "Attack", 0),
                          number_row("DefendRow", "Defend", -44)]},
            {"name": "EnergyArrow", "rect": rect((24, 28), (-40, 240)), "active": False,
             "components": [{"type": "Image", "sprite": "CardDialogs/LevelUpArrow", "raycastTarget": False}]},
            # The boxes shown stack from the top (the window sizes the list
            # to them) and scroll where they do not fit.
            {"name": "Boxes", "rect": rect((560, BOXES_VIEW), (0, 225 - BOXES_VIEW / 2)),
             "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                            {"type": "ScrollArea", "content": ref("Boxes", "List"), "horizontal": False,
                             "movementType": "Clamped"}],
             "children": [{"name": "List", "rect": rect((560, BOXES_VIEW), (0, BOXES_VIEW / 2), pivot=[0.5, 1]),
                           "components": [{"type": "LayoutGroup", "direction": "Vertical", "spacing": BOX_GAP}],
                           "children": boxes}]},
            {"name": "WarningBG", "rect": rect((600, 50), (0, -360)), "active": False,
             "components": [{"type": "Image", "color": [0.75, 0.15, 0.15, 0.85]}]},
            {"name": "NoticeBG", "rect": rect((600, 50), (0, -360)), "active": False,
             "components": [{"type": "Image", "color": [0.15, 0.35, 0.7, 0.85]}]},
            label("Warning", (580, 50), (0, -360), "", 22, active=False, rich=True),
            # The costs' box is dark so that white and red digits read on it;
            # its glow is a frame around it, never over the digits.
            {"name": "LevelupBox", "rect": rect(LEVELUP_BOX, (-140, -434)), "active": False,
             "components": [{"type": "Image", "color": [0.08, 0.09, 0.14, 1]}],
             "children": [
                 {"name": "Light", "rect": rect(LEVELUP_GLOW), "active": False,
                  "components": [{"type": "Image", "sprite": "CardDialogs/LevelupGlow", "imageType": "Sliced",
                                 "raycastTarget": False}]},
                 {"name": "GoldIcon", "rect": rect((30, 30), (-135, 25)),
                  "components": [{"type": "Image", "sprite": "UI/Icon_Gold", "raycastTarget": False}]},
                 digits("Gold", (100, 24), (-65, 25), sample),
                 label("RingCaption", (56, 30), (16, 25), "Rings", 18, key="ClientText.Type_Ring"),
                 digits("Ring", (90, 24), (90, 25), sample),
                 # Wide enough for the English "Experience" beside its
                 # digits.
                 label("ExpCaption", (110, 30), (-95, -25), "Experience", 18),
                 digits("Exp", (120, 24), (30, -25), sample, color=gain)]},
            button("SubmitButton", (200, 84), (150, -440), "Level up", active=False),
            {"name": "EquipButton", "rect": rect((200, 84), (-200, -530)),
             "components": [{"type": "Image", "color": BUTTON}, {"type": "Button"}, {"type": "NormalButtonClick"}],
             "children": [dict(label("Label", (200, 84), (0, 0), "", 28),
                               components=[{"type": "Text", "text": "", "fontSize": 28, "alignment": "MiddleCenter",
                                            "raycastTarget": False},
                                           {"type": "TextBindComponent", "BindKey": "ClientText.ButtonText_Equip"}]),
                          {"name": "Lock", "rect": rect((30, 36), (80, 26)), "active": False,
                           "components": [{"type": "Image", "sprite": "SkillIcons/Lock", "raycastTarget": False}]}]},
            {"name": "ShareButton", "rect": rect((220, 84), (30, -530)), "active": False,
             "components": [{"type": "Image", "color": ALT_BUTTON}, {"type": "Button"}, {"type": "NormalButtonClick"}],
             # The icon at the left edge, the caption in the rest of the button.
             "children": [{"name": "Icon", "rect": rect((32, 32), (-88, 0)),
                           "components": [{"type": "Image", "raycastTarget": False},
                                          {"type": "IndexedImage",
                                           "sprites": ["CardDialogs/ShareIcon_Social", "CardDialogs/ShareIcon_Ad",
                                                       "CardDialogs/ShareIcon_Request"], "currentSprite": 0}]},
                          dict(label("Label", (166, 84), (20, 0), "", 20),
                               components=[{"type": "Text", "text": "", "fontSize": 20, "alignment": "MiddleCenter",
                                            "raycastTarget": False},
                                           {"type": "TextBindComponent", "BindKey": "ClientText.ButtonText_Share"}])]},
            button("CloseButton", (160, 84), (230, -530), "Close", ALT_BUTTON),
        ],
    }


def strengthen_window():
    """The strengthening window: the card, its name, the line of
    strengthenings left, three ability boxes, the price with its gold or
    ring icon and the buy button; the success message floats over it."""
    root = "Strengthen"

    def ref(*parts):
        return "/".join((root,) + parts)

    boxes = [addition_box(ref("Abilities", "Box%d" % i), "Box%d" % i, (0, 60 - 70 * i)) for i in range(3)]
    for b in boxes:
        b["rect"]["scale"] = [0.52, 0.52, 0.52]
    return {
        "name": root, "rect": rect((620, 900)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "StrengthenComponent", "BuyOneBtn": ref("BuyButton"), "PriceLabel": ref("Price"),
                        "Descript": ref("Name"), "Tips": ref("Tips"), "Times": ref("Times"),
                        "PriceGold": ref("GoldIcon"), "PriceRing": ref("RingIcon"), "CardContainer": ref("Card"),
                        "AbilityContainer": ref("Abilities")}],
        "children": [
            {"name": "Panel", "rect": rect((620, 900)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "Card", "rect": rect((320, 416), (0, 200)), "components": []},
            label("Name", (560, 56), (0, -40), "", 34, rich=True),
            label("Times", (560, 44), (0, -90), "", 26, rich=True),
            {"name": "Abilities", "rect": rect((560, 220), (0, -200)), "components": [], "children": boxes},
            {"name": "GoldIcon", "rect": rect((36, 36), (-90, -320)),
             "components": [{"type": "Image", "sprite": "UI/Icon_Gold", "raycastTarget": False}]},
            {"name": "RingIcon", "rect": rect((36, 36), (-90, -320)), "active": False,
             "components": [{"type": "Image", "sprite": "SkillIcons/Score", "raycastTarget": False}]},
            label("Price", (140, 44), (0, -320), "", 30),
            button("BuyButton", (260, 84), (0, -390), "Power up"),
            label("Tips", (560, 50), (0, 0), "", 30, rich=True),
        ],
    }


# The price icon's sprites by CurrencyTypes value (None, Experience,
# Vitality, Gold, Diamond, Star, Ring).
CURRENCY_ICONS = ["SkillIcons/None", "SkillIcons/Score", "UI/Icon_Vitality", "UI/Icon_Gold", "UI/Icon_Diamond",
                  "SkillIcons/Heart", "SkillIcons/Stick"]


def preview_line(name, caption, position, sample):
    return {"name": name, "rect": rect((260, 40), position), "active": False, "components": [],
            "children": [label("Caption", (150, 40), (-55, 0), caption, 20, align="MiddleLeft"),
                         digits("Amount", (100, 24), (80, 0), sample)]}


def shop_chest_window():
    """The shop chest's preview: eight lines of the least it holds, its
    price with the currency's icon, and the buy (or watch) button. The
    window closes up the lines it shows and takes the rows left empty off
    the panel, so the price follows the last line."""
    root = "ShopChest"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    lines = [("CurrencyGold", "Gold"), ("CurrencyRing", "Rings"), ("CurrencyExp", "Experience"),
             ("CurrencyDiamond", "Gems"), ("CardNormal", "Cards"), ("CardRare", "Rare cards"),
             ("CardEpic", "Epic cards"), ("CardLegend", "Legend cards")]
    children = [preview_line(n, c, ((-140 if i % 2 == 0 else 140), 116 - 50 * (i // 2)), sample)
                for i, (n, c) in enumerate(lines)]
    component = {"type": "ShopChestDialog", "PriceIcon": ref("Price", "Icon"), "PriceNumber": ref("Price", "Number"),
                 "AdsIcon": ref("ActionButton", "Ad"), "ActionButton": ref("ActionButton"),
                 "ActionButtonText": ref("ActionButton", "Label")}
    for n, _ in lines:
        component[n] = ref(n)
    return {
        "name": root, "rect": rect((620, 472)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((620, 472)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            label("Title", (560, 60), (0, 186), "Chest", 36),
            *children,
            {"name": "Price", "rect": rect((240, 44), (0, -94)), "components": [],
             "children": [{"name": "Icon", "rect": rect((36, 36), (-60, 0)),
                           "components": [{"type": "Image", "raycastTarget": False},
                                          {"type": "IndexedImage",
                                           "sprites": CURRENCY_ICONS, "currentSprite": 3}]},
                          digits("Number", (120, 24), (20, 0), sample)]},
            dict(button("ActionButton", (260, 84), (0, -174), "Buy"),
                 children=[label("Label", (260, 84), (0, 0), "", 28),
                           {"name": "Ad", "rect": rect((36, 36), (-100, 0)), "active": False,
                            "components": [{"type": "Image", "sprite": "UI/Icon_Ad", "raycastTarget": False}]}]),
        ],
    }


def buying_window():
    """The card offer: the card, its coloured name with the copies left,
    the price of one and of all with their buttons."""
    root = "BuyingCard"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    return {
        "name": root, "rect": rect((620, 792)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "BuyingWindowComponent", "BuyAllBtn": ref("BuyAllButton"),
                        "BuyOneBtn": ref("BuyOneButton"), "TotalPrice": ref("TotalPrice", "Number"),
                        "OnePrice": ref("OnePrice", "Number"), "Descript": ref("Descript"),
                        "CardHolder": ref("Card")}],
        "children": [
            {"name": "Panel", "rect": rect((620, 792)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            {"name": "Card", "rect": rect((320, 416), (0, 136)), "components": []},
            label("Descript", (580, 70), (0, -124), "", 28, rich=True),
            {"name": "OnePrice", "rect": rect((240, 40), (-150, -234)), "components": [],
             "children": [{"name": "Icon", "rect": rect((32, 32), (-60, 0)),
                           "components": [{"type": "Image", "sprite": "UI/Icon_Gold", "raycastTarget": False}]},
                          digits("Number", (120, 24), (20, 0), sample)]},
            {"name": "TotalPrice", "rect": rect((240, 40), (150, -234)), "components": [],
             "children": [{"name": "Icon", "rect": rect((32, 32), (-60, 0)),
                           "components": [{"type": "Image", "sprite": "UI/Icon_Gold", "raycastTarget": False}]},
                          digits("Number", (120, 24), (20, 0), sample)]},
            button("BuyOneButton", (240, 84), (-150, -334), "Buy one"),
            button("BuyAllButton", (240, 84), (150, -334), "Buy all", ALT_BUTTON),
        ],
    }


def season_pass_window():
    """The season pass's offer: its store price, buy and close."""
    root = "SeasonPass"

    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": root, "rect": rect((600, 472)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "SeasonPassPromotionDialog", "_prizeText": ref("BuyButton", "Label"),
                        "_purchaseButton": ref("BuyButton"), "_closeButton": ref("CloseButton")}],
        "children": [
            {"name": "Panel", "rect": rect((600, 472)), "components": [{"type": "Image", "color": PANEL}]},
            label("Title", (540, 70), (0, 156), "Season pass", 40),
            label("Body", (540, 160), (0, 16), "More rewards every season level", 28),
            button("BuyButton", (260, 84), (0, -174), "---"),
            button("CloseButton", (60, 60), (260, 196), "X", ALT_BUTTON),
        ],
    }


def first_charge_panel():
    """The first-purchase offer, a panel the shop page places: on its left
    the card of the product, on its right the title, the currency row, the
    countdown and the buy button showing the store price. An offer without
    a card shows its currency large in the card's space instead and its
    amount large in the row (the component moves them). Active in the template: the panel starts,
    then hides itself until its offer is available."""
    root = "FirstCharge"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    # The right column's middle; the card's space is the left one.
    column = 90
    return {
        "name": root, "rect": rect((640, 260)),
        "components": [{"type": "Image", "color": [0.35, 0.18, 0.45, 1]},
                       {"type": "FirstChargeComponent", "_cardSpace": ref("Card"), "_cardNum": ref("CardNum"),
                        "_currencyImage": ref("Currency"), "_currencyNum": ref("CurrencyNum"),
                        "_timerText": ref("Timer"), "_purchaseButton": ref("BuyButton"),
                        "_prizeText": ref("BuyButton", "Label")}],
        "children": [
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            {"name": "Card", "rect": rect((140, 182), (-220, 12)), "components": []},
            digits("CardNum", (100, 24), (-220, -100), sample, align="Center"),
            label("Title", (400, 44), (column, 92), "First purchase bonus", 30, key="Label_Shop_FirstCharge"),
            {"name": "Currency", "rect": rect((48, 48), (column - 34, 36)),
             "components": [{"type": "Image", "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": CURRENCY_ICONS, "currentSprite": 4}]},
            digits("CurrencyNum", (120, 24), (column + 30, 36), sample, align="Center"),
            label("Timer", (380, 34), (column, -16), "", 24, active=False),
            button("BuyButton", (300, 76), (column, -82), "---"),
        ],
    }


def ability_icon(root, name, position):
    """One slot icon: frame, picture (with the detail button), highlight
    wave template and number. `root` is the icon's path in its template."""
    def ref(*parts):
        return "/".join((root,) + parts)

    return {"name": name, "rect": rect((96, 96), position),
            "components": [{"type": "CharacterAbilityIcon", "Slot": ref("Slot"), "Icon": ref("Picture"),
                            "Highlight": ref("Highlight"), "ValueNumber": ref("Value")}],
            "children": [
                {"name": "Slot", "rect": rect((96, 96)),
                 "components": [{"type": "Image", "sprite": "CardDialogs/BoxNormal", "raycastTarget": False}]},
                {"name": "Highlight", "rect": rect((80, 80)), "active": False,
                 "components": [{"type": "Image", "sprite": "CardDialogs/Highlight", "raycastTarget": False}]},
                {"name": "Picture", "rect": rect((72, 72)),
                 "components": [{"type": "Image"}, {"type": "Button"},
                                {"type": "IndexedImage", "sprites": ["AbilityIcons/" + n for n in CHARACTER_ABILITIES],
                                 "currentSprite": 0}]},
                {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
                 "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
                # The white digits sit on a dark badge at the picture's corner:
                # on the pale slot they would not read. It shows with them.
                dict(digits("Value", (60, 24), (20, -36), ref("DigitGlyph")),
                     children=[{"name": "Badge", "rect": rect((44, 30), (-8, 0)),
                                "components": [{"type": "Image", "color": [0.08, 0.09, 0.14, 0.92],
                                                "raycastTarget": False}]}]),
            ]}


# The eight slots in two rows: the top slot in the middle of the upper row
# with the side slots under it to either side, as every profession fills
# them; the slots no profession of the built-in data fills take the rows'
# other places, so the window shows no empty rows between its slots and its
# profession buttons.
SLOT_ROW_Y = (57, -57)
ABILITY_SLOTS = (("IconTop", (0, SLOT_ROW_Y[0])), ("IconLeftSide", (-180, SLOT_ROW_Y[1])),
                 ("IconRightSide", (180, SLOT_ROW_Y[1])), ("IconPop4And5", (-132, SLOT_ROW_Y[0])),
                 ("IconPop6", (132, SLOT_ROW_Y[0])), ("IconStickLen", (-262, SLOT_ROW_Y[0])),
                 ("IconDishLen", (262, SLOT_ROW_Y[0])), ("IconExtra", (0, SLOT_ROW_Y[1])))
CHARACTER_WINDOW = (640, 480)
PROFESSION_BUTTON = 88
# The chosen profession's button is not interactable: its gold ring, the
# button's tint target, shows only then (and faintly while pressed).
CHOSEN_RING_TINTS = {"normal": [1, 1, 1, 0], "highlighted": [1, 1, 1, 0], "pressed": [1, 1, 1, 0.5],
                     "disabled": [1, 1, 1, 1]}


def character_ability_window():
    root = "CharacterAbility"

    def ref(*parts):
        return "/".join((root,) + parts)

    icons = [ability_icon(ref("Icons", n), n, p) for n, p in ABILITY_SLOTS]
    # Each button carries its profession's name under its picture, in the
    # player's language. The row lays out the shown buttons only, centred,
    # so the unlocked professions stand in the middle whichever they are;
    # the list stays indexed by profession.
    buttons = [{"name": "Profession%d" % i, "rect": rect((PROFESSION_BUTTON, PROFESSION_BUTTON)), "active": False,
                "components": [{"type": "Image", "sprite": "Professions/" + n},
                               {"type": "Button", "targetGraphic": ref("Professions", "Profession%d" % i, "Chosen"),
                                "colors": CHOSEN_RING_TINTS},
                               {"type": "NormalButtonClick"}],
                "children": [{"name": "Chosen", "rect": rect((PROFESSION_BUTTON, PROFESSION_BUTTON)),
                              "components": [{"type": "Image", "sprite": "CardDialogs/ProfessionChosen",
                                              "raycastTarget": False}]},
                             label("Name", (PROFESSION_BUTTON + 12, 28), (0, -58),
                                   captions.RECORDS[PROFESSION_TEXT + n][0], font_size=20, key=PROFESSION_TEXT + n)]}
               for i, n in enumerate(PROFESSIONS)]
    component = {"type": "CharacterAbilityDialog", "CloseButton": ref("CloseButton"),
                 "ProfessionIcons": [ref("Professions", b["name"]) for b in buttons],
                 "Panel": ref("Panel"), "SlotRows": ref("Icons")}
    for n, _ in ABILITY_SLOTS:
        component[n] = ref("Icons", n)
    w, h = CHARACTER_WINDOW
    return {
        "name": root, "rect": rect((w, h)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((w, h)), "components": [{"type": "Image", "color": PANEL}]},
            label("Title", (500, 60), (0, 196), "Character", 36),
            {"name": "Icons", "rect": rect((w - 20, 220), (0, 47)), "components": [], "children": icons},
            {"name": "Professions", "rect": rect((w - 20, PROFESSION_BUTTON), (0, -120)),
             "components": [{"type": "LayoutGroup", "direction": "Horizontal", "spacing": 12, "centre": True}],
             "children": buttons},
            button("CloseButton", (60, 60), (280, 200), "X", ALT_BUTTON),
        ],
    }


def character_ability_detail():
    root = "CharacterAbilityDetail"

    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": root, "rect": rect((600, 640)),
        "components": [{"type": "PopUpWindowComponent", "Layer": 2},
                       {"type": "CharacterAbilityDetailDialog", "CloseButton": ref("CloseButton"),
                        "Icon": ref("Icon"), "TitleText": ref("Title"), "DescText": ref("Desc"),
                        "PreviewSpace": ref("Preview")}],
        "children": [
            {"name": "Panel", "rect": rect((600, 640)), "components": [{"type": "Image", "color": PANEL}]},
            ability_icon(ref("Icon"), "Icon", (-200, 220)),
            label("Title", (380, 60), (60, 220), "", 32, rich=True, align="MiddleLeft"),
            label("Desc", (540, 120), (0, 100), "", 24, rich=True),
            # The preview's picture and its name stand between the text and
            # the button, clear of both.
            {"name": "Preview", "rect": rect((300, 200), (0, -70)), "components": []},
            button("CloseButton", (200, 80), (0, -270), "OK"),
        ],
    }


def ability_preview(index, name):
    """The picture of an ability's effect on the board, one per ability."""
    return {"name": "Ability_" + name, "rect": rect((160, 160)),
            "components": [{"type": "Image", "sprite": "AbilityIcons/" + name, "raycastTarget": False}],
            "children": [label("Name", (300, 36), (0, -100), name, 20, key="Vavovi.Model.CharacterAbilities." + name)]}


TEMPLATES = {
    "GuiItems/AdditionBox": addition_box(),
    "Dialogs/CardInfo": card_info_window(),
    "Dialogs/Strengthen": strengthen_window(),
    "Dialogs/ShopChest": shop_chest_window(),
    "Dialogs/BuyingCard": buying_window(),
    "Dialogs/SeasonPass": season_pass_window(),
    "GuiItems/FirstCharge": first_charge_panel(),
    "Dialogs/CharacterAbility": character_ability_window(),
    "Dialogs/CharacterAbilityDetail": character_ability_detail(),
}
for _i, _name in enumerate(CHARACTER_ABILITIES):
    TEMPLATES["Ability/" + _name] = ability_preview(_i, _name)
