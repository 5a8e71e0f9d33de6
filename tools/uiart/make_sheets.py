#!/usr/bin/env python3
"""Draws the contact sheets of the UI art through the game's SVG loader (zanpo-uisheet) and
writes palette-reduced copies for docs/.

    cmake --build --preset dev --target zanpo-uisheet
    python3 tools/uiart/make_sheets.py [--tool build/dev/tools/uisheet/zanpo-uisheet] [--out build]

Writes <out>/ui-art-table.png and <out>/ui-art-hub.png (full colour) and docs/ui-art-table.png and
docs/ui-art-hub.png (256 colours).
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, HERE)

import sheets  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--tool', default=os.path.join(ROOT, 'build', 'dev', 'tools', 'uisheet', 'zanpo-uisheet'))
    ap.add_argument('--out', default=os.path.join(ROOT, 'build'))
    ap.add_argument('--no-docs', action='store_true', help='do not write the copies under docs/')
    args = ap.parse_args()
    status = 0
    for name, items, width, bg in sheets.SHEETS:
        png = os.path.join(args.out, 'ui-art-%s.png' % name)
        cmd = [args.tool, '--assets', os.path.join(ROOT, 'assets'), '--out', png, '--width', str(width),
               '--bg', bg] + items
        if subprocess.call(cmd) != 0:
            status = 1
        if not args.no_docs and os.path.exists(png):
            subprocess.check_call([sys.executable, os.path.join(ROOT, 'tools', 'cardart', 'png_palette.py'), png,
                                   os.path.join(ROOT, 'docs', 'ui-art-%s.png' % name)])
    return status


if __name__ == '__main__':
    sys.exit(main())
