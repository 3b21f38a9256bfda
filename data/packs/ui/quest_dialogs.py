"""The quest and site windows' templates and art for the ui pack: the quest
detail dialog (progress rows, four price slots, three reward slots, the
action and advert buttons), the site dialog (keeper, title, page buttons,
eight quest rows in a scrolling area, three inventory tiles, the banking chest with its two
currency slots) and the site chest preview (title, food icon, a row of four card
tiles).
Standard library only; the pack's generator merges TEMPLATES and SPRITES as
it does card_dialogs'.

The rows inside the windows are empty slots: the rows are the list items'
("Gui_QuestItemBehavior" in "GuiItems/QuestItem",
"Gui_QuestProgressItemBehavior" in "GuiItems/QuestProgressItem",
"Gui_Item_InventoryPreviewBehavior" in "GuiItems/InventoryPreview",
"Gui_CardItemBehavior" in "GuiItems/PetCard"), which the main scene's pack
holds and each dialog places under its empty slots when it starts. This
pack is loaded without the items, so it names none of their components.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""
import os
import sys

sys.path.append(os.path.dirname(os.path.abspath(__file__)))
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import caption_fit  # noqa: E402
import captions  # noqa: E402

# The site sits among the feature windows. The quest detail and the chest
# preview it opens stack over it, a layer up, so the site is still there
# when they close (its rows' claims refresh it, its go-to closes it); the
# chest window sits on that layer too and takes the detail's place.
LAYER_NORMAL = 1
LAYER_DIALOG = 2

PANEL = [0.12, 0.13, 0.2, 1]
ROW = [0.2, 0.22, 0.32, 1]
BUTTON = [0.28, 0.62, 0.35, 1]
ALT_BUTTON = [0.85, 0.55, 0.2, 1]
TAB = [0.3, 0.4, 0.7, 1]
# The page buttons: the page shown is the one that cannot be pressed, so
# its button is the lit one (drawn in full) and the other is dimmed.
LIT_TAB = [0.36, 0.55, 0.95, 1]
TAB_STATES = {"normal": [0.55, 0.55, 0.6, 1], "highlighted": [0.65, 0.65, 0.7, 1], "pressed": [0.5, 0.5, 0.55, 1],
              "disabled": [1, 1, 1, 1]}

# CurrencyTypes in value order (None, Experience, Vitality, Gold, Diamond,
# Star, Ring, Rank, then the sauces and the coin): the currency icons index
# them so.
CURRENCY_NAMES = ("None", "Experience", "Vitality", "Gold", "Diamond", "Star", "Ring", "Rank", "Wasabi", "Ketchup",
                  "Beer", "Sala", "SoySauce", "Jam", "BlackIronCoin")
# PetFoodType in value order; EnergyBall (0) and Any (7) draw nothing.
FOOD_NAMES = ("EnergyBall", "MeetBall", "Sushi", "Sausage", "Vegetable", "Crab", "Gel", "Any")
# The keepers' portraits, named by their NPC keys.
NPC_PORTRAITS = ("NPC_Captain", "NPC_Merchant")
QUALITIES = 5


# The currency and food pictures: each its own silhouette and mark, drawn
# on a 48 x 48 grid (y grows downwards), so two never tell apart by colour
# alone. A picture is a list of layers, later ones on top; each layer is a
# test of a point (dx, dy from the centre) and its colour. The union gets a
# dark rim and a light from the top left, as the card art's currencies do.
def in_disc(cx, cy, r):
    return lambda dx, dy: (dx - cx) ** 2 + (dy - cy) ** 2 <= r * r


def in_ring(cx, cy, r0, r1):
    return lambda dx, dy: r0 * r0 <= (dx - cx) ** 2 + (dy - cy) ** 2 <= r1 * r1


def in_ellipse(cx, cy, rx, ry):
    return lambda dx, dy: ((dx - cx) / rx) ** 2 + ((dy - cy) / ry) ** 2 <= 1


def in_box(x0, y0, x1, y1):
    return lambda dx, dy: x0 <= dx <= x1 and y0 <= dy <= y1


def in_capsule(ax, ay, bx, by, r):
    def inside(dx, dy):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((dx - ax) * vx + (dy - ay) * vy) / float(vx * vx + vy * vy)))
        px, py = ax + t * vx - dx, ay + t * vy - dy
        return px * px + py * py <= r * r
    return inside


def in_polygon(points):
    def inside(dx, dy):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > dy) != (yj > dy) and dx < (xj - xi) * (dy - yi) / float(yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def either(*tests):
    return lambda dx, dy: any(t(dx, dy) for t in tests)


def star_points(r0, r1, n=5, cy=0):
    import math
    out = []
    for k in range(2 * n):
        a = -math.pi / 2 + k * math.pi / n
        r = r1 if k % 2 == 0 else r0
        out.append((r * math.cos(a), cy + r * math.sin(a)))
    return out


HEART = either(in_disc(-8, -6, 10), in_disc(8, -6, 10), in_polygon([(-17, -2), (17, -2), (0, 19)]))
DROP = either(in_disc(0, 6, 13), in_polygon([(-12, 3), (12, 3), (0, -20)]))


def layered(*layers):
    def solid(dx, dy):
        return any(t(dx, dy) for t, _ in layers)

    def px(x, y):
        dx, dy = x - 23.5, y - 23.5
        colour = None
        for test, rgb in layers:
            if test(dx, dy):
                colour = rgb
        if colour is None:
            near = any(solid(dx + ox, dy + oy) for ox, oy in ((-1.5, 0), (1.5, 0), (0, -1.5), (0, 1.5)))
            return (30, 24, 20, 255) if near else (0, 0, 0, 0)
        shade = 1.08 - (dx + dy) / 120.0
        return tuple(max(0, min(255, int(c * shade))) for c in colour) + (255,)
    return px


WHITE = (250, 250, 245)
CURRENCY_ART = {
    # nothing: an empty grey disc, struck through
    "None": [(in_disc(0, 0, 19), (150, 150, 155)), (in_capsule(-12, 12, 12, -12, 3), (90, 90, 95))],
    # experience: a green gem with an arrow up
    "Experience": [(in_polygon([(0, -21), (19, 0), (0, 21), (-19, 0)]), (90, 200, 100)),
                   (either(in_polygon([(0, -12), (9, -2), (-9, -2)]), in_box(-3, -3, 3, 11)), WHITE)],
    # vitality: a red heart
    "Vitality": [(HEART, (225, 60, 75)), (in_disc(-9, -8, 3), (255, 190, 195))],
    # gold: a coin, its inner rim and a bar
    "Gold": [(in_disc(0, 0, 20), (235, 185, 45)), (in_ring(0, 0, 13, 15), (180, 130, 25)),
             (in_box(-2.5, -8, 2.5, 8), (255, 235, 140))],
    # diamonds: a cut blue stone, its table above its point
    "Diamond": [(in_polygon([(-12, -16), (12, -16), (21, -5), (0, 20), (-21, -5)]), (80, 195, 240)),
                (in_polygon([(-7, -16), (7, -16), (10, -5), (-10, -5)]), (190, 240, 255))],
    # stars: a five-pointed star
    "Star": [(in_polygon(star_points(9, 22, cy=2)), (250, 215, 60))],
    # rings: a silver band with a red stone on top
    "Ring": [(in_ring(0, 4, 10, 16), (200, 200, 215)), (in_polygon([(0, -21), (7, -13), (0, -7), (-7, -13)]),
                                                      (220, 50, 70))],
    # rank: a medal on its ribbon
    "Rank": [(in_polygon([(-12, -21), (-3, -21), (4, -3), (-5, -3)]), (60, 90, 200)),
             (in_polygon([(12, -21), (3, -21), (-4, -3), (5, -3)]), (200, 50, 50)),
             (in_disc(0, 8, 13), (210, 130, 55)), (in_polygon(star_points(3.5, 8, cy=8)), (255, 220, 150))],
    # wasabi: a green tube, its cap and a squeezed curl
    "Wasabi": [(in_capsule(-10, 10, 8, -8, 9), (120, 190, 70)), (in_capsule(10, -10, 15, -15, 5), (245, 245, 245)),
               (in_disc(-14, 16, 4), (90, 160, 50))],
    # ketchup: a red squeeze bottle with a white cap
    "Ketchup": [(in_box(-10, -8, 10, 20), (210, 45, 35)), (in_polygon([(-10, -8), (10, -8), (4, -15), (-4, -15)]),
                                                          (210, 45, 35)),
                (in_box(-3, -21, 3, -15), WHITE), (in_box(-6, 2, 6, 10), (250, 230, 200))],
    # beer: an amber mug under its foam, with a handle
    "Beer": [(in_ring(12, 4, 5, 9), (225, 165, 45)), (in_box(-14, -10, 10, 20), (235, 170, 45)),
             (either(in_disc(-9, -12, 7), in_disc(0, -14, 7), in_disc(8, -12, 6)), WHITE)],
    # sala: a pale dressing in a bowl with a leaf
    "Sala": [(in_polygon([(-9, -20), (-2, -6), (-10, -4)]), (70, 160, 60)),
             (in_ellipse(0, -3, 20, 5), (200, 230, 150)),
             (either(in_polygon([(-21, -3), (21, -3), (12, 15), (-12, 15)]), in_box(-6, 14, 6, 19)), (235, 235, 230))],
    # soy sauce: a dark bottle with a red spout
    "SoySauce": [(in_ellipse(0, 9, 14, 12), (95, 50, 30)), (in_box(-5, -12, 5, 0), (95, 50, 30)),
                 (in_polygon([(-7, -21), (7, -21), (5, -12), (-5, -12)]), (210, 40, 40))],
    # jam: a purple jar under a checked lid
    "Jam": [(in_box(-15, -8, 15, 20), (150, 55, 150)), (in_box(-18, -19, 18, -9), (245, 245, 245)),
            (lambda dx, dy: -19 <= dy <= -9 and abs(dx) <= 18 and (int(dx + 30) // 6 + int(dy + 30) // 5) % 2 == 0,
             (220, 50, 50)),
            (in_box(-9, 2, 9, 12), (250, 220, 240))],
    # black iron coins: a dark hexagon with a square hole
    "BlackIronCoin": [(in_polygon([(-10, -19), (10, -19), (21, 0), (10, 19), (-10, 19), (-21, 0)]), (95, 95, 108)),
                      (in_box(-6, -6, 6, 6), (30, 30, 36))],
}
FOOD_ART = {
    # energy: a blue ball with a bolt
    "EnergyBall": [(in_disc(0, 0, 20), (70, 170, 245)),
                   (in_polygon([(3, -16), (-9, 2), (0, 2), (-4, 16), (9, -3), (0, -3)]), (255, 245, 120))],
    # a meatball: brown, speckled
    "MeetBall": [(in_disc(0, 2, 19), (150, 85, 45)),
                 (either(in_disc(-7, -4, 3), in_disc(6, -6, 2.5), in_disc(7, 8, 3), in_disc(-5, 10, 2.5)),
                  (100, 50, 25))],
    # sushi: rice, a slice of fish and a band of seaweed
    "Sushi": [(in_capsule(-14, 8, 14, 8, 8), (250, 250, 245)), (in_capsule(-17, -3, 17, -3, 7), (245, 120, 80)),
              (lambda dx, dy: -3 <= dy <= 0 and abs(dx) <= 17 and int(dx + 30) % 7 < 2, (255, 200, 170)),
              (in_box(-4, -10, 4, 16), (30, 60, 40))],
    # a sausage, across from corner to corner
    "Sausage": [(in_capsule(-14, 12, 14, -12, 9), (215, 85, 70)), (in_capsule(-8, 2, 4, -8, 2), (250, 170, 150))],
    # a vegetable: broccoli on its stem
    "Vegetable": [(in_polygon([(-4, 0), (4, 0), (6, 21), (-6, 21)]), (170, 215, 120)),
                  (either(in_disc(-9, -4, 9), in_disc(9, -4, 9), in_disc(0, -12, 10)), (70, 165, 70))],
    # a crab: its shell, two claws and its eyes
    "Crab": [(either(in_disc(-15, -13, 6), in_disc(15, -13, 6)), (235, 95, 55)),
             (either(in_capsule(-12, -6, -15, -12, 2.5), in_capsule(12, -6, 15, -12, 2.5)), (235, 95, 55)),
             (either(in_capsule(-14, 10, -21, 18, 2), in_capsule(14, 10, 21, 18, 2)), (235, 95, 55)),
             (in_ellipse(0, 5, 16, 11), (240, 105, 60)),
             (either(in_disc(-5, -4, 3), in_disc(5, -4, 3)), (30, 20, 20))],
    # a jelly: a wobbling dome on a plate, a shine on its side
    "Gel": [(in_ellipse(0, 16, 21, 4), (230, 230, 240)),
            (either(in_ellipse(0, -2, 15, 15), in_box(-15, -2, 15, 14)), (120, 220, 190)),
            (in_capsule(-8, -8, -8, 4, 2.5), (225, 255, 245))],
    # any food: four petals of four colours
    "Any": [(in_disc(-9, -9, 10), (240, 90, 80)), (in_disc(9, -9, 10), (250, 200, 60)),
            (in_disc(9, 9, 10), (90, 190, 90)), (in_disc(-9, 9, 10), (80, 150, 230)),
            (in_disc(0, 0, 6), WHITE)],
}


def portrait_art(skin, coat):
    def px(x, y):
        dx, dy = x - 47.5, y - 36
        if dx * dx + dy * dy < 24 * 24:
            return (*skin, 255)
        if y > 64 and abs(x - 47.5) < 40 - (y - 64) * 0.1:
            return (*coat, 255)
        return (0, 0, 0, 0)
    return px


def ok_mark_art(x, y):
    """A green tick on a light disc."""
    dx, dy = x - 15.5, y - 15.5
    if dx * dx + dy * dy > 15 * 15:
        return (0, 0, 0, 0)
    on_tick = (abs((y - 18) - (x - 8)) < 2.5 and 8 <= x <= 13) or (abs((y - 22) + (x - 13)) < 2.5 and 13 <= x <= 24)
    return (60, 200, 90, 255) if on_tick else (240, 250, 240, 255)


SPRITES = {
    "QuestDialogs/OkMark": (32, 32, ok_mark_art),
    "QuestDialogs/SlotNormal": (64, 64, lambda x, y: (70, 80, 110, 255)),
    "QuestDialogs/SlotFull": (64, 64, lambda x, y: (240, 190, 60, 255)),
}
for _name in CURRENCY_NAMES:
    SPRITES["Currency/" + _name] = (48, 48, layered(*CURRENCY_ART[_name]))
for _name in FOOD_NAMES:
    SPRITES["Food/" + _name] = (48, 48, layered(*FOOD_ART[_name]))
SPRITES["Npc/NPC_Captain"] = (96, 128, portrait_art((240, 200, 160), (40, 70, 150)))
SPRITES["Npc/NPC_Merchant"] = (96, 128, portrait_art((220, 180, 140), (150, 60, 40)))


def rect(size, position=(0, 0), **extra):
    r = {"size": list(size), "position": list(position)}
    r.update(extra)
    return r


def label(name, size, position, text="", font_size=26, active=True, color=None, align="MiddleCenter", key=None,
          one_line=False):
    """A text label; its caption shows the client text `key`, or without
    one the text caption_keys.py lists for its path."""
    c = {"type": "Text", "text": text, "fontSize": font_size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    if one_line:
        c.update(caption_fit.ONE_LINE)
    o = {"name": name, "rect": rect(size, position), "components": [c] + captions.binding(text, key)}
    if not active:
        o["active"] = False
    return o


def button(name, size, position, caption, color=BUTTON, active=True, key=None, colors=None, one_line=False):
    """one_line: the caption, inset from the button's ends, stays one line."""
    press = {"type": "Button"}
    if colors:
        press["colors"] = colors
    box = (size[0] - 2 * caption_fit.BUTTON_INSET, size[1]) if one_line else size
    o = {"name": name, "rect": rect(size, position),
         "components": [{"type": "Image", "color": color}, press, {"type": "NormalButtonClick"}],
         "children": [label("Label", box, (0, 0), caption, 26, key=key, one_line=one_line)]}
    if not active:
        o["active"] = False
    return o


def chest_slot(root, name, position):
    """A price or reward slot: the card goes under Holder, the count below."""
    path = root + "/" + name
    return {"name": name, "active": False, "rect": rect((96, 120), position),
            "components": [{"type": "ChestCardComponent", "CardHolder": path + "/Holder",
                            "CardNumText": path + "/Num", "NewImage": path + "/New"}],
            "children": [
                {"name": "Holder", "rect": rect((96, 96), (0, 10)), "components": []},
                label("Num", (96, 30), (0, -48), "", 22),
                {"name": "New", "rect": rect((40, 20), (32, 50)), "active": False,
                 "components": [{"type": "Image", "color": [0.95, 0.2, 0.2, 1]}],
                 "children": [label("Label", (40, 20), (0, 0), "NEW", 14)]},
            ]}


# A condition line ("GuiItems/QuestProgressItem") is its title over its bar,
# PROGRESS_LINE tall; the lines stand PROGRESS_PITCH apart, which leaves a
# gap between each bar and the next line's title.
PROGRESS_LINE = 54
PROGRESS_PITCH = 66


def progress_row(root, name, position):
    """One condition line's slot."""
    del root
    return {"name": name, "active": False, "rect": rect((560, PROGRESS_LINE), position), "components": []}


PRICE_SLOTS = 4
REWARD_SLOTS = 3
PROGRESS_ROWS = 3


def quest_detail_dialog():
    root = "QuestDetail"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {
        "type": "QuestDetailDialog",
        "QuestTypeText": ref("Type"), "TitleText": ref("Title"), "DescriptionText": ref("Description"),
        "RewardTitleText": ref("RewardTitle"), "TimeRestText": ref("TimeRest"),
        "MainButton": ref("MainButton"), "MainButtonText": ref("MainButton", "Label"),
        "AdsButtonNormal": ref("AdsButtonNormal"), "AdsButtonTextNormal": ref("AdsButtonNormal", "Label"),
        "AdsButtonAdditional": ref("AdsButtonAdditional"),
        "AdsButtonTextAdditional": ref("AdsButtonAdditional", "Label"),
        "DebugClaimButton": ref("DebugClaimButton"), "CloseButton": ref("CloseButton"),
        "WarningBG": ref("WarningBG"), "WarningText": ref("WarningBG", "Text"),
        "IconSpace": ref("IconSpace"),
        "ProgressItems": [ref("Progress", "Row%d" % i) for i in range(PROGRESS_ROWS)],
        "PriceGroup": ref("Prices"), "PriceIcons": [ref("Prices", "Price%d" % i) for i in range(PRICE_SLOTS)],
        "ShopChest": ref("ShopChest"), "ShopDescriptionText": ref("ShopDescription"),
        "RewardGroup": ref("Rewards"), "RewardIcons": [ref("Rewards", "Reward%d" % i) for i in range(REWARD_SLOTS)],
    }
    chests = ["Chest/Quality%d_close" % q for q in range(1, QUALITIES + 1)]
    return {
        "name": root, "rect": rect((640, 1000)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG}, component],
        "children": [
            {"name": "Panel", "rect": rect((640, 1000)), "components": [{"type": "Image", "color": PANEL}]},
            label("Type", (560, 36), (0, 450), "", 22, color=[0.8, 0.85, 1, 1]),
            label("Title", (560, 56), (0, 405), "", 34),
            {"name": "IconSpace", "rect": rect((160, 200), (0, 280)), "components": []},
            {"name": "ShopChest", "rect": rect((144, 120), (0, 150)), "active": False,
             "components": [{"type": "Image", "sprite": chests[0], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": chests, "currentSprite": 0}]},
            label("Description", (560, 80), (0, 150), "", 22),
            label("ShopDescription", (560, 60), (0, 60), "", 22, active=False),
            label("TimeRest", (560, 30), (0, 95), "", 20, active=False, color=[1, 0.85, 0.4, 1]),
            # Between the time line (above y 80) and the reward title (below
            # y -113).
            {"name": "Progress", "rect": rect((560, PROGRESS_PITCH * (PROGRESS_ROWS - 1) + PROGRESS_LINE), (0, -17)),
             "components": [],
             "children": [progress_row(ref("Progress"), "Row%d" % i, (0, PROGRESS_PITCH * (1 - i)))
                          for i in range(PROGRESS_ROWS)]},
            {"name": "Prices", "rect": rect((560, 130), (0, 280)), "active": False, "components": [],
             "children": [chest_slot(ref("Prices"), "Price%d" % i, (-180 + 120 * i, 0)) for i in range(PRICE_SLOTS)]},
            label("RewardTitle", (560, 34), (0, -130), "Reward", 24, active=False),
            {"name": "Rewards", "rect": rect((560, 130), (0, -220)), "components": [],
             "children": [chest_slot(ref("Rewards"), "Reward%d" % i, (-120 + 120 * i, 0))
                          for i in range(REWARD_SLOTS)]},
            {"name": "WarningBG", "rect": rect((560, 40), (0, -310)), "active": False,
             "components": [{"type": "Image", "color": [0.6, 0.15, 0.15, 0.9]}],
             "children": [label("Text", (560, 40), (0, 0), "", 22)]},
            # A done quest with an ad's bonus offers "No thanks" beside it,
            # whose caption carries its rate ("Watch a video: x2").
            button("MainButton", (260, 80), (0, -390), "", active=False, one_line=True),
            button("AdsButtonNormal", (260, 80), (-140, -390), "No thanks", color=ALT_BUTTON, active=False,
                   one_line=True),
            button("AdsButtonAdditional", (260, 80), (140, -390), "", active=False, one_line=True),
            button("DebugClaimButton", (120, 50), (240, 450), "Debug", color=[0.5, 0.2, 0.5, 1], active=False),
            # 8 inside the frame's corner, as the other windows' corners.
            button("CloseButton", (64, 64), (280, 460), "X", color=[0.7, 0.25, 0.25, 1]),
        ],
    }


# The site lists at most this many rows: the busiest sample site has three
# shop items and two quests on its main page, and the offers page may hold
# the four offers; room is left for a site that gains a few. The rows that do
# not fit the window scroll.
QUEST_ROWS = 8
QUEST_ROW_GAP = 10
INVENTORY_SLOTS = 3


def quest_row(root, name, position):
    """One quest row's slot."""
    del root
    return {"name": name, "active": False, "rect": rect((600, 110), position), "components": []}


def inventory_tile(root, name, position):
    """One inventory tile's slot."""
    del root
    return {"name": name, "active": False, "rect": rect((120, 60), position), "components": []}


# The currency icons by CurrencyTypes value: gold and diamonds are the
# icons every other window shows them with, the rest their own discs.
CURRENCY_SPRITES = ["UI/Icon_Gold" if n == "Gold" else "UI/Icon_Diamond" if n == "Diamond" else "Currency/" + n
                    for n in CURRENCY_NAMES]
SLOT_HEIGHT = 60


def banking_slot(root, name, position):
    """One banking currency: the open button (normal and full), the bar with
    its caption, the currency icon with its tip, the ready mark."""
    path = root + "/" + name
    currencies = CURRENCY_SPRITES
    return {"name": name, "rect": rect((260, SLOT_HEIGHT), position),
            "components": [{"type": "BankingCurrencyComponent", "BackGroundButton": path + "/Button",
                            "ProgressBar": path + "/Bar", "BarSlider": path + "/Bar/Fill",
                            "BarCaption": path + "/Bar/Caption", "CurrencyIcon": path + "/Icon",
                            "OkIcon": path + "/Ok"}],
            "children": [
                {"name": "Button", "rect": rect((260, SLOT_HEIGHT)), "active": False,
                 "components": [{"type": "Image", "sprite": "QuestDialogs/SlotNormal"},
                                {"type": "IndexedImage",
                                 "sprites": ["QuestDialogs/SlotNormal", "QuestDialogs/SlotFull"], "currentSprite": 0},
                                {"type": "Button"}, {"type": "NormalButtonClick"}]},
                # The bar lies over the open button: taps go through it.
                {"name": "Bar", "rect": rect((170, 26), (30, 0)),
                 "components": [{"type": "Image", "color": [0.15, 0.15, 0.2, 1], "raycastTarget": False},
                                {"type": "ProgressBarComponent"}],
                 "children": [
                     {"name": "Fill", "rect": rect((170, 26)),
                      "components": [{"type": "Image", "color": [0.95, 0.75, 0.2, 1], "imageType": "Filled",
                                      "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]},
                     label("Caption", (170, 26), (0, 0), "", 20)]},
                {"name": "Icon", "rect": rect((48, 48), (-95, 0)),
                 "components": [{"type": "Image", "sprite": currencies[3]},
                                {"type": "IndexedImage", "sprites": currencies, "currentSprite": 3},
                                {"type": "TooltipTrigger"}]},
                {"name": "Ok", "rect": rect((32, 32), (110, 22)), "active": False,
                 "components": [{"type": "Image", "sprite": "QuestDialogs/OkMark", "raycastTarget": False}]},
            ]}


def site_dialog():
    root = "Site"

    def ref(*parts):
        return "/".join((root,) + parts)

    foods = ["Food/" + n for n in FOOD_NAMES]
    portraits = ["Npc/" + n for n in NPC_PORTRAITS]
    component = {
        "type": "SiteDialog",
        "CloseButton": ref("CloseButton"), "SiteNpc": ref("Npc"), "SiteNpcName": ref("NpcName"),
        "IslandTitleText": ref("Title"),
        "BankingChestTitleText": ref("Banking", "Title"), "BankingGroup": ref("Banking"),
        "BankingChestPreviewButton": ref("Banking", "Preview"), "BankingFavFoodIcon": ref("Banking", "Food"),
        "BankingCurrency1": ref("Banking", "Slot1"), "BankingCurrency2": ref("Banking", "Slot2"),
        "QuestMainToggle": ref("MainTab"), "QuestTimeLimitedToggle": ref("OfferTab"),
        "QuestItems": [ref("Quests", "Rows", "Row%d" % i) for i in range(QUEST_ROWS)],
        "InventoryItems": [ref("Inventory", "Item%d" % i) for i in range(INVENTORY_SLOTS)],
        "TimeRestText": ref("TimeRest"),
    }
    return {
        "name": root, "rect": rect((680, 1160)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((680, 1160)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "Npc", "rect": rect((144, 192), (-240, 440)),
             "components": [{"type": "Image", "sprite": portraits[0], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": portraits, "currentSprite": 0}]},
            label("NpcName", (220, 40), (-240, 320), "", 24, color=[1, 0.95, 0.7, 1]),
            label("Title", (400, 60), (90, 500), "", 36),
            # Between the title (above y 470) and the banking panel (below
            # y 435).
            label("TimeRest", (400, 30), (90, 453), "", 22, active=False, color=[1, 0.85, 0.4, 1]),
            {"name": "Banking", "rect": rect((420, 220), (90, 325)), "components": [{"type": "Image", "color": ROW}],
             "children": [
                 label("Title", (400, 40), (0, 86), "", 24),
                 {"name": "Food", "rect": rect((48, 48), (-170, 40)),
                  "components": [{"type": "Image", "sprite": foods[1], "raycastTarget": False},
                                 {"type": "IndexedImage", "sprites": foods, "currentSprite": 1}]},
                 button("Preview", (150, 48), (120, 40), "Preview", color=TAB),
                 # Both slots inside the panel (220 high), below the food row.
                 banking_slot(ref("Banking"), "Slot1", (-60, -15)),
                 banking_slot(ref("Banking"), "Slot2", (-60, -80)),
             ]},
            button("MainTab", (200, 60), (-110, 170), "Quests", color=LIT_TAB, colors=TAB_STATES),
            button("OfferTab", (200, 60), (110, 170), "Offers", color=LIT_TAB, colors=TAB_STATES),
            # The rows stack from the top of their area, which the dialog
            # sizes to the rows shown; the area scrolls in the window's.
            {"name": "Quests", "rect": rect((600, 480), (0, -110)),
             "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                            {"type": "ScrollArea", "content": ref("Quests", "Rows"), "horizontal": False,
                             "movementType": "Clamped"}],
             "children": [{"name": "Rows", "rect": rect((600, 480), (0, 240), pivot=[0.5, 1]),
                           "components": [{"type": "LayoutGroup", "direction": "Vertical",
                                           "spacing": QUEST_ROW_GAP}],
                           "children": [quest_row(ref("Quests", "Rows"), "Row%d" % i, (0, 0))
                                        for i in range(QUEST_ROWS)]}]},
            {"name": "Inventory", "rect": rect((600, 70), (0, -440)), "components": [],
             "children": [inventory_tile(ref("Inventory"), "Item%d" % i, (-150 + 150 * i, 0))
                          for i in range(INVENTORY_SLOTS)]},
            button("CloseButton", (64, 64), (300, 540), "X", color=[0.7, 0.25, 0.25, 1]),
        ],
    }


# The sample chests show two pets each; the row has room for twice that.
PREVIEW_TILES = 4
# The card tile ("GuiItems/PetCard", 250 x 330) drawn at TILE_SCALE; the
# row lays the tiles out by their unscaled width, so its spacing takes back
# what the scale leaves and keeps TILE_GAP between the pictures. The dialog
# sizes the row to the tiles shown, so they stand centred under the title.
TILE_SIZE = (250, 330)
TILE_SCALE = 0.56
TILE_GAP = 14
PREVIEW_SIZE = (640, 470)


def chest_preview_dialog():
    root = "SiteChestPreview"

    def ref(*parts):
        return "/".join((root,) + parts)

    foods = ["Food/" + n for n in FOOD_NAMES]
    tiles = [{"name": "Card%d" % i, "active": False,
              "rect": dict(rect(TILE_SIZE), scale=[TILE_SCALE, TILE_SCALE, 1]), "components": []}
             for i in range(PREVIEW_TILES)]
    spacing = TILE_SIZE[0] * TILE_SCALE + TILE_GAP - TILE_SIZE[0]
    return {
        "name": root, "rect": rect(PREVIEW_SIZE),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG},
                       {"type": "SiteChestPreviewDialog", "CloseButton": ref("CloseButton"), "Icon": ref("Food"),
                        "Cards": [ref("Cards", "Card%d" % i) for i in range(PREVIEW_TILES)]}],
        "children": [
            {"name": "Panel", "rect": rect(PREVIEW_SIZE), "components": [{"type": "Image", "color": PANEL}]},
            label("Title", (460, 44), (0, 190), "Cards inside", 30, key="Lebel_ChestCardPreview"),
            {"name": "Food", "rect": rect((64, 64), (0, 122)),
             "components": [{"type": "Image", "sprite": foods[7], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": foods, "currentSprite": 7}]},
            {"name": "Cards", "rect": rect((TILE_SIZE[0], TILE_SIZE[1]), (0, -70)),
             "components": [{"type": "LayoutGroup", "direction": "Horizontal", "spacing": spacing}],
             "children": tiles},
            button("CloseButton", (64, 64), (280, 195), "X", color=[0.7, 0.25, 0.25, 1]),
        ],
    }


TEMPLATES = {
    "Dialogs/QuestDetail": quest_detail_dialog(),
    "Dialogs/Site": site_dialog(),
    "Dialogs/SiteChestPreview": chest_preview_dialog(),
}
