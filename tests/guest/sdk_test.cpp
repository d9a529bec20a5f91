// SDK routines run on the host: the overrides by name, the code patterns (normal form, FNV-1a and
// the unique-match rule, with synthetic rows: the SDK's own code is not ours to copy), and the host
// routines themselves.
#include "host/guest/sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/guest/sdk_patterns.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using lifted::Context;
using testing::OutputCapture;

u32 Read32(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }

// The clearing goes by opcode. The J and JAL rows keep only the top six bits, since their low 26
// bits are the target: 0x0C040123 becomes 0x0C000000. The other changed rows lose their low 16
// bits and keep opcode and registers, so 0x8FBF0010 becomes 0x8FBF0000. The second group shows
// that having an immediate is not enough: ADDI, SLTI and ANDI stay as they are although ADDIU and
// ORI do not.
TEST(SdkPatterns, TheNormalFormClearsWhatLinkingDecides) {
  struct Case {
    const char* name;
    u32 word;
    u32 normal;
  } const cases[] = {
      {"J", 0x08040000, 0x08000000},
      {"JAL", 0x0C040123, 0x0C000000},
      {"LB", 0x80A20005, 0x80A20000},
      {"LW", 0x8FBF0010, 0x8FBF0000},
      {"SW", 0xAFBF0014, 0xAFBF0000},
      {"CACHE", 0xBC801234, 0xBC800000},
      {"ADDIU", 0x27BDFFF0, 0x27BD0000},
      {"ORI", 0x34A51234, 0x34A50000},
      {"LUI", 0x3C041234, 0x3C040000},
      {"LWC1", 0xC4800008, 0xC4800000},
      {"LD", 0xDC820008, 0xDC820000},
      {"SWC1", 0xE4800008, 0xE4800000},
      {"SD", 0xFC820008, 0xFC820000},
      // Kept whole.
      {"ADDI", 0x2084FFFF, 0x2084FFFF},
      {"SLTI", 0x28820005, 0x28820005},
      {"ANDI", 0x30820005, 0x30820005},
      {"LQ", 0x7A020010, 0x7A020010},
      {"SQ", 0x7E020010, 0x7E020010},
      {"LDC1", 0xD4820008, 0xD4820008},
      {"BEQ", 0x10820005, 0x10820005},
      {"ADDU", 0x00851021, 0x00851021},
      {"JR ra", 0x03E00008, 0x03E00008},
      {"MFC0 v1, Status", 0x40036000, 0x40036000},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseWord(c.word), c.normal) << c.name;
}

// References from an independent FNV-1a 64 (Python, checked against the published vectors for "a"
// and "foobar"), fed the normalised words' bytes lowest first.
TEST(SdkPatterns, TheHashIsFnv1a64OfTheNormalisedBytes) {
  // With a count of zero the pointer must not be read, so null is allowed and the hash stays at
  // its starting value.
  EXPECT_EQ(NormalisedHash(nullptr, 0), 0xCBF29CE484222325ull) << "the offset basis";
  const u32 abcd[] = {0x64636261};  // "abcd"
  EXPECT_EQ(NormalisedHash(abcd, 1), 0xFC179F83EE0724DDull);
  const u32 frame[] = {0x27BDFFF0, 0x03E00008};  // addiu sp,sp,-16; jr ra: hashed as 00 00 BD 27 08 00 E0 03
  EXPECT_EQ(NormalisedHash(frame, 2), 0x20547312AD3960B4ull);
}

// Position by position, a and b have the same opcodes and registers and differ only in offsets,
// immediates and jump targets. The first words, 0x27BDFFF0 and 0x27BDFF00, both normalise to
// 0x27BD0000.
TEST(SdkPatterns, WordsThatDifferOnlyByLinkingHashAlike) {
  const std::vector<u32> a = {0x27BDFFF0, 0x0C040100, 0x8FA40010, 0x3C051234, 0x34A55678, 0x08040200, 0xDFBF0008};
  const std::vector<u32> b = {0x27BDFF00, 0x0C0A0000, 0x8FA40020, 0x3C059999, 0x34A50001, 0x08123456, 0xDFBF0010};
  EXPECT_EQ(NormalisedHash(a.data(), 7), NormalisedHash(b.data(), 7));
  std::vector<u32> c = a;
  // 0x8FA40010 becomes 0x8FA50010: the change is in bit 16, just above the cleared 16 bits, so it
  // survives normalising and must alter the hash.
  c[2] = 0x8FA50010;  // another register
  EXPECT_NE(NormalisedHash(a.data(), 7), NormalisedHash(c.data(), 7));
}

// ---- the search ----

int g_routine_calls = 0;
// The count is what proves that a dispatch really reached the host routine. It is global, so each
// case sets it back to zero first.
void Routine(Context&) { ++g_routine_calls; }
// Has no effect of its own: the override case tells it from Routine by the name it was registered
// under.
void GameLayer(Context&) {}

// A synthetic routine as linked at one place, and the same routine linked elsewhere.
const std::vector<u32> kCode = {0x27BDFFE0, 0xAFBF0010, 0x0C040100, 0x3C041234, 0x34845678, 0x8FBF0010, 0x03E00008,
                                0x27BD0020};
// Only the stack offsets, the JAL target and the LUI and ORI halves differ from kCode, all of
// which normalising clears. One row therefore matches both, which the "found twice" case relies
// on.
const std::vector<u32> kRelinked = {0x27BDFFE0, 0xAFBF0018, 0x0C0500F0, 0x3C040042, 0x34840010, 0x8FBF0018,
                                    0x03E00008, 0x27BD0020};

// The row is built from kCode alone: its length in words, its normalised first word and the hash
// of the whole routine. A hit on kRelinked can thus come only through the normal form.
SdkPattern Row(const char* name) {
  return SdkPattern{name, static_cast<u32>(kCode.size()), NormaliseWord(kCode[0]),
                    NormalisedHash(kCode.data(), static_cast<u32>(kCode.size())), Routine};
}

// The pattern is 8 words, or 32 bytes, and a match must lie wholly inside [begin, end). At kEnd -
// 32 the routine just fits, while a range ending 28 bytes after its start cuts off the last word
// and must find nothing. Two matches are as bad as none, because neither can be told to be the
// right one.
TEST(SdkPatterns, ARoutineFoundOnceRunsOnTheHost) {
  constexpr u32 kBegin = 0x00100000, kEnd = 0x00101000;
  struct Case {
    const char* name;
    std::vector<std::pair<u32, const std::vector<u32>*>> placed;
    u32 begin, end;
    bool game_override;
    u32 installed;  // 0: none
  } const cases[] = {
      {"found once", {{0x00100400, &kCode}}, kBegin, kEnd, false, 0x00100400},
      {"found once, linked elsewhere", {{0x00100800, &kRelinked}}, kBegin, kEnd, false, 0x00100800},
      {"found at the range's very end", {{kEnd - 32, &kCode}}, kBegin, kEnd, false, kEnd - 32},
      {"found twice", {{0x00100400, &kCode}, {0x00100800, &kRelinked}}, kBegin, kEnd, false, 0},
      {"already overridden by the game layer", {{0x00100400, &kCode}}, kBegin, kEnd, true, 0},
      {"cut by the range's end", {{0x00100400, &kCode}}, kBegin, 0x00100400 + 28, false, 0},
      {"a range shorter than the pattern", {{0x00100400, &kCode}}, 0x00100400, 0x00100400 + 16, false, 0},
      {"an empty range", {{0x00100400, &kCode}}, 0x00100400, 0x00100400, false, 0},
      {"an inverted range", {{0x00100400, &kCode}}, kEnd, kBegin, false, 0},
      {"a range outside guest memory", {{0x00100400, &kCode}}, 0x01FFF000, 0x02001000, false, 0},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases must not see each other's code or overrides. If kCode from the first case were still
    // at 0x00100400, the second case would have two matches and install nothing.
    if (!first) testing::ResetRuntime();
    first = false;
    g_routine_calls = 0;
    // The second row matches no placed code. It checks that a row without a match adds no output
    // and does not disturb the row that has one.
    const SdkPattern rows[] = {Row("a test routine"), {"one that is nowhere", 4, 0x12345678, 1, Routine}};
    testing::SetSdkPatterns(rows, 2);
    for (const auto& [address, code] : c.placed) testing::PutWords(address, *code);
    // This has to come before the search, because the case checks that an override already in
    // place wins over a pattern match.
    if (c.game_override) Override(0x00100400, GameLayer, "the game layer's");
    // The capture starts after the setup, so the text compared below is the search's own output.
    OutputCapture err;
    ApplySdkPatterns(c.begin, c.end);
    const std::string text = err.Text();
    if (c.installed != 0) {
      char note[128];
      std::snprintf(note, sizeof note, "[host] SDK routine a test routine at 0x%08X runs on the host\n", c.installed);
      EXPECT_EQ(text, note);
      EXPECT_STREQ(FunctionName(c.installed), "a test routine");
      Context ctx{};
      // Running the address through Dispatch shows that the override can be called, not merely
      // that its name was recorded.
      Dispatch(ctx, c.installed);
      EXPECT_EQ(g_routine_calls, 1);
    } else {
      EXPECT_EQ(text, "") << "nothing installed, nothing said";
      for (const auto& [address, code] : c.placed) {
        // This address is overridden, but by the game layer, so the name is checked instead of the
        // absence of an override.
        if (c.game_override && address == 0x00100400) {
          EXPECT_STREQ(FunctionName(address), "the game layer's");
        } else {
          EXPECT_FALSE(Overridden(address));
        }
      }
    }
  }
}

// SetSdkPatterns is not called here, so the search uses the rows already in force. kCode is a
// whole routine ending in JR ra and its delay slot, yet none of those rows may claim it.
TEST(SdkPatterns, TheProgramsOwnRowsFindNothingInOtherCode) {
  testing::PutWords(0x00100000, kCode);
  OutputCapture err;
  ApplySdkPatterns(0x00100000, 0x00110000);
  EXPECT_EQ(err.Text(), "");
  EXPECT_FALSE(Overridden(0x00100000));
}

// ---- the host routines ----

TEST(SdkRoutines, TtyWritePrintsTheTextWithoutItsLineBreaks) {
  // Trailing CR and LF bytes are dropped and one LF is added after the text, so "hello, world\r\n"
  // prints as a single line. When nothing is left, not even the prefix appears.
  struct Case {
    const char* name;
    std::string text;
    u64 a1;
    std::string printed;
  } const cases[] = {
      {"a line", "hello, world\r\n", 14, "[tty] hello, world\n"},
      {"inner breaks stay", "a\nb\n", 4, "[tty] a\nb\n"},
      {"only line feeds", "\n\n\n", 3, ""},
      {"no length", "ignored", 0, ""},
      {"a NUL ends what is printed", std::string("a\0b", 3), 3, "[tty] a\n"},
      {"the length's upper bits are not the length's", "abcdef", 0xFFFFFFFF00000003ull, "[tty] abc\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestMemory().WriteBytes(0x00200000, reinterpret_cast<const u8*>(c.text.data()), c.text.size());
    Context ctx{};
    ctx.gpr[lifted::kA0] = 0xFFFFFFFF80200000ull;  // KSEG0, sign-extended
    ctx.gpr[lifted::kA1] = c.a1;
    OutputCapture err;
    TtyWrite(ctx);
    EXPECT_EQ(err.Text(), c.printed);
    // The result is the length asked for, not the number of characters printed: the NUL case
    // prints one character but returns 3.
    EXPECT_EQ(ctx.gpr[lifted::kV0], c.a1 & 0xFFFFFFFF);
  }
}

TEST(SdkRoutines, TtyWriteOfTenThousandBytesPrintsTheFirst4096) {
  std::string text(10000, 'x');
  // The two marks sit on either side of the limit: 'y' is the 4096th byte and the last one
  // printed, 'z' is the first one left out. The result is still the full 10000.
  text[4095] = 'y';
  text[4096] = 'z';
  GuestMemory().WriteBytes(0x00200000, reinterpret_cast<const u8*>(text.data()), text.size());
  Context ctx{};
  ctx.gpr[lifted::kA0] = 0x00200000;
  ctx.gpr[lifted::kA1] = 10000;
  OutputCapture err;
  TtyWrite(ctx);
  EXPECT_EQ(err.Text(), "[tty] " + text.substr(0, 4096) + "\n");
  EXPECT_EQ(ctx.gpr[lifted::kV0], 10000u);
}

TEST(SdkRoutines, KernelStoreStoresAsTranslatedCodeDoes) {
  struct Case {
    const char* name;
    u64 a0;
    u32 seen_at;
  } const cases[] = {
      {"RAM", 0x00100010, 0x00100010},
      {"KSEG0", 0xFFFFFFFF80100020ull, 0x00100020},
      {"the RAM mirror", 0x20100030, 0x00100030},
      {"the scratchpad", 0x70000040, 0x70000040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context ctx{};
    ctx.gpr[lifted::kA0] = c.a0;
    // The two halves differ so that the check below can tell them apart: the low one, 0xDEADBEEF,
    // must be found at the address.
    ctx.gpr[lifted::kA1] = 0x12345678DEADBEEFull;
    ctx.gpr[lifted::kV0] = 0x1234;
    KernelStore(ctx);
    EXPECT_EQ(Read32(c.seen_at), 0xDEADBEEFu);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x1234u) << "v0 is left alone";
  }
}

// Matching is by name, so both rows called sceGsSyncPath are overridden though their addresses
// differ, and the note is still printed once. The row with a null name must be passed over without
// being compared.
TEST(SdkOverrides, EveryRowNamedSceGsSyncPathRunsOnTheHost) {
  static const FunctionEntry kTable[] = {
      {0x00110000, nullptr, "sceGsSyncPath", 0},
      {0x00110100, nullptr, "sceGsSyncV", 0},
      {0x00110200, nullptr, nullptr, 0},
      {0x00110300, nullptr, "sceGsSyncPath", 0},
  };
  OutputCapture err;
  ApplySdkOverrides(kTable, 4);
  EXPECT_EQ(err.Text(), "[host] SDK routine sceGsSyncPath runs on the host\n");
  for (u32 address : {0x00110000u, 0x00110300u}) {
    EXPECT_STREQ(FunctionName(address), "sceGsSyncPath");
    Context ctx{};
    // Starting from 99 makes the zero below a value the routine wrote, not one left over from a
    // cleared context.
    ctx.gpr[lifted::kV0] = 99;
    Dispatch(ctx, address);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  }
  EXPECT_FALSE(Overridden(0x00110100));
  EXPECT_FALSE(Overridden(0x00110200));
}

TEST(SdkOverrides, TheCrashReportHooksDoNothing) {
  char arg0[] = "kv2";
  // The array ends in a null pointer, as the argv given to main does, with one real argument to
  // match the count of 1.
  char* argv[] = {arg0, nullptr};
  EXPECT_FALSE(IsCrashReportHelper(1, argv));
  EXPECT_EQ(CrashReportHelper(1, argv, ReportGame{"t", "v", "s", "r"}), 0);
  EXPECT_EQ(ReportStop(2), 0);
}

}  // namespace
}  // namespace zo2zori
