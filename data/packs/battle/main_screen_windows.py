"""The battle's windows that the main screen shows, for the mainui pack's
templates (data/packs/mainui/generate.py adds them): the window a main
level's unlock condition opens on the island map, and the rank detail the
home page's ship opens. Drawn in the reference
pixels of the main screen's window canvas, from the mainui pack's own
pictures, so the window loads with the pack that holds it. Standard
library only."""


def ui_rect(position=(0, 0), size=(0, 0), **extra):
    return dict({"position": list(position), "size": list(size)}, **extra)


def ui_text(value, size, bind=None, colour=None):
    """A caption bound to its client text, or a text the dialog writes."""
    text = {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False}
    if colour:
        text["color"] = colour
    return [text] + ([{"type": "TextBindComponent", "BindKey": "ClientText." + bind}] if bind else [])


def ui_button(name, root, position, bind, colour):
    return {"name": name, "rect": ui_rect(position, (220, 72)),
            "components": [{"type": "Image", "color": colour},
                           {"type": "Button", "targetGraphic": root + "/" + name}],
            "children": [{"name": "Caption", "rect": ui_rect(size=(220, 72)),
                          "components": ui_text(bind, 28, bind=bind)}]}


def level_condition_dialog():
    """The window a main level's unlock condition opens on the island map:
    what the level asks, how far the player is, what clearing it pays once,
    and the buttons to start, to close and (for a battle condition) to go
    where battles are won. A window of the normal layer, drawn in the
    reference pixels of the main screen's window canvas."""
    root = "LevelCondition"
    at = root + "/"
    return {
        "name": root, "rect": ui_rect(size=(600, 560)),
        "components": [
            {"type": "PopUpWindowComponent", "Layer": 1},
            {"type": "MainLevelConditionDialog", "ConditionText": at + "Condition",
             "ProgressText": at + "Progress/Text", "ProgressFill": at + "Progress/Fill",
             "RewardGroup": at + "Reward", "RewardText": at + "Reward/Value",
             "OkIcon": at + "OkIcon", "LockIcon": at + "LockIcon",
             "StartButton": at + "StartButton", "CloseButton": at + "CloseButton",
             "GotoButton": at + "GotoButton"}],
        "children": [
            {"name": "Panel", "rect": ui_rect(anchorMin=[0, 0], anchorMax=[1, 1]),
             "components": [{"type": "Image", "color": [0.12, 0.16, 0.27, 1], "raycastTarget": True}]},
            {"name": "Title", "rect": ui_rect((0, 225), (440, 60)),
             "components": ui_text("To enter", 34, bind="LevelCondition", colour=[1, 0.92, 0.6, 1])},
            # A check once the condition is met, the island's lock before.
            {"name": "OkIcon", "rect": ui_rect((-240, 225), (64, 64)),
             "components": [{"type": "Image", "sprite": "MainUI/Check", "preserveAspect": True}]},
            {"name": "LockIcon", "rect": ui_rect((-240, 225), (64, 64)),
             "components": [{"type": "Image", "sprite": "Island/Lock", "preserveAspect": True}]},
            {"name": "Condition", "rect": ui_rect((0, 135), (540, 100)),
             "components": ui_text("", 28)},
            {"name": "Progress", "rect": ui_rect((0, 45), (420, 44)),
             "components": [{"type": "Image", "color": [0.05, 0.06, 0.1, 1]}],
             "children": [
                 {"name": "Fill", "rect": ui_rect(anchorMin=[0, 0], anchorMax=[1, 1]),
                  "components": [{"type": "Image", "sprite": "MainUI/White", "color": [0.95, 0.75, 0.25, 1],
                                  "imageType": "Filled",
                                  "fillMethod": "Horizontal", "fillAmount": 0}]},
                 {"name": "Text", "rect": ui_rect(size=(420, 44)), "components": ui_text("", 26)}]},
            {"name": "Reward", "rect": ui_rect((0, -45), (420, 56)),
             "children": [
                 {"name": "Label", "rect": ui_rect((-80, 0), (220, 56)),
                  "components": ui_text("Reward", 28, bind="Label_Reward")},
                 {"name": "Value", "rect": ui_rect((110, 0), (160, 56)),
                  "components": ui_text("", 30, colour=[1, 0.85, 0.3, 1])}]},
            ui_button("GotoButton", root, (0, -125), "ButtonText_Goto", [0.35, 0.55, 0.85, 1]),
            ui_button("StartButton", root, (-135, -215), "ButtonText_Start", [0.3, 0.7, 0.35, 1]),
            ui_button("CloseButton", root, (135, -215), "ButtonText_Close", [0.55, 0.55, 0.6, 1])]}


# The hotpot qualities the rank detail shows, by index: a chest button's
# index is the quality its detail shows.
CHEST_QUALITIES = 4
SAILS = 5


def arrow_button(name, root, position, glyph):
    """A page arrow: its glyph reads the same in every language."""
    return {"name": name, "rect": ui_rect(position, (88, 88)),
            "components": [{"type": "Image", "sprite": "MainUI/White", "color": [0.35, 0.55, 0.85, 1]},
                           {"type": "Button", "targetGraphic": root + "/" + name}],
            "children": [{"name": "Glyph", "rect": ui_rect(size=(88, 88)), "components": ui_text(glyph, 44)}]}


def rank_detail_dialog():
    """The rank detail the home page's ship opens: the rank level shown and
    the lower bound of its band, the ship sailing under that band's sail, the
    arrows that page through the levels and the hotpot chests whose details
    the level pays. A window of the normal layer, in the reference pixels of
    the main screen's window canvas; the sails and the digits are the ui
    pack's."""
    root = "BattleDetail"
    at = root + "/"
    digits = {"type": "DigiImageGroup", "ImageSample": at + "Rank/Sample", "Width": 28, "AlignMode": "Center",
              "SymbolPlus": "CardDialogs/Glyph_Plus"}
    for ch in "0123456789":
        digits["Number" + ch] = "CardDialogs/Glyph_" + ch
    chests = [{"name": "Chest%d" % q, "rect": ui_rect((-195 + 130 * q, -230), (110, 110)),
               "components": [{"type": "Image", "sprite": "Hotpot/Hotpot.Hotpot_%d" % (q + 1), "preserveAspect": True},
                              {"type": "Button", "targetGraphic": at + "Chests/Chest%d" % q}]}
              for q in range(CHEST_QUALITIES)]
    # The window's component binds no way out: the close button closes the
    # window it stands in. It keeps 20 from the window's foot, as the
    # windows of the ui pack keep their last row.
    size = (640, 800)
    close = ui_button("CloseButton", root, (0, -344), "ButtonText_Close", [0.55, 0.55, 0.6, 1])
    close["components"].append({"type": "WindowCloseButton"})
    return {
        "name": root, "rect": ui_rect(size=size),
        "components": [
            {"type": "PopUpWindowComponent", "Layer": 1},
            {"type": "BattleDetalWindowComponent", "NextButton": at + "NextButton",
             "PreviousButton": at + "PreviousButton", "RankText": at + "Rank", "RankLevelText": at + "RankLevel",
             "Ship": at + "Ship",
             "ChestDetailButton": [at + "Chests/Chest%d" % q for q in range(CHEST_QUALITIES)]}],
        "children": [
            {"name": "Panel", "rect": ui_rect(anchorMin=[0, 0], anchorMax=[1, 1]),
             "components": [{"type": "Image", "color": [0.12, 0.16, 0.27, 1], "raycastTarget": True}]},
            {"name": "RankLevel", "rect": ui_rect((0, 340), (440, 60)),
             "components": ui_text("", 36, colour=[1, 0.92, 0.6, 1])},
            {"name": "Rank", "rect": ui_rect((0, 270), (300, 48)), "components": [digits],
             "children": [{"name": "Sample", "active": False, "rect": ui_rect(size=(24, 40)),
                           "components": [{"type": "Image", "raycastTarget": False}]}]},
            {"name": "Ship", "rect": ui_rect((0, 60), (240, 240)),
             "components": [{"type": "ShipComponent", "Sail": at + "Ship/Sail"}],
             "children": [{"name": "Hull", "rect": ui_rect((0, -70), (240, 80)),
                           "components": [{"type": "Image", "sprite": "PlayerCard/Hull", "raycastTarget": False}]},
                          {"name": "Sail", "rect": ui_rect((0, 40), (160, 160)),
                           "components": [{"type": "Image", "sprite": "PlayerCard/Sail0", "raycastTarget": False},
                                          {"type": "IndexedImage", "currentSprite": 0,
                                           "sprites": ["PlayerCard/Sail%d" % i for i in range(SAILS)]}]}]},
            arrow_button("PreviousButton", root, (-250, 60), "<"),
            arrow_button("NextButton", root, (250, 60), ">"),
            {"name": "Chests", "rect": ui_rect(size=size), "children": chests},
            {"name": "ChestsCaption", "rect": ui_rect((0, -150), (540, 44)),
             "components": ui_text("Rewards", 26, bind="Label_Reward")},
            close]}


TEMPLATES = {"Dialogs/LevelCondition": level_condition_dialog(), "Dialogs/BattleDetail": rank_detail_dialog()}
