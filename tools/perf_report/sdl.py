"""Whole frames through the SDL backend, from sdl_frame_bench."""
from .common import FRAME_MS
from .gbench import benchmark, milliseconds
from .table import Row


def sdl_rows(build, quick):
    binary = build / "sdl_frame_bench"
    if not binary.exists():
        return [Row("Full SDL frame", None, FRAME_MS / 10, "ms", note="no sdl_frame_bench")]
    runs = benchmark(binary, "BM_SdlFrame", 0.05 if quick else 0.5, 1 if quick else 5)
    budget = FRAME_MS / 10
    rows = []
    names = {"BM_SdlFrameGameScreenMidDraw": "game screen mid-draw, banner",
             "BM_SdlFrameUnlockablesWithPanels": "unlockables with panels",
             "BM_SdlFrameTitle": "title"}
    for name, what in names.items():
        if name in runs:
            rows.append(Row(f"Full SDL frame, {what}, every frame drawn",
                            milliseconds(runs[name]), budget, "ms",
                            note="sdl_frame_bench, software renderer, offscreen"))
        if name + "AsPlayed" in runs:
            rows.append(Row(f"Full SDL frame, {what}, as played", milliseconds(runs[name + "AsPlayed"]),
                            budget, "ms", note="repeated pictures not redrawn"))
    # The frames a player could see stall, against a whole frame.
    worst = benchmark(binary, "BM_SdlWorstFrame", 0.01)
    for name, what in (("BM_SdlWorstFrameTitleFirst", "the title's first frame"),
                       ("BM_SdlWorstFrameBonusOpens", "a card opening the bonus round")):
        if name in worst:
            rows.append(Row(f"Worst frame, {what}", milliseconds(worst[name]), FRAME_MS, "ms",
                            note="sdl_frame_bench, art from its cache, software renderer"))
    wipe = benchmark(binary, "BM_SdlFramesOfAWipe", 0.01).get("BM_SdlFramesOfAWipe")
    if wipe:
        rows.append(Row("Worst frame, title to game screen (wipes, screen change)",
                        wipe["worst_ms"], FRAME_MS, "ms",
                        note=f"sdl_frame_bench, a frame's mean {milliseconds(wipe):.3f} ms"))
    return rows
