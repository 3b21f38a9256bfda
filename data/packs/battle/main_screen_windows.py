"""The battle's windows that the main screen shows, for the mainui pack's
templates (data/packs/mainui/generate.py adds them): the window a main
level's unlock condition opens on the island map. Drawn in the reference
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


TEMPLATES = {"Dialogs/LevelCondition": level_condition_dialog()}
