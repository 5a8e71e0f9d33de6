#!/usr/bin/env python3
"""Reads the committed clips back and checks their shape; with --regen also checks that the
generator still writes exactly the committed bytes.

    python3 tools/soundgen/check.py           # levels, DC, edges and loop points
    python3 tools/soundgen/check.py --regen   # and a fresh generation compared byte for byte

Exits with 1 and names the clip when a check fails.
"""

import argparse
import math
import os
import struct
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundgen  # noqa: E402

MAX_PEAK = 0.9        # about -0.9 dBFS: room for a few effects on top of each other
MIN_PEAK = 0.05
MAX_DC = 0.002        # mean over the clip, full scale 1
MAX_EDGE = 0.01       # first and last sample of a one-shot
MAX_TAIL_RMS = 0.003  # the last 10 ms of a one-shot: it has died away
MAX_LOOP_STEP = 4.0   # loop: the step from the last to the first sample, in units of the
                      # clip's own 99.9th-percentile step between neighbouring samples


def read(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
        raw = w.readframes(w.getnframes())
    xs = [v / 32768.0 for v in struct.unpack("<%dh" % (len(raw) // 2), raw)]
    return fmt, xs


def measure(xs):
    n = len(xs)
    pk = max(abs(v) for v in xs)
    rms = math.sqrt(sum(v * v for v in xs) / n)
    dc = sum(xs) / n
    tail = xs[-int(0.01 * soundgen.SR):]
    tail_rms = math.sqrt(sum(v * v for v in tail) / len(tail))
    steps = sorted(abs(xs[i] - xs[i - 1]) for i in range(1, n))
    typical = steps[min(len(steps) - 1, int(0.999 * len(steps)))]
    loop_step = abs(xs[0] - xs[-1])
    return pk, rms, dc, tail_rms, typical, loop_step


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -120.0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=soundgen.DEFAULT_OUT)
    ap.add_argument("--regen", action="store_true")
    args = ap.parse_args(argv)

    failures = []
    total_bytes = 0
    print("%-36s %6s %7s %7s %8s  %s" % ("clip", "sec", "peak", "rms", "dc", "edges / loop"))
    for c in soundgen.clips():
        path = os.path.join(args.root, c.path)
        label = c.path.replace(os.sep, "/")
        if not os.path.exists(path):
            failures.append("%s: missing" % label)
            continue
        total_bytes += os.path.getsize(path)
        fmt, xs = read(path)
        if fmt != (1, 2, soundgen.SR, "NONE"):
            failures.append("%s: format %r" % (label, fmt))
            continue
        pk, rms, dc, tail_rms, typical, loop_step = measure(xs)
        if c.loop:
            edge = "loop step %.4f (typical %.4f)" % (loop_step, typical)
            if loop_step > MAX_LOOP_STEP * typical:
                failures.append("%s: loop point jumps by %.4f" % (label, loop_step))
        else:
            edge = "first %.4f last %.4f tail %.1f dB" % (abs(xs[0]), abs(xs[-1]), db(tail_rms))
            if abs(xs[0]) > MAX_EDGE or abs(xs[-1]) > MAX_EDGE:
                failures.append("%s: does not start and end at zero" % label)
            if tail_rms > MAX_TAIL_RMS:
                failures.append("%s: cut off while still sounding" % label)
        if pk > MAX_PEAK or pk < MIN_PEAK:
            failures.append("%s: peak %.3f" % (label, pk))
        if abs(dc) > MAX_DC:
            failures.append("%s: DC offset %.4f" % (label, dc))
        print("%-36s %6.2f %7.1f %7.1f %8.5f  %s" % (label, len(xs) / soundgen.SR, db(pk),
                                                    db(rms), dc, edge))
    print("%d clips, %.0f KB" % (len(soundgen.clips()), total_bytes / 1024.0))

    if args.regen:
        with tempfile.TemporaryDirectory() as tmp:
            soundgen.main(["--out", tmp, "--quiet"])
            for c in soundgen.clips():
                a = os.path.join(args.root, c.path)
                b = os.path.join(tmp, c.path)
                if not os.path.exists(a):
                    continue
                with open(a, "rb") as fa, open(b, "rb") as fb:
                    if fa.read() != fb.read():
                        failures.append("%s: differs from a fresh generation" %
                                        c.path.replace(os.sep, "/"))

    for f in failures:
        print("FAIL " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
