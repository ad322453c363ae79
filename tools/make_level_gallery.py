#!/usr/bin/env python3
"""Remakes docs/levels.md and its pictures: for each of the ten levels its story in a line and
four offscreen screenshots (the opening, the route, the pick-up, the hand-off), taken while the
autopilot plays the level. Build the game first (scripts/build.sh), then run from anywhere:

    python3 tools/make_level_gallery.py

The autopilot's milestones (printed as "... at T s") say when each moment comes; every picture
is a separate headless run to that moment, so the pictures are the same on every machine.
"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GAME = ROOT / "build" / "golden-hour"
DOCS = ROOT / "docs"
PICTURES = DOCS / "levels"
SIZE = "640x360"

STORIES = {
    1: "Old Town's high street: a colleague's ambulance has crashed, and the driver walks to the hospital for help.",
    2: "Old Town: an old man waits outside St. Anne's Hospital; six gates through the old streets to its door.",
    3: "Riverside: a patient on Mill Street goes over the bridge and down Hospital Lane to the Riverside Clinic.",
    4: "Parkside: a man collapses on a walk in Victoria Park; round the roundabout to St. Luke's north door.",
    5: "Elm Street: a car hits a dog crossing the street; pick it up and bring it to the animal hospital.",
    6: "Lakeside: a child is drowning off the beach at Willow Lake; race to the shore and back to the clinic.",
    7: "The Depot quarter: the hospital has run out of medicine; fetch the box from the wholesaler's dock.",
    8: "The Campus: move a patient from the old hospital at the top of Campus Way to the new one.",
    9: "The Farm edge: a lorry has clipped a farm dog and three lambs at Oak Farm's gate.",
    10: "The Town centre: a girl falls in Market Square, then a man faints at the stalls; two patients, two hospitals.",
}

MILESTONE = re.compile(r"^(.*) at ([0-9.]+) s$")


def run(args, data):
    return subprocess.run([str(GAME), "--headless", "--data-dir", data] + args, capture_output=True, text=True,
                          timeout=600)


def milestones(level, data):
    """The autopilot's milestones of one level, in order, as (what, time)."""
    out = run(["--play-level", str(level), "--autoplay"], data).stdout
    return [(m.group(1), float(m.group(2))) for m in map(MILESTONE.match, out.splitlines()) if m]


def first(events, test, after=0.0):
    return next((t for what, t in events if t >= after and test(what)), None)


def moments(level, events):
    """When to take each of the four pictures, or None where the level has no such moment."""
    closed = first(events, lambda w: w == "instruction panel closed") or 3
    opening = 3.0 if level == 1 or level >= 4 else closed + 3
    gate = first(events, lambda w: w == "gate 2")
    route = gate - 0.4 if gate else closed + 6
    shown = first(events, lambda w: w.endswith("Stop shown"))
    pickup = None
    if shown is not None and level >= 5:
        # The pick-up's own panel opens as the vehicle is turned round at the stop.
        panel = first(events, lambda w: w == "instruction panel", after=shown)
        pickup = panel - 0.6 if panel else None
    handoff = first(events, lambda w: w == "hand-off")
    return {"opening": opening, "route": route, "pick-up": pickup, "hand-off": handoff + 2.5 if handoff else None}


def shoot(level, name, at, data):
    out = PICTURES / f"level{level:02d}-{name.replace('-', '')}.png"
    run(["--play-level", str(level), "--autoplay", "--screenshot", str(out), "--at", f"{at:.2f}", "--size", SIZE], data)
    return out


def main():
    if not GAME.exists():
        sys.exit(f"{GAME} is missing: build the game first (scripts/build.sh)")
    PICTURES.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        data = lambda key: os.path.join(tmp, key)
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            events = dict(zip(range(1, 11), pool.map(lambda n: milestones(n, data(f"m{n}")), range(1, 11))))
            plan = {n: moments(n, events[n]) for n in range(1, 11)}
            jobs = {(n, name): pool.submit(shoot, n, name, at, data(f"{n}{name}"))
                    for n, shots in plan.items() for name, at in shots.items() if at is not None}
            pictures = {key: job.result() for key, job in jobs.items()}

    lines = ["# The ten levels", "",
             "Written by `tools/make_level_gallery.py` (run it again after changing a level). Each picture is",
             "the game's own offscreen rendering while the autopilot plays the level: its opening scene, a",
             "stretch of its route, its pick-up where it has one, and its hand-off at the hospital.", ""]
    for n in range(1, 11):
        lines += [f"## Level {n}", "", STORIES[n], ""]
        cells = []
        for name in ("opening", "route", "pick-up", "hand-off"):
            picture = pictures.get((n, name))
            cells.append(f"![{name}](levels/{picture.name})" if picture and picture.exists() else "(none)")
        lines += ["| opening | route | pick-up | hand-off |", "|---|---|---|---|", "| " + " | ".join(cells) + " |", ""]
    (DOCS / "levels.md").write_text("\n".join(lines))
    print(f"wrote docs/levels.md and {len(pictures)} pictures in docs/levels/")


if __name__ == "__main__":
    main()
