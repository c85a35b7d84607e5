"""The props that skills drop into the level, and the marks they leave when they act.

    Prefab/Prop/<Name>.json       the five props of the "Prop" table
    Prefab/Effect/<Name>.json     the bursts left where a prop acts (a mine going off, a bag picked up)

Each prop is a PropTrigger on a card of its sprite with a soft glow under it. The bags wait for the
lead animal; the small landmine waits for an enemy; the damage area burns what stands in it for a
few seconds; the big landmine laid by the active skill goes off three seconds after it is laid.
"""

# name: (PropID, target, effect type, radius in world units, ticks (-1: until used), sound, mark, glow)
PROPS = {
    "BloodBag": (1, "MainPlayer", "持续", 1.0, -1, "PickUp", "PickUpHeal", "#ff5a6a"),
    "DamageArea": (2, "Enemy", "持续", 2.0, 5, "", "", "#ff7a20"),
    "LandMine": (3, "Enemy", "持续", 1.5, -1, "MineBlast", "MineBlast", "#ffd040"),
    "ExpBag": (4, "MainPlayer", "持续", 1.0, -1, "PickUp", "PickUpExp", "#60c8ff"),
    "BigLandMine": (5, "Enemy", "瞬时", 4.0, 3, "MineBlast", "BigMineBlast", "#ff4020"),
}
PROP_SCALE = 0.8  # of the sprite at 128 px a unit: a bag about 0.8 units, beside an animal 1.4 tall


def fade(colour, alpha):
    return colour + "%02x" % alpha


def idle(name, colour):
    """What a prop does while it lies there: the bags and mines pulse, the damage area smoulders."""
    if name == "DamageArea":
        return {"type": "ParticleEffect", "play_on_awake": True, "duration": 1, "loop": True, "emitters": [
            {"sprite": "Image/Effects/smoke", "rate": 6, "lifetime": 1.2, "speed": [0.3, 0.6], "radius": 1.4,
             "start_size": 0.6, "end_size": 1.2, "start_color": "#80402080", "end_color": "#40201000", "sort_key": 2},
            {"sprite": "Image/Effects/spark", "rate": 18, "lifetime": 0.7, "speed": [0.8, 1.6], "radius": 1.6,
             "spin": [-200, 200], "start_size": 0.25, "end_size": 0.05, "start_color": "#ffd060ff",
             "end_color": fade(colour, 0x00), "sort_key": 3}]}
    return {"type": "ParticleEffect", "play_on_awake": True, "duration": 1, "loop": True, "emitters": [
        {"sprite": "Image/Effects/glow", "rate": 1, "lifetime": 1, "speed": 0, "start_size": 0.8, "end_size": 1.4,
         "start_color": fade(colour, 0x70), "end_color": fade(colour, 0x00), "sort_key": 1},
        {"sprite": "Image/Effects/spark", "rate": 3, "lifetime": 0.8, "speed": [0.3, 0.6], "radius": 0.4,
         "start_size": 0.18, "end_size": 0.05, "start_color": "#ffffffe0", "end_color": fade(colour, 0x00),
         "sort_key": 3}]}


def prop(name, manifest):
    pid, target, kind, radius, ticks, sound, mark, colour = PROPS[name]
    art = manifest["sprites"]["Image/Props/" + name]
    ppu = manifest.get("pixels_per_unit", 128)
    w, h = art["size"]
    # The prop stands where the enemy fell (its middle) or where the lead animal laid it: a centred
    # card reads the same way up in both gravities, and it lies in the level's plane, as scenery does,
    # since a prop never turns.
    return {
        "name": name,
        "components": [{"type": "PropTrigger", "Target": target, "OperantType": kind, "生效半径": radius,
                        "PropID": pid, "Duration": ticks, "SoundName": sound, "EffectName": mark}],
        "children": [
            {"name": "Glow", "components": [{"type": "SpriteRenderer", "sprite": "Image/Effects/glow",
                                             "size": [w / ppu * 1.4, w / ppu * 1.4], "pivot": [0.5, 0.5],
                                             "color": fade(colour, 0x80), "sort_key": 1, "plane": "xy"}]},
            {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": "Image/Props/" + name,
                                            "size": [w / ppu * PROP_SCALE, h / ppu * PROP_SCALE],
                                            "pivot": [0.5, 0.5], "sort_key": 2, "plane": "xy"}]},
            {"name": "Idle", "components": [idle(name, colour)]},
        ],
    }


def blast(size, colour):
    return {"name": "", "components": [{"type": "ParticleEffect", "duration": 0.5, "loop": False, "emitters": [
        {"sprite": "Image/Effects/explosion", "bursts": [{"count": 1}], "lifetime": 0.45, "speed": 0,
         "start_size": size * 0.4, "end_size": size, "start_color": "#fff0c0ff", "end_color": fade(colour, 0x00),
         "sort_key": 8},
        {"sprite": "Image/Effects/ring", "bursts": [{"count": 1}], "lifetime": 0.4, "speed": 0,
         "start_size": size * 0.3, "end_size": size * 1.6, "start_color": "#ffe080d0", "end_color": fade(colour, 0x00),
         "sort_key": 7},
        {"sprite": "Image/Effects/smoke", "bursts": [{"count": 8}], "lifetime": [0.6, 1.0], "speed": [0.6, 1.6],
         "spread": 360, "start_size": size * 0.3, "end_size": size * 0.6, "start_color": "#50403090",
         "end_color": "#30302000", "sort_key": 6},
        {"sprite": "Image/Effects/spark", "bursts": [{"count": 14}], "lifetime": 0.5, "speed": [size * 1.5, size * 3],
         "spread": 360, "gravity": 0.4, "start_size": 0.25, "end_size": 0.05, "start_color": "#ffe060ff",
         "end_color": fade(colour, 0x00), "sort_key": 9}]}]}


def pick_up(sprite, colour):
    return {"name": "", "components": [{"type": "ParticleEffect", "duration": 0.6, "loop": False, "emitters": [
        {"sprite": "Image/Effects/ring", "bursts": [{"count": 1}], "lifetime": 0.4, "speed": 0, "start_size": 0.4,
         "end_size": 1.8, "start_color": fade(colour, 0xe0), "end_color": fade(colour, 0x00), "sort_key": 7},
        {"sprite": sprite, "bursts": [{"count": 8}], "lifetime": 0.7, "speed": [1.2, 2.2], "spread": 120,
         "direction": [0, 1, 0], "start_size": 0.3, "end_size": 0.15, "start_color": "#ffffffff",
         "end_color": fade(colour, 0x00), "sort_key": 8}]}]}


def effects():
    out = {"MineBlast": blast(2.0, "#ff6020"), "BigMineBlast": blast(5.0, "#ff3010"),
           "PickUpHeal": pick_up("Image/Effects/heart", "#ff5a6a"), "PickUpExp": pick_up("Image/Effects/star", "#60c8ff")}
    for name, effect in out.items():
        effect["name"] = name
    return out


def write_all(write, manifest):
    for name in PROPS:
        write("Prefab/Prop/%s.json" % name, prop(name, manifest))
    for name, effect in effects().items():
        write("Prefab/Effect/%s.json" % name, effect)
