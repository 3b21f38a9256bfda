"""The daily windows' templates and art for the ui pack: the daily task
window with its row template (the two row backgrounds, the eight reward
currency pictures), the timer chest and its ready mark; the challenge cat's
row of five star chests; the challenge notice. Standard library only; the
pack's generator merges TEMPLATES and SPRITES as it does reward_dialogs'.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes. The
daily task rows stand 65 units apart from y 92.05 inside "Rows": the window
places them, the template only gives the first one's look.
"""
from reward_dialogs import BUTTON, ALT_BUTTON, PANEL, digits, label, rect

# The feature windows' layer, under the questions and the chest window.
LAYER_NORMAL = 1

# The reward pictures by currency value, None to Rank: body colour and mark.
CURRENCY_COLOURS = (
    (150, 150, 150), (120, 200, 255), (240, 90, 110), (250, 200, 50),
    (110, 210, 250), (255, 230, 90), (180, 120, 230), (230, 120, 60),
)


def row_bg_art(done):
    """A row's plate: a blue band while the task runs, a green one when
    its target is reached; rounded ends, a darker edge."""
    fill = (70, 165, 95) if done else (60, 85, 140)
    edge = (30, 85, 45) if done else (30, 40, 80)

    def px(x, y):
        w, h, r = 280, 30, 12
        qx = max(r - x, x - (w - 1 - r), 0)
        qy = max(r - y, y - (h - 1 - r), 0)
        if qx * qx + qy * qy > r * r:
            return (0, 0, 0, 0)
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2 or (qx or qy) and qx * qx + qy * qy > (r - 2) * (r - 2):
            return (*edge, 255)
        k = 100 - 25 * y // h
        return (fill[0] * k // 100, fill[1] * k // 100, fill[2] * k // 100, 255)
    return px


def coin_art(index):
    """A round reward picture with a ring and a bright centre."""
    body = CURRENCY_COLOURS[index]

    def px(x, y):
        dx, dy = x - 15.5, y - 15.5
        d2 = dx * dx + dy * dy
        if d2 >= 225:
            return (0, 0, 0, 0)
        if d2 >= 160:
            return (body[0] * 6 // 10, body[1] * 6 // 10, body[2] * 6 // 10, 255)
        if d2 < 20:
            return (255, 255, 255, 255)
        return (*body, 255)
    return px


def check_art(x, y):
    """A green tick on a white disc."""
    dx, dy = x - 15.5, y - 15.5
    if dx * dx + dy * dy >= 225:
        return (0, 0, 0, 0)
    # Two strokes: down-right from (8, 16) to (13, 21), then up to (24, 9).
    on = (8 <= x <= 13 and abs((y - 16) - (x - 8)) <= 2) or (13 <= x <= 24 and abs((y - 21) + (x - 13)) <= 2)
    return (60, 170, 80, 255) if on else (245, 245, 245, 255)


def slot_art(ready):
    """The frame a star chest stands on; gold while it can be opened."""
    edge = (240, 200, 70) if ready else (90, 100, 140)

    def px(x, y):
        if x < 4 or y < 4 or x >= 92 or y >= 92:
            return (*edge, 255)
        return (35, 40, 70, 230)
    return px


SPRITES = {
    "DailyTask/RowBg0": (280, 30, row_bg_art(False)),
    "DailyTask/RowBg1": (280, 30, row_bg_art(True)),
    "DailyTask/Ok": (32, 32, check_art),
    "Challenge/Slot0": (96, 96, slot_art(False)),
    "Challenge/Slot1": (96, 96, slot_art(True)),
}
for _i in range(len(CURRENCY_COLOURS)):
    SPRITES["DailyTask/Currency%d" % _i] = (32, 32, coin_art(_i))


def image(name, size, position, sprite=None, colour=None, extra=(), active=True, children=()):
    c = {"type": "Image", "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    if colour:
        c["color"] = colour
    o = {"name": name, "rect": rect(size, position), "components": [c] + list(extra)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def bar(name, size, position, caption_size=22, caption=True, fill=(0.95, 0.72, 0.2), full=(1, 0.85, 0.35)):
    """A progress bar: its frame, the fill and, unless `caption` is false,
    the caption over it. The caption is the fourth child: a full bar puts
    its full image third, and the caption stays drawn over it."""
    children = [
        {"name": "Back", "rect": rect(size),
         "components": [{"type": "Image", "color": [0.12, 0.12, 0.18, 1], "raycastTarget": False}]},
        {"name": "Fill", "rect": rect(size),
         "components": [{"type": "Image", "color": list(fill) + [1], "imageType": "Filled",
                         "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]},
        {"name": "Full", "active": False, "rect": rect(size),
         "components": [{"type": "Image", "color": list(full) + [1], "raycastTarget": False}]}]
    if caption:
        children.append(label("Caption", size, (0, 0), "", caption_size))
    return {"name": name, "rect": rect(size, position), "components": [{"type": "ProgressBarComponent"}],
            "children": children}


def push_button(name, size, position, caption, colour=BUTTON):
    return {"name": name, "rect": rect(size, position),
            "components": [{"type": "Image", "color": colour}, {"type": "Button"}, {"type": "NormalButtonClick"}],
            "children": [label("Label", size, (0, 0), caption, 28)]}


# ---- daily task window -------------------------------------------------------

def day_work_row(root):
    p = root + "/RowTemplate"
    currencies = ["DailyTask/Currency%d" % i for i in range(len(CURRENCY_COLOURS))]
    return {
        "name": "RowTemplate", "active": False, "rect": rect((560, 60), (0, 92.05)),
        # The bar's count is its caption alone, on the bar: it stays on a
        # claimed row, where the percent display would hide, so every row
        # says how far its task went.
        "components": [{"type": "DayWorkBoxComponent", "WorkDigi": p + "/Bar", "WorkDigiSlider": p + "/Bar/Fill",
                        "WorkDigiFull": p + "/Bar/Full", "WorkDigiCaption": p + "/Bar/Caption",
                        "Name": p + "/Name", "RewardValue": p + "/Reward",
                        "Bg": p + "/Bg", "Icon": p + "/Icon", "Shadow": p + "/Shadow"}],
        "children": [
            image("Shadow", (552, 52), (2, -4), colour=[0, 0, 0, 0.2]),
            {"name": "Bg", "rect": rect((560, 60)),
             "components": [{"type": "Image", "sprite": "DailyTask/RowBg0"},
                            {"type": "IndexedImage", "sprites": ["DailyTask/RowBg0", "DailyTask/RowBg1"],
                             "currentSprite": 0},
                            {"type": "Button"}, {"type": "NormalButtonClick"}]},
            label("Name", (250, 50), (-140, 0), "", 24),
            # Deep enough under the white count to read it on a full bar.
            bar("Bar", (150, 26), (80, 0), caption_size=18, fill=(0.72, 0.42, 0.08), full=(0.62, 0.36, 0.06)),
            {"name": "Icon", "rect": rect((40, 40), (190, 0)),
             "components": [{"type": "Image", "sprite": currencies[3], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": currencies, "currentSprite": 3}]},
            digits("Reward", (70, 30), (245, 0), p + "/Reward", 16),
        ]}


def ready_bar(name, size, position):
    """The timer chest's bar. A ready chest's bar is full and its caption
    empty (the time left is gone): the full look says the chest is ready,
    in a dark ink on its light fill. The full look is shown only while the
    bar is full, so the word goes with it."""
    o = bar(name, size, position)
    full = next(c for c in o["children"] if c["name"] == "Full")
    ready = label("Ready", size, (0, 0), "Ready to open", 22, key="CanOpen")
    ready["components"][0]["color"] = [0.25, 0.12, 0.02, 1]
    full["children"] = [ready]
    return o


def daily_task_window():
    root = "DailyTask"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {
        "type": "DailyTaskWindow",
        "TimesChestButton": ref("Chest"),
        "TimerChestProgress": ref("TimerBar"),
        "TimerChestSlider": ref("TimerBar", "Fill"),
        "TimerChestCaption": ref("TimerBar", "Caption"),
        "TimerChestFull": ref("TimerBar", "Full"),
        "TimesChestOkIcon": ref("Chest", "Ok"),
        "DayWorkBoxParent": ref("Rows"),
        "DayWorkBox": ref("RowTemplate"),
    }
    return {
        "name": root, "rect": rect((640, 640)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL, "AeraClickClose": True}, component],
        "children": [
            {"name": "Panel", "rect": rect((640, 640)), "components": [{"type": "Image", "color": PANEL}]},
            label("Title", (600, 60), (0, 280), "Daily tasks", 36),
            {"name": "Chest", "rect": rect((144, 120), (0, 170)),
             "components": [{"type": "Image", "sprite": "Chest/Quality1_close"},
                            {"type": "IndexedImage", "sprites": ["Chest/Quality1_close", "Chest/Quality1_open"],
                             "currentSprite": 0},
                            {"type": "Button"}, {"type": "NormalButtonClick"}],
             "children": [image("Ok", (40, 40), (58, 44), "DailyTask/Ok", active=False)]},
            # What the bar times: the free chest above it, its time left
            # the bar's caption.
            label("TimerLabel", (150, 30), (-235, 88), "Free chest", 22, key="Label_TimerChest"),
            ready_bar("TimerBar", (300, 30), (0, 88)),
            {"name": "Rows", "rect": rect((580, 260), (0, -130)), "components": []},
            day_work_row(root),
        ],
    }


# ---- challenge windows ---------------------------------------------------------

CHALLENGE_CHESTS = 5


def challenge_box(root, i):
    p = "%s/Box%d" % (root, i)
    x = -248 + 124 * i
    return {
        "name": "Box%d" % i, "rect": rect((116, 300), (x, -78)),
        "components": [{"type": "ChallengeBoxComponent", "BoxIndex": i, "TitleText": p + "/Title",
                        "Icon": p + "/Button/Icon", "AdsIcon": p + "/Ad", "ChallengeButton": p + "/Button",
                        "ProgressBar": p + "/Bar", "ProgressBarSlider": p + "/Bar/Fill",
                        "ProgressBarCaption": p + "/Bar/Caption", "ProgressBarFull": p + "/Bar/Full",
                        "Ok": p + "/Ok"}],
        "children": [
            label("Title", (116, 60), (0, 110), "", 20),
            {"name": "Button", "rect": rect((104, 104), (0, 20)),
             "components": [{"type": "Image", "sprite": "Challenge/Slot0"},
                            {"type": "IndexedImage", "sprites": ["Challenge/Slot0", "Challenge/Slot1"],
                             "currentSprite": 0},
                            {"type": "Button"}, {"type": "NormalButtonClick"}],
             "children": [{"name": "Icon", "rect": rect((96, 80)),
                           "components": [{"type": "Image", "sprite": "Chest/Quality3_close", "raycastTarget": False},
                                          {"type": "IndexedImage",
                                           "sprites": ["Chest/Quality3_close", "Chest/Quality3_open"],
                                           "currentSprite": 0}]}]},
            bar("Bar", (104, 26), (0, -60), 18),
            image("Ok", (34, 34), (40, 58), "DailyTask/Ok", active=False),
            image("Ad", (34, 34), (-40, 58), "UI/Icon_Ad", active=False),
        ]}


def challenge_cat_window():
    root = "ChallengeCat"
    return {
        # As tall as the title and the boxes' bars with a margin: under the
        # bars the panel held an empty band.
        "name": root, "rect": rect((660, 360)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL, "AeraClickClose": True},
                       {"type": "ChallengeCatWindowComponent",
                        "ChallengeButtonBox": ["%s/Box%d" % (root, i) for i in range(CHALLENGE_CHESTS)]}],
        "children": [
            {"name": "Panel", "rect": rect((660, 360)), "components": [{"type": "Image", "color": PANEL}]},
            label("Title", (620, 60), (0, 122), "Star chests", 34),
        ] + [challenge_box(root, i) for i in range(CHALLENGE_CHESTS)],
    }


def challenge_tips_window():
    root = "ChallengeTips"
    return {
        "name": root, "rect": rect((560, 340)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "ChallengeTipsWindowComponent", "GoButton": root + "/GoButton",
                        "OkButton": root + "/OkButton"}],
        "children": [
            {"name": "Panel", "rect": rect((560, 340)), "components": [{"type": "Image", "color": PANEL}]},
            label("Message", (500, 160), (0, 50), "A challenge awaits: win it for stars!", 28),
            push_button("GoButton", (200, 76), (-120, -110), "Go"),
            push_button("OkButton", (200, 76), (120, -110), "Later", ALT_BUTTON),
        ],
    }


TEMPLATES = {
    "Dialogs/DailyTask": daily_task_window(),
    "Dialogs/ChallengeCat": challenge_cat_window(),
    "Dialogs/ChallengeTips": challenge_tips_window(),
}
