"""The guild windows' templates and art: the guild detail window with its
five member rows, the create and edit window with its flag tile template
and flag space, the member title window and the guild chat input; the flag
sprites (named by the configured flag keys), the four title badges in
GuildMemberTitle order and the rows' contribution icon. Standard library
only.

The ui pack's generator merges SPRITES. TEMPLATES go to the mainui pack
(its guild_windows.py): the member row and the flag tile inside them are
components of the list items, which the dialogs' own tests, loading the ui
pack, do not register.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""

import card_dialogs as cd

# The guild windows sit among the feature windows; the message dialogs
# they open sit above them. The member's card (player_dialogs.py), the
# title window it opens and the guild settings stand a layer up, over the
# detail or the ranking they were opened from, which they leave open under
# them.
LAYER_NORMAL = 1
LAYER_DIALOG = 2
PANEL = [0.12, 0.13, 0.2, 1]
ROW = [0.2, 0.22, 0.32, 1]
SELF_COLOR = [1, 0.8, 0.3, 1]

# The flag keys of the guild configuration, each drawn as a pennant in its
# own colours with a small mark. A key the configuration adds needs a
# sprite here.
FLAGS = (
    ("Flag/Ladle", (200, 60, 50), (250, 220, 120), "ladle"),
    ("Flag/Pepper", (60, 150, 70), (240, 80, 60), "pepper"),
    ("Flag/Wave", (40, 90, 180), (230, 240, 250), "wave"),
    ("Flag/Peak", (110, 80, 150), (245, 245, 245), "peak"),
    ("Flag/Anchor", (30, 40, 70), (240, 200, 70), "anchor"),
    ("Flag/Star", (220, 150, 40), (255, 250, 220), "star"),
)
# GuildMemberTitle, in value order: the badge indexes its sprites so.
TITLES = (("Member", (150, 150, 160), 0), ("Manager", (80, 160, 220), 1), ("ViceCaptain", (170, 110, 220), 2),
          ("Captain", (240, 190, 60), 3))
ROWS = 5
# A page's rows, one under another in their holder.
ROW_HEIGHT = 72
ROW_GAP = 4
ROWS_HEIGHT = ROWS * ROW_HEIGHT + (ROWS - 1) * ROW_GAP


def row_position(index):
    return ROWS_HEIGHT // 2 - ROW_HEIGHT // 2 - (ROW_HEIGHT + ROW_GAP) * index
# The width of one sprite digit (the DigiImageGroup's step, its sample's width).
GLYPH_WIDTH = 16
# The least height and width of a tapped widget (the rows' title badges
# open their tip), in pixels of the reference canvas: a fingertip's.
TAP_PX = 44


def flag_art(ground, mark, shape):
    """A 64 x 64 pennant on a pole: the cloth in the ground colour, its
    edge darker, and the mark in the middle of the cloth."""
    def px(x, y):
        if 6 <= x < 10 and 4 <= y < 62:
            return (120, 90, 60, 255)  # the pole
        if x < 10 or x >= 60 or y < 6 or y >= 44:
            return (0, 0, 0, 0)
        # The cloth narrows to a notch at the fly end.
        if x > 48 and abs(y - 25) < (x - 48):
            return (0, 0, 0, 0)
        if y < 8 or y >= 42 or x < 12:
            return (ground[0] * 6 // 10, ground[1] * 6 // 10, ground[2] * 6 // 10, 255)
        dx, dy = x - 30, y - 25
        on = False
        if shape == "ladle":
            on = dx * dx + (dy + 4) * (dy + 4) < 49 or (abs(dx) < 2 and 0 < dy < 14)
        elif shape == "pepper":
            on = (dx * dx) // 2 + dy * dy < 60 and dy > -6 or (abs(dx) < 2 and -11 < dy <= -6)
        elif shape == "wave":
            on = abs(dy - (3 if (x // 6) % 2 else -3)) < 3
        elif shape == "peak":
            on = dy > -10 and abs(dx) < (dy + 10)
            on = on and dy < 10
        elif shape == "anchor":
            on = (abs(dx) < 2 and -10 < dy < 10) or (abs(dy + 6) < 2 and abs(dx) < 7) or \
                (dy > 4 and abs(dx * dx + (dy - 2) * (dy - 2) - 81) < 14)
        elif shape == "star":
            on = abs(dx) + abs(dy) < 10 or (abs(dx) < 2 and abs(dy) < 13) or (abs(dy) < 2 and abs(dx) < 13)
        return (*mark, 255) if on else (*ground, 255)
    return px


def badge_art(colour, rank):
    """A 40 x 40 shield in the title's colour with one light bar per step
    above Member, so the four titles differ by shape as well as colour."""
    def px(x, y):
        dx = x - 19.5
        half = 17 if y < 24 else 17 - (y - 24)
        if y < 2 or y > 39 or abs(dx) > half:
            return (0, 0, 0, 0)
        if abs(dx) > half - 2 or y < 4:
            return (40, 40, 50, 255)
        for k in range(rank):
            if 8 + 8 * k <= y < 12 + 8 * k and abs(dx) < 10:
                return (255, 255, 255, 255)
        return (*colour, 255)
    return px


# LevelDifficulty in value order with its colour: the adventure's enter
# button shows the difficulty chosen, indexed so.
DIFFICULTIES = (("Easy", (90, 205, 100)), ("Normal", (90, 150, 240)), ("Hard", (240, 115, 75)),
                ("VeryHard", (180, 75, 230)))
DIFFICULTY_SPRITES = ["GuildAdventure/" + name for name, _ in DIFFICULTIES]


def difficulty_art(colour, pips):
    """A 40 x 40 disc in the difficulty's colour with one white pip per step
    from Easy, so the four differ by shape as well as colour."""
    def px(x, y):
        dx, dy = x - 19.5, y - 19.5
        if dx * dx + dy * dy > 19 * 19:
            return (0, 0, 0, 0)
        if dx * dx + dy * dy > 16 * 16:
            return (40, 40, 50, 255)
        left = 19.5 - 4.5 * (pips - 1)
        for k in range(pips):
            px_, py_ = x - (left + 9 * k), dy
            if px_ * px_ + py_ * py_ < 3.5 * 3.5:
                return (255, 255, 255, 255)
        return (*colour, 255)
    return px


def coin_art(x, y):
    dx, dy = x - 11.5, y - 11.5
    d2 = dx * dx + dy * dy
    if d2 > 11 * 11:
        return (0, 0, 0, 0)
    return (250, 210, 70, 255) if d2 < 8 * 8 else (190, 140, 30, 255)


SPRITES = {"GuildTitle/" + name: (40, 40, badge_art(colour, rank)) for name, colour, rank in TITLES}
SPRITES["GuildDialogs/Contribution"] = (24, 24, coin_art)
for _i, (_name, _colour) in enumerate(DIFFICULTIES):
    SPRITES["GuildAdventure/" + _name] = (40, 40, difficulty_art(_colour, _i + 1))
SPRITES["GuildDialogs/FlagSelected"] = (80, 80, lambda x, y: (255, 230, 120, 255)
                                        if min(x, y, 79 - x, 79 - y) < 5 else (0, 0, 0, 0))
for _key, _ground, _mark, _shape in FLAGS:
    SPRITES[_key] = (64, 64, flag_art(_ground, _mark, _shape))

FLAG_SPRITES = [key for key, _g, _m, _s in FLAGS]


def window(root, size, component, children, layer=LAYER_NORMAL, stretch=False):
    """With `stretch` the panel follows the window's height, which its code
    fits to what it shows."""
    panel = cd.rect((0, 0), anchorMin=[0, 0], anchorMax=[1, 1]) if stretch else cd.rect(size)
    return {"name": root, "rect": cd.rect(size),
            "components": [{"type": "PopUpWindowComponent", "Layer": layer}, component],
            "children": [{"name": "Panel", "rect": panel, "components": [{"type": "Image", "color": PANEL}]},
                         {"name": "DigitGlyph", "rect": cd.rect((GLYPH_WIDTH, 24)), "active": False,
                          "components": [{"type": "Image", "sprite": cd.glyph_name("0"), "raycastTarget": False}]}]
            + children}


def input_field(root, name, size, position, font_size=26, hint_key=None):
    """A text field; with `hint_key` it shows that client text, greyed, while
    nothing is typed."""
    field = {"name": name, "rect": cd.rect(size, position),
             "components": [{"type": "Image", "color": [1, 1, 1, 0.9]},
                            {"type": "InputField", "textComponent": root + "/" + name + "/Text"}],
             "children": [{"name": "Text", "rect": cd.rect((size[0] - 20, size[1] - 4)),
                           "components": [{"type": "Text", "fontSize": font_size, "color": [0.1, 0.1, 0.1, 1],
                                           "alignment": "MiddleLeft", "raycastTarget": False}]}]}
    if hint_key:
        field["components"][1]["placeholder"] = root + "/" + name + "/Placeholder"
        field["children"].append(
            {"name": "Placeholder", "rect": cd.rect((size[0] - 20, size[1] - 4)),
             "components": [{"type": "Text", "text": "", "fontSize": font_size, "color": [0.45, 0.45, 0.5, 1],
                             "alignment": "MiddleLeft", "raycastTarget": False,
                             "horizontalOverflow": "Overflow", "verticalOverflow": "Truncate"},
                            {"type": "TextBindComponent", "BindKey": hint_key}]})
    return field


def bound_label(name, size, position, key, font_size=30):
    return {"name": name, "rect": cd.rect(size, position),
            "components": [{"type": "Text", "text": "", "fontSize": font_size, "alignment": "MiddleCenter",
                            "raycastTarget": False},
                           {"type": "TextBindComponent", "BindKey": key}]}


def member_row(root, index):
    """One member row, 600 x 72: badge with its tool-tip, order, name,
    contribution icon and number, rank; the whole row is the button."""
    path = "%s/Members/Row%d" % (root, index)

    def ref(*parts):
        return "/".join((path,) + parts)

    return {"name": "Row%d" % index, "rect": cd.rect((600, ROW_HEIGHT), (0, row_position(index))),
            "components": [{"type": "Image", "color": ROW}, {"type": "Button"},
                           {"type": "Gui_GuildMemberItemBehavior", "MemberTitle": ref("Title"),
                            "TextOrder": ref("Order"), "TextPlayerName": ref("Name"),
                            "IconContribution": ref("PointIcon"), "TextContribution": ref("Point"),
                            "TextRank": ref("Rank"), "ActionButton": path, "SelfColor": SELF_COLOR}],
            "children": [
                cd.label("Order", (50, 60), (-270, 0), "", 26),
                {"name": "Title", "rect": cd.rect((TAP_PX, TAP_PX), (-215, 0)),
                 "components": [{"type": "Image", "sprite": "GuildTitle/Member"},
                                {"type": "IndexedImage", "sprites": ["GuildTitle/" + t for t, _c, _r in TITLES],
                                 "currentSprite": 0},
                                {"type": "TooltipTrigger"}]},
                cd.label("Name", (250, 60), (-55, 0), "", 26, rich=True, align="MiddleLeft", fit=True),
                {"name": "PointIcon", "rect": cd.rect((24, 24), (110, 0)),
                 "components": [{"type": "Image", "sprite": "GuildDialogs/Contribution", "raycastTarget": False}]},
                cd.label("Point", (80, 60), (165, 0), "", 24, align="MiddleLeft"),
                cd.label("Rank", (80, 60), (255, 0), "", 24, color=[0.75, 0.85, 1, 1]),
            ]}


def guild_detail():
    root = "GuildDetail"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    component = {
        "type": "GuildDetailDialog",
        "TextGuildName": ref("Name"), "TextGuildId": ref("Id"), "TextGuildIntro": ref("Intro"),
        "TextPage": ref("Page"), "ButtonClose": ref("ButtonClose"), "ButtonJoinGuild": ref("ButtonJoin"),
        "ButtonExitGuild": ref("ButtonExit"), "ButtonEditGuild": ref("ButtonEdit"),
        "ButtonInvite": ref("ButtonInvite"), "ButtonPagePrevious": ref("ButtonPrevious"),
        "ButtonPageNext": ref("ButtonNext"), "ButtonCopyGuidId": ref("ButtonCopy"), "GuildFlagIcon": ref("Flag"),
        "GuildLevel": ref("LevelRow", "Value"), "MinRank": ref("MinRankRow", "Value"),
        "GuildMemberItems": [ref("Members", "Row%d" % i) for i in range(ROWS)],
    }
    # The head and the rows hang from the window's top, the paging row and
    # the buttons from its foot: the window ends under the rows it shows (a
    # page of fewer members, or one page with no paging row, leaves no empty
    # band), and whole it keeps between the main screen's header and its
    # navigation bar.
    head = [
        (16, {"name": "Flag", "rect": cd.rect((96, 96), (-250, 0)),
              "components": [{"type": "Image", "sprite": FLAG_SPRITES[0]},
                             {"type": "IndexedImage", "sprites": FLAG_SPRITES, "currentSprite": 0}]}),
        (16, cd.label("Name", (440, 56), (70, 0), "", 30, rich=True, align="MiddleLeft", fit=True)),
        (80, cd.label("Id", (300, 36), (20, 0), "", 22, align="MiddleLeft")),
        (76, cd.button("ButtonCopy", (110, 44), (230, 0), "Copy")),
        (124, {"name": "LevelRow", "rect": cd.rect((300, 36), (-150, 0)), "components": [],
               "children": [cd.label("Caption", (120, 36), (-90, 0), "Lv", 24, align="MiddleLeft"),
                            cd.digits("Value", (120, 24), (20, 0), sample)]}),
        # The caption says the figure is the lowest rank that may join: "Rank"
        # over "0+" read as the guild's own rank, or as no rank at all.
        (124, {"name": "MinRankRow", "rect": cd.rect((300, 36), (150, 0)), "components": [],
               "children": [cd.label("Caption", (220, 36), (-40, 0), "Lowest rank to join", 22, align="MiddleLeft",
                                     fit=True),
                            cd.digits("Value", (80, 24), (110, 0), sample, align="Center")]}),
        # Three lines of the description.
        (166, cd.label("Intro", (600, 80), (0, 0), "", 22, rich=True, align="UpperLeft")),
        (250, {"name": "Members", "rect": cd.rect((600, ROWS_HEIGHT)), "components": [],
               "children": [member_row(root, i) for i in range(ROWS)]}),
    ]
    # From the window's foot: the buttons, then the paging row over them.
    foot = [
        (10, cd.button("ButtonJoin", (170, 80), (-225, 0), "Join", active=False)),
        (10, cd.button("ButtonExit", (170, 80), (-225, 0), "Leave guild", cd.ALT_BUTTON, active=False)),
        (10, cd.button("ButtonEdit", (140, 80), (-60, 0), "Edit", active=False)),
        (10, cd.button("ButtonInvite", (140, 80), (90, 0), "Invite", active=False)),
        (10, cd.button("ButtonClose", (140, 80), (240, 0), "Close", cd.ALT_BUTTON)),
        (98, cd.button("ButtonPrevious", (80, 60), (-160, 0), "<")),
        (98, cd.label("Page", (160, 60), (0, 0), "", 28)),
        (98, cd.button("ButtonNext", (80, 60), (160, 0), ">")),
    ]
    height = 250 + ROWS_HEIGHT + 8 + 60 + 8 + 80 + 10
    return window(root, (660, height), component, hung(head, foot), stretch=True)


def hung(head, foot):
    """Parts hung from the window's top ((distance of its top edge from the
    window's top, part)) and from its foot ((distance of its lower edge from
    the window's foot, part)), in that order."""
    parts = []
    for top, part in head:
        r = part["rect"]
        r["position"][1] = -top - r["size"][1] // 2
        r["anchorMin"] = [0.5, 1]
        r["anchorMax"] = [0.5, 1]
        parts.append(part)
    for bottom, part in foot:
        r = part["rect"]
        r["position"][1] = bottom + r["size"][1] // 2
        r["anchorMin"] = [0.5, 0]
        r["anchorMax"] = [0.5, 0]
        parts.append(part)
    return parts


def adventure_row(root, index):
    """One row of the adventure ranking, 600 x 72: order, title badge with
    its tool-tip, name, score and towers; the whole row is the button."""
    path = "%s/Players/Row%d" % (root, index)

    def ref(*parts):
        return "/".join((path,) + parts)

    return {"name": "Row%d" % index, "rect": cd.rect((600, ROW_HEIGHT), (0, row_position(index))),
            "components": [{"type": "Image", "color": ROW}, {"type": "Button"},
                           {"type": "Gui_GuildAdventurePlayerItemBehavior", "MemberTitle": ref("Title"),
                            "TextOrder": ref("Order"), "TextPlayerName": ref("Name"), "TextScore": ref("Score"),
                            "TextTowerCount": ref("Towers"), "ActionButton": path, "SelfColor": SELF_COLOR}],
            "children": [
                cd.label("Order", (50, 60), (-270, 0), "", 26),
                {"name": "Title", "rect": cd.rect((TAP_PX, TAP_PX), (-215, 0)),
                 "components": [{"type": "Image", "sprite": "GuildTitle/Member"},
                                {"type": "IndexedImage", "sprites": ["GuildTitle/" + t for t, _c, _r in TITLES],
                                 "currentSprite": 0},
                                {"type": "TooltipTrigger"}]},
                cd.label("Name", (250, 60), (-55, 0), "", 26, rich=True, align="MiddleLeft", fit=True),
                cd.label("Score", (90, 60), (150, 0), "", 24),
                cd.label("Towers", (80, 60), (255, 0), "", 24, color=[0.75, 0.85, 1, 1]),
            ]}


def guild_adventure_rank():
    root = "GuildAdventureRank"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {"type": "GuildAdventureRankDialog", "TextPage": ref("Page"), "ButtonClose": ref("ButtonClose"),
                 "ButtonPagePrevious": ref("ButtonPrevious"), "ButtonPageNext": ref("ButtonNext"),
                 "PlayerItems": [ref("Players", "Row%d" % i) for i in range(ROWS)]}
    head = [
        (10, cd.label("Title", (600, 60), (0, 0), "Adventure ranking", 32)),
        # One head over each column of the rows below, placed as the row
        # places its text, whatever length each language gives it.
        (74, {"name": "Header", "rect": cd.rect((600, 40), (0, 0)), "components": [], "children": [
            cd.label("Player", (250, 40), (-55, 0), "Player", 22, align="MiddleLeft",
                     key="ClientText.Header_AdventureRanking_Player"),
            cd.label("Score", (90, 40), (150, 0), "Score", 22, key="ClientText.Header_AdventureRanking_Score"),
            cd.label("Towers", (80, 40), (255, 0), "Towers", 22, key="ClientText.Header_AdventureRanking_Towers"),
        ]}),
        (118, {"name": "Players", "rect": cd.rect((600, ROWS_HEIGHT)), "components": [],
               "children": [adventure_row(root, i) for i in range(ROWS)]}),
    ]
    foot = [
        (10, cd.button("ButtonClose", (160, 80), (0, 0), "Close", cd.ALT_BUTTON)),
        (98, cd.button("ButtonPrevious", (80, 60), (-160, 0), "<")),
        (98, cd.label("Page", (160, 60), (0, 0), "", 28)),
        (98, cd.button("ButtonNext", (80, 60), (160, 0), ">")),
    ]
    # Like the detail, the window ends under the rows it shows.
    height = 118 + ROWS_HEIGHT + 8 + 60 + 8 + 80 + 10
    return window(root, (660, height), component, hung(head, foot), stretch=True)


def flag_tile(root, name, active=False):
    path = root + "/" + name
    return {"name": name, "active": active, "rect": cd.rect((80, 80)),
            "components": [{"type": "Gui_GuildFlagSelectionBehavior", "Background": path + "/Background",
                            "FlagIcon": path + "/Icon", "FlagButton": path + "/Icon"}],
            "children": [{"name": "Background", "rect": cd.rect((80, 80)),
                          "components": [{"type": "Image", "sprite": "GuildDialogs/FlagSelected",
                                          "raycastTarget": False}]},
                         {"name": "Icon", "rect": cd.rect((64, 64)),
                          "components": [{"type": "Image", "sprite": FLAG_SPRITES[0]},
                                         {"type": "IndexedImage", "sprites": FLAG_SPRITES, "currentSprite": 0},
                                         {"type": "Button"}]}]}


# The flag choices stand in rows of this many; the configuration's flags
# (one sprite each, FLAGS) fill as many rows as they need.
FLAG_COLUMNS = 6
FLAG_CELL = 80
FLAG_GAP = 10


def stack(parts, margin=20, gap=10):
    """Places `parts` ((height, gap above or None, make(position))) one under
    another from the window's top; answers the parts and the window's height,
    which ends `margin` under the last."""
    top = margin
    placed = []
    for height, above, make in parts:
        top += gap if above is None else above
        placed.append((top, height, make))
        top += height
    total = top + margin
    def centre(at, height):
        y = total / 2 - at - height / 2
        return int(y) if y == int(y) else y
    return [make((0, centre(at, height))) for at, height, make in placed], total


def guild_edit():
    root = "GuildEdit"

    def ref(*parts):
        return "/".join((root,) + parts)

    sample = ref("DigitGlyph")
    component = {
        "type": "CreateEditGuildDialog", "GuildFlagPrefab": ref("FlagTemplate"), "TextTitle": ref("Title"),
        "TextAction": ref("ButtonAction", "Label"), "ButtonClose": ref("ButtonClose"),
        "ButtonAction": ref("ButtonAction"), "TextGuildName": ref("NameInput"), "TextGuildDesc": ref("DescInput"),
        "ButtonMinRankPrev": ref("ButtonRankPrev"), "ButtonMinRankNext": ref("ButtonRankNext"),
        "TextMinRank": ref("MinRank"), "FlagIconSpace": ref("FlagSpace"),
    }
    rows = (len(FLAGS) + FLAG_COLUMNS - 1) // FLAG_COLUMNS
    flags_height = rows * FLAG_CELL + (rows - 1) * FLAG_GAP

    def at(o, x=0):
        def make(position):
            o["rect"]["position"] = [x, position[1]]
            return o
        return make

    def group(*objects):
        """Objects on one line: each keeps its own x."""
        def make(position):
            for o in objects:
                o["rect"]["position"] = [o["rect"]["position"][0], position[1]]
            return list(objects)
        return make

    action = cd.button("ButtonAction", (220, 84), (-120, 0), "")
    action["children"] = [bound_label("Label", (220, 84), (0, 0), "ClientText.ButtonText_CreateGuild", 28)]
    # Top to bottom with small gaps, so no empty band stands between the
    # flags and the rank, and the window keeps between the main screen's
    # header and its navigation bar.
    parts, height = stack([
        (60, 0, at(bound_label("Title", (560, 60), (0, 0), "ClientText.Title_CreateGuild", 36))),
        (40, None, at(bound_label("NameCaption", (560, 40), (0, 0), "ClientText.Title_InputGuildName", 24))),
        (64, 0, at(input_field(root, "NameInput", (520, 64), (0, 0)))),
        (40, None, at(bound_label("DescCaption", (560, 40), (0, 0), "ClientText.Title_InputGuildDesc", 24))),
        (110, 0, at(input_field(root, "DescInput", (520, 110), (0, 0), 22))),
        (40, None, at(bound_label("FlagCaption", (560, 40), (0, 0), "ClientText.Title_InputGuildFlag", 24))),
        (flags_height, 4, at({"name": "FlagSpace", "rect": cd.rect((540, flags_height)),
                              "components": [{"type": "GridLayoutGroup", "cellSize": [FLAG_CELL, FLAG_CELL],
                                             "spacing": [FLAG_GAP, FLAG_GAP], "constraint": "FixedColumnCount",
                                             "constraintCount": FLAG_COLUMNS, "startCorner": "UpperLeft"}]})),
        (30, 14, at(bound_label("MinRankCaption", (560, 30), (0, 0), "ClientText.Title_InputMinRank", 22))),
        # Centred between the arrows, whatever the length of the band's figure:
        # the glyphs stand on their centres, so a centred row leans half a glyph left.
        (60, 4, group(cd.button("ButtonRankPrev", (70, 60), (-150, 0), "<"),
                      cd.digits("MinRank", (160, 24), (GLYPH_WIDTH // 2, 0), sample, align="Center"),
                      cd.button("ButtonRankNext", (70, 60), (150, 0), ">"))),
        (84, 20, group(action, cd.button("ButtonClose", (180, 84), (150, 0), "Close", cd.ALT_BUTTON))),
    ])
    children = []
    for p in parts:
        children.extend(p if isinstance(p, list) else [p])
    # The tile template waits hidden; the flag space holds its clones.
    children.insert(children.index(next(c for c in children if c["name"] == "FlagSpace")) + 1,
                    flag_tile(root, "FlagTemplate"))
    # Opened from the detail, over it: closed, it leaves the detail shown.
    return window(root, (640, height), component, children, LAYER_DIALOG)


def guild_title():
    root = "GuildTitle"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {"type": "ChangeGuildTitleDialog", "TextPlayerName": ref("Name"),
                 "ButtonCaptain": ref("ButtonCaptain"), "ButtonViceCaptain": ref("ButtonViceCaptain"),
                 "ButtonManager": ref("ButtonManager"), "ButtonBoatman": ref("ButtonBoatman")}
    # Top to bottom with small gaps: the window ends under its last button.
    parts, height = stack([
        (56, 0, lambda p: bound_label("Title", (500, 56), p, "ClientText.Title_ChangeGuildMemberTitle", 32)),
        (56, 4, lambda p: cd.label("Name", (500, 56), p, "", 30, rich=True, fit=True)),
        (76, 14, lambda p: cd.button("ButtonCaptain", (320, 76), p, "Captain")),
        (76, 14, lambda p: cd.button("ButtonViceCaptain", (320, 76), p, "ViceCaptain",
                                     key="Vavovi.GuildModel.GuildMemberTitle.ViceCaptain")),
        (76, 14, lambda p: cd.button("ButtonManager", (320, 76), p, "Manager")),
        (76, 14, lambda p: cd.button("ButtonBoatman", (320, 76), p, "Member")),
    ])
    return window(root, (560, height), component, parts + [cd.close_corner((560, height))], LAYER_DIALOG)


def guild_chat():
    root = "GuildChatInput"
    component = {"type": "GuildChatInputDialog", "ChatMessage": root + "/Message", "SendButton": root + "/Send",
                 "CloseButton": root + "/Close"}
    field = input_field(root, "Message", (520, 80), (0, 40), hint_key="ClientText.Title_InputChatMessage")
    field["components"][1]["characterLimit"] = 120
    return window(root, (600, 320), component, [
        bound_label("Title", (520, 50), (0, 115), "ClientText.ButtonText_Chat", 32),
        field,
        cd.button("Send", (200, 76), (-110, -90), "Send"),
        cd.button("Close", (200, 76), (110, -90), "Close", cd.ALT_BUTTON),
    ])


TEMPLATES = {
    "Dialogs/GuildDetail": guild_detail(),
    "Dialogs/GuildAdventureRank": guild_adventure_rank(),
    "Dialogs/GuildEdit": guild_edit(),
    "Dialogs/GuildTitle": guild_title(),
    "Dialogs/GuildChatInput": guild_chat(),
}
