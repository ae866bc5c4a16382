#!/usr/bin/env python3
"""The draw anyone can verify, checked from outside the game.

    verify_test.py KENO_BINARY KENO_VERIFY_BINARY [--cards N]

The real game plays N cards (1000) headless with a word the player set on the
"IS IT FAIR?" page, its seeds from the operating system, and is restarted half
way. Then:
- the commitment the game screen showed before a card was marked is the
  SHA-256 of the seed that card's record reveals, across the restart too;
- docs/verify_draw.py, with nothing but hashlib and hmac, recomputes every ball
  of every card and bonus play and agrees with the file;
- keno-verify passes the history, and fails, naming the card, on one ball or
  one seed changed, a seed swapped with its own commitment, a word changed and
  a commitment stripped.
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "docs", "verify_draw.py")
WORD_KEYS = "press WordKey11\npress WordKey5\npress WordKey14\npress WordKey15\npress WordKey34"  # KENO7


def play(binary, folder, script):
    done = subprocess.run([binary, "--headless", "--save-dir", folder, "--script", "-"],
                          input=script, capture_output=True, text=True, timeout=900)
    if done.returncode != 0:
        raise RuntimeError("the game failed: " + done.stderr)
    return done.stdout


def cards_script(cards):
    """Automatic cards of one coin of 1 cent until `cards` more are charged,
    then the commitment the screen shows for the next."""
    return ("set unlockautoroll 1\nset unlocknoads 1\nset unlockrandombonuses 1\nset speedpick 3\n"
            "press Play\nuntil screen == ClassicRoom timeout 10\npress BetOne\n"
            "drag 3 4 5 14 25 36 47 58\npress AutoRollButton\n"
            "until sessionwagered >= %.3f timeout 20000\n" % ((cards - 0.5) * 0.01) +
            "press AutoRollButton\nuntil ispicking == 0 timeout 600\nuntil bonusauto == 0 timeout 600\n"
            "wait 3\ntexts\nquit\n")


def shown_commitment(texts):
    card = re.search(r"CARD (\d+) SEED'S SHA-256", texts)
    digits = re.search(r"\b([0-9A-F]{12})\.\.\.", texts)
    if not card or not digits:
        raise RuntimeError("the game screen shows no commitment:\n" + texts)
    return int(card.group(1)), digits.group(1).lower()


def fields(line):
    """The words of a history line, without its check."""
    return line.rsplit(" *", 1)[0].split()


def checked(words):
    """A line as the game writes it: its words, then the FNV-1a check of them, so
    that an edit reaches the draw's checks and not only the line's own."""
    content = " ".join(words)
    h = 2166136261
    for byte in content.encode():
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return "%s *%08x\n" % (content, h)


def card_lines(history):
    return {int(fields(l)[1]): fields(l) for l in history.splitlines() if l.startswith("c ")}


def run(*command):
    done = subprocess.run(list(command), capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout + done.stderr


def tampered(folder, work, name, change):
    """A copy of the save folder whose history has one line changed."""
    copy = os.path.join(work, name)
    shutil.copytree(folder, copy)
    path = os.path.join(copy, "cardhistory.txt")
    lines = open(path).read().splitlines(keepends=True)
    lines = change(lines)
    open(path, "w").write("".join(lines))
    return copy


def line_of_card(lines, card):
    return next(i for i, l in enumerate(lines) if l.startswith("c ") and fields(l)[1] == str(card))


def edit_card(card, edit):
    def change(lines):
        i = line_of_card(lines, card)
        w = fields(lines[i])
        edit(w)
        lines[i] = checked(w)
        return lines
    return change


def another_ball(w):
    """Ball 5 replaced by a number not drawn, a mark for a mark and an unmarked
    number for an unmarked one: the hits, and so the pay, stay as they were, and
    only the draw itself can give the change away."""
    drawn = [w[8][i:i + 2] for i in range(0, 40, 2)]
    marks = {w[7][i:i + 2] for i in range(0, len(w[7]), 2)}
    hit = drawn[4] in marks
    drawn[4] = next("%02d" % n for n in range(1, 81)
                    if "%02d" % n not in drawn and ("%02d" % n in marks) == hit)
    w[8] = "".join(drawn)


def flip_seed_digit(w):
    w[9] = w[9][:10] + ("0" if w[9][10] != "0" else "1") + w[9][11:]


def own_seed(w):
    w[9] = "ab" * 32
    w[10] = hashlib.sha256(bytes.fromhex(w[9])).hexdigest()


def other_word(w):
    w[11] = "KENO8"


def no_commitment(w):
    del w[10:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("keno")
    parser.add_argument("keno_verify")
    parser.add_argument("--cards", type=int, default=1000)
    args = parser.parse_args()
    ok = True

    def check(what, good):
        nonlocal ok
        print("%s: %s" % ("ok" if good else "FAILED", what))
        ok = ok and good

    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "save")
        os.makedirs(folder)
        half = args.cards // 2
        word = ("press StatsButton\nuntil screen == StatsRoom timeout 10\npress StatsTab4\n"
                "press DrawWordButton\n" + WORD_KEYS + "\npress DrawWordButton\n"
                "press StatsBackButton\nuntil screen == GameStart timeout 10\n")
        before = shown_commitment(play(args.keno, folder, word + cards_script(half)))
        after = shown_commitment(play(args.keno, folder, cards_script(args.cards - half)))
        history = open(os.path.join(folder, "cardhistory.txt")).read()
        cards = card_lines(history)
        for card, digits in (before, after):
            if card in cards:
                w = cards[card]
                check("card %d: the screen's commitment %s... before it was marked is its seed's "
                      "SHA-256" % (card, digits),
                      w[10].startswith(digits) and hashlib.sha256(bytes.fromhex(w[9])).hexdigest() == w[10])
        check("at least %d cards, each with the word KENO7" % args.cards,
              len(cards) >= args.cards and all(w[11] == "KENO7" for w in cards.values()))
        bonus_plays = sum(1 for l in history.splitlines() if l.startswith("b "))

        status, out = run(sys.executable, SCRIPT, os.path.join(folder, "cardhistory.txt"))
        computed = [line for line in out.splitlines() if line.startswith("card ")]
        recorded = []
        for l in history.splitlines():
            w = fields(l)
            if w[0] in ("c", "b"):
                recorded.append(" ".join(str(int(w[8 if w[0] == "c" else 3][i:i + 2]))
                                         for i in range(0, 40, 2)))
        check("the documented script recomputes every ball of %d cards and %d bonus plays" %
              (len(cards), bonus_plays),
              status == 0 and [c.split(": ")[1] for c in computed] == recorded)

        status, out = run(args.keno_verify, folder)
        check("keno-verify passes the history: " + out.strip(),
              status == 0 and ("all %d cards" % len(cards)) in out)

        card = sorted(cards)[len(cards) // 2]
        for name, edit, says in [
                ("one ball changed", another_ball, "card %d: ball 5 is" % card),
                ("one seed digit changed", flip_seed_digit,
                 "card %d: its commitment is not the SHA-256 of its seed" % card),
                ("a seed of its own with its own commitment", own_seed, "card %d: ball " % card),
                ("the word changed", other_word, "card %d: ball " % card),
                ("the commitment stripped", no_commitment,
                 "card %d: it has no commitment, yet a card before it has one" % card)]:
            copy = tampered(folder, work, name.replace(" ", "-"), edit_card(card, edit))
            status, out = run(args.keno_verify, copy)
            script_status, _ = run(sys.executable, SCRIPT, os.path.join(copy, "cardhistory.txt"))
            check("%s: keno-verify fails naming it (%s)" % (name, out.strip()),
                  status == 1 and says in out)
            if name != "the commitment stripped":  # the script passes over earlier versions' cards
                check("%s: the documented script fails too" % name, script_status == 1)
    print("verify_test: %s" % ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
