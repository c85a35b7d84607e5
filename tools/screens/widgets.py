"""The pieces every screen generator builds with: where content/UI is, the shared colours, anchored
and stretched rectangles, text with its language record, and writing a screen file.

Screens are laid out on the 1920x1080 reference canvas; anchors keep what belongs to an edge on it.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "content", "UI")

WHITE = [1, 1, 1, 1]
BROWN = [0.32, 0.22, 0.16, 1]
GOLD = [1, 0.86, 0.3, 1]


def rect(anchor, offset, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "size": list(size), "offset": list(offset)}


def stretch(size=(0, 0)):
    """A rectangle over its whole parent, `size` added to it (negative: an inset)."""
    return {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": list(size)}


def text(label_id=None, size=40, color=WHITE, value_id=None, **extra):
    """A text, translated by its "Language" record, or filled in by code through `value_id`."""
    t = {"type": "Text", "text": "", "font_size": size, "color": color}
    t.update(extra)
    comps = [t]
    if label_id is not None:
        comps.append({"type": "Language", "Id": label_id})
    if value_id is not None:
        comps.append({"type": "TextChanged", "TextId": value_id})
    return comps


def write(name, screen):
    with open(os.path.join(UI, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(screen, f, indent=1, ensure_ascii=False)
        f.write("\n")
