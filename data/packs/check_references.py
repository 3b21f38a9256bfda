#!/usr/bin/env python3
"""Fails when a component of a scene or a pack template names, by path, an
object that is not there: such a reference loads as nothing, and the
widget it should drive stays blank without a word. Standard library only.

Usage: check_references.py FILE.json ... (scenes and pack manifests)."""
import json
import sys

# Properties whose values are art or template names, not object paths.
NAMES = ("sprite", "Sprite", "HotpotTypes", "prefabLibrary")


def object_paths(obj, prefix, paths):
    path = prefix + obj.get("name", "")
    paths.add(path)
    for child in obj.get("children") or []:
        object_paths(child, path + "/", paths)


def references(obj, prefix, found):
    path = prefix + obj.get("name", "")
    for component in obj.get("components") or []:
        for key, value in component.items():
            if any(n in key for n in NAMES):
                continue
            for item in value if isinstance(value, list) else [value]:
                if isinstance(item, dict) and "ref" in item:
                    item = item["ref"]
                if isinstance(item, str) and "/" in item:
                    found.append((path, component.get("type"), key, item))
    for child in obj.get("children") or []:
        references(child, path + "/", found)


def broken(roots):
    paths = set()
    for root in roots:
        object_paths(root, "", paths)
    names = {root.get("name") for root in roots}
    found = []
    for root in roots:
        references(root, "", found)
    return [r for r in found if r[3].split("/")[0] in names and r[3] not in paths]


def main(files):
    bad = []
    for name in files:
        with open(name, encoding="utf-8") as f:
            document = json.load(f)
        if document.get("objects"):
            bad += [(name,) + r for r in broken(document["objects"])]
        for template in document.get("templates") or []:
            bad += [(name + ": " + template["name"],) + r for r in broken([template["object"]])]
    for where, path, component, key, target in bad:
        print("%s: %s %s.%s names \"%s\", which is not there" % (where, path, component, key, target),
              file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
