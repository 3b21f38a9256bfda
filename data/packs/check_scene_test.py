#!/usr/bin/env python3
"""The scene check (check_scene.py) over small hand-written scenes and a
pack of templates (testdata/check_scene): each rule finds its known-bad
object and leaves its good neighbours alone, and an accepted finding's line
accepts only what it names and fails once it names nothing. The check runs
as the shipped scenes' test runs it, through its main with an exceptions
file. Standard library only."""
import contextlib
import glob
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_scene  # noqa: E402

FIXTURES = os.path.join(HERE, "testdata", "check_scene")
EXCEPTIONS = os.path.join(FIXTURES, "exceptions.txt")
ALL = sorted(glob.glob(os.path.join(FIXTURES, "*.json")))


def run(files, exceptions=EXCEPTIONS):
    """The check's exit code and what it reports, a line each."""
    out = io.StringIO()
    with contextlib.redirect_stderr(out):
        code = check_scene.main([exceptions] + [os.path.join(FIXTURES, f) for f in files])
    return code, out.getvalue().splitlines()


def naming(lines, where):
    """The reported lines that name `where` ("FILE: PATH"), as "RULE"s."""
    return [line.split(" ", 1)[0] for line in lines if line.split(" ", 1)[-1].startswith(where + ": ")]


@contextlib.contextmanager
def exceptions_of(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text + "\n")
    try:
        yield f.name
    finally:
        os.unlink(f.name)


class EachRuleFindsItsObject(unittest.TestCase):
    # (what, "FILE: PATH" as the check names it, the rule that reports it or
    # None where nothing may)
    CASES = [
        ("an image of two states with no index and no component to set one", "unindexed.json: Canvas/Unset",
         "unindexed"),
        ("an image whose index is negative, which the engine takes as none", "unindexed.json: Canvas/Negative",
         "unindexed"),
        ("an image whose scene gives its index", "unindexed.json: Canvas/Given", None),
        ("an image whose scene gives the first state's index, 0", "unindexed.json: Canvas/GivenFirst", None),
        ("an image of one state", "unindexed.json: Canvas/OneState", None),
        ("an image left to chance but accepted with its reason", "unindexed.json: Canvas/Accepted", None),
        ("an image a listed component sets", "setters.json: Canvas/Row/Set", None),
        ("its neighbour, which the component does not name", "setters.json: Canvas/Row/Other", "unindexed"),
        ("an image a listed component sets through a reference written {\"ref\": path}",
         "setters.json: Canvas/RefRow/Set", None),
        ("an image named by a listed reference's key on a component that is not listed",
         "setters.json: Canvas/Reward/Icon", "unindexed"),
        ("a template's image its own component sets, named from the template's root",
         "templates.json: Rows/Hotpot: Hotpot/Type", None),
        ("a template's image nothing sets", "templates.json: Rows/Bare: Bare/Type", "unindexed"),
        ("picture states that are all one picture", "same_states.json: Canvas/Same", "same-states"),
        ("picture states of two pictures, one repeated", "same_states.json: Canvas/Apart", None),
        ("a caption under an opaque image drawn after it", "covered.json: Canvas/Panel/Caption", "covered"),
        ("a caption under an opaque image whose colour is written in hex", "covered.json: Canvas/Dark/Caption",
         "covered"),
        ("a caption under translucent images (numbers and hex), beside one and under a hidden one",
         "covered.json: Canvas/Clear/Caption", None),
        ("a bar's count where its hidden full image comes to once the bar fills", "covered.json: Canvas/Bar/Count",
         "covered"),
        ("the same children under no bar", "covered.json: Canvas/NotABar/Count", None),
        ("a text at a scene's root, outside any canvas", "world_units.json: Loose", "world-units"),
        ("a text under a canvas", "world_units.json: Canvas/Inside", None),
        ("an image deeper under a canvas", "world_units.json: Canvas/Inside/Deeper", None),
        ("a template's text, made under the canvas of the scene that asks", "templates.json: Rows/Hotpot: Hotpot/Count",
         None),
        ("a bar item whose marker place disagrees with the strip's, the bar and the item named {\"ref\": path}",
         "navi.json: Canvas/Bar/B2", "navi"),
        ("a bar item within half a pixel of the strip's place", "navi.json: Canvas/Bar/B0", None),
        ("the bar item of the start page", "navi.json: Canvas/Bar/B1", None),
        ("a caption with letters and no text key", "unbound.json: Canvas/Raw", "unbound"),
        ("a caption bound to its client text", "unbound.json: Canvas/Bound", None),
        ("a caption that reads a built-in text", "unbound.json: Canvas/BuiltIn", None),
        ("a caption that reads the same in every language", "unbound.json: Canvas/SameInEveryLanguage", None),
        ("a caption of digits only", "unbound.json: Canvas/Count", None),
        ("an empty caption", "unbound.json: Canvas/Empty", None),
        ("a key its component does not declare", "schema.json: Canvas/Misspelt", "schema"),
        ("the same key spelt right", "schema.json: Canvas/Spelt", None),
    ]

    def test_each_known_bad_object_is_found_by_its_rule_and_only_there(self):
        code, lines = run(ALL)
        for what, where, rule in self.CASES:
            with self.subTest(what):
                self.assertEqual(sorted(set(naming(lines, where))), [rule] if rule else [], "\n".join(lines))
        with self.subTest("nothing else is reported"):
            named = [where for _, where, rule in self.CASES if rule]
            self.assertEqual([line for line in lines if not any(naming([line], where) for where in named)], [])
        self.assertEqual(code, 1)


class AnAcceptedFindingLine(unittest.TestCase):
    UNSET = r"^unindexed\.json:\sCanvas/Unset$"
    LEFT = ["unindexed.json: Canvas/Unset", "unindexed.json: Canvas/Negative", "unindexed.json: Canvas/Accepted"]

    # (what, the exceptions, what stays reported, whether a line is reported
    # as no longer found)
    CASES = [
        ("no line: every image left to chance is found", "# nothing accepted", LEFT, False),
        ("a line for another rule accepts nothing", "covered %s Why." % UNSET, LEFT, True),
        ("a line for the rule accepts its object only", "unindexed %s Why." % UNSET, LEFT[1:], False),
        ("a line whose object has its index fails the check", r"unindexed ^unindexed\.json:\sCanvas/Given$ Why.",
         LEFT, True),
        ("lines for each pass the check", "unindexed %s Why.\nunindexed Canvas/(Negative|Accepted)$ Why." % UNSET,
         [], False),
    ]

    def test_accepts_only_what_it_names(self):
        for what, text, reported, stale in self.CASES:
            with self.subTest(what):
                with exceptions_of(text) as name:
                    code, lines = run(["unindexed.json"], name)
                self.assertEqual(sorted(w for w in self.LEFT if naming(lines, w)), sorted(reported), lines)
                self.assertEqual(any("is no longer found" in line for line in lines), stale, lines)
                self.assertEqual(code, 1 if reported or stale else 0, lines)

    def test_without_its_reason_stops_the_check(self):
        with exceptions_of("unindexed %s" % self.UNSET) as name:
            with self.assertRaises(SystemExit) as stop:
                run(["unindexed.json"], name)
        self.assertIn("needs a rule, a path pattern and a reason", str(stop.exception.code))


if __name__ == "__main__":
    unittest.main()
