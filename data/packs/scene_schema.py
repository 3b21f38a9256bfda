#!/usr/bin/env python3
"""Checks scene objects against the components' declared keys
(scene_schema.json, written from the C++ field tables by
dudod_scene_schema): for each component whose type the schema lists, every
key it gives is one the type declares ("misspelt"), of the declared kind
("kind"), and every key the type needs is there ("missing"). A type the
schema does not list is left to the scene contract test.

The generators call `require` on what they write, so `generate.py --check`
fails before any C++ runs; check_scene.py calls `check_file` on the scenes
written by hand. Standard library only.

Usage: scene_schema.py FILE.json ... (scenes and pack manifests)."""
import json
import os
import re
import sys

SCHEMA_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scene_schema.json")
HEX_COLOUR = re.compile(r"^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$")
# Keys of every component the loader itself reads.
LOADER_KEYS = {"type", "enabled"}

_loaded = None


def load(path=SCHEMA_PATH):
    global _loaded
    if path != SCHEMA_PATH:
        with open(path, encoding="utf-8") as f:
            return json.load(f)["components"]
    if _loaded is None:
        with open(path, encoding="utf-8") as f:
            _loaded = json.load(f)["components"]
    return _loaded


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _list(v):
    # A generator's objects are not yet JSON: a tuple is written as a list.
    return isinstance(v, (list, tuple))


def _numbers(v, least, most):
    return _list(v) and least <= len(v) <= most and all(_number(x) for x in v)


def _reference(v):
    if isinstance(v, dict):
        v = v.get("ref")
    return isinstance(v, str)


def fits(kind, value, field):
    """Whether `value` is of `kind` as the C++ reads it."""
    if kind == "bool":
        return isinstance(value, bool)
    if kind == "integer":
        return _number(value) and float(value).is_integer()
    if kind == "float":
        return _number(value)
    if kind == "vector":
        return _numbers(value, 2, 3)
    if kind == "text":
        return isinstance(value, str)
    if kind == "colour":
        return (isinstance(value, str) and bool(HEX_COLOUR.match(value))) or _numbers(value, 3, 4)
    if kind == "enumeration":
        return isinstance(value, str) and value in field.get("names", [])
    if kind in ("object", "component", "template"):
        return _reference(value)
    if kind == "sprite":
        return isinstance(value, str)
    if kind == "settings":
        return isinstance(value, dict) or isinstance(value, str)
    if kind == "list":
        item = field.get("item", "object")
        return _list(value) and all(fits(item, x, field) for x in value)
    return True


def _given(props, key):
    v = props.get(key)
    return v is not None and v != ""


def check_component(props, declared):
    """The problems of one component's settings: (key, what is wrong)."""
    problems = []
    for key, value in props.items():
        if key in LOADER_KEYS:
            continue
        field = declared.get(key)
        if field is None:
            problems.append((key, "misspelt: the type declares no such key"))
        elif value is not None and not fits(field["kind"], value, field):
            what = field["kind"]
            if what == "enumeration":
                what += " (one of %s)" % ", ".join(field.get("names", []))
            elif what == "list":
                what += " of " + field.get("item", "object")
            problems.append((key, "kind: %s where %s is read" % (json.dumps(value)[:60], what)))
    for key, field in declared.items():
        if not field.get("required") or _given(props, key):
            continue
        other = field.get("or")
        if other and _given(props, other):
            continue
        problems.append((key, "missing: the type needs it" + (" (or \"%s\")" % other if other else "")))
    return problems


def check_objects(objects, where, schema=None):
    """Problems of each component of the objects and their children, as
    "WHERE: PATH (TYPE): "KEY" problem"."""
    return ["%s: %s %s" % (where, path, why) for path, why in find(objects, schema)]


def find(objects, schema=None):
    """(PATH, "(TYPE): \"KEY\" problem") for each problem of the objects."""
    schema = load() if schema is None else schema
    found = []

    def walk(obj, prefix):
        if not isinstance(obj, dict):
            return
        path = prefix + str(obj.get("name", ""))
        for props in obj.get("components") or []:
            if not isinstance(props, dict):
                continue
            declared = schema.get(props.get("type"))
            if declared is None:
                continue
            for key, problem in check_component(props, declared):
                found.append((path, "(%s): \"%s\" %s" % (props.get("type"), key, problem)))
        for child in obj.get("children") or []:
            walk(child, path + "/")

    for obj in objects:
        walk(obj, "")
    return found


def objects_of(data):
    """The root objects of a scene description or a pack manifest."""
    if "objects" in data:
        return list(data.get("objects") or [])
    return [t.get("object") for t in data.get("templates") or [] if isinstance(t, dict)]


def check_file(path, schema=None):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return check_objects(objects_of(data), os.path.basename(os.path.dirname(path)) + "/" + os.path.basename(path),
                         schema)


def require(data, where):
    """For a generator: stops with the problems of what it is about to write
    (a scene description or a pack manifest)."""
    found = check_objects(objects_of(data), where)
    if found:
        sys.exit("\n".join(found))


def main(paths):
    found = []
    for path in paths:
        found += check_file(path)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
