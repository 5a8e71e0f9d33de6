#!/usr/bin/env python3
"""Rewrites an RGB(A) PNG as a 256-colour palette PNG (median cut, nearest colour), to keep the
copy of the contact sheet under docs/ small. Standard library only.

    python3 tools/cardart/png_palette.py sheet.png docs/card-art-sheet.png
"""

import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit('%s: not a PNG file' % path)
    pos = 8
    idat = b''
    width = height = depth = ctype = None
    while pos < len(data):
        ln, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if kind == b'IHDR':
            width, height, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise SystemExit('%s: only 8-bit RGB or RGBA, not interlaced' % path)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows = []
    prev = bytearray(stride)
    i = 0
    for _ in range(height):
        f = raw[i]
        cur = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if f == 1:
            for x in range(bpp, stride):
                cur[x] = (cur[x] + cur[x - bpp]) & 255
        elif f == 2:
            for x in range(stride):
                cur[x] = (cur[x] + prev[x]) & 255
        elif f == 3:
            for x in range(stride):
                left = cur[x - bpp] if x >= bpp else 0
                cur[x] = (cur[x] + ((left + prev[x]) >> 1)) & 255
        elif f == 4:
            for x in range(stride):
                a = cur[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                cur[x] = (cur[x] + pr) & 255
        rows.append(cur)
        prev = cur
    pixels = []
    for row in rows:
        for x in range(0, stride, bpp):
            pixels.append((row[x], row[x + 1], row[x + 2]))
    return width, height, pixels


def median_cut(hist, count):
    boxes = [list(hist.items())]
    while len(boxes) < count:
        # split the box with the widest channel range, weighted by its pixel count
        best, best_score, best_ch = None, -1, 0
        for bi, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for ch in range(3):
                lo = min(c[ch] for c, _ in box)
                hi = max(c[ch] for c, _ in box)
                score = (hi - lo) * sum(n for _, n in box) ** 0.5
                if score > best_score:
                    best, best_score, best_ch = bi, score, ch
        if best is None:
            break
        box = sorted(boxes.pop(best), key=lambda cn: cn[0][best_ch])
        total = sum(n for _, n in box)
        acc = 0
        cut = 1
        for j, (_, n) in enumerate(box):
            acc += n
            if acc >= total / 2:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes.append(box[:cut])
        boxes.append(box[cut:])
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(int(round(sum(c[ch] * n for c, n in box) / total)) for ch in range(3)))
    return palette


def write_png(path, width, height, palette, indices):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(indices[y * width:(y + 1) * width])
    out = b'\x89PNG\r\n\x1a\n'
    out += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0))
    out += chunk(b'PLTE', b''.join(bytes(c) for c in palette))
    out += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    out += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    width, height, pixels = read_png(sys.argv[1])
    hist = {}
    for p in pixels:
        hist[p] = hist.get(p, 0) + 1
    palette = median_cut(hist, 256)
    lookup = {}
    for colour in hist:
        r, g, b = colour
        lookup[colour] = min(range(len(palette)), key=lambda i: (palette[i][0] - r) ** 2 * 3 +
                             (palette[i][1] - g) ** 2 * 4 + (palette[i][2] - b) ** 2 * 2)
    write_png(sys.argv[2], width, height, palette, bytes(lookup[p] for p in pixels))


if __name__ == '__main__':
    main()
