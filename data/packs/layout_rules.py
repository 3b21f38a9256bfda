"""The geometry rules of data/packs/layout_rules.json, which the client's
C++ reads too: the generators and the checks take the numbers from here."""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "layout_rules.json"), encoding="utf-8") as _f:
    _RULES = json.load(_f)

# The strip's offset moves the bar's marker by offset x BarWidth /
# (NAVI_TRAVEL_PER_PAGE x the page count).
NAVI_TRAVEL_PER_PAGE = _RULES["naviBar"]["travelPerPage"]
# Where a full progress bar puts its full image among its children.
BAR_FULL_INDEX = _RULES["progressBar"]["fullSiblingIndex"]
