// The GS library's screen routines at their interface: the settings record, the graphics reset
// and the path reset, the vertical-blank wait (also under the scheduler, on the real vertical
// blank), display records and their put into the GS privileged registers, draw environments,
// the page count and the drawing offset, the draw-environment send on DMA channel 2, the double
// buffer with its flip and clear sprite, and a whole set-up and flip reaching the software GS.
// Expected values are the routines' numbers and fields packed at the registers' bit positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "host/kernel/threads.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace gslib;

// DISPLAY from its fields: DX bits 0-11, DY 12-22, MAGH 23-26, DW 32-43, DH 44-54.
constexpr u64 Display(u64 dx, u64 dy, u64 magh, u64 dw, u64 dh) {
  // The fields are not masked, so each must fit its width. Display(636, 50, 3, 2559, 447) gives
  // the low word 0x0183227C and the high word 0x001BF9FF.
  return dx | dy << 12 | magh << 23 | dw << 32 | dh << 44;
}

// Reads consecutive 64-bit words, so a whole record can be compared with one list.
std::vector<u64> Doublewords(u32 address, u32 count) {
  std::vector<u64> out;
  for (u32 i = 0; i < count; ++i) out.push_back(Get64(address + 8 * i));
  return out;
}

// The writes logged for register words, as {address, value} pairs in order.
std::vector<std::pair<u32, u64>> LoggedWrites() {
  // Reads are left out, so tests that use this check the order and values of writes but not the
  // polls between them.
  std::vector<std::pair<u32, u64>> out;
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') out.emplace_back(a.address, a.value);
  }
  return out;
}

// ---- the settings record and the graphics reset ----

TEST(GsReset, TheFullResetResetsTheGsFirstThenKeepsTheSettingsAndAsksForTheVideoMode) {
  // The stored halfwords and the kernel arguments are listed apart because they can differ: the
  // record keeps 16 bits of what was passed, while the kernel gets narrower values.
  struct Case {
    u64 mode, interlace, video, field_frame;
    u16 s0, s2, s4;
    u64 kernel_interlace, kernel_video, kernel_field_frame;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1, 2, 1, 1, 2, 1, 1, 2, 1},                      // the game's start-up reset
      {0x10000, 0x10001, 0x50002, 0x30001, 1, 2, 1, 1, 2, 1},  // only the low 16 bits count
      {0, 1, 2, 2, 1, 2, 1, 1, 2, 0},                      // frame mode 2: stored 1, passed 2 & 1
      {0, 3, 2, 1, 3, 2, 1, 1, 2, 1},                      // interlace 3: stored 3, passed 1
      {0, 1, 0x1FF, 1, 1, 0x1FF, 1, 1, 0xFF, 1},           // video mode 0x1ff: passed 0xff
      {0, 0, 3, 0, 0, 3, 0, 0, 3, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.interlace * 1000 + t.video);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kGsReset, game::kGsLibState});
    StandIns stand_ins;
    // The two calls answer with different values, so the 0x55 checked below can have come from the
    // video-mode service alone.
    stand_ins.Add(kGsPutImr, StandIns::Returns(0x1234));
    stand_ins.Add(kVideoMode, StandIns::Returns(0x55));
    stand_ins.Add(game::kDisableIntc283B80);
    stand_ins.Add(game::kRemoveIntcHandler);
    Poison(game::kGsLibStateRecord, 16, 0xEE);
    // A zero handler word means that none is installed, so the disable and remove calls must not
    // happen. The id 0x99 is a marker that has to survive.
    Put32(game::kGsLibStateRecord + 8, 0);
    Put32(game::kGsLibStateRecord + 12, 0x99);
    // The CSR: REV 0xAB after the reset; what the record holds when the reset is written.
    std::vector<u64> csr_writes;
    std::vector<u64> settings_at_reset;
    // The hook copies the settings at the moment of the CSR write. That proves the order of the
    // two steps, which the record's final content could not show.
    GuestMemory().OnWrite(kCsr, [&](u32, u64 v) {
      csr_writes.push_back(v);
      settings_at_reset.push_back(Get64(game::kGsLibStateRecord));
    });
    // REV sits in bits 16-23, so this value reads as 0xAB. The low bits must not get into the
    // stored halfword.
    GuestMemory().OnRead(kCsr, [](u32, u64) -> u64 { return 0x00AB2008; });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t.mode, t.interlace, t.video, t.field_frame});
    const GuestResult r = CallGuest(ctx, game::kGsReset, Returns::kWord);
    // The hooks refer to vectors local to this pass, so they have to be taken off before the pass
    // ends.
    GuestMemory().OnWrite(kCsr, {});
    GuestMemory().OnRead(kCsr, {});
    EXPECT_EQ(r.v0, 0x55u) << "the video-mode service's answer";
    // Bit 9 of the CSR is the GS reset; a single write of it is expected.
    EXPECT_EQ(csr_writes, std::vector<u64>{0x200});
    EXPECT_EQ(settings_at_reset, std::vector<u64>{0xEEEEEEEEEEEEEEEEull}) << "nothing stored before the GS reset";
    EXPECT_EQ(Get16(game::kGsLibStateRecord + 0), t.s0);
    EXPECT_EQ(Get16(game::kGsLibStateRecord + 2), t.s2);
    EXPECT_EQ(Get16(game::kGsLibStateRecord + 4), t.s4);
    EXPECT_EQ(Get16(game::kGsLibStateRecord + 6), 0xABu) << "REV of the CSR read after the reset";
    EXPECT_EQ(Get32(game::kGsLibStateRecord + 8), 0u);
    EXPECT_EQ(Get32(game::kGsLibStateRecord + 12), 0x99u) << "no handler: the id is left";
    ASSERT_TRUE(CallsAre(stand_ins, {kGsPutImr, kVideoMode}));
    const RecordedCall& imr = stand_ins.Calls(kGsPutImr)[0];
    // 0xFF00 sets the mask bits 8-15 and so keeps the GS interrupts off.
    EXPECT_EQ(imr.Arg(0), 0xFF00u);
    EXPECT_EQ(imr.Ra(), 0x00281190u);
    // The stack pointer at the call shows the reset's frame of 128 bytes.
    EXPECT_EQ(imr.Sp(), kTestSp - 128);
    const RecordedCall& video = stand_ins.Calls(kVideoMode)[0];
    EXPECT_EQ(video.Arg(0), t.kernel_interlace);
    EXPECT_EQ(video.Arg(1), t.kernel_video);
    EXPECT_EQ(video.Arg(2), t.kernel_field_frame);
    EXPECT_EQ(video.Ra(), kReturnSentinel) << "a tail call: the service returns to the reset's caller";
    EXPECT_EQ(video.Sp(), kTestSp);
  }
}

TEST(GsReset, AnInstalledHandlerIsDisabledAndRemovedBeforeTheVideoMode) {
  GuestTable table;
  UseRows(table, {game::kGsReset, game::kGsLibState});
  StandIns stand_ins;
  stand_ins.Add(kGsPutImr);
  stand_ins.Add(kVideoMode, StandIns::Returns(0));
  stand_ins.Add(game::kDisableIntc283B80);
  stand_ins.Add(game::kRemoveIntcHandler);
  // The nonzero handler word sends the reset through the removal, and id 3 must arrive as the
  // second argument of the remove call.
  PutSettings({.handler = 7, .handler_id = 3});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 1, 2, 1});
  CallGuest(ctx, game::kGsReset, Returns::kWord);
  // The interrupt cause is disabled before its handler is taken away, and both happen before the
  // video mode changes.
  ASSERT_TRUE(CallsAre(stand_ins, {kGsPutImr, game::kDisableIntc283B80, game::kRemoveIntcHandler, kVideoMode}));
  EXPECT_EQ(stand_ins.Calls(game::kDisableIntc283B80)[0].Arg(0), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kDisableIntc283B80)[0].Ra(), 0x002811A8u);
  EXPECT_EQ(stand_ins.Calls(game::kRemoveIntcHandler)[0].Arg(0), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kRemoveIntcHandler)[0].Arg(1), 3u);
  EXPECT_EQ(stand_ins.Calls(game::kRemoveIntcHandler)[0].Ra(), 0x002811B4u);
  // Unlike the case without a handler, the id is cleared together with the handler word, so a
  // second reset would find nothing to remove.
  EXPECT_EQ(Get32(game::kGsLibStateRecord + 8), 0u);
  EXPECT_EQ(Get32(game::kGsLibStateRecord + 12), 0u);
}

TEST(GsReset, TheFlushModeWritesOnlyTheCsrAndOtherModesNothing) {
  // 0x10001 counts as mode 1 because its upper half is dropped. 5 and 0xFFFF stand for modes the
  // routine does nothing for.
  for (const u64 mode : {u64{1}, u64{0x10001}, u64{5}, u64{0xFFFF}}) {
    SCOPED_TRACE(mode);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kGsReset, game::kGsLibState});
    // A handler is recorded here too, so a wrong turn into the full reset would show as a changed
    // record or a call.
    PutSettings({.handler = 7, .handler_id = 3});
    ScriptedRegister csr(kCsr);
    const MemorySnapshot settings({{game::kGsLibStateRecord, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {mode, 1, 2, 1});
    const GuestResult r = CallGuest(ctx, game::kGsReset);
    const bool flush = (mode & 0xFFFF) == 1;
    EXPECT_EQ(r.v0, flush ? u64{kCsr} : 1u) << "flush: v0 is left with the CSR's address";
    using Writes = std::vector<std::pair<u32, u64>>;
    // Bit 8 of the CSR is the flush, next to the reset at bit 9, so the value 0x100 tells the two
    // modes apart.
    const Writes expected = flush ? Writes{{kCsr, 0x100}} : Writes{};
    EXPECT_EQ(LoggedWrites(), expected);
    EXPECT_EQ(settings.Describe(), "") << "no call either: the table has no other row";
  }
}

TEST(GsReset, TheStartUpResetOnTheRealKernelMasksEveryGsInterrupt) {
  UseEveryRow();
  InstallDevices();
  Poison(game::kGsLibStateRecord, 16, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 1, 2, 1});
  EXPECT_EQ(CallGuest(ctx, game::kGsReset, Returns::kWord).Word(), 0) << "the kernel's video-mode answer";
  EXPECT_EQ(Sys(112), 0xFF00) << "GsGetIMR after the reset";
  // Read from the top halfword down, the value is REV 0, frame mode 1, video mode 2 and interlace
  // 1.
  EXPECT_EQ(Get64(game::kGsLibStateRecord), 0x0000000100020001ull) << "interlaced, NTSC, frame mode, REV 0 from the GS";
  // The graphics reset is also what the game's GS layer sees: its FINISH event is cleared.
  EXPECT_EQ(Get64(kCsr) & 0x2, 0u);
}

TEST(GsReset, TheStateRoutineNamesTheRecord) {
  GuestTable table;
  UseRows(table, {game::kGsLibState});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kGsLibState, Returns::kWord).v0, game::kGsLibStateRecord);
}

// ---- the path reset ----

TEST(PathReset, ResetsVif1AndItsErrorMaskThenFeedsTheTwoQuadwordsThenResetsTheGif) {
  GuestTable table;
  UseRows(table, {kPathReset});
  // Each half has its own pattern, so a swapped half or quadword would show in the log.
  Put128(game::kVifCodes, 0x1111111122222222ull, 0x3333333344444444ull);
  Put128(game::kVifCodes + 16, 0x5555555566666666ull, 0x7777777788888888ull);
  // A quadword reaches the FIFO as two 8-byte writes, so the upper half needs a register of its
  // own at +8.
  ScriptedRegister fbrst(kVif1Fbrst), err(kVif1Err), fifo_low(kVif1Fifo), fifo_high(kVif1Fifo + 8), gif(kGifCtrl);
  Context ctx = NewGuestContext();
  // Bit 9 is the one bit the routine has to add here: 0x50F | 0x200 = 0x70F.
  ctx.vi[lifted::kVuFbrst] = 0x0000050F;
  const GuestResult r = CallGuest(ctx, kPathReset);
  const std::vector<std::pair<u32, u64>> expected = {
      {kVif1Fbrst, 1},
      {kVif1Err, 2},
      {kVif1Fifo, 0x1111111122222222ull},
      {kVif1Fifo + 8, 0x3333333344444444ull},
      {kVif1Fifo, 0x5555555566666666ull},
      {kVif1Fifo + 8, 0x7777777788888888ull},
      {kGifCtrl, 1},
  };
  EXPECT_EQ(LoggedWrites(), expected) << DescribeDeviceLog();
  // The test by address works because the FIFO lies above the control registers. Those take 4-byte
  // writes, the FIFO 8-byte ones.
  for (const RegisterAccess& a : DeviceLog()) {
    EXPECT_EQ(a.width, a.address >= kVif1Fifo ? 8u : 4u) << Hex32(a.address);
  }
  EXPECT_EQ(ctx.vi[lifted::kVuFbrst], 0x0000070Fu) << "the VU1 reset bit set, the others kept";
  // The caller gets what the last steps left in the registers: the low half of the second quadword
  // and the GIF control address.
  EXPECT_EQ(r.v0, 0x5555555566666666ull);
  EXPECT_EQ(r.v1, kGifCtrl);
}

// ---- the vertical-blank wait ----

TEST(VerticalBlankWait, GivesTheDisplayedFieldOnlyWhenInterlaced) {
  // The handler word picks the way of waiting: with 0 the routine polls and then reads the CSR,
  // otherwise it takes the doubleword from the flag wait. In both, the field is bit 13, so 0x2008
  // gives 1 and 0x0008 gives 0. With an interlace other than 1 the answer is 1.
  struct Case {
    u32 handler;
    i16 interlace;
    u64 csr_or_flag;  // the CSR read after the poll, or the doubleword the flag wait hands back
    u64 v0, v1;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1, 0x2008, 1, kCsr},     {0, 1, 0x0008, 0, kCsr},        {0, 0, 0x2008, 1, 0},
      {0, 2, 0x0008, 1, 2},        {0, 3, 0x0008, 1, 3},           {0, -1, 0x0008, 1, ~0ull},
      {5, 1, 0x12346000, 1, 1},    {5, 1, 0x12344000, 0, 1},       {5, 0, 0x12346000, 1, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.handler) + " " + std::to_string(t.interlace));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kVsync, game::kGsLibState});
    StandIns stand_ins;
    // The pair 4 and 0x1000F000 fits no expected result, so an answer passed on from the wait by
    // mistake would be noticed.
    stand_ins.Add(kVsyncWait, StandIns::ReturnsPair(4, 0x1000F000));
    stand_ins.Add(kVsyncFlagWait, StandIns::ReturnsPair(t.csr_or_flag, 0x1000F000));
    PutSettings({.interlace = t.interlace, .handler = t.handler});
    ScriptedRegister csr(kCsr);
    csr.Reads({t.csr_or_flag});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kVsync);
    EXPECT_EQ(r.v0, t.v0);
    EXPECT_EQ(r.v1, t.v1);
    const u32 wait = t.handler == 0 ? kVsyncWait : kVsyncFlagWait;
    ASSERT_TRUE(CallsAre(stand_ins, {wait}));
    EXPECT_EQ(stand_ins.Calls(wait)[0].Ra(), t.handler == 0 ? 0x00281BCCu : 0x00281C08u);
    EXPECT_EQ(stand_ins.Calls(wait)[0].Sp(), kTestSp - 32);
    // The CSR is read once, and just when polling an interlaced picture; in the other cases the
    // field is not needed or comes with the flag wait.
    EXPECT_EQ(csr.ReadCount(), t.handler == 0 && t.interlace == 1 ? 1u : 0u);
  }
}

TEST(VerticalBlankWait, UnderTheSchedulerEachCallLastsOneBlankAndTheFieldAlternates) {
  for (const i16 interlace : {i16{1}, i16{0}}) {
    SCOPED_TRACE(interlace);
    ResetRuntime();
    UseEveryRow();
    InstallDevices();
    PutSettings({.interlace = interlace});
    // The real wait needs the scheduler to deliver the blank, so the loop runs inside a guest
    // thread and not through a plain call.
    Guest guest(kTestEntry + 0x100);
    std::vector<i64> fields;
    std::vector<u64> frames;
    const std::string outcome = guest.RunEntry([&](Context& c) {
      for (int i = 0; i < 4; ++i) {
        fields.push_back(GuestCall(c, game::kVsync, {}));
        // The frame number is taken right after the return, to pair each field with the blank that
        // ended the wait.
        frames.push_back(S().frame);
      }
    });
    // The outcome is checked before the lists, since a run that broke off would leave them short.
    EXPECT_EQ(outcome, "GuestExit 0");
    ASSERT_EQ(frames.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << "one blank a call";
    if (interlace == 1) {
      // Consecutive blanks show opposite fields, so each answer is 1 minus the one before.
      for (size_t i = 1; i < 4; ++i) EXPECT_EQ(fields[i], 1 - fields[i - 1]) << "the field alternates";
      EXPECT_EQ(fields[0], static_cast<i64>(frames[0] & 1)) << "FIELD is the parity of the blanks delivered";
    } else {
      // Without interlace the routine answers 1 each time, whatever the real field is.
      EXPECT_EQ(fields, std::vector<i64>(4, 1));
    }
  }
}

// ---- display records ----

struct DisplayCase {
  const char* what;
  Settings settings;
  // The picture's arguments: the pixel format, the width and height, and the offset on the screen,
  // in pixels and lines.
  u64 psm, w, h, dx, dy;
  // SMODE2 is the interlace bit plus twice the frame-mode bit. DISPFB holds the width in units of
  // 64 pixels, rounded up, from bit 9: 640 gives 10 << 9 = 0x1400 and 720 gives 12 << 9 = 0x1800.
  // The magnification is 2560 / width rounded up: 720 gives 4, so MAGH is 3 and DW is 720 x 4 - 1
  // = 2879. Interlaced frame mode doubles the height, 224 x 2 - 1 = 447.
  u64 smode2, dispfb, display;
};

// clang-format off
const DisplayCase kDisplayCases[] = {
    {"NTSC interlaced frame", {}, 0, 640, 224, 0, 0, 3, 0x1400, Display(636, 50, 3, 2559, 447)},
    {"field mode", {.field_frame = 0}, 0, 640, 224, 0, 0, 1, 0x1400, Display(636, 50, 3, 2559, 223)},
    {"not interlaced", {.interlace = 0}, 0, 640, 224, 0, 0, 2, 0x1400, Display(636, 25, 3, 2559, 223)},
    {"PAL interlaced frame", {.video = 3}, 0, 640, 256, 0, 0, 3, 0x1400, Display(656, 72, 3, 2559, 511)},
    {"PAL not interlaced", {.interlace = 0, .video = 3}, 0, 640, 256, 0, 0, 2, 0x1400, Display(656, 36, 3, 2559, 255)},
    {"512 wide, 16-bit", {}, 2, 512, 224, 0, 0, 3, 0x11000, Display(636, 50, 4, 2559, 447)},
    {"PSM 0x12 keeps its low four bits", {}, 0x12, 640, 224, 0, 0, 3, 0x11400, Display(636, 50, 3, 2559, 447)},
    {"320 wide", {}, 0, 320, 224, 0, 0, 3, 0xA00, Display(636, 50, 7, 2559, 447)},
    {"720 wide", {}, 0, 720, 224, 0, 0, 3, 0x1800, Display(636, 50, 3, 2879, 447)},
    {"interlace 3 is not interlaced for DY and DH", {.interlace = 3}, 0, 640, 224, 0, 0, 3, 0x1400,
     Display(636, 25, 3, 2559, 223)},
    {"interlace 3, field mode", {.interlace = 3, .field_frame = 0}, 0, 640, 224, 0, 0, 1, 0x1400,
     Display(636, 25, 3, 2559, 223)},
    {"offsets scale with the magnification", {}, 0, 640, 224, 8, 4, 3, 0x1400, Display(668, 54, 3, 2559, 447)},
    {"only the low 16 bits of each argument", {}, 0x10000, 0x10280, 0x100E0, 0x20000, 0x30000, 3, 0x1400,
     Display(636, 50, 3, 2559, 447)},
};
// clang-format on

TEST(DisplayRecord, FillsTheFiveRegisterValuesFromTheSettingsAndThePicture) {
  for (const DisplayCase& t : kDisplayCases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kGsDisplayRecord, game::kGsLibState});
    PutSettings(t.settings);
    const u32 record = 0x00200000;
    // The 72 bytes are the 40-byte record with 16 bytes on either side, which catch a write past
    // its ends.
    Poison(record - 16, 72);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, t.psm, t.w, t.h, t.dx, t.dy});
    const GuestResult r = CallGuest(ctx, game::kGsDisplayRecord);
    // The order is PMODE, SMODE2, DISPFB, DISPLAY and a zero background colour, the order in which
    // the put routine picks them up.
    EXPECT_EQ(Doublewords(record, 5), (std::vector<u64>{0x66, t.smode2, t.dispfb, t.display, 0}));
    EXPECT_EQ(r.v0, t.display);
    EXPECT_EQ(GetBytes(record - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(record + 40, 16), std::vector<u8>(16, 0xCD));
  }
}

TEST(DisplayRecord, AnotherVideoModeIsReportedAndLeavesDisplayAsItWas) {
  GuestTable table;
  UseRows(table, {game::kGsDisplayRecord, game::kGsLibState});
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf, StandIns::Returns(0x77));
  // Video mode 1 is neither the NTSC value 2 nor the PAL value 3, so no timing is known for it.
  PutSettings({.video = 1});
  const u32 record = 0x00200000;
  Poison(record, 40);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, 0, 640, 224, 0, 0});
  const GuestResult r = CallGuest(ctx, game::kGsDisplayRecord);
  ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
  const RecordedCall& print = stand_ins.Calls(game::kPrintf)[0];
  EXPECT_EQ(print.Arg(0), 0x0043AC48u);
  EXPECT_EQ(print.Arg(1), 1u);
  EXPECT_EQ(print.Arg(2), game::kGsLibStateRecord);
  EXPECT_EQ(print.Ra(), 0x002814D8u);
  EXPECT_EQ(print.Sp(), kTestSp - 112);
  // The DISPLAY doubleword keeps its poison, while the values before it and the background colour
  // after it are written.
  EXPECT_EQ(Get64(record + 24), 0xCDCDCDCDCDCDCDCDull);
  EXPECT_EQ(Doublewords(record, 3), (std::vector<u64>{0x66, 3, 0x1400}));
  EXPECT_EQ(Get64(record + 32), 0u);
  EXPECT_EQ(r.v0, 0x77u) << "what the print returned";
}

// Each video mode divides by the width in its interlaced and in its other branch, so there are
// four divisions and each case reaches one. Interlace 3 goes to PAL's second branch, because that
// choice compares the whole value with 1.
TEST(DisplayRecord, AZeroWidthTrapsAtTheDivisionOfItsModeAndWritesNoDisplay) {
  struct Case {
    i16 interlace, video;
    u32 trap;
  };
  for (const Case& t :
       {Case{1, 2, 0x0028136C}, Case{0, 2, 0x002813C4}, Case{1, 3, 0x00281410}, Case{3, 3, 0x00281488}}) {
    SCOPED_TRACE(Hex32(t.trap));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kGsDisplayRecord, game::kGsLibState});
    PutSettings({.interlace = t.interlace, .video = t.video});
    const u32 record = 0x00200000;
    Poison(record, 40);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, 0, 0, 224, 0, 0});
    // The trap ends the guest call, so the outcome is compared as text with the address of the
    // division.
    EXPECT_EQ(Outcome([&] { CallGuest(ctx, game::kGsDisplayRecord); }), "Abort " + Hex32(t.trap) + " reason 1");
    EXPECT_EQ(Get64(record + 24), 0xCDCDCDCDCDCDCDCDull);
    // The background colour is still poison as well: the trap comes before the last store.
    EXPECT_EQ(Get64(record + 32), 0xCDCDCDCDCDCDCDCDull);
  }
}

TEST(DisplayRecord, IsPutIntoReadCircuitTwoOrOneByTheGsRevision) {
  for (const u16 revision : {u16{0}, u16{1}, u16{2}}) {
    SCOPED_TRACE(revision);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kGsPutDisplay, game::kGsLibState});
    PutSettings({.revision = revision});
    const u32 record = 0x00200000;
    // Each doubleword carries its own index, and the pattern in the upper half shows that all 64
    // bits reach the register.
    for (u32 i = 0; i < 5; ++i) Put64(record + 8 * i, 0xA0A0A0A000000000ull + i);
    std::vector<ScriptedRegister*> registers;
    for (const u32 a : {0x12000000u, 0x12000020u, 0x12000070u, 0x12000080u, 0x12000090u, 0x120000A0u, 0x120000C0u,
                        0x120000E0u}) {
      // Held by pointer because the number of registers comes from the list. They are freed at the
      // end of each pass, before the next one resets the runtime.
      registers.push_back(new ScriptedRegister(a));
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    CallGuest(ctx, game::kGsPutDisplay);
    const u64 v = 0xA0A0A0A000000000ull;
    using Writes = std::vector<std::pair<u32, u64>>;
    // Revision 1 gets its picture through DISPFB1 and DISPLAY1 (0x70, 0x80), skips the SMODE2
    // value and puts the last doubleword at 0xC0. The other revisions use DISPFB2 and DISPLAY2
    // (0x90, 0xA0) and take all five values.
    const Writes expected = revision == 1 ? Writes{{0x12000000, v}, {0x12000070, v + 2}, {0x12000080, v + 3},
                                                   {0x120000C0, v + 4}}
                                          : Writes{{0x12000000, v}, {0x12000020, v + 1}, {0x12000090, v + 2},
                                                   {0x120000A0, v + 3}, {0x120000E0, v + 4}};
    EXPECT_EQ(LoggedWrites(), expected) << DescribeDeviceLog();
    // Reached even after a mismatch, since EXPECT does not leave the function.
    for (ScriptedRegister* r : registers) delete r;
  }
}

// ---- draw environments ----

struct DrawEnvCase {
  const char* what;
  Settings settings;
  // z is the depth test mode, where 0 means no depth buffer use, and zpsm is the depth format, of
  // which the low four bits are kept: 0x32 becomes 2.
  u64 psm, w, h, z, zpsm;
  // FRAME holds the width / 64 from bit 16 and the format from bit 24: 640 gives 0xA0000. XYOFFSET
  // counts sixteenths: (2048 - 320) x 16 = 0x6C00 and (2048 - 112) x 16 = 0x7900. SCISSOR ends at
  // 639 and 223. TEST is the enable bit 16 plus the depth mode from bit 17, so mode 2 gives
  // 0x50000; mode 0 becomes "always", 0x30000, and sets the Z write mask at bit 32.
  u64 frame, zbuf, xyoffset, scissor, test;
  // Set for the 16-bit format; the 24-bit and 32-bit cases leave dithering off.
  bool dither;
};

// clang-format off
const DrawEnvCase kDrawEnvCases[] = {
    {"the start-up screen", {}, 0, 640, 224, 2, 0x30, 0xA0000, 140, 0x790000006C00, 0xDF0000027F0000, 0x50000, false},
    {"Z mode 0: no Z writes, always pass", {}, 0, 640, 224, 0, 0x30, 0xA0000, 140 | u64{1} << 32, 0x790000006C00,
     0xDF0000027F0000, 0x30000, false},
    {"Z mode 3", {}, 0, 640, 224, 3, 0x31, 0xA0000, 140 | u64{1} << 24, 0x790000006C00, 0xDF0000027F0000, 0x70000,
     false},
    {"a 16-bit frame dithers", {}, 2, 640, 224, 2, 0x32, 0x20A0000, 80 | u64{2} << 24, 0x790000006C00,
     0xDF0000027F0000, 0x50000, true},
    {"interlaced field mode: one frame of pages", {.field_frame = 0}, 0, 640, 224, 1, 0x30, 0xA0000, 70,
     0x790000006C00, 0xDF0000027F0000, 0x30000, false},
    {"a 256 x 256 area", {}, 1, 256, 256, 2, 0x30, 0x1040000, 64, 0x780000007800, 0xFF000000FF0000, 0x50000, false},
    {"width and height 0", {}, 0, 0, 0, 2, 0x30, 0, 0, 0x800000008000, 0xFFFFFFFFFFFF0000, 0x50000, false},
};
// clang-format on

TEST(DrawEnvironment, FillsTheEightRegisterWritesAndKeepsTheModeRegistersOtherBits) {
  for (const DrawEnvCase& t : kDrawEnvCases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kFillDrawEnv, kPageCount, game::kGsLibState});
    PutSettings(t.settings);
    const u32 block = 0x00200000;
    // 16 bytes on either side of the 128-byte block guard its ends.
    Poison(block - 16, 160);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {block, t.psm, t.w, t.h, t.z, t.zpsm});
    // The answer is the number of register writes, and the block holds each as a value followed by
    // its register number.
    EXPECT_EQ(CallGuest(ctx, game::kFillDrawEnv, Returns::kWord).v0, 8u);
    const u64 poison = 0xCDCDCDCDCDCDCDCDull;
    // For registers 0x1A, 0x46 and 0x45 the routine changes bit 0 and keeps what the block held
    // before. The other 63 bits are therefore expected as poison; with dithering off the last byte
    // goes from 0xCD to 0xCC.
    const std::vector<u64> expected = {
        // clang-format off
        t.frame, 0x4C, t.zbuf, 0x4E, t.xyoffset, 0x18, t.scissor, 0x40, poison | 1, 0x1A, poison | 1, 0x46,
        t.dither ? poison | 1 : poison & ~u64{1}, 0x45, t.test, 0x47};
        // clang-format on
    EXPECT_EQ(Doublewords(block, 16), expected);
    EXPECT_EQ(Get64(block - 8), poison);
    EXPECT_EQ(Get64(block + 128), poison);
  }
}

TEST(DrawEnvironment, TakesTheZBaseFromThePageCountSignExtended) {
  for (const u64 z : {u64{0}, u64{2}}) {
    SCOPED_TRACE(z);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kFillDrawEnv});
    StandIns stand_ins;
    // Of 0x18001 the low half 0x8001 is kept. As a signed 16-bit number it is negative, so it
    // fills the upper bits of ZBUF.
    stand_ins.Add(kPageCount, StandIns::Returns(0x18001));
    const u32 block = 0x00200000;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {block, 0x10002, 640, 224, z, 0});
    CallGuest(ctx, game::kFillDrawEnv);
    ASSERT_EQ(stand_ins.Calls(kPageCount).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(kPageCount)[0];
    EXPECT_EQ(call.Arg(0), 2u);
    EXPECT_EQ(call.Arg(1), 640u);
    EXPECT_EQ(call.Arg(2), 224u);
    // The page count is called from one of two places, depending on whether the depth mode is 0.
    EXPECT_EQ(call.Ra(), z == 0 ? 0x00281650u : 0x00281684u);
    EXPECT_EQ(call.Sp(), kTestSp - 112);
    EXPECT_EQ(Get64(block + 16), 0xFFFFFFFFFFFF8001ull | (z == 0 ? u64{1} << 32 : 0)) << "ZBP sign-extended";
  }
}

// A 32-bit page is 64 x 32 pixels, so 640 x 224 takes 10 x 7 = 70 pages. A 16-bit page is 64 x 64,
// which gives 10 x 4 = 40, with 3.5 rounded up. The count is doubled for two frames unless the
// settings say interlaced field mode. An interlace of 2 does not count as interlaced, so it
// doubles too.
TEST(PageCount, CountsThePagesOfOneFrameOrTwo) {
  struct Case {
    i16 interlace;
    u16 field_frame;
    u64 psm, w, h;
    i64 count;
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, 0, 640, 224, 140}, {1, 0, 0, 640, 224, 70},   {1, 1, 0, 640, 448, 280},  {1, 1, 2, 640, 224, 80},
      {0, 0, 0, 640, 224, 140}, {1, 0, 2, 640, 448, 70},   {1, 1, 0x30, 640, 224, 140}, {1, 1, 0x3A, 640, 224, 80},
      {2, 0, 0, 640, 224, 140}, {1, 1, 0, 16000, 8000, -6072},  // 125000 pages: the low 16 bits, signed
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.psm) + " " + std::to_string(t.w) + "x" + std::to_string(t.h));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kPageCount, game::kGsLibState});
    PutSettings({.interlace = t.interlace, .field_frame = t.field_frame});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t.psm, t.w, t.h});
    EXPECT_EQ(static_cast<i64>(CallGuest(ctx, kPageCount, Returns::kWord).v0), t.count);
  }
}

TEST(PageCount, ReadsTheSettingsWhereTheStateRoutineSays) {
  GuestTable table;
  UseRows(table, {kPageCount});
  StandIns stand_ins;
  // The state routine is answered with another address. A count of 70 proves that the record there
  // was read; the real one would have given 140.
  stand_ins.Add(game::kGsLibState, StandIns::Returns(0x00300000));
  Put64(0x00300000, 0x0000000000000001ull);  // interlaced field mode
  PutSettings({});                            // the real record says frame mode
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 640, 224});
  EXPECT_EQ(CallGuest(ctx, kPageCount, Returns::kWord).v0, 70u);
  EXPECT_EQ(stand_ins.Calls(game::kGsLibState)[0].Ra(), 0x00282B48u);
  EXPECT_EQ(stand_ins.Calls(game::kGsLibState)[0].Sp(), kTestSp - 64);
}

// Half the scissor's size is taken off the point: 2048 - 320 = 1728, which is 0x6C00 in
// sixteenths. Any odd-field flag with a nonzero low half adds 8, half a line, to y: 0x7900 becomes
// 0x7908.
TEST(DrawOffset, CentresThePointInTheScissorAndAddsHalfALineForTheOddField) {
  struct Case {
    u64 x, y, odd;
    u64 value;
  };
  // clang-format off
  const Case cases[] = {
      {2048, 2048, 0, 0x790000006C00},
      {2048, 2048, 1, 0x790800006C00},
      {2048, 2048, 0x10000, 0x790000006C00},  // only the low 16 bits of the flag
      {0x10800, 2048, 7, 0x790800006C00},
      {0, 0, 0, 0xFFFFFFFFFFFFEC00ull},  // x - 320 negative fills the upper bits
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(Hex32(static_cast<u32>(t.x)));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kDrawOffset});
    const u32 block = 0x00200000;
    Poison(block, 128);
    // The scissor at +48 is an input: its end 639 gives the width 640 and so the half width 320.
    // It must be in the block before the call.
    Put64(block + 48, 0xDF0000027F0000ull);
    const MemorySnapshot before({{block, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {block, t.x, t.y, t.odd});
    const GuestResult r = CallGuest(ctx, game::kDrawOffset);
    EXPECT_EQ(Get64(block + 32), t.value);
    // The offset routine may change the XYOFFSET value at +32 and nothing else in the block.
    EXPECT_EQ(before.ChangesOutside({{block + 32, 8}}), "");
    EXPECT_EQ(r.v0, t.value);
    EXPECT_EQ(r.v1, 320u) << "the half width";
  }
}

// ---- the draw-environment send ----

TEST(PutDrawEnv, StartsChannelTwoWithTheTagAndItsQuadwords) {
  // The count in the tag's low 15 bits leaves out the tag itself, so 8 register writes make 9
  // quadwords and 14 make 15. The address loses its mirror bits, and a scratchpad address gets bit
  // 31 set in their place: 0x70000100 becomes 0x80000100.
  struct Case {
    u32 packet;
    u64 tag;
    u32 qwc, madr;
  };
  // clang-format off
  const Case cases[] = {
      {0x002B8F90, 0x1000000000008008ull, 9, 0x002B8F90},
      {0x002B8F90, 0x100000000000800Eull, 15, 0x002B8F90},
      {0x002B8F90, 0xFFFFFFFFFFFF8008ull, 9, 0x002B8F90},  // bits above NLOOP do not count
      {0x202B8F90, 0x1000000000008008ull, 9, 0x002B8F90},  // the uncached mirror
      {0x70000100, 0x1000000000008008ull, 9, 0x80000100},  // the scratchpad
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(Hex32(t.packet));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kSceGsPutDrawEnv});
    Put64(t.packet, t.tag);
    ScriptedRegister chcr(kD2Chcr), madr(kD2Chcr + kMadr), qwc(kD2Chcr + kQwc);
    Context ctx = NewGuestContext();
    // Records each charged pass of the polling loop, which tells a wait apart from a single look
    // at the channel.
    LoopHeads heads(ctx);
    SetArgs(ctx, {t.packet});
    const GuestResult r = CallGuest(ctx, game::kSceGsPutDrawEnv, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, kD2Chcr);
    // The size and the address go in before the control word, because bit 8 of 0x101 starts the
    // transfer at once. Bit 0 gives the direction from memory.
    EXPECT_EQ(DescribeDeviceLog(), "R 0x1000A000 -> 0x00000000\nW 0x1000A020 = " + Hex32(t.qwc) +
                                       " (4)\nW 0x1000A010 = " + Hex32(t.madr) +
                                       " (4)\nW 0x1000A000 = 0x00000101 (4)\n");
    EXPECT_TRUE(heads.Heads().empty()) << "an idle channel costs no poll";
  }
}

TEST(PutDrawEnv, WaitsForABusyChannelChargingEachPoll) {
  GuestTable table;
  UseRows(table, {game::kSceGsPutDrawEnv});
  Put64(0x00200000, 0x1000000000008008ull);
  ScriptedRegister chcr(kD2Chcr);
  // Bit 8 reads as busy four times and then clears. The first read comes before the loop, so five
  // reads make four charged re-reads.
  chcr.BusyFor(0x100, 4);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0x00200000});
  EXPECT_EQ(CallGuest(ctx, game::kSceGsPutDrawEnv, Returns::kWord).v0, 0u);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(4, game::kSceGsPutDrawEnv)) << "busy at four reads: four re-reads";
  EXPECT_EQ(chcr.ReadCount(), 5u);
  // The channel is started once, and not while it is busy.
  ASSERT_EQ(chcr.Writes().size(), 1u);
  EXPECT_EQ(chcr.Writes()[0].value, 0x101u);
}

TEST(PutDrawEnv, GivesUpAfterTheBoundWithoutTouchingTheChannel) {
  for (const bool gives_up : {false, true}) {
    SCOPED_TRACE(gives_up ? "busy through every re-read" : "idle at the last re-read");
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kSceGsPutDrawEnv});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf);
    Put64(0x00200000, 0x1000000000008008ull);
    // A marker in the size register: it stays if the routine gives up and becomes 9 if the send
    // goes through.
    Put32(kD2Chcr + kQwc, 0xAAAA);
    // The routine reads once and then at most kPollBound times more. One busy read fewer makes the
    // last re-read find the channel idle, so the two cases lie on either side of the limit.
    BusyRegister chcr(kD2Chcr, 0x100, 1 + kPollBound - (gives_up ? 0 : 1));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00200000});
    const GuestResult r = CallGuest(ctx, game::kSceGsPutDrawEnv, Returns::kWord);
    // Both cases use the same number of reads; what differs is the answer of the last one.
    EXPECT_EQ(chcr.Reads(), 1 + kPollBound);
    if (!gives_up) {
      EXPECT_EQ(r.Word(), 0);
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(Get32(kD2Chcr + kQwc), 9u);
      continue;
    }
    EXPECT_EQ(r.Word(), -1);
    // With no control write the busy transfer goes on undisturbed.
    EXPECT_EQ(chcr.Writes(), 0u);
    EXPECT_EQ(Get32(kD2Chcr + kQwc), 0xAAAAu);
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
    const RecordedCall& print = stand_ins.Calls(game::kPrintf)[0];
    EXPECT_EQ(print.Arg(0), 0x0043AC80u);
    EXPECT_EQ(print.Arg(1), 0x1000000u);
    EXPECT_EQ(print.Arg(2), 0x00200000u);
    EXPECT_EQ(print.Ra(), 0x00281854u);
    EXPECT_EQ(print.Sp(), kTestSp - 16);
  }
}

// ---- double buffer, flip and clear sprite ----

// The clear sprite's six A+D writes.
std::vector<u64> ClearSprite(u64 x, u64 y, u64 x1, u64 y1, u64 rgba, u64 z, u64 test) {
  // The first TEST value lets each pixel pass, so old depth values cannot hold back the clear, and
  // the last one sets the depth test wanted afterwards. PRIM 6 is a sprite, given by two corners
  // in sixteenths of a pixel: 1728, 1936 becomes 0x79006C00. 0x3F800000 is 1.0 for Q.
  return {0x30000, 0x47, 6, 0x00, rgba | u64{0x3F800000} << 32, 0x01, (x * 16) | (y * 16) << 16 | z << 32, 0x05,
          (x1 * 16) | (y1 * 16) << 16 | z << 32, 0x05, test, 0x47};
}

TEST(ClearSprite, WritesSixRegisterWritesFromItsArgumentsAndStackWords) {
  // Eight arguments come in registers and b, a and depth on the stack. Colours keep 8 bits (0x1AB
  // becomes 0xAB) and coordinates 16. Depth mode 0 ends with "always", 0x30000, while mode 4 keeps
  // its low two bits, 0, and gives 0x10000.
  struct Case {
    u64 z, x, y, w, h, r, g;
    u8 b, a;
    u32 depth;
    std::vector<u64> expected;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1728, 1936, 640, 224, 0, 0, 0, 0, 0, ClearSprite(1728, 1936, 2368, 2160, 0, 0, 0x30000)},
      {3, 100, 200, 10, 20, 0x1FF, 0x1AB, 0x33, 0x80, 0xFFFF,
       ClearSprite(100, 200, 110, 220, 0x8033ABFF, 0xFFFF, 0x70000)},
      {4, 0, 0, 4095, 4095, 1, 2, 3, 4, 0x12345678, ClearSprite(0, 0, 4095, 4095, 0x04030201, 0x12345678, 0x10000)},
      {0x10000, 0x10000 + 5, 6, 7, 8, 0, 0, 0, 0, 0, ClearSprite(5, 6, 12, 14, 0, 0, 0x30000)},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(Hex32(static_cast<u32>(t.z)));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kClearSprite});
    const u32 packet = 0x00200000;
    Poison(packet - 16, 128);
    // Taken before the stack words are written, so the comparison below has to leave out those 24
    // bytes as well as the packet.
    const MemorySnapshot before({{packet - 16, 128}, {kTestSp, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {packet, t.z, t.x, t.y, t.w, t.h, t.r, t.g});
    // The bits above each value are set, to show that the routine takes the low byte of the colour
    // words and the low 32 bits of the depth word.
    Put64(kTestSp, 0xFFFFFF00 | t.b);
    Put64(kTestSp + 8, 0xFFFFFF00 | t.a);
    Put64(kTestSp + 16, 0xFFFFFFFF00000000ull | t.depth);
    // A second snapshot, now with the arguments in place, so a write to them by the routine would
    // show.
    const MemorySnapshot stack({{kTestSp, 32}});
    EXPECT_EQ(CallGuest(ctx, kClearSprite, Returns::kWord).v0, 6u);
    EXPECT_EQ(Doublewords(packet, 12), t.expected);
    EXPECT_EQ(before.ChangesOutside({{packet, 96}, {kTestSp, 24}}), "");
    EXPECT_EQ(stack.Describe(), "") << "the stack words are only read";
  }
}

// The buffer is 560 bytes: two 40-byte display records, then from +80 two 240-byte packets. A
// packet is a 16-byte tag, 128 bytes of draw environment and 96 bytes of clear sprite, so the
// sprites start at +224 and +464.
constexpr u32 kDb = 0x00200000;

// The double buffer's calls with stand-ins for every routine it calls.
TEST(DoubleBuffer, CallsItsRoutinesInOrderWithTheClearSpriteCentred) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kDoubleBufferSetUp});
    StandIns stand_ins;
    stand_ins.Add(game::kGsLibState, StandIns::Returns(game::kGsLibStateRecord));
    stand_ins.Add(game::kGsDisplayRecord);
    stand_ins.Add(game::kFillDrawEnv);
    stand_ins.Add(kClearSprite);
    // Bits above the low 16 must be dropped before halving: 0x8C = 140 gives 70, where the full
    // value would give a much larger page.
    stand_ins.Add(kPageCount, StandIns::Returns(0x1008C));  // 140 in its low 16 bits
    // Copies the three stack words as they are when the sprite routine is called; later calls may
    // use the same stack space.
    stand_ins.Capture(kClearSprite, {StandIns::AtRegister(lifted::kSp, 24)});
    PutSettings({});
    Poison(kDb, 560);
    // The poisoned stack makes sure that the zeros found there were stored by the set-up.
    Poison(kTestSp - 208, 208);
    Context ctx = NewGuestContext();
    // An odd width shows how the centre is found: 641 / 2 is cut to 320, so x is 2048 - 320 =
    // 1728. The format and the clear flag have a bit above 16 set, which must not count.
    SetArgs(ctx, {kDb, 0x10000, 641, 224, 2, 0x30, clear ? 0x10001u : 0x10000u});
    const GuestResult r = CallGuest(ctx, game::kDoubleBufferSetUp, Returns::kWord);
    EXPECT_EQ(r.v0, 70u) << "P, half the page count";
    if (clear) {
      ASSERT_TRUE(
          CallsAre(stand_ins, {game::kGsLibState, game::kGsDisplayRecord, game::kGsDisplayRecord, game::kFillDrawEnv,
                               game::kFillDrawEnv, kClearSprite, kClearSprite, kPageCount}));
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kGsLibState, game::kGsDisplayRecord, game::kGsDisplayRecord,
                                       game::kFillDrawEnv, game::kFillDrawEnv, kPageCount}));
    }
    for (int k = 0; k < 2; ++k) {
      const RecordedCall& fill = stand_ins.Calls(game::kGsDisplayRecord)[k];
      EXPECT_EQ(fill.Arg(0), kDb + 40 * k);
      EXPECT_EQ(std::vector<u64>({fill.Arg(1), fill.Arg(2), fill.Arg(3), fill.Arg(4), fill.Arg(5)}),
                std::vector<u64>({0, 641, 224, 0, 0}));
      EXPECT_EQ(fill.Sp(), kTestSp - 208);
      const RecordedCall& env = stand_ins.Calls(game::kFillDrawEnv)[k];
      // The environment starts 16 bytes into its packet, behind the tag at +80 or +320.
      EXPECT_EQ(env.Arg(0), kDb + 96 + 240 * k);
      EXPECT_EQ(std::vector<u64>({env.Arg(1), env.Arg(2), env.Arg(3), env.Arg(4), env.Arg(5)}),
                std::vector<u64>({0, 641, 224, 2, 0x30}));
      if (!clear) continue;
      const RecordedCall& sprite = stand_ins.Calls(kClearSprite)[k];
      EXPECT_EQ(sprite.Arg(0), kDb + 224 + 240 * k);
      EXPECT_EQ(std::vector<u64>({sprite.Arg(1), sprite.Arg(2), sprite.Arg(3), sprite.Arg(4), sprite.Arg(5),
                                  sprite.Arg(6), sprite.Arg(7)}),
                std::vector<u64>({2, 1728, 1936, 641, 224, 0, 0}));
      EXPECT_EQ(sprite.Sp(), kTestSp - 208);
      const std::vector<u8>& words = sprite.windows[0];
      // Each stack argument takes an 8-byte slot, of which the low word is checked.
      for (const u32 at : {0u, 8u, 16u}) {
        EXPECT_EQ(std::vector<u8>(words.begin() + at, words.begin() + at + 4), std::vector<u8>(4, 0))
            << "B, A and Z words at sp+" << at;
      }
    }
    const RecordedCall& pages = stand_ins.Calls(kPageCount)[0];
    EXPECT_EQ(std::vector<u64>({pages.Arg(0), pages.Arg(1), pages.Arg(2)}), std::vector<u64>({0, 641, 224}));
    // The tag's loop count covers the 8 environment writes and, with clearing, the 6 of the
    // sprite: 14 = 0xE. The descriptor 0xE in the next doubleword says that each quadword carries
    // a value and its register number.
    const u64 tag = clear ? 0x100000000000800Eull : 0x1000000000008008ull;
    EXPECT_EQ(Doublewords(kDb + 80, 2), (std::vector<u64>{tag, 0xE}));
    EXPECT_EQ(Doublewords(kDb + 320, 2), (std::vector<u64>{tag, 0xE}));
    EXPECT_EQ(Get64(kDb + 96), 0xCDCDCDCDCDCDCC46ull) << "FRAME_1 of packet 0 gets FBP 70 in bits 0-8";
    EXPECT_EQ(Get64(kDb + 56), 0xCDCDCDCDCDCDCC46ull) << "DISPFB of record 1";
    EXPECT_EQ(Get64(kDb + 336), 0xCDCDCDCDCDCDCDCDull) << "FRAME_1 of packet 1 as its routine left it";
  }
}

// The whole record after a set-up with the real routines.
std::vector<u64> ExpectedBuffer(bool clear, bool field_mode) {
  // Lists 70 doublewords: 10 for the two display records and 30 for each packet.
  const u64 poison = 0xCDCDCDCDCDCDCDCDull;
  // In field mode both buffers use the frame at page 0, so nothing alternates. In frame mode the
  // second frame starts at page 70, half of the 140 pages counted for two.
  const u64 p = field_mode ? 0 : 70;
  const u64 display = Display(636, 50, 3, 2559, field_mode ? 223 : 447);
  const u64 smode2 = field_mode ? 1 : 3;
  // Record 1 shows page p while record 0 shows page 0; the packets do it the other way round.
  std::vector<u64> out = {0x66, smode2, 0x1400, display, 0, 0x66, smode2, 0x1400 | p, display, 0};
  const u64 tag = clear ? 0x100000000000800Eull : 0x1000000000008008ull;
  // The depth buffer follows the frames: after one of 70 pages in field mode, after two otherwise.
  const u64 zbuf = field_mode ? 70 : 140;
  for (int k = 0; k < 2; ++k) {
    // Packet 0 draws into page p and packet 1 into page 0, so each flip draws into the frame that
    // is not shown.
    const std::vector<u64> packet = {tag, 0xE, 0xA0000 | (k == 0 ? p : 0), 0x4C, zbuf, 0x4E, 0x790000006C00, 0x18,
                                     0xDF0000027F0000, 0x40, poison | 1, 0x1A, poison | 1, 0x46, poison & ~u64{1},
                                     0x45, 0x50000, 0x47};
    out.insert(out.end(), packet.begin(), packet.end());
    // Without clearing, the sprite's 12 doublewords are not written and keep their poison.
    const std::vector<u64> sprite = clear ? ClearSprite(1728, 1936, 2368, 2160, 0, 0, 0x50000)
                                          : std::vector<u64>(12, poison);
    out.insert(out.end(), sprite.begin(), sprite.end());
  }
  return out;
}

TEST(DoubleBuffer, SetsUpTheWholeRecordSoThatTheTwoFramesAlternate) {
  struct Case {
    bool clear;
    Settings settings;
    u64 v0;
  };
  // In field mode the routine answers 1 although both frame bases are 0, so the answer is not the
  // second frame's page there.
  for (const Case& t : {Case{true, {}, 70}, Case{false, {}, 70}, Case{true, {.field_frame = 0}, 1}}) {
    SCOPED_TRACE(std::to_string(t.clear) + " " + std::to_string(t.settings.field_frame));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kDoubleBufferSetUp, game::kGsLibState, game::kGsDisplayRecord, game::kFillDrawEnv,
                    kClearSprite, kPageCount});
    PutSettings(t.settings);
    // 560 bytes of buffer with 16 guard bytes at each end.
    Poison(kDb - 16, 592);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDb, 0, 640, 224, 2, 0x30, t.clear});
    EXPECT_EQ(CallGuest(ctx, game::kDoubleBufferSetUp, Returns::kWord).v0, t.v0);
    EXPECT_EQ(Doublewords(kDb, 70), ExpectedBuffer(t.clear, t.settings.field_frame == 0));
    EXPECT_EQ(GetBytes(kDb - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(kDb + 560, 16), std::vector<u8>(16, 0xCD));
  }
}

TEST(Flip, PutsRecordIAndSendsPacketIForBitZeroOfTheIndex) {
  // Bit 0 alone picks the buffer, so a running frame counter can be passed as it is: 2 means
  // buffer 0, and -1 means buffer 1.
  for (const u64 index : {u64{0}, u64{1}, u64{2}, u64{3}, u64{0xFFFFFFFFFFFFFFFFull}}) {
    SCOPED_TRACE(index);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kFlip});
    StandIns stand_ins;
    stand_ins.Add(game::kGsPutDisplay);
    // The failing send makes sure that the flip hands the answer on.
    stand_ins.Add(game::kSceGsPutDrawEnv, StandIns::Returns(~0ull));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDb, index});
    EXPECT_EQ(CallGuest(ctx, game::kFlip, Returns::kWord).Word(), -1) << "the send's answer";
    // The new picture is put on display before the packet that draws into the other one is sent.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kGsPutDisplay, game::kSceGsPutDrawEnv}));
    const u32 i = index & 1;
    EXPECT_EQ(stand_ins.Calls(game::kGsPutDisplay)[0].Arg(0), kDb + 40 * i);
    EXPECT_EQ(stand_ins.Calls(game::kSceGsPutDrawEnv)[0].Arg(0), kDb + 80 + 240 * i);
    EXPECT_EQ(stand_ins.Calls(game::kSceGsPutDrawEnv)[0].Sp(), kTestSp - 48);
  }
}

// The game's screen set-up and a flip, on the real DMA channel 2, GIF and software GS.
TEST(DoubleBuffer, AFlipShowsOneFrameAndClearsTheOtherOnTheGs) {
  UseEveryRow();
  InstallDevices();
  Context ctx = NewGuestContext();
  // The reset has to come first, since the set-up takes interlace, video mode and frame mode from
  // the record it fills.
  SetArgs(ctx, {0, 1, 2, 1});
  CallGuest(ctx, game::kGsReset);
  SetArgs(ctx, {kDb, 0, 640, 224, 2, 0x30, 1});
  EXPECT_EQ(CallGuest(ctx, game::kDoubleBufferSetUp, Returns::kWord).v0, 70u);
  // The set-up has stored colour 0, so the colours are changed afterwards. The colour doubleword
  // is the fifth of the sprite: 80 + 144 + 32 = 256, and 240 more for packet 1.
  PutBytes(kDb + 256, {0x10, 0x20, 0x30, 0x80});  // packet 0's clear colour
  PutBytes(kDb + 496, {0x40, 0x50, 0x60, 0x80});  // packet 1's
  for (const u64 frame : {u64{0}, u64{1}}) {
    SCOPED_TRACE(frame);
    SetArgs(ctx, {kDb, frame});
    EXPECT_EQ(CallGuest(ctx, game::kFlip, Returns::kWord).v0, 0u);
    const gs::Gs& gs = gs::TheGs();
    // Completes the drawing before the registers and pixels are looked at.
    gs.Finish();
    EXPECT_EQ(gs.pmode, 0x66u);
    EXPECT_EQ(gs.smode2, 3u);
    EXPECT_EQ(gs.dispfb2, 0x1400u | (frame == 0 ? 0u : 70u)) << "the frame shown";
    EXPECT_EQ(gs.display2, Display(636, 50, 3, 2559, 447));
    EXPECT_EQ(gs.contexts[0].frame, 0xA0000u | (frame == 0 ? 70u : 0u)) << "the frame drawn into";
    EXPECT_EQ(gs.contexts[0].zbuf, 140u);
    EXPECT_EQ(gs.contexts[0].test, 0x50000u) << "the environment's own depth test back after the sprite";
    // The frame address counts pages of 32 blocks and the memory read wants blocks, so page 70 is
    // block 2240.
    const u32 base = frame == 0 ? 70 * 32 : 0;
    // The four colour bytes are stored little-endian: 0x10, 0x20, 0x30, 0x80 read as 0x80302010.
    const u32 colour = frame == 0 ? 0x80302010 : 0x80605040;
    // The first and last pixel of the picture show that the sprite reaches both corners; the third
    // lies inside. The 10 in the read is the width 640 / 64.
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{639u, 223u}, std::pair{320u, 100u}}) {
      EXPECT_EQ(gs.memory.Read(base, 10, x, y, 0), colour) << x << "," << y;
    }
    EXPECT_EQ(Get32(kD2Chcr + kQwc), 0u) << "the channel took the 15 quadwords";
    // The address has moved past the whole packet, 15 x 16 = 240 bytes from its tag.
    EXPECT_EQ(Get32(kD2Chcr + kMadr), kDb + 80 + 240 * frame + 15 * 16);
  }
}

}  // namespace
}  // namespace zo2zori::testing
