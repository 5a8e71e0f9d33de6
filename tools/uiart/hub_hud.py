"""The hub's HUD and map pieces drawn by the hub code itself (not named by the tables): the top
bar's sections and currency icons, the rent button and bubble, the side buttons and their icons,
the play button, the profile panel, and the map's ground, empty plot, coin and sparkle."""

import math

from kit import Sprite, poly, star, star_pts, sparkle, coin
import hub_ui as U


def sized(cv, w, h):
    """The same drawing at another native size (the rasteriser scales the view box)."""
    cv.out = (w, h)
    return cv


def pill(name, w, h, face, rim, line, border):
    cv = Sprite(name, w, h, border=border)
    r = h / 2 - 2
    cv.rect(3, 6, w - 6, h - 7, r, fill='black', op=0.3)
    cv.rect(2, 2, w - 4, h - 6, r, fill=rim, stroke='ink', sw=2)
    cv.rect(7, 7, w - 14, h - 16, r - 5, fill=face, stroke=line, sw=1.5)
    cv.rect(w * 0.15, 4, w * 0.7, 3, 1.5, fill='white', op=0.3)
    return cv


def round_button(name, size, face, rim, dark):
    cv = Sprite(name, size, size)
    c = size / 2
    cv.circle(c, c + 4, c - 4, fill='black', op=0.3)
    cv.circle(c, c + 2, c - 5, fill=dark, stroke='ink', sw=2)
    cv.circle(c, c - 1, c - 6, fill=rim, stroke='ink', sw=2)
    cv.circle(c, c - 1, c - 16, fill=face, stroke='ink', sw=1.5)
    cv.ellipse(c - size * 0.12, c - size * 0.22, size * 0.16, size * 0.07, rot=-25, fill='white', op=0.35)
    return cv


def icon_canvas(name):
    return Sprite(name, 110, 110)


def side_icons():
    out = []
    out.append(_capsule_icon('icon_free_capsule', False))
    out.append(_capsule_icon('icon_free_capsule_off', True))
    cv = icon_canvas('icon_coin_gift')
    _gift(cv)
    out.append(cv)
    cv = icon_canvas('icon_invite')
    for (x, fill) in ((38, 'sky'), (72, 'pink')):
        cv.circle(x, 44, 16, fill=fill, stroke='ink', sw=2)
        cv.path([('M', x - 26, 96), ('Q', x - 26, 64, x, 64), ('Q', x + 26, 64, x + 26, 96), ('Z',)], fill=fill,
                stroke='ink', sw=2)
    cv.circle(86, 26, 14, fill='green', stroke='ink', sw=2)
    cv.path([('M', 79, 26), ('L', 93, 26), ('M', 86, 19), ('L', 86, 33)], stroke='white', sw=3.5)
    out.append(cv)
    cv = icon_canvas('icon_insurance')
    sh = [('M', 55, 10), ('C', 68, 18, 82, 20, 94, 20), ('C', 94, 64, 80, 90, 55, 102), ('C', 30, 90, 16, 64, 16, 20),
          ('C', 28, 20, 42, 18, 55, 10), ('Z',)]
    cv.path(sh, fill='blue', stroke='ink', sw=2.2)
    coin(cv, 55, 52, 20, sw=1.6)
    out.append(cv)
    cv = icon_canvas('icon_building')
    cv.rect(22, 46, 66, 52, 2, fill='cream', stroke='ink', sw=2)
    cv.path(poly([(12, 50), (55, 16), (98, 50)]), fill='red', stroke='ink', sw=2)
    cv.rect(46, 66, 18, 32, 2, fill='brown', stroke='ink', sw=1.6)
    cv.rect(28, 58, 12, 12, 1, fill='sky', stroke='ink', sw=1.4)
    cv.rect(70, 58, 12, 12, 1, fill='sky', stroke='ink', sw=1.4)
    out.append(cv)
    cv = icon_canvas('icon_shop')
    cv.path([('M', 20, 40), ('L', 90, 40), ('L', 84, 98), ('L', 26, 98), ('Z',)], fill='orange', stroke='ink', sw=2)
    cv.path([('M', 38, 44), ('Q', 38, 14, 55, 14), ('Q', 72, 14, 72, 44)], stroke='ink', sw=6)
    cv.path([('M', 38, 44), ('Q', 38, 14, 55, 14), ('Q', 72, 14, 72, 44)], stroke='gold', sw=3)
    coin(cv, 55, 70, 16, sw=1.4)
    out.append(cv)
    cv = icon_canvas('icon_settings')
    pts = star_pts(8, 42, 32, 55, 55, phase=-90 + 22.5 / 2)
    cv.path(poly(pts), fill='grey_light', stroke='ink', sw=2)
    cv.circle(55, 55, 26, fill='grey_light', stroke='ink', sw=1.5)
    cv.circle(55, 55, 12, fill='slate', stroke='ink', sw=2)
    out.append(cv)
    cv = icon_canvas('icon_remove_ads')
    cv.rect(16, 26, 78, 58, 8, fill='white', stroke='ink', sw=2)
    cv.path(poly([(46, 42), (46, 68), (68, 55)]), fill='slate')
    cv.circle(55, 55, 40, stroke='red', sw=8)
    cv.path([('M', 27, 27), ('L', 83, 83)], stroke='red', sw=8)
    out.append(cv)
    return out


def _capsule_icon(name, off):
    cv = icon_canvas(name)
    cx, cy, r = 55, 58, 40
    fill = 'grey' if off else 'green'
    top = 'grey_light' if off else 'sky'
    cv.path([('M', cx - r, cy), ('C', cx - r, cy + r * 1.33, cx + r, cy + r * 1.33, cx + r, cy), ('Z',)], fill=fill,
            stroke='ink', sw=2)
    cv.path([('M', cx - r, cy), ('C', cx - r, cy - r * 1.33, cx + r, cy - r * 1.33, cx + r, cy), ('Z',)], fill=top,
            stroke='ink', sw=2)
    if not off:
        coin(cv, cx - 10, cy - 12, 11, sw=1.1)
        coin(cv, cx + 12, cy - 16, 10, sw=1.1)
    cv.rect(cx - r - 2, cy - 5, 2 * r + 4, 10, 5, fill='slate' if off else 'green_dark', stroke='ink', sw=1.8)
    if not off:
        sparkle(cv, 96, 16, 9)
    return cv


def _gift(cv):
    cv.rect(22, 50, 66, 50, 5, fill='red', stroke='ink', sw=2)
    cv.rect(16, 38, 78, 16, 4, fill='red', stroke='ink', sw=2)
    cv.rect(49, 38, 12, 62, 1, fill='gold', stroke='ink', sw=1.4)
    cv.path([('M', 55, 38), ('C', 38, 12, 22, 26, 38, 36), ('Z',), ('M', 55, 38), ('C', 72, 12, 88, 26, 72, 36), ('Z',)],
            fill='gold', stroke='ink', sw=1.6)
    coin(cv, 86, 84, 14, sw=1.3)


def hud_sprites():
    out = []
    out.append(pill('top_section_bg', 360, 84, 'slate_dark', 'gold', 'gold_dark', (40, 40, 40, 40)))
    for fn in (U.icon_gold, U.icon_gem, U.icon_lightning):
        out.append(sized(fn(), 84, 84))
    cv = Sprite('plus_badge', 48, 48)
    cv.circle(24, 26, 20, fill='black', op=0.3)
    cv.circle(24, 24, 20, fill='green', stroke='ink', sw=2)
    cv.path([('M', 14, 24), ('L', 34, 24), ('M', 24, 14), ('L', 24, 34)], stroke='white', sw=5)
    out.append(cv)
    cv = round_button('earn_button', 200, 'cream', 'gold', 'gold_dark')
    coin(cv, 100, 88, 44, sw=2)
    out.append(cv)
    cv = Sprite('earn_ready', 150, 60)
    cv.rect(3, 6, 144, 52, 24, fill='black', op=0.3)
    cv.rect(2, 2, 146, 52, 24, fill='red', stroke='ink', sw=2)
    for k in range(3):
        coin(cv, 42 + k * 22, 36, 14, tilt=0.45, sw=1.2)
    cv.path([('M', 96, 46), ('L', 96, 18), ('Q', 96, 12, 102, 12), ('Q', 108, 12, 108, 18), ('L', 108, 30),
             ('L', 124, 32), ('Q', 132, 34, 130, 44), ('L', 126, 52), ('L', 100, 52), ('Z',)], fill='cream', stroke='ink',
            sw=1.8)
    out.append(cv)
    cv = Sprite('rent_bubble', 220, 90, border=(34, 40, 34, 34))
    bub = [('M', 24, 6), ('L', 196, 6), ('Q', 214, 6, 214, 24), ('L', 214, 54), ('Q', 214, 72, 196, 72), ('L', 122, 72),
           ('L', 110, 86), ('L', 98, 72), ('L', 24, 72), ('Q', 6, 72, 6, 54), ('L', 6, 24), ('Q', 6, 6, 24, 6), ('Z',)]
    cv.path(bub, fill='cream', stroke='ink', sw=2.2)
    cv.rect(12, 10, 196, 4, 2, fill='white', op=0.6)
    out.append(cv)
    out.append(round_button('side_button', 180, 'cream', 'tan', 'brown'))
    out += side_icons()
    cv = Sprite('noti_dot', 40, 40)
    cv.circle(20, 21, 16, fill='black', op=0.3)
    cv.circle(20, 20, 16, fill='red', stroke='white', sw=3)
    cv.circle(20, 20, 17.5, stroke='ink', sw=1)
    out.append(cv)
    # The first-run tutorials' pointer: a fat gold arrow pointing down, with its shadow and a shine.
    cv = Sprite('tutorial_arrow', 96, 112)
    shaft = [('M', 30, 14), ('Q', 30, 6, 48, 6), ('Q', 66, 6, 66, 14), ('L', 66, 52), ('L', 88, 52),
             ('L', 48, 104), ('L', 8, 52), ('L', 30, 52), ('Z',)]
    cv.path([(c[0],) + tuple(v + (4 if k % 2 else 0) for k, v in enumerate(c[1:])) for c in shaft], fill='black',
            op=0.3)
    cv.path(shaft, fill='gold', stroke='ink', sw=2.6)
    cv.path([('M', 38, 18), ('Q', 38, 14, 48, 14), ('Q', 58, 14, 58, 18), ('L', 58, 40), ('L', 38, 40), ('Z',)],
            fill='white', op=0.45)
    out.append(cv)
    cv = Sprite('play_button', 420, 160, border=(70, 70, 70, 70))
    cv.rect(4, 20, 412, 136, 60, fill='red_dark', stroke='ink', sw=2.4)
    cv.rect(4, 6, 412, 136, 60, fill='red', stroke='ink', sw=2.4)
    cv.rect(14, 16, 392, 116, 52, stroke='gold', sw=3)
    cv.rect(60, 22, 300, 26, 13, fill='white', op=0.3)
    out.append(cv)
    out.append(pill('profile_panel', 420, 130, 'cream', 'brown', 'brown_dark', (60, 60, 60, 60)))
    cv = Sprite('profile_frame', 120, 120)
    cv.circle(60, 60, 56, stroke='ink', sw=12)
    cv.circle(60, 60, 56, stroke='gold', sw=8)
    cv.circle(60, 60, 56, stroke='yellow', sw=2, op=0.8)
    for a in range(0, 360, 90):
        x, y = 60 + 56 * math.cos(math.radians(a - 45)), 60 + 56 * math.sin(math.radians(a - 45))
        star(cv, x, y, 7, fill='red', sw=1.2, inner=0.5)
    out.append(cv)
    return [('Velk/Hud/' + cv.name, cv) for cv in out]


def map_sprites():
    out = []
    cv = Sprite('coin', 48, 48)
    coin(cv, 24, 24, 21, sw=1.6)
    out.append(cv)
    cv = Sprite('buy_sparkle', 48, 48)
    sparkle(cv, 24, 24, 22, fill='yellow')
    sparkle(cv, 24, 24, 12, fill='white')
    out.append(cv)
    cv = Sprite('plot_empty', 300, 140)
    cv.ellipse(150, 76, 140, 56, fill='tan', stroke='brown', sw=2)
    cv.ellipse(150, 72, 120, 44, fill='brown', op=0.25)
    for k in range(9):  # a low fence along the back
        x = 40 + k * 27.5
        cv.rect(x - 3, 20 + abs(k - 4) * 3, 6, 26, 2, fill='cream', stroke='ink', sw=1.4)
    cv.path([('M', 36, 32 + 12), ('Q', 150, 14, 264, 32 + 12)], stroke='ink', sw=5)
    cv.path([('M', 36, 32 + 12), ('Q', 150, 14, 264, 32 + 12)], stroke='cream', sw=2.5)
    for (x, y) in ((90, 90), (200, 100), (160, 80), (230, 76), (60, 70)):
        cv.ellipse(x, y, 6, 3, fill='brown_dark', op=0.5)
    out.append(cv)
    shadow = U.building_shadow()
    out.append(shadow)
    out.append(ground())
    return [('Velk/Map/' + cv.name, cv) for cv in out]


def ground():
    """The district's ground: grass, a road through the middle with two rows of plots along it,
    a lane at the bottom, trees and flower beds at the edges."""
    w, h = 2400, 1400
    cv = Sprite('map_ground', w, h)
    cv.rect(0, 0, w, h, 0, fill='green_light')
    for (x, y, rx, ry) in ((300, 200, 260, 90), (1900, 180, 300, 100), (1200, 1300, 500, 80), (200, 1200, 200, 70)):
        cv.ellipse(x, y, rx, ry, fill='olive', op=0.35)
    # road
    cv.rect(0, 640, w, 150, 0, fill='grey', stroke='ink', sw=3)
    dash = []
    for x in range(40, w, 160):
        dash += [('M', x, 715), ('L', x + 80, 715)]
    cv.path(dash, stroke='white', sw=8, op=0.8)
    cv.rect(0, 616, w, 24, 0, fill='grey_light', stroke='ink', sw=2)
    cv.rect(0, 790, w, 24, 0, fill='grey_light', stroke='ink', sw=2)
    # lane
    cv.rect(0, 1230, w, 70, 0, fill='tan', stroke='brown', sw=2)
    # plots: five on each side of the road
    for row, y in ((0, 330), (1, 860)):
        for k in range(5):
            x = 240 + k * 480
            cv.ellipse(x, y + 130, 190, 70, fill='tan', op=0.5)
    # trees
    for k, (x, y) in enumerate(((80, 120), (1180, 90), (2320, 300), (60, 560), (2340, 1040), (1180, 1140), (700, 1160),
                                (1700, 1170), (520, 80), (1780, 60))):
        cv.ellipse(x, y + 50, 60, 16, fill='black', op=0.2)
        cv.rect(x - 10, y, 20, 50, 4, fill='brown', stroke='ink', sw=2)
        for (dx, dy, r) in ((-30, -10, 40), (30, -10, 40), (0, -40, 46)):
            cv.circle(x + dx, y + dy, r, fill='green', stroke='ink', sw=2)
        cv.circle(x - 10, y - 50, 14, fill='green_light', op=0.6)
    return cv
