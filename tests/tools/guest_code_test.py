#!/usr/bin/env python3
"""Tests of the translated code's tools on small planted trees: the table generator and the slice
reader (tools/guest_slices.py), the lints (tests/tools/guest_lint.py, over the slices and over the
tests of tests/lifted/), the callee cross-check, and the shared names of game addresses
(tools/guest_names.py: its table, its header, its rewrite and its check).
Each check must find the fault planted for it, and pass the clean slice."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, HERE)
import guest_lint  # noqa: E402
import guest_names  # noqa: E402
import guest_slices  # noqa: E402

MANIFEST = """# a small manifest
address\tname\tsize\tform\tfile\tcallees
0x00100008\tF_00100008\t16\tplain\tlifted_000/00100008.cpp\tF_00100018
0x00100018\tF_00100018\t8\tplain\tlifted_000/00100008.cpp\t-
0x00100020\tF_00100020\t64\tper-instruction\tlifted_000/00100008.cpp\t-
0x00100060\tF_00100060\t8\tplain\tlifted_001/00100060.cpp\t-
0x00100068\tStringLength\t8\tplain\tlifted_001/00100060.cpp\t-
0x00100070\tF_00100070\t12\tnull\tlifted_001/00100060.cpp\t-
"""

CLEAN = """// A clean slice.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"

void F_00100008(lifted::Context& ctx) {
  ctx.gpr[lifted::kRa] = 0x00100010;
  zo2zori::Dispatch(ctx, 0x00100018);
}

void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }




// Blank and comment lines above a definition do not move where its body ends.
//
void F_00100020(lifted::Context& ctx) {
  const u32 t = static_cast<u32>(ctx.gpr[lifted::kA0]);
  lifted::TailCall(ctx, t + 0);
  lifted::TailCall(ctx, t + 4);
  lifted::TailCall(ctx, t + 8);
  lifted::TailCall(ctx, t + 12);
  if (lifted::EntryIndex(t, 0x00100020) < 16) lifted::UnknownEntry(0x00100020, t);
  lifted::TailCall(ctx, t);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00100008, F_00100008, nullptr, 16},
    {0x00100018, F_00100018, nullptr, 8},
    {0x00100020, F_00100020, nullptr, 64},
};
"""

SECOND = """// The second slice, not finished.
#include "lifted/context.h"
#include "zo2zori/dispatch.h"

void F_00100068(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 0; }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00100068, F_00100068, "StringLength", 8},
    {0x00100070, nullptr, nullptr, 12},
};
"""


class Tree:
    """A temporary tree with generated/guest/manifest.tsv and slice files."""

    def __init__(self, slices):
        self.root = tempfile.mkdtemp(prefix="guest-code-")
        self.guest = os.path.join(self.root, "generated", "guest")
        os.makedirs(self.guest)
        with open(os.path.join(self.guest, "manifest.tsv"), "w") as f:
            f.write(MANIFEST)
        self.paths = []
        for rel, text in slices.items():
            path = os.path.join(self.guest, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            self.paths.append(path)

    def close(self):
        shutil.rmtree(self.root)


def plant(text, old, new):
    assert old in text, old
    return text.replace(old, new, 1)


class Generator(unittest.TestCase):
    def run_table(self, tree):
        out = os.path.join(tree.root, "out")
        os.makedirs(out)
        result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "guest_slices.py"),
                                 "--manifest", os.path.join(tree.guest, "manifest.tsv"), "table",
                                 "--out-dir", out] + sorted(tree.paths, reverse=True),
                                capture_output=True, text=True)
        table = slices = ""
        if result.returncode == 0:
            with open(os.path.join(out, "guest_table.cpp")) as f:
                table = f.read()
            with open(os.path.join(out, "guest_slices.cpp")) as f:
                slices = f.read()
        return result, table, slices

    def test_rows_of_every_slice_merge_into_one_sorted_table(self):
        tree = Tree({"lifted_000/00100008.cpp": CLEAN, "lifted_001/00100060.cpp": SECOND})
        try:
            result, table, slices = self.run_table(tree)
            self.assertEqual(result.returncode, 0, result.stderr)
            rows = re.findall(r"\{0x([0-9A-F]{8}), (\S+), (\S+), (\d+)\},", table)
            self.assertEqual([int(r[0], 16) for r in rows], [0x100008, 0x100018, 0x100020, 0x100068, 0x100070])
            self.assertIn('{0x00100068, F_00100068, "StringLength", 8},', table)
            self.assertIn("{0x00100070, nullptr, nullptr, 12},", table)
            self.assertIn("const u64 kGuestFunctionCount = 5;", table)
            self.assertIn("void F_00100020(lifted::Context&);", table)
            self.assertNotIn("void nullptr", table)
            # The files were given in reverse order: slice 0 is lifted_001, so the rows point at 1, 1, 1, 0, 0.
            self.assertIn('{"lifted_001/00100060.cpp", false},', slices)
            self.assertIn('{"lifted_000/00100008.cpp", true},', slices)
            self.assertIn("    1, 1, 1, 0, 0,", slices)
        finally:
            tree.close()

    def test_no_slice_gives_an_empty_table(self):
        tree = Tree({})
        try:
            result, table, _ = self.run_table(tree)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("const u64 kGuestFunctionCount = 0;", table)
        finally:
            tree.close()

    def test_a_slice_it_cannot_read_stops_the_build_with_its_line(self):
        cases = [
            ("{0x00100018, F_00100018, nullptr, 8},", "{0x00100018, F_00100018, nullptr, 0x8},", ":31: not a row"),
            ("{0x00100018, F_00100018, nullptr, 8},", "{0x00100018, F_00100008, nullptr, 8},", "names F_00100008"),
            ("[[maybe_unused]] constexpr bool kSliceFinished = true;\n", "", "no kSliceFinished"),
            ("};\n", "", "not closed"),
        ]
        for old, new, expected in cases:
            tree = Tree({"lifted_000/00100008.cpp": plant(CLEAN, old, new)})
            try:
                result, _, _ = self.run_table(tree)
                self.assertEqual(result.returncode, 1, expected)
                self.assertIn(expected, result.stderr)
            finally:
                tree.close()

    def test_rows_block_comes_from_the_manifest(self):
        tree = Tree({})
        try:
            result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "guest_slices.py"),
                                     "--manifest", os.path.join(tree.guest, "manifest.tsv"),
                                     "rows", "lifted_001/00100060.cpp"], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.splitlines()[2:], [
                "    {0x00100060, F_00100060, nullptr, 8},",
                '    {0x00100068, F_00100068, "StringLength", 8},',
                "    {0x00100070, nullptr, nullptr, 12},",
                "};"])
        finally:
            tree.close()


class Lints(unittest.TestCase):
    def lint(self, text, rel="lifted_000/00100008.cpp", extra=None):
        slices = {rel: text}
        slices.update(extra or {})
        tree = Tree(slices)
        try:
            return guest_lint.check(tree.root)
        finally:
            tree.close()

    def test_clean_slices_pass(self):
        self.assertEqual(self.lint(CLEAN, extra={"lifted_001/00100060.cpp": SECOND}), [])

    def test_each_rule_finds_its_planted_fault(self):
        body = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"
        cases = [
            ("TODO note", body, "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }  // TODO",
             "'TODO'"),
            ("stub body", body, "void F_00100018(lifted::Context& ctx) { /* stub */ }", "'stub'"),
            ("placeholder", body, "void F_00100018(lifted::Context& ctx) { ctx.gpr[2] = 0; }  // placeholder",
             "'placeholder'"),
            ("direct call", "  zo2zori::Dispatch(ctx, 0x00100018);", "  F_00100018(ctx);",
             "a direct call of F_00100018"),
            ("Unimplemented", body,
             'void F_00100018(lifted::Context& ctx) { throw zo2zori::Unimplemented{"x"}; }', "'throw'"),
            ("Abort", body, "void F_00100018(lifted::Context& ctx) { lifted::Abort a{0, 2}; (void)a; }", "'Abort'"),
            ("stop outside the per-instruction form", body,
             "void F_00100018(lifted::Context& ctx) { lifted::UnknownEntry(0x00100018, 0); }",
             "UnknownEntry outside a function of the per-instruction form"),
            ("stop on the line after a per-instruction function's closing brace",
             "  lifted::TailCall(ctx, t);\n}\n",
             "  lifted::TailCall(ctx, t);\n}\n"
             "static void After(lifted::Context& ctx) { lifted::UnknownEntry(0x00100020, 0); }\n",
             ":27: lifted::UnknownEntry outside a function of the per-instruction form"),
            ("constant table", body,
             "void F_00100018(lifted::Context& ctx) {\n  static const u32 k[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};\n"
             "  ctx.gpr[2] = k[ctx.gpr[4] & 7];\n}", "an array of 9 elements"),
            ("constant list", body,
             "void F_00100018(lifted::Context& ctx) {\n"
             "  for (u32 v : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) ctx.gpr[2] += v;\n}",
             "a list of 9 constants"),
            ("game text", body,
             'void F_00100018(lifted::Context& ctx) { ctx.gpr[2] = sizeof("MISSION START"); }',
             'the text "MISSION START"'),
            ("function of another file", body,
             "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }\n"
             "void F_00100060(lifted::Context& ctx) {}", "F_00100060 is defined here but belongs to lifted_001"),
            ("function without its row", "    {0x00100018, F_00100018, nullptr, 8},\n", "",
             "F_00100018 has no row in kSliceRows"),
            ("row of another file", "    {0x00100018, F_00100018, nullptr, 8},\n",
             "    {0x00100018, F_00100018, nullptr, 8},\n    {0x00100068, nullptr, nullptr, 8},\n",
             "the row of 0x00100068 belongs to lifted_001/00100060.cpp"),
        ]
        for what, old, new, expected in cases:
            problems = self.lint(plant(CLEAN, old, new))
            self.assertTrue(any(expected in p for p in problems), f"{what}: {problems}")

    def test_a_helper_of_the_slices_own_is_found(self):
        body = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"
        cases = [
            ("a helper of the header's name",
             "u32 Lo(const lifted::Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }",
             "Lo is defined here: the slices share the one of lifted/slice_helpers.h"),
            ("a class of the header's name", "struct Quad {\n  u64 lo, hi;\n};", "Quad is defined here"),
            ("its own Sx", "inline u64 Sx(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }",
             "Sx is a sign-extension helper (S32) of its own"),
            ("its own register read",
             "inline i32 SReg(const lifted::Context& c, unsigned r) { return static_cast<i32>(c.gpr[r]); }",
             "SReg is a register helper (Lo, SLo, V0) of its own"),
            ("its own register write",
             "void SetReg(lifted::Context& c, unsigned r, u32 v) {\n"
             "  c.gpr[r] = static_cast<u64>(static_cast<i64>(static_cast<i32>(v)));\n}",
             "SetReg is a register helper (Set, Site) of its own"),
            ("its own return address", "void SetRa(lifted::Context& c, u32 site) { Set(c, lifted::kRa, site + 8); }",
             "SetRa is a register helper (Set, Site) of its own"),
            ("its own frame opening",
             "u32 LowerSp(lifted::Context& c, u32 bytes) {\n"
             "  const u32 sp = static_cast<u32>(c.gpr[lifted::kSp]) - bytes;\n"
             "  c.gpr[lifted::kSp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(sp)));\n  return sp;\n}",
             "LowerSp is a frame helper (OpenFrame, CloseFrame) of its own"),
            ("its own frame class",
             "class StackFrame {\n public:\n"
             "  StackFrame(lifted::Context& c, u32 bytes) : c_(c), sp_(c.gpr[lifted::kSp]) {\n"
             "    c.gpr[lifted::kSp] = sp_ - bytes;\n  }\n"
             "  ~StackFrame() { c_.gpr[lifted::kSp] = sp_; }\n\n private:\n"
             "  lifted::Context& c_;\n  u64 sp_;\n};",
             "StackFrame is a frame helper (Frame) of its own"),
            ("a float comparison under a new name",
             "bool Smaller(u32 x, u32 y) { return generated::FloatValue(x) < generated::FloatValue(y); }",
             "Smaller is a copy of lifted/slice_helpers.h's FloatBelow: use that one"),
            ("a comparison written the other way round",
             "bool Over(u32 a, u32 b) { return FloatValue(b) < FloatValue(a); }",
             "Over is a copy of lifted/slice_helpers.h's FloatAbove"),
            ("a comparison through the slice's own name for FloatValue",
             "float V(u32 a) { return FloatValue(a); }\nbool Ge(u32 a, u32 b) { return V(a) >= V(b); }",
             "Ge is a copy of lifted/slice_helpers.h's FloatAtLeast"),
            ("a comparison that sets the condition flag",
             "bool Lt(lifted::Context& c, u32 x, u32 y) {\n  const bool less = FloatValue(x) < FloatValue(y);\n"
             "  c.fcc = less ? 1 : 0;\n  return less;\n}",
             "Lt is a copy of lifted/slice_helpers.h's CompareBelow"),
            ("its own random draw",
             "constexpr u32 kRand = 0x0029e1b8;\nu32 Draw(Context& c, u32 site) {\n  CallFrom(c, site, kRand);\n"
             "  return Lo(c, kV0);\n}",
             "Draw is a copy of lifted/slice_helpers.h's RandomDraw"),
            ("its own draw range", "u32 Part(u32 r, u32 n) { return ((r & 0xFFFF) * n) >> 16; }",
             "Part is a copy of lifted/slice_helpers.h's DrawBelow"),
            ("its own packet buffer reader",
             "constexpr u32 kIndex = 0x44071c, kStarts = 0x004407A0;\n"
             "u32 CurrentBuffer() { return R32(kStarts + 4 * R32(kIndex)); }",
             "CurrentBuffer is a copy of lifted/slice_helpers.h's GifPacketStart"),
            ("its own immediate float", "consteval u32 Fl(float v) { return std::bit_cast<u32>(v); }",
             "Fl is a copy of lifted/slice_helpers.h's Imm"),
            ("its own GIF wait",
             "constexpr u32 kD2Chcr = 0x1000A000, kGifStat = 0x10003020;\n"
             "void CompletionPoll(Context& c, u32 entry) {\n  for (;;) {\n    lifted::LoopHead(c, entry);\n"
             "    if ((R32(kD2Chcr) & 0x100) != 0) continue;\n    if ((R32(kGifStat) & 0xC00) != 0) continue;\n"
             "    return;\n  }\n}",
             "CompletionPoll is a copy of lifted/slice_helpers.h's WaitGifIdle"),
        ]
        for what, helper, expected in cases:
            problems = self.lint(plant(CLEAN, body, "namespace {\n\n" + helper + "\n\n}  // namespace\n\n" + body))
            self.assertTrue(any(expected in p for p in problems), f"{what}: {problems}")
            self.assertEqual(len(problems), 1, f"{what}: {problems}")

    def test_a_preamble_of_the_slices_own_is_found(self):
        body = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"
        cases = [
            ("a using-declaration", "using lifted::kA0;", "'using lifted::kA0;' is a preamble of its own"),
            ("a using-declaration of several names", "using generated::FloatAdd,\n    generated::FloatMul;",
             "'using generated::FloatAdd, generated::FloatMul;' is a preamble of its own"),
            ("a using-directive", "using namespace generated;",
             "'using namespace generated;' is a preamble of its own"),
            ("a namespace alias", "namespace fl = generated;", "'namespace fl = generated;' is a preamble of its own"),
            ("a copy of the register names", "constexpr unsigned kV0 = lifted::kV0, kRa = lifted::kRa;",
             "kRa is declared here: lifted/slice_helpers.h brings the one of host/abi"),
            ("a register number of its own", "void Keep(lifted::Context& c) {\n  constexpr unsigned kS0 = 16;\n"
             "  c.gpr[kS0] = 0;\n}", "kS0 is declared here"),
            ("its own whole-register read", "u64 Reg(const lifted::Context& c, unsigned r) { return c.gpr[r]; }",
             "Reg is a whole-register read (c.gpr[r] itself) of its own"),
            ("its own sign-extending load", "i32 SByte(u32 a) { return static_cast<i8>(R8(a)); }",
             "SByte is a sign-extending load (RS8, RS16) of its own"),
        ]
        for what, preamble, expected in cases:
            problems = self.lint(plant(CLEAN, body, "namespace {\n\n" + preamble + "\n\n}  // namespace\n\n" + body))
            self.assertTrue(any(expected in p for p in problems), f"{what}: {problems}")
        # The one using-directive of the header, and a type alias, are no preamble.
        own = ("namespace {\n\nusing namespace lifted::slice;\nusing Row = u32;\n"
               "constexpr u32 kTable = 0x00400000, kRows = 4;\n\n}  // namespace\n\n")
        self.assertEqual(self.lint(plant(CLEAN, body, own + body)), [])

    def test_helpers_that_do_more_than_the_shared_ones_pass(self):
        body = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"
        helpers = (
            "// The whole register, signed; its low half sign-extended from 16 bits.\n"
            "i64 Signed(const lifted::Context& c, unsigned r) { return static_cast<i64>(c.gpr[r]); }\n"
            "i32 Half(const lifted::Context& c, unsigned r) { return static_cast<i16>(static_cast<u16>(c.gpr[r])); }\n"
            "// A frame that keeps s0 and ra in it.\n"
            "void OpenSavingFrame(lifted::Context& c) {\n"
            "  c.gpr[lifted::kSp] -= 32;\n"
            "  generated::Write64(static_cast<u32>(c.gpr[lifted::kSp]), c.gpr[lifted::kS0]);\n"
            "  generated::Write64(static_cast<u32>(c.gpr[lifted::kSp]) + 8, c.gpr[lifted::kRa]);\n}\n"
            "// Two registers moved as one quadword.\n"
            "void SetPair(lifted::Context& c, unsigned r, u64 lo, u64 hi) {\n  c.gpr[r] = lo;\n  c.gpr_hi[r] = hi;\n}\n"
            "// Comparisons of the floats at two addresses, of a float and zero, and of two bands.\n"
            "bool Above(u32 a, u32 t) { return FloatValue(R32(t)) < FloatValue(R32(a)); }\n"
            "bool Positive(u32 f) { return FloatValue(f) > 0.0f; }\n"
            "bool Between(u32 v, u32 low, u32 high) { "
            "return FloatValue(v) < FloatValue(high) && FloatValue(v) > FloatValue(low); }\n"
            "// A draw's low 16 bits, a draw of another routine, a range of another width.\n"
            "u32 Draw(Context& c, u32 site) {\n  CallFrom(c, site, 0x0029e1b8);\n  return Lo(c, kV0) & 0xffffu;\n}\n"
            "u32 Roll(Context& c, u32 site) {\n  CallFrom(c, site, 0x0029e1c0);\n  return Lo(c, kV0);\n}\n"
            "u32 Part(u32 r, u32 n) { return ((r & 0xff) * n) >> 8; }\n"
            "// The start of another buffer pair.\n"
            "u32 CurrentBuffer() { return R32(0x00450000 + 4 * R32(0x00450010)); }\n")
        planted = plant(CLEAN, body, "namespace {\n\n" + helpers + "\n}  // namespace\n\n" + body)
        self.assertEqual(self.lint(planted), [])

    def test_a_word_rule_covers_every_file_under_generated(self):
        tree = Tree({"lifted_000/00100008.cpp": CLEAN})
        try:
            os.makedirs(os.path.join(tree.root, "generated", "vu"))
            with open(os.path.join(tree.root, "generated", "vu", "vu_blocks_0.cpp"), "w") as f:
                f.write("// FIXME later\n")
            problems = guest_lint.check(tree.root)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("generated/vu/vu_blocks_0.cpp:1: 'FIXME'", problems[0])
        finally:
            tree.close()


TEST_FILE = """// A test of the first slice.
#include <gtest/gtest.h>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kRoutine = 0x00100008;

}  // namespace

TEST(First, ReturnsOne) {
  Rows rows({kRoutine});
  PutVec(0x01C00000, {1.0f, 2.0f, 3.0f, 4.0f});
  EXPECT_EQ(Call(kRoutine, {Bits(0.5f)}, Returns::kWord).v0, 1u);
}
"""


class KitHelpers(unittest.TestCase):
    """The tests of tests/lifted/ share the kit's helpers: a private copy is found by its name or,
    under another name, by what it does."""

    def lint(self, text, rel="tests/lifted/lifted_000/00100008_test.cpp"):
        tree = Tree({"lifted_000/00100008.cpp": CLEAN})
        try:
            path = os.path.join(tree.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            return guest_lint.check(tree.root)
        finally:
            tree.close()

    def test_a_test_using_the_kit_passes(self):
        self.assertEqual(self.lint(TEST_FILE), [])

    def test_a_private_copy_is_found(self):
        fixture = ("class First : public ::testing::Test {\n protected:\n"
                   "  static void Call(u32 routine) {\n    lifted::Context ctx = NewGuestContext();\n"
                   "    CallGuest(ctx, routine);\n  }\n};\n")
        cases = [
            ("its own Bits", "u32 Bits(float f) { return std::bit_cast<u32>(f); }",
             "Bits is defined here: the tests share the one of tests/support/guest_fixtures.h"),
            ("its own Float", "float Float(u32 b) { return std::bit_cast<float>(b); }", "Float is defined here"),
            ("its own PutVec", "void PutVec(u32 a, std::initializer_list<float> v) {\n  u32 i = 0;\n"
             "  for (float f : v) PutF32(a + 4 * i++, f);\n}", "PutVec is defined here"),
            ("its own GetVec", "std::vector<float> GetVec(u32 a) {\n"
             "  return {GetF32(a), GetF32(a + 4), GetF32(a + 8), GetF32(a + 12)};\n}", "GetVec is defined here"),
            ("its own Rows", "struct Rows {\n  GuestTable table;\n  Rows(std::initializer_list<u32> rows) {\n"
             "    for (u32 a : rows) AddGameRow(table, a);\n    table.Register();\n  }\n};",
             "Rows is defined here: the tests share the one of tests/support/guest_kit.h"),
            ("its own Call", "GuestResult Call(u32 fn, std::initializer_list<u64> args, Returns r = Returns::kWord) {\n"
             "  lifted::Context ctx = NewGuestContext();\n  SetArgs(ctx, args);\n  return CallGuest(ctx, fn, r);\n}",
             "Call is defined here: the tests share the one of tests/support/guest_call.h"),
            ("a fixture's Call", fixture, "Call is defined here"),
            ("a record named Call", "struct Call {\n  u32 address;\n  u64 a0;\n};", "Call is defined here"),
            ("Bits under another name", "u32 B(float f) {\n  u32 b;\n  std::memcpy(&b, &f, 4);\n  return b;\n}",
             "B is a private copy of the kit's Bits (tests/support/guest_fixtures.h)"),
            ("Float under another name", "inline float F(u32 bits) { return std::bit_cast<float>(bits); }",
             "F is a private copy of the kit's Float"),
            ("PutVec under another name", "void PutVector(u32 a, float x, float y, float z, float w) {\n"
             "  PutF32(a, x);\n  PutF32(a + 4, y);\n  PutF32(a + 8, z);\n  PutF32(a + 12, w);\n}",
             "PutVector is a private copy of the kit's PutVec"),
            ("GetVec under another name", "std::vector<float> Vec(u32 at) {\n"
             "  return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)};\n}",
             "Vec is a private copy of the kit's GetVec"),
            ("Rows under another name", "void Strict(GuestTable& table, std::initializer_list<u32> rows) {\n"
             "  for (u32 r : rows) AddGameRow(table, r);\n  table.Register();\n}",
             "Strict is a private copy of the kit's Rows (tests/support/guest_kit.h)"),
            ("Call under another name", "GuestResult Run(u32 routine, std::initializer_list<u64> args) {\n"
             "  lifted::Context ctx = NewGuestContext();\n  SetArgs(ctx, args);\n"
             "  return CallGuest(ctx, routine, Returns::kWord);\n}",
             "Run is a private copy of the kit's Call (tests/support/guest_call.h)"),
            ("its own GetF32", "float GetF32(u32 a) { return Float(Get32(a)); }",
             "GetF32 is defined here: the tests share the one of tests/support/guest_fixtures.h"),
            ("GetF32 under another name", "float GetF(u32 at) { return std::bit_cast<float>(Get32(at)); }",
             "GetF is a private copy of the kit's GetF32 (tests/support/guest_fixtures.h)"),
            ("GetF32 through the guest's read", "inline float At(u32 a) {\n"
             "  return std::bit_cast<float>(static_cast<u32>(generated::ReadU32(a)));\n}",
             "At is a private copy of the kit's GetF32"),
            ("its own Lo", "inline u32 Lo(const lifted::Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }",
             "Lo is defined here: the tests share the one of tests/support/guest_call.h"),
            ("Lo under another name", "u32 Ptr(const Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }",
             "Ptr is a private copy of the kit's Lo (tests/support/guest_call.h)"),
        ]
        for what, helper, expected in cases:
            problems = self.lint(plant(TEST_FILE, "\n}  // namespace", "\n" + helper + "\n\n}  // namespace"))
            self.assertEqual(len(problems), 1, f"{what}: {problems}")
            self.assertIn(expected, problems[0], what)
            self.assertTrue(problems[0].startswith("tests/lifted/lifted_000/00100008_test.cpp:"), problems[0])
        # A folder's own kit header is read as well.
        problems = self.lint("inline u32 Bits(float f) { return std::bit_cast<u32>(f); }\n",
                             rel="tests/lifted/lifted_000/machine_kit.h")
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("tests/lifted/lifted_000/machine_kit.h:1: Bits is defined here", problems[0])

    def test_helpers_that_do_more_or_other_than_the_kits_pass(self):
        helpers = (
            "// A run with the loop heads refilled, and the GS's work finished.\n"
            "void CallAndFinish(u32 routine, std::initializer_list<u64> args) {\n"
            "  lifted::Context ctx = NewGuestContext();\n  LoopHeads heads(ctx);\n  heads.Refill(1000);\n"
            "  SetArgs(ctx, args);\n  CallGuest(ctx, routine);\n}\n"
            "// The arguments given on a context the test keeps.\n"
            "GuestResult Again(lifted::Context& ctx, u32 fn, std::initializer_list<u64> args) {\n"
            "  SetArgs(ctx, args);\n  return CallGuest(ctx, fn, Returns::kWord);\n}\n"
            "// A double's bits, a float of a captured window, a typed vector.\n"
            "u64 DoubleBits(double d) { return std::bit_cast<u64>(d); }\n"
            "float FloatIn(const std::vector<u8>& w, size_t off) {\n  float f;\n  std::memcpy(&f, w.data() + off, 4);\n"
            "  return f;\n}\n"
            "std::array<float, 4> GetV(u32 at) {\n"
            "  return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)};\n}\n"
            "// An argument register by its number, a whole register, a float register's value.\n"
            "u32 Arg(const Context& c, int n) { return static_cast<u32>(c.gpr[lifted::kA0 + n]); }\n"
            "u64 Whole(const Context& c, unsigned r) { return c.gpr[r]; }\n"
            "float Fpr(const Context& c, unsigned n) { return std::bit_cast<float>(c.fpr[n]); }\n"
            "// A fixed table with the code laid.\n"
            "void UseRows(GuestTable& table) {\n  LayCode();\n  AddGameRow(table, kRoutine);\n  table.Register();\n}\n"
            "// The routine given with a service of the header's.\n"
            "std::unique_ptr<GuestTable> WithCentre(u32 routine) {\n  auto table = std::make_unique<GuestTable>();\n"
            "  AddGameRow(*table, routine);\n  AddGameRow(*table, game::kCentre);\n  table->Register();\n"
            "  return table;\n}\n"
            "// A bit writer's own method.\n"
            "class BitWriter {\n public:\n  void Bits(u64 value, int count) { bits_ += count; }\n\n"
            " private:\n  int bits_ = 0;\n};\n")
        self.assertEqual(self.lint(plant(TEST_FILE, "\n}  // namespace", "\n" + helpers + "\n}  // namespace")), [])


    def test_a_private_copy_of_an_accessor_is_found(self):
        cases = [
            ("PutF32 under another name", "void PutF(u32 at, float f) { Put32(at, Bits(f)); }",
             "PutF is a private copy of the kit's PutF32 (tests/support/guest_fixtures.h)"),
            ("PutF32 through bit_cast", "inline void Store(u32 a, float v) { Put32(a, std::bit_cast<u32>(v)); }",
             "Store is a private copy of the kit's PutF32"),
            ("GetWords under another name", "std::vector<u32> Words(u32 a, u32 n) {\n  std::vector<u32> w(n);\n"
             "  for (u32 k = 0; k < n; ++k) w[k] = Get32(a + 4 * k);\n  return w;\n}",
             "Words is a private copy of the kit's GetWords (tests/support/guest_fixtures.h)"),
            ("GetWords with a default count", "inline std::vector<u32> GetVector(u32 at, u32 words = 4) {\n"
             "  std::vector<u32> out;\n  for (u32 i = 0; i < words; ++i) out.push_back(Get32(at + 4 * i));\n"
             "  return out;\n}", "GetVector is a private copy of the kit's GetWords"),
            ("GetF32 under another name", "float F(u32 a) { return GetF32(a); }",
             "F is a private copy of the kit's GetF32 (tests/support/guest_fixtures.h)"),
        ]
        for what, helper, expected in cases:
            problems = self.lint(plant(TEST_FILE, "\n}  // namespace", "\n" + helper + "\n\n}  // namespace"))
            self.assertEqual(len(problems), 1, f"{what}: {problems}")
            self.assertIn(expected, problems[0], what)

    def test_accessors_that_do_more_or_other_than_the_kits_pass(self):
        helpers = (
            "// A float into a captured window, a float of a panel's field, a vector of floats.\n"
            "void PutF(std::vector<u8>& bytes, u32 offset, float value) { Word(bytes, offset, Bits(value)); }\n"
            "float F(u32 off) { return GetF32(kPanel + off); }\n"
            "std::array<float, 4> GetVector(u32 at) { "
            "return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)}; }\n"
            "// The words between two addresses, and every other word.\n"
            "std::vector<u32> Units(u32 from, u32 to) {\n  std::vector<u32> out;\n"
            "  for (u32 a = from; a < to; a += 4) out.push_back(Get32(a));\n  return out;\n}\n"
            "std::vector<u32> Evens(u32 a, u32 n) {\n  std::vector<u32> out;\n"
            "  for (u32 k = 0; k < n; ++k) out.push_back(Get32(a + 8 * k));\n  return out;\n}\n"
            "// A float written at an offset of the record.\n"
            "void PutField(u32 off, float v) { PutF32(kRecord + off, v); }\n")
        self.assertEqual(self.lint(plant(TEST_FILE, "\n}  // namespace", "\n" + helpers + "\n}  // namespace")), [])

class SharedHelpers(unittest.TestCase):
    """A helper two slices write is found whatever it is called and however it writes the game's
    addresses: with the literal, a constant of the slice's own or the header's game::kName."""

    ROWS = [(0x0029E1B8, "kRandom", "routine"), (0x00400000, "kTable", "data"), (0x00400004, "kOther", "data")]
    BODY = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"
    SECOND_BODY = "void F_00100068(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 0; }"

    def lint(self, first, second, first_body=None, second_body=None):
        """guest_lint over the two planted slices, the first with the helpers first before its
        F_00100018, the second with second before its F_00100068; names.tsv holds ROWS."""
        def with_helpers(text, body, helpers, replacement):
            return plant(text, body, "namespace {\n\n" + helpers + "\n\n}  // namespace\n\n" + (replacement or body))
        tree = NamesTree({
            "generated/guest/lifted_000/00100008.cpp": with_helpers(CLEAN, self.BODY, first, first_body),
            "generated/guest/lifted_001/00100060.cpp": with_helpers(SECOND, self.SECOND_BODY, second, second_body),
        }, self.ROWS)
        try:
            return guest_lint.check(tree.root)
        finally:
            tree.close()

    def test_a_helper_two_slices_share_is_found(self):
        table = "u32 Table() { return R32(0x00400000); }"
        cases = [
            ("a copy under another name", table, "u32 Base() { return R32(0x00400000); }",
             "lifted_001/00100060.cpp:7: Base does what Table of lifted_000/00100008.cpp:13 does"),
            ("a copy that writes game::kName for the literal", table, "u32 Base() { return R32(game::kTable); }",
             "lifted_001/00100060.cpp:7: Base does what Table of lifted_000/00100008.cpp:13 does"),
            ("a copy through the slice's named address, parameters renamed",
             "u32 Entry(u32 i) { return R32(0x00500000 + 4 * i); }",
             "constexpr u32 kEntries = 0x00500000;\nu32 At(u32 k) { return R32(kEntries + 4 * k); }",
             "lifted_001/00100060.cpp:8: At does what Entry of lifted_000/00100008.cpp:13 does"),
            ("a copy that adds 0 to an address", "void Pair(u32 a, u32 x, u32 y) {\n  W16(a, x);\n  W16(a + 2, y);\n}",
             "void Halves(u32 at, u32 lo, u32 hi) {\n  W16(at + 0, lo);\n  W16(at + 2, hi);\n}",
             "lifted_001/00100060.cpp:7: Halves does what Pair of lifted_000/00100008.cpp:13 does"),
            ("the header's random draw under another name, written with game::kRandom",
             "", "u32 Draw(Context& c, u32 site) {\n  CallFrom(c, site, game::kRandom);\n  return Lo(c, kV0);\n}",
             "lifted_001/00100060.cpp:7: Draw is a copy of lifted/slice_helpers.h's RandomDraw: use that one"),
        ]
        for what, first, second, expected in cases:
            problems = self.lint(first, second)
            self.assertEqual(problems, [expected + ("" if "slice_helpers" in expected else
                                                    ": a helper two slices write goes into lifted/slice_helpers.h")],
                             what)

    def test_look_alikes_of_a_shared_helper_pass(self):
        cases = [
            ("one name, two addresses", "u32 Table() { return R32(game::kTable); }",
             "u32 Table() { return R32(game::kOther); }"),
            ("the same helper twice in one slice",
             "u32 Table() { return R32(0x00400000); }\nu32 Base() { return R32(0x00400000); }", ""),
            ("helpers of one text over helpers of their own slices that differ",
             "u32 Base() { return 0x00500000; }\nu32 Word() { return R32(Base()); }",
             "u32 Base() { return 0x00600000; }\nu32 Word() { return R32(Base()); }"),
            ("two records' fields at the same offset",
             "constexpr u32 kItems = 32;\nu32 Item(u32 w) { return R32(w + kItems); }",
             "constexpr u32 kSlots = 32;\nu32 Slot(u32 s) { return R32(s + kSlots); }"),
        ]
        for what, first, second in cases:
            self.assertEqual(self.lint(first, second), [], what)
        # Two translated functions of one body are the game's own routines, not helpers.
        self.assertEqual(self.lint("", "", "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 0; }"), [])


class CalleeCrossCheck(unittest.TestCase):
    def test_a_call_the_manifest_does_not_list_is_listed(self):
        text = plant(CLEAN, "  zo2zori::Dispatch(ctx, 0x00100018);",
                     "  zo2zori::Dispatch(ctx, 0x00100018);\n  lifted::Call(ctx, 0x00100060);\n"
                     "  lifted::Call(ctx, 0x00200000);")
        tree = Tree({"lifted_000/00100008.cpp": text})
        try:
            manifest = guest_slices.read_manifest(os.path.join(tree.guest, "manifest.tsv"))
            slices = [guest_slices.read_slice(p, guest_slices.relative_name(p)) for p in tree.paths]
            lines = guest_slices.cross_check(manifest, slices)
            self.assertEqual(len(lines), 2, lines)
            self.assertIn("F_00100008 calls F_00100060, which the manifest does not list for it", lines[0])
            self.assertIn("F_00100008 calls 0x00200000, which is no manifest row", lines[1])
        finally:
            tree.close()

    def test_calls_through_the_site_taking_helpers_are_read_too(self):
        text = plant(CLEAN, "  zo2zori::Dispatch(ctx, 0x00100018);",
                     "  zo2zori::Dispatch(ctx, 0x00100018);\n  CallFrom(ctx, 0x00100010, 0x00100060);\n"
                     "  lifted::CallArgs(ctx, site + 8, 0x00200000, {1, 2});\n  CallArgs(ctx, 0x00100014, 0x00100018);")
        tree = Tree({"lifted_000/00100008.cpp": text})
        try:
            manifest = guest_slices.read_manifest(os.path.join(tree.guest, "manifest.tsv"))
            slices = [guest_slices.read_slice(p, guest_slices.relative_name(p)) for p in tree.paths]
            lines = guest_slices.cross_check(manifest, slices)
            self.assertEqual(len(lines), 2, lines)
            self.assertIn("F_00100008 calls F_00100060, which the manifest does not list for it", lines[0])
            self.assertIn("F_00100008 calls 0x00200000, which is no manifest row", lines[1])
        finally:
            tree.close()

    def test_calls_to_named_addresses_and_computed_sites_are_read_too(self):
        text = plant(CLEAN, "  zo2zori::Dispatch(ctx, 0x00100018);",
                     "  zo2zori::Dispatch(ctx, kListed);\n  CallArgs(ctx, sites.Next(), kUnlisted, {1});\n"
                     "  CallFrom(ctx, kEntry + 8, mo::kElsewhere);\n  CallFrom(ctx, Site(2), routine);")
        text = text.replace("void F_00100008", "constexpr u32 kListed = 0x00100018, kUnlisted = 0x00100060;\n"
                            "namespace mo {\ninline constexpr u32 kElsewhere = 0x00200000u;\n}\nvoid F_00100008", 1)
        tree = Tree({"lifted_000/00100008.cpp": text})
        try:
            manifest = guest_slices.read_manifest(os.path.join(tree.guest, "manifest.tsv"))
            slices = [guest_slices.read_slice(p, guest_slices.relative_name(p)) for p in tree.paths]
            lines = guest_slices.cross_check(manifest, slices)
            self.assertEqual(len(lines), 2, lines)
            self.assertIn("F_00100008 calls F_00100060, which the manifest does not list for it", lines[0])
            self.assertIn("F_00100008 calls 0x00200000, which is no manifest row", lines[1])
        finally:
            tree.close()


# The shared names: two slices and three test files of the planted manifest above that name the
# same addresses, the way the tree's files did before the header.
NAMED_SLICE = """// A slice that names shared addresses.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"

namespace {

constexpr u32 kLength = 0x00100068, kWords = 4;  // the string routine
constexpr u64 kWide = 0x00300040;
constexpr u32 kHeapArea = 0x00110000;
struct Record {
  u32 kLength;
};

u32 Twice(u32 kLength) { return kLength * 2; }

}  // namespace

void F_00100008(lifted::Context& ctx) {
  constexpr u32 kEntry = 0x00100018;
  Record r{kLength};
  ctx.gpr[lifted::kA0] = kWide - 0x00400000 + kHeapArea + r.kLength + Twice(kWords);
  ctx.gpr[lifted::kRa] = kEntry + 8;  // kEntry is the call's target
  zo2zori::Dispatch(ctx, kEntry);
  (void)"kLength";
}

void F_00100018(lifted::Context& ctx) {
  constexpr u32 kEntry = 0x00100008;
  ctx.gpr[lifted::kRa] = kEntry + 16;
  zo2zori::Dispatch(ctx, kLength);
}
"""

NAMED_SLICE_AFTER = """// A slice that names shared addresses.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"

namespace {

constexpr u32 kWords = 4;  // the string routine
struct Record {
  u32 kLength;
};

u32 Twice(u32 kLength) { return kLength * 2; }

}  // namespace

void F_00100008(lifted::Context& ctx) {
  Record r{game::kStringLength};
  ctx.gpr[lifted::kA0] = u64{game::kShared} - 0x00400000 + game::kHeapArea + r.kLength + Twice(kWords);
  ctx.gpr[lifted::kRa] = game::kCallee + 8;  // kEntry is the call's target
  zo2zori::Dispatch(ctx, game::kCallee);
  (void)"kLength";
}

void F_00100018(lifted::Context& ctx) {
  ctx.gpr[lifted::kRa] = game::kStart + 16;
  zo2zori::Dispatch(ctx, game::kStringLength);
}
"""

SECOND_NAMED_SLICE = """// A second slice.
#include "lifted/context.h"

namespace {

// The heap's area.
constexpr u32 kHeapArea = 0x00110000;  // its first block

}  // namespace

void F_00100060(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = kHeapArea; }
"""

SECOND_NAMED_SLICE_AFTER = """// A second slice.
#include "generated/guest/names.h"
#include "lifted/context.h"

// game::kHeapArea: its first block
void F_00100060(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = game::kHeapArea; }
"""

NAMED_KIT = """// The tests' kit.
#pragma once

#include "lifted/context.h"

namespace zo2zori::testing::kit {

inline constexpr u32 kShared = 0x00300040;
inline constexpr u32 kStart = 0x00100008;

}  // namespace zo2zori::testing::kit
"""

NAMED_KIT_AFTER = """// The tests' kit.
#pragma once

#include "lifted/context.h"

namespace zo2zori::testing::kit {

}  // namespace zo2zori::testing::kit
"""

NAMED_TEST = """// A test of the slice.
#include <gtest/gtest.h>

#include "tests/lifted/lifted_000/kit.h"

namespace zo2zori::testing {
namespace {

using namespace kit;
using kit::kStart;

constexpr u32 kCallee = 0x00100018, kStrlen = 0x00100068;
constexpr u32 kBlock = 0x00110000;      // the fixture's own memory
constexpr u32 kReadyMask = 0x00300040;  // a mask that shares the value

TEST(Slice, Names) {
  EXPECT_EQ(kShared + kit::kShared,
            kStart + kCallee + kStrlen + kBlock + (7 & kReadyMask));
}

}  // namespace
}  // namespace zo2zori::testing
"""

NAMED_TEST_AFTER = """// A test of the slice.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_000/kit.h"

namespace zo2zori::testing {
namespace {

using namespace kit;

constexpr u32 kBlock = 0x00110000;      // the fixture's own memory
constexpr u32 kReadyMask = 0x00300040;  // a mask that shares the value

TEST(Slice, Names) {
  EXPECT_EQ(game::kShared + game::kShared,
            game::kStart + game::kCallee + game::kStringLength + kBlock + (7 & kReadyMask));
}

}  // namespace
}  // namespace zo2zori::testing
"""

MORE_TEST = """// Another test.
#include "lifted/context.h"

namespace {

constexpr u32 kShared = 0x00300040;

}  // namespace
"""

NAMED_FILES = {
    "generated/guest/lifted_000/00100008.cpp": NAMED_SLICE,
    "generated/guest/lifted_001/00100060.cpp": SECOND_NAMED_SLICE,
    "tests/lifted/lifted_000/kit.h": NAMED_KIT,
    "tests/lifted/lifted_000/00100008_test.cpp": NAMED_TEST,
    "tests/lifted/lifted_000/00100008_more_test.cpp": MORE_TEST,
}


class NamesTree:
    """A temporary tree with the planted manifest and the files given (relative to the root)."""

    def __init__(self, files, rows=None):
        self.root = tempfile.mkdtemp(prefix="guest-names-")
        os.makedirs(os.path.join(self.root, "generated", "guest"))
        self.write("generated/guest/manifest.tsv", MANIFEST)
        for rel, text in files.items():
            self.write(rel, text)
        if rows is not None:
            self.write(guest_names.TABLE, "address\tname\tgroup\n" + "".join(
                f"0x{a:08X}\t{n}\t{g}\n" for a, n, g in sorted(rows)))
            table = guest_names.read_table(self.path(guest_names.TABLE))
            self.write(guest_names.HEADER, guest_names.header_text(table))

    def path(self, rel):
        return os.path.join(self.root, rel)

    def write(self, rel, text):
        os.makedirs(os.path.dirname(self.path(rel)), exist_ok=True)
        with open(self.path(rel), "w") as f:
            f.write(text)

    def read(self, rel):
        with open(self.path(rel)) as f:
            return f.read()

    def run(self, *command):
        return subprocess.run([sys.executable, os.path.join(ROOT, "tools", "guest_names.py"), "--root", self.root]
                              + list(command), capture_output=True, text=True)

    def close(self):
        shutil.rmtree(self.root)


class SharedNames(unittest.TestCase):
    def test_the_table_names_each_shared_address_once(self):
        tree = NamesTree(NAMED_FILES)
        try:
            result = tree.run("table")
            self.assertEqual(result.returncode, 0, result.stderr)
            rows = [line.split("\t") for line in tree.read(guest_names.TABLE).splitlines()
                    if line.startswith("0x")]
            self.assertEqual(rows, [
                # the manifest's row by its name; the other by the name most files give it: kEntry,
                # a function's name for its own entry, is not one
                ["0x00100008", "kStart", "routine"],
                ["0x00100018", "kCallee", "routine"],
                ["0x00100068", "kStringLength", "routine"],
                # named by two slices (the test's constant of a 64 KiB boundary is its fixture's)
                ["0x00110000", "kHeapArea", "data"],
                # kShared in two files, kWide in one; the mask is no address
                ["0x00300040", "kShared", "data"],
            ])
            # A row keeps its name; a later run adds only what is new.
            tree.write(guest_names.TABLE, tree.read(guest_names.TABLE).replace("kCallee", "kTarget"))
            self.assertEqual(tree.run("table").returncode, 0)
            self.assertIn("0x00100018\tkTarget\troutine", tree.read(guest_names.TABLE))
        finally:
            tree.close()

    def test_names_taken_give_way_by_the_rules(self):
        manifest = planted_manifest()
        cases = [
            # (candidates: address -> {name: (files, slice files)}, rows kept, expected names)
            ("most files", {0x300000: {"kA": (1, 1), "kB": (2, 0)}}, [], {0x300000: "kB"}),
            ("a slice's name on a tie", {0x300000: {"kTest": (1, 0), "kSlice": (1, 1)}}, [], {0x300000: "kSlice"}),
            ("the shorter on a tie", {0x300000: {"kLonger": (1, 1), "kShort": (1, 1)}}, [], {0x300000: "kShort"}),
            ("alphabetical on a tie", {0x300000: {"kBee": (1, 1), "kAnt": (1, 1)}}, [], {0x300000: "kAnt"}),
            ("a name taken by a kept row", {0x300000: {"kA": (3, 1), "kB": (1, 1)}},
             [guest_names.Row(0x300100, "kA", "data")], {0x300000: "kB"}),
            ("taken by an address more files name so", {0x300000: {"kA": (1, 1), "kB": (1, 1)},
                                                        0x300004: {"kA": (2, 1)}}, [],
             {0x300000: "kB", 0x300004: "kA"}),
            ("no name left: the address's digits", {0x300000: {"kA": (1, 1)}, 0x300004: {"kA": (2, 1)}}, [],
             {0x300000: "kA300000", 0x300004: "kA"}),
            ("a manifest name over the files'", {0x100068: {"kLength": (5, 5)}}, [], {0x100068: "kStringLength"}),
            ("a name the manifest holds for its row", {0x300000: {"kStringLength": (2, 1), "kLen": (1, 1)}}, [],
             {0x300000: "kLen"}),
            ("only a function's name for its own entry", {0x100018: {"kEntry": (2, 2)}}, [],
             {0x100018: "kEntry100018"}),
        ]
        for what, candidates, kept, expected in cases:
            self.assertEqual(guest_names.choose_names(candidates, kept, manifest), expected, what)

    def test_rows_sharing_a_manifest_name_are_told_apart(self):
        manifest = planted_manifest(MANIFEST.replace("0x00100060\tF_00100060", "0x00100060\tStringLength"))
        self.assertEqual(guest_names.manifest_names(manifest),
                         {0x100060: "kStringLength", 0x100068: "kStringLength100068"})

    def test_the_rewrite_uses_the_header_and_keeps_what_is_not_the_constant(self):
        tree = NamesTree(NAMED_FILES)
        try:
            for command in ("table", "header", "apply"):
                result = tree.run(command)
                self.assertEqual(result.returncode, 0, result.stderr)
            expected = {
                "generated/guest/lifted_000/00100008.cpp": NAMED_SLICE_AFTER,
                "generated/guest/lifted_001/00100060.cpp": SECOND_NAMED_SLICE_AFTER,
                "tests/lifted/lifted_000/kit.h": NAMED_KIT_AFTER,
                "tests/lifted/lifted_000/00100008_test.cpp": NAMED_TEST_AFTER,
                # a copy no code reads goes, and no include comes
                "tests/lifted/lifted_000/00100008_more_test.cpp": '// Another test.\n#include "lifted/context.h"\n',
            }
            for rel, text in expected.items():
                self.assertEqual(tree.read(rel), text, rel)
            self.assertIn("inline constexpr u32 kShared = 0x00300040;", tree.read(guest_names.HEADER))
            # once more: nothing changes, and the check finds nothing
            before = {rel: tree.read(rel) for rel in expected}
            for command in ("table", "header", "apply"):
                self.assertEqual(tree.run(command).returncode, 0)
            self.assertEqual({rel: tree.read(rel) for rel in expected}, before)
            self.assertEqual(guest_names.check(tree.root), [])
        finally:
            tree.close()

    def test_a_constant_of_its_own_for_a_named_address_is_found(self):
        rows = [(0x00100018, "kCallee", "routine"), (0x00300040, "kShared", "data"), (0x00110000, "kHeap", "data")]
        slice_file = "generated/guest/lifted_000/00100008.cpp"
        test_file = "tests/lifted/lifted_000/00100008_test.cpp"
        body = "void F_00100008(lifted::Context& ctx) { ctx.gpr[2] = %s; }\n"
        cases = [
            # (what, file, text, the line expected, or None where nothing is found)
            ("at namespace scope", slice_file, "constexpr u32 kTarget = 0x00100018;\n" + body % "kTarget",
             ":1: kTarget = 0x00100018 is the header's game::kCallee"),
            ("in a comma list", slice_file, "constexpr u32 kA = 5, kTarget = 0x00100018u;\n" + body % "kA + kTarget",
             ":1: kTarget = 0x00100018"),
            ("at function scope", slice_file,
             "void F_00100008(lifted::Context& ctx) {\n  const u32 kTarget = 0x00100018;\n  ctx.gpr[2] = kTarget;\n}\n",
             ":2: kTarget = 0x00100018"),
            ("braced", slice_file, "constexpr u32 kTarget{0x00100018};\n" + body % "kTarget", ":1: kTarget"),
            ("an enumerator", slice_file, "enum : u32 { kTarget = 0x00100018, kOther = 0x00100020 };\n"
             + body % "kTarget", ":1: kTarget = 0x00100018"),
            ("in a test", test_file, "namespace {\nconstexpr u32 kWord = 0x00300040;\nu32 W() { return kWord; }\n}\n",
             "00100008_test.cpp:2: kWord = 0x00300040 is the header's game::kShared"),
            ("the header's name", slice_file, body % "game::kCallee", None),
            ("a bit pattern", slice_file, "constexpr u32 kBits = 0x00300040;\n" + body % "ctx.gpr[2] | kBits", None),
            ("a depth only stored", slice_file, "constexpr u32 kSpriteZ = 0x00300040;\n"
             "void F_00100008(lifted::Context& ctx) { StoreFourWords(0x00100100, 1, 2, kSpriteZ, 16); }\n", None),
            ("a test's fixture base", test_file, "namespace {\nconstexpr u32 kBlock = 0x00110000;\n"
             "u32 B() { return kBlock; }\n}\n", None),
            ("a value outside the table", slice_file, "constexpr u32 kOther = 0x00300044;\n" + body % "kOther", None),
        ]
        for what, rel, text, expected in cases:
            tree = NamesTree({rel: text}, rows)
            try:
                problems = guest_names.check(tree.root)
                if expected is None:
                    self.assertEqual(problems, [], what)
                else:
                    self.assertEqual(len(problems), 1, f"{what}: {problems}")
                    self.assertIn(expected, problems[0], what)
            finally:
                tree.close()

    def test_guest_lint_holds_the_slices_to_the_header(self):
        rows = [(0x00100018, "kCallee", "routine")]
        own = plant(CLEAN, "void F_00100008", "constexpr u32 kTarget = 0x00100018;\n\nvoid F_00100008")
        own = plant(own, "zo2zori::Dispatch(ctx, 0x00100018);", "zo2zori::Dispatch(ctx, kTarget);")
        shared = plant(CLEAN, "zo2zori::Dispatch(ctx, 0x00100018);", "zo2zori::Dispatch(ctx, game::kCallee);")
        for text, expected in ((own, ["generated/guest/lifted_000/00100008.cpp:6: kTarget = 0x00100018 is the "
                                      "header's game::kCallee: use that name (generated/guest/names.h)"]),
                               (shared, [])):
            tree = NamesTree({"generated/guest/lifted_000/00100008.cpp": text}, rows)
            try:
                self.assertEqual(guest_lint.check(tree.root), expected)
            finally:
                tree.close()

    RENAME_ROWS = [(0x00100018, "kCallee", "routine"), (0x00100068, "kStringLength", "routine"),
                   (0x00300040, "kShared", "data"), (0x00300044, "kShared2", "data")]
    RENAME_FILES = {
        "generated/guest/lifted_000/00100008.cpp":
            '#include "generated/guest/names.h"\n'
            "// game::kShared2 is the word after game::kShared\n"
            "void F_00100008(lifted::Context& ctx) {\n"
            "  ctx.gpr[2] = game::kShared + ::game::kShared2 + kShared;\n"
            "  zo2zori::Dispatch(ctx, game::kCallee);\n"
            "}\n",
        "tests/lifted/lifted_000/00100008_test.cpp":
            'TEST(Slice, Names) { EXPECT_EQ(R32(game::kShared), other::game::kShared + game::kSharedTo); }\n',
        "host/game/uses.h": "inline u32 Word() { return game::kShared; }\n",
    }

    def test_a_rename_changes_the_table_the_header_and_every_use(self):
        tree = NamesTree(self.RENAME_FILES, self.RENAME_ROWS)
        try:
            result = tree.run("rename", "kShared", "kSharedWord", "kShared2", "kShared")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("2 rows renamed, 3 files rewritten", result.stdout)
            rows = [line for line in tree.read(guest_names.TABLE).splitlines() if line.startswith("0x")]
            self.assertEqual(rows[2:], ["0x00300040\tkSharedWord\tdata", "0x00300044\tkShared\tdata"])
            self.assertEqual(tree.read(guest_names.HEADER),
                             guest_names.header_text(guest_names.read_table(tree.path(guest_names.TABLE))))
            self.assertIn("inline constexpr u32 kSharedWord = 0x00300040;", tree.read(guest_names.HEADER))
            # the names swap at once; a local constant, another namespace's and a longer name stay
            self.assertEqual(tree.read("generated/guest/lifted_000/00100008.cpp"),
                             '#include "generated/guest/names.h"\n'
                             "// game::kShared is the word after game::kSharedWord\n"
                             "void F_00100008(lifted::Context& ctx) {\n"
                             "  ctx.gpr[2] = game::kSharedWord + ::game::kShared + kShared;\n"
                             "  zo2zori::Dispatch(ctx, game::kCallee);\n"
                             "}\n")
            self.assertEqual(tree.read("tests/lifted/lifted_000/00100008_test.cpp"),
                             'TEST(Slice, Names) { EXPECT_EQ(R32(game::kSharedWord), other::game::kShared + '
                             'game::kSharedTo); }\n')
            self.assertEqual(tree.read("host/game/uses.h"), "inline u32 Word() { return game::kSharedWord; }\n")
            self.assertEqual(guest_names.check(tree.root), [])
            # a file of pairs does the same
            tree.write("renames.txt", "# back again\nkShared kShared2\n\nkSharedWord kShared  # the word\n")
            self.assertEqual(tree.run("rename", "--pairs", tree.path("renames.txt")).returncode, 0)
            self.assertEqual({rel: tree.read(rel) for rel in self.RENAME_FILES}, self.RENAME_FILES)
        finally:
            tree.close()

    def test_a_rename_to_a_name_taken_or_malformed_changes_nothing(self):
        cases = [
            # (what, the pairs, the problem expected)
            ("another row's name", ["kShared", "kCallee"], "kShared -> kCallee: taken: another row has that name"),
            ("two rows to one name", ["kShared", "kWord", "kShared2", "kWord"],
             "kShared2 -> kWord: taken: kShared is renamed to it too"),
            ("the name of a routine's row", ["kCallee", "kStringLength"],
             "kCallee -> kStringLength: taken: another row has that name"),
            ("the manifest's name for a routine no row holds yet", ["kShared", "kF100060"],
             "kShared -> kF100060: taken: the manifest's name for another routine"),
            ("the names of two rows swapped", ["kShared", "kShared2", "kShared2", "kShared"], None),
            ("not a k-name", ["kShared", "shared"], "kShared -> shared: not a name for a row"),
            ("not a name", ["kShared", "kShared+1"], "kShared -> kShared+1: not a name for a row"),
            ("a function's name for its own entry", ["kShared", "kEntry"], "not a name for a row"),
            ("no such row", ["kMissing", "kFound"], "kMissing: no row of generated/guest/names.tsv has that name"),
            ("a row renamed twice", ["kShared", "kA", "kShared", "kB"], "kShared: renamed twice"),
        ]
        manifest = MANIFEST.replace("0x00100060\tF_00100060", "0x00100060\tF100060")
        for what, pairs, expected in cases:
            tree = NamesTree(self.RENAME_FILES, self.RENAME_ROWS)
            try:
                tree.write("generated/guest/manifest.tsv", manifest)
                before = {rel: tree.read(rel) for rel in list(self.RENAME_FILES) + [guest_names.TABLE,
                                                                                      guest_names.HEADER]}
                result = tree.run("rename", *pairs)
                if expected is None:
                    self.assertEqual(result.returncode, 0, f"{what}: {result.stderr}")
                    continue
                self.assertEqual(result.returncode, 1, what)
                self.assertIn(expected, result.stderr, what)
                self.assertEqual({rel: tree.read(rel) for rel in before}, before, what)
            finally:
                tree.close()

    def test_vague_names_are_told(self):
        cases = [
            # (name, address, vague)
            ("kAddIntcHandler282E10", 0x00282E10, True),
            ("kWord3F88E8", 0x003F88E8, True),
            ("kPack00440BA0", 0x00440BA0, True),
            ("kMain", 0x0017C918, True),
            ("kDraw1", 0x00265F08, True),
            ("kSetUp", 0x00100000, True),
            ("kCallee", 0x00100018, True),
            ("kCarrierMainState", 0x00179138, False),
            ("kStateTable", 0x004270D0, False),
            ("kMessage20", 0x0025DC6C, False),
            ("kStateTable436290", 0x00436291, False),
            ("kRunner", 0x00241968, False),
        ]
        for name, address, expected in cases:
            self.assertEqual(guest_names.vague(name, address) is not None, expected, name)

    def test_the_table_warns_of_each_vague_name_it_adds(self):
        # the shared word's two names are held by other rows: it gets its address's digits
        tree = NamesTree(NAMED_FILES, [(0x00300100, "kShared", "data"), (0x00300104, "kWide", "data")])
        try:
            result = tree.run("table")
            self.assertEqual(result.returncode, 0, result.stderr)
            warned = [line.split(": ")[2] for line in result.stderr.splitlines()]
            self.assertEqual(warned, ["0x00100008 kStart", "0x00100018 kCallee", "0x00300040 kShared300040"])
            self.assertIn("0x00300040\tkShared300040\tdata", tree.read(guest_names.TABLE))
            # the rows already there are not told again
            result = tree.run("table")
            self.assertEqual(result.stderr, "")
        finally:
            tree.close()

    def test_a_rows_note_stays_with_it(self):
        tree = NamesTree({})
        try:
            tree.write(guest_names.TABLE, "# the opening comment, no row's note\naddress\tname\tgroup\n"
                       "0x00100018\tkCallee\troutine\n"
                       "# read as a total,\n# not as a position\n0x00300040\tkShared\tdata\n")
            rows = guest_names.read_table(tree.path(guest_names.TABLE))
            self.assertEqual([(r.name, r.note) for r in rows],
                             [("kCallee", ""), ("kShared", "read as a total, not as a position")])
            self.assertEqual(tree.run("header").returncode, 0)
            self.assertIn("// read as a total, not as a position\ninline constexpr u32 kShared = 0x00300040;",
                          tree.read(guest_names.HEADER))
            result = tree.run("rename", "kShared", "kTotal")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("# read as a total, not as a position\n0x00300040\tkTotal\tdata\n",
                          tree.read(guest_names.TABLE))
            self.assertEqual(guest_names.check(tree.root), [])
        finally:
            tree.close()

    def test_a_header_the_table_does_not_make_is_found(self):
        tree = NamesTree({}, [(0x00100018, "kCallee", "routine")])
        try:
            self.assertEqual(guest_names.check(tree.root), [])
            tree.write(guest_names.HEADER, tree.read(guest_names.HEADER).replace("kCallee", "kOld"))
            self.assertEqual(guest_names.check(tree.root),
                             ["generated/guest/names.h: not what generated/guest/names.tsv makes "
                              "(tools/guest_names.py header)"])
        finally:
            tree.close()


# The numbers of the table's addresses a slice and a test write, and what apply makes of each:
# (what, the line before, the line after; None: it stays).
NUMBER_ROWS = [(0x00100008, "kStart", "routine"), (0x00100010, "kCallSite", "code"),
               (0x00100018, "kCallee", "routine"), (0x00110000, "kHeap", "data"),
               (0x00300040, "kShared", "data"), (0x00300080, "kWords", "data")]
SLICE_NUMBERS = [
    ("a call's target and its site", "  CallFrom(c, 0x00100010, 0x00100018);",
     "  CallFrom(c, game::kCallSite, game::kCallee);"),
    ("a site the table does not name; the call's arguments", "  CallArgs(c, 0x00100028, 0x00100018, {0x00300040});",
     "  CallArgs(c, 0x00100028, game::kCallee, {0x00300040});"),
    ("sites counted from an entry", "  CallSites sites(0x00100008 + 8);", "  CallSites sites(game::kStart + 8);"),
    ("a tail call, a conditional's branches", "  lifted::TailCall(c, Lo(c, kA0) ? 0x00100018 : 0x00100008);",
     "  lifted::TailCall(c, Lo(c, kA0) ? game::kCallee : game::kStart);"),
    ("memory at an address, and at a base an index is added to",
     "  W32(0x00300040, R32(0x00300080 + 4 * Lo(c, kA0)));",
     "  W32(game::kShared, R32(game::kWords + 4 * Lo(c, kA0)));"),
    ("a word's value", "  W32(Lo(c, kA0), 0x00100018);", None),
    ("a register's value", "  Set(c, kA1, 0x00300080);", None),
    ("a bit pattern", "  Set(c, kA2, Lo(c, kA2) & 0x00300040);", None),
    ("a comparison", "  if (Lo(c, kRa) == 0x00100010) return;", None),
    ("a literal of 64 bits", "  W64(0x00300040ull, 0);", None),
    ("a helper of the file that passes its parameters on", "  Call(c, 0x00100010, 0x00100018, 0x00300040);",
     "  Call(c, game::kCallSite, game::kCallee, 0x00300040);"),
    ("a helper's parameter read as memory", "  Set(c, kV0, Sum(0x00300080, 4));",
     "  Set(c, kV0, Sum(game::kWords, 4));"),
    ("a constructor, through the member it sets up", "  Calls calls(c, 0x00100008);",
     "  Calls calls(c, game::kStart);"),
    ("a member call", "  calls.Call(0x00100018);", "  calls.Call(game::kCallee);"),
    ("a lambda", "  jump(0x00100018);", "  jump(game::kCallee);"),
    ("the list a loop walks", "  for (u32 a : {0x00300040u, 0x00300080u}) W32(a, 0);",
     "  for (u32 a : {game::kShared, game::kWords}) W32(a, 0);"),
    ("a case of a dispatch on code", "  switch (Lo(c, kRa)) { case 0x00100010: return; }",
     "  switch (Lo(c, kRa)) { case game::kCallSite: return; }"),
    ("a case at a data row", "  switch (Lo(c, kA0)) { case 0x00300040: return; }", None),
    ("a variable's initial value", "  const u32 entry = 0x00100018;", None),
    ("a comment", "  // 0x00100018, the callee", None),
]
NUMBERED_SLICE = """// A slice that writes addresses as numbers.
#include "lifted/slice_helpers.h"

namespace {

using namespace lifted::slice;

void Call(Context& c, u32 site, u32 target, u32 a0) {
  Set(c, kA0, a0);
  CallFrom(c, site, target);
}

u32 Sum(u32 table, u32 n) {
  u32 s = 0;
  for (u32 k = 0; k < n; ++k) s += R32(table + 4 * k);
  return s;
}

class Calls {
 public:
  Calls(Context& c, u32 entry) : c_(c), sites_(entry + 8) {}
  void Call(u32 target) { CallFrom(c_, sites_.Next(), target); }

 private:
  Context& c_;
  CallSites sites_;
};

}  // namespace

void F_00100008(lifted::Context& c) {
  auto jump = [&](u32 target) { lifted::TailCall(c, target); };
%s
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00100008, F_00100008, nullptr, 16},
};
"""
TEST_NUMBERS = [
    ("a stand-in", "  s.Add(0x00100018);", "  s.Add(game::kCallee);"),
    ("the calls a stand-in saw", "  EXPECT_EQ(s.Calls(0x00100018).size(), 1u);",
     "  EXPECT_EQ(s.Calls(game::kCallee).size(), 1u);"),
    ("a strict table of rows", "  Rows rows({0x00100008, 0x00100018});", "  Rows rows({game::kStart, game::kCallee});"),
    ("the calls made", "  EXPECT_TRUE(CallsAre(s, {0x00100018}));", "  EXPECT_TRUE(CallsAre(s, {game::kCallee}));"),
    ("the function called", "  Call(0x00100008, {0x00300040});", "  Call(game::kStart, {0x00300040});"),
    ("memory, not the word written", "  Put32(0x00300040, 0x00100018);", "  Put32(game::kShared, 0x00100018);"),
    ("memory read, not the value expected", "  EXPECT_EQ(Get32(0x00300080), 0x00100018u);",
     "  EXPECT_EQ(Get32(game::kWords), 0x00100018u);"),
    ("a fixture's base", "  Put32(0x00110000, 1);", None),
    ("a kit's helper that walks its list", "  Stand({0x00100018});", "  Stand({game::kCallee});"),
    ("a member that passes its parameter on to one of its name", "  EXPECT_EQ(run.Calls(0x00100018).size(), 0u);",
     "  EXPECT_EQ(run.Calls(game::kCallee).size(), 0u);"),
    ("a seed", "  std::mt19937 random(0x00100018);", None),
]
NUMBERED_KIT = """// The folder's kit.
#pragma once

#include "tests/support/guest_kit.h"

namespace zo2zori::testing {

inline void Stand(std::initializer_list<u32> addresses) {
  for (const u32 a : addresses) Override(a, nullptr, "stand-in");
}

}  // namespace zo2zori::testing
"""
NUMBERED_TEST = """// A test that writes addresses as numbers.
#include <gtest/gtest.h>

#include "tests/lifted/lifted_000/kit.h"

namespace zo2zori::testing {
namespace {

struct Run {
  StandIns& s;
  const RecordList<RecordedCall>& Calls(u32 a) const { return s.Calls(a); }
};

TEST(Slice, Numbers) {
  StandIns s;
  Run run{s};
%s
}

}  // namespace
}  // namespace zo2zori::testing
"""


class NumberedAddresses(unittest.TestCase):
    def test_apply_names_the_numbers_that_stand_for_the_tables_addresses(self):
        slice_file, test_file = "generated/guest/lifted_000/00100008.cpp", "tests/lifted/lifted_000/00100008_test.cpp"
        files = {slice_file: NUMBERED_SLICE % "\n".join(before for _, before, _ in SLICE_NUMBERS),
                 "tests/lifted/lifted_000/kit.h": NUMBERED_KIT,
                 test_file: NUMBERED_TEST % "\n".join(before for _, before, _ in TEST_NUMBERS)}
        tree = NamesTree(files, NUMBER_ROWS)
        try:
            result = tree.run("apply")
            self.assertEqual(result.returncode, 0, result.stderr)
            for rel, cases in ((slice_file, SLICE_NUMBERS), (test_file, TEST_NUMBERS)):
                lines = tree.read(rel).splitlines()
                self.assertIn('#include "generated/guest/names.h"', lines, rel)
                for what, before, after in cases:
                    self.assertIn(before if after is None else after, lines, what)
            # the rows block and the kit's own code stay as they were
            self.assertIn("    {0x00100008, F_00100008, nullptr, 16},", tree.read(slice_file).splitlines())
            self.assertEqual(tree.read("tests/lifted/lifted_000/kit.h"), NUMBERED_KIT)
            # what looks like an address's role but is not one of its row's kind is printed as left
            self.assertRegex(result.stdout, r"00100008\.cpp:\d+: 0x00300040 \(game::kShared\) left: case label at a "
                                            r"data row")
            self.assertRegex(result.stdout, r"_test\.cpp:\d+: 0x00110000 \(game::kHeap\) left: a test's fixture base")
            before = {rel: tree.read(rel) for rel in files}
            self.assertEqual(tree.run("apply").returncode, 0)
            self.assertEqual({rel: tree.read(rel) for rel in files}, before)
        finally:
            tree.close()


# A per-instruction function whose stretches start at the addresses Named() tells apart; its
# switch runs the step of each, from where a table word led.
STRETCHES = """namespace {

bool Named(u32 t) {
  switch (t) {
    case 0x00100020: case 0x00100030: case 0x00100040:
      return true;
    default:
      return false;
  }
}

}  // namespace

void F_00100020(lifted::Context& ctx) {
  StretchEntry entry;
  u32 at = 0x00100020;
  for (;;) {
    entry.Charge(ctx, at, NextNamed(at, 0x00100060, Named));
    switch (at) {
      case 0x00100020: {
        const u32 t = static_cast<u32>(ctx.gpr[lifted::kA0]);
        if (!entry.Jump(t, 0x00100020, 0x00100060, Named, at)) {
          lifted::TailCall(ctx, t);
          return;
        }
        break;
      }
      case 0x00100030: ctx.gpr[lifted::kV0] = 1; return;
      case 0x00100040: ctx.gpr[lifted::kV0] = 2; return;
      default:
        lifted::UnknownEntry(0x00100020, at);
    }
  }
}
"""

PREDICATE = STRETCHES[:STRETCHES.index("void F_00100020")]
# The same, its predicate a lambda of its own.
LAMBDA = plant(STRETCHES[len(PREDICATE):], "  StretchEntry entry;\n",
               "  auto named = [](u32 a) {\n    switch (a) {\n"
               "      case 0x00100020: case 0x00100030: case 0x00100040:\n"
               "        return true;\n      default:\n        return false;\n    }\n  };\n  StretchEntry entry;\n"
               ).replace(", Named", ", named")
# A function that reads its table word as it is: any instruction of it that is no case stops the run.
RAW_WORD = """void F_00100020(lifted::Context& ctx) {
  const u32 t = static_cast<u32>(ctx.gpr[lifted::kA0]);
  if (lifted::EntryIndex(t, 0x00100020) >= 16) {
    lifted::TailCall(ctx, t);
    return;
  }
  switch (t) {
    case 0x00100020: case 0x00100030: ctx.gpr[lifted::kV0] = 1; return;
    case 0x00100040: ctx.gpr[lifted::kV0] = 2; return;
    default:
      lifted::UnknownEntry(0x00100020, t);
  }
}
"""


class UnreachableDefaults(unittest.TestCase):
    """A default that stops the run in a switch whose cases already name every named address of
    its function is found: no value reaches it, and it is written lifted::Unreachable. A switch
    that leaves a named address to its default, or that reads a table word as it is, keeps its
    stop."""

    def lint(self, function):
        start = CLEAN.index("void F_00100020")
        end = CLEAN.index("[[maybe_unused]] constexpr bool kSliceFinished")
        tree = Tree({"lifted_000/00100008.cpp": CLEAN[:start] + function + "\n" + CLEAN[end:]})
        try:
            return guest_lint.check(tree.root)
        finally:
            tree.close()

    def test_a_default_that_no_value_reaches_is_found(self):
        found = "a default that no value reaches: the switch's cases name every one of the 3 named addresses"
        chain = plant(STRETCHES, "bool Named(u32 t) {\n  switch (t) {\n    case 0x00100020: case 0x00100030: "
                      "case 0x00100040:\n      return true;\n    default:\n      return false;\n  }\n}",
                      "bool Named(u32 t) { return t == 0x00100020 || t == 0x00100030 || t == 0x00100040; }")
        cases = [
            ("every named address has its case", STRETCHES, found),
            ("the predicate an equality chain", chain, found),
            ("the predicate a lambda of the function", LAMBDA, found),
            ("the function's end among the named addresses, never a stretch's start",
             plant(STRETCHES, "case 0x00100040:\n      return true;", "case 0x00100040: case 0x00100060:\n"
                   "      return true;"), found),
            ("an unknown case as the default", plant(STRETCHES, "lifted::UnknownEntry(0x00100020, at);",
                                                     "lifted::UnknownCase(0x00100020, at);"),
             "it ends in lifted::Unreachable, not in the stop lifted::UnknownCase"),
        ]
        for what, function, expected in cases:
            problems = self.lint(function)
            self.assertEqual(len(problems), 1, f"{what}: {problems}")
            self.assertIn("lifted_000/00100008.cpp:", problems[0], what)
            self.assertIn(expected, problems[0], what)

    def test_a_default_that_a_value_reaches_keeps_its_stop(self):
        cases = [
            ("a named address left to the default",
             plant(STRETCHES, "      case 0x00100040: ctx.gpr[lifted::kV0] = 2; return;\n", "")),
            ("a table word read as it is, beside a predicate of another function", PREDICATE + RAW_WORD),
            ("the default already a check of the translation",
             plant(STRETCHES, "lifted::UnknownEntry(0x00100020, at);", "lifted::Unreachable(0x00100020, at);")),
        ]
        for what, function in cases:
            self.assertEqual(self.lint(function), [], what)


class CallSitesRule(unittest.TestCase):
    """A routine's CallSites hands out the sites of its calls in the order of its text: a Next()
    where the text does not run straight (on a branch, in a loop, in a lambda or helper invoked from
    several places), two draws in one full-expression, an object that mixes Next() and At(), At(n)
    out of the text's order (a counted for loop's passes written out one after another), an n of no
    form the reader counts, and a class of the slice that copies CallSites are found, each on its
    line with its routine; the straight-line look-alikes pass. A planted line that must be found
    ends in a comment `// finds: <what the finding says>`."""

    ROUTINE = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"

    def check(self, what, helpers, body):
        text = plant(CLEAN, self.ROUTINE, helpers + "void F_00100018(lifted::Context& c) {\n"
                     "  CallSites sites(0x00100018 + 8);\n" + body + "}")
        wanted = sorted((n, m.group(1)) for n, line in enumerate(text.split("\n"), 1)
                        for m in [re.search(r"// finds: (.*)$", line)] if m)
        tree = Tree({"lifted_000/00100008.cpp": text})
        try:
            problems = guest_lint.check(tree.root)
        finally:
            tree.close()
        found = sorted((int(p.split(":")[1]), p) for p in problems if p.startswith("lifted_000/00100008.cpp:"))
        self.assertEqual(len(found), len(problems), f"{what}: {problems}")
        self.assertEqual([n for n, _ in found], [n for n, _ in wanted], f"{what}: {problems}")
        for (_, problem), (_, fragment) in zip(found, wanted):
            self.assertIn(fragment, problem, what)

    def test_a_draw_where_the_text_does_not_run_straight_is_found(self):
        cases = [
            ("the body of an if",
             "  if (Lo(c, kA0) != 0) CallFrom(c, sites.Next(), 0x00100008);  "
             "// finds: F_00100018: sites.Next() in the body of an if\n"),
            ("an else branch, and the if before it",
             "  if (Lo(c, kA0) != 0) {\n    CallFrom(c, sites.Next(), 0x00100008);  // finds: in the body of an if\n"
             "  } else if (Lo(c, kA1) != 0) {\n"
             "    CallFrom(c, sites.Next(), 0x00100020);  // finds: in an else branch\n"
             "  }\n"),
            ("a case of a switch",
             "  switch (Lo(c, kA0)) {\n    case 1:\n      CallFrom(c, sites.Next(), 0x00100008);  "
             "// finds: in a case of a switch\n      break;\n    default:\n      break;\n  }\n"),
            ("a loop's body", "  for (u32 i = 0; i < 3; ++i) CallArgs(c, sites.Next(), 0x00100008, {i});  "
                              "// finds: in a loop's body\n"),
            ("a do loop's body",
             "  do {\n    CallFrom(c, sites.Next(), 0x00100008);  // finds: in a loop's body\n"
             "  } while (Lo(c, kV0) != 0);\n"),
            ("a loop's condition", "  while (RandomDraw(c, sites.Next()) > 3) {  // finds: in a loop's condition\n"
                                   "    W32(0x00400000, 1);\n  }\n"),
            ("a loop's increment",
             "  for (u32 i = 0; i < 9; i += RandomDraw(c, sites.Next())) W32(0x00400000, i);  "
             "// finds: in a loop's increment\n"),
            ("a later operand of &&",
             "  if (Lo(c, kA0) != 0 && RandomDraw(c, sites.Next()) > 3) W32(0x00400000, 1);  "
             "// finds: in a later operand of &&\n"),
            ("a later operand of ||, inside a call's argument",
             "  W32(0x00400000, Lo(c, kA0) == 0 || SignedDraw(c, sites.Next()) < 0);  "
             "// finds: in a later operand of ||\n"),
            ("a later operand of ?:",
             "  const u32 r = Lo(c, kA0) != 0 ? RandomDraw(c, sites.Next()) : 0;  // finds: in a later operand of ?:\n"
             "  W32(0x00400000, r);\n"),
            ("a lambda invoked from two places",
             "  const auto roll = [&] { return RandomDraw(c, sites.Next()); };  "
             "// finds: F_00100018 (lambda roll): sites.Next() in lambda roll, invoked from 2 places\n"
             "  W32(0x00400000, roll());\n  W32(0x00400004, roll());\n"),
            ("a lambda invoked once, on a branch",
             "  const auto roll = [&] { return RandomDraw(c, sites.Next()); };\n"
             "  if (Lo(c, kA0) != 0) W32(0x00400000, roll());  "
             "// finds: roll(...), which draws from sites, in the body of an if\n"),
            ("a lambda handed to another function",
             "  Each(c, [&](u32 t) { CallFrom(c, sites.Next(), t); });  "
             "// finds: sites.Next() in a lambda handed to another function\n"),
            ("a lambda kept and handed to a function by its name",
             "  const auto call = [&](u32 t) { CallFrom(c, sites.Next(), t); };  "
             "// finds: sites.Next() in a lambda handed to another function\n  Each(c, call);\n"),
            ("a lambda inside a lambda, the outer one invoked twice",
             "  const auto roll = [&] { return RandomDraw(c, sites.Next()); };\n"
             "  const auto twice = [&] { return roll() + 1; };  // finds: roll(...), which draws from sites, in lambda "
             "twice, invoked from 2 places\n  W32(0x00400000, twice());\n  W32(0x00400004, twice());\n"),
            ("a helper given the object, invoked from two places",
             "namespace {\nu32 Roll(Context& c, CallSites& s) { return RandomDraw(c, s.Next()); }  "
             "// finds: Roll: s.Next() in Roll, invoked from 2 places\n}  // namespace\n\n",
             "  W32(0x00400000, Roll(c, sites));\n  W32(0x00400004, Roll(c, sites));\n"),
            ("a helper given the object, invoked once in a loop",
             "namespace {\nu32 Roll(Context& c, CallSites& s) { return RandomDraw(c, s.Next()); }\n}  // namespace\n\n",
             "  for (u32 i = 0; i < 2; ++i) W32(0x00400000 + 4 * i, Roll(c, sites));  "
             "// finds: Roll(...), which draws from sites, in a loop's body\n"),
            ("a draw on a branch inside a helper invoked once",
             "namespace {\nvoid Maybe(Context& c, CallSites& s) {\n"
             "  if (Lo(c, kA0) != 0) CallFrom(c, s.Next(), 0x00100008);  "
             "// finds: Maybe: s.Next() in the body of an if\n"
             "}\n}  // namespace\n\n",
             "  Maybe(c, sites);\n"),
            ("a member function of a class that holds the object",
             "namespace {\nclass Calls {\n public:\n  Calls(Context& c, u32 entry) : c_(c), sites_(entry + 8) {}\n"
             "  void Call(u32 target) { CallFrom(c_, sites_.Next(), target); }  "
             "// finds: Calls::Call: sites_.Next() in Call, invoked from 2 places\n\n private:\n  Context& c_;\n"
             "  CallSites sites_;\n};\n}  // namespace\n\n",
             "  Calls calls(c, 0x00100018);\n  calls.Call(0x00100008);\n  calls.Call(0x00100020);\n"),
            ("a class that only forwards Next(), drawn on a branch",
             "namespace {\nstruct Calling {\n  explicit Calling(u32 entry) : sites_(entry + 8) {}\n"
             "  u32 Next() { return sites_.Next(); }\n  CallSites sites_;\n};\n}  // namespace\n\n",
             "  Calling f(0x00100018);\n  if (Lo(c, kA0) != 0) CallFrom(c, f.Next(), 0x00100008);  "
             "// finds: f.Next() in the body of an if\n"),
            ("a member object of a record, drawn in a loop",
             "namespace {\nstruct Held {\n  CallSites sites;\n  u32 sp;\n};\n}  // namespace\n\n",
             "  Held h{CallSites(0x00100020), 0};\n"
             "  for (u32 i = 0; i < 2; ++i) CallFrom(c, h.sites.Next(), 0x00100008);  "
             "// finds: h.sites.Next() in a loop's body\n"),
            ("two draws in one full-expression",
             "  CallArgs(c, sites.Next(), 0x00100008, {RandomDraw(c, sites.Next())});  "
             "// finds: a second draw from sites in one full-expression\n"),
            ("a helper's draws and a Next() in one full-expression",
             "namespace {\nu32 Roll(Context& c, CallSites& s) { return RandomDraw(c, s.Next()); }\n}  // namespace\n\n",
             "  CallArgs(c, sites.Next(), 0x00100008, {Roll(c, sites)});  "
             "// finds: Roll(...): a second draw from sites in one full-expression\n"),
        ]
        for case in cases:
            what, helpers, body = (case[0], "", case[1]) if len(case) == 2 else case
            with self.subTest(what):
                self.check(what, helpers, body)

    CALLS = ("namespace {\nclass Calls {\n public:\n  Calls(Context& c, u32 entry) : c_(c), sites_(entry + 8) {}\n"
             "  void Call(unsigned n, u32 target) { CallFrom(c_, sites_.At(n), target); }\n\n private:\n"
             "  Context& c_;\n  CallSites sites_;\n};\n"
             "// Two calls, the routine's first and first + 1.\n"
             "void Pair(Calls& calls, unsigned first) {\n  calls.Call(first, 0x00100008);\n"
             "  calls.Call(first + 1, 0x00100020);\n}\n}  // namespace\n\n")

    @staticmethod
    def stretches(body):
        """A dispatch over the stretches of a routine whose calls stand at the stretch's address + 8,
        + 16, ...: one object a pass, its base made of the stretch's address."""
        return ("  u32 at = Lo(c, kA0);\n  for (;;) {\n    CallSites stretch(at + 8);\n" + body + "  }\n")

    def test_next_and_at_out_of_their_rules_are_found(self):
        cases = [
            ("a case that falls through into the next, under a switch on the base's name",
             self.stretches("    switch (at) {\n      case 0x00100018:\n"
                            "        CallFrom(c, stretch.At(0), 0x00100008);\n        [[fallthrough]];\n"
                            "      case 0x00100030:\n"
                            "        CallFrom(c, stretch.At(0), 0x00100020);  // finds: stretch.At(0) after "
                            "stretch.At(0) of line 18\n        return;\n      default:\n        return;\n    }\n")),
            ("one n in two cases of a switch on another name",
             self.stretches("    switch (Lo(c, kA1)) {\n      case 1:\n"
                            "        CallFrom(c, stretch.At(0), 0x00100008);\n        return;\n      default:\n"
                            "        CallFrom(c, stretch.At(0), 0x00100020);  "
                            "// finds: stretch.At(0) after stretch.At(0) of line 18\n        return;\n    }\n")),
            ("an if on the base's name whose body goes on into what follows",
             self.stretches("    if (at == 0x00100018) CallFrom(c, stretch.At(0), 0x00100008);\n"
                            "    CallFrom(c, stretch.At(0), 0x00100020);  // finds: stretch.At(0) after stretch.At(0) "
                            "of line 16\n    return;\n")),
            ("an n given on to At() that is not an integer literal", self.CALLS,
             "  Calls calls(c, 0x00100018);\n  for (u32 i = 0; i < Lo(c, kA1); ++i) calls.Call(i, 0x00100008);  "
             "// finds: calls.Call(...) gives calls.sites_.At() an n that is not an integer literal\n"),
            ("n's given on to At() out of the text's order", self.CALLS,
             "  Calls calls(c, 0x00100018);\n  Pair(calls, 1);\n"
             "  calls.Call(2, 0x00100008);  // finds: calls.Call(...)'s At(2) after Pair(...)'s At(2) of line 31\n"),
            ("Next() and At() of one object",
             "  CallFrom(c, sites.Next(), 0x00100008);\n"
             "  CallFrom(c, sites.At(1), 0x00100020);  // finds: sites draws with both Next() (line 13) and At() (line "
             "14)\n"),
            ("an n that is not an integer literal",
             "  for (u32 i = 0; i < Lo(c, kA1); ++i) CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: sites.At(i): n is not an integer literal\n"),
            ("an n below the one before it in the text",
             "  CallFrom(c, sites.At(1), 0x00100008);\n"
             "  CallFrom(c, sites.At(0), 0x00100020);  // finds: sites.At(0) after sites.At(1) of line 13\n"),
            ("one n on both branches of an if",
             "  if (Lo(c, kA0) != 0) {\n    CallFrom(c, sites.At(0), 0x00100008);\n  } else {\n"
             "    CallFrom(c, sites.At(0), 0x00100020);  // finds: sites.At(0) after sites.At(0) of line 14\n  }\n"),
            ("At(n) of a helper given the object, out of order in its text",
             "namespace {\nvoid Pair(Context& c, const CallSites& s) {\n  CallFrom(c, s.At(3), 0x00100008);\n"
             "  CallFrom(c, s.At(2), 0x00100020);  // finds: Pair: s.At(2) after s.At(3) of line 13\n}\n"
             "}  // namespace\n\n",
             "  Pair(c, sites);\n"),
        ]
        for case in cases:
            what, helpers, body = (case[0], "", case[1]) if len(case) == 2 else case
            with self.subTest(what):
                self.check(what, helpers, body)

    # How a finding of an n the reader does not count begins.
    REFUSED = "n is not an integer literal, nor literals, + and * by a literal over the counters of counted for loops: "

    def test_an_n_that_no_counted_loop_gives_is_found(self):
        """The n's read from a counter are those of a for the lint counts: from a literal or constexpr
        start up by one to a literal or constexpr bound, or over a braced list of them; each other
        form is found, saying what it lacks."""
        refused = self.REFUSED
        cases = [
            ("a variable no loop counts",
             "  const u32 ray = Lo(c, kA0) != 0 ? 1 : 0;\n  CallFrom(c, sites.At(ray), 0x00100008);  "
             f"// finds: sites.At(ray): {refused}ray is no counter of a for around it\n"),
            ("a bound the lint cannot read",
             "  for (u32 i = 0; i < Lo(c, kA1); ++i) CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: the for of i is not counted: its bound Lo(c, kA1) is no integer literal or constexpr constant "
             "of the slice (a counted for steps its counter by one\n"),
            ("a start the lint cannot read",
             "  for (u32 i = Lo(c, kA0); i < 4; ++i) CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: sites.At(i): n is not an integer literal, nor literals, + and * by a literal over the counters "
             "of counted for loops: the for of i is not counted: its start Lo(c, kA0) is no integer literal\n"),
            ("a bound that is const but not constexpr",
             "  const u32 kParts = 4;\n  for (u32 i = 0; i < kParts; ++i) CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: its bound kParts is no integer literal or constexpr constant of the slice\n"),
            ("a step of two",
             "  for (u32 i = 0; i < 4; i += 2) CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: its step i += 2 is not ++i, i++ or i += 1\n"),
            ("a counter counting down",
             "  for (u32 i = 3; i > 0; --i) CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: its condition i > 0 is not i < or <= a bound\n"),
            ("a counter the body writes",
             "  for (u32 i = 0; i < 4; ++i) {\n"
             "    CallFrom(c, sites.At(i), 0x00100008);  "
             "// finds: the for of i is not counted: i is written in its body\n"
             "    i += Lo(c, kA0);\n  }\n"),
            ("a range-for over a named array",
             "  const u32 firsts[] = {0, 2};\n  for (u32 k : firsts) CallFrom(c, sites.At(k), 0x00100008);  "
             "// finds: the for of k is not counted: its range firsts is no braced list\n"),
            ("a range-for over a braced list of an element the lint cannot read",
             "  for (u32 k : {1u, Lo(c, kA0)}) CallFrom(c, sites.At(k), 0x00100008);  "
             "// finds: its element Lo(c, kA0) is no integer literal or constexpr constant\n"),
            ("a product of two counters",
             "  for (u32 i = 0; i < 2; ++i)\n"
             "    for (u32 k = 0; k < 2; ++k) CallFrom(c, sites.At(i * k), 0x00100008);  "
             f"// finds: sites.At(i * k): {refused}a product of two names\n"),
            ("a counter taken away",
             "  for (u32 k = 0; k < 2; ++k) CallFrom(c, sites.At(3 - k), 0x00100008);  "
             f"// finds: sites.At(3 - k): {refused}- is not + or *\n"),
            ("a counter read in a lambda written in the loop",
             "  for (u32 k = 0; k < 2; ++k) {\n"
             "    const auto call = [&] { CallFrom(c, sites.At(k), 0x00100008); };  "
             "// finds: F_00100018 (lambda call): sites.At(k): n is not an integer literal, nor literals, + and * by a "
             "literal over the counters of counted for loops: lambda call reads k of a for around it: give it its "
             "site\n"
             "    call();\n  }\n"),
            ("a helper's parameter and its own loop's counter in one n",
             "namespace {\nvoid Run(Context& c, const CallSites& s, unsigned first) {\n"
             "  for (u32 k = 0; k < 2; ++k) CallFrom(c, s.At(first + k), 0x00100008);  "
             f"// finds: Run: s.At(first + k): {refused}a parameter is given on only plus integer literals\n"
             "}\n}  // namespace\n\n",
             "  Run(c, sites, 0);\n"),
            ("an n given on to At() from a loop the lint does not count", self.CALLS,
             "  Calls calls(c, 0x00100018);\n  for (u32 i = 0; i < 4; i += 2) Pair(calls, i);  "
             "// finds: Pair(...) gives calls.sites_.At() an n that is not an integer literal, nor literals, + and * "
             "by a literal over the counters of counted for loops: the for of i is not counted: its step i += 2\n"),
        ]
        for case in cases:
            what, helpers, body = (case[0], "", case[1]) if len(case) == 2 else case
            with self.subTest(what):
                self.check(what, helpers, body)

    def test_ns_of_counted_loops_out_of_the_texts_order_are_found(self):
        """An n read from counters stands for the calls of the loop's passes written out one after
        another: the n's of every pass, and those before and after the loop, rise in that order."""
        cases = [
            ("passes that repeat an n",
             "  for (u32 k = 0; k < 2; ++k) {\n"
             "    CallFrom(c, sites.At(2 + k), 0x00100008);  "
             "// finds: sites.At(2 + k) (At(3), k = 1) after sites.At(3 + k) (At(3), k = 0) of line 15\n"
             "    CallFrom(c, sites.At(3 + k), 0x00100020);\n  }\n"),
            ("an n written once in a loop whose passes are written out",
             "  for (u32 k = 0; k < 2; ++k) {\n    CallFrom(c, sites.At(1 + 2 * k), 0x00100008);\n"
             "    CallFrom(c, sites.At(2), 0x00100020);  "
             "// finds: sites.At(2) (k = 1) after sites.At(1 + 2 * k) (At(3), k = 1) of line 14\n  }\n"),
            ("an n after the loop that its last pass has taken",
             "  for (u32 k = 0; k < 3; ++k) CallFrom(c, sites.At(1 + k), 0x00100008);\n"
             "  CallFrom(c, sites.At(3), 0x00100020);  // finds: sites.At(3) after sites.At(1 + k) (At(3), k = 2) of "
             "line 13\n"),
            ("an n after the loop that the last pass of a <= bound has taken",
             "  for (u32 k = 1; k <= 2; ++k) CallFrom(c, sites.At(2 + k), 0x00100008);\n"
             "  CallFrom(c, sites.At(4), 0x00100020);  // finds: sites.At(4) after sites.At(2 + k) (At(4), k = 2) of "
             "line 13\n"),
            ("an n before the loop that its first pass takes again",
             "  CallFrom(c, sites.At(1), 0x00100020);\n"
             "  for (u32 k = 0; k < 2; ++k) CallFrom(c, sites.At(1 + k), 0x00100008);  "
             "// finds: sites.At(1 + k) (At(1), k = 0) after sites.At(1) of line 13\n"),
            ("nested loops whose passes overlap",
             "  for (u32 i = 0; i < 2; ++i) {\n"
             "    for (u32 k = 0; k < 3; ++k) CallFrom(c, sites.At(2 * i + k), 0x00100008);  // finds: "
             "sites.At(2 * i + k) (At(2), i = 1, k = 0) after sites.At(2 * i + k) (At(2), i = 0, k = 2) of line 14\n"
             "  }\n"),
            ("a range-for whose elements fall",
             "  for (u32 k : {2u, 1u}) CallFrom(c, sites.At(k), 0x00100008);  "
             "// finds: sites.At(k) (At(1), k = 1) after sites.At(k) (At(2), k = 2) of line 13\n"),
            ("a constexpr bound's last pass and the n after the loop",
             "namespace {\nconstexpr u32 kParts = 3;\n}  // namespace\n\n",
             "  for (u32 k = 0; k < kParts; ++k) CallFrom(c, sites.At(k), 0x00100008);\n"
             "  CallFrom(c, sites.At(2), 0x00100020);  // finds: sites.At(2) after sites.At(k) (At(2), k = 2) of "
             "line 17\n"),
            ("n's given on to At() by a loop's passes that repeat one", self.CALLS,
             "  Calls calls(c, 0x00100018);\n  for (u32 i = 0; i < 2; ++i) Pair(calls, i);  "
             "// finds: Pair(...)'s At(1) (i = 1) after Pair(...)'s At(1) (i = 0) of line 31\n"),
        ]
        for case in cases:
            what, helpers, body = (case[0], "", case[1]) if len(case) == 2 else case
            with self.subTest(what):
                self.check(what, helpers, body)

    def test_ns_of_counted_loops_rising_pass(self):
        """A for the lint counts stands for its passes written out: n's read from its counter that
        rise pass by pass, and with the n's around the loop, pass."""
        cases = [
            ("a counter's n in the body of an if, between literals",
             "  CallFrom(c, sites.At(0), 0x00100020);\n  for (u32 k = 0; k < 4; ++k)\n"
             "    if (R32(0x00400000 + 4 * k) != 0) CallArgs(c, sites.At(1 + k), 0x00100008, {k});\n"
             "  CallFrom(c, sites.At(5), 0x00100020);\n"),
            ("k++, k += 1 and a <= bound",
             "  for (u32 k = 0; k < 2; k++) CallFrom(c, sites.At(k), 0x00100008);\n"
             "  for (u32 k = 1; k <= 2; k += 1) CallFrom(c, sites.At(1 + k), 0x00100020);\n"
             "  CallFrom(c, sites.At(4), 0x00100008);\n"),
            ("two calls a pass, the counter times a literal either way round",
             "  for (u32 i = 0; i < 4; ++i) {\n    CallFrom(c, sites.At(8 + 5 * i), 0x00100008);\n"
             "    if (Lo(c, kA0) != 0) CallFrom(c, sites.At(9 + i * 5), 0x00100020);\n  }\n"
             "  CallFrom(c, sites.At(28), 0x00100008);\n"),
            ("a start, bound and step of constexpr constants of the slice and of the routine",
             "namespace {\nconstexpr u32 kParts = 3;\n}  // namespace\n\n",
             "  constexpr u32 kFirst = 1, kOne = 1;\n"
             "  for (u32 k = kFirst; k < kFirst + kParts; k += kOne) CallFrom(c, sites.At(k), 0x00100008);\n"
             "  CallFrom(c, sites.At(4), 0x00100020);\n"),
            ("a range-for over a braced list, two calls a pass",
             "  for (u32 k : {0u, 2u, 4u}) {\n    CallFrom(c, sites.At(k), 0x00100008);\n"
             "    CallFrom(c, sites.At(k + 1), 0x00100020);\n  }\n  CallFrom(c, sites.At(6), 0x00100008);\n"),
            ("nested counted loops",
             "  for (u32 i = 0; i < 2; ++i)\n"
             "    for (u32 k = 0; k < 3; ++k) CallArgs(c, sites.At(3 * i + k), 0x00100008, {i, k});\n"
             "  CallFrom(c, sites.At(6), 0x00100020);\n"),
            ("a counter in parentheses",
             "  for (u32 k = 0; k < 2; ++k) CallFrom(c, sites.At(2 * (k + 1)), 0x00100008);\n"
             "  CallFrom(c, sites.At(5), 0x00100020);\n"),
            ("a loop whose counter no n reads keeps its calls' sites, pass after pass",
             "  for (u32 pass = 0; pass < 3; ++pass) {\n    CallFrom(c, sites.At(0), 0x00100020);\n"
             "    for (u32 k = 0; k < 2; ++k) CallArgs(c, sites.At(1 + k), 0x00100008, {pass});\n  }\n"),
            ("a for of other declarators and steps besides the counter's",
             "  for (u32 k = 0, at = 0x00400000; k < 2; ++k, at += 4)\n"
             "    CallArgs(c, sites.At(k), 0x00100008, {R32(at)});\n"
             "  CallFrom(c, sites.At(2), 0x00100020);\n"),
            ("n's given on to At() by a member function and a helper in counted loops", self.CALLS,
             "  Calls calls(c, 0x00100018);\n  for (u32 i = 0; i < 2; ++i) calls.Call(i, 0x00100008);\n"
             "  for (u32 i = 0; i < 2; ++i) Pair(calls, 2 + 2 * i);\n  calls.Call(6, 0x00100020);\n"),
        ]
        for case in cases:
            what, helpers, body = (case[0], "", case[1]) if len(case) == 2 else case
            with self.subTest(what):
                self.check(what, helpers, body)

    def test_a_copy_of_call_sites_is_found_and_read_as_one(self):
        copy = ("namespace {\nclass Sites {  // finds: Sites is a call-site helper (CallSites) of its own\n public:\n"
                "  explicit Sites(u32 base) : next_(base) {}\n  u32 Next() {\n    const u32 site = next_;\n"
                "    next_ += 8;\n    return site;\n  }\n\n private:\n  u32 next_;\n};\n}  // namespace\n\n")
        by_index = ("namespace {\nstruct Places {  // finds: Places is a call-site helper (CallSites) of its own\n"
                    "  u32 entry;\n  u32 At(u32 n) const { return entry + 8 * (n + 1); }\n};\n}  // namespace\n\n")
        cases = [
            ("a copy of Next(), drawn on a branch", copy,
             "  Sites s(0x00100020);\n  CallFrom(c, s.Next(), 0x00100008);\n"
             "  if (Lo(c, kA0) != 0) CallFrom(c, s.Next(), 0x00100020);  // finds: s.Next() in the body of an if\n"),
            ("a copy of At(n), one n twice", by_index,
             "  const Places p{0x00100018};\n  if (Lo(c, kA0) != 0) {\n    CallFrom(c, p.At(0), 0x00100008);\n"
             "  } else {\n    CallFrom(c, p.At(0), 0x00100020);  // finds: p.At(0) after p.At(0) of line 22\n  }\n"),
        ]
        for what, helpers, body in cases:
            with self.subTest(what):
                self.check(what, helpers, body)

    def test_a_site_past_its_routines_end_is_listed_for_review(self):
        # F_00100008's row is 16 bytes: its one call site of its own is entry + 8.
        routine = ("void F_00100008(lifted::Context& ctx) {\n  ctx.gpr[lifted::kRa] = 0x00100010;\n"
                   "  zo2zori::Dispatch(ctx, 0x00100018);\n}")
        cases = [
            ("one draw inside the routine", "  CallSites sites(0x00100008 + 8);\n  CallFrom(c, sites.Next(), 0x18);\n",
             []),
            ("a second draw past its end",
             "  CallSites sites(0x00100008 + 8);\n  CallFrom(c, sites.Next(), 0x18);\n"
             "  CallFrom(c, sites.Next(), 0x18);\n",
             ["lifted_000/00100008.cpp:7: F_00100008: the last site of sites, 0x100018 (2 draws), is past the end of "
              "F_00100008 (0x100018)"]),
            ("a lambda's one draw, invoked twice: a site for each invocation",
             "  CallSites sites(0x00100008 + 8);\n  const auto call = [&] { CallFrom(c, sites.Next(), 0x18); };\n"
             "  call();\n  call();\n",
             ["lifted_000/00100008.cpp:7: F_00100008: the last site of sites, 0x100018 (2 draws)"]),
            ("an At(n) past its end, the base a named address",
             "  constexpr u32 kEntry = 0x00100008;\n  CallSites sites(kEntry + 8);\n"
             "  CallFrom(c, sites.At(1), 0x18);\n",
             ["lifted_000/00100008.cpp:8: F_00100008: the last site of sites, 0x100018 (At(1))"]),
            ("a base that is no row's entry + 8", "  CallSites sites(0x00100100);\n  CallFrom(c, sites.At(3), 0x18);\n",
             []),
            ("a counted loop's last pass past its end",
             "  CallSites sites(0x00100008 + 8);\n  for (u32 k = 0; k < 2; ++k) CallFrom(c, sites.At(k), 0x18);\n",
             ["lifted_000/00100008.cpp:7: F_00100008: the last site of sites, 0x100018 (At(1))"]),
            ("a counted loop's one pass inside it",
             "  CallSites sites(0x00100008 + 8);\n  for (u32 k = 0; k < 1; ++k) CallFrom(c, sites.At(k), 0x18);\n",
             []),
        ]
        for what, body, expected in cases:
            with self.subTest(what):
                text = plant(CLEAN, routine, "void F_00100008(lifted::Context& c) {\n" + body + "}")
                tree = Tree({"lifted_000/00100008.cpp": text})
                try:
                    listed = guest_lint.sites_outside(tree.root)
                finally:
                    tree.close()
                self.assertEqual(len(listed), len(expected), listed)
                for line, e in zip(listed, expected):
                    self.assertIn(e, line)

    def test_draws_at_straight_line_places_pass(self):
        cases = [
            ("a draw in an if's condition",
             "  if (RandomDraw(c, sites.Next()) > 3) CallFrom(c, 0x00100028, 0x00100008);\n"),
            ("a draw after an early return",
             "  if (Lo(c, kA0) == 0) return;\n  CallFrom(c, sites.Next(), 0x00100008);\n"),
            ("a draw in a for's init-statement",
             "  for (u32 site = sites.Next(), i = 0; i < 3; ++i) CallArgs(c, site, 0x00100008, {i});\n"),
            ("a draw in the first operand of && and of ?:",
             "  if (RandomDraw(c, sites.Next()) > 3 && Lo(c, kA0) != 0) W32(0x00400000, 1);\n"
             "  W32(0x00400004, SignedDraw(c, sites.Next()) < 0 ? 1 : 2);\n"),
            ("a draw in a switch's condition",
             "  switch (RandomDraw(c, sites.Next()) & 3) {\n    case 1:\n"
             "      W32(0x00400000, 1);\n      break;\n    default:\n      break;\n  }\n"),
            ("a lambda invoked once at a straight-line place",
             "  const auto roll = [&] { return RandomDraw(c, sites.Next()); };\n"
             "  if (Lo(c, kA0) == 0) return;\n  W32(0x00400000, roll());\n"),
            ("a lambda invoked where it is written",
             "  W32(0x00400000, [&] { return RandomDraw(c, sites.Next()); }());\n"),
            ("draws hoisted before the branch",
             "  const u32 dist_site = sites.Next(), motion_site = sites.Next();\n  if (Lo(c, kA0) == 0) {\n"
             "    CallFrom(c, dist_site, 0x00100008);\n    CallArgs(c, motion_site, 0x00100020, {2});\n  }\n"
             "  CallFrom(c, sites.Next(), 0x00100008);\n"),
            ("draws in the elements of one braced list",
             "  const u32 copy_sites[] = {sites.Next(), sites.Next(), sites.Next()};\n"
             "  for (u32 s : copy_sites) CallFrom(c, s, 0x00100008);\n"),
            ("At(n) in a lambda invoked twice, a shared tail",
             "  CallFrom(c, sites.At(0), 0x00100008);\n"
             "  const auto tail = [&] { CallFrom(c, sites.At(1), 0x00100020); };\n"
             "  if (Lo(c, kA0) != 0) {\n    tail();\n    return;\n  }\n  tail();\n"),
            ("At(n) on branches and in a loop, rising in the text",
             "  if (Lo(c, kA0) != 0) {\n    CallFrom(c, sites.At(0), 0x00100008);\n  } else {\n"
             "    CallFrom(c, sites.At(1), 0x00100020);\n  }\n"
             "  for (u32 i = 0; i < 3; ++i) CallArgs(c, sites.At(3), 0x00100008, {i});\n"),
            ("n's given on to At() by a member function and a helper, rising in the text", self.CALLS,
             "  Calls calls(c, 0x00100018);\n  calls.Call(0, 0x00100008);\n  Pair(calls, 1);\n"
             "  if (Lo(c, kA0) != 0) Pair(calls, 3);\n"),
            ("each case of a switch on the base's name numbered from its own base",
             self.stretches("    switch (at) {\n      case 0x00100018:\n"
                            "        CallFrom(c, stretch.At(0), 0x00100008);\n"
                            "        CallFrom(c, stretch.At(1), 0x00100020);\n        at = 0x00100030;\n"
                            "        continue;\n      case 0x00100030: {\n"
                            "        CallFrom(c, stretch.At(0), 0x00100008);\n        return;\n      }\n"
                            "      default:\n        return;\n    }\n")),
            ("an if on the base's name whose body leaves, and what follows it",
             self.stretches("    if (at == 0x00100018) {\n      CallFrom(c, stretch.At(0), 0x00100008);\n"
                            "      CallFrom(c, stretch.At(1), 0x00100020);\n      at = 0x00100030;\n      continue;\n"
                            "    }\n    CallFrom(c, stretch.At(0), 0x00100008);\n    return;\n")),
            ("a helper taking its site as a u32, invoked twice",
             "namespace {\nu32 Roll(Context& c, u32 site) { return RandomDraw(c, site); }\n}  // namespace\n\n",
             "  W32(0x00400000, Roll(c, sites.At(0)));\n"
             "  if (Lo(c, kA0) != 0) W32(0x00400004, Roll(c, sites.At(1)));\n"),
            ("a helper given the object, invoked once at a straight-line place",
             "namespace {\nu32 Roll(Context& c, CallSites& s) {\n  CallFrom(c, s.Next(), 0x00100008);\n"
             "  return RandomDraw(c, s.Next());\n}\n}  // namespace\n\n",
             "  CallFrom(c, sites.Next(), 0x00100020);\n  W32(0x00400000, Roll(c, sites));\n"),
            ("an object of its own in each pass of a loop",
             "  for (u32 i = 0; i < 3; ++i) {\n    CallSites pass(0x00100020);\n"
             "    CallFrom(c, pass.Next(), 0x00100008);\n"
             "    CallFrom(c, pass.Next(), 0x00100020);\n  }\n"),
            ("a cursor of 8-byte slots, which hands out no call sites",
             "namespace {\nclass Slots {\n public:\n  explicit Slots(u32 at) : slot_(at) {}\n  u32 NextSlot() {\n"
             "    const u32 at = slot_;\n    slot_ += 8;\n    return at;\n  }\n\n private:\n  u32 slot_;\n};\n"
             "}  // namespace\n\n",
             "  Slots args(Lo(c, kA1));\n  while (R32(args.NextSlot()) != 0) CallFrom(c, 0x00100028, 0x00100008);\n"),
        ]
        for case in cases:
            what, helpers, body = (case[0], "", case[1]) if len(case) == 2 else case
            with self.subTest(what):
                self.check(what, helpers, body)


STOPS_README = """# zo2zori

### What the translated code does not do

The routines listed below stop the run; a first line may name 0x100018 without listing it.

- 0x100020, the planted routine: a word of its table at 0x300000 that names an instruction other
  than its entries 0x100020 and 0x100024.

The paragraphs after the list are no entries: 0x100008.

### Standing readings
"""


class StopList(unittest.TestCase):
    """README.md's list of stops and the slices' stop sites agree: a routine with a site that the
    list does not name, and a listed routine without one, are found; a site in a helper belongs to
    the routine its first argument names, else to the translated functions that call the helper."""

    def check(self, readme=STOPS_README, slice_text=CLEAN):
        tree = Tree({"lifted_000/00100008.cpp": slice_text})
        try:
            if readme is not None:
                with open(os.path.join(tree.root, "README.md"), "w") as f:
                    f.write(readme)
            return guest_lint.check_stop_list(tree.root)
        finally:
            tree.close()

    def test_the_list_and_the_sites_agree(self):
        self.assertEqual(self.check(), [])

    def test_each_disagreement_is_found(self):
        entry = ("- 0x100020, the planted routine: a word of its table at 0x300000 that names an instruction other\n"
                 "  than its entries 0x100020 and 0x100024.\n")
        body = "void F_00100018(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 1; }"
        must = ("namespace {\n\nvoid Must(lifted::Context& ctx, u32 routine) {\n"
                "  if (ctx.gpr[4] == 0) lifted::UnknownCase(routine, 0);\n}\n\n")
        count = "void Count(u32 v) { if (v > 9) lifted::UnknownCase(0x00100008, v); }\n\n"
        missing = ("generated/guest/lifted_000/00100008.cpp:24: F_00100020 stops the run (lifted::UnknownEntry), but "
                   "README.md's list of stops does not name 0x100020")
        cases = [
            ("a routine with a site left out", plant(STOPS_README, entry, ""), CLEAN, [missing]),
            ("a routine named only in a paragraph after the list",
             plant(STOPS_README, entry, "").replace("no entries: 0x100008.", "no entries: 0x100020 stops too."),
             CLEAN, [missing]),
            ("a listed routine without a site",
             plant(STOPS_README, entry, entry + "- 0x100068, the string length: an empty text.\n"), CLEAN,
             ["README.md:9: 0x100068 is in the list of stops, but F_00100068 has no lifted::UnknownEntry, "
              "UnknownCase or UnenteredEntry site"]),
            ("a routine without a site named inside an entry",
             plant(STOPS_README, "0x100020 and 0x100024.", "0x100020 and 0x100024; 0x100018 when called."),
             CLEAN, ["README.md:7: 0x100018 is in the list of stops, but F_00100018 has no"]),
            ("an entry that begins with a table's address",
             plant(STOPS_README, entry, "- 0x300000, the table of 0x100020: a word that names an instruction.\n"),
             CLEAN, ["README.md:7: an entry of the list of stops begins with the address of the routine it lists"]),
            ("entries out of address order",
             plant(STOPS_README, entry, entry + "- 0x100018, the second routine: any value of a0.\n"),
             plant(CLEAN, body, "void F_00100018(lifted::Context& ctx) { lifted::UnknownCase(0x00100018, 0); }"),
             ["README.md:9: 0x100018 is out of order: the entries go by the address they begin with"]),
            ("a site of a translated function that names another routine's code",
             STOPS_README,
             plant(CLEAN, body,
                   "void F_00100018(lifted::Context&) { lifted::UnenteredEntry(0x00100008, 0x00100018); }"),
             ["00100008.cpp:11: F_00100018 stops the run (lifted::UnenteredEntry), but README.md's list of stops does "
              "not name 0x100018"]),
            ("a helper's site, its routine given by the caller",
             STOPS_README, plant(CLEAN, body, must + "}  // namespace\n\n"
                                              "void F_00100018(lifted::Context& ctx) { Must(ctx, 0x00100018); }"),
             ["00100008.cpp:14: F_00100018 stops the run (lifted::UnknownCase), but README.md's list of stops does "
              "not name 0x100018"]),
            ("a helper's site that names its routine",
             plant(STOPS_README, "0x100020 and 0x100024.", "0x100020 and 0x100024; 0x100018 on a zero a0."),
             plant(CLEAN, body, must + count + "}  // namespace\n\nvoid F_00100018(lifted::Context& ctx) {\n"
                   "  Must(ctx, 0x00100018);\n"
                   "  Count(2);\n}"),
             ["00100008.cpp:17: F_00100008 stops the run (lifted::UnknownCase), but README.md's list of stops does "
              "not name 0x100008"]),
            ("no list at all", None, CLEAN, ["README.md: no section \"What the translated code does not do\""]),
        ]
        for what, readme, slice_text, expected in cases:
            problems = self.check(readme, slice_text)
            self.assertEqual(len(problems), len(expected), f"{what}: {problems}")
            for p, e in zip(problems, expected):
                self.assertIn(e, p, what)


def planted_manifest(text=MANIFEST):
    """The rows of a manifest's text."""
    with tempfile.TemporaryDirectory(prefix="guest-names-") as folder:
        path = os.path.join(folder, "manifest.tsv")
        with open(path, "w") as f:
            f.write(text)
        return guest_slices.read_manifest(path)

if __name__ == "__main__":
    unittest.main()
