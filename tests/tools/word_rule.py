#!/usr/bin/env python3
"""The word rule: no file of the repository points at a text the repository does not hold.

A maintainer has the game's code and this repository. A comment, a text, a name, a test or a
document says what the code does and why, and what is known of the game's code and what is not,
in its own words; it never sends the reader to another text for it ("as X gives it", "the steps
of X"). The table below lists the words that point at such a text, in every form the rule finds
them (prose, names in CamelCase or snake_case, test names), and the phrases in which the same
words say something ordinary, which pass.

The rule reads every file git tracks (sources, tests, tools, build files, documents), comments,
texts and code alike; binary files and the fonts' licences are not read.

In the table a word's patterns are written with character classes and its samples with a '|'
inside the word (taken out where the samples are used), so that this file holds none of the
words it finds. Each word's samples are planted by word_rule_test.py in a README, a runtime
comment and a test and must be found there; each allowed phrase's samples must pass.

Exit status 1 with one "file:line: problem" line per finding.
"""
import argparse
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

Word = collections.namedtuple("Word", "what keys pattern samples")
Phrase = collections.namedtuple("Phrase", "what pattern samples")

# ---- the table ----

# The words that point at a text the repository does not hold: the word family (as a finding
# names it), the lowercase letters every form of the word holds (only the lines around them are
# read), the pattern, and samples (lines the rule must find).
WORDS = [
    Word("iss|ue N", ["iss|ue"],
         r"\b[Ii]ssues?\s+#?\d",
         ["(iss|ue 226, first half)", "fixed for iss|ues 12 and 13"]),
    Word("des|ign", ["des|ign"],
         r"\b[Dd]esign(?:s|'s|ed|ing)?\b|(?:\b|(?<=[A-Za-z0-9]))D[e]signs?(?=[A-Z_0-9]|\b)",
         ["Where it differs from its des|ign:", "Taken as the des|ign gives it", "a des|ign note",
          "goes into the log as des|igned", "TEST(Area, DoesWhatTheDes|ignSays)", "TEST(Des|ignSaysTwoThings, Step)"]),
    Word("wor|ked example", ["wor|ked"],
         r"\b[Ww]orked\s+examples?\b|(?:\b|(?<=[A-Za-z0-9]))W[o]rkedExamples?(?=[A-Z_0-9]|\b)",
         ["the wor|ked example: 32 + 8", "Expected values are wor|ked examples.",
          "TEST(Area, TheWor|kedExamples)", "TEST(Area, AWor|kedExampleAndEdgeCases)",
          "TEST(Area, Wor|kedExamplesHold)"]),
    Word("interface st|ates", ["inter|face"],
         r"\binterfaces?\s+(?:does\s+not\s+|do\s+not\s+)?(?:states?|st[a]ted|gives?|says)\b",
         ["a stand-in doing what its interface sta|tes", "the routine's interface st|ates for the layer",
          "as its interface gi|ves it"]),
    Word("st|ated", ["sta|ted"],
         r"\b(?:[Uu]n)?[Ss]tated\b|(?:\b|(?<=[A-Za-z0-9]))(?:Un[s]|S)tated(?=[A-Z_0-9]|\b)",
         ["the pitch reach of the st|ated example", "checked against the st|ated values",
          "TEST(Area, ReleasesInTheSt|atedOrder)", "TEST_F(Queues, St|atedTimingsFromAFreshQueue)",
          "GuestStandIns::St|ated", "kUnst|atedRa"]),
    Word("desc|ribed, desc|ription", ["des|cri"],
         r"(?:\b|(?<=_))(?:[Uu]n)?[Dd]escri(?:bed|ptions?)(?=\b|[A-Z_0-9])"
         r"|(?<=[A-Za-z0-9])(?:Un[d]escribed|D[e]scribed|D[e]scriptions?)(?=[A-Z_0-9]|\b)",
         ["the quotient is not desc|ribed", "Its calls stand at the sites its desc|ription gives.",
          "The desc|ription's table.", "Cases the desc|riptions leave open stop the run.",
          "lifted::Undesc|ribedCase(0x00100018, 0);", "TEST(Area, TheDesc|riptionsExamples)",
          "TEST(Area, CasesTheDesc|riptionLeavesOpenStop)", "R32(desc|ription_window)",
          "constexpr u32 kDesc|riptionWindow = 0x4CD0;", "<< \"undesc|ribed\";"]),
    Word("so f|ar", ["f|ar"],
         r"(?:\b[Hh]ere|\btranslated:?|\):)\s+so\s+far\b",
         ["Here so f|ar: the list page's run routine", "(guest 0x1aace0-0x1ae0df), translated so f|ar: the",
          "translated: so f|ar the stage load",
          "(guest 0x220d28-0x2244ff): so f|ar record list screen 5's row counter"]),
    Word("left to the imp|lementer", ["imp|lement"],
         r"\b(?:left|up)\s+to\s+the\s+implement(?:e|o)rs?\b|\bimplement(?:e|o)r'?s\s+(?:choice|discretion)\b",
         ["when pool 4 has no cell (left to the imp|lementer) it stores 0", "up to the imp|lementor",
          "at the imp|lementer's discretion"]),
    Word("the spe|cification, pie|ce-NN, Pa|rt N.N", ["sp|ec", "pie|ce-", "pa|rt"],
         r"\b[Tt]he\s+spec(?:ification)?s?\b|\bpiece-\d\d|\bParts?\s+\d+\.\d+",
         ["as the spe|cification says", "checked against the sp|ec", "see pi|ece-07", "Pa|rt 16.117"]),
]

# The phrases in which those words say something ordinary: what they are, the pattern, and
# samples (lines that must pass).
ALLOWED = [
    Phrase("an MPEG sequence header's colour description",
           r"[Cc]olour[ _]?[Dd]escription",
           ["the sequence header's colour description", "W32(kColourDescription, colour);",
            "const bool colour_description = true;",
            "TEST(SequenceHeaders, KeepsTheirValuesWithoutAColourDescription)"]),
    Phrase("argparse's description= and its RawDescriptionHelpFormatter",
           r"\b[Dd]escription=|\bRaw[Dd]escriptionHelpFormatter\b",
           ["argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)"]),
    Phrase("Vulkan's vertex input, attachment and subpass types",
           r"\bVk\w*[Dd]escription\b|\b\w+[Dd]escriptions?Count\b|\bp\w+[Dd]escriptions\b",
           ["const VkVertexInputBindingDescription bindings[2] = {",
            "input.vertexAttributeDescriptionCount = 6;", "input.pVertexAttributeDescriptions = attributes;",
            "VkSubpassDescription subpass{};"]),
    Phrase("POSIX's open file description, which flock locks belong to",
           r"\bopen\s+file\s+[Dd]escriptions?\b",
           ["flock locks belong to an open file description, so the descriptor is kept open"]),
    Phrase("a reference to the same file",
           r"\b[Dd]escribed\s+(?:above|below)\b",
           ["the stand-in described above"]),
    Phrase("the HUD's description the game layer hands the layout editor",
           r"\bHUD(?:'s)?\s+[Dd]escription\b",
           ["The game's HUD description, copied by SetGame.", "the HUD's description for the layout editor"]),
    Phrase("the HUD's two looks, A and B",
           r"\b[Dd]esigns?\s+[AB]\b|\bD[e]sign[AB](?=[A-Z])|\b(?:[Bb]oth|[Ee]ach)\s+[Dd]esign(?:s|'s)?\b"
           r"|(?<=[a-z])(?:Both|Their)D[e]signs|\bHeatD[e]sign\b",
           ["design A draws its labels from the sheet the GS already holds", "Design B: B1 (x 16-47)",
            "TEST_F(Arena, DesignAMarksByTheRemappedKind)", "the frame of both designs by the option bits",
            "each design's glyphs", "TEST_F(Clock, TimerGlyphsOfBothDesignsInThePlayersColour)",
            "TEST(TimerToGs, LabelsTakeTheirDesignsSheet)", "struct HeatDesign {"]),
    Phrase("the launcher's layout at its design size",
           r"\b\d+\s+x\s+\d+\s+d[e]sign\b|\b[Dd]esign\s+(?:offset|size|space|pixels?)\b",
           ["Laid out for a 1280 x 720 design", "a ring corner's design offset", "the scaled design size",
            "Its design space is 64 x 64 units", "near design pixel (x, y)"]),
]

# ---- the rule ----


def plain(text):
    """A text of the table as it reads: its '|' taken out."""
    return text.replace("|", "")


# Between the words of a phrase: spaces, or a line break with the next line's comment leader.
SEPARATOR = r"(?:\s+(?:(?://+|#+|\*+)[ \t]*)?)"
WORD_PATTERNS = [(w, re.compile(w.pattern.replace(r"\s+", SEPARATOR)), [plain(k) for k in w.keys]) for w in WORDS]
ALLOWED_PATTERN = re.compile("|".join("(?:%s)" % p.pattern.replace(r"\s+", SEPARATOR) for p in ALLOWED))
NOT_READ = re.compile(r"(?:^|/)LICENSE[^/]*$")


def around(text, offset):
    """[start, end) of the line holding offset with the lines before and after it."""
    start = text.rfind("\n", 0, max(text.rfind("\n", 0, offset), 0)) + 1
    end = text.find("\n", offset)
    end = len(text) if end < 0 else text.find("\n", end + 1)
    return start, len(text) if end < 0 else end


def findings(rel, text):
    """The findings in one file's text: "file:line: problem" lines."""
    low = text.lower()
    out = {}
    for word, pattern, keys in WORD_PATTERNS:
        for key in keys:
            read_to = -1
            i = low.find(key)
            while i >= 0:
                start, end = around(text, i)
                for m in pattern.finditer(text, max(start, read_to), end):
                    if m.start() in out:
                        continue
                    a, b = around(text, m.start())
                    if any(s <= m.start() and m.end() <= e for s, e in
                           (x.span() for x in ALLOWED_PATTERN.finditer(text, a, b))):
                        continue
                    out[m.start()] = (text.count("\n", 0, m.start()) + 1, m.group(0), plain(word.what))
                read_to = max(read_to, end)
                i = low.find(key, end)
    return [f"{rel}:{line}: '{' '.join(found.split())}' points at a text the repository does not hold (the word "
            f"{what}): say in this file's own words what the code does and what is known"
            for _, (line, found, what) in sorted(out.items())]


def tracked_files(root):
    """The files git tracks under root, relative to it; outside a git work tree (a source archive),
    every file but those of hidden folders and of build folders (a CMakeCache.txt in them)."""
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True)
    inside = subprocess.run(["git", "-C", root, "rev-parse", "--show-prefix"], capture_output=True)
    if listed.returncode == 0 and inside.returncode == 0 and not inside.stdout.strip():
        return [p for p in listed.stdout.decode("utf-8").split("\0") if p]
    files = []
    for base, folders, names in os.walk(root):
        folders[:] = sorted(f for f in folders if not f.startswith(".")
                            and not os.path.isfile(os.path.join(base, f, "CMakeCache.txt")))
        files += [os.path.relpath(os.path.join(base, n), root).replace(os.sep, "/") for n in sorted(names)]
    return files


def read_text(path):
    """The file's text, or None for a binary file."""
    with open(path, "rb") as f:
        data = f.read()
    if b"\0" in data:
        return None
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return None


def check(root, files=None):
    """The findings over the given files (relative to root), by default every file git tracks."""
    problems = []
    for rel in sorted(tracked_files(root) if files is None else files):
        path = os.path.join(root, rel)
        if NOT_READ.search(rel) or not os.path.isfile(path):
            continue
        text = read_text(path)
        if text is not None:
            problems += findings(rel, text)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=ROOT)
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print("word_rule: every tracked file speaks in its own words")
    return 0


if __name__ == "__main__":
    sys.exit(main())
