"""The settings screen, written the same into the main menu's scenes and the mission's (over its
pause panel): two columns of rows, each a name, a button either side and the value between, and
the screen's own buttons along the bottom. `w` is the scene's writer
(scenewriter.SceneText): `w(depth, text)` writes one line of the scene."""

NAVY = "#0d2a4a"
INK = "#222222"
GREEN = "#2e9d4f"

# Each row: its name (its value's object is NAME + "Value"), what the player reads, and the two
# buttons, named after the operations they call, with their labels.
LEFT_COLUMN = [
    ("Music", "Music", "MusicQuieter", "-", "MusicLouder", "+"),
    ("Sound", "Sound", "SoundQuieter", "-", "SoundLouder", "+"),
    ("FullScreen", "Full screen", "FullScreenOff", "Off", "FullScreenOn", "On"),
    ("Ads", "Ads", "AdsOff", "Off", "AdsOn", "On"),
    ("RenderScale", "Detail", "RenderScaleDown", "-", "RenderScaleUp", "+"),
    ("View", "Camera", "ViewBefore", "<", "ViewAfter", ">"),
]
RIGHT_COLUMN = [
    ("Minimap", "Minimap", "MinimapOff", "Off", "MinimapOn", "On"),
    ("MapSize", "Map size", "MapSmaller", "-", "MapLarger", "+"),
    ("Hand", "Controls", "LeftHanded", "L", "RightHanded", "R"),
    ("ButtonSize", "Buttons", "ButtonsSmaller", "-", "ButtonsLarger", "+"),
    ("Cruise", "Cruise", "CruiseOff", "Off", "CruiseOn", "On"),
    ("Siren", "Siren", "SirenOff", "Off", "SirenOn", "On"),
    ("Ghost", "Ghost", "GhostOff", "Off", "GhostOn", "On"),
]
ROWS = LEFT_COLUMN + RIGHT_COLUMN
FIRST = LEFT_COLUMN[0][2]


def _label(w, d, name, text, pos, size, font, color, align=None):
    w(d, f"object {name}")
    w.rect_transform(d + 1, pos=pos, size=size)
    w(d + 1, "component Text")
    w(d + 2, f'text = "{text}"')
    w(d + 2, f"fontSize = {font}")
    w(d + 2, f"color = {color}")
    if align: w(d + 2, f"alignment = {align}")


def _button(w, d, name, label, target, comp, op, pos, size, font, color=None, obj_arg=None, arg=None):
    w(d, f"object {name} from UiButton")
    w.rect_transform(d + 1, pos=pos, size=size)
    w(d + 1, "component Image")
    if color: w(d + 2, f"color = {color}")
    w(d + 2, "sprite = roundrect")
    w(d + 1, "component Button")
    w(d + 2, f"target = {target}")
    w(d + 2, f"targetComponent = {comp}")
    w(d + 2, f"operation = {op}")
    if arg is not None: w(d + 2, f"argument = {arg}")
    if obj_arg: w(d + 2, f"objectArgument = {obj_arg}")
    w(d + 1, "edit Label")
    w(d + 2, "component Text")
    w(d + 3, f'text = "{label}"')
    w(d + 3, f"fontSize = {font}")


def settings_panel(w, d, path, bottom, return_to=None, cancel=None):
    """The screen as object `path`'s last part, under the object at depth d - 1. `bottom`: its own
    buttons (name, label, target, component, operation, object argument, colour), left to right;
    `return_to`: what it hides while open (SettingsMenu.Open and Close); `cancel`: the bottom
    button that Back presses."""
    here = _screen(w, d, path, FIRST, cancel)
    w(d + 1, "component SettingsMenu")
    for row in ROWS:
        w(d + 2, f"{row[0]}Value = {here}/Card/{row[0]}Value")
    if return_to: w(d + 2, f"returnTo = {return_to}")
    _card(w, d, "Settings")
    for column, rows in ((-192, LEFT_COLUMN), (192, RIGHT_COLUMN)):
        for i, (name, shown, less, less_label, more, more_label) in enumerate(rows):
            y = 215 - 66 * i
            _label(w, d + 2, name, shown, f"({column - 115}, {y})", "(140, 50)", 24, INK, align="left")
            _button(w, d + 2, less, less_label, here, "SettingsMenu", less, f"({column - 5}, {y})", "(64, 58)", 24)
            _label(w, d + 2, name + "Value", "", f"({column + 75}, {y})", "(90, 50)", 22, INK)
            _button(w, d + 2, more, more_label, here, "SettingsMenu", more, f"({column + 155}, {y})", "(64, 58)", 24)
    _bottom(w, d, bottom, -275)


def _screen(w, d, path, first, cancel):
    """A screen over the whole canvas, dimming what is under it, its first button focused."""
    here = "@" + path
    w(d, f"object {path.split('/')[-1]}")
    w(d + 1, "active = false")
    w(d + 1, "component RectTransform")
    for field, value in (("anchorMin", "(0, 0)"), ("anchorMax", "(1, 1)"), ("sizeDelta", "(0, 0)")):
        w(d + 2, f"{field} = {value}")
    w(d + 1, "component Image")
    w(d + 2, "color = (0, 0, 0, 0.6)")
    w(d + 2, "freezesBehind = true")
    w(d + 1, "component FocusScope")
    w(d + 2, f"firstFocus = {here}/Card/{first}")
    if cancel: w(d + 2, f"cancelButton = {here}/Card/{cancel}")
    return here


def _card(w, d, title):
    """The screen's clicks (heard over a paused mission too) and its card, titled."""
    w(d + 1, "# Its clicks sound over a paused mission too.")
    w(d + 1, "component AudioSource")
    w(d + 2, "pausesWithGame = false")
    w(d + 1, "object Card")
    w.rect_transform(d + 2, pos="(0, 0)", size="(780, 700)")
    w(d + 2, "component Image")
    w(d + 3, "color = #fbfbfb")
    w(d + 3, "sprite = roundrect")
    _label(w, d + 2, "Title", title, "(0, 300)", "(560, 60)", 40, NAVY)


def _bottom(w, d, buttons, y):
    x = -(len(buttons) - 1) * 140
    for (name, label, target, comp, op, obj_arg, color) in buttons:
        _button(w, d + 2, name, label, target, comp, op, f"({x}, {y})", "(250, 72)", 30, color, obj_arg)
        x += 280


# The keyboard's actions in the order of the game's key bindings, with what they do for a player.
KEY_ACTIONS = ["Forward", "Back", "Left", "Right", "Sprint", "Jump", "Fire", "Interact", "Recover", "Camera", "Siren",
               "Cruise"]
KEY_LABELS = {"Jump": "Jump / brake", "Interact": "Get in / out"}


def keys_panel(w, d, path, bottom, cancel=None):
    """The keys of every driving and on-foot action, two each, in two columns of six; `bottom` and
    `cancel` as for settings_panel."""
    here = _screen(w, d, path, "Forward1", cancel)
    w(d + 1, "component KeyBindingsMenu")
    w(d + 2, f"Message = {here}/Card/Message")
    _card(w, d, "Keys")
    for i, action in enumerate(KEY_ACTIONS):
        left, row = -380 + 392 * (i // 6), 225 - 72 * (i % 6)
        _label(w, d + 2, action, KEY_LABELS.get(action, action), f"({left + 72}, {row})", "(145, 50)", 22, INK, align="left")
        for slot in (0, 1):
            _button(w, d + 2, f"{action}{slot + 1}", "", here, "KeyBindingsMenu", "Choose", f"({left + 203 + 112 * slot}, {row})",
                    "(105, 58)", 17, arg=2 * i + slot)
    _label(w, d + 2, "Message", "", "(0, -215)", "(740, 44)", 24, INK)
    _bottom(w, d, bottom, -290)
