"""The quest and site windows' templates and art for the ui pack: the quest
detail dialog (progress rows, four price slots, three reward slots, the
action and advert buttons), the site dialog (keeper, title, page buttons,
eight quest rows in a scrolling area, three inventory tiles, the banking chest with its two
currency slots) and the site chest preview (food icon, six card tiles).
Standard library only; the pack's generator merges TEMPLATES and SPRITES as
it does card_dialogs'.

The rows inside the windows are empty slots: the rows are the list items'
("Gui_QuestItemBehavior" in "GuiItems/QuestItem",
"Gui_QuestProgressItemBehavior" in "GuiItems/QuestProgressItem",
"Gui_Item_InventoryPreviewBehavior" in "GuiItems/InventoryPreview",
"Gui_CardItemBehavior" in "GuiItems/PetCard"), which the main scene's pack
holds and each dialog places under its empty slots when it starts. This
pack is loaded without the items, so it names none of their components.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas of the sample scenes.
"""
import os
import sys

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

# The windows sit among the feature windows; the chest window they open
# sits above them.
LAYER_NORMAL = 1

PANEL = [0.12, 0.13, 0.2, 1]
ROW = [0.2, 0.22, 0.32, 1]
BUTTON = [0.28, 0.62, 0.35, 1]
ALT_BUTTON = [0.85, 0.55, 0.2, 1]
TAB = [0.3, 0.4, 0.7, 1]

# CurrencyTypes in value order (None, Experience, Vitality, Gold, Diamond,
# Star, Ring, Rank, then the sauces and the coin): the currency icons index
# them so.
CURRENCY_NAMES = ("None", "Experience", "Vitality", "Gold", "Diamond", "Star", "Ring", "Rank", "Wasabi", "Ketchup",
                  "Beer", "Sala", "SoySauce", "Jam", "BlackIronCoin")
# PetFoodType in value order; EnergyBall (0) and Any (7) draw nothing.
FOOD_NAMES = ("EnergyBall", "MeetBall", "Sushi", "Sausage", "Vegetable", "Crab", "Gel", "Any")
# The keepers' portraits, named by their NPC keys.
NPC_PORTRAITS = ("NPC_Captain", "NPC_Merchant")
QUALITIES = 5


def hue_disc(r, g, b, mark=None):
    def px(x, y):
        dx, dy = x - 23.5, y - 23.5
        d = dx * dx + dy * dy
        if d > 22 * 22:
            return (0, 0, 0, 0)
        if d > 19 * 19:
            return (255, 255, 255, 230)
        if mark and abs(dx) < 6 and abs(dy) < 6:
            return (255, 255, 255, 255)
        return (r, g, b, 255)
    return px


def portrait_art(skin, coat):
    def px(x, y):
        dx, dy = x - 47.5, y - 36
        if dx * dx + dy * dy < 24 * 24:
            return (*skin, 255)
        if y > 64 and abs(x - 47.5) < 40 - (y - 64) * 0.1:
            return (*coat, 255)
        return (0, 0, 0, 0)
    return px


def ok_mark_art(x, y):
    """A green tick on a light disc."""
    dx, dy = x - 15.5, y - 15.5
    if dx * dx + dy * dy > 15 * 15:
        return (0, 0, 0, 0)
    on_tick = (abs((y - 18) - (x - 8)) < 2.5 and 8 <= x <= 13) or (abs((y - 22) + (x - 13)) < 2.5 and 13 <= x <= 24)
    return (60, 200, 90, 255) if on_tick else (240, 250, 240, 255)


SPRITES = {
    "QuestDialogs/OkMark": (32, 32, ok_mark_art),
    "QuestDialogs/SlotNormal": (64, 64, lambda x, y: (70, 80, 110, 255)),
    "QuestDialogs/SlotFull": (64, 64, lambda x, y: (240, 190, 60, 255)),
}
for _i, _name in enumerate(CURRENCY_NAMES):
    SPRITES["Currency/" + _name] = (48, 48, hue_disc(40 + (_i * 53) % 200, 200 - (_i * 37) % 150, 90 + (_i * 71) % 160,
                                                     mark=_i == 0))
for _i, _name in enumerate(FOOD_NAMES):
    SPRITES["Food/" + _name] = (48, 48, hue_disc(230 - _i * 20, 120 + _i * 15, 60 + _i * 22))
SPRITES["Npc/NPC_Captain"] = (96, 128, portrait_art((240, 200, 160), (40, 70, 150)))
SPRITES["Npc/NPC_Merchant"] = (96, 128, portrait_art((220, 180, 140), (150, 60, 40)))


def rect(size, position=(0, 0), **extra):
    r = {"size": list(size), "position": list(position)}
    r.update(extra)
    return r


def label(name, size, position, text="", font_size=26, active=True, color=None, align="MiddleCenter", key=None):
    """A text label; its caption shows the client text `key`, or without
    one the text caption_keys.py lists for its path."""
    c = {"type": "Text", "text": text, "fontSize": font_size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    o = {"name": name, "rect": rect(size, position), "components": [c] + captions.binding(text, key)}
    if not active:
        o["active"] = False
    return o


def button(name, size, position, caption, color=BUTTON, active=True, key=None):
    o = {"name": name, "rect": rect(size, position),
         "components": [{"type": "Image", "color": color}, {"type": "Button"}, {"type": "NormalButtonClick"}],
         "children": [label("Label", size, (0, 0), caption, 26, key=key)]}
    if not active:
        o["active"] = False
    return o


def chest_slot(root, name, position):
    """A price or reward slot: the card goes under Holder, the count below."""
    path = root + "/" + name
    return {"name": name, "active": False, "rect": rect((96, 120), position),
            "components": [{"type": "ChestCardComponent", "CardHolder": path + "/Holder",
                            "CardNumText": path + "/Num", "NewImage": path + "/New"}],
            "children": [
                {"name": "Holder", "rect": rect((96, 96), (0, 10)), "components": []},
                label("Num", (96, 30), (0, -48), "", 22),
                {"name": "New", "rect": rect((40, 20), (32, 50)), "active": False,
                 "components": [{"type": "Image", "color": [0.95, 0.2, 0.2, 1]}],
                 "children": [label("Label", (40, 20), (0, 0), "NEW", 14)]},
            ]}


# A condition line ("GuiItems/QuestProgressItem") is its title over its bar,
# PROGRESS_LINE tall; the lines stand PROGRESS_PITCH apart, which leaves a
# gap between each bar and the next line's title.
PROGRESS_LINE = 54
PROGRESS_PITCH = 66


def progress_row(root, name, position):
    """One condition line's slot."""
    del root
    return {"name": name, "active": False, "rect": rect((560, PROGRESS_LINE), position), "components": []}


PRICE_SLOTS = 4
REWARD_SLOTS = 3
PROGRESS_ROWS = 3


def quest_detail_dialog():
    root = "QuestDetail"

    def ref(*parts):
        return "/".join((root,) + parts)

    component = {
        "type": "QuestDetailDialog",
        "QuestTypeText": ref("Type"), "TitleText": ref("Title"), "DescriptionText": ref("Description"),
        "RewardTitleText": ref("RewardTitle"), "TimeRestText": ref("TimeRest"),
        "MainButton": ref("MainButton"), "MainButtonText": ref("MainButton", "Label"),
        "AdsButtonNormal": ref("AdsButtonNormal"), "AdsButtonTextNormal": ref("AdsButtonNormal", "Label"),
        "AdsButtonAdditional": ref("AdsButtonAdditional"),
        "AdsButtonTextAdditional": ref("AdsButtonAdditional", "Label"),
        "DebugClaimButton": ref("DebugClaimButton"), "CloseButton": ref("CloseButton"),
        "WarningBG": ref("WarningBG"), "WarningText": ref("WarningBG", "Text"),
        "IconSpace": ref("IconSpace"),
        "ProgressItems": [ref("Progress", "Row%d" % i) for i in range(PROGRESS_ROWS)],
        "PriceGroup": ref("Prices"), "PriceIcons": [ref("Prices", "Price%d" % i) for i in range(PRICE_SLOTS)],
        "ShopChest": ref("ShopChest"), "ShopDescriptionText": ref("ShopDescription"),
        "RewardGroup": ref("Rewards"), "RewardIcons": [ref("Rewards", "Reward%d" % i) for i in range(REWARD_SLOTS)],
    }
    chests = ["Chest/Quality%d_close" % q for q in range(1, QUALITIES + 1)]
    return {
        "name": root, "rect": rect((640, 1000)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((640, 1000)), "components": [{"type": "Image", "color": PANEL}]},
            label("Type", (560, 36), (0, 450), "", 22, color=[0.8, 0.85, 1, 1]),
            label("Title", (560, 56), (0, 405), "", 34),
            {"name": "IconSpace", "rect": rect((160, 200), (0, 280)), "components": []},
            {"name": "ShopChest", "rect": rect((144, 120), (0, 150)), "active": False,
             "components": [{"type": "Image", "sprite": chests[0], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": chests, "currentSprite": 0}]},
            label("Description", (560, 80), (0, 150), "", 22),
            label("ShopDescription", (560, 60), (0, 60), "", 22, active=False),
            label("TimeRest", (560, 30), (0, 95), "", 20, active=False, color=[1, 0.85, 0.4, 1]),
            # Between the time line (above y 80) and the reward title (below
            # y -113).
            {"name": "Progress", "rect": rect((560, PROGRESS_PITCH * (PROGRESS_ROWS - 1) + PROGRESS_LINE), (0, -17)),
             "components": [],
             "children": [progress_row(ref("Progress"), "Row%d" % i, (0, PROGRESS_PITCH * (1 - i)))
                          for i in range(PROGRESS_ROWS)]},
            {"name": "Prices", "rect": rect((560, 130), (0, 280)), "active": False, "components": [],
             "children": [chest_slot(ref("Prices"), "Price%d" % i, (-180 + 120 * i, 0)) for i in range(PRICE_SLOTS)]},
            label("RewardTitle", (560, 34), (0, -130), "Reward", 24, active=False),
            {"name": "Rewards", "rect": rect((560, 130), (0, -220)), "components": [],
             "children": [chest_slot(ref("Rewards"), "Reward%d" % i, (-120 + 120 * i, 0))
                          for i in range(REWARD_SLOTS)]},
            {"name": "WarningBG", "rect": rect((560, 40), (0, -310)), "active": False,
             "components": [{"type": "Image", "color": [0.6, 0.15, 0.15, 0.9]}],
             "children": [label("Text", (560, 40), (0, 0), "", 22)]},
            button("MainButton", (260, 80), (0, -390), "", active=False),
            button("AdsButtonNormal", (220, 80), (-130, -390), "No thanks", color=ALT_BUTTON, active=False),
            button("AdsButtonAdditional", (220, 80), (130, -390), "", active=False),
            button("DebugClaimButton", (120, 50), (240, 450), "Debug", color=[0.5, 0.2, 0.5, 1], active=False),
            button("CloseButton", (64, 64), (280, 470), "X", color=[0.7, 0.25, 0.25, 1]),
        ],
    }


# The site lists at most this many rows: the busiest sample site has three
# shop items and two quests on its main page, and the offers page may hold
# the four offers; room is left for a site that gains a few. The rows that do
# not fit the window scroll.
QUEST_ROWS = 8
QUEST_ROW_GAP = 10
INVENTORY_SLOTS = 3


def quest_row(root, name, position):
    """One quest row's slot."""
    del root
    return {"name": name, "active": False, "rect": rect((600, 110), position), "components": []}


def inventory_tile(root, name, position):
    """One inventory tile's slot."""
    del root
    return {"name": name, "active": False, "rect": rect((120, 60), position), "components": []}


# The currency icons by CurrencyTypes value: gold and diamonds are the
# icons every other window shows them with, the rest their own discs.
CURRENCY_SPRITES = ["UI/Icon_Gold" if n == "Gold" else "UI/Icon_Diamond" if n == "Diamond" else "Currency/" + n
                    for n in CURRENCY_NAMES]
SLOT_HEIGHT = 60


def banking_slot(root, name, position):
    """One banking currency: the open button (normal and full), the bar with
    its caption, the currency icon with its tip, the ready mark."""
    path = root + "/" + name
    currencies = CURRENCY_SPRITES
    return {"name": name, "rect": rect((260, SLOT_HEIGHT), position),
            "components": [{"type": "BankingCurrencyComponent", "BackGroundButton": path + "/Button",
                            "ProgressBar": path + "/Bar", "BarSlider": path + "/Bar/Fill",
                            "BarCaption": path + "/Bar/Caption", "CurrencyIcon": path + "/Icon",
                            "OkIcon": path + "/Ok"}],
            "children": [
                {"name": "Button", "rect": rect((260, SLOT_HEIGHT)), "active": False,
                 "components": [{"type": "Image", "sprite": "QuestDialogs/SlotNormal"},
                                {"type": "IndexedImage",
                                 "sprites": ["QuestDialogs/SlotNormal", "QuestDialogs/SlotFull"], "currentSprite": 0},
                                {"type": "Button"}, {"type": "NormalButtonClick"}]},
                # The bar lies over the open button: taps go through it.
                {"name": "Bar", "rect": rect((170, 26), (30, 0)),
                 "components": [{"type": "Image", "color": [0.15, 0.15, 0.2, 1], "raycastTarget": False},
                                {"type": "ProgressBarComponent"}],
                 "children": [
                     {"name": "Fill", "rect": rect((170, 26)),
                      "components": [{"type": "Image", "color": [0.95, 0.75, 0.2, 1], "imageType": "Filled",
                                      "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]},
                     label("Caption", (170, 26), (0, 0), "", 20)]},
                {"name": "Icon", "rect": rect((48, 48), (-95, 0)),
                 "components": [{"type": "Image", "sprite": currencies[3]},
                                {"type": "IndexedImage", "sprites": currencies, "currentSprite": 3},
                                {"type": "TooltipTrigger"}]},
                {"name": "Ok", "rect": rect((32, 32), (110, 22)), "active": False,
                 "components": [{"type": "Image", "sprite": "QuestDialogs/OkMark", "raycastTarget": False}]},
            ]}


def site_dialog():
    root = "Site"

    def ref(*parts):
        return "/".join((root,) + parts)

    foods = ["Food/" + n for n in FOOD_NAMES]
    portraits = ["Npc/" + n for n in NPC_PORTRAITS]
    component = {
        "type": "SiteDialog",
        "CloseButton": ref("CloseButton"), "SiteNpc": ref("Npc"), "SiteNpcName": ref("NpcName"),
        "IslandTitleText": ref("Title"),
        "BankingChestTitleText": ref("Banking", "Title"), "BankingGroup": ref("Banking"),
        "BankingChestPreviewButton": ref("Banking", "Preview"), "BankingFavFoodIcon": ref("Banking", "Food"),
        "BankingCurrency1": ref("Banking", "Slot1"), "BankingCurrency2": ref("Banking", "Slot2"),
        "QuestMainToggle": ref("MainTab"), "QuestTimeLimitedToggle": ref("OfferTab"),
        "QuestItems": [ref("Quests", "Rows", "Row%d" % i) for i in range(QUEST_ROWS)],
        "InventoryItems": [ref("Inventory", "Item%d" % i) for i in range(INVENTORY_SLOTS)],
        "TimeRestText": ref("TimeRest"),
    }
    return {
        "name": root, "rect": rect((680, 1160)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
        "children": [
            {"name": "Panel", "rect": rect((680, 1160)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "Npc", "rect": rect((144, 192), (-240, 440)),
             "components": [{"type": "Image", "sprite": portraits[0], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": portraits, "currentSprite": 0}]},
            label("NpcName", (220, 40), (-240, 320), "", 24, color=[1, 0.95, 0.7, 1]),
            label("Title", (400, 60), (90, 500), "", 36),
            label("TimeRest", (400, 34), (90, 455), "", 22, active=False, color=[1, 0.85, 0.4, 1]),
            {"name": "Banking", "rect": rect((420, 230), (90, 330)), "components": [{"type": "Image", "color": ROW}],
             "children": [
                 label("Title", (400, 40), (0, 90), "", 24),
                 {"name": "Food", "rect": rect((48, 48), (-170, 40)),
                  "components": [{"type": "Image", "sprite": foods[1], "raycastTarget": False},
                                 {"type": "IndexedImage", "sprites": foods, "currentSprite": 1}]},
                 button("Preview", (150, 48), (120, 40), "Preview", color=TAB),
                 # Both slots inside the panel (230 high), below the food row.
                 banking_slot(ref("Banking"), "Slot1", (-60, -15)),
                 banking_slot(ref("Banking"), "Slot2", (-60, -80)),
             ]},
            button("MainTab", (200, 60), (-110, 170), "Quests", color=TAB),
            button("OfferTab", (200, 60), (110, 170), "Offers", color=TAB),
            # The rows stack from the top of their area, which the dialog
            # sizes to the rows shown; the area scrolls in the window's.
            {"name": "Quests", "rect": rect((600, 480), (0, -110)),
             "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                            {"type": "ScrollArea", "content": ref("Quests", "Rows"), "horizontal": False,
                             "movementType": "Clamped"}],
             "children": [{"name": "Rows", "rect": rect((600, 480), (0, 240), pivot=[0.5, 1]),
                           "components": [{"type": "LayoutGroup", "direction": "Vertical",
                                           "spacing": QUEST_ROW_GAP}],
                           "children": [quest_row(ref("Quests", "Rows"), "Row%d" % i, (0, 0))
                                        for i in range(QUEST_ROWS)]}]},
            {"name": "Inventory", "rect": rect((600, 70), (0, -440)), "components": [],
             "children": [inventory_tile(ref("Inventory"), "Item%d" % i, (-150 + 150 * i, 0))
                          for i in range(INVENTORY_SLOTS)]},
            button("CloseButton", (64, 64), (300, 540), "X", color=[0.7, 0.25, 0.25, 1]),
        ],
    }


PREVIEW_TILES = 6


def chest_preview_dialog():
    root = "SiteChestPreview"

    def ref(*parts):
        return "/".join((root,) + parts)

    foods = ["Food/" + n for n in FOOD_NAMES]
    # The card tile is wider than its slot: drawn smaller, three stand
    # side by side with room between them.
    tiles = [{"name": "Card%d" % i, "active": False,
              "rect": dict(rect((180, 240), (-200 + 200 * (i % 3), 60 - 260 * (i // 3))), scale=[0.7, 0.7, 1]),
              "components": []} for i in range(PREVIEW_TILES)]
    return {
        "name": root, "rect": rect((640, 760)),
        "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL},
                       {"type": "SiteChestPreviewDialog", "CloseButton": ref("CloseButton"), "Icon": ref("Food"),
                        "Cards": [ref("Cards", "Card%d" % i) for i in range(PREVIEW_TILES)]}],
        "children": [
            {"name": "Panel", "rect": rect((640, 760)), "components": [{"type": "Image", "color": PANEL}]},
            {"name": "Food", "rect": rect((64, 64), (0, 320)),
             "components": [{"type": "Image", "sprite": foods[7], "raycastTarget": False},
                            {"type": "IndexedImage", "sprites": foods, "currentSprite": 7}]},
            {"name": "Cards", "rect": rect((600, 560), (0, -40)), "components": [], "children": tiles},
            button("CloseButton", (64, 64), (280, 340), "X", color=[0.7, 0.25, 0.25, 1]),
        ],
    }


TEMPLATES = {
    "Dialogs/QuestDetail": quest_detail_dialog(),
    "Dialogs/Site": site_dialog(),
    "Dialogs/SiteChestPreview": chest_preview_dialog(),
}
