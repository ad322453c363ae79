#!/usr/bin/env python3
"""Writes assets/scenes/City.scene, the demo city, from the block map below. Edit the map or the
rules here and run it again; the scene it writes is committed so that a diff shows what moved.

    python3 tools/make_city.py

One map letter is one city block, 48 m from road centre to road centre; north (+z) is the top.
The letters are those of the level files (src/levels/LevelMap.h), a block for a cell:
    # buildings   g park   ~ lake   H hospital   , square (paving)
    S buildings, and the ambulance starts on the road at this block's south-west corner, facing north
Roads run round every block; the route's gates lead from the ambulance to the hospital's door.
"""
import random
from pathlib import Path

from scenewriter import SceneText, checking, num, vec, write

MAP = """
###gg####
###gg##~#
#,#####~#
#########
##g#H##,#
##g######
#########
####~~###
#S##~~###
"""

PITCH = 48.0      # block to block
ROAD = 10.0       # carriageway width; the junctions are squares of this size
WALK = 3.0        # pavement width
LOT = PITCH - ROAD - 2 * WALK  # the square inside the pavements

OUT = Path(__file__).resolve().parent.parent / "assets" / "scenes" / "City.scene"
rng = random.Random(7)
rows = [r for r in MAP.strip().splitlines()]
N = len(rows)
lines = []
count = 0


f = num


def obj(name, pos=None, rot=None, indent=0, prefab=None):
    global count
    count += 1
    pad = "  " * indent
    lines.append(f"{pad}object {name}" + (f" from {prefab}" if prefab else ""))
    if pos is not None:
        lines.append(f"{pad}  position = {vec(*pos)}")
    if rot is not None and any(rot):
        lines.append(f"{pad}  rotation = {vec(*rot)}")


def comp(cls, indent, **fields):
    pad = "  " * indent
    lines.append(f"{pad}  component {cls}")
    for k, v in fields.items():
        lines.append(f"{pad}    {k} = {v}")


def mesh(spec, indent, static=True, **more):
    comp("MeshRenderer", indent, mesh=f'"{spec}"', **({"static": "true"} if static else {}), **more)


def box(centre, size, indent):
    comp("BoxCollider", indent, center=vec(*centre), size=vec(*size))


def block_centre(i, j):
    return ((i - (N - 1) / 2) * PITCH, ((N - 1) / 2 - j) * PITCH)


def road_line(k):
    return (k - N / 2) * PITCH


# --- Sky and ground
half = N * PITCH / 2 + 40
lines += ["# The demo city: written by tools/make_city.py from the block map in it; edit the map there.",
          "# `golden-hour --scene City` drives the ambulance round it; the minimap shows the route's gates."]
obj("Sun", rot=(48, 35, 0))
comp("Sun", 0, intensity=0.9, ambientSky="#8c99b3", ambientGround="#6b6357", fogStart=120, fogEnd=320)
obj("Music")
comp("AudioSource", 0, clip="music", loop="true", playOnAwake="true", volume="0.35")
# The ground's collider spans everything; its grass is drawn only where roads and pavements do
# not cover it (inside the blocks and round the city), since on the software rasteriser every
# pixel drawn twice costs.
obj("Ground", pos=(0, 0, 0))
box((0, -0.5, 0), (2 * half, 1, 2 * half), 0)
edge_out = N * PITCH / 2 + ROAD / 2  # the outer roads' far kerb
border = half - edge_out
for name, (gx, gz, gw, gd) in {"North": (0, edge_out + border / 2, 2 * half, border),
                               "South": (0, -edge_out - border / 2, 2 * half, border),
                               "East": (edge_out + border / 2, 0, border, 2 * edge_out),
                               "West": (-edge_out - border / 2, 0, border, 2 * edge_out)}.items():
    obj(f"Grass{name}", pos=(gx, 0, gz), indent=1)
    mesh(f"ground({f(gw)}, {f(gd)})", 1)

# --- Streets: junctions, road pieces between them, lamps along them
obj("Streets")
for k in range(N + 1):
    for l in range(N + 1):
        x, z = road_line(k), road_line(l)
        obj(f"Junction_{k}_{l}", pos=(x, 0, z), indent=1)
        mesh(f"crossing({f(ROAD)})", 1)
        length = PITCH - ROAD
        if l < N:
            obj(f"RoadNS_{k}_{l}", pos=(x, 0, z + PITCH / 2), indent=1)
            mesh(f"road({f(length)}, {f(ROAD)})", 1)
        if k < N:
            obj(f"RoadEW_{k}_{l}", pos=(x + PITCH / 2, 0, z), rot=(0, 90, 0), indent=1)
            mesh(f"road({f(length)}, {f(ROAD)})", 1)

# --- Blocks: pavements round each, then what the letter says
people = []  # (prefab, x, z, yaw, state)
parked = []
for j, row in enumerate(rows):
    for i, kind in enumerate(row):
        cx, cz = block_centre(i, j)
        obj(f"Block_{i}_{j}", pos=(cx, 0, cz))
        edge = PITCH / 2 - ROAD / 2 - WALK / 2
        for side, (px, pz, yaw, length) in {"N": (0, edge, 90, PITCH - ROAD), "S": (0, -edge, 90, PITCH - ROAD),
                                          "E": (edge, 0, 0, LOT), "W": (-edge, 0, 0, LOT)}.items():
            obj(f"Walk{side}", pos=(px, 0, pz), rot=(0, yaw, 0), indent=1)
            mesh(f"sidewalk({f(length)}, {f(WALK)})", 1)
            box((0, 0.075, 0), (WALK, 0.15, length), 1)
        # Lamps at the corners, trees along the pavements.
        for n, (lx, lz, yaw) in enumerate([(-edge, -edge + 6, 90), (edge, edge - 6, -90), (-edge, edge - 6, 90),
                                           (edge, -edge + 6, -90)]):
            obj(f"Lamp{n}", pos=(lx - (0.9 if yaw > 0 else -0.9), 0, lz), rot=(0, yaw, 0), indent=1)
            mesh("lamp(5.5)", 1)
            box((0, 2.75, 0), (0.2, 5.5, 0.2), 1)
        if kind in "#S,":
            obj("Lot", indent=1)
            mesh(f"ground({f(LOT)}, {f(LOT)})", 1)
        if kind in "#S":
            spots = [(-LOT / 2 + 6 + n * (LOT - 12) / 2, edge + 0.4) for n in range(3)]
            spots += [(-LOT / 2 + 6 + n * (LOT - 12) / 2, -edge - 0.4) for n in range(3)]
            spots += [(edge + 0.4, -LOT / 2 + 8 + n * (LOT - 16)) for n in range(2)]
            spots += [(-edge - 0.4, -LOT / 2 + 8 + n * (LOT - 16)) for n in range(2)]
            for n, (tx, tz) in enumerate(spots):
                obj(f"Tree{n}", pos=(round(tx, 1), 0.15, round(tz, 1)), indent=1)
                mesh(f"tree({f(round(rng.uniform(5, 7.5), 1))}, {rng.randrange(3)})", 1)
                box((0, 1.5, 0), (0.4, 3, 0.4), 1)
            # Now and then someone waits on the pavement.
            if rng.random() < 0.3:
                who = rng.choice(["FigureDriver", "FigurePatient", "FigureDoctor", "FigureChild"])
                people.append((who, cx + rng.uniform(-12, 12), cz + edge - 0.6, rng.uniform(0, 360), "idle"))
        if kind in "#S":
            # Four lots or two, heights by chance, taller towards the middle of the city.
            middle = 1 - (abs(i - (N - 1) / 2) + abs(j - (N - 1) / 2)) / N
            halves = rng.random() < 0.3
            lots = [(-LOT / 4, 0, LOT / 2 - 2, LOT - 2), (LOT / 4, 0, LOT / 2 - 2, LOT - 2)] if halves else \
                [(sx * LOT / 4, sz * LOT / 4, LOT / 2 - 2, LOT / 2 - 2) for sx in (-1, 1) for sz in (-1, 1)]
            for n, (bx, bz, w, d) in enumerate(lots):
                h = round(rng.uniform(8, 16) + middle * rng.uniform(4, 26), 1)
                w2, d2 = round(w - rng.uniform(0, 3), 1), round(d - rng.uniform(0, 3), 1)
                face = 180 if bz < 0 else 0  # doors towards the nearer street
                obj(f"Building{n}", pos=(bx, 0, bz), rot=(0, face, 0), indent=1)
                mesh(f"building({f(w2)}, {f(h)}, {f(d2)}, {rng.randrange(8)})", 1)
                box((0, h / 2, 0), (w2, h, d2), 1)
        elif kind == "g":
            obj("Park", pos=(0, 0, 0), indent=1)
            mesh(f"park({f(LOT)}, {f(LOT)})", 1)
            for n in range(8):
                tx, tz = rng.uniform(-LOT / 2 + 3, LOT / 2 - 3), rng.uniform(-LOT / 2 + 3, LOT / 2 - 3)
                if abs(tx) < 2.5 or abs(tz) < 2.5:
                    tx += 5
                obj(f"Tree{n}", pos=(round(tx, 1), 0, round(tz, 1)), indent=1)
                mesh(f"tree({f(round(rng.uniform(5, 9), 1))}, {rng.randrange(3)})", 1)
                box((0, 1.5, 0), (0.4, 3, 0.4), 1)
            for n, (bx, bz, yaw) in enumerate([(2.2, 6, -90), (-2.2, -6, 90), (6, -2.2, 0), (-6, 2.2, 180)]):
                obj(f"Bench{n}", pos=(bx, 0.08, bz), rot=(0, yaw, 0), indent=1)
                mesh("bench", 1)
            people.append(("FigureDog", cx + 3, cz + 8, rng.uniform(0, 360), "walk"))
            people.append(("FigureChild", cx - 4, cz + 3, rng.uniform(0, 360), "idle"))
            people.append(("FigurePatient", cx + 2.2, cz + 6, 270, "idle"))
        elif kind == "~":
            obj("Lake", indent=1)
            mesh(f"water({f(LOT + 2 * WALK)}, {f(LOT + 2 * WALK)})", 1)
        elif kind == "H":
            obj("Hospital", pos=(0, 0, 2), rot=(0, 180, 0), indent=1)
            mesh("hospital(28, 16, 20)", 1)
            box((0, 8, 0), (28, 16, 20), 1)
            people.append(("FigureDoctor", cx - 3, cz - 13, 180, "idle"))
            people.append(("FigureDoctor", cx + 3, cz - 13.5, 200, "idle"))
            people.append(("FigurePatient", cx + 1, cz - 12.5, 160, "idle"))
        elif kind == ",":
            obj("Square", indent=1)
            mesh(f"sidewalk({f(LOT)}, {f(LOT)})", 1)
            box((0, 0.075, 0), (LOT, 0.15, LOT), 1)
            for n in range(6):
                a = n / 6 * 6.2832
                import math
                obj(f"Tree{n}", pos=(round(9 * math.cos(a), 1), 0.15, round(9 * math.sin(a), 1)), indent=1)
                mesh(f"tree(6, {n % 3})", 1)
                box((0, 1.5, 0), (0.4, 3, 0.4), 1)
            people.append(("FigureDriver", cx + 2, cz, 90, "idle"))
            people.append(("FigurePatient", cx - 2, cz + 1, 0, "die"))
            people.append(("FigureDoctor", cx - 2.8, cz, 90, "kneel"))
        # Parked cars along the kerbs now and then.
        if kind in "#S" and rng.random() < 0.6:
            parked.append((cx + PITCH / 2 - ROAD / 2 + 1.1, cz + rng.uniform(-10, 10), rng.choice([0, 180])))
        if kind in "#S" and rng.random() < 0.4:
            parked.append((cx - PITCH / 2 + ROAD / 2 - 1.1, cz + rng.uniform(-10, 10), rng.choice([0, 180])))

obj("ParkedCars")
for n, (x, z, yaw) in enumerate(parked):
    obj(f"Car{n}", pos=(round(x, 1), 0, round(z, 1)), rot=(0, yaw, 0), indent=1)
    mesh(f"car({rng.randrange(6)})", 1)
    box((0, 0.8, 0), (1.8, 1.3, 4.2), 1)

obj("People")
for n, (prefab, x, z, yaw, state) in enumerate(people):
    y = 0.15
    obj(f"{prefab[6:]}{n}", pos=(round(x, 1), y, round(z, 1)), rot=(0, round(yaw), 0), indent=1, prefab=prefab)
    lines.append(f"    component FigurePose")
    lines.append(f"      state = {state}")

# --- The drive: the ambulance, its camera, the route's gates and the hospital's pad
start = next((i, j) for j, row in enumerate(rows) for i, c in enumerate(row) if c == "S")
hospital = next((i, j) for j, row in enumerate(rows) for i, c in enumerate(row) if c == "H")
sx, sz = road_line(start[0]), block_centre(*start)[1] - PITCH / 2 + ROAD
# In the inner lane, clear of the cars parked at the kerb.
obj("Ambulance", pos=(sx + 1.3, 0.6, sz), prefab="Ambulance")
lines.append("  component MinimapMarker")
lines.append("    icon = vehicle")
lines.append("    color = #3a8cff")
lines.append("    size = 26")
obj("ChaseCamera", pos=(sx, 4, sz - 8))
comp("Camera", 0, fieldOfView=60, farClipPlane=320)
comp("VehicleCamera", 0, target="@Ambulance", distance=9, height=3.6, lookHeight=1.6)

hx, hz = block_centre(*hospital)
door = (hx, hz - 13)
# Gates: north up the start's road to the hospital's row, then east along the road south of it.
route = []
road_x = sx
for z in range(int(sz + PITCH / 2), int(hz - PITCH / 2) + 1, int(PITCH)):
    route.append((road_x, z + PITCH / 2, 0))
route.append((road_x + PITCH / 2, hz - PITCH / 2, 90))
obj("Route")
for n, (x, z, yaw) in enumerate(route[::2] + [route[-1]]):
    obj(f"Gate{n + 1}", pos=(x, 0, z), rot=(0, yaw, 0), indent=1)
    mesh("gate(9, 5.5)", 1, static=False, color="#ffc21a", emissive="0.7")
    comp("Pulse", 1)
    comp("MinimapMarker", 1, icon="gate", color="#ffc21a")
obj("HospitalPad", pos=(door[0], 0.16, door[1] - 5))
mesh("pad(3.2)", 0, static=False, color="#37e07a", emissive="0.8")
comp("Pulse", 0, swell="0.03")
comp("MinimapMarker", 0, icon="destination", color="#ff4a4a", size="28")

HUD_TOP = """
object Hud
  component Canvas
    sortingOrder = 10
  component MiniMap
    target = @Ambulance
    viewSize = 180
  # The title and the help line keep to the left of the minimap (230 units and its margin), and
  # the help line wraps onto a second line on a phone held upright.
  object Title
    component RectTransform
      anchorMin = (0, 1)
      anchorMax = (1, 1)
      pivot = (0, 1)
      anchoredPosition = (24, -18)
      sizeDelta = (-294, 40)
    component Text
      text = "Demo city"
      fontSize = 30
      alignment = left
  object Help
    component RectTransform
      anchorMin = (0, 1)
      anchorMax = (1, 1)
      pivot = (0, 1)
      anchoredPosition = (24, -58)
      sizeDelta = (-294, 56)
    component Text
      text = "W A S D or arrows to drive, Space the handbrake, F11 full screen"
      fontSize = 20
      alignment = left
      verticalAlignment = top
      color = #ffffffd0
  # The driving controls for a touch screen, as in the missions: steering on the left, the pedals
  # and the handbrake on the right, each a TouchButton on the named input that the vehicle reads.
"""
lines += HUD_TOP.strip("\n").split("\n")
count += 3


controls = SceneText()
LEFT, RIGHT = "(0, 0)", "(1, 0)"
controls.touch_control(1, "SteerLeft", LEFT, "(95, 100)", "(140, 140)", {"axis": "Horizontal", "value": -1}, icon="arrowLeft")
controls.touch_control(1, "SteerRight", LEFT, "(250, 100)", "(140, 140)", {"axis": "Horizontal", "value": 1}, icon="arrowRight")
controls.touch_control(1, "Throttle", RIGHT, "(-85, 150)", "(130, 210)", {"axis": "Vertical", "value": 1}, icon="arrow", tint="#1e7d3cb0")
controls.touch_control(1, "Brake", RIGHT, "(-235, 100)", "(130, 130)", {"axis": "Vertical", "value": -1}, icon="arrowDown", tint="#9c2020b0")
controls.touch_control(1, "Handbrake", RIGHT, "(-235, 235)", "(120, 80)", {"button": "Jump"}, label="STOP", tint="#8a5a00b0")
lines += controls.lines
count += 5 * 3

shown = write(OUT, "\n".join(lines) + "\n")
if not checking():
    print(f"wrote {shown}: about {count} objects written directly (prefab instances add their own)")
