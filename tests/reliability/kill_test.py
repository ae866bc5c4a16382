#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it rolls card after
card, and checks after every kill that the save file is whole and current.

    kill_test.py KENO_BINARY [--kills N] [--paced-kills N] [--seed S] [--dir DIR] [--keep]

Each run plays on from the save file the last kill left: the script prints the
credit at start-up and after every frame, so the printed lines show how far the
run got. After the kill a second run of the same seed from the same file plays
exactly as far again, printing the progress (money, level, experience) at every
frame and every saved value at the last frame the killed run finished and at
the frame it was in. The file must then:

  * parse with configparser (a reader that is not ours),
  * hold every key it held before the run (keys are only ever added),
  * hold the money of one frame of the run, all six keys of the same frame (or
    the file's money before the run): the game hands the writer whole
    documents, so a mix of frames is a torn file. The writer may be behind the
    game by the documents it has not written yet; how far behind it was is
    reported,
  * be what the next run starts from: its first printed credit is the file's.

And the money must be whole: credit - overall, plus what the file's record
of a card in play still owes (the wager of a card charged and not settled,
the winnings of a bonus round not yet paid out), may change from one kill to
the next only by top-ups of 5000; and the next run must start with that
record paid into its credit. The kills are counted by where they fell: in a
card's draw, between its draw and its end (settlement, post-loss step, doors)
and in a bonus round's plays.

After every kill the game is started once more on the folder, as a player
would, and quits at once; then the card history and the save must tell one
story: the history's cards (with the tallies of those trimmed off) are the
save's wins plus losses, its won and lost cards are wins and losses, and its
pays less its wagers are `overall`. A history one step ahead (the card, or the
bonus play, whose line reached the disk while its save did not) is counted
apart: it is what a start that refunds an interrupted card leaves, and what a
start that finishes the card must never leave.

Paced kills feed the script a frame at a time at PACE frames a second, so that
the writer keeps up as it does for a player; unpaced kills run as fast as the
game can.

Exit status 0 when every kill left such a file and such a story, 1 otherwise.
"""

import argparse
import configparser
import os
import threading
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
TOP_UP = 5000.0
# What a card in play still owes the player, as the file records it.
CARD_IN_PLAY = [("cardinplay", "wager"), ("cardinplay", "bonuswon")]
MONEY_TOLERANCE = 1e-6
# Paced kills: ten times real time, so that a card takes about half a second.
PACE = 600
PACED_KILL_SECONDS = 3.0
QUIT_AT_ONCE = "quit\n"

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
# Saved as play goes; the file must hold them as they were at one frame.
PROGRESS_KEYS = MONEY_KEYS + [("achievements", "level"), ("achievements", "levelhealth")]
PRINT_PROGRESS = "print " + " ".join(key for _, key in PROGRESS_KEYS)
# Credit first: a printed step starts at its credit line. Where a card stands
# is not saved; it is printed to count where the kills fell.
IN_PLAY = ("state", "ispicking")
DRAW_OVER = ("state", "gameover")
IN_BONUS = ("state", "bonusauto")
CARD_PHASE = [IN_PLAY, DRAW_OVER, IN_BONUS]
PRINT_ALL = ("print credit " + " ".join(key for _, key in ALL_KEYS if key != "credit") +
             " " + " ".join(key for _, key in CARD_PHASE))


def script_steps(count):
    """The commands of steps 0 to count - 1, each a list of lines."""
    steps = [[]]
    if count > 1:
        steps.append(SET_UP_STEP)
    steps.extend(FRAME_STEP for _ in range(max(0, count - 2)))
    return steps[:count]


def script_text(count, print_all_at=(), every_step=PRINT_CREDIT):
    lines = []
    for index, step in enumerate(script_steps(count)):
        lines.extend(step)
        lines.append(PRINT_ALL if index in print_all_at else every_step)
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
    section_of = {key: section for section, key in ALL_KEYS + CARD_PHASE}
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
        self.paced = False
        self.restarts = 0
        self.agreed = 0
        self.one_step_ahead = 0
        self.disagreements = []
        self.trimmed_cards = 0
        self.ahead = (0, 0, 0)  # the history ahead of the save as the last restart left it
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
        self.in_draw = 0
        self.after_draw = 0
        self.in_bonus = 0
        self.refunds = 0
        self.bonus_payouts = 0
        self.top_ups = 0
        self.money = None  # credit - overall + what is owed, as the last kill left it
        self.most_behind = 0  # frames the file was behind the game at a kill, at most

    def save_path(self, folder=None):
        return os.path.join(folder or self.folder, SAVE_FILE)

    def command(self, seed, folder, script):
        return [self.binary, "--headless", "--seed", str(seed), "--save-dir", folder,
                "--script", script]

    def delay(self):
        """Seconds before the kill: often inside start-up, mostly while rolling."""
        roll = self.rng.random()
        if self.paced:
            return self.rng.uniform(0, PACED_KILL_SECONDS) if roll > 0.1 else self.rng.uniform(0, 0.04)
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
            if self.paced:
                game = subprocess.Popen(self.command(seed, self.folder, "-"), stdout=out,
                                        stderr=err, stdin=subprocess.PIPE)
                feeder = threading.Thread(target=feed_paced, args=(game.stdin,))
                feeder.start()
            else:
                game = subprocess.Popen(self.command(seed, self.folder, self.script),
                                        stdout=out, stderr=err, stdin=subprocess.DEVNULL)
            time.sleep(self.delay())
            game.send_signal(signal.SIGKILL)
            status = game.wait()
            if self.paced:
                feeder.join()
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
            f.write(script_text(steps + 1, print_all_at=(steps - 1, steps),
                                every_step=PRINT_PROGRESS))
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
            expect_start(snapshot, before, owed(snapshot), killed[0]["fakemoney", "credit"])
        replayed = self.replay(seed, snapshot, steps)
        credits = [s["fakemoney", "credit"] for s in replayed[:steps]]
        if credits != [s["fakemoney", "credit"] for s in killed]:
            raise Failure("the replay of seed %d did not play as the killed run did" % seed)
        finished = replayed[steps - 1] if steps > 0 else None
        self.count_phase(replayed[steps])
        content = read_save(self.save_path())
        lag = expect_whole_and_current(content, before, finished, replayed[:steps + 1])
        self.most_behind = max(self.most_behind, lag)
        self.expect_money_whole(content)
        self.expect_one_story()

    def expect_one_story(self):
        """Starts the game on the folder as a player would, and compares the
        history it leaves with the save."""
        done = subprocess.run([self.binary, "--headless", "--save-dir", self.folder, "--script",
                               "-"], input=QUIT_AT_ONCE, capture_output=True, text=True,
                              timeout=120)
        if done.returncode != 0:
            raise Failure("the restart failed with status %d: %s"
                          % (done.returncode, done.stderr.strip()))
        self.restarts += 1
        content = read_save(self.save_path())
        saved = numbers(parse_save(content)) if content is not None else {}
        history = read_history(os.path.join(self.folder, HISTORY_FILE))
        self.trimmed_cards = max(self.trimmed_cards, history["trimmed"])
        wins = saved.get(("fakemoney", "wins"), 0)
        losses = saved.get(("fakemoney", "losses"), 0)
        overall = saved.get(("fakemoney", "overall"), 0)
        # How far the history is ahead of the save: cards won, cards lost, cents.
        ahead = (history["won"] - wins, history["lost"] - losses,
                 round(history["net"] * 100) - round(overall * 100))
        step = tuple(a - b for a, b in zip(ahead, self.ahead))
        self.ahead = ahead
        if step == (0, 0, 0):
            self.agreed += 1
            return
        one_card = sorted(step[:2]) == [0, 1]
        one_play = step[:2] == (0, 0) and history["last_was_play"] and step[2] > 0
        if one_card or one_play:
            self.one_step_ahead += 1
            return
        self.disagreements.append(
            "the history went %r further ahead of the save (cards won, lost, cents): %d won, "
            "%d lost, net %.2f; save: wins %d, losses %d, overall %.2f"
            % (step, history["won"], history["lost"], history["net"], wins, losses, overall))

    def count_phase(self, in_flight):
        if in_flight[IN_PLAY] != 1:
            return
        if in_flight[IN_BONUS] == 1:
            self.in_bonus += 1
        elif in_flight[DRAW_OVER] == 1:
            self.after_draw += 1
        else:
            self.in_draw += 1

    def expect_money_whole(self, content):
        """credit - overall + owed moves only by top-ups from one kill to the next."""
        if content is None:
            return
        entries = parse_save(content)
        wager, bonuswon = owed(content)
        self.refunds += wager > 0
        self.bonus_payouts += bonuswon > 0
        if float(entries.get(("prefs", "firstlaunch"), 0)) == 0:
            money = FIRST_LAUNCH_CREDIT  # what start-up will grant
        else:
            money = (float(entries.get(("fakemoney", "credit"), 0)) -
                     float(entries.get(("fakemoney", "overall"), 0)) + wager + bonuswon)
        if self.money is not None:
            top_ups = round((money - self.money) / TOP_UP)
            if top_ups < 0 or abs(money - self.money - top_ups * TOP_UP) > MONEY_TOLERANCE:
                raise Failure("credit - overall + owed went from %r to %r: money made or lost\n%s"
                              % (self.money, money, content.decode()))
            self.top_ups += top_ups
        self.money = money

    def start_over(self):
        """After a failure: a fresh folder, so the next kill is judged on its own."""
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.money = None
        self.ahead = (0, 0, 0)

    def story_summary(self):
        return ("history and save after %d restarts: %d told the same story as before the kill, "
                "%d moved the history one step ahead (a card or bonus play on disk in the "
                "history whose save the kill stopped, not finished by the next start), %d disagreed "
                "otherwise; "
                "in the end the history was %r ahead (cards won, lost, cents); at most %d cards "
                "trimmed off into the tallies"
                % (self.restarts, self.agreed, self.one_step_ahead, len(self.disagreements),
                   self.ahead, self.trimmed_cards))

    def summary(self):
        return ("kill test: %d kills (%d inside a commit, %d during start-up; in a card: %d in "
                "its draw, %d after its draw, %d in a bonus round's plays); money whole after "
                "every kill: %d left a charged card and %d a bonus round for the next start to "
                "finish, %d top-ups; the file at most %d frames behind the game; "
                "%d runs rolled %d frames"
                % (self.kills, self.inside_commits, self.during_start_up, self.in_draw,
                   self.after_draw, self.in_bonus, self.refunds, self.bonus_payouts,
                   self.top_ups, self.most_behind, self.runs_that_rolled, self.frames))


def feed_paced(pipe):
    """The kill test's script, a frame at a time at PACE frames a second."""
    try:
        for index, step in enumerate(script_steps(FRAME_STEPS)):
            pipe.write(("\n".join(step + [PRINT_CREDIT]) + "\n").encode())
            pipe.flush()
            if index >= 2:
                time.sleep(1.0 / PACE)
    except (BrokenPipeError, OSError):
        pass  # the game was killed
    finally:
        try:
            pipe.close()
        except OSError:
            pass


def read_history(path):
    """What the card history tells: cards won and lost and pays less wagers
    (in dollars), the trimmed cards' tallies included; each line's check
    verified, as the game verifies it."""
    told = {"won": 0, "lost": 0, "net": 0.0, "trimmed": 0, "last_was_play": False}
    try:
        with open(path, "rb") as f:
            lines = f.read().decode().split("\n")
    except FileNotFoundError:
        return told
    if lines[0] != "keno card history 2" or lines[-1] != "":
        raise Failure("the card history does not read: %r" % lines[:2])
    cents = 0
    denom = 0
    for line in lines[1:-1]:
        content, _, check = line.rpartition(" *")
        if check != "%08x" % fnv1a(content.encode()):
            raise Failure("a line of the card history fails its check: %r" % line)
        w = content.split()
        if w[0] == "t":
            cards, won, lost, wagered, paid = (int(x) for x in w[1:])
            told["won"] += won
            told["lost"] += lost
            told["trimmed"] = cards
            cents += paid - wagered
        elif w[0] == "c":
            bet, denom, paid = int(w[2]), int(w[3]), int(w[4])
            told["won" if paid > 0 else "lost"] += 1
            cents += (paid - bet) * denom
        else:
            cents += int(w[2]) * denom
        told["last_was_play"] = w[0] == "b"
    told["net"] = cents / 100
    return told


def fnv1a(data):
    h = 2166136261
    for byte in data:
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return h


def temp_file_stamp(save_path):
    """The temporary files beside the save: a commit's, made under a unique name."""
    folder, name = os.path.split(save_path)
    stamps = []
    for entry in sorted(os.listdir(folder)):
        if entry.startswith(name + ".tmp"):
            info = os.lstat(os.path.join(folder, entry))
            stamps.append((entry, info.st_ino, info.st_mtime_ns, info.st_size))
    return tuple(stamps) or None


def owed(content):
    """(wager, bonuswon): what the file's record of a card in play still owes."""
    if content is None:
        return 0.0, 0.0
    entries = parse_save(content)
    return tuple(float(entries.get(key, 0)) for key in CARD_IN_PLAY)


def expect_start(snapshot, before, owed_then, credit):
    """A run starts from the file: its credit with what a card in play was owed
    paid in, or the first-launch money."""
    first_launch = before.get(("prefs", "firstlaunch"), 0) == 0
    expected = (FIRST_LAUNCH_CREDIT if first_launch
                else before[("fakemoney", "credit")] + sum(owed_then))
    if abs(credit - expected) > MONEY_TOLERANCE:
        raise Failure("the run started with credit %r, the file held %r and owed %r"
                      % (credit, None if snapshot is None else before[("fakemoney", "credit")],
                         owed_then))


def progress(values):
    """The money of a frame (or of a file) as one tuple; a missing key is 0."""
    return tuple(values.get(key) or 0.0 for key in MONEY_KEYS)


def expect_whole_and_current(content, before, finished, replayed):
    """`replayed` holds every step of the run up to the one the kill fell in;
    `finished` is the last step the killed run completed (None: it completed
    none). Returns how many steps the file is behind the step of the kill."""
    if content is None:
        if before or finished is not None:
            raise Failure("the save file is gone")
        return 0
    try:
        entries = parse_save(content)
        saved = numbers(entries)
    except (configparser.Error, UnicodeDecodeError, ValueError) as error:
        raise Failure("the save file does not parse: %s\n%r" % (error, content))
    lost = sorted(set(before) - set(saved))
    if lost:
        raise Failure("keys lost: %s\n%s" % (lost, content.decode()))
    frames = [progress(step) for step in replayed]
    held = progress(saved)
    if held not in frames and held != progress(before):
        raise Failure("the money is no frame's: %r\n%s" % (held, content.decode()))
    lag = len(frames) - 1 - max((i for i, f in enumerate(frames) if f == held), default=-1)
    if held == progress(before) and held not in frames:
        lag = len(frames)
    in_flight = replayed[-1]
    for key in ALL_KEYS:
        if key in MONEY_KEYS:
            continue
        why = unexpected_value(key, saved.get(key), before.get(key), finished, in_flight,
                               [step[key] for step in replayed if key in step])
        if why:
            raise Failure("%s/%s %s\n%s" % (key[0], key[1], why, content.decode()))
    return lag


def unexpected_value(key, value, before, finished, in_flight, printed):
    """Why `value` cannot be what the file holds for `key`, or None. `printed`
    holds the key's value at every step where it was printed."""
    allowed = {before, in_flight[key]} | set(printed)
    if finished is not None:
        allowed.add(finished[key])
    if value is None:
        # A key never written stays missing while the game holds its zero, or
        # is set by the script in memory only.
        if before is None:
            return None
        return "is missing"
    if value in allowed:
        return None
    # Experience can be committed twice in one frame (a card, then a level-up).
    if key == ("achievements", "levelhealth") and any(
            v is not None and v <= value <= v + MOST_EXPERIENCE_A_FRAME for v in allowed):
        return None
    return "is %r, not one of %r" % (value, sorted(v for v in allowed if v is not None))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", help="the keno executable")
    parser.add_argument("--kills", type=int, default=200, help="unpaced kills")
    parser.add_argument("--paced-kills", type=int, default=0,
                        help="kills of a game fed %d frames a second" % PACE)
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
        for kill in range(args.kills + args.paced_kills):
            test.paced = kill >= args.kills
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
    for disagreement in test.disagreements[:10]:
        print("kill test: the history and the save disagree: " + disagreement)
    print(test.story_summary())
    print("%s, %d failures, seed %d, %.1f s"
          % (test.summary(), failures, seed, time.monotonic() - began))
    return 1 if failures or test.disagreements or test.one_step_ahead else 0


if __name__ == "__main__":
    sys.exit(main())
