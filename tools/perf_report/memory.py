"""Resident memory over headless play and in a window, against sdl-minimal's."""
from .common import AUTOMATIC_ROLLING, sdl_env
from .processes import Game, Reference, resident_mb
from .table import Row


def memory_rows(build, quick, folder, display):
    minutes = 1 if quick else 10
    rows = []
    game = Game(build, folder, None, headless=True)
    try:
        game.send(*AUTOMATIC_ROLLING, "wait 5")
        game.mark()
        start = resident_mb(game.process.pid)
        game.send(f"wait {minutes * 60}")
        game.mark()
        end = resident_mb(game.process.pid)
    finally:
        game.close()
    note = f"headless, {minutes} min of game time at full speed, automatic rolling"
    rows.append(Row(f"Resident memory after {minutes} min of play", end, 60, "MB", note=note))
    rows.append(Row("Resident memory growth over that play", end - start, 1, "MB",
                    note=f"from {start:.1f} MB; under 1 MB is page and arena noise"))
    if display is not None:
        seconds = 10 if quick else 60
        env = sdl_env(display)
        game = Game(build, folder, env)
        reference = Reference(build, ["sdl-minimal"], env)
        try:
            game.send(*AUTOMATIC_ROLLING, "wait 5")
            game.mark()
            start = resident_mb(game.process.pid)
            game.send(f"wait {seconds}")
            game.mark()
            end = resident_mb(game.process.pid)
            theirs = resident_mb(reference.process.pid)
        finally:
            reference.close()
            game.close()
        rows.append(Row(f"Resident memory, window (Xvfb), after {seconds} s of play", end, None, "MB",
                        reference=theirs, limit=1.5,
                        note=f"real time, automatic rolling, from {start:.1f} MB; "
                             "ref: sdl-minimal beside it"))
    return rows
