"""The sounds of the active skills and of the props, each a short function returning a finished
signal (the same building blocks as sfx.py)."""

import math

from synth import adsr, bandpass, exp_decay, fm_bell, gain, highpass, lowpass, midi_hz, mix_into, mul, noise, osc, silence

from sfx import _len


def power_up():
    """A lasting skill starts: a bright upward sweep that settles on a shimmer."""
    out = silence(0.7)
    sweep = osc("saw", lambda t: 220 * 2 ** (min(1.0, t / 0.35) * 2), 0.45)
    sweep = lowpass(sweep, lambda t: 900 + 3600 * min(1.0, t / 0.35))
    sweep = mul(sweep, adsr(len(sweep), 0.02, 0.1, 0.6, 0.2))
    mix_into(out, sweep, 0, 0.35)
    for i, n in enumerate((81, 84, 88)):
        b = mul(fm_bell(midi_hz(n), 0.35, 2.0, 1.0, 4.0), exp_decay(_len(0.35), 0.12))
        mix_into(out, b, _len(0.25 + 0.06 * i), 0.22)
    return out


def heal():
    """A heal: a soft rising chime over a warm hum."""
    out = silence(0.8)
    hum = mul(osc("tri", midi_hz(60), 0.7), adsr(_len(0.7), 0.08, 0.1, 0.6, 0.3))
    mix_into(out, hum, 0, 0.3)
    for i, n in enumerate((72, 76, 79, 84)):
        b = mul(fm_bell(midi_hz(n), 0.45, 2.0, 0.8, 3.0), exp_decay(_len(0.45), 0.16))
        mix_into(out, b, _len(0.08 * i), 0.25)
    return out


def blast():
    """A blast on every enemy: a deep thump under a crackling burst that spreads."""
    d = 0.9
    thump = osc("sine", lambda t: 160 * math.exp(-t * 6) + 40, d)
    thump = mul(thump, exp_decay(len(thump), 0.25))
    crackle = mul(bandpass(noise(d, "skillblast"), lambda t: 3000 * math.exp(-t * 2) + 400, 0.8),
                  adsr(_len(d), 0.005, 0.15, 0.5, 0.5))
    zap = mul(lowpass(osc("square", lambda t: 1200 * math.exp(-t * 5) + 100, 0.4, duty=0.3), 2500),
              exp_decay(_len(0.4), 0.1))
    out = [a * 0.9 + b * 0.8 for a, b in zip(thump, crackle)]
    mix_into(out, zap, 0, 0.35)
    return out


def burst():
    """The stored energy bursts: an inrushing hiss, then a sharp electric crack."""
    out = silence(0.8)
    inrush = bandpass(noise(0.25, "skillburst_in"), lambda t: 800 + 5000 * t / 0.25, 1.5)
    inrush = mul(inrush, adsr(len(inrush), 0.2, 0.02, 0.8, 0.03))
    mix_into(out, inrush, 0, 0.7)
    crack = mul(highpass(noise(0.5, "skillburst"), 1500), exp_decay(_len(0.5), 0.09))
    mix_into(out, crack, _len(0.22), 0.8)
    boom = mul(osc("sine", lambda t: 120 * math.exp(-t * 7) + 45, 0.5), exp_decay(_len(0.5), 0.15))
    mix_into(out, boom, _len(0.22), 0.9)
    return out


def volley():
    """A volley of homing bullets: a flutter of quick whistles."""
    out = silence(0.65)
    for i in range(6):
        d = 0.2
        w = osc("sine", lambda t, k=i: 900 + 250 * k + 1600 * t / 0.2, d)
        w = mul(w, adsr(len(w), 0.01, 0.05, 0.5, 0.1))
        mix_into(out, w, _len(0.07 * i), 0.22)
        n = mul(bandpass(noise(d, "volley%d" % i), 4000, 2.0), exp_decay(_len(d), 0.04))
        mix_into(out, n, _len(0.07 * i), 0.35)
    return out


def summon():
    """A companion is summoned: a magic swirl of bells climbing to a chord."""
    out = silence(1.2)
    for i, n in enumerate((67, 71, 74, 79, 83, 86)):
        b = mul(fm_bell(midi_hz(n), 0.6, 3.0, 1.2, 5.0), exp_decay(_len(0.6), 0.2))
        mix_into(out, b, _len(0.07 * i), 0.2)
    for n in (79, 83, 86):
        pad = mul(osc("tri", midi_hz(n), 0.7), adsr(_len(0.7), 0.05, 0.1, 0.6, 0.35))
        mix_into(out, pad, _len(0.42), 0.15)
    return out


def mine_blast():
    """A landmine goes off: a short boom with a gravelly spray."""
    d = 0.7
    boom = mul(osc("sine", lambda t: 130 * math.exp(-t * 8) + 38, d), exp_decay(_len(d), 0.2))
    spray = mul(lowpass(noise(d, "mineblast"), lambda t: 4000 * math.exp(-t * 4) + 300),
                adsr(_len(d), 0.003, 0.1, 0.45, 0.4))
    return [a * 1.0 + b * 0.75 for a, b in zip(boom, spray)]


def pick_up():
    """A bag is picked up: a bubbly blip up a fifth."""
    out = silence(0.3)
    for at, n in ((0.0, 76), (0.07, 83)):
        t = mul(osc("square", midi_hz(n), 0.14, duty=0.3), adsr(_len(0.14), 0.003, 0.04, 0.5, 0.08))
        mix_into(out, lowpass(t, 3500), _len(at), 0.45)
    return gain(out, 1.0)


EFFECTS = [
    ("SkillPowerUp", power_up), ("SkillHeal", heal), ("SkillBlast", blast), ("SkillBurst", burst),
    ("SkillVolley", volley), ("SkillSummon", summon), ("MineBlast", mine_blast), ("PickUp", pick_up),
]
