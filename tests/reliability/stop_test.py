#!/usr/bin/env python3
"""Stops the real game in every phase of a card and checks that the next start
finishes the card exactly as the same seed finishes it uninterrupted; then a
player who quits whenever the balls shown make a loss certain.

    stop_test.py KENO_BINARY [--phases] [--cheater CARDS] [--seed S]

--phases: a card of 3 spots that wins on its last ball and whose bonus round
pays is stopped mid-draw, after its twentieth ball, in the bonus round's start
doors, in each of the 12 bonus plays and in the win doors, each by a quit of
the script, by SIGTERM and by SIGKILL. After a restart the save file's money,
tallies, experience and level, and the history file, must equal those of an
uninterrupted run of the same seed.

--cheater CARDS: that many cards of 3 spots, quitting (the script's quit, as closing
the window does) and starting
again whenever the balls shown leave the card no way to win. The return per
dollar staked must lie within 4 standard deviations (of the exact distribution
of a card's return, bonus round included) of the exact return.

The draw is recomputed here from the seeds as docs/ARCHITECTURE.md describes
it (HMAC-SHA-256), so this also checks that description against the game.
Exit status 0 when every check held.
"""

import argparse
import configparser
import hashlib
import hmac
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SPOTS = 3
WINS_FROM = 2
PAYS = [0, 0, 3, 18]  # the 3-spot row, coins per coin bet
KEPT = [("fakemoney", k) for k in ("credit", "overall", "wins", "losses", "gooseeggs", "bestwin")]
KEPT += [("achievements", "levelhealth"), ("achievements", "level")]


def card_seed(session, card):
    return hmac.new(session.to_bytes(8, "big"), card.to_bytes(8, "big"), hashlib.sha256).digest()


def draw_key(seed, card, word=b""):
    """The key a card's balls follow from: its seed mixed with the player's
    word (none here) and its number."""
    return hmac.new(seed, word + card.to_bytes(8, "big"), hashlib.sha256).digest()


def balls(seed, play):
    drawn, counter = [], 0
    while len(drawn) < 20:
        mac = hmac.new(seed, bytes([play]) + counter.to_bytes(4, "big"), hashlib.sha256).digest()
        counter += 1
        v = int.from_bytes(mac[:4], "big")
        if v < 80 * 53687091 and v % 80 + 1 not in drawn:
            drawn.append(v % 80 + 1)
    return drawn


class Game:
    """The game under a script fed line by line, answering `print`s."""

    def __init__(self, binary, seed, folder):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--seed", str(seed), "--save-dir", folder, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            bufsize=1)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def value(self, var):
        self.send("print " + var)
        line = self.proc.stdout.readline().split()
        if len(line) != 2:
            raise RuntimeError("the game stopped answering")
        return float(line[1])

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        return self.proc.wait(timeout=60)

    def stop(self, how):
        self.value("marked")  # everything sent so far has run
        if how == "quit":
            return self.quit() == 0
        # At once, with the writer possibly mid-write: the game shows no ball
        # before the charge is on disk, so any stop finds the card to finish.
        self.proc.send_signal(signal.SIGTERM if how == "sigterm" else signal.SIGKILL)
        self.proc.wait(timeout=60)
        return True


def set_up(game, marks, speed=2):
    game.send("set unlockrandombonuses 0", "press Play", "until screen == ClassicRoom",
              "set music 2", "set speedpick %d" % speed, "press BetOne", "drag " + " ".join(map(str, marks)))


def kept(folder):
    cp = configparser.ConfigParser()
    cp.read(os.path.join(folder, "savedata.ini"))
    values = [cp.get(s, k, fallback="0") for s, k in KEPT]
    in_play = cp.has_section("cardinplay")
    history = os.path.join(folder, "cardhistory.txt")
    text = open(history).read() if os.path.exists(history) else ""
    return values, text, in_play


def restart(binary, seed, folder):
    game = Game(binary, seed, folder)
    game.send("wait 3")  # the title: a level-up the avatar makes
    game.quit()


def find_card(first_seed):
    """A session whose first card, marked on its first and last balls, wins,
    opens its bonus round and has a round that pays."""
    for session in range(first_seed, first_seed + 100000):
        seed = draw_key(card_seed(session, 1), 1)
        drawn = balls(seed, 0)
        marks = sorted([drawn[0], drawn[19], next(k for k in range(1, 81) if k not in drawn)])
        paying = [p for p in range(1, 13) if len(set(marks) & set(balls(seed, p))) >= WINS_FROM]
        if paying and paying[-1] < 12:
            return session, marks
    raise RuntimeError("no such session")


PHASES = [("mid-draw", ["until marked >= 10"]),
          ("after the 20th ball", ["until marked == 20"]),
          ("start doors", ["until count BonusActivatedLeft == 1"])]
PHASES += [("bonus play %d" % p, ["until bonusauto == 1", "until spins == %d" % (p - 1),
                                  "until marked >= 8"]) for p in range(1, 13)]
PHASES += [("win doors", ["until count BonusWinLeft == 1", "wait 10f"])]


def phases(binary, first_seed, work):
    session, marks = find_card(first_seed)
    reference = os.path.join(work, "reference")
    os.makedirs(reference)
    game = Game(binary, session, reference)
    set_up(game, marks)
    game.send("press StartRoll", "until ispicking == 0 timeout 120", "wait 3")
    game.quit()
    restart(binary, session, reference)
    expected = kept(reference)
    failures, stops = 0, {}
    for name, lines in PHASES:
        for how in ("quit", "sigterm", "sigkill"):
            folder = os.path.join(work, "%s-%s" % (name.replace(" ", "-"), how))
            os.makedirs(folder)
            game = Game(binary, session, folder)
            set_up(game, marks)
            game.send("press StartRoll", *lines)
            stopped = game.stop(how)
            before = kept(folder)
            restart(binary, session, folder)
            got = kept(folder)
            equal = stopped and before[2] and got == expected
            stops.setdefault(name, []).append(equal)
            if not equal:
                failures += 1
                print("FAILED: %s by %s (record left: %s)\n  expected %s\n  got      %s" %
                      (name, how, before[2], expected[0], got[0]))
                if got[1] != expected[1]:
                    print("  the histories differ")
    for name, results in stops.items():
        print("%-20s %d stops, %d as uninterrupted" % (name, len(results), sum(results)))
    total = sum(len(r) for r in stops.values())
    print("stops: %d in %d phases, %d as uninterrupted" % (total, len(stops), total - failures))
    return failures == 0


def hypergeometric(hits):
    return math.comb(SPOTS, hits) * math.comb(80 - SPOTS, 20 - hits) / math.comb(80, 20)


def exact_return():
    """Mean and standard deviation of one card's return per coin, bonus round
    included (12 plays, each paying twice the table, after a win on the last ball)."""
    mean = sum(hypergeometric(h) * PAYS[h] for h in range(SPOTS + 1))
    var = sum(hypergeometric(h) * PAYS[h] ** 2 for h in range(SPOTS + 1)) - mean ** 2
    bonus_mean, bonus_square = 24 * mean, 48 * var + (24 * mean) ** 2
    first = second = 0.0
    for h in range(SPOTS + 1):
        opens = h / 20 if PAYS[h] else 0
        first += hypergeometric(h) * (PAYS[h] + opens * bonus_mean)
        second += hypergeometric(h) * (PAYS[h] ** 2 + 2 * PAYS[h] * opens * bonus_mean +
                                        opens * bonus_square)
    return first, math.sqrt(second - first ** 2)


def loss_certain(hits, marked):
    return hits + min(20 - marked, SPOTS - hits) < WINS_FROM


def cheater(binary, cards, seed, work):
    folder = os.path.join(work, "cheater")
    os.makedirs(folder)
    marks = [1, 2, 3]
    quits = 0
    game = Game(binary, seed, folder)
    set_up(game, marks, speed=3)
    for _ in range(cards):
        game.send("until ispicking == 0", "press StartRoll")
        for ball in range(1, 21):
            game.send("until marked >= %d" % ball)
            if loss_certain(int(game.value("hit")), ball):
                game.stop("quit")
                quits += 1
                game = Game(binary, seed, folder)
                set_up(game, marks, speed=3)
                break
    game.send("until ispicking == 0 timeout 120")
    game.quit()
    restart(binary, seed, folder)
    cp = configparser.ConfigParser()
    cp.read(os.path.join(folder, "savedata.ini"))
    played = cp.getint("fakemoney", "wins") + cp.getint("fakemoney", "losses")
    overall = cp.getfloat("fakemoney", "overall")
    staked = played * 0.01
    got = 1 + overall / staked
    mean, sd = exact_return()
    band = 4 * sd / math.sqrt(played)
    within = abs(got - mean) <= band and played == cards and not cp.has_section("cardinplay")
    print("cheater: %d cards, %d quits when a loss was certain; return %.4f against the exact "
          "%.4f, band +-%.4f (4 sd of %d cards): %s" %
          (played, quits, got, mean, band, played, "within" if within else "OUTSIDE"))
    return within


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--phases", action="store_true")
    parser.add_argument("--cheater", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="keno-stop-", dir="/dev/shm" if os.access("/dev/shm", os.W_OK) else None)
    ok = True
    try:
        if args.phases:
            ok = phases(args.binary, args.seed, work) and ok
        if args.cheater:
            ok = cheater(args.binary, args.cheater, args.seed, work) and ok
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    print("stop test: " + ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
