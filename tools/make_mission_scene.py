#!/usr/bin/env python3
# Writes assets/scenes/MainScene.scene: the mission scene's controller, panels, canvases, vehicles
# and the ten level roots with their markers. The scene is long and regular (ten of most things),
# so it is made here and committed; change this file and run it again rather than editing the
# scene by hand. The ten levels are city maps of their own (assets/levels/), placed by name.
import os

from scenewriter import SceneText, write
from settings_panel import keys_panel, settings_panel
texts = {
 1: "Your colleague has crashed on the high street. Walk to the hospital's door to fetch help: you walk where you look, and the mouse (or a finger dragged on the screen) turns your view.",
 2: "An old man has been taken ill by the door of St. Anne's Hospital. Drive there through the six gates: the doctors are bringing out a stretcher.",
 3: "Your patient from Mill Street is on board and needs the Riverside Clinic. Follow the gates over the bridge to the clinic's door.",
 4: "A man who collapsed in Victoria Park is on your stretcher. Get into the ambulance and follow the gates round the roundabout to St. Luke's.",
 5: "A dog has been hit by a car on Elm Street. Get into the ambulance, pick the dog up and bring it to the animal hospital.",
 6: "A child is drowning in Willow Lake! Get into the ambulance and race through the gates to the shore.",
 7: "The hospital has run out of medicine. Pick up the box at the depot on Dock Lane and bring it back.",
 8: "A patient is waiting at the old hospital. Follow the gates to its door, pick her up and take her to the new hospital.",
 9: "A lorry has hit a dog and lambs at Oak Farm's gate. Pick them up and bring them to the animal hospital.",
 10: "A girl has fallen in Market Square. Take her to St. Mary's; a second patient will need you after her.",
}
# What each opening shows, as a line under its picture while it plays (levels 2 and 3 have none).
captions = {
 1: "The high street: a car has hit your colleague's ambulance. St. Anne's Hospital must hear of it.",
 4: "Victoria Park: a man out for a walk has collapsed.",
 5: "Elm Street: a car has hit a dog crossing the road.",
 6: "Willow Lake: a child is in trouble out in the water!",
 7: "The hospital has run out of medicine: the depot on Dock Lane has a box ready.",
 8: "The old hospital: a patient waits at its door to move to the new one.",
 9: "Oak Farm: a lorry has clipped a farm dog and three lambs at the gate.",
 10: "Market Square: a girl has fallen among the stalls.",
}
cars = ["Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"]
scene = SceneText()
out = scene.lines
w = scene.line
wlist = scene.field_list

rect = scene.rect_transform
full = scene.full

# ---------------------------------------------------------------- touch controls
# Thumb-sized controls for a phone, in the canvases' 1280 x 720 reference units: a portrait
# phone is about 640 units wide, so each side's group stays within 300 units of its edge.
touch = scene.touch_control

LEFT, RIGHT = "(0, 0)", "(1, 0)"

def key_hint(depth, keyboard, gamepad="", sign=None):
    """The key or gamepad button that does what the control above does, in a badge on its top
    right corner (half outside, clear of the control's own label), for whichever of the two the
    player last used (KeyHint)."""
    width = max(30, 12 + 10 * max(len(keyboard), len(gamepad)))
    w(depth, "object Key")
    full(depth + 1)
    w(depth + 1, "component KeyHint")
    w(depth + 2, f'keyboard = "{keyboard}"')
    if gamepad: w(depth + 2, f'gamepad = "{gamepad}"')
    if sign: w(depth + 2, f"gamepadSign = {sign}")
    w(depth + 1, "object Badge")
    w(depth + 2, "active = false")
    rect(depth + 2, "(1, 1)", "(1, 1)", "(-6, 0)", f"({width}, 26)")
    w(depth + 2, "component Image")
    w(depth + 3, "sprite = roundrect")
    w(depth + 3, "color = #000000c0")
    w(depth + 3, "raycastTarget = false")
    w(depth + 2, "object Text")
    full(depth + 3)
    w(depth + 3, "component Text")
    w(depth + 4, 'text = ""')
    w(depth + 4, "fontSize = 17")
    w(depth + 4, "color = #ffd54a")
    w(depth + 2, "object Sign")
    rect(depth + 3, None, None, None, "(22, 22)")
    w(depth + 3, "component Image")
    w(depth + 4, "color = #ffd54a")
    w(depth + 4, "raycastTarget = false")

def driving_controls(depth):
    """Steering under the left thumb, the pedals and the handbrake under the right; the driver's
    comforts (back on the road, the camera's view, the siren, cruise control) in a column above
    the steering, where a thumb reaches them between turns. Each says its key or pad button."""
    touch(depth, "SteerLeft", LEFT, "(95, 100)", "(140, 140)", {"axis": "Horizontal", "value": -1}, icon="arrowLeft")
    key_hint(depth + 1, "A")
    touch(depth, "SteerRight", LEFT, "(250, 100)", "(140, 140)", {"axis": "Horizontal", "value": 1}, icon="arrowRight")
    key_hint(depth + 1, "D")
    touch(depth, "Throttle", RIGHT, "(-85, 150)", "(130, 210)", {"axis": "Vertical", "value": 1}, icon="arrow", tint="#1e7d3cb0")
    key_hint(depth + 1, "W", "RT")
    touch(depth, "Brake", RIGHT, "(-235, 100)", "(130, 130)", {"axis": "Vertical", "value": -1}, icon="arrowDown", tint="#9c2020b0")
    key_hint(depth + 1, "S", "LT")
    touch(depth, "Handbrake", RIGHT, "(-235, 235)", "(120, 80)", {"button": "Jump"}, label="STOP", tint="#8a5a00b0")
    key_hint(depth + 1, "Space", "A")
    for k, (name, button, label, key, sign) in enumerate([("Recover", "Recover", "RESET", "R", "arrowDown"),
                                                          ("CameraView", "Camera", "VIEW", "C", "arrow"),
                                                          ("Siren", "Siren", "SIREN", "H", "arrowLeft"),
                                                          ("Cruise", "Cruise", "CRUISE", "T", "arrowRight")]):
        touch(depth, name, LEFT, f"(65, {240 + 82 * k})", "(110, 70)", {"button": button}, label=label)
        key_hint(depth + 1, key, sign=sign)
        if name in ("Siren", "Cruise"):
            w(depth + 1, "# Lit while it is on: cruise has no other sign but the vehicle rolling on.")
            w(depth + 1, "component SwitchLight")
            w(depth + 2, f"what = {name.lower()}")

def foot_controls(depth):
    """The walking driver's canvas, inside the on-foot group so that it shows only while the driver
    walks: a stick under the left thumb, sprint and jump under the right, and the rest of the
    right half a drag area that turns the orbit camera."""
    w(depth, "object FootCanvas")
    w(depth + 1, "active = false")
    w(depth + 1, "component Canvas")
    w(depth + 2, "sortingOrder = -1")
    w(depth + 1, "component CanvasGroup")
    w(depth + 1, "object Look")
    rect(depth + 2, "(0.4, 0)", "(1, 0.8)", None, "(0, 0)")
    w(depth + 2, "component Image")
    w(depth + 3, "color = (0, 0, 0, 0)")
    w(depth + 2, "component TouchDragArea")
    w(depth + 1, "object Stick")
    rect(depth + 2, LEFT, LEFT, "(150, 150)", "(220, 220)")
    w(depth + 2, "component Image")
    w(depth + 3, "sprite = circle")
    w(depth + 3, "color = #16202c80")
    w(depth + 2, "component TouchStick")
    w(depth + 3, "radius = 90")
    w(depth + 3, "knob = @Player/FootCanvas/Stick/Knob")
    w(depth + 2, "object Knob")
    rect(depth + 3, size="(100, 100)")
    w(depth + 3, "component Image")
    w(depth + 4, "sprite = circle")
    w(depth + 4, "color = #ffffffc0")
    w(depth + 4, "raycastTarget = false")
    touch(depth + 1, "Sprint", RIGHT, "(-95, 110)", "(140, 140)", {"button": "Sprint"}, label="RUN")
    key_hint(depth + 2, "Shift", "LB")
    touch(depth + 1, "Jump", RIGHT, "(-250, 90)", "(120, 120)", {"button": "Jump"}, icon="arrow")
    key_hint(depth + 2, "Space", "A")

out.append("""# Written by tools/make_mission_scene.py: change that and run it again.
#
# The mission: one scene for all ten levels. The controller (GameManager) switches on the level
# root that "Level" names and the vehicle that "ActivePlayer" names; every level root and vehicle
# is off until then. Each level is a city map (assets/levels/level01.level ... level10.level).
#
# Paths the mission's rules and tools rely on:
#   GameManager                 the controller, the level set-up, the progress recorder
#   Levels/LevelN               level N's root, lowered 2 m so that falling off the road is failing
#   Levels/LevelN/Route/GateK   the route markers, the gates of the level file's route line (the
#                               level set-up's route fields name the route); Levels/LevelN/Destination the level's stop
#   Cars/<vehicle>              the five vehicles, in "ActivePlayer" order
#   Gate                        the one route gate, moved along each route
#   Screens/...  Instructions/InstructionN   the panels; each button names the operation it calls""")

# ---------------------------------------------------------------- the controller
w(0, "object GameManager")
w(1, "component GameManager")
wlist(2, "levels", ([f"@Levels/Level{n}" for n in range(1, 11)]))
dests = [f"@Levels/Level{n}/Destination" for n in range(1, 11)] + ["@Levels/Level10/SecondDestination"]
wlist(2, "destinations", (dests))
for f, p in [("FailPanel", "Screens/FailPanel"), ("SuccessPanel", "Screens/SuccessPanel"), ("PausePanel", "Screens/PausePanel"),
             ("blackImg", "Screens/BlackImg"), ("successBtn", "Screens/SuccessPanel/Card/NextLevel"),
             ("vehicleCam", "VehicleCam"), ("vehicleCanvas", "VehicleCanvas"), ("btnCanvas", "BtnCanvas"),
             ("footCanvas", "Player/FootCanvas"), ("playerPanel", "PlayerPanel")]:
    w(2, f"{f} = @{p}")
wlist(2, "backButtons", ["@Screens/Keys/Card/Done", "@Screens/Settings/Card/Back"])
w(2, "successSound = success")
w(2, "failSound = fail")
w(2, "# The crash itself is heard from the car that hits (CrashImpact); then its horn sticks.")
w(2, "accidentSound = accident")
w(2, "player = @Player")
w(2, "character = @Player/Character")
w(2, "EnterBtn = @PlayerPanel/EnterBtn")
w(2, "instructionBtn = @Screens/InstructionBtn")
w(2, "miniMap = @MiniMap")
w(2, "doctor6 = @Levels/Level6/HandOff/Doctor")
wlist(2, "rotateCam", ([f"@Cars/{c}/RotateCam" for c in cars]))
w(2, "ButtonClickSound = click")
w(2, "exitBtn = @BtnCanvas/ExitBtn")
w(1, "component Manager")
w(2, "checkPoint = @Gate")
w(2, "character = @Player/Character")
w(2, "player = @Player")
wlist(2, "instructionPanels", ([f"@Instructions/Instruction{n}" for n in range(1, 11)]))
wlist(2, "instructionText", ([f"@Instructions/Instruction{n}/Card/Message" for n in range(1, 11)]))
wlist(2, "Cars", ([f"@Cars/{c}" for c in cars]))
wlist(2, "spawnPoints", ([f"@Levels/Level{n}/SpawnPoint" for n in range(1, 11)]))
w(2, "finishCheckPoint = @FinishCheckPoint")
w(2, "carEnterCheckP = @CarEnterCheckPoint")
# Each route's level and route object: the level file lays out its gates, and the game checks them
# against its route table as the level loads.
routes = [("CheckpointSpawnLvl2", 2, "Route"), ("CheckpointSpawnLvl3", 3, "Route"), ("CheckpointSpawnLvl4", 4, "Route"),
          ("CheckpointSpawnLvl05", 5, "Route"), ("CheckpointSpawnLvl5", 5, "RouteBack"), ("CheckpointSpawnLvl6", 6, "Route"),
          ("CheckpointSpawnLvl7", 7, "Route"), ("CheckpointSpawnLvl08", 8, "Route"), ("CheckpointSpawnLvl8", 8, "RouteBack"),
          ("CheckpointSpawnLvl09", 9, "Route"), ("CheckpointSpawnLvl9", 9, "RouteBack"), ("CheckpointSpawnLvl10", 10, "Route"),
          ("CheckpointSpawnLvl11", 10, "RouteBack")]
specials = {"dogCheckP": (5, "DogStop"), "drowningKidCheckpoint": (6, "ShoreStop"), "medCheckpoint": (7, "MedicineStop"),
            "hospitalCheckpoint": (8, "OldHospitalStop"), "animalCheckpoint": (9, "FarmStop"),
            "patient1Checkpoint": (10, "FirstPatientStop"), "patient2Checkpoint": (10, "SecondPatientStop")}
order = ["CheckpointSpawnLvl2", "CheckpointSpawnLvl3", "CheckpointSpawnLvl4", "CheckpointSpawnLvl05", "CheckpointSpawnLvl5", "dogCheckP",
         "CheckpointSpawnLvl6", "drowningKidCheckpoint", "CheckpointSpawnLvl7", "medCheckpoint", "CheckpointSpawnLvl08", "CheckpointSpawnLvl8",
         "hospitalCheckpoint", "CheckpointSpawnLvl09", "CheckpointSpawnLvl9", "animalCheckpoint", "CheckpointSpawnLvl10", "patient1Checkpoint",
         "CheckpointSpawnLvl11", "patient2Checkpoint"]
rdict = {r[0]: r for r in routes}
for name in order:
    if name in rdict:
        _, lv, folder = rdict[name]
        w(2, f"{name} = @Levels/Level{lv}/{folder}")
    else:
        lv, obj = specials[name]
        w(2, f"{name} = @Levels/Level{lv}/{obj}")
w(2, "patient2 = @Levels/Level10/SecondPatient")
wlist(2, "characterSpawnPoints", ([f"@Levels/Level{n}/DriverStart" for n in [1, 4, 5, 6, 7, 8, 9, 10]]))
w(2, "cutS = @Director")
w(1, "component CLProgress")
w(1, "component AudioSource")
w(2, "volume = 1")
w(1, "component SuccessSummary")
for f, line in [("coinsText", "CoinsEarned"), ("balanceText", "Balance"), ("timeText", "TimeTaken"), ("titleText", "Title"),
                ("nextLevelLabel", "NextLevel/Label")]:
    w(2, f"{f} = @Screens/SuccessPanel/Card/{line}")


def success_records(depth):
    """The run's medal and the level's record on the success panel, with each level's medal times."""
    w(depth, "medalText = @Screens/SuccessPanel/Card/Medal")
    w(depth, "recordText = @Screens/SuccessPanel/Card/Record")
    wlist(depth, "levels", [f"@Levels/Level{n}" for n in range(1, 11)])


success_records(2)


def ghost_component(depth):
    """The best run's ghost and its splits at the gates (Ghost)."""
    w(depth, "component Ghost")
    w(depth + 1, "body = @GhostCar")
    w(depth + 1, "walker = @GhostWalker")
    w(depth + 1, "splitText = @VehicleCanvas/GhostSplit")


def ghost_car():
    """The ghost: the ambulance's body, see-through, off until there is a best run to show."""
    w(0, "")
    w(0, "# The ghost of the level's best run, moved along its recorded poses.")
    w(0, "object GhostCar")
    w(1, "active = false")
    w(1, "component MeshRenderer")
    w(2, 'mesh = "ambulance(5.4, 2.1, 2.45)"')
    w(2, "color = (0.7, 0.85, 1, 0.35)")
    w(0, "# And the walker's, for the best run's time on foot: a figure as tall as the driver.")
    w(0, "object GhostWalker")
    w(1, "active = false")
    for name, mesh, position, scale in (("Body", "box", "(0, 1.12, 0)", "(0.42, 0.62, 0.24)"),
                                        ("Head", "sphere", "(0, 1.6, 0)", "(0.26, 0.28, 0.26)"),
                                        ("LegL", "box", "(-0.1, 0.42, 0)", "(0.15, 0.84, 0.18)"),
                                        ("LegR", "box", "(0.1, 0.42, 0)", "(0.15, 0.84, 0.18)"),
                                        ("ArmL", "box", "(-0.28, 1.12, 0)", "(0.11, 0.6, 0.13)"),
                                        ("ArmR", "box", "(0.28, 1.12, 0)", "(0.11, 0.6, 0.13)")):
        w(1, f"object {name}")
        w(2, f"position = {position}")
        w(2, f"scale = {scale}")
        w(2, "component MeshRenderer")
        w(3, f"mesh = {mesh}")
        w(3, "color = (0.7, 0.85, 1, 0.35)")


def ghost_split(depth):
    """The split against the ghost at the last gate, under the guide arrow."""
    w(depth, "# The split against the ghost at the last gate passed: + behind it, - ahead.")
    w(depth, "object GhostSplit")
    w(depth + 1, "active = false")
    rect(depth + 1, "(0.5, 1)", "(0.5, 1)", "(0, -135)", "(200, 40)")
    w(depth + 1, "component Text")
    w(depth + 2, 'text = ""')
    w(depth + 2, "fontSize = 32")


ghost_component(1)

# ---------------------------------------------------------------- the director
w(0, "")
w(0, "# The staging: the fade, the cutscene groups (entry N is level N's hand-off, 0 the crash of level 1)")
w(0, "# and the props the mission rules switch.")
w(0, "object Director")
w(1, "component CutSceneMan")
cut = ["@Levels/Level1/Opening", "@Levels/Level2/StretcherHandOff", "@Levels/Level3/HospitalCarry"] + [f"@Levels/Level{n}/HandOff" for n in range(4, 10)] + ["@Levels/Level10/HandOff", "@Levels/Level10/SecondHandOff"]
wlist(2, "CutScene", (cut))
w(2, "animator = @FadeCanvas/Fade")
w(2, "dog = @Levels/Level5/Dog")
w(2, "dogCutScene52 = @Levels/Level5/HandOff")
w(2, "medBox = @Levels/Level7/MedicineBox")
w(2, "patient8 = @Levels/Level8/OldHospitalPatient")
# Injured animals 4 and 5 walk into the animal hospital with the vet in level 9's hand-off.
wlist(2, "injuredDogs", ([f"@Levels/Level9/InjuredAnimal{k}" for k in range(1, 4)] + [f"@Levels/Level9/HandOff/InjuredAnimal{k}" for k in (4, 5)]))
w(2, "Car5 = @Levels/Level5/Car5")
w(2, "injuredGirl1Scene = @Levels/Level10/GirlScene1")
w(2, "injuredGirl2Scene = @Levels/Level10/GirlScene2")
w(2, "injuredGirl2 = @Levels/Level10/GirlScene2/Girl")
# Level 1's crash: its two cars with their wheels, the doctor of the hospital shot, its cameras.
crash = "@Levels/Level1/Opening"
wheels = ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]
w(2, f"Car1 = {crash}/Car1")
w(2, f"Car2 = {crash}/Car2")
wlist(2, "Car1_Tyres", [f"{crash}/Car1/Shell/{k}" for k in wheels])
wlist(2, "Car2_Tyres", [f"{crash}/Car2/Shell/{k}" for k in wheels])
w(2, f"tempDoc = {crash}/Doctor")
w(2, "hospitalCam = @Levels/Level1/HospitalCam")
w(2, "carCam2 = @Levels/Level1/CrashCam")
for f, lv in [("carCam41", 4), ("carCam51", 5), ("drowningCam61", 6), ("Cam71", 7), ("Cam81", 8), ("Cam91", 9), ("Cam101", 10)]:
    w(2, f"{f} = @Levels/Level{lv}/OpeningCam")

# ---------------------------------------------------------------- levels
def cam(depth, name, pos, rot, active=False, min_across=None):
    w(depth, f"object {name}")
    if not active: w(depth + 1, "active = false")
    w(depth + 1, f"position = {pos}")
    w(depth + 1, f"rotation = {rot}")
    w(depth + 1, "component Camera")
    w(depth + 2, "depth = 5")
    if min_across: w(depth + 2, f"minHorizontalFieldOfView = {min_across}")

def marker(depth, name, pos, rot="(0, 0, 0)"):
    w(depth, f"object {name}")
    w(depth + 1, f"position = {pos}")
    w(depth + 1, f"rotation = {rot}")


def district(depth, n):
    """Levels 2 to 10 are city maps of their own, assets/levels/levelNN.level: the streets, the
    routes, the stops, the opening's camera and props and the hand-off groups are all there."""
    w(depth, f"object Level{n} from level{n:02d}")
    w(depth + 1, "active = false")
    w(depth + 1, "position = (0, -2, 0)")
    if n == 5:
        w(depth + 1, "# The streets the opening's car drives, up Elm Street to its waypoint.")
        w(depth + 1, "component NavMeshSurface")
        w(depth + 1, "edit Car5")
        w(depth + 2, "component Patrol")
        w(depth + 3, "points = [@Levels/Level5/Car5Goal]")
        w(depth + 2, "# The car catches the dog in front of the camera: it brakes, the dog is thrown and falls.")
        w(depth + 2, "component CrashImpact")
        w(depth + 3, "other = @Levels/Level5/Dog")
        w(depth + 3, "otherSize = (0.4, 1)")
        w(depth + 3, "sound = thud")
        w(depth + 3, "skid = 25")
        w(depth + 3, "otherSkid = 0")
        w(depth + 3, "shell = @Levels/Level5/Car5/Look")
        w(depth + 3, "otherShell = @Levels/Level5/Dog/Figure")
        w(depth + 3, "recoil = (0, 0, 0)")
        w(depth + 3, "push = 4.5")
        w(depth + 3, "spin = 70")
        w(depth + 3, "otherTrigger = Die")


# Level 1, the high street (assets/levels/level01.level), walked from the opening crash to the
# hospital's door. Positions are in the level's own metres: x = (column - 10.5) * 8,
# z = (6.5 - row) * 8. Car2 comes east along the high street; Car1, coming south down Mill Lane
# too fast, runs into its side in the crossing (Car1's CrashImpact plays the hit, about 3.3 s in)
# and Car2 skids on to rest a little east of it, where its arrival starts the director's crash
# routine a second later. The driver is thrown clear a little east of the crossing, then walks
# east, up Chapel Row (x 28) and along Hospital Road (z 12) to the door at (68, 0, 12).
def crash_car(depth, name, start, yaw, paint, speed, waypoints):
    w(depth, f"object {name} from CrashCar")
    w(depth + 1, f"position = {start}")
    w(depth + 1, f"rotation = (0, {yaw}, 0)")
    w(depth + 1, "component NavMeshAgent")
    w(depth + 2, f"speed = {speed}")
    w(depth + 1, "component Patrol")
    wlist(depth + 2, "points", [f"@Levels/Level1/Opening/{p}" for p in waypoints])
    w(depth + 1, "edit Shell/Look")
    w(depth + 2, "component MeshRenderer")
    w(depth + 3, f'mesh = "car({paint})"')

def crash_impact(depth):
    opening = "@Levels/Level1/Opening"
    w(depth, "component CrashImpact")
    w(depth + 1, f"other = {opening}/Car2")
    w(depth + 1, "otherSkid = 14")
    w(depth + 1, f"shell = {opening}/Car1/Shell")
    w(depth + 1, f"otherShell = {opening}/Car2/Shell")
    w(depth + 1, f"debris = {opening}/Debris")
    w(depth + 1, f"steam = {opening}/Car1/Shell/Steam")

def level1(depth):
    w(depth, "object Level1 from level01")
    w(depth + 1, "active = false")
    w(depth + 1, "position = (0, -2, 0)")
    w(depth + 1, "# The streets and pavements the crash cars drive and the driver walks.")
    w(depth + 1, "component NavMeshSurface")
    w(depth + 1, "object DriverStart")
    w(depth + 2, "position = (-17, 0, -21)")
    w(depth + 2, "rotation = (0, 90, 0)")
    w(depth + 1, "# The crash: shown by the director at the start (its cutscene group 0).")
    w(depth + 1, "object Opening")
    w(depth + 2, "active = false")
    crash_car(depth + 2, "Car2", "(-66, 0, -20)", 90, 0, 12, ["Crossing"])
    crash_car(depth + 2, "Car1", "(-28, 0, 12)", 180, 1, 9, ["LaneSouth"])
    crash_impact(depth + 3)
    w(depth + 2, "object Debris from CrashDebris")
    marker(depth + 2, "Crossing", "(-20, 0, -20)")
    marker(depth + 2, "LaneSouth", "(-28, 0, -40)")
    w(depth + 2, "# The doctor waiting at the door in the hospital shot.")
    w(depth + 2, "object Doctor from Doctor")
    w(depth + 3, "position = (68, 0, 15)")
    w(depth + 3, "rotation = (0, 180, 0)")
    w(depth + 1, "# Low on the north pavement east of the crossing: Car1 comes out of Mill Lane into the side nearest;")
    w(depth + 1, "# upright phones see a little wider, so that both cars stay in the picture.")
    cam(depth + 1, "CrashCam", "(-21.8, 2.3, -16.4)", "(14, 243, 0)", active=True, min_across=72)
    cam(depth + 1, "HospitalCam", "(55, 3, 9.5)", "(3, 62, 0)")
    cam(depth + 1, "ClosingCam", "(62.5, 2.6, 8.5)", "(4, 36, 0)")

w(0, "")
w(0, "object Levels")
for n in range(1, 11):
    w(1, "")
    if n == 1:
        level1(1)
    else:
        district(1, n)

# ---------------------------------------------------------------- vehicles, gate, checkpoints, driver
w(0, "")
w(0, "# The vehicles, in \"ActivePlayer\" order. Each carries the mission's rules (PlayerScipt), its")
w(0, "# minimap marker and its second camera; it obeys its controls only while the chase camera is on.")
ghost_car()
w(0, "object Cars")
for c in cars:
    w(1, f"object {c} from {c}")
    w(2, "active = false")
    w(2, "component VehicleController")
    w(3, "driveWhileActive = @VehicleCam")
    w(2, "component MinimapMarker")
    w(3, "icon = vehicle")
    w(3, "color = #ffffff")
    w(2, "component PlayerScipt")
    w(3, "cutS = @Director")
    w(3, "oldPatient = @Levels/Level2/OldPatient")
    w(3, "doctor2 = @Levels/Level2/StretcherHandOff/Doctor2")
    w(3, "doctor3 = @Levels/Level3/HospitalCarry/Doctor3")
    for d, lv in [(4, 4), (5, 5), (7, 7), (8, 8), (9, 9), (10, 10)]:
        w(3, f"doctor{d} = @Levels/Level{lv}/HandOff/Doctor")
    w(3, "doctor11 = @Levels/Level10/SecondHandOff/Doctor")
    w(2, "component VehicleRecovery")
    w(3, "routeGate = @Gate")
    w(3, "fade = @FadeCanvas/Fade")
    w(3, "drivingControls = @VehicleCanvas")
    cam(2, "RotateCam", "(6, 3, 6)", "(15, 225, 0)")
    w(2, "# Getting in switches on the object named \"ambulance\": the driven vehicle's own.")
    w(2, "object ambulance")

w(0, "")
w(0, "object Gate from RouteGate")
w(1, "active = false")
w(1, "# The turn that follows the gate, on its beam; the way guide shows the one that applies.")
for name, yaw in [("TurnRight", 0), ("TurnLeft", 180)]:
    w(1, f"object {name}")
    w(2, "active = false")
    w(2, "position = (0, 7.2, 0)")
    if yaw: w(2, f"rotation = (0, {yaw}, 0)")
    w(2, "component MeshRenderer")
    w(3, 'mesh = "turnArrow(4)"')
    w(3, "color = #ffffff")
    w(3, "emissive = 0.7")
    w(3, "castShadow = false")
w(0, "")
w(0, "# A column of light over the stop, the destination or the way into the vehicle, taller than")
w(0, "# any roof; the way guide moves it to the next of them.")
w(0, "object Beacon")
w(1, "active = false")
w(1, "object Light")
w(2, "position = (0, 40, 0)")
w(2, "scale = (1.2, 80, 1.2)")
w(2, "component MeshRenderer")
w(3, "mesh = box")
w(3, "color = #ffe680")
w(3, "emissive = 1")
w(3, "castShadow = false")
w(0, "")
w(0, "# The gate after next, faint on the minimap.")
w(0, "object NextGate")
w(1, "active = false")
w(1, "component MinimapMarker")
w(2, "icon = gate")
w(2, "color = #ffcc0070")
w(2, "size = 16")
w(0, "")
w(0, "# Level 1 ends on foot here; exitCar puts the driver beside it.")
w(0, "object FinishCheckPoint")
w(1, "active = false")
w(1, "position = (0, -2, 40)")
w(0, "")
w(0, "# Where the walking driver gets into the vehicle: beside the driver's door of a vehicle standing")
w(0, "# on the spawn point of a level that starts on foot.")
w(0, "object CarEnterCheckPoint")
w(1, "active = false")
w(1, "position = (-3.5, -2, 0)")
w(1, "component BoxCollider")
w(2, "isTrigger = true")
w(2, "center = (0, 1, 0)")
w(2, "size = (3, 2, 3)")
w(0, "")
w(0, "# The on-foot group: the walking driver and what follows it.")
w(0, "object Player")
w(1, "active = false")
w(1, "object Character from WalkingDriver")
w(2, "component PlayerInputControllerC")
w(3, "vehicleHud = @VehicleCanvas")
w(3, "vehicleCam = @VehicleCam")
w(3, "cam12 = @Levels/Level1/ClosingCam")
w(3, "player = @Player")
w(3, "Enterbtn = @PlayerPanel/EnterBtn")
w(3, "playerCam = @Player/PlayerCam")
w(3, "playerPanel = @PlayerPanel")
w(3, "footControls = @Player/FootCanvas")
w(3, "miniMap = @MiniMap")
foot_controls(1)
w(1, "object PlayerCam")
w(2, "component Camera")
w(3, "depth = 2")
w(2, "component RPGCamera")
w(3, "target = @Player/Character")
w(0, "")
w(0, "# The chase camera. It starts on: the levels that open with a cutscene switch it off. When the")
w(0, "# vehicle stops near the gate or a stop, it turns to show the way there.")
w(0, "object VehicleCam")
w(1, "component Camera")
w(2, "depth = 1")
w(2, "# On a phone held upright the view widens rather than leaving the vehicle filling it.")
w(2, "minHorizontalFieldOfView = 65")
w(1, "component VehicleCamera")
wlist(2, "lookTowards", ["@Gate"] + dests + [f"@Levels/Level{lv}/{obj}" for lv, obj in specials.values()] +
      ["@Levels/Level2/Hospital/Wing1", "@Levels/Level3/Hospital/Wing1"])
wlist(2, "arrivals", dests + [f"@Levels/Level{lv}/{obj}" for lv, obj in specials.values()])
w(0, "")
w(0, "object MiniMap")
w(1, "component MiniMap")
w(2, "viewSize = 160")
w(1, "component WayGuide")
w(2, "miniMap = @MiniMap")
w(2, "arrow = @GuideCanvas/Guide")
w(2, "beacon = @Beacon")
w(2, "nextGate = @NextGate")
w(2, "footCamera = @Player/PlayerCam")
w(2, "turnLeft = @Gate/TurnLeft")
w(2, "turnRight = @Gate/TurnRight")

def driving_settings():
    """The player's choices for the minimap, the touch controls and how each drive starts, put
    into the mission as they change (DrivingSettings): every canvas with touch controls."""
    w(0, "")
    w(0, "object DrivingSettings")
    w(1, "component DrivingSettings")
    w(2, "miniMap = @MiniMap")
    wlist(2, "vehicles", [f"@Cars/{car}" for car in cars])
    w(2, "vehicleCamera = @VehicleCam")
    wlist(2, "touchCanvases", ["@VehicleCanvas", "@BtnCanvas", "@PlayerPanel", "@Player/FootCanvas"])
    w(2, "# For the left hand the steering and the pedals trade sides, as do the stick and the feet.")
    wlist(2, "handedControls", [f"@VehicleCanvas/{c}" for c in ("SteerLeft", "SteerRight", "Throttle", "Brake")] +
          [f"@Player/FootCanvas/{c}" for c in ("Look", "Stick", "Sprint", "Jump")] + ["@PlayerPanel/EnterBtn"])

driving_settings()

# ---------------------------------------------------------------- user interface
def button(depth, name, label, comp, op, pos, anchor="(0.5, 0.5)", size=None, target="@GameManager"):
    w(depth, f"object {name} from UiButton")
    rect(depth + 1, anchor, anchor, pos, size)
    w(depth + 1, "component Button")
    w(depth + 2, f"target = {target}")
    w(depth + 2, f"targetComponent = {comp}")
    w(depth + 2, f"operation = {op}")
    w(depth + 1, "edit Label")
    w(depth + 2, "component Text")
    w(depth + 3, f'text = "{label}"')

def canvas(name, order, active=True, panels=False):
    w(0, "")
    w(0, f"object {name}")
    if not active: w(1, "active = false")
    w(1, "component Canvas")
    w(2, f"sortingOrder = {order}")
    if panels:
        # Panels fit a square reference whole on any screen, so they hold on a phone held upright.
        w(2, "referenceResolution = (800, 760)")
        w(2, "expand = true")
    w(1, "component CanvasGroup")

# The Back key (Escape, a gamepad's B or Start) is the mission's own: the game manager pauses on it
# and resumes on it. No focus scope of the mission names a cancel button, or the key would press
# it as well and undo the pause in the frame it was made.
canvas("VehicleCanvas", 0, False)
button(1, "Pause", "II", "GameManager", "pauseGame", "(180, -50)", "(0, 1)", "(90, 70)")
key_hint(2, "Esc", "Start")
driving_controls(1)
w(1, "# Out of the vehicle beside it, as F does; only while at the wheel, so it lives on this canvas.")
w(1, "# Beside the top of the column over the steering, far from either thumb at work (above the")
w(1, "# throttle a thumb on the pedals pressed it by mistake) and under the pause button on the")
w(1, "# widest screen. It looks like the other controls and is pressed like the screens' buttons.")
touch(1, "GetOut", LEFT, f"(190, {240 + 82 * 3})", "(120, 70)", {"target": "@GameManager", "targetComponent": "GameManager",
      "operation": "exitCar"}, label="GET OUT", component="Button")
key_hint(2, "F", "Y")
ghost_split(1)
def readout_plate(name, text_name, pos, size, font_size):
    """A dark plate under the minimap that reads over the sky, with a text on it; it stays under
    the minimap when a banner pushes the map down."""
    w(1, f"object {name}")
    rect(2, "(1, 1)", "(1, 1)", pos, size)
    w(2, "component ClearOfBanners")
    w(3, "follow = topRight")
    w(2, "component Image")
    w(3, "sprite = roundrect")
    w(3, "color = #16202ca0")
    w(3, "raycastTarget = false")
    w(2, "# Read at a glance: a gate's marker at the screen's edge keeps off it.")
    w(2, "component KeepClear")
    w(2, f"object {text_name}")
    full(3)
    w(3, "component Text")
    w(4, 'text = ""')
    w(4, f"fontSize = {font_size}")
    w(4, "color = #ffffff")

w(1, "# How far the next gate or stop is, under the minimap.")
readout_plate("NextStop", "Distance", "(-133, -274)", "(230, 42)", 28)
w(3, "component NextStopReadout")
w(1, "# The speed, on a smaller plate under the distance.")
readout_plate("Speed", "Reading", "(-133, -318)", "(150, 36)", 22)
w(3, "component SpeedReadout")
# The guide arrow at the top of the screen: which way the route goes on, seen from the vehicle's
# nose (on foot, from the view). The way guide turns it and hides it when there is no way.
canvas("GuideCanvas", 0)
w(1, "object Guide")
w(2, "active = false")
rect(2, "(0.5, 1)", "(0.5, 1)", "(0, -62)", "(96, 96)")
w(2, "component Image")
w(3, "sprite = dot")
w(3, "color = #16202cb0")
w(3, "raycastTarget = false")
w(2, "# Faded by the way guide while a gate's turn arrow stands behind it.")
w(2, "component CanvasGroup")
w(3, "blocksRaycasts = false")
w(2, "component KeepClear")
w(2, "object Arrow")
rect(3, "(0, 0)", "(1, 1)", None, "(-22, -22)")
w(3, "component Image")
w(4, "sprite = arrow")
w(4, "color = #33ccff")
w(4, "raycastTarget = false")
canvas("BtnCanvas", 1, False)
button(1, "ExitBtn", "Exit", "GameManager", "exitCar", "(-160, 150)", "(1, 0)")
canvas("PlayerPanel", 0, False)
button(1, "Pause", "II", "GameManager", "pauseGame", "(180, -50)", "(0, 1)", "(90, 70)")
key_hint(2, "Esc", "Start")
w(1, "object EnterBtn from UiButton")
w(2, "active = false")
rect(2, "(1, 0)", "(1, 0)", "(-160, 280)")

canvas("Screens", 10, panels=True)
w(1, "object InstructionBtn from UiButton")
rect(2, "(0, 1)", "(0, 1)", "(70, -50)", "(90, 70)")
w(2, "component Button")
w(3, "target = @GameManager")
w(3, "targetComponent = Manager")
w(3, "operation = openInstructionPanel")
w(2, "edit Label")
w(3, "component Text")
w(4, 'text = "?"')
w(1, "# The dark backdrop shown with the success panel, drawn under it.")
w(1, "object BlackImg")
w(2, "active = false")
full(2)
w(2, "component Image")
w(3, "color = (0, 0, 0, 0.7)")

# The settings over the paused mission, in the pause panel's place; its Back (and the Back key, which
# the game manager turns into a press of it) brings the pause panel back, the mission still paused.
PAUSE_SETTINGS = ("Settings", "Settings", "Open", "SettingsMenu", "@Screens/Settings")

def pause_settings():
    here, keys = "@Screens/Settings", "@Screens/Keys"
    settings_panel(scene, 1, "Screens/Settings", [("Keys", "Keys", keys, "KeyBindingsMenu", "Open", None, None),
                                              ("Back", "Back", here, "SettingsMenu", "Close", None, "#2e9d4f")],
                   return_to="@Screens/PausePanel")
    keys_panel(scene, 1, "Screens/Keys", [("Defaults", "Defaults", keys, "KeyBindingsMenu", "Defaults", None, "#607d8b"),
                                      ("Done", "Done", keys, "KeyBindingsMenu", "Close", None, "#2e9d4f")])

def panel(name, title, colour, buttons, banner=False, summary=(), settle=False, note=None):
    """A card over a dim backdrop: the title, a note that says why (if any), any summary lines
    under it, the level banner's place and a column of buttons, laid out from the top down. A
    panel that the mission opens by itself settles in: its buttons take no press at first (the
    handbrake's Space is the menus' press)."""
    height = 420 + (35 * len(summary) + 35 if summary else 0) + 85 * (len(buttons) - 3) + (90 if note else 0)
    w(1, f"object {name}")
    w(2, "active = false")
    full(2)
    w(2, "component Image")
    w(3, "color = (0, 0, 0, 0.35)")
    w(3, "# Modal: behind it the mission is shown as it was when the panel opened.")
    w(3, "freezesBehind = true")
    w(2, "# The keyboard and gamepad reach its buttons, the first one focused.")
    w(2, "component FocusScope")
    if settle:
        w(2, "component CanvasGroup")
        w(2, "component SettleIn")
    w(2, "object Card")
    rect(3, None, None, None, f"(600, {height})")
    w(3, "component Image")
    w(4, "color = #fbfbfb")
    y = height // 2 - 60
    w(3, "object Title")
    rect(4, None, None, f"(0, {y})", "(560, 70)")
    w(4, "component Text")
    w(5, f'text = "{title}"')
    w(5, "fontSize = 46")
    w(5, f"color = {colour}")
    y -= 55
    if note:
        w(3, "object Note")
        rect(4, None, None, f"(0, {y - 25})", "(540, 84)")
        w(4, "component Text")
        w(5, f'text = "{note}"')
        w(5, "fontSize = 26")
        w(5, "color = #333333")
        y -= 90
    for line in summary:
        w(3, f"object {line}")
        rect(4, None, None, f"(0, {y})", "(540, 34)")
        w(4, "component Text")
        w(5, 'text = ""')
        earned = line == "CoinsEarned"
        w(5, f"fontSize = {30 if earned else 26}")
        w(5, f"color = {'#c77800' if earned else '#333333'}")
        if earned:
            w(4, "# The coins earned stand out, count up and ring as they land.")
            w(4, "component CountUp")
            w(4, "component AudioSource")
            w(5, "pausesWithGame = false")
        y -= 35
    if banner:
        w(3, "# Where the level banner advertisement shows while the panel is open.")
        w(3, "object LevelBannerPlace")
        rect(4, None, None, f"(0, {y - 15})", "(468, 60)")
        y -= 80
    y -= 40
    for (bname, label, op, *elsewhere) in buttons:
        comp, target = elsewhere or ("GameManager", "@GameManager")
        button(3, bname, label, comp, op, f"(0, {y})", target=target)
        y -= 85

panel("FailPanel", "The ambulance is lost!", "#c62828", [("Restart", "Try again", "restartLevel"), ("MainMenu", "Main menu", "mainMenu")],
      settle=True, note="It went into the water or off the edge of town. When it is stuck, RESET (R) puts it back on the road.")
panel("SuccessPanel", "Patient delivered!", "#2e7d32", [("NextLevel", "Next level", "nextLevel"), ("Restart", "Play again", "restartLevel"), ("MainMenu", "Main menu", "mainMenu")], banner=True,
      summary=("CoinsEarned", "Balance", "TimeTaken", "Medal", "Record"), settle=True)
panel("PausePanel", "Paused", "#1565c0", [("Resume", "Resume", "resumeGame"), PAUSE_SETTINGS, ("Restart", "Restart", "restartLevel"), ("MainMenu", "Main menu", "mainMenu")])
pause_settings()

canvas("Instructions", 20, panels=True)
for n in range(1, 11):
    w(1, f"object Instruction{n} from InstructionPanel")
    w(2, "edit Card/Title")
    w(3, "component Text")
    w(4, f'text = "Level {n}"')
    w(2, "edit Card/Message")
    w(3, "component Text")
    w(4, f'text = "{texts[n]}"')
    w(2, "edit Card/Ok")
    w(3, "component Button")
    w(4, "target = @GameManager")

# An opening seen before can be skipped: a tap anywhere, a click, Enter, Space or a pad's A.
w(0, "")
w(0, "object OpeningSkip")
w(1, "component OpeningSkip")
w(2, "prompt = @OpeningSkip/Prompt")
w(2, "caption = @OpeningSkip/Caption")
wlist(2, "captions", [f'"{captions.get(n, "")}"' for n in range(1, 11)])
# Over the fade, so that the line stays through the dips between shots.
w(1, "object Caption")
w(2, "active = false")
w(2, "component Canvas")
w(3, "sortingOrder = 31")
w(2, "object Line")
# Across the screen but for a margin: on a phone held upright the line wraps instead of running off.
rect(3, "(0, 0)", "(1, 0)", "(0, 160)", "(-80, 96)")
w(3, "component Image")
w(4, "sprite = roundrect")
w(4, "color = #16202cc8")
w(4, "raycastTarget = false")
w(3, "object Label")
rect(4, "(0, 0)", "(1, 1)", None, "(-36, -12)")
w(4, "component Text")
w(5, "fontSize = 28")
w(5, "color = #ffffff")
w(1, "object Prompt")
w(2, "active = false")
w(2, "component Canvas")
w(3, "sortingOrder = 25")
w(2, "component CanvasGroup")
w(2, "component FocusScope")
w(3, "firstFocus = @OpeningSkip/Prompt/Skip")
w(3, "markFocus = false")
w(2, "object Skip")
full(3)
w(3, "component Image")
w(4, "color = (0, 0, 0, 0)")
w(3, "component Button")
w(4, "target = @OpeningSkip")
w(4, "targetComponent = OpeningSkip")
w(4, "operation = Skip")
w(2, "object Hint")
rect(3, "(0.5, 0)", "(0.5, 0)", "(0, 70)", "(520, 52)")
w(3, "component Image")
w(4, "sprite = roundrect")
w(4, "color = #16202ca0")
w(4, "raycastTarget = false")
w(3, "object Label")
full(4)
w(4, "component Text")
w(5, 'text = "Tap or press Space to skip"')
w(5, "fontSize = 26")
w(5, "color = #ffffff")

canvas("FadeCanvas", 30)
w(1, "# The fade: a full-screen black image that its animation controller darkens and brightens.")
w(1, "# \"FadeOut\" dips the screen to black and back; \"FadeIn\" clears it from black. A camera cut")
w(1, "# made up to two seconds after a FadeOut happens while the screen is dark.")
w(1, "object Fade from ScreenFade")

write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "MainScene.scene"), scene.contents())
