#!/usr/bin/env python3
"""The X server of the window tests: starts one Xvfb for a test run and stops it again.

    xvfb.py start STATE   start Xvfb on a free display (1920x1080, 24 bits), write STATE
    xvfb.py stop STATE    stop the Xvfb STATE names, remove STATE

STATE holds two lines, "DISPLAY=:N" and "PID=n"; the tests read it (tests/support/xvfb.h). Xvfb
picks the display number itself (-displayfd), so runs side by side never collide. Without Xvfb,
start removes STATE and succeeds, and the window tests skip, unless fixtures are required
(CI=true or ZO2ZORI_REQUIRE_FIXTURES=1): then it fails.
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import time


def required():
    return os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"


def start(state):
    if os.path.exists(state):
        stop(state)
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        print("[xvfb] Xvfb is not installed (package xvfb): the window tests skip")
        return 1 if required() else 0
    read_end, write_end = os.pipe()
    log = open(state + ".log", "wb")
    process = subprocess.Popen(
        [xvfb, "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([read_end], [], [], max(left, 0))
        if not ready:
            break
        chunk = os.read(read_end, 64)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        process.kill()
        print("[xvfb] Xvfb did not start; its log:")
        sys.stdout.write(open(state + ".log", errors="replace").read())
        return 1
    with open(state, "w") as out:
        out.write("DISPLAY=:%s\nPID=%d\n" % (number.decode().strip(), process.pid))
    print("[xvfb] display :%s, process %d" % (number.decode().strip(), process.pid))
    return 0


def stop(state):
    try:
        fields = dict(line.strip().split("=", 1) for line in open(state) if "=" in line)
    except OSError:
        return 0
    pid = int(fields.get("PID", "0"))
    if pid > 0:
        try:
            os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                os.kill(pid, 0)
                time.sleep(0.05)
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        except PermissionError:
            pass
    os.remove(state)
    return 0


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.stderr.write(__doc__)
        return 2
    return start(sys.argv[2]) if sys.argv[1] == "start" else stop(sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
