"""Launch to the first presented frame, against sdl-minimal's."""
import shutil
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from .common import fresh_folder, sdl_env
from .table import Row


def launch_time(args, env, lines):
    """Milliseconds from spawning a program to its first line of output (which
    the game's script and sdl-minimal print right after the first presented
    frame), and to its exit."""
    start = time.perf_counter()
    process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=env, text=True)
    process.stdin.write("\n".join(lines) + "\n")
    process.stdin.close()
    line = process.stdout.readline()
    first = time.perf_counter()
    process.stdout.read()
    process.wait()
    if not line:
        raise RuntimeError(f"{Path(args[0]).name} printed nothing")
    return (first - start) * 1000, (time.perf_counter() - start) * 1000


def launch_pairs(build, folder, env, lines, runs):
    """The game's and sdl-minimal's launch, alternating; medians of each."""
    ours, wholes, theirs = [], [], []
    for _ in range(runs):
        save = fresh_folder(folder)
        try:
            first, whole = launch_time([str(build / "keno"), "--save-dir", str(save), "--script", "-"],
                                       env, lines)
        finally:
            shutil.rmtree(save, ignore_errors=True)
        ours.append(first)
        wholes.append(whole)
        theirs.append(launch_time([str(build / "sdl-minimal"), "--frames", "1"], env, [])[0])
    return statistics.median(ours), statistics.median(wholes), statistics.median(theirs)


# The game's first frame against sdl-minimal's, each run beside the other: no
# slower with its art in the cache, at most 1.3 times with none yet (the
# first launch rasterises, and writes, what its first frame draws).
WARM_LIMIT = 1.0
COLD_LIMIT = 1.3


def launch_rows(build, quick, folder, display):
    runs = 3 if quick else 20
    cold_runs = 3 if quick else 7
    rows = []
    # A real window draws the frame a script runs; `texts` then prints it.
    # Offscreen a script draws only the frames it looks at: `texts` draws one.
    cases = [("offscreen", sdl_env(), ["texts", "quit"])]
    if display is not None:
        cases.insert(0, ("window (Xvfb)", sdl_env(display), ["wait 1f", "texts", "quit"]))
    for what, env, lines in cases:
        launch_pairs(build, folder, env, lines, 1)  # the title's art into the cache
        first, whole, reference = launch_pairs(build, folder, env, lines, runs)
        rows.append(Row(f"Launch to first presented frame, {what}", first, None, "ms",
                        reference=reference, limit=WARM_LIMIT,
                        note=f"medians of {runs} alternating; whole run to exit {whole:.0f} ms"))
    # The very first run, with nothing in the art cache yet.
    what, env, lines = cases[0]
    cold = []
    for _ in range(cold_runs):
        empty = Path(tempfile.mkdtemp(prefix="cache-", dir=folder))
        cold.append(launch_pairs(build, folder, dict(env, XDG_CACHE_HOME=str(empty)), lines, 1))
        shutil.rmtree(empty, ignore_errors=True)
    rows.append(Row(f"Launch to first presented frame, {what}, empty art cache",
                    statistics.median(c[0] for c in cold), None, "ms",
                    reference=statistics.median(c[2] for c in cold), limit=COLD_LIMIT,
                    note=f"medians of {cold_runs} alternating, each with a new cache folder"))
    return rows
