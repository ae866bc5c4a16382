"""The game and the reference programs as child processes, and what /proc
says about them: CPU time and resident memory."""
import contextlib
import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

from .common import fresh_folder

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_mb(pid, field="VmRSS"):
    """The process's resident memory now, or at its highest so far (VmHWM)."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1]) / 1024
    return None


class Game:
    """The game as a child process, its script fed a line at a time."""

    def __init__(self, build, folder, env, headless=False, script=True, seed=1):
        self.save = fresh_folder(folder)
        args = [str(build / "keno"), "--seed", str(seed), "--save-dir", str(self.save)]
        if headless:
            args.insert(1, "--headless")
        if script:
            args += ["--script", "-"]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE if script else None,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        env=env, text=True, bufsize=1)

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def mark(self):
        """Waits until every line sent so far has run."""
        self.send("screen")
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the game stopped before its script ended")

    def cpu_share(self, seconds):
        pid = self.process.pid
        cpu, wall = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(pid) - cpu) / (time.monotonic() - wall)

    def close(self):
        with contextlib.suppress(Exception):
            if self.process.stdin:
                self.process.stdin.close()
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.save, ignore_errors=True)


class Reference:
    """A reference program from bench/reference running beside the game."""

    def __init__(self, build, args, env):
        self.process = subprocess.Popen([str(build / args[0]), *args[1:]], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env, text=True)
        if not self.process.stdout.readline():
            raise RuntimeError(f"{args[0]} stopped before its first frame")

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def cpu_shares(pids, seconds):
    """Each process's CPU time over the same stretch of wall time."""
    cpu, wall = [cpu_seconds(p) for p in pids], time.monotonic()
    time.sleep(seconds)
    spent = time.monotonic() - wall
    return [(cpu_seconds(p) - c) / spent for p, c in zip(pids, cpu)]
