#!/usr/bin/env python3
"""`kv2 --gs-replay` at the edges of its input, as the program's own exit status and output:

  replay_edges.py --kv2 KV2 --out FOLDER

- a stream of the header alone (random GS memory, no records) gives 0 pictures, the final line,
  and a gsmem.bin that cmp finds identical to the header's 4 MiB;
- a stream whose second record has the kind 'Q' exits 65 with "gs-replay: bad record at N" for
  the offset of that record's kind byte, and so does one whose 'W' record names path 4.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gsrp  # noqa: E402

NAME = "replay_edges"


def main():
    options = gsrp.options()
    cmp = gsrp.cmp_tool(NAME)
    gsrp.fresh(options.out)
    failures = []

    memory = random.Random(5).randbytes(gsrp.MEMORY_BYTES)
    memory_file = os.path.join(options.out, "memory.bin")
    with open(memory_file, "wb") as f:
        f.write(memory)
    record = os.path.join(options.out, "header_only.gsrp")
    gsrp.Stream(memory).write(record)
    pictures = os.path.join(options.out, "header_only")
    run = gsrp.replay(options.kv2, record, pictures)
    if run.returncode != 0:
        failures.append(f"header only: exit {run.returncode}: {run.stderr}")
    elif run.stdout != f"gs-replay: 0 pictures to {pictures}\n":
        failures.append(f"header only: the replay says {run.stdout!r}")
    else:
        made = sorted(n for n in os.listdir(pictures) if n.endswith(".bmp"))
        if made:
            failures.append(f"header only: pictures {made}")
        complaint = gsrp.differ(cmp, memory_file, os.path.join(pictures, "gsmem.bin"))
        if complaint:
            failures.append(f"header only: gsmem.bin is not the header's memory: {complaint}")

    bad_cases = []
    s = gsrp.Stream().reg(gsrp.COLCLAMP, 1)
    bad_cases.append(("kind Q", bytes(s.data) + b"Q", len(s.data)))
    s = gsrp.Stream().reg(gsrp.COLCLAMP, 1).frame()
    at = len(s.data)
    s.words(4, gsrp.tag(0, 0, 1, 0xE))
    bad_cases.append(("W path 4", bytes(s.data), at))
    for what, data, offset in bad_cases:
        path = os.path.join(options.out, "bad.gsrp")
        with open(path, "wb") as f:
            f.write(data)
        run = gsrp.replay(options.kv2, path, os.path.join(options.out, "bad"))
        want = f"gs-replay: bad record at {offset}\n"
        # The program's banner comes first; the tool's line ends its error output.
        if run.returncode != 65 or not run.stderr.endswith("\n" + want):
            failures.append(f"{what}: exit {run.returncode}, {run.stderr!r}, not 65 and {want!r}")

    for failure in failures:
        print(f"{NAME}: {failure}", file=sys.stderr)
    print(f"{NAME}: a header-only stream and {len(bad_cases)} bad records; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
