#!/usr/bin/env python3
"""Checks that the digit glyphs read as digits when a number group lays them
side by side: for every pair of digits (and, for the card windows' glyphs,
the signs their numbers carry), drawn at every advance and size the scenes
and packs give them, a clear gap of columns stays between the two, and the one
stands in the middle of its frame rather than at its right-hand side.

Exits 0 when every glyph set holds, else prints each fault and exits 1."""
import importlib.util
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# A check leaves the source tree as it found it.
sys.dont_write_bytecode = True


def load(name, path):
    """A generator's module by its file: two packs name theirs generate.py."""
    sys.path.insert(0, os.path.dirname(path))
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


battle = load("battle_generate", os.path.join(HERE, "battle", "generate.py"))
mainui = load("mainui_generate", os.path.join(HERE, "mainui", "generate.py"))
reward_dialogs = load("reward_dialogs", os.path.join(HERE, "ui", "reward_dialogs.py"))
card_dialogs = load("card_dialogs", os.path.join(HERE, "ui", "card_dialogs.py"))

DIGITS = "0123456789"
# The least clear gap between two neighbours, in screen pixels.
MIN_GAP = 1.5
# How far the one's ink may sit from the frame's centre, as a share of the
# frame's width.
MAX_ONE_OFFSET = 0.15


def ink_columns(width, height, pixel):
    """The columns holding any visible pixel."""
    return [x for x in range(width) if any(pixel(x, y)[3] > 32 for y in range(height))]


def battle_glyphs():
    out = {}
    for d in DIGITS:
        out[d] = ink_columns(32, 48, battle.painter(32, 48, battle.digit(int(d))))
    return out


def ui_glyphs():
    w, h = reward_dialogs.GLYPH_W, reward_dialogs.GLYPH_H
    return {d: ink_columns(w, h, reward_dialogs.segment_art(reward_dialogs.SEGMENTS[d])) for d in DIGITS}


def mainui_glyphs():
    out = {}
    for d in DIGITS:
        width, height, pixel = mainui.digit_art(d)
        out[d] = ink_columns(width, height, pixel)
    return out


def card_glyphs():
    """The card windows' glyphs: the digits and the signs their numbers
    carry ("+12", "30%", "1:05")."""
    return {ch: ink_columns(16, 24, card_dialogs.glyph_art(rows)) for ch, rows in card_dialogs.GLYPHS.items()}


def shipped_documents():
    """Every scene and pack manifest as it ships, with a template's objects
    found by their path from the template's root."""
    names = [os.path.join(HERE, "..", "scenes", n) for n in os.listdir(os.path.join(HERE, "..", "scenes"))]
    names += [os.path.join(HERE, n, "pack.json") for n in os.listdir(HERE)]
    for name in sorted(n for n in names if n.endswith(".json") and os.path.isfile(n)):
        with open(name, encoding="utf-8") as f:
            document = json.load(f)
        yield document.get("objects") or []
        for template in document.get("templates") or []:
            yield [template["object"]]


def group_layouts(first_glyph):
    """The (drawn width, advance) of every number group of the scenes and
    packs whose zero is `first_glyph`: the drawn width is its sample
    glyph's, the advance its Width."""
    layouts = set()
    for roots in shipped_documents():
        objects, groups = {}, []

        def walk(o, path):
            here = path + "/" + o["name"] if path else o["name"]
            objects[here] = o
            for c in o.get("components", []):
                if c.get("type") == "DigiImageGroup" and c.get("Number0") == first_glyph:
                    groups.append(c)
            for child in o.get("children", []):
                walk(child, here)

        for o in roots:
            walk(o, "")
        for c in groups:
            size = (objects.get(c.get("ImageSample", "")) or {}).get("rect", {}).get("size")
            if size:
                layouts.add((size[0], c.get("Width", size[0])))
    return sorted(layouts)


def mainui_layouts():
    """The (drawn width, advance) of every number group of the main screen
    that draws the main screen's digits, read from the scene as it ships:
    the drawn width is its sample glyph's, the advance its Width."""
    with open(os.path.join(HERE, "..", "scenes", "MainUI.json"), encoding="utf-8") as f:
        scene = json.load(f)
    objects, groups = {}, []

    def walk(o, path):
        here = path + "/" + o["name"] if path else o["name"]
        objects[here] = o
        for c in o.get("components", []):
            if c.get("type") == "DigiImageGroup" and str(c.get("Number0", "")).startswith("MainUI/Digit"):
                groups.append(c)
        for child in o.get("children", []):
            walk(child, here)

    for o in scene["objects"]:
        walk(o, "")
    layouts = set()
    for c in groups:
        sample = objects.get(c.get("ImageSample", ""))
        size = (sample or {}).get("rect", {}).get("size")
        if size:
            layouts.add((size[0], c.get("Width", size[0])))
    return sorted(layouts)


# Each glyph set with its frame's width in pixels and the (drawn width,
# advance) pairs its groups use, in screen pixels.
SETS = [
    ("mainui", mainui_glyphs, 16, mainui_layouts()),
    ("battle", battle_glyphs, 32, [(20, 18)]),
    ("ui", ui_glyphs, reward_dialogs.GLYPH_W, [(16, 16), (18, 18)]),
    ("card", card_glyphs, 16, group_layouts(card_dialogs.glyph_name("0"))),
]


def faults():
    found = []
    for name, make, frame, layouts in SETS:
        glyphs = make()
        for d, cols in glyphs.items():
            if not cols:
                found.append("%s %s: no ink" % (name, d))
        for d in DIGITS:
            if d not in glyphs:
                found.append("%s %s: no glyph" % (name, d))
        one = glyphs.get("1")
        if one:
            centre = (min(one) + max(one) + 1) / 2
            if abs(centre - frame / 2) > MAX_ONE_OFFSET * frame:
                found.append("%s 1: its ink centres at column %.1f of %d" % (name, centre, frame))
        if not layouts:
            found.append("%s: no number group draws these glyphs" % name)
        for drawn, advance in layouts:
            scale = drawn / frame
            for a in glyphs:
                for b in glyphs:
                    if not glyphs[a] or not glyphs[b]:
                        continue
                    gap = advance + min(glyphs[b]) * scale - (max(glyphs[a]) + 1) * scale
                    if gap < MIN_GAP:
                        found.append("%s %s%s at %d px apart: %.1f px between them" % (name, a, b, advance, gap))
    return found


def main():
    found = faults()
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
