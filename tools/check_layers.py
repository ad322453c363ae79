#!/usr/bin/env python3
"""Checks the wall between the engine (src/engine/) and the game, by what the files include.

- The engine includes nothing of the game's folders.
- No two engine folders include each other (engine/app, which assembles the rest, may include
  any of them, and none of them includes it).
- Outside the engine, nothing includes the libraries the engine is built on (SDL, OpenGL/EGL,
  Bullet, Recast/Detour, stb, nlohmann-json): the game reaches them only through the engine.
- The engine's tests (tests/engine/) include nothing of the game's either.

Prints every offending include as "file:line: what is wrong" and exits 1 if there is any.
Usage: check_layers.py [SOURCE_ROOT]   (default: the folder above this script)
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LIBRARY = re.compile(r'^(SDL|GL/|GLES|EGL/|KHR/|bt[A-Z]|Bullet|BulletCollision/|BulletDynamics/|LinearMath/|'
                     r'Recast|Detour|recastnavigation/|stb_|nlohmann/)')
SOURCE_SUFFIXES = {'.h', '.hpp', '.cpp'}


def includes(path):
    for number, line in enumerate(path.read_text(encoding='utf-8', errors='replace').splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1), m.group(2)


def sources(folder):
    return sorted(p for p in folder.rglob('*') if p.suffix in SOURCE_SUFFIXES)


def engine_folder(path, src):
    """engine/NAME for a file under src/engine/NAME/, else None."""
    parts = path.relative_to(src).parts
    return parts[1] if len(parts) > 2 and parts[0] == 'engine' else None


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    src = root / 'src'
    faults = []
    edges = {}  # (from folder, to folder) -> first place it is seen

    for path in sources(src):
        here = engine_folder(path, src)
        rel = path.relative_to(root)
        for number, kind, name in includes(path):
            where = f'{rel}:{number}'
            if kind == '<':
                if here is None and LIBRARY.match(name):
                    faults.append(f'{where}: game code includes the library header <{name}>; '
                                  'reach it through src/engine/')
                continue
            first = Path(name).parts[0]
            if here is None:
                continue
            if first != 'engine':
                if (src / name).exists() or '/' in name:
                    faults.append(f'{where}: the engine includes the game\'s "{name}"')
                continue
            there = Path(name).parts[1] if len(Path(name).parts) > 2 else here
            if there != here:
                edges.setdefault((here, there), where)

    for (a, b), where in sorted(edges.items()):
        if b == 'app':
            faults.append(f'{where}: engine/{a} includes engine/app, which assembles the engine')
        elif a < b and (b, a) in edges:
            faults.append(f'{where}: engine/{a} and engine/{b} include each other '
                          f'(also {edges[(b, a)]})')

    engine_tests = root / 'tests' / 'engine'
    if engine_tests.is_dir():
        for path in sources(engine_tests):
            for number, kind, name in includes(path):
                first = Path(name).parts[0]
                if kind == '"' and first not in ('engine', 'support') and (src / name).exists():
                    faults.append(f'{path.relative_to(root)}:{number}: an engine test includes the game\'s "{name}"')

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
