#!/usr/bin/env python3
"""Generates the UI sprites of the card table and the hub as SVG files.

    python3 tools/uiart/make_ui_art.py [--out assets/Sprites] [--only TEXT]

Writes sp_ingame/<name>.svg (the card table's sprites other than the card views) and the hub's
sprites; names, sizes, palette and style are described in docs/ui-art.md. The card sprites come from
tools/cardart. Standard library only; the output is deterministic.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import table  # noqa: E402
import hub_ui  # noqa: E402
import hub_folk  # noqa: E402
import hub_town  # noqa: E402
import hub_hud  # noqa: E402


def outputs():
    out = {}
    for name, canvas in table.all_sprites():
        out[os.path.join('sp_ingame', name + '.svg')] = canvas
    for name, canvas in (hub_ui.all_sprites() + hub_folk.all_sprites() + hub_town.all_sprites()
                         + hub_hud.hud_sprites() + hub_hud.map_sprites()):
        out[name + '.svg'] = canvas
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, '..', '..', 'assets', 'Sprites'))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=default_out, help='the Sprites folder (default: %(default)s)')
    ap.add_argument('--only', default=None, help='write only files whose path contains this text')
    ap.add_argument('--list', action='store_true', help='print the sprite paths, write nothing')
    args = ap.parse_args()

    files = outputs()
    if args.list:
        for rel in sorted(files):
            print(os.path.splitext(rel)[0])
        return 0
    total = written = 0
    for rel, canvas in sorted(files.items()):
        if args.only and args.only not in rel:
            continue
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = canvas.svg()
        total += len(text)
        written += 1
        with open(path, 'w', encoding='ascii', newline='\n') as f:
            f.write(text)
    print('wrote %d files, %d bytes in all' % (written, total))
    return 0


if __name__ == '__main__':
    sys.exit(main())
