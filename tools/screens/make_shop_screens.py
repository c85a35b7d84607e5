#!/usr/bin/env python3
"""Writes the screens of rewards: the reward track content/UI/ShopViewUI.json and the full-screen
video screen of the local ad networks content/UI/AdVideoViewUI.json.

    python3 tools/screens/make_shop_screens.py

The video screen covers everything and takes every touch: the video's picture, an "Ad" badge, the
countdown to the reward, the video's progress and a close button under the right thumb (Esc or a
controller's pause closes it too).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "content", "UI")

WHITE = [1, 1, 1, 1]
INK = [0.32, 0.22, 0.16, 1]
GOLD = [1, 0.86, 0.3, 1]

# "Language" records of the texts on these screens.
AD_BADGE, REWARD_IN, REWARD_EARNED = 710, 711, 712


def rect(anchor, offset, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "size": list(size), "offset": list(offset)}


def stretch(size=(0, 0)):
    return {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": list(size)}


def text(label_id=None, size=40, color=WHITE, **extra):
    t = {"type": "Text", "text": "", "font_size": size, "color": color}
    t.update(extra)
    comps = [t]
    if label_id is not None:
        comps.append({"type": "Language", "Id": label_id})
    return comps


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


def write(name, screen):
    with open(os.path.join(UI, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(screen, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("AdVideoViewUI", video_screen())


if __name__ == "__main__":
    main()
