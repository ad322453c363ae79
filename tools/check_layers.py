#!/usr/bin/env python3
"""Checks the layers of src/ that the compiler cannot see, by what the files include.

The compiler holds the wall itself (see cmake/IncludeWall.cmake and tools/check_wall.py): the
engine cannot name a game header, and the game cannot name a library header. What is left:

- No two engine folders include each other (engine/app, which assembles the rest, may include
  any of them, and none of them includes it).
- The game's folders form no loop: of two game folders, at most one includes the other, and no
  longer circle closes either.
- No include climbs with "../" (the compiler looks next to the including file first, so a
  relative include could step round the include roots); an engine test may only climb to
  another folder of the engine's tests.

Prints every fault as "file:line: what is wrong" and exits 1 if there is any.
With --graph it prints the arrows between folders ("mission -> character") instead.
Usage: check_layers.py [--graph] [SOURCE_ROOT]   (default: the folder above this script)
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {'.h', '.hpp', '.cpp'}


def includes(path):
    for number, line in enumerate(path.read_text(encoding='utf-8', errors='replace').splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1), m.group(2)


def sources(folder):
    return sorted(p for p in folder.rglob('*') if p.suffix in SOURCE_SUFFIXES)


def folder_of(parts):
    """engine/NAME for a path under engine/NAME/, the first folder for one under a game folder,
    None for a file at the top of src/ (main.cpp, GameComponents), which may include anything."""
    if len(parts) > 2 and parts[0] == 'engine':
        return 'engine/' + parts[1]
    return parts[0] if len(parts) > 1 else None


def folder_graph(src):
    """The arrows between folders of src/: (from, to) -> the first place that draws it."""
    edges = {}
    for path in sources(src):
        here = folder_of(path.relative_to(src).parts)
        for number, kind, name in includes(path):
            if kind != '"' or not (src / name).exists():
                continue
            there = folder_of(Path(name).parts)
            if here and there and there != here:
                edges.setdefault((here, there), f'{path.relative_to(src.parent)}:{number}')
    return edges


def loops(nodes, edges):
    """The circles of the graph: its strongly connected parts of more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for a, b in edges:
            if a != v:
                continue
            if b not in index:
                visit(b)
                low[v] = min(low[v], low[b])
            elif b in on_stack:
                low[v] = min(low[v], index[b])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return found


def climbing_includes(root):
    """Includes with "../" where they may not climb."""
    faults = []
    engine_tests = (root / 'tests' / 'engine').resolve()
    for top in ('src', 'tests', 'bench', 'fuzz'):
        for path in sources(root / top):
            for number, kind, name in includes(path):
                if '..' not in Path(name).parts:
                    continue
                target = (path.parent / name).resolve()
                inside_engine_tests = path.resolve().is_relative_to(engine_tests)
                if inside_engine_tests and target.is_relative_to(engine_tests):
                    continue
                faults.append(f'{path.relative_to(root)}:{number}: "{name}" climbs out of its folder; '
                              'name the header from its include root')
    return faults


def main():
    args = [a for a in sys.argv[1:] if a != '--graph']
    root = Path(args[0]) if args else Path(__file__).resolve().parent.parent
    src = root / 'src'
    edges = folder_graph(src)

    if '--graph' in sys.argv:
        for a, b in sorted(edges):
            print(f'{a} -> {b}')
        return 0

    faults = climbing_includes(root)
    for (a, b), where in sorted(edges.items()):
        if not (a.startswith('engine/') and b.startswith('engine/')):
            continue
        if b == 'engine/app':
            faults.append(f'{where}: {a} includes engine/app, which assembles the engine')
        elif a < b and (b, a) in edges:
            faults.append(f'{where}: {a} and {b} include each other (also {edges[(b, a)]})')

    game = {(a, b): w for (a, b), w in edges.items() if not a.startswith('engine') and not b.startswith('engine')}
    for part in loops({n for edge in game for n in edge}, game):
        arrows = ', '.join(f'{a} -> {b} ({w})' for (a, b), w in sorted(game.items()) if a in part and b in part)
        faults.append(f'the game folders {", ".join(part)} include each other in a circle: {arrows}')

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
