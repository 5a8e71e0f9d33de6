#!/usr/bin/env python3
"""Generates the card sprites and card-view images of the game as SVG files.

    python3 tools/cardart/make_card_art.py [--out assets/Sprites]

Writes Cards/card_<NN>_<P>.svg (month NN 00..11 or 13 for the bonus cards, position P),
Cards/card_back.svg, Cards/card_bomb.svg and the card-view images under sp_ingame/.
The naming rule, palette and style are described in docs/card-art.md.
Standard library only; the output is deterministic.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import months  # noqa: E402
import views  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, '..', '..', 'assets', 'Sprites'))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=default_out, help='the Sprites folder (default: %(default)s)')
    ap.add_argument('--only', default=None, help='write only files whose name contains this text')
    args = ap.parse_args()

    outputs = {}
    for name, canvas in months.all_cards():
        outputs[os.path.join('Cards', name + '.svg')] = canvas
    for name, canvas in views.all_views():
        outputs[os.path.join('sp_ingame', name + '.svg')] = canvas

    total = 0
    written = 0
    for rel, canvas in sorted(outputs.items()):
        if args.only and args.only not in rel:
            continue
        written += 1
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = canvas.svg()
        total += len(text)
        with open(path, 'w', encoding='ascii', newline='\n') as f:
            f.write(text)
    print('wrote %d files, %d bytes in all' % (written, total))
    return 0


if __name__ == '__main__':
    sys.exit(main())
