"""The headless game's speed, game time over wall time, against lean-loop's."""
import re
import statistics
import subprocess
import time

from .common import AUTOMATIC_ROLLING
from .processes import Game
from .table import Row


def headless_speed(build, folder, seconds):
    """Game time over wall time for `seconds` of automatic rolling, headless,
    saving to a folder on disk."""
    game = Game(build, folder, None, headless=True)
    try:
        game.send(*AUTOMATIC_ROLLING, "wait 2")
        game.mark()
        start = time.perf_counter()
        game.send(f"wait {seconds}")
        game.mark()
        return seconds / (time.perf_counter() - start)
    finally:
        game.close()


def speed_rows(build, quick, folder):
    seconds, pairs = (300, 1) if quick else (3600, 3)
    ours, theirs = [], []
    for _ in range(pairs):
        ours.append(headless_speed(build, folder, seconds))
        out = subprocess.run([str(build / "lean-loop"), "--seconds", str(seconds)],
                             capture_output=True, text=True, check=True).stdout
        theirs.append(float(re.search(r"([\d.]+)x real time", out).group(1)))
    return [Row(f"Headless game time over wall time, {seconds // 60} min of automatic play",
                statistics.median(ours), None, "x", higher_is_better=True,
                reference=statistics.median(theirs), limit=None,
                note=f"medians of {pairs} alternating, saves on disk; ref: lean-loop"),
            Row("Headless play on disk, game time over wall time", statistics.median(ours), 5000,
                "x", higher_is_better=True,
                note=f"the same {seconds // 60} min runs, against the floor a frame that never "
                     "waits for the disk must reach")]
