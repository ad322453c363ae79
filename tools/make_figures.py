#!/usr/bin/env python3
"""Writes the figure prefabs (assets/prefabs/Figure*.prefab): people and a dog built of primitives
on pivot objects that FigurePose turns. Run from anywhere; the output is committed.

    python3 tools/make_figures.py
"""
from pathlib import Path

from scenewriter import checking, vec, write

PREFABS = Path(__file__).resolve().parent.parent / "assets" / "prefabs"


def piece(name, mesh, pos, scale, colour, indent, rot=None):
    pad = "  " * indent
    lines = [f"{pad}object {name}", f"{pad}  position = {vec(*pos)}"]
    if rot:
        lines.append(f"{pad}  rotation = {vec(*rot)}")
    lines += [f"{pad}  scale = {vec(*scale)}",
              f"{pad}  component MeshRenderer", f"{pad}    mesh = {mesh}", f"{pad}    color = {colour}"]
    return lines


def pivot(name, pos, indent):
    pad = "  " * indent
    return [f"{pad}object {name}", f"{pad}  position = {vec(*pos)}"]


def person(name, about, shirt, trousers, skin="#e0b48c", hair="#4a3426", coat=None, band=None, cap=None,
           scale=1.0):
    """A standing person about 1.8 m tall (times scale), facing +z."""
    out = [f"# {about}", "# Built by tools/make_figures.py; FigurePose poses it by its animation state.", f"object {name}"]
    if scale != 1.0:
        out.append(f"  scale = ({scale:g}, {scale:g}, {scale:g})")
    out += ["  component FigurePose", "    kind = person"]
    out += pivot("Hips", (0, 0.95, 0), 1)
    out += pivot("Torso", (0, 0, 0), 2)
    out += piece("Chest", "box", (0, 0.32, 0), (0.44, 0.6, 0.24), shirt, 3)
    if coat:
        out += piece("Coat", "box", (0, 0.12, 0), (0.47, 0.62, 0.27), coat, 3)
    if band:
        out += piece("Band", "box", (0, 0.3, 0), (0.46, 0.07, 0.26), band, 3)
    out += pivot("Head", (0, 0.64, 0), 3)
    out += piece("Face", "sphere", (0, 0.15, 0), (0.26, 0.28, 0.26), skin, 4)
    out += piece("Hair", "box", (0, 0.27, -0.02), (0.25, 0.07, 0.25), hair, 4)
    # The back of the head is hair, so that a person seen from behind is not taken for one facing
    # the camera: the on-foot camera follows the driver from behind.
    out += piece("HairBack", "box", (0, 0.17, -0.07), (0.27, 0.22, 0.15), hair, 4)
    if cap:
        out += piece("Cap", "box", (0, 0.3, 0.02), (0.28, 0.08, 0.3), cap, 4)
        out += piece("Peak", "box", (0, 0.27, 0.17), (0.24, 0.03, 0.12), cap, 4)
    for side, x in (("L", -0.29), ("R", 0.29)):
        sleeve = coat or shirt
        out += pivot(f"Arm{side}", (x, 0.57, 0), 3)
        out += piece(f"Sleeve{side}", "box", (0, -0.26, 0), (0.12, 0.56, 0.13), sleeve, 4)
        out += piece(f"Hand{side}", "sphere", (0, -0.6, 0), (0.1, 0.11, 0.1), skin, 4)
    for side, x in (("L", -0.11), ("R", 0.11)):
        out += pivot(f"Leg{side}", (x, 0, 0), 2)
        out += piece(f"Thigh{side}", "box", (0, -0.44, 0), (0.16, 0.86, 0.18), trousers, 3)
        out += piece(f"Shoe{side}", "box", (0, -0.9, 0.04), (0.17, 0.1, 0.27), "#2a2a2e", 3)
    return out


def dog(name, about, fur, patch):
    out = [f"# {about}", "# Built by tools/make_figures.py; FigurePose poses it by its animation state.", f"object {name}",
           "  component FigurePose", "    kind = dog"]
    out += pivot("Body", (0, 0.45, 0), 1)
    out += piece("Trunk", "box", (0, 0, 0), (0.32, 0.3, 0.78), fur, 2)
    out += piece("Saddle", "box", (0, 0.1, -0.05), (0.33, 0.12, 0.4), patch, 2)
    out += pivot("Head", (0, 0.16, 0.42), 2)
    out += piece("Skull", "box", (0, 0.08, 0.05), (0.24, 0.24, 0.26), fur, 3)
    out += piece("Snout", "box", (0, 0.02, 0.22), (0.13, 0.11, 0.16), patch, 3)
    out += piece("Nose", "box", (0, 0.05, 0.3), (0.05, 0.04, 0.03), "#1c1c1c", 3)
    out += piece("EarL", "box", (-0.1, 0.2, 0.02), (0.06, 0.12, 0.08), patch, 3)
    out += piece("EarR", "box", (0.1, 0.2, 0.02), (0.06, 0.12, 0.08), patch, 3)
    out += pivot("Tail", (0, 0.1, -0.38), 2)
    out += piece("Brush", "box", (0, 0.1, -0.12), (0.06, 0.06, 0.3), fur, 3, rot=(-35, 0, 0))
    for leg, (x, z) in {"FL": (-0.11, 0.28), "FR": (0.11, 0.28), "BL": (-0.11, -0.28), "BR": (0.11, -0.28)}.items():
        out += pivot(f"Leg{leg}", (x, -0.1, z), 2)
        out += piece(f"Paw{leg}", "box", (0, -0.17, 0), (0.09, 0.34, 0.09), fur, 3)
    return out


FIGURES = {
    "FigureDriver": person("FigureDriver", "The ambulance driver: a paramedic in green with a high-visibility band and a cap.",
                           shirt="#2f6b4f", trousers="#2b3645", band="#f2e03a", cap="#23513c"),
    "FigureDoctor": person("FigureDoctor", "A doctor: white coat over blue scrubs.", shirt="#8fb7e0", trousers="#7fa7d9",
                           coat="#f4f4f2", skin="#c68e62", hair="#2a1e16"),
    "FigurePatient": person("FigurePatient", "A patient in a pale blue hospital gown.", shirt="#a8d0e6", trousers="#a8d0e6",
                            skin="#e8c09a", hair="#b9b4ae"),
    "FigureChild": person("FigureChild", "A child: red shirt, blue shorts, two thirds of a grown-up's height.",
                          shirt="#e85d4a", trousers="#3b6fb6", skin="#f0c8a0", hair="#7a4a22", scale=0.65),
    "FigureDog": dog("FigureDog", "A dog of the streets: brown with a dark saddle.", fur="#a0703c", patch="#5a3a1e"),
    "FigureGirl": person("FigureGirl", "A girl: yellow top, purple skirt and long dark hair.", shirt="#f2c230",
                         trousers="#8e5cc2", skin="#e8b890", hair="#3a2418", scale=0.75),
    "FigureMan": person("FigureMan", "A man in a grey jacket and dark trousers.", shirt="#8a8f99", trousers="#2e3440",
                        skin="#d9a57c", hair="#5a4636"),
    "FigureWoman": person("FigureWoman", "A woman in a red coat.", shirt="#c0392b", trousers="#34495e", skin="#eec19c",
                          hair="#a0522d"),
    "FigureFarmer": person("FigureFarmer", "A farmer in a checked shirt, dungarees and a straw hat.", shirt="#b5473a",
                           trousers="#3c5a8a", skin="#d19a6c", hair="#6b4a2f", cap="#e3c66a"),
    "FigureSheepdog": dog("FigureSheepdog", "A farm dog: black with white patches.", fur="#2b2b2e", patch="#f2f2f2"),
    "FigureLamb": dog("FigureLamb", "A lamb: woolly white with a dark face.", fur="#f4f1e8", patch="#3a3a3a"),
}

if __name__ == "__main__":
    for name, lines in FIGURES.items():
        shown = write(PREFABS / f"{name}.prefab", "\n".join(lines) + "\n")
        if not checking():
            print(f"wrote {shown}")
