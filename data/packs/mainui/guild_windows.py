"""The guild windows' templates for the mainui pack, drawn by the ui pack's
guild_dialogs.py (which also draws their art into the ui pack): they hold
the list items' member rows and flag tiles, so they sit in the pack of the
items' level. Standard library only."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
import guild_dialogs  # noqa: E402

TEMPLATES = guild_dialogs.TEMPLATES
