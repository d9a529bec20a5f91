"""Independent model of list screen 4's row slide after a scroll, in float32 (numpy).

Input: one line "t n top0 step": the new window top t, the record count n, the first row's
upper y and the row pitch. The rows of list positions p = 0 ... n - 1 start with the upper edge
top0 + step * p and the lower edge 24.0 below it, their boxes at upper edge + 5.0. A scroll
toward the end (move state 2) slides positions t ... t + 10 up by 2.0 per pass, two passes a
frame, for seven frames. Output: for each frame, one line of the upper edges, lower edges and
box positions of all n positions (each list as float32 bit patterns in hex).
"""
import sys

import numpy as np

t, n, top0, step = sys.stdin.read().split()
t, n = int(t), int(n)
top = np.array([np.float32(float(top0)) + np.float32(float(step)) * np.float32(p) for p in range(n)], dtype=np.float32)
bottom = top + np.float32(24.0)
box = top + np.float32(5.0)
two = np.float32(2.0)
for frame in range(7):
    for _ in range(2):
        for p in range(t, t + 11):
            top[p] = np.float32(top[p] - two)
            bottom[p] = np.float32(bottom[p] - two)
            box[p] = np.float32(box[p] - two)
    words = [int(v.view(np.uint32)) for v in list(top) + list(bottom) + list(box)]
    print(" ".join("%08x" % w for w in words))
