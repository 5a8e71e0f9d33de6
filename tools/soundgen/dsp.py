"""Small signal toolkit for the sound generator: buffers, envelopes, filters, reverb, WAV output.

Everything works on plain Python lists of floats at one sample rate (SR). Nothing here uses
randomness on its own: callers pass a seeded random.Random, so every run gives the same bytes.
"""

import math
import struct
import wave

SR = 22050
TAU = 2.0 * math.pi
NYQUIST_SAFE = 0.45 * SR


def n_of(seconds):
    """Number of samples in a duration."""
    return int(round(seconds * SR))


def zeros(seconds):
    return [0.0] * n_of(seconds)


def mix_into(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at a time in seconds. With wrap, what runs past the end
    continues at the start (used for seamless loops)."""
    start = n_of(at)
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(start + i) % n] += v * gain
        return dst
    lo = max(0, start)
    hi = min(n, start + len(src))
    for i in range(lo, hi):
        dst[i] += src[i - start] * gain
    return dst


def scale(xs, gain):
    return [v * gain for v in xs]


def peak(xs):
    return max((abs(v) for v in xs), default=0.0)


def rms(xs):
    if not xs:
        return 0.0
    return math.sqrt(sum(v * v for v in xs) / len(xs))


def noise(n, rng):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(n)]


def exp_env(n, t60, attack=0.0):
    """Linear attack of `attack` seconds, then an exponential fall reaching -60 dB after t60 s."""
    k = 0.001 ** (1.0 / max(1.0, t60 * SR))
    na = n_of(attack)
    out = [0.0] * n
    e = 1.0
    for i in range(n):
        if i < na:
            out[i] = (i + 1) / na
        else:
            out[i] = e
            e *= k
    return out


def apply_env(xs, env):
    return [a * b for a, b in zip(xs, env)]


def fade_edges(xs, fade_in=0.001, fade_out=0.02):
    """Raised-cosine fades so a clip starts and ends at zero."""
    n = len(xs)
    fi = min(n, n_of(fade_in))
    fo = min(n, n_of(fade_out))
    for i in range(fi):
        xs[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        xs[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return xs


# ---------------------------------------------------------------- filters

class Biquad:
    """Second-order filter after the well-known audio-EQ cookbook formulas."""

    def __init__(self, kind, freq, q=0.7071, gain_db=0.0, sr=SR):
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.sr = sr
        self.set(kind, freq, q, gain_db)

    def set(self, kind, freq, q=0.7071, gain_db=0.0):
        freq = min(max(freq, 10.0), 0.45 * self.sr)
        w0 = TAU * freq / self.sr
        cw = math.cos(w0)
        sw = math.sin(w0)
        alpha = sw / (2.0 * q)
        if kind == "lowpass":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "highpass":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "bandpass":
            b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "peak":
            a = 10.0 ** (gain_db / 40.0)
            b0, b1, b2 = 1 + alpha * a, -2 * cw, 1 - alpha * a
            a0, a1, a2 = 1 + alpha / a, -2 * cw, 1 - alpha / a
        else:
            raise ValueError(kind)
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    def run(self, xs):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        out = [0.0] * len(xs)
        for i, x in enumerate(xs):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[i] = y
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def filt(xs, kind, freq, q=0.7071, gain_db=0.0):
    return Biquad(kind, freq, q, gain_db).run(xs)


def sweep(xs, kind, f_start, f_end, q=0.7071, block=32, curve=1.0):
    """A filter whose corner moves exponentially from f_start to f_end over the buffer.
    curve > 1 moves late, < 1 moves early."""
    n = len(xs)
    bq = Biquad(kind, f_start, q)
    out = []
    ratio = f_end / f_start
    for s in range(0, n, block):
        p = (s / max(1, n - 1)) ** curve
        bq.set(kind, f_start * ratio ** p, q)
        out.extend(bq.run(xs[s:s + block]))
    return out


def one_pole_lowpass(xs, freq):
    a = 1.0 - math.exp(-TAU * freq / SR)
    y = 0.0
    out = [0.0] * len(xs)
    for i, x in enumerate(xs):
        y += a * (x - y)
        out[i] = y
    return out


def cyclic(process, xs):
    """Runs a stateful process over a loop so that its state at the loop point is the steady
    state: the buffer is processed twice and the second pass is kept."""
    n = len(xs)
    return process(xs + xs)[n:]


# ---------------------------------------------------------------- reverb

def _comb(xs, d, fb, damp):
    buf = [0.0] * d
    idx = 0
    store = 0.0
    out = [0.0] * len(xs)
    for i, x in enumerate(xs):
        y = buf[idx]
        store = y * (1.0 - damp) + store * damp
        buf[idx] = x + store * fb
        idx += 1
        if idx == d:
            idx = 0
        out[i] = y
    return out


def _allpass(xs, d, g=0.5):
    buf = [0.0] * d
    idx = 0
    out = [0.0] * len(xs)
    for i, x in enumerate(xs):
        b = buf[idx]
        out[i] = b - x
        buf[idx] = x + b * g
        idx += 1
        if idx == d:
            idx = 0
    return out


def reverb(xs, wet=0.2, room=0.78, damp=0.35, loop=False):
    """A small room: four damped combs into two allpasses (a mono Schroeder design).
    With loop, the tail of the end runs on into the start."""

    def wet_of(sig):
        combs = [_comb(sig, d, room, damp) for d in (557, 593, 641, 677)]
        s = [0.25 * (a + b + c + e) for a, b, c, e in zip(*combs)]
        s = _allpass(s, 277)
        s = _allpass(s, 219)
        return s

    w = cyclic(wet_of, xs) if loop else wet_of(xs)
    return [d + wet * v for d, v in zip(xs, w)]


# ---------------------------------------------------------------- finishing and output

PEAK_CAP = 0.8  # about -2 dBFS: no clip is louder, so a few can sound together


def loudness(xs, window=0.05):
    """Short-term loudness: the highest RMS over any 50 ms window (hops of 12.5 ms)."""
    w = max(1, n_of(window))
    best = 0.0
    for s in range(0, max(1, len(xs) - w + 1), max(1, w // 4)):
        seg = xs[s:s + w]
        best = max(best, math.sqrt(sum(v * v for v in seg) / len(seg)))
    return best


def set_level(xs, loud_db, peak_cap=PEAK_CAP):
    """Scales a clip to a short-term loudness in dBFS, or less when that would pass the cap."""
    p = peak(xs)
    if p == 0.0:
        return xs
    gain = min(peak_cap / p, 10.0 ** (loud_db / 20.0) / loudness(xs))
    return scale(xs, gain)


def saturate(xs, drive):
    """Gentle tanh saturation after normalising: rounds off the sharpest transients so short
    clicks carry more body for the same peak."""
    p = peak(xs)
    if drive <= 0.0 or p == 0.0:
        return xs
    t = math.tanh(drive)
    return [math.tanh(drive * v / p) / t for v in xs]


def compress(xs, threshold_db=-18.0, ratio=3.0, attack=0.004, release=0.15, loop=False):
    """A feed-forward compressor on a peak envelope; with loop its state wraps around."""
    p = peak(xs)
    if p == 0.0:
        return xs
    thr = p * 10.0 ** (threshold_db / 20.0)
    ka = math.exp(-1.0 / (attack * SR))
    kr = math.exp(-1.0 / (release * SR))

    def run(sig):
        env = 0.0
        out = [0.0] * len(sig)
        for i, v in enumerate(sig):
            a = abs(v)
            k = ka if a > env else kr
            env = k * env + (1.0 - k) * a
            g = 1.0
            if env > thr:
                g = (thr * (env / thr) ** (1.0 / ratio)) / env
            out[i] = v * g
        return out

    return cyclic(run, xs) if loop else run(xs)


def trim_tail(xs, floor_db=-66.0, keep=0.03):
    """Cuts what follows the last sample above floor_db (relative to the peak), keeping a
    little for the fade."""
    p = peak(xs)
    if p == 0.0:
        return xs
    limit = p * 10.0 ** (floor_db / 20.0)
    last = len(xs) - 1
    while last > 0 and abs(xs[last]) < limit:
        last -= 1
    return xs[:min(len(xs), last + 1 + n_of(keep))]


def finish_oneshot(xs, loud_db, drive=0.0, fade_out=0.03):
    """High-pass away any DC and rumble, optionally saturate, drop the silent tail, fade the
    edges, set the level."""
    xs = filt(xs, "highpass", 35.0)
    xs = saturate(xs, drive)
    xs = trim_tail(xs)
    xs = fade_edges(xs, 0.0015, fade_out)
    return set_level(xs, loud_db)


def finish_loop(xs, loud_db):
    """Same for a loop, with the filter run cyclically and the mean taken out."""
    xs = cyclic(lambda s: filt(s, "highpass", 35.0), xs)
    m = sum(xs) / len(xs)
    xs = [v - m for v in xs]
    return set_level(xs, loud_db)


def to_pcm16(xs):
    out = []
    for v in xs:
        s = int(round(v * 32767.0))
        out.append(32767 if s > 32767 else (-32768 if s < -32768 else s))
    return out


def write_wav(path, xs):
    pcm = to_pcm16(xs)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))
