#!/usr/bin/env python3
"""Tests of tools/line_width.py on planted files: the check finds a line over 120 columns outside a
`clang-format off` region and no other, and the rewrap brings the lines within the limit while
the rest of the file stays as it was and the tables keep one row a line."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import line_width  # noqa: E402

WIDE = "x" * 121


class Check(unittest.TestCase):
    def test_the_lines_over_the_limit_outside_the_fenced_regions(self):
        cases = [
            # (what, text, the numbers of the lines found)
            ("120 columns", "a" * 120, []),
            ("121 columns", WIDE, [1]),
            ("a character is a column", "é" * 120, []),
            ("between off and on", f"// clang-format off\n{WIDE}\n// clang-format on\n", []),
            ("after on again", f"/* clang-format off */\n{WIDE}\n  // clang-format on\n{WIDE}", [4]),
            ("off to the end of the file", f"int a;\n{WIDE}\n  // clang-format off\n{WIDE}", [2]),
            ("a comment that only names the switch", f"// clang-format offers nothing here\n{WIDE}", [2]),
        ]
        for what, text, expected in cases:
            self.assertEqual([n for n, _ in line_width.long_lines(text)], expected, what)

    def test_the_check_names_each_file_and_line(self):
        root = tempfile.mkdtemp(prefix="line-width-")
        try:
            for rel, text in (("generated/guest/lifted_000/00100008.cpp", f"int a;\n{WIDE}\n"),
                              ("tests/lifted/lifted_000/kit.h", "int b;\n"),
                              ("host/other.cpp", WIDE)):
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            problems = line_width.check(root, ["generated/guest", "tests/lifted"])
            self.assertEqual(len(problems), 1, problems)
            self.assertTrue(problems[0].startswith("generated/guest/lifted_000/00100008.cpp:2: 121 columns"), problems)
        finally:
            shutil.rmtree(root)

    def test_every_kind_of_code_and_nothing_else(self):
        root = tempfile.mkdtemp(prefix="line-width-")
        fenced = f"# clang-format off\n{WIDE}\n# clang-format on\n"  # a C++ comment's words only fence
        try:
            files = {
                # (file, text): found or not
                ("tools/check.py", f"x = 1\n{WIDE}\n"): True,
                ("tools/fenced.py", fenced): True,  # Python, shell and CMake have no fences
                ("tools/run.sh", WIDE): True,
                ("tools/run", f"#!/usr/bin/env bash\n{WIDE}\n"): True,
                ("tools/notes", f"plain text\n{WIDE}\n"): False,
                ("tests/CMakeLists.txt", WIDE): True,
                ("cmake/Build.cmake", WIDE): True,
                ("gpu/shaders/a.comp", WIDE): True,
                ("gpu/shaders/b.glsl", f"// clang-format off\n{WIDE}\n// clang-format on\n"): False,
                ("README.md", WIDE): False,
                ("data/rows.tsv", WIDE): False,
                ("generated/vu/vu_blocks_1.cpp", WIDE): False,  # its folder's .clang-format turns formatting off
                ("generated/vu/deeper/more.cpp", WIDE): False,
                ("generated/guest/lifted_000/00100008.cpp", WIDE): True,
            }
            for (rel, text) in files:
                os.makedirs(os.path.dirname(os.path.join(root, rel)) or root, exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            with open(os.path.join(root, "generated/vu/.clang-format"), "w") as f:
                f.write("# Written by a tool.\nDisableFormat: true\n")
            found = {p.split(":")[0] for p in line_width.check(root, ["."])}
            self.assertEqual(found, {rel for (rel, _), yes in files.items() if yes})
            # In a git checkout only the files git tracks count.
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "tools/check.py", "generated/vu"], check=True)
            self.assertEqual({p.split(":")[0] for p in line_width.check(root, ["."])}, {"tools/check.py"})
        finally:
            shutil.rmtree(root)


CALL = "  CallArgs(c, site, target, {" + ", ".join(f"value{k}" for k in range(14)) + "});"
SLICE_ROWS = "\n".join(f"    {{0x{a:08X}, F_{a:08X}, nullptr, 8}}," for a in range(0x00100008, 0x00100040, 8))
ROW = ('      {"a case whose row is too long", {1, 2, 3}, 0x00100018, 0x00100020, 0x00100028, 0x00100030, 0x00100038, '
       '0x00100040},')
BEFORE = f"""// A planted file.
namespace {{

void Short() {{ CallFrom(c, site, target); }}

void Long() {{
{CALL}
}}

struct Case {{
  const char* what;
  int fields[3];
  unsigned a, b, c, d, e;
}};

const Case kCases[] = {{
{ROW}
      {{"a short case", {{4, 5, 6}}, 1, 2, 3, 4, 5}},
}};

const int kAligned[][2] = {{
    {{1,    2}},
    {{300,  4}},
}};

const int kPlain[] = {{
    1,
    2,
}};

}}  // namespace

[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {{
{SLICE_ROWS}
}};
"""
AFTER = """// A planted file.
namespace {

void Short() { CallFrom(c, site, target); }

void Long() {
  CallArgs(c, site, target,
           {value0, value1, value2, value3, value4, value5, value6, value7, value8, value9, value10, value11, value12,
            value13});
}

struct Case {
  const char* what;
  int fields[3];
  unsigned a, b, c, d, e;
};

// clang-format off
const Case kCases[] = {
      {"a case whose row is too long", {1, 2, 3}, 0x00100018, 0x00100020, 0x00100028, 0x00100030, 0x00100038,
       0x00100040},
      {"a short case", {4, 5, 6}, 1, 2, 3, 4, 5},
};
// clang-format on

// clang-format off
const int kAligned[][2] = {
    {1,    2},
    {300,  4},
};
// clang-format on

const int kPlain[] = {
    1,
    2,
};

}  // namespace

// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
""" + SLICE_ROWS + """
};
// clang-format on
"""


class Wrap(unittest.TestCase):
    def test_the_long_lines_are_rewrapped_and_the_tables_fenced(self):
        root = tempfile.mkdtemp(prefix="line-width-")
        try:
            shutil.copy(os.path.join(ROOT, ".clang-format"), root)
            rel = "generated/guest/lifted_000/00100008.cpp"
            os.makedirs(os.path.join(root, os.path.dirname(rel)))
            with open(os.path.join(root, rel), "w") as f:
                f.write(BEFORE)
            self.assertEqual(line_width.wrap(root, ["generated/guest"]), 2)
            with open(os.path.join(root, rel)) as f:
                after = f.read()
            self.assertEqual(after, AFTER)
            self.assertEqual(line_width.check(root, ["generated/guest"]), [])
            # once more: nothing changes
            self.assertEqual(line_width.wrap(root, ["generated/guest"]), 0)
            with open(os.path.join(root, rel)) as f:
                self.assertEqual(f.read(), AFTER)
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    unittest.main()
