"""The hub's frames, buttons, icons, packs, capsules and badges (assets/Sprites/Velk/...)."""

import math

from kit import Sprite, T, ID, poly, star, star_pts, sparkle, burst, coin, rounded_rect
import lettering as L

# ---------------------------------------------------------------- buttons

BUTTONS = {  # colour: (face, bottom, shine opacity)
    'beige': ('cream', 'tan', 0.5), 'blue': ('blue', 'blue_dark', 0.3), 'green': ('green', 'green_dark', 0.3),
    'brown': ('brown', 'brown_dark', 0.25), 'yellow': ('yellow', 'gold_dark', 0.45),
    'orange': ('orange', 'red_dark', 0.35), 'pink': ('pink', 'pink_dark', 0.4), 'red': ('red', 'rim_dark', 0.3),
}


def button(key):
    """A pill button like the UI's, in one of the hub's eight colours; nine-slice, border 30."""
    face, bottom, shine = BUTTONS[key]
    cv = Sprite('button_' + key, 96, 72, border=(30, 30, 30, 30))
    cv.rect(2, 8, 92, 62, 24, fill=bottom, stroke='ink', sw=2)
    cv.rect(2, 2, 92, 60, 24, fill=face, stroke='ink', sw=2)
    cv.rect(12, 8, 72, 14, 7, fill='white', op=shine)
    return cv


# ---------------------------------------------------------------- cells (nine-slice frames)

def frame(name, face, rim, line, w=120, h=120, border=36, r=22, inner=None, ribbon=None, dash=False, shadow=True):
    """A cell: a rim colour round a face colour with a thin line inside; optional inner line colour."""
    cv = Sprite(name, w, h, border=(border, border, border, border))
    if shadow:
        cv.rect(3, 6, w - 6, h - 7, r, fill='black', op=0.25)
    cv.rect(2, 2, w - 4, h - 6, r, fill=rim, stroke='ink', sw=2)
    cv.rect(8, 8, w - 16, h - 18, r - 6, fill=face, stroke=line, sw=1.5)
    if inner:
        cv.rect(13, 13, w - 26, h - 28, r - 10, stroke=inner, sw=2)
    cv.rect(14, 4, w - 28, 3, 1.5, fill='white', op=0.35)
    return cv


def cells():
    out = [
        # building list: can buy (cream on green), owned (cream on gold), locked (grey)
        frame('building_cell_canbuy', 'cream', 'green', 'green_dark', inner='green_light'),
        frame('building_cell_having', 'cream', 'gold', 'gold_dark', inner='yellow'),
        frame('building_cell_locked', 'grey_light', 'grey', 'slate', inner=None),
        # money packs: plain, bonus, daily
        frame('efp_cell_money', 'cream', 'gold', 'gold_dark', inner='yellow'),
        frame('efp_cell_bonus', 'cream', 'orange', 'red_dark', inner='yellow'),
        frame('efp_cell_daily', 'cream', 'purple', 'ink', inner='violet'),
        # gem packs: plain, daily
        frame('gem_cell', 'cream', 'sky', 'blue_dark', inner='white'),
        frame('gem_cell_daily', 'pink_light', 'violet', 'purple', inner='white'),
        # shop items: idle, in use
        frame('shop_cell', 'cream', 'tan', 'brown', inner=None),
        frame('shop_cell_using', 'cream', 'green_light', 'green', inner='white'),
        # stake grades, one per three grades, and the locked cell
        frame('match_cell_0', 'cream', 'green_light', 'green'),
        frame('match_cell_1', 'cream', 'sky', 'blue'),
        frame('match_cell_2', 'cream', 'violet', 'purple'),
        frame('match_cell_3', 'cream', 'gold', 'gold_dark'),
        frame('match_cell_disable', 'grey_light', 'grey', 'slate'),
    ]
    for i, (fill, dark) in enumerate((('green', 'green_dark'), ('blue', 'blue_dark'), ('purple', 'ink'),
                                      ('gold', 'gold_dark'))):
        out.append(choice_mark('match_choice_%d' % i, fill, dark))
    return out


def choice_mark(name, fill, dark):
    """The mark of the chosen stake grade: a round badge with a tick."""
    cv = Sprite(name, 64, 64)
    cv.circle(32, 35, 28, fill='black', op=0.3)
    cv.circle(32, 32, 28, fill=fill, stroke='ink', sw=2)
    cv.circle(32, 32, 22.5, stroke='white', sw=2, op=0.7)
    cmds = [('M', 19, 33), ('L', 28, 42), ('L', 45, 22)]
    cv.path(cmds, stroke='ink', sw=10)
    cv.path(cmds, stroke='white', sw=6)
    return cv


def radio(on):
    cv = Sprite('radio_on' if on else 'radio_off', 48, 48)
    cv.circle(24, 26, 20, fill='black', op=0.25)
    cv.circle(24, 24, 20, fill='cream', stroke='ink', sw=2)
    cv.circle(24, 24, 15.5, stroke='tan', sw=1.5)
    if on:
        cv.circle(24, 24, 10, fill='red', stroke='ink', sw=1.5)
        cv.circle(21, 21, 3, fill='white', op=0.6)
    return cv


# ---------------------------------------------------------------- currency icons

def gem_shape(cv, cx, cy, r, fill='sky', dark='blue', light='white', t=ID, sw=1.6):
    """A cut gem: a crown of facets over a pointed pavilion."""
    top = cy - r * 0.62
    girdle = cy - r * 0.12
    pts = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, girdle), (cx, cy + r), (cx - r, girdle)]
    cv.path(poly(pts), t, fill=fill, stroke='ink', sw=sw)
    cv.path(poly([(cx - r, girdle), (cx + r, girdle), (cx, cy + r)]), t, fill=dark, op=0.55)
    cv.path(poly([(cx - r * 0.55, top), (cx - r * 0.25, girdle), (cx, top), (cx + r * 0.25, girdle),
                  (cx + r * 0.55, top)], closed=False), t, stroke='ink', sw=sw * 0.6)
    cv.path(poly([(cx - r * 0.25, girdle), (cx, cy + r), (cx + r * 0.25, girdle)], closed=False), t, stroke='ink',
            sw=sw * 0.6)
    cv.path(poly([(cx - r, girdle), (cx + r, girdle)], closed=False), t, stroke='ink', sw=sw * 0.6)
    cv.path(poly([(cx - r * 0.45, top + r * 0.1), (cx - r * 0.2, top + r * 0.1), (cx - r * 0.35, girdle - r * 0.05)]),
            t, fill=light, op=0.7)


def bolt(cv, cx, cy, s, fill='yellow', t=ID, sw=1.6):
    """A lightning bolt about s high."""
    pts = [(0.12, -0.5), (-0.3, 0.06), (-0.02, 0.06), (-0.14, 0.5), (0.32, -0.1), (0.04, -0.1), (0.2, -0.5)]
    cv.path(poly([(cx + x * s, cy + y * s) for x, y in pts]), t, fill=fill, stroke='ink', sw=sw)


def icon_gold():
    cv = Sprite('icon_gold', 64, 64)
    cv.ellipse(32, 58, 22, 4, fill='black', op=0.25)
    coin(cv, 32, 31, 26, sw=1.8)
    sparkle(cv, 52, 11, 6)
    return cv


def icon_gem():
    cv = Sprite('icon_gem', 64, 64)
    cv.ellipse(32, 58, 20, 4, fill='black', op=0.25)
    gem_shape(cv, 32, 31, 26, sw=1.8)
    sparkle(cv, 50, 12, 6)
    return cv


def icon_lightning():
    cv = Sprite('icon_lightning', 64, 64)
    cv.circle(32, 34, 27, fill='black', op=0.25)
    cv.circle(32, 32, 27, fill='blue', stroke='ink', sw=2)
    cv.circle(32, 32, 22, stroke='sky', sw=2, op=0.8)
    bolt(cv, 32, 32, 40, sw=1.8)
    return cv


# ---------------------------------------------------------------- gems, money packs, rewards

def gem_pack(i):
    """Gem packs, growing: one gem, three, a heap, a bowl, a pouch, a chest, a crown heap, a trove."""
    w, h = 160, 140
    cv = Sprite('gem_%02d' % i, w, h)
    cv.ellipse(80, 126, 56 + i * 2, 9, fill='black', op=0.25)
    spots = [
        [(80, 70, 42)],
        [(56, 84, 28), (104, 84, 28), (80, 62, 32)],
        [(48, 96, 22), (80, 98, 24), (112, 96, 22), (64, 72, 24), (98, 72, 24), (80, 50, 26)],
    ]
    if i < 3:
        for (x, y, r) in spots[i]:
            gem_shape(cv, x, y, r)
    elif i == 3:  # a bowl of gems
        for (x, y, r) in ((56, 66, 20), (80, 58, 22), (104, 66, 20), (68, 48, 18), (94, 46, 18)):
            gem_shape(cv, x, y, r, fill='sky' if x != 80 else 'violet', dark='blue' if x != 80 else 'purple')
        cv.path([('M', 26, 72), ('L', 134, 72), ('Q', 130, 118, 80, 120), ('Q', 30, 118, 26, 72), ('Z',)], fill='red',
                stroke='ink', sw=2)
        cv.path([('M', 34, 82), ('L', 126, 82)], stroke='gold', sw=3)
    elif i == 4:  # a pouch
        cv.path([('M', 52, 40), ('Q', 20, 70, 30, 104), ('Q', 80, 128, 130, 104), ('Q', 140, 70, 108, 40), ('Z',)],
                fill='purple', stroke='ink', sw=2)
        cv.path([('M', 50, 40), ('Q', 80, 30, 110, 40)], stroke='gold', sw=5)
        for (x, y, r) in ((66, 30, 16), (92, 28, 18), (80, 16, 14)):
            gem_shape(cv, x, y, r)
        gem_shape(cv, 80, 80, 22, fill='violet', dark='purple')
    else:  # chests, fuller with each
        chest(cv, 80, 84, 1.0, 'brown' if i < 7 else 'red', i - 5)
    for k in range(min(i, 4)):
        sparkle(cv, (30, 136, 140, 22)[k], (26, 30, 100, 96)[k], 7)
    return cv


def chest(cv, cx, cy, s, wood, heap):
    top = cy - 26 * s
    for (x, y, r) in [(-30, -30, 18), (0, -36, 22), (30, -30, 18), (-14, -50, 16), (16, -52, 16)][:3 + heap]:
        gem_shape(cv, cx + x * s, cy + y * s, r * s, fill='sky' if x % 20 else 'violet',
                  dark='blue' if x % 20 else 'purple')
    cv.rect(cx - 56 * s, top, 112 * s, 58 * s, 6 * s, fill=wood, stroke='ink', sw=2)
    cv.rect(cx - 56 * s, top, 112 * s, 12 * s, 4 * s, fill='gold', stroke='ink', sw=1.6)
    for x in (-40, 36):
        cv.rect(cx + x * s, top, 6 * s, 58 * s, 1, fill='gold', stroke='ink', sw=1.2)
    cv.rect(cx - 9 * s, top + 10 * s, 18 * s, 20 * s, 3 * s, fill='gold', stroke='ink', sw=1.6)
    cv.circle(cx, top + 19 * s, 3 * s, fill='ink')


def coin_heap(cv, cx, base, n, r=16):
    """A heap of tilted coins, n of them, centred on cx with its foot at base."""
    placed = []
    rows = []
    left = n
    width = max(1, int(math.sqrt(n * 2)))
    row = 0
    while left > 0:
        k = max(1, min(left, width - row))
        rows.append(k)
        left -= k
        row += 1
    for ri, k in enumerate(rows):
        y = base - r * 0.45 - ri * r * 0.62
        for j in range(k):
            x = cx + (j - (k - 1) / 2) * r * 1.5
            placed.append((x, y))
    for (x, y) in placed:
        coin(cv, x, y, r, tilt=0.45, sw=1.3)


def money_icon(i, bonus=False):
    """Money packs, growing: a few coins, a stack, a heap, a pouch, a bar of gold, a chest."""
    w, h = 160, 140
    name = ('bonus_money_%d' if bonus else 'money_icon_%d') % i
    cv = Sprite(name, w, h)
    cv.ellipse(80, 126, 58, 9, fill='black', op=0.25)
    if i == 0:
        coin_heap(cv, 80, 124, 3, 18)
        coin(cv, 92, 72, 26, sw=1.6)
    elif i == 1:
        for k in range(6):
            coin(cv, 60, 116 - k * 9, 22, tilt=0.42, sw=1.3)
        for k in range(4):
            coin(cv, 104, 116 - k * 9, 22, tilt=0.42, sw=1.3)
        coin(cv, 86, 76, 24, sw=1.5)
    elif i == 2:
        coin_heap(cv, 80, 126, 12, 15)
        coin(cv, 80, 58, 22, sw=1.5)
    elif i == 3:  # pouch of coins
        cv.path([('M', 56, 44), ('Q', 18, 72, 30, 108), ('Q', 80, 130, 130, 108), ('Q', 142, 72, 104, 44), ('Z',)],
                fill='tan', stroke='ink', sw=2)
        cv.path([('M', 54, 44), ('Q', 80, 34, 106, 44)], stroke='red', sw=5)
        coin(cv, 80, 86, 24, sw=1.6)
        for (x, y) in ((64, 32), (96, 32), (80, 22)):
            coin(cv, x, y, 14, tilt=0.5, sw=1.2)
    elif i == 4:  # gold bars and coins
        for (x, y) in ((52, 104), (108, 104), (80, 78)):
            gold_bar(cv, x, y)
        coin_heap(cv, 130, 124, 3, 12)
    else:  # chest of gold
        cv.rect(24, 64, 112, 58, 6, fill='brown', stroke='ink', sw=2)
        coin_heap(cv, 80, 72, 9, 14)
        cv.rect(24, 64, 112, 12, 4, fill='gold', stroke='ink', sw=1.6)
        for x in (40, 114):
            cv.rect(x, 64, 6, 58, 1, fill='gold', stroke='ink', sw=1.2)
        cv.rect(71, 76, 18, 20, 3, fill='gold', stroke='ink', sw=1.6)
    if bonus:
        bonus_tag(cv, 128, 28)
    for k in range(min(i + 1, 3)):
        sparkle(cv, (24, 140, 36)[k], (28, 64, 96)[k], 7)
    return cv


def gold_bar(cv, cx, cy):
    cv.path(poly([(cx - 28, cy + 12), (cx + 28, cy + 12), (cx + 20, cy - 10), (cx - 20, cy - 10)]), fill='gold',
            stroke='ink', sw=1.8)
    cv.path(poly([(cx - 14, cy - 6), (cx + 14, cy - 6), (cx + 17, cy + 3), (cx - 17, cy + 3)]), fill='yellow', op=0.8)


def bonus_tag(cv, cx, cy):
    """A red starburst with a plus: the pack's bonus."""
    pts = star_pts(10, 24, 17, cx, cy)
    cv.path(poly(pts), fill='red', stroke='ink', sw=1.8)
    strokes, _ = L.word('+')
    t = T().translate(cx - 32 * 0.34, cy - 56 * 0.34).scale(0.34)
    L.letter(cv, strokes, t, body='white', sw=16, ow=6, shine=None, shadow=None)


def daily_money(i):
    """A pack that pays every day: a calendar page with coins (two sizes)."""
    w, h = 160, 140
    cv = Sprite('daily_money_%d' % i, w, h)
    cv.ellipse(80, 126, 56, 9, fill='black', op=0.25)
    cv.rect(30, 24, 100, 96, 10, fill='cream', stroke='ink', sw=2)
    cv.rect(30, 24, 100, 26, 10, fill='red', stroke='ink', sw=2)
    for x in (52, 108):
        cv.rect(x - 4, 14, 8, 20, 4, fill='grey_light', stroke='ink', sw=1.5)
    for r in range(2):
        for k in range(4):
            cv.rect(40 + k * 21, 60 + r * 20, 14, 12, 2, fill='tan', op=0.6)
    coin_heap(cv, 96 if i else 104, 124, 6 if i else 3, 14)
    if i:
        coin(cv, 112, 80, 20, sw=1.4)
    return cv


def daily_get_money(i):
    """The daily gift: a wrapped box with coins spilling (two sizes)."""
    w, h = 160, 140
    cv = Sprite('daily_get_money_%d' % i, w, h)
    cv.ellipse(80, 126, 56, 9, fill='black', op=0.25)
    box = 'red' if i == 0 else 'purple'
    cv.rect(36, 62, 88, 60, 6, fill=box, stroke='ink', sw=2)
    cv.rect(30, 48, 100, 20, 5, fill=box, stroke='ink', sw=2)
    cv.rect(74, 48, 12, 74, 1, fill='gold', stroke='ink', sw=1.4)
    cv.path([('M', 80, 48), ('C', 60, 20, 40, 34, 58, 46), ('Z',), ('M', 80, 48), ('C', 100, 20, 120, 34, 102, 46),
             ('Z',)], fill='gold', stroke='ink', sw=1.6)
    coin_heap(cv, 132, 124, 3 + 3 * i, 11)
    coin(cv, 32, 104, 16, sw=1.3)
    sparkle(cv, 126, 28, 8)
    return cv


def reward_coin(big):
    """The coin reward popup's icon: a coin (small) or a heap with a standing coin (from 1억)."""
    w, h = 200, 180
    cv = Sprite('reward_coin_big' if big else 'reward_coin_small', w, h)
    burst(cv, 100, 84, 30, 96, 16, 'yellow', op=0.7)
    cv.ellipse(100, 164, 70, 10, fill='black', op=0.25)
    if big:
        coin_heap(cv, 100, 164, 12, 20)
        coin(cv, 100, 78, 38, sw=2)
    else:
        coin(cv, 100, 90, 60, sw=2.2)
    sparkle(cv, 160, 34, 12)
    sparkle(cv, 38, 50, 8)
    return cv


def reward_insurance():
    """The insurance item: a shield with a coin."""
    w, h = 200, 180
    cv = Sprite('reward_item_insurance', w, h)
    burst(cv, 100, 84, 30, 96, 16, 'sky', op=0.7)
    cv.ellipse(100, 166, 56, 9, fill='black', op=0.25)
    sh = [('M', 100, 14), ('C', 120, 26, 142, 30, 160, 30), ('C', 160, 96, 140, 136, 100, 160),
          ('C', 60, 136, 40, 96, 40, 30), ('C', 58, 30, 80, 26, 100, 14), ('Z',)]
    cv.path(sh, fill='blue', stroke='ink', sw=2.4)
    sh2 = [('M', 100, 28), ('C', 116, 38, 134, 40, 148, 40), ('C', 146, 92, 130, 122, 100, 144),
           ('C', 70, 122, 54, 92, 52, 40), ('C', 66, 40, 84, 38, 100, 28), ('Z',)]
    cv.path(sh2, fill='sky', stroke='white', sw=2)
    coin(cv, 100, 82, 30, sw=1.8)
    sparkle(cv, 162, 20, 10)
    return cv


def boost(n):
    """The lightning boost badge by its multiplier: a bolt on a roundel and x2, x3 or x4."""
    colours = {2: ('blue', 'sky'), 3: ('purple', 'violet'), 4: ('red', 'orange')}
    fill, ring = colours[n]
    cv = Sprite('boost_x%d' % n, 128, 128)
    pts = star_pts(12, 62, 50, 64, 64)
    cv.path(poly([(x, y + 3) for x, y in pts]), fill='black', op=0.3)
    cv.path(poly(pts), fill='gold', stroke='ink', sw=2)
    cv.circle(64, 64, 46, fill=fill, stroke='ink', sw=2)
    cv.circle(64, 64, 40, stroke=ring, sw=3)
    bolt(cv, 50, 56, 58, sw=2)
    xs, _ = L.word('x')
    ds, _ = L.word(str(n))
    L.letter(cv, xs, T().translate(62, 70).scale(0.3), body='white', sw=16, ow=6, shine=None, shadow_dy=3)
    L.letter(cv, ds, T().translate(80, 56).scale(0.44), body='yellow', sw=16, ow=6, rim=None, shadow_dy=3)
    return cv


def capsule(kind):
    """A capsule toy ball: a clear top half with the prize showing, a coloured bottom half."""
    colours = {'free': ('green', 'green_dark', 'green_light'), 'gold': ('gold', 'gold_dark', 'yellow'),
               'vip': ('purple', 'ink', 'violet')}
    fill, dark, light = colours[kind]
    w, h = 160, 170
    cv = Sprite('capsule_' + kind, w, h)
    cx, cy, r = 80, 88, 64
    cv.ellipse(cx, 160, 54, 8, fill='black', op=0.25)
    if kind != 'free':
        burst(cv, cx, cy, r * 0.8, r * 1.25, 18, light, op=0.5)
    # bottom half
    cv.path([('M', cx - r, cy), ('C', cx - r, cy + r * 1.33, cx + r, cy + r * 1.33, cx + r, cy), ('Z',)], fill=fill,
            stroke='ink', sw=2.2)
    cv.path([('M', cx - r + 10, cy + 14), ('Q', cx - r + 16, cy + 44, cx - 20, cy + 56)], stroke='white', sw=5, op=0.35)
    # top half, clear, with coins inside
    cv.path([('M', cx - r, cy), ('C', cx - r, cy - r * 1.33, cx + r, cy - r * 1.33, cx + r, cy), ('Z',)], fill='sky',
            stroke='ink', sw=2.2, op=0.95)
    for (x, y, s) in ((cx - 22, cy - 14, 16), (cx + 20, cy - 16, 14), (cx, cy - 36, 15)):
        coin(cv, x, y, s, sw=1.2)
    cv.path([('M', cx - r + 14, cy - 16), ('Q', cx - r + 20, cy - r + 12, cx - 10, cy - r + 6)], stroke='white', sw=6,
            op=0.6)
    # band
    cv.rect(cx - r - 2, cy - 6, 2 * r + 4, 12, 6, fill=dark, stroke='ink', sw=2)
    if kind == 'vip':
        star(cv, cx, cy + 34, 16, fill='gold', sw=1.6)
    elif kind == 'gold':
        star(cv, cx, cy + 34, 12, fill='yellow', sw=1.4)
    sparkle(cv, 140, 24, 10)
    return cv


def fee_tag():
    """The rent tag that bobs over an owned building: a coin in a speech bubble."""
    cv = Sprite('fee_tag', 96, 100)
    bub = [('M', 14, 8), ('L', 82, 8), ('Q', 90, 8, 90, 16), ('L', 90, 68), ('Q', 90, 76, 82, 76), ('L', 58, 76),
           ('L', 48, 92), ('L', 38, 76), ('L', 14, 76), ('Q', 6, 76, 6, 68), ('L', 6, 16), ('Q', 6, 8, 14, 8), ('Z',)]
    cv.path([(cmd[0],) + tuple(v + (3 if i % 2 else 0) for i, v in enumerate(cmd[1:])) if cmd[0] != 'Z' else cmd
             for cmd in bub], fill='black', op=0.3)
    cv.path(bub, fill='cream', stroke='ink', sw=2.2)
    coin(cv, 48, 42, 24, sw=1.6)
    return cv


def plot_sign():
    """The sign on an empty plot: a wooden board on a post with a coin mark."""
    cv = Sprite('plot_sign', 120, 130)
    cv.ellipse(60, 122, 34, 6, fill='black', op=0.25)
    cv.rect(55, 50, 10, 72, 2, fill='brown', stroke='ink', sw=1.8)
    cv.rect(14, 14, 92, 52, 6, fill='tan', stroke='ink', sw=2)
    cv.rect(20, 20, 80, 40, 4, stroke='brown', sw=1.5)
    for y in (30, 42):
        cv.path([('M', 24, y), ('L', 50, y)], stroke='brown', sw=1, op=0.5)
    coin(cv, 76, 40, 14, sw=1.3)
    return cv


def building_shadow():
    """The soft oval shadow under a building (scaled and placed per building)."""
    cv = Sprite('building_shadow', 300, 80)
    for i in range(5, -1, -1):
        e = i * 6
        cv.ellipse(150, 40, 120 + e, 26 + e * 0.4, fill='black', op=0.1)
    return cv


def all_sprites():
    out = [(('Buttons', button(k))) for k in BUTTONS]
    out += [('Cells', cv) for cv in cells()]
    out += [('UI', radio(True)), ('UI', radio(False)), ('UI', icon_gold()), ('UI', icon_gem()),
            ('UI', icon_lightning())]
    out += [('Gems', gem_pack(i)) for i in range(8)]
    out += [('Packs', money_icon(i)) for i in range(6)]
    out += [('Packs', money_icon(i, bonus=True)) for i in range(6)]
    out += [('Packs', daily_money(i)) for i in range(2)] + [('Packs', daily_get_money(i)) for i in range(2)]
    out += [('Rewards', reward_coin(False)), ('Rewards', reward_coin(True)), ('Rewards', reward_insurance())]
    out += [('Boosts', boost(n)) for n in (2, 3, 4)]
    out += [('Capsules', capsule(k)) for k in ('free', 'gold', 'vip')]
    out += [('Map', fee_tag()), ('Map', plot_sign())]
    return [('Velk/%s/%s' % (folder, cv.name), cv) for folder, cv in out]
