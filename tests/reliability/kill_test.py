#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it rolls card after
card, and checks after every kill that the save file is whole and current.

    kill_test.py KENO_BINARY [--kills N] [--seed S] [--dir DIR] [--keep]

Each run plays on from the save file the last kill left: the script prints the
credit at start-up and after every frame, so the printed lines show how far the
run got. After the kill a second run of the same seed from the same file plays
exactly as far again and prints every saved value at the last frame the killed
run finished and at the frame it was in. The file must then:

  * parse with configparser (a reader that is not ours),
  * hold every key it held before the run (keys are only ever added),
  * hold for each money key the value of one of those two frames: the game
    commits a change in the frame that makes it, so an older value is a lost
    commit and any other value a torn one,
  * be what the next run starts from: its first printed credit is the file's.

A kill inside a card leaves that card charged on disk and never settled: a
card in play is not saved, so the next run starts a new one. Such kills are
counted, not failed.

Exit status 0 when every kill left such a file, 1 otherwise.
"""

import argparse
import configparser
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SAVE_FILE = "savedata.ini"
HISTORY_FILE = "cardhistory.txt"
# The saved keys by section, as the game writes them.
SAVED_KEYS = {
    "prefs": ["denom", "music", "theme", "speedpick", "showcredits", "firstlaunch"],
    "achievements": ["level", "levelhealth", "unlockscarab", "unlockfaces", "unlockeyes",
                     "unlockmouths", "unlockpendants", "unlockhairs", "unlockrandombonuses",
                     "unlockautoroll", "unlockanimatedneska", "unlockhiddenbet", "unlocknoads"],
    "fakemoney": ["credit", "overall", "wins", "losses", "gooseeggs", "bestwin"],
}
ALL_KEYS = [(section, key) for section, keys in SAVED_KEYS.items() for key in keys]
# Changed only by play and committed in the same frame, at most once a frame.
MONEY_KEYS = [("fakemoney", key) for key in SAVED_KEYS["fakemoney"]]
# Experience can be committed twice in one frame (a card, then a top award);
# the most a frame adds is the largest per-card plus per-top-award experience.
MOST_EXPERIENCE_A_FRAME = 6.0
FIRST_LAUNCH_CREDIT = 5000.0

# One step of the script ends in one printed line; step 0 is start-up itself.
# The overlay before an interstitial waits for a touch no script gives, so the
# ads are switched off for the visit.
SET_UP_STEP = ["set unlockautoroll 1", "set unlocknoads 1", "press Play",
               "until screen == ClassicRoom", "press BetMax", "drag 1 2 3 4 5 6 7 8 9 10",
               "press AutoRollButton"]
FRAME_STEP = ["wait 1f"]
# More frames than any run lives through before its kill.
FRAME_STEPS = 400_000
PRINT_CREDIT = "print credit"
# Credit first: a printed step starts at its credit line. Whether a card is in
# play is not saved; it is printed to count the kills that cut a card short.
IN_PLAY = ("state", "ispicking")
PRINT_ALL = ("print credit " + " ".join(key for _, key in ALL_KEYS if key != "credit") +
             " " + IN_PLAY[1])


def script_steps(count):
    """The commands of steps 0 to count - 1, each a list of lines."""
    steps = [[]]
    if count > 1:
        steps.append(SET_UP_STEP)
    steps.extend(FRAME_STEP for _ in range(max(0, count - 2)))
    return steps[:count]


def script_text(count, print_all_at=()):
    lines = []
    for index, step in enumerate(script_steps(count)):
        lines.extend(step)
        lines.append(PRINT_ALL if index in print_all_at else PRINT_CREDIT)
    lines.append("quit")
    return "\n".join(lines) + "\n"


def read_save(path):
    """The file's bytes, or None when there is none."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def parse_save(content):
    """{(section, key): value text}; raises on anything configparser refuses."""
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.read_string(content.decode("utf-8"))
    return {(section, key): parser[section][key]
            for section in parser.sections() for key in parser[section]}


def numbers(entries):
    """The saved keys among `entries` as numbers; raises on one that is not."""
    return {k: float(v) for k, v in entries.items() if k in ALL_KEYS}


def printed_values(output):
    """Each complete printed step: {(section, key): value} from 'name value' lines."""
    section_of = {key: section for section, key in ALL_KEYS + [IN_PLAY]}
    steps, current = [], {}
    complete = output[:output.rfind("\n") + 1]
    for line in complete.splitlines():
        name, value = line.split(" ", 1)
        if name == "credit" and current:
            steps.append(current)
            current = {}
        current[(section_of[name], name)] = float(value)
    if current:
        steps.append(current)
    return steps


class Failure(Exception):
    pass


class KillTest:
    def __init__(self, binary, work, rng):
        self.binary = binary
        self.work = work
        self.rng = rng
        self.folder = os.path.join(work, "save")
        os.makedirs(self.folder)
        self.script = os.path.join(work, "script.txt")
        with open(self.script, "w") as f:
            f.write(script_text(FRAME_STEPS))
        self.kills = 0
        self.inside_commits = 0
        self.during_start_up = 0
        self.frames = 0
        self.runs_that_rolled = 0
        self.cards_cut_short = 0

    def save_path(self, folder=None):
        return os.path.join(folder or self.folder, SAVE_FILE)

    def command(self, seed, folder, script):
        return [self.binary, "--headless", "--seed", str(seed), "--save-dir", folder,
                "--script", script]

    def delay(self):
        """Seconds before the kill: often inside start-up, mostly while rolling."""
        roll = self.rng.random()
        if roll < 0.15:
            return self.rng.uniform(0, 0.005)
        if roll < 0.4:
            return self.rng.uniform(0.005, 0.04)
        return self.rng.uniform(0.04, 0.4)

    def killed_run(self, seed):
        """Runs the game until a random moment and kills it; its printed steps."""
        out_path = os.path.join(self.work, "killed.out")
        err_path = os.path.join(self.work, "killed.err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            game = subprocess.Popen(self.command(seed, self.folder, self.script),
                                    stdout=out, stderr=err, stdin=subprocess.DEVNULL)
            time.sleep(self.delay())
            game.send_signal(signal.SIGKILL)
            status = game.wait()
        if status != -signal.SIGKILL:
            raise Failure("the game ended by itself with status %d: %s"
                          % (status, open(err_path).read().strip()))
        # Its start-up read the card history the kill before left behind.
        if os.path.exists(os.path.join(self.folder, HISTORY_FILE + ".damaged")):
            raise Failure("a kill left a card history that did not read back")
        with open(out_path) as f:
            return printed_values(f.read())

    def replay(self, seed, snapshot, steps):
        """The same run from the same file, as far as step `steps`; its printed steps."""
        folder = os.path.join(self.work, "replay")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        if snapshot is not None:
            with open(self.save_path(folder), "wb") as f:
                f.write(snapshot)
        script = os.path.join(self.work, "replay.txt")
        with open(script, "w") as f:
            f.write(script_text(steps + 1, print_all_at=(steps - 1, steps)))
        done = subprocess.run(self.command(seed, folder, script), capture_output=True,
                              text=True, stdin=subprocess.DEVNULL, timeout=120)
        if done.returncode != 0:
            raise Failure("the replay failed with status %d: %s"
                          % (done.returncode, done.stderr.strip()))
        return printed_values(done.stdout)

    def one_kill(self):
        seed = self.rng.randrange(1, 2**32)
        snapshot = read_save(self.save_path())
        before = numbers(parse_save(snapshot)) if snapshot is not None else {}
        temp_before = temp_file_stamp(self.save_path())
        killed = self.killed_run(seed)
        self.kills += 1
        temp_after = temp_file_stamp(self.save_path())
        if temp_after is not None and temp_after != temp_before:
            self.inside_commits += 1  # a temporary file written and never renamed
        steps = len(killed)
        if steps == 0:
            self.during_start_up += 1
        if steps >= 2:
            self.runs_that_rolled += 1
            self.frames += steps - 2
        if steps > 0:
            expect_start(snapshot, before, killed[0]["fakemoney", "credit"])
        replayed = self.replay(seed, snapshot, steps)
        credits = [s["fakemoney", "credit"] for s in replayed[:steps]]
        if credits != [s["fakemoney", "credit"] for s in killed]:
            raise Failure("the replay of seed %d did not play as the killed run did" % seed)
        finished = replayed[steps - 1] if steps > 0 else None
        if finished is not None and finished[IN_PLAY] == 1:
            self.cards_cut_short += 1  # charged and on disk; a restart starts a new card
        expect_whole_and_current(read_save(self.save_path()), before, finished, replayed[steps])

    def start_over(self):
        """After a failure: a fresh folder, so the next kill is judged on its own."""
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)

    def summary(self):
        return ("kill test: %d kills (%d inside a commit, %d during start-up, %d in a card), "
                "%d runs rolled %d frames" % (self.kills, self.inside_commits,
                                              self.during_start_up, self.cards_cut_short,
                                              self.runs_that_rolled, self.frames))


def temp_file_stamp(save_path):
    try:
        info = os.stat(save_path + ".tmp")
        return (info.st_ino, info.st_mtime_ns, info.st_size)
    except FileNotFoundError:
        return None


def expect_start(snapshot, before, credit):
    """A run starts from the file: its credit, or the first-launch money."""
    first_launch = before.get(("prefs", "firstlaunch"), 0) == 0
    expected = FIRST_LAUNCH_CREDIT if first_launch else before[("fakemoney", "credit")]
    if credit != expected:
        raise Failure("the run started with credit %r, the file held %r"
                      % (credit, None if snapshot is None else expected))


def expect_whole_and_current(content, before, finished, in_flight):
    """`finished` is the last step the killed run completed (None: it completed none),
    `in_flight` the step it was in."""
    if content is None:
        if before or finished is not None:
            raise Failure("the save file is gone")
        return
    try:
        entries = parse_save(content)
        saved = numbers(entries)
    except (configparser.Error, UnicodeDecodeError, ValueError) as error:
        raise Failure("the save file does not parse: %s\n%r" % (error, content))
    lost = sorted(set(before) - set(saved))
    if lost:
        raise Failure("keys lost: %s\n%s" % (lost, content.decode()))
    for key in ALL_KEYS:
        why = unexpected_value(key, saved.get(key), before.get(key), finished, in_flight)
        if why:
            raise Failure("%s/%s %s\n%s" % (key[0], key[1], why, content.decode()))


def unexpected_value(key, value, before, finished, in_flight):
    """Why `value` cannot be what the file holds for `key`, or None."""
    earlier = before if finished is None else finished[key]
    allowed = {earlier, in_flight[key]}
    if key not in MONEY_KEYS:
        allowed.add(before)  # set by the script in memory only, or not saved by play
    if value is None:
        # A key never written stays missing while the game holds its zero.
        if before is None and (finished is None or finished[key] == 0 or key not in MONEY_KEYS):
            return None
        return "is missing"
    if value in allowed:
        return None
    if key == ("achievements", "levelhealth") and earlier is not None and (
            earlier <= value <= earlier + MOST_EXPERIENCE_A_FRAME):
        return None
    return "is %r, not one of %r" % (value, sorted(v for v in allowed if v is not None))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", help="the keno executable")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=None, help="repeat the kills of a seed")
    parser.add_argument("--dir", default=None, help="where to keep the save folder")
    parser.add_argument("--keep", action="store_true", help="keep the folder afterwards")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(2**32)
    work = tempfile.mkdtemp(prefix="keno-kill-", dir=args.dir)
    test = KillTest(os.path.abspath(args.binary), work, random.Random(seed))
    failures = 0
    began = time.monotonic()
    try:
        for kill in range(args.kills):
            try:
                test.one_kill()
            except Failure as failure:
                failures += 1
                print("kill test: kill %d (seed %d) FAILED: %s" % (kill + 1, seed, failure))
                if failures >= 5:
                    break
                test.start_over()
    finally:
        if args.keep:
            print("kill test: files kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    print("%s, %d failures, seed %d, %.1f s"
          % (test.summary(), failures, seed, time.monotonic() - began))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
