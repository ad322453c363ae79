#!/usr/bin/env python3
"""Proves that the compiler holds the wall between the engine and the game.

Compiles one-line probe files with the very command that the build uses for a source of each
target (taken from the build folder's compile_commands.json), syntax only:

- what a side may not include must fail to compile (a game header in the engine, a library
  header in the game, in its tests and benchmarks);
- what it may include must compile, so that a probe cannot fail for some other reason.

Prints one line per probe and exits 1 if any probe came out the wrong way.
Usage: check_wall.py BUILD_FOLDER
"""
import json
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# (the target whose compile command is used, the include, whether it must compile)
PROBES = [
    # The engine names no game header, however it is written.
    ('golden_hour_engine', '#include <mission/GameManager.h>', False),
    ('golden_hour_engine', '#include "mission/Manager.h"', False),
    ('golden_hour_engine', '#include "engine/../mission/Manager.h"', False),
    ('golden_hour_engine', '#include "engine/../GameComponents.h"', False),
    ('golden_hour_engine', '#include "engine/core/World.h"', True),
    ('golden_hour_engine', '#include <SDL.h>', True),
    ('golden_hour_engine', '#include <nlohmann/json.hpp>', True),
    # The game names no library header.
    ('golden_hour', '#include <stb/stb_image.h>', False),
    ('golden_hour', '#include <stb_image.h>', False),
    ('golden_hour', '#include <SDL2/SDL.h>', False),
    ('golden_hour', '#include <SDL.h>', False),
    ('golden_hour', '#include <nlohmann/json.hpp>', False),
    ('golden_hour', '#include <GL/glcorearb.h>', False),
    ('golden_hour', '#include <EGL/egl.h>', False),
    ('golden_hour', '#include <bullet/btBulletDynamicsCommon.h>', False),
    ('golden_hour', '#include <btBulletDynamicsCommon.h>', False),
    ('golden_hour', '#include <recastnavigation/DetourCrowd.h>', False),
    ('golden_hour', '#include "engine/core/World.h"', True),
    ('golden_hour', '#include "mission/GameManager.h"', True),
    # Nor do its tests and benchmarks.
    ('golden-hour-tests', '#include <SDL.h>', False),
    ('golden-hour-tests', '#include <SDL2/SDL.h>', False),
    ('golden-hour-tests', '#include <nlohmann/json.hpp>', False),
    ('golden-hour-tests', '#include <stb_image.h>', False),
    ('golden-hour-tests', '#include "mission/MissionFixture.h"', True),
    ('golden-hour-bench', '#include <SDL.h>', False),
    ('golden-hour-bench', '#include <nlohmann/json.hpp>', False),
    ('golden-hour-bench', '#include "mission/HeadlessMission.h"', True),
    # The engine's tests name no game header, and may name the libraries.
    ('golden-hour-engine-tests', '#include "mission/GameManager.h"', False),
    ('golden-hour-engine-tests', '#include "GameComponents.h"', False),
    ('golden-hour-engine-tests', '#include "engine/../mission/GameManager.h"', False),
    ('golden-hour-engine-tests', '#include "support/Recorder.h"', True),
    ('golden-hour-engine-tests', '#include <nlohmann/json.hpp>', True),
    # The renderer's tests over the demo city take the game's content entry and nothing else.
    ('golden_hour_city_render_tests', '#include "mission/GameManager.h"', False),
    ('golden_hour_city_render_tests', '#include "GameComponents.h"', True),
]


def target_commands(build):
    """The compile command of one source of each target, as an argument list."""
    commands = {}
    for entry in json.loads((build / 'compile_commands.json').read_text()):
        args = shlex.split(entry['command'])
        output = args[args.index('-o') + 1]
        if '/CMakeFiles/' in '/' + output and '.dir/' in output:
            target = output.split('CMakeFiles/', 1)[1].split('.dir/', 1)[0]
            commands.setdefault(target, (entry['directory'], args))
    return commands


def probe_command(args, probe):
    """The build's command for a source, made to check the syntax of the probe instead."""
    out, skip = [], False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a in ('-o', '-c', '-MT', '-MF'):
            skip = True
            continue
        if a in ('-MD', '-MMD'):
            continue
        out.append(a)
    return out + ['-fsyntax-only', str(probe)]


def main():
    build = Path(sys.argv[1]).resolve()
    commands = target_commands(build)
    with tempfile.TemporaryDirectory(dir=build, prefix='wall-probes-') as folder:
        def run(numbered):
            number, (target, include, allowed) = numbered
            if target not in commands:
                return f'?? {target}: no compile command in the build (is it built?)', False
            directory, args = commands[target]
            probe = Path(folder) / f'probe{number}.cpp'
            probe.write_text(include + '\n')
            done = subprocess.run(probe_command(args, probe), cwd=directory, capture_output=True, text=True)
            compiled = done.returncode == 0
            first_error = next((line for line in done.stderr.splitlines() if 'error' in line), '')
            verdict = 'compiles' if compiled else 'refused: ' + first_error.split('error: ', 1)[-1]
            ok = compiled == allowed
            return f'{"ok" if ok else "WRONG"} {target}: {include} -> {verdict}', ok

        with ThreadPoolExecutor(max_workers=3) as pool:
            results = list(pool.map(run, enumerate(PROBES)))
    for line, _ in results:
        print(line)
    return 0 if all(ok for _, ok in results) else 1


if __name__ == '__main__':
    sys.exit(main())
