// Paths as they are shown: the escapes of control characters and line separators, the ill-formed
// UTF-8 sequences of the Unicode standard's examples with their replacements, and random byte
// strings against Python's UTF-8 decoder (its "replace" handler puts U+FFFD for each maximal
// ill-formed part, as the standard recommends).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/shown_path.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

const std::string kFffd = "\xEF\xBF\xBD";

// Nothing a terminal or a log reader takes as a line break or a command: no byte below 0x20, no
// DEL, no C1 control and no line or paragraph separator in UTF-8.
bool Printable(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
    if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) return false;
  }
  return true;
}

TEST(ShownPathTest, EscapesControlsAndReplacesIllFormedUtf8) {
  struct Case {
    const char* what;
    std::string path, shown;
  } const cases[] = {
      {"a plain path", "/home/player/games/Karvath 2.iso", "/home/player/games/Karvath 2.iso"},
      {"line breaks and a tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
      {"a terminal escape", "x\x1b[2Jy", "x\\x1b[2Jy"},
      {"NUL, BEL and DEL", std::string("a\0b\x07\x7f", 5), "a\\x00b\\x07\\x7f"},
      {"a backslash stays", "C:\\games\\x1b.iso", "C:\\games\\x1b.iso"},
      {"two-, three- and four-byte characters stay", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
       "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
      {"the last characters of each length stay", "\xDF\xBF \xEF\xBF\xBF \xF4\x8F\xBF\xBF",
       "\xDF\xBF \xEF\xBF\xBF \xF4\x8F\xBF\xBF"},
      {"C1 controls (CSI, NEL) escaped, a no-break space kept",
       "\xC2\x9B"
       "31m\xC2\x85\xC2\xA0",
       "\\u009b31m\\u0085\xC2\xA0"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "a\\u2028b\\u2029"},
      {"a lone continuation byte",
       "a\x80"
       "b",
       "a" + kFffd + "b"},
      {"bytes that start nothing", "\xC0\xC1\xF5\xFF", kFffd + kFffd + kFffd + kFffd},
      {"an overlong slash", "\xC0\xAF", kFffd + kFffd},
      {"an overlong three-byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"a surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"a sequence cut short by another character", "\xE6\x97x", kFffd + "x"},
      {"a sequence cut short by the end", "ok\xF0\x9F\x98", "ok" + kFffd},
      {"a cut sequence, then a whole one", "\xF0\x9F\xC3\xA9", kFffd + "\xC3\xA9"},
      // The standard's example (Unicode 15, table 3-8): 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
      {"the standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       "a" + kFffd + kFffd + kFffd + "b" + kFffd + "c" + kFffd + kFffd + "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = ShownPath(c.path);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(Printable(shown));
    EXPECT_EQ(ShownPath(shown), shown) << "shown twice, shown as once";
  }
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (const char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  return hex;
}

// Byte strings drawn from a fixed seed, weighted towards UTF-8's lead and continuation bytes and
// controls, each shown here and by Python: its decoder's replacements, then the same escapes.
TEST(ShownPathTest, AgreesWithPythonsUtf8DecoderOnRandomBytes) {
  const std::string python = testing::RequireTool("python3", "python3");
  if (python.empty()) return;
  const fs::path folder = testing::FreshTestFolder("shown_path_test");
  std::mt19937 random(20240229);
  const std::vector<unsigned char> likely = {0x00, 0x0A, 0x1B, 0x7F, 0x80, 0x85, 0x8F, 0x90, 0x9F, 0xA0, 0xA8,
                                             0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5};
  std::vector<std::string> inputs;
  std::ofstream list(folder / "inputs.txt");
  for (int n = 0; n < 3000; ++n) {
    std::string bytes;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      const unsigned pick = random() % 3;
      bytes += static_cast<char>(pick == 0   ? likely[random() % likely.size()]
                                 : pick == 1 ? 0x80 + random() % 0x80
                                             : random() % 0x100);
    }
    inputs.push_back(bytes);
    list << Hex(bytes) << "\n";
  }
  list.close();
  const fs::path script = folder / "shown.py";
  std::ofstream(script) << R"(import sys
def shown(raw):
    out = []
    for ch in raw.decode("utf-8", "replace"):
        o = ord(ch)
        if ch in "\n\r\t":
            out.append({"\n": "\\n", "\r": "\\r", "\t": "\\t"}[ch])
        elif o < 0x20 or o == 0x7F:
            out.append("\\x%02x" % o)
        elif 0x80 <= o <= 0x9F or o in (0x2028, 0x2029):
            out.append("\\u%04x" % o)
        else:
            out.append(ch)
    return "".join(out).encode("utf-8").hex()
for line in open(sys.argv[1]):
    print(shown(bytes.fromhex(line.strip())))
)";
  int status = -1;
  const std::string out =
      testing::CommandOutput(python + " " + script.string() + " " + (folder / "inputs.txt").string(), &status);
  ASSERT_EQ(status, 0) << out;
  std::istringstream answers(out);
  for (const std::string& bytes : inputs) {
    std::string expected;
    ASSERT_TRUE(std::getline(answers, expected)) << "Python gave fewer lines than it was given";
    EXPECT_EQ(Hex(ShownPath(bytes)), expected) << "bytes " << Hex(bytes);
  }
  testing::RemoveTestFolder(folder);
}

}  // namespace
}  // namespace zo2zori
