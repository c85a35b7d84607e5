"""The enemies' templates: the eighteen creatures of the "Enemy" table, their shots and strikes, the
effects of a hit and a death, and the homing shots of the skills.

Outputs, under content/:
  Animation/<Machine>.json          the state machines: Enemy (walking fighters), EnemyShooter,
                                    EnemyFlyer and EnemyFlyerShooter
  Prefab/Enemy/<Name>.json          the creatures (the spawner builds them by the table's "name")
  Prefab/EnemyBullet/<Kind>.json    what a ranged creature fires
  Prefab/EnemyStrike/<Kind>.json    what a melee blow shows where it lands
  Prefab/Effect/<Name>.json         EnemyHit, EnemyDeath: played on a creature by its animation
  Prefab/Prefabs/<Name>.json        the homing shots of the skills
"""

# name: (flies, ranged, speed in units/s, what it shoots or strikes with, height in units at scale 1)
# Walkers and flyers, melee and ranged, in several sizes; the spawner scales them up further with the
# record's level and the level counter.
CREATURES = {
    "Slime": (False, False, 1.6, "Smash", 0.75),
    "Bat": (True, False, 2.6, "Bite", 0.7),
    "Mushroom": (False, True, 1.2, "Spore", 0.9),
    "Beetle": (False, False, 2.0, "Bite", 0.7),
    "Crow": (True, False, 3.0, "Slash", 0.75),
    "Goblin": (False, False, 2.4, "Smash", 1.0),
    "Spider": (False, True, 2.2, "Web", 0.7),
    "Boar": (False, False, 3.2, "Smash", 0.75),
    "Wasp": (True, True, 2.8, "Stinger", 0.7),
    "Skeleton": (False, False, 2.0, "Slash", 0.95),
    "Scorpion": (False, True, 1.8, "Venom", 0.75),
    "Ghost": (True, True, 2.0, "Ecto", 0.85),
    "Imp": (True, True, 2.6, "Fire", 0.8),
    "Golem": (False, False, 1.2, "Smash", 1.15),
    "Knight": (False, False, 2.0, "Slash", 1.05),
    "Yeti": (False, False, 1.8, "Smash", 1.2),
    "Wraith": (True, True, 2.2, "Dark", 1.1),
    "Minotaur": (False, False, 2.4, "Smash", 1.35),
}

# Ranged shots: sprite, tint, force of the launch (the bullet's mass is 1: a force F for one physics step
# of 1/60 s leaves it at F / 60 units/s).
BULLETS = {
    "Spore": ("Enemy_Orb", "#c060ff", 420),
    "Web": ("Enemy_Web", "#ffffff", 480),
    "Stinger": ("Enemy_Stinger", "#ffffff", 600),
    "Venom": ("Enemy_Orb", "#a8ff2a", 480),
    "Ecto": ("Enemy_Orb", "#4af0ff", 360),
    "Fire": ("Enemy_Orb", "#ff6a1f", 540),
    "Dark": ("Enemy_Orb", "#b040ff", 420),
}
# Melee blows: the sprite that flashes where the blow lands and its colour.
STRIKES = {
    "Smash": ("Image/Effects/explosion", "#ffd0a0"),
    "Bite": ("Image/Effects/slash", "#ff6a8a"),
    "Slash": ("Image/Effects/slash", "#ffffff"),
}

STATE_LENGTH = {"Idle": 0.8, "Walk": 0.6, "Fly": 0.45, "Attack": 0.9, "Hit": 0.3, "Die": 0.9}
# The blow lands on the middle frame of the three of "Attack".
BLOW = 0.45
# How far from a creature, in its own height, the player is struck; a shooter stops to shoot from
# this many units away.
REACH = 0.9
SHOT_RANGE = 4.5
# The health bar over a creature: how far above its body, its least width, its colours.
BAR_GAP = 0.2
BAR_WIDTH = 0.7
BAR_BACK = "#101018c0"
BAR_FILL = "#e8383cff"
# Hit and death effects and sounds, played by the "Hit" and "Die" states.
HIT_EFFECT = ("EnemyHit", 0.12)
DEATH_EFFECT = ("EnemyDeath", 0.35)


def _fade(colour, alpha):
    return colour + "%02x" % alpha


# Characters are cards in their local z-y plane, facing local +z: keys move and squash them along z.
def machine(flies, ranged):
    return "Enemy" + ("Flyer" if flies else "") + ("Shooter" if ranged else "")


def controller(flies, ranged):
    """The state machine of walkers or flyers, fighters or shooters; frames come from the Animator's
    frames_dir. A walker's origin is at its feet, a flyer's at its middle, which is where the hit and
    death effects go. A fighter's swing whooshes as it winds up; a shooter's shot zaps as it leaves."""
    middle = 0 if flies else 0.45
    names = ["Idle", "Fly" if flies else "Walk", "Attack", "Hit", "Die"]
    frames = {"Idle": 2, "Walk": 4, "Fly": 4, "Attack": 3, "Hit": 2, "Die": 3}
    states = []
    for name in names:
        drawn = "Death" if name == "Die" else name
        state = {"name": name, "frames": {"pattern": "{dir}/" + drawn + "_{i}", "count": frames[name]},
                 "length": STATE_LENGTH[name], "loop": name in ("Idle", "Walk", "Fly", "Attack")}
        h_name, h_time = HIT_EFFECT
        d_name, d_time = DEATH_EFFECT
        if name == "Attack":
            sound = {"time": BLOW, "call": 'ActionFeedback.PlaySound("EnemyShoot")'} if ranged else \
                {"time": 0.1, "call": 'ActionFeedback.PlaySound("EnemyAttack")'}
            state["events"] = sorted([sound, {"time": BLOW, "call": "EnemyAttack粒子.AddDamageToPlayer()"}],
                                     key=lambda ev: ev["time"])
            # a lunge into the blow
            state["keys"] = [{"time": 0, "position": [0, 0, 0]}, {"time": 0.3, "position": [0, 0, -0.06]},
                             {"time": BLOW, "position": [0, 0, 0.14]}, {"time": 0.8, "position": [0, 0, 0]}]
        elif name == "Hit":
            state["events"] = [{"time": 0, "call": 'ActionFeedback.PlaySound("EnemyHit")'},
                               {"time": 0, "call": 'ActionFeedback.PlayEffect("%s", %g, %g)' % (h_name, h_time, middle)}]
            # knocked back and squashed, then back in shape
            state["keys"] = [{"time": 0, "position": [0, 0, -0.12], "scale": [1, 0.85, 1.15]},
                             {"time": 1, "position": [0, 0, 0], "scale": [1, 1, 1]}]
        elif name == "Die":
            state["events"] = [{"time": 0, "call": 'ActionFeedback.PlaySound("EnemyDie")'},
                               {"time": 0.5, "call": 'ActionFeedback.PlayEffect("%s", %g, %g)' % (d_name, d_time, middle)}]
            # the body shrinks away once it has fallen
            state["keys"] = [{"time": 0.55, "scale": [1, 1, 1]}, {"time": 1, "scale": [1, 0.05, 0.05]}]
        elif name in ("Walk", "Fly"):
            b = 0.05 if name == "Walk" else 0.1
            state["keys"] = [{"time": 0, "position": [0, 0, 0]}, {"time": 0.5, "position": [0, b, 0]},
                             {"time": 1, "position": [0, 0, 0]}]
        states.append(state)
    return {"entry": names[1], "states": states}


def creature(name, manifest):
    flies, ranged, speed, weapon, height = CREATURES[name]
    art = manifest["animations"]["Image/Enemies/" + name]
    bx0, by0, bx1, by1 = art["body"]
    px, py = art["pivot"]
    mx, my = art["points"]["muzzle"]
    # The drawing is scaled so that its painted height is `height` units.
    side = height / (by1 - by0)
    body_w, body_h = (bx1 - bx0) * side, (by1 - by0) * side
    # Body centre above the object's origin (the sprite's pivot: feet of walkers, middle of flyers).
    # Collider shapes do not turn with the facing, so they sit centred on the origin; the muzzle is
    # a point in front, along local +z.
    cy = ((by0 + by1) / 2 - py) * side
    muzzle = [0, round((my - py) * side, 4), round((mx - px) * side, 4)]
    ahead = SHOT_RANGE if ranged else REACH * height
    reach = [round(body_w + 2 * ahead, 4), round(max(body_h * 1.1, 1.6 if ranged else 0), 4)]
    bar_w = max(BAR_WIDTH, body_w * 0.9)
    body = {"type": "Rigidbody", "body_type": "Dynamic", "use_gravity": not flies, "freeze_rotation": True,
            "mass": 1}
    attack = {"type": "EnemyAttack粒子", "combatRange": "远程" if ranged else "近战",
              "BulletSpeed": BULLETS[weapon][2] if ranged else 0,
              "攻击粒子特效": ("Prefab/EnemyBullet/" if ranged else "Prefab/EnemyStrike/") + weapon,
              "BulletPos": "Muzzle", "SoundName": "Attack2"}
    return {
        "name": name,
        "tag": "Enemy",
        "layer": "Enemy",
        "components": [
            body,
            {"type": "BoxCollider", "size": [round(body_w * 0.8, 4), round(body_h * 0.85, 4)],
             "offset": [0, round(cy, 4)], "friction": 0},
            {"type": "EnemyInformation", "MaxSpeed": speed},
            {"type": "AIMove", "CanFly": flies, "NextWayPointDistance": 0.5},
            {"type": "PathRequester", "Fly": flies},
            attack,
            {"type": "ActionFeedback"},
            {"type": "EnemyHealthBar", "Bar": "HealthBar", "Fill": "HealthBar/Fill", "Model": "Model",
             "BodyMiddle": round(cy, 4)},
            {"type": "Animator", "controller": "Animation/" + machine(flies, ranged),
             "frames_dir": "Image/Enemies/" + name, "keys_target": "Model"},
        ],
        "children": [
            {"name": "Model",
             "components": [{"type": "SpriteRenderer", "sprite": "Image/Enemies/%s/Idle_1" % name,
                             "size": [round(side, 4)] * 2, "pivot": art["pivot"],
                             "sort_key": 8}]},
            {"name": "Muzzle", "position": muzzle},
            # The health left, over the head for a while after each hit: plain cards of colour.
            {"name": "HealthBar", "position": [0, round(cy + body_h / 2 + BAR_GAP, 4), 0],
             "children": [
                 {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "",
                                                  "size": [round(bar_w + 0.06, 4), 0.14],
                                                  "color": BAR_BACK, "sort_key": 9}]},
                 {"name": "Fill", "components": [{"type": "SpriteRenderer", "sprite": "",
                                                  "size": [round(bar_w, 4), 0.08],
                                                  "color": BAR_FILL, "sort_key": 10}]}]},
            # The reach of its blow (or the range at which a shooter stops to shoot), on either side:
            # the lead animal standing in it starts the attack. Its own layer meets only the lead
            # animal's, so shots and blasts only find the body, and a crowd of creatures does not
            # set off one another's reach.
            {"name": "Reach", "layer": "EnemyReach",
             "components": [{"type": "BoxCollider", "size": reach, "offset": [0, round(cy, 4)], "is_trigger": True},
                            {"type": "EnemyAttack"}]},
        ],
    }


def enemy_bullet(kind):
    sprite, tint, _ = BULLETS[kind]
    glow = tint if tint != "#ffffff" else "#ff4a6a"
    # A creature's shot finds the lead animal and walls by its ray; its own layer meets neither
    # creatures nor other shots.
    return {
        "name": kind,
        "layer": "EnemyShots",
        "components": [
            {"type": "Rigidbody", "body_type": "Dynamic", "use_gravity": False, "freeze_rotation": True, "mass": 1},
            {"type": "CircleCollider", "radius": 0.15, "is_trigger": True},
            {"type": "EnemyBullet"},
        ],
        "children": [
            {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": "Image/Bullets/" + sprite,
                                            "size": [0.6, 0.6], "pivot": [0.5, 0.5], "color": tint + "ff",
                                            "sort_key": 7}]},
            {"name": "Trail", "components": [{"type": "ParticleEffect", "play_on_awake": True, "duration": 1,
                                              "loop": True, "emitters": [
                {"sprite": "Image/Effects/glow", "rate": 35, "lifetime": 0.25, "speed": 0, "start_size": 0.45,
                 "end_size": 0.05, "start_color": _fade(glow, 0xc0), "end_color": _fade(glow, 0x00), "sort_key": 6}]}]},
        ],
    }


def strike(kind):
    sprite, tint = STRIKES[kind]
    return {
        "name": kind,
        "components": [{"type": "ParticleEffect", "play_on_awake": True, "duration": 0.3, "loop": False,
                        "emitters": [
            {"sprite": sprite, "bursts": [{"count": 1}], "lifetime": 0.22, "speed": 0, "start_size": 1.0,
             "end_size": 1.3, "rotation": [-20, 20], "start_color": _fade(tint, 0xff), "end_color": _fade(tint, 0x00),
             "sort_key": 12},
            {"sprite": "Image/Effects/spark", "bursts": [{"count": 6}], "lifetime": 0.3, "speed": [2, 4],
             "spread": 360, "start_size": 0.3, "end_size": 0.05, "start_color": "#ffffffff",
             "end_color": _fade(tint, 0x00), "sort_key": 12}]}],
    }


def effects():
    """The effects the creatures' animations play on them."""
    hit = {"name": "EnemyHit", "components": [{"type": "ParticleEffect", "duration": 0.12, "loop": True, "emitters": [
        {"sprite": "Image/Effects/ring", "bursts": [{"count": 1}], "lifetime": 0.2, "speed": 0, "start_size": 0.3,
         "end_size": 1.1, "start_color": "#ffffffff", "end_color": "#ffe06000", "world_space": False, "sort_key": 11},
        {"sprite": "Image/Effects/spark", "bursts": [{"count": 8}], "lifetime": 0.25, "speed": [2.5, 4.5],
         "spread": 360, "start_size": 0.35, "end_size": 0.05, "spin": [-300, 300], "start_color": "#fffbe0ff",
         "end_color": "#ffa02000", "sort_key": 11},
        {"sprite": "Image/Effects/star", "bursts": [{"count": 3}], "lifetime": 0.35, "speed": [1.5, 2.5],
         "direction": [0, 1, 0], "spread": 120, "gravity": 0.6, "start_size": 0.28, "end_size": 0.12,
         "start_color": "#ffe14aff", "end_color": "#ffe14a00", "sort_key": 11}]}]}
    death = {"name": "EnemyDeath", "components": [{"type": "ParticleEffect", "duration": 0.35, "loop": True, "emitters": [
        {"sprite": "Image/Effects/smoke", "bursts": [{"count": 7}], "lifetime": [0.5, 0.8], "speed": [0.8, 1.8],
         "spread": 360, "radius": 0.25, "start_size": 0.5, "end_size": 1.1, "start_color": "#f4f0ffe0",
         "end_color": "#c8c0d800", "sort_key": 11},
        {"sprite": "Image/Effects/star", "bursts": [{"count": 6}], "lifetime": 0.6, "speed": [2, 3.5],
         "spread": 360, "gravity": 0.5, "spin": [-200, 200], "start_size": 0.3, "end_size": 0.1,
         "start_color": "#ffe14aff", "end_color": "#ffb02000", "sort_key": 12},
        {"sprite": "Image/Effects/skull", "bursts": [{"count": 1}], "lifetime": 0.8, "speed": 1.2,
         "direction": [0, 1, 0], "start_size": 0.55, "end_size": 0.4, "start_color": "#ffffffff",
         "end_color": "#ffffff00", "sort_key": 13}]}]}
    return {"EnemyHit": hit, "EnemyDeath": death}


# The skills' homing shots: sprite, tint, speed in units/s.
HOMING = {"TrackBulle": ("Image/Bullets/Star", "#ffe14a", 11), "SummonBullet": ("Image/Bullets/Feather", "#ff6ac0", 10),
          "LevelUpBulle": ("Image/Bullets/Thunder", "#fff04a", 12)}


def homing(name):
    sprite, tint, speed = HOMING[name]
    return {
        "name": name,
        "components": [{"type": "Trace", "BulletSpeed": speed}],
        "children": [
            {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": [0.8, 0.4],
                                            "pivot": [0.5, 0.5], "sort_key": 5}]},
            {"name": "Glow", "components": [{"type": "SpriteRenderer", "sprite": "Image/Effects/glow",
                                             "size": [1.1, 1.1], "pivot": [0.5, 0.5], "color": _fade(tint, 0x90),
                                             "sort_key": 4}]},
            {"name": "Trail", "components": [{"type": "ParticleEffect", "play_on_awake": True, "duration": 1,
                                              "loop": True, "emitters": [
                {"sprite": "Image/Effects/glow", "rate": 40, "lifetime": 0.3, "speed": 0, "start_size": 0.45,
                 "end_size": 0.05, "start_color": _fade(tint, 0xc0), "end_color": _fade(tint, 0x00), "sort_key": 3}]}]},
        ],
    }


def write_effects(write):
    for kind in STRIKES:
        write("Prefab/EnemyStrike/%s.json" % kind, strike(kind))
    for name, effect in effects().items():
        write("Prefab/Effect/%s.json" % name, effect)


def write_all(write, manifest):
    write_effects(write)
    for flies in (False, True):
        for ranged in (False, True):
            write("Animation/%s.json" % machine(flies, ranged), controller(flies, ranged))
    for name in CREATURES:
        write("Prefab/Enemy/%s.json" % name, creature(name, manifest))
    for kind in BULLETS:
        write("Prefab/EnemyBullet/%s.json" % kind, enemy_bullet(kind))
    for name in HOMING:
        write("Prefab/Prefabs/%s.json" % name, homing(name))
