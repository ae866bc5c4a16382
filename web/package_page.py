#!/usr/bin/env python3
"""Makes the built page an app a phone can install and start with no network.

    web/package_page.py PAGE_DIR

PAGE_DIR holds what emscripten made (index.html, .js, .wasm, .data). Beside them
this writes the manifest, the icons drawn from web/icon.svg (rsvg-convert), the
service worker with the build's name and its list of files, and a gzip and a
brotli copy of every file that shrinks, for servers that send those as they are
(nginx's gzip_static and brotli_static, Caddy's precompressed). Run again on a
folder whose files changed, it names a new build.
"""

import gzip
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

WEB = Path(__file__).resolve().parent
ICON_SIZES = (192, 512)
# What the service worker keeps: everything the page loads.
GAME_FILES = ("index.html", "index.js", "index.wasm", "index.data")
APP_FILES = ("manifest.webmanifest",) + tuple(f"icon-{size}.png" for size in ICON_SIZES)
WORKER = "service-worker.js"
# PNG is compressed already; the rest is text, code or the asset package.
COMPRESSED_KINDS = (".html", ".js", ".wasm", ".data", ".webmanifest")


def need(tool, package):
    if shutil.which(tool) is None:
        sys.exit(f"package_page: {tool} is missing (apt-get install {package})")


def draw_icons(page):
    need("rsvg-convert", "librsvg2-bin")
    for size in ICON_SIZES:
        subprocess.run(
            ["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
             str(page / f"icon-{size}.png"), str(WEB / "icon.svg")],
            check=True)


def build_name(page, files):
    """A digest of every kept file, names included: any change is a new build."""
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        digest.update((page / name).read_bytes())
    return digest.hexdigest()[:16]


def write_worker(page, files):
    header = (f"const BUILD = {json.dumps(build_name(page, files))};\n"
              f"const FILES = {json.dumps(list(files))};\n")
    (page / WORKER).write_text(header + (WEB / WORKER).read_text())


def compress(page, names):
    """Writes NAME.gz and NAME.br where they are smaller; removes stale ones."""
    need("brotli", "brotli")
    for name in names:
        source = page / name
        data = source.read_bytes()
        for suffix in (".gz", ".br"):
            Path(f"{source}{suffix}").unlink(missing_ok=True)
        if not name.endswith(COMPRESSED_KINDS):
            continue
        # mtime 0: the same build gives the same bytes.
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data):
            Path(f"{source}.gz").write_bytes(packed)
        subprocess.run(["brotli", "--quality=11", "--force", "--keep",
                        f"--output={source}.br", str(source)], check=True)
        if Path(f"{source}.br").stat().st_size >= len(data):
            Path(f"{source}.br").unlink()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    page = Path(sys.argv[1])
    for name in GAME_FILES:
        if not (page / name).is_file():
            sys.exit(f"package_page: {page / name} is missing: build the page first")
    shutil.copyfile(WEB / "manifest.webmanifest", page / "manifest.webmanifest")
    draw_icons(page)
    kept = GAME_FILES + APP_FILES
    write_worker(page, kept)
    compress(page, kept + (WORKER,))


if __name__ == "__main__":
    main()
