"""The level tester's settings window on a new device: its sound and music
switches read On, as the main screen's do, and a press on the sound switch
turns it Off and keeps that in the device's preferences.json.

Usage: battle_settings_switches.py DUDOD
Runs DUDOD --battle headless in empty HOME and XDG folders of its own.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

WINDOW = "DialogCanvas/Dialogs/Setting(Clone)/Panel"
SOUND = WINDOW + "/SoundRow/SoundSwitchButton"
MUSIC = WINDOW + "/BgmRow/BgmSwitchButton"


def captions(dump, frame):
    """The switches' captions drawn in the dump of FRAME: path -> text."""
    found = {}
    section = None
    for line in dump.splitlines():
        m = re.match(r"\S.* frame (\d+)", line)
        if m and not line.startswith("draw "):
            section = int(m.group(1))
        m = re.match(r'draw text (\S+)/Label .* text="([^"]*)"', line)
        if m and section == frame and m.group(1) in (SOUND, MUSIC):
            found[m.group(1)] = m.group(2)
    return found


def main(argv):
    program = argv[1]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), SDL_AUDIODRIVER="dummy")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        run = subprocess.run(
            [program, "--headless", "--fast", "--battle", "--dump-after", "Vavovi",
             "--tap", "HudCanvas/SettingButton@60", "--dump-draw", "200",
             "--tap", SOUND + "@210", "--dump-draw", "300", "--frames", "320"],
            env=env, capture_output=True, text=True, timeout=300)
        if run.returncode != 0:
            print(run.stdout[-2000:], run.stderr[-2000:])
            return "dudod ended with %d" % run.returncode
        failures = []
        before, after = captions(run.stdout, 200), captions(run.stdout, 300)
        for path, want in ((SOUND, "On"), (MUSIC, "On")):
            if before.get(path) != want:
                failures.append("before the press %s reads %r, not %r" % (path, before.get(path), want))
        for path, want in ((SOUND, "Off"), (MUSIC, "On")):
            if after.get(path) != want:
                failures.append("after the press %s reads %r, not %r" % (path, after.get(path), want))
        prefs_file = os.path.join(home, "config", "dudod", "preferences.json")
        try:
            with open(prefs_file, encoding="utf-8") as f:
                entries = {e.get("key"): e.get("value") for e in json.load(f).get("entries", [])}
        except (OSError, ValueError, AttributeError) as e:
            entries = None
            failures.append("no preferences after the press: %s" % e)
        if entries is not None and entries.get("Sound") != 0:
            failures.append("preferences.json keeps Sound as %r, not 0" % entries.get("Sound"))
        if failures:
            return "\n".join(failures)
    print("the settings switches read the preferences and a press keeps its choice")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
