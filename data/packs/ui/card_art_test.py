"""The card windows' art tells its pictures apart: every skill kind of the
built-in pack shows an icon of its own, no two icons of the skill table are
alike (every pair differs in a clear share of its pixels), and the percent
sign of the window's numbers differs from every digit and sign beside it.
Standard library only; run by CTest."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "builtin"))
import card_dialogs  # noqa: E402
import generate as builtin  # noqa: E402

ICON_SIZE = (48, 48)
# A pair of icons differs in at least this many of their 48 x 48 pixels:
# about a fourteenth of the icon, a mark's worth.
ICON_MARGIN = 150
# The percent sign differs from each other glyph in at least four of the
# digits' cells (16 pixels each).
GLYPH_MARGIN = 64


class SkillIcons(unittest.TestCase):
    def test_every_kind_shows_an_icon_of_the_table_that_no_other_kind_shows(self):
        kinds = [("attack " + k, v) for k, v in sorted(builtin.ATTACK_SKILL_ICONS.items())]
        kinds += [("defend " + k, v) for k, v in sorted(builtin.DEFEND_SKILL_ICONS.items())]
        seen = {}
        for kind, icon in kinds:
            self.assertIn(icon, card_dialogs.SKILL_ICONS, kind)
            self.assertNotEqual(icon, "None", kind)
            self.assertNotIn(icon, seen, "%s shows %s's icon" % (kind, seen.get(icon)))
            seen[icon] = kind

    def test_every_two_icons_differ_by_a_clear_margin(self):
        arts = [(name, card_dialogs.skill_icon_art(i)) for i, name in enumerate(card_dialogs.SKILL_ICONS) if i]
        for i, (a, art_a) in enumerate(arts):
            for b, art_b in arts[i + 1:]:
                with self.subTest(a=a, b=b):
                    self.assertGreaterEqual(card_dialogs.icon_difference(art_a, art_b, ICON_SIZE), ICON_MARGIN)


class NumberGlyphs(unittest.TestCase):
    def test_the_percent_sign_differs_from_every_other_glyph(self):
        glyphs = {**card_dialogs.GLYPHS, **card_dialogs.FINE_GLYPHS}
        percent = card_dialogs.glyph_art(glyphs["%"])
        for ch, rows in sorted(glyphs.items()):
            if ch == "%":
                continue
            with self.subTest(glyph=ch):
                # White glyphs over the window's dark panel.
                self.assertGreaterEqual(
                    card_dialogs.icon_difference(percent, card_dialogs.glyph_art(rows), (16, 24), ground=40),
                    GLYPH_MARGIN)


if __name__ == "__main__":
    unittest.main()
