"""Independent model of the ranking list's rank update: the exchange with the entry chosen last,
then the renumbering that closes the gaps, with the budget units the routine charges at its entry
(one a rank pass and one a pass of the scan of the entries).

Input, one case a line, hex words: J L mark r0 r1 ... r79 (J the chosen index as a signed 32-bit
word, L the player's halfword as a signed 16-bit value, mark the mark byte of entry J, r the rank
bytes). Output, one line a case: the 80 rank bytes, the halfword (16 bits) and the units charged.
"""
import sys


def signed(v, bits):
    v &= (1 << bits) - 1
    return v - (1 << bits) if v >> (bits - 1) else v


def update(j, player, mark, ranks):
    ranks = list(ranks)
    if j != -1 and (mark & 1) and ranks[j] < player:
        ranks[0] = ranks[j]
        ranks[j], player = player & 0xFF, ranks[j]
    units = 0
    number = 1
    for k in range(1, 81):
        units += 1
        for i in range(80):
            units += 1
            if ranks[i] in (0, 255):
                continue
            value = player if i == 0 else ranks[i]
            if value == k:
                ranks[i] = number
                if i == 0:
                    player = number
                number += 1
                break
    return ranks, player & 0xFFFF, units


for line in sys.stdin:
    words = [int(w, 16) for w in line.split()]
    if not words:
        continue
    j, player, mark = signed(words[0], 32), signed(words[1], 16), words[2]
    ranks, half, units = update(j, player, mark, words[3:83])
    print(" ".join("%x" % v for v in ranks + [half, units]))
