"""The home page's tab lists for the main screen's pack: the row templates
"GuiItems/SlotBattleHistory", "GuiItems/SlotBattleTV" and
"GuiItems/TVPetCard", the glyphs and marks they draw with, and the home
page's holders of the lists ("SeasonStates", "BattleStates",
"TVBattleStates", "MailStates", "CatSlots").

The generator hands `extend` its files, the scene's path and its PNG writer;
standard library only. References inside a template are paths from the
template's own root object, as the scene loader resolves them."""
import json
import math
import os
import sys
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

WHITE = "MainUI/White"
ROW = [0.1, 0.12, 0.2, 0.92]
BUTTON = [0.28, 0.42, 0.7, 1]
CLEAR = (0, 0, 0, 0)
INK = (255, 255, 255, 255)

# Glyphs beside the generator's ten digits: the sign of a change, the
# slash of "v/max" and the colon of a time.
GLYPHS = {"Plus": "+", "Minus": "-", "Slash": "/", "Colon": ":"}


def glyph(ch):
    w, h = 16, 24

    def pixel(x, y):
        lit = False
        if ch in "+-" and h // 2 - 1 <= y < h // 2 + 2 and 2 <= x < w - 2:
            lit = True
        if ch == "+" and 6 <= x < 10 and 5 <= y < h - 5:
            lit = True
        if ch == "/" and abs((w - 1 - x) * h - y * w) < 2 * w:
            lit = True
        if ch == ":" and 6 <= x < 10 and (6 <= y < 10 or 14 <= y < 18):
            lit = True
        return INK if lit else CLEAR
    return w, h, pixel


def in_star(u, v):
    # A five-pointed star with its point up, radius 1: inside when the point
    # is inside the outline of five points and five inner corners.
    outline = []
    for i in range(10):
        r = 0.98 if i % 2 == 0 else 0.42
        a = math.pi / 2 + i * math.pi / 5
        outline.append((r * math.cos(a), -r * math.sin(a)))
    inside = False
    j = len(outline) - 1
    for i, (xi, yi) in enumerate(outline):
        xj, yj = outline[j]
        if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star(filled):
    s = 32

    def pixel(x, y):
        u, v = (2 * x + 1) / s - 1, (2 * y + 1) / s - 1
        if not in_star(u, v):
            return CLEAR
        return (255, 214, 64, 255) if filled else (90, 90, 110, 255)
    return s, s, pixel


def star_row(count):
    # The battle row's stars: `count` lit stars of three, side by side.
    s = 32

    def pixel(x, y):
        i = x // s
        u, v = (2 * (x % s) + 1) / s - 1, (2 * y + 1) / s - 1
        if not in_star(u, v):
            return CLEAR
        return (255, 214, 64, 255) if i < count else (90, 90, 110, 160)
    return 3 * s, s, pixel


ART = {"MainUI/Digit" + k: ("glyph_" + k.lower() + ".png", glyph(c), 24) for k, c in GLYPHS.items()}
ART["MainUI/StarOff"] = ("star_off.png", star(False), 32)
ART["MainUI/StarOn"] = ("star_on.png", star(True), 32)
def advert_icon(s=24):
    # A rewarded advert: a red screen with a white play mark.
    def pixel(x, y):
        if not (1 <= x < s - 1 and 4 <= y < s - 4):
            return CLEAR
        u, v = (x + 0.5) / s, (y + 0.5) / s
        if 0.38 <= u <= 0.68 and abs(v - 0.5) <= (0.68 - u) * 0.75:
            return (255, 255, 255, 255)
        return (225, 60, 50, 255)
    return s, s, pixel


def pass_icon(s=24):
    # The season pass: a gold crown.
    def pixel(x, y):
        u, v = (x + 0.5) / s, (y + 0.5) / s
        if 0.62 <= v <= 0.82 and 0.12 <= u <= 0.88:
            return (240, 190, 40, 255)
        if 0.25 <= v < 0.62 and 0.12 <= u <= 0.88:
            # Three points rising from the band.
            for peak in (0.17, 0.5, 0.83):
                if abs(u - peak) <= (v - 0.25) * 0.55 + 0.03:
                    return (240, 190, 40, 255)
        return CLEAR
    return s, s, pixel


# How the extra track's reward is unlocked: index 0 by a rewarded advert,
# 1 by the season pass.
ART["MainUI/Advert"] = ("advert.png", advert_icon(), 24)
ART["MainUI/ExtraByPass"] = ("extra_by_pass.png", pass_icon(), 24)


# The halo behind a card reaches this far past it (units of the tile),
# little enough that the row's first card's halo, turned, stays on the
# screen; the card covers its inner part.
HALO_SIZE = 480
HALO_INNER = 380 / HALO_SIZE


def halo(s=96, rays=10):
    # A strengthened pet's halo, behind its card: warm rays from the card's
    # edge outwards, fading to nothing at the rim. The halo turns, so its
    # rays show it turning.
    def pixel(x, y):
        dx, dy = (x + 0.5) / s * 2 - 1, (y + 0.5) / s * 2 - 1
        r = math.hypot(dx, dy)
        if r >= 1 or r < HALO_INNER:
            return CLEAR
        ray = 0.5 + 0.5 * math.cos(rays * math.atan2(dy, dx))
        fade = (1 - r) / (1 - HALO_INNER)
        alpha = int(255 * fade * (0.45 + 0.55 * ray))
        return (255, 225, 120, alpha) if alpha > 0 else CLEAR
    return s, s, pixel


ART["MainUI/Halo"] = ("halo.png", halo(), 96)


def season_chest(s=72):
    # The season chest beside the item that opens it: a wooden chest with a
    # rounded lid, gold bands and a lock.
    wood, lid, band, lock = (150, 95, 50, 255), (180, 120, 62, 255), (240, 200, 70, 255), (90, 60, 30, 255)

    def pixel(x, y):
        u, v = (2 * x + 1) / s - 1, (2 * y + 1) / s - 1  # v grows downwards
        if abs(u) > 0.86 or v > 0.72 or v < -0.62:
            return CLEAR
        if v < -0.1:
            # The lid's curve: a half ellipse over the body.
            if (u / 0.86) ** 2 + ((v + 0.1) / 0.52) ** 2 > 1:
                return CLEAR
        if abs(u) <= 0.13 and -0.24 <= v <= 0.16:
            return lock if abs(u) <= 0.05 and -0.08 <= v <= 0.08 else band
        if abs(v + 0.06) <= 0.06 or abs(abs(u) - 0.55) <= 0.07 or abs(u) >= 0.78:
            return band
        return lid if v < -0.1 else wood
    return s, s, pixel


ART["MainUI/SeasonChest"] = ("season_chest.png", season_chest(), 72)
STAR_ROWS = ["MainUI/Stars%d" % n for n in (1, 2, 3)]
for n, name in enumerate(STAR_ROWS, 1):
    ART[name] = ("stars_%d.png" % n, star_row(n), 32)


def digits(sample, align="Left"):
    d = {"type": "DigiImageGroup", "ImageSample": sample, "Width": 14, "AlignMode": align}
    d.update({"Number" + c: "MainUI/Digit" + c for c in "0123456789"})
    d.update({"Symbol" + k: "MainUI/Digit" + k for k in GLYPHS})
    return d


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def text(value, size, color=None, align="MiddleLeft"):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


# The least height (and width) of anything a player taps, in pixels at the
# 720x1280 reference (the home page's units): a fingertip's.
TAP_PX = 44

# The smallest size a text may shrink to, in units of the 720x1280
# reference: below it a text is hard to read.
FIT_MIN_SIZE = 16


def fitted(component, minimum=FIT_MIN_SIZE):
    """A text with no length a layout can plan for (another player's name, a
    typed line): on one line, shrunk down to `minimum` when it is too wide,
    then cut with an ellipsis."""
    component.update({"horizontalOverflow": "Overflow", "verticalOverflow": "Truncate",
                      "resizeTextForBestFit": True, "resizeTextMinSize": min(minimum, component["fontSize"])})
    return component


def image(sprite=WHITE, color=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def node(name, size, position, components=(), children=(), active=True):
    n = {"name": name, "rect": rect(size, position), "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def button(name, size, position, caption, color=BUTTON, active=True, key=None):
    """A button; its caption shows the client text `key`, or the one whose
    English it is."""
    return node(name, size, position, [image(color=color, raycast=True), {"type": "Button"}],
                [node("Caption", size, (0, 0), [text(caption, 20, align="MiddleCenter")] +
                      captions.binding(caption, key))], active)


def claim_button(name, size, position):
    """A level's claim: the button's own picture is the glow the level
    blinks white over the reward, so the caption stands on a plate of its
    own inside it, readable at every step of the blink."""
    plate = (size[0] - 12, size[1] - 8)
    return node(name, size, position, [image(color=[1, 1, 1, 1], raycast=True), {"type": "Button"}],
                [node("Plate", plate, (0, 0), [image(color=[0.16, 0.3, 0.62, 1])],
                      [node("Caption", plate, (0, 0), [text("Claim", 18, align="MiddleCenter")] +
                            captions.binding("Claim", "ButtonText_Claim"))])], active=False)


def glyph_sample(root):
    return node("Glyph", (14, 20), (0, 0), [image("MainUI/Digit0")], active=False), root + "/Glyph"


# The battle row's height: the list steps 115 from row to row, so two
# fingertip-high buttons stack at the row's right end and the third stands
# beside the lower one.
BATTLE_ROW_HEIGHT = 108


def battle_row():
    r = "SlotBattleHistory"
    sample, path = glyph_sample(r)

    def change(name, digits_name, x, sprite):
        return node(name, (26, 26), (x, -30), [image(sprite)],
                    [node(digits_name, (80, 22), (20, 0), [digits(path)])])
    children = [
        sample,
        node("Title", (300, 30), (-100, 30), [text("", 24, [1, 0.95, 0.8, 1])]),
        node("Name", (300, 26), (-100, 0), [fitted(text("", 18))]),
        node("Time", (160, 22), (130, 32), [text("", 16, [0.75, 0.8, 0.9, 1])]),
        node("Level", (60, 22), (-300, 30), [digits(path)]),
        node("RankNum", (60, 22), (-300, 0), [digits(path)]),
        change("GoldIcon", "GoldIncrementNum", -270, "MainUI/Gold"),
        change("GetRank", "RankIncrementNum", -150, "Rank/1"),
        change("DiamondIcon", "DiamondIncrementNum", -30, "MainUI/Diamond"),
        node("TowerIconGroup", (26, 26), (90, -30), [image("Island/Tower")],
             [node("TowerCount", (60, 22), (20, 0), [digits(path)])]),
        node("Star", (78, 26), (200, 6), [image(STAR_ROWS[0]),
                                           {"type": "IndexedImage", "sprites": STAR_ROWS, "currentSprite": 0}]),
        node("Hotpot", (30, 30), (160, -30), [image(color=[0.9, 0.5, 0.2, 1])], active=False),
        node("HotpotType", (20, 20), (185, -30), [image(), {"type": "IndexedImage", "sprites": [WHITE] * 8}],
             active=False),
        # The three buttons at the right end, each a fingertip high, none over
        # another nor over the star row, the time or the tower count.
        node("RevengeBtn", (90, TAP_PX), (290, 25), [{"type": "Button"}],
             [button("RevengeButton", (90, TAP_PX), (0, 0), "Revenge")],
             active=False),
        button("CharacterInfoBtn", (60, 60), (-300, 15), "", color=[0, 0, 0, 0.01]),
        button("ReplayButton", (90, TAP_PX), (290, -31), "Replay"),
        button("ShareButton", (90, TAP_PX), (190, -31), "Share", active=False),
    ]
    refs = {k: r + "/" + k for k in ["Title", "Name", "Time", "Level", "RankNum", "GoldIcon", "GetRank", "DiamondIcon",
                                     "TowerIconGroup", "Star", "Hotpot", "HotpotType", "RevengeBtn",
                                     "CharacterInfoBtn", "ReplayButton", "ShareButton"]}
    refs.update({"GoldIncrementNum": r + "/GoldIcon/GoldIncrementNum", "RankIncrementNum": r + "/GetRank/RankIncrementNum",
                 "DiamondIncrementNum": r + "/DiamondIcon/DiamondIncrementNum",
                 "TowerCount": r + "/TowerIconGroup/TowerCount", "RevengeButton": r + "/RevengeBtn/RevengeButton"})
    behaviour = dict({"type": "Gui_Item_BattleBehavior"}, **refs)
    return node(r, (680, BATTLE_ROW_HEIGHT), (0, 0), [image(color=ROW), behaviour], children)


# The recorded battle's row height, and the middle of a fingertip's strip
# along its top and bottom edges.
TV_ROW_HEIGHT = 140
TV_EDGE_Y = TV_ROW_HEIGHT // 2 - TAP_PX // 2
TV_PROFESSION_PX = 36


def tv_row():
    r = "SlotBattleTV"
    sample, path = glyph_sample(r)
    children = [
        sample,
        # The names stand between the levels at the ends and the time in the
        # middle, each clear of both. A level's digits run inwards from its
        # group's middle, so each group sits near the row's edge and its
        # name stops short of where three digits reach.
        node("TitleL", (190, 28), (-175, 50), [fitted(text("", 22, [0.7, 0.9, 1, 1]))]),
        node("TitleR", (190, 28), (175, 50), [fitted(text("", 22, [1, 0.8, 0.7, 1], "MiddleRight"))]),
        # The names' and the foot's buttons are a fingertip high, from the
        # row's top and bottom edges inwards, clear of the cards in its middle.
        button("TitleLBtn", (190, TAP_PX), (-175, TV_EDGE_Y), "", color=[0, 0, 0, 0.01]),
        button("TitleRBtn", (190, TAP_PX), (175, TV_EDGE_Y), "", color=[0, 0, 0, 0.01]),
        node("LevelAttack", (60, 22), (-330, 50), [digits(path)]),
        node("LevelDefend", (60, 22), (330, 50), [digits(path, "Right")]),
        node("TowerIconGroup", (26, 26), (0, -50), [image("Island/Tower")],
             [node("TowerCount", (60, 22), (20, 0), [digits(path)])]),
        node("Time", (160, 22), (0, 50), [text("", 16, [0.75, 0.8, 0.9, 1], "MiddleCenter")]),
        # The cards keep their 400-unit size at the row's scale of 0.13 (52
        # units drawn); the groups place them by that unscaled size, so their
        # padding and spacing are negative: centres 56 apart, the first 26
        # from the left, all on the group's middle.
        node("CardGroupL", (300, 60), (-190, 0), [{"type": "LayoutGroup", "direction": "Horizontal", "spacing": -344,
                                                   "padding": [-174, 0, -170, 0]}]),
        node("CardGroupR", (300, 60), (230, 0), [{"type": "LayoutGroup", "direction": "Horizontal", "spacing": -344,
                                                  "padding": [-174, 0, -170, 0]}]),
        node("DefendStatus", (80, 24), (0, 10), [text("Defended", 18, align="MiddleCenter")], active=False),
        node("AttackStar", (78, 26), (0, 10), [image(STAR_ROWS[0])]),
        # The attacker's profession badge, large enough that its mark reads.
        node("AttackProfessionIcon", (TV_PROFESSION_PX, TV_PROFESSION_PX), (-318, -48),
             [image(), {"type": "IndexedImage", "sprites": ["MainUI/Profession%d" % i for i in range(6)]}]),
        button("ReplayButton", (90, TAP_PX), (260, -TV_EDGE_Y), "Replay"),
        button("ShareButton", (60, TAP_PX), (160, -TV_EDGE_Y), "Share", active=False),
    ]
    refs = {k: r + "/" + k for k in ["TitleL", "TitleR", "TitleLBtn", "TitleRBtn", "LevelAttack", "LevelDefend",
                                     "TowerIconGroup", "Time", "CardGroupL", "CardGroupR", "DefendStatus",
                                     "AttackStar", "AttackProfessionIcon", "ReplayButton", "ShareButton"]}
    refs["TowerCount"] = r + "/TowerIconGroup/TowerCount"
    behaviour = dict({"type": "Gui_Item_TVBattleBehavior", "Stars": ["MainUI/StarOff"] + STAR_ROWS}, **refs)
    return node(r, (680, TV_ROW_HEIGHT), (0, 0), [image(color=ROW), behaviour], children)


# The TV card's picture and the level badge under it share the tile's 400
# units: the badge is as high as its digits and a margin above and below
# them, a little above the tile's foot, and the picture takes the rest.
TV_LEVEL_DIGIT_W = 90
TV_LEVEL_DIGIT_H = 128
TV_LEVEL_MARGIN = 16
TV_LEVEL_H = TV_LEVEL_DIGIT_H + 2 * TV_LEVEL_MARGIN
TV_LEVEL_W = 2 * TV_LEVEL_DIGIT_W + 2 * TV_LEVEL_MARGIN
TV_FOOT_GAP = 12
TV_PICTURE_SCALE = (400 - TV_LEVEL_H - TV_FOOT_GAP) / 100


def tv_card():
    r = "TVPetCard"
    sample, path = glyph_sample(r)
    # The tile is drawn small (an eighth or less): its level digits are
    # drawn big, so they still read at the 16 pixels of the screen's other
    # digits (128 units at the row's scale of 0.13).
    sample["rect"]["size"] = [TV_LEVEL_DIGIT_W, TV_LEVEL_DIGIT_H]
    children = [
        sample,
        # Behind the card, so the pet is never under it.
        node("Light", (HALO_SIZE, HALO_SIZE), (0, 0), [image("MainUI/Halo"), {"type": "HaloEffect"}], active=False),
        node("Back", (400, 400), (0, 0), [image(color=[0.25, 0.25, 0.3, 1])]),
        # The pet card the factory makes is a hundred units wide: the holder
        # is that size, drawn TV_PICTURE_SCALE times over, from the tile's top
        # down to the level badge on its foot, so the digits lie clear of
        # the pet.
        dict(node("CardImage", (100, 100), (0, 200 - TV_PICTURE_SCALE * 50), [image(color=[0.25, 0.25, 0.3, 1])]),
             rect=dict(rect((100, 100), (0, 200 - TV_PICTURE_SCALE * 50)), scale=[TV_PICTURE_SCALE, TV_PICTURE_SCALE, 1])),
        # Dark under the white level digits, whatever the rarity's sprite.
        # The badge sits over the card's foot, clear of the profession mark
        # below the cards. A centred group lays its glyphs half a glyph left
        # of its middle, whatever their number: the digits stand half a
        # glyph right of the badge's middle, so one digit or two sit on it.
        node("LevelBg", (TV_LEVEL_W, TV_LEVEL_H), (0, -200 + TV_FOOT_GAP + TV_LEVEL_H / 2),
             [image(color=[0.12, 0.1, 0.14, 0.9])],
             [node("CardLevel", (2 * TV_LEVEL_DIGIT_W, TV_LEVEL_DIGIT_H), (TV_LEVEL_DIGIT_W / 2, 0),
                   [dict(digits(path, "Center"), Width=TV_LEVEL_DIGIT_W)])]),
        # Over the whole card: a tap opens the card's detail.
        node("MenuBtn", (400, 400), (0, 0), [image(color=[1, 1, 1, 0], raycast=True), {"type": "Toggle"}]),
    ]
    behaviour = {"type": "Gui_Item_TVCardBehavior", "CardImage": r + "/CardImage", "LevelBg": r + "/LevelBg",
                 "MenuBtn": r + "/MenuBtn",
                 "CardLevel": r + "/LevelBg/CardLevel", "Light": r + "/Light",
                 "RareBackgrounds": [WHITE] * 4, "RareStrengthens": [WHITE] * 4}
    return node(r, (400, 400), (0, 0), [behaviour], children)


TEMPLATES = {"GuiItems/SlotBattleHistory": battle_row(), "GuiItems/SlotBattleTV": tv_row(),
             "GuiItems/TVPetCard": tv_card()}


def mail_holder(page):
    m = page + "MailStates/"
    sample, path = glyph_sample(m + "MailItem")
    item = node("MailItem", (680, 140), (0, 0), [image(color=ROW), {
        "type": "Gui_Item_MailBehavior", "Title": m + "MailItem/Title", "Content": m + "MailItem/Content",
        "Time": m + "MailItem/Time", "GoldItem": m + "MailItem/GoldItem", "DiamondItem": m + "MailItem/DiamondItem",
        "GoldItemNum": m + "MailItem/GoldItem/Num", "DiamondItemNum": m + "MailItem/DiamondItem/Num",
        "GetButton": m + "MailItem/GetButton", "GetButtonText": m + "MailItem/GetButton/Caption"}], [
        sample,
        node("Title", (420, 30), (-100, 50), [text("", 24, [1, 0.95, 0.8, 1])]),
        # The text starts under the title and runs down, however many lines
        # a language takes: centred on its box it grew up over the title.
        node("Content", (420, 60), (-100, 2), [text("", 16, align="UpperLeft")]),
        node("Time", (200, 22), (220, 50), [text("", 16, [0.75, 0.8, 0.9, 1])]),
        node("GoldItem", (26, 26), (-300, -45), [image("MainUI/Gold")],
             [node("Num", (80, 22), (20, 0), [digits(path)])]),
        node("DiamondItem", (26, 26), (-180, -45), [image("MainUI/Diamond")],
             [node("Num", (80, 22), (20, 0), [digits(path)])]),
        node("GetButton", (110, TAP_PX), (260, -40), [image(color=BUTTON, raycast=True), {"type": "Button"}],
             [node("Caption", (110, TAP_PX), (0, 0), [text("Claim", 20, align="MiddleCenter"),
                                                  {"type": "TextBindComponent", "BindKey": "ClientText.ButtonText_Claim"}])]),
    ], active=False)
    return node("MailStates", (720, 0), LISTS_AT, [{"type": "Gui_Group_MailBehavior", "MailItem": m + "MailItem"}],
                [item], active=False)


# The lists sit under the home page's tabs, below the stoves and the
# hotpot slots: the page scrolls down to them.
LISTS_AT = (0, -352)


def holders(page):
    """The home page's holders of its lists, under its path `page` (ending in
    "/"). The battle history shows first; the other tabs wait hidden."""
    return [
        season_holder(page),
        node("BattleStates", (720, 0), LISTS_AT, [{"type": "Gui_Group_BattleStateBehavior"}]),
        node("TVBattleStates", (720, 0), LISTS_AT, [{"type": "Gui_Group_TVBattleBehavior"}], active=False),
        mail_holder(page),
        cat_slots(page),
    ]


def season_holder(page):
    """The season ladder: four level widgets a page, the paging buttons, the
    season pass and the chest."""
    h = page + "SeasonStates/"
    levels = []
    for i in range(4):
        w = h + "Level%d/" % i
        sample, path = glyph_sample(w[:-1])
        levels.append(node("Level%d" % i, (160, 260), (-255 + 170 * i, -420), [image(color=ROW), {
            "type": "Gui_Item_SeasonLevelRewardBehavior", "IconSpace": w + "IconSpace", "IconSpaceEx": w + "IconSpaceEx",
            "IconCount": w + "IconCount", "IconCountEx": w + "IconCountEx", "ExpProgress": w + "Exp",
            "LevelText": w + "LevelText", "BtnClaim": w + "BtnClaim", "BtnClaimEx": w + "BtnClaimEx",
            "ImgClaimed": w + "ImgClaimed", "ImgClaimedEx": w + "ImgClaimedEx", "IconEx": w + "IconEx",
            "ExpToolTip": w + "Exp"}], [
            sample,
            node("LevelText", (150, 26), (0, 115), [text("", 20, align="MiddleCenter")]),
            node("IconSpace", (70, 70), (0, 64), [image(color=[0.25, 0.3, 0.4, 1])]),
            node("IconCount", (70, 20), (0, 16), [digits(path, "Center")], active=False),
            node("ImgClaimed", (40, 40), (40, 84), [image("MainUI/Check")], active=False),
            # A fingertip high, between the reward's count and the bar, clear
            # of both: the count of a claimable reward stays readable.
            claim_button("BtnClaim", (110, TAP_PX), (0, -20)),
            node("Exp", (150, 14), (0, -50), [image(color=[0.15, 0.15, 0.2, 1], raycast=True),
                                              {"type": "ProgressBarComponent"},
                                              {"type": "ProgressBarParts", "Slider": w + "Exp/Fill",
                                               "FullSlider": w + "Exp/Full"},
                                              # The level shows the tip only while it is in
                                              # progress: the level's code enables it then.
                                              {"type": "TooltipTrigger"}],
                 [node("Fill", (150, 14), (0, 0), [image(color=[0.4, 0.8, 1, 1], imageType="Filled",
                                                         fillMethod="Horizontal", fillAmount=0)]),
                  # A level reached (a rate of 1 or more) shows the whole bar
                  # lit in place of the fill.
                  node("Full", (150, 14), (0, 0), [image(WHITE, color=[0.55, 0.9, 1, 1])], active=False)]),
            node("IconSpaceEx", (60, 60), (0, -88), [image(color=[0.35, 0.25, 0.4, 1])]),
            node("IconCountEx", (70, 20), (0, -120), [digits(path, "Center")], active=False),
            node("ImgClaimedEx", (34, 34), (40, -73), [image("MainUI/Check")], active=False),
            node("IconEx", (24, 24), (-55, -73), [image("MainUI/Advert"),
                                                   {"type": "IndexedImage",
                                                    "sprites": ["MainUI/Advert", "MainUI/ExtraByPass"]}],
                 active=False),
            # Narrower than the free reward's claim: the crown beside the
            # extra reward stays clear of it.
            claim_button("BtnClaimEx", (96, TAP_PX), (0, -88))]))
    c = h + "Chest/"
    sample, path = glyph_sample(c[:-1])
    group = {"type": "Gui_Group_SeasonBehavior", "LevelRewardItems": [h + "Level%d" % i for i in range(4)],
             "BtnLevelPrevious": h + "Previous", "BtnLevelNext": h + "Next", "BtnSeasonPass": h + "Pass",
             "ChestClaimButton": c + "Claim", "ChestPreviewButton": c + "Preview",
             "InventoryItemSpace": c + "ItemSpace", "InventoryItemNum": c + "ItemNum", "ChestItemOkIcon": c + "OkIcon"}
    # The season chest: the item it is opened with, how many of it the
    # player holds of how many, and its claim and preview.
    chest = node("Chest", (680, 80), (0, -650), [image(color=ROW)], [
        sample,
        node("ItemSpace", (64, 64), (-290, 0), [image(color=[0.25, 0.3, 0.4, 1])]),
        node("ItemNum", (120, 22), (-180, 0), [digits(path, "Center")]),
        node("OkIcon", (36, 36), (-100, 0), [image("MainUI/Check")], active=False),
        node("Picture", (72, 72), (-30, 0), [image("MainUI/SeasonChest")]),
        button("Preview", (150, 44), (100, 0), "Preview"),
        button("Claim", (150, 44), (260, 0), "Claim", active=False)])
    return node("SeasonStates", (720, 0), LISTS_AT, [group], levels + [
        button("Previous", (60, TAP_PX), (-300, -580), "<"),
        button("Next", (60, TAP_PX), (300, -580), ">"),
        button("Pass", (160, TAP_PX), (0, -580), "Season pass", active=False), chest], active=False)


# The four cats stand in the castle's row, two on each side of it, under
# the player's name (generate.py's home page).
CATS_Y = 42


def cat_slots(page):
    """The four cats beside the castle: each a tinted body with its caption
    and its button; the ring cat's IconBox holds the timer mark, a spare
    child and one mark per daily-task slot."""
    c = page + "CatSlots/"
    sample, path = glyph_sample(c + "GoldCat")

    def body(picture):
        return [image(picture, raycast=True), {"type": "Button"}]

    def caption(value):
        return node("Caption", (128, 24), (0, 70), [text(value, 18, align="MiddleCenter")])

    gold = node("GoldCat", (120, 120), (-290, CATS_Y), [{"type": "Gui_Item_CatGoldBehavior", "ChestBtn": c + "GoldCat/Body",
                                                      "GoldText": c + "GoldCat/GoldText", "Msg": c + "GoldCat/Msg"}], [
        sample,
        node("Body", (90, 90), (0, 10), body("Cat/Gold")),
        node("Msg", (120, 24), (0, 70), [text("Gold cat", 18, align="MiddleCenter")]),
        node("GoldText", (120, 22), (-40, -50), [digits(path)])])
    protect = node("ProtectCat", (120, 120), (290, CATS_Y), [{"type": "Gui_Item_CatProtectBehavior",
                                                          "ProtectBtn": c + "ProtectCat/Body", "Msg": c + "ProtectCat/Msg"}], [
        node("Body", (90, 90), (0, 10), body("Cat/Protect")),
        caption("Guard cat"),
        node("Msg", (140, 24), (0, -50), [text("", 18, align="MiddleCenter")])])
    # The timer chest's mark is a chest, a finished task's a tick.
    marks = [node(n, (18, 18), (-40 + 20 * i, 0),
                  [image("MainUI/SeasonChest" if n == "Timer" else "MainUI/Check")], active=False)
             for i, n in enumerate(["Timer", "Spare", "Task0", "Task1", "Task2", "Task3", "Task4"])]
    ring = node("RingCat", (120, 120), (-160, CATS_Y), [{"type": "Gui_Item_CatRingBehavior", "ChestBtn": c + "RingCat/Body",
                                                      "IconBox": c + "RingCat/IconBox", "Msg": c + "RingCat/Msg"}], [
        node("Body", (90, 90), (0, 10), body("Cat/Ring")),
        node("Msg", (120, 24), (0, 70), [text("Ring cat", 18, align="MiddleCenter")]),
        node("IconBox", (160, 20), (0, -50), [], marks)])
    challenge = node("ChallengeCat", (120, 120), (160, CATS_Y), [{"type": "Gui_Item_CatChallengeBehavior",
                                                              "ChallengeBtn": c + "ChallengeCat/Body",
                                                              "Progress": c + "ChallengeCat/Progress",
                                                              "Star": c + "ChallengeCat/Star"}], [
        node("Body", (90, 90), (0, 10), body("Cat/Challenge")),
        caption("Challenge cat"),
        node("Star", (30, 30), (-60, -50), [image("MainUI/StarOn")]),
        node("Progress", (110, 24), (10, -50), [image(color=[0.2, 0.1, 0.15, 1]), {"type": "ProgressBarComponent"},
                                                {"type": "ProgressBarParts", "Slider": c + "ChallengeCat/Progress/Fill",
                                                 "PercentTxt": c + "ChallengeCat/Progress/Caption"}], [
            node("Fill", (110, 24), (0, 0), [image(color=[0.95, 0.45, 0.6, 1], imageType="Filled",
                                                   fillMethod="Horizontal", fillAmount=0)]),
            node("Caption", (110, 24), (0, 0), [text("", 18, align="MiddleCenter")])])])
    # The season-activity cat right of the hotpot slots, above the raid's
    # entry: its button goes to the season list; the fairy and the
    # butterfly bob over it and the halo behind it turns, so the halo is
    # small enough that turned it stays clear of the slots and the entry.
    season = node("SeasonCat", (100, 90), (270, -415),
                  [{"type": "Gui_Item_CatSeasonActivityBehavior", "NavigateButton": c + "SeasonCat/Body",
                    "Fairy": c + "SeasonCat/Fairy", "Halo": c + "SeasonCat/Halo",
                    "Butterfly": c + "SeasonCat/Butterfly"}], [
        node("Halo", (66, 66), (0, 0), [image("Island/Light", color=[1, 1, 1, 0.8])]),
        node("Body", (60, 60), (0, 0), body("Cat/Season")),
        node("Fairy", (22, 22), (28, 24), [image("Cat/Fairy")]),
        node("Butterfly", (20, 20), (-32, 22), [image("Cat/Butterfly")])])
    group = {"type": "Gui_Group_CatSlotBehavior", "GoldCat": c + "GoldCat", "RingCat": c + "RingCat",
             "ProtectionCat": c + "ProtectCat", "ChallegeCat": c + "ChallengeCat"}
    return node("CatSlots", (720, 0), (0, 0), [group], [gold, protect, ring, challenge, season])


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def extend(files, here, scene_path, png):
    """Adds the art, sprites and templates to the pack's files and the
    holders to the scene's home page, in place."""
    pack = json.loads(files[os.path.join(here, "pack.json")])
    for name in sorted(ART):
        file, (w, h, pixel), ppu = ART[name]
        files[os.path.join(here, "art", file)] = png(w, h, pixel)
        pack["sprites"].append({"name": name, "file": "art/" + file, "pixelsPerUnit": ppu})
    pack["templates"] = pack.get("templates", []) + [{"name": n, "object": TEMPLATES[n]} for n in sorted(TEMPLATES)]
    files[os.path.join(here, "pack.json")] = (json.dumps(pack, indent=1) + "\n").encode()
    scene = json.loads(files[scene_path])
    home = find(scene["objects"], "HomePage")
    home["children"] = home.get("children", []) + holders("Canvas/MainUI/Pages/Strip/HomePage/")
    files[scene_path] = (json.dumps(scene, indent=1) + "\n").encode()
