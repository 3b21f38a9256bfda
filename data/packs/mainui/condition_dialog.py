"""The unlock condition window of a main level, which the island map opens
for a level that asks something before it opens (a character level, a
number of battles): the condition, the player's progress towards it, the
gold or other currency it pays once, and Start, which stays locked until
the condition is met. Standard library only.

References inside the template are paths from its own root object.
Layout is for the 720 x 1280 reference canvas."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402
import card_items  # noqa: E402
import quest_dialogs  # noqa: E402

ROOT = "MainLevelCondition"
# The feature windows' layer, under the questions and the chest window.
LAYER_NORMAL = 1
PANEL = [0.1, 0.1, 0.16, 0.94]
START = [0.28, 0.62, 0.35, 1]
CLOSE = [0.55, 0.2, 0.2, 1]


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def label(name, size, position, text, font_size, key=None, colour=None):
    c = {"type": "Text", "text": text, "fontSize": font_size, "alignment": "MiddleCenter", "raycastTarget": False}
    if colour:
        c["color"] = colour
    return {"name": name, "rect": rect(size, position), "components": [c] + captions.binding(text, key)}


def picture(name, size, position, sprite=None, colour=None, extra=()):
    c = {"type": "Image", "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    if colour:
        c["color"] = colour
    return {"name": name, "rect": rect(size, position), "components": [c] + list(extra)}


def button(name, size, position, caption, colour, key=None, children=()):
    return {"name": name, "rect": rect(size, position),
            "components": [{"type": "Image", "color": colour, "raycastTarget": True}, {"type": "Button"},
                           {"type": "NormalButtonClick"}],
            "children": [label("Label", size, (0, 0), caption, 30, key)] + list(children)}


def window():
    p = ROOT + "/"
    bar = p + "Progress/"
    return {
        "name": ROOT, "rect": rect((600, 520)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "MainLevelConditionDialog", "CurrencyIcon": p + "Reward/Icon",
                        "CurrencyNumber": p + "Reward/Number", "StartButton": p + "StartButton",
                        "GotoButton": p + "GotoButton", "CloseButton": p + "CloseButton",
                        "ConditionText": p + "ConditionText", "Progress": p + "Progress",
                        "OkIcon": p + "OkIcon", "LockIcon": p + "StartButton/Lock"}],
        "children": [
            picture("Panel", (600, 520), (0, 0), colour=PANEL),
            label("Title", (440, 60), (0, 205), "To enter", 36, "ClientText.LevelCondition",
                  colour=[1, 0.9, 0.6, 1]),
            label("ConditionText", (520, 90), (0, 115), "", 30),
            picture("OkIcon", (48, 48), (250, 115), "MainUI/Check"),
            # The caption is the fourth child: a full bar puts its full image
            # third, and the caption stays drawn over it.
            {"name": "Progress", "rect": rect((420, 40), (0, 30)),
             "components": [{"type": "ProgressBarComponent"},
                            {"type": "ProgressBarParts", "Slider": bar + "Fill", "FullSlider": bar + "Full",
                             "PercentTxt": bar + "Caption"}],
             "children": [
                 picture("Back", (420, 40), (0, 0), colour=[0.12, 0.12, 0.18, 1]),
                 {"name": "Fill", "rect": rect((420, 40)),
                  "components": [{"type": "Image", "sprite": "MainUI/White", "color": [0.95, 0.72, 0.2, 1],
                                  "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
                                  "raycastTarget": False}]},
                 dict(picture("Full", (420, 40), (0, 0), colour=[1, 0.85, 0.35, 1]), active=False),
                 label("Caption", (420, 40), (0, 0), "", 26)]},
            # What meeting the condition pays once: a currency and its count.
            {"name": "Reward", "rect": rect((300, 56), (0, -45)),
             "children": [
                 {"name": "Icon", "rect": rect((48, 48), (-40, 0)),
                  "components": [{"type": "Image", "raycastTarget": False},
                                 {"type": "IndexedImage", "sprites": quest_dialogs.CURRENCY_SPRITES,
                                  "currentSprite": 3}]},
                 {"name": "Number", "rect": rect((120, 30), (50, 0)),
                  "components": [dict({"type": "DigiImageGroup", "ImageSample": p + "Reward/Glyph", "Width": 18,
                                       "AlignMode": "Left"}, **card_items.DIGITS)]},
                 dict(picture("Glyph", (18, 26), (0, 0), "MainUI/Digit0"), active=False)]},
            button("StartButton", (240, 80), (-130, -170), "Start", START, "ClientText.ButtonText_Start",
                   children=[dict(picture("Lock", (40, 40), (100, 30), "Island/Lock"), active=False)]),
            dict(button("GotoButton", (240, 80), (130, -170), "Go", START, "ClientText.ButtonText_Goto"),
                 active=False),
            button("CloseButton", (64, 64), (262, 222), "X", CLOSE),
        ],
    }


TEMPLATES = {"Dialogs/MainLevelCondition": window()}
