#!/usr/bin/env python3
"""Remakes docs/levels.md and its pictures: for each of the ten levels its story in a line and
four offscreen screenshots (the opening, the route, the pick-up, the hand-off), taken while the
autopilot plays the level. Build the game first (scripts/build.sh), then run from anywhere:

    python3 tools/make_level_gallery.py
    python3 tools/make_level_gallery.py --check    # only look at the committed pictures

The autopilot's milestones (printed as "... at T s") say when each moment comes; every picture
is a separate headless run to that moment, so the pictures are the same on every machine.

A picture that shows nothing (a black frame, as under a fade, or a single colour) is refused:
the maker tries the moment again a little later, and --check fails on any such picture in the
gallery, naming it.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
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
# A picture is black when nearly all of it is darker than DARK; of one colour when nearly all
# of it is the picture's commonest colour (to the nearest 8 levels per channel).
DARK = 24
NEARLY_ALL = 0.97
RETRIES = 6          # later moments tried for a refused picture
RETRY_STEP = 0.6     # seconds between them


def png_pixels(path):
    """The RGB pixels of an 8-bit, non-interlaced PNG (grey, RGB or RGBA), as (width, height, rows)."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) if channels >= 3 else (line[x],) * 3 for x in range(width)])
        previous = line
    return width, height, rows


def what_is_wrong(path):
    """Why the picture shows nothing, or None when it shows something."""
    try:
        width, height, rows = png_pixels(path)
    except (OSError, ValueError, zlib.error, struct.error, TypeError) as e:
        return f"cannot be read ({e})"
    counts, dark, total = {}, 0, 0
    for row in rows[::2]:
        for r, g, b in row[::2]:
            total += 1
            dark += max(r, g, b) < DARK
            key = (r >> 3, g >> 3, b >> 3)
            counts[key] = counts.get(key, 0) + 1
    if dark >= NEARLY_ALL * total:
        return "is a black frame"
    if max(counts.values()) >= NEARLY_ALL * total:
        return "is a single colour"
    return None


def check(pictures):
    """Every fault of the pictures, one line each."""
    return [f"{p.relative_to(ROOT)} {why}" for p in pictures if (why := what_is_wrong(p))]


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
    # Level 1 just after its crash, level 5 once its dog has been hit; the others three seconds in.
    opening = {1: 3.7, 5: 4.3}.get(level, 3.0) if level == 1 or level >= 4 else closed + 3
    gate = first(events, lambda w: w == "gate 2")
    route = gate - 0.4 if gate else closed + 6
    shown = first(events, lambda w: w.endswith("Stop shown"))
    pickup = None
    if shown is not None and level >= 5:
        # The pick-up's own panel opens as the vehicle is turned round at the stop.
        panel = first(events, lambda w: w == "instruction panel", after=shown)
        # Level 5's dog is lifted in and the screen fades 1.5 s before its panel: shoot before that.
        pickup = panel - {5: 2.1}.get(level, 0.6) if panel else None
    handoff = first(events, lambda w: w == "hand-off")
    # Most hand-offs begin with a dip to black that hides the cut (levels 2 and 3 with a second
    # one queued behind the arrival's): the picture waits them out.
    return {"opening": opening, "route": route, "pick-up": pickup, "hand-off": handoff + 4.6 if handoff else None}


def shoot(level, name, at, data):
    """The picture of the moment, or of the first later moment that shows something; None if none does."""
    out = PICTURES / f"level{level:02d}-{name.replace('-', '')}.png"
    for attempt in range(RETRIES + 1):
        when = at + attempt * RETRY_STEP
        run(["--play-level", str(level), "--autoplay", "--screenshot", str(out), "--at", f"{when:.2f}", "--size", SIZE], data)
        why = what_is_wrong(out)
        if why is None:
            return out
        print(f"level {level} {name} at {when:.2f} s {why}: trying later", file=sys.stderr)
    out.unlink(missing_ok=True)
    print(f"level {level} {name}: no picture shows anything; left out", file=sys.stderr)
    return None


def main():
    if "--check" in sys.argv[1:]:
        faults = check(sorted(PICTURES.glob("*.png")))
        for fault in faults:
            print(fault, file=sys.stderr)
        sys.exit(1 if faults else 0)
    if not GAME.exists():
        sys.exit(f"{GAME} is missing: build the game first (scripts/build.sh)")
    PICTURES.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        data = lambda key: os.path.join(tmp, key)
        with ThreadPoolExecutor(max_workers=int(os.environ.get("GALLERY_JOBS", "3"))) as pool:
            events = dict(zip(range(1, 11), pool.map(lambda n: milestones(n, data(f"m{n}")), range(1, 11))))
            plan = {n: moments(n, events[n]) for n in range(1, 11)}
            jobs = {(n, name): pool.submit(shoot, n, name, at, data(f"{n}{name}"))
                    for n, shots in plan.items() for name, at in shots.items() if at is not None}
            pictures = {key: job.result() for key, job in jobs.items()}
    pictures = {key: picture for key, picture in pictures.items() if picture}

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
