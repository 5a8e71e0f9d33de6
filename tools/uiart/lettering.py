"""Lettering drawn as paths: numerals, signs and the few Korean words that stand in sprites.

A glyph is a list of strokes (each a list of path commands in a 100-unit em, y down), drawn as one
bold brush line. `word()` lays glyphs side by side and `letter()` draws them with an ink outline, a
body colour, a shine and a drop shadow, all as plain stroked paths (the rasteriser draws no text).
"""

import math

from svgkit import T

K = 0.5523


def _ell(cx, cy, rx, ry):
    return [('M', cx + rx, cy), ('C', cx + rx, cy + ry * K, cx + rx * K, cy + ry, cx, cy + ry),
            ('C', cx - rx * K, cy + ry, cx - rx, cy + ry * K, cx - rx, cy),
            ('C', cx - rx, cy - ry * K, cx - rx * K, cy - ry, cx, cy - ry),
            ('C', cx + rx * K, cy - ry, cx + rx, cy - ry * K, cx + rx, cy), ('Z',)]


def _pl(*pts):
    return [('M',) + tuple(pts[0])] + [('L',) + tuple(p) for p in pts[1:]]


# ---------------------------------------------------------------- numerals and signs
# Skeletons in a box 64 wide and 100 tall; strokes about 15 wide keep inside it.

DIGITS = {
    '0': [_ell(32, 50, 21, 38)],
    '1': [_pl((18, 24), (36, 12), (36, 88))],
    '2': [[('M', 12, 30), ('C', 12, 6, 52, 6, 52, 30), ('C', 52, 50, 26, 62, 12, 88), ('L', 54, 88)]],
    '3': [[('M', 12, 20), ('C', 24, 6, 52, 8, 50, 30), ('C', 49, 42, 40, 47, 28, 47),
           ('C', 42, 47, 53, 55, 52, 68), ('C', 51, 92, 20, 94, 10, 80)]],
    '4': [_pl((42, 88), (42, 12), (9, 64), (57, 64))],
    '5': [[('M', 51, 12), ('L', 19, 12), ('L', 15, 46), ('C', 27, 37, 53, 40, 53, 64),
           ('C', 53, 90, 22, 95, 10, 81)]],
    '6': [[('M', 47, 15), ('C', 27, 9, 12, 30, 12, 60), ('C', 12, 80, 22, 89, 33, 89),
           ('C', 45, 89, 53, 79, 53, 65), ('C', 53, 51, 44, 43, 33, 43), ('C', 22, 43, 13, 51, 12, 62)]],
    '7': [_pl((10, 12), (53, 12), (27, 88))],
    '8': [_ell(32, 30, 16, 17), _ell(32, 68, 20, 20)],
    '9': None,  # the six turned over, below
    'x': [_pl((14, 42), (50, 86)), _pl((50, 42), (14, 86))],
    '+': [_pl((8, 56), (56, 56)), _pl((32, 32), (32, 80))],
    '!': [_pl((32, 12), (32, 62)), [('M', 32, 86), ('L', 32.1, 86)]],
}


def _turn(strokes, w=64, h=100):
    out = []
    for cmds in strokes:
        nc = []
        for cmd in cmds:
            if cmd[0] == 'Z':
                nc.append(cmd)
                continue
            v = cmd[1:]
            nc.append((cmd[0],) + tuple(w - v[i] if i % 2 == 0 else h - v[i] for i in range(len(v))))
        out.append(nc)
    return out


DIGITS['9'] = _turn(DIGITS['6'])
ADVANCE = {d: 64 for d in DIGITS}
ADVANCE['x'] = 64
ADVANCE['!'] = 40


# ---------------------------------------------------------------- Korean syllables
# Letters (jamo) in a unit box; syllables put them into boxes of a 100 x 100 em by their layout.

def _u(*pts):
    return ('pl', pts)


def _o(cx, cy, rx, ry):
    return ('el', (cx, cy, rx, ry))


JAMO = {
    'g': [_u((0, 0), (1, 0), (1, 1))],                          # giyeok over a wide vowel
    'gv': [_u((0, 0), (.92, 0), (.78, .55), (.3, 1))],          # giyeok beside a tall vowel
    'gf': [_u((0, 0), (1, 0), (1, 1))],
    'k': [_u((0, 0), (1, 0), (1, 1)), _u((0, .5), (.95, .5))],
    'n': [_u((0, 0), (0, 1), (1, 1))],
    'd': [_u((1, 0), (0, 0), (0, 1), (1, 1))],
    'r': [_u((0, 0), (1, 0), (1, .48), (0, .48), (0, 1), (1, 1))],
    'b': [_u((0, 0), (0, 1), (1, 1), (1, 0)), _u((0, .48), (1, .48))],
    's': [_u((.5, 0), (.42, .4), (0, 1)), _u((.46, .42), (1, 1))],
    'ng': [_o(.5, .5, .5, .5)],
    'j': [_u((0, 0), (1, 0)), _u((.5, 0), (.35, .55), (0, 1)), _u((.45, .5), (1, 1))],
    'ch': [_u((.5, -.05), (.5, .14)), _u((0, .3), (1, .3)), _u((.5, .3), (.36, .68), (0, 1)),
           _u((.44, .64), (1, 1))],
    'p': [_u((0, 0), (1, 0)), _u((.3, 0), (.3, 1)), _u((.7, 0), (.7, 1)), _u((0, 1), (1, 1))],
    'h': [_u((.5, -.05), (.5, .13)), _u((.05, .3), (.95, .3)), _o(.5, .72, .36, .28)],
    # vowels
    'a': [_u((.35, 0), (.35, 1)), _u((.35, .5), (.95, .5))],
    'eo': [_u((.65, 0), (.65, 1)), _u((.05, .5), (.65, .5))],
    'i': [_u((.5, 0), (.5, 1))],
    'ae': [_u((.32, 0), (.32, 1)), _u((.32, .5), (.58, .5)), _u((.86, 0), (.86, 1))],
    'o': [_u((.5, 0), (.5, .6)), _u((0, .6), (1, .6))],
    'u': [_u((0, .25), (1, .25)), _u((.5, .25), (.5, 1))],
    'eu': [_u((0, .5), (1, .5))],
}

TALL = {'a', 'eo', 'i', 'ae'}

# name -> (initial, vowel, final or None)
SYLLABLES = {
    '고': ('g', 'o', None), '승': ('s', 'eu', 'ng'), '리': ('r', 'i', None), '패': ('p', 'ae', None),
    '배': ('b', 'ae', None), '나': ('n', 'a', None), '가': ('gv', 'a', None), '도': ('d', 'o', None),
    '청': ('ch', 'eo', 'ng'), '단': ('d', 'a', 'n'), '홍': ('h', 'o', 'ng'), '초': ('ch', 'o', None),
    '쿵': ('k', 'u', 'ng'), '짝': ('jj', 'a', 'gf'), '선': ('s', 'eo', 'n'), '광': ('g', 'wa', 'ng'),
    '피': ('p', 'i', None), '박': ('b', 'a', 'gf'), '뻑': ('bb', 'eo', 'gf'), '쪽': ('jj', 'o', 'gf'),
    '싹': ('s', 'a', 'gf'), '쓸': ('ss', 'eu', 'r'), '이': ('ng', 'i', None), '따': ('dd', 'a', None),
    '닥': ('d', 'a', 'gf'), '폭': ('p', 'o', 'gf'), '탄': ('t', 'a', 'n'), '흔': ('h', 'eu', 'n'),
    '들': ('d', 'eu', 'r'), '기': ('gv', 'i', None), '스': ('s', 'eu', None), '톱': ('t', 'o', 'b'),
    '오': ('ng', 'o', None), '삼': ('s', 'a', 'm'), '사': ('s', 'a', None), '비': ('b', 'i', None),
    '총': ('ch', 'o', 'ng'), '팡': ('p', 'a', 'ng'), '통': ('t', 'o', 'ng'), '미': ('m', 'i', None), '션': ('s', 'yeo', 'n'),
}

JAMO['t'] = [_u((1, 0), (0, 0), (0, 1), (1, 1)), _u((0, .5), (.9, .5))]
JAMO['m'] = [_u((0, 0), (1, 0), (1, 1), (0, 1), (0, 0))]
JAMO['jj'] = [_u((0, 0), (.46, 0)), _u((.23, 0), (.14, .55), (0, 1)), _u((.2, .5), (.46, 1)),
              _u((.54, 0), (1, 0)), _u((.77, 0), (.68, .55), (.54, 1)), _u((.74, .5), (1, 1))]
JAMO['ss'] = [_u((.25, 0), (.2, .4), (0, 1)), _u((.23, .42), (.46, 1)),
              _u((.75, 0), (.7, .4), (.54, 1)), _u((.73, .42), (1, 1))]
JAMO['bb'] = [_u((0, 0), (0, 1), (.44, 1), (.44, 0)), _u((0, .48), (.44, .48)),
              _u((.56, 0), (.56, 1), (1, 1), (1, 0)), _u((.56, .48), (1, .48))]
JAMO['dd'] = [_u((.44, 0), (0, 0), (0, 1), (.46, 1)), _u((1, 0), (.56, 0), (.56, 1), (1, 1))]
JAMO['yeo'] = [_u((.65, 0), (.65, 1)), _u((.1, .33), (.65, .33)), _u((.1, .67), (.65, .67))]

# Boxes (x0, y0, x1, y1) of the em for each layout.
BOXES = {
    'tall': {'i': (8, 12, 56, 88), 'v': (56, 6, 94, 94)},
    'tallf': {'i': (8, 8, 54, 48), 'v': (54, 2, 92, 58), 'f': (16, 64, 84, 96)},
    'wide': {'i': (20, 6, 80, 50), 'v': (4, 56, 96, 90)},
    'widef': {'i': (24, 2, 76, 32), 'v': (4, 36, 96, 56), 'f': (24, 64, 76, 98)},
}


def _jamo(name, box, ring_scale=1.0):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    out = []
    for kind, data in JAMO[name]:
        if kind == 'pl':
            out.append(_pl(*[(x0 + w * px, y0 + h * py) for px, py in data]))
        else:
            cx, cy, rx, ry = data
            out.append(_ell(x0 + w * cx, y0 + h * cy, w * rx * ring_scale, h * ry * ring_scale))
    return out


def syllable(ch):
    ini, vow, fin = SYLLABLES[ch]
    if vow == 'wa':  # o then a beside it, for the one syllable with a compound vowel
        if fin:
            bi, bo, ba, bf = (10, 2, 58, 30), (4, 30, 62, 58), (62, 2, 96, 60), (20, 66, 74, 98)
        else:
            bi, bo, ba, bf = (10, 8, 58, 42), (4, 46, 62, 86), (62, 4, 96, 94), None
        strokes = _jamo(ini, bi) + _jamo('o', bo) + _jamo('a', ba)
        if fin:
            strokes += _jamo(fin, bf, 0.92)
        return strokes
    tall = vow in TALL
    if ini == 'g' and tall:
        ini = 'gv'
    layout = ('tall' if tall else 'wide') + ('f' if fin else '')
    b = dict(BOXES[layout])
    if vow == 'ae' and not fin:  # two upright strokes: a narrower consonant
        b['i'], b['v'] = (4, 12, 40, 88), (40, 6, 96, 94)
    strokes = _jamo(ini, b['i'], 0.9) + _jamo(vow, b['v'])
    if fin:
        strokes += _jamo(fin, b['f'], 0.92)
    return strokes


# ---------------------------------------------------------------- words

def glyph(ch):
    """(strokes, advance, height) of one character in em units (digits are 100 high, Korean 100)."""
    if ch in DIGITS:
        return DIGITS[ch], ADVANCE[ch]
    if ch == ' ':
        return [], 40
    return syllable(ch), 100


def word(text, tracking=0.0):
    """All strokes of a line of text starting at x = 0, and its width in em units."""
    strokes = []
    x = 0.0
    for i, ch in enumerate(text):
        g, adv = glyph(ch)
        if i:
            x += tracking
        t = T().translate(x, 0)
        for cmds in g:
            strokes.append(_move(cmds, t))
        x += adv
    return strokes, x


def _move(cmds, t):
    out = []
    for cmd in cmds:
        if cmd[0] == 'Z':
            out.append(cmd)
            continue
        v = cmd[1:]
        pts = []
        for i in range(0, len(v), 2):
            pts.extend(t.apply(v[i], v[i + 1]))
        out.append((cmd[0],) + tuple(pts))
    return out


def skew(t, k):
    """t followed by a horizontal shear (x += k * y): a slanted, lively line of lettering."""
    return t._mul((1, 0, -k, 1, 0, 0))


def letter(cv, strokes, t, body='gold', outline='ink', sw=15.0, ow=5.0, shine='white', shine_op=0.55,
           shadow='black', shadow_op=0.35, shadow_dy=5.0, rim=None, rim_w=0.0):
    """Draws strokes with their outline: shadow, outer rim (optional), outline, body and shine.
    sw and ow are in em units, scaled by t with the strokes."""
    def all_cmds():
        out = []
        for s in strokes:
            out.extend(s)
        return out
    cmds = all_cmds()
    k = t.k()
    if shadow:
        ts = T().translate(0, shadow_dy * k)._mul(t.m)
        cv.path(cmds, ts, stroke=shadow, sw=sw + 2 * ow + 2 * rim_w, op=shadow_op)
    if rim:
        cv.path(cmds, t, stroke=rim, sw=sw + 2 * ow + 2 * rim_w)
    cv.path(cmds, t, stroke=outline, sw=sw + 2 * ow)
    cv.path(cmds, t, stroke=body, sw=sw)
    if shine:
        tu = T().translate(-0.12 * sw * k, -0.22 * sw * k)._mul(t.m)
        cv.path(cmds, tu, stroke=shine, sw=sw * 0.28, op=shine_op)


def fit(text, box_w, box_h, tracking=0.0, pad=10.0, slant=0.0):
    """A transform that centres `text` (em units) in a box of box_w x box_h pixels; returns
    (strokes, transform)."""
    strokes, w = word(text, tracking)
    ew = w + 2 * pad + abs(slant) * 100
    eh = 100 + 2 * pad
    s = min(box_w / ew, box_h / eh)
    x = (box_w - (w + abs(slant) * 100) * s) / 2 + (slant * 100 * s if slant > 0 else 0)
    y = (box_h - 100 * s) / 2
    t = T().translate(x, y).scale(s)
    if slant:
        t = skew(t, slant)
    return strokes, t


def angle(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
