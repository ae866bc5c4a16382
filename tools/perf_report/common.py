"""What the groups share: where the repository is, the frame's length, the
scripts of player actions, a progress line, save folders and SDL's settings."""
import os
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
FRAME_MS = 1000.0 / 60

# Scripts of player actions (see automation/script_runner.h).
TO_GAME_SCREEN = ["press Play", "wait 3.2"]
TEN_SPOT_CARD = ["press BetMax", "drag 3 4 5 14 25 36 47 58 69 80"]
THREE_SPOT_CARD = ["press BetOne", "drag 1 2 3"]
AUTOMATIC_ROLLING = ["set unlockautoroll 1", *TO_GAME_SCREEN, *TEN_SPOT_CARD,
                     "press AutoRollButton"]


def log(message):
    print(f"perf-report: {message}", file=sys.stderr, flush=True)


def fresh_folder(parent):
    return Path(tempfile.mkdtemp(prefix="save-", dir=parent))


def sdl_env(display=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    if display is None:
        env["SDL_VIDEODRIVER"] = "offscreen"
    else:
        env["DISPLAY"] = display
    return env
