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

The art cache's cases run the game in a window on SDL's offscreen display,
its cache in a folder of the case's own: a first run fills the cache and
photographs the title, the obstacle is planted in the cache, and a second run
must photograph the same title, within the time limit, writing nothing outside.

Exit status 0 when every case held, 1 otherwise.
"""

import argparse
import os
import signal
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
          "[fakemoney]\ncredit=987654.32\noverall=-1234.5\nwins=40\nlosses=60\n"
          # The first card's seed as session 7 fixes it, so that a start writes nothing.
          "[nextcard]\ncard=1\nseed=b144417dcb3493ad4e88b2c2eb7b5b400c31dadcd75d03749006e1d17e9a9e38\n"
          ).encode()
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
            try:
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
            except FileNotFoundError:
                pass  # a running game's temporary file, renamed away meanwhile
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

    @property
    def art(self):
        return os.path.join(self.root, "cache", "keno", "art")

    def window_env(self):
        return dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                    XDG_CACHE_HOME=os.path.join(self.root, "cache"))

    def title_photo(self, name, preexec_fn=None):
        """Runs the game in a window to the title and back; its picture of the title."""
        shot = os.path.join(self.root, name + ".png")
        done = subprocess.run([self.binary, "--seed", "7", "--save-dir", self.save, "--script", "-"],
                              input="screenshot %s\nquit\n" % shot, capture_output=True, text=True,
                              timeout=TIME_LIMIT, env=self.window_env(), preexec_fn=preexec_fn)
        expect(done.returncode == DONE, "the window run exited %d: %s" % (done.returncode,
                                                                           done.stderr.strip()))
        with open(shot, "rb") as f:
            return f.read()

    def entries(self):
        return sorted(n for n in os.listdir(self.art) if n.endswith(".art"))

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


def saved_values(content):
    """{key: value} of a savedata.ini's text, the first of each key."""
    values = {}
    for line in content.splitlines():
        key, equals, value = line.partition("=")
        if equals and key not in values:
            values[key.strip()] = value.strip()
    return values


def cr_line_endings(case):
    """A save written with CR-only line ends plays on from its own values."""
    case.write(PLAYED.replace(b"\n", b"\r"))
    code, out, err, _ = case.run(ONE_CARD)
    expect(code == DONE, "exit code %d: %s" % (code, err.strip()))
    expect(sorted(picture(case.save)) == [HISTORY, SAVE], "left in the folder: %s" %
           sorted(picture(case.save)))
    with open(case.file) as f:
        saved = saved_values(f.read())
    expect(saved.get("level") == "250", "the level is now %s" % saved.get("level"))
    expect(int(saved["wins"]) + int(saved["losses"]) == 101, "the card was not counted")
    expect(abs(float(saved["credit"]) - float(saved["overall"]) - (987654.32 + 1234.5)) < 1e-6,
           "money was made or lost: %s" % saved)


NOT_A_NUMBER = PLAYED.replace(b"credit=987654.32", b"credit=4,321.25")
KEPT = SAVE + ".damaged"


def unreadable_value(case):
    """A value that does not read: the file as it was is kept, under a name no
    older copy nor a folder holds, before anything is written; the title says
    so; the level and the rest play on."""
    case.write(NOT_A_NUMBER)
    case.write(b"an older copy\n", KEPT)
    os.mkdir(os.path.join(case.save, KEPT + ".2"))
    case.write(b"inside a folder\n", os.path.join(KEPT + ".2", "note"))
    before = picture(case.save)
    code, out, err, _ = case.run(TITLE_TEXTS)
    expect(code == DONE, "exit code %d: %s" % (code, err.strip()))
    after = picture(case.save)
    for name in [KEPT, KEPT + ".2", os.path.join(KEPT + ".2", "note")]:
        expect(after.get(name) == before[name], name + " was changed")
    expect(after.get(KEPT + ".3") == ("file", NOT_A_NUMBER), "no copy as it was in " + KEPT + ".3")
    notice = "SAVED VALUES COULD NOT BE READ: THE FILE IS KEPT AS " + KEPT + ".3"
    expect(notice in out.splitlines(), "the title does not say so: %r" % out.splitlines())
    expect("CURRENT LEVEL: 250" in out.splitlines(), "the level was not kept")
    expect(err.count("cannot be read (credit)") == 1, "stderr does not say it once: " + err)
    code, out, err, _ = case.run(ONE_CARD)
    expect(code == DONE, "the next start exited %d: %s" % (code, err.strip()))
    copies = [name for name in picture(case.save) if name.startswith(KEPT)]
    expect(sorted(copies) == sorted(n for n in after if n.startswith(KEPT)),
           "a copy was kept of a file read as written: %s" % sorted(copies))
    with open(case.file) as f:
        saved = saved_values(f.read())
    expect(saved.get("level") == "250" and int(saved["wins"]) + int(saved["losses"]) == 101,
           "the progress after the copy: %s" % saved)


def unreadable_value_and_no_copy(case):
    """No copy can be kept where the folder may not be written: the game does
    not start, and the file stays as it was."""
    case.write(NOT_A_NUMBER)
    user = case.hand_to_nobody()
    os.chmod(case.save, 0o555)
    try:
        expect_refused(case, "no copy of it could be kept", as_user=user)
    finally:
        os.chmod(case.save, 0o755)


class Playing:
    """The game on a script fed line by line, so that the test acts between lines."""

    def __init__(self, case):
        self.game = subprocess.Popen([case.binary, "--headless", "--seed", "7", "--save-dir",
                                      case.save, "--script", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def do(self, script):
        """Runs `script`, then waits until the game has got through it."""
        self.game.stdin.write(script + "print credit\n")
        self.game.stdin.flush()
        for line in iter(self.game.stdout.readline, ""):
            if line.startswith("credit "):
                return
        raise Failure("the game ended early: " + self.game.stderr.read())

    def quit(self):
        self.game.stdin.write("quit\n")
        self.game.stdin.close()
        code = self.game.wait(timeout=TIME_LIMIT)
        return code, self.game.stderr.read()

    def kill(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()


START_A_CARD = ("press Play\nuntil screen == ClassicRoom timeout 5\npress BetMax\n"
                "drag 1 2 3 4 5 6 7 8 9 10\npress StartRoll\nuntil ispicking == 1 timeout 5\n")
NEXT_CARD = "press StartRoll\nuntil ispicking == 1 timeout 5\n"
END_THE_CARD = "until ispicking == 0 timeout 120\n"


def wait_for(condition, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


def settled_picture(folder):
    """The folder's picture once the game's writers have gone quiet in it."""
    last = picture(folder)
    for _ in range(50):
        time.sleep(0.1)
        now = picture(folder)
        if now == last and not any(".tmp" in name for name in now):
            return now
        last = now
    raise Failure("the folder never settled")


def changed(before, after):
    return sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))


def folder_removed_mid_card(case):
    """The folder is removed while a card is in play: the game makes it again
    under its lock, so a second copy is refused and never sees the card."""
    case.write(PLAYED)
    first = Playing(case)
    try:
        first.do(START_A_CARD)
        shutil.rmtree(case.save)
        first.do(END_THE_CARD + NEXT_CARD)  # the settlement and the next charge
        expect(wait_for(lambda: os.path.isfile(case.file) and
                        b"[cardinplay]" in picture(case.save)[SAVE][1]),
               "the charged card never reached the folder made again")
        before = settled_picture(case.save)
        code, out, err, _ = case.run(ONE_CARD)
        expect(code == FOLDER_IN_USE, "the second copy exited %d: %s" % (code, err.strip()))
        after = picture(case.save)
        expect(after == before, "the second copy changed the folder: %s" % changed(before, after))
        first.do(END_THE_CARD)
        code, err = first.quit()
        expect(code == DONE, "the first game exited %d: %s" % (code, err.strip()))
    finally:
        first.kill()
    with open(case.file) as f:
        saved = saved_values(f.read())
    expect(saved.get("level") == "250" and int(saved["wins"]) + int(saved["losses"]) == 102,
           "both cards are not in the save: %s" % saved)
    expect(abs(float(saved["credit"]) - float(saved["overall"]) - (987654.32 + 1234.5)) < 1e-6,
           "money was made or lost: %s" % saved)
    expect("wager" not in saved, "a card is still open")


def folder_taken_by_a_second_copy(case):
    """The folder is removed and a second copy starts on a new one before the
    first saves again: the first never writes into it, stops saving and says so."""
    case.write(PLAYED)
    first = Playing(case)
    second = None
    try:
        first.do("")
        shutil.rmtree(case.save)
        second = Playing(case)
        second.do("")
        before = settled_picture(case.save)
        first.do(START_A_CARD + END_THE_CARD)
        code, err = first.quit()
        expect(code == NOT_SAVED, "the first game exited %d, not %d: %s" % (code, NOT_SAVED, err))
        expect("another running game" in err and "was not kept" in err, "not said: " + err.strip())
        after = picture(case.save)
        expect(after == before, "the first game wrote into the second one's folder: %s" %
               changed(before, after))
        second.do(START_A_CARD + END_THE_CARD)
        code, err = second.quit()
        expect(code == DONE, "the second game exited %d: %s" % (code, err.strip()))
    finally:
        first.kill()
        if second:
            second.kill()
    with open(case.file) as f:
        saved = saved_values(f.read())
    expect(saved.get("level") != "250" and
           int(saved.get("wins", 0)) + int(saved.get("losses", 0)) == 1,
           "the second game's save holds the first one's: %s" % saved)
def filled_art_cache(case):
    """The cache as a first run leaves it, and that run's title."""
    title = case.title_photo("first")
    expect(case.entries(), "the first run cached no art")
    return title


def art_fifo_entries(case):
    """A FIFO at every entry's name: a start never waits on one. A script draws
    the title as before within the time limit, and a player's game, given
    SIGTERM, ends as it always does."""
    title = filled_art_cache(case)
    names = case.entries()

    def plant_fifos():
        for name in names:
            path = os.path.join(case.art, name)
            if os.path.lexists(path):
                os.unlink(path)
            os.mkfifo(path)
    plant_fifos()
    outside = picture(case.outside)
    expect(case.title_photo("second") == title, "the title is drawn differently")
    expect(any(os.path.isfile(os.path.join(case.art, n)) for n in names),
           "no entry was made again in a FIFO's place")
    plant_fifos()
    game = subprocess.Popen([case.binary, "--seed", "7", "--save-dir", case.save],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=case.window_env())
    try:
        time.sleep(3)  # the title is up, its art read or made
        game.send_signal(signal.SIGTERM)
        try:
            code = game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure("SIGTERM did not end the game in 5 s")
        expect(code == DONE, "SIGTERM ended the game with %d" % code)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    expect(picture(case.outside) == outside, "a file outside the cache changed")


def art_edited_headers(case):
    """Every entry's header says it is opaque when it is not, and the other way
    round, its pixels untouched: each drawn is made again, never drawn black."""
    title = filled_art_cache(case)
    originals, edited = {}, {}
    for name in case.entries():
        with open(os.path.join(case.art, name), "rb") as f:
            originals[name] = f.read()
        data = bytearray(originals[name])
        data[32] ^= 1  # the opaque flag
        edited[name] = bytes(data)
        with open(os.path.join(case.art, name), "wb") as f:
            f.write(edited[name])
    outside = picture(case.outside)
    expect(case.title_photo("second") == title, "the title is drawn differently")
    after = picture(case.art)
    restored = [n for n in originals if after.get(n) == ("file", originals[n])]
    expect(restored, "no edited entry was made again")
    for name in originals:
        expect(after.get(name) in (("file", originals[name]), ("file", edited[name])),
               "%s is neither the edited entry nor the one made again" % name)
    expect(picture(case.outside) == outside, "a file outside the cache changed")


def art_planted_links(case):
    """Links to outside files at every entry's name, at names of the temporary
    pattern and at the names older versions wrote through (the entry, the
    process id, a count): nothing outside is written, the links at temporary
    names go, and the title is drawn as before."""
    title = filled_art_cache(case)
    names = case.entries()
    targets = [os.path.join(case.outside, "precious%d.txt" % i) for i in range(2)]
    for i, name in enumerate(names):
        os.unlink(os.path.join(case.art, name))
        os.symlink(targets[i % 2], os.path.join(case.art, name))
        os.symlink(targets[i % 2], os.path.join(case.art, name + ".tmp.AAAAAA"))

    def plant_for_this_process():
        for i, name in enumerate(names):
            for n in range(8):
                os.symlink(targets[i % 2],
                           os.path.join(case.art, "%s.tmp%d-%d" % (name, os.getpid(), n)))
    outside = picture(case.outside)
    expect(case.title_photo("second", plant_for_this_process) == title,
           "the title is drawn differently")
    expect(picture(case.outside) == outside, "a file outside the cache changed")
    left = [n for n in os.listdir(case.art) if ".tmp" in n]
    expect(not left, "links at temporary names were left: %s" % left[:3])
    expect(any(not os.path.islink(os.path.join(case.art, n)) for n in names),
           "no entry was made again in a link's place")


def art_leftover_temporaries(case):
    """What writes killed half-way leave (a 1 MiB temporary, one of an older
    version's naming, a link) is gone after the next start; entries stay."""
    filled_art_cache(case)
    name = case.entries()[0]
    with open(os.path.join(case.art, name + ".tmp.q7Zk2W"), "wb") as f:
        f.write(b"x" * (1 << 20))
    with open(os.path.join(case.art, name + ".tmp4242-0"), "wb") as f:
        f.write(b"older")
    os.symlink(os.path.join(case.outside, "precious0.txt"),
               os.path.join(case.art, name + ".tmp.Link00"))
    outside = picture(case.outside)
    with open(os.path.join(case.art, name), "rb") as f:
        entry = f.read()
    case.title_photo("second")
    left = [n for n in os.listdir(case.art) if ".tmp" in n]
    expect(not left, "left in the cache: %s" % left)
    with open(os.path.join(case.art, name), "rb") as f:
        expect(f.read() == entry, "an entry changed")
    expect(picture(case.outside) == outside, "a file outside the cache changed")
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
         cr_line_endings, unreadable_value, unreadable_value_and_no_copy, folder_removed_mid_card,
         folder_taken_by_a_second_copy,
         art_fifo_entries, art_edited_headers, art_planted_links, art_leftover_temporaries,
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
