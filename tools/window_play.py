#!/usr/bin/env python3
"""Play Golden Hour in a real (virtual) X window, one step at a time: for play-testing by hand
or by a script, the way a newcomer would, and for pictures of what a window really shows.
Needs Debian's xvfb, xdotool, x11-apps (xwd) and netpbm, which the game itself does not.

The game runs under Xvfb and is frozen (SIGSTOP) between steps, so a tester can look at a
screenshot and think as long as they like: nothing moves until the next step. The game clamps one
frame to 0.1 s, so resuming costs at most one short frame.

  play.py start NAME [--display 91] [--size 1280x720] [-- GAME ARGS...]
  play.py hold NAME KEYS SECONDS [OUT.png]   hold xdotool key names (e.g. "w a", "Up", "shift+w"
                                             is not supported: list keys "Shift_L w") for SECONDS
                                             of wall time, release, screenshot
  play.py wait NAME SECONDS [OUT.png]        let the game run with no key held
  play.py tap NAME KEY [OUT.png]             press and release a key once
  play.py click NAME X Y [OUT.png]           left click at window pixel X,Y
  play.py press NAME X Y SECONDS [OUT.png]   hold the left button down at X,Y for SECONDS (a
                                             finger held on an on-screen control)
  play.py mouse NAME DX DY [OUT.png]         move the pointer by DX,DY (mouse look)
  play.py seq NAME "w:2 w,a:0.8 -:1 s:0.5" [OUT.png]
                                             several holds in a row: keys joined by ',' (or '-'
                                             for none), then ':' and seconds
  play.py shot NAME OUT.png                  screenshot without running the game
  play.py time NAME                          seconds the game has run so far (wall time)
  play.py stop NAME

Each step prints the game's console lines written since the previous step.
"""
import os
import signal
import subprocess
import sys
import time

STATE = "/tmp/play-state"
GAME = os.environ.get("GOLDEN_HOUR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "golden-hour"))


def state_dir(name):
    return os.path.join(STATE, name)


def read(name, key):
    with open(os.path.join(state_dir(name), key)) as f:
        return f.read().strip()


def env_for(name):
    env = dict(os.environ)
    env["DISPLAY"] = ":" + read(name, "display")
    return env


def xdo(name, *args):
    subprocess.run(["xdotool", *args], env=env_for(name), check=False)


def pid(name):
    return int(read(name, "pid"))


def resume(name):
    with open(os.path.join(state_dir(name), "resumed"), "w") as f:
        f.write(str(time.time()))
    os.kill(pid(name), signal.SIGCONT)


def played(name):
    try:
        return float(read(name, "played"))
    except (OSError, ValueError):
        return 0.0


def freeze(name):
    os.kill(pid(name), signal.SIGSTOP)
    total = played(name) + time.time() - float(read(name, "resumed"))
    with open(os.path.join(state_dir(name), "played"), "w") as f:
        f.write(str(total))


def alive(name):
    try:
        os.kill(pid(name), 0)
    except OSError:
        return False
    with open(f"/proc/{pid(name)}/stat") as f:
        return f.read().split()[2] != "Z"


def screenshot(name, out):
    env = env_for(name)
    xwd = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True)
    pnm = subprocess.run(["xwdtopnm"], input=xwd.stdout, capture_output=True)
    png = subprocess.run(["pnmtopng"], input=pnm.stdout, capture_output=True)
    with open(out, "wb") as f:
        f.write(png.stdout)
    print("screenshot", out)


def new_console_lines(name):
    log = os.path.join(state_dir(name), "console.log")
    seen_file = os.path.join(state_dir(name), "seen")
    seen = int(open(seen_file).read()) if os.path.exists(seen_file) else 0
    with open(log, errors="replace") as f:
        f.seek(seen)
        text = f.read()
        pos = f.tell()
    with open(seen_file, "w") as f:
        f.write(str(pos))
    for line in text.splitlines()[-40:]:
        print("game:", line)


def finish_step(name, out):
    time.sleep(0.15)
    if out:
        screenshot(name, out)
    if alive(name):
        freeze(name)
    else:
        print("the game has exited")
    new_console_lines(name)


def start(name, args):
    display = "91"
    size = "1280x720"
    game_args = []
    if "--" in args:
        cut = args.index("--")
        args, game_args = args[:cut], args[cut + 1:]
    i = 0
    while i < len(args):
        if args[i] == "--display":
            display = args[i + 1]
            i += 2
        elif args[i] == "--size":
            size = args[i + 1]
            i += 2
        else:
            sys.exit("unknown start option " + args[i])
    d = state_dir(name)
    os.makedirs(d, exist_ok=True)
    for f in ("seen", "played"):
        if os.path.exists(os.path.join(d, f)):
            os.remove(os.path.join(d, f))
    with open(os.path.join(d, "display"), "w") as f:
        f.write(display)
    w, h = size.split("x")
    xvfb = subprocess.Popen(["Xvfb", ":" + display, "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    with open(os.path.join(d, "xvfb"), "w") as f:
        f.write(str(xvfb.pid))
    time.sleep(1.0)
    if xvfb.poll() is not None:
        sys.exit(f"Xvfb could not open display :{display} (is another X server on it?)")
    data = os.path.join(d, "data")
    os.makedirs(data, exist_ok=True)
    env = env_for(name)
    env["XDG_CONFIG_HOME"] = os.path.join(d, "config")
    env.setdefault("LP_NUM_THREADS", "2")
    log = open(os.path.join(d, "console.log"), "w")
    with open(os.path.join(d, "resumed"), "w") as f:
        f.write(str(time.time()))
    game = subprocess.Popen([GAME, "--size", size, "--data-dir", data, *game_args], env=env,
                            stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    with open(os.path.join(d, "pid"), "w") as f:
        f.write(str(game.pid))
    time.sleep(2.5)
    xdo(name, "search", "--sync", "--name", "Golden Hour", "windowfocus", "--sync")
    xdo(name, "mousemove", str(int(w) // 2), str(int(h) // 2))
    finish_step(name, os.path.join(d, "start.png"))


def stop(name):
    for key in ("pid", "xvfb"):
        try:
            p = int(read(name, key))
            os.kill(p, signal.SIGCONT)
            os.killpg(p, signal.SIGTERM)
        except (OSError, ValueError, FileNotFoundError):
            pass
    print("stopped")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cmd, name, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    if cmd == "start":
        return start(name, rest)
    if cmd == "stop":
        return stop(name)
    if cmd == "shot":
        return screenshot(name, rest[0])
    if cmd == "time":
        return print(f"played {played(name):.1f} s")
    out = None
    resume(name)
    if cmd == "hold":
        keys, seconds = rest[0].split(), float(rest[1])
        out = rest[2] if len(rest) > 2 else None
        xdo(name, "keydown", *keys)
        time.sleep(seconds)
        xdo(name, "keyup", *keys)
    elif cmd == "seq":
        for part in rest[0].split():
            keys, seconds = part.rsplit(":", 1)
            keys = [] if keys == "-" else keys.split(",")
            if keys:
                xdo(name, "keydown", *keys)
            time.sleep(float(seconds))
            if keys:
                xdo(name, "keyup", *keys)
        out = rest[1] if len(rest) > 1 else None
    elif cmd == "wait":
        time.sleep(float(rest[0]))
        out = rest[1] if len(rest) > 1 else None
    elif cmd == "tap":
        xdo(name, "key", rest[0])
        time.sleep(0.2)
        out = rest[1] if len(rest) > 1 else None
    elif cmd == "click":
        xdo(name, "mousemove", rest[0], rest[1], "click", "1")
        time.sleep(0.2)
        out = rest[2] if len(rest) > 2 else None
    elif cmd == "press":
        xdo(name, "mousemove", rest[0], rest[1], "mousedown", "1")
        time.sleep(float(rest[2]))
        xdo(name, "mouseup", "1")
        out = rest[3] if len(rest) > 3 else None
    elif cmd == "mouse":
        xdo(name, "mousemove_relative", "--", rest[0], rest[1])
        time.sleep(0.2)
        out = rest[2] if len(rest) > 2 else None
    else:
        sys.exit("unknown command " + cmd)
    finish_step(name, out)
    print(f"played {played(name):.1f} s")


if __name__ == "__main__":
    main()
