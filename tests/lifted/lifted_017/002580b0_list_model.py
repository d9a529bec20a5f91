# Independent model of hub submenu 2's entry list: reads lines "order B0 ... B79" (the order
# table) and prints the listed indices, newest unlock (highest order number 1-80 in the low 7
# bits) first and by ascending index among equal numbers, in hex on one line (empty when none).
import sys

for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    order = [int(x) for x in w[1:81]]
    listed = sorted((i for i in range(80) if 1 <= (order[i] & 0x7F) <= 80), key=lambda i: (-(order[i] & 0x7F), i))
    print(" ".join("%x" % i for i in listed))
