"""The hub's living things: the walking characters (monkey, bird, rabbit; two idle frames, a look
and two walk frames each, facing right) and the player portraits."""

import math

from kit import Sprite, T, ID, poly, sparkle

FUR = {
    'monkey': ('brown', 'brown_dark', 'tan'),
    'rabbit': ('white', 'grey_light', 'pink_light'),
    'bird': ('yellow', 'gold', 'orange'),
}


def _eyes(cv, x, y, gap, r, look=0.0, blink=False, t=ID):
    for dx in (-gap / 2, gap / 2):
        if blink:
            cv.path([('M', x + dx - r, y), ('Q', x + dx, y + r * 0.8, x + dx + r, y)], t, stroke='ink', sw=1.6)
        else:
            cv.ellipse(x + dx + look * r * 0.5, y, r * 0.8, r, t=t, fill='ink')
            cv.circle(x + dx + look * r * 0.5 - r * 0.25, y - r * 0.35, r * 0.3, t=t, fill='white')


def _cheeks(cv, x, y, gap, t=ID):
    for dx in (-gap / 2, gap / 2):
        cv.ellipse(x + dx, y, 4, 2.5, t=t, fill='pink', op=0.6)


def monkey(frame):
    fur, dark, face = FUR['monkey']
    cv = Sprite('monkey_' + frame, 100, 120)
    walk = {'walk_0': 1, 'walk_1': -1}.get(frame, 0)
    breath = 1 if frame == 'idle_1' else 0
    look = 1.0 if frame == 'look_0' else 0.0
    cv.ellipse(50, 114, 26, 5, fill='black', op=0.25)
    # tail
    cv.path([('M', 34, 86), ('C', 8, 90, 10, 60, 22, 58), ('C', 30, 57, 30, 66, 24, 66)], stroke='ink', sw=6.5)
    cv.path([('M', 34, 86), ('C', 8, 90, 10, 60, 22, 58), ('C', 30, 57, 30, 66, 24, 66)], stroke=fur, sw=3.5)
    # legs
    for side, swing in ((-1, walk), (1, -walk)):
        x = 50 + side * 9 + swing * 6
        cv.rect(x - 6, 94, 12, 18, 5, fill=dark, stroke='ink', sw=1.6)
    # body
    cv.ellipse(50, 84 + breath, 22, 20 - breath, fill=fur, stroke='ink', sw=1.8)
    cv.ellipse(52, 88 + breath, 13, 12 - breath, fill=face)
    # arms
    for side, swing in ((-1, -walk), (1, walk)):
        x = 50 + side * 22
        cv.path([('M', x, 76), ('Q', x + side * 6 + swing * 6, 88, x + swing * 8, 98)], stroke='ink', sw=8)
        cv.path([('M', x, 76), ('Q', x + side * 6 + swing * 6, 88, x + swing * 8, 98)], stroke=fur, sw=5)
    # head
    hy = 44 + breath * 1.5
    for side in (-1, 1):
        cv.circle(50 + side * 24, hy, 9, fill=fur, stroke='ink', sw=1.6)
        cv.circle(50 + side * 24, hy, 5, fill=face)
    cv.circle(50, hy, 24, fill=fur, stroke='ink', sw=1.8)
    cv.path([('M', 32, hy + 2), ('C', 30, hy - 16, 48, hy - 16, 50, hy - 6), ('C', 52, hy - 16, 70, hy - 16, 68, hy + 2),
             ('C', 70, hy + 18, 30, hy + 18, 32, hy + 2), ('Z',)], fill=face, stroke='ink', sw=1.2)
    _eyes(cv, 50 + look * 3, hy - 3, 14, 3.2, look)
    cv.ellipse(50 + look * 3, hy + 9, 8, 5, fill='tan', stroke='ink', sw=1)
    cv.path([('M', 45 + look * 3, hy + 10), ('Q', 50 + look * 3, hy + 14, 55 + look * 3, hy + 10)], stroke='ink', sw=1.3)
    _cheeks(cv, 50 + look * 3, hy + 4, 26)
    return cv


def rabbit(frame):
    fur, dark, inner = FUR['rabbit']
    cv = Sprite('rabbit_' + frame, 100, 120)
    walk = {'walk_0': 1, 'walk_1': -1}.get(frame, 0)
    breath = 1 if frame == 'idle_1' else 0
    look = 1.0 if frame == 'look_0' else 0.0
    hop = -4 if walk == 1 else 0
    cv.ellipse(50, 114, 24, 5, fill='black', op=0.25)
    # feet
    for side, swing in ((-1, walk), (1, -walk)):
        x = 50 + side * 10 + swing * 5
        cv.ellipse(x, 108 + hop * 0.3, 9, 5, fill=fur, stroke='ink', sw=1.6)
    # tail and body
    cv.circle(28, 88 + hop, 7, fill='white', stroke='ink', sw=1.5)
    cv.ellipse(50, 86 + hop + breath, 20, 19 - breath, fill=fur, stroke='ink', sw=1.8)
    cv.ellipse(52, 90 + hop + breath, 11, 11 - breath, fill='cream')
    # a red vest
    cv.path([('M', 32, 78 + hop), ('Q', 50, 70 + hop, 68, 78 + hop), ('L', 66, 90 + hop), ('Q', 58, 84 + hop, 50, 84 + hop),
             ('Q', 42, 84 + hop, 34, 90 + hop), ('Z',)], fill='red', stroke='ink', sw=1.4)
    for side, swing in ((-1, -walk), (1, walk)):
        x = 50 + side * 18
        cv.path([('M', x, 80 + hop), ('L', x + side * 3 + swing * 6, 96 + hop)], stroke='ink', sw=8)
        cv.path([('M', x, 80 + hop), ('L', x + side * 3 + swing * 6, 96 + hop)], stroke=fur, sw=5)
    hy = 50 + hop + breath * 1.5
    # ears
    for side, lean in ((-1, -8), (1, 8 + look * 4)):
        x = 50 + side * 9
        cv.path([('M', x - 6, hy - 14), ('C', x - 10 + lean, hy - 50, x + 6 + lean, hy - 50, x + 6, hy - 14), ('Z',)],
                fill=fur, stroke='ink', sw=1.6)
        cv.path([('M', x - 2.5, hy - 18), ('C', x - 5 + lean * 0.9, hy - 42, x + 3 + lean * 0.9, hy - 42, x + 2.5, hy - 18),
                 ('Z',)], fill=inner)
    cv.ellipse(50, hy, 22, 20, fill=fur, stroke='ink', sw=1.8)
    _eyes(cv, 50 + look * 3, hy - 2, 16, 3.2, look, blink=(frame == 'idle_1'))
    cv.path(poly([(47 + look * 3, hy + 5), (53 + look * 3, hy + 5), (50 + look * 3, hy + 8)]), fill='pink_dark')
    cv.path([('M', 50 + look * 3, hy + 8), ('L', 50 + look * 3, hy + 11), ('M', 45 + look * 3, hy + 12),
             ('Q', 50 + look * 3, hy + 14, 55 + look * 3, hy + 12)], stroke='ink', sw=1.2)
    _cheeks(cv, 50 + look * 3, hy + 6, 28)
    return cv


def bird(frame):
    fur, dark, beak = FUR['bird']
    cv = Sprite('bird_' + frame, 100, 120)
    walk = {'walk_0': 1, 'walk_1': -1}.get(frame, 0)
    breath = 1 if frame == 'idle_1' else 0
    look = 1.0 if frame == 'look_0' else 0.0
    hop = -6 if walk == 1 else 0
    cv.ellipse(50, 114, 22, 5, fill='black', op=0.25)
    for side in (-1, 1):
        x = 50 + side * 8 + walk * side * 3
        cv.path([('M', x, 98 + hop), ('L', x, 110 + hop * 0.2), ('M', x - 5, 111 + hop * 0.2), ('L', x + 6, 111 + hop * 0.2)],
                stroke='orange', sw=3)
    # tail feathers
    cv.path(poly([(24, 70 + hop), (10, 60 + hop), (14, 76 + hop), (8, 84 + hop), (26, 82 + hop)]), fill='blue',
            stroke='ink', sw=1.5)
    # one round body with the head
    cv.ellipse(50, 72 + hop + breath, 30, 30 - breath, fill=fur, stroke='ink', sw=1.8)
    cv.ellipse(54, 82 + hop + breath, 18, 14, fill='cream', op=0.9)
    # crest
    cv.path([('M', 48, 44 + hop), ('Q', 46, 30 + hop, 56, 32 + hop), ('Q', 52, 38 + hop, 54, 44 + hop), ('Z',)],
            fill='red', stroke='ink', sw=1.4)
    # wing
    flap = -8 if walk == 1 else (4 if walk == -1 else 0)
    cv.path([('M', 34, 70 + hop), ('Q', 30, 88 + hop + flap, 48, 92 + hop), ('Q', 46, 76 + hop, 34, 70 + hop), ('Z',)],
            fill=dark, stroke='ink', sw=1.5)
    ex = 58 + look * 4
    _eyes(cv, ex, 62 + hop, 14, 3.2, look, blink=(frame == 'idle_1'))
    cv.path(poly([(ex + 12, 66 + hop), (ex + 24, 70 + hop), (ex + 12, 74 + hop)]), fill=beak, stroke='ink', sw=1.3)
    _cheeks(cv, ex, 70 + hop, 22)
    return cv


FRAMES = ('idle_0', 'idle_1', 'look_0', 'walk_0', 'walk_1')


# ---------------------------------------------------------------- portraits

PORTRAITS = [  # (animal, fur, muzzle, ear, background, marks)
    ('tiger', 'orange', 'white', 'round', 'green', 'stripes'),
    ('rabbit', 'white', 'white', 'long', 'pink', None),
    ('bear', 'brown', 'tan', 'round', 'sky', None),
    ('cat', 'grey_light', 'white', 'pointy', 'violet', 'stripes'),
    ('dog', 'tan', 'cream', 'floppy', 'blue', 'patch'),
    ('monkey', 'brown', 'tan', 'side', 'yellow', None),
    ('fox', 'orange', 'white', 'pointy', 'green_light', None),
    ('panda', 'white', 'white', 'round', 'red', 'panda'),
]


def portrait(i):
    """A player's portrait: an animal face on a coloured roundel (128 x 128)."""
    animal, fur, muzzle, ear, bg, marks = PORTRAITS[i]
    cv = Sprite('portrait_%02d' % i, 128, 128)
    cv.circle(64, 64, 62, fill=bg, stroke='ink', sw=2)
    cv.circle(64, 64, 55, stroke='white', sw=2, op=0.4)
    cx, cy = 64, 70
    dark = {'white': 'black', 'orange': 'red_dark', 'grey_light': 'grey', 'tan': 'brown', 'brown': 'brown_dark'}.get(
        fur, 'brown_dark')
    if marks == 'panda':
        dark = 'black'
    # ears
    if ear == 'round':
        for s in (-1, 1):
            cv.circle(cx + s * 30, cy - 30, 13, fill=dark if marks == 'panda' else fur, stroke='ink', sw=1.8)
            cv.circle(cx + s * 30, cy - 30, 7, fill='pink' if marks != 'panda' else 'black', op=0.8)
    elif ear == 'pointy':
        for s in (-1, 1):
            cv.path(poly([(cx + s * 14, cy - 32), (cx + s * 38, cy - 56), (cx + s * 38, cy - 18)]), fill=fur,
                    stroke='ink', sw=1.8)
            cv.path(poly([(cx + s * 22, cy - 32), (cx + s * 34, cy - 46), (cx + s * 34, cy - 26)]), fill='pink')
    elif ear == 'long':
        for s in (-1, 1):
            x = cx + s * 14
            cv.path([('M', x - 8, cy - 24), ('C', x - 12 + s * 6, cy - 80, x + 10 + s * 6, cy - 80, x + 8, cy - 24), ('Z',)],
                    fill=fur, stroke='ink', sw=1.8)
            cv.path([('M', x - 3, cy - 30), ('C', x - 5 + s * 5, cy - 68, x + 5 + s * 5, cy - 68, x + 3, cy - 30), ('Z',)],
                    fill='pink_light')
    elif ear == 'side':
        for s in (-1, 1):
            cv.circle(cx + s * 38, cy, 12, fill=fur, stroke='ink', sw=1.8)
            cv.circle(cx + s * 38, cy, 6, fill=muzzle)
    # head
    cv.ellipse(cx, cy, 38, 34, fill=fur, stroke='ink', sw=2)
    if ear == 'floppy':
        for s in (-1, 1):
            cv.path([('M', cx + s * 24, cy - 30), ('C', cx + s * 50, cy - 30, cx + s * 50, cy + 10, cx + s * 38, cy + 10),
                     ('C', cx + s * 30, cy, cx + s * 30, cy - 20, cx + s * 24, cy - 30), ('Z',)], fill='brown',
                    stroke='ink', sw=1.8)
    if marks == 'stripes':
        for s in (-1, 1):
            for k in range(3):
                y = cy - 14 + k * 9
                cv.path([('M', cx + s * 38, y), ('L', cx + s * 26, y + 3)], stroke='ink', sw=3)
        cv.path([('M', cx - 6, cy - 32), ('L', cx - 4, cy - 22), ('M', cx + 6, cy - 32), ('L', cx + 4, cy - 22),
                 ('M', cx, cy - 34), ('L', cx, cy - 24)], stroke='ink', sw=3)
    if marks == 'patch':
        cv.ellipse(cx + 14, cy - 8, 12, 10, fill='brown', op=0.7)
    if marks == 'panda':
        for s in (-1, 1):
            cv.ellipse(cx + s * 14, cy - 4, 10, 12, rot=s * 30, fill='black')
    if animal == 'monkey':
        cv.path([('M', cx - 28, cy), ('C', cx - 30, cy - 24, cx - 4, cy - 24, cx, cy - 12),
                 ('C', cx + 4, cy - 24, cx + 30, cy - 24, cx + 28, cy), ('C', cx + 30, cy + 30, cx - 30, cy + 30, cx - 28, cy),
                 ('Z',)], fill=muzzle, stroke='ink', sw=1.2)
    else:
        cv.ellipse(cx, cy + 14, 18, 13, fill=muzzle, op=0.95)
    # eyes
    for s in (-1, 1):
        cv.ellipse(cx + s * 14, cy - 4, 4, 5, fill='ink' if marks != 'panda' else 'white')
        cv.circle(cx + s * 14 - 1.2, cy - 6, 1.4, fill='white' if marks != 'panda' else 'ink')
    # nose and mouth
    nose = 'pink_dark' if animal in ('rabbit', 'cat') else 'ink'
    cv.ellipse(cx, cy + 8, 5, 3.5, fill=nose)
    cv.path([('M', cx, cy + 11), ('L', cx, cy + 15), ('M', cx - 7, cy + 17), ('Q', cx - 3, cy + 20, cx, cy + 15),
             ('Q', cx + 3, cy + 20, cx + 7, cy + 17)], stroke='ink', sw=1.5)
    for s in (-1, 1):
        cv.ellipse(cx + s * 24, cy + 10, 6, 3.5, fill='pink', op=0.55)
    return cv


def all_sprites():
    out = []
    for fn in (monkey, bird, rabbit):
        for f in FRAMES:
            out.append(('Characters', fn(f)))
    out += [('Portraits', portrait(i)) for i in range(len(PORTRAITS))]
    return [('Velk/%s/%s' % (folder, cv.name), cv) for folder, cv in out]
