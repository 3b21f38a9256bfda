"""The card tile's template and art for the mainui pack: "GuiItems/PetCard"
with its level backgrounds by rarity, the food icons of the energy group,
the new-card badge, the lock and the profession icons. The pack's
generator draws ICONS as it draws its own and lists TEMPLATES in the pack.

Shapes take u, v in -1..1 (v up) at pixel centres and answer a colour or
None, as the generator's own icons do. References inside a template are
paths from the template's own root object. The tile is laid out in its own
units (250 x 330); hosts scale it (0.28 on the card page, 0.25 in the
battle's hand).
"""
import math

# The card page draws the tile at 0.28 of its size (in its grid's cells and
# its deck's slots): the tile's texts are sized so that they read at least
# 16 px there at the 720 x 1280 reference.
HOST_SCALE = 0.28
READABLE_UNITS = math.ceil(16 / HOST_SCALE)
# The card-count bar under the card, its digits at that size.
PROGRESS_H = READABLE_UNITS + 8
# The new-card badge holds "NEW" (or one Chinese character) at that size.
NEW_BADGE_W = 150
NEW_BADGE_H = READABLE_UNITS + 10
# The grid's columns are 78 px apart: the unlock hint stays inside one.
OPEN_LEVEL_W = 270

# Level backgrounds by RareValue: Normal, Rare, Epic, Legend.
RARE_COLOURS = [(150, 150, 160), (70, 140, 230), (170, 80, 220), (245, 170, 40)]
# Food icons by PetFoodType: EnergyBall, MeetBall, Sushi, Sausage,
# Vegetable, Crab, Gel, Any.
FOOD_COLOURS = [(90, 200, 250), (180, 100, 60), (250, 250, 250), (220, 80, 70),
                (90, 200, 90), (240, 110, 60), (160, 230, 200), (200, 200, 200)]
# Profession icons by CardProfession: Neutral, Cooking, Warrior, Energy,
# Spell, Potion.
PROFESSION_COLOURS = [(180, 180, 180), (240, 160, 60), (220, 70, 70), (80, 190, 250), (170, 110, 240),
                      (100, 210, 120)]


# The level digits are white: each rarity's badge is a dark shade of its
# colour, ringed in the colour itself, so the digits stand out of every one
# (the light grey and gold of the commons and legends once hid them). The
# badge is a rounded plate rather than a round disc: two digits at the
# readable size fit a plate of their own height, where a disc holding them
# would be too large for the card.
LEVEL_DISC_SHADE = 0.4
# The badge's size in the tile's units and the radius of its corners.
LEVEL_BG_W = 90
LEVEL_BG_H = 70
LEVEL_BG_CORNER = 14
LEVEL_BG_RING = 6


def rounded_box(x, y, half_w, half_h, radius):
    dx, dy = abs(x) - (half_w - radius), abs(y) - (half_h - radius)
    if dx <= 0 or dy <= 0:
        return abs(x) <= half_w and abs(y) <= half_h
    return dx * dx + dy * dy <= radius * radius


def level_bg(colour):
    fill = tuple(int(c * LEVEL_DISC_SHADE) for c in colour)
    half_w, half_h = LEVEL_BG_W / 2, LEVEL_BG_H / 2

    def shape(u, v):
        # The icon is square; the badge stretches it to its own size.
        x, y = u * half_w, v * half_h
        if not rounded_box(x, y, half_w, half_h, LEVEL_BG_CORNER):
            return None
        ring = LEVEL_BG_RING
        inner = rounded_box(x, y, half_w - ring, half_h - ring, LEVEL_BG_CORNER - ring)
        return (*fill, 255) if inner else (*colour, 255)
    return shape


def food(colour, kind):
    def shape(u, v):
        if kind % 2 == 0:
            inside = u * u + v * v <= 0.7 * 0.7
        else:
            inside = abs(u) + abs(v) <= 0.85
        if inside:
            return (*colour, 255)
        return None
    return shape


# Each profession's badge carries its own light mark (v grows downwards), so the six tell apart
# by shape as well as by colour (the neutral grey one most of all).
def profession_mark(kind, u, v):
    if kind == 0:  # neutral: a four-pointed star, not a bare ring a small badge blurs into a grey blot
        return math.sqrt(abs(u)) + math.sqrt(abs(v)) <= math.sqrt(0.5)
    if kind == 1:  # cooking: a bowl
        return v >= -0.05 and u * u + v * v <= 0.45 * 0.45 or (abs(v + 0.12) <= 0.06 and abs(u) <= 0.5)
    if kind == 2:  # warrior: a blade and its guard
        return (abs(u) <= 0.08 and -0.5 <= v <= 0.5) or (abs(v - 0.2) <= 0.07 and abs(u) <= 0.3)
    if kind == 3:  # energy: a bolt
        return abs(u + 0.9 * v) <= 0.12 and abs(v) <= 0.5 or (abs(v) <= 0.07 and abs(u) <= 0.3)
    if kind == 4:  # spell: a cross of two bars, turned
        return (abs(u - v) <= 0.12 or abs(u + v) <= 0.12) and abs(u) <= 0.4 and abs(v) <= 0.4
    # potion: a flask
    return (u * u + (v - 0.15) * (v - 0.15) <= 0.3 * 0.3) or (abs(u) <= 0.1 and -0.48 <= v <= 0.15)


def profession(colour, kind):
    def shape(u, v):
        if abs(u) <= 0.7 and abs(v) <= 0.7 and abs(u) + abs(v) <= 1.1:
            if profession_mark(kind, u, v):
                return (250, 250, 245, 255)
            return (*colour, 255)
        return None
    return shape


def new_badge(u, v):
    if abs(v) <= 0.45 and abs(u) <= 0.95:
        return (235, 50, 50, 255)
    return None


def lock(u, v):
    if abs(u) <= 0.6 and -0.9 <= v <= 0.1:
        return (90, 90, 100, 255)
    if 0.1 < v <= 0.75 and 0.3 * 0.3 <= u * u + (v - 0.1) * (v - 0.1) <= 0.5 * 0.5:
        return (150, 150, 160, 255)
    return None


# The defence deck's mark on its tab: a shield (a padlock would read as a
# deck the player cannot use). White, for the tab's tint: a light rim round
# a darker field and a light band down its middle.
def shield_outline(u, v, inset):
    top, waist, foot = 0.85 - inset, -0.15, -0.92 + inset * 1.6
    half = 0.78 - inset
    if v > top or v < foot:
        return False
    if v >= waist:
        return abs(u) <= half
    return abs(u) <= half * (v - foot) / (waist - foot)


def shield(u, v):
    if not shield_outline(u, v, 0):
        return None
    if not shield_outline(u, v, 0.16) or abs(u) <= 0.1:
        return (255, 255, 255, 255)
    return (150, 150, 160, 255)


def arrow(u, v):
    if v >= -0.1 and abs(u) <= 0.9 - (v + 0.1):
        return (90, 230, 90, 255)
    if -0.9 <= v < -0.1 and abs(u) <= 0.3:
        return (90, 230, 90, 255)
    return None


def frame(u, v):
    if abs(u) >= 0.9 or abs(v) >= 0.92:
        return (240, 230, 200, 255)
    return None


ICONS = ([("MainUI/CardLevelBg%d" % i, "card_level_bg%d.png" % i, level_bg(c)) for i, c in enumerate(RARE_COLOURS)]
         + [("MainUI/Food%d" % i, "food%d.png" % i, food(c, i)) for i, c in enumerate(FOOD_COLOURS)]
         + [("MainUI/Profession%d" % i, "profession%d.png" % i, profession(c, i))
            for i, c in enumerate(PROFESSION_COLOURS)]
         + [("MainUI/CardNew", "card_new.png", new_badge), ("MainUI/CardLock", "card_lock.png", lock),
            ("MainUI/CardDefend", "card_defend.png", shield),
            ("MainUI/CardArrow", "card_arrow.png", arrow),
            ("MainUI/CardFrame", "card_frame.png", frame)])

# The main screen's digit glyphs, for every digit group of its scene and
# templates.
DIGITS = dict({"Number" + ch: "MainUI/Digit" + ch for ch in "0123456789"},
              SymbolPercent="MainUI/DigitPercent", SymbolSpace="MainUI/DigitSpace")


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def image(sprite=None, colour=None, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if colour:
        c["color"] = colour
    return c


def digits(name, size, position, sample, width, **glyphs):
    return {"name": name, "rect": rect(size, position),
            "components": [dict({"type": "DigiImageGroup", "ImageSample": sample, "Width": width,
                                 "AlignMode": "Center"}, **dict(DIGITS, **glyphs))],
            "children": [{"name": "Glyph", "active": False, "rect": rect((width, width * 1.5)),
                          "components": [image(colour=[1, 1, 1, 1])]}]}


# The width of one level or energy digit on the pet card: a glyph is half
# again as high, at least 16 px where the card page draws the tile.
DIGIT_GLYPH = math.ceil(16 / HOST_SCALE / 1.5)
# The energy group: the dark plate under the energy digits, as high as a
# glyph and a margin and as wide as two digits and the margin, and the food
# icon beside it. The group stands in the card's top left corner and grows
# from there: the battle and the card windows draw it at 1.6 times its
# size, so it is a row, low enough that at 1.6 it still ends above the pet.
FOOD_SIZE = 60
ENERGY_GAP = 4
PLATE_W = DIGIT_GLYPH * 2 + 6
PLATE_H = DIGIT_GLYPH * 1.5 + 6
ENERGY_GROUP_SIZE = (FOOD_SIZE + ENERGY_GAP + PLATE_W, max(FOOD_SIZE, PLATE_H))
PLATE_AT = (-ENERGY_GROUP_SIZE[0] / 2 + PLATE_W / 2, 0)
FOOD_AT = (ENERGY_GROUP_SIZE[0] / 2 - FOOD_SIZE / 2, 0)
ENERGY_GROUP_CORNER = (-125 + 6, 165 - 6)
GROWN_ICON_SCALE = 1.6
# The level badge stands in the card's lower right corner and grows from
# there, up and to the left: the battle's preview draws it at 1.6 with the
# energy group, and no row of the card holds both at that size. Its foot
# stays above the card-count bar under the card.
LEVEL_CORNER = (125 - 6, -165 + 12)
# The pet's picture fills the card's width below the energy group, as
# large at every scale the tile is drawn (the card-image factory makes it a
# hundred units wide; the tile gives it this size): its top stays under the
# grown energy group, its foot above the card-count bar under the card.
PICTURE_SIZE = 170
PICTURE_TOP = ENERGY_GROUP_CORNER[1] - GROWN_ICON_SCALE * ENERGY_GROUP_SIZE[1] - 10
PICTURE_AT = (0, math.floor(PICTURE_TOP - PICTURE_SIZE / 2))
# The pet's face is the picture's upper half: the badges stay below it,
# the level badge also at its grown size.
FACE_FOOT = PICTURE_AT[1]
# The new-card badge in the lower left corner, its word at the tile's
# readable size ("NEW" is the widest), beside the level badge at its own
# size (the new-card badge shows only on the card page, at 1).
NEW_BADGE_AT = (-125 + 3 + NEW_BADGE_W / 2, LEVEL_CORNER[1] + NEW_BADGE_H / 2)
assert ENERGY_GROUP_CORNER[0] + GROWN_ICON_SCALE * ENERGY_GROUP_SIZE[0] <= 125
assert PICTURE_AT[1] - PICTURE_SIZE / 2 >= -165
assert LEVEL_CORNER[1] + GROWN_ICON_SCALE * LEVEL_BG_H <= FACE_FOOT
assert LEVEL_CORNER[1] >= -165 + 10
assert NEW_BADGE_AT[0] + NEW_BADGE_W / 2 < LEVEL_CORNER[0] - LEVEL_BG_W
assert NEW_BADGE_AT[1] + NEW_BADGE_H / 2 <= FACE_FOOT
# Two digits lie inside the badge's rounded corners.
assert rounded_box(DIGIT_GLYPH, DIGIT_GLYPH * 0.75, LEVEL_BG_W / 2, LEVEL_BG_H / 2, LEVEL_BG_CORNER)


def pet_card():
    """The pet card tile. The card picture (the card-image factory's copy)
    becomes the tile's first child at its first redraw; the widgets below
    draw over it. PropGroup's entry 3 is the energy group (the food icon and
    the energy digits); entries 0 to 2 are empty holders."""
    root = "PetCard"

    def ref(*parts):
        return "/".join((root,) + parts)

    props = [{"name": "Prop%d" % i, "rect": rect((0, 0))} for i in range(3)]
    # The digits are white, so they stand on a dark plate of their own
    # beside the food. A centred group lays its glyphs half a glyph left of
    # its middle, whatever their number: the digits stand half a glyph right
    # of the plate's middle, so one digit or two sit on it.
    props.append({"name": "Prop3", "rect": dict(rect(ENERGY_GROUP_SIZE, ENERGY_GROUP_CORNER), pivot=[0, 1]),
                  "children": [
        {"name": "Food", "rect": rect((FOOD_SIZE, FOOD_SIZE), FOOD_AT),
         "components": [image(), {"type": "IndexedImage", "sprites": ["MainUI/Food%d" % i for i in range(8)],
                                  "currentSprite": 0}]},
        {"name": "Plate", "rect": rect((PLATE_W, PLATE_H), PLATE_AT),
         "components": [image("MainUI/White", [0.08, 0.08, 0.12, 0.85])]},
        digits("Energy", (DIGIT_GLYPH * 2, DIGIT_GLYPH * 1.5), (PLATE_AT[0] + DIGIT_GLYPH / 2, PLATE_AT[1]),
               ref("Prop3", "Energy", "Glyph"), DIGIT_GLYPH,
               # The energy shows a number or, for a pet with no skill on
               # its side, "?": the group draws every character it has no
               # glyph for with its space, so its space is the question mark.
               SymbolSpace="MainUI/DigitQuestion")]})
    return {
        "name": root, "rect": rect((250, 330)),
        "components": [
            image(colour=[1, 1, 1, 0], raycast=True),
            {"type": "RezTreeComponent"},
            {"type": "Gui_CardItemBehavior", "MenuBtn": ref("MenuBtn"), "NewImage": ref("NewImage"),
             "CardLevelBg": ref("LevelBg"), "CardLevelBgs": ["MainUI/CardLevelBg%d" % i for i in range(4)],
             "CardLevelText": ref("LevelBg", "Level"), "EnergyText": ref("Prop3", "Energy"),
             "PropGroup": [ref("Prop%d" % i) for i in range(4)], "CardNumProgress": ref("Progress"),
             "OpenLevelText": ref("OpenLevel"), "ProfessionIcon": ref("Profession"), "LockIcon": ref("Lock"),
             "BarSlider": ref("Progress", "Fill"), "BarCaption": ref("Progress", "Caption"),
             "BarArrow": ref("Progress", "Arrow"), "BarFull": ref("Progress", "Full"),
             "ImageOffset": [PICTURE_AT[0], PICTURE_AT[1], 0], "ImageSize": [PICTURE_SIZE, PICTURE_SIZE], "CurrentCardType": "pet"}],
        "children": [
            {"name": "Frame", "rect": rect((250, 330)), "components": [image("MainUI/CardFrame")]},
            {"name": "MenuBtn", "rect": rect((250, 330)),
             "components": [image(colour=[1, 1, 1, 0], raycast=True), {"type": "Toggle"}]},
            props[0], props[1], props[2], props[3],
            {"name": "LevelBg", "rect": dict(rect((LEVEL_BG_W, LEVEL_BG_H), LEVEL_CORNER), pivot=[1, 0]),
             "components": [image("MainUI/CardLevelBg0")],
             "children": [digits("Level", (DIGIT_GLYPH * 2, DIGIT_GLYPH * 1.5), (DIGIT_GLYPH / 2, 0),
                                 ref("LevelBg", "Level", "Glyph"), DIGIT_GLYPH)]},
            {"name": "Progress", "rect": rect((230, PROGRESS_H), (0, -165 - PROGRESS_H / 2 + 10)),
             "components": [image(colour=[0.1, 0.12, 0.1, 0.9]), {"type": "ProgressBarComponent"}],
             "children": [
                 {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                  "components": [dict(image("MainUI/White", [0.35, 0.8, 0.35, 1]), imageType="Filled",
                                      fillMethod="Horizontal", fillAmount=0)]},
                 {"name": "Full", "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                  "components": [image("MainUI/White", [0.95, 0.75, 0.2, 1])]},
                 {"name": "Arrow", "active": False, "rect": rect((30, 30), (130, 0)),
                  "components": [image("MainUI/CardArrow")]},
                 {"name": "Caption", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                  "components": [{"type": "Text", "text": "", "fontSize": READABLE_UNITS, "alignment": "MiddleCenter",
                                  "raycastTarget": False}]}]},
            # Over the lower part of the greyed picture, as wide as the
            # grid's column allows: "Not collected yet" takes three lines in
            # English, the Chinese texts one.
            {"name": "OpenLevel", "active": False, "rect": rect((OPEN_LEVEL_W, 3 * READABLE_UNITS + 30), (0, -60)),
             "components": [{"type": "Text", "text": "", "fontSize": READABLE_UNITS, "alignment": "MiddleCenter",
                             "raycastTarget": False}]},
            # See NEW_BADGE_AT.
            {"name": "NewImage", "active": False, "rect": rect((NEW_BADGE_W, NEW_BADGE_H), NEW_BADGE_AT),
             "components": [image("MainUI/CardNew")],
             "children": [{"name": "Label", "rect": rect((NEW_BADGE_W, NEW_BADGE_H)),
                           "components": [{"type": "Text", "text": "NEW", "fontSize": READABLE_UNITS,
                                           "alignment": "MiddleCenter", "raycastTarget": False}]}]},
            {"name": "Profession", "active": False, "rect": rect((60, 60), (90, -120)),
             "components": [image(), {"type": "IndexedImage",
                                      "sprites": ["MainUI/Profession%d" % i for i in range(6)], "currentSprite": 0}]},
            {"name": "Lock", "active": False, "rect": rect((90, 110), (0, 10)), "components": [image("MainUI/CardLock")]},
        ]}


TEMPLATES = {"GuiItems/PetCard": pet_card()}


# ---- the card page --------------------------------------------------------------------

DECKS = "ABCDE"
SLOTS = 6
# The page's blocks, stacked by its span layout from y 470 down: the tabs,
# figures and slots, then the owned grid, then the unopened grid.
TOP_BLOCK = 330


def text(value, size, colour=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False}
    if colour:
        c["color"] = colour
    return c


def equip_slot(page, i):
    root = page + "Top/Slots/Slot%d/" % i
    return {
        "name": "Slot%d" % i, "rect": rect((96, 120), ((i - (SLOTS - 1) / 2) * 110, 0)),
        "components": [image(colour=[0.12, 0.1, 0.08, 0.9]),
                       {"type": "Gui_Slot_EquipBehavior", "CardHolder": root + "CardHolder", "GoldIcon": root + "GoldIcon",
                        "Light": root + "Light", "GoldText": root + "GoldText", "LevelOpenText": root + "LevelOpenText",
                        "AddBtn": root + "AddBtn", "SelectBtn": root + "SelectBtn", "Index": i}],
        "children": [
            {"name": "Light", "active": False, "rect": rect((104, 128)), "components": [image(colour=[1, 0.85, 0.3, 0.5])]},
            {"name": "CardHolder", "rect": rect((70, 92))},
            {"name": "GoldIcon", "active": False, "rect": rect((28, 28), (-26, 10)), "components": [image("MainUI/Gold")]},
            dict(digits("GoldText", (60, 24), (14, 10), root + "GoldText/Glyph", 12), active=False),
            {"name": "LevelOpenText", "active": False, "rect": rect((96, 40), (0, 0)), "components": [text("", 20)]},
            {"name": "AddBtn", "active": False, "rect": rect((60, 30), (0, -35)),
             "components": [image(colour=[0.3, 0.7, 0.3, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Plus", "rect": rect((60, 30)), "components": [text("+", 24)]}]},
            {"name": "SelectBtn", "rect": rect((96, 120)),
             "components": [image(colour=[1, 1, 1, 0], raycast=True), {"type": "Button"}]},
        ]}


def figure(page, name, caption, x):
    root = page + "Top/Figures/" + name + "/"
    return {"name": name, "rect": rect((200, 56), (x, 0)),
            "components": [image(colour=[0.1, 0.08, 0.06, 0.8])],
            "children": [{"name": "Caption", "rect": rect((200, 20), (0, 16)), "components": [text(caption, 16)]},
                         digits("Value", (160, 28), (0, -8), root + "Value/Glyph", 16)]}


def card_page(page):
    """The card page's behaviour components and children; `page` is the
    page object's path with a trailing slash."""
    tabs = []
    for i, letter in enumerate(DECKS):
        path = page + "Top/Decks/Deck" + letter + "/"
        tabs.append({"name": "Deck" + letter, "rect": rect((100, 56), ((i - 2.5) * 112, 0)),
                     "components": [image(colour=[0.85, 0.7, 0.45, 1], raycast=True),
                                    {"type": "Toggle", "targetGraphic": path[:-1], "group": page + "Top/Decks"}],
                     "children": [{"name": "Letter", "rect": rect((100, 56)), "components": [text(letter, 32, [0.2, 0.1, 0, 1])]},
                                  {"name": "Defend", "active": False, "rect": rect((24, 24), (40, 22)),
                                   "components": [image("MainUI/CardDefend", [0.4, 0.7, 1, 1])]}]})
    top = {"name": "Top", "rect": rect((720, TOP_BLOCK)),
           "components": [{"type": "Gui_SpanBehavior", "Width": 720, "Height": TOP_BLOCK}],
           "children": [
               {"name": "Decks", "rect": rect((720, 56), (0, 0)), "components": [{"type": "ToggleGroup"}],
                "children": tabs + [
                    {"name": "DefendButton", "rect": rect((90, 56), (300, 0)),
                     "components": [image(colour=[0.35, 0.55, 0.85, 1], raycast=True), {"type": "Button"}],
                     "children": [{"name": "Caption", "rect": rect((90, 56)), "components": [text("Defend", 20)]}]}]},
               {"name": "Figures", "rect": rect((720, 56), (0, -70)),
                "children": [figure(page, "ScoreRate", "Score", -220), figure(page, "Vitality", "Vitality", 0),
                             figure(page, "Step", "Moves", 220),
                             {"name": "ProfessionButton", "active": False, "rect": rect((50, 50), (-330, 0)),
                              "components": [image(raycast=True), {"type": "Button"},
                                             {"type": "IndexedImage",
                                              "sprites": ["MainUI/Profession%d" % i for i in range(6)],
                                              "currentSprite": 0}]}]},
               {"name": "Slots", "rect": rect((720, 130), (0, -180)),
                "children": [equip_slot(page, i) for i in range(SLOTS)]},
           ]}
    groups = [
        {"name": "PetGroup", "rect": rect((720, 0)),
         "components": [{"type": "Gui_Group_PetBehavior"}, {"type": "Gui_SpanBehavior", "Width": 720}]},
        {"name": "UnopenGroup", "rect": rect((720, 0)),
         "components": [{"type": "Gui_Group_UnopenPetBehavior"}, {"type": "Gui_SpanBehavior", "Width": 720}]},
    ]
    behaviour = [
        {"type": "Gui_PageCardBehavior",
         "EquipedPetContainers": [page + "Top/Slots/Slot%d" % i for i in range(SLOTS)],
         "CardDecks": [page + "Top/Decks/Deck" + d for d in DECKS],
         "DefendIcons": [page + "Top/Decks/Deck" + d + "/Defend" for d in DECKS],
         "PageBox": page[:-1],
         "ScoreRateAttack": page + "Top/Figures/ScoreRate", "Vitality": page + "Top/Figures/Vitality",
         "Step": page + "Top/Figures/Step",
         "ScoreRateAttackText": page + "Top/Figures/ScoreRate/Value",
         "VitalityText": page + "Top/Figures/Vitality/Value", "StepText": page + "Top/Figures/Step/Value",
         "PetGroup": page + "PetGroup", "UnopenGroup": page + "UnopenGroup",
         "EmptyButton": page + "EmptyButton", "ProfessionButton": page + "Top/Figures/ProfessionButton",
         "DefendButton": page + "Top/Decks/DefendButton", "PetToggleGroup": page + "PetToggles",
         # The page scrolls its last row to the navigation bar's top.
         "BottomBar": "Canvas/MainUI/NaviBar"},
        {"type": "Gui_SpanVerticleLayoutBehavior", "YBegin": -390, "Padding": 0,
         "Spans": [page + "Top", page + "PetGroup", page + "UnopenGroup"]},
    ]
    children = [
        # Catches a tap beside the slots while a choice is open; below the
        # slots and grids, so they take their own taps first.
        {"name": "EmptyButton", "rect": rect((720, 1280)),
         "components": [image(colour=[0, 0, 0, 0], raycast=True), {"type": "Button"}]},
        {"name": "PetToggles", "rect": rect((0, 0)), "components": [{"type": "ToggleGroup", "allowSwitchOff": True}]},
        top] + groups
    return behaviour, children


# ---- the castle item --------------------------------------------------------------------

# The grid part's cards: 4 to a row, 60 x 80 cells 10 apart, 10 inside top
# and bottom. The header part is 160 high.
CASTLE_GRID = {"type": "GridLayoutGroup", "cellSize": [60, 80], "spacing": [10, 10],
               "constraint": "FixedColumnCount", "constraintCount": 4, "padding": [10, 10, 10, 10]}


def castle():
    root = "Castle"

    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": root, "rect": rect((600, 0)),
        "components": [{"type": "Gui_Item_CastleBehavior", "RankImg": ref("Header", "Rank"),
                        "Content": ref("Header", "Name"), "RankScore": ref("Header", "Score"),
                        # Each pet on a card of its grid cell, its picture filling the
                        # card's width.
                        "CardGridLayout": ref("Cards"), "CardScale": [0.46, 0.46, 1], "CardFrame": "MainUI/CardFrame",
                        "ItemSpace": [ref("Header"), ref("Cards")]}],
        "children": [
            {"name": "Header", "rect": {"size": [600, 160], "pivot": [0.5, 1], "position": [0, 0]},
             "components": [image(colour=[0.16, 0.14, 0.22, 0.9])],
             "children": [
                 # Placed from the header's middle, inside its 160 units.
                 {"name": "Rank", "rect": rect((150, 150), (-200, 0)), "components": [image("MainUI/CardFrame")]},
                 {"name": "Name", "rect": rect((360, 50), (60, 30)), "components": [text("", 30)]},
                 {"name": "Score", "rect": rect((360, 40), (60, -30)), "components": [text("", 24, [1, 0.85, 0.4, 1])]}]},
            {"name": "Cards", "rect": {"size": [300, 100], "pivot": [0.5, 1], "position": [0, -160]},
             "components": [CASTLE_GRID]},
        ]}


TEMPLATES["GuiItems/Castle"] = castle()


# ---- the shop ------------------------------------------------------------------------

# Chest pictures by ChestQuality, lighter for the better ones.
CHEST_COLOURS = [(150, 110, 70), (120, 150, 190), (200, 170, 60), (170, 90, 210), (230, 80, 70)]
# The price icon by CurrencyTypes: None, Experience, Vitality, Gold, Diamond.
CURRENCY_SPRITES = ["MainUI/White", "MainUI/White", "MainUI/Vitality", "MainUI/Gold", "MainUI/Diamond"]
SHOP_CARDS = 3
SHOP_CHESTS = 3


def chest(colour):
    def shape(u, v):
        if abs(u) <= 0.85 and -0.7 <= v <= 0.55:
            lid = v >= 0.05
            band = abs(u) <= 0.12 or abs(v - 0.05) <= 0.06
            if band:
                return (245, 220, 120, 255)
            return (*[min(255, c + 30) for c in colour], 255) if lid else (*colour, 255)
        return None
    return shape


ICONS += [("MainUI/ShopChest%d" % i, "shop_chest%d.png" % i, chest(c)) for i, c in enumerate(CHEST_COLOURS)]


def shop_card(root, name, position=(0, 0)):
    """A card offer tile; `root` is the tile's own path."""
    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": name, "rect": rect((200, 300), position),
        "components": [image(colour=[0.2, 0.14, 0.1, 0.9]),
                       {"type": "Gui_Item_ShopCardBehavior", "Card": ref("Card"), "Name": ref("Name"),
                        "Price": ref("Buy", "Price"), "BuyButton": ref("Buy")}],
        "children": [
            {"name": "Card", "rect": rect((88, 116), (0, 40))},
            {"name": "Name", "rect": rect((190, 30), (0, -60)), "components": [text("", 20)]},
            {"name": "Buy", "rect": rect((170, 56), (0, -110)),
             "components": [image(colour=[0.3, 0.62, 0.25, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Gold", "rect": rect((30, 30), (-55, 0)), "components": [image("MainUI/Gold")]},
                          digits("Price", (110, 30), (15, 0), ref("Buy", "Price", "Glyph"), 18)]},
        ]}


def shop_chest(root, name, index, position=(0, 0)):
    """A chest tile at `index` of the shop's chests; `root` is its own path."""
    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": name, "rect": rect((200, 300), position),
        "components": [image(colour=[0.16, 0.12, 0.2, 0.9]),
                       {"type": "Gui_Item_ShopChestBehavior", "PriceIcon": ref("Buy", "Currency"),
                        "Price": ref("Buy", "Price"), "AdIcon": ref("Buy", "AdIcon"), "AdText": ref("Buy", "AdText"),
                        "BuyBtn": ref("Buy"), "ChestImg": ref("Chest"), "ExInfoText": ref("Limit"),
                        "TimerText": ref("Timer"), "PreviewBtn": ref("Preview"), "Index": index}],
        "children": [
            {"name": "Chest", "rect": rect((150, 150), (0, 50)),
             "components": [image(), {"type": "IndexedImage",
                                      "sprites": ["MainUI/ShopChest%d" % i for i in range(len(CHEST_COLOURS))],
                                      "currentSprite": 0}]},
            {"name": "Limit", "active": False, "rect": rect((190, 26), (0, -50)), "components": [text("", 18)]},
            {"name": "Timer", "active": False, "rect": rect((190, 26), (0, -76)),
             "components": [text("", 18, [1, 0.85, 0.4, 1])]},
            # What the chest may hold, without buying it.
            {"name": "Preview", "rect": rect((44, 44), (70, 110)),
             "components": [image(colour=[0.3, 0.3, 0.45, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Caption", "rect": rect((44, 44)), "components": [text("?", 26)]}]},
            {"name": "Buy", "rect": rect((170, 56), (0, -115)),
             "components": [image(colour=[0.25, 0.45, 0.75, 1], raycast=True), {"type": "Button"}],
             "children": [{"name": "Currency", "rect": rect((30, 30), (-55, 0)),
                           "components": [image(), {"type": "IndexedImage", "sprites": CURRENCY_SPRITES,
                                                    "currentSprite": 3}]},
                          digits("Price", (110, 30), (15, 0), ref("Buy", "Price", "Glyph"), 18),
                          # A chest paid for by watching an advert: the advert's mark in
                          # the price's place.
                          {"name": "AdIcon", "active": False, "rect": rect((30, 30), (-55, 0)),
                           "components": [image("MainUI/Advert")]},
                          {"name": "AdText", "active": False, "rect": rect((110, 30), (15, 0)),
                           "components": [text("Ad", 20)]}]},
        ]}


def gem_pile(count):
    """`count` diamonds in a pile, the picture of a store pack."""
    centres = [(0.0, 0.35), (-0.45, -0.1), (0.45, -0.1), (0.0, -0.5), (-0.6, -0.6), (0.6, -0.6)][:count]
    size = 0.42 if count > 1 else 0.7

    def shape(u, v):
        for cu, cv in centres:
            du, dv = abs(u - cu), v - cv
            if du + abs(dv) <= size and dv <= size * 0.45:
                light = dv > 0
                return (120, 230, 255, 255) if light else (40, 150, 220, 255)
        return None
    return shape


# The store packs by product name, the picture each product's IconKey names.
DIAMOND_PACKS = ["GemsA", "GemsB", "GemsC", "GemsD", "GemsE", "GemsF"]
ICONS += [("Shop/" + name, "shop_%s.png" % name.lower(), gem_pile(i + 1)) for i, name in enumerate(DIAMOND_PACKS)]


def diamond_pack(root, name, position):
    """A store pack tile selling the product called `name`."""
    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": name, "rect": rect((108, 118), position),
        "components": [image(colour=[0.12, 0.2, 0.3, 0.95], raycast=True), {"type": "Button"},
                       {"type": "Gui_Item_InAppPurchaseBehavior", "ProductName": name, "Icon": ref("Icon"),
                        "TextProduct": ref("Product"), "TextAmount": ref("Amount"), "TextPrice": ref("Price"),
                        "BuyButton": root}],
        "children": [
            # A pack's name takes two lines at the readable size ("Basket
            # of gems" does not fit one), inside the tile's top.
            {"name": "Product", "rect": rect((104, 40), (0, 38)), "components": [text("", 16)]},
            {"name": "Icon", "rect": rect((44, 44), (0, -3)),
             "components": [image(), {"type": "IndexedImage", "sprites": ["Shop/" + n for n in DIAMOND_PACKS],
                                      "currentSprite": 0}]},
            {"name": "Amount", "rect": rect((104, 18), (0, -33)), "components": [text("", 16, [0.6, 0.9, 1, 1])]},
            {"name": "Price", "rect": rect((104, 18), (0, -50)), "components": [text("", 16, [1, 0.9, 0.5, 1])]},
        ]}


# How far the shop page scrolls: its column runs from under the header
# (410) to the first-purchase offer's lower edge at -910, and the main
# screen's canvas shows the page down to the navigation bar's top at -420;
# the scroll brings that edge 20 above the bar. (The page takes off what a
# hidden block at the foot leaves empty.)
FIRST_CHARGE_Y = -780  # the offer panel is 640 x 260, under the sign-in row
SHOP_SCROLL = 510


def shop_page(page):
    """The shop page's behaviour components and children; `page` is the
    page object's path with a trailing slash."""
    import daily_reward_rows  # noqa: E402  (it builds on this module's helpers)
    layout = page + "Layout/"
    cards = [shop_card(layout + "Cards/Card%d" % i, "Card%d" % i, ((i - (SHOP_CARDS - 1) / 2) * 220, 0))
             for i in range(SHOP_CARDS)]
    chests = [shop_chest(layout + "Chests/Chest%d" % i, "Chest%d" % i, i, ((i - (SHOP_CHESTS - 1) / 2) * 220, 0))
              for i in range(SHOP_CHESTS)]
    behaviour = {"type": "Gui_PageShopBehavior", "Layout": page + "Layout", "LayoutFront": page + "LayoutFront",
                 "TextNotOpened": page + "NotOpened", "ShopStrengthenItems": [],
                 "ShopCardItems": [layout + "Cards/Card%d" % i for i in range(SHOP_CARDS)],
                 "ShopChestItems": [layout + "Chests/Chest%d" % i for i in range(SHOP_CHESTS)],
                 "DiamondGroup": layout + "Diamonds",
                 "InAppPurchaseItems": [layout + "Diamonds/" + n for n in DIAMOND_PACKS],
                 "FirstChargeHolder": layout + "FirstCharge"}
    packs = [diamond_pack(layout + "Diamonds/" + n, n, ((i - (len(DIAMOND_PACKS) - 1) / 2) * 114, 0))
             for i, n in enumerate(DIAMOND_PACKS)]
    # One column from under the header down: the advert rewards, the cards,
    # the chests, the store packs, the sign-in and the first-purchase offer,
    # each at its full size.
    # The column runs past the navigation bar; the page scrolls by the
    # overflow (SHOP_SCROLL) so that the sign-in row comes above the bar.
    children = [
        {"name": "Layout", "rect": rect((720, 1280), (0, 0)),
         "children": [
             {"name": "CardsCaption", "rect": rect((600, 34), (0, 299)), "components": [text("Cards", 26)]},
             {"name": "Cards", "rect": rect((700, 300), (0, 126)), "children": cards},
             {"name": "ChestsCaption", "rect": rect((600, 34), (0, -57)), "components": [text("Chests", 26)]},
             {"name": "Chests", "rect": rect((700, 300), (0, -230)), "children": chests},
             {"name": "Diamonds", "active": False, "rect": rect((700, 120), (0, -456)), "children": packs},
             # The page puts the first-purchase offer panel here.
             {"name": "FirstCharge", "rect": rect((640, 260), (0, FIRST_CHARGE_Y))}]
         + daily_reward_rows.daily_panels(page + "Layout/")},
        # The front layer over the content, shown with it.
        {"name": "LayoutFront", "rect": rect((720, 1280), (0, 0))},
        {"name": "NotOpened", "active": False, "rect": rect((600, 80), (0, 0)), "components": [text("", 30)]},
    ]
    return [behaviour], children


TEMPLATES["GuiItems/ShopCard"] = shop_card("ShopCard", "ShopCard")
TEMPLATES["GuiItems/ShopChest"] = shop_chest("ShopChest", "ShopChest", -1)
