// The synchronous GS picture upload and read-back (their set-up arguments, buffer widths, calls,
// polls and sizes against recording stand-ins and scripted D2_CHCR reads; then for real through
// the GS library, DMA channel 2 and the software GS's local-to-host transfer, checked byte for
// byte), the Shift-JIS to EUC-JP conversion (a table of worked cases and every character of the
// lead bytes 0x81-0x9f and 0xe0-0xef against Python's codecs), and the assembly check's record
// (against a stand-in) and its verdicts (on the real check).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace menu2d;

constexpr u32 kD2Chcr = 0x1000A000;
constexpr u32 kPixels = 0x00320000, kBack = 0x00340000;

struct Rect {
  u64 base, x, y, w, h, format;
};

// The routine has to make its three calls in this order: the set-up packet is filled, the cache is
// flushed so that memory holds what the CPU wrote, and then the DMA transfer starts. After that it
// reads the channel's control register until the busy bit clears, so a caller may reuse the pixel
// buffer on return.
TEST(PictureTransfer, TheUploadSetsUpFlushesSendsAndPollsUntilTheChannelIsIdle) {
  struct Case {
    const char* what;
    Rect r;
    // The expected arguments differ from the inputs because they are passed on as signed 16-bit
    // values: a base of 0x12D40 becomes 0x2D40 and a height of 0x2FFFF becomes -1. The column
    // count is instead taken from the whole width, (w + 63) / 64. Width 65 gives 2, and 0x10020
    // gives 65631 / 64 = 0x401 although the width passed on is 32.
    u64 base, x, w, h, columns;
  };
  // clang-format off
  const Case cases[] = {
      {"a glyph picture", {0x2D40, 0, 0, 32, 32, 20}, 0x2D40, 0, 32, 32, 1},
      {"width 64", {0x2550, 0, 0, 64, 8, 19}, 0x2550, 0, 64, 8, 1},
      {"width 65", {0x2550, 0, 0, 65, 8, 19}, 0x2550, 0, 65, 8, 2},
      {"width 128", {0x2550, 0, 0, 128, 128, 19}, 0x2550, 0, 128, 128, 2},
      {"width 256", {0x2550, 0, 0, 256, 256, 19}, 0x2550, 0, 256, 256, 4},
      {"signed 16-bit forms", {0x12D40, 0x18000, 0, 0x10020, 0x2FFFF, 0}, 0x2D40, 0xFFFFFFFFFFFF8000ull, 32,
       0xFFFFFFFFFFFFFFFFull, 0x401},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kMemoryToGs});
    StandIns s;
    s.Add(game::kFillUpload);
    s.Add(game::kFlushCache);
    s.Add(game::kRunLoadImage);
    ScriptedRegister chcr(kD2Chcr);
    // Bit 0x100 is the channel's busy bit. The second value, 0x105, has other bits set as well and
    // still counts as busy; the 0 ends the wait. Three reads therefore mean three passes of the
    // loop head checked below.
    chcr.Reads({0x100, 0x105, 0});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {kPixels, k.r.base, k.r.x, k.r.y, k.r.w, k.r.h, k.r.format});
    const GuestResult r = CallGuest(ctx, game::kMemoryToGs, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, Arg32(kD2Chcr));
    EXPECT_EQ(s.Order(), (std::vector<u32>{game::kFillUpload, game::kFlushCache, game::kRunLoadImage}));
    const RecordedCall& f = s.Calls(game::kFillUpload).at(0);
    // The packet is written through the uncached alias of its address, 0x20000000 higher, while
    // the transfer below is given the plain address 0x01D25FD0. Both name the same memory.
    EXPECT_EQ(f.Arg(0), Arg32(0x21D25FD0));
    EXPECT_EQ(f.Arg(1), k.base);
    EXPECT_EQ(f.Arg(2), k.columns);
    EXPECT_EQ(f.Arg(3), k.r.format);
    EXPECT_EQ(f.Arg(4), k.x);
    EXPECT_EQ(f.Arg(5), 0u);
    EXPECT_EQ(f.Arg(6), k.w);
    EXPECT_EQ(f.Arg(7), k.h);
    EXPECT_EQ(f.Ra(), 0x0024A260u);
    EXPECT_EQ(s.Calls(game::kFlushCache).at(0).Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kFlushCache).at(0).Ra(), 0x0024A268u);
    EXPECT_EQ(s.Calls(game::kRunLoadImage).at(0).Arg(0), 0x01D25FD0u);
    EXPECT_EQ(s.Calls(game::kRunLoadImage).at(0).Arg(1), kPixels);
    EXPECT_EQ(s.Calls(game::kRunLoadImage).at(0).Ra(), 0x0024A274u);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x0024A280, 0x0024A280, 0x0024A280})) << "one check a poll";
  }
}

// The returned size is width times height scaled by the pixel format: four bytes a pixel for
// format 0, one for 19 and half a byte for 20. Odd 4-bit counts round down, so 31 x 1 gives 15.
// The size uses the full registers although the width handed to the set-up call is cut to 16 bits:
// 0x10002 x 1 returns 0x10002 with a width argument of 2.
TEST(PictureTransfer, TheReadBackGivesTheSizeFromTheFullRegisters) {
  struct Case {
    const char* what;
    Rect r;
    u64 w, size;
  };
  const Case cases[] = {
      {"256 x 256 8-bit", {0x2550, 0, 0, 256, 256, 19}, 256, 65536},
      {"16 x 16 32-bit", {0x3D90, 0, 0, 16, 16, 0}, 16, 1024},
      {"32 x 32 4-bit", {0x2D40, 0, 0, 32, 32, 20}, 32, 512},
      {"31 x 1 4-bit", {0x2D40, 0, 0, 31, 1, 20}, 31, 15},
      {"a width past 16 bits", {0x2D40, 0, 0, 0x10002, 1, 19}, 2, 0x10002},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kGsToMemory});
    StandIns s;
    s.Add(game::kFillStore);
    s.Add(game::kFlushCache);
    s.Add(game::kDownload);
    ScriptedRegister chcr(kD2Chcr);
    chcr.Reads({0x100, 0});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {kBack, k.r.base, k.r.x, k.r.y, k.r.w, k.r.h, k.r.format});
    const GuestResult r = CallGuest(ctx, game::kGsToMemory, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.size);
    EXPECT_EQ(r.v1, Arg32(kD2Chcr));
    EXPECT_EQ(s.Order(), (std::vector<u32>{game::kFillStore, game::kFlushCache, game::kDownload}));
    const RecordedCall& f = s.Calls(game::kFillStore).at(0);
    EXPECT_EQ(f.Arg(0), Arg32(0x21D26030));
    EXPECT_EQ(f.Arg(1), k.r.base);
    EXPECT_EQ(f.Arg(6), k.w);
    EXPECT_EQ(f.Ra(), 0x0024A35Cu);
    EXPECT_EQ(s.Calls(game::kFlushCache).at(0).Ra(), 0x0024A364u);
    EXPECT_EQ(s.Calls(game::kDownload).at(0).Arg(0), 0x01D26030u);
    EXPECT_EQ(s.Calls(game::kDownload).at(0).Arg(1), kBack);
    EXPECT_EQ(s.Calls(game::kDownload).at(0).Ra(), 0x0024A370u);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x0024A378, 0x0024A378}));
  }
}

TEST(PictureTransfer, AReadBackOfAnUnknownFormatStopsTheRun) {
  Rows rows({game::kGsToMemory});
  StandIns s;
  s.Add(game::kFillStore);
  s.Add(game::kFlushCache);
  s.Add(game::kDownload);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kBack, 0x2000, 0, 0, 16, 16, 2});
  const std::string outcome = Outcome([&] { CallGuest(ctx, game::kGsToMemory, Returns::kWord); });
  EXPECT_EQ(outcome.rfind("Unimplemented", 0), 0u) << outcome;
  EXPECT_NE(outcome.find("24A2B0"), std::string::npos) << outcome;
  EXPECT_EQ(s.Calls(game::kDownload).size(), 1u) << "after the transfer";
}

class PictureTransferOnGs : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutUploadTable();
    gslib::PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0);
  }
};

// The standard fixes the output of mt19937 for a given seed, so the bytes are the same on every
// platform and a failure can be repeated. Each byte is the low eight bits of one draw.
std::vector<u8> Seeded(u32 bytes, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> out(bytes);
  for (u8& b : out) b = static_cast<u8>(random());
  return out;
}

// The byte counts follow from the formats: 32 x 32 at half a byte is 512, 16 x 16 at four bytes is
// 1024 and 64 x 16 at one byte is 1024. The base address doubles as the seed, which gives the
// three pictures different contents.
TEST_F(PictureTransferOnGs, PicturesComeBackByteForByte) {
  struct Case {
    const char* what;
    u32 base, w, h, format, bytes;
  };
  const Case cases[] = {
      {"a 32 x 32 4-bit glyph picture", 0x2D40, 32, 32, 20, 512},
      {"a 16 x 16 32-bit colour table", 0x3D90, 16, 16, 0, 1024},
      {"a 64 x 16 8-bit picture", 0x2550, 64, 16, 19, 1024},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<u8> pixels = Seeded(k.bytes, k.base);
    PutBytes(kPixels, pixels);
    EXPECT_EQ(Call(game::kMemoryToGs, {kPixels, k.base, 0, 0, k.w, k.h, k.format}, Returns::kWord).v0, 0u);
    EXPECT_EQ(Get32(kD2Chcr) & 0x100, 0u) << "idle when the upload returns";
    // The 64 extra poisoned bytes after the picture show a read-back that writes past its size.
    Poison(kBack, k.bytes + 64);
    EXPECT_EQ(Call(game::kGsToMemory, {kBack, k.base, 0, 0, k.w, k.h, k.format}, Returns::kWord).v0, k.bytes);
    EXPECT_EQ(GetBytes(kBack, k.bytes), pixels);
    EXPECT_EQ(GetBytes(kBack + k.bytes, 64), std::vector<u8>(64, 0xCD));
    if (k.format == 0) {
      // The colour table's words stand in GS memory where the rectangle says.
      const std::vector<u32> words = GetWords(kPixels, 256);
      // With 32-bit pixels a word is one pixel, so the pixel at (x, y) of this 16-wide picture is
      // word y * 16 + x; (5, 9) is word 149. Reading GS memory directly catches an upload and a
      // read-back that misplace pixels in the same way and so cancel out.
      const gs::Gs& gs = gs::TheGs();
      EXPECT_EQ(gs.memory.Read(0x3D90, 1, 0, 0, 0), words[0]);
      EXPECT_EQ(gs.memory.Read(0x3D90, 1, 15, 15, 0), words[255]);
      EXPECT_EQ(gs.memory.Read(0x3D90, 1, 5, 9, 0), words[9 * 16 + 5]);
    }
  }
}

// ---- Shift-JIS to EUC-JP ----

struct Converted {
  u64 v0;
  std::vector<u8> out;
};
// Runs one conversion and returns four destination bytes, more than the one or two a character can
// take. Both the length of the result and a refusal that writes nothing can be read from the
// poison left behind.
Converted Convert(u32 lead, u32 trail) {
  constexpr u32 kSource = 0x00350000, kDest = 0x00350010;
  PutBytes(kSource, {static_cast<u8>(lead), static_cast<u8>(trail)});
  Poison(kDest, 4);
  const CallResult r = Call(game::kToEucJp, {kSource, kDest}, Returns::kWord);
  return {r.v0, GetBytes(kDest, 4)};
}

// A lead byte covers two EUC-JP rows and the trail picks one. For 0x88 0x9F the lead gives 0xA1 +
// 2 * 7 = 0xAF, a trail from 0x9F up adds one to make 0xB0, and the trail itself becomes 0x9F + 2
// = 0xA1. A zero lead means a single byte: 0x41 is copied, and half-width 0xB1 gets the prefix
// 0x8E. Refused pairs return 0 and write nothing, while a few pairs just outside the valid ranges,
// such as 0x81 0x3F, are still converted.
TEST(ShiftJisToEucJp, TheWorkedCases) {
  Rows rows({game::kToEucJp});
  struct Case {
    u32 lead, trail;
    std::vector<u8> out;
    u64 v0;
  };
  constexpr u8 P = 0xCD;
  const Case cases[] = {
      {0x81, 0x40, {0xA1, 0xA1, P, P}, 1}, {0x88, 0x9F, {0xB0, 0xA1, P, P}, 1}, {0x82, 0x4F, {0xA3, 0xB0, P, P}, 1},
      {0x82, 0xA0, {0xA4, 0xA2, P, P}, 1}, {0x9F, 0xFC, {0xDE, 0xFE, P, P}, 1}, {0xE0, 0x40, {0xDF, 0xA1, P, P}, 1},
      {0xEF, 0xFC, {0xFE, 0xFE, P, P}, 1}, {0x81, 0x3F, {0xA1, 0xA0, P, P}, 1}, {0x80, 0x9F, {0xA0, 0xA1, P, P}, 1},
      {0xF0, 0x40, {P, P, P, P}, 0},       {0x80, 0x40, {P, P, P, P}, 0},       {0xA0, 0x40, {P, P, P, P}, 0},
      {0x81, 0xFD, {P, P, P, P}, 0},       {0x00, 0x41, {0x41, P, P, P}, 1},    {0x00, 0xB1, {0x8E, 0xB1, P, P}, 1},
      {0x70, 0x9F, {0x21, P, P, P}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.lead << " " << k.trail);
    const Converted c = Convert(k.lead, k.trail);
    EXPECT_EQ(c.v0, k.v0);
    EXPECT_EQ(c.out, k.out);
  }
}

// The inputs are 158 single bytes, sent with lead 0, and 47 leads with 188 trails each, 8994 in
// all. The model is run once for the whole list, so its answers are matched to the inputs by
// position and the two sizes must agree first.
TEST(ShiftJisToEucJp, AgreesWithPythonsCodecs) {
  Rows rows({game::kToEucJp});
  std::vector<std::pair<u32, u32>> inputs;
  for (u32 t = 0x20; t < 0x7F; ++t) inputs.push_back({0, t});
  for (u32 t = 0xA1; t < 0xE0; ++t) inputs.push_back({0, t});
  for (u32 l = 0x81; l <= 0xEF; ++l) {
    if (l >= 0xA0 && l < 0xE0) continue;
    for (u32 t = 0x40; t <= 0xFC; ++t)
      if (t != 0x7F) inputs.push_back({l, t});
  }
  std::string input;
  for (const auto& [l, t] : inputs) {
    char line[16];
    std::snprintf(line, sizeof line, "%x %x\\n", l, t);
    input += line;
  }
  const auto rows_out =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00247d38_sjis_model.py", input);
  ASSERT_EQ(rows_out.size(), inputs.size());
  u32 compared = 0, wrong = 0;
  for (size_t i = 0; i < inputs.size(); ++i) {
    // A leading 0 marks an input for which the model has no answer; it is left out of the
    // comparison, and the count at the end guards against too many being skipped.
    if (rows_out[i].at(0) == 0) continue;
    ++compared;
    const Converted c = Convert(inputs[i].first, inputs[i].second);
    std::vector<u8> expected(rows_out[i].begin() + 1, rows_out[i].end());
    // Convert returns four bytes with poison after the text, so the model's shorter answer is
    // padded with the same value.
    expected.resize(4, 0xCD);
    if (c.v0 != 1 || c.out != expected) {
      // The first nine mismatches are reported one by one; later ones are just counted.
      if (++wrong < 10) ADD_FAILURE() << std::hex << inputs[i].first << " " << inputs[i].second;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_GT(compared, 7000u) << "the codecs hold most of JIS X 0208";
}

// ---- the assembly check ----

constexpr u32 kSlotRecords[15] = {0x412360, 0x412400, 0x4124B0, 0x412570, 0x412640, 0x4126D0, 0x4127A0, 0x412830,
                                  0x4128C0, 0x412950, 0x4129E0, 0x412A80, 0x412B20, 0x412BB0, 0x412C60};

// The routine builds two lists in its 192-byte frame: fifteen words of the current entry at +0 and
// fifteen record addresses at +64. Entries are 60 bytes apart and the index is a signed byte, so
// index 2 reads from 0x411F10 + 120 = 0x411F88 and index -1 from 60 bytes below the table,
// 0x411ED4.
TEST(AssemblyCheck, HandsTheCurrentEntryAndTheSlotRecordsToTheCheck) {
  struct Case {
    i8 k;
    u32 entry;
  };
  for (const Case& k : {Case{0, 0x411F10}, Case{2, 0x411F88}, Case{-1, 0x411ED4}}) {
    SCOPED_TRACE(static_cast<int>(k.k));
    Rows rows({game::kFollowUp});
    // Sixty distinct words, starting one entry below the table, cover entries -1 to 2, so a wrong
    // index or offset gives a visibly different value.
    for (u32 i = 0; i < 60 * 4; i += 4) Put32(game::kSlotParts - 60 + i, 0x5000 + i);
    Put8(game::kSlotByte, static_cast<u8>(k.k));
    StandIns s;
    std::vector<u32> seen;
    // The lists live in the caller's stack frame, so they are read during the call. Thirty-one
    // words span both lists and the gap between them. The returned address must come back
    // unchanged as the routine's own result.
    s.Add(game::kSilent, [&](lifted::Context& c) {
      seen = GetWords(static_cast<u32>(c.gpr[lifted::kA0]), 31);
      c.gpr[lifted::kV0] = 0x00404C64 + 76 * 3;
    });
    lifted::Context ctx = NewGuestContext();
    const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 192;
    Poison(frame, 192);
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(CallGuest(ctx, game::kFollowUp, Returns::kWord).v0, 0x00404C64u + 76 * 3);
    const RecordedCall& r = s.Calls(game::kSilent).at(0);
    EXPECT_EQ(r.Arg(0), frame);
    EXPECT_EQ(r.Arg(1), frame + 64);
    EXPECT_EQ(r.Ra(), 0x00248648u);
    ASSERT_EQ(seen.size(), 31u);
    for (u32 i = 0; i < 15; ++i) EXPECT_EQ(seen[i], Get32(k.entry + 4 * i)) << i;
    EXPECT_EQ(seen[15], 0xCDCDCDCDu) << "+60 is not written";
    for (u32 i = 0; i < 15; ++i) EXPECT_EQ(seen[16 + i], kSlotRecords[i]) << i;
    EXPECT_EQ(heads.Heads(), std::vector<u32>(15, 0x002485A8));
  }
}

// The verdict is the address of a message record, or 0 when nothing is wrong. An empty slot is
// reported even with the limits switched off; with all slots filled and the limits off the result
// is 0.
TEST(AssemblyCheck, TheRealCheckGivesTheVerdict) {
  struct Case {
    const char* what;
    i32 empty_slot;  // -1: all filled
    u16 limits_off;
    u32 v0;
  };
  const Case cases[] = {
      {"an empty required slot", 2, 0, 0x00404C64 + 76 * 5},
      {"an empty slot whatever the limits", 7, 1, 0x00404C64 + 76 * 5},
      {"all filled, limits off", -1, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kFollowUp, game::kSilent, game::kFindMessage, game::kEmptySlots});
    for (u32 i = 0; i < 128; ++i) Put32(game::kMessages + 76 * i, 100 + i);
    // The other records hold 100 to 227, so record 5 is the one place where 6 can be found, and
    // its address, 76 * 5 bytes into the table, is the expected verdict.
    Put32(game::kMessages + 76 * 5, 6);
    // The index 1 selects the entry 60 bytes into the table, which is the one filled below;
    // 0xFFFFFFFF there marks a slot as empty.
    Put8(game::kSlotByte, 1);
    for (u32 i = 0; i < 15; ++i)
      Put32(game::kSlotParts + 60 + 4 * i, static_cast<i32>(i) == k.empty_slot ? 0xFFFFFFFF : i);
    Put8(kSlotRecords[3] + 136, 3);
    Put16(game::kListAll, k.limits_off);
    EXPECT_EQ(Call(game::kFollowUp, {}, Returns::kWord).v0, k.v0);
  }
}

}  // namespace
}  // namespace zo2zori::testing
