"""The logic frame's wall time, from frame_bench."""
from .common import FRAME_MS
from .gbench import benchmark, milliseconds
from .table import Row


def logic_rows(build, quick):
    runs = benchmark(build / "frame_bench", "DuringDraws|BonusPlay", 0.05 if quick else 0.5,
                     1 if quick else 5)
    budget = FRAME_MS / 100
    return [Row("Logic frame, game screen during a draw (wall)",
                milliseconds(runs["BM_GameScreenFrameDuringDraws"]), budget, "ms",
                note="frame_bench, includes the settlement's fsyncs"),
            Row("Logic frame, bonus play (wall)", milliseconds(runs["BM_BonusPlayFrame"]), budget,
                "ms", note="frame_bench")]
