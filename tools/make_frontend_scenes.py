#!/usr/bin/env python3
# Writes the front end's scenes: Splash (the first scene: the start-up splash over the main menu),
# MainMenu, LevelSelector, Inapp (the showroom) and Loading. They share their look and several
# screens (the main menu is in two of them), so they are made here and committed; change this
# file and run it again rather than editing the scenes by hand.
#
# The menus lay out on canvases with a square 800 x 760 reference that `expand` fits whole on any
# screen, so what sits in the middle holds on a wide monitor, a small window and a phone held
# upright; backgrounds stretch over the whole screen.
import os

from scenewriter import SceneText, write as write_file
from settings_panel import keys_panel as write_keys
from settings_panel import settings_panel as write_settings

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "scenes")

NAVY = "#0d2a4a"
GOLD = "#ffc94a"
CARD = "#fbfbfb"
INK = "#222222"
GREEN = "#2e9d4f"
RED = "#c62828"

LEVELS = [  # name, icon
    ("The crash", "cross"), ("Old Town", "home"), ("Mill Street", "destination"), ("The park", "star"),
    ("Hit dog", "vehicle"), ("The lake", "ring"), ("Medicine run", "coin"), ("Old hospital", "gate"),
    ("Farm road", "triangle"), ("Two patients", "check"),
]
VEHICLES = [  # prefab, name shown, price
    ("Ambulance", "Ambulance", 0), ("BoxAmbulance", "Box ambulance", 600), ("RescueSuv", "Rescue SUV", 1200),
    ("RapidResponse", "Rapid response car", 1800), ("RescueTruck", "Rescue truck", 2500),
]


class Scene(SceneText):
    """A front-end scene: the shared writer with the menus' building blocks."""

    def __init__(self, header):
        super().__init__()
        self.lines.append(header)

    w = SceneText.line

    def write(self, name):
        write_file(os.path.join(SCENES, name + ".scene"), self.contents())

    # ------------------------------------------------------------ building blocks
    def rect(self, d, pos=None, size=None, anchor=None, anchorMax=None, pivot=None):
        """The menus' way round: position and size first, one anchor for both corners unless
        anchorMax is given as well."""
        self.rect_transform(d, anchor, (anchorMax or anchor) if anchor else None, pos, size, pivot)

    def image(self, d, color, sprite=None, raycast=True, fill=None, freezes=False):
        """An image; `freezes`: a modal backdrop, behind which the screen holds still."""
        self.w(d, "component Image")
        self.w(d + 1, f"color = {color}")
        if freezes: self.w(d + 1, "freezesBehind = true")
        if sprite: self.w(d + 1, f"sprite = {sprite}")
        if fill is not None:
            self.w(d + 1, "fillMethod = horizontal")
            self.w(d + 1, f"fillAmount = {fill}")
        if not raycast: self.w(d + 1, "raycastTarget = false")

    def text(self, d, text, size=30, color="#ffffff", align=None, raycast=False):
        self.w(d, "component Text")
        self.w(d + 1, f'text = "{text}"')
        self.w(d + 1, f"fontSize = {size}")
        self.w(d + 1, f"color = {color}")
        if align: self.w(d + 1, f"alignment = {align}")
        if raycast: self.w(d + 1, "raycastTarget = true")

    def label(self, d, name, text, pos, size, fontSize=30, color="#ffffff", anchor=None, align=None):
        self.w(d, f"object {name}")
        self.rect(d + 1, pos, size, anchor)
        self.text(d + 1, text, fontSize, color, align)

    def calls(self, d, target, comp, op, arg=None, objArg=None):
        self.w(d, "component Button")
        self.w(d + 1, f"target = {target}")
        self.w(d + 1, f"targetComponent = {comp}")
        self.w(d + 1, f"operation = {op}")
        if arg is not None: self.w(d + 1, f"argument = {arg}")
        if objArg: self.w(d + 1, f"objectArgument = {objArg}")

    def button(self, d, name, label, target, comp, op, pos, size="(320, 76)", color=None, anchor=None, arg=None,
               objArg=None, active=True, more=(), fontSize=None):
        """A labelled button; `more` adds further calls, made in order after the first."""
        self.w(d, f"object {name} from UiButton")
        if not active: self.w(d + 1, "active = false")
        self.rect(d + 1, pos, size, anchor)
        if color:
            self.w(d + 1, "component Image")
            self.w(d + 2, f"color = {color}")
            self.w(d + 2, "sprite = roundrect")
        else:
            self.w(d + 1, "component Image")
            self.w(d + 2, "sprite = roundrect")
        self.calls(d + 1, target, comp, op, arg, objArg)
        for (t, c, o, a) in more:
            self.calls(d + 1, t, c, o, objArg=a)
        self.w(d + 1, "edit Label")
        self.w(d + 2, "component Text")
        self.w(d + 3, f'text = "{label}"')
        if fontSize: self.w(d + 3, f"fontSize = {fontSize}")

    def focus(self, d, first=None, cancel=None, mark=True, wait=False, any_key=False):
        self.w(d, "component FocusScope")
        if first: self.w(d + 1, f"firstFocus = {first}")
        if cancel: self.w(d + 1, f"cancelButton = {cancel}")
        if not mark: self.w(d + 1, "markFocus = false")
        if wait: self.w(d + 1, "waitForFirstFocus = true")
        if any_key: self.w(d + 1, "anyKeyPresses = true")

    def canvas(self, name, order, active=True, group=True, comment=None):
        self.w(0)
        if comment:
            for line in comment.split("\n"): self.w(0, "# " + line)
        self.w(0, f"object {name}")
        if not active: self.w(1, "active = false")
        self.w(1, "component Canvas")
        self.w(2, f"sortingOrder = {order}")
        self.w(2, "referenceResolution = (800, 760)")
        self.w(2, "expand = true")
        if group: self.w(1, "component CanvasGroup")

    def bar(self, d, pos, size, fill=0, color=GOLD):
        """A progress bar: a dark track and its Fill, an image filled from the left."""
        self.w(d, "object Bar")
        self.rect(d + 1, pos, size)
        self.image(d + 1, "#1e4a7a", raycast=False)
        self.w(d + 1, "object Fill")
        self.rect(d + 2, None, "(0, 0)", "(0, 0)", "(1, 1)")
        self.image(d + 2, color, raycast=False, fill=fill)

    def backdrop(self):
        """The screen's colour. With no camera the screen is cleared to the sky's horizon colour,
        which costs nothing, where a full-screen image would cost a software rasteriser a blend of
        every pixel in every frame."""
        self.w(0)
        self.w(0, "object Backdrop")
        self.w(1, "component Sun")
        self.w(2, f"skyHorizon = {NAVY}")

    def card(self, d, size, pos=None, color=CARD):
        self.w(d, "object Card")
        self.rect(d + 1, pos, size)
        self.image(d + 1, color, "roundrect")

    def popup(self, d, name, title, message, buttons, first, cancel=None, titleColor=RED):
        """A dimmed backdrop that takes every touch, with a card and its buttons."""
        self.w(d, f"object {name}")
        self.w(d + 1, "active = false")
        self.full(d + 1)
        self.image(d + 1, "(0, 0, 0, 0.6)", freezes=True)
        self.focus(d + 1, f"@{first}", f"@{cancel}" if cancel else None)
        self.card(d + 1, "(600, 340)")
        self.label(d + 2, "Title", title, "(0, 110)", "(560, 60)", 40, titleColor)
        self.label(d + 2, "Message", message, "(0, 25)", "(540, 100)", 26, INK)
        x = -(len(buttons) - 1) * 140
        for (bname, blabel, target, comp, op, arg, more) in buttons:
            self.button(d + 2, bname, blabel, target, comp, op, f"({x}, -100)", "(250, 72)", objArg=arg, more=more)
            x += 280

    def clear_group(self, d, name):
        """A group over the whole canvas whose elements move as one out of a banner's way."""
        self.w(d, f"# {name}: moves clear of an advertising banner that would cover any of it.")
        self.w(d, f"object {name}")
        self.full(d + 1)
        self.w(d + 1, "component ClearOfBanners")

    def balance(self, d, pos, anchor, gain=True, clear=True):
        """The coin balance on a dark pill: the amount, kept up to date from the store, and a
        "+N" beside it that counts up whenever coins come in; `clear`: it keeps out of a banner's
        way by itself."""
        self.w(d, "object Coins")
        self.rect(d + 1, pos, "(200, 64)", anchor)
        self.image(d + 1, "(0, 0, 0, 0.45)", "roundrect", raycast=False)
        self.w(d + 1, "component BalanceReadout")
        if clear: self.w(d + 1, "component ClearOfBanners")
        self.w(d + 1, "component AudioSource")
        self.w(d + 2, "pausesWithGame = false")
        self.w(d + 1, "object Icon")
        self.rect(d + 2, "(-65, 0)", "(44, 44)")
        self.image(d + 2, GOLD, "coin", raycast=False)
        self.label(d + 1, "Amount", "0", "(50, 0)", "(120, 50)", 32, GOLD, align="left")
        if gain:
            self.w(d + 1, "object Gain")
            self.w(d + 2, "active = false")
            self.rect(d + 2, "(-175, 0)", "(140, 50)")
            self.text(d + 2, "+0", 34, "#8cff8c", align="right")
            self.w(d + 2, "component CountUp")

    def music(self):
        self.w(0)
        self.w(0, "# The background music. The first music object made survives every scene load; this copy")
        self.w(0, "# removes itself when one is already playing, so the music never restarts. In a mission it")
        self.w(0, "# gives way to a calmer tune, which a pause or a panel only turns down.")
        self.w(0, "object Music")
        self.w(1, "component MusicOn")
        self.w(1, "component AudioSource")
        self.w(2, "clip = music")
        self.w(2, "loop = true")
        self.w(2, "playOnAwake = true")
        self.w(2, "volume = 0.45")
        self.w(2, "pausesWithGame = false")
        self.w(1, "component MusicMood")


# ---------------------------------------------------------------- the main menu
def main_menu(s, first):
    """The menu; `first`: in the first scene, under the splash, rather than come back to."""
    s.canvas("MainCanvas", 0, not first, comment="The main menu. Its canvas group blocks it while the quit dialog is open.")
    s.w(1, "component MainMenu")
    s.w(2, "MainCanvas = @MainCanvas")
    s.w(2, "ExitCanvas = @Popups/ExitCanvas")
    s.w(2, "playButton = @MainCanvas/Panel/Play")
    s.w(2, "ButonClick = click")
    s.w(2, "MainPanel = @MainCanvas/Panel")
    s.w(2, "NotAvailablePopup = @Popups/NotAvailablePopup")
    s.w(2, "BackgroundMusic = @Music")
    if not first:
        s.w(2, "# Back from another screen: the player has waited for Play already.")
        s.w(2, "playButtonDelay = 0")
    s.w(1, "component AudioSource")
    s.w(1, "# Until Play appears no key presses anything: a second key meant for the splash is lost.")
    s.focus(1, "@MainCanvas/Panel/Play", wait=True)
    s.balance(1, "(120, -50)", "(0, 1)", gain=False)
    s.w(1, "object Cross")
    s.rect(2, "(0, 300)", "(90, 90)")
    s.image(2, RED, "cross", raycast=False)
    s.label(1, "Title", "GOLDEN HOUR", "(0, 215)", "(760, 80)", 70, GOLD)
    s.label(1, "Subtitle", "Every second counts", "(0, 160)", "(700, 40)", 28)
    s.w(1, "object Panel")
    s.rect(2, None, "(800, 760)")
    if first:
        s.w(2, "# Its buttons fade in as the splash gives way, and take no tap until they are whole.")
        s.w(2, "component CanvasGroup")
        s.w(2, "component SettleIn")
    m = "@MainCanvas"
    s.w(2, "# The play button appears three seconds after the menu opens.")
    if first:
        s.w(2, "# Until then its place fills up, pale and pressing nothing, so that a newcomer sees Play")
        s.w(2, "# on its way rather than a gap with Free play as the first button.")
        s.w(2, "object PlayComing")
        s.rect(3, "(0, 75)", "(360, 84)")
        s.image(3, GREEN + "55", "roundrect", raycast=False)
        s.w(3, "object Fill")
        s.rect(4, None, "(0, 0)", "(0, 0)", "(1, 1)")
        s.image(4, GREEN + "99", "roundrect", raycast=False, fill=0)
        s.w(4, "component ProgressFill")
        s.w(5, "seconds = 3")
        s.label(3, "Label", "Play", None, None, 36, "#ffffffa0")
    s.button(2, "Play", "Play", m, "MainMenu", "PlayLevel", "(0, 75)", "(360, 84)", GREEN, active=False, fontSize=36)
    s.button(2, "FreePlay", "Free play", m, "MainMenu", "FreeMode", "(0, -20)", "(360, 76)")
    s.button(2, "MusicOn", "Music on", m, "MainMenu", "OnMusic", "(-95, -110)", "(170, 64)", fontSize=26)
    s.button(2, "MusicOff", "Music off", m, "MainMenu", "OffMusic", "(95, -110)", "(170, 64)", fontSize=26)
    s.button(2, "Settings", "Settings", m, "MainMenu", "ShowTarget", "(-95, -190)", "(170, 64)", objArg="@Popups/Settings",
             fontSize=26)
    s.button(2, "More", "More games", m, "MainMenu", "ShowTarget", "(95, -190)", "(170, 64)", objArg="@Popups/MoreGames",
             fontSize=26)
    s.button(2, "Reset", "Reset", m, "MainMenu", "ShowTarget", "(-95, -270)", "(170, 64)", "#8d6e63",
             objArg="@Popups/ResetPopup", fontSize=26)
    s.button(2, "Exit", "Exit", m, "MainMenu", "ShowExitCanvas", "(95, -270)", "(170, 64)", "#607d8b", fontSize=26)

    s.canvas("Popups", 10, group=False, comment="The menu's popups, over it. The reset asks first; only its Yes wipes the progress.")
    s.popup(1, "ExitCanvas", "Leave the game?", "The patients will wait for you.",
            [("Yes", "Yes", m, "MainMenu", "YesExit", None, ()), ("No", "No", m, "MainMenu", "NOExit", None, ())],
            "Popups/ExitCanvas/Card/No")
    s.popup(1, "ResetPopup", "Reset progress?", "Coins, levels and vehicles will all be lost.",
            [("Yes", "Reset", m, "MainMenu", "Reset", None, ((m, "MainMenu", "HideTarget", "@Popups/ResetPopup"),)),
             ("No", "Keep", m, "MainMenu", "HideTarget", "@Popups/ResetPopup", ())],
            "Popups/ResetPopup/Card/No", "Popups/ResetPopup/Card/No")
    s.popup(1, "NotAvailablePopup", "Not available", "This is not available yet.",
            [("Ok", "OK", m, "MainMenu", "Notavailablepopup", None, ())], "Popups/NotAvailablePopup/Card/Ok",
            "Popups/NotAvailablePopup/Card/Ok")
    settings_panel(s, m)
    keys_panel(s, m)
    more_games_panel(s, m)


def panel(s, name, first, cancel):
    """A screen over the menu, closed by its cancel button: a dimmed backdrop and a card."""
    s.w(1, f"object {name}")
    s.w(2, "active = false")
    s.full(2)
    s.image(2, "(0, 0, 0, 0.6)", freezes=True)
    s.focus(2, f"@Popups/{name}/Card/{first}", f"@Popups/{name}/Card/{cancel}")
    return name


def settings_panel(s, m):
    """The player's settings (see settings_panel.py), kept at once; Keys opens the key bindings."""
    write_settings(s, 1, "Popups/Settings", [("Keys", "Keys", m, "MainMenu", "ShowTarget", "@Popups/Keys", None),
                                               ("Done", "Done", m, "MainMenu", "HideTarget", "@Popups/Settings", GREEN)],
                   cancel="Done")


def keys_panel(s, m):
    """The keys of every driving and on-foot action (see settings_panel.py)."""
    write_keys(s, 1, "Popups/Keys", [("Defaults", "Defaults", "@Popups/Keys", "KeyBindingsMenu", "Defaults", None, "#607d8b"),
                                       ("Done", "Done", m, "MainMenu", "HideTarget", "@Popups/Keys", GREEN)], cancel="Done")


PROMOS = ["Tarrow", "Corvend", "Mossvale", "Belquin", "Ulmira", "Pendrick"]


def promo_card(s, d, here, app, pos):
    """One sibling game: its name over its one-line description (PromoLines fills it in from the
    house advertisements' words), the whole card a button."""
    s.button(d, app, app, here, "Promos", app + "Promo", pos, "(225, 96)", "#1e4a7a", fontSize=28)
    s.w(d + 2, "component RectTransform")
    s.w(d + 3, "anchorMin = (0, 0.4)")
    s.w(d + 1, "object Line")
    s.rect(d + 2, "(0, 22)", "(-12, 34)", "(0, 0)", "(1, 0)")
    s.text(d + 2, "", 16, "#d6e4f5")


def more_games_panel(s, m):
    """The publisher's other games, one card each, with the rating and the publisher's page."""
    name = panel(s, "MoreGames", PROMOS[0], "Close")
    s.w(2, "component Promos")
    s.w(2, "component PromoLines")
    s.card(2, "(720, 560)")
    s.label(3, "Title", "More games", "(0, 225)", "(600, 60)", 40, NAVY)
    here = "@Popups/" + name
    for i, app in enumerate(PROMOS):
        promo_card(s, 3, here, app, f"({-235 + 235 * (i % 3)}, {120 - 110 * (i // 3)})")
    s.button(3, "RateUs", "Rate us", m, "MainMenu", "RateUS", "(-150, -110)", "(250, 72)", fontSize=28)
    s.button(3, "AllGames", "All our games", m, "MainMenu", "More", "(150, -110)", "(250, 72)", fontSize=28)
    s.button(3, "Close", "Close", m, "MainMenu", "HideTarget", "(0, -210)", "(250, 72)", GREEN, objArg=here)


def ad_manager(s):
    s.w(0)
    s.w(0, "# Where the ad manager lives: made here, in the first scene, it survives every scene load.")
    s.w(0, "object AdManager")
    s.w(1, "component AdManager")


splash = Scene("""# Written by tools/make_frontend_scenes.py: change that and run it again.
#
# The first scene: the start-up splash with its loading bar, then the main menu. The splash runs
# 9 s (LoadingBeforeMenu), hands over to the menu manager, which shows the menu 9 s later; a tap,
# a click or a key skips the rest at once.""")
splash.w(0, "object Splash")
splash.w(1, "component LoadingBeforeMenu")
splash.w(2, "loadingBar = @LoadingCanvas/Bar/Fill")
splash.w(1, "component MenuManager")
splash.w(2, "enabled = false")
splash.w(2, "MainCanvas = @MainCanvas")
splash.w(2, "LoadingCanvas = @LoadingCanvas")
splash.music()
ad_manager(splash)
splash.backdrop()
splash.canvas("LoadingCanvas", 20, comment="The splash. The whole screen is its skip button.")
splash.focus(1, "@LoadingCanvas/Skip", "@LoadingCanvas/Skip", mark=False, any_key=True)
splash.w(1, "object Cross")
splash.rect(2, "(0, 120)", "(220, 220)")
splash.image(2, RED, "cross", raycast=False)
splash.label(1, "Title", "GOLDEN HOUR", "(0, -60)", "(760, 90)", 76, GOLD)
splash.label(1, "Subtitle", "An ambulance driver's day", "(0, -120)", "(700, 40)", 28)
splash.bar(1, "(0, -200)", "(520, 26)")
splash.w(3, "component ProgressFill")
splash.w(4, "seconds = 18")
splash.label(1, "Hint", "Tap or press any key to skip", "(0, -250)", "(700, 36)", 22, "#9fb6cf")
splash.w(1, "object Skip")
splash.full(2)
splash.image(2, "(0, 0, 0, 0)")
splash.calls(2, "@Splash", "LoadingBeforeMenu", "Skip")
main_menu(splash, first=True)
splash.write("Splash")

menu = Scene("""# Written by tools/make_frontend_scenes.py: change that and run it again.
#
# The main menu, as the level map, the showroom and the mission return to it: no splash.""")
menu.music()
menu.backdrop()
main_menu(menu, first=False)
menu.write("MainMenu")

# ---------------------------------------------------------------- the level map
lvl = Scene("""# Written by tools/make_frontend_scenes.py: change that and run it again.
#
# The level map: ten level buttons under MapCanvas/Levels, level 1 first. An open level shows its
# icon, a locked one the lock with its badge hidden; completed levels show their Done mark.""")
lvl.backdrop()
lvl.canvas("MapCanvas", 0)
lvl.w(1, "component CLManager")
lvl.w(2, "levelIcons = [" + ", ".join(icon for _, icon in LEVELS) + "]")
lvl.w(2, "lockImage = lock")
lvl.w(2, "levelCanvas = @MapCanvas/Levels")
lvl.w(2, "ButtonClickSound = click")
lvl.w(2, "lockedNotice = @MapCanvas/LockedNotice")
lvl.w(1, "component LevelRecords")
lvl.w(2, "levels = @MapCanvas/Levels")
lvl.w(1, "component AudioSource")
lvl.w(1, "component PopupSwitch")
lvl.w(2, "screen = @MapCanvas")
lvl.focus(1, "@MapCanvas/Levels/Level1")
lvl.w(1, "# The title at the top left and the balance at the top right, each out of a banner's way.")
lvl.w(1, "object Title")
lvl.rect(2, "(40, -50)", "(460, 70)", "(0, 1)", pivot="(0, 0.5)")
lvl.text(2, "Choose a level", 48, GOLD, "left")
lvl.w(2, "component ClearOfBanners")
lvl.balance(1, "(-120, -50)", "(1, 1)", gain=False)


def grid(d):
    """The level grid: five across on a wide screen, two on a phone held upright."""
    s = lvl
    s.rect(d, "(0, 5)", "(0, -250)", "(0, 0)", "(1, 1)")
    s.w(d, "component GridLayout")
    s.w(d + 1, "cellSize = (148, 228)")
    s.w(d + 1, "spacing = (12, 22)")
    s.w(d + 1, "columns = 5")
    s.w(d + 1, "uprightColumns = 2")


lvl.w(1, "# The cards behind the buttons, laid out by the same grid.")
def level_record(d):
    """Under a level's name, its medal and best time once it has been finished (LevelRecords)."""
    lvl.w(d, "object Record")
    lvl.w(d + 1, "active = false")
    lvl.rect(d + 1, "(0, -130)", "(146, 26)")
    lvl.text(d + 1, "", 19, GOLD)


lvl.w(1, "object Cards")
grid(2)
for i in range(10):
    lvl.w(2, f"object Card{i + 1}")
    lvl.rect(3, None, "(0, 0)", "(0, 0)", "(1, 1)")
    lvl.image(3, "#18406b", "roundrect", raycast=False)
lvl.w(1, "object Levels")
grid(2)
for i, (name, icon) in enumerate(LEVELS):
    n = i + 1
    lvl.w(2, f"object Level{n}")
    lvl.rect(3, "(0, 30)", "(112, 112)")
    lvl.image(3, "#ff8f3a", icon)
    lvl.calls(3, "@MapCanvas", "CLManager", "LevelSelect", arg=n)
    lvl.w(3, "component Shake")
    lvl.w(3, "# The badge: hidden while the level is locked.")
    lvl.w(3, "object Badge")
    lvl.rect(4, "(-50, 50)", "(48, 48)")
    lvl.image(4, GOLD, "circle", raycast=False)
    lvl.w(4, "object Number")
    lvl.rect(5, None, "(0, 0)", "(0, 0)", "(1, 1)")
    lvl.text(5, str(n), 28, NAVY)
    lvl.w(3, "object Name")
    lvl.rect(4, "(0, -100)", "(146, 60)")
    lvl.text(4, name, 21, "#ffffff", raycast=True)
    lvl.w(3, "object Done")
    lvl.w(4, "active = false")
    lvl.rect(4, "(50, 50)", "(44, 44)")
    lvl.image(4, "#5fd068", "check", raycast=False)
    level_record(3)
mc = "@MapCanvas"
lvl.button(1, "Menu", "Menu", mc, "CLManager", "carSelectionScreen", "(-150, 60)", "(250, 70)", anchor="(0.5, 0)")
lvl.button(1, "Reset", "Reset", mc, "PopupSwitch", "Show", "(150, 60)", "(250, 70)", "#8d6e63", anchor="(0.5, 0)",
           objArg="@Popups/ResetPopup")
lvl.w(1, "# Which level opens a locked one, for a moment after it is tapped, over the buttons at the foot.")
lvl.w(1, "object LockedNotice")
lvl.w(2, "active = false")
# In the strip between the second row of levels and the buttons, covering neither.
lvl.rect(2, "(0, 116)", "(600, 38)", "(0.5, 0)")
lvl.image(2, "(0.05, 0.1, 0.2, 0.92)", "roundrect", raycast=False)
lvl.w(2, "object Icon")
lvl.rect(3, "(-262, 0)", "(28, 28)")
lvl.image(3, GOLD, "lock", raycast=False)
lvl.label(2, "Text", "", "(22, 0)", "(530, 34)", 22, "#ffffff")
lvl.canvas("Popups", 10, group=False)
lvl.popup(1, "ResetPopup", "Reset progress?", "Coins, levels and vehicles will all be lost.",
          [("Yes", "Reset", mc, "CLManager", "reset", None, ()), ("No", "Keep", mc, "PopupSwitch", "Hide", "@Popups/ResetPopup", ())],
          "Popups/ResetPopup/Card/No", "Popups/ResetPopup/Card/No")
lvl.write("LevelSelector")

# ---------------------------------------------------------------- the loading screen
load = Scene("""# Written by tools/make_frontend_scenes.py: change that and run it again.
#
# The loading screen before a mission: it waits two seconds, then loads MainScene in the
# background and shows how far the load has come.""")
load.w(0, "object Loader")
load.w(1, "component LoadingScript")
load.w(2, "loadingObj = @LoadingCanvas/Screen")
load.w(2, "loadingFiller = @LoadingCanvas/Screen/Bar/Fill")
load.w(2, "sceneToLoad = MainScene")
load.backdrop()
load.canvas("LoadingCanvas", 0)
load.w(1, "object Screen")
load.full(2)
load.w(2, "object Cross")
load.rect(3, "(0, 90)", "(150, 150)")
load.image(3, RED, "cross", raycast=False)
load.label(2, "Title", "Loading...", "(0, -40)", "(700, 70)", 52, GOLD)
load.bar(2, "(0, -120)", "(520, 26)")
load.label(2, "Tip", "Follow the gold gates: the minimap shows the next one.", "(0, -190)", "(700, 70)", 24, "#9fb6cf")
load.write("Loading")

# ---------------------------------------------------------------- the showroom
shop = Scene("""# Written by tools/make_frontend_scenes.py: change that and run it again.
#
# The showroom: the five vehicles, in the mission's vehicle order, each on its own stand with its
# turntable and camera point. The display models are the vehicles themselves, held still.""")
shop.w(0, "object Sun")
shop.w(1, "rotation = (50, -30, 0)")
shop.w(1, "component Sun")
shop.w(0)
shop.w(0, "object Camera")
shop.w(1, "component Camera")
shop.w(2, "fieldOfView = 50")
shop.w(2, "minHorizontalFieldOfView = 42")
shop.w(0)
shop.w(0, "object Showroom")
shop.w(1, "# Never active: nobody drives here, so the siren's switch does nothing on a stand.")
shop.w(1, "object Road")
shop.w(2, "active = false")
shop.w(1, "object Floor")
shop.w(2, "position = (60, -0.1, 0)")
shop.w(2, "scale = (200, 0.2, 80)")
shop.w(2, "component MeshRenderer")
shop.w(3, "mesh = box")
shop.w(3, "color = #7d8f99")
shop.w(3, "static = true")
for i, (prefab, _, _) in enumerate(VEHICLES):
    x = 30 * i
    shop.w(1, f"object Stand{i + 1}")
    shop.w(2, f"position = ({x}, 0, 0)")
    shop.w(2, "object Turntable")
    shop.w(3, "position = (0, 0.05, 0)")
    shop.w(3, "scale = (8, 0.1, 8)")
    shop.w(3, "component MeshRenderer")
    shop.w(4, "mesh = cylinder")
    shop.w(4, "color = #37474f")
    shop.w(2, f"object {prefab} from {prefab}")
    shop.w(3, "active = false")
    shop.w(3, "position = (0, 0.1, 0)")
    shop.w(3, "rotation = (0, 130, 0)")
    shop.w(3, "component RigidBody")
    shop.w(4, "isKinematic = true")
    shop.w(3, "component VehicleController")
    shop.w(4, "enabled = false")
    shop.w(4, "driveWhileActive = @Showroom/Road")
    shop.w(3, "# Quiet on its stand: the engine ticking over, no siren and no light bar.")
    shop.w(3, "component AudioSource")
    shop.w(4, "volume = 0.12")
    shop.w(3, "component VehicleSiren")
    shop.w(4, "on = false")
    shop.w(3, "component carRotator")
    shop.w(2, "object CameraPoint")
    shop.w(3, "position = (0, 4.6, -12.5)")
    shop.w(3, "rotation = (19, 0, 0)")
sc = "@ShopCanvas"
shop.canvas("ShopCanvas", 0, comment="The showroom's controls. Its canvas group blocks them while a popup is open.")
shop.w(1, "component InAppPurchase")
shop.w(2, "MainCamera = @Camera")
shop.w(2, "MainCanvas = @ShopCanvas")
shop.w(2, "Player = [" + ", ".join(f"@Showroom/Stand{i + 1}/{p}" for i, (p, _, _) in enumerate(VEHICLES)) + "]")
shop.w(2, "CameraPoint = [" + ", ".join(f"@Showroom/Stand{i + 1}/CameraPoint" for i in range(len(VEHICLES))) + "]")
shop.w(2, "PlayerKey = [" + ", ".join(p for p, _, _ in VEHICLES) + "]")
shop.w(2, "PlayerPrice = [" + ", ".join(str(c) for _, _, c in VEHICLES) + "]")
shop.w(2, "PriceText = @ShopCanvas/Panel/Price/Amount")
shop.w(2, "TotalCoinsText = @ShopCanvas/Top/Coins/Amount")
shop.w(2, "UnlockButton = @ShopCanvas/Panel/Unlock")
shop.w(2, "PlayButton = @ShopCanvas/Panel/Play")
shop.w(2, "WatchVideoPopup = @Popups/WatchVideoPopup")
shop.w(2, "ButtonClickSound = click")
shop.w(2, "PlayerName = [" + ", ".join(f'"{n}"' for _, n, _ in VEHICLES) + "]")
shop.w(2, "NameText = @ShopCanvas/Top/Name")
shop.w(2, "TopSpeedText = @ShopCanvas/Panel/TopSpeed")
shop.w(2, "HandlingBar = @ShopCanvas/Panel/Handling/Bar/Fill")
shop.w(2, "PriceTag = @ShopCanvas/Panel/Price")
shop.w(2, "OwnedTag = @ShopCanvas/Panel/Owned")
shop.w(1, "component AudioSource")
shop.w(1, "component UnlockMoment")
shop.w(2, "title = @ShopCanvas/Unlocked")
shop.focus(1, "@ShopCanvas/Panel/Play", "@ShopCanvas/Top/Menu")
shop.clear_group(1, "Top")
shop.button(2, "Menu", "Menu", sc, "InAppPurchase", "MenuButton", "(110, -50)", "(180, 64)", "#607d8b", anchor="(0, 1)", fontSize=26)
shop.balance(2, "(-120, -50)", "(1, 1)", clear=False)
shop.w(2, "object NamePlate")
shop.rect(3, "(0, -125)", "(520, 64)", "(0.5, 1)")
shop.image(3, "(0.05, 0.16, 0.29, 0.8)", "roundrect", raycast=False)
shop.label(2, "Name", "", "(0, -125)", "(500, 60)", 40, "#ffffff", anchor="(0.5, 1)")
shop.button(1, "Previous", "", sc, "InAppPurchase", "BackButton", "(-330, 60)", "(90, 90)", "(0.1, 0.1, 0.1, 0.55)")
shop.w(2, "object Arrow")
shop.rect(3, None, "(50, 50)")
shop.image(3, "#ffffff", "arrowLeft", raycast=False)
shop.button(1, "Next", "", sc, "InAppPurchase", "NextButton", "(330, 60)", "(90, 90)", "(0.1, 0.1, 0.1, 0.55)")
shop.w(2, "object Arrow")
shop.rect(3, None, "(50, 50)")
shop.image(3, "#ffffff", "arrowRight", raycast=False)
shop.w(1, "# What the vehicle on display is like, its price and what can be done with it.")
shop.w(1, "object Panel")
shop.rect(2, "(0, 135)", "(560, 230)", "(0.5, 0)")
shop.image(2, "(0.05, 0.16, 0.29, 0.85)", "roundrect", raycast=False)
shop.label(2, "TopSpeed", "", "(-130, 75)", "(280, 40)", 24, "#ffffff", align="left")
shop.w(2, "object Handling")
shop.rect(3, "(125, 75)", "(250, 40)")
shop.label(3, "Label", "Handling", "(-70, 0)", "(110, 36)", 24, "#ffffff", align="left")
shop.bar(3, "(60, 0)", "(120, 18)", 0.5, "#5fd068")
shop.w(2, "object Price")
shop.rect(3, "(0, 20)", "(300, 50)")
shop.w(3, "object Icon")
shop.rect(4, "(-45, 0)", "(40, 40)")
shop.image(4, GOLD, "coin", raycast=False)
shop.label(3, "Amount", "0", "(45, 0)", "(130, 50)", 34, GOLD, align="left")
shop.w(2, "object Owned")
shop.w(3, "active = false")
shop.rect(3, "(0, 20)", "(300, 50)")
shop.w(3, "object Check")
shop.rect(4, "(-60, 0)", "(40, 40)")
shop.image(4, "#5fd068", "check", raycast=False)
shop.label(3, "Label", "Owned", "(25, 0)", "(150, 50)", 34, "#5fd068")
shop.button(2, "Unlock", "Unlock", sc, "InAppPurchase", "f_UnlockButton", "(0, -60)", "(320, 80)", "#ef6c00", fontSize=34)
shop.button(2, "Play", "Play", sc, "InAppPurchase", "f_PlayButton", "(0, -60)", "(320, 80)", GREEN, fontSize=34)
shop.w(1, "# On the turntable's front edge for a moment after the vehicle is bought, below the vehicle")
shop.w(1, "# turning in its light, which it leaves in view.")
shop.w(1, "object Unlocked")
shop.w(2, "active = false")
shop.rect(2, "(0, -62)", "(330, 78)")
shop.image(2, "(0.05, 0.1, 0.2, 0.8)", "roundrect", raycast=False)
shop.label(2, "Label", "Unlocked!", "(0, 0)", "(310, 70)", 50, GOLD)
shop.canvas("Popups", 10, group=False, comment="The reward video offer when coins are short, and the notice when no video can be had.")
shop.w(1, "component WatchVideo")
shop.w(2, "CoinsText = @ShopCanvas/Top/Coins/Amount")
shop.w(2, "NotAvailPopup = @Popups/NotAvailPopup")
shop.w(2, "WatchVideoPopup = @Popups/WatchVideoPopup")
shop.w(2, "MainCanvas = @ShopCanvas")
shop.w(2, "SkippedPopup = @Popups/SkippedPopup")
shop.popup(1, "WatchVideoPopup", "Not enough coins", "Watch a short video to earn 500 coins?",
           [("Watch", "Watch video", "@Popups", "WatchVideo", "RequestVideo", None, ()),
            ("No", "No thanks", "@Popups", "WatchVideo", "OffTarget", "@Popups/WatchVideoPopup", ())],
           "Popups/WatchVideoPopup/Card/Watch", "Popups/WatchVideoPopup/Card/No", "#ef6c00")
shop.popup(1, "NotAvailPopup", "No video", "No video is available right now. Try again later.",
           [("Ok", "OK", "@Popups", "WatchVideo", "OffTarget", "@Popups/NotAvailPopup", ())],
           "Popups/NotAvailPopup/Card/Ok", "Popups/NotAvailPopup/Card/Ok")
shop.popup(1, "SkippedPopup", "Almost there", "The 500 coins need the whole video. Watch it to the end to earn them.",
           [("Again", "Watch again", "@Popups", "WatchVideo", "WatchAgain", None, ()),
            ("Ok", "OK", "@Popups", "WatchVideo", "OffTarget", "@Popups/SkippedPopup", ())],
           "Popups/SkippedPopup/Card/Again", "Popups/SkippedPopup/Card/Ok", "#ef6c00")
shop.write("Inapp")
