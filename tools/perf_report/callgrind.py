"""Instructions per logic frame, counted by callgrind, against lean-loop's."""
import re
import shutil
import subprocess
from pathlib import Path

from .common import FRAME_MS, THREE_SPOT_CARD, TEN_SPOT_CARD, TO_GAME_SCREEN, fresh_folder
from .table import Row


def script_run(build, lines, seed, folder, env=None, timeout=120, wrapper=()):
    save = fresh_folder(folder)
    try:
        return subprocess.run([*wrapper, str(build / "keno"), "--headless", "--seed", str(seed),
                               "--save-dir", str(save), "--script", "-"],
                              input="\n".join(lines) + "\n", capture_output=True, text=True,
                              env=env, timeout=timeout)
    finally:
        shutil.rmtree(save, ignore_errors=True)


def bonus_seed(build, folder):
    """The first seed whose first three-spot card opens the bonus round."""
    lines = [*TO_GAME_SCREEN, *THREE_SPOT_CARD, "press StartRoll", "until bonusauto == 1 timeout 20"]
    for seed in range(1, 400):
        if script_run(build, lines, seed, folder).returncode == 0:
            return seed
    raise RuntimeError("no seed below 400 opens a bonus on the first card")


def frame_instructions(build, lead_in, frames, seed, folder):
    """Instructions in Game::frame per frame over `frames` frames after `lead_in`:
    two runs that differ only by those frames, so start-up and the lead-in cancel."""
    totals = []
    for extra in (0, frames):
        out_file = Path(folder) / f"callgrind.{extra}.out"
        lines = [*lead_in, f"wait {extra}f", "quit"]
        run = script_run(build, lines, seed, folder, timeout=600, wrapper=(
            "valgrind", "--tool=callgrind", "--toggle-collect=state::Game::frame(platform::Canvas*)",
            f"--callgrind-out-file={out_file}"))
        if run.returncode != 0:
            raise RuntimeError(f"callgrind run failed: {run.stderr[-500:]}")
        match = re.search(r"^totals:\s*(\d+)", out_file.read_text(), re.MULTILINE)
        totals.append(int(match.group(1)))
    return (totals[1] - totals[0]) / frames


def lean_loop_instructions(build, frames, folder):
    """lean-loop's instructions per frame: two runs that differ by `frames`."""
    totals = []
    for extra in (0, frames):
        out_file = Path(folder) / f"callgrind.lean.{extra}.out"
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}",
                        str(build / "lean-loop"), "--seconds", str((240 + extra) / 60)],
                       capture_output=True, check=True, timeout=600)
        totals.append(int(re.search(r"^totals:\s*(\d+)", out_file.read_text(), re.MULTILINE).group(1)))
    return (totals[1] - totals[0]) / frames


def callgrind_rows(build, quick, folder):
    if not shutil.which("valgrind"):
        return [Row("Instructions per logic frame", None, None, "instr", note="no valgrind")]
    frames = 60 if quick else 240
    draw = [*TO_GAME_SCREEN, *TEN_SPOT_CARD, "press StartRoll", "wait 0.5"]
    seed = bonus_seed(build, folder)
    bonus = [*TO_GAME_SCREEN, *THREE_SPOT_CARD, "press StartRoll", "until bonusauto == 1 timeout 20",
             "wait 0.5"]
    # 1 % of a frame on a phone core retiring about a billion instructions a second.
    budget = FRAME_MS / 100 * 1e6
    lean = lean_loop_instructions(build, frames, folder)
    return [Row("Instructions per frame, lean loop over 130 objects", lean, budget, "instr",
                note=f"callgrind, {frames} frames of lean-loop; budget at 1 G instr/s"),
            Row("Instructions per logic frame, during a draw",
                frame_instructions(build, draw, frames, 1, folder), None, "instr", reference=lean,
                note=f"callgrind, {frames} frames"),
            Row("Instructions per logic frame, bonus play",
                frame_instructions(build, bonus, frames, seed, folder), None, "instr",
                reference=lean, note=f"callgrind, {frames} frames, seed {seed}")]
