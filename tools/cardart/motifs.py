"""Shapes that repeat over the cards: the frame, the kind marks, digits, ribbons and the plants."""

import math

from svgkit import Canvas, Bounds, T, ID, rounded_rect, taper_cmds, smooth_cmds, point_at

W, H = 100, 160          # card size in sprite pixels (the size of a card in the user's hand)
OUTER_R = 7.0            # corner radius of the card
RIM = 2.6                # width of the red rim round the face
INNER_R = OUTER_R - RIM
OUTLINE = 0.9            # ink outline of drawn shapes


# ---------------------------------------------------------------- card frame

def new_card(name, face='cream'):
    cv = Canvas(name, W, H, Bounds(W, H, OUTER_R))
    cv.rect(RIM - 0.5, RIM - 0.5, W - 2 * RIM + 1, H - 2 * RIM + 1, INNER_R + 0.5, fill=face, check=False)
    return cv


# The bleed box: a fill that reaches the edge of the face runs to here, under the rim.
BX0, BY0, BX1, BY1 = RIM, RIM, W - RIM, H - RIM


def sky(cv, fill, y0=BY0, y1=BY1, op=None):
    """A band of colour over the whole width of the face (edges hidden by the rim)."""
    cv.rect(BX0, max(y0, BY0), BX1 - BX0, min(y1, BY1) - max(y0, BY0), 0, fill=fill, op=op)


def ground(cv, top, fill, t=ID, edge='ink', sw=OUTLINE, bottom=BY1):
    """A fill from a smooth top line (left to right, x from BX0 to BX1) down to the bottom of the
    face, with the top line drawn as an outline."""
    cmds = smooth_cmds(top) + [('L', top[-1][0], bottom), ('L', top[0][0], bottom), ('Z',)]
    cv.path(cmds, t, fill=fill)
    if edge:
        cv.path(smooth_cmds(top), t, stroke=edge, sw=sw)


def finish_card(cv, rim='rim'):
    ring = rounded_rect(0, 0, W, H, OUTER_R) + rounded_rect(RIM, RIM, W - 2 * RIM, H - 2 * RIM, INNER_R)
    cv.path(ring, fill=rim, rule='evenodd', check=False)
    cv.rect(RIM, RIM, W - 2 * RIM, H - 2 * RIM, INNER_R, stroke='rim_dark', sw=0.7, check=False)


# ---------------------------------------------------------------- kind marks

MARK_X, MARK_Y, MARK_R = 14.6, 14.6, 9.0


def bright_mark(cv, x=MARK_X, y=MARK_Y, r=MARK_R):
    """The mark of a bright card: a red roundel with a cream ring and a radiant star."""
    cv.circle(x, y, r, fill='red', stroke='cream', sw=1.6)
    cv.circle(x, y, r + 0.9, stroke='ink', sw=0.6)
    pts = []
    for i in range(16):
        a = math.pi * i / 8 - math.pi / 2
        rr = r * (0.78 if i % 2 == 0 else 0.3)
        if i % 4 == 2:
            rr = r * 0.55
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    cv.path([('M',) + pts[0]] + [('L',) + p for p in pts[1:]] + [('Z',)], fill='cream')
    cv.circle(x, y, r * 0.16, fill='red')


def value_badge(cv, value, x=MARK_X, y=MARK_Y, r=MARK_R, fill='gold', ink='red_dark'):
    """The pee value mark: a gold roundel with the count of pee the card is worth."""
    cv.circle(x, y, r, fill=fill, stroke=ink, sw=1.5)
    cv.circle(x, y, r + 0.9, stroke='ink', sw=0.6)
    digit(cv, value, T().translate(x, y + 0.2).scale(r * 1.0), ink, 0.24)


DIGITS = {
    1: [[('M', -0.25, -0.35), ('L', 0.05, -0.6), ('L', 0.05, 0.6)]],
    2: [[('M', -0.42, -0.3), ('C', -0.42, -0.72, 0.42, -0.74, 0.42, -0.28),
         ('C', 0.42, 0.02, -0.1, 0.25, -0.44, 0.6), ('L', 0.46, 0.6)]],
    3: [[('M', -0.42, -0.48), ('C', -0.22, -0.72, 0.42, -0.72, 0.4, -0.3),
         ('C', 0.38, -0.06, 0.14, -0.03, -0.06, -0.03)],
        [('M', -0.06, -0.03), ('C', 0.2, -0.03, 0.48, 0.1, 0.46, 0.32),
         ('C', 0.44, 0.72, -0.26, 0.74, -0.48, 0.46)]],
}


def digit(cv, value, t, stroke, sw):
    cmds = []
    for part in DIGITS[value]:
        cmds.extend(part)
    cv.path(cmds, t, stroke=stroke, sw=sw)


# ---------------------------------------------------------------- ribbons

GLYPHS = [
    # abstract brush marks, three or four strokes in a unit box (-0.5..0.5)
    [[(-0.4, -0.3), (0.4, -0.36)], [(0.0, -0.5), (0.02, 0.45)], [(-0.35, 0.05), (-0.05, 0.25)],
     [(0.38, 0.0), (0.1, 0.3)]],
    [[(-0.38, -0.42), (0.36, -0.42), (0.3, 0.1)], [(-0.4, 0.0), (0.42, -0.05)], [(-0.1, -0.2), (-0.3, 0.45)],
     [(0.08, 0.15), (0.4, 0.45)]],
    [[(-0.05, -0.5), (0.05, -0.3)], [(-0.42, -0.2), (0.42, -0.2)], [(-0.3, 0.05), (0.3, 0.05), (0.2, 0.45)],
     [(-0.3, 0.05), (-0.32, 0.45), (0.2, 0.45)]],
    [[(-0.4, -0.45), (-0.1, -0.1)], [(0.4, -0.45), (0.05, -0.05)], [(-0.42, 0.15), (0.42, 0.1)],
     [(0.0, -0.05), (0.0, 0.48)]],
]


def ribbon(cv, t, color='red', marks=None, length=66, width=15):
    """A hanging ribbon: local origin at the middle of its top, hanging down the +y axis.
    marks: list of glyph indices written down the ribbon (none for a plain ribbon)."""
    body = {'red': 'red', 'blue': 'blue', 'plain': 'red'}[color]
    dark = {'red': 'red_dark', 'blue': 'blue_dark', 'plain': 'red_dark'}[color]
    hw = width / 2
    L = length
    # the strip, a little wider at the foot, foot cut on the slant
    strip = [('M', -hw, 3), ('L', hw, 3), ('C', hw + 0.4, L * 0.4, hw + 0.9, L * 0.7, hw + 1.2, L),
             ('L', -hw - 0.6, L + 3.5), ('C', -hw - 0.4, L * 0.7, -hw - 0.2, L * 0.4, -hw, 3), ('Z',)]
    cv.path(strip, t, fill=body, stroke='ink', sw=OUTLINE)
    # the loop over the branch
    loop = [('M', -hw, 3), ('L', -hw + 2.5, -3.2), ('L', hw + 2.2, -3.2), ('L', hw, 3), ('Z',)]
    cv.path(loop, t, fill=dark, stroke='ink', sw=OUTLINE)
    # inner border line
    edge = [('M', -hw + 1.8, 5.5), ('L', -hw + 2.1, L * 0.99), ]
    edge2 = [('M', hw - 1.8, 5.5), ('L', hw - 1.2, L * 0.96)]
    cv.path(edge + edge2, t, stroke='gold' if marks else dark, sw=0.7)
    if marks:
        n = len(marks)
        step = (L - 14) / n
        for i, g in enumerate(marks):
            gy = 10 + step * (i + 0.5)
            gt = t.translate(0.2 + 0.4 * gy / L, gy).scale(min(width - 5.5, step * 0.9))
            cmds = []
            for stroke in GLYPHS[g % len(GLYPHS)]:
                cmds.append(('M',) + stroke[0])
                for p in stroke[1:]:
                    cmds.append(('L',) + p)
            cv.path(cmds, gt, stroke='gold', sw=0.16)


# ---------------------------------------------------------------- generic plant parts

def brush(cv, pts, w0, w1, fill='brown_dark', t=ID, outline=False, steps=6, wfun=None):
    cv.path(taper_cmds(pts, w0, w1, steps, wfun), t, fill=fill,
            stroke='ink' if outline else None, sw=OUTLINE * 0.8 if outline else None)


def line(cv, pts, stroke, sw, t=ID, op=None):
    cv.path(smooth_cmds(pts), t, stroke=stroke, sw=sw, op=op)


def leaf(cv, t, fill='green', vein='green_dark', w=0.32, outline=True, curl=0.0):
    """A pointed leaf from its stem at the origin to its tip at (0, -1)."""
    cmds = [('M', 0, 0), ('C', w + curl, -0.25, w + curl, -0.72, curl * 0.6, -1),
            ('C', -w + curl * 0.5, -0.7, -w, -0.28, 0, 0), ('Z',)]
    cv.path(cmds, t, fill=fill, stroke='ink' if outline else None, sw=OUTLINE / max(t.k(), 0.01)
            if outline else None)
    if vein:
        cv.path([('M', 0, -0.05), ('Q', curl * 0.8 + 0.03, -0.5, curl * 0.6, -0.9)], t, stroke=vein,
                sw=0.55 / max(t.k(), 0.01))


def rot_pts(n, r, x=0.0, y=0.0, phase=-90.0, r2=None):
    out = []
    for i in range(n):
        a = math.radians(phase + 360.0 * i / n)
        rr = r if (r2 is None or i % 2 == 0) else r2
        out.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return out


def polygon(pts):
    return [('M',) + tuple(pts[0])] + [('L',) + tuple(p) for p in pts[1:]] + [('Z',)]


# ---------------------------------------------------------------- pine

def pine_fan(cv, t, fill='green', dark='green_dark'):
    """A fan of pine needles: base at the origin, opening upwards, radius 1."""
    k = 0.5523
    fan = [('M', -1, 0), ('C', -1, -0.7 * k * 1.0, -0.55, -0.7, 0, -0.7),
           ('C', 0.55, -0.7, 1, -0.7 * k, 1, 0), ('Q', 0, 0.22, -1, 0), ('Z',)]
    cv.path(fan, t, fill=fill, stroke='ink', sw=OUTLINE / t.k())
    needles = []
    for i in range(1, 10):
        a = math.pi * i / 10
        needles += [('M', 0, 0.04), ('L', -0.9 * math.cos(a), -0.62 * math.sin(a))]
    cv.path(needles, t, stroke=dark, sw=0.55 / t.k())


def pine_branch(cv, pts, fans, w0=5, w1=1.5, t=ID):
    """A pine bough: brush stroke along pts, fans as (s, size, angle) along it."""
    brush(cv, pts, w0, w1, fill='brown_dark', t=t)
    for (s, size, ang) in fans:
        x, y, tx, ty = point_at(pts, s)
        pine_fan(cv, t.translate(x, y).rotate(ang).scale(size, size))


def abs_sw(t, w):
    """A stroke width in card pixels for shapes drawn through t."""
    return w / max(t.k(), 1e-6)


# ---------------------------------------------------------------- plum

def plum_blossom(cv, t, fill='red', center='pink_light', bud=False):
    """A plum flower of radius 1 at the origin: five round petals."""
    if bud:
        cv.circle(0, 0, 0.55, t, fill=fill, stroke='ink', sw=abs_sw(t, OUTLINE))
        return
    for (x, y) in rot_pts(5, 0.5):
        cv.circle(x, y, 0.5, t, fill=fill, stroke='ink', sw=abs_sw(t, OUTLINE))
    cv.circle(0, 0, 0.3, t, fill=center)
    for (x, y) in rot_pts(5, 0.3, phase=-54):
        cv.circle(x, y, 0.08, t, fill='gold_dark')


def plum_branch(cv, pts, flowers, w0=5, w1=1.2, t=ID, fill='red'):
    """An angular plum branch with flowers (s, size, kind) where kind is 'f' (flower) or 'b' (bud)."""
    line_pts = pts
    cv.path(polygon_path_taper(line_pts, w0, w1), t, fill='black')
    for (s, size, kind) in flowers:
        x, y, tx, ty = point_at_poly(line_pts, s)
        plum_blossom(cv, t.translate(x, y).rotate(s * 90).scale(size), fill=fill, bud=(kind == 'b'))


def polygon_path_taper(pts, w0, w1):
    """A tapered stroke along straight segments (angular, for plum twigs)."""
    n = len(pts)
    total = sum(math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(n - 1)) or 1
    acc = [0.0]
    for i in range(n - 1):
        acc.append(acc[-1] + math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]))
    left, right = [], []
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * acc[i] / total) / 2
        left.append((pts[i][0] + nx * w, pts[i][1] + ny * w))
        right.append((pts[i][0] - nx * w, pts[i][1] - ny * w))
    ring = left + right[::-1]
    return polygon(ring)


def point_at_poly(pts, s):
    n = len(pts)
    seg = [math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(n - 1)]
    target = s * sum(seg)
    for i in range(n - 1):
        if target <= seg[i] or i == n - 2:
            u = target / (seg[i] or 1)
            x = pts[i][0] + (pts[i + 1][0] - pts[i][0]) * u
            y = pts[i][1] + (pts[i + 1][1] - pts[i][1]) * u
            return x, y, (pts[i + 1][0] - pts[i][0]) / (seg[i] or 1), (pts[i + 1][1] - pts[i][1]) / (seg[i] or 1)
        target -= seg[i]
    return pts[-1][0], pts[-1][1], 1, 0


# ---------------------------------------------------------------- cherry

PETAL = [('M', 0, 0), ('C', -0.42, -0.18, -0.5, -0.78, -0.2, -1.0), ('L', 0, -0.86), ('L', 0.2, -1.0),
         ('C', 0.5, -0.78, 0.42, -0.18, 0, 0), ('Z',)]


def cherry_blossom(cv, t, fill='white', center='pink'):
    """A cherry flower of radius 1: five notched petals."""
    for i in range(5):
        cv.path(PETAL, t.rotate(72 * i), fill=fill, stroke='pink', sw=abs_sw(t, 0.6))
    cv.circle(0, 0, 0.26, t, fill=center)
    cv.circle(0, 0, 0.1, t, fill='red_dark')


def cherry_cloud(cv, t, blossoms, blob):
    """A mass of cherry flowers: a pink cloud (circles (x, y, r)) with flowers (x, y, r, white?).
    The cloud's circles are drawn twice, outlined and then plain, so only their union is outlined."""
    for (x, y, r) in blob:
        cv.circle(x, y, r, t, fill='pink', stroke='pink_dark', sw=abs_sw(t, 2.4))
    for (x, y, r) in blob:
        cv.circle(x, y, r, t, fill='pink')
    for (x, y, r, white) in blossoms:
        cherry_blossom(cv, t.translate(x, y).rotate((x * 7 + y * 3) % 72).scale(r),
                       fill='white' if white else 'pink_light', center='pink' if white else 'red')


# ---------------------------------------------------------------- hanging black wisteria (April)

def wisteria_strand(cv, pts, t=ID, n=8, size=10.0, color='black'):
    """A hanging strand of black bush clover: pairs of drooping leaves and small red flowers."""
    line(cv, pts, color, 1.6, t)
    flowers = []
    for i in range(1, n + 1):
        s = i / (n + 0.3)
        x, y, tx, ty = point_at(pts, s)
        ang = math.degrees(math.atan2(ty, tx)) - 90
        sz = size * (1.0 - 0.45 * s)
        for side in (-1, 1):
            lt = t.translate(x, y).rotate(ang + side * (140 - 10 * s)).scale(sz * 0.62, sz)
            cv.path([('M', 0, 0), ('C', 0.55, -0.3, 0.45, -0.85, 0, -1), ('C', -0.45, -0.85, -0.55, -0.3, 0, 0),
                     ('Z',)], lt, fill=color)
        if i % 2 == 1:
            flowers.append((x + tx * 2.6, y + ty * 2.6, 1.9 * (1 - 0.35 * s)))
    for (x, y, r) in flowers:
        cv.circle(x, y, r, t, fill='red', stroke='ink', sw=abs_sw(t, 0.5))


# ---------------------------------------------------------------- iris

def iris_leaf(cv, pts, w=4.0, t=ID, fill='green'):
    brush(cv, pts, w, 0.4, fill=fill, t=t, outline=True,
          wfun=lambda s: w * (1 - s) ** 0.6 if s < 1 else 0.3)


def iris_flower(cv, t, fall='purple', std='violet'):
    """An iris flower of height about 1.4 (above and below the origin)."""
    sw = abs_sw(t, OUTLINE)
    # falls: three drooping petals
    for ang in (-60, 60, 180):
        cv.path([('M', 0, 0), ('C', 0.5, 0.15, 0.62, 0.75, 0.1, 0.95), ('C', -0.3, 0.8, -0.3, 0.3, 0, 0), ('Z',)],
                t.rotate(ang - 180 + 180), fill=fall, stroke='ink', sw=sw)
    # standards: upright petals
    for ang in (-25, 25):
        cv.path([('M', 0, 0), ('C', 0.3, -0.3, 0.3, -0.85, 0, -1.05), ('C', -0.3, -0.85, -0.3, -0.3, 0, 0), ('Z',)],
                t.rotate(ang), fill=std, stroke='ink', sw=sw)
    cv.path([('M', 0, 0), ('C', 0.25, -0.3, 0.22, -0.7, 0, -0.85), ('C', -0.22, -0.7, -0.25, -0.3, 0, 0), ('Z',)],
            t, fill=fall, stroke='ink', sw=sw)
    cv.circle(0.1, 0.35, 0.13, t.rotate(-60), fill='yellow')
    cv.circle(0.1, 0.35, 0.13, t.rotate(60), fill='yellow')


# ---------------------------------------------------------------- peony

def peony_flower(cv, t, outer='red', inner='pink', heart='yellow'):
    sw = abs_sw(t, OUTLINE)
    for i, (x, y) in enumerate(rot_pts(9, 0.62, phase=-80)):
        cv.circle(x, y, 0.42, t, fill=outer, stroke='ink', sw=sw)
    cv.circle(0, 0, 0.72, t, fill=outer)
    for (x, y) in rot_pts(7, 0.4, phase=-60):
        cv.circle(x, y, 0.34, t, fill=inner, stroke='red_dark', sw=sw)
    for (x, y) in rot_pts(5, 0.16, phase=-40):
        cv.circle(x, y, 0.2, t, fill=outer, stroke='red_dark', sw=sw)
    cv.circle(0, 0, 0.13, t, fill=heart)


def peony_leaf(cv, t, fill='green_dark', vein='green_light'):
    """A three-part peony leaf from its stem at the origin, about 1 long."""
    for ang, sc in ((-40, 0.75), (40, 0.75), (0, 1.0)):
        leaf(cv, t.rotate(ang).scale(sc), fill=fill, vein=vein, w=0.36)


# ---------------------------------------------------------------- bush clover (July, red)

def clover_stem(cv, pts, t=ID, n=10, size=12.0, fill='red', stem='red_dark', flowers=True):
    """An arching bush-clover stem with leaves in threes and small flowers."""
    brush(cv, pts, 2.6, 0.8, fill=stem, t=t)
    dots = []
    for i in range(1, n + 1):
        s = i / (n + 0.3)
        x, y, tx, ty = point_at(pts, s)
        ang = math.degrees(math.atan2(ty, tx)) + 90
        side = 1 if i % 2 else -1
        sz = size * (1.05 - 0.45 * s)
        base = t.translate(x, y).rotate(ang + side * 60)
        for da in (-40, 0, 40):
            cv.ellipse(0, -sz * 0.55, sz * 0.34, sz * 0.55, base.rotate(da), fill=fill, stroke='ink',
                       sw=abs_sw(base, 0.6), merge=True)
        if flowers and i % 2 == 0:
            dots.append((x - tx * 2, y - ty * 2))
    for (x, y) in dots:
        cv.circle(x, y, 2.0, t, fill='pink', stroke='ink', sw=abs_sw(t, 0.5))


# ---------------------------------------------------------------- pampas hill (August)

def pampas_hill(cv, top, t=ID, fill='black', lines='grey'):
    """The black hill of the pampas month: top is its ridge line, left to right."""
    ground(cv, top, fill, t=t, edge='ink')
    # arcs of grass over the hill
    y0 = min(p[1] for p in top)
    rows = 5
    for r in range(rows):
        yy = y0 + 12 + r * 12
        for j in range(4):
            xx = 8 + j * 26 + (r % 2) * 13
            cv.path([('M', xx - 10, yy + 4), ('Q', xx, yy - 5, xx + 10, yy + 4)], t, stroke=lines, sw=0.9,
                    op=0.8)


def pampas_plume(cv, pts, t=ID, color='black', plume='white'):
    """A tall grass stem with a big feathery head nodding from its end."""
    brush(cv, pts, 2.2, 1.0, fill=color, t=t)
    x, y, tx, ty = point_at(pts, 1.0)
    head = [(x, y), (x + tx * 6 + 3, y + ty * 6 + 4), (x + tx * 8 + 8, y + ty * 8 + 12)]
    cv.path(taper_cmds(head, 7, 2, 5), t, fill=plume, stroke='ink', sw=abs_sw(t, 0.7))
    cmds = []
    for i in range(1, 7):
        hx, hy, htx, hty = point_at(head, i / 7)
        for side in (-1, 1):
            cmds += [('M', hx, hy), ('Q', hx - hty * side * 4 + htx, hy + htx * side * 4 + hty,
                                     hx - hty * side * 6 + htx * 3, hy + htx * side * 6 + hty * 3)]
    cv.path(cmds, t, stroke=plume, sw=abs_sw(t, 1.1))
    cv.path(cmds, t, stroke='ink', sw=abs_sw(t, 0.35), op=0.6)


# ---------------------------------------------------------------- chrysanthemum

def chrysanthemum(cv, t, fill='yellow', mid='gold', heart='orange', petals=14):
    sw = abs_sw(t, OUTLINE)
    n = petals
    for i in range(n):
        a = 360.0 * i / n
        cv.ellipse(0, -0.62, 0.2, 0.42, t.rotate(a), fill=fill, stroke='ink', sw=sw, merge=True)
    for i in range(10):
        a = 360.0 * (i + 0.5) / 10
        cv.ellipse(0, -0.36, 0.16, 0.3, t.rotate(a), fill=mid, stroke='ink', sw=sw, merge=True)
    cv.circle(0, 0, 0.24, t, fill=heart, stroke='ink', sw=sw)


def chrysanthemum_leaf(cv, t, fill='green', vein='green_dark'):
    """A lobed leaf from its stem at the origin, about 1 long."""
    pts = [(0, 0), (0.28, -0.15), (0.42, -0.38), (0.26, -0.45), (0.38, -0.7), (0.15, -0.72), (0.1, -1.0),
           (-0.1, -0.72), (-0.35, -0.72), (-0.25, -0.48), (-0.42, -0.38), (-0.3, -0.15)]
    cmds = [('M', 0, 0)]
    for i in range(1, len(pts)):
        a = pts[i - 1]
        b = pts[i]
        cmds.append(('Q', (a[0] + b[0]) / 2 * 1.15, (a[1] + b[1]) / 2, b[0], b[1]))
    cmds.append(('Q', -0.12, -0.04, 0, 0))
    cmds.append(('Z',))
    cv.path(cmds, t, fill=fill, stroke='ink', sw=abs_sw(t, OUTLINE))
    cv.path([('M', 0, -0.02), ('L', 0.02, -0.85), ('M', 0.01, -0.45), ('L', 0.25, -0.6), ('M', 0.01, -0.45),
             ('L', -0.22, -0.6)], t, stroke=vein, sw=abs_sw(t, 0.6))


# ---------------------------------------------------------------- maple

def maple_leaf(cv, t, fill='red', vein='red_dark'):
    """A seven-pointed maple leaf, stem at the origin, the main lobe at (0, -1.3)."""
    lobes = [(-90, 1.0), (-40, 0.88), (-140, 0.88), (5, 0.62), (-185, 0.62), (45, 0.3), (-225, 0.3)]
    lobes.sort()
    cx, cy = 0, -0.45
    pts = []
    for i, (ang, ln) in enumerate(lobes):
        a = math.radians(ang)
        nxt = lobes[(i + 1) % len(lobes)]
        a2 = math.radians(nxt[0] if nxt[0] > ang else nxt[0] + 360)
        tip = (cx + ln * math.cos(a), cy + ln * math.sin(a))
        # serrations either side of the tip
        s1 = (cx + ln * 0.72 * math.cos(a - 0.16), cy + ln * 0.72 * math.sin(a - 0.16))
        s2 = (cx + ln * 0.72 * math.cos(a + 0.16), cy + ln * 0.72 * math.sin(a + 0.16))
        mid = (a + a2) / 2
        notch = (cx + 0.24 * math.cos(mid), cy + 0.24 * math.sin(mid))
        pts += [s1, tip, s2, notch]
    cv.path(polygon(pts), t, fill=fill, stroke='ink', sw=abs_sw(t, OUTLINE))
    veins = [('M', 0, 0), ('L', cx, cy)]
    for ang, ln in lobes:
        a = math.radians(ang)
        veins += [('M', cx, cy), ('L', cx + ln * 0.75 * math.cos(a), cy + ln * 0.75 * math.sin(a))]
    cv.path(veins, t, stroke=vein, sw=abs_sw(t, 0.6))


def maple_branch(cv, pts, leaves, w0=3.0, w1=0.8, t=ID):
    """A twig with maple leaves (s, size, angle offset, colour)."""
    brush(cv, pts, w0, w1, fill='brown_dark', t=t)
    for (s, size, da, col) in leaves:
        x, y, tx, ty = point_at(pts, s)
        ang = math.degrees(math.atan2(ty, tx)) + 90
        maple_leaf(cv, t.translate(x, y).rotate(ang + da).scale(size), fill=col,
                   vein='red_dark' if col != 'gold' else 'gold_dark')


# ---------------------------------------------------------------- paulownia

def paulownia_leaf(cv, t, fill='black', vein='green_light'):
    """A broad leaf with three points, stem at the origin, about 1 tall and 1.2 wide."""
    cmds = [('M', 0, 0), ('C', 0.35, 0.02, 0.62, -0.1, 0.62, -0.36), ('L', 0.72, -0.5),
            ('C', 0.6, -0.68, 0.45, -0.72, 0.3, -0.72), ('C', 0.2, -0.86, 0.1, -0.94, 0, -1.05),
            ('C', -0.1, -0.94, -0.2, -0.86, -0.3, -0.72), ('C', -0.45, -0.72, -0.6, -0.68, -0.72, -0.5),
            ('L', -0.62, -0.36), ('C', -0.62, -0.1, -0.35, 0.02, 0, 0), ('Z',)]
    cv.path(cmds, t, fill=fill, stroke='ink', sw=abs_sw(t, OUTLINE))
    cv.path([('M', 0, -0.04), ('L', 0, -0.9), ('M', 0, -0.2), ('L', 0.55, -0.45), ('M', 0, -0.2),
             ('L', -0.55, -0.45), ('M', 0, -0.5), ('L', 0.26, -0.66), ('M', 0, -0.5), ('L', -0.26, -0.66)],
            t, stroke=vein, sw=abs_sw(t, 0.8))


def paulownia_flowers(cv, t, stem='green', bud='violet', tip='white'):
    """A conical cluster of upright bell flowers on a stalk from the origin; the top at about (0, -1)."""
    cv.path([('M', 0, 0), ('L', 0, -0.86)], t, stroke=stem, sw=abs_sw(t, 1.8))
    rows = [(-0.32, 4), (-0.52, 3), (-0.72, 2), (-0.9, 1)]
    twigs = []
    for (y, count) in rows:
        for j in range(count):
            x = (j - (count - 1) / 2) * 0.2
            twigs += [('M', 0, y + 0.1), ('L', x, y)]
    cv.path(twigs, t, stroke=stem, sw=abs_sw(t, 1.0))
    for (y, count) in rows:
        for j in range(count):
            x = (j - (count - 1) / 2) * 0.2
            bt = t.translate(x, y).rotate(x * 70).scale(0.12)
            cv.path([('M', 0, 0.35), ('C', 0.6, 0.25, 0.72, -0.5, 0.6, -1.15), ('L', 0.25, -0.92), ('L', 0, -1.25),
                     ('L', -0.25, -0.92), ('L', -0.6, -1.15), ('C', -0.72, -0.5, -0.6, 0.25, 0, 0.35), ('Z',)],
                    bt, fill=bud, stroke='ink', sw=abs_sw(bt, OUTLINE))
            cv.ellipse(0, -0.85, 0.32, 0.16, bt, fill=tip)


# ---------------------------------------------------------------- willow

def willow_strand(cv, pts, t=ID, n=10, color='green_light', stem='green', size=9.0):
    line(cv, pts, stem, 1.4, t)
    for i in range(1, n + 1):
        s = i / (n + 0.5)
        x, y, tx, ty = point_at(pts, s)
        ang = math.degrees(math.atan2(ty, tx)) - 90
        side = 1 if i % 2 else -1
        lt = t.translate(x, y).rotate(ang + side * 155).scale(size * 0.42, size)
        cv.path([('M', 0, 0), ('C', 0.5, -0.3, 0.4, -0.8, 0, -1), ('C', -0.4, -0.8, -0.5, -0.3, 0, 0), ('Z',)],
                lt, fill=color)


def rain(cv, t=ID, seed=1, color='grey_light', op=0.55, y0=8, y1=152, count=26):
    """Slanting rain streaks, placed by a fixed pseudo-random sequence."""
    cmds = []
    v = seed * 7919
    for i in range(count):
        v = (v * 1103515245 + 12345) % 2147483648
        x = 8 + (v % 8400) / 100.0
        v = (v * 1103515245 + 12345) % 2147483648
        y = y0 + (v % int((y1 - y0 - 14) * 100)) / 100.0
        cmds += [('M', x, y), ('L', x - 3.2, y + 12)]
    cv.path(cmds, t, stroke=color, sw=0.7, op=op)
