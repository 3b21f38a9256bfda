"""The battle entries' templates and art for the ui pack: the defence
editor's panel ("Dialogs/DefenseSetup", in the battle scene's host list), the
clear-stick item's question ("Dialogs/ClearStick", there too),
the protection cat's window and the perfect-protection report, the
resource island window and the activity start dialog, with the sails of the
five rank bands ("Sails/Band<n>") and the protection cat's pictures
("ProtectCat/Available", "ProtectCat/Cooling"). Standard library only; the
pack's generator merges TEMPLATES and SPRITES as it does card_dialogs'.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""

import colorsys

from card_dialogs import CURRENCY_ICONS, PANEL, BUTTON, ALT_BUTTON, button, digits, glyph_name, label, rect

# The defence panel sits on the assist layer without a mask: the board under
# it stays editable (the editor ignores input while a dialog window is open).
LAYER_ASSIST = 0
LAYER_NORMAL = 1

RANK_BANDS = 5

# The editor's bottom panels hide the board and its skewer where they lie
# over them: a window's translucent panel let the skewer show through.
EDITOR_PANEL = PANEL[:3] + [1]


def sail_art(band):
    """A triangular sail in the band's hue, darker stripes counting the band."""
    r, g, b = (int(v * 255) for v in colorsys.hsv_to_rgb(0.08 + band * 0.17, 0.6, 0.95))

    def px(x, y):
        if x < 4 or x > 6 + (y * 52) // 64 or y >= 62:
            return (120, 80, 40, 255) if 2 <= x < 5 else (0, 0, 0, 0)
        if (y // 6) % 3 == 0 and y // 18 < band:
            return (r // 2, g // 2, b // 2, 255)
        return (r, g, b, 255)
    return px


def cat_art(cooling):
    """A round cat face: bright when it can protect, grey and asleep while
    it cools down."""
    fur = (150, 150, 160) if cooling else (250, 190, 90)

    def px(x, y):
        dx, dy = x - 31.5, y - 35.5
        ear = (abs(x - 16) < y - 2 or abs(x - 47) < y - 2) and y < 18
        if not ear and dx * dx + dy * dy > 26 * 26:
            return (0, 0, 0, 0)
        eye = (abs(x - 22) < 4 or abs(x - 41) < 4) and (abs(y - 32) < (1 if cooling else 4))
        if eye:
            return (40, 40, 50, 255)
        return (*fur, 255)
    return px


SPRITES = {"ProtectCat/Available": (64, 64, cat_art(False)), "ProtectCat/Cooling": (64, 64, cat_art(True)),
           "BattleEntry/Check": (36, 36, (250, 250, 250, 255)),
           "BattleEntry/Backdrop": (8, 8, (0, 0, 0, 90))}
for _band in range(1, RANK_BANDS + 1):
    SPRITES["Sails/Band%d" % _band] = (64, 64, sail_art(_band))


def dropdown(name, size, position, root):
    """A list showing its choice in a caption; the options come from code."""
    path = root + "/" + name
    return {"name": name, "rect": rect(size, position),
            "components": [{"type": "Image", "color": [0.9, 0.9, 0.95, 1]},
                           {"type": "Dropdown", "captionText": path + "/Caption", "options": []}],
            "children": [label("Caption", size, (0, 0), "", 24, color=[0, 0, 0, 1])]}


def deck_toggle(name, caption, position, root, bind_key=None):
    """A deck's toggle; `caption` is its fixed letter, or with `bind_key`
    the text key its caption reads, smaller so a word fits the tile."""
    path = root + "/CardDeckSelectPanel/" + name
    caption_label = label("Label", (96, 96), (0, 0), caption, 20 if bind_key else 32, color=[0.1, 0.1, 0.2, 1])
    if bind_key:
        caption_label["components"].append({"type": "TextBindComponent", "BindKey": bind_key})
    return {"name": name, "rect": rect((96, 96), position),
            "components": [{"type": "Image", "color": [1, 1, 1, 1]},
                           {"type": "Toggle", "targetGraphic": path}],
            "children": [caption_label]}


def defense_setup_dialog():
    """The editor's panel along the bottom: the level builder's three lists
    and its button, the save, deck and exit buttons, and the deck panel with
    its six toggles over a backdrop that closes it."""
    root = "DefenseSetup"

    def ref(*parts):
        return "/".join((root,) + parts)

    toggles = [deck_toggle("Attack" + letter, letter, (-260 + 104 * i, 0), root) for i, letter in enumerate("ABCDE")]
    toggles.append(deck_toggle("Defend", "", (260, 0), root, bind_key="ClientText.Label_DefendInfo"))
    return {
        "name": root, "rect": rect((720, 1280)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_ASSIST, "DisableMask": True},
                       {"type": "DefenseSetupDialog",
                        "RankLevelDropDown": ref("Builder", "RankLevelDropDown"),
                        "LevelDropDown": ref("Builder", "LevelDropDown"),
                        "TowerCountDropDown": ref("Builder", "TowerCountDropDown"),
                        "CreateLevelButton": ref("Builder", "CreateLevelButton"),
                        "SetupDefendButton": ref("Bar", "SetupDefendButton"),
                        "ExitButton": ref("Bar", "ExitButton"),
                        "ChangeCardDeckButton": ref("Bar", "ChangeCardDeckButton"),
                        "BGCloseButton": ref("BGCloseButton"),
                        "CardDeckSelectPanel": ref("CardDeckSelectPanel"),
                        "AttackA": ref("CardDeckSelectPanel", "AttackA"),
                        "AttackB": ref("CardDeckSelectPanel", "AttackB"),
                        "AttackC": ref("CardDeckSelectPanel", "AttackC"),
                        "AttackD": ref("CardDeckSelectPanel", "AttackD"),
                        "AttackE": ref("CardDeckSelectPanel", "AttackE"),
                        "Defend": ref("CardDeckSelectPanel", "Defend")}],
        "children": [
            # The builder sits on the bar, so no part of the board shows
            # between the two.
            {"name": "Builder", "rect": rect((700, 70), (0, -485)),
             "components": [{"type": "Image", "color": EDITOR_PANEL}],
             "children": [dropdown("RankLevelDropDown", (150, 50), (-255, 0), root + "/Builder"),
                          dropdown("LevelDropDown", (190, 50), (-75, 0), root + "/Builder"),
                          # Wide enough for "100 towers".
                          dropdown("TowerCountDropDown", (160, 50), (110, 0), root + "/Builder"),
                          button("CreateLevelButton", (140, 56), (270, 0), "Create", ALT_BUTTON)]},
            {"name": "Bar", "rect": rect((700, 100), (0, -570)),
             "components": [{"type": "Image", "color": EDITOR_PANEL}],
             "children": [button("SetupDefendButton", (220, 80), (-230, 0), "Save"),
                          button("ChangeCardDeckButton", (200, 80), (0, 0), "Deck", ALT_BUTTON),
                          button("ExitButton", (200, 80), (230, 0), "Exit", ALT_BUTTON)]},
            {"name": "BGCloseButton", "rect": rect((720, 1280)), "active": False,
             "components": [{"type": "Image", "sprite": "BattleEntry/Backdrop"}, {"type": "Button"}]},
            {"name": "CardDeckSelectPanel", "rect": rect((660, 130), (0, -380)), "active": False,
             "components": [{"type": "Image", "color": PANEL}], "children": toggles},
        ],
    }


def protect_cat_window():
    """The cat's picture (its two looks on the tip button), the tower range,
    the cool-down left or the hours it protects, and the editor's button."""
    root = "ProtectCat"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    # The panel ends 20 under the button, as the title starts 20 under its
    # top: the rows stand one under another with no band left between.
    size = (600, 606)
    return {
        "name": root, "rect": rect(size),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "ProtectCatWindowComponent", "SetDefendButton": ref("SetDefendButton"),
                        "ShowPtotectCatTipButton": ref("TipButton"), "DefenseTowerCount": ref("Range", "Digits"),
                        "ProtectCatTimeNum": ref("Protect", "Hours"), "NextProtectTime": ref("Protect", "Bar"),
                        "Hour": ref("Protect", "Hours", "Hour"), "ProtectText": ref("Protect", "Rest"),
                        "ConditionText": ref("Protect", "Condition"),
                        "NextProtectTimeFill": ref("Protect", "Bar", "Fill"),
                        "NextProtectTimeCaption": ref("Protect", "Bar", "Caption")}],
        "children": [
            {"name": "Panel", "rect": rect(size), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            label("Title", (540, 60), (0, 253), "Guard cat", 36),
            {"name": "TipButton", "rect": rect((160, 160), (0, 113)),
             "components": [{"type": "Image", "sprite": "ProtectCat/Available"},
                            {"type": "IndexedImage", "sprites": ["ProtectCat/Cooling", "ProtectCat/Available"],
                             "currentSprite": 1},
                            {"type": "Button"}]},
            {"name": "Range", "rect": rect((540, 50), (0, -17)), "components": [],
             "children": [label("Caption", (240, 50), (-120, 0), "Towers", 26, align="MiddleLeft"),
                          digits("Digits", (160, 24), (60, 0), sample)]},
            {"name": "Protect", "rect": rect((540, 120), (0, -147)), "components": [],
             "children": [label("Condition", (540, 44), (0, 50), "", 26, rich=True),
                          {"name": "Bar", "rect": rect((440, 36), (0, -10)),
                           "components": [{"type": "Image", "color": [0.2, 0.2, 0.3, 1]},
                                          {"type": "ProgressBarComponent"}],
                           # A fill deep enough for the white hours and rest
                           # on it to read (4.5:1).
                           "children": [{"name": "Fill", "rect": rect((440, 36)),
                                         "components": [{"type": "Image", "color": [0.2, 0.45, 0.75, 1],
                                                         "fillMethod": "Horizontal",
                                                         "imageType": "Filled", "raycastTarget": False}]},
                                        # The hours end just left of the bar's middle...
                                        label("Caption", (200, 36), (-116, 0), "", 22, align="MiddleRight")]},
                          # The cooling cat's rest reads on its cool-down's
                          # bar, in the place of the hours it hides: a row
                          # of its own under the bar stood empty over the
                          # button while the cat was ready.
                          digits("Rest", (200, 24), (0, -10), sample, align="Center"),
                          # ... and their unit starts right after them, so
                          # the pair reads as one word ("4小时", "4h") about
                          # the bar's middle.
                          # The unit rides on the hours, so the cooling cat,
                          # which hides them, shows no unit of nothing.
                          dict(digits("Hours", (60, 24), (-60, -10), sample),
                               children=[dict(label("Hour", (80, 36), (86, 0), "", 22, align="MiddleLeft"),
                                              components=[{"type": "Text", "text": "", "fontSize": 22,
                                                           "alignment": "MiddleLeft", "raycastTarget": False},
                                                          {"type": "TextBindComponent",
                                                           "BindKey": "ClientText.Hour"}])])]},
            # Under the bar, a row's gap between.
            button("SetDefendButton", (300, 84), (0, -241), "Set up defence"),
        ],
    }


def perfect_protect_dialog():
    root = "PerfectProtect"

    def ref(*parts):
        return "/".join((root,) + parts)

    return {
        "name": root, "rect": rect((560, 420)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "PerfectProtectDialog", "LevelText": ref("Level"), "DiamondText": ref("Diamonds"),
                        "SubmitBtn": ref("SubmitButton")}],
        "children": [
            {"name": "Panel", "rect": rect((560, 420)), "components": [{"type": "Image", "color": PANEL}]},
            label("Level", (500, 60), (0, 100), "", 32),
            {"name": "DiamondIcon", "rect": rect((40, 40), (-60, 10)),
             "components": [{"type": "Image", "sprite": "UI/Icon_Diamond", "raycastTarget": False}]},
            label("Diamonds", (160, 50), (30, 10), "", 30, align="MiddleLeft"),
            button("SubmitButton", (220, 84), (0, -130), "OK"),
        ],
    }


def reward_entry(name, caption, position, sample):
    return {"name": name, "rect": rect((250, 40), position), "active": False, "components": [],
            "children": [label("Caption", (150, 40), (-55, 0), caption, 20, align="MiddleLeft"),
                         digits("Amount", (100, 24), (70, 0), sample)]}


RESOURCE_ENTRIES = [("CurrencyGold", "Gold"), ("CurrencyRing", "Rings"), ("CurrencyExp", "Experience"),
                    ("CurrencyDiamond", "Gems"), ("CurrencyWasabi", "Wasabi"), ("CurrencyKetchup", "Ketchup"),
                    ("CurrencyBeer", "Beer"), ("CurrencySala", "Salad oil"), ("CurrencySoySauce", "Soy sauce"),
                    ("CurrencyJam", "Jam"), ("CardNormal", "Cards"), ("CardRare", "Rare cards"),
                    ("CardEpic", "Epic cards"), ("CardLegend", "Legend cards")]


def resource_island_window():
    root = "ResourceIsland"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    # The rows' grid places only the shown entries, two a row from the top:
    # an island gives a few kinds of reward, and fixed places left the
    # hidden kinds' rows as empty bands. The window's code fits the rows'
    # height, the lines under them and the panel's foot to what it shows.
    entries = [reward_entry(n, c, (0, 0), sample) for n, c in RESOURCE_ENTRIES]
    component = {"type": "ResourceIslandWindowComponent", "PlayerNameText": ref("Opponent"),
                 "TowerCountText": ref("Towers", "Digits"), "ScoreText": ref("Score", "Digits"),
                 "ActionButton": ref("ActionButton"), "ActionText": ref("ActionButton", "Label"),
                 "DefendText": ref("Status")}
    for n, _ in RESOURCE_ENTRIES:
        component[n] = ref("Rewards", n)
    return {
        "name": root, "rect": rect((640, 900)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((640, 900)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            label("Opponent", (560, 60), (0, 390), "", 34, rich=True),
            {"name": "Towers", "rect": rect((280, 44), (-140, 320)), "components": [],
             "children": [label("Caption", (120, 44), (-70, 0), "Towers", 22), digits("Digits", (100, 24), (60, 0),
                                                                                      sample)]},
            {"name": "Score", "rect": rect((280, 44), (140, 320)), "components": [],
             "children": [label("Caption", (120, 44), (-70, 0), "Score", 22), digits("Digits", (100, 24), (60, 0),
                                                                                     sample)]},
            {"name": "Rewards", "rect": rect((530, 340), (0, 110)),
             "components": [{"type": "GridLayoutGroup", "cellSize": [250, 40], "spacing": [30, 10],
                             "constraint": "FixedColumnCount", "constraintCount": 2, "startCorner": "UpperLeft"}],
             "children": entries},
            label("Status", (560, 50), (0, -300), "", 28, active=False, rich=True),
            button("ActionButton", (260, 84), (0, -380), "", active=False),
        ],
    }


def activity_start_dialog():
    """The start confirmation of an activity: its title, its line and what a
    battle costs, the cost captioned so that its number reads as vitality.
    Rows follow each other without a gap wider than a row: the line is one
    or two sentences, centred in a box that holds two lines."""
    root = "ActivityStart"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    size = (600, 392)
    return {
        "name": root, "rect": rect(size),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "ActivityStartDialog", "TitleText": ref("Title"),
                        "DescriptionText": ref("Description"), "CloseButton": ref("CloseButton"),
                        "StartButton": ref("StartButton"), "CurrencyIcon": ref("Cost", "Icon"),
                        "CurrencyValue": ref("Cost", "Value")}],
        "children": [
            {"name": "Panel", "rect": rect(size), "components": [{"type": "Image", "color": EDITOR_PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            label("Title", (540, 60), (0, 141), "", 36, rich=True),
            label("Description", (540, 100), (0, 56), "", 26, rich=True),
            {"name": "Cost", "rect": rect((540, 44), (0, -29)), "components": [],
             "children": [label("Caption", (320, 44), (-100, 0), "Vitality per battle", 24, align="MiddleRight",
                                key="BattleConsumeVitality"),
                          {"name": "Icon", "rect": rect((36, 36), (90, 0)),
                           "components": [{"type": "Image", "raycastTarget": False},
                                          {"type": "IndexedImage", "sprites": CURRENCY_ICONS, "currentSprite": 2}]},
                          digits("Value", (120, 24), (150, 0), sample)]},
            button("StartButton", (220, 84), (-130, -134), "Start"),
            button("CloseButton", (220, 84), (130, -134), "Close", ALT_BUTTON),
        ],
    }


def clear_stick_dialog():
    """The question the clear-stick item asks before it is spent: yes takes
    the item, no leaves the stick as it is. A window of the normal layer."""
    size = (520, 300)
    return {"name": "ClearStick", "rect": rect(size),
            "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                           {"type": "ClearStickDialog", "YNTipsOrText": "ClearStick/Question",
                            "YesButton": "ClearStick/YesButton", "NoButton": "ClearStick/NoButton"}],
            "children": [{"name": "Panel", "rect": rect((0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
                          "components": [{"type": "Image", "color": PANEL, "raycastTarget": True}]},
                         label("Question", (460, 120), (0, 50), key="ClearStickAsk", font_size=30),
                         button("YesButton", (180, 72), (-110, -85), "Yes", key="ButtonText_Yes"),
                         button("NoButton", (180, 72), (110, -85), "No", ALT_BUTTON, key="ButtonText_No")]}


TEMPLATES = {
    "Dialogs/ClearStick": clear_stick_dialog(),
    "Dialogs/DefenseSetup": defense_setup_dialog(),
    "Dialogs/ProtectCat": protect_cat_window(),
    "Dialogs/PerfectProtect": perfect_protect_dialog(),
    "Dialogs/ResourceIsland": resource_island_window(),
    "Dialogs/ActivityStart": activity_start_dialog(),
}
