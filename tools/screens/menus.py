"""The screens around the levels: home, animal selection, award, death, loading and the tutorial.
Written by make_screens.py; the shared pieces are in widgets.py.

Laid out on the 1920x1080 reference canvas, which grows wider (to 2640 at 22:9) or taller on other
screens: what belongs to an edge is anchored to it, what belongs together sits in a centred panel.
Every button is at least 120 canvas units across its hit area (a thumb on a phone held sideways),
and backdrops keep their proportions, overflowing the screen rather than stretching.
"""
from widgets import BROWN, GOLD, WHITE, rect, stretch, text

ORANGE = [0.9, 0.45, 0.1, 1]
SHADE = [0.05, 0.07, 0.12, 0.6]
# A panel that arrives over a stopped game grows into place.
POP = {"type": "PopIn", "Seconds": 0.3, "From": 0.8}


def backdrop(sprite, color=WHITE):
    # 16:9 art big enough for 22:9 and for 4:3: the screen crops it instead of stretching it.
    return {"name": "Backdrop", "components": [rect((0.5, 0.5), (0, 0), (2640, 1485)),
                                               {"type": "Image", "sprite": sprite, "color": color,
                                                "raycast_target": False}]}


def shade():
    # Takes every touch so nothing underneath can be pressed.
    return {"name": "Shade", "components": [stretch(), {"type": "Image", "color": SHADE}]}


def label(name, where, text_id, size=40, color=WHITE, **extra):
    comps = text(text_id, size, color)
    comps[0].update(extra)
    return {"name": name, "components": [where] + comps}


def value(name, where, size=40, color=WHITE, **extra):
    comps = text(None, size, color)
    comps[0].update(extra)
    return {"name": name, "components": [where] + comps}


def button(name, sprite, where, click, label_id=None, label_size=44, pad=(16, 16), children=(), sound="Click",
           extra=()):
    comps = [where, {"type": "Image", "sprite": sprite},
             {"type": "Button", "hit_padding": list(pad), "on_click": click}]
    if sound:
        comps.append({"type": "ButtonSound", "Clip": sound})
    comps.extend(extra)
    node = {"name": name, "components": comps, "children": list(children)}
    if label_id is not None:
        node["children"].append({"name": "Label", "components": [stretch((-40, -24))] + text(label_id, label_size)})
    return node


def icon_button(name, sprite, anchor, offset, size, click, caption=None, pivot=(0.5, 0.5)):
    """A round icon button with an optional caption on a plate under it."""
    node = button(name, sprite, rect(anchor, offset, (size, size), pivot), click, pad=(20, 20))
    if caption is not None:
        node["children"].append({"name": "Caption",
                                 "components": [rect((0.5, 0), (0, -8), (300, 52), (0.5, 1)),
                                                {"type": "Image", "sprite": "Image/UI/Panel_Dark",
                                                 "color": [1, 1, 1, 0.8], "raycast_target": False}],
                                 "children": [{"name": "Text", "components": [stretch((-16, 0))] + text(caption, 28)}]})
    return node


def diamonds(anchor, offset, pivot, roll=0.6):
    """The balance on a dark plate with the diamond icon; it rolls to each new balance."""
    return {"name": "Diamonds",
            "components": [rect(anchor, offset, (300, 96), pivot),
                           {"type": "Image", "sprite": "Image/UI/Panel_Dark", "color": [1, 1, 1, 0.85],
                            "raycast_target": False}],
            "children": [
                {"name": "Icon", "components": [rect((0, 0.5), (14, 0), (84, 84), (0, 0.5)),
                                                {"type": "Image", "sprite": "Image/UI/Icon_Diamond",
                                                 "raycast_target": False}]},
                {"name": "Num", "components": [rect((1, 0.5), (-24, 0), (180, 72), (1, 0.5))] +
                 text(None, 48, GOLD) + [{"type": "MoneyChange", "RollSeconds": roll}]},
            ]}


def canvas(name, order, components=(), children=()):
    return {"name": name,
            "components": [{"type": "Canvas", "sort_order": order}, stretch()] + list(components),
            "children": list(children)}


# The home screen.

def home_screen():
    play = button("Play", "Image/UI/Button_Start", rect((0.5, 0.2), (0, 0), (560, 200)), "StartView.GameStart()",
                  extra=[{"type": "ActionTrigger", "action": "Jump", "target": "", "on_press": "StartView.GameStart()"}])
    play["children"].append({"name": "Label", "components": [rect((0.5, 0.5), (48, 8), (400, 120))] + text(11, 54)})
    videos = {"name": "Videos", "components": [rect((1, 0), (-30, 60), (620, 300), (1, 0))],
              "children": [
                  icon_button("FreeDiamond", "Image/UI/Button_Video", (0.25, 0.6), (0, 0), 150, "StartView.ShowAds()",
                              caption=16),
                  icon_button("VideoDiamond", "Image/UI/Button_Video", (0.75, 0.6), (0, 0), 150,
                              "StartView.ShowrewardedAds()", caption=6),
              ]}
    for v in videos["children"]:
        # Each video pays one diamond: a badge on its corner says so.
        v["children"].append({"name": "Badge", "components": [rect((1, 1), (-10, -10), (110, 56)),
                                                              {"type": "Image", "sprite": "Image/UI/Panel_Dark",
                                                               "raycast_target": False}],
                              "children": [{"name": "Icon", "components": [rect((0, 0.5), (30, 0), (40, 40)),
                                                                           {"type": "Image", "sprite": "Image/UI/Icon_Diamond",
                                                                            "raycast_target": False}]},
                                           value("Text", rect((1, 0.5), (-30, 0), (50, 50)), 34, GOLD)]})
        v["children"][-1]["children"][1]["components"][1]["text"] = "+1"
    return canvas("StartViewUI", 0, [{"type": "StartView"}], [
        backdrop("Image/UI/Home_Bg"),
        {"name": "Logo", "components": [rect((0.5, 0.62), (0, 0), (1024, 512)),
                                        {"type": "Image", "sprite": "Image/UI/Logo", "raycast_target": False}]},
        play,
        diamonds((0, 1), (40, -40), (0, 1)),
        icon_button("Settings", "Image/UI/Button_Settings", (1, 1), (-230, -100), 130, "StartView.Set()", caption=12),
        icon_button("Quit", "Image/UI/Button_Close", (1, 1), (-90, -100), 110, "StartView.Quit()"),
        icon_button("Shop", "Image/UI/Button_Shop", (0, 0), (150, 190), 170, "StartView.Shop()", caption=13),
        videos,
    ])


# Animal selection.

def cell_template():
    """One cell of the grid: rarity colour behind the icon, name, lock cover with price, marker."""
    return {"name": "ButtonBase", "active": False,
            "components": [{"type": "UIRect", "size": [176, 210]}, {"type": "Image", "color": [1, 1, 1, 0]},
                           {"type": "Button", "hit_padding": [4, 4]}, {"type": "ButtonSound", "Clip": "Click"}],
            "children": [
                {"name": "ItemBg", "components": [rect((0.5, 1), (0, -4), (168, 168), (0.5, 1)),
                                                  {"type": "Image", "sprite": "Image/UI/Cell", "raycast_target": False}]},
                {"name": "Icon", "components": [rect((0.5, 1), (0, -16), (140, 140), (0.5, 1)),
                                                {"type": "Image", "sprite": "Image/Icon/Cat", "raycast_target": False}]},
                {"name": "Text", "components": [rect((0.5, 0), (0, 2), (176, 40), (0.5, 0))] + text(None, 28, BROWN)},
                {"name": "Lock", "components": [rect((0.5, 1), (0, -4), (168, 168), (0.5, 1)),
                                                {"type": "Image", "color": [0.08, 0.1, 0.16, 0.62],
                                                 "raycast_target": False}],
                 "children": [
                     {"name": "LockIcon", "components": [rect((0.5, 0.5), (0, 22), (80, 80)),
                                                         {"type": "Image", "sprite": "Image/UI/Icon_Lock",
                                                          "raycast_target": False}]},
                     {"name": "Diamond", "components": [rect((0.5, 0), (-32, 28), (40, 40)),
                                                        {"type": "Image", "sprite": "Image/UI/Icon_Diamond",
                                                         "raycast_target": False}]},
                     {"name": "Price", "components": [rect((0.5, 0), (22, 28), (70, 44))] +
                      text(None, 34, GOLD, )},
                 ]},
                {"name": "Choosed", "active": False,
                 "components": [rect((0.5, 1), (0, 4), (180, 180), (0.5, 1)),
                                {"type": "Image", "sprite": "Image/UI/Chosen", "raycast_target": False}]},
            ]}


def selection_screen():
    grid = {"name": "Grid",
            "components": [rect((0.5, 0.5), (-920, -10), (1100, 800), (0, 0.5)),
                           {"type": "Image", "sprite": "Image/UI/Panel_Light"}],
            "children": [
                {"name": "List", "components": [stretch((-40, -40)), {"type": "ScrollList", "content": "Grid/List/Cells"}],
                 "children": [
                     {"name": "Cells", "components": [{"type": "UIRect", "anchor_min": [0, 1], "anchor_max": [1, 1],
                                                       "pivot": [0.5, 1], "size": [0, 800]},
                                                      {"type": "GridLayout", "cell_size": [176, 210],
                                                       "spacing": [4, 8], "padding": [0, 6], "align": "center",
                                                       "fit": "height"}],
                      "children": [cell_template()]},
                 ]},
            ]}
    preview = {"name": "Preview",
               "components": [rect((0.5, 0.5), (920, 30), (720, 700), (1, 0.5)),
                              {"type": "Image", "sprite": "Image/UI/Panel_Blue"}],
               "children": [
                   {"name": "Stage", "components": [rect((0.5, 1), (0, -20), (400, 400), (0.5, 1)),
                                                    {"type": "Image", "sprite": "RenderTexture/PlayerPreview",
                                                     "raycast_target": False}]},
                   label("ActiveLabel", rect((0, 1), (40, -420), (300, 44), (0, 1)), 8, 32, ORANGE, h_align="left"),
                   value("Active", rect((0, 1), (40, -464), (640, 96), (0, 1)), 27, BROWN, h_align="left",
                         v_align="top"),
                   label("PassiveLabel", rect((0, 1), (40, -550), (300, 44), (0, 1)), 9, 32, ORANGE, h_align="left"),
                   value("Passive", rect((0, 1), (40, -594), (640, 70), (0, 1)), 27, BROWN, h_align="left",
                         v_align="top"),
               ]}
    # The block of grid, preview and buttons stays together in the middle of a wide screen.
    go = button("Go", "Image/UI/Button_Wide_Green", rect((0.5, 0), (920, 40), (420, 130), (1, 0)), "ChooseView.LetGo()", 21,
                54, extra=[{"type": "ActionTrigger", "action": "Jump", "target": "", "on_press": "ChooseView.LetGo()"}])
    unlock = button("Unlock", "Image/UI/Button_Wide_Orange", rect((0.5, 0), (920, 40), (420, 130), (1, 0)),
                    "ChooseView.UnLockAnimal()", sound="Coin", children=[
                        {"name": "Label", "components": [rect((0, 0.5), (30, 6), (200, 90), (0, 0.5))] + text(22, 46)},
                        {"name": "Diamond", "components": [rect((1, 0.5), (-150, 6), (60, 60)),
                                                           {"type": "Image", "sprite": "Image/UI/Icon_Diamond",
                                                            "raycast_target": False}]},
                        {"name": "Price", "components": [rect((1, 0.5), (-70, 6), (100, 80))] + text(None, 46, GOLD)},
                    ])
    unlock["active"] = False
    toggle = {"name": "UpsideDown",
              "components": [rect((0.5, 0), (460, 95), (220, 110), (1, 0.5)),
                             {"type": "Image", "sprite": "Image/UI/Toggle_Off"},
                             {"type": "Toggle", "is_on": False, "checkmark": "UpsideDown/On"},
                             {"type": "ButtonSound", "Clip": "Click"}],
              "children": [
                  {"name": "On", "active": False,
                   "components": [stretch(), {"type": "Image", "sprite": "Image/UI/Toggle_On", "raycast_target": False}]},
                  {"name": "Icon", "components": [rect((0, 0.5), (-64, 0), (90, 90)),
                                                  {"type": "Image", "sprite": "Image/UI/Icon_Flip",
                                                   "raycast_target": False}]},
                  label("Label", rect((0.5, 1), (-40, 16), (360, 48), (0.5, 0)), 23, 30, WHITE),
              ]}
    return canvas("ChoosePlayerViewUI", 0, [
        {"type": "ChooseView", "ButtonBase": "Grid/List/Cells/ButtonBase", "ButonFather": "Grid/List/Cells",
         "ActiveDescribe": "Preview/Active", "PassiveDescribe": "Preview/Passive", "GoButton": "Go",
         "UnLockButton": "Unlock", "m_Toggle": "UpsideDown", "UnLockPrice": "Unlock/Price"},
        {"type": "ActionTrigger", "action": "Pause", "target": "", "on_press": "ChooseView.Back()"}], [
        backdrop("Image/UI/Home_Bg", [0.7, 0.75, 0.85, 1]),
        label("Title", rect((0.5, 1), (0, -70), (900, 90)), 20, 60, WHITE),
        icon_button("Back", "Image/UI/Button_Back", (0, 1), (100, -90), 120, "ChooseView.Back()"),
        diamonds((1, 1), (-40, -40), (1, 1)),
        grid, preview, toggle, go, unlock,
    ])


# The award and death screens: a panel over a darkened, stopped level.

def award_screen():
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0, -10), (1100, 860)),
                                             {"type": "Image", "sprite": "Image/UI/Panel_Light"}, POP],
             "children": [
                 {"name": "Ribbon", "components": [rect((0.5, 1), (0, 20), (760, 190)),
                                                   {"type": "Image", "sprite": "Image/UI/Ribbon", "raycast_target": False}],
                  "children": [{"name": "Title", "components": [rect((0.5, 0.5), (0, 16), (640, 100))] + text(40, 60)}]},
                 label("Joins", rect((0.5, 1), (0, -150), (900, 60)), 41, 38, BROWN),
                 {"name": "Kuang", "components": [rect((0.5, 1), (-260, -220), (260, 260), (0.5, 1)),
                                                  {"type": "Image", "sprite": "Image/UI/Frame_White"}],
                  "children": [{"name": "Icon", "components": [rect((0.5, 0.5), (0, 0), (200, 200)),
                                                               {"type": "Image", "sprite": "Image/Icon/Cat",
                                                                "raycast_target": False}]}]},
                 label("SkillLabel", rect((0, 1), (520, -240), (500, 48), (0, 1)), 44, 34, BROWN, h_align="left"),
                 value("Skill", rect((0, 1), (520, -296), (520, 170), (0, 1)), 30, BROWN, h_align="left", v_align="top"),
                 {"name": "Track", "components": [rect((0.5, 0), (0, 328), (560, 80)),
                                                  {"type": "Image", "sprite": "Image/UI/Panel_Dark",
                                                   "color": [1, 1, 1, 0.8], "raycast_target": False}],
                  "children": [
                      label("Label", rect((0, 0.5), (30, 0), (340, 56), (0, 0.5)), 45, 30, WHITE, h_align="left"),
                      {"name": "Icon", "components": [rect((1, 0.5), (-190, 0), (60, 60)),
                                                      {"type": "Image", "sprite": "Image/UI/Icon_Star",
                                                       "raycast_target": False}]},
                      value("Num", rect((1, 0.5), (-30, 0), (130, 70), (1, 0.5)), 44, [0.55, 0.85, 1, 1],
                            h_align="right"),
                  ]},
                 {"name": "Coins", "components": [rect((0.5, 0), (0, 234), (560, 96)),
                                                  {"type": "Image", "sprite": "Image/UI/Panel_Dark",
                                                   "raycast_target": False}],
                  "children": [
                      label("Label", rect((0, 0.5), (30, 0), (280, 64), (0, 0.5)), 42, 34, WHITE, h_align="left"),
                      {"name": "Icon", "components": [rect((1, 0.5), (-190, 0), (70, 70)),
                                                      {"type": "Image", "sprite": "Image/UI/Icon_Diamond",
                                                       "raycast_target": False}]},
                      value("Num", rect((1, 0.5), (-30, 0), (130, 80), (1, 0.5)), 54, GOLD, h_align="right"),
                  ]},
                 button("Home", "Image/UI/Button_Wide_Grey", rect((0.5, 0), (-250, 34), (420, 130), (0.5, 0)),
                        "AwardView.GoHome()", 5),
                 button("Next", "Image/UI/Button_Wide_Green", rect((0.5, 0), (250, 34), (420, 130), (0.5, 0)),
                        "AwardView.NextLV()", 43,
                        extra=[{"type": "ActionTrigger", "action": "Jump", "target": "", "on_press": "AwardView.NextLV()"}]),
             ]}
    return canvas("AwardViewUI", 20, [
        {"type": "AwardView", "Icon": "Panel/Kuang/Icon", "Kuang": "Panel/Kuang", "PassiveSkill": "Panel/Skill",
         "CoinNum": "Panel/Coins/Num", "PermitExpNum": "Panel/Track/Num", "RollSeconds": 0.8}], [shade(), panel])


def stat_row(name, text_id, y):
    return {"name": name, "components": [rect((0.5, 1), (0, y), (820, 62))],
            "children": [label("Label", rect((0, 0.5), (0, 0), (560, 56), (0, 0.5)), text_id, 34, BROWN, h_align="left"),
                         value("Value", rect((1, 0.5), (0, 0), (240, 56), (1, 0.5)), 40, BROWN, h_align="right")]}


def death_screen():
    rows = [("Damage", 53, -150), ("Kills", 54, -214), ("Taken", 55, -278), ("Time", 56, -342),
            ("Difficulty", 57, -406), ("Level", 7, -470)]
    revive_diamonds = button("ReviveDiamonds", "Image/UI/Button_Wide_Orange",
                             rect((0.5, 0), (0, 60), (420, 150), (0.5, 0)), "DeathView.DiamondFuHuo()", sound="Coin",
                             children=[
                                 {"name": "Label", "components": [rect((0.5, 1), (0, -18), (380, 56), (0.5, 1))] +
                                  text(52, 32)},
                                 {"name": "Diamond", "components": [rect((0.5, 0), (-40, 40), (50, 50)),
                                                                    {"type": "Image", "sprite": "Image/UI/Icon_Diamond",
                                                                     "raycast_target": False}]},
                                 value("Price", rect((0.5, 0), (30, 40), (100, 60)), 44, GOLD),
                             ])
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0, -10), (1300, 900)),
                                             {"type": "Image", "sprite": "Image/UI/Panel_Light"}, POP],
             "children": [
                 {"name": "Ribbon", "components": [rect((0.5, 1), (0, 20), (760, 190)),
                                                   {"type": "Image", "sprite": "Image/UI/Ribbon",
                                                    "color": [0.75, 0.75, 0.85, 1], "raycast_target": False}],
                  "children": [{"name": "Title", "components": [rect((0.5, 0.5), (0, 16), (640, 100))] + text(50, 60)}]},
             ] + [stat_row(*r) for r in rows] + [
                 button("ReviveVideo", "Image/UI/Button_Wide_Blue", rect((0.5, 0), (-440, 60), (400, 150), (0.5, 0)),
                        "DeathView.AdsResurgence()", 51, 34),
                 revive_diamonds,
                 button("Home", "Image/UI/Button_Wide_Grey", rect((0.5, 0), (440, 60), (400, 150), (0.5, 0)),
                        "DeathView.BackHome()", 5, sound="Home"),
             ]}
    stats = "Panel/%s/Value"
    return canvas("DeathViewUI", 20, [
        {"type": "DeathView", "DiamondFuHuoNum": "Panel/ReviveDiamonds/Price", "AllDamage": stats % "Damage",
         "KillEnemyNum": stats % "Kills", "AcceptDamage": stats % "Taken", "SurvivalTime": stats % "Time",
         "GameDifficulty": stats % "Difficulty", "LVNum": stats % "Level",
         "DiamondButton": "Panel/ReviveDiamonds"}], [shade(), panel])


# The loading cover and the tutorial card.

def loading_screen():
    bar = {"name": "Bar", "components": [rect((0.5, 0), (0, 150), (1100, 56)),
                                         {"type": "Image", "sprite": "Image/UI/Bar_Bg", "raycast_target": False},
                                         {"type": "Slider", "fill": "Cover/Bar/Fill", "interactable": False}],
           "children": [{"name": "Fill", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 1],
                                                         "size": [0, -16], "pivot": [0, 0.5]},
                                                        {"type": "Image", "sprite": "Image/UI/Bar_Fill_Progress",
                                                         "raycast_target": False}]}]}
    cover = {"name": "Cover", "active": False,
             "components": [stretch(), {"type": "Image", "color": [0.1, 0.12, 0.2, 1]}],
             "children": [backdrop("Image/UI/Loading_Bg"),
                          {"name": "Logo", "components": [rect((0.5, 0.6), (0, 0), (800, 400)),
                                                          {"type": "Image", "sprite": "Image/UI/Logo",
                                                           "raycast_target": False}]},
                          label("Label", rect((0.5, 0), (0, 240), (600, 70)), 80, 44, WHITE), bar]}
    return canvas("LoadingViewUI", 40, [{"type": "LoadingView", "Loadslider": "Cover/Bar", "BgImage": "Cover",
                                         "Speed": 0.003}], [cover])


def study_screen():
    tips = [(82, "Image/UI/Button_Right"), (83, "Image/UI/Button_Fire"), (84, "Image/UI/Button_Sprint"),
            (85, "Image/UI/Button_Boss"), (86, "Image/UI/Icon_Paw")]
    rows = []
    for i, (tid, icon) in enumerate(tips):
        y = -150 - i * 96
        rows.append({"name": "Tip%d" % (i + 1), "components": [rect((0.5, 1), (0, y), (1220, 90))],
                     "children": [{"name": "Icon", "components": [rect((0, 0.5), (0, 0), (76, 76), (0, 0.5)),
                                                                  {"type": "Image", "sprite": icon,
                                                                   "raycast_target": False}]},
                                  label("Text", rect((0, 0.5), (100, 0), (1120, 90), (0, 0.5)), tid, 30, BROWN,
                                        h_align="left")]})
    skill = {"name": "Skill", "components": [rect((0.5, 0), (0, 300), (1220, 170)),
                                             {"type": "Image", "sprite": "Image/UI/Panel_Dark", "raycast_target": False}],
             "children": [{"name": "Icon", "components": [rect((0, 0.5), (24, 0), (130, 130), (0, 0.5)),
                                                          {"type": "Image", "sprite": "Image/Skill/StrafeSkill",
                                                           "raycast_target": False}]},
                          label("Label", rect((0, 1), (180, -14), (900, 44), (0, 1)), 87, 30, GOLD, h_align="left"),
                          value("Text", rect((0, 1), (180, -58), (1010, 104), (0, 1)), 28, WHITE, h_align="left",
                                v_align="top")]}
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0, 0), (1360, 980)),
                                             {"type": "Image", "sprite": "Image/UI/Panel_Light"}, POP],
             "children": [label("Title", rect((0.5, 1), (0, -70), (800, 90)), 81, 58, BROWN)] + rows + [
                 skill,
                 button("Close", "Image/UI/Button_Wide_Green", rect((0.5, 0), (0, 40), (420, 130), (0.5, 0)),
                        "StudyView.Close()", 2,
                        extra=[{"type": "ActionTrigger", "action": "Jump", "target": "", "on_press": "StudyView.Close()"}]),
             ]}
    return canvas("StudyViewUI", 25, [{"type": "StudyView", "SkillImage": "Panel/Skill/Icon",
                                       "SkillDic": "Panel/Skill/Text"}], [shade(), panel])


def write_all(write):
    write("StartViewUI", home_screen())
    write("ChoosePlayerViewUI", selection_screen())
    write("AwardViewUI", award_screen())
    write("DeathViewUI", death_screen())
    write("LoadingViewUI", loading_screen())
    write("StudyViewUI", study_screen())
