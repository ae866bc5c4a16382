"""Running a Google Benchmark program and reading its figures."""
import json
import subprocess


def benchmark(binary, pattern, min_time, repetitions=1):
    """Each benchmark's run, or with repetitions the median of them (a busy
    machine slows some runs down, never speeds one up)."""
    args = [str(binary), f"--benchmark_filter={pattern}", f"--benchmark_min_time={min_time}",
            "--benchmark_format=json"]
    if repetitions > 1:
        args += [f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"]
    out = subprocess.run(args, capture_output=True, text=True, check=True)
    runs = json.loads(out.stdout)["benchmarks"]
    # Names carry their settings ("BM_SaveCreditCommit/iterations:2000"): keep the first part.
    wanted = "median" if repetitions > 1 else None
    return {run["run_name"].split("/")[0]: run for run in runs
            if run.get("aggregate_name") == wanted}


def milliseconds(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale
