"""A figure of the report, and the table they are printed in."""


class Row:
    """A figure against a reference program's (`reference`) or a budget's; the
    ratio is held to `limit` (None: shown, never a miss)."""

    def __init__(self, figure, measured, budget, unit, higher_is_better=False, note="",
                 reference=None, limit=1.0):
        self.figure, self.measured, self.budget, self.unit = figure, measured, budget, unit
        self.higher_is_better, self.note = higher_is_better, note
        self.reference, self.limit = reference, limit

    def ratio(self):
        base = self.reference if self.reference is not None else self.budget
        if self.measured is None or not base:
            return None
        if self.higher_is_better:
            return base / self.measured if self.measured > 0 else float("inf")
        return self.measured / base

    def misses(self):
        r = self.ratio()
        return r is not None and self.limit is not None and r > self.limit

    def against(self):
        if self.reference is not None:
            return "ref " + fmt(self.reference, self.unit)
        if self.budget:
            return ("≥ " if self.higher_is_better else "≤ ") + fmt(self.budget, self.unit)
        return "-"

    def ratio_text(self):
        r = self.ratio()
        if r is None:
            return "-"
        text = f"{r:.2f}"
        if self.reference is not None and self.limit is not None:
            text += f" (≤ {self.limit:g})"
        return text + (" MISS" if self.misses() else "")


def fmt(value, unit):
    if value is None:
        return "-"
    if unit == "instr":
        return f"{value:,.0f}"
    if unit == "cards/s":
        return f"{value / 1e6:.1f} M/s"
    if unit == "x":
        return f"{value:,.0f}x"
    if abs(value) >= 100:
        return f"{value:.0f} {unit}"
    if abs(value) >= 10:
        return f"{value:.1f} {unit}"
    return f"{value:.3g} {unit}"


def print_table(rows):
    headers = ("Figure", "Measured", "Against", "Ratio", "How")
    table = [(r.figure, fmt(r.measured, r.unit), r.against(), r.ratio_text(), r.note)
             for r in rows]
    if not table:
        return
    widths = [max(len(h), *(len(t[i]) for t in table)) for i, h in enumerate(headers)]
    line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(headers))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for t in table:
        print(line(t))
