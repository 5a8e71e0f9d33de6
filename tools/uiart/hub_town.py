"""The hub's buildings, one per entry of the hub settings' building list, in buying order:
a soup house, a corner shop, a snack bar, a tea house, a bathhouse, a flower shop, a market, a hanok
inn, a bank and the card palace. Each is 320 x 320 with its foot on y = 282 (the shadow sprite goes
below it), drawn in the card art's palette and line."""

import math

from kit import Sprite, T, poly, star, sparkle, coin, rounded_rect
import motifs

W, H, BASE = 320, 320, 282


def wall(cv, x0, x1, y0, y1, fill, line='ink'):
    cv.rect(x0, y0, x1 - x0, y1 - y0, 2, fill=fill, stroke=line, sw=2)


def footing(cv, x0, x1, fill='grey_light'):
    cv.rect(x0 - 6, BASE - 12, x1 - x0 + 12, 12, 3, fill=fill, stroke='ink', sw=2)


def tile_roof(cv, x0, x1, y, h, fill='slate', ridge='slate_dark', over=22, lift=14):
    """A hanok roof: tiled, its eaves sweeping up at both ends, a ridge on top."""
    xa, xb = x0 - over, x1 + over
    top = y - h
    cmds = [('M', xa, y - lift), ('Q', xa + 30, y + 4, (xa + xb) / 2, y + 4), ('Q', xb - 30, y + 4, xb, y - lift),
            ('Q', xb - 14, y - h * 0.45, x1 - 10, top), ('L', x0 + 10, top), ('Q', xa + 14, y - h * 0.45, xa, y - lift),
            ('Z',)]
    cv.path(cmds, fill=fill, stroke='ink', sw=2)
    n = max(3, int((x1 - x0) / 16))
    lines = []
    for i in range(1, n):
        u = i / n
        xt = x0 + 10 + (x1 - x0 - 20) * u
        xb_ = xa + (xb - xa) * u
        lines += [('M', xt, top + 3), ('L', xb_, y + 1 - abs(u - 0.5) * 8)]
    cv.path(lines, stroke=ridge, sw=1.6, op=0.8)
    cv.rect(x0 + 2, top - 8, x1 - x0 - 4, 10, 4, fill=ridge, stroke='ink', sw=1.8)
    for x in (x0 + 2, x1 - 2):
        cv.circle(x, top - 3, 5, fill='white', stroke='ink', sw=1.4)


def gable_roof(cv, x0, x1, y, h, fill, over=14):
    cv.path(poly([(x0 - over, y), ((x0 + x1) / 2, y - h), (x1 + over, y)]), fill=fill, stroke='ink', sw=2)
    cv.path([('M', x0 - over + 8, y - 4), ('L', (x0 + x1) / 2, y - h + 8), ('L', x1 + over - 8, y - 4)], stroke='white',
            sw=2, op=0.3)


def flat_roof(cv, x0, x1, y, fill):
    cv.rect(x0 - 6, y - 12, x1 - x0 + 12, 14, 2, fill=fill, stroke='ink', sw=2)


def awning(cv, x0, x1, y, a, b, depth=22):
    n = max(4, int((x1 - x0) / 20))
    step = (x1 - x0) / n
    for i in range(n):
        xl = x0 + i * step
        cv.path(poly([(xl, y), (xl + step, y), (xl + step + 3, y + depth), (xl - 3 + 0, y + depth)]),
                fill=a if i % 2 == 0 else b, stroke='ink', sw=1.5)
    scal = []
    for i in range(n):
        xl = x0 + i * step
        scal += [('M', xl - 1, y + depth), ('Q', xl + step / 2, y + depth + 10, xl + step + 2, y + depth)]
    cv.path(scal, fill='white', stroke='ink', sw=1.5)


def window(cv, x, y, w, h, frame='brown', glass='sky', lattice=False):
    cv.rect(x, y, w, h, 2, fill=glass, stroke='ink', sw=1.8)
    if lattice:
        lines = []
        for i in range(1, 4):
            lines += [('M', x + w * i / 4, y), ('L', x + w * i / 4, y + h)]
        for i in range(1, 3):
            lines += [('M', x, y + h * i / 3), ('L', x + w, y + h * i / 3)]
        cv.path(lines, stroke=frame, sw=1.8)
    else:
        cv.path([('M', x + w / 2, y), ('L', x + w / 2, y + h), ('M', x, y + h / 2), ('L', x + w, y + h / 2)], stroke=frame,
                sw=2)
        cv.path([('M', x + 4, y + h / 2 - 4), ('L', x + w / 2 - 4, y + 4)], stroke='white', sw=2, op=0.6)


def door(cv, x, w, h, fill='brown', knob='gold', glass=None):
    cv.rect(x, BASE - 12 - h, w, h, 2, fill=fill, stroke='ink', sw=2)
    if glass:
        cv.rect(x + 5, BASE - 12 - h + 6, w - 10, h * 0.45, 2, fill=glass, stroke='ink', sw=1.4)
    cv.circle(x + w - 7, BASE - 12 - h / 2, 2.5, fill=knob, stroke='ink', sw=1)


def sign(cv, cx, y, w, h, fill, rim='gold'):
    cv.rect(cx - w / 2 + 2, y + 3, w, h, 5, fill='black', op=0.3)
    cv.rect(cx - w / 2, y, w, h, 5, fill=rim, stroke='ink', sw=2)
    cv.rect(cx - w / 2 + 4, y + 4, w - 8, h - 8, 3, fill=fill, stroke='ink', sw=1.2)


def lantern(cv, x, y, fill='red'):
    cv.path([('M', x, y - 10), ('L', x, y - 4)], stroke='ink', sw=1.5)
    cv.ellipse(x, y + 6, 8, 11, fill=fill, stroke='ink', sw=1.6)
    cv.path([('M', x - 7, y + 2), ('L', x + 7, y + 2), ('M', x - 7, y + 10), ('L', x + 7, y + 10)], stroke='gold_dark',
            sw=1.2)
    cv.rect(x - 4, y - 6, 8, 3, 1, fill='gold', stroke='ink', sw=1)
    cv.path([('M', x, y + 17), ('L', x, y + 24)], stroke='gold', sw=2)


def posts(cv, xs, y0, fill='brown'):
    for x in xs:
        cv.rect(x - 5, y0, 10, BASE - 12 - y0, 1, fill=fill, stroke='ink', sw=1.8)


def bowl(cv, cx, cy, s=1.0):
    cv.path([('M', cx - 14 * s, cy), ('L', cx + 14 * s, cy), ('Q', cx + 12 * s, cy + 13 * s, cx, cy + 13 * s),
             ('Q', cx - 12 * s, cy + 13 * s, cx - 14 * s, cy), ('Z',)], fill='white', stroke='ink', sw=1.4)
    cv.path([('M', cx - 5 * s, cy - 3 * s), ('Q', cx - 8 * s, cy - 8 * s, cx - 5 * s, cy - 12 * s), ('M', cx + 4 * s, cy - 3 * s),
             ('Q', cx + 1 * s, cy - 8 * s, cx + 4 * s, cy - 12 * s)], stroke='white', sw=1.8)


def pot_plant(cv, x, flower):
    cv.path(poly([(x - 10, BASE - 30), (x + 10, BASE - 30), (x + 7, BASE - 12), (x - 7, BASE - 12)]), fill='orange',
            stroke='ink', sw=1.5)
    for (dx, dy) in ((-6, -40), (5, -44), (0, -52)):
        cv.path([('M', x, BASE - 30), ('L', x + dx, BASE + dy + 4)], stroke='green_dark', sw=1.5)
        motifs.plum_blossom(cv, T().translate(x + dx, BASE + dy).scale(6.5), fill=flower, center='yellow')
    motifs.leaf(cv, T().translate(x - 4, BASE - 34).rotate(-140).scale(10), fill='green')
    motifs.leaf(cv, T().translate(x + 4, BASE - 34).rotate(-40).scale(10), fill='green')


def b0_soup_house():
    cv = Sprite('building_00', W, H)
    x0, x1 = 70, 250
    footing(cv, x0, x1, 'tan')
    wall(cv, x0, x1, 160, BASE - 12, 'cream')
    posts(cv, (x0 + 6, 130 + 30 + 0, 190, x1 - 6), 160)
    door(cv, 136, 48, 74, 'brown', glass='tan')
    window(cv, 86, 190, 36, 34, lattice=True, glass='cream')
    window(cv, 198, 190, 36, 34, lattice=True, glass='cream')
    tile_roof(cv, x0, x1, 164, 52)
    sign(cv, 160, 120, 90, 30, 'red')
    bowl(cv, 160, 128, 0.9)
    lantern(cv, x0 + 10, 170)
    lantern(cv, x1 - 10, 170)
    return cv


def b1_corner_shop():
    cv = Sprite('building_01', W, H)
    x0, x1 = 80, 240
    footing(cv, x0, x1)
    wall(cv, x0, x1, 112, BASE - 12, 'sky')
    flat_roof(cv, x0, x1, 114, 'blue_dark')
    sign(cv, 160, 124, 140, 28, 'white', rim='blue')
    cv.path([('M', 112, 138), ('L', 208, 138)], stroke='blue', sw=4)
    awning(cv, x0 + 4, x1 - 4, 158, 'green', 'white')
    window(cv, 92, 196, 70, 60, frame='white', glass='cream')
    for k, col in enumerate(('red', 'yellow', 'orange', 'green_light', 'pink', 'sky')):
        cv.rect(96 + (k % 3) * 22, 202 + (k // 3) * 28, 16, 20, 2, fill=col, stroke='ink', sw=1)
    door(cv, 176, 46, 80, 'white', knob='grey', glass='sky')
    for i, x in enumerate((58, 256)):
        cv.rect(x, BASE - 40, 30, 28, 2, fill='tan', stroke='ink', sw=1.6)
        cv.circle(x + 9, BASE - 44, 7, fill='red' if i else 'orange', stroke='ink', sw=1.2)
        cv.circle(x + 21, BASE - 44, 7, fill='yellow' if i else 'green_light', stroke='ink', sw=1.2)
    return cv


def b2_snack_bar():
    cv = Sprite('building_02', W, H)
    x0, x1 = 76, 244
    footing(cv, x0, x1)
    wall(cv, x0, x1, 120, BASE - 12, 'orange')
    gable_roof(cv, x0, x1, 122, 50, 'red')
    sign(cv, 160, 128, 120, 30, 'yellow', rim='red_dark')
    for k in range(3):  # skewers of rice cakes
        x = 126 + k * 24
        cv.path([('M', x, 134), ('L', x + 10, 150)], stroke='brown', sw=1.6)
        for j in range(3):
            cv.ellipse(x + 2 + j * 3, 137 + j * 4.5, 4, 2.5, rot=60, fill='red', stroke='ink', sw=0.8)
    awning(cv, x0 + 2, x1 - 2, 166, 'red', 'white')
    window(cv, 90, 206, 60, 50, frame='white', glass='cream')
    door(cv, 170, 46, 76, 'red_dark', glass='sky')
    cv.rect(96, 214, 48, 16, 6, fill='red', stroke='ink', sw=1.2)
    cv.path([('M', 100, 222), ('L', 140, 222)], stroke='orange', sw=2)
    return cv


def b3_tea_house():
    cv = Sprite('building_03', W, H)
    x0, x1 = 72, 248
    footing(cv, x0, x1, 'tan')
    wall(cv, x0, x1, 168, BASE - 12, 'cream')
    posts(cv, (x0 + 6, 116, 160, 204, x1 - 6), 168)
    for x in (84, 122, 166, 210):
        cv.rect(x, 178, 30, 82, 2, fill='white', stroke='ink', sw=1.6)
        lines = []
        for i in range(1, 3):
            lines += [('M', x + 10 * i, 178), ('L', x + 10 * i, 260)]
        for i in range(1, 5):
            lines += [('M', x, 178 + 16.4 * i), ('L', x + 30, 178 + 16.4 * i)]
        cv.path(lines, stroke='brown', sw=1.2)
    tile_roof(cv, x0, x1, 172, 56, fill='green_dark', ridge='black')
    sign(cv, 160, 124, 80, 30, 'green', rim='tan')
    cv.path([('M', 148, 133), ('L', 168, 133), ('Q', 168, 146, 158, 146), ('Q', 148, 146, 148, 133), ('Z',)], fill='white',
            stroke='ink', sw=1.2)
    cv.path([('M', 168, 136), ('Q', 174, 137, 169, 142)], stroke='white', sw=1.5)
    for x in (44, 276):  # bamboo
        for k in range(3):
            cv.rect(x - 4 + k * 6 - 6, 176 + k * 8, 5, BASE - 12 - 176 - k * 8, 2, fill='green_light', stroke='ink', sw=1)
        motifs.leaf(cv, T().translate(x, 176).rotate(-120).scale(14), fill='green')
        motifs.leaf(cv, T().translate(x, 180).rotate(-60).scale(14), fill='green')
    return cv


def b4_bathhouse():
    cv = Sprite('building_04', W, H)
    x0, x1 = 78, 230
    footing(cv, x0, x1)
    # chimney and steam
    cv.rect(238, 60, 24, BASE - 72, 2, fill='grey_light', stroke='ink', sw=2)
    for y in range(72, BASE - 20, 16):
        cv.path([('M', 238, y), ('L', 262, y)], stroke='grey', sw=1)
    cv.rect(234, 54, 32, 12, 2, fill='red', stroke='ink', sw=1.8)
    for k, (dx, y) in enumerate(((0, 44), (8, 28), (-2, 12))):
        cv.circle(250 + dx, y, 9 - k, fill='white', op=0.7)
    wall(cv, x0, x1, 96, BASE - 12, 'white')
    flat_roof(cv, x0, x1, 98, 'blue')
    for y in range(110, BASE - 20, 14):
        cv.path([('M', x0 + 2, y), ('L', x1 - 2, y)], stroke='sky', sw=1, op=0.8)
    sign(cv, 154, 108, 76, 60, 'blue', rim='white')
    # hot-spring mark: a bath with three rising wisps
    cv.path([('M', 134, 150), ('Q', 154, 162, 174, 150)], stroke='white', sw=4)
    for dx in (-10, 0, 10):
        x = 154 + dx
        cv.path([('M', x, 146), ('Q', x - 5, 138, x, 130), ('Q', x + 5, 122, x, 116)], stroke='white', sw=3)
    window(cv, 90, 184, 36, 30, glass='sky')
    window(cv, 182, 184, 36, 30, glass='sky')
    door(cv, 130, 48, 64, 'blue_dark', knob='gold')
    cv.rect(128, BASE - 80, 52, 10, 2, fill='red', stroke='ink', sw=1.4)  # the door curtain
    return cv


def b5_flower_shop():
    cv = Sprite('building_05', W, H)
    x0, x1 = 80, 240
    footing(cv, x0, x1)
    wall(cv, x0, x1, 130, BASE - 12, 'pink_light')
    gable_roof(cv, x0, x1, 132, 46, 'pink_dark')
    sign(cv, 160, 138, 110, 28, 'white', rim='pink_dark')
    for dx in (-26, 0, 26):
        motifs.plum_blossom(cv, T().translate(160 + dx, 152).scale(7), fill='red' if dx else 'pink', center='yellow')
    awning(cv, x0 + 2, x1 - 2, 172, 'pink', 'white')
    window(cv, 92, 210, 60, 46, frame='white', glass='sky')
    door(cv, 170, 46, 72, 'green', glass='sky')
    for x, fl in ((64, 'red'), (100, 'yellow'), (138, 'violet'), (256, 'pink')):
        pot_plant(cv, x, fl)
    return cv


def b6_market():
    cv = Sprite('building_06', W, H)
    footing(cv, 30, 290, 'tan')
    # gate
    for x in (36, 274):
        cv.rect(x, 110, 14, BASE - 122, 1, fill='red', stroke='ink', sw=1.8)
    cv.rect(24, 92, 276, 24, 4, fill='red_dark', stroke='ink', sw=2)
    cv.rect(30, 96, 264, 16, 3, fill='gold', stroke='ink', sw=1.2)
    tile_roof(cv, 40, 280, 92, 30, over=12, lift=8)
    # three stalls under striped awnings
    for i, (a, b, goods) in enumerate((('red', 'white', ('orange', 'red', 'yellow')),
                                       ('green', 'white', ('green_light', 'green', 'olive')),
                                       ('blue', 'white', ('tan', 'brown', 'pink')))):
        sx = 60 + i * 70
        cv.rect(sx + 4, 164, 58, BASE - 176, 1, fill='tan', stroke='ink', sw=1.6)
        awning(cv, sx, sx + 66, 146, a, b, depth=18)
        cv.rect(sx, 222, 66, 14, 2, fill='brown', stroke='ink', sw=1.6)
        for k in range(4):
            cv.circle(sx + 10 + k * 15, 216, 7, fill=goods[k % 3], stroke='ink', sw=1.1)
        cv.rect(sx + 6, 236, 54, BASE - 248, 1, fill='brown_dark', stroke='ink', sw=1.2)
    for x in (36 + 7, 274 + 7):
        lantern(cv, x + (22 if x < 100 else -22), 124)
    return cv


def b7_hanok_inn():
    cv = Sprite('building_07', W, H)
    x0, x1 = 64, 256
    footing(cv, x0, x1, 'tan')
    wall(cv, x0, x1, 196, BASE - 12, 'cream')
    posts(cv, (x0 + 6, 112, 160, 208, x1 - 6), 196)
    door(cv, 138, 44, 66, 'brown')
    window(cv, 78, 212, 26, 40, lattice=True, glass='white')
    window(cv, 216, 212, 26, 40, lattice=True, glass='white')
    tile_roof(cv, x0, x1, 198, 34, lift=12)
    # upper floor
    wall(cv, 96, 224, 112, 170, 'cream')
    posts(cv, (), 0)
    for x in (106, 146, 186):
        window(cv, x, 122, 30, 36, lattice=True, glass='white')
    cv.rect(88, 166, 144, 8, 2, fill='brown', stroke='ink', sw=1.6)  # balcony rail
    tile_roof(cv, 96, 224, 114, 42)
    sign(cv, 160, 176, 64, 18, 'brown_dark', rim='gold')
    lantern(cv, x0 + 14, 206)
    lantern(cv, x1 - 14, 206)
    return cv


def b8_bank():
    cv = Sprite('building_08', W, H)
    x0, x1 = 60, 260
    cv.rect(x0 - 10, BASE - 22, x1 - x0 + 20, 10, 2, fill='grey_light', stroke='ink', sw=2)
    footing(cv, x0, x1, 'grey_light')
    wall(cv, x0 + 6, x1 - 6, 136, BASE - 22, 'cream')
    # pediment and entablature
    cv.rect(x0 - 6, 124, x1 - x0 + 12, 16, 2, fill='grey_light', stroke='ink', sw=2)
    cv.path(poly([(x0 - 10, 124), (160, 70), (x1 + 10, 124)]), fill='cream', stroke='ink', sw=2)
    cv.path(poly([(x0 + 14, 118), (160, 82), (x1 - 14, 118)]), fill='grey_light', stroke='ink', sw=1.4)
    coin(cv, 160, 104, 14, sw=1.4)
    # columns
    for x in (80, 120, 200, 240):
        cv.rect(x - 9, 140, 18, BASE - 162, 1, fill='white', stroke='ink', sw=1.8)
        cv.path([('M', x - 3, 146), ('L', x - 3, BASE - 28), ('M', x + 3, 146), ('L', x + 3, BASE - 28)], stroke='grey_light',
                sw=1.2)
        cv.rect(x - 12, 138, 24, 6, 1, fill='grey_light', stroke='ink', sw=1.4)
    cv.rect(140, 168, 40, BASE - 190, 2, fill='gold_dark', stroke='ink', sw=2)
    cv.path([('M', 160, 168), ('L', 160, BASE - 22)], stroke='ink', sw=1.4)
    for x in (146, 166):
        cv.circle(x + 4, 216, 2, fill='gold', stroke='ink', sw=0.8)
    sign(cv, 160, 146, 64, 16, 'blue_dark', rim='gold')
    return cv


def b9_card_palace():
    cv = Sprite('building_09', W, H)
    x0, x1 = 48, 272
    cv.rect(x0 - 16, BASE - 24, x1 - x0 + 32, 12, 2, fill='grey_light', stroke='ink', sw=2)
    footing(cv, x0, x1, 'grey_light')
    wall(cv, x0, x1, 176, BASE - 24, 'cream')
    posts(cv, (x0 + 8, 96, 136, 184, 224, x1 - 8), 176, fill='red')
    for x in (100, 188):
        window(cv, x + 2, 196, 30, 46, lattice=True, glass='white', frame='red_dark')
    cv.rect(140, 190, 40, BASE - 214, 2, fill='red_dark', stroke='ink', sw=2)
    cv.path([('M', 160, 190), ('L', 160, BASE - 24)], stroke='gold', sw=1.6)
    tile_roof(cv, x0, x1, 180, 34, fill='slate', ridge='gold', lift=14)
    # upper hall
    wall(cv, 92, 228, 106, 150, 'cream')
    posts(cv, (), 0)
    for x in (98, 128, 158, 188, 218):
        cv.rect(x, 110, 10, 40, 1, fill='red', stroke='ink', sw=1.4)
    # cards hung between the pillars of the upper hall: a bright, a ribbon, a bright
    for k, (cx, col) in enumerate(((118, 'red'), (148, 'blue'), (178, 'red'), (208, 'blue'))):
        cv.rect(cx - 8, 114, 16, 26, 2.5, fill='cream', stroke='rim', sw=1.5)
        if k % 2 == 0:
            cv.circle(cx, 123, 4.5, fill=col)
        else:
            cv.rect(cx - 2.5, 118, 5, 16, 1, fill=col)
    tile_roof(cv, 92, 228, 108, 40, fill='slate', ridge='gold', lift=12)
    # a golden finial and flags
    cv.path(poly([(160, 30), (166, 58), (154, 58)]), fill='gold', stroke='ink', sw=1.6)
    cv.circle(160, 28, 6, fill='gold', stroke='ink', sw=1.4)
    for x, col in ((30, 'red'), (290, 'blue')):
        cv.path([('M', x, BASE - 12), ('L', x, 120)], stroke='brown_dark', sw=3)
        cv.path(poly([(x, 122), (x + (22 if x < 160 else -22), 132), (x, 142)]), fill=col, stroke='ink', sw=1.4)
    sign(cv, 160, 156, 72, 20, 'red_dark', rim='gold')
    star(cv, 160, 166, 6, fill='gold', sw=1)
    for (x, y, r) in ((60, 130, 9), (262, 100, 10), (150, 20, 7)):
        sparkle(cv, x, y, r)
    return cv


BUILDERS = (b0_soup_house, b1_corner_shop, b2_snack_bar, b3_tea_house, b4_bathhouse, b5_flower_shop, b6_market,
            b7_hanok_inn, b8_bank, b9_card_palace)


def all_sprites():
    return [('Velk/Buildings/' + fn().name, fn()) for fn in BUILDERS]
