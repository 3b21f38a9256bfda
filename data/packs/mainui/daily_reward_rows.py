"""The shop page's daily reward panels for the mainui pack: the daily ad
rewards (three reward slots in check-point order and the line saying how
many more ads the next one needs) and the daily sign-in (seven slots, one a
day). Each slot is a reward row (`Gui_Item_CommonRewardBehavior`): the
reward's picture is made into its icon space, its count drawn with the
glyph digits, a claim button while it can be claimed (its blink behind the
picture), the picture dimmed under a tick once it was,
and the ad badge. The panels hide themselves when ads or their feature are
off, so the shop's layout does not make room for them.

References are paths from the scene's root; `layout` is the shop page
layout's path with a trailing slash.
"""
import os
import sys

from card_items import digits, image, rect, text

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

SIGN_DAYS = 7
# The sign-in row under the store packs (whose foot is at -516), its
# caption between them.
SIGN_CAPTION_H = 30
SIGN_Y = -601
AD_STAGES = 3
SLOT = 78
# The reward's picture is the factory's 100 x 100 card: scaled into the
# slot's upper part, so that the count has the band below it to itself,
# inside the slot's edge.
PICTURE = 100
PICTURE_SCALE = 0.52
PICTURE_Y = 11
COUNT_Y = -27
COUNT_BAND = 22


def reward_slot(root, name, x):
    def ref(*parts):
        return "/".join((root,) + parts)

    return {"name": name, "rect": rect((SLOT, SLOT), (x, 0)),
            "components": [image("MainUI/White", colour=[0.12, 0.1, 0.18, 0.9]),
                           {"type": "Gui_Item_CommonRewardBehavior", "IconSpace": ref("Icon"),
                            "IconCount": ref("Count"), "BtnClaim": ref("Claim"), "ImgClaimed": ref("Claimed"),
                            "IconEx": ref("Ad")}],
            "children": [
                # The claim button's blink lies under the picture and the count,
                # so that the reward is seen at every phase of it and the glow
                # shows around the picture; the picture and the digits take no
                # taps, so the whole slot claims.
                {"name": "Claim", "active": False, "rect": rect((SLOT, SLOT)),
                 "components": [image(colour=[1, 0.85, 0.3, 0.55], raycast=True), {"type": "Button"}]},
                {"name": "Icon", "rect": dict(rect((PICTURE, PICTURE), (0, PICTURE_Y)),
                                              scale=[PICTURE_SCALE, PICTURE_SCALE, 1]),
                 "components": []},
                # The count's own dark band: the white digits read over the
                # blink's light peak.
                {"name": "CountBand", "rect": rect((SLOT - 8, COUNT_BAND), (0, COUNT_Y)),
                 "components": [image("MainUI/White", colour=[0.12, 0.1, 0.18, 1])]},
                digits("Count", (SLOT, 22), (0, COUNT_Y), ref("Count", "Glyph"), 14),
                # A claimed reward stays seen, dimmed, under the tick.
                {"name": "Claimed", "active": False, "rect": rect((30, 30), (SLOT // 2 - 14, SLOT // 2 - 14)),
                 "components": [image("MainUI/Check")]},
                # The badge of a reward an advert unlocks. The row only shows or
                # hides it, so its state is the scene's: the advert's (0), never
                # the engine's random pick between the two.
                {"name": "Ad", "active": False, "rect": rect((24, 24), (-SLOT // 2 + 12, SLOT // 2 - 12)),
                 "components": [image("MainUI/Advert"),
                                {"type": "IndexedImage", "sprites": ["MainUI/Advert", "MainUI/ExtraByPass"],
                                 "currentSprite": 0}]}]}


def daily_panels(layout):
    """The two panels, for the shop page layout's children."""
    ads_root = layout + "DailyAds"
    sign_root = layout + "DailySign"
    ads_slots = [reward_slot(ads_root + "/Slot%d" % i, "Slot%d" % i, -250 + i * (SLOT + 8)) for i in range(AD_STAGES)]
    sign_slots = [reward_slot(sign_root + "/Slot%d" % i, "Slot%d" % i, (i - (SIGN_DAYS - 1) / 2) * (SLOT + 8))
                  for i in range(SIGN_DAYS)]
    # The sign-in row says what it is above its days; it hides with them.
    caption = {"name": "Caption", "rect": rect((700, SIGN_CAPTION_H), (0, (SLOT + SIGN_CAPTION_H) // 2 + 2)),
               "components": [text("Daily gift", 22)] + captions.binding("Daily gift", "Label_Shop_DailySign")}
    return [
        {"name": "DailySign", "rect": rect((700, SLOT), (0, SIGN_Y)),
         "components": [{"type": "DailySignComponent",
                         "_rewardItems": [sign_root + "/Slot%d" % i for i in range(SIGN_DAYS)]}],
         "children": sign_slots + [caption]},
        {"name": "DailyAds", "rect": rect((700, SLOT), (0, 371)),
         "components": [{"type": "DailyAdsRewardComponent",
                         "_rewardItems": [ads_root + "/Slot%d" % i for i in range(AD_STAGES)],
                         "_descriptionText": ads_root + "/Description"}],
         "children": ads_slots + [{"name": "Description", "active": False, "rect": rect((320, SLOT), (160, 0)),
                                   "components": [text("", 22)]}]},
    ]
