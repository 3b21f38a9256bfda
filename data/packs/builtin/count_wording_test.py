#!/usr/bin/env python3
"""The English texts read right for every count they are formatted with.

A text record holds one text per language and no plural rule, so an English
text that puts a formatted count right before a noun agrees with one count
only: "Spend {0} gems" asks "Spend 1 gems", "draws {0} more card" says
"draws 2 more card". A count therefore stands where no noun has to agree
with it (after a colon: "Gem cost: {0}", or before a unit that has no
plural: "{0} min"). The Chinese needs no plural and is not looked at.

The check walks every English text of the built-in pack (en_us.json) and
refuses each placeholder followed, after at most one modifier ("more",
"energy"), by a count noun: a plural (a word ending in "s") or the singular
of a plural the pack's English writes somewhere ("card" beside "cards"). A
count right before a placeholder that a thing's name fills ("{0} {1}" with
{1} "Gems") is refused too: the name agrees with no count.

A placeholder is a count unless NAMES says what else fills it, and a count
noun may follow a count that is never 1 where NEVER_ONE says why."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import glossary  # noqa: E402

# (record key, placeholder) -> what fills it, where that is not a number.
NAMES = {
    ("ClientText.Message_CardRequest", 0): "the asking member's name",
    ("ClientText.Message_CardRequest", 1): "the asked pet's name",
    ("ClientText.Notice_MemberIsInAction", 0): "the busy member's name",
    ("ClientText.AskKickGuildMember", 0): "the member's name",
    ("ClientText.AskChangeGuildMemberTitle", 0): "the member's name",
    ("ClientText.AskChangeGuildMemberTitle", 1): "the rank's name",
    ("ClientText.InviteMessage_Guild", 1): "the invitation code",
    ("ClientText.InviteMessage_Card", 1): "the invitation code",
    ("ClientText.Phrase_CompondDish", 0): "the food's name",
    ("ClientText.Phrase_CompondDish", 1): "the dish's name",
    ("ClientText.Phrase_NumPiece", 1): "the piece's name",
    ("ClientText.PlayerTitle", 0): "the player's name",
    ("ClientText.AskOpenSiteChest", 1): "the currency's name",
    ("ClientText.AskOpenSiteChest", 2): "the chest's name",
    ("ClientText.AskOpenForestElfChest", 1): "the season item's name",
}

# Record key -> why its count is never 1.
NEVER_ONE = {
    "ClientText.DefenseSetup_TowerOption": "the defence editor offers 10, 20, 30 ... towers",
}

PLACEHOLDER = re.compile(r"\{(\d+)(?::[^}]*)?\}")
WORD = re.compile(r"[A-Za-z]+")
# What follows a count: up to two words, or another placeholder.
FOLLOWING = re.compile(r"[ \t]+(?:([A-Za-z]+)(?:[ \t]+([A-Za-z]+))?|\{(\d+)(?::[^}]*)?\})")
# Words that end in "s" and name no plural of a thing.
NOT_PLURAL = {"is", "was", "has", "its", "this", "us", "yes", "always", "thanks", "does", "series", "plus", "less"}
# Words a count's noun never stands behind: with one of them the count has
# no noun of its own ("{0} to the move shield", "{0} in gems").
NOT_MODIFIER = {"to", "in", "on", "of", "at", "by", "for", "from", "with", "and", "or", "the", "a", "an", "x",
                "would", "will", "can", "is", "are", "was"}


def plural(word):
    word = word.lower()
    return len(word) >= 3 and word.endswith("s") and not word.endswith(("ss", "us", "is")) and word not in NOT_PLURAL


def count_nouns(texts):
    """The singular of every plural the texts write: "card" for "cards",
    "dish" for "dishes"."""
    singulars = set()
    for text in texts:
        for word in WORD.findall(text):
            if plural(word):
                word = word.lower()
                singulars.add(word[:-1])
                if word.endswith("es"):
                    singulars.add(word[:-2])
    return singulars


def count_noun(word, singulars):
    return plural(word) or word.lower() in singulars


def disagreements(texts, names=None, never_one=None):
    """(key, field, text, what follows the count) of each text of `texts`
    ((key, field) -> text) that puts a count before a noun that agrees with
    one count only, or before a thing's name."""
    names = NAMES if names is None else names
    never_one = NEVER_ONE if never_one is None else never_one
    singulars = count_nouns(texts.values())
    found = []
    for (key, field), text in sorted(texts.items()):
        if key in never_one:
            continue
        for placeholder in PLACEHOLDER.finditer(text):
            if (key, int(placeholder.group(1))) in names:
                continue
            after = FOLLOWING.match(text, placeholder.end())
            if not after:
                continue
            first, second, other = after.groups()
            if other is not None:
                if (key, int(other)) in names:
                    found.append((key, field, text, "{%s}, %s" % (other, names[(key, int(other))])))
            elif count_noun(first, singulars):
                found.append((key, field, text, first))
            elif second and first.lower() not in NOT_MODIFIER and count_noun(second, singulars):
                found.append((key, field, text, "%s %s" % (first, second)))
    return found


def english_texts():
    return glossary.texts("en_us.json")


class TheCheckFindsACountBeforeANoun(unittest.TestCase):
    # (what, text, whether it is refused). Every case is one record's text,
    # among the texts of the other cases (whose plurals name the singulars).
    CASES = [
        ("a count before a plural", "Spend {0} gems to finish cooking now?", True),
        ("a count before a plural after a modifier", "Keeps up to {0} energy balls for later.", True),
        ("a count before a singular the texts also write in the plural", "Every move draws {0} more card.", True),
        ("a count after a colon", "Spend gems to finish cooking now? Cost: {0}.", False),
        ("a count before a unit without a plural", "Cooking sped up by {0} min!", False),
        ("a count before a mass noun", "Spend {0} gold?", False),
        ("a count before a preposition and a noun", "Every move adds {0} to the move shield.", False),
        ("a count before a verb of a singular the texts write", "Cost: {0} to use this item", False),
        ("a count at the end of a sentence", "Videos left today: {0}.", False),
        ("a count before a formatted option", "Spend {0} x {1} to open it?", False),
        ("a count before a name's placeholder", "Spend {0} {1} to open it?", True),
        ("a name before a verb ending in s", "{0} asks for help.", False),
        ("a count with a format before a plural", "Rest {0:00} seconds", True),
        ("a count glued to the next word", "{0}cards", False),
    ]
    NAMES = {("K9", 1): "an option's name", ("K10", 1): "a currency's name", ("K11", 0): "a member's name"}

    def test_each_case(self):
        texts = {("K%d" % i, "Text"): text for i, (_, text, _) in enumerate(self.CASES)}
        texts[("Other", "Text")] = "More cards, uses and cheers"
        refused = {key for key, _, _, _ in disagreements(texts, self.NAMES, {})}
        for i, (what, text, expected) in enumerate(self.CASES):
            with self.subTest(what=what):
                self.assertEqual(("K%d" % i) in refused, expected, text)

    def test_a_count_that_is_never_one_may_take_a_plural(self):
        texts = {("Options", "Text"): "{0} towers"}
        self.assertEqual(len(disagreements(texts, {}, {})), 1)
        self.assertEqual(disagreements(texts, {}, {"Options": "10, 20 ..."}), [])

    def test_every_description_and_brief_is_read_too(self):
        texts = {("K", "Description"): "Draws {0} cards.", ("K", "Brief"): "Cards {0}"}
        self.assertEqual([field for _, field, _, _ in disagreements(texts, {}, {})], ["Description"])


class EveryEnglishTextOfThePack(unittest.TestCase):
    def test_reads_right_for_every_count(self):
        texts = english_texts()
        self.assertGreater(len(texts), 500)
        found = ["%s %s: %r puts a count before %s" % (key, field, text, noun)
                 for key, field, text, noun in disagreements(texts)]
        self.assertEqual(found, [], "\n" + "\n".join(found))

    def test_names_and_exceptions_are_of_texts_that_exist(self):
        # A renamed key would leave its placeholder counted as nothing.
        texts = english_texts()
        keys = {key for key, _ in texts}
        for key, index in NAMES:
            with self.subTest(key=key, index=index):
                self.assertIn(key, keys)
                self.assertTrue(any(re.search(r"\{%d(:[^}]*)?\}" % index, text)
                                    for (k, _), text in texts.items() if k == key))
        for key in NEVER_ONE:
            self.assertIn(key, keys)


if __name__ == "__main__":
    unittest.main()
