"""The player card's template and art for the ui pack: the window
"Dialogs/PlayerInfo" with its figures, castle, ship and sail, pet tile row,
guild part and four buttons; the sails by rank band and the guild title
badges. Standard library only; the pack's generator merges TEMPLATES and
SPRITES as it does card_dialogs'.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""

from card_dialogs import BUTTON, PANEL, button, close_corner, digits, glyph_name, label, rect
from guild_dialogs import FLAG_SPRITES, LAYER_DIALOG

# Sail colours by rank band, in band order; the title badges in the order of
# the member titles (member, manager, vice captain, captain).
SAIL_COLOURS = [(200, 200, 210), (120, 200, 120), (90, 150, 240), (190, 110, 230), (240, 190, 60)]
TITLE_COLOURS = [(150, 150, 160), (90, 170, 240), (200, 120, 230), (245, 200, 60)]


def sail_art(colour):
    def pixel(x, y):
        # A triangle of sail on its mast.
        if 30 <= x < 34:
            return (120, 80, 40, 255)
        return colour + (255,) if 34 <= x < 34 + (y * 26) // 63 else (0, 0, 0, 0)
    return pixel


def badge_art(colour):
    def pixel(x, y):
        u, v = x - 15.5, y - 15.5
        return colour + (255,) if abs(u) + abs(v) < 15 else (0, 0, 0, 0)
    return pixel


def medal_art(x, y):
    """The guild contribution's mark: a gold medal hanging from a red
    ribbon, its rim darker than its face."""
    u, v = x - 15.5, y - 20.5
    d2 = u * u + v * v
    if d2 <= 10.5 * 10.5:
        if d2 >= 8 * 8:
            return (190, 120, 20, 255)
        if abs(u) + abs(v) < 5:
            return (255, 245, 170, 255)
        return (245, 190, 40, 255)
    # The ribbon's two bands meet above the medal.
    if y < 12 and (abs(x - 4 - y * 7 // 12) < 3 or abs(x - 27 + y * 7 // 12) < 3):
        return (200, 50, 50, 255)
    return (0, 0, 0, 0)


SPRITES = {"PlayerCard/Contribution": (32, 32, medal_art)}
for _i, _c in enumerate(SAIL_COLOURS):
    SPRITES["PlayerCard/Sail%d" % _i] = (64, 64, sail_art(_c))
for _i, _c in enumerate(TITLE_COLOURS):
    SPRITES["PlayerCard/Title%d" % _i] = (32, 32, badge_art(_c))
SPRITES["PlayerCard/Hull"] = (96, 32, lambda x, y: (140, 90, 50, 255)
                              if y >= 8 and 4 + (y - 8) // 3 <= x < 92 - (y - 8) // 3 else (0, 0, 0, 0))


def figure(root, name, caption, position, active=True):
    """A figure holder: its caption and the digit display among its children."""
    holder = {"name": name, "rect": rect((150, 64), position), "components": [],
              "children": [label("Caption", (150, 26), (0, 18), caption, 18),
                           digits("Value", (150, 30), (0, -14), root + "/DigitGlyph", align="Center")]}
    if not active:
        holder["active"] = False
    return holder


# The card's height with every part shown; the window fits it to the parts
# it shows.
CARD_HEIGHT = 892


def player_info_window():
    root = "PlayerInfo"

    def ref(*parts):
        return "/".join((root,) + parts)

    # The window writes no count of perfect defences (the player's brief
    # carries one the client does not read): its holder stays for the
    # reference, hidden, and the eight figures shown fill two rows.
    figures = [("WinTimes", "Wins", (-240, 330)), ("WinStar3Times", "3 stars", (-80, 330)),
               ("ProtectedTimes", "Defended", (80, 330)), ("CharacterLevel", "Level", (240, 330)),
               ("GoldCatPerHour", "Gold/h", (-240, 250)), ("ProtectingCatMaxTimes", "Protection h", (-80, 250)),
               ("VitalityMax", "Vitality", (80, 250)), ("GameStep", "Moves", (240, 250)),
               ("PerfectProtectedTimes", "Perfect", (240, 170))]
    hidden = {"PerfectProtectedTimes"}
    component = {"type": "PlayerInfoWindow",
                 "Name": ref("Name"), "PubId": ref("PubId"),
                 "BattleImage": ref("BattleGroup", "Castle"), "Ship": ref("BattleGroup", "Ship"),
                 "Rank": ref("BattleGroup", "Rank"), "Tower": ref("BattleGroup", "Tower"),
                 "BasicGroup": ref("BasicGroup"), "GuildGroup": ref("GuildGroup"),
                 "BattleGroup": ref("BattleGroup"), "CardGroup": ref("CardGroup"),
                 "GuildNameText": ref("GuildGroup", "GuildName"), "GuildFlagIcon": ref("GuildGroup", "Flag"),
                 "GuildTitle": ref("GuildGroup", "Title"),
                 "GuildContributionIcon": ref("GuildGroup", "ContributionIcon"),
                 "GuildContributionText": ref("GuildGroup", "Contribution"),
                 "GuildDetailButton": ref("GuildGroup", "DetailButton"),
                 "ChangeGuildTitleButton": ref("ChangeTitleButton"), "KickGuildMemberButton": ref("KickButton"),
                 "CopyButton": ref("CopyButton"), "TitleText": ref("Title"), "InfoText": ref("Info")}
    for name, _, _ in figures:
        component[name] = ref("Figures", name)
    ship = {"name": "Ship", "rect": rect((120, 100), (120, 40)),
            "components": [{"type": "ShipComponent", "Sail": ref("BattleGroup", "Ship", "Sail")}],
            "children": [{"name": "Hull", "rect": rect((120, 40), (0, -30)),
                          "components": [{"type": "Image", "sprite": "PlayerCard/Hull", "raycastTarget": False}]},
                         {"name": "Sail", "rect": rect((80, 80), (0, 20)),
                          "components": [{"type": "Image", "sprite": "PlayerCard/Sail0", "raycastTarget": False},
                                         {"type": "IndexedImage", "currentSprite": 0,
                                          "sprites": ["PlayerCard/Sail%d" % i for i in range(len(SAIL_COLOURS))]}]}]}
    battle = {"name": "BattleGroup", "rect": rect((620, 170), (0, 4)),
              "components": [{"type": "Image", "color": [0.16, 0.2, 0.3, 1]}],
              "children": [
                  {"name": "Castle", "rect": rect((140, 140), (-220, 0)),
                   "components": [{"type": "Image", "sprite": "Castle/1", "raycastTarget": False}]},
                  label("RankCaption", (120, 26), (-70, 40), "Rank", 18),
                  digits("Rank", (120, 30), (-70, 10), ref("DigitGlyph"), align="Center"),
                  label("TowerCaption", (120, 26), (-70, -30), "Towers", 18),
                  digits("Tower", (120, 30), (-70, -60), ref("DigitGlyph"), align="Center"),
                  ship]}
    guild = {"name": "GuildGroup", "rect": rect((620, 150), (0, -276)),
             "components": [{"type": "Image", "color": [0.16, 0.2, 0.3, 1]}],
             "children": [
                 # The guild flags by their keys, as the guild windows draw them.
                 {"name": "Flag", "rect": rect((64, 64), (-260, 20)),
                  "components": [{"type": "Image", "sprite": FLAG_SPRITES[0], "raycastTarget": False},
                                 {"type": "IndexedImage", "sprites": FLAG_SPRITES, "currentSprite": 0}]},
                 label("GuildName", (300, 40), (-50, 40), "", 26, rich=True, align="MiddleLeft", fit=True),
                 {"name": "Title", "rect": rect((40, 40), (-200, -40)),
                  "components": [{"type": "Image", "sprite": "PlayerCard/Title0"},
                                 {"type": "IndexedImage", "currentSprite": 0,
                                  "sprites": ["PlayerCard/Title%d" % i for i in range(len(TITLE_COLOURS))]},
                                 {"type": "TooltipTrigger"}]},
                 {"name": "ContributionIcon", "rect": rect((36, 36), (-120, -40)),
                  "components": [{"type": "Image", "sprite": "PlayerCard/Contribution", "raycastTarget": False}]},
                 label("Contribution", (140, 36), (-20, -40), "", 24, align="MiddleLeft"),
                 button("DetailButton", (150, 60), (210, -30), "Guild")]}
    # The groups follow one another down the window with small gaps: the
    # rank box stood about a hundred units under the figures, over an
    # empty band. The pets' row and its stand-in have the boxes' ground, so
    # an empty deck reads as an empty row of the card.
    ground = [{"type": "Image", "color": [0.16, 0.2, 0.3, 1]}]
    parts = [
        label("Title", (300, 40), (0, 406), "", 28),
        label("Name", (420, 50), (-90, 356), "", 34, rich=True, align="MiddleLeft", fit=True),
        label("PubId", (300, 30), (-150, 316), "", 20, align="MiddleLeft"),
        button("CopyButton", (110, 44), (60, 316), "Copy"),
        # The holder spans the two rows shown: the card fits its foot to
        # the parts' own rectangles.
        {"name": "Figures", "rect": rect((620, 160), (0, 176)), "components": [],
         "children": [figure(root, n, c, (p[0], p[1] - 290), n not in hidden) for n, c, p in figures]},
        battle,
        # The tiles keep their 400-unit size at a scale of 0.13 (52 units
        # drawn); the row places them by that unscaled size, so its
        # padding and spacing are negative: centres 95 apart, the first
        # 40 from the left, all on the row's middle.
        {"name": "CardGroup", "rect": rect((620, 90), (0, -136)),
         "components": ground + [{"type": "LayoutGroup", "direction": "Horizontal", "spacing": -305,
                                  "padding": [-160, 0, -155, 0]}], "children": []},
        {"name": "BasicGroup", "rect": rect((620, 90), (0, -136)), "active": False,
         "components": list(ground), "children": [label("None", (620, 60), (0, 0), "-", 24)]},
        guild,
        button("ChangeTitleButton", (180, 64), (-110, -406), "Title", active=False),
        button("KickButton", (180, 64), (110, -406), "Kick", color=[0.8, 0.3, 0.25, 1], active=False),
    ]
    # Nothing else closes the card. Its corner keeps the head's margin, clear
    # of the name and the copy button.
    corner = close_corner((660, CARD_HEIGHT))
    corner["rect"]["position"] = [660 // 2 - 40, CARD_HEIGHT // 2 - 20 - 32]
    parts.append(corner)
    # The parts hang from the window's top: the window's code ends the card
    # under the lowest part it shows (a player outside a guild, or a member
    # the viewer may not manage, leaves no empty foot), and the panel
    # stretches with it.
    for part in parts:
        part["rect"]["position"][1] -= CARD_HEIGHT // 2
        part["rect"]["anchorMin"] = [0.5, 1]
        part["rect"]["anchorMax"] = [0.5, 1]
    return {
        "name": root, "rect": rect((660, CARD_HEIGHT)),
        # A layer over the windows it is opened from (a guild's detail, the
        # adventure's ranking, a battle's detail): they stay under it and
        # take the player back when it closes.
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_DIALOG}, component],
        "children": [
            {"name": "Panel", "rect": rect((0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
             "components": [{"type": "Image", "color": PANEL}]},
            {"name": "DigitGlyph", "rect": rect((16, 24)), "active": False,
             "components": [{"type": "Image", "sprite": glyph_name("0"), "raycastTarget": False}]},
            label("Info", (10, 10), (0, 0), "", 10, active=False),
            *parts,
        ]}


TEMPLATES = {"Dialogs/PlayerInfo": player_info_window()}
