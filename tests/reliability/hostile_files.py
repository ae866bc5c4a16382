#!/usr/bin/env python3
"""Starts the real game on save folders that hold something hostile or broken
and checks, byte for byte, that neither the save folder nor anything outside
it changed in a way it must not, and that the game said what it did.

    hostile_files.py KENO_BINARY [--keep]

Each case plants its obstacle, takes a picture of the save folder and of a
folder beside it (every entry's type, a link's target, a file's bytes, never
following a link), runs the game headless on a script that plays one card,
and compares. Cases that need permissions to bind run the game as the user
"nobody" when this runs as root.

Exit status 0 when every case held, 1 otherwise.
"""

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

SAVE = "savedata.ini"
HISTORY = "cardhistory.txt"
NOBODY = 65534
PLAYED = ("[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=3\nshowcredits=1\nfirstlaunch=1\n"
          "[achievements]\nlevel=250\nlevelhealth=12.5\n"
          "[fakemoney]\ncredit=987654.32\noverall=-1234.5\nwins=40\nlosses=60\n").encode()
ONE_CARD = ("press Play\nuntil screen == ClassicRoom timeout 5\npress BetMax\n"
            "drag 1 2 3 4 5 6 7 8 9 10\npress StartRoll\nuntil ispicking == 1 timeout 5\n"
            "until ispicking == 0 timeout 120\nprint credit wins losses\nquit\n")
TITLE_TEXTS = "texts\nquit\n"
# Exit codes of the game (app/exit_codes.h).
DONE, FOLDER_IN_USE, FILE_UNUSABLE, NOT_SAVED = 0, 4, 5, 6
TIME_LIMIT = 60


class Failure(Exception):
    pass


def picture(folder):
    """{relative path: (kind, detail)} of everything under `folder`, links unfollowed."""
    seen = {}
    for root, dirs, files in os.walk(folder, followlinks=False):
        for name in dirs + files:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder)
            info = os.lstat(path)
            if os.path.islink(path):
                seen[rel] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                seen[rel] = ("folder", oct(info.st_mode))
            elif os.path.isfile(path):
                with open(path, "rb") as f:
                    seen[rel] = ("file", f.read())
            else:
                seen[rel] = ("special", oct(info.st_mode))
    return seen


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


class Case:
    def __init__(self, work, binary, name):
        self.name = name
        self.binary = binary
        self.root = os.path.join(work, name)
        self.save = os.path.join(self.root, "save")
        self.outside = os.path.join(self.root, "outside")
        os.makedirs(self.save)
        os.makedirs(self.outside)
        for i in range(2):
            with open(os.path.join(self.outside, "precious%d.txt" % i), "wb") as f:
                f.write(b"not the game's: %d\n" % i)

    @property
    def file(self):
        return os.path.join(self.save, SAVE)

    def write(self, content, name=SAVE):
        with open(os.path.join(self.save, name), "wb") as f:
            f.write(content)

    def hand_to_nobody(self):
        """Makes the case's folders nobody's, for a run that drops root."""
        if os.geteuid() != 0:
            return None
        for root, dirs, files in os.walk(self.root):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.lchown(name, NOBODY, NOBODY)
        os.chmod(os.path.dirname(self.root), 0o755)
        return as_nobody

    def run(self, script, as_user=None, memory_limit=None, stdin=None):
        def before_exec():
            if memory_limit:
                resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))
            if as_user:
                as_user()
        script_file = os.path.join(self.root, "script.txt")
        with open(script_file, "w") as f:
            f.write(script)
        os.chmod(script_file, 0o644)
        began = time.monotonic()
        done = subprocess.run([self.binary, "--headless", "--seed", "7", "--save-dir", self.save,
                               "--script", script_file], capture_output=True, text=True,
                              timeout=TIME_LIMIT, preexec_fn=before_exec,
                              stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout, done.stderr, time.monotonic() - began


def expect(ok, why):
    if not ok:
        raise Failure(why)


def expect_refused(case, why_words, as_user=None, memory_limit=None):
    """The game will not start, says why, and leaves everything as it was."""
    save_before, outside_before = picture(case.save), picture(case.outside)
    code, out, err, took = case.run(ONE_CARD, as_user, memory_limit)
    expect(code == FILE_UNUSABLE, "exit code %d, not %d: %s" % (code, FILE_UNUSABLE, err.strip()))
    expect(case.file in err and why_words in err, "the message does not say why: " + err.strip())
    expect(picture(case.save) == save_before, "the save folder changed")
    expect(picture(case.outside) == outside_before, "a file outside the folder changed")
    return took


def unreadable_file(case):
    case.write(PLAYED)
    os.chmod(case.file, 0)
    expect_refused(case, "Permission denied", as_user=case.hand_to_nobody())


def link_loop(case):
    os.symlink(SAVE, case.file)
    expect_refused(case, "symbolic links")


def fifo(case):
    os.mkfifo(case.file)
    took = expect_refused(case, "not a regular file")
    expect(took < 10, "start-up waited %.1f s on the FIFO" % took)


def endless_device(case):
    os.symlink("/dev/zero", case.file)
    expect_refused(case, "not a regular file")


def folder_in_its_place(case):
    os.mkdir(case.file)
    expect_refused(case, "folder")


def oversized(case):
    # A valid save after 10 MB of blank lines, with memory as tight as a phone's.
    case.write(b"\n" * (10 << 20) + PLAYED)
    expect_refused(case, "larger than any save file", memory_limit=1_000_000 * 1024)


def junk(case):
    case.write(b"junk line\n" * (1 << 20))
    expect_refused(case, "larger than any save file")


def links_at_temporary_names(case):
    """Links planted where temporary files go, the save's and the card
    history's, are never written through."""
    case.write(PLAYED)
    for i, name in enumerate([SAVE + ".tmp", SAVE + ".tmp.AAAAAA", HISTORY + ".tmp.AAAAAA"]):
        os.symlink(os.path.join(case.outside, "precious%d.txt" % i),
                   os.path.join(case.save, name))
    outside_before = picture(case.outside)
    code, out, err, _ = case.run(ONE_CARD)
    expect(code == DONE, "exit code %d: %s" % (code, err.strip()))
    expect(picture(case.outside) == outside_before, "a file outside the folder changed")
    after = picture(case.save)
    expect(sorted(after) == [HISTORY, SAVE], "left in the folder: %s" % sorted(after))
    expect(after[SAVE][0] == "file", "the save is no longer a file")
    expect(after[HISTORY][0] == "file", "the card history is not a file")
    content = after[SAVE][1].decode()
    expect("wins=40" not in content or "losses=60" not in content, "the card was not saved")


def absurd_values(case):
    case.write(b"[prefs]\nfirstlaunch=1\n[achievements]\nlevel=5000\nlevelhealth=-1e300\n"
               b"[fakemoney]\ncredit=-1e12\nwins=-3\nlosses=-1e18\n")
    code, out, err, _ = case.run(TITLE_TEXTS)
    expect(code == DONE, "exit code %d: %s" % (code, err.strip()))
    texts = out.splitlines()
    expect("0%" in texts, "the level gauge does not read 0%%: %r" % texts)
    expect(all(len(t) < 60 and t.isprintable() for t in texts), "a read-out is not sane: %r" % texts)
    with open(case.file) as f:
        content = f.read()
    for repaired in ["level=1000", "levelhealth=0", "credit=0", "wins=0", "losses=0"]:
        expect(repaired + "\n" in content, repaired + " was not written back:\n" + content)


def saves_that_keep_failing(case):
    """A folder the game may not write: it plays, tries once more at exit, names
    what was not kept, and exits non-zero, the file as it was."""
    case.write(PLAYED)
    user = case.hand_to_nobody()
    os.chmod(case.save, 0o555)
    before = picture(case.save)
    code, out, err, _ = case.run(ONE_CARD, as_user=user)
    os.chmod(case.save, 0o755)
    expect(code == NOT_SAVED, "exit code %d, not %d: %s" % (code, NOT_SAVED, err.strip()))
    expect("was not kept" in err and "credit" in err, "not said what was lost: " + err.strip())
    expect(picture(case.save) == before, "the save folder changed")


def two_copies(case):
    """A second game on a folder in use exits at once, leaving the file alone."""
    case.write(PLAYED)
    first = subprocess.Popen([case.binary, "--headless", "--seed", "7", "--save-dir", case.save,
                              "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    try:
        first.stdin.write("print credit\n")
        first.stdin.flush()
        expect(first.stdout.readline().startswith("credit "), "the first game did not start")
        before = picture(case.save)
        code, out, err, took = case.run(ONE_CARD)
        expect(code == FOLDER_IN_USE, "the second copy exited %d: %s" % (code, err.strip()))
        expect("in use by another running game" in err, "the message: " + err.strip())
        expect(picture(case.save) == before, "the second copy changed the folder")
        first.stdin.write(ONE_CARD)
        first.stdin.close()
        expect(first.wait(timeout=TIME_LIMIT) == DONE, "the first game failed: " + first.stderr.read())
    finally:
        if first.poll() is None:
            first.kill()
            first.wait()
    with open(case.file) as f:
        content = f.read()
    expect("credit=987654.32\n" not in content, "the first game's card was not saved")


def history_lines(records):
    """A card history of today's form: each line with its check."""
    def checked(content):
        h = 2166136261
        for byte in content.encode():
            h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
        return "%s *%08x\n" % (content, h)
    return "keno card history 2\n" + checked("t 0 0 0 0 0") + "".join(checked(r) for r in records)


DRAWS = "4142434445464748495051525354555657585960"
GOOD_CARD = "c 1 1 5 0 4999.95 0 010203 " + DRAWS + " -"
# Three spots, no hits, yet 40000 coins: no draw pays that.
IMPOSSIBLE_PAY = "c 2 1 5 40000 4999.95 0 010203 " + DRAWS + " -"


def implausible_history_record(case):
    """A record no draw can give is set aside, the rest of the history kept,
    and the card played is added after it."""
    case.write(PLAYED)
    case.write(history_lines([GOOD_CARD, IMPOSSIBLE_PAY]).encode(), HISTORY)
    code, out, err, _ = case.run(ONE_CARD)
    expect(code == DONE, "exit code %d: %s" % (code, err.strip()))
    after = picture(case.save)
    expect(after.get(HISTORY + ".damaged", ("",))[0] == "file", "nothing set aside: %s" % sorted(after))
    expect(IMPOSSIBLE_PAY.encode() in after[HISTORY + ".damaged"][1], "the record set aside is not it")
    kept = after[HISTORY][1].decode()
    expect(GOOD_CARD in kept and IMPOSSIBLE_PAY not in kept, "the history kept:\n" + kept)
    expect(kept.count("\nc ") == 2, "the card played was not added:\n" + kept)
    expect("set aside" in err, "not said: " + err.strip())


def second_damaged_history(case):
    """A second damaged history never replaces the first copy, and a folder
    at a copy's name is never written into."""
    case.write(PLAYED)
    first = b"not a card history at all\n"
    case.write(first, HISTORY + ".damaged")
    os.mkdir(os.path.join(case.save, HISTORY + ".damaged.2"))
    second = b"keno card history 9\nsomething else\n"
    case.write(second, HISTORY)
    code, out, err, _ = case.run(ONE_CARD)
    expect(code == DONE, "exit code %d: %s" % (code, err.strip()))
    after = picture(case.save)
    expect(after[HISTORY + ".damaged"] == ("file", first), "the first copy was replaced")
    expect(after[HISTORY + ".damaged.2"][0] == "folder" and not os.listdir(
        os.path.join(case.save, HISTORY + ".damaged.2")), "the folder was written into")
    expect(after.get(HISTORY + ".damaged.3") == ("file", second), "the second is not kept apart")
    expect(HISTORY + ".damaged.3" in err, "the message does not name the copy: " + err.strip())
    expect(after[HISTORY][1].decode().count("\nc ") == 1, "the new history lacks the card")


CASES = [unreadable_file, link_loop, fifo, endless_device, folder_in_its_place, oversized, junk,
         links_at_temporary_names, absurd_values, saves_that_keep_failing, two_copies,
         implausible_history_record, second_damaged_history]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--keep", action="store_true", help="keep the folders afterwards")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    work = tempfile.mkdtemp(prefix="keno-hostile-")
    os.chmod(work, 0o755)
    failures = []
    try:
        for case in CASES:
            try:
                case(Case(work, binary, case.__name__))
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures.append(case.__name__)
                print("hostile files: %s FAILED: %s" % (case.__name__, failure))
    finally:
        if args.keep:
            print("hostile files: folders kept in " + work)
        else:
            subprocess.run(["chmod", "-R", "u+rwx", work], check=False)
            shutil.rmtree(work, ignore_errors=True)
    print("hostile files: %d cases, %d failed%s" % (
        len(CASES), len(failures),
        "" if failures else "; each left the save and everything outside its folder as it must"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
