"""Whether every bound caption of a window fits its box in each language.

The engine cannot measure a text before it draws it, so the check is an
estimate at the caption's font size: a CJK or full-width character is one
em wide, any other character 0.6 em (wider than the font's average Latin
letter, so an estimate that fits leaves room); the renderer wraps at the
box's width, and each line takes 1.25 em of height. A caption with a
placeholder is measured with "999" in its place. Standard library only.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGE_FILES = ("en_us", "zh_cn", "zh_tw")
WIDE_EM = 1.0
NARROW_EM = 0.6
LINE_EM = 1.25
PLACEHOLDER = re.compile(r"\{\d+(:[^}]*)?\}")
TAG = re.compile(r"</?[a-z]+(=[^>]*)?>")
# A button's caption stays one line: a caption wrapped in a button splits
# a word or leaves a doubled reward's "x2" on a line of its own. A text
# wider than its box shrinks to fit, never below the smallest size a
# player reads at the 720 x 1280 canvas.
SMALLEST_READ = 16
ONE_LINE = {"horizontalOverflow": "Overflow", "resizeTextForBestFit": True, "resizeTextMinSize": SMALLEST_READ}
# What a one-line caption leaves free at each end of its button.
BUTTON_INSET = 12


def language_texts():
    """language -> {client text key: its text}, read from the built-in pack."""
    texts = {}
    for language in LANGUAGE_FILES:
        path = os.path.join(HERE, "..", "builtin", language + ".json")
        with open(path, "r", encoding="utf-8") as f:
            document = json.load(f)
        own = {}
        for collection in document.get("DataCollection", []):
            for row in collection.get("Data", []):
                for component in row.get("Component", []):
                    if "Text" in component:
                        own[row["Key"]] = component["Text"]
        texts[language] = own
    return texts


def is_wide(ch):
    code = ord(ch)
    return code >= 0x2E80 or 0xFF00 <= code <= 0xFFEF


def estimated_width(text, font_size):
    return sum(WIDE_EM if is_wide(ch) else NARROW_EM for ch in text) * font_size


def shown(text):
    return TAG.sub("", PLACEHOLDER.sub("999", text))


def fits(text, font_size, width, height, wrap=True):
    """Whether `text` at `font_size` fits a `width` x `height` box; without
    `wrap` (the overflowing label) each line must fit the width whole."""
    lines = 0
    for line in shown(text).split("\n"):
        if not wrap:
            if estimated_width(line, font_size) > width + 0.5:
                return False
            lines += 1
            continue
        lines += max(1, math.ceil(estimated_width(line, font_size) / width)) if width > 0 else 1
    return lines * LINE_EM * font_size <= height + 0.5


def text_fits(text, component, width, height):
    """Whether `text` fits a `width` x `height` box with the settings of the
    Text `component`: a label that shrinks to fit is measured at its least
    size, and an overflowing one on unwrapped lines."""
    size = component.get("fontSize", 14)
    if component.get("resizeTextForBestFit"):
        size = min(size, component.get("resizeTextMinSize", 10))
    return fits(text, size, width, height, component.get("horizontalOverflow", "Wrap") != "Overflow")


def placed_captions(document, screen=(1280, 720)):
    """(path, Text component, other components, width, height) of every text
    widget of a scene or a pack manifest, its box's size worked out from its
    anchors down from the root (a root stretched over its parent spans
    `screen`, the canvases' reference size)."""
    found = []

    def walk(obj, path, parent):
        path = path + "/" + obj.get("name", "")
        r = obj.get("rect")
        if r is None:
            size = parent
        else:
            low, high = r.get("anchorMin", [0.5, 0.5]), r.get("anchorMax", [0.5, 0.5])
            delta = r.get("size", [100, 100])
            size = tuple(parent[i] * (high[i] - low[i]) + delta[i] for i in (0, 1))
        components = obj.get("components") or []
        text = next((c for c in components if c.get("type") == "Text"), None)
        if text is not None and r is not None:
            found.append((path, text, components, size[0], size[1]))
        for child in obj.get("children") or []:
            walk(child, path, size)

    for root in document.get("objects") or []:
        walk(root, "", screen)
    for template in document.get("templates") or []:
        walk(template["object"], template["name"] + ":", screen)
    return found


def problems(template, where, texts):
    """One line per bound caption of `template` that does not fit its box
    in some language."""
    found = []

    def walk(obj, path):
        path = path + "/" + obj.get("name", "")
        components = obj.get("components") or []
        text = next((c for c in components if c.get("type") == "Text"), None)
        bind = next((c for c in components if c.get("type") == "TextBindComponent" and c.get("BindKey")), None)
        size = (obj.get("rect") or {}).get("size")
        if text and bind and size:
            for language, own in texts.items():
                caption = own.get(bind["BindKey"])
                if caption and not fits(caption, text.get("fontSize", 14), size[0], size[1]):
                    found.append("%s%s: \"%s\" (%s) does not fit %gx%g at %d" % (
                        where, path, caption, language, size[0], size[1], text.get("fontSize", 14)))
        for child in obj.get("children") or []:
            walk(child, path)

    walk(template, "")
    return found
