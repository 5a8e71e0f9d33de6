import math

from svgkit import T, ID
import motifs as m
from motifs import new_card, finish_card, sky, brush, leaf, abs_sw


# ================================================================ month 0: pine and crane

def pine_ground(cv, y=146, fill='green_light'):
    cv.path([('M', 0, y + 4), ('C', 25, y - 8, 70, y - 6, 100, y + 2), ('L', 100, 160), ('L', 0, 160), ('Z',)],
            fill=fill, stroke='ink', sw=m.OUTLINE)


def crane(cv):
    # legs
    cv.path([('M', 60, 126), ('L', 57, 150), ('L', 52, 152), ('M', 57, 150), ('L', 60, 153)],
            stroke='ink', sw=1.8)
    cv.path([('M', 68, 126), ('L', 73, 138), ('L', 66, 141)], stroke='ink', sw=1.8)
    # tail plumes (black), drooping behind
    for ang, sc in ((108, 27), (126, 28), (146, 24)):
        leaf(cv, T().translate(72, 118).rotate(ang).scale(sc), fill='black', vein=None, w=0.28)
    # body
    cv.path([('M', 44, 106), ('C', 46, 94, 66, 90, 78, 100), ('C', 86, 108, 84, 122, 76, 126),
             ('C', 66, 132, 52, 130, 46, 120), ('C', 44, 116, 43, 110, 44, 106), ('Z',)],
            fill='white', stroke='ink', sw=m.OUTLINE)
    # wing lines
    cv.path([('M', 56, 104), ('C', 64, 102, 72, 106, 78, 114), ('M', 58, 112), ('C', 64, 112, 70, 116, 74, 121)],
            stroke='grey', sw=0.9)
    # neck (black) and head
    brush(cv, [(49, 104), (42, 90), (40, 76), (43, 66)], 7.5, 4.4, fill='black')
    cv.ellipse(42.5, 62.5, 5.4, 4.4, rot=-10, fill='white', stroke='ink', sw=m.OUTLINE)
    cv.circle(43.5, 59.2, 2.6, fill='red')
    cv.path([('M', 38.5, 61), ('L', 24, 66.5), ('L', 38.5, 64.5), ('Z',)], fill='olive', stroke='ink', sw=0.7)
    cv.circle(41.2, 62.2, 1.0, fill='ink')


def card_00_0():
    cv = new_card('card_00_0')
    cv.circle(62, 44, 25, fill='red', stroke='ink', sw=m.OUTLINE)
    m.pine_branch(cv, [(2, 158), (12, 140), (24, 126), (36, 120)],
                  [(0.2, 15, -20), (0.6, 16, -5), (1.0, 13, 15)], w0=8, w1=2.5)
    m.pine_branch(cv, [(3, 124), (10, 108), (14, 90)], [(0.5, 13, -25), (1.0, 14, -10)], w0=5, w1=2)
    crane(cv)
    finish_card(cv)
    m.bright_mark(cv)
    return cv


def card_00_1():
    cv = new_card('card_00_1')
    m.pine_branch(cv, [(2, 30), (20, 34), (44, 28), (70, 32), (98, 22)],
                  [(0.1, 15, -10), (0.38, 16, 0), (0.66, 15, 10), (0.94, 14, -5)], w0=7, w1=3)
    m.ribbon(cv, T().translate(52, 38).rotate(-7), 'red', marks=[0, 1, 2])
    m.pine_branch(cv, [(2, 150), (18, 140), (38, 134)], [(0.4, 16, -15), (1.0, 14, 10)], w0=7, w1=2.5)
    m.pine_branch(cv, [(98, 148), (82, 138), (68, 132)], [(0.4, 16, 15), (1.0, 13, -10)], w0=7, w1=2.5)
    finish_card(cv)
    return cv


def card_00_2():
    cv = new_card('card_00_2')
    pine_ground(cv, 140)
    m.pine_branch(cv, [(34, 152), (40, 120), (34, 96), (48, 70), (62, 44)],
                  [(0.26, 19, -25), (0.5, 20, 15), (0.74, 18, -15), (1.0, 18, 5)], w0=10, w1=3)
    m.pine_branch(cv, [(42, 106), (62, 98), (82, 102)], [(0.6, 16, 10), (1.0, 17, 20)], w0=5, w1=2)
    finish_card(cv)
    return cv


def card_00_3():
    cv = new_card('card_00_3')
    pine_ground(cv, 144, fill='olive')
    m.pine_branch(cv, [(66, 154), (60, 124), (66, 98), (54, 72), (40, 46)],
                  [(0.28, 19, 20), (0.52, 20, -15), (0.76, 18, 10), (1.0, 18, -5)], w0=10, w1=3)
    m.pine_branch(cv, [(60, 114), (40, 108), (20, 114)], [(0.6, 16, -10), (1.0, 17, -20)], w0=5, w1=2)
    finish_card(cv)
    return cv


# ================================================================ month 1: plum and bush warbler

def warbler(cv, t):
    """A bush warbler perched with its feet at the origin, facing left, about 34 wide."""
    sw = abs_sw(t, m.OUTLINE)
    cv.path([('M', 6, -6), ('L', 22, 2), ('L', 20, 5), ('L', 4, -2), ('Z',)], t, fill='green', stroke='ink', sw=sw)
    cv.ellipse(0, -8, 12, 7.8, t, rot=-12, fill='olive', stroke='ink', sw=sw)
    cv.path([('M', -8, -4), ('C', -4, 0, 4, 0, 8, -3), ('C', 2, -6, -4, -6, -8, -4), ('Z',)], t, fill='yellow')
    cv.path([('M', -2, -12), ('C', 4, -15, 12, -12, 15, -5), ('C', 8, -6, 2, -7, -2, -12), ('Z',)], t,
            fill='green', stroke='ink', sw=sw)
    cv.circle(-10, -15, 6.4, t, fill='olive', stroke='ink', sw=sw)
    cv.path([('M', -15.5, -17), ('L', -21.5, -14.5), ('L', -15.5, -13.5), ('Z',)], t, fill='ink')
    cv.circle(-11.5, -16.2, 1.9, t, fill='white')
    cv.circle(-11.8, -16.2, 1.1, t, fill='ink')
    cv.path([('M', -2, -1), ('L', -2, 1.5), ('M', 2, -1), ('L', 2.5, 1.5)], t, stroke='ink', sw=abs_sw(t, 1.2))


def card_01_0():
    cv = new_card('card_01_0')
    m.plum_branch(cv, [(4, 154), (20, 130), (30, 134), (52, 100), (60, 104), (80, 76), (96, 70)],
                  [(0.1, 7.5, 'f'), (0.3, 8, 'f'), (0.55, 7.5, 'f'), (0.7, 4, 'b'), (0.86, 7.5, 'f'), (1.0, 4, 'b')],
                  w0=7, w1=2.2)
    m.plum_branch(cv, [(52, 100), (42, 76), (48, 58), (40, 36)],
                  [(0.25, 7.5, 'f'), (0.5, 4, 'b'), (0.72, 7.5, 'f'), (1.0, 7, 'f')], w0=4.5, w1=1.5)
    m.plum_branch(cv, [(80, 76), (82, 52), (90, 40)], [(0.5, 7, 'f'), (1.0, 3.5, 'b')], w0=3, w1=1.2)
    warbler(cv, T().translate(66, 92).scale(1.1))
    finish_card(cv)
    return cv


def card_01_1():
    cv = new_card('card_01_1')
    m.plum_branch(cv, [(3, 44), (22, 36), (40, 40), (60, 28), (78, 32), (97, 18)],
                  [(0.08, 7.5, 'f'), (0.25, 8, 'f'), (0.45, 4, 'b'), (0.62, 8, 'f'), (0.8, 7.5, 'f'),
                   (0.97, 4.5, 'b')], w0=6, w1=2.4)
    m.ribbon(cv, T().translate(46, 40).rotate(-6), 'red', marks=[0, 1, 2])
    m.plum_branch(cv, [(97, 150), (80, 132), (72, 136), (60, 118)],
                  [(0.2, 8, 'f'), (0.45, 7.5, 'f'), (0.7, 4, 'b'), (1.0, 7.5, 'f')], w0=6, w1=2)
    finish_card(cv)
    return cv


def card_01_2():
    cv = new_card('card_01_2')
    m.plum_branch(cv, [(96, 156), (76, 128), (66, 132), (50, 98), (40, 100), (26, 64), (12, 48)],
                  [(0.08, 8, 'f'), (0.25, 8.5, 'f'), (0.4, 4, 'b'), (0.55, 8.5, 'f'), (0.7, 8, 'f'),
                   (0.86, 8, 'f'), (1.0, 4.5, 'b')], w0=8, w1=2.4)
    m.plum_branch(cv, [(50, 98), (66, 72), (62, 50), (72, 30)],
                  [(0.3, 8, 'f'), (0.6, 7.5, 'f'), (0.8, 4, 'b'), (1.0, 7.5, 'f')], w0=4.5, w1=1.5)
    m.plum_branch(cv, [(26, 64), (40, 44), (36, 24)], [(0.45, 7.5, 'f'), (1.0, 7, 'f')], w0=3, w1=1.2)
    m.plum_branch(cv, [(76, 128), (88, 106), (86, 90)], [(0.5, 7.5, 'f'), (1.0, 4, 'b')], w0=3.5, w1=1.2)
    finish_card(cv)
    return cv


def card_01_3():
    cv = new_card('card_01_3')
    m.plum_branch(cv, [(4, 100), (26, 86), (34, 90), (54, 64), (64, 66), (80, 38), (90, 20)],
                  [(0.12, 8, 'f'), (0.3, 8.5, 'f'), (0.5, 4, 'b'), (0.64, 8.5, 'f'), (0.82, 8, 'f'),
                   (1.0, 4.5, 'b')], w0=7, w1=2)
    m.plum_branch(cv, [(54, 64), (44, 42), (50, 22)], [(0.5, 7.5, 'f'), (1.0, 7, 'f')], w0=3, w1=1.2)
    m.plum_branch(cv, [(4, 146), (24, 134), (30, 138), (48, 120), (62, 124), (76, 108)],
                  [(0.22, 8, 'f'), (0.42, 4, 'b'), (0.6, 8, 'f'), (0.8, 7.5, 'f'), (1.0, 4.5, 'b')], w0=5.5, w1=1.8)
    finish_card(cv)
    return cv


# ================================================================ month 2: cherry and curtain

CLOUD_TOP = ([(14, 28, 14), (34, 20, 15), (58, 22, 15), (80, 26, 15), (24, 46, 13), (48, 42, 14),
              (72, 46, 14), (90, 44, 10)],
             [(14, 26, 6.5, True), (34, 18, 7, False), (58, 20, 7, True), (80, 24, 6.5, False),
              (24, 44, 6.5, False), (46, 40, 7, True), (70, 44, 6.5, True), (90, 42, 5, False),
              (24, 12, 5, True), (68, 10, 5, True), (88, 12, 5, True)])


def curtain(cv):
    # panels
    x0, x1, top, bottom = 2.6, 97.4, 98, 150
    n = 4
    w = (x1 - x0) / n
    for i in range(n):
        xa = x0 + i * w
        fill = 'red' if i % 2 == 0 else 'white'
        cmds = [('M', xa, top), ('L', xa + w, top), ('L', xa + w, bottom - 3),
                ('Q', xa + w * 0.5, bottom + 4, xa, bottom - 3), ('Z',)]
        cv.path(cmds, fill=fill, stroke='ink', sw=m.OUTLINE)
        # folds
        cv.path([('M', xa + w * 0.33, top + 3), ('L', xa + w * 0.33, bottom - 2), ('M', xa + w * 0.66, top + 3),
                 ('L', xa + w * 0.66, bottom - 2)], stroke='red_dark' if i % 2 == 0 else 'grey_light', sw=0.7)
        # crest: a cherry flower in a ring
        cx, cy = xa + w / 2, top + 24
        cv.circle(cx, cy, 7.5, fill='white' if i % 2 == 0 else 'red', stroke='ink', sw=m.OUTLINE)
        m.cherry_blossom(cv, T().translate(cx, cy).scale(5.6), fill='red' if i % 2 == 0 else 'white',
                         center='gold')
    # band along the top and the rail
    cv.rect(x0, top - 1, x1 - x0, 7, fill='black')
    cv.rect(x0, 92, x1 - x0, 5, 1.5, fill='brown', stroke='ink', sw=m.OUTLINE)
    for x in (14, 50, 86):
        cv.path([('M', x, 97), ('L', x, 104)], stroke='gold', sw=1.6)


def card_02_0():
    cv = new_card('card_02_0')
    blob, blossoms = CLOUD_TOP
    m.cherry_cloud(cv, ID, blossoms + [(48, 70, 6, True), (76, 72, 6, False)],
                   blob + [(36, 66, 12), (60, 68, 13), (82, 70, 11), (14, 70, 10)])
    curtain(cv)
    finish_card(cv)
    m.bright_mark(cv)
    return cv


def card_02_1():
    cv = new_card('card_02_1')
    blob, blossoms = CLOUD_TOP
    m.cherry_cloud(cv, ID, blossoms, blob)
    brush(cv, [(97, 60), (70, 54), (40, 52), (3, 58)], 3, 1.2, fill='brown_dark')
    m.ribbon(cv, T().translate(52, 54).rotate(-5), 'red', marks=[3, 0, 2])
    m.cherry_cloud(cv, ID, [(14, 138, 6.5, True), (30, 146, 6, False), (84, 136, 6.5, False),
                            (72, 148, 6, True), (92, 150, 5, True)],
                   [(16, 140, 12), (32, 148, 11), (84, 140, 12), (70, 150, 10)])
    finish_card(cv)
    return cv


def card_02_2():
    cv = new_card('card_02_2')
    brush(cv, [(30, 156), (36, 120), (30, 92), (44, 60), (40, 36)], 8, 3, fill='brown_dark')
    brush(cv, [(34, 104), (60, 96), (84, 76)], 4, 1.5, fill='brown_dark')
    m.cherry_cloud(cv, ID, [(28, 30, 7, True), (50, 24, 7, False), (70, 34, 6.5, True), (40, 48, 6.5, False),
                            (60, 58, 7, True), (82, 66, 6.5, False), (76, 86, 6.5, True), (88, 48, 5, True),
                            (18, 52, 5.5, True)],
                   [(30, 32, 14), (52, 28, 15), (74, 38, 14), (44, 52, 13), (64, 60, 13), (84, 68, 12),
                    (78, 88, 11), (18, 54, 10)])
    m.cherry_cloud(cv, ID, [(70, 132, 6, True), (84, 142, 6.5, False), (60, 148, 5.5, True)],
                   [(72, 136, 11), (86, 144, 11), (60, 150, 9)])
    finish_card(cv)
    return cv


def card_02_3():
    cv = new_card('card_02_3')
    brush(cv, [(72, 156), (66, 124), (72, 96), (58, 68), (62, 44)], 8, 3, fill='brown_dark')
    brush(cv, [(66, 108), (42, 100), (18, 82)], 4, 1.5, fill='brown_dark')
    m.cherry_cloud(cv, ID, [(72, 30, 7, False), (50, 26, 7, True), (30, 36, 6.5, False), (60, 50, 6.5, True),
                            (40, 60, 7, False), (20, 68, 6.5, True), (24, 88, 6.5, False), (84, 50, 5.5, True)],
                   [(70, 32, 14), (48, 30, 15), (28, 40, 14), (58, 54, 13), (38, 62, 13), (18, 70, 12),
                    (24, 90, 11), (84, 54, 10)])
    m.cherry_cloud(cv, ID, [(24, 136, 6, False), (14, 146, 5.5, True), (38, 146, 6, True)],
                   [(24, 138, 11), (14, 148, 9), (38, 148, 10)])
    finish_card(cv)
    return cv


# ================================================================ month 3: black wisteria and cuckoo

def strands(cv, anchors, t=ID, n=8):
    brush(cv, [(3, 8), (40, 12), (70, 7), (97, 10)], 3.6, 2.8, fill='black', t=t)
    for (x, y, ln, sway) in anchors:
        pts = [(x, y), (x + sway * 0.4, y + ln * 0.35), (x + sway, y + ln * 0.7), (x + sway * 0.7, y + ln)]
        m.wisteria_strand(cv, pts, t, n=max(4, int(ln / 10)))


def cuckoo(cv, t):
    """A cuckoo flying up to the left; origin at its body, about 44 across."""
    sw = abs_sw(t, m.OUTLINE)
    # far wing
    cv.path([('M', 2, -2), ('C', 6, -16, 14, -24, 24, -28), ('C', 20, -18, 16, -8, 8, 2), ('Z',)], t,
            fill='slate', stroke='ink', sw=sw)
    # tail
    cv.path([('M', 8, 4), ('L', 24, 14), ('L', 22, 18), ('L', 5, 8), ('Z',)], t, fill='black', stroke='ink', sw=sw)
    # body
    cv.path([('M', -14, -6), ('C', -8, -10, 6, -6, 10, 2), ('C', 6, 8, -6, 8, -12, 2), ('Z',)], t,
            fill='slate_dark', stroke='ink', sw=sw)
    cv.path([('M', -10, 2), ('C', -4, 6, 4, 6, 8, 3), ('C', 2, 3, -4, 2, -10, 2), ('Z',)], t, fill='grey_light')
    cv.path([('M', -6, 4.5), ('L', -4, 3), ('M', -1, 5), ('L', 1, 3.5), ('M', 4, 4.5), ('L', 5.5, 3)], t,
            stroke='ink', sw=abs_sw(t, 0.5))
    # near wing
    cv.path([('M', -4, -4), ('C', -4, -18, 2, -28, 10, -34), ('C', 12, -22, 10, -10, 4, -2), ('Z',)], t,
            fill='black', stroke='ink', sw=sw)
    cv.path([('M', -1, -8), ('L', 7, -28), ('M', 2, -6), ('L', 9, -20)], t, stroke='slate', sw=abs_sw(t, 0.7))
    # head
    cv.circle(-14, -7, 4.6, t, fill='slate_dark', stroke='ink', sw=sw)
    cv.path([('M', -18, -8.5), ('L', -23, -8), ('L', -18, -6), ('Z',)], t, fill='gold')
    cv.circle(-15, -8, 1.4, t, fill='gold')
    cv.circle(-15.1, -8, 0.7, t, fill='ink')


def card_03_0():
    cv = new_card('card_03_0')
    # crescent moon
    cv.path([('M', 30, 26), ('C', 12, 30, 12, 56, 32, 60), ('C', 21, 51, 21, 34, 30, 26), ('Z',)],
            fill='yellow', stroke='ink', sw=m.OUTLINE)
    strands(cv, [(58, 10, 64, -6), (76, 9, 90, -4), (92, 10, 56, 2), (42, 12, 40, 4)])
    cuckoo(cv, T().translate(40, 116).scale(1.25))
    finish_card(cv)
    return cv


def card_03_1():
    cv = new_card('card_03_1')
    strands(cv, [(12, 10, 70, 6), (26, 11, 110, 2), (74, 8, 120, -4), (90, 9, 70, -2)])
    m.ribbon(cv, T().translate(50, 30).rotate(-4), 'plain')
    finish_card(cv)
    return cv


def card_03_2():
    cv = new_card('card_03_2')
    strands(cv, [(12, 10, 96, 8), (32, 11, 134, 2), (52, 11, 84, -4), (72, 8, 140, 4), (90, 9, 104, -2)], n=8)
    finish_card(cv)
    return cv


def card_03_3():
    cv = new_card('card_03_3')
    strands(cv, [(12, 10, 124, 6), (30, 11, 80, -2), (50, 11, 140, 2), (70, 8, 100, -4), (88, 9, 130, 2)], n=8)
    finish_card(cv)
    return cv


# ================================================================ month 4: iris and bridge

def iris_clump(cv, t, flowers, leaves):
    for pts, w in leaves:
        m.iris_leaf(cv, pts, w, t)
    for (x, y, s, ang) in flowers:
        brush(cv, [(x, y + 2), (x + 0.5, y + 18)], 1.8, 1.8, fill='green', t=t)
        m.iris_flower(cv, t.translate(x, y).rotate(ang).scale(s * 1.3))


def bridge(cv):
    def plank(x0, y0, x1, y1):
        wd, th = 8, 3.2
        for px, py in ((x0 + 3, y0 + wd + th - 1), (x1 - 6, y1 + wd + th - 1)):
            cv.rect(px, py, 3.4, 6, 0.8, fill='brown_dark', stroke='ink', sw=0.6)
        cv.path([('M', x0, y0 + wd), ('L', x1, y1 + wd), ('L', x1, y1 + wd + th), ('L', x0, y0 + wd + th), ('Z',)],
                fill='brown', stroke='ink', sw=m.OUTLINE)
        cv.path([('M', x0, y0), ('L', x1, y1), ('L', x1, y1 + wd), ('L', x0, y0 + wd), ('Z',)],
                fill='tan', stroke='ink', sw=m.OUTLINE)
        cmds = []
        n = 7
        for i in range(1, n):
            u = i / n
            x = x0 + (x1 - x0) * u
            y = y0 + (y1 - y0) * u
            cmds += [('M', x, y + 0.6), ('L', x, y + wd - 0.6)]
        cv.path(cmds, stroke='brown', sw=0.7)
    water(cv, (100, 108, 116, 124))
    plank(3, 96, 56, 80)
    plank(50, 82, 97, 104)


def card_04_0():
    cv = new_card('card_04_0')
    iris_clump(cv, ID, [(26, 42, 11, 0), (50, 30, 10, 10), (78, 50, 9, 12)],
               [([(18, 92), (20, 64), (14, 40)], 5), ([(30, 90), (36, 60), (44, 40)], 4.5),
                ([(62, 86), (70, 64), (84, 52)], 4.5), ([(42, 88), (48, 66), (56, 48)], 4)])
    bridge(cv)
    iris_clump(cv, ID, [(72, 126, 11, -8), (28, 128, 10, 6)],
               [([(60, 158), (62, 132), (56, 112)], 5), ([(76, 158), (82, 134), (90, 118)], 5),
                ([(20, 158), (22, 140), (12, 120)], 5), ([(38, 158), (42, 142), (48, 126)], 4.5)])
    finish_card(cv)
    return cv


def card_04_1():
    cv = new_card('card_04_1')
    iris_clump(cv, ID, [(20, 72, 11, -6), (80, 60, 11, 8)],
               [([(14, 158), (18, 120), (10, 88)], 5.5), ([(26, 158), (28, 118), (36, 90)], 5),
                ([(78, 158), (82, 110), (74, 78)], 5.5), ([(88, 158), (90, 116), (96, 84)], 5),
                ([(66, 158), (64, 126), (56, 104)], 4.5)])
    m.ribbon(cv, T().translate(48, 26).rotate(-4), 'plain')
    finish_card(cv)
    return cv


def card_04_2():
    cv = new_card('card_04_2')
    iris_clump(cv, ID, [(30, 44, 12, -5), (62, 30, 11.5, 6), (82, 74, 10, 10), (16, 96, 9.5, -8)],
               [([(30, 158), (34, 100), (24, 68)], 6), ([(44, 158), (48, 96), (58, 58)], 5.5),
                ([(56, 158), (58, 110), (70, 90)], 5), ([(18, 158), (14, 128), (6, 112)], 5),
                ([(70, 158), (76, 126), (90, 110)], 5), ([(86, 158), (88, 130), (96, 118)], 4.5),
                ([(38, 158), (36, 128), (30, 108)], 4.5)])
    finish_card(cv)
    return cv


def card_04_3():
    cv = new_card('card_04_3')
    iris_clump(cv, ID, [(70, 46, 12, 5), (38, 34, 11.5, -6), (18, 80, 10, -10), (84, 96, 9.5, 8)],
               [([(70, 158), (66, 100), (76, 68)], 6), ([(56, 158), (52, 96), (42, 58)], 5.5),
                ([(44, 158), (42, 110), (30, 90)], 5), ([(82, 158), (86, 128), (94, 112)], 5),
                ([(30, 158), (24, 126), (10, 108)], 5), ([(14, 158), (12, 134), (4, 122)], 4.5),
                ([(62, 158), (64, 128), (70, 110)], 4.5)])
    finish_card(cv)
    return cv


# ================================================================ month 5: peony and butterflies

def butterfly(cv, t, wing='violet', spot='yellow', hind='purple'):
    """A butterfly seen from above, body along the y axis, wingspan about 2."""
    sw = abs_sw(t, m.OUTLINE)
    for side in (-1, 1):
        st = t.scale(side, 1)
        cv.path([('M', 0.05, -0.15), ('C', 0.5, -0.9, 1.0, -0.8, 1.0, -0.5), ('C', 1.0, -0.2, 0.6, 0.05, 0.05, 0.05),
                 ('Z',)], st, fill=wing, stroke='ink', sw=sw)
        cv.path([('M', 0.05, 0.05), ('C', 0.6, 0.1, 0.8, 0.45, 0.6, 0.7), ('C', 0.4, 0.85, 0.15, 0.6, 0.05, 0.3),
                 ('Z',)], st, fill=hind, stroke='ink', sw=sw)
        cv.circle(0.62, -0.48, 0.14, st, fill=spot)
        cv.circle(0.4, 0.4, 0.1, st, fill=spot)
    cv.ellipse(0, 0, 0.09, 0.5, t, fill='ink')
    cv.path([('M', 0, -0.45), ('Q', -0.1, -0.75, -0.3, -0.85), ('M', 0, -0.45), ('Q', 0.1, -0.75, 0.3, -0.85)], t,
            stroke='ink', sw=abs_sw(t, 0.6))


def peony_plant(cv, t, flowers, leaves, buds=()):
    for (x, y, s, ang) in leaves:
        m.peony_leaf(cv, t.translate(x, y).rotate(ang).scale(s))
    for (x, y, s) in buds:
        cv.ellipse(x, y, s * 0.7, s, t, fill='red', stroke='ink', sw=m.OUTLINE)
        leaf(cv, t.translate(x, y + s).rotate(200).scale(s), fill='green', vein=None)
    for (x, y, s) in flowers:
        m.peony_flower(cv, t.translate(x, y).scale(s))


def card_05_0():
    cv = new_card('card_05_0')
    peony_plant(cv, ID, [(50, 118, 23)],
                [(20, 150, 26, -50), (82, 152, 26, 50), (50, 156, 20, 0), (14, 108, 17, -80), (88, 110, 17, 80)])
    butterfly(cv, T().translate(32, 46).rotate(-20).scale(17))
    butterfly(cv, T().translate(70, 74).rotate(25).scale(14), wing='yellow', spot='red', hind='orange')
    finish_card(cv)
    return cv


def card_05_1():
    cv = new_card('card_05_1')
    peony_plant(cv, ID, [(64, 120, 22)],
                [(28, 152, 26, -45), (88, 154, 22, 40), (60, 156, 18, 0), (30, 110, 17, -70)], buds=[(24, 92, 7)])
    m.ribbon(cv, T().translate(34, 18).rotate(-5), 'blue', marks=[1, 3, 0])
    finish_card(cv)
    return cv


def card_05_2():
    cv = new_card('card_05_2')
    peony_plant(cv, ID, [(48, 72, 26)],
                [(18, 130, 30, -30), (80, 132, 30, 30), (50, 146, 26, 0), (12, 86, 19, -70), (88, 90, 19, 70)],
                buds=[(82, 34, 7)])
    finish_card(cv)
    return cv


def card_05_3():
    cv = new_card('card_05_3')
    peony_plant(cv, ID, [(54, 96, 24)],
                [(20, 152, 28, -35), (84, 152, 26, 35), (52, 156, 22, 0), (16, 102, 18, -75), (90, 102, 17, 75)],
                buds=[(26, 42, 7.5), (76, 34, 6.5)])
    finish_card(cv)
    return cv


# ================================================================ month 6: bush clover and boar

def clover(cv, stems, t=ID):
    for pts, n, size in stems:
        m.clover_stem(cv, pts, t, n=n, size=size)


def boar(cv, t):
    """A running boar facing left, origin at the middle of its body, about 80 long."""
    sw = abs_sw(t, m.OUTLINE)
    leg = 'brown_dark'
    for (x0, y0, x1, y1) in ((16, 6, 26, 20), (22, 6, 20, 22), (-16, 6, -26, 18), (-10, 6, -6, 22)):
        brush(cv, [(x0, y0), ((x0 + x1) / 2, (y0 + y1) / 2 - 1), (x1, y1)], 5, 2.6, fill=leg, t=t, outline=True)
    cv.path([('M', -26, -4), ('C', -22, -16, 4, -20, 22, -12), ('C', 34, -6, 34, 8, 22, 12),
             ('C', 6, 16, -16, 14, -24, 8), ('C', -28, 4, -28, 0, -26, -4), ('Z',)], t, fill='brown',
            stroke='ink', sw=sw)
    cv.path([('M', -18, 8), ('C', -6, 14, 10, 14, 20, 10), ('C', 8, 8, -6, 6, -18, 8), ('Z',)], t, fill='tan')
    # bristles along the back
    cv.path([('M', -20, -12), ('L', -17, -17), ('L', -12, -14), ('L', -8, -19), ('L', -3, -15), ('L', 2, -19),
             ('L', 6, -15), ('L', 11, -18), ('L', 14, -13)], t, fill='brown_dark', stroke='ink', sw=sw)
    # head
    cv.path([('M', -22, -10), ('C', -30, -10, -38, -4, -42, 0), ('L', -42, 5), ('C', -36, 8, -28, 8, -22, 6),
             ('Z',)], t, fill='brown', stroke='ink', sw=sw)
    cv.ellipse(-42, 2.5, 1.6, 3, t, fill='tan', stroke='ink', sw=sw)
    cv.path([('M', -36, 5), ('Q', -38, 1, -35, -1)], t, stroke='white', sw=abs_sw(t, 1.4))
    cv.path([('M', -24, -10), ('L', -20, -17), ('L', -18, -9), ('Z',)], t, fill='brown_dark', stroke='ink', sw=sw)
    cv.circle(-31, -4, 1.2, t, fill='ink')
    cv.path([('M', 28, -6), ('Q', 33, -8, 34, -3)], t, stroke='ink', sw=abs_sw(t, 1.0))


def card_06_0():
    cv = new_card('card_06_0')
    clover(cv, [([(96, 150), (80, 96), (60, 52), (30, 22)], 13, 10.9), ([(97, 110), (80, 60), (56, 30)], 10, 10.2),
                ([(4, 96), (12, 60), (32, 28)], 8, 10.2)])
    boar(cv, T().translate(52, 120).scale(0.98))
    finish_card(cv)
    return cv


def card_06_1():
    cv = new_card('card_06_1')
    clover(cv, [([(4, 150), (24, 96), (54, 56), (94, 34)], 13, 10.9), ([(96, 150), (84, 104), (86, 68)], 8, 10.2),
                ([(4, 108), (10, 70), (26, 38)], 8, 10.2)])
    m.ribbon(cv, T().translate(54, 44).rotate(-8), 'plain')
    finish_card(cv)
    return cv


def card_06_2():
    cv = new_card('card_06_2')
    clover(cv, [([(6, 156), (30, 100), (62, 60), (96, 44)], 13, 11.6), ([(26, 156), (50, 112), (86, 92)], 10, 10.9),
                ([(4, 118), (14, 76), (36, 36), (62, 20)], 11, 10.9), ([(60, 156), (78, 134), (97, 128)], 6, 10.2)])
    finish_card(cv)
    return cv


def card_06_3():
    cv = new_card('card_06_3')
    clover(cv, [([(94, 156), (70, 100), (38, 60), (4, 44)], 13, 11.6), ([(74, 156), (50, 112), (14, 92)], 10, 10.9),
                ([(96, 118), (86, 76), (64, 36), (38, 20)], 11, 10.9), ([(40, 156), (22, 134), (3, 128)], 6, 10.2)])
    finish_card(cv)
    return cv


# ================================================================ month 7: pampas grass, moon and geese

def goose(cv, t):
    """A flying goose facing left, origin at its body, about 30 long."""
    sw = abs_sw(t, m.OUTLINE)
    cv.path([('M', 2, -1), ('C', 6, -8, 12, -12, 18, -13), ('C', 15, -7, 12, -2, 8, 1), ('Z',)], t, fill='slate',
            stroke='ink', sw=sw)
    cv.path([('M', -8, -2), ('C', -2, -5, 8, -4, 14, 0), ('C', 8, 3, -2, 4, -8, 2), ('Z',)], t, fill='slate_dark',
            stroke='ink', sw=sw)
    cv.path([('M', -7, -1), ('C', -11, -3, -14, -3, -17, -2), ('L', -17, 0), ('C', -14, 0, -11, 1, -7, 2), ('Z',)],
            t, fill='slate_dark', stroke='ink', sw=sw)
    cv.path([('M', -17, -1.8), ('L', -21, -0.8), ('L', -17, -0.2)], t, fill='gold')
    cv.path([('M', -2, -2), ('C', 0, -10, 4, -16, 8, -19), ('C', 9, -12, 6, -5, 3, -1), ('Z',)], t, fill='black',
            stroke='ink', sw=sw)
    cv.circle(-15, -1.2, 0.6, t, fill='white')


def hill(cv, top, t=ID):
    m.pampas_hill(cv, top, t)


def card_07_0():
    cv = new_card('card_07_0')
    sky(cv, 'red', y1=112)
    cv.circle(50, 60, 28, fill='white', stroke='ink', sw=m.OUTLINE)
    cv.circle(50, 60, 24, fill='cream')
    hill(cv, [(2.6, 104), (30, 94), (60, 92), (97.4, 104)])
    for pts in ([(14, 102), (12, 84), (8, 70)], [(86, 104), (86, 86), (90, 74)], [(72, 98), (72, 88), (76, 80)]):
        m.pampas_plume(cv, pts)
    finish_card(cv)
    m.bright_mark(cv)
    return cv


def card_07_1():
    cv = new_card('card_07_1')
    sky(cv, 'pink_light', y1=116)
    goose(cv, T().translate(34, 38).scale(1.15))
    goose(cv, T().translate(62, 58).scale(1.1))
    goose(cv, T().translate(44, 84).scale(1.05))
    hill(cv, [(2.6, 112), (40, 104), (70, 106), (97.4, 100)])
    finish_card(cv)
    return cv


def card_07_2():
    cv = new_card('card_07_2')
    hill(cv, [(2.6, 72), (30, 62), (62, 64), (97.4, 78)])
    for pts in ([(16, 68), (14, 44), (8, 24)], [(42, 64), (44, 40), (50, 22)], [(74, 70), (76, 48), (82, 30)],
                [(58, 64), (58, 50), (62, 40)]):
        m.pampas_plume(cv, pts)
    finish_card(cv)
    return cv


def card_07_3():
    cv = new_card('card_07_3')
    hill(cv, [(2.6, 84), (34, 74), (70, 64), (97.4, 68)])
    for pts in ([(22, 80), (20, 56), (12, 36)], [(54, 68), (52, 44), (44, 24)], [(84, 66), (84, 46), (88, 30)],
                [(38, 74), (38, 62), (34, 50)]):
        m.pampas_plume(cv, pts)
    finish_card(cv)
    return cv


# ================================================================ month 8: chrysanthemum and sake cup

def mum_plant(cv, t, flowers, stems, leaves):
    for pts in stems:
        brush(cv, pts, 2.4, 1.4, fill='green_dark', t=t)
    for (x, y, s, ang) in leaves:
        m.chrysanthemum_leaf(cv, t.translate(x, y).rotate(ang).scale(s))
    for (x, y, s, col) in flowers:
        if col == 'r':
            m.chrysanthemum(cv, t.translate(x, y).scale(s), fill='red', mid='orange', heart='gold')
        elif col == 'w':
            m.chrysanthemum(cv, t.translate(x, y).scale(s), fill='white', mid='yellow', heart='gold')
        else:
            m.chrysanthemum(cv, t.translate(x, y).scale(s))


def sake_cup(cv):
    sw = m.OUTLINE
    cv.path([('M', 38, 134), ('L', 62, 134), ('L', 66, 144), ('L', 34, 144), ('Z',)], fill='red_dark', stroke='ink',
            sw=sw)
    cv.path([('M', 34, 144), ('L', 66, 144)], stroke='gold', sw=1.4)
    cv.path([('M', 22, 110), ('C', 24, 126, 36, 136, 50, 136), ('C', 64, 136, 76, 126, 78, 110), ('Z',)],
            fill='red', stroke='ink', sw=sw)
    cv.ellipse(50, 110, 28, 7, fill='gold', stroke='ink', sw=sw)
    cv.ellipse(50, 110, 24.5, 5.2, fill='red_dark')
    cv.path([('M', 30, 111), ('Q', 50, 118, 70, 111)], stroke='red', sw=1.2)
    # emblem on the side
    cv.circle(50, 125, 6.5, fill='gold', stroke='ink', sw=0.6)
    m.plum_blossom(cv, T().translate(50, 125).scale(4.6), fill='red', center='gold')


def card_08_0():
    cv = new_card('card_08_0')
    mum_plant(cv, ID, [(66, 40, 17, 'y'), (28, 64, 13, 'r'), (84, 80, 10, 'w')],
              [[(66, 100), (66, 70), (66, 50)], [(30, 104), (28, 80)], [(82, 100), (84, 88)]],
              [(58, 82, 18, -40), (76, 92, 16, 40), (38, 90, 16, -20), (18, 96, 14, -60)])
    sake_cup(cv)
    finish_card(cv)
    return cv


def card_08_1():
    cv = new_card('card_08_1')
    mum_plant(cv, ID, [(74, 102, 15, 'y'), (24, 118, 13, 'r'), (82, 136, 10, 'w')],
              [[(74, 158), (74, 120)], [(24, 158), (24, 130)], [(82, 158), (82, 146)]],
              [(62, 150, 18, -40), (90, 152, 15, 40), (38, 152, 16, 30), (10, 148, 14, -40)])
    m.ribbon(cv, T().translate(42, 16).rotate(-6), 'blue', marks=[2, 1, 3])
    finish_card(cv)
    return cv


def card_08_2():
    cv = new_card('card_08_2')
    mum_plant(cv, ID, [(36, 40, 18, 'y'), (70, 70, 15, 'r'), (28, 102, 12, 'w')],
              [[(40, 158), (36, 100), (36, 56)], [(70, 158), (70, 84)], [(28, 158), (28, 112)]],
              [(40, 134, 20, -40), (66, 128, 19, 40), (54, 154, 16, 0), (18, 150, 15, -50), (86, 148, 15, 50)])
    finish_card(cv)
    return cv


def card_08_3():
    cv = new_card('card_08_3')
    mum_plant(cv, ID, [(64, 44, 18, 'r'), (30, 74, 15, 'y'), (72, 106, 12, 'w')],
              [[(60, 158), (64, 100), (64, 60)], [(30, 158), (30, 88)], [(72, 158), (72, 116)]],
              [(60, 136, 20, 40), (32, 128, 19, -40), (46, 154, 16, 0), (84, 150, 15, 50), (14, 150, 15, -50)])
    finish_card(cv)
    return cv


# ================================================================ month 9: maple and deer

def deer(cv, t):
    """A standing deer facing left with its head turned back; origin at its body, about 60 long."""
    sw = abs_sw(t, m.OUTLINE)
    for (x0, y0, x1, y1) in ((-14, 6, -16, 30), (-8, 6, -6, 30), (14, 6, 16, 30), (20, 4, 24, 29)):
        brush(cv, [(x0, y0), (x1, y1)], 3.6, 2.0, fill='brown', t=t, outline=True)
        cv.path([('M', x1 - 1.6, y1), ('L', x1 + 1.6, y1)], t, stroke='ink', sw=abs_sw(t, 1.6))
    cv.path([('M', -20, -2), ('C', -18, -10, 16, -12, 24, -6), ('C', 30, -2, 28, 8, 20, 10),
             ('C', 6, 12, -12, 12, -18, 8), ('C', -22, 6, -22, 2, -20, -2), ('Z',)], t, fill='brown', stroke='ink',
            sw=sw)
    cv.path([('M', 26, -4), ('L', 31, -8), ('L', 29, -1), ('Z',)], t, fill='white', stroke='ink', sw=sw)
    for (x, y) in ((-8, -4), (0, -6), (8, -5), (16, -3), (-2, 1), (8, 2), (-12, 2)):
        cv.circle(x, y, 1.3, t, fill='white')
    # neck and head turned back over the shoulder
    cv.path([('M', -18, 0), ('C', -22, -10, -20, -20, -14, -26), ('L', -6, -24), ('C', -10, -18, -10, -8, -10, -4),
             ('Z',)], t, fill='brown', stroke='ink', sw=sw)
    cv.path([('M', -14, -26), ('C', -8, -32, 2, -32, 6, -26), ('C', 2, -22, -4, -20, -8, -20), ('Z',)], t,
            fill='brown', stroke='ink', sw=sw)
    cv.circle(6, -26, 1.2, t, fill='ink')
    cv.circle(-3, -27, 1.0, t, fill='ink')
    cv.path([('M', -10, -30), ('L', -14, -35), ('L', -9, -33), ('Z',)], t, fill='tan', stroke='ink', sw=sw)
    # antlers
    cv.path([('M', -8, -30), ('C', -10, -38, -8, -44, -4, -48), ('M', -8, -38), ('L', -14, -42), ('M', -6, -43),
             ('L', -1, -46), ('M', -4, -30), ('C', -2, -38, 2, -42, 6, -44), ('M', -1, -37), ('L', 4, -36)], t,
            stroke='brown_dark', sw=abs_sw(t, 1.6))


def card_09_0():
    cv = new_card('card_09_0')
    m.maple_branch(cv, [(2, 26), (30, 32), (60, 22), (98, 36)],
                   [(0.08, 16, 20, 'red'), (0.3, 17, -10, 'orange'), (0.52, 17, 20, 'red'), (0.74, 16, -15, 'red'),
                    (0.95, 16, 10, 'orange')], 4, 1.5)
    m.maple_branch(cv, [(98, 62), (82, 64), (70, 72)], [(0.4, 14, 10, 'red'), (1.0, 14, -20, 'orange')], 3, 1.2)
    deer(cv, T().translate(50, 114).scale(1.15))
    finish_card(cv)
    return cv


def card_09_1():
    cv = new_card('card_09_1')
    m.maple_branch(cv, [(2, 22), (30, 30), (64, 24), (98, 30)],
                   [(0.06, 16, 10, 'red'), (0.3, 17, -20, 'red'), (0.52, 16, 10, 'orange'), (0.76, 17, -10, 'red'),
                    (0.96, 16, 20, 'orange')], 4, 1.5)
    m.ribbon(cv, T().translate(46, 32).rotate(-6), 'blue', marks=[0, 2, 1])
    m.maple_branch(cv, [(2, 144), (24, 134), (42, 140)], [(0.4, 16, 20, 'red'), (1.0, 15, -10, 'orange')], 3.5, 1.2)
    m.maple_branch(cv, [(98, 122), (82, 130), (68, 146)], [(0.45, 16, -20, 'orange'), (1.0, 15, 10, 'red')], 3.5,
                   1.2)
    finish_card(cv)
    return cv


def card_09_2():
    cv = new_card('card_09_2')
    m.maple_branch(cv, [(2, 34), (28, 56), (46, 90), (60, 128), (68, 158)],
                   [(0.04, 18, 40, 'red'), (0.19, 20, -30, 'orange'), (0.35, 20, 30, 'red'), (0.52, 19, -40, 'red'),
                    (0.69, 19, 30, 'orange'), (0.86, 18, -30, 'red')], 6, 2)
    m.maple_branch(cv, [(40, 76), (64, 58), (86, 26)], [(0.4, 18, -10, 'red'), (0.7, 17, 30, 'gold'),
                                                         (1.0, 18, 10, 'orange')], 3.5, 1.2)
    m.maple_branch(cv, [(56, 116), (78, 108), (94, 90)], [(0.5, 17, -20, 'red'), (1.0, 17, 20, 'orange')], 3, 1)
    m.maple_branch(cv, [(20, 50), (16, 24)], [(1.0, 16, 0, 'red')], 2.4, 1)
    finish_card(cv)
    return cv


def card_09_3():
    cv = new_card('card_09_3')
    m.maple_branch(cv, [(98, 38), (72, 60), (54, 92), (40, 130), (32, 158)],
                   [(0.04, 18, -40, 'orange'), (0.19, 20, 30, 'red'), (0.35, 20, -30, 'red'), (0.52, 19, 40, 'orange'),
                    (0.69, 19, -30, 'red'), (0.86, 18, 30, 'red')], 6, 2)
    m.maple_branch(cv, [(60, 78), (36, 58), (14, 26)], [(0.4, 18, 10, 'orange'), (0.7, 17, -30, 'gold'),
                                                         (1.0, 18, -10, 'red')], 3.5, 1.2)
    m.maple_branch(cv, [(44, 116), (22, 108), (6, 90)], [(0.5, 17, 20, 'orange'), (1.0, 17, -20, 'red')], 3, 1)
    m.maple_branch(cv, [(80, 50), (84, 24)], [(1.0, 16, 0, 'red')], 2.4, 1)
    finish_card(cv)
    return cv


# ================================================================ month 10: paulownia and phoenix

def paulownia(cv, t, leaves, flowers):
    for (x, y, s, ang) in flowers:
        m.paulownia_flowers(cv, t.translate(x, y).rotate(ang).scale(s))
    for (x, y, s, ang) in leaves:
        m.paulownia_leaf(cv, t.translate(x, y).rotate(ang).scale(s))


def phoenix(cv, t):
    """The phoenix: head at the upper left, wings raised, tail plumes curling away to the right."""
    sw = abs_sw(t, m.OUTLINE)
    plumes = [([(52, 68), (48, 96), (56, 114), (70, 122)], 'gold', 'blue'),
              ([(54, 66), (60, 88), (72, 100), (82, 98)], 'purple', 'gold'),
              ([(56, 64), (68, 78), (80, 80), (84, 70)], 'green', 'red')]
    for pts, col, eye in plumes:
        brush(cv, pts, 2.6, 6.5, fill=col, t=t, outline=True)
        x, y, tx, ty = m.point_at(pts, 1.0)
        et = t.translate(x, y).rotate(math.degrees(math.atan2(ty, tx)) - 90)
        cv.path([('M', 0, -2), ('C', 6, 1, 5, 10, 0, 11), ('C', -5, 10, -6, 1, 0, -2), ('Z',)], et, fill=col,
                stroke='ink', sw=sw)
        cv.circle(0, 5, 3.2, et, fill=eye, stroke='ink', sw=sw)
        cv.circle(0, 5.4, 1.3, et, fill='ink')
    # far wing: a fan of long feathers
    for ang, col in ((20, 'green'), (38, 'blue'), (56, 'green')):
        leaf(cv, t.translate(50, 54).rotate(ang).scale(38, 38), fill=col, vein='gold', w=0.2)
    # body
    cv.path([('M', 30, 46), ('C', 38, 42, 54, 48, 60, 62), ('C', 56, 72, 42, 74, 34, 66), ('C', 30, 60, 29, 52, 30, 46),
             ('Z',)], t, fill='red', stroke='ink', sw=sw)
    cv.path([('M', 34, 56), ('Q', 40, 64, 50, 66), ('M', 36, 50), ('Q', 44, 56, 54, 58)], t, stroke='orange',
            sw=abs_sw(t, 1.2))
    # near wing
    for ang, col in ((62, 'gold'), (80, 'orange'), (98, 'gold')):
        leaf(cv, t.translate(44, 56).rotate(ang - 40).scale(30, 30), fill=col, vein='red_dark', w=0.22)
    # neck, head, beak, crest
    cv.path([('M', 30, 48), ('C', 26, 40, 24, 34, 26, 28), ('L', 34, 28), ('C', 34, 36, 36, 42, 40, 48), ('Z',)], t,
            fill='red', stroke='ink', sw=sw)
    cv.circle(29, 25.5, 5.4, t, fill='red', stroke='ink', sw=sw)
    cv.path([('M', 24.5, 24.5), ('L', 17, 27), ('L', 24.5, 28.5), ('Z',)], t, fill='gold', stroke='ink', sw=sw)
    cv.circle(28, 24.3, 1.7, t, fill='white')
    cv.circle(27.7, 24.3, 0.9, t, fill='ink')
    for (ex, ey, col) in ((40, 10, 'gold'), (44, 16, 'green'), (36, 8, 'blue')):
        cv.path([('M', 30.5, 21), ('C', 32, 15, ex - 6, ey, ex, ey)], t, stroke=col, sw=abs_sw(t, 1.6))
        cv.circle(ex, ey, 1.6, t, fill=col, stroke='ink', sw=abs_sw(t, 0.5))
    cv.path([('M', 26, 30.5), ('Q', 23.5, 36, 27, 38.5)], t, stroke='gold', sw=abs_sw(t, 1.6))


def card_10_0():
    cv = new_card('card_10_0')
    sky(cv, 'yellow', op=0.5)
    paulownia(cv, ID, [(20, 158, 40, -20), (78, 158, 42, 18), (50, 150, 30, 0)], [(88, 136, 34, 8)])
    phoenix(cv, T().translate(2, 4))
    finish_card(cv)
    m.bright_mark(cv)
    return cv


def card_10_1():
    cv = new_card('card_10_1')
    sky(cv, 'yellow', y0=100)
    paulownia(cv, ID, [(26, 156, 44, -18), (74, 158, 46, 18), (50, 120, 32, 0)],
              [(24, 100, 52, -14), (52, 92, 60, 0), (78, 100, 52, 14)])
    finish_card(cv)
    m.value_badge(cv, 2)
    return cv


def card_10_2():
    cv = new_card('card_10_2')
    paulownia(cv, ID, [(26, 158, 46, -22), (76, 156, 44, 20), (50, 122, 34, -4)],
              [(30, 96, 58, -10), (68, 90, 62, 8)])
    finish_card(cv)
    return cv


def card_10_3():
    cv = new_card('card_10_3')
    paulownia(cv, ID, [(74, 158, 46, 22), (24, 156, 44, -20), (50, 122, 34, 4)],
              [(70, 96, 58, 10), (32, 90, 62, -8)])
    finish_card(cv)
    return cv


# ================================================================ month 11: willow, rain, the man with the umbrella

def rain_sky(cv, seed):
    sky(cv, 'slate')
    m.rain(cv, seed=seed)


def willows(cv, anchors, t=ID):
    brush(cv, [(3, 6), (50, 12), (97, 8)], 2.4, 2.4, fill='brown_dark', t=t)
    for (x, y, ln, sway) in anchors:
        pts = [(x, y), (x + sway * 0.3, y + ln * 0.4), (x + sway, y + ln * 0.75), (x + sway * 1.2, y + ln)]
        m.willow_strand(cv, pts, t, n=max(4, int(ln / 9)))


def umbrella_man(cv):
    sw = m.OUTLINE
    # robe
    cv.path([('M', 50, 82), ('C', 58, 80, 66, 86, 68, 98), ('L', 74, 132), ('L', 44, 136), ('C', 42, 118, 42, 96, 50, 82),
             ('Z',)], fill='red', stroke='ink', sw=sw)
    cv.path([('M', 52, 90), ('C', 56, 104, 58, 118, 58, 134)], stroke='black', sw=3)
    cv.path([('M', 44, 120), ('L', 72, 117)], stroke='gold', sw=2.2)
    # legs and sandals
    cv.path([('M', 52, 135), ('L', 50, 146), ('M', 66, 134), ('L', 70, 145)], stroke='ink', sw=2.2)
    cv.path([('M', 46, 147), ('L', 54, 147), ('M', 66, 146), ('L', 74, 146)], stroke='brown_dark', sw=2)
    # head and hat
    cv.circle(56, 74, 6, fill='cream', stroke='ink', sw=sw)
    cv.path([('M', 50, 71), ('C', 52, 66, 60, 66, 62, 71), ('Z',)], fill='black')
    cv.circle(58.5, 74, 0.8, fill='ink')
    # umbrella, tilted back over the shoulder
    ut = T().translate(40, 56).rotate(-24)
    cv.path([('M', -30, 6), ('C', -26, -14, 26, -14, 30, 6), ('Q', 20, 2, 15, 7), ('Q', 10, 2, 5, 7), ('Q', 0, 2, -5, 7),
             ('Q', -10, 2, -15, 7), ('Q', -20, 2, -30, 6), ('Z',)], ut, fill='gold', stroke='ink', sw=sw)
    cv.path([('M', 0, -8.5), ('L', -30, 6), ('M', 0, -8.5), ('L', -15, 7), ('M', 0, -8.5), ('L', 0, 7),
             ('M', 0, -8.5), ('L', 15, 7), ('M', 0, -8.5), ('L', 30, 6)], ut, stroke='gold_dark', sw=0.8)
    cv.path([('M', 0, 6), ('L', 6, 40)], ut, stroke='brown_dark', sw=1.6)
    # arm holding the handle
    cv.path([('M', 56, 88), ('C', 52, 92, 50, 90, 50, 86)], stroke='ink', sw=2.6)


def frog(cv, t):
    sw = abs_sw(t, m.OUTLINE)
    cv.path([('M', 4, 2), ('L', 10, 8), ('L', 14, 7)], t, stroke='green_dark', sw=abs_sw(t, 1.8))
    cv.ellipse(0, 0, 6, 4.2, t, rot=-30, fill='green_light', stroke='ink', sw=sw)
    cv.circle(-3.5, -3.5, 1.8, t, fill='green_light', stroke='ink', sw=sw)
    cv.circle(-3.8, -3.7, 0.7, t, fill='ink')
    cv.path([('M', -4, 2), ('L', -8, 5), ('L', -11, 4)], t, stroke='green_dark', sw=abs_sw(t, 1.6))


def stream(cv, y):
    for i, yy in enumerate((y, y + 5, y + 10)):
        cv.path([('M', 3, yy), ('Q', 14, yy - 4, 25, yy), ('Q', 36, yy + 4, 47, yy), ('Q', 58, yy - 4, 69, yy),
                 ('Q', 80, yy + 4, 97, yy)], stroke='sky', sw=1.2)


def card_11_0():
    cv = new_card('card_11_0')
    rain_sky(cv, 3)
    willows(cv, [(70, 10, 80, 6), (84, 9, 100, 4), (94, 8, 60, 2)])
    stream(cv, 140)
    umbrella_man(cv)
    frog(cv, T().translate(20, 128).scale(1.2))
    finish_card(cv)
    m.bright_mark(cv)
    return cv


def swallow(cv, t):
    """A swallow diving to the left; origin at its body, about 50 across."""
    sw = abs_sw(t, m.OUTLINE)
    cv.path([('M', 6, -2), ('C', 14, -12, 24, -18, 34, -20), ('C', 28, -10, 20, -2, 10, 4), ('Z',)], t,
            fill='blue_dark', stroke='ink', sw=sw)
    cv.path([('M', 8, 2), ('L', 26, 6), ('L', 16, 8), ('L', 28, 14), ('L', 6, 8), ('Z',)], t, fill='blue_dark',
            stroke='ink', sw=sw)
    cv.path([('M', -12, -2), ('C', -6, -6, 6, -5, 12, 1), ('C', 6, 6, -6, 6, -12, 2), ('Z',)], t, fill='black',
            stroke='ink', sw=sw)
    cv.path([('M', -10, 2), ('C', -4, 5, 4, 5, 9, 3), ('C', 2, 2, -4, 2, -10, 2), ('Z',)], t, fill='white')
    cv.path([('M', 0, -2), ('C', -4, 8, -12, 18, -22, 24), ('C', -12, 12, -6, 4, 4, 0), ('Z',)], t, fill='blue_dark',
            stroke='ink', sw=sw)
    cv.circle(-12, -1, 4, t, fill='black', stroke='ink', sw=sw)
    cv.circle(-14, 1.6, 1.8, t, fill='red')
    cv.path([('M', -15.5, -2), ('L', -19, -0.8), ('L', -15.5, 0.2), ('Z',)], t, fill='ink')
    cv.circle(-12.6, -2, 0.7, t, fill='white')


def card_11_1():
    cv = new_card('card_11_1')
    rain_sky(cv, 5)
    willows(cv, [(12, 10, 120, 4), (26, 11, 140, 2), (60, 12, 70, -4), (86, 9, 136, -2)])
    swallow(cv, T().translate(56, 96).rotate(-15).scale(1.15))
    finish_card(cv)
    return cv


def card_11_2():
    cv = new_card('card_11_2')
    rain_sky(cv, 7)
    willows(cv, [(10, 10, 140, 4), (24, 11, 100, 2), (78, 9, 120, -4), (92, 8, 144, -2)])
    m.ribbon(cv, T().translate(52, 24).rotate(-5), 'plain')
    finish_card(cv)
    return cv


def card_11_3():
    cv = new_card('card_11_3')
    sky(cv, 'slate_dark')
    m.rain(cv, seed=9, op=0.4)
    # storm cloud: outlined circles, then the same circles plain, so only the union is outlined
    cloud = ((24, 40, 14), (44, 32, 16), (66, 36, 15), (84, 44, 11), (36, 50, 12), (60, 52, 13))
    for (x, y, r) in cloud:
        cv.circle(x, y, r, fill='black', stroke='grey', sw=1.6)
    for (x, y, r) in cloud:
        cv.circle(x, y, r, fill='black')
    # lightning
    cv.path([('M', 52, 56), ('L', 40, 84), ('L', 50, 84), ('L', 36, 116), ('L', 62, 78), ('L', 52, 78), ('L', 64, 56),
             ('Z',)], fill='yellow', stroke='ink', sw=m.OUTLINE)
    # the thunder drum, with three commas on its head
    cx, cy = 64, 124
    cv.path([('M', cx - 24, cy), ('L', cx - 24, cy + 14), ('C', cx - 20, cy + 26, cx + 20, cy + 26, cx + 24, cy + 14),
             ('L', cx + 24, cy), ('Z',)], fill='red', stroke='ink', sw=m.OUTLINE)
    cv.path([('M', cx - 24, cy + 12), ('C', cx - 20, cy + 22, cx + 20, cy + 22, cx + 24, cy + 12)], stroke='gold',
            sw=1.4)
    for i in range(7):
        a = math.radians(200 - i * 36)
        cv.circle(cx + 22 * math.cos(a), cy + 8 + 10 * -math.sin(a) * 0.6 + 6, 1.2, fill='gold')
    cv.ellipse(cx, cy, 24, 9, fill='red_dark', stroke='ink', sw=m.OUTLINE)
    cv.ellipse(cx, cy, 20, 7, fill='tan')
    dt = T().translate(cx, cy).scale(1, 0.36)
    for i in range(3):
        ct = dt.rotate(120 * i)
        cv.path([('M', 0, -1), ('C', 8, -3, 15, 3, 11, 10), ('C', 10, 6, 6, 4, 3, 4), ('C', -2, 4, -4, 0, 0, -1), ('Z',)],
                ct, fill='red')
    finish_card(cv)
    m.value_badge(cv, 2)
    return cv


# ================================================================ bonus cards

def bonus(name, value):
    cv = new_card(name)
    ring = 'gold' if value == 2 else 'red'
    sky(cv, 'gold' if value == 2 else 'red', op=0.25)
    # a wreath of small flowers
    for i in range(14):
        a = math.radians(360 * i / 14 - 90)
        x, y = 50 + 36 * math.cos(a), 80 + 50 * math.sin(a)
        m.plum_blossom(cv, T().translate(x, y).rotate(i * 20).scale(5.4), fill='red' if i % 2 else 'pink',
                       center='gold')
    cv.circle(50, 80, 28, fill=ring, stroke='ink', sw=1.2)
    cv.circle(50, 80, 23.5, fill='cream', stroke='gold_dark' if value == 2 else 'red_dark', sw=1.6)
    m.digit(cv, value, T().translate(50, 81).scale(30), 'red_dark' if value == 2 else 'red', 0.2)
    finish_card(cv, rim='gold_dark')
    m.value_badge(cv, value)
    m.value_badge(cv, value, x=100 - m.MARK_X, y=160 - m.MARK_Y)
    return cv


def card_13_0():
    return bonus('card_13_0', 2)


def card_13_1():
    return bonus('card_13_1', 3)


# ================================================================ back and bomb placeholder

def _clip_lines():
    """Diagonal lattice lines clipped to the face box (so the sprite stays inside the card)."""
    x0, y0, x1, y1 = 3, 3, 97, 157
    out = []
    for slope in (1.6, -1.6):
        for i in range(-16, 16):
            c0 = i * 10.0
            # line y = y0 + slope * (x - x0 - c0)
            pts = []
            for x in (x0, x1):
                y = y0 + slope * (x - x0 - c0) if slope > 0 else y1 + slope * (x - x0 - c0)
                if y0 <= y <= y1:
                    pts.append((x, y))
            for y in (y0, y1):
                if slope > 0:
                    x = (y - y0) / slope + x0 + c0
                else:
                    x = (y - y1) / slope + x0 + c0
                if x0 <= x <= x1:
                    pts.append((x, y))
            pts = sorted(set((round(px, 2), round(py, 2)) for px, py in pts))
            if len(pts) >= 2:
                out += [('M',) + pts[0], ('L',) + pts[-1]]
    return out


def card_back():
    cv = new_card('card_back', face='rim')
    cv.path(_clip_lines(), stroke='red_dark', sw=1.0)
    cv.rect(12, 12, 76, 136, 6, stroke='gold', sw=1.2)
    cv.circle(50, 80, 20, fill='red_dark', stroke='gold', sw=1.4)
    for i in range(8):
        leaf(cv, T().translate(50, 80).rotate(45 * i).scale(16), fill='gold', vein=None, w=0.26)
    cv.circle(50, 80, 5, fill='red', stroke='gold', sw=1)
    finish_card(cv, rim='rim_dark')
    return cv


def card_bomb():
    cv = new_card('card_bomb', face='slate_dark')
    cv.path(_clip_lines(), stroke='slate', sw=1.0)
    cv.rect(12, 12, 76, 136, 6, stroke='red', sw=1.2)
    # the bomb
    cv.circle(48, 88, 22, fill='black', stroke='grey', sw=1.2)
    cv.path([('M', 36, 80), ('Q', 38, 72, 46, 70)], stroke='grey_light', sw=2.2)
    cv.rect(54, 60, 11, 9, 1.5, t=T().translate(59.5, 64.5).rotate(40).translate(-59.5, -64.5), fill='grey',
            stroke='ink', sw=m.OUTLINE)
    cv.path([('M', 63, 59), ('C', 66, 50, 72, 50, 74, 44)], stroke='tan', sw=1.6)
    for (x, y) in m.rot_pts(8, 7, 75, 41):
        cv.path([('M', 75, 41), ('L', x, y)], stroke='yellow', sw=1.4)
    cv.circle(75, 41, 3, fill='orange')
    finish_card(cv, rim='rim_dark')
    return cv


def water(cv, ys, x0=3, x1=97):
    cmds = []
    for yy in ys:
        cmds += [('M', x0, yy), ('Q', x0 + 11, yy - 3, x0 + 22, yy), ('Q', x0 + 33, yy + 3, x0 + 44, yy),
                 ('Q', x0 + 55, yy - 3, x0 + 66, yy), ('Q', x0 + 77, yy + 3, x0 + 88, yy), ('L', x1, yy)]
    cv.path(cmds, stroke='sky', sw=1.3)


# ================================================================ the set

def all_cards():
    made = {name: fn for name, fn in globals().items() if name.startswith('card_') and callable(fn)}
    out = []
    for number in list(range(12)) + [13]:
        for position in range(4 if number < 12 else 2):
            name = 'card_%02d_%d' % (number, position)
            out.append((name, made[name]()))
    for name in ('card_back', 'card_bomb'):
        out.append((name, made[name]()))
    return out
