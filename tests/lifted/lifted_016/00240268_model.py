#!/usr/bin/env python3
"""Independent reference for the machine preview's matrix products: row r of X*Y is
X[r].x*Y[0] + X[r].y*Y[1] + X[r].z*Y[2] + X[r].w*Y[3]. The tests use small whole numbers, whose
products and sums float32 holds exactly, so the EE's rounding does not show.
Input lines: 32 hex words, X's sixteen floats row by row, then Y's.
Output: one line of sixteen hex words per input line, X*Y row by row."""
import sys

import numpy as np

for line in sys.stdin:
    words = [int(t, 16) for t in line.split()]
    if not words:
        continue
    values = np.array(words, dtype=np.uint32).view(np.float32).astype(np.float64)
    x = values[:16].reshape(4, 4)
    y = values[16:32].reshape(4, 4)
    product = (x @ y).astype(np.float32)
    print(" ".join("%08x" % v for v in product.reshape(16).view(np.uint32)))
