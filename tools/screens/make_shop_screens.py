#!/usr/bin/env python3
"""Writes the screens of rewards: the reward track content/UI/ShopViewUI.json and the full-screen
video screen of the local ad networks content/UI/AdVideoViewUI.json.

    python3 tools/screens/make_shop_screens.py

The reward track runs from left to right across the screen, one card per track level, the track
prize in the upper half and the free prize in the lower; the levels the track has reached wear a
gold edge. Above it the bar towards the next level and the video button; back in the top-left
corner (Esc too), the diamond balance in the top-right one, where a prize paid in diamonds shows.

The video screen covers everything and takes every touch: the video's picture, an "Ad" badge, the
countdown to the reward, the video's progress and a close button under the right thumb (Esc or a
controller's pause closes it too).
"""
from widgets import BROWN as INK, GOLD, WHITE, rect, stretch, text, write

# "Language" records of the texts on these screens.
AD_BADGE, REWARD_IN, REWARD_EARNED = 95, 96, 97
TITLE, FREE_PRIZE, TRACK_PRIZE, CLAIM, VIDEO_EXP, HINT_LEVELS, HINT_OWNED, TRACK_COMPLETE = 13, 60, 61, 62, 64, 65, 66, 67

# The ladder: the space above it (title, bar) and below it (hints), the legend column on its left,
# and one card per level.
LADDER_TOP, LADDER_BOTTOM, LEGEND_WIDTH, RIGHT_MARGIN = 330, 130, 300, 40
CARD = (270, 610)
CARD_GAP = 24


def image(sprite, **extra):
    i = {"type": "Image", "sprite": sprite, "raycast_target": False}
    i.update(extra)
    return i


def plate(name, where, text_components):
    """White text on a dark rounded plate."""
    return {"name": name, "components": [where, image("Image/UI/Panel_Dark", color=[1, 1, 1, 0.82])],
            "children": [{"name": "Text", "components": [stretch((-24, 0))] + text_components}]}


def video_screen():
    picture = {"name": "Picture",
               "components": [rect((0.5, 0.5), (0, 10), (1560, 820)), image("Image/UI/Home_Bg")],
               "children": [
                   {"name": "Logo", "components": [rect((0.5, 1), (0, -190), (620, 310)), image("Image/UI/Logo")]},
                   {"name": "Runner", "components": [rect((0.5, 0), (0, 150), (300, 300)),
                                                     image("Image/Animals/Fox/Run_1")]},
               ]}
    progress = {"name": "Progress", "components": [rect((0.5, 0), (0, 70), (1560, 34)), image("Image/UI/Bar_Bg")],
                "children": [{"name": "Fill", "components": [stretch((-10, -10)),
                                                             image("Image/UI/Bar_Fill_Progress", fill_method="horizontal",
                                                                   fill_amount=0)]}]}
    close = {"name": "Close",
             "components": [rect((1, 1), (-96, -96), (132, 132)), {"type": "Image", "sprite": "Image/UI/Button_Close"},
                            {"type": "Button", "hit_padding": [32, 32], "on_click": "AdVideoView.Close()"},
                            {"type": "ActionTrigger", "action": "Pause", "target": "", "on_press": "AdVideoView.Close()"}]}
    return {
        "name": "AdVideoViewUI",
        "components": [{"type": "Canvas", "sort_order": 90}, stretch(),
                       {"type": "AdVideoView", "Countdown": "Countdown/Text", "Progress": "Progress/Fill",
                        "Runner": "Picture/Runner", "CountdownTextId": REWARD_IN, "EarnedTextId": REWARD_EARNED,
                        "RunnerTravel": 1100, "RunnerLapSeconds": 2.5, "RunnerHop": 50}],
        "children": [
            # Black edge to edge, and it takes every touch: nothing underneath can be pressed meanwhile.
            {"name": "Shade", "components": [stretch(), {"type": "Image", "color": [0, 0, 0, 1]}]},
            picture,
            plate("Badge", rect((0, 1), (40, -40), (150, 76), pivot=(0, 1)), text(AD_BADGE, 40, GOLD)),
            plate("Countdown", rect((1, 1), (-200, -60), (420, 84), pivot=(1, 1)), text(None, 38)),
            progress,
            close,
        ],
    }


def button(name, sprite, where, click, label, size=40, active=True):
    node = {"name": name, "active": active,
            "components": [where, {"type": "Image", "sprite": sprite},
                           {"type": "Button", "hit_padding": [16, 16], "on_click": click}],
            "children": []}
    if label is not None:
        where = stretch((-36, -24))
        where["offset"] = [0, 4]
        node["children"].append({"name": "Label", "components": [where] + text(label, size)})
    return node


def prize(name, where, icon_size):
    """A prize animal's portrait with its rarity ring and the claimed mark, hidden until claimed."""
    return {"name": name, "components": [where, image("Image/UI/Icon_Paw")],
            "children": [
                {"name": "Frame", "components": [stretch((14, 14)), image("Image/UI/Frame_White")]},
                {"name": "GetIt", "active": False,
                 "components": [rect((1, 0), (-8, 8), (icon_size * 0.5, icon_size * 0.5)), image("Image/UI/Icon_Check")]},
            ]}


def track_row():
    """One level of the track; the screen clones it per level. Its claim buttons start hidden."""
    w, h = CARD
    return {
        "name": "ItemBase", "active": False,
        "components": [rect((0, 1), (0, 0), CARD, pivot=(0, 1))],
        "children": [
            {"name": "Card", "components": [stretch(), image("Image/UI/Panel_Light")]},
            {"name": "Reached", "active": False, "components": [stretch((10, 10)), image("Image/UI/Chosen")]},
            {"name": "Divider", "components": [rect((0.5, 0), (0, 262), (w - 60, 6)),
                                               image("", color=[0.32, 0.22, 0.16, 0.25])]},
            {"name": "Level", "components": [rect((0.5, 1), (0, -48), (w - 40, 64))] + text(None, 46, INK)},
            prize("PermitIcon", rect((0.5, 1), (0, -175), (170, 170)), 170),
            button("PermitGet", "Image/UI/Button_Wide_Green", rect((0.5, 1), (0, -318), (214, 84)), "", CLAIM, 36,
                   active=False),
            prize("FreeIcon", rect((0.5, 0), (0, 172), (130, 130)), 130),
            button("FreeGet", "Image/UI/Button_Wide_Orange", rect((0.5, 0), (0, 64), (200, 76)), "", CLAIM, 34,
                   active=False),
        ],
    }


def legend(name, anchor, y, icon, label):
    return {"name": name, "components": [rect(anchor, (LEGEND_WIDTH / 2 + 10, y), (LEGEND_WIDTH - 40, 150))],
            "children": [
                {"name": "Icon", "components": [rect((0.5, 1), (0, -40), (76, 76)), image(icon)]},
                {"name": "Label", "components": [rect((0.5, 0), (0, 30), (LEGEND_WIDTH - 40, 60))] + text(label, 34)},
            ]}


def shop_screen():
    lv = lambda name, anchor, x: {"name": name, "components": [rect(anchor, (x, 0), (140, 60))] + text(None, 38, GOLD)}
    bar_fill = {"name": "Fill", "components": [stretch((-12, -12)),
                                               image("Image/UI/Bar_Fill_Progress", fill_method="horizontal", fill_amount=0)],
                "children": [
                    {"name": "StartPlate", "components": [rect((0, 0.5), (-84, 0), (140, 64)),
                                                          image("Image/UI/Panel_Dark", color=[1, 1, 1, 0.9])]},
                    lv("StartLevel", (0, 0.5), -84),
                    {"name": "EndPlate", "components": [rect((1, 0.5), (84, 0), (140, 64)),
                                                        image("Image/UI/Panel_Dark", color=[1, 1, 1, 0.9])]},
                    lv("EndLevel", (1, 0.5), 84),
                    {"name": "Numbers", "components": [rect((0.5, 0.5), (0, 2), (400, 48))] + text(None, 32)},
                ]}
    progress = {"name": "Progress", "components": [rect((0.5, 1), (-260, -248), (700, 52)), image("Image/UI/Bar_Bg")],
                "children": [bar_fill,
                             {"name": "Complete", "active": False,
                              "components": [rect((1, 0.5), (130, 0), (240, 60))] + text(TRACK_COMPLETE, 34, GOLD)}]}
    video = button("Video", "Image/UI/Button_Wide_Blue", rect((0.5, 1), (520, -248), (560, 120)), "ShopView.WatchVideo()",
                   None)
    video["children"] = [
        {"name": "Icon", "components": [rect((0, 0.5), (70, 4), (92, 92)), image("Image/UI/Button_Video")]},
        {"name": "Label", "components": [rect((0, 0.5), (320, 6), (420, 96))] + text(VIDEO_EXP, 32)},
    ]
    # The list fills the space between the legend and the right edge, and between the bar and the hints.
    shift = ((LEGEND_WIDTH - RIGHT_MARGIN) / 2, (LADDER_BOTTOM - LADDER_TOP) / 2)
    ladder = {"name": "List",
              "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1],
                              "size": [-(LEGEND_WIDTH + RIGHT_MARGIN), -(LADDER_TOP + LADDER_BOTTOM)],
                              "offset": list(shift)},
                             {"type": "Image", "color": [1, 1, 1, 0]},
                             {"type": "ScrollList", "content": "List/Content", "vertical": False, "horizontal": True}],
              "children": [{"name": "Content",
                            "components": [rect((0, 1), (0, 0), (CARD[0], CARD[1]), pivot=(0, 1)),
                                           {"type": "GridLayout", "cell_size": list(CARD), "spacing": [CARD_GAP, 0],
                                            "columns": 1, "fit": "both"}],
                            "children": [track_row()]}]}
    diamonds = {"name": "Diamonds", "components": [rect((1, 1), (-40, -44), (300, 92), pivot=(1, 1)),
                                                   image("Image/UI/Panel_Dark", color=[1, 1, 1, 0.85])],
                "children": [
                    {"name": "Icon", "components": [rect((0, 0.5), (52, 0), (76, 76)), image("Image/UI/Icon_Diamond")]},
                    {"name": "Value", "components": [rect((0, 0.5), (184, 2), (170, 70))] +
                     text(None, 46, GOLD) + [{"type": "TextChanged", "TextId": "Diamond"}]},
                ]}
    return {
        "name": "ShopViewUI",
        "components": [{"type": "Canvas", "sort_order": 20}, stretch(),
                       {"type": "ShopView", "ItemBase": "List/Content/ItemBase", "Content": "List/Content",
                        "image": "Progress/Fill", "List": "List", "Numbers": "Progress/Fill/Numbers",
                        "Complete": "Progress/Complete", "VideoExp": 10, "FillSeconds": 0.6,
                        "RowWidth": CARD[0] + CARD_GAP, "AnimalSound": "Award", "DiamondSound": "Coin",
                        "LevelSound": "LevelUp"},
                       {"type": "ActionTrigger", "action": "Pause", "target": "", "on_press": "ShopView.Back()"}],
        "children": [
            {"name": "Backdrop", "components": [stretch(), {"type": "Image", "sprite": "Image/UI/Home_Bg"}]},
            {"name": "Shade", "components": [stretch(), image("", color=[0.05, 0.07, 0.12, 0.5])]},
            {"name": "Title", "components": [rect((0.5, 1), (0, -92), (760, 150)), image("Image/UI/Ribbon")],
             "children": [{"name": "Text", "components": [rect((0.5, 0.5), (0, 8), (560, 100))] + text(TITLE, 60)}]},
            {"name": "Back", "components": [rect((0, 1), (100, -100), (132, 132)),
                                            {"type": "Image", "sprite": "Image/UI/Button_Back"},
                                            {"type": "Button", "hit_padding": [28, 28], "on_click": "ShopView.Back()"}]},
            diamonds,
            progress,
            video,
            legend("TrackLegend", (0, 1), -(LADDER_TOP + 175), "Image/UI/Icon_Star", TRACK_PRIZE),
            legend("FreeLegend", (0, 0), LADDER_BOTTOM + 160, "Image/UI/Icon_Paw", FREE_PRIZE),
            ladder,
            {"name": "Hints", "components": [rect((0.5, 0), (0, 14), (1240, 100), pivot=(0.5, 0)),
                                             image("Image/UI/Panel_Dark", color=[1, 1, 1, 0.72])],
             "children": [
                 {"name": "Levels", "components": [rect((0.5, 1), (0, -28), (1200, 42))] + text(HINT_LEVELS, 30)},
                 {"name": "Owned", "components": [rect((0.5, 0), (0, 28), (1200, 42))] + text(HINT_OWNED, 30)},
             ]},
        ],
    }


def main():
    write("ShopViewUI", shop_screen())
    write("AdVideoViewUI", video_screen())


if __name__ == "__main__":
    main()
