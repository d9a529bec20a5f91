#!/usr/bin/env python3
"""Live frames against their replay: gs_live_scene draws a scripted scene through the GS
producers with a GS stream record running and writes each frame's BMP; `kv2 --gs-replay` of the
record must give replay_N.bmp files byte-identical to them (compared with cmp), plus one more
picture for the record's final frame end.

  live_replay_check.py --tool GS_LIVE_SCENE --kv2 KV2 --out FOLDER [--split]

--split records in split mode (the GS decode thread writes the stream's records); the replay
itself runs in single mode.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gsrp  # noqa: E402

NAME = "live_replay_check"


def main():
    options = gsrp.options(("--tool", {"required": True}), ("--split", {"action": "store_true"}))
    cmp = gsrp.cmp_tool(NAME)
    gsrp.fresh(options.out)
    env = dict(os.environ)
    env["ZO2ZORI_GS_SPLIT"] = "1" if options.split else "0"
    live = subprocess.run([options.tool, options.out], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=300, env=env)
    if live.returncode != 0:
        print(f"{NAME}: gs_live_scene exited {live.returncode}: {live.stderr}", file=sys.stderr)
        return 1
    frames = sorted(int(n[5:-4]) for n in os.listdir(options.out) if n.startswith("live_") and n.endswith(".bmp"))
    if frames != list(range(len(frames))) or not frames:
        print(f"{NAME}: live pictures {frames}", file=sys.stderr)
        return 1
    pictures = os.path.join(options.out, "replay")
    run = gsrp.replay(options.kv2, os.path.join(options.out, "replay.bin"), pictures)
    if run.returncode != 0:
        print(f"{NAME}: kv2 --gs-replay exited {run.returncode}: {run.stderr}", file=sys.stderr)
        return 1
    if f"gs-replay: {len(frames) + 1} pictures to {pictures}" not in run.stdout:
        print(f"{NAME}: the replay says {run.stdout!r}, not {len(frames) + 1} pictures", file=sys.stderr)
        return 1
    failures = 0
    for n in frames:
        a = os.path.join(options.out, f"live_{n}.bmp")
        b = os.path.join(pictures, f"replay_{n}.bmp")
        complaint = gsrp.differ(cmp, a, b)
        if complaint:
            failures += 1
            print(f"{NAME}: frame {n}: {complaint}", file=sys.stderr)
    mode = "split" if options.split else "single"
    print(f"{NAME}: {len(frames)} live frames ({mode} mode) against their replay: {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
