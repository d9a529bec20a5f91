#!/usr/bin/env python3
"""Independent model of the pilot's button run queue, written from its rules: the press
and release shaping of a request, the eight-entry run-length ring and its trailing reader.

Input lines: "press release seed frames"; for each, the model draws a request sequence from
Python's random.Random(seed) (runs of 1-6 frames of a value out of 0, 0x10, 0x40, 0x4000) and
prints one line: the requests, then the values given out, as hex words, frame by frame."""
import random
import sys


def run(press, release, requests):
    state = countdown = held = 0
    counts = [0] * 8
    values = [0] * 8
    rd = wr = 0
    out = []
    for h in requests:
        if state == 0:
            if h == 0:
                v = 0
            elif press:
                held, state, countdown, v = h, 1, press, 0
            else:
                countdown, state, held, v = 0, 2, h, h
        elif state == 1:
            if countdown:
                v = 0
            else:
                v, state = held, 2
        elif state == 2:
            if h == held:
                v = h
            elif release == 0:
                state, held, countdown, v = 0, 0, 0, h
            else:
                countdown, state, v = release, 3, held
        else:
            if countdown:
                v = held
            else:
                state, held, v = 0, 0, 0
        if v == values[wr]:
            counts[wr] = (counts[wr] + 1) & 0xFFFF
        else:
            wr = (wr + 1) % 8
            counts[wr], values[wr] = 1, v
        if countdown:
            countdown -= 1
        taken = values[rd]
        c = (counts[rd] - 1) & 0xFFFF
        counts[rd] = c
        if c == 0 or c >= 0x8000:
            rd = (rd + 1) % 8
        out.append(taken)
    return out


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        press, release, seed, frames = (int(w) for w in line.split())
        rng = random.Random(seed)
        requests = []
        while len(requests) < frames:
            requests += [rng.choice([0, 0x10, 0x40, 0x4000])] * rng.randint(1, 6)
        requests = requests[:frames]
        given = run(press, release, requests)
        print(" ".join("%x" % r for r in requests) + " | " + " ".join("%x" % g for g in given))


main()
