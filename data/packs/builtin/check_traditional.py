#!/usr/bin/env python3
"""Holds the traditional Chinese texts to a phrase-aware conversion, word by
word: every text of zh_tw.json must be what OpenCC's s2twp (traditional
characters with Taiwan phrases) makes of its zh_cn.json text, but for the
forms ACCEPTED lists, each with its reason. The client's built-in
traditional texts (client/texts/internal_localization.cpp) are written by
hand; they must not use a mainland word where the table uses the Taiwan one,
so one boot screen names one thing one way.

Exits 77 (CTest's skip) with a message when the opencc command is missing:
scripts/install-deps.sh installs it. Exits 1 listing each difference."""
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import glossary  # noqa: E402
import traditional  # noqa: E402

# (what the conversion writes, what the table writes, why).
ACCEPTED = [
    ("賬號", "帳號", "an account is 帳號 in Taiwan (賬 is the ledger's form); the built-in texts say 帳號 too"),
    ("許可權", "權限", "the conversion misreads 权限 as 许可 + 权; a right to do something is 權限"),
    ("型別", "類型", "型別 is a programming language's data type; a kind of deck is 類型"),
    ("繫結", "綁定", "Taiwan's account screens bind an account with 綁定; 繫結 is the programmer's binding"),
    ("關卡透過", "關卡通過", "the level was passed (通過); 透過 means by way of"),
    ("重新發送", "重新傳送", "the same send as 傳送 before it in the same question"),
    ("退出登入", "登出", "a Taiwan account screen logs out with 登出; 退出登入 is the mainland's phrase in traditional characters"),
    ("首充", "首儲", "a first top-up in a Taiwan store is 首儲 (儲值); 充值 is the mainland's word"),
    ("獲取", "取得", "a Taiwan screen fetches a list or a reward with 取得; 獲取 is the mainland's word"),
    ("當前", "目前", "the level or rank a player has now is 目前 in Taiwan; 當前 is the mainland's word"),
    ("渠道", "管道", "the store a player signs in through is a 管道 in Taiwan; 渠道 is the mainland's word"),
]
# Keys whose traditional text is its own, not a conversion.
OWN = {"ClientText.LanguageName"}
BUILTIN = os.path.join(ROOT, "client", "texts", "internal_localization.cpp")
# The built-in rows: "simplified", "traditional", "English".
ROW = re.compile(r'\{"((?:[^"\\]|\\.)*)", "((?:[^"\\]|\\.)*)", "')


texts = glossary.pack_texts


def convert(lines):
    # One text a line: a text's own line breaks travel as U+2028.
    source = "\n".join(line.replace("\n", "\u2028") for line in lines)
    done = subprocess.run(["opencc", "-c", "s2twp.json"], input=source, capture_output=True, text=True,
                          check=True).stdout
    converted = done.split("\n")
    if done.endswith("\n") and len(converted) == len(lines) + 1:
        converted.pop()
    if len(converted) != len(lines):
        raise SystemExit("check_traditional: opencc answered %d lines for %d" % (len(converted), len(lines)))
    return [line.replace("\u2028", "\n") for line in converted]


def accepted(text):
    for theirs, ours, _ in ACCEPTED:
        text = text.replace(theirs, ours)
    return text


def table_differences():
    simplified = texts(os.path.join(HERE, "zh_cn.json"))
    table = texts(os.path.join(HERE, "zh_tw.json"))
    keys = [key for key in simplified if key in table and key[1] not in OWN]
    missing = [key for key in simplified if key not in table]
    bad = ["%s %s: no traditional text" % (key[1], key[2]) for key in missing]
    for key, converted in zip(keys, convert([simplified[key] for key in keys])):
        if accepted(converted) != table[key]:
            bad.append("%s %s: %r, the conversion says %r" % (key[1], key[2], table[key], accepted(converted)))
    return bad


def mainland_words():
    """The traditional-character spelling of each mainland word the table
    writes the Taiwan way (打開 for 打开, where the table writes 開啟)."""
    words = {}
    for simplified, taiwan in traditional.PHRASES.items():
        plain = "".join(traditional.MAP.get(c, c) for c in simplified)
        if plain != taiwan and len(simplified) > 1:
            words[plain] = taiwan
    return words


def builtin_differences():
    with open(BUILTIN, encoding="utf-8") as f:
        source = f.read()
    words = mainland_words()
    bad = []
    for _, tw in ROW.findall(source):
        for plain, taiwan in sorted(words.items()):
            if plain in tw and taiwan not in tw:
                bad.append("built-in %r: %s where the texts write %s" % (tw, plain, taiwan))
    return bad


def sample_differences():
    """The servers' sample texts: a traditional text beside its simplified
    one is what the conversion makes of it; one written in traditional
    alone uses no mainland word the table writes otherwise."""
    _, simplified, taiwan = glossary.sample_texts()
    paired = sorted(key for key in taiwan if key in simplified)
    bad = []
    for key, converted in zip(paired, convert([simplified[key] for key in paired])):
        if accepted(converted) != taiwan[key]:
            bad.append("sample %s %s: %r, the conversion says %r" % (key[0], key[1], taiwan[key], accepted(converted)))
    words = mainland_words()
    for key in sorted(set(taiwan) - set(paired)):
        for plain, word in sorted(words.items()):
            if plain in taiwan[key] and word not in taiwan[key]:
                bad.append("sample %s %s: %r says %s where the texts write %s" % (key[0], key[1], taiwan[key], plain,
                                                                                   word))
    return bad


def main():
    if shutil.which("opencc") is None:
        print("check_traditional: SKIPPED, the opencc command is missing (scripts/install-deps.sh installs it)")
        return 77
    bad = table_differences() + builtin_differences() + sample_differences()
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
