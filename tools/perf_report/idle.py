"""The CPU an idle game uses in a real window, against sdl-minimal's."""
import time

from .common import TO_GAME_SCREEN, sdl_env
from .processes import Game, Reference, cpu_shares
from .table import Row


def idle_rows(build, quick, folder, display):
    settle, seconds = (3, 4) if quick else (8, 30)
    if display is None:
        return [Row("Idle CPU under Xvfb", None, None, "%", note="no Xvfb: apt-get install xvfb xauth")]
    env = sdl_env(display)
    note = f"{seconds} s after {settle} s side by side, real window, one core = 100 %"
    rows = []
    # The title with no script is the interactive loop itself.
    for what, script in (("title screen", False), ("game screen between cards", True)):
        game = Game(build, folder, env, script=script)
        reference = Reference(build, ["sdl-minimal"], env)
        try:
            if script:
                game.send(*TO_GAME_SCREEN)
                game.mark()
                game.send(f"wait {settle + seconds + 60}")
            time.sleep(settle)
            ours, theirs = cpu_shares([game.process.pid, reference.process.pid], seconds)
        finally:
            reference.close()
            game.close()
        rows.append(Row(f"Idle CPU, {what}", ours * 100, None, "%", reference=theirs * 100,
                        note=note + ("" if not script else ", scripted") +
                        "; ref: sdl-minimal presenting at 60 fps"))
    return rows
