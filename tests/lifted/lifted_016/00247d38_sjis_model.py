"""An independent model of the one-character Shift-JIS to EUC-JP conversion, from Python's own
shift_jis and euc_jp codecs. Each input line holds a lead and a trail byte in hex (lead 0: a
single-byte character in the trail byte); each output line is 1 and the EUC-JP bytes in hex, or 0
when the codecs do not hold the character (no expectation from them)."""
import sys

for line in sys.stdin:
    if not line.strip():
        continue
    lead, trail = (int(w, 16) for w in line.split())
    raw = bytes([trail]) if lead == 0 else bytes([lead, trail])
    try:
        euc = raw.decode("shift_jis").encode("euc_jp")
    except (UnicodeDecodeError, UnicodeEncodeError):
        print("0")
        continue
    if len(raw.decode("shift_jis")) != 1:
        print("0")
        continue
    print("1 " + " ".join("%x" % b for b in euc))
