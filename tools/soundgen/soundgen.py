#!/usr/bin/env python3
"""Synthesises every sound clip the game plays into assets/Sounds/ as 16-bit mono WAV files.

    python3 tools/soundgen/soundgen.py              # writes assets/Sounds/...
    python3 tools/soundgen/soundgen.py --out DIR    # writes DIR/BGM, DIR/SFX/Velk, DIR/SFX/Zanpo
    python3 tools/soundgen/soundgen.py --only Card_Flip --only Main
    python3 tools/soundgen/soundgen.py --list

Standard library only. Every clip draws its randomness from its own random.Random, seeded
from the clip's name, so a run always writes the same bytes. docs/sounds.md lists the clips.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import random  # noqa: E402

from dsp import (SR, n_of, zeros, mix_into, reverb, finish_oneshot, finish_loop,  # noqa: E402
                 write_wav, filt, sweep, noise, exp_env, apply_env, compress)
from instruments import (nf, penta_run, gayageum, bell, coin, jing, kkwaenggwari,  # noqa: E402
                         kung, deok, deong, buk, woodblock, card_slap, swish, pop, chirp,
                         sparkle, zap, voice_go, noise_hit, modal)

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_OUT = os.path.join(REPO, "assets", "Sounds")

BGM = "BGM"
VELK = os.path.join("SFX", "Velk")      # the hub's effects
ZANPO = os.path.join("SFX", "Zanpo")    # the card table's effects

# The highest go count that gets its own voice clip. A seat has ten turns and is never asked
# on the last one, so nine goes is the most it can call; ten leaves a margin.
MAX_GO_VOICE = 10


def seed_of(name):
    """FNV-1a of the clip name: a seed that does not depend on Python's string hashing."""
    h = 2166136261
    for ch in name.encode("utf-8"):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


# ---------------------------------------------------------------- composing helpers

def pl(rng, note, dur=1.2, **kw):
    return gayageum(nf(note), dur, rng, **kw)


def run_notes(x, rng, notes, start, step, inst="pluck", gain=1.0, dur=1.0, **kw):
    """Lays a run of notes one after another."""
    for i, note in enumerate(notes):
        if inst == "pluck":
            s = pl(rng, note, dur, **kw)
        else:
            s = bell(nf(note), dur=dur, **kw)
        mix_into(x, s, start + i * step, gain)
    return x


def with_room(x, wet=0.16):
    return reverb(x, wet=wet)


# ---------------------------------------------------------------- card table: cards

def card_flip(rng):
    x = zeros(0.28)
    mix_into(x, swish(rng, 0.075, 900.0, 3800.0), 0.0, 0.55)
    mix_into(x, card_slap(rng, bright=1.2, weight=0.35, dur=0.2), 0.07, 0.8)
    return with_room(x, 0.06)


def card_match(rng):
    # the card meets the card already on the table: a light edge tick, then the slap
    x = zeros(0.32)
    mix_into(x, card_slap(rng, bright=1.35, weight=0.25, dur=0.1), 0.0, 0.35)
    mix_into(x, card_slap(rng, bright=1.15, weight=0.9, dur=0.3), 0.012, 1.0)
    return with_room(x, 0.06)


def card_match_3go(rng):
    # the heavy slap once three goes are on: a deep knock and the crackle of the board
    x = zeros(0.7)
    mix_into(x, card_slap(rng, bright=1.2, weight=1.6, dur=0.4), 0.0, 1.0)
    mix_into(x, buk(rng, 0.9, freq=74.0, dur=0.6), 0.0, 0.9)
    t = 0.03
    while t < 0.32:
        mix_into(x, noise_hit(rng, 0.012, 0.004, "bandpass", rng.uniform(1500, 4500), 1.5),
                 t, rng.uniform(0.15, 0.45) * (1.0 - t / 0.34))
        t += rng.uniform(0.008, 0.03)
    return with_room(x, 0.1)


def card_miss(rng):
    # onto the bare blanket: duller and padded
    x = card_slap(rng, bright=0.7, weight=1.2, dur=0.3)
    return with_room(filt(x, "lowpass", 2600.0), 0.05)


def card_distribute(rng):
    # four cards dealt to the centre in a quick riffle
    x = zeros(0.55)
    for i in range(4):
        t = i * 0.07 + rng.uniform(-0.004, 0.004)
        mix_into(x, swish(rng, 0.06, 1000.0, 3400.0 + 200.0 * i), t, 0.4)
        mix_into(x, card_slap(rng, bright=1.0 + 0.05 * i, weight=0.5, dur=0.2),
                 t + 0.05, 0.75 + 0.05 * i)
    return with_room(x, 0.06)


def card_take_away(rng):
    # a card slides off the other seat's pile and lands on the taker's
    x = zeros(0.45)
    mix_into(x, swish(rng, 0.2, 3200.0, 900.0, q=0.9), 0.0, 0.7)
    mix_into(x, card_slap(rng, bright=1.0, weight=0.5, dur=0.25), 0.19, 0.8)
    return with_room(x, 0.06)


# ---------------------------------------------------------------- card table: events

def card_event_bomb(rng):
    x = zeros(1.4)
    mix_into(x, card_slap(rng, bright=1.1, weight=1.8, dur=0.4), 0.0, 0.8)
    boom = modal(1.2, [(52.0, 1.0, 0.9), (78.0, 0.5, 0.5), (117.0, 0.25, 0.3)],
                 attack=0.003, glide=(2.4, 0.06))
    mix_into(x, boom, 0.0, 1.0)
    n = n_of(1.0)
    blast = apply_env(noise(n, rng), exp_env(n, 0.6, 0.004))
    blast = sweep(blast, "lowpass", 4000.0, 260.0, 0.8, curve=0.5)
    mix_into(x, blast, 0.0, 1.1)
    t = 0.05
    while t < 0.6:
        mix_into(x, noise_hit(rng, 0.015, 0.006, "bandpass", rng.uniform(800, 3000), 1.2),
                 t, rng.uniform(0.1, 0.4) * (1.0 - t / 0.65))
        t += rng.uniform(0.015, 0.05)
    return with_room(x, 0.14)


def card_event_shook(rng):
    # the held cards shaken together, then a bright question
    x = zeros(1.0)
    for i in range(8):
        t = i * 0.048
        swell = 0.5 + 0.5 * (i / 7.0)
        mix_into(x, card_slap(rng, bright=0.9 + 0.3 * (i % 2), weight=0.2, dur=0.12), t,
                 0.45 * swell)
        mix_into(x, swish(rng, 0.04, 1500.0, 3000.0), t + 0.01, 0.2 * swell)
    mix_into(x, pl(rng, "A5", 0.6, t60=0.6, bright=0.6), 0.4, 0.7)
    mix_into(x, pl(rng, "D6", 0.6, t60=0.6, bright=0.6), 0.48, 0.75)
    return with_room(x)


def text_kiss(rng):
    # jjok: a light smack and two quick high notes
    x = zeros(0.9)
    mix_into(x, pop(rng, 0.07, 500.0, 1500.0), 0.0, 0.8)
    mix_into(x, bell(nf("E6"), 0.7, 0.5), 0.05, 0.5)
    mix_into(x, bell(nf("G6"), 0.7, 0.55), 0.14, 0.55)
    mix_into(x, pl(rng, "G5", 0.7, t60=0.6, bright=0.6), 0.14, 0.5)
    return with_room(x)


def text_ppuk(rng):
    # ppuk: the cards stick; a comic sag of pitch over a low knock
    x = zeros(1.0)
    mix_into(x, buk(rng, 0.7, freq=80.0, dur=0.6), 0.0, 0.7)
    for i, note in enumerate(["D5", "C5", "A4"]):
        bend = 70.0 if i == 2 else 0.0
        mix_into(x, pl(rng, note, 0.7, t60=0.8, bright=0.5, bend_out=bend), 0.06 + 0.11 * i,
                 0.8)
    boing = modal(0.5, [(210.0, 1.0, 0.35), (420.0, 0.3, 0.2)], attack=0.004,
                  glide=(1.6, 0.09))
    mix_into(x, boing, 0.34, 0.35)
    return with_room(x)


def text_ddadak(rng):
    # dda-dak: two sharp stick strokes and a bright climb
    x = zeros(1.1)
    mix_into(x, deok(rng, 1.0), 0.0, 0.9)
    mix_into(x, deok(rng, 1.0), 0.11, 1.0)
    run_notes(x, rng, ["G4", "A4", "C5", "D5", "E5"], 0.2, 0.045, dur=0.7, t60=0.7,
              bright=0.6, gain=0.7)
    mix_into(x, bell(nf("G5"), 0.8, 0.7), 0.43, 0.6)
    return with_room(x)


def text_clear(rng):
    # sseul: a sweep across all the strings, then a ringing chord
    x = zeros(1.5)
    run_notes(x, rng, penta_run("G3", 11), 0.0, 0.032, dur=0.9, t60=0.9, bright=0.55,
              gain=0.6)
    mix_into(x, bell(nf("G5"), 1.1, 1.0), 0.38, 0.6)
    mix_into(x, bell(nf("D6"), 1.1, 0.9), 0.38, 0.4)
    mix_into(x, kkwaenggwari(rng, 920.0, 0.7, 0.4), 0.38, 0.25)
    mix_into(x, sparkle(rng, 1.1, 5, "G5", 2), 0.45, 0.35)
    return with_room(x)


def text_eat_ppuk(rng):
    # the stuck stack is taken: a drum and a confident three-note rise
    x = zeros(1.1)
    mix_into(x, buk(rng, 0.9), 0.0, 0.7)
    for i, note in enumerate(["D5", "E5", "G5"]):
        mix_into(x, pl(rng, note, 0.8, t60=0.8, bright=0.6), 0.05 + 0.1 * i, 0.75)
        mix_into(x, bell(nf(note), 0.8, 0.6), 0.05 + 0.1 * i, 0.35)
    mix_into(x, deong(rng), 0.3, 0.45)
    return with_room(x)


def text_pee_bak(rng):
    # a warning: a plaintive fall that repeats (la-mi, la-mi) over a low string
    x = zeros(1.0)
    mix_into(x, pl(rng, "A3", 1.0, t60=1.0, bright=0.4, bend_out=60.0), 0.0, 0.6)
    for i, (a, b) in enumerate([("A5", "E5"), ("A5", "E5")]):
        t = i * 0.24
        mix_into(x, bell(nf(a), 0.5, 0.35), t, 0.5)
        mix_into(x, bell(nf(b), 0.5, 0.4), t + 0.1, 0.45)
    return with_room(x)


def text_godori(rng):
    # go-dori, "five birds": bird calls over a high chime
    x = zeros(1.2)
    for i in range(5):
        t = i * 0.085 + rng.uniform(-0.008, 0.008)
        f = rng.uniform(2400.0, 3000.0)
        mix_into(x, chirp(0.05 + 0.01 * (i % 2), f, f * 1.7, wobble=0.02), t, 0.55)
    mix_into(x, bell(nf("G5"), 0.9, 0.8), 0.45, 0.5)
    mix_into(x, bell(nf("A5"), 0.9, 0.8), 0.52, 0.45)
    mix_into(x, bell(nf("D6"), 0.9, 0.8), 0.6, 0.45)
    return with_room(x)


def text_alert(rng):
    # a set is one card away: two soft pings
    x = zeros(0.7)
    mix_into(x, bell(nf("D6"), 0.6, 0.4), 0.0, 0.7)
    mix_into(x, bell(nf("D6"), 0.6, 0.45), 0.13, 0.7)
    mix_into(x, bell(nf("A5"), 0.6, 0.45), 0.13, 0.3)
    return with_room(x)


def deck_kwang(rng):
    # the brights: a gong stroke, an open chord of bells and a shimmer
    x = zeros(1.7)
    mix_into(x, kkwaenggwari(rng, 860.0, 0.9, 0.6), 0.0, 0.45)
    mix_into(x, jing(140.0, 1.6), 0.0, 0.35)
    for note, g in (("G4", 0.5), ("D5", 0.5), ("G5", 0.55), ("A5", 0.35)):
        mix_into(x, bell(nf(note), 1.4, 1.2), 0.03, g)
    mix_into(x, sparkle(rng, 1.3, 8, "G5", 2, spread=0.7), 0.1, 0.45)
    return with_room(x, 0.2)


def deck_godori(rng):
    # the birds' set: a drum stroke and a plucked fanfare (the chirps are in Text_Godori)
    x = zeros(1.3)
    mix_into(x, deong(rng), 0.0, 0.6)
    run_notes(x, rng, ["G4", "C5", "D5", "G5"], 0.04, 0.075, dur=0.9, t60=0.9, bright=0.6,
              gain=0.7)
    mix_into(x, bell(nf("G5"), 1.0, 0.9), 0.27, 0.45)
    mix_into(x, bell(nf("D6"), 1.0, 0.8), 0.27, 0.3)
    return with_room(x)


def deck_dan(rng):
    # the ribbons: a flowing climb like a ribbon unrolling
    x = zeros(1.3)
    run_notes(x, rng, penta_run("E4", 7), 0.0, 0.06, dur=0.9, t60=0.9, bright=0.55,
              gain=0.7)
    mix_into(x, bell(nf("E6"), 0.9, 0.8), 0.42, 0.45)
    mix_into(x, bell(nf("A5"), 0.9, 0.8), 0.42, 0.35)
    return with_room(x)


# ---------------------------------------------------------------- card table: flow

def timer_loop(rng):
    # the turn countdown: tick and tock of wooden blocks, one second, seamless
    x = zeros(1.0)
    mix_into(x, woodblock(rng, 1750.0, 0.12, 0.06), 0.0, 1.0, wrap=True)
    mix_into(x, woodblock(rng, 1300.0, 0.12, 0.06), 0.5, 0.85, wrap=True)
    return x


def game_start(rng):
    # the janggu opens the game (deong, gi-deok, kung, deong) and the jing answers
    x = zeros(2.6)
    mix_into(x, deong(rng), 0.0, 0.8)
    mix_into(x, deok(rng), 0.22, 0.45)
    mix_into(x, deok(rng), 0.3, 0.6)
    mix_into(x, kung(rng), 0.44, 0.8)
    mix_into(x, deong(rng), 0.66, 0.9)
    mix_into(x, jing(150.0, 1.9), 0.66, 0.8)
    mix_into(x, pl(rng, "G3", 1.8, t60=1.6, bright=0.45, vib=18.0), 0.66, 0.6)
    mix_into(x, pl(rng, "D4", 1.8, t60=1.5, bright=0.5), 0.68, 0.45)
    return with_room(x, 0.2)


def event_turn_start(rng):
    # your turn: a gentle two-note call
    x = zeros(0.8)
    mix_into(x, pl(rng, "D5", 0.7, t60=0.6, bright=0.55), 0.0, 0.7)
    mix_into(x, pl(rng, "G5", 0.7, t60=0.7, bright=0.55), 0.09, 0.8)
    mix_into(x, bell(nf("G5"), 0.7, 0.5), 0.09, 0.25)
    return with_room(x)


def event_go(rng):
    # go: drum and gong, and a run that leaps up
    x = zeros(1.1)
    mix_into(x, buk(rng, 1.0), 0.0, 0.8)
    mix_into(x, kkwaenggwari(rng, 900.0, 0.7, 0.4), 0.0, 0.4)
    run_notes(x, rng, ["G4", "D5", "G5"], 0.02, 0.07, dur=0.8, t60=0.8, bright=0.65,
              gain=0.75)
    mix_into(x, bell(nf("G5"), 0.9, 0.8), 0.16, 0.5)
    mix_into(x, bell(nf("D6"), 0.9, 0.7), 0.16, 0.3)
    return with_room(x)


def event_stop(rng):
    # stop: two firm strokes and a phrase that settles home
    x = zeros(1.3)
    mix_into(x, deong(rng), 0.0, 0.8)
    mix_into(x, buk(rng, 1.0), 0.18, 0.8)
    for i, note in enumerate(["D5", "C5", "A4"]):
        mix_into(x, pl(rng, note, 0.6, t60=0.6, bright=0.55), 0.2 + 0.08 * i, 0.6)
    mix_into(x, pl(rng, "G4", 1.0, t60=1.0, bright=0.5, vib=20.0), 0.44, 0.85)
    return with_room(x)


def noti_ask_popup(rng):
    x = zeros(0.5)
    mix_into(x, pop(rng, 0.08, 380.0, 1000.0), 0.0, 0.6)
    mix_into(x, bell(nf("A5"), 0.45, 0.35), 0.03, 0.55)
    return with_room(x, 0.1)


def noti_ask_shaking(rng):
    x = zeros(0.7)
    for i in range(4):
        mix_into(x, card_slap(rng, bright=0.9 + 0.3 * (i % 2), weight=0.15, dur=0.1),
                 i * 0.045, 0.4)
    mix_into(x, bell(nf("A5"), 0.5, 0.35), 0.2, 0.5)
    mix_into(x, bell(nf("D6"), 0.5, 0.4), 0.29, 0.55)
    return with_room(x, 0.1)


def event_selecting_first(rng):
    # the first player is found: a bright chord and a shimmer
    x = zeros(1.3)
    mix_into(x, pl(rng, "G4", 1.1, t60=1.0, bright=0.55), 0.0, 0.6)
    mix_into(x, bell(nf("G5"), 1.1, 1.0), 0.02, 0.5)
    mix_into(x, bell(nf("D6"), 1.1, 0.9), 0.06, 0.4)
    mix_into(x, sparkle(rng, 1.0, 5, "G5", 2, spread=0.4), 0.1, 0.35)
    return with_room(x, 0.18)


def event_selecting_pick(rng):
    x = zeros(0.45)
    mix_into(x, card_slap(rng, bright=1.2, weight=0.3, dur=0.15), 0.0, 0.6)
    mix_into(x, pl(rng, "E5", 0.4, t60=0.4, bright=0.55), 0.02, 0.55)
    return x


def mission_open(rng):
    x = zeros(1.0)
    mix_into(x, swish(rng, 0.25, 500.0, 3000.0, q=0.8), 0.0, 0.45)
    mix_into(x, bell(nf("C5"), 0.8, 0.7), 0.18, 0.55)
    mix_into(x, bell(nf("G5"), 0.8, 0.7), 0.28, 0.55)
    return with_room(x)


def mission_success(rng):
    x = zeros(1.6)
    run_notes(x, rng, penta_run("G4", 6), 0.0, 0.065, dur=0.9, t60=0.9, bright=0.6,
              gain=0.65)
    run_notes(x, rng, penta_run("G5", 6), 0.0, 0.065, inst="bell", dur=0.8, t60=0.6,
              gain=0.25)
    mix_into(x, kkwaenggwari(rng, 940.0, 0.8, 0.5), 0.39, 0.3)
    for note, g in (("G5", 0.5), ("D6", 0.4), ("G4", 0.4)):
        mix_into(x, bell(nf(note), 1.1, 1.0), 0.39, g)
    return with_room(x, 0.18)


def mission_fail(rng):
    x = zeros(1.5)
    mix_into(x, buk(rng, 0.6, freq=62.0), 0.0, 0.5)
    notes = ["E5", "D5", "C5", "A4"]
    for i, note in enumerate(notes):
        last = i == len(notes) - 1
        mix_into(x, pl(rng, note, 1.1 if last else 0.6, t60=1.0 if last else 0.6,
                       bright=0.45, bend_out=90.0 if last else 0.0, vib=15.0 if last else 0.0),
                 0.05 + 0.14 * i, 0.75)
    return with_room(x)


def game_win(rng):
    # the full win: drums and gongs in a pungmul-like burst, a run to the top, the jing
    x = zeros(3.0)
    mix_into(x, deong(rng), 0.0, 0.7)
    mix_into(x, buk(rng, 1.0), 0.0, 0.6)
    for t, g in ((0.0, 0.4), (0.2, 0.3), (0.3, 0.3), (0.4, 0.4)):
        mix_into(x, kkwaenggwari(rng, 900.0, 0.6, 0.35), t, g)
    mix_into(x, deok(rng), 0.2, 0.5)
    mix_into(x, deok(rng), 0.3, 0.5)
    run_notes(x, rng, penta_run("G4", 9), 0.45, 0.06, dur=1.0, t60=1.0, bright=0.6,
              gain=0.6)
    t_top = 0.45 + 9 * 0.06
    mix_into(x, deong(rng), t_top, 0.8)
    mix_into(x, jing(150.0, 2.0), t_top, 0.7)
    for note, g in (("G5", 0.5), ("D6", 0.45), ("G6", 0.3), ("G4", 0.4)):
        mix_into(x, bell(nf(note), 1.6, 1.5), t_top, g)
    mix_into(x, pl(rng, "G3", 1.8, t60=1.6, bright=0.5, vib=20.0), t_top, 0.55)
    mix_into(x, sparkle(rng, 1.5, 10, "G5", 2, spread=0.9), t_top + 0.05, 0.35)
    return with_room(x, 0.2)


def game_lose(rng):
    # a slow plaintive fall, la-based, its last note bending down
    x = zeros(2.7)
    phrase = [("E5", 0.0, 0.0), ("D5", 0.32, 0.0), ("C5", 0.56, 0.0), ("A4", 0.8, 0.0),
              ("G4", 1.12, 40.0), ("A4", 1.36, 0.0)]
    for note, t, bend in phrase:
        mix_into(x, pl(rng, note, 0.9, t60=0.9, bright=0.45, bend_in=bend), t, 0.7)
    mix_into(x, pl(rng, "A3", 1.2, t60=1.2, bright=0.4, vib=22.0, bend_out=80.0), 1.36,
             0.55)
    mix_into(x, jing(120.0, 1.3), 1.36, 0.25)
    return with_room(x, 0.2)


def lightning_get(rng):
    x = zeros(1.0)
    mix_into(x, zap(rng, 0.28), 0.0, 0.8)
    run_notes(x, rng, ["D6", "G6", "A6"], 0.12, 0.06, inst="bell", dur=0.7, t60=0.5,
              gain=0.45)
    mix_into(x, sparkle(rng, 0.8, 5, "G6", 1, spread=0.3), 0.22, 0.3)
    return with_room(x, 0.14)


def go_voice(count, child):
    def make(rng):
        x = zeros(0.9)
        mix_into(x, voice_go(rng, count, child), 0.0, 1.0)
        return reverb(x, wet=0.1)
    return make


# ---------------------------------------------------------------- hub

def button_click(rng):
    x = zeros(0.12)
    mix_into(x, woodblock(rng, 1500.0, 0.1, 0.04), 0.0, 0.8)
    mix_into(x, pop(rng, 0.04, 900.0, 1600.0), 0.0, 0.25)
    return x


def coin_get(rng):
    x = zeros(0.85)
    for i in range(6):
        mix_into(x, coin(rng), i * 0.06 + rng.uniform(0.0, 0.02), 0.55 + 0.07 * i)
    mix_into(x, bell(nf("D6"), 0.5, 0.35), 0.33, 0.25)
    return with_room(x, 0.12)


def building_coin(rng):
    x = zeros(1.3)
    for i in range(14):
        mix_into(x, coin(rng), rng.uniform(0.0, 0.5), rng.uniform(0.35, 0.7))
    for note, g in (("G5", 0.45), ("D6", 0.35), ("G6", 0.2)):
        mix_into(x, bell(nf(note), 0.9, 0.8), 0.42, g)
    return with_room(x, 0.14)


def building_buy(rng):
    # two hammer knocks, then a plucked fanfare for the new building
    x = zeros(1.7)
    mix_into(x, woodblock(rng, 720.0, 0.2, 0.12), 0.0, 0.8)
    mix_into(x, woodblock(rng, 760.0, 0.2, 0.12), 0.14, 0.85)
    run_notes(x, rng, ["G4", "C5", "D5", "G5"], 0.3, 0.08, dur=1.0, t60=1.0, bright=0.6,
              gain=0.65)
    mix_into(x, kkwaenggwari(rng, 900.0, 0.7, 0.45), 0.54, 0.25)
    for note, g in (("G5", 0.45), ("D6", 0.35), ("G4", 0.35)):
        mix_into(x, bell(nf(note), 1.1, 1.0), 0.54, g)
    return with_room(x, 0.18)


def capsule_showing(rng):
    x = zeros(1.1)
    n = n_of(0.7)
    w = noise(n, rng)
    for i in range(n):
        w[i] *= (i / n) ** 1.5
    w = sweep(w, "bandpass", 400.0, 4200.0, 1.0)
    mix_into(x, w, 0.0, 0.5)
    for i, note in enumerate(["G5", "A5", "G5", "A5", "C6", "D6"]):
        mix_into(x, bell(nf(note), 0.5, 0.35, 0.7), 0.2 + 0.07 * i, 0.2 + 0.04 * i)
    return with_room(x, 0.16)


def capsule_open(rng):
    x = zeros(1.0)
    mix_into(x, pop(rng, 0.1, 250.0, 900.0), 0.0, 0.7)
    mix_into(x, card_slap(rng, bright=1.4, weight=0.4, dur=0.15), 0.0, 0.5)
    mix_into(x, sparkle(rng, 0.9, 9, "G5", 2, spread=0.35), 0.03, 0.6)
    return with_room(x, 0.16)


def capsule_reward(rng):
    x = zeros(1.5)
    run_notes(x, rng, ["G5", "A5", "D6", "G6"], 0.0, 0.07, inst="bell", dur=1.0, t60=0.9,
              gain=0.45)
    mix_into(x, pl(rng, "G4", 1.2, t60=1.1, bright=0.55), 0.21, 0.5)
    mix_into(x, pl(rng, "D5", 1.2, t60=1.1, bright=0.55), 0.23, 0.4)
    mix_into(x, sparkle(rng, 1.2, 7, "G5", 2, spread=0.6), 0.21, 0.35)
    return with_room(x, 0.18)


def capsule_x10_opening(rng):
    x = zeros(1.9)
    notes = penta_run("G4", 10)
    for i, note in enumerate(notes):
        t = i * 0.1
        mix_into(x, pop(rng, 0.08, 300.0 + 40.0 * i, 900.0 + 80.0 * i), t, 0.45)
        mix_into(x, bell(nf(note), 0.5, 0.35, 0.7), t + 0.01, 0.35)
    for note, g in (("G5", 0.45), ("D6", 0.35), ("G4", 0.35)):
        mix_into(x, bell(nf(note), 0.9, 0.8), 1.0, g)
    return with_room(x, 0.16)


# ---------------------------------------------------------------- music

EIGHTH = 4900  # samples: 12/8 at a dotted quarter of 90 per minute
BARS = 4


def _t(bar, eighth):
    return (bar * 12 + eighth) * EIGHTH / SR


def main_loop(rng):
    """The hub's music: a gentle 12/8 gayageum tune in the G pentatonic mode over a plucked
    low string and a soft janggu pattern, four bars that run seamlessly on."""
    total = BARS * 12 * EIGHTH
    x = [0.0] * total
    e = EIGHTH / SR

    def put(sig, bar, eighth, gain):
        jitter = rng.uniform(-0.004, 0.004)
        mix_into(x, sig, max(0.0, _t(bar, eighth) + jitter), gain, wrap=True)

    # melody: (bar, eighth, note, length in eighths, bend into the note in cents)
    melody = [
        (0, 0, "D5", 3, 0), (0, 3, "C5", 2, 0), (0, 5, "A4", 1, 0),
        (0, 6, "G4", 3, 0), (0, 9, "A4", 3, 60),
        (1, 0, "C5", 2, 0), (1, 2, "D5", 1, 0), (1, 3, "E5", 3, 80),
        (1, 6, "D5", 3, 0), (1, 9, "C5", 1, 0), (1, 10, "A4", 2, 0),
        (2, 0, "G4", 3, 0), (2, 3, "A4", 2, 0), (2, 5, "C5", 1, 0),
        (2, 6, "A4", 2, 0), (2, 8, "G4", 1, 0), (2, 9, "E4", 3, 50),
        (3, 0, "D4", 3, 0), (3, 3, "E4", 2, 0), (3, 5, "G4", 1, 0),
        (3, 6, "G4", 5, 0),
    ]
    for bar, eighth, note, length, bend in melody:
        held = length * e
        vib = 24.0 if length >= 3 else 0.0
        sig = gayageum(nf(note), held + 1.0, rng, t60=1.3 + 0.1 * length, bright=0.5,
                       vib=vib, bend_in=bend)
        put(sig, bar, eighth, rng.uniform(0.85, 1.0))

    # ornaments: light octave plucks answering the tune
    for bar, eighth, note in ((0, 10, "G5"), (1, 11, "A5"), (2, 11, "D5"), (3, 9, "D5")):
        put(gayageum(nf(note), 0.8, rng, t60=0.7, bright=0.6), bar, eighth, 0.3)

    # low string: open fifths on the strong beats
    bass = [
        (0, 0, "G2", "D3"), (0, 6, "G2", "D3"),
        (1, 0, "A2", "E3"), (1, 6, "D3", "A3"),
        (2, 0, "C3", "G3"), (2, 6, "A2", "E3"),
        (3, 0, "D3", "A3"), (3, 6, "G2", "D3"),
    ]
    for bar, eighth, lo, hi in bass:
        put(gayageum(nf(lo), 1.9, rng, t60=1.6, bright=0.35), bar, eighth, 0.55)
        put(gayageum(nf(hi), 1.6, rng, t60=1.4, bright=0.4), bar, eighth + 0.0, 0.3)

    # janggu, softly: deong . deok | kung . deok | kung gi deok | kung . .
    for bar in range(BARS):
        put(deong(rng), bar, 0, 0.32)
        put(deok(rng), bar, 2, 0.12)
        put(kung(rng), bar, 3, 0.26)
        put(deok(rng), bar, 5, 0.14)
        put(kung(rng), bar, 6, 0.26)
        put(deok(rng), bar, 7, 0.1)
        put(deok(rng), bar, 8, 0.16)
        if bar == BARS - 1:
            # a little roll that leads back to the top
            put(kung(rng), bar, 9, 0.24)
            put(deok(rng), bar, 10, 0.12)
            put(deok(rng), bar, 10.5, 0.13)
            put(deok(rng), bar, 11, 0.16)
        else:
            put(kung(rng), bar, 9, 0.24)

    x = reverb(x, wet=0.22, room=0.8, damp=0.4, loop=True)
    return compress(x, threshold_db=-20.0, ratio=4.0, attack=0.002, release=0.25, loop=True)


# ---------------------------------------------------------------- the clip table

class Clip:
    """One file: its folder, its name (the name the game plays it by), how it is made, its
    short-term loudness in dBFS, whether it loops, and how much its transients are rounded."""

    def __init__(self, folder, name, make, loud, loop=False, drive=0.0):
        self.folder = folder
        self.name = name
        self.make = make
        self.loud = loud
        self.loop = loop
        self.drive = drive

    @property
    def path(self):
        return os.path.join(self.folder, self.name + ".wav")


# Loudness targets: event stings and calls -12, card sounds -15 (short and frequent),
# small interface cues -17, the looping turn tick -22, the music -18 (played at half volume).
STING, CALL, CARD, CUE, TICK, MUSIC = -12.0, -12.5, -15.0, -17.0, -22.0, -14.0


def clips():
    table = [
        Clip(BGM, "Main", main_loop, MUSIC, loop=True),

        Clip(ZANPO, "Card_Distribute", card_distribute, CARD, drive=2.0),
        Clip(ZANPO, "Card_Flip", card_flip, CARD, drive=1.5),
        Clip(ZANPO, "Card_Match", card_match, CARD + 1.0, drive=2.5),
        Clip(ZANPO, "Card_Match_3Go", card_match_3go, STING, drive=1.5),
        Clip(ZANPO, "Card_Miss", card_miss, CARD, drive=2.0),
        Clip(ZANPO, "Card_TakeAway", card_take_away, CARD, drive=1.5),
        Clip(ZANPO, "CardEvent_Bomb", card_event_bomb, STING + 1.0, drive=1.2),
        Clip(ZANPO, "CardEvent_Shook", card_event_shook, STING - 1.0, drive=1.2),
        Clip(ZANPO, "Text_Kiss", text_kiss, STING),
        Clip(ZANPO, "Text_Ppuk", text_ppuk, STING),
        Clip(ZANPO, "Text_Ddadak", text_ddadak, STING),
        Clip(ZANPO, "Text_Clear", text_clear, STING),
        Clip(ZANPO, "Text_EatPpuk", text_eat_ppuk, STING),
        Clip(ZANPO, "Text_PeeBak", text_pee_bak, STING - 1.0),
        Clip(ZANPO, "Text_Godori", text_godori, STING - 1.0),
        Clip(ZANPO, "Text_Alert", text_alert, CUE),
        Clip(ZANPO, "Deck_Kwang", deck_kwang, STING),
        Clip(ZANPO, "Deck_Godori", deck_godori, STING - 1.0),
        Clip(ZANPO, "Deck_Dan", deck_dan, STING),
        Clip(ZANPO, "Timer", timer_loop, TICK, loop=True),
        Clip(ZANPO, "Mission_Open", mission_open, STING - 1.0),
        Clip(ZANPO, "Mission_Success", mission_success, STING),
        Clip(ZANPO, "Mission_Fail", mission_fail, STING - 1.0),
        Clip(ZANPO, "Game_Start", game_start, STING),
        Clip(ZANPO, "Event_TurnStart", event_turn_start, CUE),
        Clip(ZANPO, "Event_Go", event_go, STING),
        Clip(ZANPO, "Event_Stop", event_stop, STING),
        Clip(ZANPO, "Noti_Ask_Popup", noti_ask_popup, CUE),
        Clip(ZANPO, "Noti_Ask_Shaking", noti_ask_shaking, CUE),
        Clip(ZANPO, "Event_Selecting_First", event_selecting_first, STING - 1.0),
        Clip(ZANPO, "Event_Selecting_Pick", event_selecting_pick, CUE, drive=1.2),
        Clip(ZANPO, "Game_Win", game_win, STING),
        Clip(ZANPO, "Game_Lose", game_lose, STING - 1.0),
        Clip(ZANPO, "Lightning_Get", lightning_get, STING - 1.0),
        Clip(ZANPO, "ButtonClick", button_click, CUE, drive=1.5),
    ]
    for count in range(1, MAX_GO_VOICE + 1):
        # later goes are called a little louder
        loud = CALL + 0.2 * (count - 1)
        table.append(Clip(ZANPO, "Child_Go_%d" % count, go_voice(count, True), loud))
        table.append(Clip(ZANPO, "Man_Go_%d" % count, go_voice(count, False), loud))
    table += [
        Clip(VELK, "ButtonClick", button_click, CUE, drive=1.5),
        Clip(VELK, "Coin_Get", coin_get, STING - 2.0),
        Clip(VELK, "Building_Coin", building_coin, STING - 1.0),
        Clip(VELK, "Building_Buy", building_buy, STING),
        Clip(VELK, "Lightning_Get", lightning_get, STING - 1.0),
        Clip(VELK, "Capsule_Showing", capsule_showing, STING - 1.0),
        Clip(VELK, "Capsule_Open", capsule_open, STING),
        Clip(VELK, "Capsule_Reward", capsule_reward, STING),
        Clip(VELK, "Capsule_x10_Opening", capsule_x10_opening, STING),
    ]
    return table


def render(clip):
    rng = random.Random(seed_of(clip.name))
    x = clip.make(rng)
    if clip.loop:
        return finish_loop(x, clip.loud)
    return finish_oneshot(x, clip.loud, clip.drive)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="root folder (default assets/Sounds)")
    ap.add_argument("--only", action="append", default=[], help="clip name (repeatable)")
    ap.add_argument("--list", action="store_true", help="list the clips and exit")
    ap.add_argument("--quiet", action="store_true", help="print nothing")
    args = ap.parse_args(argv)
    table = clips()
    if args.list:
        for c in table:
            print(c.path.replace(os.sep, "/"))
        return 0
    if args.only:
        unknown = set(args.only) - {c.name for c in table}
        if unknown:
            print("unknown clip: " + ", ".join(sorted(unknown)), file=sys.stderr)
            return 2
        table = [c for c in table if c.name in args.only]
    cache = {}
    for c in table:
        if c.name not in cache:
            cache[c.name] = render(c)
        folder = os.path.join(args.out, c.folder)
        os.makedirs(folder, exist_ok=True)
        write_wav(os.path.join(args.out, c.path), cache[c.name])
        if not args.quiet:
            print("%-40s %6.2f s" % (c.path.replace(os.sep, "/"), len(cache[c.name]) / SR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
