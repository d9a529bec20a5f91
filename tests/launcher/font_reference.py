#!/usr/bin/env python3
"""The launcher's fonts against references we did not write: sha256sum for the vendored files and
the bytes compiled into the program, fontTools (Debian's python3-fonttools) for the metrics.

    font_reference.py --tool launcher_text_tool --fonts game/launcher/fonts --build BUILD_DIR

- each vendored file has the size and SHA-256 its README records (and the values the fonts were
  taken with), and the array compiled into the program has the same bytes;
- both licence texts lie beside the program in the build (BUILD_DIR/font-licences/), unchanged;
- for all four fonts, VerticalMetrics is hhea ascender and descender x px / (ascender - descender),
  and the width of one character is its hmtx advance x that scale, over a table of characters and
  sizes (sizes outside 8-96 measured at the nearest end; a character the font lacks measures as
  glyph 0);
- the width of a pair at spacing 0 is the two advances plus the GPOS pair adjustment x scale, for
  pairs in all four fonts (Orbitron 700's "To", "Yo" and "WA" among them, which must kern).

Exit status 0 when every check holds, 1 when one does not, 77 (skipped) when fontTools is missing,
unless CI=true or ZO2ZORI_REQUIRE_FIXTURES=1 (then 1).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

FONTS = [  # FontId order
    ("orbitron/Orbitron_700Bold.ttf", 24668, "69403fffca24d8e5d3c588f89fdc832ed75b9e9d3176850b96ce23b27aeebbb2"),
    ("orbitron/Orbitron_900Black.ttf", 23392, "6085d23cdc834b71abdbab67079ab37b486b429edb5a0e634bf61379e255700a"),
    ("rajdhani/Rajdhani_600SemiBold.ttf", 363500, "5fd51c1334cafd3654059b0ee61aa470088a70e4637a9cfc0274557c751eb0cd"),
    ("rajdhani/Rajdhani_700Bold.ttf", 373192, "0e2754864bf70da4f279189b713026551927c0c10258ff6dd431ff71fd6c8dd0"),
]
LICENCES = [("orbitron/LICENSE_FONT", "Orbitron-OFL.txt"), ("rajdhani/LICENSE_FONT", "Rajdhani-OFL.txt")]
CHARACTERS = "AWgjo?.0 " + "\u00e9\u00c5\u2014\u20ac" + "\u4e00"  # the last is in no font: glyph 0
SIZES = [4, 8, 13, 15, 20, 31, 57, 96, 120]
PAIRS = ["To", "Yo", "WA", "AV", "LT", "Ta", "P.", "AB", "ff"]
MUST_KERN = {(0, "To"): -54, (0, "Yo"): -72, (0, "WA"): -42}  # font units, as fontTools reads them

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
    return condition


def sha256sum(path):
    out = subprocess.run(["sha256sum", path], capture_output=True, text=True, check=True).stdout
    return out.split()[0]


def readme_rows(folder):
    rows = {}
    for line in open(os.path.join(folder, "README.md"), encoding="utf-8"):
        m = re.match(r"\|\s*`([^`]+\.ttf)`\s*\|[^|]*\|\s*(\d+)\s*\|\s*([0-9a-f]{64})\s*\|", line)
        if m:
            rows[m.group(1)] = (int(m.group(2)), m.group(3))
    return rows


class Tool:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer or answer.startswith("error"):
            raise RuntimeError("%s -> %r" % (line, answer))
        return answer

    def measure(self, font, px, spacing, text):
        return float(self.ask("measure %d %d %r %s" % (font, px, spacing, text.encode("utf-8").hex())))

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def gpos_pair_adjustment(font, left, right):
    """The XAdvance of the first value record over the 'kern' feature's pair lookups (summed over
    lookups, the first matching subtable of each), in font units."""
    if "GPOS" not in font:
        return 0
    table = font["GPOS"].table
    indices = set()
    if table.FeatureList:
        for record in table.FeatureList.FeatureRecord:
            if record.FeatureTag == "kern":
                indices.update(record.Feature.LookupListIndex)
    total = 0
    for index in sorted(indices):
        lookup = table.LookupList.Lookup[index]
        subtables = lookup.SubTable
        if lookup.LookupType == 9:
            subtables = [s.ExtSubTable for s in subtables if s.ExtensionLookupType == 2]
        elif lookup.LookupType != 2:
            continue
        for sub in subtables:
            if left not in sub.Coverage.glyphs:
                continue
            value = None
            if sub.Format == 1:
                pairs = sub.PairSet[sub.Coverage.glyphs.index(left)].PairValueRecord
                for record in pairs:
                    if record.SecondGlyph == right:
                        value = record.Value1
                        break
            else:
                first = sub.ClassDef1.classDefs.get(left, 0)
                second = sub.ClassDef2.classDefs.get(right, 0)
                value = sub.Class1Record[first].Class2Record[second].Value1
            if value is not None:
                total += getattr(value, "XAdvance", 0) or 0
                break
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        required = os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"
        print("%s: fontTools is not installed (package python3-fonttools)" % ("FAIL" if required else "SKIP"))
        return 1 if required else 77

    rows = readme_rows(args.fonts)
    tool = Tool(args.tool)
    with tempfile.TemporaryDirectory() as folder:
        for index, (name, size, digest) in enumerate(FONTS):
            path = os.path.join(args.fonts, name)
            check(os.path.getsize(path) == size, "%s: %d bytes, not %d" % (name, os.path.getsize(path), size))
            check(sha256sum(path) == digest, "%s: SHA-256 %s, not %s" % (name, sha256sum(path), digest))
            check(rows.get(name) == (size, digest), "%s: the README records %s" % (name, rows.get(name)))
            dump = os.path.join(folder, "font%d.ttf" % index)
            check(tool.ask("dump %d %s" % (index, dump)) == str(size), "%s: the embedded array's size" % name)
            check(sha256sum(dump) == digest, "%s: the embedded bytes differ from the file" % name)
    for source, copy in LICENCES:
        beside = os.path.join(args.build, "font-licences", copy)
        with open(os.path.join(args.fonts, source), "rb") as f:
            own = f.read()
        same = False
        if os.path.exists(beside):
            with open(beside, "rb") as f:
                same = f.read() == own
        check(same, "%s is not beside the program as %s" % (source, beside))

    checked = 0
    for index, (name, _, _) in enumerate(FONTS):
        font = TTFont(os.path.join(args.fonts, name))
        hhea, hmtx, cmap = font["hhea"], font["hmtx"], font.getBestCmap()
        extent = hhea.ascent - hhea.descent
        glyph = lambda c: cmap.get(ord(c), font.getGlyphOrder()[0])  # noqa: E731
        for px in SIZES:
            p = min(max(px, 8), 96)
            scale = p / extent
            ascent, descent = (float(v) for v in tool.ask("metrics %d %d" % (index, px)).split())
            check(abs(ascent - hhea.ascent * scale) < 1e-4 and abs(descent - hhea.descent * scale) < 1e-4,
                  "%s at %d: metrics %g/%g, fontTools %g/%g" % (name, px, ascent, descent, hhea.ascent * scale,
                                                                hhea.descent * scale))
            for c in CHARACTERS:
                got = tool.measure(index, px, 1.5, c)
                want = hmtx[glyph(c)][0] * scale
                check(abs(got - want) < 1e-4,
                      "%s at %d: %r measures %g, fontTools' advance %g" % (name, px, c, got, want))
                checked += 1
            for pair in PAIRS:
                kern = gpos_pair_adjustment(font, glyph(pair[0]), glyph(pair[1]))
                if px == 20 and (index, pair) in MUST_KERN:
                    check(kern == MUST_KERN[(index, pair)], "%s: fontTools reads %r as %d" % (name, pair, kern))
                got = tool.measure(index, px, 0, pair)
                want = (hmtx[glyph(pair[0])][0] + hmtx[glyph(pair[1])][0] + kern) * scale
                check(abs(got - want) < 1e-4, "%s at %d: %r measures %g, fontTools %g (kerning %d units)"
                      % (name, px, pair, got, want, kern))
                checked += 1
    tool.close()
    for line in FAILURES:
        print("FAIL " + line)
    print("%d widths checked against fontTools over %d fonts" % (checked, len(FONTS)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
