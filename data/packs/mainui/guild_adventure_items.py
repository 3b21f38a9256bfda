"""The guild adventure for the main screen's pack: the adventure panel the
guild page's main view holds (also as the template
"GuiItems/GuildAdventurePanel"), and the ranking dialog's row template
"GuiItems/GuildAdventurePlayer".

`adventure_panel(path)` answers the panel's scene object for a place in the
scene at `path` (its own path, without a trailing "/"): references inside a
scene are paths from the scene's root. `extend` adds the row template to
the pack. Standard library only."""
import json
import os

import guild_windows
from tab_items import BUTTON, ROW, WHITE, button, fitted, image, node, text

# Enter-button icons in the order of the level difficulties (easy, normal,
# hard, very hard), and title badges in the order of the member titles
# (member, manager, vice captain, captain).
DIFFICULTY_COLOURS = [[0.35, 0.8, 0.4, 1], [0.35, 0.6, 0.95, 1], [0.95, 0.45, 0.3, 1], [0.7, 0.3, 0.9, 1]]
TITLE_SPRITES = [WHITE] * 4
SELF_COLOUR = [1, 0.85, 0.3, 1]
# The buttons' height: the guild page draws the panel at 0.62 of its size,
# where this is still a fingertip's 44 pixels of the 720 x 1280 reference.
BUTTON_H = 72


def bound(key, value, size, align="MiddleCenter"):
    return [text(value, size, align=align), {"type": "TextBindComponent", "BindKey": "ClientText." + key}]


def adventure_panel(path):
    p = path + "/"
    prepare = node("PrepareGroup", (660, 200), (0, 0), [], [
        node("StartText", (620, 60), (0, 50), bound("Title_WaitGuildAdvStart", "", 24)),
        button("StartEasyButton", (180, BUTTON_H), (-210, -60), "Easy", DIFFICULTY_COLOURS[0], active=False),
        button("StartNormalButton", (180, BUTTON_H), (0, -60), "Normal", DIFFICULTY_COLOURS[1], active=False),
        button("StartHardButton", (180, BUTTON_H), (210, -60), "Hard", DIFFICULTY_COLOURS[2], active=False),
    ])
    adventure = node("AdventureGroup", (660, 200), (0, 0), [], [
        node("TimeText", (300, 30), (-160, 70), [text("", 22, [0.8, 0.9, 1, 1])]),
        node("ActionText", (620, 30), (0, 30), [text("", 20, [1, 0.9, 0.6, 1])], active=False),
        node("TowerProgress", (420, 26), (-100, -20),
             [image(color=[0.15, 0.15, 0.2, 1]), {"type": "ProgressBarComponent"},
              {"type": "ProgressBarParts", "Slider": p + "AdventureGroup/TowerProgress/Fill",
               "PercentTxt": p + "AdventureGroup/TowerProgress/Caption"}],
             [node("Fill", (420, 26), (0, 0), [image(color=[0.9, 0.4, 0.3, 1], imageType="Filled",
                                                     fillMethod="Horizontal", fillAmount=0)]),
              node("Caption", (420, 26), (0, 0), [text("", 18, align="MiddleCenter")])]),
        node("OkIcon", (40, 40), (140, -20), [image(color=[0.3, 0.85, 0.4, 1])], active=False),
        node("EnterButton", (180, BUTTON_H), (200, -92), [image(color=BUTTON, raycast=True), {"type": "Button"}], [
            # The difficulty played, one mark per LevelDifficulty value (the ui pack draws them).
            node("EnterButtonIcon", (40, 40), (-60, 0),
                 [image(), {"type": "IndexedImage", "sprites": guild_windows.guild_dialogs.DIFFICULTY_SPRITES,
                            "currentSprite": 0}]),
            node("Caption", (120, BUTTON_H), (20, 0), bound("ButtonText_EnterChallenge", "Enter", 20))], active=False),
        button("ClaimButton", (180, BUTTON_H), (200, -92), "Claim", active=False),
        node("TowerText", (200, 26), (-100, -55), [text("", 16)]),
    ], active=False)
    children = [
        node("Title", (400, 36), (-120, 110), bound("Title_Adventure", "Adventure", 28, "MiddleLeft")),
        prepare,
        adventure,
        button("RankButton", (130, BUTTON_H), (250, 94), "Ranking", active=False, key="ClientText.ButtonText_Rank"),
        # No code opens the adventure's chest preview: the reference stays
        # for the scene, on an object that is never shown.
        button("ChestPreviewButton", (BUTTON_H, BUTTON_H), (150, 94), "?", active=False),
    ]
    refs = {"PrepareGroup": "PrepareGroup", "AdventureGroup": "AdventureGroup",
            "StartText": "PrepareGroup/StartText", "RankButton": "RankButton",
            "StartEasyButton": "PrepareGroup/StartEasyButton", "StartNormalButton": "PrepareGroup/StartNormalButton",
            "StartHardButton": "PrepareGroup/StartHardButton", "EnterButton": "AdventureGroup/EnterButton",
            "EnterButtonIcon": "AdventureGroup/EnterButton/EnterButtonIcon",
            "ClaimButton": "AdventureGroup/ClaimButton", "TimeText": "AdventureGroup/TimeText",
            "ActionText": "AdventureGroup/ActionText", "TowerProgress": "AdventureGroup/TowerProgress",
            "OkIcon": "AdventureGroup/OkIcon", "TowerText": "AdventureGroup/TowerText",
            "ChestPreviewButton": "ChestPreviewButton"}
    behaviour = dict({"type": "Gui_GuildAdventureBehavior"}, **{k: p + v for k, v in refs.items()})
    return node(path.rsplit("/", 1)[-1], (680, 260), (0, 0), [image(color=ROW), behaviour], children)


def player_row():
    r = "GuildAdventurePlayer"
    children = [
        node("TextOrder", (60, 40), (-300, 0), [text("", 24, align="MiddleCenter")]),
        node("MemberTitle", (44, 44), (-240, 0),
             [image(), {"type": "IndexedImage", "sprites": TITLE_SPRITES, "currentSprite": 0},
              {"type": "TooltipTrigger"}]),
        node("TextPlayerName", (260, 40), (-80, 0), [fitted(text("", 22))]),
        node("TextScore", (100, 40), (120, 0), [text("", 22, align="MiddleCenter")]),
        node("TextTowerCount", (100, 40), (230, 0), [text("", 22, align="MiddleCenter")]),
    ]
    refs = {k: r + "/" + k for k in ["TextOrder", "MemberTitle", "TextPlayerName", "TextScore", "TextTowerCount"]}
    behaviour = dict({"type": "Gui_GuildAdventurePlayerItemBehavior", "ActionButton": r, "SelfColor": SELF_COLOUR},
                     **refs)
    return node(r, (680, 60), (0, 0), [image(color=ROW, raycast=True), {"type": "Button"}, behaviour], children)


# The panel as a template too, rooted at its own name, for a page that makes
# it at run time rather than placing it in the scene.
TEMPLATES = {"GuiItems/GuildAdventurePlayer": player_row(),
             "GuiItems/GuildAdventurePanel": adventure_panel("GuildAdventurePanel")}


def extend(files, here):
    """Adds the row template to the pack's files, in place."""
    path = os.path.join(here, "pack.json")
    pack = json.loads(files[path])
    pack["templates"] = pack.get("templates", []) + [{"name": n, "object": TEMPLATES[n]} for n in sorted(TEMPLATES)]
    files[path] = (json.dumps(pack, indent=1) + "\n").encode()
