"""keno-sim's cards per second on one core, against lean-sim's."""
import os
import re
import statistics
import subprocess

from .table import Row


def one_core():
    """A single processor to pin single-core figures to: the last one this
    process may run on."""
    return max(os.sched_getaffinity(0))


def sim_speed(binary, spots, cards, core):
    out = subprocess.run([str(binary), "--spots", str(spots), "--cards", str(cards)],
                         capture_output=True, text=True, check=True,
                         preexec_fn=lambda: os.sched_setaffinity(0, {core})).stdout
    return float(re.search(r"speed\s+([\d.]+) million", out).group(1)) * 1e6


def sim_rows(build, quick):
    cards = 2_000_000 if quick else 30_000_000
    pairs = 1 if quick else 5
    core = one_core()
    rows = []
    for spots in (3, 10):
        ours, theirs = [], []
        for _ in range(pairs):
            ours.append(sim_speed(build / "keno-sim", spots, cards, core))
            theirs.append(sim_speed(build / "lean-sim", spots, cards, core))
        rows.append(Row(f"keno-sim, {spots} spots, one core", statistics.median(ours), None,
                        "cards/s", higher_is_better=True, reference=statistics.median(theirs),
                        note=f"medians of {pairs} alternating on CPU {core}, {cards:,} cards; "
                             "ref: lean-sim"))
    return rows
