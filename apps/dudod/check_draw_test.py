#!/usr/bin/env python3
"""The screen tour's check (check_draw.py) over hand-written dumps
(testdata/draw_dumps): each rule finds its known-bad element and leaves its
good neighbour alone, the good screen passes in every language, and an
accepted finding's line accepts only what it names (its element, its
language, its rest, what of a redraw moves). The dumps are printed by
`cat` in dudod's place, so the check runs as a tour runs it.
Standard library only."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DUMPS = os.path.join(HERE, "testdata", "draw_dumps")
CHECK = os.path.join(HERE, "check_draw.py")
EXCEPTIONS = os.path.join(DUMPS, "exceptions.txt")
WINDOW = "DialogCanvas/Dialogs/Window(Clone)"
FRAME = 'dump-draw frame %d of scene "MainUI"'


def run(dump, *options, exceptions=EXCEPTIONS):
    """The check's exit code and its findings as "RULE: PATH" each, in order."""
    command = [sys.executable, CHECK, exceptions, "--simplified-only", os.path.join(DUMPS, "simplified_only.txt"),
               *options, "--", "cat", os.path.join(DUMPS, dump)]
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    lines = done.stdout.splitlines()
    found = [": ".join(line.split(": ", 2)[:2]) for line in lines[:-1]]
    return done.returncode, found, done.stdout + done.stderr


class EachRuleFindsItsElement(unittest.TestCase):
    # (what, dump, options, the findings in their order)
    CASES = [
        ("a text taller than the ceiling, not one at it", "font.txt", [], ["font: Canvas/Huge"]),
        ("a text under the floor, in English", "small.txt", ["--lang", "en"],
         ["small: Canvas/Small/Other", "small: Canvas/Small/InChinese"]),
        ("a text under the floor, in simplified Chinese, where one line accepts it", "small.txt",
         ["--lang", "zh_CN"], ["small: Canvas/Small/Other"]),
        ("a text under the floor, in traditional Chinese", "small.txt", ["--lang", "zh_TW"],
         ["small: Canvas/Small/Other", "small: Canvas/Small/InChinese"]),
        ("a digit glyph under the floor, not one at it nor a small picture that is no digit nor one out of view",
         "small_digits.txt", [], ["small: Canvas/Map/Badge/Count/Glyph(Clone)"]),
        ("a caption under a picture, and one under no named element", "covered_caption.txt", [],
         ["covered: Canvas/Page/Caption>Canvas/Picture", "covered: Canvas/Page/Unnamed>"]),
        ("a bar with a tip whose centre a reward picture takes, a button that nothing takes, a tile's frame "
         "(its button on the tile, with no picture of its own) under the header, not its neighbour's in view",
         "covered_tap.txt", [],
         ["covered: Canvas/Season/Bar>Canvas/Season/IconSpaceEx/Diamond(Clone)",
          "covered: Canvas/Season/Button>nothing", "covered: Canvas/Cards/Tile1/Frame>Canvas/Header"]),
        ("an element half off the screen outside a scroll area", "offscreen.txt", [], ["offscreen: Canvas/Side"]),
        ("active objects that rise at every dump", "objects.txt", [], ["objects: "]),
        ("a raw key and a missing-text mark", "rawkey.txt", [], ["rawkey: Canvas/Key", "rawkey: Canvas/Missing"]),
        ("English on an English screen", "english.txt", ["--lang", "en"], []),
        ("English words on a Chinese screen", "english.txt", ["--lang", "zh_CN"],
         ["english: Canvas/LogOut", "english: Canvas/PlayerName"]),
        ("a simplified character on a traditional screen", "simplified.txt", ["--lang", "zh_TW"],
         ["simplified: Canvas/Setting"]),
        ("a simplified character on a simplified screen", "simplified.txt", ["--lang", "zh_CN"], []),
        ("a redraw that moves an element, changes a text and adds a row, beside an accepted pulse", "redraw.txt", [],
         ["redraw: Canvas/Moved/Light~y", "redraw: Canvas/Rows/Row1~drawn", "redraw: Canvas/Time~text"]),
        ("a caption under the header accepted only while the page stands scrolled, a page out of the window "
         "accepted in two rests and found standing between them", "rests.txt", [],
         ["covered: Canvas/Home/Level>Canvas/Header", "offscreen: Canvas/Home"]),
        ("a screen's first frame, held to its redraw only", "first_shown.txt",
         ["--shows", WINDOW, "--sees", WINDOW + "/Body", "--reads", "設定"],
         ["redraw: " + WINDOW + "/Body/Caption~text"]),
        ("a row not seen: behind a window", "good.txt", ["--sees", "Canvas/Page"], ["sees: Canvas/Page"]),
        ("a row not seen: partly out of its list, then not drawn", "good.txt", ["--sees", "Canvas/Page/List/Row0"],
         ["sees: Canvas/Page/List/Row0"] * 3),
        ("a window the tour opens that frames do not show", "good.txt", ["--shows", WINDOW],
         ["shows: " + FRAME % 600, "shows: " + FRAME % 900]),
        ("a caption no frame reads", "good.txt", ["--reads", "Nope"],
         ["reads: " + FRAME % 600, "reads: " + FRAME % 900, "reads: " + FRAME % 1200]),
    ]

    def test_each_known_bad_dump_is_found_by_its_rule_and_only_there(self):
        for what, dump, options, expected in self.CASES:
            with self.subTest(what):
                code, found, out = run(dump, *options)
                self.assertEqual(sorted(found), sorted(expected), out)
                self.assertEqual(code, 1 if expected else 0, out)

    def test_the_good_screen_passes_in_every_language(self):
        for lang in ("en", "zh_CN", "zh_TW"):
            with self.subTest(lang):
                code, found, out = run("good.txt", "--lang", lang, "--shows", "Canvas/Page", "--reads", "設定")
                self.assertEqual((code, found), (0, []), out)

    def test_without_its_lines_every_accepted_finding_is_found(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as empty:
            empty.write("# nothing accepted\n")
        try:
            for dump, expected in (
                    ("small.txt", ["small: Canvas/Small/Other", "small: Canvas/Small/Excused",
                                   "small: Canvas/Small/InChinese"]),
                    ("rests.txt", ["covered: Canvas/Home/Level>Canvas/Header"] * 2 + ["offscreen: Canvas/Home"] * 3),
                    ("redraw.txt", ["redraw: Canvas/Light~x,y,w,h", "redraw: Canvas/Moved/Light~y",
                                    "redraw: Canvas/Rows/Row1~drawn", "redraw: Canvas/Time~text"])):
                with self.subTest(dump):
                    code, found, out = run(dump, "--lang", "zh_CN", exceptions=empty.name)
                    self.assertEqual(sorted(found), sorted(expected), out)
                    self.assertEqual(code, 1, out)
        finally:
            os.unlink(empty.name)


class AnUnreadableExceptionLineStopsTheCheck(unittest.TestCase):
    CASES = [
        ("a rest no line names", "covered@nowhere ^Canvas/Home/Level>Canvas/Header$ Why.", "no rest nowhere"),
        ("a rest of no place", "rest scrolled ^Canvas/Home$ y=-300 Why.", "a rest needs"),
        ("a rest named twice", "rest menu ^A$ drawn Why.\nrest menu ^B$ drawn Why.", "named twice"),
        ("a language there is none of", "small:fr ^Canvas/Small/Other$ Why.", "no language fr"),
        ("a line without its reason", "small ^Canvas/Small/Other$", "needs a rule, a path and its reason"),
    ]

    def test_each_is_refused_with_its_line(self):
        for what, text, message in self.CASES:
            with self.subTest(what):
                with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
                    f.write(text + "\n")
                try:
                    code, _, out = run("good.txt", exceptions=f.name)
                finally:
                    os.unlink(f.name)
                self.assertNotEqual(code, 0, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
