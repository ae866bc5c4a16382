"""The measurements of tools/perf-report, one module per group of figures.

Each group's module has a `*_rows` function that runs its measurements and
returns table rows (`table.Row`); tools/perf-report picks the groups and prints
the table."""
