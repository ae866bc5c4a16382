"""The save commit's latency and the worst frame while games save."""
import json
import subprocess

from .common import FRAME_MS
from .gbench import benchmark
from .table import Row


def save_rows(build, quick):
    run = benchmark(build / "save_commit_bench", "BM_SaveCreditCommit", 0.01)["BM_SaveCreditCommit"]
    return [Row("Save commit with flush, p50", run["p50_us"] / 1000, None, "ms",
                note="save_commit_bench, 2000 commits"),
            Row("Save commit with flush, p99", run["p99_us"] / 1000, 2.0, "ms",
                note="save_commit_bench, 2000 commits"),
            *worst_frame_rows(build)]


def worst_frame_rows(build):
    """The worst frame with three games saving at once, commits on the writer
    thread against commits on the frame thread."""
    args = [str(build / "frame_bench"), "--benchmark_filter=WorstFrameWithThreeGamesSaving",
            "--benchmark_format=json"]
    out = subprocess.run(args, capture_output=True, text=True, check=True)
    runs = {run["name"].split("/")[1]: run for run in json.loads(out.stdout)["benchmarks"]}
    return [Row("Worst frame, three games saving, writer thread", runs["1"]["max_ms"], FRAME_MS,
                "ms", note="frame_bench, 100000 frames; the frame thread's own commits: %.1f ms"
                % runs["0"]["max_ms"])]
