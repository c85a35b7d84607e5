"""A small synthesiser: oscillators, envelopes, noise, one-pole and state-variable filters, a
note renderer for music, and a 16-bit mono WAV writer. Pure Python, standard library only.

Signals are plain lists of floats in -1..1 at RATE samples per second.
"""

import array
import math
import random
import wave

RATE = 22050
TAU = 2.0 * math.pi


def midi_hz(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


# ---------------------------------------------------------------------------------------------
# Oscillators. `freq` may be a number or a function of time in seconds (for sweeps); the phase is
# integrated so sweeps stay smooth.


def _freq_fn(freq):
    return freq if callable(freq) else (lambda t, f=freq: f)


def osc(kind, freq, seconds, duty=0.5, vibrato=(0.0, 0.0)):
    f = _freq_fn(freq)
    n = int(round(seconds * RATE))
    out = [0.0] * n
    ph = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / RATE
        fr = f(t)
        if vib_depth:
            fr *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        ph += fr / RATE
        ph -= math.floor(ph)
        if kind == "sine":
            v = math.sin(TAU * ph)
        elif kind == "square":
            # zero-mean at any duty, so narrow pulses add no offset
            v = 2.0 * (1.0 - duty) if ph < duty else -2.0 * duty
        elif kind == "saw":
            v = 2.0 * ph - 1.0
        elif kind == "tri":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        else:
            raise ValueError(kind)
        out[i] = v
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def fm_bell(freq, seconds, ratio=3.5, index=2.5, decay=3.0):
    """A bell or glockenspiel tone: a sine whose phase is modulated by a decaying sine."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    w = TAU * freq / RATE
    wm = w * ratio
    for i in range(n):
        t = i / RATE
        idx = index * math.exp(-decay * t)
        out[i] = math.sin(w * i + idx * math.sin(wm * i))
    return out


# ---------------------------------------------------------------------------------------------
# Envelopes and mixing


def adsr(n, a, d, s, r, hold=None):
    """Attack, decay, sustain level and release (seconds) over n samples; release starts at
    `hold` seconds (default: so that it ends with the buffer)."""
    env = [0.0] * n
    a_n, d_n, r_n = max(1, int(a * RATE)), max(1, int(d * RATE)), max(1, int(r * RATE))
    h_n = int(hold * RATE) if hold is not None else max(0, n - r_n)
    level = 0.0
    for i in range(n):
        if i < a_n:
            level = i / a_n
        elif i < a_n + d_n:
            level = 1.0 - (1.0 - s) * (i - a_n) / d_n
        elif i < h_n:
            level = s
        env[i] = level
        if i >= h_n:
            k = (i - h_n) / r_n
            env[i] = level * max(0.0, 1.0 - k)
    return env


def exp_decay(n, tau, attack=0.002):
    a_n = max(1, int(attack * RATE))
    return [(i / a_n if i < a_n else 1.0) * math.exp(-(i / RATE) / tau) for i in range(n)]


def mul(sig, env):
    return [a * b for a, b in zip(sig, env)]


def gain(sig, g):
    return [v * g for v in sig]


def mix_into(dst, src, at=0, g=1.0, wrap=False):
    """Adds src into dst starting at sample `at`; with wrap, what runs past the end comes round to
    the start, which keeps a music loop seamless."""
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * g


# ---------------------------------------------------------------------------------------------
# Filters


def lowpass(sig, cutoff):
    c = _freq_fn(cutoff)
    out = [0.0] * len(sig)
    y = 0.0
    for i, x in enumerate(sig):
        a = 1.0 - math.exp(-TAU * c(i / RATE) / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, center, q=1.0):
    """State-variable band-pass; `center` may sweep with time."""
    c = _freq_fn(center)
    out = [0.0] * len(sig)
    low = band = 0.0
    damp = 1.0 / q
    for i, x in enumerate(sig):
        f = 2.0 * math.sin(math.pi * min(c(i / RATE), RATE / 6.0) / RATE)
        high = x - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


# ---------------------------------------------------------------------------------------------
# Finishing


def remove_dc(sig, filtered=True):
    """Takes out the mean and, unless the signal is a loop whose seam must stay intact, slow drift
    below 20 Hz as well."""
    m = sum(sig) / max(1, len(sig))
    out = [v - m for v in sig]
    return highpass(out, 20.0) if filtered else out


def fade(sig, fade_in=0.002, fade_out=0.01):
    n = len(sig)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def normalize(sig, peak=0.89):
    m = max(1e-9, max(abs(v) for v in sig))
    return [v * peak / m for v in sig]


def soft_clip(sig, drive=1.0):
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in sig]


def stats(sig):
    n = len(sig)
    peak = max(abs(v) for v in sig) if n else 0.0
    rms = math.sqrt(sum(v * v for v in sig) / n) if n else 0.0
    dc = sum(sig) / n if n else 0.0
    clipped = sum(1 for v in sig if abs(v) >= 0.999)
    return {"seconds": n / RATE, "peak": peak, "rms": rms, "dc": dc, "clipped": clipped}


def write_wav(path, sig):
    data = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767)) for v in sig))
    if data.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if array.array("h", [1]).tobytes()[0] != 1:
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())
