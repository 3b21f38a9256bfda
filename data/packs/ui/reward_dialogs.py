"""The reward dialogs' templates and art for the ui pack: the chest opening
window with its card slot, and the chests of the five qualities (closed,
ajar, open) with the light behind an open one; the level-up window with its
glyph digits and castles; the detail tip; the quest banner and the key
event panel with their badges. Standard library only; the pack's generator
merges TEMPLATES and SPRITES as it does status_dialogs'.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""
import os
import sys

sys.path.append(os.path.dirname(os.path.abspath(__file__)))
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import caption_fit  # noqa: E402
import captions  # noqa: E402

# The reveal sits above the feature dialogs, beside the questions.
LAYER_DIALOG = 2

PANEL = [0.1, 0.1, 0.16, 1]
BUTTON = [0.28, 0.62, 0.35, 1]
ALT_BUTTON = [0.85, 0.55, 0.2, 1]

# Body and band colours of each quality's chest, plain to rich.
QUALITY_COLOURS = {
    1: ((140, 95, 55), (170, 170, 175)),
    2: ((60, 120, 75), (200, 205, 210)),
    3: ((50, 90, 170), (230, 200, 80)),
    4: ((120, 60, 160), (240, 210, 90)),
    5: ((180, 50, 45), (250, 225, 110)),
}


def chest_art(quality, state):
    """A chest seen from the front, 96 x 80: a box with a metal band and a
    lock; the lid rises by state (0 closed, 1 ajar, 2 open with a glow)."""
    body, band = QUALITY_COLOURS[quality]
    lift = (0, 10, 26)[state]

    def px(x, y):
        lid_top, lid_bottom = 8 - lift // 2, 30 - lift
        if state == 2 and 30 - lift < y < 34 and 8 < x < 88:
            return (255, 240, 160, 255)  # the light from inside
        if 40 <= x < 56 and 30 <= y < 46 and state == 0:
            return (*band, 255)  # the lock
        if 4 <= x < 92 and lid_top <= y < lid_bottom:
            edge = x < 8 or x >= 88 or y < lid_top + 3
            return (*(band if edge else body), 255)
        if 4 <= x < 92 and 34 <= y < 78:
            edge = x < 8 or x >= 88 or y >= 74 or 34 <= y < 38
            shade = 100 - 25 * (y - 34) // 44
            c = band if edge else tuple(v * shade // 100 for v in body)
            return (*c, 255)
        return (0, 0, 0, 0)
    return px


def light_art(x, y):
    dx, dy = x - 63.5, y - 63.5
    d2 = dx * dx + dy * dy
    if d2 > 64 * 64:
        return (0, 0, 0, 0)
    return (255, 235, 150, 160 - 160 * d2 // (64 * 64))


def bar_art(full):
    """The chest window's bar: a plain fill the image tints, or the full
    look, deep orange under a thin bright line with a dark rim, told apart
    from a bar that is merely filled and dark enough for the white count."""
    def px(x, y):
        if not full:
            return (255, 255, 255, 255)
        if x < 2 or x >= 62 or y < 2 or y >= 14:
            return (150, 70, 10, 255)
        return (255, 225, 120, 255) if y < 4 else (215, 110, 15, 255)
    return px


SPRITES = {"Chest/Light": (128, 128, light_art),
           "Chest/BarFill": (16, 16, bar_art(False)), "Chest/BarFull": (64, 16, bar_art(True))}
for _q in range(1, 6):
    for _i, _state in enumerate(("close", "little", "open")):
        SPRITES["Chest/Quality%d_%s" % (_q, _state)] = (96, 80, chest_art(_q, _i))

# Titles by reward reason, in the window's order (first time, challenge,
# three stars, any other, hotpot).
TITLES = ("First clear!", "Challenge won!", "Three stars!", "Rewards", "Hotpot rewards")


# Both windows open over a battle as it ends (and over the pages): the
# frame's dimmer only darkens what lies under it, and the board's skewer and
# the stick button showed through it beside the window's edge, as if parts
# of it. The reveal takes the whole screen: an opaque backdrop, wider and
# taller than any screen's canvas, behind each window's panel.
BACKDROP = [0.03, 0.035, 0.06, 1]
BACKDROP_SIZE = (8000, 8000)


def backdrop():
    return {"name": "Backdrop", "rect": {"size": list(BACKDROP_SIZE), "position": [0, 0]},
            "components": [{"type": "Image", "color": BACKDROP, "raycastTarget": False}]}


def rect(size, position=(0, 0), **extra):
    r = {"size": list(size), "position": list(position)}
    r.update(extra)
    return r


def label(name, size, position, text="", font_size=26, active=True, rich=False, key=None, one_line=False):
    """A text label; its caption shows the client text `key`, or without
    one the text caption_keys.py lists for its path."""
    c = {"type": "Text", "text": text, "fontSize": font_size, "alignment": "MiddleCenter", "raycastTarget": False}
    if rich:
        c["richText"] = True
    if one_line:
        c.update(caption_fit.ONE_LINE)
    o = {"name": name, "rect": rect(size, position), "components": [c] + captions.binding(text, key)}
    if not active:
        o["active"] = False
    return o


def button(name, size, position, caption, color=BUTTON, active=True, key=None, one_line=False):
    """one_line: the caption, inset from the button's ends, stays one line."""
    box = (size[0] - 2 * caption_fit.BUTTON_INSET, size[1]) if one_line else size
    o = {"name": name, "rect": rect(size, position),
         "components": [{"type": "Image", "color": color}, {"type": "Button"}, {"type": "NormalButtonClick"}],
         "children": [label("Label", box, (0, 0), caption, 28, key=key, one_line=one_line)]}
    if not active:
        o["active"] = False
    return o


def card_slot(parent):
    """One card of the grid: the picture's holder, the amount and the new
    mark. Kept inactive in the template; the window clones it. Its
    references are paths from the window's root."""
    root = parent + "/CardSlot"
    return {"name": "CardSlot", "active": False, "rect": rect((200, 260)),
            "components": [{"type": "ChestCardComponent", "CardHolder": root + "/Holder",
                            "CardNumText": root + "/Num", "NewImage": root + "/New"}],
            "children": [
                {"name": "Holder", "rect": rect((200, 260)), "components": []},
                # The grid draws a slot at a third (the window's code
                # scales it by 0.32): the count is 52 so it reads at the
                # 16 pixels of the draw floor there.
                label("Num", (200, 64), (0, -150), "", 52),
                {"name": "New", "rect": rect((80, 40), (70, 120)), "active": False,
                 "components": [{"type": "Image", "color": [0.95, 0.2, 0.2, 1]}],
                 "children": [label("Label", (80, 40), (0, 0), "NEW", 22)]},
            ]}


# The window's code flies a revealed card from (0, 330) to (-100, 500) of
# the card grid's own space, then home to its grid place (five columns
# from x -173, 85.8 apart; rows 109.55 apart from y 80): the grid's place
# in the window puts the chest where the flight starts, so a card comes out
# of the chest's open mouth, and its showcase just above the chest's left
# corner. The showcased card's count hangs under it: the chest sits low
# enough under the flight's start, and small enough, that the count stands
# clear of its lid (it was drawn over the lid while the card rested there).
# The name and the bar sit between the chest and the grid's first row.
CARDS_Y = -110
FLIGHT_FROM = (0, 330)
CHEST_SIZE = (198, 165)
CHEST_AT = (FLIGHT_FROM[0], CARDS_Y + FLIGHT_FROM[1] - 38)


def chest_get_window():
    root = "ChestGet"

    def ref(*parts):
        return "/".join((root,) + parts)

    titles = [label("Title%d" % i, (600, 70), (0, 540), t, 40, active=False) for i, t in enumerate(TITLES)]
    component = {
        "type": "ChestGetWindowComponent",
        "CardContainer": ref("Cards"),
        "CardPrefab": ref("CardSlot"),
        "Light": ref("Light"),
        "Chest": ref("Chest"),
        "nextBtn": ref("NextButton"),
        "OkBtn": ref("OkButton"),
        "AdditionalRewardBtn": ref("AdditionalRewardButton"),
        "AdditionalRewardText": ref("AdditionalRewardButton", "Label"),
        "IntroGroup": ref("Intro"),
        "CardIntro": ref("Intro", "Name"),
        "ProgressBar": ref("Bar"),
        "BarSlider": ref("Bar", "Fill"),
        "BarFull": ref("Bar", "Full"),
        "BarCaption": ref("Bar", "Caption"),
        "Titles": [ref("Title%d" % i) for i in range(len(TITLES))],
    }
    return {
        "name": root, "rect": rect((680, 1200)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG, "DisableMask": False}, component],
        "children": [
            backdrop(),
            {"name": "Panel", "rect": rect((680, 1200)), "components": [{"type": "Image", "color": PANEL}]},
            # The glow behind the chest reaches the title's line: the titles
            # draw over it.
            {"name": "Light", "rect": rect((460, 460), CHEST_AT), "active": False,
             "components": [{"type": "Image", "sprite": "Chest/Light", "raycastTarget": False}]},
            *titles,
            {"name": "Chest", "rect": rect(CHEST_SIZE, CHEST_AT),
             "components": [{"type": "Image", "sprite": "Chest/Quality3_close", "raycastTarget": False}]},
            {"name": "Intro", "rect": rect((560, 48), (0, 73)), "active": False,
             "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}],
             "children": [label("Name", (560, 48), (0, 0), "", 32, rich=True)]},
            # At or over its goal ("5/4") the bar swaps its fill for the full
            # overlay, which its component puts third among the children: the
            # groove first keeps the caption drawn over it.
            {"name": "Bar", "rect": rect((400, 34), (0, 30)), "active": False,
             "components": [{"type": "ProgressBarComponent"}],
             "children": [
                 {"name": "Groove", "rect": rect((400, 34)),
                  "components": [{"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]},
                 {"name": "Fill", "rect": rect((400, 34)),
                  "components": [{"type": "Image", "sprite": "Chest/BarFill", "color": [0.95, 0.75, 0.2, 1],
                                  "imageType": "Filled",
                                  "fillMethod": "Horizontal", "fillAmount": 0}]},
                 {"name": "Full", "rect": rect((400, 34)), "active": False,
                  "components": [{"type": "Image", "sprite": "Chest/BarFull", "raycastTarget": False}]},
                 label("Caption", (400, 34), (0, 0), "", 24)]},
            {"name": "Cards", "rect": rect((640, 420), (0, CARDS_Y)), "components": []},
            card_slot(root),
            # The last pair: OK beside the ad's doubled reward, whose caption
            # carries its rate ("Watch a video: x2").
            button("NextButton", (260, 84), (0, -540), "Next", one_line=True),
            button("OkButton", (260, 84), (-145, -540), "OK", active=False, one_line=True),
            button("AdditionalRewardButton", (260, 84), (145, -540), "", ALT_BUTTON, active=False, one_line=True),
        ],
    }


# ---- digit glyphs ------------------------------------------------------------

# Seven segments a-g of a 20 x 30 glyph; the symbols are drawn apart.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}
GLYPH_W, GLYPH_H = 20, 30
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


# The bars keep three columns clear on either side, so that two digits
# side by side never join ("13" read as one closed box); the one is a centred
# stem with a flag and a foot, not the lone right-hand bars that stood apart
# from the digit before them ("1 12").
SIDE = 3


def segment_art(on):
    def px(x, y):
        w, h, t = GLYPH_W, GLYPH_H, 4
        mid = h // 2
        left, right = SIDE, w - SIDE
        if on == SEGMENTS["1"]:
            c = w // 2
            lit = ((c - 2 <= x < c + 2 and y < h - 1)
                   or (y < 8 and c - 7 <= x < c - 1 and 0 <= (c - 1 - x) - y < 3)
                   or (c - 6 <= x < c + 6 and y >= h - 3))
            return WHITE if lit else CLEAR
        lit = (("a" in on and y < t and left + 1 <= x < right - 1)
               or ("g" in on and mid - 2 <= y < mid + 2 and left + 1 <= x < right - 1)
               or ("d" in on and y >= h - t and left + 1 <= x < right - 1)
               or ("f" in on and left <= x < left + t and 2 <= y < mid)
               or ("b" in on and right - t <= x < right and 2 <= y < mid)
               or ("e" in on and left <= x < left + t and mid <= y < h - 2)
               or ("c" in on and right - t <= x < right and mid <= y < h - 2))
        return WHITE if lit else CLEAR
    return px


def symbol_art(name):
    def px(x, y):
        w, h, mid = GLYPH_W, GLYPH_H, GLYPH_H // 2
        lit = False
        if name in ("Plus", "Minus") and mid - 2 <= y < mid + 2 and 3 <= x < w - 3:
            lit = True
        if name == "Plus" and w // 2 - 2 <= x < w // 2 + 2 and 7 <= y < h - 7:
            lit = True
        if name == "Slash" and abs((w - 1 - x) * h - y * w) < 2 * h:
            lit = True
        if name == "Colon" and w // 2 - 2 <= x < w // 2 + 2 and (8 <= y < 12 or 19 <= y < 23):
            lit = True
        if name in ("Dot", "Comma") and w // 2 - 2 <= x < w // 2 + 2 and h - 5 <= y < h - 1:
            lit = True
        if name == "Comma" and w // 2 - 4 <= x < w // 2 and h - 2 <= y:
            lit = True
        if name == "BracketLeft" and ((6 <= x < 9 and 3 <= y < h - 3) or (9 <= x < 13 and (y < 4 or y >= h - 4))):
            lit = True
        if name == "BracketRight" and ((11 <= x < 14 and 3 <= y < h - 3) or (7 <= x < 11 and (y < 4 or y >= h - 4))):
            lit = True
        if name == "Percent" and (abs((w - 1 - x) * h - y * w) < 2 * h or (x < 6 and y < 6)
                                  or (x >= w - 6 and y >= h - 6)):
            lit = True
        return WHITE if lit else CLEAR
    return px


SYMBOLS = ("Plus", "Minus", "Slash", "Colon", "Dot", "Comma", "BracketLeft", "BracketRight", "Percent", "Space")
for _d, _on in SEGMENTS.items():
    SPRITES["Digits/" + _d] = (GLYPH_W, GLYPH_H, segment_art(_on))
for _s in SYMBOLS:
    SPRITES["Digits/" + _s] = (GLYPH_W, GLYPH_H, symbol_art(_s))


def digits(name, size, position, root_path, width=18, align="Left", colour=None, active=True):
    """A number drawn with the glyphs: a DigiImageGroup over a hidden sample
    image that it clones per character. `root_path` is this object's path
    from the template's root."""
    group = {"type": "DigiImageGroup", "ImageSample": root_path + "/Glyph", "Width": width, "AlignMode": align}
    group.update({"Number" + d: "Digits/" + d for d in SEGMENTS})
    group.update({"Symbol" + s: "Digits/" + s for s in SYMBOLS})
    if colour:
        group["InitialColor"] = colour
    o = {"name": name, "rect": rect(size, position), "components": [group],
         "children": [{"name": "Glyph", "rect": rect((width, width * 3 // 2)),
                       "components": [{"type": "Image", "sprite": "Digits/0", "raycastTarget": False}]}]}
    if not active:
        o["active"] = False
    return o


# ---- detail tip ----------------------------------------------------------------

# The rows in the order the tip fills them: field, caption.
TIP_ROWS = (("Hotpot", "Hotpots"), ("Card", "Cards"), ("Gold", "Gold"), ("Ring", "Rings"),
            ("Vitality", "Vitality"), ("Experience", "Experience"), ("Diamond", "Gems"),
            ("RCard", "Rare cards"), ("SRCard", "Epic cards"), ("SSRCard", "Legend cards"))
TIP_ROW_H = 44
TIP_W = 320
# The title's line over the rows.
TIP_TITLE_H = 40
# The least gap an opened tip keeps from the screen's edges (a tip asked by
# the screen's side is moved inside by it rather than onto the edge).
TIP_EDGE_MARGIN = 20
# Out of sight until a record moves it beside the asking object.
TIP_REST = (0, -3000)


def detail_tip():
    """The reward preview: a background whose top stays put while rows are
    hidden below (its pivot at the top), its title on the top line and the
    rows stacked under it by a layout group. The y offset keeps the tip's
    bottom edge 50 above the asking object: it starts at half the full
    height plus 50 and loses a row's height per hidden row."""
    root = "DetailTip"
    height = TIP_TITLE_H + TIP_ROW_H * len(TIP_ROWS) + 20

    def ref(*parts):
        return "/".join((root,) + parts)

    rows = []
    for field, caption in TIP_ROWS:
        row = field + "Row"
        rows.append({"name": row, "rect": rect((TIP_W - 20, TIP_ROW_H)), "components": [],
                     "children": [{"name": "Caption", "rect": rect((150, TIP_ROW_H), (-60, 0)),
                                   "components": [{"type": "Text", "text": caption, "fontSize": 22,
                                                   "alignment": "MiddleLeft", "raycastTarget": False}]},
                                  digits("Value", (120, 30), (40, 0), ref("Box", row, "Value"), 16)]})
    component = {"type": "DetailWindowComponent", "BG": ref("BG"), "TipsBox": ref("Box"),
                 "OffSetPos": [0, height // 2 + 50], "EachTipsOffSetPosY": TIP_ROW_H, "MaxY": 0,
                 "SetDirection": False, "EdgeMargin": TIP_EDGE_MARGIN}
    component.update({field: ref("Box", field + "Row", "Value") for field, _ in TIP_ROWS})
    return {
        "name": root, "rect": rect((TIP_W, height), TIP_REST),
        "components": [component],
        "children": [
            {"name": "BG", "rect": rect((TIP_W, height), (0, height // 2), pivot=[0.5, 1]),
             "components": [{"type": "Image", "color": [0.08, 0.1, 0.16, 1], "raycastTarget": False}]},
            label("Title", (TIP_W - 20, TIP_TITLE_H), (0, height // 2 - 10 - TIP_TITLE_H // 2), "What's inside", 24,
                  key="Lebel_ChestPreview", one_line=True),
            {"name": "Box", "rect": rect((TIP_W - 20, height - 20 - TIP_TITLE_H), (0, height // 2 - 10 - TIP_TITLE_H),
                                         pivot=[0.5, 1]),
             "components": [{"type": "LayoutGroup", "direction": "Vertical"}],
             "children": rows},
        ]}


# ---- castles ----------------------------------------------------------------------


def castle_art(n):
    """A castle of level n, 128 x 112: a wall with n // 3 + 1 towers and a
    keep that grows with the level; the roofs turn from grey to gold."""
    towers = n // 3 + 1
    keep = 30 + 4 * n
    roof = (150 + 8 * n, 140 + 6 * n, 120 - 6 * n)
    stone = (170 - 3 * n, 160 - 3 * n, 150 - 2 * n)

    def px(x, y):
        if 72 <= y < 108 and 8 <= x < 120:
            if y < 78 and (x // 8) % 2 == 1:
                return CLEAR  # the battlement's gaps
            if 92 <= y and 56 <= x < 72:
                return (70, 45, 30, 255)  # the gate
            return (*stone, 255)
        if 52 <= x < 76 and 108 - keep - 30 <= y < 78 and y >= 108 - keep - 30:
            if y < 108 - keep - 18:
                return (*roof, 255) if abs(x - 64) * 12 < (y - (108 - keep - 30)) * 12 + 1 else CLEAR
            return (*stone, 255)
        for t in range(towers):
            cx = 16 + t * (96 // max(1, towers - 1)) if towers > 1 else 24
            if abs(x - cx) < 8 and 50 <= y < 78:
                if y < 62:
                    return (*roof, 255) if abs(x - cx) * 12 < (y - 50) * 8 + 1 else CLEAR
                return (*stone, 255)
        return CLEAR
    return px


for _n in range(13):
    SPRITES["Castle/S%d" % _n] = (128, 112, castle_art(_n))
    SPRITES["Castle/%d" % _n] = (128, 112, castle_art(_n))

# The character panel's rows: caption, the value's field, the increase's.
ROWS = (("Vitality", "VitalityLabel", "VitalityAdd"), ("Gold storage", "GoldLabel", "GoldAdd"),
        ("Gold cat", "GoldCat", "GoldCatAdd"), ("Ring cat", "RingCat", "RingCatAdd"),
        ("Protection", "ProtectCat", "ProtectCatAdd"), ("Move shield", "StepLabel", "StepAdd"),
        ("Defender HP", "HPLabel", "HPAdd"))
ADD_COLOUR = [0.45, 0.95, 0.45, 1]


# The card panel's bar, tall enough to carry its caption.
CARD_BAR = (420, 44)

# Each panel is as tall as what it shows, and the window's back (its Panel,
# which the level-up component fits to the panel it opens) takes the
# panel's size and place: one back for both, as tall as the rows' panel,
# left the card panel a tall empty band above its button and the rows'
# panel one above its title. Each ground is a size and a centre in the
# window's space; a panel's own objects stand on its centre.
CARD_GROUND = ((620, 540), (0, 0))
# The rows' panel keeps its button where it always stood (recorded games
# press it there), and its ground reaches from under the button to over
# the battle's head-up bar, which it covers wholly at every screen shape
# (the bar's top reaches about 365 units over the window's middle): the
# title and the rows share what lies between.
CHARACTER_GROUND = ((620, 830), (0, -35))
CHARACTER_BUTTON_Y = -380


def ground_rect(ground):
    return rect(ground[0], ground[1])


def levelup_window():
    """The level-up window: the card panel and the character panel on one
    root, over the window's back, which takes the shown panel's ground.
    Each row of the character panel shows its caption, the new value and
    the increase in glyph digits; the castle page holds both castles, the
    halo behind the new one and its text."""
    root = "Levelup"

    def ref(*parts):
        return "/".join((root,) + parts)

    def rows_y(y):
        # A height of the window's space on the rows' panel's ground.
        return y - CHARACTER_GROUND[1][1]

    card = {
        "name": "CardPanel", "active": False, "rect": ground_rect(CARD_GROUND),
        "components": [{"type": "CardLevelupComponent", "CardConsumebar": ref("CardPanel", "Bar", "Fill"),
                        "CardContainer": ref("CardPanel", "Card"), "ConsumePecent": ref("CardPanel", "Success"),
                        "CardName": ref("CardPanel", "Name"), "nextBtn": ref("CardPanel", "NextButton")}],
        "children": [
            # The tile is drawn at 0.7 of its 250 x 330: 175 x 231.
            {"name": "Card", "rect": rect((200, 260), (0, 125)), "components": []},
            label("Name", (560, 60), (0, -30), "", 34, rich=True),
            # The success text is the bar's caption, drawn on it: a bar
            # that fills with nothing said on it reads as a loading bar.
            {"name": "Bar", "rect": rect(CARD_BAR, (0, -95)),
             "components": [{"type": "Image", "color": [0.2, 0.2, 0.25, 1]}],
             "children": [{"name": "Fill", "rect": rect(CARD_BAR),
                           "components": [{"type": "Image", "color": [0.2, 0.55, 0.28, 1], "imageType": "Filled",
                                           "fillMethod": "Horizontal", "fillAmount": 0}]}]},
            label("Success", (CARD_BAR[0] - 16, CARD_BAR[1]), (0, -95), "", 26),
            button("NextButton", (260, 84), (0, -190), "OK"),
        ]}
    page = ("CharacterPanel", "Page")
    rows = []
    digit_refs = {}
    for i, (caption, value, add) in enumerate(ROWS):
        row = "Row%d" % i
        rows.append({"name": row, "rect": rect((520, 64), (0, rows_y(220 - 80 * i))),
                     "components": [{"type": "Image", "color": [0.18, 0.2, 0.3, 1]}],
                     "children": [
                         {"name": "Caption", "rect": rect((220, 64), (-140, 0)),
                          "components": [{"type": "Text", "text": caption, "fontSize": 26,
                                          "alignment": "MiddleLeft", "raycastTarget": False}]},
                         digits("Value", (120, 30), (40, 0), ref(*page, row, "Value"), 18),
                         digits("Add", (100, 30), (170, 0), ref(*page, row, "Add"), 18, colour=ADD_COLOUR)]})
        digit_refs[value] = ref(*page, row, "Value")
        digit_refs[add] = ref(*page, row, "Add")
    castle_page = ("CharacterPanel", "Castle")
    character_component = {"type": "CharacterLevelupComponent", "PopUpWindow": root,
                           "CharacterLevelup": ref(*page), "CastleLevelup": ref(*castle_page),
                           "Content": ref(*page, "Content"), "LevelImage": ref(*page, "LevelImage"),
                           "Group": [ref(*page, r["name"]) for r in rows],
                           "OldCastle": ref(*castle_page, "OldCastle"), "NewCastle": ref(*castle_page, "NewCastle"),
                           "Light": ref(*castle_page, "Light"), "LevelUpText": ref(*castle_page, "Text"),
                           "nextBtn": ref("CharacterPanel", "NextButton")}
    character_component.update(digit_refs)
    castle_image = {"type": "Image", "sprite": "Castle/S0", "raycastTarget": False}
    # The title stands close over the first row, the level's castle beside it.
    title_y = rows_y(322)
    character = {
        "name": "CharacterPanel", "active": False, "rect": ground_rect(CHARACTER_GROUND),
        "components": [character_component],
        "children": [
            {"name": "Page", "active": False, "rect": rect(CHARACTER_GROUND[0]), "components": [],
             "children": [label("Content", (560, 70), (0, title_y), "", 36),
                          # The castle of the level reached, by level.
                          {"name": "LevelImage", "rect": rect((64, 56), (-250, title_y)),
                           "components": [{"type": "Image", "sprite": "Castle/1", "raycastTarget": False},
                                          {"type": "IndexedImage",
                                           "sprites": ["Castle/%d" % (n + 1) for n in range(12)]}]}] + rows},
            {"name": "Castle", "active": False, "rect": rect(CHARACTER_GROUND[0]), "components": [],
             "children": [
                 {"name": "Light", "active": False, "rect": rect((460, 460), (0, rows_y(80))),
                  "components": [{"type": "Image", "sprite": "Chest/Light", "raycastTarget": False},
                                 {"type": "HaloEffect"}]},
                 {"name": "OldCastle", "rect": rect((256, 224), (0, rows_y(80))), "components": [dict(castle_image)]},
                 {"name": "NewCastle", "rect": rect((256, 224), (0, rows_y(80))), "components": [dict(castle_image)]},
                 label("Text", (560, 70), (0, rows_y(-150)), "", 34)]},
            button("NextButton", (260, 84), (0, rows_y(CHARACTER_BUTTON_Y)), "OK"),
        ]}
    return {
        "name": root, "rect": rect((620, 900)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG},
                       {"type": "LevelupComponent", "CharacterLvUp": ref("CharacterPanel"),
                        "CardLevelup": ref("CardPanel"), "Panel": ref("Panel")}],
        # The back stands as the rows' panel's until a panel opens: the
        # window after a battle is that one.
        "children": [backdrop(),
                     {"name": "Panel", "rect": ground_rect(CHARACTER_GROUND),
                      "components": [{"type": "Image", "color": PANEL}]},
                     card, character]}


# ---- quest banner and key event panel ---------------------------------------------


def disc_art(size, body, mark):
    """A round badge: a body colour, a lighter ring and a mark in the middle
    (a square, a triangle or a bar, by the mark's name)."""
    half = size / 2

    def px(x, y):
        dx, dy = x - half + 0.5, y - half + 0.5
        d2 = dx * dx + dy * dy
        if d2 > half * half:
            return CLEAR
        if d2 > (half - 4) * (half - 4):
            return (*[min(255, c + 70) for c in body], 255)
        q = size // 5
        if mark == "square" and abs(dx) < q and abs(dy) < q:
            return WHITE
        if mark == "triangle" and -q <= dy < q and abs(dx) * 2 < (dy + q):
            return WHITE
        if mark == "bar" and abs(dy) < q // 2 and abs(dx) < q * 2:
            return WHITE
        if mark == "cross" and (abs(dy) < q // 2 or abs(dx) < q // 2) and abs(dx) < q * 2 and abs(dy) < q * 2:
            return WHITE
        return (*body, 255)
    return px


def face_art(size, skin, hair):
    half = size / 2

    def px(x, y):
        dx, dy = x - half + 0.5, y - half + 0.5
        d2 = dx * dx + dy * dy
        if d2 > half * half:
            return CLEAR
        if dy < -half / 3:
            return (*hair, 255)
        if abs(dy + 2) < 3 and 6 < abs(dx) < 12:
            return (40, 30, 30, 255)  # the eyes
        if abs(dy - 12) < 2 and abs(dx) < 8:
            return (150, 60, 60, 255)  # the mouth
        return (*skin, 255)
    return px


def rays_art(x, y):
    """Twelve soft rays from the centre, for the turning picture."""
    dx, dy = x - 95.5, y - 95.5
    d2 = dx * dx + dy * dy
    if d2 > 96 * 96 or d2 < 4:
        return CLEAR
    # The ray test without an angle: the point lies near one of six lines
    # through the centre (each a ray both ways), by the cross product.
    for ax, ay in ((100, 0), (87, 50), (50, 87), (0, 100), (-50, 87), (-87, 50)):
        # Near when the distance from the line is under a tenth of the
        # distance from the centre, compared squared (no root taken).
        cross = abs(dx * ay - dy * ax) / 100
        if cross * cross * 100 < d2:
            return (255, 230, 150, 140 - 140 * int(d2) // (96 * 96))
    return CLEAR


def highlight_art(x, y):
    edge = min(x, y, 359 - x, 99 - y)
    return (255, 245, 200, min(180, 40 + edge * 6))


SYSTEM_ICONS = (("GoldCat", (220, 170, 40), "square"), ("RingCat", (60, 130, 210), "square"),
                ("ChallengeCat", (200, 60, 60), "square"), ("ProtectCat", (60, 160, 90), "cross"),
                ("PetStrengthen", (150, 80, 190), "triangle"), ("ChallengeMode", (230, 120, 40), "bar"))
PROFESSION_ICONS = (("Neutral", (150, 150, 150)), ("Cooking", (230, 140, 60)), ("Warrior", (200, 60, 60)),
                    ("Energy", (240, 210, 60)), ("Spell", (90, 110, 220)), ("Potion", (80, 180, 110)))
# The sample world's site characters, by the key their site names.
NPC_PICTURES = (("Npc.Bramble", (240, 200, 170), (110, 70, 40)), ("Npc.Juniper", (250, 215, 185), (60, 90, 50)),
                ("Npc.Thistle", (230, 190, 160), (120, 60, 140)))

SPRITES["Quest/Highlight"] = (360, 100, highlight_art)
SPRITES["KeyEvent/Rays"] = (192, 192, rays_art)
for _name, _body, _mark in SYSTEM_ICONS:
    SPRITES["KeyEvent/System_" + _name] = (96, 96, disc_art(96, _body, _mark))
for _name, _body in PROFESSION_ICONS:
    SPRITES["KeyEvent/Profession_" + _name] = (96, 96, disc_art(96, _body, "triangle"))
for _name, _skin, _hair in NPC_PICTURES:
    SPRITES[_name] = (96, 96, face_art(96, _skin, _hair))


def quest_notice():
    """The quest banner: a strip with the icon card's place on the left and
    the caption beside it; the highlight is the wave's template, hidden.
    It starts active, so that it starts and hides itself."""
    root = "QuestNotice"
    return {
        "name": root, "rect": rect((420, 110)),
        "components": [{"type": "Image", "color": [0.1, 0.12, 0.2, 1], "raycastTarget": False},
                       {"type": "QuestNoticeTips", "IconSpace": root + "/Icon", "CompleteText": root + "/Caption",
                        "Highlight": root + "/Highlight"}],
        "children": [
            {"name": "Highlight", "active": False, "rect": rect((420, 110)),
             "components": [{"type": "Image", "sprite": "Quest/Highlight", "raycastTarget": False}]},
            {"name": "Icon", "rect": rect((200, 260), (-150, 0), scale=[0.36, 0.36, 1]), "components": []},
            label("Caption", (290, 90), (50, 0), "", 28),
        ]}


def key_event_panel():
    """The key event banner: the turning rays behind one of three icons
    (a system, a site's character, a profession) and the message below.
    It starts active, so that it starts and hides itself."""
    root = "KeyEvent"

    def icon(name, sprites):
        return {"name": name, "active": False, "rect": rect((120, 120), (0, 40)),
                "components": [{"type": "Image", "sprite": sprites[0], "raycastTarget": False},
                               {"type": "IndexedImage", "sprites": list(sprites), "currentSprite": 0}]}

    # Narrower than the main screen on the longest phones (548 units wide
    # at 21:9), whose canvas it lies on.
    return {
        "name": root, "rect": rect((520, 260), (0, -300)),
        "components": [{"type": "Image", "color": [0.08, 0.1, 0.18, 1], "raycastTarget": False},
                       {"type": "KeyEventPanel", "SystemIcon": root + "/SystemIcon", "NpcIcon": root + "/NpcIcon",
                        "ProfessionIcon": root + "/ProfessionIcon", "RotateBG": root + "/Rays",
                        "MessageText": root + "/Message"}],
        "children": [
            {"name": "Rays", "rect": rect((220, 220), (0, 40)),
             "components": [{"type": "Image", "sprite": "KeyEvent/Rays", "raycastTarget": False}]},
            icon("SystemIcon", ["KeyEvent/System_" + n for n, _, _ in SYSTEM_ICONS]),
            icon("NpcIcon", [n for n, _, _ in NPC_PICTURES]),
            icon("ProfessionIcon", ["KeyEvent/Profession_" + n for n, _ in PROFESSION_ICONS]),
            label("Message", (480, 60), (0, -90), "", 30),
        ]}


TEMPLATES = {
    "Dialogs/ChestGet": chest_get_window(),
    "Dialogs/Levelup": levelup_window(),
    "Dialogs/DetailTip": detail_tip(),
    "Dialogs/QuestNotice": quest_notice(),
    "Dialogs/KeyEvent": key_event_panel(),
}
