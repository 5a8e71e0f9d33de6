"""Sprites of the card table that are not cards: the Go banner, multipliers, mission-board arrows,
score boxes and digits, coin icons, set alerts, result texts and ribbons, and table marks."""

import math

from kit import Sprite, T, ID, poly, star, star_pts, sparkle, burst, coin, arrow_down, rounded_rect
import lettering as L

# Body, outline rim and shadow of the Go banner by go count: warmer with every go.
GO_STYLE = {1: ('yellow', 'red_dark'), 2: ('yellow', 'red_dark'), 3: ('orange', 'red_dark'),
            4: ('orange', 'red_dark'), 5: ('red', 'gold'), 6: ('red', 'gold'), 7: ('red', 'gold'),
            8: ('red', 'gold'), 9: ('red', 'gold')}


def go_count(n):
    cv = Sprite('go_count_%d' % n, 120, 150)
    body, rim = GO_STYLE[n]
    strokes, t = L.fit(str(n), 120, 150, pad=16, slant=0.12)
    L.letter(cv, strokes, t, body=body, sw=17, ow=5, rim=rim, rim_w=5, shadow_dy=6)
    return cv


def go_text():
    cv = Sprite('go_text', 150, 150)
    strokes, t = L.fit('고', 150, 150, pad=14, slant=0.08)
    L.letter(cv, strokes, t, body='yellow', sw=15, ow=5, rim='red_dark', rim_w=5, shadow_dy=6)
    return cv


def go_text_big():
    """The Go word from the fifth go: red on a gold rim, with a burst behind it."""
    w, h = 240, 220
    cv = Sprite('go_text_big', w, h)
    pts = star_pts(14, 106, 74, w / 2, h / 2, phase=-90)
    cv.path(poly([(x, y + 5) for x, y in pts]), fill='black', op=0.3)
    cv.path(poly(pts), fill='yellow', stroke='ink', sw=2.2)
    inner = star_pts(14, 86, 64, w / 2, h / 2, phase=-90 + 180 / 14)
    cv.path(poly(inner), fill='orange')
    strokes, t = L.fit('고', w, h, pad=22, slant=0.08)
    L.letter(cv, strokes, t, body='red', sw=15, ow=5, rim='white', rim_w=4, shine='pink_light', shadow_dy=7)
    for (x, y, r) in ((38, 46, 12), (204, 60, 9), (196, 178, 13), (46, 172, 8)):
        sparkle(cv, x, y, r, fill='white')
    return cv


def multiply(n, name=None, body='gold', rim='red_dark', shine='white'):
    """'x' and a numeral, the way a mission's multiplier reads."""
    cv = Sprite(name or 'multiply_%d' % n, 96, 64)
    xs, _ = L.word('x')
    ds, _ = L.word(str(n))
    # the x a size smaller, on the numeral's baseline
    s = 0.5
    tx = T().translate(4, 14).scale(s * 0.86)
    tn = T().translate(36, 5).scale(s * 1.08)
    for strokes, t in ((xs, tx), (ds, tn)):
        L.letter(cv, strokes, L.skew(t, 0.08), body=body, sw=16, ow=5, rim=rim, rim_w=3.5, shine=shine,
                 shadow_dy=5, shadow_op=0.3)
    return cv


def pang_empty_multiply():
    """x1 of an empty pang-pang section, light so that the seat's tint shows through."""
    return multiply(1, 'pang_empty_multiply', body='white', rim=None, shine=None)


def taken_arrow(name, up, fill, dark):
    """Mission-board arrow under (the user's) or over (the opponent's) a taken card."""
    cv = Sprite(name, 40, 48)
    t = T().translate(20, 24).rotate(180 if up else 0).translate(-20, -24)
    arrow_down(cv, 20, 5, 34, 40, 'black', stroke=None, t=T().translate(0, 2)._mul(t.m), op=0.3)
    arrow_down(cv, 20, 3, 34, 40, fill, sw=1.8, t=t)
    arrow_down(cv, 20, 9, 14, 22, 'white', stroke=None, t=t, op=0.35)
    return cv


def pang_arrow(name, fill, light, dark):
    """Pang-pang section arrow: a double chevron pointing down (the board turns it for the top seat)."""
    cv = Sprite(name, 56, 56)
    for dy, op in ((2.5, 0.3), (0, 1.0)):
        for y0 in (6, 22):
            pts = [(6, y0), (28, y0 + 16), (50, y0), (50, y0 + 12), (28, y0 + 28), (6, y0 + 12)]
            if op < 1:
                cv.path(poly([(x, y + dy) for x, y in pts]), fill='black', op=op)
            else:
                cv.path(poly(pts), fill=fill, stroke='ink', sw=1.8)
                cv.path(poly([(10, y0 + 3), (28, y0 + 16), (46, y0 + 3)], closed=False), stroke=light, sw=2,
                        op=0.8)
    return cv


def score_box():
    """Behind the score below 10: a round-cornered slate tile with a gold rim."""
    cv = Sprite('score_box', 92, 92)
    cv.rect(3, 6, 86, 84, 20, fill='black', op=0.3)
    cv.rect(2, 2, 88, 86, 20, fill='gold', stroke='ink', sw=2)
    cv.rect(8, 8, 76, 74, 15, fill='slate', stroke='gold_dark', sw=1.6)
    cv.rect(14, 12, 64, 22, 10, fill='white', op=0.08)
    return cv


def score_box_big():
    """Behind the score from 10 on: wider, red with a gold rim and glints."""
    w, h = 140, 100
    cv = Sprite('score_box_big', w, h)
    burst(cv, w / 2, h / 2, 30, 70, 20, 'yellow', op=0.35)
    cv.rect(7, 12, 126, 84, 24, fill='black', op=0.3)
    cv.rect(6, 8, 128, 84, 24, fill='gold', stroke='ink', sw=2)
    cv.rect(12, 14, 116, 72, 19, fill='red_dark', stroke='gold_dark', sw=1.6)
    cv.rect(20, 18, 100, 20, 10, fill='white', op=0.1)
    for (x, y, r) in ((14, 14, 9), (128, 84, 8), (124, 14, 6)):
        sparkle(cv, x, y, r)
    return cv


def digits(prefix, w, h, body, rim, sw, ow, shine='white'):
    """Ten digit sprites and a plus sign, tight round the numeral (neighbours overlap a little)."""
    out = []
    for ch in '0123456789+':
        name = prefix + ('plus' if ch == '+' else ch)
        cv = Sprite(name, w, h)
        strokes, _ = L.word(ch)
        s = h / (100 + sw + 2 * ow + 8)
        t = T().translate(w / 2 - 32 * s, (h - 100 * s) / 2 - 1.5 * s).scale(s)
        L.letter(cv, strokes, t, body=body, sw=sw, ow=ow, rim=rim, rim_w=2 if rim else 0, shine=shine,
                 shadow_dy=4, shadow_op=0.3)
        out.append((name, cv))
    return out


def coin_icon_small():
    cv = Sprite('coin_icon_small', 56, 56)
    cv.ellipse(28, 50, 20, 4, fill='black', op=0.25)
    coin(cv, 28, 27, 23, sw=1.6)
    sparkle(cv, 44, 10, 6)
    return cv


def coin_icon_big():
    """From 1억 on: a stack of coins with one standing in front."""
    cv = Sprite('coin_icon_big', 72, 64)
    cv.ellipse(36, 58, 32, 5, fill='black', op=0.25)
    for i in range(5):
        y = 50 - i * 6
        coin(cv, 22, y, 17, tilt=0.42, sw=1.3)
    for i in range(3):
        coin(cv, 52, 52 - i * 6, 15, tilt=0.42, sw=1.3)
    coin(cv, 42, 36, 19, sw=1.5)
    sparkle(cv, 62, 12, 7)
    sparkle(cv, 10, 12, 5)
    return cv


# ---------------------------------------------------------------- set alerts

def _mini_ribbon(cv, x, y, fill, marks):
    cv.path([('M', x - 7, y - 14), ('L', x + 7, y - 14), ('L', x + 7, y + 14), ('L', x, y + 10),
             ('L', x - 7, y + 14), ('Z',)], fill=fill, stroke='ink', sw=1.4)
    if marks:
        cv.path([('M', x - 3, y - 8), ('L', x + 3, y - 8), ('M', x, y - 10), ('L', x, y + 2), ('M', x - 3, y - 2),
                 ('L', x + 3, y + 3)], stroke='gold', sw=1.6)
    else:
        cv.path([('M', x - 4, y - 11), ('L', x - 4, y + 8)], stroke='white', sw=1.2, op=0.5)


def _bird(cv, x, y, s):
    cv.path([('M', x - 9 * s, y - 2 * s), ('Q', x - 4 * s, y - 7 * s, x, y), ('Q', x + 4 * s, y - 7 * s, x + 9 * s, y - 2 * s),
             ('Q', x + 3 * s, y - 2 * s, x, y + 3 * s), ('Q', x - 3 * s, y - 2 * s, x - 9 * s, y - 2 * s), ('Z',)],
            fill='black', stroke='white', sw=1)


ALERTS = {
    'godori': ('고도리', 'gold'),
    'cheongdan': ('청단', 'blue'),
    'hongdan': ('홍단', 'red'),
    'chodan': ('초단', 'red'),
}


def alert(key):
    """A set one card short: a dark plate with the set's badge, its name and a warning mark."""
    word, badge = ALERTS[key]
    w, h = 320, 104
    cv = Sprite('alert_' + key, w, h)
    cv.rect(6, 14, w - 12, h - 20, 36, fill='black', op=0.3)
    cv.rect(4, 8, w - 8, h - 18, 36, fill='gold', stroke='ink', sw=2)
    cv.rect(10, 14, w - 20, h - 30, 30, fill='slate_dark', stroke='gold_dark', sw=1.5)
    # badge
    bx, by = 52, h / 2 - 1
    cv.circle(bx, by + 2, 30, fill='black', op=0.3)
    cv.circle(bx, by, 30, fill='pink_light' if key == 'godori' else 'cream', stroke='ink', sw=2)
    cv.circle(bx, by, 25, stroke=badge if badge != 'gold' else 'gold_dark', sw=3)
    if key == 'godori':
        _bird(cv, bx - 9, by - 9, 1.15)
        _bird(cv, bx + 10, by - 1, 1.15)
        _bird(cv, bx - 5, by + 12, 1.15)
    elif key == 'cheongdan':
        for dx in (-11, 0, 11):
            _mini_ribbon(cv, bx + dx, by, 'blue', True)
    elif key == 'hongdan':
        for dx in (-11, 0, 11):
            _mini_ribbon(cv, bx + dx, by, 'red', True)
    else:
        for dx in (-11, 0, 11):
            _mini_ribbon(cv, bx + dx, by, 'red', False)
    # the name
    strokes, width = L.word(word, tracking=-4)
    s = 0.5
    x0 = 96 + (176 - width * s) / 2
    t = T().translate(x0, h / 2 - 50 * s - 1).scale(s)
    L.letter(cv, strokes, t, body='yellow', sw=14, ow=5, shine='white', shadow_dy=4)
    # warning mark
    ex, ey = w - 40, h / 2 - 1
    cv.path(poly([(ex, ey - 22), (ex + 22, ey + 17), (ex - 22, ey + 17)]), fill='orange', stroke='ink', sw=2)
    cv.path([('M', ex, ey - 9), ('L', ex, ey + 4)], stroke='ink', sw=4.5)
    cv.circle(ex, ey + 11, 2.6, fill='ink')
    return cv


# ---------------------------------------------------------------- result popup

RESULTS = {
    'win': ('승리', 'yellow', 'red_dark', 'white'),
    'lose': ('패배', 'grey_light', 'slate_dark', 'white'),
    'draw': ('나가리', 'cream', 'brown_dark', 'white'),
}


def result_text(key):
    word, body, rim, shine = RESULTS[key]
    w = 420 if len(word) == 3 else 340
    h = 160
    cv = Sprite('result_text_' + key, w, h)
    strokes, t = L.fit(word, w, h, tracking=22, pad=14)
    L.letter(cv, strokes, t, body=body, sw=12.5, ow=4, rim=rim, rim_w=5, shine=shine, shadow_dy=7)
    if key == 'win':
        for (x, y, r) in ((18, 30, 12), (w - 20, 40, 10), (w - 30, 138, 12), (30, 136, 8)):
            sparkle(cv, x, y, r)
    return cv


RIBBONS = {
    'win': ('red', 'red_dark', 'gold', 'yellow'),
    'lose': ('slate', 'slate_dark', 'grey', 'grey_light'),
    'draw': ('brown', 'brown_dark', 'tan', 'gold'),
}


def result_ribbon(key):
    """The banner the result word sits on: a wide, gently arched band with notched tails folded
    behind its ends."""
    body, dark, trim, light = RIBBONS[key]
    w, h = 760, 200
    cv = Sprite('result_ribbon_' + key, w, h)
    x0, x1 = 78, w - 78          # the band's ends
    top, bot = 46, 150           # its edges at the ends (the middle rises by 15)
    drop, depth, inset = 30, 74, 30
    for side in (-1, 1):
        xe = x0 if side < 0 else x1
        xi = xe - side * inset   # inner edge of a tail, hidden behind the band
        xo = xe + side * depth
        tail = [(xi, top + drop), (xo, top + drop), (xo - side * 26, (top + bot) / 2 + drop), (xo, bot + drop),
                (xi, bot + drop)]
        cv.path(poly([(x, y + 4) for x, y in tail]), fill='black', op=0.3)
        cv.path(poly(tail), fill=dark, stroke='ink', sw=2)
        cv.path(poly([(xe + side * 10, top + drop + 8), (xo - side * 8, top + drop + 8)], closed=False),
                stroke=trim, sw=2, op=0.6)
        cv.path(poly([(xe, bot), (xi, bot + drop), (xi, bot)]), fill='black', stroke='ink', sw=2)
    band = [('M', x0, top), ('Q', w / 2, top - 30, x1, top), ('L', x1, bot), ('Q', w / 2, bot - 30, x0, bot), ('Z',)]
    shadow = [(cmd[0],) + tuple(v + (5 if i % 2 else 0) for i, v in enumerate(cmd[1:])) if cmd[0] != 'Z' else cmd
              for cmd in band]
    cv.path(shadow, fill='black', op=0.3)
    cv.path(band, fill=body, stroke='ink', sw=2.4)
    cv.path([('M', x0 + 12, top + 10), ('Q', w / 2, top - 20, x1 - 12, top + 10)], stroke=trim, sw=4)
    cv.path([('M', x0 + 12, bot - 10), ('Q', w / 2, bot - 40, x1 - 12, bot - 10)], stroke=trim, sw=4)
    cv.path([('M', x0 + 30, top + 22), ('Q', w / 2, top - 8, x1 - 30, top + 22)], stroke=light, sw=6, op=0.25)
    return cv


# ---------------------------------------------------------------- marks on the table

def first_mark():
    """The first player's mark on the panel: a red roundel with 선."""
    cv = Sprite('first_mark', 56, 56)
    cv.circle(28, 30, 25, fill='black', op=0.3)
    cv.circle(28, 28, 25, fill='red', stroke='ink', sw=2)
    cv.circle(28, 28, 20.5, stroke='gold', sw=2)
    strokes, t = L.fit('선', 56, 56, pad=34)
    L.letter(cv, strokes, t, body='white', sw=14, ow=4, shine=None, shadow=None)
    return cv


def coong_jjak(name, word, body, ray):
    w, h = 180, 140
    cv = Sprite(name, w, h)
    pts = star_pts(12, 68, 46, w / 2, h / 2, phase=-75)
    pts = [(w / 2 + (x - w / 2), h / 2 + (y - h / 2) * 0.8) for x, y in pts]
    cv.path(poly([(x, y + 4) for x, y in pts]), fill='black', op=0.3)
    cv.path(poly(pts), fill=ray, stroke='ink', sw=2.2)
    inner = [(w / 2 + (x - w / 2) * 0.8, h / 2 + (y - h / 2) * 0.8) for x, y in pts]
    cv.path(poly(inner), fill='white', op=0.35)
    strokes, t = L.fit(word, w, h, pad=40, slant=0.1)
    L.letter(cv, strokes, t, body=body, sw=15, ow=5, rim='ink', rim_w=0, shadow_dy=5)
    return cv


def crack():
    """A crack mark on a struck card: white split lines with a dark edge, spreading from one point."""
    cv = Sprite('hwatoo_crack', 120, 120)
    cx, cy = 60, 60
    lines = [[(cx, cy), (42, 40), (30, 34), (12, 14)], [(cx, cy), (74, 44), (80, 30), (104, 10)],
             [(cx, cy), (86, 62), (108, 70)], [(cx, cy), (70, 82), (66, 96), (78, 114)],
             [(cx, cy), (44, 74), (24, 80), (8, 96)], [(cx, cy), (36, 58), (14, 56)],
             [(42, 40), (46, 22)], [(86, 62), (96, 82)], [(44, 74), (40, 92)]]
    cmds = []
    for ln in lines:
        cmds += poly(ln, closed=False)
    cv.path(cmds, stroke='ink', sw=5.5, op=0.8)
    cv.path(cmds, stroke='white', sw=2.4)
    cv.circle(cx, cy, 7, fill='white', stroke='ink', sw=1.5)
    return cv


def board_crack(i):
    """Cracks across the table from the third go on; one more piece with every go."""
    w, h = 480, 320
    cv = Sprite('board_crack_%d' % i, w, h)
    seeds = [
        [[(240, 160), (200, 120), (168, 116), (110, 60), (60, 48)], [(240, 160), (290, 130), (330, 80), (400, 60)],
         [(240, 160), (280, 210), (270, 260), (320, 310)], [(240, 160), (180, 200), (120, 210), (40, 270)],
         [(168, 116), (150, 70)], [(290, 130), (350, 150)], [(280, 210), (340, 220)], [(180, 200), (170, 250)]],
        [[(240, 160), (160, 150), (100, 170), (20, 150)], [(240, 160), (320, 170), (380, 150), (460, 170)],
         [(240, 160), (230, 90), (250, 40), (236, 8)], [(240, 160), (230, 240), (200, 300)],
         [(160, 150), (140, 110)], [(320, 170), (340, 220)], [(230, 90), (190, 60)], [(380, 150), (420, 110)]],
        [[(240, 160), (190, 100), (120, 90), (60, 20)], [(240, 160), (300, 100), (380, 96), (440, 30)],
         [(240, 160), (300, 220), (390, 230), (450, 300)], [(240, 160), (180, 220), (100, 230), (30, 300)],
         [(120, 90), (90, 130)], [(380, 96), (410, 140)], [(390, 230), (400, 190)], [(100, 230), (80, 190)]],
    ][i]
    cmds = []
    for ln in seeds:
        cmds += poly(ln, closed=False)
    cv.path(cmds, stroke='black', sw=9, op=0.35)
    cv.path(cmds, stroke='ink', sw=5)
    cv.path(cmds, stroke='grey_light', sw=1.8, op=0.8)
    return cv


def frame(name, face, rim, line, inner, w=120, h=120, border=36, r=22):
    """A nine-slice panel of the table: rim, face, a thin line and an inner trim."""
    cv = Sprite(name, w, h, border=(border, border, border, border))
    cv.rect(3, 6, w - 6, h - 7, r, fill='black', op=0.3)
    cv.rect(2, 2, w - 4, h - 6, r, fill=rim, stroke='ink', sw=2)
    cv.rect(8, 8, w - 16, h - 18, r - 6, fill=face, stroke=line, sw=1.5)
    if inner:
        cv.rect(13, 13, w - 26, h - 28, r - 10, stroke=inner, sw=2, op=0.8)
    cv.rect(14, 4, w - 28, 3, 1.5, fill='white', op=0.3)
    return cv


def pangpang_logo():
    """The pang-pang mission's logo: 팡팡 over a red starburst."""
    w, h = 240, 130
    cv = Sprite('pangpang_logo', w, h)
    pts = star_pts(16, 64, 50, w / 2, h / 2, phase=-90)
    pts = [(w / 2 + (x - w / 2) * 1.7, y) for x, y in pts]
    cv.path(poly([(x, y + 4) for x, y in pts]), fill='black', op=0.3)
    cv.path(poly(pts), fill='red', stroke='ink', sw=2.2)
    inner = [(w / 2 + (x - w / 2) * 0.84, h / 2 + (y - h / 2) * 0.84) for x, y in pts]
    cv.path(poly(inner), fill='orange')
    strokes, t = L.fit('팡팡', w, h, tracking=10, pad=30, slant=0.1)
    L.letter(cv, strokes, t, body='yellow', sw=15, ow=5, rim='red_dark', rim_w=3, shadow_dy=5)
    return cv


def winning_ray():
    """The rays that turn behind a won game's result: soft gold wedges round the middle."""
    s = 640
    cv = Sprite('winning_ray', s, s)
    burst(cv, s / 2, s / 2, 40, 316, 18, 'yellow', op=0.35, width=0.55)
    burst(cv, s / 2, s / 2, 40, 250, 18, 'white', op=0.3, width=0.3)
    for i in range(4):
        cv.circle(s / 2, s / 2, 70 - i * 14, fill='yellow', op=0.12)
    return cv


def pick_arrow():
    """The bobbing arrow of the first-player draw, pointing down at the card (turned for the user)."""
    cv = Sprite('pick_arrow', 48, 56)
    arrow_down(cv, 24, 6, 40, 46, 'black', stroke=None, t=T().translate(0, 2.5), op=0.3)
    arrow_down(cv, 24, 4, 40, 46, 'yellow', sw=2)
    arrow_down(cv, 24, 10, 16, 22, 'white', stroke=None, op=0.4)
    return cv


def card_outline():
    """The pulsing outline round a card that can be picked (the card sits at the margin)."""
    g = 10
    cw, ch = 100, 160
    cv = Sprite('card_outline', cw + 2 * g, ch + 2 * g)
    outer = rounded_rect(g - 7, g - 7, cw + 14, ch + 14, 14)
    inner = rounded_rect(g - 1, g - 1, cw + 2, ch + 2, 8)
    cv.path(outer + inner, fill='yellow', rule='evenodd', stroke='ink', sw=1.5)
    cv.path(rounded_rect(g - 4.5, g - 4.5, cw + 9, ch + 9, 11), stroke='white', sw=1.5, op=0.7)
    return cv


def all_sprites():
    out = []
    for n in range(1, 10):
        out.append(go_count(n))
    out += [go_text(), go_text_big()]
    for n in range(2, 10):
        out.append(multiply(n))
    out.append(pang_empty_multiply())
    out.append(taken_arrow('arrow_me_get', False, 'blue', 'blue_dark'))
    out.append(taken_arrow('arrow_other_get', True, 'red', 'red_dark'))
    out.append(pang_arrow('pang_gold_arrow', 'gold', 'yellow', 'gold_dark'))
    out.append(pang_arrow('pang_empty_arrow', 'white', 'grey_light', 'grey'))
    out += [score_box(), score_box_big(), coin_icon_small(), coin_icon_big()]
    for key in ALERTS:
        out.append(alert(key))
    for key in RESULTS:
        out.append(result_text(key))
        out.append(result_ribbon(key))
    out += [first_mark(), coong_jjak('coong_mark', '쿵', 'yellow', 'red'),
            coong_jjak('jjak_mark', '짝', 'white', 'blue'), crack()]
    out += [board_crack(i) for i in range(3)]
    out += [frame('panel_frame', 'slate', 'gold', 'gold_dark', 'slate_dark'),
            frame('mission_board', 'cream', 'rim', 'rim_dark', 'gold'),
            frame('month_box', 'cream', 'red', 'red_dark', None, w=72, h=48, border=20, r=14),
            pangpang_logo(), winning_ray(), pick_arrow(), card_outline()]
    named = [(cv.name, cv) for cv in out]
    named += digits('score_digit_', 44, 62, 'yellow', 'red_dark', 16, 5)
    named += digits('count_digit_', 26, 36, 'white', None, 16, 6, shine=None)
    return named
