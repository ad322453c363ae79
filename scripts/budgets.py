#!/usr/bin/env python3
"""The frame and start-up budgets, measured the way players meet them: every screen (driving each
level, on foot, a cutscene, a hand-off, the panels, the menus) at each size, offscreen and in a
real X window (an Xvfb of its own), through OpenGL and through OpenGL ES, on two pinned cores
with two rasteriser threads. Prints one table row per figure against its budget.

    scripts/budgets.py                         # everything (about half an hour)
    scripts/budgets.py --sizes 1280x720 --surfaces window --apis gl --screens driving
    scripts/budgets.py --startup-only

Measure a Release build (BUILD_DIR, default build-release):
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-release

Budgets (design notes, section 9): each screen at 1280x720 median <= 6 ms and 99th percentile
<= 10 ms, at 854x480 median <= 3.5 ms; a headless mission's first simulated frame <= 20 ms after
launch, the first window frame <= 250 ms; a whole headless mission >= 1,000 times real time.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Two cores, the least busy ones on a shared machine: BUDGET_CORES=6,7 scripts/budgets.py
CORES = os.environ.get("BUDGET_CORES", "0,1")
BUDGETS = {"1280x720": (6.0, 10.0), "854x480": (3.5, None), "540x1200": (None, None)}


def game():
    exe = ROOT / os.environ.get("BUILD_DIR", "build-release") / "golden-hour"
    if not exe.exists():
        sys.exit(f"no {exe}: build the Release build first (see --help)")
    return str(exe)


def run(args, env=None, timeout=600):
    command = ["taskset", "-c", CORES, game()] + args
    full = dict(os.environ, LP_NUM_THREADS="2", **(env or {}))
    return subprocess.run(command, env=full, capture_output=True, text=True, timeout=timeout)


class Screens:
    """Where each screen is, found by letting the autopilot play each level once headless."""

    def __init__(self, data):
        self.data = data
        self.milestones = {}

    def milestone(self, level, what):
        if level not in self.milestones:
            out = run(["--headless", "--play-level", str(level), "--autoplay", "--data-dir", self.data]).stdout
            self.milestones[level] = {m.group(1): float(m.group(2)) for m in re.finditer(r"^(.*) at ([0-9.]+) s$", out, re.M)}
        found = self.milestones[level]
        return next((t for name, t in found.items() if name.startswith(what)), None)

    def all(self):
        """(group, name, arguments) for every screen."""
        out = []
        for level in range(1, 11):
            # A second past the first gate; level 1 has none, and drives until its crash.
            gate = self.milestone(level, "gate 1")
            crash = self.milestone(level, "crash")
            at = gate + 1 if gate is not None else crash - 1.5 if crash is not None and crash > 2 else None
            if at is not None:
                out.append(("driving", f"level {level} driving", ["--play-level", str(level), "--autoplay", "--at", f"{at:.2f}"]))
        on_foot = self.milestone(1, "on foot")
        if on_foot is not None:
            out.append(("on foot", "level 1 on foot", ["--play-level", "1", "--autoplay", "--at", f"{on_foot + 2:.2f}"]))
        out.append(("cutscene", "level 4 opening", ["--play-level", "4", "--at", "2"]))
        hand_off = self.milestone(2, "hand-off")
        if hand_off is not None:
            out.append(("hand-off", "level 2 hand-off", ["--play-level", "2", "--autoplay", "--at", f"{hand_off + 0.5:.2f}"]))
        out.append(("panel", "instruction panel", ["--play-level", "2", "--at", "3"]))
        out.append(("panel", "pause panel", ["--play-level", "2", "--press", "Instructions/Instruction2/Card/Ok",
                                             "--press", "VehicleCanvas/Pause", "--at", "4"]))
        success = self.milestone(2, "success")
        if success is not None:
            out.append(("panel", "success panel", ["--play-level", "2", "--autoplay", "--at", f"{success + 1:.2f}"]))
        for name, scene, at in [("splash", "Splash", "0.5"), ("main menu", "MainMenu", "1"),
                                ("level map", "LevelSelector", "1"), ("showroom", "Inapp", "1")]:
            out.append(("menu", name, ["--scene", scene, "--at", at]))
        # The loading screen shows for two seconds before the mission loads behind it: measured
        # over the frames it is on screen (at the fixed 1/60 s), not over the mission after it.
        out.append(("menu", "loading", ["--scene", "Loading", "--at", "0.2"], 100))
        return out


def profile(args, size, surface, api, frames, data, display):
    """Median and 99th percentile of `frames` frames, and the processor time a frame."""
    command = args + ["--profile-frames", str(frames), "--size", size, "--data-dir", data]
    if api == "gles":
        command.append("--gles")
    env = {"DISPLAY": display} if surface == "window" else {}
    if surface == "offscreen":
        command.insert(0, "--headless")
    r = run(command, env=env)
    m = re.search(r"frames \d+ median_ms ([0-9.]+) p99_ms ([0-9.]+)", r.stdout)
    cpu = re.search(r"([0-9.]+) ms on the main thread, ([0-9.]+) ms in all", r.stderr)
    drawn = re.search(r"drawn (in a window|offscreen)", r.stderr)
    # A window run that found no display would have drawn offscreen: that is no window figure.
    if not m or (drawn and (surface == "window") != (drawn.group(1) == "in a window")):
        return None
    return float(m.group(1)), float(m.group(2)), cpu and float(cpu.group(2))


def verdict(size, median, p99):
    budget_median, budget_p99 = BUDGETS.get(size, (None, None))
    over = (budget_median and median > budget_median) or (budget_p99 and p99 > budget_p99)
    if budget_median is None and budget_p99 is None:
        return ""
    return "OVER" if over else "ok"


def launched(args, display=None):
    env = dict(os.environ, LP_NUM_THREADS="2", GOLDEN_HOUR_LAUNCHED_NS=str(time.time_ns()))
    if display:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    r = subprocess.run(["taskset", "-c", CORES, game()] + args, env=env, capture_output=True, text=True, timeout=60)
    return {m.group(1): float(m.group(2)) for m in re.finditer(r"started: (.*) ([0-9.]+) ms after launch", r.stderr)}


def startup(data, display, rounds):
    print(f"\nstart-up, median of {rounds} launches (ms after launch)")
    print(f"{'what':44} {'median':>8} {'worst':>8}  budget")
    cases = [("headless level 1: first simulated frame", ["--headless", "--play-level", "1"], None, "first simulated frame", 20),
             ("headless level 2: first simulated frame", ["--headless", "--play-level", "2"], None, "first simulated frame", 20),
             ("window, splash: first frame drawn", [], display, "first frame drawn", 250),
             ("window, level 2: first frame drawn", ["--play-level", "2"], display, "first frame drawn", 250)]
    for name, args, on, what, budget in cases:
        if on is None and args[:1] != ["--headless"]:
            continue
        times = [launched(args + ["--seconds", "0.05", "--data-dir", data], on).get(what) for _ in range(rounds)]
        times = [t for t in times if t is not None]
        if not times:
            print(f"{name:44} {'-':>8}")
            continue
        median = statistics.median(times)
        print(f"{name:44} {median:8.1f} {max(times):8.1f}  {budget} {'ok' if median <= budget else 'OVER'}")
    # A whole mission, start-up included, against its simulated length.
    for level in (1, 2):
        started = time.perf_counter()
        r = run(["--headless", "--play-level", str(level), "--autoplay", "--data-dir", data])
        wall = time.perf_counter() - started
        m = re.search(r"success at ([0-9.]+) s", r.stdout)
        if m:
            x = float(m.group(1)) / wall
            print(f"{'headless level %d, whole run' % level:44} {wall * 1000:8.1f} ms  {x:7.0f}x real time  "
                  f"(>= 1000x {'ok' if x >= 1000 else 'OVER'})")


def start_xvfb():
    if not shutil.which("Xvfb"):
        print("no Xvfb: window figures are left out (scripts/setup.sh installs it)")
        return None, None
    # A range of display numbers of its own, where several people measure on one machine:
    # BUDGET_DISPLAYS=40-44 scripts/budgets.py
    first, _, last = os.environ.get("BUDGET_DISPLAYS", "90-119").partition("-")
    for n in range(int(first), int(last or first) + 1):
        if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
            server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1280x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if Path(f"/tmp/.X11-unix/X{n}").exists():
                    return server, f":{n}"
                time.sleep(0.1)
            server.terminate()
    return None, None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sizes", default="1280x720,854x480,540x1200")
    parser.add_argument("--surfaces", default="window,offscreen")
    parser.add_argument("--apis", default="gl,gles")
    parser.add_argument("--screens", default="driving,on foot,cutscene,hand-off,panel,menu",
                        help="groups of screens, comma-separated")
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--startup-rounds", type=int, default=9)
    parser.add_argument("--startup-only", action="store_true")
    parser.add_argument("--no-startup", action="store_true")
    o = parser.parse_args()

    server, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="gh-budgets-")
    try:
        print(f"golden-hour at {game()}, cores {CORES}, LP_NUM_THREADS=2")
        if not o.startup_only:
            groups = o.screens.split(",")
            screens = [s for s in Screens(data).all() if s[0] in groups]
            print(f"{'screen':22} {'size':9} {'surface':9} {'api':5} {'median':>7} {'p99':>7} {'cpu/frame':>9}  budget")
            for api in o.apis.split(","):
                for surface in o.surfaces.split(","):
                    if surface == "window" and not display:
                        continue
                    for size in o.sizes.split(","):
                        for group, name, args, *most in screens:
                            frames = min([o.frames] + most)
                            got = profile(args, size, surface, api, frames, data, display)
                            if not got:
                                print(f"{name:22} {size:9} {surface:9} {api:5} {'failed':>7}")
                                continue
                            median, p99, cpu = got
                            print(f"{name:22} {size:9} {surface:9} {api:5} {median:7.2f} {p99:7.2f} {cpu or 0:9.2f}  "
                                  f"{verdict(size, median, p99)}", flush=True)
        if not o.no_startup:
            startup(data, display, o.startup_rounds)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
