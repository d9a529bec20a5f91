#!/usr/bin/env python3
"""Independent model of the lines the parameter list drawing produces through the real row
formatters, for 00215918_param_lines_test.cpp, written from the formatters' contract: body 14
prints one line, the u8 at the layer's block + 128; body 11 with selector 3 or 4 prints two
lines, the u16 at record + 114 and the u16 at record + 116; each with the format at 0x440cf8,
here through Python's %-formatting.

Input, one line per case: FORMAT BODY VALUES (VALUES comma-separated decimal: for body 14 the
byte, for body 11 the two halfwords). Output: for each case one line of the texts drawn, joined
by '|'.
"""

import sys

for line in sys.stdin.read().splitlines():
    fmt, body, values = line.split(" ")
    numbers = [int(v) for v in values.split(",")]
    texts = [fmt % numbers[0]] if body == "14" else [fmt % numbers[0], fmt % numbers[1]]
    print("|".join(texts))
