"""Small SVG drawing kit for the card art generator (python3 standard library only).

Everything is emitted as plain paths and basic shapes with absolute coordinates, so that the
rasteriser of SDL_image (nanosvg: no text, no <use>, no CSS, no clipping) draws it faithfully.
Points are transformed here, in Python, which keeps the files free of nested transforms and lets
the canvas check that nothing leaves the card.
"""

import math

# One palette for every sprite.
PAL = {
    'ink': '#2b1b17',        # outlines, dark strokes
    'cream': '#f6efdc',      # card face
    'rim': '#a8212c',        # card rim, back
    'rim_dark': '#6c1119',
    'red': '#d0312d',        # sun, red ribbon, bright mark
    'red_dark': '#8e1b21',
    'pink': '#ec8aa0',
    'pink_light': '#f9cfd8',
    'pink_dark': '#b94c6a',
    'white': '#fdfbf4',
    'green': '#3d7a38',
    'green_dark': '#22492a',
    'green_light': '#86b04a',
    'olive': '#9aa23a',
    'blue': '#2e58a8',
    'blue_dark': '#1b356c',
    'sky': '#9cc1dc',
    'slate': '#33404f',
    'slate_dark': '#1f2733',
    'gold': '#eab83a',
    'gold_dark': '#b07f1c',
    'yellow': '#f4d458',
    'orange': '#e2662a',
    'brown': '#7d4b2a',
    'brown_dark': '#4a2a17',
    'tan': '#c99b62',
    'purple': '#6a4699',
    'violet': '#a486cc',
    'black': '#1d1a1d',
    'grey': '#8b8b8b',
    'grey_light': '#d2d0c8',
}


def c(name):
    return PAL.get(name, name)


def fmt(v):
    r = round(v, 1)
    if r == 0:
        r = 0.0
    s = ('%.1f' % r)
    if s.endswith('.0'):
        s = s[:-2]
    if s.startswith('0.'):
        s = s[1:]
    elif s.startswith('-0.'):
        s = '-' + s[2:]
    return s


class T:
    """2D affine transform (a, b, c, d, e, f) as in SVG: x' = a x + c y + e, y' = b x + d y + f.
    translate/rotate/scale compose on the right, like SVG's transform lists."""

    def __init__(self, m=(1.0, 0.0, 0.0, 1.0, 0.0, 0.0)):
        self.m = m

    def _mul(self, n):
        a, b, c_, d, e, f = self.m
        A, B, C, D, E, F = n
        return T((a * A + c_ * B, b * A + d * B, a * C + c_ * D, b * C + d * D,
                  a * E + c_ * F + e, b * E + d * F + f))

    def translate(self, x, y):
        return self._mul((1, 0, 0, 1, x, y))

    def rotate(self, deg):
        r = math.radians(deg)
        return self._mul((math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0))

    def scale(self, sx, sy=None):
        return self._mul((sx, 0, 0, sx if sy is None else sy, 0, 0))

    def mirror(self):
        return self.scale(-1, 1)

    def apply(self, x, y):
        a, b, c_, d, e, f = self.m
        return (a * x + c_ * y + e, b * x + d * y + f)

    def k(self):
        a, b, c_, d, _, _ = self.m
        return math.sqrt(abs(a * d - b * c_))


ID = T()


class Bounds:
    """The outer edge of the card, a rounded rectangle. Art that crosses the clip outline (this
    edge pulled in by `inset`, which the card's rim covers) is clipped to it here, since the
    rasteriser has no clipping of its own."""

    def __init__(self, w, h, r, inset=1.2):
        self.w, self.h, self.r = w, h, r
        ri = r - inset
        pts = []
        for (cx, cy, a0) in ((w - r, r, -90), (w - r, h - r, 0), (r, h - r, 90), (r, r, 180)):
            for i in range(7):
                a = math.radians(a0 + 15 * i)
                pts.append((cx + ri * math.cos(a), cy + ri * math.sin(a)))
        self.clip = pts  # convex, clockwise in screen coordinates

    def inside(self, x, y, pad=0.0):
        n = len(self.clip)
        for i in range(n):
            ax, ay = self.clip[i]
            bx, by = self.clip[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            ln = math.hypot(ex, ey) or 1
            # inside is to the right of each edge in screen coordinates (y down)
            if (ex * (y - ay) - ey * (x - ax)) / ln < pad - 1e-9:
                return False
        return True

    def clip_polygon(self, poly):
        out = poly
        n = len(self.clip)
        for i in range(n):
            if not out:
                break
            a = self.clip[i]
            b = self.clip[(i + 1) % n]
            inp = out
            out = []
            for j in range(len(inp)):
                p = inp[j]
                q = inp[(j + 1) % len(inp)]
                pin = _side(a, b, p) >= 0
                qin = _side(a, b, q) >= 0
                if pin:
                    out.append(p)
                if pin != qin:
                    out.append(_cross(a, b, p, q))
        return out

    def clip_polyline(self, line):
        """Pieces of an open polyline that lie inside."""
        pieces = []
        cur = []
        for j in range(len(line) - 1):
            seg = self._clip_segment(line[j], line[j + 1])
            if seg is None:
                if cur:
                    pieces.append(cur)
                    cur = []
                continue
            p, q, p_cut, q_cut = seg
            if not cur or p_cut:
                if cur:
                    pieces.append(cur)
                cur = [p]
            cur.append(q)
            if q_cut:
                pieces.append(cur)
                cur = []
        if cur:
            pieces.append(cur)
        return [pc for pc in pieces if len(pc) >= 2]

    def _clip_segment(self, p, q):
        t0, t1 = 0.0, 1.0
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = len(self.clip)
        for i in range(n):
            a = self.clip[i]
            b = self.clip[(i + 1) % n]
            sp = _side(a, b, p)
            sq = _side(a, b, q)
            if sp < 0 and sq < 0:
                return None
            den = sp - sq
            if abs(den) < 1e-12:
                if sp < 0:
                    return None
                continue
            tt = sp / den
            if sp < 0:
                t0 = max(t0, tt)
            elif sq < 0:
                t1 = min(t1, tt)
            if t0 > t1:
                return None
        pp = (p[0] + dx * t0, p[1] + dy * t0)
        qq = (p[0] + dx * t1, p[1] + dy * t1)
        return pp, qq, t0 > 0, t1 < 1


def _side(a, b, p):
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])


def _cross(a, b, p, q):
    sp = _side(a, b, p)
    sq = _side(a, b, q)
    u = sp / (sp - sq)
    return (p[0] + (q[0] - p[0]) * u, p[1] + (q[1] - p[1]) * u)


def _flatten(subpath_cmds):
    """Absolute (already transformed) commands of one subpath -> list of points."""
    pts = []
    cur = None
    for cmd in subpath_cmds:
        op = cmd[0]
        if op == 'M':
            cur = cmd[1]
            pts.append(cur)
        elif op == 'L':
            cur = cmd[1]
            pts.append(cur)
        elif op == 'Q':
            c1, e = cmd[1], cmd[2]
            for i in range(1, 9):
                u = i / 8
                x = (1 - u) ** 2 * cur[0] + 2 * (1 - u) * u * c1[0] + u * u * e[0]
                y = (1 - u) ** 2 * cur[1] + 2 * (1 - u) * u * c1[1] + u * u * e[1]
                pts.append((x, y))
            cur = e
        elif op == 'C':
            c1, c2, e = cmd[1], cmd[2], cmd[3]
            for i in range(1, 11):
                u = i / 10
                a, b, c_, d = (1 - u) ** 3, 3 * (1 - u) ** 2 * u, 3 * (1 - u) * u * u, u ** 3
                pts.append((a * cur[0] + b * c1[0] + c_ * c2[0] + d * e[0],
                            a * cur[1] + b * c1[1] + c_ * c2[1] + d * e[1]))
            cur = e
    return pts


class Canvas:
    def __init__(self, name, w, h, bounds=None):
        self.name, self.w, self.h = name, w, h
        self.items = []
        self.defs = []
        self.bounds = bounds

    # ----- output -----
    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        body = []
        for it in self.items:
            if it['tag'] == 'path':
                body.append('<path d="%s"%s/>' % (it['d'], it['style']))
            else:
                body.append(it['text'])
        return (head + defs + '<g fill="none" stroke-linecap="round" stroke-linejoin="round">' + ''.join(body)
                + '</g></svg>\n')

    # ----- style -----
    @staticmethod
    def style(fill=None, stroke=None, sw=None, op=None, cap='round', fop=None, rule=None):
        s = ' fill="%s"' % c(fill) if fill else ''
        if stroke:
            s += ' stroke="%s" stroke-width="%s"' % (c(stroke), fmt2(sw if sw is not None else 1))
            if cap and cap != 'round':
                s += ' stroke-linecap="%s"' % cap
        if op is not None and op < 1:
            s += ' opacity="%s"' % fmt2(op)
        if fop is not None and fop < 1:
            s += ' fill-opacity="%s"' % fmt2(fop)
        if rule:
            s += ' fill-rule="%s"' % rule
        return s

    # ----- shapes -----
    def path(self, cmds, t=ID, fill=None, stroke=None, sw=None, op=None, cap='round', rule=None,
             fop=None, check=True, merge=False):
        """cmds: list of tuples ('M', x, y), ('L', x, y), ('Q', x1, y1, x, y),
        ('C', x1, y1, x2, y2, x, y), ('Z',). Coordinates are local; t maps them to the card.
        With a card's bounds, whatever crosses the clip outline is clipped to it.
        merge: this outlined shape may share one element with the outlined shape drawn just before
        it in the same style (their outlines then all lie over their fills)."""
        k = t.k()
        swt = (sw * k if sw is not None else k) if stroke else None
        tcmds = []
        pts = []
        for cmd in cmds:
            if cmd[0] == 'Z':
                tcmds.append(('Z',))
                continue
            vals = cmd[1:]
            tp = [t.apply(vals[i], vals[i + 1]) for i in range(0, len(vals), 2)]
            pts.extend(tp)
            tcmds.append((cmd[0],) + tuple(tp))
        pad = swt / 2 if stroke else 0
        if check and self.bounds is not None and any(not self.bounds.inside(x, y, pad) for x, y in pts):
            self._clipped(tcmds, fill, stroke, swt, op, cap, rule, fop, merge)
            return
        polys = [_flatten(sub) for sub, _ in _subpaths(tcmds)] if fill else None
        self._emit(_d(tcmds), polys, fill, stroke, swt, op, cap, rule, fop, merge)

    def _emit(self, d, polys, fill, stroke, swt, op, cap, rule, fop, merge):
        if not d:
            return
        st = self.style(fill, stroke, swt, op, cap, fop, rule)
        orient = _orientation(polys) if polys else None
        last = self.items[-1] if self.items else None
        if last is not None and last['tag'] == 'path' and last['style'] == st:
            ok = False
            if not fill:
                ok = True
            elif rule is None and orient is not None and orient == last['orient']:
                ok = (not stroke and op is None) or (merge and last['merge'])
            if ok:
                last['d'] += d
                return
        self.items.append({'tag': 'path', 'd': d, 'style': st, 'orient': orient, 'merge': merge})

    def _clipped(self, tcmds, fill, stroke, swt, op, cap, rule, fop, merge):
        subpaths = _subpaths(tcmds)
        if fill:
            polys = []
            for sub, closed in subpaths:
                poly = self.bounds.clip_polygon(_flatten(sub))
                if len(poly) >= 3:
                    polys.append(poly)
            d = ''.join(_poly_d(p, True) for p in polys)
            all_closed = all(closed for _, closed in subpaths)
            if stroke and all_closed:
                self._emit(d, polys, fill, stroke, swt, op, cap, rule, fop, merge)
                return
            self._emit(d, polys, fill, None, None, op, cap, rule, fop, merge)
        if stroke:
            d = ''
            for sub, closed in subpaths:
                line = _flatten(sub)
                if closed:
                    line = line + [line[0]]
                for piece in self.bounds.clip_polyline(line):
                    d += _poly_d(piece, False)
            self._emit(d, None, None, stroke, swt, op, cap, None, None, False)

    def circle(self, cx, cy, r, t=ID, fill=None, stroke=None, sw=None, op=None, fop=None, check=True):
        x, y = t.apply(cx, cy)
        k = t.k()
        rr = r * k
        swt = (sw * k if sw is not None else k) if stroke else None
        pad = swt / 2 if stroke else 0
        if check and self.bounds is not None and any(
                not self.bounds.inside(x + rr * math.cos(a * math.pi / 12), y + rr * math.sin(a * math.pi / 12), pad)
                for a in range(24)):
            self.ellipse(x, y, rr, rr, fill=fill, stroke=stroke, sw=swt, op=op, fop=fop)
            return
        self.items.append({'tag': 'circle', 'text': '<circle cx="%s" cy="%s" r="%s"%s/>' % (
            fmt(x), fmt(y), fmt2(rr), self.style(fill, stroke, swt, op, None, fop))})

    def ellipse(self, cx, cy, rx, ry, t=ID, rot=0, **kw):
        """An ellipse: an <ellipse> element when the transform keeps its shape and it stays inside
        the clip outline, else four cubic arcs."""
        k = 0.5523
        tt = t.translate(cx, cy).rotate(rot)
        a, b, c_, d, e, f = tt.m
        similar = abs(a - d) < 1e-9 and abs(b + c_) < 1e-9
        if similar and not kw.get('merge') and kw.get('check', True) is not False:
            sc = math.hypot(a, b)
            ang = math.degrees(math.atan2(b, a))
            fill, stroke = kw.get('fill'), kw.get('stroke')
            sw = kw.get('sw')
            swt = (sw * sc if sw is not None else sc) if stroke else None
            pad = swt / 2 if stroke else 0
            inside = self.bounds is None or all(
                self.bounds.inside(*tt.apply(rx * math.cos(q * math.pi / 12), ry * math.sin(q * math.pi / 12)),
                                   pad) for q in range(24))
            if inside:
                rot_s = '' if abs(ang) < 0.05 else ' transform="rotate(%s %s %s)"' % (fmt(ang), fmt(e), fmt(f))
                self.items.append({'tag': 'ellipse', 'text': '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (
                    fmt(e), fmt(f), fmt2(rx * sc), fmt2(ry * sc), rot_s,
                    self.style(fill, stroke, swt, kw.get('op'), None, kw.get('fop')))})
                return
        cmds = [('M', rx, 0), ('C', rx, ry * k, rx * k, ry, 0, ry), ('C', -rx * k, ry, -rx, ry * k, -rx, 0),
                ('C', -rx, -ry * k, -rx * k, -ry, 0, -ry), ('C', rx * k, -ry, rx, -ry * k, rx, 0), ('Z',)]
        self.path(cmds, tt, **kw)

    def rect(self, x, y, w, h, r=0, t=ID, **kw):
        self.path(rounded_rect(x, y, w, h, r), t, **kw)

    def raw(self, text):
        self.items.append({'tag': 'raw', 'text': text})


def _subpaths(tcmds):
    subpaths = []
    for cmd in tcmds:
        if cmd[0] == 'M':
            subpaths.append([[cmd], False])
        elif cmd[0] == 'Z':
            subpaths[-1][1] = True
        else:
            subpaths[-1][0].append(cmd)
    return subpaths


def _orientation(polys):
    """+1 or -1 when every polygon winds the same way, else None."""
    sign = None
    for poly in polys:
        a = 0.0
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            a += x0 * y1 - x1 * y0
        sg = 1 if a > 0 else -1
        if sign is None:
            sign = sg
        elif sign != sg:
            return None
    return sign


def _d(tcmds):
    out = []
    for cmd in tcmds:
        if cmd[0] == 'Z':
            out.append('Z')
        else:
            out.append((cmd[0] + ' '.join('%s %s' % (fmt(x), fmt(y)) for x, y in cmd[1:])).replace(' -', '-'))
    return ''.join(out)


def _poly_d(pts, closed):
    out = 'M%s %s' % (fmt(pts[0][0]), fmt(pts[0][1]))
    last = (fmt(pts[0][0]), fmt(pts[0][1]))
    for p in pts[1:]:
        q = (fmt(p[0]), fmt(p[1]))
        if q != last:
            out += 'L%s %s' % q
            last = q
    if closed:
        out += 'Z'
    return out.replace(' -', '-')


def fmt2(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    if s.startswith('0.'):
        s = s[1:]
    return s or '0'


def rounded_rect(x, y, w, h, r):
    if r <= 0:
        return [('M', x, y), ('L', x + w, y), ('L', x + w, y + h), ('L', x, y + h), ('Z',)]
    k = 0.5523 * r
    return [('M', x + r, y), ('L', x + w - r, y), ('C', x + w - r + k, y, x + w, y + r - k, x + w, y + r),
            ('L', x + w, y + h - r), ('C', x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h),
            ('L', x + r, y + h), ('C', x + r - k, y + h, x, y + h - r + k, x, y + h - r),
            ('L', x, y + r), ('C', x, y + r - k, x + r - k, y, x + r, y), ('Z',)]


# ----- curves -----

def catmull(points, steps=6):
    """Samples a Catmull-Rom spline through the points (the ends are repeated)."""
    if len(points) < 2:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            u = s / steps
            u2, u3 = u * u, u * u * u
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * u + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * u2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * u3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * u + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * u2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * u3)
            out.append((x, y))
    out.append(points[-1])
    return out


def smooth_cmds(points):
    """A smooth open path through the points, as cubic Bezier segments (Catmull-Rom tangents)."""
    pts = [points[0]] + list(points) + [points[-1]]
    cmds = [('M',) + tuple(points[0])]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        cmds.append(('C', c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return cmds


def along(points, steps=6):
    """Sampled spline with the unit normal at each sample: list of (x, y, nx, ny, s) with s in 0..1."""
    pts = catmull(points, steps)
    n = len(pts)
    lengths = [0.0]
    for i in range(1, n):
        lengths.append(lengths[-1] + math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]))
    total = lengths[-1] or 1
    out = []
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        out.append((pts[i][0], pts[i][1], -dy / ln, dx / ln, lengths[i] / total))
    return out


def taper_cmds(points, w0, w1, steps=6, wfun=None):
    """Outline of a brush stroke through the points whose width goes from w0 to w1."""
    samples = along(points, steps)
    left, right = [], []
    for (x, y, nx, ny, s) in samples:
        w = (wfun(s) if wfun else (w0 + (w1 - w0) * s)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    ring = left + right[::-1]
    cmds = [('M',) + ring[0]] + [('L',) + p for p in ring[1:]] + [('Z',)]
    return cmds


def point_at(points, s, steps=8):
    """Point and unit tangent at fraction s (0..1) of the spline's length."""
    samples = along(points, steps)
    for i in range(1, len(samples)):
        if samples[i][4] >= s:
            a, b = samples[i - 1], samples[i]
            u = (s - a[4]) / ((b[4] - a[4]) or 1)
            x = a[0] + (b[0] - a[0]) * u
            y = a[1] + (b[1] - a[1]) * u
            return x, y, b[3], -b[2]
    last = samples[-1]
    return last[0], last[1], last[3], -last[2]
