# Independent model of the decimal digit string writer: reads one value a line and prints, in
# hex, the digit of each character of Python's own decimal formatting of it, most significant
# first.
import sys

for line in sys.stdin:
    if line.strip():
        print(" ".join("%x" % int(ch) for ch in "%d" % int(line)))
