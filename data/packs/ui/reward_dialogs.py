"""The reward dialogs' templates and art for the ui pack: the chest opening
window with its card slot, and the chests of the five qualities (closed,
ajar, open) with the light behind an open one. Standard library only; the
pack's generator merges TEMPLATES and SPRITES as it does status_dialogs'.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""

# The reveal sits above the feature dialogs, beside the questions.
LAYER_DIALOG = 2

PANEL = [0.1, 0.1, 0.16, 0.94]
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


SPRITES = {"Chest/Light": (128, 128, light_art)}
for _q in range(1, 6):
    for _i, _state in enumerate(("close", "little", "open")):
        SPRITES["Chest/Quality%d_%s" % (_q, _state)] = (96, 80, chest_art(_q, _i))

# Titles by reward reason, in the window's order (first time, challenge,
# three stars, any other, hotpot).
TITLES = ("First clear!", "Challenge won!", "Three stars!", "Rewards", "Hotpot rewards")


def rect(size, position=(0, 0), **extra):
    r = {"size": list(size), "position": list(position)}
    r.update(extra)
    return r


def label(name, size, position, text="", font_size=26, active=True, rich=False):
    c = {"type": "Text", "text": text, "fontSize": font_size, "alignment": "MiddleCenter", "raycastTarget": False}
    if rich:
        c["richText"] = True
    o = {"name": name, "rect": rect(size, position), "components": [c]}
    if not active:
        o["active"] = False
    return o


def button(name, size, position, caption, color=BUTTON, active=True):
    o = {"name": name, "rect": rect(size, position),
         "components": [{"type": "Image", "color": color}, {"type": "Button"}, {"type": "NormalButtonClick"}],
         "children": [label("Label", size, (0, 0), caption, 28)]}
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
                label("Num", (200, 60), (0, -150), "", 44),
                {"name": "New", "rect": rect((80, 40), (70, 120)), "active": False,
                 "components": [{"type": "Image", "color": [0.95, 0.2, 0.2, 1]}],
                 "children": [label("Label", (80, 40), (0, 0), "NEW", 22)]},
            ]}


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
        "BarCaption": ref("Bar", "Caption"),
        "Titles": [ref("Title%d" % i) for i in range(len(TITLES))],
    }
    return {
        "name": root, "rect": rect((680, 1200)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG, "DisableMask": False}, component],
        "children": [
            {"name": "Panel", "rect": rect((680, 1200)), "components": [{"type": "Image", "color": PANEL}]},
            *titles,
            {"name": "Light", "rect": rect((520, 520), (0, 380)), "active": False,
             "components": [{"type": "Image", "sprite": "Chest/Light", "raycastTarget": False}]},
            {"name": "Chest", "rect": rect((288, 240), (0, 380)),
             "components": [{"type": "Image", "sprite": "Chest/Quality3_close", "raycastTarget": False}]},
            {"name": "Intro", "rect": rect((560, 70), (0, 100)), "active": False,
             "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}],
             "children": [label("Name", (560, 70), (0, 0), "", 32, rich=True)]},
            {"name": "Bar", "rect": rect((400, 34), (0, 40)), "active": False,
             "components": [{"type": "Image", "color": [0.2, 0.2, 0.25, 1]}, {"type": "ProgressBarComponent"}],
             "children": [
                 {"name": "Fill", "rect": rect((400, 34)),
                  "components": [{"type": "Image", "color": [0.95, 0.75, 0.2, 1], "imageType": "Filled",
                                  "fillMethod": "Horizontal", "fillAmount": 0}]},
                 label("Caption", (400, 34), (0, 0), "", 24)]},
            {"name": "Cards", "rect": rect((640, 420), (0, -250)), "components": []},
            card_slot(root),
            button("NextButton", (260, 84), (0, -540), "Next"),
            button("OkButton", (220, 84), (-140, -540), "OK", active=False),
            button("AdditionalRewardButton", (260, 84), (140, -540), "", ALT_BUTTON, active=False),
        ],
    }


ROWS = ("Vitality", "Gold storage", "Gold cat", "Ring cat", "Protection cat", "Steps")


def levelup_window():
    """The level-up window: the card panel and the character panel on one
    root. The character panel's rows carry captions only: the digit
    displays of the values need glyph art the pack does not draw yet."""
    root = "Levelup"

    def ref(*parts):
        return "/".join((root,) + parts)

    card = {
        "name": "CardPanel", "active": False, "rect": rect((620, 900)),
        "components": [{"type": "CardLevelupComponent", "CardConsumebar": ref("CardPanel", "Bar", "Fill"),
                        "CardContainer": ref("CardPanel", "Card"), "ConsumePecent": ref("CardPanel", "Success"),
                        "CardName": ref("CardPanel", "Name"), "nextBtn": ref("CardPanel", "NextButton")}],
        "children": [
            {"name": "Card", "rect": rect((200, 260), (0, 180)), "components": []},
            label("Name", (560, 60), (0, -20), "", 34, rich=True),
            label("Success", (560, 50), (0, -90), "", 28),
            {"name": "Bar", "rect": rect((420, 30), (0, -150)),
             "components": [{"type": "Image", "color": [0.2, 0.2, 0.25, 1]}],
             "children": [{"name": "Fill", "rect": rect((420, 30)),
                           "components": [{"type": "Image", "color": [0.35, 0.8, 0.4, 1], "imageType": "Filled",
                                           "fillMethod": "Horizontal", "fillAmount": 0}]}]},
            button("NextButton", (260, 84), (0, -380), "OK"),
        ]}
    rows = [{"name": "Row%d" % i, "rect": rect((520, 64), (0, 200 - 80 * i)),
             "components": [{"type": "Image", "color": [0.18, 0.2, 0.3, 1]}],
             "children": [label("Caption", (500, 64), (0, 0), caption, 28)]} for i, caption in enumerate(ROWS)]
    character = {
        "name": "CharacterPanel", "active": False, "rect": rect((620, 900)),
        "components": [{"type": "CharacterLevelupComponent", "PopUpWindow": root,
                        "CharacterLevelup": ref("CharacterPanel", "Page"),
                        "CastleLevelup": ref("CharacterPanel", "Castle"),
                        "Content": ref("CharacterPanel", "Page", "Content"),
                        "Group": [ref("CharacterPanel", "Page", r["name"]) for r in rows],
                        "nextBtn": ref("CharacterPanel", "NextButton")}],
        "children": [
            {"name": "Page", "active": False, "rect": rect((620, 800)), "components": [],
             "children": [label("Content", (560, 70), (0, 330), "", 36)] + rows},
            {"name": "Castle", "active": False, "rect": rect((620, 800)), "components": []},
            button("NextButton", (260, 84), (0, -380), "OK"),
        ]}
    return {
        "name": root, "rect": rect((620, 900)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG},
                       {"type": "LevelupComponent", "CharacterLvUp": ref("CharacterPanel"),
                        "CardLevelup": ref("CardPanel")}],
        "children": [{"name": "Panel", "rect": rect((620, 900)), "components": [{"type": "Image", "color": PANEL}]},
                     card, character]}


TEMPLATES = {
    "Dialogs/ChestGet": chest_get_window(),
    "Dialogs/Levelup": levelup_window(),
}
