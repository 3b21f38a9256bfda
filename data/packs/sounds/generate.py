#!/usr/bin/env python3
"""Writes the client's own sample sounds: the background tracks under
"Music/" and the interface effects under "Audio2/", plain tones made from
arithmetic, so the pack holds no outside sound. Also writes pack.json.

Run it from anywhere; it rewrites the files beside it. Standard library only."""
import json
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 11025


def write_tone(path, seconds, notes, volume=0.35, fade=0.02):
    """notes: (start, length, frequency) in seconds and hertz, summed."""
    count = int(seconds * RATE)
    frames = bytearray()
    for i in range(count):
        t = i / RATE
        v = 0.0
        for start, length, freq in notes:
            if start <= t < start + length:
                local = t - start
                # Short fades at both ends, so no note clicks.
                edge = min(1.0, local / fade, (length - local) / fade)
                v += math.sin(2 * math.pi * freq * local) * edge
        v = max(-1.0, min(1.0, v * volume))
        frames += struct.pack("<h", int(round(v * 32767)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def melody(root, steps, beat):
    """Notes a beat long on the semitone steps above root."""
    return [(i * beat, beat * 0.9, root * 2 ** (s / 12)) for i, s in enumerate(steps)]


MUSIC = {
    "Music_UI1": (262, [0, 4, 7, 12, 7, 4]),
    "Music_UI2": (294, [0, 3, 7, 10, 7, 3]),
    "Music_UI3": (330, [0, 5, 9, 12, 9, 5]),
    "Music_UI4": (349, [0, 2, 4, 7, 4, 2]),
    "Music_Game1": (196, [0, 7, 5, 7, 0, 12]),
    "Music_Game2": (220, [0, 3, 5, 7, 5, 3]),
    "Music_Game3": (247, [0, 5, 7, 12, 7, 5]),
    "Music_Game4": (175, [0, 7, 12, 7, 3, 0]),
}
EFFECTS = {
    "UI_Click": [(0, 0.05, 1200)],
    "UI_PanelOpen": [(0, 0.08, 520), (0.07, 0.1, 780)],
    "UI_CloseBox": [(0, 0.08, 780), (0.07, 0.1, 520)],
    "UI_ItemRewardSmall": [(0, 0.15, 660), (0.12, 0.2, 880)],
    "UI_ItemRewardMid": [(0, 0.15, 660), (0.12, 0.15, 880), (0.24, 0.25, 1100)],
    "UI_ItemRewardBig": [(0, 0.15, 660), (0.12, 0.15, 880), (0.24, 0.15, 1100), (0.36, 0.35, 1320)],
    "UI_OpenChestBig": [(0, 0.3, 220), (0.2, 0.3, 440), (0.4, 0.4, 880)],
    # The door: a rising slide apart, a falling slide shut.
    "UI_OpenDoor": [(0, 0.2, 330), (0.15, 0.2, 440), (0.3, 0.3, 550)],
    "UI_CloseDoor": [(0, 0.2, 550), (0.15, 0.2, 440), (0.3, 0.35, 220)],
    # The currency fly: a short blip per landing copy, each currency its own
    # pitch; the start a rising pair.
    "Currency_Gold": [(0, 0.06, 1320)],
    "Currency_Diamond": [(0, 0.05, 1760), (0.04, 0.06, 2093)],
    "Currency_Ring": [(0, 0.06, 1175)],
    "Currency_Vitality": [(0, 0.06, 988)],
    "Currency_Experience": [(0, 0.06, 1480)],
    "Currency_Star": [(0, 0.05, 1568), (0.04, 0.06, 1976)],
    "Currency_Rank": [(0, 0.06, 880), (0.05, 0.08, 1320)],
    "CurrencyFlyStart": [(0, 0.08, 660), (0.06, 0.12, 990)],
    # The quest banner's completion and the key event's arrival.
    "UI_QuestComplete": [(0, 0.12, 523), (0.1, 0.12, 659), (0.2, 0.25, 784)],
    "UI_KeyEvent": [(0, 0.15, 392), (0.12, 0.15, 523), (0.24, 0.3, 659)],
    # The level islands: a tap and an island rising out of the sea.
    "UI_Button2": [(0, 0.06, 900), (0.04, 0.06, 1100)],
    "UI_LevelUnlock": [(0, 0.2, 392), (0.15, 0.2, 523), (0.3, 0.2, 659), (0.45, 0.4, 784)],
}

# The board's and the battle's own effects: short tones, one family per
# kind of event, so a player hears what happened without looking.
def pops():
    """A pop per run length, higher for a longer run."""
    return {"Game_Pop%d" % n: [(0, 0.07, 440 * 2 ** ((n - 1) / 12))] for n in range(1, 21)}


def stars():
    return {"UI_Star%d" % n: [(0, 0.1, 784 * 2 ** ((n - 1) * 4 / 12)), (0.08, 0.12, 1046 * 2 ** ((n - 1) * 4 / 12))]
            for n in range(1, 4)}


def voices():
    """Spoken cues stand as a rising call of two or three notes."""
    calls = {"Voice_GameStart": (392, [0, 7]), "Voice_GameWin": (523, [0, 4, 7]), "Voice_BonusTime": (440, [0, 5, 9]),
             "Voice_Rank1": (659, [0, 7]), "Voice_Rank2": (587, [0, 5]), "Voice_Rank3": (523, [0, 4])}
    return {name: melody(root, steps, 0.12) for name, (root, steps) in calls.items()}


BOARD = {
    "Game_Pierce": [(0, 0.05, 700), (0.03, 0.05, 950)],
    "Game_PieceFly": [(0, 0.06, 880)],
    "Game_PieceReplace": [(0, 0.05, 620)],
    "Game_PieceScoring": [(0, 0.05, 1320)],
    "Game_PieceInitialize": [(0, 0.05, 520)],
    "Game_Drop": [(0, 0.06, 330)],
    "Game_Swap": [(0, 0.05, 600), (0.04, 0.05, 800)],
    "Game_Crunch": [(0, 0.04, 180), (0.03, 0.04, 150)],
    "Game_Made": [(0, 0.08, 660), (0.06, 0.1, 990)],
    "Game_Bomb": [(0, 0.15, 110), (0.05, 0.15, 90)],
    "Game_IcePop": [(0, 0.05, 1760), (0.04, 0.05, 1568)],
    "Game_ClearDark": [(0, 0.1, 392), (0.08, 0.1, 587)],
    "Game_Garbage": [(0, 0.08, 200)],
    "Game_GarbageTouch": [(0, 0.04, 240)],
    "Game_DishIndicate": [(0, 0.05, 988)],
    "Game_DishMake2": [(0, 0.08, 784), (0.06, 0.1, 1046)],
    "Game_DishPop": [(0, 0.07, 659), (0.05, 0.07, 880)],
    "Game_RainbowIndicate": [(0, 0.06, 1046), (0.05, 0.06, 1318)],
    "Game_RainbowBlast": [(0, 0.1, 523), (0.06, 0.1, 784), (0.12, 0.15, 1046)],
    "Game_FlyBy": [(0, 0.1, 700), (0.06, 0.1, 500)],
    "Game_Card": [(0, 0.05, 900)],
    "Game_EnergyBall": [(0, 0.06, 1175)],
    "Game_SkillEnergy": [(0, 0.04, 1397)],
    "Game_SkillReady_Me": [(0, 0.08, 784), (0.07, 0.12, 1175)],
    "Game_SkillReady_Oppo": [(0, 0.08, 587), (0.07, 0.12, 440)],
    "Game_SkillCast_Me": [(0, 0.1, 523), (0.08, 0.15, 1046)],
    "Game_Attack_Mid": [(0, 0.08, 220), (0.05, 0.1, 165)],
    "Game_BuffPlace": [(0, 0.08, 698)],
    "Game_BuffEffect": [(0, 0.08, 831)],
    "Game_BuffDestroy": [(0, 0.08, 466), (0.06, 0.08, 349)],
    "Game_Act_Bonus": [(0, 0.1, 880), (0.08, 0.1, 1108), (0.16, 0.15, 1318)],
    "Game_Act_Lose": [(0, 0.15, 392), (0.12, 0.2, 311)],
    "Game_Turn": [(0, 0.08, 523), (0.07, 0.08, 659)],
    "Game_HurryUp": [(0, 0.08, 880), (0.12, 0.08, 880)],
    "Game_Start": [(0, 0.12, 392), (0.1, 0.12, 523), (0.2, 0.2, 784)],
    "Game_End": [(0, 0.15, 523), (0.12, 0.25, 392)],
    "Game_Win_Level": [(0, 0.12, 523), (0.1, 0.12, 659), (0.2, 0.12, 784), (0.3, 0.3, 1046)],
    "Game_Win_Challenge": [(0, 0.12, 587), (0.1, 0.12, 740), (0.2, 0.12, 880), (0.3, 0.3, 1175)],
    "Game_Notice_FloorStart": [(0, 0.1, 659), (0.08, 0.12, 880)],
    "Game_Notice_FloorEnd": [(0, 0.1, 880), (0.08, 0.12, 659)],
    "Game_Notice_BlastDishLater": [(0, 0.08, 740), (0.1, 0.08, 740)],
    "Game_Notice_PieceSleepOneStep": [(0, 0.12, 440)],
    "Game_Notice_PieceWrapped": [(0, 0.08, 554), (0.06, 0.08, 494)],
    "Game_Notice_StickAttackTwice": [(0, 0.06, 988), (0.08, 0.06, 988)],
    "Game_Notice_StickCanAttack": [(0, 0.08, 784), (0.06, 0.1, 988)],
    # The interface's remaining effects.
    "UI_Button1": [(0, 0.05, 1000)],
    "UI_PopUp": [(0, 0.06, 600), (0.05, 0.08, 900)],
    "UI_ScoreCounting": [(0, 0.03, 1568)],
    "UI_ScoreCountingFinish": [(0, 0.08, 1046), (0.06, 0.12, 1568)],
    "UI_SiteUnlock": [(0, 0.15, 440), (0.12, 0.15, 587), (0.24, 0.3, 880)],
    "UI_Upgrade": [(0, 0.1, 523), (0.08, 0.1, 784), (0.16, 0.2, 1046)],
}
EFFECTS.update(BOARD)
EFFECTS.update(pops())
EFFECTS.update(stars())
EFFECTS.update(voices())


def effect_file(name):
    """The file of an effect: its clip name without "Piece"; the manifest
    keeps the clip's full name."""
    return "effects/" + name.replace("Piece", "") + ".wav"


def main():
    files = [effect_file(name) for name in EFFECTS]
    if len(set(files)) != len(files):
        raise SystemExit("two effects would share one file")
    audio = []
    for name, (root, steps) in MUSIC.items():
        beat = 0.25
        write_tone(os.path.join(HERE, "music", name + ".wav"), beat * len(steps), melody(root, steps, beat))
        audio.append({"name": "Music/" + name, "file": "music/" + name + ".wav"})
    for name, notes in EFFECTS.items():
        end = max(s + l for s, l, _ in notes)
        write_tone(os.path.join(HERE, effect_file(name)), end, notes)
        audio.append({"name": "Audio2/" + name, "file": effect_file(name)})
    with open(os.path.join(HERE, "pack.json"), "w", encoding="utf-8") as f:
        json.dump({"format": 1, "name": "sounds", "audio": audio}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
