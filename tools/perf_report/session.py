"""Resident memory over a session through every screen, in a window at the
default size of two screens, against sdl-minimal at the same size beside it,
and beside that sdl-minimal drawing one picture the size of its window: the
least a game that draws its backdrop holds, for scale."""
import contextlib
import statistics
from concurrent.futures import ThreadPoolExecutor

from .common import sdl_env
from .display import xvfb
from .processes import Game, Reference, resident_mb
from .table import Row

STATS_TABS = [line for tab in range(2, 8) for line in (f"press StatsTab{tab}", "wait 0.5")]

# Every screen a player can reach, each left as a player leaves it: the title,
# the game screen, a bonus round to its end (automatic rolling of ten spots
# from seed 10 opens one on its first card), the unlockables with every panel
# open, the statistics and each of their tabs. The memory is read after each.
SESSION = [
    ("title", ["set unlockautoroll 1", "set unlocknoads 1", "wait 2"]),
    ("game screen", ["press Play", "wait 3.2"]),
    ("bonus round", ["press BetMax", "drag 1 2 3 4 5 6 7 8 9 10", "seed 10",
                     "press AutoRollButton", "until count BonusActivatedLeft == 1 timeout 120",
                     "press AutoRollButton", "until bonusauto == 1 timeout 30",
                     "until bonusauto == 0 timeout 120", "until ispicking == 0 timeout 60",
                     "wait 3"]),
    ("title again", ["press HomeButton", "until screen == GameStart timeout 10", "wait 1"]),
    ("unlockables with panels", ["press Unlockables", "until screen == UnlockablesRoom timeout 5",
                                 "wait 1", "press ShiowUnlockableLevels", "press ShowTinyHelp",
                                 "press ShowTinyHelpAC", "wait 1", "key back",
                                 "until screen == GameStart timeout 5", "wait 1"]),
    ("statistics with tabs", ["press StatsButton", "until screen == StatsRoom timeout 5",
                              "wait 1", *STATS_TABS, "press StatsBackButton",
                              "until screen == GameStart timeout 5", "wait 1"]),
]

# An X screen's size, and the window the game opens on it by default.
SCREENS = [("1280x800", "960x640"), ("2560x1600", "1920x1280")]


def one_session(build, folder, env, size):
    """The game's resident memory after each screen of the session and its
    peak, sdl-minimal's highest reading and peak over the same time, and the
    highest reading of sdl-minimal drawing a picture."""
    game = Game(build, folder, env, seed=17)
    reference = Reference(build, ["sdl-minimal", "--size", size], env)
    drawing = Reference(build, ["sdl-minimal", "--size", size, "--picture"], env)
    after, theirs, drawn = {}, [], []
    try:
        for screen, lines in SESSION:
            game.send(*lines)
            game.mark()
            after[screen] = resident_mb(game.process.pid)
            theirs.append(resident_mb(reference.process.pid))
            drawn.append(resident_mb(drawing.process.pid))
        peak = resident_mb(game.process.pid, "VmHWM")
        their_peak = resident_mb(reference.process.pid, "VmHWM")
    finally:
        drawing.close()
        reference.close()
        game.close()
    return after, peak, max(theirs), their_peak, max(drawn)


def spread(values):
    return f"{min(values):.2f}/{statistics.median(values):.2f}/{max(values):.2f}"


def session_rows(build, quick, folder, display):
    if display is None:
        return [Row("Memory over a session", None, None, "MB", note="no Xvfb: apt-get install xvfb")]
    runs = 1 if quick else 3
    with contextlib.ExitStack() as servers_open:
        # Each screen size is an X server of its own, the game's window its default there.
        servers = []
        for screen, _ in SCREENS:
            server = servers_open.enter_context(xvfb(screen=screen))
            if server is None:
                raise RuntimeError(f"no Xvfb with a {screen} screen")
            servers.append(server)

        def sessions_at(server, size):
            return [one_session(build, folder, sdl_env(server), size) for _ in range(runs)]

        sizes = [size for _, size in SCREENS]
        # A session plays a bonus round in real time, a minute or two: CI's quick
        # run plays the two sizes side by side, the full report one after the other.
        if quick:
            with ThreadPoolExecutor(len(SCREENS)) as pool:
                by_size = list(pool.map(sessions_at, servers, sizes))
        else:
            by_size = [sessions_at(server, size) for server, size in zip(servers, sizes)]
    rows = []
    for (screen, size), sessions in zip(SCREENS, by_size):
        limit = 1.25 if size == "960x640" else 1.5
        highest = [max(s[0].values()) for s in sessions]
        ratios = [h / s[2] for h, s in zip(highest, sessions)]
        middle = sorted(range(runs), key=lambda i: ratios[i])[runs // 2]
        after, peak, theirs, their_peak, drawn = sessions[middle]
        worst = max(after, key=after.get)
        rows.append(Row(f"Resident memory, {size} window, after every screen", highest[middle],
                        None, "MB", reference=theirs, limit=limit,
                        note=f"the highest of {len(after)} readings, after the {worst}; "
                             f"ratios of {runs} sessions {spread(ratios)}; ref: sdl-minimal "
                             f"--size {size} beside it"))
        rows.append(Row(f"Resident memory, {size} window, sdl-minimal drawing one picture",
                        drawn, None, "MB", reference=theirs, limit=limit,
                        note=f"--picture: one opaque picture the size of its window drawn each "
                             f"frame, beside the game; the game is {highest[middle] / drawn:.2f} "
                             f"times it"))
        peak_ratios = [s[1] / s[3] for s in sessions]
        middle = sorted(range(runs), key=lambda i: peak_ratios[i])[runs // 2]
        _, peak, _, their_peak, _ = sessions[middle]
        rows.append(Row(f"Peak resident memory (VmHWM), {size} window, that session", peak, None,
                        "MB", reference=their_peak, limit=1.5,
                        note=f"ratios of {runs} sessions {spread(peak_ratios)}; "
                             f"default window on a {screen} screen"))
    return rows
