#!/usr/bin/env python3
"""Every text of the servers' samples that a player reads in the client's
language (a notice's "Contents": one entry per language, read by the
client's language with the first as the fallback) is written in each
language the client speaks, so no player reads another language's notice.
Mails are left out: a mail is listed only for a client whose language it is
written in, so each mail speaks the languages its sender chose.

Exits 1 listing each text that lacks a language."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SERVERS = os.path.normpath(os.path.join(HERE, "..", "..", "servers"))
LANGUAGES = ("en_us", "zh_cn", "zh_tw")


def missing(value, where):
    found = []
    if isinstance(value, dict):
        contents = value.get("Contents")
        if isinstance(contents, list) and "MailChecked" not in value:
            have = {c.get("Language") for c in contents if isinstance(c, dict)}
            found += ["%s: %s lacks %s" % (where, json.dumps(contents, ensure_ascii=False)[:80], language)
                      for language in LANGUAGES if language not in have]
        for key, item in value.items():
            found += missing(item, where + "/" + key)
    elif isinstance(value, list):
        for i, item in enumerate(value):
            found += missing(item, "%s[%d]" % (where, i))
    return found


def main():
    found = []
    for name in sorted(os.listdir(SERVERS)):
        if name.endswith(".json"):
            with open(os.path.join(SERVERS, name), encoding="utf-8") as f:
                found += missing(json.load(f), name)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
