#!/usr/bin/env python3
"""Independent model of list screen 3's entry moves and move animation, frame by frame.

Input: one line "cursor top pad pad ..." (pads in hex, one a frame; the input is open at the
start and the dialog is not shown). Output, one line a frame, in hex: the cursor, ListWindowTop,
ListWindowBottom, the cursor row word, the move state, the move frame counter, the screen state
word, the window id created by the move (or ffffffff), the window id asked to close (or
ffffffff), and the number of window slides and box slides of the animation in that frame.
"""
import sys

NONE = 0xFFFFFFFF


def s8(v):
    v &= 0xFF
    return v - 256 if v >= 128 else v


def run(cursor, top, pads):
    bottom = top + 11
    row = cursor - top
    move = 0
    count = 0
    state = 2
    for pad in pads:
        made = closed = NONE
        if state == 2:
            if (pad & 0x40000010) == 0x10 and move == 0 and cursor >= 1:
                move = 3
                state = 0
                cursor -= 1
                row = max(row - 1, 0)
                ends = False
                if cursor == 0 and top <= 0:
                    ends = True
                if not ends and cursor < top:
                    move = 1
                    bottom -= 1
                    top = cursor
                    made, closed = cursor + 16, bottom + 17
            elif (pad & 0x40000040) == 0x40 and move == 0 and cursor < 12:
                state = 0
                move = 3
                cursor += 1
                row = min(row + 1, 11)
                ends = False
                if cursor == 12 and bottom >= 12:
                    ends = True
                if not ends and bottom < cursor:
                    move = 2
                    top += 1
                    bottom = cursor
                    made, closed = cursor + 16, top + 15
        slides = 0
        if move != 0:
            for _ in range(2):
                if move in (1, 2):
                    slides += 11
                count += 1
                if count >= 14:
                    move = 0
                    state = 2
                    count = 0
        print(" ".join("%x" % (v & 0xFFFFFFFF) for v in
                       (cursor, top, bottom, row, move, count, state, made, closed, slides, slides)))


def main():
    words = sys.stdin.read().split()
    run(int(words[0]), s8(int(words[1])), [int(w, 16) for w in words[2:]])


if __name__ == "__main__":
    main()
