#!/usr/bin/env python3
"""Writes to OUT every character above ASCII that the game's sources under ROOT... use,
for the web build's font subset (the texts of all seven languages live in the sources)."""
import pathlib
import sys

chars = set()
out, roots = sys.argv[1], sys.argv[2:]
for root in roots:
    for path in sorted(pathlib.Path(root).rglob('*')):
        if path.suffix in ('.cpp', '.h'):
            chars.update(ch for ch in path.read_text(encoding='utf-8') if ord(ch) > 0x7E)
pathlib.Path(out).write_text(''.join(sorted(chars)), encoding='utf-8')
