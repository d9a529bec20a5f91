#!/usr/bin/env python3
"""Runs the test game's idle program with ZO2ZORI_PROFILE and checks, from outside, what a run's
timeline leaves: a trace file that Python's json module loads, with one "frame" instant per frame
delivered, and the frame-pacing report on standard error; nothing but one line when recording
never started; the report without a file when the path cannot be written.

    profile_run.py --game PROGRAM --programs DIR
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

FRAMES = 120
HEADER = "\n=== frame pacing (ZO2ZORI_PROFILE) ===\n"
NOTHING = "[profile] nothing recorded (ZO2ZORI_PROFILE_FROM past the run's end?)\n"


def run(game, programs, env):
    full = dict(os.environ)
    full.pop("ZO2ZORI_PROFILE_FROM", None)
    full.update(env)
    p = subprocess.run([game, os.path.join(programs, "idle.elf"), "--virtual-time", "--until-frame", str(FRAMES)],
                       env=full, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    out, err = p.stdout.decode(), p.stderr.decode()
    if p.returncode != 0 or "stopped: frame %d reached (--until-frame)" % FRAMES not in out:
        raise AssertionError("the run did not end at its frame: status %d\n%s%s" % (p.returncode, out, err))
    return err


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--game", required=True)
    a.add_argument("--programs", required=True)
    args = a.parse_args()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        trace = os.path.join(folder, "t.json")

        err = run(args.game, args.programs, {"ZO2ZORI_PROFILE": trace})
        with open(trace) as f:
            events = json.load(f)["traceEvents"]
        lanes = {e["tid"]: e["args"]["name"] for e in events if e["ph"] == "M"}
        frames = [e["args"]["value"] for e in events if e["ph"] == "i" and e["name"] == "frame"]
        if frames != list(range(1, FRAMES + 1)):
            failures.append("frame instants: %r" % frames)
        if "EE" not in lanes.values():
            failures.append("no EE lane: %r" % lanes)
        report = HEADER + ("%d blanks, 0 pictures shown, 0 dropped before they were shown, 0 blanks lost by the EE\n"
                           % FRAMES)
        if report not in err or ("the timeline: %s " % trace) not in err:
            failures.append("the pacing report:\n" + err)

        os.remove(trace)
        err = run(args.game, args.programs, {"ZO2ZORI_PROFILE": trace, "ZO2ZORI_PROFILE_FROM": str(FRAMES + 1)})
        if os.path.exists(trace):
            failures.append("a file with ZO2ZORI_PROFILE_FROM past the end")
        if err.count("[profile]") != 1 or NOTHING not in err or HEADER in err:
            failures.append("past the end:\n" + err)

        unwritable = os.path.join(folder, "not a folder", "t.json")
        open(os.path.join(folder, "not a folder"), "w").close()
        err = run(args.game, args.programs, {"ZO2ZORI_PROFILE": unwritable})
        if os.path.exists(unwritable) or HEADER not in err:
            failures.append("an unwritable path:\n" + err)
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
