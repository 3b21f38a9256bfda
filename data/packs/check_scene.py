#!/usr/bin/env python3
"""Checks what the scenes and the pack templates will draw, beyond the paths
they name (check_references.py does those): each finding is a widget a
player cannot read or that contradicts another part of the scene. Standard
library only.

Rules:
  same-states    an image with picture states whose pictures are all one,
                 so its states cannot be told apart;
  covered        a caption under an opaque image drawn after it in the same
                 parent, counting the progress bar's move of its full image
                 to its place among the bar's children once full
                 (layout_rules.json);
  world-units    a text or image outside any canvas, so sized in world
                 units (a 26-unit font is some 1,700 pixels tall);
  navi           the navigation bar's marker places against the strip's
                 rule, which moves the marker by the strip's offset times
                 BarWidth / (the travel per page x the page count, from
                 layout_rules.json): the two disagree and the marker jumps
                 as a drag starts;
  unindexed      an image with picture states whose scene gives no index
                 ("currentSprite", or a negative one, which the engine
                 takes as none) and that no component sets (a reference
                 of INDEX_SETTERS names it): the engine then shows a random
                 state, a different one at each start;
  schema         a component's key that its type does not declare, given
                 in another kind than the one it is read as, or a key the
                 type needs left out (scene_schema.json, written from the
                 components' field tables);
  unbound        a caption with letters that shows neither a client text
                 (a text binding) nor a built-in one (the boot's windows)
                 and is not one of the texts that read the same in every
                 language (builtin/captions.py's FIXED).

Usage: check_scene.py EXCEPTIONS FILE.json ... (scenes and pack manifests).
The exceptions file holds one accepted finding a line, "RULE PATH-REGEX
REASON", the regex searched in "FILE: PATH"; an exception that matches no
finding fails too, so the list stays true."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "builtin"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import captions  # noqa: E402
import layout_rules  # noqa: E402
import scene_schema  # noqa: E402


# The references whose component sets its image's index (or picks its
# state by name) each time it draws, so a scene may leave the index out.
# A reference not listed here leaves the picture as the scene gives it.
INDEX_SETTERS = {
    ("Gui_Item_SeasonLevelRewardBehavior", "IconEx"),
    ("CharacterLevelupComponent", "LevelImage"),
    ("Gui_Item_TVBattleBehavior", "AttackProfessionIcon"),
    ("Gui_Item_BattleBehavior", "HotpotType"),
    ("Gui_Item_HotpotBehavior", "HotpotType"),
}


def target(reference):
    """The path a reference names, written as the path or as {"ref": path}
    (the engine reads both); None for anything else."""
    if isinstance(reference, dict):
        reference = reference.get("ref")
    return reference if isinstance(reference, str) else None


def components(obj, kind):
    return [c for c in obj.get("components") or [] if c.get("type") == kind]


def walk(obj, prefix, under_canvas, visit):
    path = prefix + obj.get("name", "")
    canvas = under_canvas or bool(components(obj, "Canvas"))
    visit(obj, path, canvas)
    for child in obj.get("children") or []:
        walk(child, path + "/", canvas, visit)


def box(obj):
    """The object's box in its parent's units, for simple rectangles only
    (centre anchors, centre pivot); None otherwise."""
    r = obj.get("rect")
    if r is None:
        return None
    if r.get("anchorMin", [0.5, 0.5]) != [0.5, 0.5] or r.get("anchorMax", [0.5, 0.5]) != [0.5, 0.5]:
        return None
    if r.get("pivot", [0.5, 0.5]) != [0.5, 0.5]:
        return None
    x, y = (r.get("position") or [0, 0])[:2]
    w, h = (r.get("size") or [100, 100])[:2]
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def alpha(colour):
    """A colour's opacity as the engine reads it: numbers, or "#RRGGBB" and
    "#RRGGBBAA". A colour of another form is the schema rule's to report;
    it counts as opaque here."""
    if isinstance(colour, str):
        if not scene_schema.HEX_COLOUR.match(colour):
            return 1.0
        return int(colour[7:9], 16) / 255 if len(colour) == 9 else 1.0
    return float(colour[3]) if len(colour) > 3 else 1.0


def opaque(obj):
    return any(alpha(image.get("color", [1, 1, 1, 1])) >= 0.95 for image in components(obj, "Image"))


def caption(obj):
    for text in components(obj, "Text"):
        if re.search(r"\w", text.get("text", "")):
            return text
    return None


def bar_order(obj):
    """The bar's children as drawn once full: its full image moved to its
    place."""
    children = list(obj.get("children") or [])
    if not components(obj, "ProgressBarComponent"):
        return children
    full = [c for c in children if c.get("name") in ("Full", "FullSlider", "ProgressBarFull")]
    if not full:
        return children
    rest = [c for c in children if c is not full[0]]
    at = layout_rules.BAR_FULL_INDEX
    return rest[:at] + [full[0]] + rest[at:]


def inside(point, b):
    return b[0] <= point[0] <= b[2] and b[1] <= point[1] <= b[3]


def find(objects, where):
    found = []

    def visit(obj, path, canvas):
        kinds = {c.get("type") for c in obj.get("components") or []}
        if (kinds & {"Text", "Image"}) and not canvas:
            found.append(("world-units", path, "draws a %s outside any canvas" % "/".join(sorted(kinds & {"Text", "Image"}))))
        for indexed in components(obj, "IndexedImage"):
            sprites = indexed.get("sprites") or []
            if len(sprites) >= 2 and len(set(sprites)) == 1:
                found.append(("same-states", path, "its %d states are all \"%s\"" % (len(sprites), sprites[0])))
        text = caption(obj)
        words = text.get("text") if text is not None else ""
        if captions.LETTERS.search(words) and words not in captions.FIXED \
                and not any(components(obj, kind) for kind in captions.SHOWING):
            found.append(("unbound", path, "\"%s\" has no text key" % words))
        children = bar_order(obj)
        for i, child in enumerate(children):
            # Texts written at run time count: an empty caption in the scene
            # is a count or a name once the screen runs.
            if not components(child, "Text"):
                continue
            b = box(child)
            if b is None:
                continue
            centre = ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)
            for later in children[i + 1:]:
                if later.get("active") is False and later.get("name") not in ("Full", "FullSlider", "ProgressBarFull"):
                    continue
                lb = box(later)
                if lb is not None and opaque(later) and inside(centre, lb):
                    found.append(("covered", path + "/" + child.get("name", ""),
                                  "under \"%s\", drawn after it" % later.get("name", "")))
                    break

    for root in objects:
        walk(root, "", where.get("canvas", False), visit)
    found += navi_findings(objects)
    found += unindexed_findings(objects)
    return found


def unindexed_findings(objects):
    """Indexed images left to the engine's random pick. A reference is a
    path from the document's root (a scene's object or a template's)."""
    set_paths = set()
    images = []

    def visit(obj, path, canvas):
        for c in obj.get("components") or []:
            for key, value in c.items():
                if (c.get("type"), key) in INDEX_SETTERS:
                    set_paths.update(target(v) for v in (value if isinstance(value, list) else [value]))
        for indexed in components(obj, "IndexedImage"):
            # The engine draws its random pick for a negative index as for
            # none, so "currentSprite": -1 leaves the state to chance too.
            index = indexed.get("currentSprite")
            given = isinstance(index, (int, float)) and not isinstance(index, bool) and index >= 0
            if len(indexed.get("sprites") or []) >= 2 and not given:
                images.append(path)

    for root in objects:
        walk(root, "", False, visit)
    return [("unindexed", path, "no index in the scene and no component sets one") for path in images
            if path not in set_paths]


def navi_findings(objects):
    paths = {}

    def index(obj, prefix):
        path = prefix + obj.get("name", "")
        paths[path] = obj
        for child in obj.get("children") or []:
            index(child, path + "/")

    for root in objects:
        index(root, "")
    found = []
    for path, obj in paths.items():
        for strip in components(obj, "ScreenDragComponent"):
            bar = paths.get(target(strip.get("Navi")))
            navi = components(bar, "Gui_NaviBarBehavior") if bar else []
            if not navi:
                continue
            items = navi[0].get("NaviBarItems") or []
            pages = len(strip.get("Pages") or [])
            width = float(navi[0].get("BarWidth", 0))
            page_width = float(strip.get("PageWidth", 0))
            start = int(strip.get("StartPage", 0))
            if not pages or not width:
                continue
            for i, item_path in enumerate(target(v) for v in items):
                item = paths.get(item_path)
                behaviour = components(item, "Gui_NaviBarItemBehavior") if item else []
                if not behaviour:
                    continue
                strip_x = page_width * (i - start)
                wanted = -strip_x / ((float(layout_rules.NAVI_TRAVEL_PER_PAGE) * pages) / width)
                have = float(behaviour[0].get("IconMoveX", 0))
                if abs(wanted - have) > 0.5:
                    found.append(("navi", item_path, "IconMoveX %g where the strip puts the marker at %g" % (have, wanted)))
    return found


def read_exceptions(name):
    rules = []
    with open(name, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 2)
            if len(parts) < 3:
                raise SystemExit("%s:%d: an exception needs a rule, a path pattern and a reason" % (name, number))
            rules.append({"rule": parts[0], "pattern": re.compile(parts[1]), "line": number, "used": False})
    return rules


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    exceptions = read_exceptions(argv[0])
    findings = []
    for name in argv[1:]:
        with open(name, encoding="utf-8") as f:
            document = json.load(f)
        short = os.path.basename(os.path.dirname(name)) + "/" + os.path.basename(name) \
            if os.path.basename(name) == "pack.json" else os.path.basename(name)
        findings += [("schema", short + ": " + path, why) for path, why in
                     scene_schema.find(scene_schema.objects_of(document))]
        if document.get("objects"):
            findings += [(rule, short + ": " + path, why) for rule, path, why in find(document["objects"], {})]
        for template in document.get("templates") or []:
            # A template is made under the canvas of the scene that asks.
            findings += [(rule, short + ": " + template["name"] + ": " + path, why)
                         for rule, path, why in find([template["object"]], {"canvas": True})]
    failed = 0
    for rule, where, why in findings:
        accepted = False
        for e in exceptions:
            if e["rule"] == rule and e["pattern"].search(where):
                e["used"] = True
                accepted = True
        if accepted:
            continue
        failed += 1
        print("%s %s: %s" % (rule, where, why), file=sys.stderr)
    for e in exceptions:
        if not e["used"]:
            failed += 1
            print("%s:%d: the accepted %s finding \"%s\" is no longer found" % (argv[0], e["line"], e["rule"],
                                                                             e["pattern"].pattern), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
