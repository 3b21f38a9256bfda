"""The guild page for the mainui pack: the page's two views (the navigation
view of a player without a guild, the main view of the player's guild) and
the locked-page text, placed at the strip's guild position, and the row
templates "GuiItems/GuildBrief", "GuiItems/GuildMsgChat",
"GuiItems/GuildMsgNotice", "GuiItems/GuildMsgReplay" and
"GuiItems/GuildMsgCardRequest". The replay row embeds the recorded-battle
row of the TV tab. Standard library only.

References inside a template are paths from the template's own root object.
Layout is for the 720 x 1280 reference canvas.
"""
import card_items
import math
import guild_adventure_items
import guild_windows
import tab_items
import os
import sys
from tab_items import fitted
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

ROW = [0.13, 0.12, 0.2, 0.92]
PANEL = [0.1, 0.09, 0.16, 0.85]
BUTTON = [0.3, 0.55, 0.85, 1]
SELF_COLOUR = [1, 0.85, 0.35, 1]
BAR_BACK = [0.15, 0.15, 0.2, 1]
# Dark enough for its white caption to read (4.5:1), pressed or greyed too.
SUPPLY_BUTTON = [0.12, 0.42, 0.16, 1]
DIGITS = card_items.DIGITS

# The row heights; the board stacks its rows by their rectangles.
CHAT_HEIGHT = 80
NOTICE_HEIGHT = 80
REPLAY_HEIGHT = 188
REQUEST_HEIGHT = 130
# The page shows y 420 to -400 between the header and the navigation bar:
# the title at its top, the views below it, moved down by VIEWS_Y, and the
# board at their foot, ending above the bar.
VIEWS_Y = -45
BOARD_HEIGHT = 300
BOARD_Y = -198
# The board's scrolling rows take its height below the Chat button's strip.
BOARD_ROWS_HEIGHT = BOARD_HEIGHT - 52
# The smallest text a player reads, in pixels at the 720 x 1280 reference.
READABLE_PX = 16
# The least height (and width) of anything a player taps, in pixels at the
# 720 x 1280 reference: a fingertip's.
TAP_PX = 44
# The bars' kinds in the main view's order.
BARS = ["ProgressChallenge", "ProgressResIsland", "ProgressAdventure", "ProgressOfferQuest"]


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def text(value, size, colour=None, align="MiddleLeft"):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if colour:
        c["color"] = colour
    return c


def image(colour, raycast=False, **extra):
    c = {"type": "Image", "color": colour, "raycastTarget": raycast}
    c.update(extra)
    return c


def node(name, size, position, components=(), children=(), active=True):
    n = {"name": name, "rect": rect(size, position), "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def button(name, size, position, caption, colour=BUTTON, active=True, caption_size=20, bind=False, key=None):
    """A button; its caption shows the client text `key`, or without one
    the text caption_keys.py lists for its path; with bind and no key, the
    one its code hands over."""
    caption_components = [text(caption, caption_size, align="MiddleCenter")]
    if bind and key is None:
        caption_components.append({"type": "TextBindComponent"})
    else:
        caption_components += captions.binding(caption, key)
    return node(name, size, position, [image(colour, raycast=True), {"type": "Button"}],
                [node("Caption", size, (0, 0), caption_components)], active)


def bar(root, name, size, position, fill):
    """A progress bar with its fill and caption; `root` is the bar's path."""
    return node(name, size, position,
                [image(BAR_BACK), {"type": "ProgressBarComponent"},
                 {"type": "ProgressBarParts", "Slider": root + "/Fill", "PercentTxt": root + "/Caption"}],
                [node("Fill", size, (0, 0), [image(fill, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
                 node("Caption", size, (0, 0), [text("", 16, align="MiddleCenter")])])


def digits(root, name, size, position, align="Center"):
    return node(name, size, position,
                [dict({"type": "DigiImageGroup", "ImageSample": root + "/" + name + "/Glyph", "Width": 18,
                       "AlignMode": align}, **DIGITS)],
                [node("Glyph", (18, 27), (0, 0), [image([1, 1, 1, 1])], active=False)])


def rebase(obj, old, new):
    """A copy of a template's object whose references start at `new`
    instead of `old`; object names are left alone."""
    if isinstance(obj, str):
        return new + obj[len(old):] if obj == old or obj.startswith(old + "/") else obj
    if isinstance(obj, list):
        return [rebase(v, old, new) for v in obj]
    if isinstance(obj, dict):
        return {k: (v if k == "name" else rebase(v, old, new)) for k, v in obj.items()}
    return obj


# ---- rows ------------------------------------------------------------------------------


def brief_row(root, name, position=(0, 0), size=(640, 46)):
    """A guild brief: flag, name, member count and the detail button; `root`
    is the row's own path."""
    return node(name, size, position,
                [image(ROW), {"type": "Gui_GuildBriefItemBehavior", "TextGuildName": root + "/Name",
                              "TextMemberCount": root + "/Count", "DetailButton": root + "/Detail",
                              "FlagIcon": root + "/Flag"}],
                [node("Flag", (36, 36), (-size[0] / 2 + 26, 0),
                      [image([1, 1, 1, 1]),
                       # The guild's own flag by its key; the generic icon stands for a key no sprite has.
                       {"type": "IndexedImage", "sprites": ["MainUI/Guild"] + guild_windows.guild_dialogs.FLAG_SPRITES,
                        "currentSprite": 0}]),
                 node("Name", (360, 36), (-60, 0), [fitted(text("", 24))]),
                 node("Count", (100, 36), (170, 0), [text("", 20, [0.8, 0.85, 0.95, 1], "MiddleCenter")]),
                 button("Detail", (90, TAP_PX), (size[0] / 2 - 55, 0), "Detail")])


def name_button(size, position):
    """The sender's name, which a tap opens the sender's card from: its own
    text takes the tap, over a fingertip's height."""
    label = fitted(text("", 20, [1, 1, 1, 1]))
    label["raycastTarget"] = True
    return node("PlayerName", (size[0], max(size[1], TAP_PX)), position, [label, {"type": "Button"}])


def sender(root):
    return [name_button((300, 26), (-180, 18)),
            node("TimeText", (160, 24), (250, 22), [text("", 16, [0.7, 0.75, 0.85, 1], "MiddleRight")])]


def chat_row():
    r = "GuildMsgChat"
    return node(r, (680, CHAT_HEIGHT), (0, 0),
                [image(ROW), {"type": "Gui_GuildMsgItem_ChatBehavior", "PlayerName": r + "/PlayerName",
                              "SelfPlayerColor": SELF_COLOUR, "Message": r + "/Message", "TimeText": r + "/TimeText",
                              "RemoveButton": r + "/RemoveButton"}],
                sender(r) + [node("Message", (560, 36), (-50, -14), [fitted(text("", 22))]),
                             button("RemoveButton", (80, TAP_PX), (290, -16), "Undo", active=False)])


def notice_row():
    r = "GuildMsgNotice"
    return node(r, (680, NOTICE_HEIGHT), (0, 0),
                [image([0.2, 0.16, 0.1, 0.92]), {"type": "Gui_GuildMsgItem_NoticeBehavior", "Title": r + "/Title",
                                                 "Message": r + "/Message", "TimeText": r + "/TimeText"}],
                [node("Title", (420, 26), (-120, 22), [text("", 22, [1, 0.85, 0.4, 1])]),
                 node("TimeText", (160, 24), (250, 22), [text("", 16, [0.7, 0.75, 0.85, 1], "MiddleRight")]),
                 node("Message", (640, 36), (0, -14), [text("", 20)])])


def replay_row():
    r = "GuildMsgReplay"
    tv = rebase(tab_items.tv_row(), "SlotBattleTV", r + "/SlotBattleTV")
    # The TV tab's row itself, its buttons a fingertip high as there.
    tv["rect"] = rect((680, tab_items.TV_ROW_HEIGHT), (0, -REPLAY_HEIGHT / 2 + tab_items.TV_ROW_HEIGHT / 2))
    return node(r, (680, REPLAY_HEIGHT), (0, 0),
                [image(ROW), {"type": "Gui_GuildMsgItem_ReplayBehavior", "PlayerName": r + "/PlayerName",
                              "SelfPlayerColor": SELF_COLOUR, "TimeText": r + "/TimeText",
                              "RemoveButton": r + "/RemoveButton", "TV": r + "/SlotBattleTV"}],
                # The head's strip above the recorded battle holds a tap's height.
                [name_button((300, 26), (-180, REPLAY_HEIGHT / 2 - 23)),
                 node("TimeText", (160, 24), (170, REPLAY_HEIGHT / 2 - 23),
                      [text("", 16, [0.7, 0.75, 0.85, 1], "MiddleRight")]),
                 button("RemoveButton", (80, TAP_PX), (295, REPLAY_HEIGHT / 2 - 23), "Undo", active=False), tv])


def card_request_row():
    r = "GuildMsgCardRequest"
    return node(r, (680, REQUEST_HEIGHT), (0, 0),
                [image([0.12, 0.18, 0.14, 0.92]),
                 {"type": "Gui_GuildMsgItem_CardRequestBehavior", "PlayerName": r + "/PlayerName",
                  "SelfPlayerColor": SELF_COLOUR, "TimeText": r + "/TimeText", "CardSpace": r + "/CardSpace",
                  "Message": r + "/Message", "Progress": r + "/Progress", "SupplyGroup": r + "/SupplyGroup",
                  "SupplyButton": r + "/SupplyGroup/SupplyButton", "RewardText": r + "/SupplyGroup/RewardText"}],
                [node("CardSpace", (64, 84), (-295, -6), [image([0.2, 0.2, 0.25, 1])]),
                 name_button((260, 26), (-115, 40)),
                 node("TimeText", (160, 24), (250, 44), [text("", 16, [0.7, 0.75, 0.85, 1], "MiddleRight")]),
                 node("Message", (400, 28), (-45, 10), [text("", 20)]),
                 bar(r + "/Progress", "Progress", (300, 22), (-95, -28), [0.4, 0.85, 0.5, 1]),
                 node("SupplyGroup", (180, 90), (240, -22), [],
                      [button("SupplyButton", (140, TAP_PX), (0, 8), "Give", colour=SUPPLY_BUTTON,
                              key="ButtonText_Supply"),
                       node("RewardText", (140, 24), (0, -28), [text("", 18, [0.6, 0.9, 1, 1], "MiddleCenter")])],
                      active=False)])


def top_anchored(row):
    """A board row held to the top of the board's row space: the board
    places its rows before it grows the space to hold them, so a row
    anchored to the space's middle would slide down as the space grows,
    and the last one out of reach."""
    row["rect"]["anchorMin"] = [0.5, 1]
    row["rect"]["anchorMax"] = [0.5, 1]
    return row


TEMPLATES = {
    "GuiItems/GuildBrief": brief_row("GuildBrief", "GuildBrief"),
    "GuiItems/GuildMsgChat": top_anchored(chat_row()),
    "GuiItems/GuildMsgNotice": top_anchored(notice_row()),
    "GuiItems/GuildMsgReplay": top_anchored(replay_row()),
    "GuiItems/GuildMsgCardRequest": top_anchored(card_request_row()),
}


# ---- the page --------------------------------------------------------------------------


def reward_bar(root, name, y):
    return node(name, (640, 44), (0, y),
                [image(PANEL), {"type": "Gui_GuildRewardProgressBehavior", "TextName": root + "/TextName",
                                "TextClaimNotice": root + "/TextClaimNotice", "Progress": root + "/Progress",
                                "OkIcon": root + "/OkIcon", "ClaimButton": root + "/ClaimButton",
                                "ChestPreviewButton": root + "/ChestPreviewButton"}],
                [node("TextName", (150, 40), (-235, 0), [text("", 20)]),
                 bar(root + "/Progress", "Progress", (300, 24), (0, 0), [0.95, 0.7, 0.25, 1]),
                 node("TextClaimNotice", (300, 24), (0, 0), [text("Claimed this week", 16, align="MiddleCenter")],
                      active=False),
                 node("OkIcon", (28, 28), (170, 0), [image([0.3, 0.85, 0.4, 1])], active=False),
                 button("ClaimButton", (80, TAP_PX), (225, 0), "Claim", colour=[0.85, 0.55, 0.2, 1], active=False),
                 button("ChestPreviewButton", (TAP_PX, TAP_PX), (294, 0), "?", colour=[0.45, 0.35, 0.6, 1])])


def adventure(path):
    """The guild adventure's panel, drawn smaller between the reward bars
    and the message board."""
    panel = guild_adventure_items.adventure_panel(path)
    panel["rect"]["position"] = [0, 36]
    panel["rect"]["scale"] = [0.62, 0.62, 1]
    # As wide as the bars above once drawn smaller: the panel and its two
    # groups widen, and their widgets spread out with them.
    spread = 640 / 0.62 / panel["rect"]["size"][0]

    def widen(n):
        n["rect"]["size"][0] *= spread
        for child in n["children"]:
            child["rect"]["position"][0] *= spread
            if child["name"] in ("PrepareGroup", "AdventureGroup"):
                widen(child)

    widen(panel)
    # Drawn smaller, the panel's own sizes would read below the smallest
    # text a player reads (16 px at the 720 x 1280 reference): each of its
    # texts is lifted to that once scaled, and its box to hold the line.
    scale = panel["rect"]["scale"][0]
    floor = math.ceil(READABLE_PX / scale)

    def lift(n):
        for c in n.get("components", []):
            if c.get("type") == "Text" and c["fontSize"] < floor:
                c["fontSize"] = floor
                if "anchorMin" not in n["rect"]:
                    n["rect"]["size"][1] = max(n["rect"]["size"][1], floor + 4)
        for child in n.get("children", []):
            lift(child)

    lift(panel)
    return panel


def main_view(root):
    bars = [reward_bar(root + "/" + b, b, 275 - 46 * i) for i, b in enumerate(BARS)]
    board = root + "/Message"
    behaviour = {"type": "Gui_GuildMainBehavior", "Brief": root + "/Brief", "TimeRestText": root + "/TimeRestText",
                 "GuildLevelNum": root + "/Level/Num", "GuildExpProgress": root + "/Level/Exp",
                 "Adventure": root + "/Adventure", "Message": board}
    behaviour.update({b: root + "/" + b for b in BARS})
    return node("GuildMain", (720, 1000), (0, VIEWS_Y), [behaviour], [
        brief_row(root + "/Brief", "Brief", (0, 390), (640, 48)),
        node("Level", (640, 32), (0, 350), [], [
            # The caption ends where the digits start, whatever its
            # language's width ("Lv", "等级"), so a level reads "Lv 12".
            node("Caption", (60, 30), (-290, 0), [text("Lv", 22, align="MiddleRight")]),
            digits(root + "/Level", "Num", (60, 30), (-230, 0), align="Left"),
            bar(root + "/Level/Exp", "Exp", (440, 24), (80, 0), [0.4, 0.8, 1, 1])]),
        node("TimeRestText", (640, 26), (0, 318), [text("", 20, [1, 0.85, 0.4, 1], "MiddleCenter")]),
    ] + bars + [
        adventure(root + "/Adventure"),
        node("Message", (700, BOARD_HEIGHT), (0, BOARD_Y),
             [image([0.07, 0.07, 0.12, 0.9], raycast=True),
              {"type": "Gui_GuildMessageBehavior", "AddChatButton": board + "/AddChatButton",
               "ItemSpace": board + "/Rows/ItemSpace", "ChatItemType": "GuiItems/GuildMsgChat",
               "NoticeItemType": "GuiItems/GuildMsgNotice", "ReplayItemType": "GuiItems/GuildMsgReplay",
               "CardRequestItemType": "GuiItems/GuildMsgCardRequest"}],
             [button("AddChatButton", (110, TAP_PX), (285, BOARD_HEIGHT / 2 - 4 - TAP_PX / 2), "Chat"),
              # The rows scroll in their own area below the Chat button and
              # are cut at its edges: the button never covers a row, and a
              # long list never runs under the navigation bar.
              node("Rows", (700, BOARD_ROWS_HEIGHT), (0, (BOARD_ROWS_HEIGHT - BOARD_HEIGHT) / 2),
                   [image([0, 0, 0, 0], raycast=True),
                    {"type": "ScrollArea", "content": board + "/Rows/ItemSpace", "horizontal": False,
                     "movementType": "Clamped"}],
                   [dict(node("ItemSpace", (680, 0), (0, 0)),
                         rect=dict(rect((680, 0), (0, BOARD_ROWS_HEIGHT / 2)), pivot=[0.5, 1]))])]),
    ])


def navi_view(root):
    """The search row sits where the guild's brief does, clear of the
    header, under the page's title."""
    return node("GuildNavi", (720, 1000), (0, VIEWS_Y),
                [{"type": "Gui_GuildNaviBehavior", "ButtonCreateGuild": root + "/ButtonCreateGuild",
                  "InputSearch": root + "/InputSearch", "ButtonSearch": root + "/ButtonSearch",
                  "TextSearchResult": root + "/TextSearchResult", "GuildBriefItemPrefab": "GuiItems/GuildBrief",
                  "GuildBriefItemSpace": root + "/GuildBriefItemSpace"}],
                [button("ButtonCreateGuild", (150, 50), (-240, 385), "Create", colour=[0.3, 0.65, 0.3, 1]),
                 node("InputSearch", (300, 50), (20, 385),
                      [image([1, 1, 1, 0.9], raycast=True),
                       {"type": "InputField", "characterLimit": 32, "textComponent": root + "/InputSearch/Text"}],
                      [node("Text", (290, 46), (0, 0), [text("", 24, [0.1, 0.1, 0.1, 1])])]),
                 button("ButtonSearch", (110, 50), (260, 385), "Search"),
                 node("TextSearchResult", (640, 36), (0, 330), [text("Recommended guilds", 24, align="MiddleCenter")],
                      active=False),
                 node("GuildBriefItemSpace", (640, 0), (0, 285))])


def guild_page(page):
    """The guild page's behaviour components and children; `page` is the
    page object's path with a trailing slash."""
    behaviour = {"type": "Gui_PageGuildBehavior", "GuildNavi": page + "GuildNavi", "GuildMain": page + "GuildMain",
                 "TextNotOpened": page + "NotOpened"}
    children = [
        node("Title", (600, 44), (0, 395), [text("Guild", 36, align="MiddleCenter")]),
        navi_view(page + "GuildNavi"),
        main_view(page + "GuildMain"),
        node("NotOpened", (600, 80), (0, 0), [text("", 30, align="MiddleCenter")], active=False),
    ]
    return [behaviour], children
