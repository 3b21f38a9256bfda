"""The templates of the status dialogs for the ui pack: the settings window,
the loading lock, the weak-signal notice, the on-screen log line and the three
social login forms. Standard library only; the pack's generator imports
TEMPLATES (template name -> the object as a scene description gives it) and
SPRITES.

References inside a template are paths from the template's own root object,
as the scene loader resolves them when it builds a template. Layout is for the
720 x 1280 reference canvas of the sample scenes.
"""
import os
import sys

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builtin"))
import captions  # noqa: E402

# No art of its own: images name the generator's sprites, or are plain
# tinted rectangles.
SPRITES = {}
# The generator's pictures of a switch (on, off) and of a language button
# (another language, the current one).
SWITCH_SPRITES = ("UI/SwitchOn", "UI/SwitchOff")
LANGUAGE_SPRITES = ("UI/Button", "UI/ButtonAlt")

# Window layers (values of the client's WindowLayers): feature dialogs open
# on the normal layer, so they never clear a question or a reward reveal.
LAYER_NORMAL = 1

PANEL = [0.12, 0.13, 0.2, 1]
BUTTON = [0.28, 0.42, 0.7, 1]
QUIET_BUTTON = [0.3, 0.3, 0.36, 1]
WHITE = [1, 1, 1, 1]


def rect(size, position=(0, 0), **extra):
    r = {"size": list(size), "position": list(position)}
    r.update(extra)
    return r


def label(name, size, position, text="", font_size=26, bind_key=None, alignment="MiddleCenter", active=True):
    """A text label; it shows the client text bind_key, or without one the
    text caption_keys.py lists for its path."""
    components = [{"type": "Text", "text": text, "fontSize": font_size, "alignment": alignment,
                   "raycastTarget": False}] + captions.binding(text, bind_key)
    obj = {"name": name, "rect": rect(size, position), "components": components}
    if not active:
        obj["active"] = False
    return obj


def button(name, size, position, caption="", bind_key=None, color=BUTTON, indexed=(), children=(), extra=()):
    """A button with its background and a caption; with indexed its picture is
    an IndexedImage over those sprites (a language: other, current)."""
    components = [{"type": "Image", "color": color}, {"type": "Button"}, {"type": "NormalButtonClick"}]
    if indexed:
        components.insert(1, {"type": "IndexedImage", "sprites": list(indexed), "currentSprite": 0})
    components.extend(extra)
    kids = [label("Label", size, (0, 0), caption, bind_key=bind_key)]
    kids.extend(children)
    return {"name": name, "rect": rect(size, position), "components": components, "children": kids}


# A switch: its word left, its picture (the track and the knob) right, side
# by side, so that the knob at either end never lies over the word.
SWITCH_PICTURE = (88, 44)
SWITCH_WORD_W = 80


def switch_button(name, size, position):
    """A switch button; the window writes "On" or "Off" into its label and
    picks the picture of the state among its children."""
    w, h = size
    picture_x = w / 2 - 6 - SWITCH_PICTURE[0] / 2
    word_x = -w / 2 + 6 + SWITCH_WORD_W / 2
    return {"name": name, "rect": rect(size, position),
            "components": [{"type": "Image", "color": QUIET_BUTTON}, {"type": "Button"}, {"type": "NormalButtonClick"}],
            "children": [
                label("Label", (SWITCH_WORD_W, h), (word_x, 0)),
                {"name": "Picture", "rect": rect(SWITCH_PICTURE, (picture_x, 0)),
                 "components": [{"type": "Image", "sprite": SWITCH_SPRITES[0], "raycastTarget": False},
                                {"type": "IndexedImage", "sprites": list(SWITCH_SPRITES), "currentSprite": 0}]}]}


def bound_group(name, size, position, path, children):
    """A group shown while the tree value at `path` is true."""
    return {"name": name, "rect": rect(size, position),
            "components": [{"type": "RezComponent", "Binds": ["active:" + path]}],
            "children": list(children)}


# The settings panel lays its rows out one under the other and closes up
# around the groups a scene hides: the battle shows neither the languages
# nor the account, and a hidden group left a band of empty panel.
SETTING_ROW_W = 560
SETTING_PAD = (30, 30, 20, 30)  # left, right, top, bottom
SETTING_GAP = 16


def setting_window():
    root = "Setting"

    def ref(*parts):
        return "/".join((root, "Panel") + parts)

    w = SETTING_ROW_W
    head = {"name": "Head", "rect": rect((w, 70)),
            "children": [label("Title", (w, 70), (0, 0), font_size=34, bind_key="ClientText.Label_Setting"),
                         button("CloseButton", (72, 72), (w / 2 - 36, 0), "X", color=QUIET_BUTTON)]}
    switch_rows = []
    for row, caption_key, switch in [
            ("SoundRow", "ClientText.Option_Sound", "SoundSwitchButton"),
            ("BgmRow", "ClientText.Option_BGM", "BgmSwitchButton"),
            ("MscRow", "ClientText.Option_ManualSkill", "MscSwitchButton")]:
        switch_rows.append({
            "name": row, "rect": rect((w, 80)),
            "children": [
                label("Caption", (320, 80), (-110, 0), bind_key=caption_key, alignment="MiddleLeft"),
                switch_button(switch, (180, 72), (180, 0)),
            ]})

    languages = bound_group("LanguageGroup", (w, 130), (0, 0), "SettingWindow.LanguageGroupVisible", [
        label("Caption", (w, 50), (0, 40), bind_key="ClientText.Option_Language"),
        # Each language's own name, in that language: readable whatever the
        # current one is.
        button("LangBtn_zh_cn", (170, 72), (-190, -25), "简体中文", indexed=LANGUAGE_SPRITES),
        button("LangBtn_zh_tw", (170, 72), (0, -25), "繁體中文", indexed=LANGUAGE_SPRITES),
        button("LangBtn_en_us", (170, 72), (190, -25), "English", indexed=LANGUAGE_SPRITES),
    ])
    account = bound_group("AccountGroup", (w, 130), (0, 0), "SettingWindow.AccountGroupVisible", [
        label("Caption", (w, 50), (0, 40), bind_key="ClientText.Option_Account"),
        button("SwitchAccountButton", (260, 72), (0, -25), bind_key="ClientText.ButtonText_SwitchAccount",
               color=QUIET_BUTTON),
    ])
    bind_guest = bound_group("BindGuestGroup", (w, 72), (0, 0), "SettingWindow.BindGuestVisible", [
        button("BindGuestButton", (260, 72), (0, 0), bind_key="ClientText.ButtonText_BindGuest", color=QUIET_BUTTON),
    ])
    # The window captions it by its scene as it opens: give up in a battle,
    # log out on the home page.
    foot = {"name": "Foot", "rect": rect((w, 80)),
            "children": [button("LogoutButton", (320, 80), (0, 0), bind_key="ClientText.ButtonText_LogOut")]}

    panel = {
        "name": "Panel", "rect": rect((620, 900)),
        "components": [{"type": "Image", "color": PANEL},
                       {"type": "LayoutGroup", "direction": "Vertical", "spacing": SETTING_GAP,
                        "padding": list(SETTING_PAD)}],
        "children": [head, *switch_rows, languages, account, bind_guest, foot],
    }
    component = {"type": "SettingComponent",
                 "CloseButton": ref("Head", "CloseButton"),
                 "LogoutButton": ref("Foot", "LogoutButton"),
                 "SoundSwitchButton": ref("SoundRow", "SoundSwitchButton"),
                 "BgmSwitchButton": ref("BgmRow", "BgmSwitchButton"),
                 "MscSwitchButton": ref("MscRow", "MscSwitchButton"),
                 "LangBtn_zh_cn": ref("LanguageGroup", "LangBtn_zh_cn"),
                 "LangBtn_zh_tw": ref("LanguageGroup", "LangBtn_zh_tw"),
                 "LangBtn_en_us": ref("LanguageGroup", "LangBtn_en_us"),
                 "SwitchAccountButton": ref("AccountGroup", "SwitchAccountButton"),
                 "BindGuestButton": ref("BindGuestGroup", "BindGuestButton")}
    return {"name": root, "rect": rect((620, 900)),
            "components": [{"type": "PopUpWindowComponent", "Layer": LAYER_NORMAL}, component],
            "children": [panel]}


def loading_lock():
    root = "LoadingLock"
    return {
        "name": root, "rect": rect((0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
        "components": [{"type": "LoadingLockComponent", "Dialog": root + "/Dialog",
                        "RollImg": root + "/Dialog/RollImg", "LoadText": root + "/Dialog/LoadText"}],
        "children": [{
            "name": "Dialog", "active": False, "rect": rect((0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
            # Full screen and hit by the pointer: it locks what lies below.
            "components": [{"type": "Image", "color": [0, 0, 0, 0.55]}],
            "children": [
                {"name": "RollImg", "rect": rect((96, 96), (0, 40)),
                 "components": [{"type": "Image", "sprite": "UI/Icon_Gold", "raycastTarget": False}]},
                label("LoadText", (400, 60), (0, -50), "玩命加载中", font_size=28, bind_key="ClientText.LoadingLock_Text",
                      alignment="MiddleLeft"),
            ]}],
    }


def signal_weak():
    root = "SignalWeak"
    return {
        "name": root, "rect": rect((240, 60), (0, 560)),
        "components": [{"type": "SignalWeakComponent", "Dialog": root + "/Dialog",
                        "SignalImg": root + "/Dialog/SignalImg", "LoadText": root + "/Dialog/LoadText"}],
        "children": [{
            "name": "Dialog", "active": False, "rect": rect((240, 60)),
            "children": [
                {"name": "SignalImg", "rect": rect((48, 48), (-90, 0)),
                 "components": [{"type": "Image", "sprite": "UI/Icon_Signal", "color": WHITE,
                                 "raycastTarget": False}]},
                label("LoadText", (170, 60), (25, 0), "", font_size=24, alignment="MiddleLeft"),
            ]}],
    }


def ui_log():
    return {"name": "UiLog", "rect": rect((680, 50), (0, 150)),
            "components": [{"type": "Text", "text": "", "fontSize": 24, "alignment": "MiddleCenter",
                            "raycastTarget": False},
                           {"type": "UiLogBehaviour"}]}


# The social forms show before the configuration's texts are read: their
# components caption each button from the client's built-in texts, so the
# buttons here carry no caption of their own.

def form(root, size, component, children):
    return {"name": root, "rect": rect(size, (0, -120)),
            "components": [{"type": "Image", "color": PANEL}, component],
            "children": list(children)}


def simple_login():
    root = "SimpleLogin"
    return form(root, (420, 160),
                {"type": "SimpleLoginComponent", "LoginButton": root + "/LoginButton",
                 "LoginButtonText": root + "/LoginButton/Label"},
                [button("LoginButton", (300, 80), (0, 0))])


def facebook_login():
    root = "FaceBookLogin"
    return form(root, (560, 160),
                {"type": "FaceBookLoginComponent", "FacebookLoginButton": root + "/FacebookLoginButton",
                 "GuestLoginButton": root + "/GuestLoginButton"},
                [button("FacebookLoginButton", (240, 80), (-130, 0), color=[0.23, 0.35, 0.6, 1]),
                 button("GuestLoginButton", (240, 80), (130, 0), color=QUIET_BUTTON)])


def mob_login():
    root = "MobLogin"
    upgrade = {
        # No code shows the upgrade controls: a scene that wants them does.
        "name": "UpgradePanelGroup", "active": False, "rect": rect((560, 150), (0, -150)),
        "components": [{"type": "Image", "color": PANEL}],
        "children": [
            label("UpgradePlayerNameText", (520, 50), (0, 40), "", font_size=24),
            button("NormalLoginButton", (240, 70), (-130, -30), color=QUIET_BUTTON),
            button("UpgradeLoginButton", (240, 70), (130, -30)),
        ]}
    return form(root, (560, 160),
                {"type": "MobLoginComponent", "WeChatLoginButton": root + "/WeChatLoginButton",
                 "GuestLoginButton": root + "/GuestLoginButton", "UpgradePanelGroup": root + "/UpgradePanelGroup",
                 "NormalLoginButton": root + "/UpgradePanelGroup/NormalLoginButton",
                 "UpgradeLoginButton": root + "/UpgradePanelGroup/UpgradeLoginButton",
                 "UpgradePlayerNameText": root + "/UpgradePanelGroup/UpgradePlayerNameText"},
                [button("WeChatLoginButton", (240, 80), (-130, 0), color=[0.2, 0.6, 0.3, 1]),
                 button("GuestLoginButton", (240, 80), (130, 0), color=QUIET_BUTTON),
                 upgrade])


TEMPLATES = {
    "Dialogs/Setting": setting_window(),
    "Dialogs/LoadingLock": loading_lock(),
    "Dialogs/SignalWeak": signal_weak(),
    "Dialogs/UiLog": ui_log(),
    "Dialogs/SimpleLogin": simple_login(),
    "Dialogs/FaceBookLogin": facebook_login(),
    "Dialogs/MobLogin": mob_login(),
}


def _references(obj, root_name):
    """Every reference a component of the template holds, with the set of
    object paths the template has (for the self-check below)."""
    paths = set()

    def walk(o, prefix):
        path = prefix + "/" + o["name"] if prefix else o["name"]
        paths.add(path)
        for child in o.get("children", []):
            walk(child, path)

    walk(obj, "")
    refs = []

    def collect(o):
        for c in o.get("components", []):
            for key, value in c.items():
                if isinstance(value, str) and value.startswith(root_name + "/"):
                    refs.append((c["type"], key, value))
        for child in o.get("children", []):
            collect(child)

    collect(obj)
    return paths, refs


def check():
    """Raises when a reference names no object of its template."""
    for name, obj in TEMPLATES.items():
        paths, refs = _references(obj, obj["name"])
        for component, key, value in refs:
            if value not in paths:
                raise ValueError("%s: %s.%s names no object: %s" % (name, component, key, value))


if __name__ == "__main__":
    import json
    check()
    print(json.dumps(TEMPLATES, ensure_ascii=False, indent=1))
