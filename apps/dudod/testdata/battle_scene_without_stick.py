"""Writes a data folder whose battle scene has no stick: the rules and packs
of the given data folder, linked, beside a copy of "Vavovi" without its
StickComponent object. The battle scene refuses to start on it.

Usage: battle_scene_without_stick.py DATA_FOLDER OUT_FOLDER
"""
import json
import os
import sys


def without_stick(objects):
    kept = []
    for o in objects:
        if any(c.get("type") == "StickComponent" for c in o.get("components", [])):
            continue
        if "children" in o:
            o["children"] = without_stick(o["children"])
        kept.append(o)
    return kept


def main(argv):
    data, out = argv[1], argv[2]
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    for name in ("rules", "packs"):
        link = os.path.join(out, name)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(os.path.abspath(os.path.join(data, name)), link)
    with open(os.path.join(data, "scenes", "Vavovi.json"), encoding="utf-8") as f:
        scene = json.load(f)
    scene["objects"] = without_stick(scene["objects"])
    with open(os.path.join(out, "scenes", "Vavovi.json"), "w", encoding="utf-8") as f:
        json.dump(scene, f)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
