"""A private X server for the measurements that need a real window."""
import contextlib
import shutil
import subprocess
import time
from pathlib import Path


@contextlib.contextmanager
def xvfb(number=None, screen="1280x800"):
    """A private X server for the run, as display :number or the first free one
    from :90, its screen of that size; None when there is no Xvfb."""
    if not shutil.which("Xvfb"):
        yield None
        return
    if number is None:
        number = next(n for n in range(90, 190) if not Path(f"/tmp/.X11-unix/X{n}").exists()
                      and not Path(f"/tmp/.X{n}-lock").exists())
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{screen}x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        socket = Path(f"/tmp/.X11-unix/X{number}")
        for _ in range(100):
            if socket.exists() or server.poll() is not None:
                break
            time.sleep(0.05)
        yield f":{number}" if server.poll() is None else None
    finally:
        server.terminate()
        server.wait()
