"""The game's sound effects, each a short function returning a finished signal."""

import math

from synth import (RATE, adsr, bandpass, exp_decay, fm_bell, gain, highpass, lowpass, midi_hz,
                   mix_into, mul, noise, osc, silence)


def _len(sec):
    return int(round(sec * RATE))


def attack2():
    """The lead animal is hit: a quick downward 'oof' with a soft crunch."""
    d = 0.32
    tone = osc("square", lambda t: 330 * math.exp(-t * 5.5) + 90, d, duty=0.35)
    tone = lowpass(tone, 1800)
    body = mul(tone, adsr(len(tone), 0.004, 0.08, 0.45, 0.18))
    crunch = mul(bandpass(noise(d, "attack2"), 1200, 0.8), exp_decay(_len(d), 0.04))
    out = [a * 0.75 + b * 0.6 for a, b in zip(body, crunch)]
    return out


def hit(variant):
    """A projectile lands: a bright pop over a short filtered burst, four variants by pitch and
    colour so rapid fire does not sound like a machine."""
    pitch = (880, 660, 1040, 520)[variant]
    tone_kind = ("tri", "square", "sine", "tri")[variant]
    d = (0.14, 0.16, 0.12, 0.18)[variant]
    pop = osc(tone_kind, lambda t, p=pitch: p * (1.0 + 1.5 * math.exp(-t * 60)), d, duty=0.3)
    pop = mul(pop, exp_decay(len(pop), 0.035 + 0.01 * variant))
    burst = bandpass(noise(d, "hit%d" % variant), 2200 + 500 * variant, 1.2)
    burst = mul(burst, exp_decay(len(burst), 0.02))
    return [a * 0.6 + b * 0.9 for a, b in zip(pop, burst)]


def enemy_attack():
    """A melee swing: an airy whoosh rising, then a dull thump."""
    d = 0.42
    sweep = bandpass(noise(d, "swing"), lambda t: 500 + 3500 * min(1.0, t / 0.22), 2.0)
    sweep = mul(sweep, adsr(len(sweep), 0.12, 0.08, 0.2, 0.1, hold=0.22))
    thump = osc("sine", lambda t: 140 * math.exp(-t * 14) + 45, 0.25)
    thump = mul(thump, exp_decay(len(thump), 0.07))
    out = gain(sweep, 1.2)
    mix_into(out, thump, _len(0.2), 0.9)
    return out


def enemy_shoot():
    """A ranged enemy fires: a descending buzzy zap."""
    d = 0.26
    z = osc("square", lambda t: 950 * math.exp(-t * 7) + 180, d, duty=0.25)
    z = lowpass(z, 3000)
    z = mul(z, adsr(len(z), 0.003, 0.05, 0.5, 0.15))
    n = mul(highpass(noise(d, "eshoot"), 3000), exp_decay(_len(d), 0.03))
    return [a * 0.8 + b * 0.25 for a, b in zip(z, n)]


def jump():
    """A springy upward 'boing'."""
    d = 0.24
    b = osc("tri", lambda t: 260 + 620 * (1.0 - math.exp(-t * 14)), d, vibrato=(30, 0.02))
    b2 = osc("square", lambda t: 520 + 1240 * (1.0 - math.exp(-t * 14)), d, duty=0.2)
    env = adsr(_len(d), 0.005, 0.06, 0.6, 0.12)
    return [(x * 0.8 + y * 0.15) * e for x, y, e in zip(b, b2, env)]


def sprint():
    """A dash: a fast whoosh sweeping up, with a little sparkle on top."""
    d = 0.45
    w = bandpass(noise(d, "sprint"), lambda t: 400 + 5200 * (t / 0.45) ** 1.5, 1.6)
    w = mul(w, adsr(len(w), 0.05, 0.1, 0.6, 0.25))
    s = osc("sine", lambda t: 1400 + 2200 * t / 0.45, d)
    s = mul(s, adsr(len(s), 0.1, 0.1, 0.3, 0.2))
    return [a * 1.3 + b * 0.12 for a, b in zip(w, s)]


def click():
    """A user-interface tap: a tiny wooden tick."""
    d = 0.07
    t = osc("sine", lambda tt: 1800 * math.exp(-tt * 30) + 600, d)
    t = mul(t, exp_decay(len(t), 0.012, 0.001))
    n = mul(bandpass(noise(d, "click"), 3500, 1.5), exp_decay(_len(d), 0.006, 0.0005))
    return [a * 0.8 + b * 0.5 for a, b in zip(t, n)]


def level_up():
    """Level up: a bright rising arpeggio that lands on a shimmering chord."""
    notes = [72, 76, 79, 84, 88]
    out = silence(1.3)
    for i, n in enumerate(notes):
        d = 0.5 if i < len(notes) - 1 else 0.9
        tone = osc("square", midi_hz(n), d, duty=0.25)
        tone = lowpass(tone, 4200)
        tone = mul(tone, adsr(len(tone), 0.004, 0.1, 0.35, 0.3))
        mix_into(out, tone, _len(0.075 * i), 0.35)
        bell = mul(fm_bell(midi_hz(n + 12), d, 3.0, 1.5, 5.0), exp_decay(_len(d), 0.25))
        mix_into(out, bell, _len(0.075 * i), 0.22)
    for n in (84, 88, 91):
        b = mul(fm_bell(midi_hz(n), 0.9, 2.0, 1.0, 3.0), exp_decay(_len(0.9), 0.35))
        mix_into(out, b, _len(0.34), 0.18)
    return out


def award():
    """The level is won: a short brass-like fanfare, G - C - E - G, ending on a held C chord."""
    out = silence(1.9)
    seq = [(0.0, 0.14, 67), (0.16, 0.14, 72), (0.32, 0.14, 76), (0.48, 1.1, 79)]
    for at, d, n in seq:
        for det, g in ((0.0, 0.5), (0.004, 0.3)):
            tone = osc("saw", midi_hz(n) * (1 + det), d + 0.25)
            tone = lowpass(tone, lambda t: 1200 + 2500 * math.exp(-t * 4))
            tone = mul(tone, adsr(len(tone), 0.015, 0.1, 0.7, 0.25, hold=d))
            mix_into(out, tone, _len(at), g * 0.45)
    for n in (60, 64, 67, 72):
        pad = osc("tri", midi_hz(n), 1.3)
        pad = mul(pad, adsr(len(pad), 0.05, 0.2, 0.6, 0.6))
        mix_into(out, pad, _len(0.48), 0.16)
    for i in range(10):
        b = mul(fm_bell(midi_hz(96 + (i * 5) % 12), 0.4, 2.0, 1.0, 6.0), exp_decay(_len(0.4), 0.12))
        mix_into(out, b, _len(0.5 + i * 0.09), 0.08)
    return out


def death():
    """The lead animal falls: a sad 'wah wah wah waaah' sliding down."""
    out = silence(1.9)
    seq = [(0.0, 0.3, 67), (0.34, 0.3, 66), (0.68, 0.3, 65), (1.02, 0.8, 64)]
    for i, (at, d, n) in enumerate(seq):
        last = i == len(seq) - 1
        f0 = midi_hz(n)
        tone = osc("square", (lambda t, f=f0: f * (1.0 - 0.06 * min(1.0, t / 0.8))) if last else f0,
                   d + 0.1, duty=0.4, vibrato=(6.0, 0.012 if last else 0.0))
        tone = lowpass(tone, lambda t: 500 + 1400 * (0.5 + 0.5 * math.sin(TAU_WAH * t)))
        tone = mul(tone, adsr(len(tone), 0.02, 0.05, 0.8, 0.12 if not last else 0.4, hold=d))
        mix_into(out, tone, _len(at), 0.7)
    return out


TAU_WAH = 2.0 * math.pi * 1.6


def coin():
    """A diamond is paid: two quick high dings."""
    out = silence(0.42)
    for at, n, d in ((0.0, 83, 0.08), (0.07, 88, 0.34)):
        tone = osc("square", midi_hz(n), d, duty=0.5)
        tone = mul(tone, adsr(len(tone), 0.002, 0.05, 0.55, d * 0.7))
        mix_into(out, tone, _len(at), 0.45)
        bell = mul(fm_bell(midi_hz(n), d, 4.0, 1.2, 8.0), exp_decay(_len(d), 0.1))
        mix_into(out, bell, _len(at), 0.3)
    return out


def shot(kind):
    """The lead animal fires: short enough to repeat every second without tiring, one colour per
    kind of shot (a pop, a fiery whoosh, an airy whistle, an electric zap, a bubbly blip)."""
    if kind == "pop":
        d = 0.13
        t = osc("square", lambda tt: 1250 * math.exp(-tt * 22) + 420, d, duty=0.3)
        t = mul(lowpass(t, 3800), exp_decay(len(t), 0.04))
        n = mul(bandpass(noise(d, "shotpop"), 2600, 1.2), exp_decay(_len(d), 0.012))
        return [a * 0.7 + b * 0.6 for a, b in zip(t, n)]
    if kind == "fire":
        d = 0.3
        w = bandpass(noise(d, "shotfire"), lambda tt: 2400 - 1800 * min(1.0, tt / 0.3), 1.1)
        w = mul(w, adsr(len(w), 0.01, 0.06, 0.5, 0.18))
        r = osc("saw", lambda tt: 160 * math.exp(-tt * 6) + 70, d)
        r = mul(lowpass(r, 900), exp_decay(len(r), 0.09))
        return [a * 1.2 + b * 0.5 for a, b in zip(w, r)]
    if kind == "whoosh":
        d = 0.2
        w = bandpass(noise(d, "shotwhoosh"), lambda tt: 1500 + 5000 * min(1.0, tt / 0.2), 2.4)
        w = mul(w, adsr(len(w), 0.03, 0.05, 0.5, 0.1))
        s = osc("sine", lambda tt: 1700 + 1400 * min(1.0, tt / 0.2), d)
        s = mul(s, exp_decay(len(s), 0.06))
        return [a * 1.3 + b * 0.3 for a, b in zip(w, s)]
    if kind == "zap":
        d = 0.18
        z = osc("square", lambda tt: 2400 * math.exp(-tt * 16) + 300, d, duty=0.2, vibrato=(45, 0.08))
        z = mul(lowpass(z, 5000), adsr(len(z), 0.002, 0.04, 0.4, 0.1))
        n = mul(highpass(noise(d, "shotzap"), 4000), exp_decay(_len(d), 0.03))
        return [a * 0.7 + b * 0.45 for a, b in zip(z, n)]
    d = 0.16
    b = osc("sine", lambda tt: 380 + 1300 * (1.0 - math.exp(-tt * 30)), d)
    b = mul(b, adsr(len(b), 0.004, 0.05, 0.4, 0.08))
    return gain(b, 0.9)


def enemy_hit():
    """A shot lands on a creature: a soft squelchy thud under the projectile's own pop."""
    d = 0.16
    t = osc("sine", lambda tt: 240 * math.exp(-tt * 18) + 80, d)
    t = mul(t, exp_decay(len(t), 0.05))
    n = mul(lowpass(noise(d, "enemyhit"), 1400), exp_decay(_len(d), 0.03))
    return [a * 0.9 + b * 0.7 for a, b in zip(t, n)]


def enemy_die():
    """A creature falls: a puff of smoke over a squeak sliding down."""
    d = 0.55
    sq = osc("tri", lambda tt: 900 * math.exp(-tt * 4.5) + 160, 0.4, vibrato=(18, 0.03))
    sq = mul(sq, adsr(len(sq), 0.005, 0.05, 0.6, 0.2))
    puff = bandpass(noise(d, "enemydie"), lambda tt: 1800 - 1200 * min(1.0, tt / 0.55), 0.9)
    puff = mul(puff, adsr(len(puff), 0.02, 0.1, 0.5, 0.3))
    out = gain(puff, 0.9)
    mix_into(out, sq, 0, 0.6)
    return out


def boss_die():
    """The boss falls: a heavy boom that rolls away, with a rumble under it."""
    d = 1.4
    boom = osc("sine", lambda tt: 110 * math.exp(-tt * 2.5) + 32, d)
    boom = mul(boom, exp_decay(len(boom), 0.45))
    roll = mul(lowpass(noise(d, "bossdie"), lambda tt: 2400 * math.exp(-tt * 2.2) + 200),
               adsr(_len(d), 0.005, 0.2, 0.6, 0.9))
    out = [a * 1.0 + b * 0.8 for a, b in zip(boom, roll)]
    for i, n in enumerate((64, 60, 55)):
        tone = mul(osc("square", midi_hz(n), 0.3, duty=0.4), adsr(_len(0.3), 0.01, 0.05, 0.5, 0.15))
        mix_into(out, lowpass(tone, 2000), _len(0.25 + 0.22 * i), 0.25)
    return out


def fall():
    """The lead animal falls out of the level: a whistle sliding down, then a soft thump as it is put
    back at the start, with a little sparkle."""
    out = silence(0.95)
    d = 0.55
    whistle = osc("sine", lambda t: 1250 * math.exp(-t * 2.6) + 180, d, vibrato=(9, 0.01))
    whistle = mul(whistle, adsr(len(whistle), 0.02, 0.1, 0.7, 0.15))
    mix_into(out, whistle, 0, 0.55)
    thump = osc("sine", lambda t: 160 * math.exp(-t * 12) + 50, 0.3)
    thump = mul(thump, exp_decay(len(thump), 0.08))
    puff = mul(lowpass(noise(0.3, "fall"), 900), exp_decay(_len(0.3), 0.06))
    mix_into(out, thump, _len(0.52), 0.9)
    mix_into(out, puff, _len(0.52), 0.5)
    for i, n in enumerate((84, 88, 91)):
        b = mul(fm_bell(midi_hz(n), 0.3, 2.0, 1.0, 4.0), exp_decay(_len(0.3), 0.08))
        mix_into(out, b, _len(0.6 + 0.05 * i), 0.12)
    return out


def claw():
    """The claw lets go and pulls: a quick rising zip of line running out, ending in a small tick as
    it catches."""
    d = 0.34
    zip_ = bandpass(noise(d, "claw"), lambda t: 900 + 4200 * min(1.0, t / 0.26), 3.0)
    zip_ = mul(zip_, adsr(len(zip_), 0.02, 0.05, 0.7, 0.08, hold=0.2))
    whirr = osc("square", lambda t: 180 + 520 * min(1.0, t / 0.26), d, duty=0.15)
    whirr = mul(lowpass(whirr, 2500), adsr(len(whirr), 0.02, 0.05, 0.5, 0.08, hold=0.2))
    out = [a * 1.1 + b * 0.25 for a, b in zip(zip_, whirr)]
    tick = osc("tri", lambda t: 2200 * math.exp(-t * 40) + 900, 0.06)
    tick = mul(tick, exp_decay(len(tick), 0.012))
    mix_into(out, tick, _len(0.27), 0.7)
    return out


def parry():
    """A parry gives back the blow: a bright metallic clang that rings a moment."""
    d = 0.6
    ring = mul(fm_bell(midi_hz(86), d, 2.76, 2.2, 6.0), exp_decay(_len(d), 0.16))
    body = mul(fm_bell(midi_hz(74), d, 1.41, 1.5, 5.0), exp_decay(_len(d), 0.1))
    strike = mul(highpass(noise(0.05, "parry"), 3500), exp_decay(_len(0.05), 0.008))
    out = [a * 0.6 + b * 0.45 for a, b in zip(ring, body)]
    mix_into(out, strike, 0, 0.8)
    return out


def beheaded():
    """An execution: a sharp blade swish falling in pitch, then a heavy chop."""
    d = 0.38
    swish = bandpass(noise(d, "beheaded"), lambda t: 6500 - 4800 * min(1.0, t / 0.16), 2.2)
    swish = mul(swish, adsr(len(swish), 0.01, 0.04, 0.5, 0.05, hold=0.1))
    chop = osc("sine", lambda t: 200 * math.exp(-t * 16) + 55, 0.22)
    chop = mul(chop, exp_decay(len(chop), 0.06))
    crack = mul(bandpass(noise(0.1, "chop"), 1800, 0.9), exp_decay(_len(0.1), 0.02))
    out = gain(swish, 1.1)
    mix_into(out, chop, _len(0.15), 0.9)
    mix_into(out, crack, _len(0.15), 0.6)
    return out


EFFECTS = [
    ("Attack2", attack2),
    ("Hit1", lambda: hit(0)), ("Hit2", lambda: hit(1)), ("Hit3", lambda: hit(2)),
    ("Hit4", lambda: hit(3)),
    ("EnemyAttack", enemy_attack), ("EnemyShoot", enemy_shoot),
    ("Jump", jump), ("Sprint", sprint), ("Click", click),
    ("LevelUp", level_up), ("Award", award), ("Death", death), ("Coin", coin),
    ("ShotPop", lambda: shot("pop")), ("ShotFire", lambda: shot("fire")),
    ("ShotWhoosh", lambda: shot("whoosh")), ("ShotZap", lambda: shot("zap")),
    ("ShotBubble", lambda: shot("bubble")),
    ("EnemyHit", enemy_hit), ("EnemyDie", enemy_die), ("BossDie", boss_die),
    ("Fall", fall),
    ("Claw", claw), ("Parry", parry), ("Beheaded", beheaded),
]
