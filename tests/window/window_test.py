#!/usr/bin/env python3
"""The window as the X server has it, against the game's own picture.

    window_test.py --build DIR [--renderer software|opengl ...] [--displays N M] [--keep DIR]

Runs the game in real windows on private X servers (Xvfb), one with no window
manager and one with openbox, on each renderer asked for, and checks:

- moments of play: at each the game saves its own picture of the frame
  (`screenshot`) and then waits on its script, so the window holds exactly that
  frame while the X server's copy of it is taken (`xwd`); at most 3 % of the
  pixels may differ. Window moments (a resize, F11 twice, another window
  covering the game and going) are made by xdotool and X clients between them;
- a card played by hand, with no script: xdotool clicks Play, Bet One, three
  spots and drags across a row; the window must then show exactly those spots
  marked (spot by spot against a scripted game that marked the same), and
  START must play them (the drawn card spot by spot against the scripted one:
  the draw depends only on the seed);
- a script on a virtual display (SDL's offscreen driver) presents only the
  frames it looks at, and after each `screenshot` the window holds that frame;
- the message boxes about the save (a save that cannot be used, a folder in
  use) show with no game window behind them, and SIGTERM or SIGINT ends a
  game waiting on one.

Prints one line a check with the share of pixels that differed; exits 1 if any
check failed.
"""

import argparse
import contextlib
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

LOGICAL = (960, 640)
MOST_DIFFERING = 0.03
# Channel difference that counts a pixel as differing: copies made pixel for
# pixel are exact; a scaled one (fullscreen) is compared after scaling back,
# which no two filters do alike.
FUZZ_EXACT = "2%"
FUZZ_SCALED = "12%"
SPOT_SIZE = (56, 42)  # a spot's face, centred on keno::spotCentre


def spot_centre(number):
    rows = [130, 180, 230, 280, 360, 410, 460, 510]
    return 249 + 65 * ((number - 1) % 10), rows[(number - 1) // 10]


class Failure(Exception):
    pass


def wait_for(what, condition, timeout, step=0.05):
    """Polls `condition` until it gives a true value, which it returns."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(step)


# --- X servers and X tools -------------------------------------------------------

class Display:
    def __init__(self, number, window_manager):
        self.name = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.name)
        for key in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "WAYLAND_DISPLAY", "XAUTHORITY"):
            self.env.pop(key, None)
        self.label = "openbox" if window_manager else "no window manager"
        self.processes = []
        if Path(f"/tmp/.X11-unix/X{number}").exists() or Path(f"/tmp/.X{number}-lock").exists():
            raise Failure(f"display {self.name} is taken")
        self.processes.append(subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(f"Xvfb on {self.name}",
                 lambda: self.run(["xprop", "-root"], check=False).returncode == 0, 10, 0.1)
        if window_manager:
            self.processes.append(subprocess.Popen(["openbox"], env=self.env,
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_for("openbox to manage the display", self.has_window_manager, 10)

    def run(self, command, check=True, text=True, timeout=20):
        return subprocess.run(command, env=self.env, capture_output=True, text=text, check=check,
                              timeout=timeout)

    def has_window_manager(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout
        return "window id" in out

    def close(self):
        for p in reversed(self.processes):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()

    def find_window(self, name, timeout=20):
        def found():
            out = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                           check=False).stdout.split()
            return out[0] if out else None
        return wait_for(f"a window named {name}", found, timeout, 0.1)

    def shown_names(self):
        """The names of the windows the X server shows (xdotool cannot read a
        name set only as UTF-8, as SDL's message box sets it)."""
        tree = self.run(["xwininfo", "-root", "-tree"]).stdout
        names = []
        for window, name in re.findall(r'^\s+(0x[0-9a-f]+) "(.*?)":', tree, re.MULTILINE):
            info = self.run(["xwininfo", "-id", window], check=False).stdout
            if "IsViewable" in info:
                names.append(name)
        return names

    def geometry(self, window):
        out = self.run(["xwininfo", "-id", window]).stdout
        width = int(re.search(r"Width:\s+(\d+)", out).group(1))
        height = int(re.search(r"Height:\s+(\d+)", out).group(1))
        return width, height

    def capture(self, window, file):
        """The window's pixels as the X server holds them."""
        xwd = self.run(["xwd", "-id", window, "-silent"], text=False).stdout
        subprocess.run(["convert", "xwd:-", f"png:{file}"], input=xwd, check=True, timeout=20)


# --- pictures --------------------------------------------------------------------

def letterbox(width, height):
    scale = min(width / LOGICAL[0], height / LOGICAL[1])
    w, h = max(1, round(LOGICAL[0] * scale)), max(1, round(LOGICAL[1] * scale))
    return (width - w) // 2, (height - h) // 2, w, h


def differing(a, b, fuzz):
    """How many pixels of two same-sized pictures differ by more than `fuzz`."""
    run = subprocess.run(["compare", "-metric", "AE", "-fuzz", fuzz, str(a), str(b), "null:"],
                         capture_output=True, text=True, timeout=30)
    if run.returncode not in (0, 1):
        raise Failure(f"compare failed: {run.stderr.strip()}")
    return int(float(run.stderr.split()[0]))


def picture_of_window(capture, out):
    """The logical screen cut from a window capture: the letterbox's picture,
    scaled back to 960 x 640 when the window shows it scaled."""
    size = subprocess.run(["identify", "-format", "%w %h", str(capture)], capture_output=True,
                          text=True, check=True).stdout.split()
    x, y, w, h = letterbox(int(size[0]), int(size[1]))
    command = ["convert", str(capture), "-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    if (w, h) != LOGICAL:
        command += ["-filter", "Triangle", "-resize", f"{LOGICAL[0]}x{LOGICAL[1]}!"]
    subprocess.run(command + [str(out)], check=True, timeout=30)
    return (w, h) == LOGICAL


def crop(picture, box, out):
    x, y, w, h = box
    subprocess.run(["convert", str(picture), "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(out)],
                   check=True, timeout=30)


def spot_box(number):
    cx, cy = spot_centre(number)
    return cx - SPOT_SIZE[0] // 2, cy - SPOT_SIZE[1] // 2, SPOT_SIZE[0], SPOT_SIZE[1]


def spots_differing(a, b, folder, fuzz=FUZZ_EXACT, most=0.03):
    """The spots whose faces differ between two logical pictures."""
    out = []
    for n in range(1, 81):
        ca, cb = folder / f"spot-a-{n}.png", folder / f"spot-b-{n}.png"
        crop(a, spot_box(n), ca)
        crop(b, spot_box(n), cb)
        if differing(ca, cb, fuzz) > most * SPOT_SIZE[0] * SPOT_SIZE[1]:
            out.append(n)
        ca.unlink()
        cb.unlink()
    return out


# --- the game --------------------------------------------------------------------

def game_env(display, renderer):
    env = dict(display.env, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER=renderer)
    return env


def check_renderer(pid, renderer):
    """The renderer asked for is the one drawing: OpenGL maps Mesa's driver."""
    maps = Path(f"/proc/{pid}/maps").read_text()
    gl = "libGLX_mesa" in maps or "_dri.so" in maps or "libgallium" in maps
    if (renderer == "opengl") != gl:
        raise Failure(f"asked for {renderer}, but OpenGL is {'' if gl else 'not '}loaded")


class ScriptedGame:
    """The game on a script fed line by line. Between lines it waits on its
    standard input, drawing nothing, so the window holds the last frame."""

    def __init__(self, build, display, renderer, seed, folder, save="save"):
        self.display = display
        self.folder = folder
        self.proc = subprocess.Popen(
            [str(build / "keno"), "--seed", str(seed), "--save-dir", str(folder / save),
             "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=open(folder / "game.err", "w"),
            env=game_env(display, renderer))
        self.buffer = b""
        # The window shows with its first frame, which a script draws on its first line.
        self.ask("wait 1f", "print credit")
        self.window = display.find_window("Keno")
        check_renderer(self.proc.pid, renderer)

    def send(self, *lines):
        self.proc.stdin.write(("\n".join(lines) + "\n").encode())
        self.proc.stdin.flush()

    def read_line(self, timeout):
        end = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0 or self.proc.poll() is not None:
                err = (self.folder / "game.err").read_text()[-2000:]
                raise Failure(f"the game said nothing (exit {self.proc.poll()}): {err}")
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 4096)
                if not chunk and self.proc.poll() is not None:
                    continue
                self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()

    def ask(self, *lines, timeout=60):
        """Runs the lines and then one print, so that when its answer comes
        every line before it has run."""
        self.send(*lines, "print firstlaunch")
        while not self.read_line(timeout).startswith("firstlaunch "):
            pass

    def look(self, name):
        """The game's own picture of the frame the window holds, and the X
        server's copy of the window."""
        own = self.folder / f"{name}-game.png"
        self.ask(f"screenshot {own}")
        shown = self.folder / f"{name}-window.png"
        self.display.capture(self.window, shown)
        return own, shown

    def close(self):
        with contextlib.suppress(Exception):
            self.send("quit")
            self.proc.stdin.close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Report:
    def __init__(self):
        self.failed = 0

    def moment(self, label, own, shown, expect_size=None, size=None):
        logical = shown.with_name(shown.stem + "-logical.png")
        exact = picture_of_window(shown, logical)
        share = differing(own, logical, FUZZ_EXACT if exact else FUZZ_SCALED) / (LOGICAL[0] * LOGICAL[1])
        ok = share <= MOST_DIFFERING
        note = ""
        if expect_size and size != expect_size:
            ok, note = False, f" (window {size[0]}x{size[1]}, expected {expect_size[0]}x{expect_size[1]})"
        elif size:
            note = f" (window {size[0]}x{size[1]})"
        self.record(ok, f"{label}: {100 * share:.3f} % of pixels differ{note}")

    def record(self, ok, text):
        self.failed += 0 if ok else 1
        print(f"window: {'ok  ' if ok else 'FAIL'} {text}", flush=True)


def wait_for_window_size(game, size):
    """Lets the game run frames until X says the window has `size`."""
    def there():
        game.ask("wait 2f")
        return game.display.geometry(game.window) == size
    wait_for(f"the window to be {size[0]}x{size[1]}", there, 10, 0.02)
    game.ask("wait 0.25")  # the frames after it, drawn for the new size


# --- the checks ------------------------------------------------------------------

def cover_and_uncover(game):
    """Another window over the game, and gone. The X server keeps nothing of
    what it covered, and a still screen presents no frame of its own, so only
    the game's answer to the window being exposed puts the picture back."""
    display = game.display
    cover = subprocess.Popen(["xlogo", "-geometry", "700x500+100+60"], env=display.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        display.find_window("xlogo")
    finally:
        cover.terminate()
        cover.wait(10)
    wait_for("the covering window to go",
             lambda: not display.run(["xdotool", "search", "--onlyvisible", "--name", "^xlogo$"],
                                     check=False).stdout.strip(), 10)
    game.ask("wait 0.5")


def moments_of_a_card(build, display, renderer, folder, report):
    tag = f"{renderer}, {display.label}"
    # Each card's balls follow from the session's seed and the card's number:
    # with seed 60 the first card of a new save, spots 2 10 18, wins on its
    # last ball and opens the bonus round.
    game = ScriptedGame(build, display, renderer, 60, folder)
    try:
        game.ask("wait 1")
        report.moment(f"{tag}: the title", *game.look("01-title"))
        game.ask("press Play", "until screen == ClassicRoom timeout 10", "wait 3.2")
        report.moment(f"{tag}: the game screen with its banner", *game.look("02-game"))
        cover_and_uncover(game)
        report.moment(f"{tag}: after another window covered the game", *game.look("02-uncovered"))
        game.ask("press BetOne", "drag 2 10 18")
        report.moment(f"{tag}: a marked card", *game.look("03-marked"))
        game.ask("press StartRoll", "until count Crown > 0 timeout 30")
        report.moment(f"{tag}: a finished draw", *game.look("04-drawn"))
        game.ask("until count BonusActivatedLeft == 1 timeout 10", "wait 1.5")
        report.moment(f"{tag}: the bonus doors shut", *game.look("05-doors"))
    finally:
        game.close()


def moments_of_the_window(build, display, renderer, folder, report):
    tag = f"{renderer}, {display.label}"
    game = ScriptedGame(build, display, renderer, 1, folder)
    try:
        game.ask("press Play", "until screen == ClassicRoom timeout 10", "wait 1", "key back",
                 "until screen == GameStart timeout 10", "wait 1.5")
        report.moment(f"{tag}: back to the title", *game.look("06-back"))
        game.ask("press Unlockables", "until screen == UnlockablesRoom timeout 10", "wait 1",
                 "press ShowTinyHelp", "wait 0.5")
        report.moment(f"{tag}: the unlockables screen with a help panel", *game.look("07-help"))

        display.run(["xdotool", "windowsize", game.window, "1100", "640"])
        wait_for_window_size(game, (1100, 640))
        own, shown = game.look("08-resized")
        report.moment(f"{tag}: after a resize", own, shown, (1100, 640),
                      display.geometry(game.window))

        windowed = display.geometry(game.window)
        display.run(["xdotool", "key", "--window", game.window, "F11"])
        wait_for_window_size(game, (1280, 800))
        own, shown = game.look("09-fullscreen")
        report.moment(f"{tag}: fullscreen (F11)", own, shown, (1280, 800),
                      display.geometry(game.window))
        display.run(["xdotool", "key", "--window", game.window, "alt+Return"])
        wait_for_window_size(game, windowed)
        own, shown = game.look("10-fullscreen-off")
        report.moment(f"{tag}: after F11 and Alt+Enter", own, shown, windowed,
                      display.geometry(game.window))

    finally:
        game.close()


class HandGame:
    """The game with no script, played through the X server's mouse."""

    def __init__(self, build, display, renderer, folder):
        self.display = display
        self.proc = subprocess.Popen(
            [str(build / "keno"), "--seed", "3", "--save-dir", str(folder / "save-hand")],
            stdout=subprocess.DEVNULL, stderr=open(folder / "hand.err", "w"),
            env=game_env(display, renderer))
        self.window = display.find_window("Keno")
        check_renderer(self.proc.pid, renderer)
        self.folder = folder

    def xdotool(self, *args):
        self.display.run(["xdotool", *args])

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "mousedown", "1")
        time.sleep(0.05)  # a press held for a few frames, as a finger's is
        self.xdotool("mouseup", "1")
        time.sleep(0.05)  # and let go for a few before the next

    def drag(self, points):
        x, y = points[0]
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "mousedown", "1")
        for x, y in points[1:]:
            time.sleep(0.03)
            self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.05)
        self.xdotool("mouseup", "1")

    def shows(self, reference, area, name, timeout, most=0.002):
        """Waits until the window's `area` is the reference's (all but `most`
        of its pixels), and gives the window's last picture either way."""
        ref = self.folder / f"{name}-ref-area.png"
        crop(reference, area, ref)
        tries = [0]

        def same():
            tries[0] += 1
            shot = self.folder / f"{name}-window.png"
            self.display.capture(self.window, shot)
            logical = self.folder / f"{name}-window-logical.png"
            picture_of_window(shot, logical)
            part = self.folder / f"{name}-window-area.png"
            crop(logical, area, part)
            return differing(ref, part, FUZZ_EXACT) <= most * area[2] * area[3]
        with contextlib.suppress(Failure):
            wait_for(f"the window to show {name}", same, timeout, 0.1)
        return self.folder / f"{name}-window-logical.png"

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


CARD_AREA = (216, 100, 652, 440)  # the 80 spots
HAND_SPOTS = [17, 23, 5]
HAND_ROW = [41, 42, 43, 44, 45]


def references(build, display, renderer, folder):
    """The game's own pictures of the same card played by script: the first
    card of a new save, as the hand game's is, so both draw the same balls."""
    game = ScriptedGame(build, display, renderer, 3, folder, "save-ref")
    try:
        game.ask("wait 1")
        title = game.look("hand-ref-title")[0]
        game.ask("press Play", "until screen == ClassicRoom timeout 10", "wait 0.5")
        empty = game.look("hand-ref-empty")[0]
        game.ask("press BetOne", *[f"press Normal{n}" for n in HAND_SPOTS],
                 "drag " + " ".join(map(str, HAND_ROW)))
        marked = game.look("hand-ref-marked")[0]
        game.ask("press StartRoll", "until count Crown > 0 timeout 30", "wait 0.5")
        drawn = game.look("hand-ref-drawn")[0]
        return title, empty, marked, drawn
    finally:
        game.close()


def card_played_by_hand(build, display, renderer, folder, report):
    tag = f"{renderer}, {display.label}"
    title, empty, marked, drawn = references(build, display, renderer, folder)
    sanity = spots_differing(empty, marked, folder)
    if sanity != sorted(HAND_SPOTS + HAND_ROW):
        raise Failure(f"the scripted card marks {sanity}, not {sorted(HAND_SPOTS + HAND_ROW)}")
    game = HandGame(build, display, renderer, folder)
    try:
        game.shows(title, (0, 0, *LOGICAL), "hand-title", 20, MOST_DIFFERING)  # it glints
        game.click(760, 560)  # Play
        game.shows(empty, CARD_AREA, "hand-empty", 20)
        if spots_differing(empty, game.folder / "hand-empty-window-logical.png", folder):
            raise Failure("Play did not bring the empty card")
        game.click(250, 612)  # Bet One
        for n in HAND_SPOTS:
            game.click(*spot_centre(n))
        game.drag([spot_centre(n) for n in HAND_ROW])
        shown = game.shows(marked, CARD_AREA, "hand-marked", 10)
        wrong = spots_differing(marked, shown, folder)
        report.record(not wrong, f"{tag}: by hand, the window shows spots "
                      f"{' '.join(map(str, sorted(HAND_SPOTS + HAND_ROW)))} marked"
                      + (f"; spots {wrong} differ from the scripted card" if wrong else ""))
        game.click(785, 612)  # START
        shown = game.shows(drawn, CARD_AREA, "hand-drawn", 30)
        wrong = spots_differing(drawn, shown, folder)
        report.record(not wrong, f"{tag}: by hand, START plays them: the drawn card is the "
                      "scripted one spot by spot" + (f"; spots {wrong} differ" if wrong else ""))
    finally:
        game.close()


def script_on_a_virtual_display(build, folder, report):
    frames = folder / "offscreen"
    frames.mkdir()
    looks = ["wait 0.5", "screenshot {}/1.png", "press Play", "until screen == ClassicRoom timeout 10",
             "wait 3.2", "screenshot {}/2.png", "press BetOne", "drag 2 10 18", "screenshot {}/3.png",
             "press StartRoll", "until count Crown > 0 timeout 30", "screenshot {}/4.png"]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               SDL_VIDEO_OFFSCREEN_SAVE_FRAMES="1")
    env.pop("SDL_RENDER_DRIVER", None)
    run = subprocess.run([str(build / "keno"), "--seed", "3", "--save-dir", str(folder / "save-off"),
                          "--script", "-"], input="\n".join(looks).format(*[frames] * 4) + "\n",
                         text=True, capture_output=True, cwd=frames, env=env, timeout=120)
    if run.returncode != 0:
        raise Failure(f"the offscreen script failed: {run.stderr.strip()}")
    presented = sorted(frames.glob("SDL_window*.bmp"))
    report.record(len(presented) == 4, f"offscreen: a script with 4 screenshots presented "
                  f"{len(presented)} frames")
    for i, bmp in enumerate(presented[:4], 1):
        share = differing(frames / f"{i}.png", bmp, "0%") / (LOGICAL[0] * LOGICAL[1])
        report.record(share == 0, f"offscreen: after screenshot {i} the window holds that frame "
                      f"({100 * share:.3f} % of pixels differ)")


def message_boxes(build, display, folder, report):
    """The game's message boxes about the save: nothing of the game shows
    behind them (the window opens with its first frame), and SIGTERM or
    Ctrl+C ends a game that waits on one."""
    tag = display.label

    def unusable_save(save):
        (save / "savedata.ini").mkdir(parents=True)
        return None

    def folder_in_use(save):
        save.mkdir()
        holder = subprocess.Popen([str(build / "keno"), "--headless", "--save-dir", str(save),
                                   "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        holder.stdin.write("print credit\n")
        holder.stdin.flush()
        holder.stdout.readline()  # it holds the folder
        return holder

    for plant, sig in ((unusable_save, signal.SIGTERM), (folder_in_use, signal.SIGINT)):
        wait_for("the windows of earlier games to go", lambda: "Keno" not in display.shown_names(), 10)
        save = folder / f"boxes{display.name[1:]}-{plant.__name__}"
        holder = plant(save)
        game = subprocess.Popen([str(build / "keno"), "--save-dir", str(save)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=game_env(display, "software"))
        try:
            wait_for("the message box", lambda: "Keno of the Pharaohs" in display.shown_names(), 20)
            time.sleep(1)  # a window mapped late would show by now
            behind = "Keno" in display.shown_names()
            report.record(not behind, f"{tag}: {plant.__name__}: the message box shows "
                          + ("with a game window behind it" if behind else "alone"))
            game.send_signal(sig)
            try:
                code = game.wait(5)
                report.record(code == -sig, f"{tag}: {plant.__name__}: {sig.name} ends the game "
                              f"waiting on its message box (exit {code})")
            except subprocess.TimeoutExpired:
                report.record(False, f"{tag}: {plant.__name__}: {sig.name} did not end the game "
                              "waiting on its message box in 5 s")
        finally:
            for p in (game, holder):
                if p and p.poll() is None:
                    p.kill()
                    p.wait()


def free_display(start):
    return next(n for n in range(start, start + 200)
                if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", type=Path, default=Path(__file__).resolve().parents[2] / "build/release")
    parser.add_argument("--renderer", action="append", choices=["software", "opengl"])
    parser.add_argument("--displays", type=int, nargs=2, metavar=("BARE", "MANAGED"),
                        help="X display numbers to use (default: two free ones)")
    parser.add_argument("--keep", type=Path, help="keep the pictures in this folder")
    args = parser.parse_args()
    args.build = args.build.resolve()
    renderers = args.renderer or ["software", "opengl"]
    for tool in ("Xvfb", "openbox", "xdotool", "xwd", "xwininfo", "xprop", "xlogo", "convert", "compare"):
        if not shutil.which(tool):
            sys.exit(f"window: needs {tool} (tests/window/run-ci installs what is missing)")
    bare_number, managed_number = args.displays or (free_display(150), None)
    if managed_number is None:
        managed_number = free_display(bare_number + 1)

    report = Report()
    folder = Path(tempfile.mkdtemp(prefix="keno-window-"))
    began = time.monotonic()
    displays = []
    try:
        bare = Display(bare_number, False)
        displays.append(bare)
        managed = Display(managed_number, True)
        displays.append(managed)
        try:
            script_on_a_virtual_display(args.build, folder, report)
        except Failure as failure:
            report.record(False, f"offscreen: {failure}")
        for display in (bare, managed):
            try:
                message_boxes(args.build, display, folder, report)
            except Failure as failure:
                report.record(False, f"{display.label}: message boxes: {failure}")
        for renderer in renderers:
            for display in (bare, managed):
                here = folder / f"{renderer}-{'wm' if display is managed else 'bare'}"
                here.mkdir()
                checks = [moments_of_a_card, moments_of_the_window]
                if display is bare:  # clicks do not depend on a manager
                    checks.append(card_played_by_hand)
                for check in checks:
                    try:
                        check(args.build, display, renderer, here, report)
                    except Failure as failure:
                        report.record(False, f"{renderer}, {display.label}: {check.__name__}: {failure}")
    finally:
        for display in displays:
            display.close()
        if args.keep:
            shutil.rmtree(args.keep, ignore_errors=True)
            shutil.copytree(folder, args.keep)
        shutil.rmtree(folder, ignore_errors=True)
    verdict = "all checks passed" if not report.failed else f"{report.failed} checks FAILED"
    print(f"window: {verdict} in {time.monotonic() - began:.0f} s")
    sys.exit(1 if report.failed else 0)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
