#!/usr/bin/env python3
"""Draws the ui pack's art and writes its manifest: the window panel, the
buttons, the mask, the two door panels, the on/off and language images, a
small icon set, and the templates of the message dialogs and the door.
status_dialogs.py adds the status overlays' and the settings' windows (its
TEMPLATES and SPRITES are merged with the ones here; a name in both is an
error).

Run it from anywhere; it rewrites the files beside it. `--check` writes
nothing and exits 1 when a file differs from what it would write (or a
stray file sits in art/).

Standard library only. The output is the same bytes on every machine: the
pictures use only + - * / and integer rounding, and the PNGs hold stored
(uncompressed) deflate blocks, so no compressor version changes a byte.

A sprite is described as (width, height, colour) for a plain box, colour
being (r, g, b, a) in 0..255, or (width, height, pixel) with pixel(x, y)
answering such a colour, y from the top."""
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import status_dialogs  # noqa: E402
import reward_dialogs  # noqa: E402
import caption_fit  # noqa: E402
import card_dialogs  # noqa: E402
import guild_dialogs  # noqa: E402
import daily_dialogs  # noqa: E402
import player_dialogs  # noqa: E402
import quest_dialogs  # noqa: E402
import battle_entry_dialogs  # noqa: E402
sys.path.append(os.path.join(HERE, "..", "builtin"))
import captions  # noqa: E402
sys.path.append(os.path.join(HERE, ".."))
import scene_schema  # noqa: E402

# ---- PNG ------------------------------------------------------------------


def png_bytes(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))
    raw = bytes(rows)
    # zlib stream of stored blocks: header, blocks of at most 65535 bytes,
    # the Adler-32 of the data.
    body = bytearray(b"\x78\x01")
    for start in range(0, len(raw), 65535):
        block = raw[start:start + 65535]
        last = 1 if start + 65535 >= len(raw) else 0
        body += struct.pack("<BHH", last, len(block), len(block) ^ 0xFFFF) + block
    body += struct.pack(">I", zlib.adler32(raw) & 0xFFFFFFFF)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", bytes(body)) + chunk(b"IEND", b""))


# ---- shapes ----------------------------------------------------------------


def rounded(w, h, radius, fill, edge, edge_width=3):
    """A rounded box with an edge, lighter at the top; corners cut by the
    squared distance, so no root is taken."""
    def px(x, y):
        qx = max(radius - x, x - (w - 1 - radius), 0)
        qy = max(radius - y, y - (h - 1 - radius), 0)
        d2 = qx * qx + qy * qy
        if d2 > radius * radius:
            return (0, 0, 0, 0)
        inner = radius - edge_width
        near_edge = x < edge_width or y < edge_width or x >= w - edge_width or y >= h - edge_width
        if near_edge or (qx or qy) and d2 > inner * inner:
            return (*edge, 255)
        k = 100 - 20 * y // h
        return (fill[0] * k // 100, fill[1] * k // 100, fill[2] * k // 100, 255)
    return px


def door(mirror):
    """A door panel: planks with a dark seam on the side that meets the other."""
    def px(x, y):
        xx = 63 - x if mirror else x
        seam = xx >= 60
        plank = (y // 16) % 2
        base = (150, 95, 55) if plank else (135, 85, 50)
        if seam:
            base = (60, 35, 20)
        if xx == 48 and 56 <= y < 72:
            base = (230, 200, 90)  # the handle
        return (*base, 255)
    return px


def stripes(colours):
    """Horizontal bands, a flag-like language mark."""
    def px(x, y):
        return (*colours[y * len(colours) // 40], 255)
    return px


def switch(on):
    def px(x, y):
        track = rounded(64, 32, 15, (80, 180, 90) if on else (120, 120, 130), (40, 40, 50), 2)(x, y)
        cx = 48 if on else 15
        dx, dy = x - cx, y - 15
        if dx * dx + dy * dy <= 11 * 11:
            return (245, 245, 245, 255)
        return track
    return px


def icon(shape):
    """A 32-pixel icon drawn on a transparent ground."""
    def px(x, y):
        dx, dy = x - 15.5, y - 15.5
        if shape == "close":
            on = abs(dx - dy) < 3 or abs(dx + dy) < 3
            return (240, 240, 240, 255) if on and dx * dx + dy * dy < 150 else (0, 0, 0, 0)
        if shape == "gold":
            d2 = dx * dx + dy * dy
            if d2 < 100:
                return (250, 210, 60, 255)
            return (200, 150, 30, 255) if d2 < 196 else (0, 0, 0, 0)
        if shape == "diamond":
            return (110, 210, 250, 255) if abs(dx) + abs(dy) < 14 else (0, 0, 0, 0)
        if shape == "ad":
            # A play mark in a box: its point to the right, as a player
            # knows it from every video.
            if 4 <= x < 28 and 6 <= y < 26:
                inside = 12 <= x < 22 and abs(dy) * 2 < (21 - x) + 1
                return (255, 255, 255, 255) if inside else (220, 70, 60, 255)
            return (0, 0, 0, 0)
        if shape == "setting":
            d2 = dx * dx + dy * dy
            tooth = (abs(dx) < 3 or abs(dy) < 3) and d2 < 225
            if d2 < 25:
                return (0, 0, 0, 0)
            return (210, 210, 220, 255) if d2 < 110 or tooth else (0, 0, 0, 0)
        if shape == "signal":
            # Four rising bars, only the lowest lit: a weak signal.
            bar = (x - 1) // 8
            height = 8 + bar * 6
            if x >= 1 and (x - 1) % 8 < 6 and y >= 30 - height and y < 30:
                return (245, 245, 245, 255) if bar == 0 else (120, 120, 130, 255)
            return (0, 0, 0, 0)
        if shape == "vitality":
            # A red heart, the header's mark of vitality.
            hx, hy = dx / 11.0, -(dy + 1.0) / 11.0
            inside = (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 <= 0
            return (225, 55, 70, 255) if inside else (0, 0, 0, 0)
        raise ValueError(shape)
    return px


SPRITES = {
    "UI/Panel": (64, 64, rounded(64, 64, 16, (45, 60, 105), (215, 220, 250), 3)),
    "UI/Button": (96, 48, rounded(96, 48, 14, (70, 170, 95), (30, 90, 45), 3)),
    "UI/ButtonAlt": (96, 48, rounded(96, 48, 14, (190, 110, 60), (100, 55, 25), 3)),
    "UI/Mask": (8, 8, (0, 0, 0, 150)),
    "UI/DoorLeft": (64, 128, door(False)),
    "UI/DoorRight": (64, 128, door(True)),
    "UI/SwitchOn": (64, 32, switch(True)),
    "UI/SwitchOff": (64, 32, switch(False)),
    "UI/Lang_en_us": (64, 40, stripes([(200, 40, 50), (245, 245, 245), (40, 60, 140), (245, 245, 245), (200, 40, 50)])),
    "UI/Lang_zh_cn": (64, 40, stripes([(210, 30, 30), (210, 30, 30), (240, 200, 40), (210, 30, 30)])),
    "UI/Lang_zh_tw": (64, 40, stripes([(30, 50, 150), (210, 30, 30), (210, 30, 30), (210, 30, 30)])),
    "UI/Icon_Close": (32, 32, icon("close")),
    "UI/Icon_Gold": (32, 32, icon("gold")),
    "UI/Icon_Diamond": (32, 32, icon("diamond")),
    "UI/Icon_Ad": (32, 32, icon("ad")),
    "UI/Icon_Setting": (32, 32, icon("setting")),
    "UI/Icon_Signal": (32, 32, icon("signal")),
    "UI/Icon_Vitality": (32, 32, icon("vitality")),
}
# The nine-slice borders of the stretched pictures.
BORDERS = {"UI/Panel": [20, 20, 20, 20], "UI/Button": [16, 16, 16, 16], "UI/ButtonAlt": [16, 16, 16, 16]}
BORDERS.update(card_dialogs.BORDERS)

# ---- templates ---------------------------------------------------------------

TOP_DIALOG = 3  # WindowLayers.TopDialog: the message dialogs


def obj(name, rect=None, components=(), children=(), active=None):
    o = {"name": name, "rect": rect or {}}
    if active is not None:
        o["active"] = active
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def label(name, text, size, position, font=28, align="MiddleCenter", key=None, one_line=False):
    """A text label; its caption shows the client text `key`, or without
    one the text caption_keys.py lists for its path."""
    component = {"type": "Text", "text": text, "fontSize": font, "alignment": align, "raycastTarget": False}
    if one_line:
        component.update(caption_fit.ONE_LINE)
    return obj(name, {"size": size, "position": position}, [component] + captions.binding(text, key))


def button(path, name, caption, position, sprite="UI/Button", size=(220, 72), key=None, one_line=False):
    """one_line: the caption, inset from the button's ends, stays one line
    (a caller's text of any length)."""
    box = [size[0] - 2 * caption_fit.BUTTON_INSET, size[1]] if one_line else list(size)
    return obj(name, {"size": list(size), "position": list(position)},
               [{"type": "Image", "sprite": sprite, "imageType": "Sliced"},
                {"type": "Button", "targetGraphic": path + "/" + name}],
               [label("Caption", caption, box, [0, 0], 28, key=key, one_line=one_line)])


def window(name, size, dialog, children):
    """A message dialog's window: its root holds the pop-up window and the
    dialog; the panel picture is its first child."""
    return obj(name, {"size": list(size)},
               [{"type": "PopUpWindowComponent", "Layer": TOP_DIALOG}, dialog],
               [obj("Panel", {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                    [{"type": "Image", "sprite": "UI/Panel", "imageType": "Sliced"}])] + children)


def ok_dialog(bound=True):
    """bound=False: the boot scene's, whose captions keep their words (it
    starts before the client texts are loaded)."""
    p = "OkDialog"
    key = (lambda name: name) if bound else captions.before_texts
    return window(p, (600, 360), {"type": "OkDialog", "MessageText": p + "/Message", "OkButton": p + "/OkButton"},
                  [label("Message", "", [540, 200], [0, 50]),
                   button(p, "OkButton", "OK", (0, -110), key=key("ButtonText_OK"))])


def yes_no_dialog(bound=True):
    p = "YesNoDialog"
    key = (lambda name: name) if bound else captions.before_texts
    return window(p, (600, 360), {"type": "YesNoDialog", "MessageText": p + "/Message", "YesButton": p + "/YesButton",
                                  "AdYesButton": p + "/AdYesButton", "NoButton": p + "/NoButton"},
                  [label("Message", "", [540, 200], [0, 50]),
                   button(p, "YesButton", "Yes", (-140, -110), key=key("ButtonText_Yes")),
                   button(p, "AdYesButton", "Yes (ad)", (-140, -110), "UI/ButtonAlt", key=key("ButtonText_YesAd")),
                   button(p, "NoButton", "No", (140, -110), "UI/ButtonAlt", key=key("ButtonText_No"))])


def watch_ad_dialog():
    p = "WatchAdDialog"
    return window(p, (600, 420), {"type": "WatchAdDialog", "MessageText": p + "/Message",
                                  "NormalText": p + "/NormalButton/Caption", "AdsText": p + "/AdsButton/Caption",
                                  "NormalButton": p + "/NormalButton", "AdsButton": p + "/AdsButton",
                                  "CloseButton": p + "/CloseButton"},
                  # Both captions are the caller's: the ad one carries its rate
                  # ("Watch a video: x2") and takes the width the window has.
                  [label("Message", "", [540, 220], [0, 60]),
                   button(p, "NormalButton", "", (-145, -140), size=(260, 72), one_line=True),
                   button(p, "AdsButton", "", (145, -140), "UI/ButtonAlt", size=(260, 72), one_line=True),
                   # In the corner, 8 inside the frame as the other windows'.
                   obj("CloseButton", {"size": [56, 56], "position": [264, 174]},
                       [{"type": "Image", "sprite": "UI/Icon_Close"},
                        {"type": "Button", "targetGraphic": p + "/CloseButton"}])])


def common_dialog():
    """The boot's notice: no pop-up window; it covers the screen itself."""
    p = "CommonDialog"
    return obj(p, {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               [{"type": "Image", "sprite": "UI/Mask"},
                {"type": "CommonDialogComponent", "UpdateBtn": p + "/UpdateBtn",
                 "BtnText": p + "/UpdateBtn/Caption", "Content": p + "/Content"}],
               [obj("Panel", {"size": [600, 360]}, [{"type": "Image", "sprite": "UI/Panel", "imageType": "Sliced"}]),
                label("Content", "", [540, 200], [0, 50]),
                button(p, "UpdateBtn", "", (0, -110))])


def reconnect_dialog():
    p = "ReconnectDialog"
    return window(p, (600, 360), {"type": "ReconnectDialog", "RetryBtn": p + "/RetryBtn", "ReloginBtn": p + "/ReloginBtn"},
                  [label("Message", "Connection lost", [540, 200], [0, 50],
                         key=captions.before_texts("Label_ConnectionLost")),
                   button(p, "RetryBtn", "Retry", (-140, -110), key=captions.before_texts("ButtonText_Retry")),
                   button(p, "ReloginBtn", "Log in again", (140, -110), "UI/ButtonAlt",
                          key=captions.before_texts("ButtonText_Relogin"))])


def user_name_input():
    p = "UserNameInput"
    return window(p, (600, 360), {"type": "UserNameInput", "SubmitBtn": p + "/SubmitBtn", "UserName": p + "/UserName"},
                  [label("Title", "Your name", [540, 60], [0, 120], key=captions.before_texts("Title_YourName")),
                   obj("UserName", {"size": [440, 64], "position": [0, 20]},
                       [{"type": "Image", "color": [1, 1, 1, 0.9]},
                        {"type": "InputField", "characterLimit": 16, "textComponent": p + "/UserName/Text"}],
                       [obj("Text", {"size": [420, 60]},
                            [{"type": "Text", "fontSize": 28, "color": [0.1, 0.1, 0.1, 1], "alignment": "MiddleLeft",
                              "raycastTarget": False}])]),
                   button(p, "SubmitBtn", "OK", (0, -110), key=captions.before_texts("ButtonText_OK"))])


def door_template():
    """Two panels over the whole screen, each half of it; the mask blocks
    input while they move. The door starts closed unless a scene says."""
    p = "Door"
    half = {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0]}
    other = {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return obj(p, {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               [{"type": "DoorComponent", "LeftDoor": p + "/LeftDoor", "RightDoor": p + "/RightDoor",
                 "Mask": p + "/Mask", "LoadingTips": p + "/LoadingTips", "IsOpen": False}],
               [obj("Mask", {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                    [{"type": "Image", "color": [0, 0, 0, 0.01]}, {"type": "Button"}]),
                obj("LeftDoor", half, [{"type": "Image", "sprite": "UI/DoorLeft", "raycastTarget": False}]),
                obj("RightDoor", other, [{"type": "Image", "sprite": "UI/DoorRight", "raycastTarget": False}]),
                obj("LoadingTips", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-80, 120],
                                    "position": [0, 60]},
                    [{"type": "Text", "text": "", "fontSize": 26, "alignment": "MiddleCenter", "raycastTarget": False}],
                    active=False)])


def simple_mask():
    return obj("SimpleMask", {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               [{"type": "Image", "sprite": "UI/Mask"}, {"type": "Button"}])


TEMPLATES = {
    "SimpleMask": simple_mask(),
    "Dialogs/OkDialog": ok_dialog(),
    "Dialogs/YesNoDialog": yes_no_dialog(),
    "Dialogs/Boot/OkDialog": ok_dialog(bound=False),
    "Dialogs/Boot/YesNoDialog": yes_no_dialog(bound=False),
    "Dialogs/CommonDialog": common_dialog(),
    "Dialogs/WatchAdDialog": watch_ad_dialog(),
    "Dialogs/UserNameInput": user_name_input(),
    "Dialogs/ReconnectDialog": reconnect_dialog(),
    "Dialogs/Door": door_template(),
}


def merged(mine, theirs, what):
    both = sorted(set(mine) & set(theirs))
    if both:
        raise SystemExit("generate.py: %s named twice: %s" % (what, ", ".join(both)))
    out = dict(mine)
    out.update(theirs)
    return out


def outputs():
    """Every file of the pack: relative path -> bytes."""
    sprites = merged(merged(SPRITES, status_dialogs.SPRITES, "sprites"), reward_dialogs.SPRITES, "sprites")
    templates = merged(merged(TEMPLATES, status_dialogs.TEMPLATES, "templates"), reward_dialogs.TEMPLATES, "templates")
    sprites = merged(sprites, card_dialogs.SPRITES, "sprites")
    templates = merged(templates, card_dialogs.TEMPLATES, "templates")
    sprites = merged(sprites, guild_dialogs.SPRITES, "sprites")
    sprites = merged(sprites, daily_dialogs.SPRITES, "sprites")
    templates = merged(templates, daily_dialogs.TEMPLATES, "templates")
    sprites, templates = (merged(sprites, player_dialogs.SPRITES, "sprites"),
                          merged(templates, player_dialogs.TEMPLATES, "templates"))
    sprites, templates = merged(sprites, quest_dialogs.SPRITES, "sprites"), merged(templates, quest_dialogs.TEMPLATES, "templates")
    sprites, templates = merged(sprites, battle_entry_dialogs.SPRITES, "sprites"), merged(templates, battle_entry_dialogs.TEMPLATES, "templates")
    # Windows a player could not leave otherwise: nothing in them closes them.
    # (The player card places its own: it hangs from the card's top, which
    # moves as the card fits its parts.)
    for name in ("Dialogs/DailyTask", "Dialogs/ChallengeCat", "Dialogs/ResourceIsland",
                 "Dialogs/ProtectCat", "Dialogs/ShopChest", "Dialogs/Strengthen", "Dialogs/BuyingCard"):
        window = templates[name]
        window["children"] = window["children"] + [card_dialogs.close_corner(window["rect"]["size"])]
    files = {}
    manifest_sprites = []
    for name in sorted(sprites):
        w, h, look = sprites[name]
        pixel = look if callable(look) else (lambda colour: lambda x, y: colour)(tuple(look))
        file = "art/" + name.replace("/", "_") + ".png"
        files[file] = png_bytes(w, h, pixel)
        entry = {"name": name, "file": file}
        if name in BORDERS:
            entry["border"] = BORDERS[name]
        manifest_sprites.append(entry)
    manifest = {"format": 1, "name": "ui", "sprites": manifest_sprites,
                "templates": [{"name": n, "object": templates[n]} for n in sorted(templates)]}
    # Every caption, whoever wrote it, bound to its client text.
    captions.bind_all(manifest, "ui: ")
    scene_schema.require(manifest, "ui")
    files["pack.json"] = (json.dumps(manifest, indent=1, ensure_ascii=False) + "\n").encode("utf-8")
    return files


# The card windows and the chests' previews, whose captions are checked to
# fit in every language.
FITTED_WINDOWS = ("Dialogs/CardInfo", "Dialogs/Strengthen", "Dialogs/CharacterAbility",
                  "Dialogs/CharacterAbilityDetail", "Dialogs/ShopChest", "Dialogs/ResourceIsland")


def main():
    check = "--check" in sys.argv[1:]
    texts = caption_fit.language_texts()
    files = outputs()
    # Measured as written, every caption bound to its key.
    written = {t["name"]: t["object"] for t in json.loads(files["pack.json"])["templates"]}
    unfit = [line for name in FITTED_WINDOWS for line in caption_fit.problems(written[name], name, texts)]
    for line in unfit:
        print("generate.py: %s" % line)
    if unfit:
        return 1
    art = os.path.join(HERE, "art")
    stray = [f for f in (os.listdir(art) if os.path.isdir(art) else []) if "art/" + f not in files]
    differ = []
    for rel, data in files.items():
        path = os.path.join(HERE, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if check:
        for rel in differ:
            print("generate.py --check: %s differs from what the generator writes" % rel)
        for f in stray:
            print("generate.py --check: art/%s is written by nothing" % f)
        return 1 if differ or stray else 0
    for f in stray:
        os.remove(os.path.join(art, f))
    return 0


if __name__ == "__main__":
    sys.exit(main())
