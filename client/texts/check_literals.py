#!/usr/bin/env python3
"""Refuses a Chinese literal in the client's and the battle's sources that a
player could read: every text a player reads comes from the texts' tables
(the client texts of data/packs/builtin, the built-in texts of
internal_localization.cpp), so a player of another language reads their own.

A literal is let through when it stands in a comment, in a log line (a call
of one of LOG_CALLS), in a thrown error's message (a diagnostic for the
developers, written to the log), or when EXCEPTED names it with its reason.

Run with the source root (default: two folders up); exits 1 listing each
refused literal as path:line: text. `--self-test` checks the reader itself
on small sources."""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FOLDERS = ("client", "game")
SOURCES = (".h", ".cpp", ".cc", ".hpp")
# The texts' own tables.
TABLES = {"client/texts/internal_localization.cpp"}
# The calls whose text goes to a log, never to a screen.
LOG_CALLS = ("Log", "LogDebug", "LogInfo", "LogWarning", "LogError", "LogException", "ResLog", "AddResLog",
             "AddUiLog")
# (path, literal): why a player may read it in Chinese.
EXCEPTED = {
    ("game/view/board_view/board_component.cpp", "关卡测试结束"):
        "the in-scene level tester's own notice: only a level designer running a test level reads it",
}
# The replay's break report ("回放损坏 …") and its reasons: a diagnostic of a
# record that no longer matches the rules, for the developer reading it as the
# log line beside it.
EXCEPTED_FILES = {
    "game/board/game_replayer.cpp": "the replay's break report, a developer's diagnostic as its log line is",
}

CHINESE = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")
THROW = re.compile(r"\bthrow\b")
LOG = re.compile(r"\b(?:%s)\s*\(" % "|".join(LOG_CALLS))


def literals(source):
    """(line, text, statement so far) of each string literal outside comments;
    the statement is the code since the last ; { or } before the literal."""
    out = []
    i, line, n = 0, 1, len(source)
    statement = []
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            while i < n and source[i] != "\n":
                i += 1
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', source[i:i + 40])
        if raw and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            start = i + raw.end()
            end = source.find(close, start)
            end = n if end < 0 else end
            out.append((line, source[start:end], "".join(statement)))
            line += source.count("\n", i, end)
            i = end + len(close)
            continue
        if c == '"' or (c == "'" and not (i > 0 and source[i - 1].isalnum())):
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            if c == '"':
                out.append((line, source[i + 1:j], "".join(statement)))
                statement.append('""')
            i = j + 1
            continue
        if c in ";{}":
            statement = []
        else:
            statement.append(c)
        if c == "\n":
            line += 1
        i += 1
    return out


def refused(path, source):
    """(line, text) of each literal of one file a player could read."""
    if path in TABLES or path in EXCEPTED_FILES:
        return []
    found = []
    for line, text, statement in literals(source):
        if not CHINESE.search(text):
            continue
        if LOG.search(statement) or THROW.search(statement) or (path, text) in EXCEPTED:
            continue
        found.append((line, text))
    return found


def sources(root):
    for folder in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                stem, ext = os.path.splitext(name)
                # Tests hold the texts they check against.
                if ext in SOURCES and not stem.endswith("_test"):
                    full = os.path.join(base, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def self_test():
    cases = [
        ('label->SetText("信号弱");', [(1, "信号弱")]),
        ('// "信号弱" in a comment\n/* "护盾" */ int x;', []),
        ('Logs::LogDebug("开始下载 " + n);', []),
        ('ResLog(LogMessageType::Debug,\n       "删除无用文件");', []),
        ('throw Vessa::InvalidOperationException("在" + name);', []),
        ('Log(x); t->SetText("我的最高分");', [(1, "我的最高分")]),
        ('const char* s = "a\\"b";\nconst char* t = "加时 ";', [(2, "加时 ")]),
        ('auto s = R"(护盾)";', [(1, "护盾")]),
        ("char c = '\"'; auto s = \"倍\";", [(1, "倍")]),
    ]
    failures = 0
    for source, expected in cases:
        got = refused("client/x.cpp", source)
        if got != expected:
            failures += 1
            print("self-test: %r read %r, not %r" % (source, got, expected))
    if refused("game/view/board_view/board_component.cpp", 'ShowOk("关卡测试结束");'):
        failures += 1
        print("self-test: the level tester's notice is excepted by name")
    return failures


def main(argv):
    if argv[1:2] == ["--self-test"]:
        return 1 if self_test() else 0
    root = argv[1] if len(argv) > 1 else ROOT
    bad = []
    for path, full in sources(root):
        with open(full, encoding="utf-8") as f:
            bad += ["%s:%d: %s" % (path, line, text) for line, text in refused(path, f.read())]
    for entry in bad:
        print(entry)
    if bad:
        print("%d Chinese literal(s) a player could read outside the texts' tables: make each a text key" % len(bad))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
