"""The recorded games the sample replays carry (data/servers/replays/).

Each file there is a replay item in the model's own JSON form, written by
the client's test that plays the game (apps/dudod/watched_replay_test.cpp,
DUDOD_WRITE_WATCHED_REPLAYS=1) for the sample notification of the file's
name (its storage id). Its record goes into that notification's replay
when the file was played for the replay as the samples now hold it: the
same level, levels and cards, best score and towers. Otherwise the replay
goes without a record (a sample the client says it cannot play) and the
file is named on standard error, to be played again.
"""
import json
import os
import sys

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "servers", "replays")

# The replay item's members the watched game starts from; names, ids and
# ranks are only shown.
GAME_FIELDS = ("PlayerCharLevel", "PlayerPets", "PlayerProfession", "DefenderCharLevel", "DefenderPets",
               "DefenderProfession", "Towers", "TowerCount", "ScoreMax")


def _same(sample, recorded):
    """Whether the sample's value is what the file holds; the file writes
    every member, the sample only those it sets."""
    if isinstance(sample, dict):
        return isinstance(recorded, dict) and all(_same(v, recorded.get(k)) for k, v in sample.items())
    if isinstance(sample, list):
        return isinstance(recorded, list) and len(sample) == len(recorded) and all(
            _same(a, b) for a, b in zip(sample, recorded))
    return sample == recorded


def with_record(storage, level, replay):
    """`replay` with the record of data/servers/replays/<storage>.json when
    there is one made for it; `replay` itself otherwise."""
    path = os.path.join(FOLDER, "%s.json" % storage)
    if not storage or replay is None or not os.path.exists(path):
        return replay
    with open(path, encoding="utf-8") as f:
        recorded = json.load(f)
    record = recorded.get("Record") or {}
    differ = [k for k in GAME_FIELDS if k in replay and not _same(replay[k], recorded.get(k))]
    if record.get("Level") != level:
        differ.append("Record.Level")
    if differ:
        print("%s was played for another replay (%s); play it again (docs/servers.md)"
              % (os.path.relpath(path), ", ".join(differ)), file=sys.stderr)
        return replay
    return dict(replay, Record=record)
