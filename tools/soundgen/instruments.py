"""The instruments the clips are made of: a gayageum-like plucked silk string, bells, coins,
janggu and buk drums, the jing and kkwaenggwari gongs, wood blocks, card slaps and swishes, and
a formant voice. Each returns a list of floats (not yet normalised)."""

import math

from dsp import (SR, TAU, NYQUIST_SAFE, Biquad, n_of, zeros, mix_into, noise, exp_env,
                 apply_env, filt, sweep, one_pole_lowpass)

# ---------------------------------------------------------------- pitches

_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def nf(name):
    """Frequency of a note name such as "G4", "C#5" or "Bb3" (A4 = 440 Hz)."""
    letter = name[0]
    rest = name[1:]
    semi = _NAMES[letter]
    while rest and rest[0] in "#b":
        semi += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semi
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# The pentatonic set the game's music uses: sol la do re mi on G (a bright, pyeongjo-like
# mode); read from A (la do re mi sol) it gives the plaintive, gyemyeonjo-like colour used
# for the losing phrases. As pitch classes: C D E G A.
PENTA_CLASSES = (0, 2, 4, 7, 9)
_CLASS_NAMES = {0: "C", 2: "D", 4: "E", 7: "G", 9: "A"}


def _midi(name):
    return int(round(69 + 12 * math.log2(nf(name) / 440.0)))


def _name(midi):
    return "%s%d" % (_CLASS_NAMES[midi % 12], midi // 12 - 1)


def penta_run(start_note, count, step=1):
    """`count` notes of the pentatonic set from a note name of the set, `step` degrees apart
    (negative steps go down)."""
    m = _midi(start_note)
    if m % 12 not in PENTA_CLASSES:
        raise ValueError(start_note)
    out = []
    for _ in range(count):
        out.append(_name(m))
        for _ in range(abs(step)):
            m += 1 if step > 0 else -1
            while m % 12 not in PENTA_CLASSES:
                m += 1 if step > 0 else -1
    return out


# ---------------------------------------------------------------- modal synthesis

def modal(dur, modes, attack=0.001, glide=None):
    """Sum of exponentially decaying sines. modes: (frequency, amplitude, t60 seconds).
    glide: (start multiplier, time constant seconds): the pitch starts at start multiplier
    times the mode frequency and settles exponentially to it."""
    n = n_of(dur)
    out = [0.0] * n
    gm = None
    if glide:
        m0, tc = glide
        gm = [1.0 + (m0 - 1.0) * math.exp(-i / (tc * SR)) for i in range(n)]
    for f, a, t60 in modes:
        if f >= NYQUIST_SAFE or a == 0.0:
            continue
        k = 0.001 ** (1.0 / (t60 * SR))
        w = TAU * f / SR
        env = a
        ph = 0.0
        sin = math.sin
        if gm is None:
            for i in range(n):
                out[i] += env * sin(ph)
                ph += w
                env *= k
                if env < 1e-6:
                    break
        else:
            for i in range(n):
                out[i] += env * sin(ph)
                ph += w * gm[i]
                env *= k
                if env < 1e-6:
                    break
    na = n_of(attack)
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


def noise_hit(rng, dur, t60, kind, freq, q=0.7071, attack=0.0005):
    """A burst of filtered noise with an exponential fall."""
    n = n_of(dur)
    x = apply_env(noise(n, rng), exp_env(n, t60, attack))
    return filt(x, kind, freq, q)


# ---------------------------------------------------------------- gayageum-like pluck

def pitch_curve(n, vib=0.0, vib_rate=5.2, vib_onset=0.22, bend_in=0.0, bend_in_time=0.09,
                bend_out=0.0, bend_out_time=0.25):
    """Per-sample pitch multipliers: the slow pressed vibrato (nonghyeon) that grows after
    the onset, an upward slide into the note (bend_in cents below) and a falling slide at
    the end (bend_out cents)."""
    out = [1.0] * n
    t_end = n / SR
    for i in range(n):
        t = i / SR
        c = 0.0
        if bend_in and t < bend_in_time:
            p = t / bend_in_time
            c -= bend_in * (1.0 - p) ** 2
        if vib and t > vib_onset:
            grow = min(1.0, (t - vib_onset) / 0.35)
            c += vib * grow * math.sin(TAU * vib_rate * (t - vib_onset))
        if bend_out and t > t_end - bend_out_time:
            p = (t - (t_end - bend_out_time)) / bend_out_time
            c -= bend_out * p * p
        out[i] = 2.0 ** (c / 1200.0)
    return out


def gayageum(freq, dur, rng, t60=1.5, bright=0.5, amp=1.0, vib=0.0, vib_rate=5.2,
             bend_in=0.0, bend_out=0.0, pos=0.21):
    """A plucked silk string: a Karplus-Strong loop with a fractional, moving delay (so the
    pitch can be pressed and bent), a softened excitation plucked at `pos` of the length,
    a touch of finger noise and a warm wooden body.

    The loop runs at twice the sample rate, and its damping is set per note so that the
    fundamental dies away in t60 seconds while the upper partials fade sooner."""
    os_ = 2
    sr2 = SR * os_
    n = n_of(dur)
    n2 = n * os_
    per = sr2 / freq
    elen = max(2, int(per))
    # the string's shape when the finger lets go: a triangle peaked at the plucking point,
    # roughened by a little noise (the silk and the nail), softened by `bright`
    apex = max(1, int(pos * elen))
    e = [(i / apex) if i < apex else (elen - i) / (elen - apex) for i in range(elen)]
    grit = noise(elen, rng)
    e = [v + 0.22 * g for v, g in zip(e, grit)]
    e = one_pole_lowpass(e + e, (600.0 + 6000.0 * bright) / os_)[elen:]
    m = sum(e) / elen
    e = [v - m for v in e]
    # the loop filter (1 - rho) + rho z^-1: it may take at most 40 % of the fundamental's
    # decay per period; the loss factor supplies the rest
    w0 = TAU * freq / sr2
    budget = math.log(1000.0) / (freq * t60)
    qv = min(0.25, 0.4 * budget / (w0 * w0 / 2.0))
    rho = (1.0 - math.sqrt(1.0 - 4.0 * qv)) / 2.0
    h_mag = math.sqrt(1.0 - 2.0 * rho * (1.0 - rho) * (1.0 - math.cos(w0)))
    g_target = math.exp(-budget)
    # the loss factor always takes a quarter of the budget itself, so nothing (not even the
    # slight DC that a fractional period leaves in the loop) can ring on for ever
    loss_cap = math.exp(-0.25 * budget)
    mult = pitch_curve(n, vib=vib, vib_rate=vib_rate, bend_in=bend_in, bend_out=bend_out)
    y = [0.0] * n2
    d = per - rho
    loss = g_target
    a0 = 1.0 - rho
    for i in range(n2):
        if (i & 31) == 0:
            f_now = freq * mult[i // os_]
            d = sr2 / f_now - rho
            fr = d - int(d)
            li = math.sqrt(1.0 - 2.0 * fr * (1.0 - fr) * (1.0 - math.cos(TAU * f_now / sr2)))
            loss = min(loss_cap, g_target / (h_mag * li))
        j = i - d
        k = int(j)
        acc = 0.0
        if k >= 1:
            fr = j - k
            # linear interpolation at j and at j - 1, weighted by the loop filter
            r0 = y[k] * (1.0 - fr) + y[k + 1] * fr
            r1 = y[k - 1] * (1.0 - fr) + y[k] * fr
            acc = loss * (a0 * r0 + rho * r1)
        if i < elen:
            acc += e[i]
        y[i] = acc
    # block what DC the loop holds (a corner of about 5 Hz)
    prev_x = 0.0
    prev_y = 0.0
    for i in range(n2):
        v = y[i]
        prev_y = v - prev_x + 0.9993 * prev_y
        prev_x = v
        y[i] = prev_y
    # silk rolls off the top; then back to the output rate
    y = Biquad("lowpass", 5600.0, 0.54, sr=sr2).run(y)
    y = Biquad("lowpass", 5600.0, 1.31, sr=sr2).run(y)
    y = y[::os_]
    # finger on silk: a tiny band of noise at the attack
    fn = noise_hit(rng, 0.02, 0.012, "bandpass", min(2600.0, freq * 4.0), 1.2)
    mix_into(y, fn, 0.0, 0.12)
    # body: warm low wood and a soft nasal presence
    y = filt(y, "peak", 190.0, 1.0, 3.0)
    y = filt(y, "peak", 950.0, 1.4, 2.0)
    na = n_of(0.002)
    for i in range(min(na, n)):
        y[i] *= i / na
    return [v * amp for v in y]


# ---------------------------------------------------------------- bells and metal

def bell(freq, dur=1.3, t60=1.2, bright=1.0, amp=1.0):
    """A warm bronze chime: near-harmonic partials with faster-fading upper ones."""
    modes = [
        (freq, 1.0, t60),
        (freq * 2.005, 0.42 * bright, t60 * 0.6),
        (freq * 3.013, 0.16 * bright, t60 * 0.42),
        (freq * 4.12, 0.09 * bright, t60 * 0.3),
        (freq * 5.43, 0.05 * bright, t60 * 0.2),
        (freq * 1.0025, 0.25, t60 * 0.9),  # a slow beat against the fundamental
    ]
    return [v * amp for v in modal(dur, modes, attack=0.0015)]


def coin(rng, dur=0.35, amp=1.0):
    """One small coin: a thin disc's inharmonic ring with a tiny tick."""
    f = rng.uniform(2200.0, 3400.0)
    modes = [
        (f, 1.0, rng.uniform(0.12, 0.22)),
        (f * 1.58, 0.55, 0.10),
        (f * 2.31, 0.35, 0.07),
        (f * 0.62, 0.3, 0.09),
    ]
    x = modal(dur, modes, attack=0.0004)
    tick = noise_hit(rng, 0.01, 0.004, "highpass", 4000.0)
    mix_into(x, tick, 0.0, 0.4)
    return [v * amp for v in x]


def jing(freq=150.0, dur=2.6, amp=1.0):
    """The large gong: a soft mallet, a blooming body with beating partial pairs and the
    slight upward sweep of its pitch."""
    parts = [(1.0, 1.0, 3.2), (1.48, 0.45, 2.4), (2.02, 0.5, 2.0), (2.53, 0.22, 1.6),
             (3.03, 0.2, 1.3), (3.64, 0.1, 1.0), (4.4, 0.06, 0.8)]
    modes = []
    for r, a, t in parts:
        modes.append((freq * r, a, t))
        modes.append((freq * r + 0.9 * r, a * 0.7, t * 0.9))
    n = n_of(dur)
    x = modal(dur, modes, attack=0.004, glide=(0.985, 0.5))
    # bloom: the body takes a moment to speak
    for i in range(min(n, n_of(0.12))):
        x[i] *= 0.45 + 0.55 * (i / n_of(0.12))
    thump = modal(0.2, [(freq * 0.5, 0.5, 0.12)], attack=0.003)
    mix_into(x, thump, 0.0, 1.0)
    return [v * amp for v in x]


def kkwaenggwari(rng, freq=880.0, dur=0.7, t60=0.45, amp=1.0):
    """The small bright gong, struck hard: a dense cluster of inharmonic partials."""
    ratios = [1.0, 1.37, 1.52, 2.09, 2.41, 2.78, 3.21, 3.9, 4.6]
    modes = []
    for i, r in enumerate(ratios):
        a = (0.7 if i else 1.0) / (1.0 + 0.25 * i)
        modes.append((freq * r, a, t60 * (1.0 - 0.06 * i)))
    x = modal(dur, modes, attack=0.0004, glide=(1.01, 0.05))
    clack = noise_hit(rng, 0.03, 0.01, "bandpass", 3500.0, 0.8)
    mix_into(x, clack, 0.0, 0.7)
    return [v * amp for v in x]


# ---------------------------------------------------------------- drums and wood

def kung(rng, amp=1.0, freq=92.0, dur=0.5):
    """Janggu, left (low) head struck with the palm or mallet."""
    x = modal(dur, [(freq, 1.0, 0.34), (freq * 1.59, 0.35, 0.14), (freq * 2.14, 0.12, 0.08)],
              attack=0.002, glide=(1.45, 0.03))
    mix_into(x, noise_hit(rng, 0.08, 0.04, "lowpass", 420.0), 0.0, 0.5)
    return [v * amp for v in x]


def deok(rng, amp=1.0, dur=0.18):
    """Janggu, right (high) head struck with the thin bamboo stick."""
    x = modal(dur, [(392.0, 0.55, 0.07), (655.0, 0.4, 0.055), (1130.0, 0.25, 0.04)],
              attack=0.0004)
    mix_into(x, noise_hit(rng, 0.05, 0.022, "bandpass", 2900.0, 0.9), 0.0, 1.1)
    mix_into(x, noise_hit(rng, 0.01, 0.003, "highpass", 5000.0), 0.0, 0.4)
    return [v * amp for v in x]


def deong(rng, amp=1.0):
    """Both heads at once."""
    x = kung(rng, 1.0)
    mix_into(x, deok(rng, 0.8), 0.0)
    return [v * amp for v in x]


def buk(rng, amp=1.0, freq=68.0, dur=0.8):
    """The barrel drum: a deep, round boom with a stick's slap on the skin."""
    x = modal(dur, [(freq, 1.0, 0.55), (freq * 1.52, 0.3, 0.25), (freq * 2.3, 0.1, 0.12)],
              attack=0.002, glide=(1.6, 0.04))
    mix_into(x, noise_hit(rng, 0.12, 0.06, "lowpass", 700.0), 0.0, 0.7)
    mix_into(x, noise_hit(rng, 0.03, 0.01, "bandpass", 1800.0, 0.8), 0.0, 0.35)
    return [v * amp for v in x]


def woodblock(rng, freq=1200.0, dur=0.15, t60=0.09, amp=1.0):
    """A hollow wooden knock (moktak-like)."""
    x = modal(dur, [(freq, 1.0, t60), (freq * 2.71, 0.22, t60 * 0.45),
                    (freq * 0.53, 0.15, t60 * 0.6)], attack=0.0003)
    mix_into(x, noise_hit(rng, 0.008, 0.003, "bandpass", freq * 2.0, 1.0), 0.0, 0.5)
    return [v * amp for v in x]


# ---------------------------------------------------------------- cards

def card_slap(rng, bright=1.0, weight=1.0, dur=0.3, amp=1.0):
    """A stiff hwatu card slapped down on a blanket-covered table: a sharp crack of the card,
    the click of its edge and a short padded thud."""
    n = n_of(dur)
    x = [0.0] * n
    crack = noise_hit(rng, 0.06, 0.022, "bandpass", 2300.0 * bright, 0.8)
    mix_into(x, crack, 0.0, 1.0)
    air = noise_hit(rng, 0.03, 0.008, "highpass", 3500.0 * bright)
    mix_into(x, air, 0.0, 0.35 * bright)
    edge = modal(0.06, [(1750.0 * bright, 0.25, 0.03), (3050.0 * bright, 0.15, 0.02)],
                 attack=0.0003)
    mix_into(x, edge, 0.0, 1.0)
    thud = noise_hit(rng, 0.15, 0.07 * weight, "lowpass", 320.0)
    mix_into(x, thud, 0.0, 1.2 * weight)
    body = modal(0.15, [(150.0, 0.5, 0.06 * weight), (240.0, 0.25, 0.04)], attack=0.0008,
                 glide=(1.3, 0.01))
    mix_into(x, body, 0.0, weight)
    return [v * amp for v in x]


def swish(rng, dur=0.09, f_start=800.0, f_end=3600.0, q=1.2, amp=1.0):
    """Air moved by a card: noise through a moving band, swelling and dying away."""
    n = n_of(dur)
    x = noise(n, rng)
    for i in range(n):
        p = i / n
        x[i] *= math.sin(math.pi * p) ** 1.5
    x = sweep(x, "bandpass", f_start, f_end, q)
    return [v * amp for v in x]


# ---------------------------------------------------------------- little effects

def pop(rng, dur=0.09, f_start=350.0, f_end=1100.0, amp=1.0):
    """A bubble-like pop: a quick upward sine sweep."""
    n = n_of(dur)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / n
        f = f_start * (f_end / f_start) ** min(1.0, t * 2.5)
        env = math.sin(math.pi * min(1.0, t * 6.0) / 2.0) * math.exp(-t * 6.0)
        out[i] = env * math.sin(ph)
        ph += TAU * f / SR
    mix_into(out, noise_hit(rng, 0.01, 0.003, "bandpass", 2000.0, 1.0), 0.0, 0.25)
    return [v * amp for v in out]


def chirp(dur=0.06, f_start=2600.0, f_end=4600.0, amp=1.0, wobble=0.0):
    """A bird-like chirp: a fast frequency glide with a round envelope."""
    n = n_of(dur)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / n
        f = f_start + (f_end - f_start) * (1.0 - (1.0 - t) ** 2)
        f *= 1.0 + wobble * math.sin(TAU * 38.0 * i / SR)
        out[i] = math.sin(math.pi * t) ** 2 * math.sin(ph)
        ph += TAU * f / SR
    return [v * amp for v in out]


def sparkle(rng, dur, count, low="G5", octaves=2, amp=1.0, spread=None):
    """Scattered high bell notes of the pentatonic set."""
    names = penta_run(low, 5 * octaves)
    x = zeros(dur)
    spread = dur * 0.6 if spread is None else spread
    for _ in range(count):
        f = nf(rng.choice(names))
        t = rng.uniform(0.0, spread)
        mix_into(x, bell(f, dur=0.6, t60=0.45, bright=0.6), t, rng.uniform(0.25, 0.6))
    return [v * amp for v in x]


def zap(rng, dur=0.3, amp=1.0):
    """An electric crackle: noise through a band that jumps about, over a flickering buzz."""
    n = n_of(dur)
    x = noise(n, rng)
    env = exp_env(n, dur * 0.9, 0.003)
    out = []
    bq = Biquad("bandpass", 3000.0, 2.0)
    block = n_of(0.006)
    for s in range(0, n, block):
        bq.set("bandpass", rng.uniform(1800.0, 6500.0), 2.0)
        out.extend(bq.run(x[s:s + block]))
    out = apply_env(out, env)
    # flickering buzz: a band-limited saw whose level jumps
    buzz = [0.0] * n
    f = 180.0
    for h in range(1, 16):
        w = TAU * f * h / SR
        a = 1.0 / h
        for i in range(n):
            buzz[i] += a * math.sin(w * i)
    flick = 1.0
    for i in range(n):
        if i % block == 0:
            flick = rng.choice((0.2, 0.5, 1.0, 1.0))
        buzz[i] *= flick * env[i] * 0.12
    return [(a + b) * amp for a, b in zip(out, buzz)]


# ---------------------------------------------------------------- voice

def _resonator_coefs(f, bw):
    c = -math.exp(-TAU * bw / SR)
    b = 2.0 * math.exp(-math.pi * bw / SR) * math.cos(TAU * f / SR)
    a = 1.0 - b - c
    return a, b, c


def voice_go(rng, count, child):
    """A shouted "go": a voiced velar burst sliding into a rounded "o", from a formant
    synthesiser (a glottal buzz through four resonators that move). Higher counts are called
    higher, longer and with more excitement."""
    c = max(1, min(count, 10))
    excite = (c - 1) / 9.0
    if child:
        f0 = 290.0 * 2.0 ** ((c - 1) * 0.75 / 12.0)
        start_f = (330.0, 2050.0, 2800.0, 4000.0)
        vowel_f = (560.0, 1020.0, 3050.0, 4100.0)
        bws = (90.0, 110.0, 180.0, 250.0)
        burst_f = 2900.0
    else:
        f0 = 118.0 * 2.0 ** ((c - 1) * 0.75 / 12.0)
        start_f = (260.0, 1650.0, 2250.0, 3300.0)
        vowel_f = (440.0, 790.0, 2500.0, 3400.0)
        bws = (70.0, 90.0, 150.0, 220.0)
        burst_f = 2000.0
    vowel_len = 0.30 + 0.025 * c
    t_burst = 0.02
    t_voice = 0.032
    dur = t_voice + vowel_len + 0.12
    n = n_of(dur)
    src = [0.0] * n
    ph = 0.0
    nv0 = n_of(t_voice)
    nvl = n_of(vowel_len)
    lp = 0.0
    lpa = 1.0 - math.exp(-TAU * (320.0 if child else 260.0) / SR)
    jitter = 0.0
    for i in range(nv0, min(n, nv0 + nvl)):
        t = (i - nv0) / nvl
        # pitch: a quick rise to the shout's peak, then a falling tail
        shape = math.sin(math.pi * min(1.0, t / 0.6) / 2.0) if t < 0.6 else \
            1.0 - 1.6 * (t - 0.6)
        if (i & 63) == 0:
            jitter = 0.997 * jitter + rng.uniform(-0.004, 0.004)
        f = f0 * (1.0 + (0.10 + 0.08 * excite) * shape + jitter) * \
            (1.0 + 0.012 * math.sin(TAU * 5.6 * (i - nv0) / SR))
        dt = f / SR
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
        v = 2.0 * ph - 1.0
        if ph < dt:
            x = ph / dt
            v -= x + x - x * x - 1.0
        elif ph > 1.0 - dt:
            x = (ph - 1.0) / dt
            v -= x * x + x + x + 1.0
        lp += lpa * (v - lp)
        # amplitude: fast onset, held, a rounded release
        if t < 0.08:
            a = t / 0.08
        elif t > 0.72:
            a = max(0.0, math.cos(math.pi * 0.5 * (t - 0.72) / 0.28))
        else:
            a = 1.0
        breath = rng.uniform(-1.0, 1.0) * (0.05 + 0.05 * excite)
        src[i] = a * (lp + breath * 0.3)
    # the burst of the g
    burst = noise_hit(rng, 0.03, 0.012, "bandpass", burst_f, 1.6)
    mix_into(src, burst, t_burst, 0.55)
    # four moving resonators in cascade
    res = [[0.0, 0.0] for _ in range(4)]
    coefs = [_resonator_coefs(f, bw) for f, bw in zip(start_f, bws)]
    out = [0.0] * n
    ntr = n_of(0.075)
    for i in range(n):
        if (i & 31) == 0:
            p = min(1.0, max(0.0, (i - nv0) / ntr))
            p = p * p * (3.0 - 2.0 * p)
            coefs = [_resonator_coefs(s + (v - s) * p, bw)
                     for s, v, bw in zip(start_f, vowel_f, bws)]
        x = src[i]
        for k in range(4):
            a, b, cc = coefs[k]
            y1, y2 = res[k]
            y = a * x + b * y1 + cc * y2
            res[k][1] = y1
            res[k][0] = y
            x = y
        out[i] = x
    # radiation from the lips, then a little presence
    out = [out[i] - (out[i - 1] if i else 0.0) for i in range(n)]
    out = filt(out, "highpass", 90.0 if not child else 150.0)
    out = filt(out, "peak", 3000.0, 1.0, 3.0)
    return out
