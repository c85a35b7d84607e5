#!/usr/bin/env python3
"""Writes the game's screens under content/UI/: the level's control layer and status panel, the
settings and the save notice here; home, animal selection, award, death, loading and the tutorial
card in menus.py.

    python3 tools/screens/make_screens.py

Laid out for thumbs on a phone held sideways: running on the left, jump and fire under the right
thumb with sprint and the skill above them, pause in the top-right corner. The right-hand arrow
sends button code 1, which runs towards the level's +x (the way the camera shows as screen right);
the left-hand arrow sends code 0. Keys and game controllers reach the same operations through
ActionTriggers; the on-screen pad hides while a keyboard or controller plays.
"""
import menus
from widgets import WHITE, rect, text, write


def round_button(name, sprite, anchor, offset, size, down=None, up=None, click=None, cooldown=False, label=None,
                 skill_icon=False):
    button = {"type": "Button", "hit_padding": [28, 28]}
    if down:
        button["on_down"] = down
    if up:
        button["on_up"] = up
    if click:
        button["on_click"] = click
    node = {"name": name,
            "components": [rect(anchor, offset, (size, size)), {"type": "Image", "sprite": sprite}, button,
                           {"type": "MainButton"}],
            "children": []}
    if skill_icon:
        # The chosen animal's own skill shows on the button, under the cooldown mask.
        node["children"].append({"name": "Icon",
                                 "components": [rect((0.5, 0.5), (0, 0), (size * 0.62, size * 0.62)),
                                                {"type": "Image", "sprite": "Image/UI/Icon_Star", "raycast_target": False},
                                                {"type": "ActiveSkillImage"}]})
    if cooldown:
        node["children"].append({
            "name": "CDMask",
            "components": [rect((0.5, 0.5), (0, 0), (size, size)),
                           {"type": "Image", "sprite": "Image/UI/Cooldown_Mask", "fill_method": "radial",
                            "fill_origin": 2, "fill_amount": 0, "raycast_target": False},
                           {"type": "ImageCD"}]})
    if label is not None:
        node["children"].append(plate("Label", rect((0.5, 0), (0, -14), (170, 48)), text(label, 30)))
    return node


def plate(name, where, text_components):
    """A label on a dark rounded plate, so that white text reads over snow, sky and caves alike."""
    return {"name": name, "components": [where, {"type": "Image", "sprite": "Image/UI/Panel_Dark",
                                                 "color": [1, 1, 1, 0.78], "raycast_target": False}],
            "children": [{"name": "Text", "components": [{"type": "UIRect", "anchor_min": [0, 0],
                                                          "anchor_max": [1, 1], "size": [-12, 0]}] +
                          text_components}]}


def key(action, target, press, release=None):
    trigger = {"type": "ActionTrigger", "action": action, "target": target, "on_press": press}
    if release:
        trigger["on_release"] = release
    return {"name": "Key" + action, "components": [trigger]}


def slider(name, path, offset, on_change):
    # References inside a screen are paths from the screen's root.
    return {"name": name,
            "components": [rect((0.5, 0.5), offset, (560, 48)),
                           {"type": "Image", "sprite": "Image/UI/Slider_Track"},
                           {"type": "Slider", "fill": path + "/Fill", "handle": path + "/Handle", "on_change": on_change}],
            "children": [
                {"name": "Fill", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0.5, 1],
                                                 "size": [0, 0]},
                                                {"type": "Image", "sprite": "Image/UI/Slider_Fill",
                                                 "raycast_target": False}]},
                {"name": "Handle", "components": [{"type": "UIRect", "anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5],
                                                   "size": [84, 84]},
                                                  {"type": "Image", "sprite": "Image/UI/Slider_Knob"}]},
            ]}


def wide_button(name, sprite, offset, size, click, label, extra=None):
    comps = [rect((0.5, 0.5), offset, size), {"type": "Image", "sprite": sprite},
             {"type": "Button", "hit_padding": [12, 12], "on_click": click}]
    if extra:
        comps.append(extra)
    return {"name": name, "components": comps,
            "children": [{"name": "Label", "components": [rect((0.5, 0.5), (0, 6), (size[0] - 40, size[1] - 30))] +
                          text(label, 44)}]}


def left(text_components):
    text_components[0]["h_align"] = "left"
    text_components[0]["wrap"] = False
    return text_components


def language_button(name, language, offset, label):
    """Green with a tick while its language is the chosen one, grey otherwise."""
    b = wide_button(name, "Image/UI/Button_Wide_Grey", offset, (260, 100), "ChangeLanguage.SetLanguage()", label,
                    {"type": "ChangeLanguage", "languageType": language, "ChosenSprite": "Image/UI/Button_Wide_Green",
                     "OtherSprite": "Image/UI/Button_Wide_Grey", "Check": "Panel/%s/Check" % name})
    b["children"].append({"name": "Check", "components": [rect((1, 1), (-14, -12), (64, 64)),
                                                          {"type": "Image", "sprite": "Image/UI/Icon_Check",
                                                           "raycast_target": False}]})
    return b


def settings_screen():
    panel = {
        "name": "Panel",
        "components": [rect((0.5, 0.5), (0, 0), (1100, 860)), {"type": "Image", "sprite": "Image/UI/Panel_Light"}],
        "children": [
            {"name": "Title", "components": [rect((0.5, 1), (0, -80), (700, 90))] + text(12, 64, [0.32, 0.22, 0.16, 1])},
            # Icon, label and slider side by side; the label's box holds "Sound effects" on one line.
            {"name": "MusicIcon", "components": [rect((0.5, 0.5), (-465, 230), (80, 80)),
                                                 {"type": "Image", "sprite": "Image/UI/Icon_Music"}]},
            {"name": "MusicLabel", "components": [rect((0.5, 0.5), (-270, 230), (290, 70))] +
             left(text(70, 36, [0.32, 0.22, 0.16, 1]))},
            slider("Music", "Panel/Music", (185, 230), "SetView.SetBgVlu()"),
            {"name": "SoundIcon", "components": [rect((0.5, 0.5), (-465, 100), (80, 80)),
                                                 {"type": "Image", "sprite": "Image/UI/Icon_Sound"}]},
            {"name": "SoundLabel", "components": [rect((0.5, 0.5), (-270, 100), (290, 70))] +
             left(text(71, 36, [0.32, 0.22, 0.16, 1]))},
            slider("Sound", "Panel/Sound", (185, 100), "SetView.SetEffectVlu()"),
            {"name": "LanguageLabel", "components": [rect((0.5, 0.5), (-315, -30), (300, 70))] +
             left(text(72, 36, [0.32, 0.22, 0.16, 1]))},
            language_button("Chinese", 0, (20, -30), 73),
            language_button("English", 1, (300, -30), 74),
            wide_button("Back", "Image/UI/Button_Wide_Green", (-230, -250), (420, 130), "SetView.Back()", 76),
            wide_button("Home", "Image/UI/Button_Wide_Orange", (230, -250), (420, 130), "SetView.GoHome()", 75),
        ],
    }
    return {
        "name": "SetViewUI",
        "components": [{"type": "Canvas", "sort_order": 30},
                       {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                       {"type": "SetView", "Bgslider": "Panel/Music", "Effectslider": "Panel/Sound", "Home": "Panel/Home"},
                       {"type": "ActionTrigger", "action": "Pause", "target": "", "on_press": "SetView.Back()"}],
        "children": [
            # Takes every touch so nothing of the paused level underneath can be pressed.
            {"name": "Shade", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                                             {"type": "Image", "color": [0.05, 0.07, 0.12, 0.55]}]},
            panel,
        ],
    }


def bar(name, fill_sprite, offset, size, active=True, children=()):
    return {"name": name, "active": active,
            "components": [rect((0.5, 1), offset, size), {"type": "Image", "sprite": "Image/UI/Bar_Bg",
                                                          "raycast_target": False}],
            "children": list(children)}


def fill(name, sprite):
    return {"name": name, "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [-16, -16]},
                                         {"type": "Image", "sprite": sprite, "fill_method": "horizontal",
                                          "fill_amount": 1, "raycast_target": False}]}


def level_plate(name, anchor, x):
    return {"name": name, "components": [rect(anchor, (x, 0), (104, 48)),
                                         {"type": "Image", "sprite": "Image/UI/Panel_Dark", "color": [1, 1, 1, 0.78],
                                          "raycast_target": False}]}


def status_panel():
    health = bar("Health", "", (40, -40), (620, 64), children=[
        fill("Slow", "Image/UI/Bar_Fill_Damage"),
        fill("Blood", "Image/UI/Bar_Fill_Health"),
        {"name": "Heart", "components": [rect((0, 0.5), (-6, 0), (84, 84)),
                                         {"type": "Image", "sprite": "Image/UI/Icon_Heart", "raycast_target": False}]},
        {"name": "Numbers", "components": [rect((0.5, 0.5), (0, 2), (400, 56))] + text(None, 36)},
    ])
    exp_fill = fill("Fill", "Image/UI/Bar_Fill_Exp")
    # The level numbers hang under the filled image, where the panel looks them up.
    exp_fill["children"] = [
        level_plate("StartPlate", (0, 0.5), -66), {"name": "StartLevel", "components": [rect((0, 0.5), (-66, 0), (110, 44))] + text(None, 30)},
        level_plate("EndPlate", (1, 0.5), 68), {"name": "EndLevel", "components": [rect((1, 0.5), (68, 0), (110, 44))] + text(None, 30)},
    ]
    exp = bar("Exp", "", (40, -118), (620, 40), children=[exp_fill])
    # The boss bar: its frame, the skull at its left end, with the filled image in the frame's groove
    # and the label over it. The panel shows the frame with the fill on the first hit.
    boss = {"name": "Boss", "active": False,
            "components": [rect((0.5, 1), (0, -212), (900, 112)),
                           {"type": "Image", "sprite": "Image/UI/Bar_Boss_Frame", "raycast_target": False}],
            "children": [{"name": "Fill", "components": [rect((0.5, 0.5), (48, 0), (768, 40)),
                                                         {"type": "Image", "sprite": "Image/UI/Bar_Fill_Boss",
                                                          "fill_method": "horizontal", "fill_amount": 1,
                                                          "raycast_target": False}]},
                         {"name": "Label", "components": [rect((0.5, 0.5), (48, 2), (300, 56))] + text(38, 36)}]}
    return {
        "name": "InformationViewUI",
        "components": [{"type": "Canvas", "sort_order": 5},
                       {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                       {"type": "InformationView", "BloodBar": "Health/Blood", "SlowBloodBar": "Health/Slow",
                        "ExpBar": "Exp/Fill", "BossBar": "Boss/Fill", "BloodText": "Health/Numbers"}],
        "children": [health, exp, boss],
    }


def save_notice():
    """A quiet line at the bottom-left corner, over everything, that the game saves nothing for now."""
    return {
        "name": "SaveNoticeViewUI",
        "components": [{"type": "Canvas", "sort_order": 50},
                       {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                       {"type": "SaveNoticeView", "ShowSeconds": 6}],
        "children": [{"name": "Back", "components": [rect((0, 0), (24, 24), (760, 56), (0, 0)),
                                                     {"type": "Image", "color": [0, 0, 0, 0.55],
                                                      "raycast_target": False}],
                      "children": [{"name": "Line", "components": [{"type": "UIRect", "anchor_min": [0, 0],
                                                                    "anchor_max": [1, 1], "size": [-24, 0]}]
                                    + text(90, 30)}]}],
    }


def main():
    menus.write_all(write)
    write("MainViewUI", level_screen())
    write("SetViewUI", settings_screen())
    write("InformationViewUI", status_panel())
    write("SaveNoticeViewUI", save_notice())


def level_screen():
    bottom_left, bottom_right, top_right, top_left = (0, 0), (1, 0), (1, 1), (0, 1)
    pad = {
        "name": "Pad",
        "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}],
        "children": [
            round_button("Left", "Image/UI/Button_Left", bottom_left, (160, 170), 200,
                         down="MainButton.ButtonDown(0)", up="MainButton.ButtonUp(0)"),
            round_button("Right", "Image/UI/Button_Right", bottom_left, (400, 170), 200,
                         down="MainButton.ButtonDown(1)", up="MainButton.ButtonUp(1)"),
            round_button("Jump", "Image/UI/Button_Jump", bottom_right, (-180, 180), 230, down="MainButton.Jump()",
                         label=32),
            round_button("Fire", "Image/UI/Button_Fire", bottom_right, (-430, 140), 190,
                         down="MainButton.ButtonDown(2)", up="MainButton.ButtonUp(2)", label=34),
            round_button("Sprint", "Image/UI/Button_Sprint", bottom_right, (-170, 450), 160,
                         down="MainButton.Sprint()", cooldown=True, label=33),
            round_button("Skill", "Image/UI/Button_Skill", bottom_right, (-410, 400), 160,
                         down="MainButton.ActiveSkill()", cooldown=True, label=35, skill_icon=True),
        ],
    }
    keys = {
        "name": "Keys",
        "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}],
        "children": [
            key("Left", "Pad/Left", "MainButton.ButtonDown(0)", "MainButton.ButtonUp(0)"),
            key("Right", "Pad/Right", "MainButton.ButtonDown(1)", "MainButton.ButtonUp(1)"),
            key("Jump", "Pad/Jump", "MainButton.Jump()"),
            key("Fire", "Pad/Fire", "MainButton.ButtonDown(2)", "MainButton.ButtonUp(2)"),
            key("Sprint", "Pad/Sprint", "MainButton.Sprint()"),
            key("Skill", "Pad/Skill", "MainButton.ActiveSkill()"),
            key("Pause", "", "MainView.Pause()"),
        ],
    }
    pause = {"name": "Pause",
             "components": [rect(top_right, (-90, -90), (120, 120)), {"type": "Image", "sprite": "Image/UI/Button_Pause"},
                            {"type": "Button", "hit_padding": [20, 20], "on_click": "MainView.Pause()"}]}
    # The tutorial card again, beside the pause button.
    help_button = {"name": "Help",
                   "components": [rect(top_right, (-240, -90), (120, 120)), {"type": "Image", "sprite": "Image/UI/Button_Help"},
                                  {"type": "Button", "hit_padding": [20, 20], "on_click": "MainView.OpenStudy()"},
                                  {"type": "ButtonSound", "Clip": "Click"}]}
    jumps = {"name": "Jumps",
             "components": [rect(top_left, (40, -40), (330, 96), pivot=(0, 1)),
                            {"type": "Image", "sprite": "Image/UI/Panel_Dark", "color": [1, 1, 1, 0.8],
                             "raycast_target": False}],
             "children": [
                 {"name": "Label", "components": [rect((0, 0.5), (24, 0), (220, 60), pivot=(0, 0.5))] + text(39, 34)},
                 {"name": "Value", "components": [rect((1, 0.5), (-28, 0), (70, 70), pivot=(1, 0.5))] +
                  text(None, 52, [1, 0.86, 0.3, 1], value_id="JumpNum")},
             ]}
    start = {"name": "Start",
             "components": [rect((0.5, 0.17), (0, 0), (560, 200)), {"type": "Image", "sprite": "Image/UI/Button_Start"},
                            {"type": "Button", "on_click": "MainView.ShowUI()"},
                            {"type": "ActionTrigger", "action": "Jump", "target": "", "on_press": "MainView.ShowUI()"}],
             "children": [{"name": "Label", "components": [rect((0.5, 0.5), (48, 8), (400, 120))] + text(30, 54)}]}
    boss = {"name": "Boss", "active": False,
            "components": [rect((0.5, 1), (0, -300), (420, 150)), {"type": "Image", "sprite": "Image/UI/Button_Wide_Orange"},
                           {"type": "Button", "hit_padding": [20, 20], "on_click": "MainView.BossLV()"}],
            "children": [{"name": "Label", "components": [rect((0.5, 0.5), (0, 6), (400, 110))] + text(31, 48)}]}
    # A fall out of the level flashes the whole screen, under the buttons.
    flash = {"name": "FallFlash",
             "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                            {"type": "Image", "color": [1, 0.97, 0.9, 0], "raycast_target": False},
                            {"type": "FallFlash"}]}
    # A drag anywhere off the buttons aims the lead animal's claw; letting go pulls it there. A tap
    # without a move aims nothing.
    claw = {"name": "ClawDrag",
            "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                           {"type": "DragArea", "on_move": "DragButton.OnDrag()", "on_end": "DragButton.OnEndDrag()"},
                           {"type": "DragButton"}]}
    screen = {
        "name": "MainViewUI",
        "components": [
            {"type": "Canvas", "sort_order": 10},
            {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
            {"type": "MainView", "StartButton": "Start", "BossButton": "Boss",
             "OtherUI": ["ClawDrag", "Pad", "Keys", "Pause", "Help", "Jumps"]},
            {"type": "TouchControls", "target": "Pad"},
        ],
        "children": [flash, claw, pad, keys, pause, help_button, jumps, start, boss],
    }
    return screen


if __name__ == "__main__":
    main()
