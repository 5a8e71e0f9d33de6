"""Shared pieces of the UI art: the card art's drawing kit and palette, a canvas that carries a
nine-slice border, and shapes that several sprites share (coins, stars, bursts, arrows)."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'cardart'))

from svgkit import Canvas, T, ID, PAL, c, rounded_rect, smooth_cmds  # noqa: E402,F401
import motifs  # noqa: E402,F401


class Sprite(Canvas):
    """A canvas; `border` (left, bottom, right, top) makes it a nine-slice frame."""

    def __init__(self, name, w, h, border=None, out=None):
        super().__init__(name, w, h)
        self.border = border
        self.out = out  # native size (w, h) when it differs from the drawing's own

    def svg(self):
        text = super().svg()
        if self.out:
            text = text.replace('width="%d" height="%d"' % (self.w, self.h),
                                'width="%d" height="%d"' % tuple(self.out), 1)
        if self.border:
            text = text.replace('viewBox=', 'data-border="%d %d %d %d" viewBox=' % tuple(self.border), 1)
        return text


def star_pts(n, r1, r2, cx, cy, phase=-90.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(phase + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly(pts, closed=True):
    cmds = [('M',) + tuple(pts[0])] + [('L',) + tuple(p) for p in pts[1:]]
    if closed:
        cmds.append(('Z',))
    return cmds


def star(cv, cx, cy, r, fill='gold', stroke='ink', sw=1.0, n=5, inner=0.45, t=ID, op=None):
    cv.path(poly(star_pts(n, r, r * inner, cx, cy)), t, fill=fill, stroke=stroke, sw=sw, op=op)


def sparkle(cv, cx, cy, r, fill='white', op=None, t=ID):
    """A four-pointed glint."""
    k = r * 0.18
    cmds = [('M', cx, cy - r), ('Q', cx + k, cy - k, cx + r, cy), ('Q', cx + k, cy + k, cx, cy + r),
            ('Q', cx - k, cy + k, cx - r, cy), ('Q', cx - k, cy - k, cx, cy - r), ('Z',)]
    cv.path(cmds, t, fill=fill, op=op)


def burst(cv, cx, cy, r0, r1, n, fill, op=None, phase=0.0, width=0.5, t=ID):
    """Rays from r0 to r1, n of them, each `width` of its sector wide."""
    cmds = []
    for i in range(n):
        a = math.radians(phase + 360.0 * i / n)
        da = math.radians(180.0 * width / n)
        p0 = (cx + r0 * math.cos(a - da * 0.3), cy + r0 * math.sin(a - da * 0.3))
        p1 = (cx + r1 * math.cos(a - da), cy + r1 * math.sin(a - da))
        p2 = (cx + r1 * math.cos(a + da), cy + r1 * math.sin(a + da))
        p3 = (cx + r0 * math.cos(a + da * 0.3), cy + r0 * math.sin(a + da * 0.3))
        cmds += poly([p0, p1, p2, p3])
    cv.path(cmds, t, fill=fill, op=op)


def coin(cv, cx, cy, r, face='gold', rim='gold_dark', mark='yellow', sw=1.4, tilt=1.0, t=ID):
    """A gold coin seen from the front (tilt 1) or leaning back (tilt < 1): rim, face, inner ring and
    a square hole, the way old coins were struck."""
    ry = r * tilt
    th = max(r * 0.16, 2.0) * (1.0 if tilt < 1 else 0.0)
    if th:
        cv.ellipse(cx, cy + th, r, ry, t=t, fill=rim, stroke='ink', sw=sw)
        cv.rect(cx - r, cy, 2 * r, th, t=t, fill=rim)
    cv.ellipse(cx, cy, r, ry, t=t, fill=face, stroke='ink', sw=sw)
    cv.ellipse(cx, cy, r * 0.78, ry * 0.78, t=t, stroke=rim, sw=max(sw * 0.9, r * 0.07))
    h = r * 0.24
    sq = [(cx - h, cy - h * tilt), (cx + h, cy - h * tilt), (cx + h, cy + h * tilt), (cx - h, cy + h * tilt)]
    cv.path(poly(sq), t, fill=rim, stroke='ink', sw=sw * 0.7)
    cv.ellipse(cx - r * 0.42, cy - ry * 0.42, r * 0.16, ry * 0.1, t=t, rot=-40, fill=mark, op=0.8)


def arrow_down(cv, cx, top, w, h, fill, stroke='ink', sw=1.6, head=0.55, shaft=0.42, t=ID, op=None):
    """A bold arrow pointing down, its tip at (cx, top + h)."""
    hw = w / 2
    sh = w * shaft / 2
    hy = top + h * (1 - head)
    pts = [(cx - sh, top), (cx + sh, top), (cx + sh, hy), (cx + hw, hy), (cx, top + h), (cx - hw, hy),
           (cx - sh, hy)]
    cmds = [('M', pts[0][0], pts[0][1] + sh * 0.6), ('Q', pts[0][0], pts[0][1], cx, top),
            ('Q', pts[1][0], pts[1][1], pts[1][0], pts[1][1] + sh * 0.6)]
    cmds += [('L',) + p for p in pts[2:]] + [('Z',)]
    cv.path(cmds, t, fill=fill, stroke=stroke, sw=sw, op=op)
