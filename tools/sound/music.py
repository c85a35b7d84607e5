"""The two music loops: "Bg1", bouncy chip-pop for the run, and "Home", a gentle music-box tune
for the home screen. Each is written out note by note; notes that ring past the end of the loop
wrap round to its start, so the loop has no seam.
"""

import math

from synth import (RATE, adsr, bandpass, exp_decay, fm_bell, highpass, lowpass, midi_hz, mix_into,
                   mul, noise, osc)

CHORDS = {
    "C": (60, 64, 67), "G": (59, 62, 67), "Am": (57, 60, 64), "F": (57, 60, 65),
    "Em": (59, 64, 67), "Dm": (57, 62, 65), "Bb": (58, 62, 65), "C7": (58, 64, 67),
    "Gm": (58, 62, 67), "A7": (57, 61, 64),
}
ROOTS = {"C": 36, "G": 43, "Am": 45, "F": 41, "Em": 40, "Dm": 38, "Bb": 46, "C7": 36, "Gm": 43,
         "A7": 45}


class Track:
    def __init__(self, bpm, bars):
        self.beat = int(round(RATE * 60.0 / bpm))
        self.n = self.beat * 4 * bars
        self.buf = [0.0] * self.n
        self.cache = {}

    def at(self, bar, beat):
        return int(round((bar * 4 + beat) * self.beat))

    def sec(self, beats):
        return beats * self.beat / RATE

    def add(self, key, make, bar, beat, g):
        """Adds a rendered sound (made once per key and reused) at a bar and beat."""
        if key not in self.cache:
            self.cache[key] = make()
        mix_into(self.buf, self.cache[key], self.at(bar, beat), g, wrap=True)


# ---------------------------------------------------------------------------------------------
# Voices


def lead(freq, d):
    t = osc("square", freq, d + 0.08, duty=0.25, vibrato=(5.5, 0.006))
    t = lowpass(t, 3600)
    return mul(t, adsr(len(t), 0.006, 0.09, 0.55, 0.07, hold=d))


def lead_echo(freq, d):
    t = osc("tri", freq * 2.0, d + 0.05)
    return mul(t, adsr(len(t), 0.004, 0.05, 0.4, 0.05, hold=d))


def bass(freq, d):
    t = [a * 0.7 + b * 0.3 for a, b in zip(osc("tri", freq, d), osc("square", freq, d, duty=0.5))]
    t = lowpass(t, 900)
    return mul(t, adsr(len(t), 0.004, 0.12, 0.5, 0.05))


def stab(notes, d):
    out = [0.0] * int(d * RATE)
    for n in notes:
        mix_into(out, osc("square", midi_hz(n + 12), d, duty=0.5), 0, 0.33)
    out = lowpass(out, 2400)
    return mul(out, adsr(len(out), 0.003, 0.06, 0.3, 0.05))


def kick():
    t = osc("sine", lambda x: 55 + 120 * math.exp(-x * 30), 0.28)
    return mul(t, exp_decay(len(t), 0.09, 0.001))


def snare():
    n = bandpass(noise(0.2, "snare"), 1900, 0.7)
    n = mul(n, exp_decay(len(n), 0.05, 0.001))
    t = mul(osc("tri", lambda x: 190 * math.exp(-x * 8) + 140, 0.2), exp_decay(int(0.2 * RATE), 0.04))
    return [a * 1.1 + b * 0.5 for a, b in zip(n, t)]


def hat(open_=False):
    d = 0.14 if open_ else 0.045
    n = highpass(noise(d, "hat%d" % open_), 7000)
    return mul(n, exp_decay(len(n), 0.04 if open_ else 0.012, 0.0005))


def bell(freq, d):
    b = fm_bell(freq, d + 0.6, ratio=3.5, index=1.8, decay=4.0)
    return mul(b, exp_decay(len(b), 0.45, 0.003))


def soft_pluck(freq, d):
    t = osc("tri", freq, d + 0.3)
    return mul(t, exp_decay(len(t), 0.28, 0.004))


def pad(notes, d):
    out = [0.0] * int(d * RATE)
    for n in notes:
        for det in (-0.004, 0.004):
            mix_into(out, osc("saw", midi_hz(n) * (1 + det), d), 0, 0.16)
    out = lowpass(out, 800)
    return mul(out, adsr(len(out), 0.5, 0.4, 0.7, 0.8))


def shaker():
    n = bandpass(noise(0.08, "shaker"), 6500, 1.5)
    return mul(n, adsr(len(n), 0.02, 0.02, 0.4, 0.04))


# ---------------------------------------------------------------------------------------------
# "Bg1": 140 beats a minute, 16 bars (27.4 s)

BG1_CHORDS = ["C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Em", "Am", "F", "G", "C", "C"]

# (bar, beat, length in beats, MIDI note)
_A = [
    (0, 0, .5, 76), (0, .5, .5, 79), (0, 1, 1, 84), (0, 2, .5, 83), (0, 2.5, .5, 79), (0, 3, 1, 76),
    (1, 0, .5, 74), (1, .5, .5, 79), (1, 1, 1, 83), (1, 2, .5, 81), (1, 2.5, .5, 79), (1, 3, 1, 74),
    (2, 0, .5, 72), (2, .5, .5, 76), (2, 1, 1, 81), (2, 2, .5, 79), (2, 2.5, .5, 76), (2, 3, 1, 72),
]
BG1_MELODY = (
    _A + [(3, 0, .5, 77), (3, .5, .5, 81), (3, 1, .5, 84), (3, 1.5, .5, 81), (3, 2, 2, 79)]
    + [(b + 4, x, d, n) for (b, x, d, n) in _A]
    + [(7, 0, .5, 77), (7, .5, .5, 81), (7, 1, .5, 84), (7, 1.5, .5, 86), (7, 2, 2, 88)]
    + [(8, 0, 1, 81), (8, 1, 1, 84), (8, 2, .5, 81), (8, 2.5, .5, 79), (8, 3, 1, 77),
       (9, 0, 1, 79), (9, 1, 1, 83), (9, 2, 1, 86), (9, 3, 1, 83),
       (10, 0, .5, 76), (10, .5, .5, 79), (10, 1, 1, 83), (10, 2, .5, 79), (10, 2.5, .5, 76),
       (10, 3, 1, 79),
       (11, 0, 1.5, 81), (11, 1.5, .5, 84), (11, 2, 2, 88),
       (12, 0, .5, 77), (12, .5, .5, 81), (12, 1, .5, 84), (12, 1.5, .5, 89), (12, 2, 1, 88),
       (12, 3, 1, 84),
       (13, 0, .5, 86), (13, .5, .5, 84), (13, 1, .5, 83), (13, 1.5, .5, 81), (13, 2, 1, 79),
       (13, 3, 1, 83),
       (14, 0, 1, 84), (14, 1, .5, 79), (14, 1.5, .5, 76), (14, 2, 1, 79), (14, 3, 1, 88),
       (15, 0, 2.5, 84), (15, 3, .5, 74), (15, 3.5, .5, 79)]
)


def bg1():
    tr = Track(140, 16)
    for bar, chord in enumerate(BG1_CHORDS):
        root = ROOTS[chord]
        for e in range(8):
            n = root + (12 if e % 2 else 0)
            tr.add(("bass", n), lambda n=n: bass(midi_hz(n), tr.sec(0.45)), bar, e * 0.5, 0.42)
        for b in (0.5, 1.5, 2.5, 3.5):
            tr.add(("stab", chord), lambda c=chord: stab(CHORDS[c], tr.sec(0.35)), bar, b, 0.2)
        for b in (0, 2):
            tr.add("kick", kick, bar, b, 0.75)
        if bar % 4 == 3:
            tr.add("kick", kick, bar, 2.5, 0.55)
        for b in (1, 3):
            tr.add("snare", snare, bar, b, 0.42)
        if bar % 8 == 7:
            for b in (3.25, 3.5, 3.75):
                tr.add("snare", snare, bar, b, 0.28)
        for e in range(8):
            is_open = e == 7 and bar % 2 == 1
            tr.add(("hat", is_open), lambda o=is_open: hat(o), bar, e * 0.5, 0.16 if e % 2 else 0.1)
    for bar, beat, d, n in BG1_MELODY:
        tr.add(("lead", n, d), lambda n=n, d=d: lead(midi_hz(n), tr.sec(d) * 0.92), bar, beat, 0.3)
        tr.add(("echo", n, d), lambda n=n, d=d: lead_echo(midi_hz(n), tr.sec(d) * 0.8), bar, beat + 0.75,
               0.06)
    return tr.buf


# ---------------------------------------------------------------------------------------------
# "Home": 100 beats a minute, 12 bars (28.8 s)

HOME_CHORDS = ["F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C", "Gm", "A7", "Dm", "C"]
HOME_ROOTS = {"F": 41, "Dm": 38, "Bb": 46, "C": 36, "Gm": 43, "A7": 45}

HOME_MELODY = [
    (0, 0, 1, 77), (0, 1, 1, 81), (0, 2, 1.5, 84), (0, 3.5, .5, 81),
    (1, 0, 1, 77), (1, 1, 1, 74), (1, 2, 2, 81),
    (2, 0, 1, 82), (2, 1, 1, 81), (2, 2, 1, 79), (2, 3, 1, 77),
    (3, 0, 3, 79), (3, 3, .5, 76), (3, 3.5, .5, 79),
    (4, 0, 1, 77), (4, 1, 1, 81), (4, 2, 1.5, 84), (4, 3.5, .5, 86),
    (5, 0, 1, 86), (5, 1, 1, 84), (5, 2, 2, 81),
    (6, 0, 1, 82), (6, 1, .5, 84), (6, 1.5, .5, 82), (6, 2, 1, 81), (6, 3, 1, 79),
    (7, 0, 4, 76),
    (8, 0, 1, 79), (8, 1, 1, 82), (8, 2, 2, 86),
    (9, 0, 1, 85), (9, 1, 1, 81), (9, 2, 2, 79),
    (10, 0, 1, 77), (10, 1, 1, 81), (10, 2, 1, 86), (10, 3, 1, 84),
    (11, 0, 2, 84), (11, 2, 1, 79), (11, 3, 1, 76),
]


def home():
    tr = Track(100, 12)
    for bar, chord in enumerate(HOME_CHORDS):
        notes = CHORDS[chord]
        root = HOME_ROOTS[chord]
        tr.add(("pad", chord), lambda c=chord: pad(CHORDS[c], tr.sec(4.2)), bar, 0, 0.3)
        tr.add(("bass", root), lambda r=root: soft_pluck(midi_hz(r), tr.sec(1.6)), bar, 0, 0.45)
        tr.add(("bass", root + 7), lambda r=root: soft_pluck(midi_hz(r + 7), tr.sec(1.6)), bar, 2, 0.32)
        arp = [notes[0], notes[1], notes[2], notes[1] + 12 if notes[1] + 12 < 80 else notes[0] + 12]
        for e in range(8):
            n = arp[e % 4] + 12
            tr.add(("arp", n), lambda n=n: soft_pluck(midi_hz(n), tr.sec(0.5)), bar, e * 0.5,
                   0.1 if e % 2 else 0.13)
        for e in range(4):
            tr.add("shaker", shaker, bar, e + 0.5, 0.08)
    for bar, beat, d, n in HOME_MELODY:
        tr.add(("bell", n, d), lambda n=n, d=d: bell(midi_hz(n), tr.sec(d)), bar, beat, 0.26)
    return tr.buf


MUSIC = [("Bg1", bg1), ("Home", home)]
