#!/usr/bin/env python3
"""The schema check: one bad object per rule is found, with the key named,
a good one is not, and every shipped scene and pack keeps the schema.
Standard library only."""
import glob
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import scene_schema  # noqa: E402


def one(component):
    return [{"name": "Root", "rect": {"position": [0, 0], "size": [10, 10]}, "components": [component]}]


class TheCheckFindsEachFault(unittest.TestCase):
    # (what is wrong, the component as written, the key it must name, the rule)
    CASES = [
        ("an enumeration name no value has", {"type": "Image", "imageType": "Filed"}, "imageType", "kind"),
        ("a fill method misspelt", {"type": "Image", "fillMethod": "Horizontl"}, "fillMethod", "kind"),
        ("an alignment of another spelling", {"type": "Text", "alignment": "MiddleCentre"}, "alignment", "kind"),
        ("a render mode misspelt", {"type": "Canvas", "renderMode": "ScreenSpaceOverlai"}, "renderMode", "kind"),
        ("a number written as a text", {"type": "Text", "fontSize": "14"}, "fontSize", "kind"),
        ("a whole number with a fraction", {"type": "Text", "fontSize": 14.5}, "fontSize", "kind"),
        ("a fraction written as a text", {"type": "Image", "fillAmount": "0.5"}, "fillAmount", "kind"),
        ("a text written as a number", {"type": "Text", "text": 5}, "text", "kind"),
        ("a malformed colour", {"type": "Image", "color": "#GG0000"}, "color", "kind"),
        ("a colour of two numbers", {"type": "Image", "color": [1, 0]}, "color", "kind"),
        ("a flag written as a number", {"type": "Image", "raycastTarget": 1}, "raycastTarget", "kind"),
        ("a vector of one number", {"type": "GridLayoutGroup", "cellSize": [10]}, "cellSize", "kind"),
        ("a reference written as a number", {"type": "Button", "targetGraphic": 5}, "targetGraphic", "kind"),
        ("a list written as one name", {"type": "IndexedImage", "sprites": "A"}, "sprites", "kind"),
        ("a misspelt key", {"type": "Image", "fillAmont": 0.5}, "fillAmont", "misspelt"),
        ("a required list left out", {"type": "IndexedImage", "currentSprite": 0}, "sprites", "missing"),
        ("a required reference left out", {"type": "ToolTipComponent", "ForceHide": False}, "TooltipText", "missing"),
        ("a required reference left empty", {"type": "ToolTipComponent", "TooltipText": ""}, "TooltipText", "missing"),
    ]

    def test_each_bad_object_is_named_by_its_key_and_rule(self):
        for what, component, key, rule in self.CASES:
            with self.subTest(what):
                found = scene_schema.check_objects(one(component), "test")
                self.assertTrue(any('"%s" %s' % (key, rule) in line for line in found), found)

    def test_the_same_objects_written_right_pass(self):
        good = [
            {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5, "color": "#FF0000",
             "raycastTarget": False},
            {"type": "Text", "alignment": "MiddleCenter", "fontSize": 14, "text": "Caption", "color": [1, 1, 1, 0.5]},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
            {"type": "Button", "targetGraphic": {"ref": "Root"}},
            {"type": "IndexedImage", "sprites": ["A", "B"], "currentSprite": 1},
            {"type": "ToolTipComponent", "TooltipText": "Root"},
            {"type": "GridLayoutGroup", "cellSize": [10, 20]},
        ]
        for component in good:
            with self.subTest(component["type"]):
                self.assertEqual(scene_schema.check_objects(one(component), "test"), [])

    def test_an_either_or_key_is_needed_only_when_the_other_is_left_out(self):
        schema = {"Counter": {"CardNum": {"kind": "component", "required": True, "or": "CardNumText"},
                              "CardNumText": {"kind": "component", "required": False}}}
        for props, missing in (({}, True), ({"CardNum": "Root"}, False), ({"CardNumText": "Root"}, False)):
            with self.subTest(props):
                found = scene_schema.check_objects(one(dict(props, type="Counter")), "test", schema)
                self.assertEqual(any('"CardNum" missing' in line for line in found), missing, found)

    def test_a_fault_deep_in_the_tree_names_its_path(self):
        tree = [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "Text", "fontSize": "9"}]}]}]
        found = scene_schema.check_objects(tree, "test")
        self.assertTrue(any("Root/Child (Text)" in line for line in found), found)

    def test_a_type_the_schema_does_not_list_is_left_to_the_scene_test(self):
        self.assertEqual(scene_schema.check_objects(one({"type": "SomethingElse", "anything": 1}), "test"), [])


class TheShippedScenesKeepTheSchema(unittest.TestCase):
    def test_every_scene_and_pack(self):
        files = sorted(glob.glob(os.path.join(HERE, "..", "scenes", "*.json")) +
                       glob.glob(os.path.join(HERE, "*", "pack.json")))
        self.assertTrue(files)
        for path in files:
            with self.subTest(os.path.basename(path)):
                self.assertEqual(scene_schema.check_file(path), [])


if __name__ == "__main__":
    unittest.main()
