#!/usr/bin/env python3
"""Tests of the word rule (tests/tools/word_rule.py) on small planted trees: every sample of every
word of its table is found in a README, a runtime comment and a test, also broken over two comment
lines; every sample of every allowed phrase passes there, and a word beside it on the next line is
still found; the cases of the translated code, its tests, its models and the VU side; and the
files the rule reads (the ones git tracks, or every file of a tree outside git, never a binary
file or a licence). Samples are taken from the table itself (a '|' inside a word is taken out)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import word_rule  # noqa: E402


whole = word_rule.plain  # a sample as the text it stands for


# The three kinds of file a sample is planted in: (path, the text before it, the text after it,
# the planted line's number, how a line is made a comment line).
README = ("host/movie/README.md", "# host/movie\n\nThe native movie path.\n\n", "\n\nMay call host/base.\n", 5, "")
RUNTIME = ("host/iop/iop_format.cpp", "// The IOP's formatted output.\n#include \"host/iop/iop.h\"\n\n",
           "\nint Width() { return 0; }\n", 4, "// ")
TEST = ("tests/iop/iop_format_test.cpp", "// Tests of the IOP's formatted output.\n#include <gtest/gtest.h>\n\n",
        "\nTEST(IopFormat, Widths) { EXPECT_EQ(1, 1); }\n", 4, "// ")
KINDS = [README, RUNTIME, TEST]


class Tree:
    """A temporary tree of the given files (path -> text), outside any git work tree."""

    def __init__(self, files):
        self.root = tempfile.mkdtemp(prefix="word-rule-")
        for rel, text in files.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb" if isinstance(text, bytes) else "w") as f:
                f.write(text)

    def check(self):
        return word_rule.check(self.root)

    def close(self):
        shutil.rmtree(self.root)


def run(files):
    tree = Tree(files)
    try:
        return tree.check()
    finally:
        tree.close()


def planted(kind, line):
    """The file of one kind with line planted (a comment line in sources)."""
    path, before, after, _, comment = kind
    return {path: before + "\n".join(comment + x for x in line.split("\n")) + after}


class Words(unittest.TestCase):
    def test_every_sample_of_every_word_is_found_in_a_readme_a_runtime_comment_and_a_test(self):
        for word in word_rule.WORDS:
            for sample in word.samples:
                for kind in KINDS:
                    with self.subTest(word=word.what, sample=whole(sample), file=kind[0]):
                        problems = run(planted(kind, whole(sample)))
                        self.assertEqual(len(problems), 1, problems)
                        self.assertTrue(problems[0].startswith(f"{kind[0]}:{kind[3]}: "), problems)
                        self.assertIn(f"(the word {whole(word.what)})", problems[0])

    def test_a_sample_broken_over_two_lines_at_any_space_is_still_found(self):
        for word in word_rule.WORDS:
            for sample in word.samples:
                text = whole(sample)
                for kind in KINDS:
                    for i in (i for i, c in enumerate(text) if c == " "):
                        broken = text[:i] + "\n" + text[i + 1:]
                        with self.subTest(word=word.what, sample=broken, file=kind[0]):
                            problems = run(planted(kind, broken))
                            self.assertEqual(len(problems), 1, problems)
                            self.assertIn(f"(the word {whole(word.what)})", problems[0])

    def test_every_sample_of_every_allowed_phrase_passes_and_a_word_on_the_next_line_is_still_found(self):
        word = word_rule.WORDS[0]
        for phrase in word_rule.ALLOWED:
            for sample in phrase.samples:
                for kind in KINDS:
                    with self.subTest(phrase=phrase.what, sample=sample, file=kind[0]):
                        self.assertEqual(run(planted(kind, sample)), [])
                        problems = run(planted(kind, sample + "\n" + whole(word.samples[0])))
                        self.assertEqual(len(problems), 1, problems)
                        self.assertTrue(problems[0].startswith(f"{kind[0]}:{kind[3] + 1}: "), problems)

    def test_the_tables_own_files_pass(self):
        self.assertEqual(word_rule.check(word_rule.ROOT, ["tests/tools/word_rule.py", "tests/tools/word_rule_test.py"]),
                         [])


# The cases of the translated code and the VU side: (what, the file, its text, the word found and
# its line). Written with a '|' inside each word.
SLICE = "generated/guest/lifted_000/00100008.cpp"
LIFTED_TEST = "tests/lifted/lifted_000/00100008_test.cpp"
CASES = [
    ("a slice's comment", SLICE, "// Its calls stand at the sites its desc|ription gives.\n", "desc|ription", 1),
    ("a possessive", SLICE, "// x\n// The desc|ription's table.\n", "desc|ription", 2),
    ("what is not said", SLICE, "void F(lifted::Context& ctx) { ctx.gpr[2] = 1; }  // the quotient is not desc|ribed\n",
     "desc|ribed", 1),
    ("a stop's old name", SLICE, "void F(lifted::Context& ctx) { lifted::Undesc|ribedCase(0x00100018, 0); }\n",
     "Undesc|ribed", 1),
    ("a test's name", LIFTED_TEST, "TEST(First, TheDesc|riptionsExamples) {}\n", "Desc|riptions", 1),
    ("a test's name, a verb after the word", LIFTED_TEST, "TEST(First, CasesTheDesc|riptionLeavesOpenStop) {}\n",
     "Desc|ription", 1),
    ("a test's message", LIFTED_TEST, 'TEST(First, One) {\n  EXPECT_EQ(1, 1) << "undesc|ribed";\n}\n',
     "undesc|ribed", 2),
    ("a model's docstring", "tests/lifted/lifted_000/00100008_model.py",
     '"""A model of the copy, written from its desc|ription."""\n', "desc|ription", 1),
    ("the manifest's notes", "generated/guest/README.md", "- `manifest.tsv`: the callees its desc|ription names;\n",
     "desc|ription", 1),
    ("the interface", "host/abi/lifted/context.h", "// A loop whose head the function's desc|ription names.\n",
     "desc|ription", 1),
    ("README", "README.md", "# x\n\nCases the desc|riptions leave undetermined stop the run.\n", "desc|riptions", 3),
    ("a VU listing's comment", "tools/vu_translator/family_x.vus",
     "# The microcode rebuilt from the program's desc|ription.\n1000  NOP | NOP\n", "desc|ription", 1),
    ("the VU program list", "tools/vu_translator/programs.txt", "# The directives are desc|ribed in program_file.h.\n",
     "desc|ribed", 1),
    ("a VU test's name", "tests/vu/vu_family_x_test.cpp",
     "TEST(FamilyX, TheRebuiltWordsComputeWhatTheDesc|riptionSays) {}\n", "Desc|ription", 1),
    ("a VU test's CMake comment", "tests/vu/CMakeLists.txt",
     "# Family X's words against the model of its desc|ription.\n",
     "desc|ription", 1),
    ("the VU programs' notes", "generated/vu/README.md", "# generated/vu\n\nThe words as a desc|ription gives them.\n",
     "desc|ription", 3),
    ("the assembler's notes", "tools/vu_assembler/README.md", "# x\n\nA listing written from the desc|riptions.\n",
     "desc|riptions", 3),
    ("a text the routine draws, called so", SLICE, "// + 48 (the desc|ription text), + 56.\n", "desc|ription", 1),
    ("a variable", SLICE, "void F(lifted::Context& ctx) { ctx.gpr[2] = R32(desc|ription_window); }\n",
     "desc|ription", 1),
    ("a constant's name", LIFTED_TEST, "constexpr u32 kDesc|riptionWindow = 0x4CD0;\n", "Desc|ription", 1),
    ("a slice's section mark", SLICE, "// ==== list screen 3's per-frame routine (iss|ue 226, first half) ====\n",
     "iss|ue 2", 1),
    ("a README's section", "host/run/README.md", "# host/run\n\nWhere it differs from its des|ign:\n", "des|ign", 3),
    ("a stand-in's member", "tests/support/guest_standins.h", "  void St|ated(u32 address, lifted::Context& ctx);\n",
     "St|ated", 1),
    ("a finished slice's opening", SLICE,
     "// Hub submenu 2 (guest 0x25a3e0-0x25c1ff), translated. Here so\n// f|ar: the list\n",
     "Here so // f|ar", 1),
]


class Cases(unittest.TestCase):
    def test_each_case_is_found_once_at_its_line(self):
        for what, rel, text, found, line in CASES:
            with self.subTest(what):
                problems = run({rel: whole(text)})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{rel}:{line}: '{whole(found)}' points at a text"), problems)

    def test_the_colour_phrase_argparse_descriptors_vulkan_types_and_describing_pass(self):
        files = {
            SLICE: "// The sequence header's colour description; the descriptor table and each\n"
                   "// ObjectDescriptor.\n"
                   "void F_00100018(lifted::Context& ctx) {\n  W32(kColourDescription, ctx.gpr[4]);\n"
                   "  const bool colour_description = true;\n  ctx.gpr[lifted::kV0] = colour_description;\n}\n",
            LIFTED_TEST: "TEST(First, KeepsTheirValuesWithoutAColourDescription) {\n"
                         "  // What MemorySnapshot::Describe shows of the help text.\n}\n",
            "tests/lifted/lifted_000/00100008_model.py":
                "parser = argparse.ArgumentParser(description=__doc__,\n"
                "                                 formatter_class=argparse.RawDescriptionHelpFormatter)\n",
            "tests/vu/vif_unpack_test.cpp": "// A trial as its message shows it; the unpack's descriptor.\n"
                                            "std::string Describe(const Trial& t) { return \"the trial\"; }\n",
            "tools/vu_translator/family_x.vus": "# The microcode as we rebuilt it.\n1000  NOP | NOP\n",
            "gpu/renderer/render_passes.cpp": "VkAttachmentDescription attachments[2] = {};\n"
                                              "VkSubpassDescription subpass{};\n",
        }
        self.assertEqual(run(files), [])


class Files(unittest.TestCase):
    def test_the_rule_reads_the_tracked_text_files_and_nothing_else(self):
        word = whole(word_rule.WORDS[0].samples[0])
        tree = Tree({"host/a/tracked.cpp": f"// {word}\n", "host/a/untracked.cpp": f"// {word}\n",
                     "host/a/picture.bin": b"\0\1" + f"// {word}\n".encode(),
                     "game/fonts/LICENSE_FONT": f"{word}\n", "build/CMakeCache.txt": "",
                     "build/generated.cpp": f"// {word}\n"})
        try:
            # Outside git: every file but the build folder's, the binary one and the licence.
            outside = tree.check()
            self.assertEqual([p.split(":")[0] for p in outside], ["host/a/tracked.cpp", "host/a/untracked.cpp"])
            # In a git work tree: the files git tracks.
            git = ["git", "-C", tree.root]
            subprocess.run(git + ["init", "-q"], check=True)
            subprocess.run(git + ["add", "host/a/tracked.cpp", "host/a/picture.bin", "game/fonts/LICENSE_FONT"],
                           check=True)
            inside = tree.check()
            self.assertEqual([p.split(":")[0] for p in inside], ["host/a/tracked.cpp"])
        finally:
            tree.close()


if __name__ == "__main__":
    unittest.main()
