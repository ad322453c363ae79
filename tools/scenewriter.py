"""The scene-text writer the generators share: objects, components and fields in the scene
format (two spaces a level), numbers written the same way everywhere, and the generated file
written, or, with --check on the command line, compared with the committed one."""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def num(v):
    """A number as the scenes write it: 2, 2.5, -0.25."""
    return f"{v:g}"


def vec(*values):
    """(x, y, z) with each number as num writes it."""
    return "(" + ", ".join(num(v) for v in values) + ")"


class SceneText:
    """The lines of a scene or prefab file, built top to bottom."""

    def __init__(self):
        self.lines = []

    def line(self, depth, text=""):
        """One line at a depth of nesting; an empty text is an empty line."""
        self.lines.append(("  " * depth + text) if text else "")

    __call__ = line  # a writer handed on writes its lines as w(depth, text)

    def rect_transform(self, depth, anchorMin=None, anchorMax=None, pos=None, size=None, pivot=None):
        """A RectTransform with the fields given, the rest left to the class's defaults."""
        self.line(depth, "component RectTransform")
        for field, value in (("anchorMin", anchorMin), ("anchorMax", anchorMax), ("pivot", pivot),
                             ("anchoredPosition", pos), ("sizeDelta", size)):
            if value:
                self.line(depth + 1, f"{field} = {value}")

    def full(self, depth):
        """A RectTransform that covers the whole of its parent."""
        self.rect_transform(depth, "(0, 0)", "(1, 1)", None, "(0, 0)")

    def field_list(self, depth, name, items, width=100):
        """name = [items] on one line, or one item a line once that line grows past width."""
        one = f"{name} = [" + ", ".join(items) + "]"
        if len("  " * depth + one) <= width:
            self.line(depth, one)
            return
        self.line(depth, f"{name} = [")
        for item in items:
            self.line(depth + 1, item + ",")
        self.line(depth, "]")

    def touch_control(self, depth, name, anchor, pos, size, drives, icon=None, label=None, tint="#16202ca0",
                      component="TouchButton"):
        """A thumb-sized on-screen control pinned at anchor (a corner, as "(x, y)"): a dark plate
        with a light rim and a white sign or label, which reads over sky, pavement and grass. It
        holds the named input's axis or button (drives: TouchButton's fields) while touched; with
        component "Button", drives are the Button's fields and a tap calls its operation."""
        line = self.line
        line(depth, f"object {name}")
        line(depth + 1, "component RectTransform")
        for field, value in (("anchorMin", anchor), ("anchorMax", anchor), ("anchoredPosition", pos), ("sizeDelta", size)):
            line(depth + 2, f"{field} = {value}")
        line(depth + 1, "component Image")
        line(depth + 2, "sprite = roundrect")
        line(depth + 2, f"color = {tint}")
        line(depth + 1, f"component {component}")
        for k, v in drives.items():
            line(depth + 2, f"{k} = {v}")
        self._filling(depth + 1, "Rim")
        line(depth + 2, "component Image")
        line(depth + 3, "sprite = frame")
        line(depth + 3, "color = #ffffff90")
        line(depth + 3, "raycastTarget = false")
        if icon:
            line(depth + 1, "object Sign")
            line(depth + 2, "component RectTransform")
            line(depth + 3, "sizeDelta = (64, 64)")
            line(depth + 2, "component Image")
            line(depth + 3, f"sprite = {icon}")
            line(depth + 3, "color = #ffffff")
            line(depth + 3, "raycastTarget = false")
        if label:
            self._filling(depth + 1, "Label")
            line(depth + 2, "component Text")
            line(depth + 3, f'text = "{label}"')
            line(depth + 3, "fontSize = 22")
            line(depth + 3, "raycastTarget = false")

    def _filling(self, depth, name):
        """An object that covers the whole of its parent."""
        self.line(depth, f"object {name}")
        self.full(depth + 1)

    def contents(self):
        return "\n".join(self.lines) + "\n"


def checking():
    return "--check" in sys.argv[1:]


def write(path, text):
    """Writes a generated file, or with --check fails (exit status 1) if the committed file is not
    what the generator makes. Returns the path relative to the source tree, for messages."""
    path = Path(path)
    shown = path.resolve().relative_to(ROOT)
    if checking():
        if not path.exists() or path.read_text() != text:
            print(f"{shown} is not what {Path(sys.argv[0]).name} makes: run it again and commit the result")
            sys.exit(1)
        print(f"{shown} is up to date")
    else:
        path.write_text(text)
    return shown
