"""The card-view images: the five hint marks, the mission mark, the hit glow and the shadow."""

from svgkit import Canvas, T, rounded_rect
import motifs as m

MARK = 36          # hint marks: a 36 x 36 badge, shown above the card's top edge
MISSION = 30       # mission mark: a 30 x 30 badge, shown on the card's lower right corner
GLOW_MARGIN = 12   # hit glow: the card's size plus this on every side
SHADOW_MARGIN = 8  # shadow: the card's size plus this on every side


def badge(name, fill, size=MARK):
    cv = Canvas(name, size, size)
    h = size / 2
    cv.circle(h, h + 0.8, h - 1.2, fill='black', op=0.35)
    cv.circle(h, h, h - 2, fill=fill, stroke='white', sw=2.2)
    cv.circle(h, h, h - 0.9, stroke='ink', sw=0.9)
    return cv


def hint_normal():
    """Normal: the card takes a card from the table. A bold arrow down onto the card."""
    cv = badge('hint_normal', 'green')
    cv.path([('M', 18, 28), ('L', 9, 17.5), ('L', 14.5, 17.5), ('L', 14.5, 8), ('L', 21.5, 8), ('L', 21.5, 17.5),
             ('L', 27, 17.5), ('Z',)], fill='white', stroke='ink', sw=0.8)
    return cv


def hint_bomb():
    """Bomb: three of the month in the hand and the fourth on the table."""
    cv = badge('hint_bomb', 'red')
    cv.circle(16.5, 20.5, 8, fill='black', stroke='ink', sw=0.8)
    cv.path([('M', 12.5, 17.5), ('Q', 13.5, 15, 16, 14.5)], stroke='grey_light', sw=1.6)
    cv.rect(19.5, 10.5, 5, 4.2, 1, t=T().translate(22, 12.6).rotate(40).translate(-22, -12.6), fill='grey',
            stroke='ink', sw=0.6)
    cv.path([('M', 24, 10.5), ('Q', 25.5, 7, 27.5, 7)], stroke='tan', sw=1.2)
    cmds = []
    for (x, y) in m.rot_pts(6, 3.6, 28, 6.5):
        cmds += [('M', 28, 6.5), ('L', x, y)]
    cv.path(cmds, stroke='yellow', sw=1.2)
    return cv


def hint_shaking():
    """Shaking: three of the month in the hand and none on the table. Two fanned cards, shaken."""
    cv = badge('hint_shaking', 'orange')
    for ang, fill in ((-16, 'cream'), (12, 'white')):
        t = T().translate(18, 19).rotate(ang)
        cv.rect(-5, -8, 10, 15, 1.6, t=t, fill=fill, stroke='ink', sw=0.9)
        cv.rect(-3, -6, 6, 11, 1, t=t, stroke='red', sw=0.9)
    cv.path([('M', 6, 12), ('Q', 4, 19, 6, 26), ('M', 30, 12), ('Q', 32, 19, 30, 26)], stroke='white', sw=1.8)
    return cv


def hint_eatppuk():
    """Eat ppuk: the card takes a stack of three from the table. Three stacked cards."""
    cv = badge('hint_eatppuk', 'purple')
    for i, fill in enumerate(('cream', 'white', 'cream')):
        x = 11 + i * 3.2
        y = 7.5 + i * 3.2
        cv.rect(x, y, 11, 16, 1.6, fill=fill, stroke='ink', sw=0.9)
        cv.rect(x + 2, y + 2, 7, 12, 1, stroke='red', sw=0.8)
    return cv


def hint_goodeunja():
    """Goodeunja: the rest of the month is already out, the card is safe. A shield with a tick."""
    cv = badge('hint_goodeunja', 'blue')
    cv.path([('M', 18, 7), ('C', 22, 9.5, 25, 10, 27, 10), ('C', 27, 20, 24, 26, 18, 29.5),
             ('C', 12, 26, 9, 20, 9, 10), ('C', 11, 10, 14, 9.5, 18, 7), ('Z',)], fill='white', stroke='ink', sw=0.8)
    cv.path([('M', 13.5, 18), ('L', 17, 22), ('L', 23, 14)], stroke='blue', sw=2.6)
    return cv


def mission_mark():
    """A card of the current card-set mission: a gold star on a red badge."""
    cv = badge('mission_mark', 'red', MISSION)
    h = MISSION / 2
    star = m.rot_pts(10, 10.5, h, h + 0.6, r2=4.4)
    cv.path(m.polygon(star), fill='gold', stroke='ink', sw=0.8)
    return cv


def hit_glow():
    """A warm glow round a card (the card sits at the margin), strongest at the card's edge."""
    g = GLOW_MARGIN
    w, h = m.W + 2 * g, m.H + 2 * g
    cv = Canvas('hit_glow', w, h)
    card = rounded_rect(g, g, m.W, m.H, m.OUTER_R)
    steps = 6
    for i in range(steps, 0, -1):
        e = g * i / steps
        ring = rounded_rect(g - e, g - e, m.W + 2 * e, m.H + 2 * e, m.OUTER_R + e) + card
        cv.path(ring, fill='yellow', rule='evenodd', op=0.2)
    cv.path(card, stroke='white', sw=2.4, op=0.9)
    cv.path(rounded_rect(g + 2, g + 2, m.W - 4, m.H - 4, m.OUTER_R - 2), stroke='yellow', sw=2, op=0.6)
    return cv


def card_shadow():
    """A soft shadow of a card's shape, darkest under the card (the card sits at the margin)."""
    g = SHADOW_MARGIN
    w, h = m.W + 2 * g, m.H + 2 * g
    cv = Canvas('card_shadow', w, h)
    steps = 6
    for i in range(steps, -1, -1):
        e = g * i / steps
        cv.path(rounded_rect(g - e, g - e, m.W + 2 * e, m.H + 2 * e, m.OUTER_R + e), fill='black', op=0.12)
    return cv


def all_views():
    fns = (hint_normal, hint_bomb, hint_shaking, hint_eatppuk, hint_goodeunja, mission_mark, hit_glow, card_shadow)
    return [(fn.__name__, fn()) for fn in fns]
