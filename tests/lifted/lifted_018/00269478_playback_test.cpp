// Tests of the movie playback's set-up, teardown and play loop (generated/guest/lifted_018/
// 00269478.cpp), and the yield, the idle thread's body and the message print they share, at their
// interface with recording stand-ins for every callee: the call order with the game's arguments,
// the thread parameter records, the DMA controller words, the missing-file exit, the skip rules
// and the wind-down.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// The DMA controller's control and status registers, D_CTRL and D_STAT.
constexpr u32 kDCtrl = 0x1000E000, kDStat = 0x1000E010;

u64 A(const RecordedCall& c, int n) { return c.Arg(n); }

TEST(MovieShared, YieldIdleBodyAndMessage) {
  Rows rows({game::kYield, game::kIdleBody, game::kMovieMessage});
  StandIns s;
  s.Add(game::kRotateThreadReadyQueue, StandIns::Returns(0));
  // An arbitrary value that shows the message routine hands the print's result back to its caller.
  s.Add(game::kPrintf, StandIns::Returns(0x2A));
  Call(game::kYield, {9});
  ASSERT_EQ(s.Calls(game::kRotateThreadReadyQueue).size(), 1u);
  EXPECT_EQ(A(s.Calls(game::kRotateThreadReadyQueue)[0], 0), 0u) << "priority 0";
  EXPECT_EQ(Call(game::kMovieMessage, {0x00438428}, Returns::kWord).v0, 0x2Au);
  // The message routine puts its own format string first and moves the caller's text to the second
  // argument.
  EXPECT_EQ(A(s.Calls(game::kPrintf)[0], 0), 0x00438440u);
  EXPECT_EQ(A(s.Calls(game::kPrintf)[0], 1), 0x00438428u);
  // The idle body never returns: the third yield ends the run.
  int yields = 0;
  s.Add(game::kRotateThreadReadyQueue, [&](lifted::Context&) {
    if (++yields == 3) throw std::runtime_error("enough");
  });
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_THROW(CallGuest(ctx, game::kIdleBody), std::runtime_error);
  EXPECT_EQ(yields, 3);
  // On MIPS a call sets ra to its own address + 8, so body + 16 belongs to a call at body + 8. The
  // yield jumps to the kernel routine without setting ra again, so that value is still there.
  EXPECT_EQ(s.Calls(game::kRotateThreadReadyQueue).back().Ra(), game::kIdleBody + 16)
      << "the yield's tail call keeps the body's ra";
  // One visit to the loop head for each yield, so the body does one yield per pass.
  EXPECT_EQ(heads.Count(game::kIdleBody), 3u);
}

struct SetUpRun {
  StandIns s;
  std::vector<std::vector<u32>> records;
  explicit SetUpRun(i32 fd, u32 capacity = 5) {
    for (u32 a :
         {game::kRingCreate26B830, game::kDisplaySetUp, game::kScreenClear, game::kDecoderCreate, game::kAudioCreate,
          game::kStream, game::kFieldChain, game::kStartThread, game::kEnableCause, game::kEnable, game::kMovieMessage})
      s.Add(a);
    s.Add(game::kFrameQueueCreate, [capacity](lifted::Context& c) {
      Put32(game::kFmvFrameQueue, static_cast<u32>(c.gpr[lifted::kA1]));
      Put32(game::kFmvFrameQueue + 4, static_cast<u32>(c.gpr[lifted::kA2]));
      Put32(game::kFmvFrameQueue + 0x10, capacity);
    });
    // Distinct ids for the idle thread, then the decode thread, so a swapped id shows in the
    // stored words and in the start calls.
    s.Add(game::kCreateThread, StandIns::Script({StandIns::Returns(0x21), StandIns::Returns(0x22)}));
    // Copies the nine-word parameter record (0x24 bytes) as it stands at each call, so the check
    // does not depend on what happens to that memory afterwards.
    s.Capture(game::kCreateThread, {StandIns::AtRegister(lifted::kA0, 0x24)});
    s.Add(game::kOpenMovie, StandIns::Returns(Arg32(static_cast<u32>(fd))));
    // Exit must not return to the set-up, or the run would go on to install handlers; the
    // exception ends it at that point.
    s.Add(game::kExit, StandIns::Throws(std::runtime_error("exit")));
    s.Add(game::kAddIntcHandler, StandIns::Returns(0x31));
    s.Add(game::kAddDmacHandler, StandIns::Returns(0x32));
    // Eleven buffers 0x10000 apart, so an address in a call names its table entry: 0x00840000 is
    // entry 4 and 0x008A0000, the read ring, is entry 10.
    for (u32 i = 0; i < 11; ++i) Put32(game::kFmvBufferTable + 4 * i, 0x00800000 + 0x10000 * i);
    Put32(kDCtrl, 0x100);
  }
};

TEST(MovieSetUp, BuildsEverythingInOrderAndInstallsTheHandlersLast) {
  Rows rows({game::kSetUp2698F8});
  SetUpRun run(7);
  StandIns& s = run.s;
  ScriptedRegister ctrl(kDCtrl), stat(kDStat);
  // A non-zero start value shows that the control register is updated and not overwritten: 0x100
  // with the two low bits set is 0x103, and bit 8 survives.
  ctrl.Reads({0x100});
  Call(game::kSetUp2698F8, {0x00500000});
  ASSERT_EQ(ctrl.Writes().size(), 1u);
  EXPECT_EQ(ctrl.Writes()[0].value, 0x103u);
  ASSERT_EQ(stat.Writes().size(), 1u);
  // 4 is 1 << 2, the status bit of DMA channel 2, which is cleared by writing a one to it. The DMA
  // handler checked further down is for the same channel.
  EXPECT_EQ(stat.Writes()[0].value, 4u);
  std::vector<u32> order = {game::kRingCreate26B830, game::kDisplaySetUp, game::kScreenClear, game::kDecoderCreate,
                            game::kAudioCreate,      game::kStream,       game::kStream,      game::kFrameQueueCreate};
  // Ten chains: five queue elements with two fields each.
  for (int i = 0; i < 10; ++i) order.push_back(game::kFieldChain);
  // Each thread is started right after it is created, the file is opened before any handler goes
  // in, and each interrupt source is enabled only once its handler is installed.
  for (u32 a : {game::kCreateThread, game::kStartThread, game::kCreateThread, game::kStartThread, game::kOpenMovie,
                game::kAddIntcHandler, game::kEnableCause, game::kAddDmacHandler, game::kEnable})
    order.push_back(a);
  // A fatal check, because the lines below index into the recorded calls and need them all to be
  // there.
  ASSERT_EQ(s.Order(), order);
  EXPECT_EQ(A(s.Calls(game::kRingCreate26B830)[0], 0), 0x00800000u + 0xA0000u);
  const RecordedCall& d = s.Calls(game::kDisplaySetUp)[0];
  EXPECT_EQ((std::vector<u64>{A(d, 0), A(d, 1), A(d, 2), A(d, 3), A(d, 4), A(d, 5), A(d, 6)}),
            (std::vector<u64>{game::kFmvDisplay, 0, 0, 640, 448, 640, 448}));
  EXPECT_EQ(A(s.Calls(game::kScreenClear)[0], 0), game::kFmvDisplay);
  EXPECT_EQ(A(s.Calls(game::kScreenClear)[0], 1), 0u);
  const RecordedCall& dc = s.Calls(game::kDecoderCreate)[0];
  EXPECT_EQ((std::vector<u64>{A(dc, 0), A(dc, 1), A(dc, 2), A(dc, 3), A(dc, 4), A(dc, 5), A(dc, 6), A(dc, 7)}),
            (std::vector<u64>{game::kFmvPlayerState, 0x00820000, 0x13B800, 0x00840000, 0x00850000, 128, 0x00880000,
                              640}));
  const RecordedCall& ac = s.Calls(game::kAudioCreate)[0];
  EXPECT_EQ((std::vector<u64>{A(ac, 0), A(ac, 1), A(ac, 2), A(ac, 3)}),
            (std::vector<u64>{game::kFmvAudioStream, 0x00830000, 0xC000, 0x6000}));
  // The two registrations differ in the stream type, 0 or 2, and in the fourth argument; both pass
  // the read ring's address as the last one.
  for (int i = 0; i < 2; ++i) {
    const RecordedCall& st = s.Calls(game::kStream)[static_cast<size_t>(i)];
    EXPECT_EQ((std::vector<u64>{A(st, 0), A(st, 1), A(st, 2), A(st, 3), A(st, 4)}),
              (std::vector<u64>{game::kFmvPlayerState, i == 0 ? 0u : 2u, 0, i == 0 ? 0x26B500u : 0x26B628u,
                                0x008A0000}));
  }
  const RecordedCall& q = s.Calls(game::kFrameQueueCreate)[0];
  EXPECT_EQ((std::vector<u64>{A(q, 0), A(q, 1), A(q, 2), A(q, 3)}),
            (std::vector<u64>{game::kFmvFrameQueue, 0x20860000, 0x00870000, 5}));
  // Both fields of an element draw from the same frame but have their own packet area, at 0x40 and
  // 0x1AB40 inside the element. Element 1, field 1 is call 3, with packet 0x00870000 + 0x85740 +
  // 0x1AB40 = 0x00910280 and frame 0x20978000.
  for (u32 i = 0; i < 5; ++i) {
    for (u32 field = 0; field < 2; ++field) {
      const RecordedCall& f = s.Calls(game::kFieldChain)[2 * i + field];
      EXPECT_EQ(A(f, 0), game::kFmvDisplay);
      EXPECT_EQ(A(f, 1), 0x00870000u + i * 0x85740u + (field == 0 ? 0x40u : 0x1AB40u));
      EXPECT_EQ(A(f, 2), 0x20860000u + i * 0x118000u);
      EXPECT_EQ(A(f, 3), field);
    }
  }
  // Words 1 to 5 and 8 of the kernel's thread record are entry, stack, stack size, gp, initial
  // priority and option; the other words are not compared. The stacks are buffer table entries 0
  // and 1, and both threads share one gp value.
  const auto& threads = s.Calls(game::kCreateThread);
  const std::vector<u32> idle = WordsOf(threads[0].windows[0]), decode = WordsOf(threads[1].windows[0]);
  EXPECT_EQ((std::vector<u32>{idle[1], idle[2], idle[3], idle[4], idle[5], idle[8]}),
            (std::vector<u32>{0x269CB8, 0x00800000, 2048, 0x445470, 0, 0}));
  EXPECT_EQ((std::vector<u32>{decode[1], decode[2], decode[3], decode[4], decode[5], decode[8]}),
            (std::vector<u32>{0x26D068, 0x00810000, 0x4000, 0x445470, 0, 0}));
  EXPECT_EQ(Get32(game::kIdleThreadId), 0x21u);
  EXPECT_EQ(Get32(game::kDecodeThreadId), 0x22u);
  EXPECT_EQ(A(s.Calls(game::kStartThread)[0], 0), 0x21u);
  EXPECT_EQ(A(s.Calls(game::kStartThread)[0], 1), 0u);
  EXPECT_EQ(A(s.Calls(game::kStartThread)[1], 0), 0x22u);
  // The decode thread gets the player state as its argument, while the idle thread gets 0.
  EXPECT_EQ(A(s.Calls(game::kStartThread)[1], 1), game::kFmvPlayerState);
  EXPECT_EQ(A(s.Calls(game::kOpenMovie)[0], 0), 0x00500000u);
  EXPECT_EQ(A(s.Calls(game::kOpenMovie)[0], 1), game::kSizeWord);
  EXPECT_EQ(Get32(game::kFileDescriptor), 7u);
  // Interrupt cause 2 is the start of the vertical blank. The DMA handler below also has number 2,
  // but there it means channel 2, the GIF's.
  EXPECT_EQ(A(s.Calls(game::kAddIntcHandler)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(game::kAddIntcHandler)[0], 1), 0x26B350u);
  EXPECT_EQ(A(s.Calls(game::kAddIntcHandler)[0], 2), 0u);
  EXPECT_EQ(A(s.Calls(game::kAddDmacHandler)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(game::kAddDmacHandler)[0], 1), 0x26B470u);
  EXPECT_EQ(A(s.Calls(game::kAddDmacHandler)[0], 2), 0u);
  // The ids returned by the two installs are kept in the player state, interrupt handler at 0xB4
  // and DMA handler at 0xB0. The teardown needs them to remove the handlers.
  EXPECT_EQ(Get32(game::kFmvPlayerState + 0xB4), 0x31u);
  EXPECT_EQ(Get32(game::kFmvPlayerState + 0xB0), 0x32u);
  EXPECT_EQ(A(s.Calls(game::kEnableCause)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(game::kEnable)[0], 0), 2u);
}

// The queue reports 2 elements although 5 were asked for. Four chains, 2 elements by 2 fields,
// show that the loop is bounded by the queue's own capacity word.
TEST(MovieSetUp, FrameQueueCapacityDrivesThePacketCount) {
  Rows rows({game::kSetUp2698F8});
  SetUpRun run(7, 2);
  Call(game::kSetUp2698F8, {0x00500000});
  EXPECT_EQ(run.s.Calls(game::kFieldChain).size(), 4u);
}

TEST(MovieSetUp, MissingMovieFileExitsWithOneBeforeAnyHandler) {
  Rows rows({game::kSetUp2698F8});
  SetUpRun run(-1);
  EXPECT_THROW(Call(game::kSetUp2698F8, {0x00500000}), std::runtime_error);
  const auto& order = run.s.Order();
  // Guards the iterator arithmetic below, which needs at least three calls.
  ASSERT_GE(order.size(), 3u);
  // Only the tail is compared: the steps before the open are those of the successful run.
  EXPECT_EQ((std::vector<u32>(order.end() - 3, order.end())),
            (std::vector<u32>{game::kOpenMovie, game::kMovieMessage, game::kExit}));
  EXPECT_TRUE(run.s.Calls(game::kAddIntcHandler).empty());
  EXPECT_TRUE(run.s.Calls(game::kAddDmacHandler).empty());
  EXPECT_EQ(A(run.s.Calls(game::kMovieMessage)[0], 0), 0x00438428u);
  EXPECT_EQ(A(run.s.Calls(game::kExit)[0], 0), 1u);
  // The descriptor is stored before it is tested, so the failed open's -1 remains in the word.
  EXPECT_EQ(Get32(game::kFileDescriptor), 0xFFFFFFFFu);
}

TEST(MovieTeardown, ReleasesInTheGamesOrder) {
  Rows rows({game::kTeardown});
  StandIns s;
  for (u32 a : {game::kDisplayEnd, game::kRingDelete, game::kFrameQueueEnd, game::kTerminateThread, game::kDeleteThread,
                game::kDisable, game::kRemoveDmacHandler, game::kDisableIntc283B80, game::kRemoveIntcHandler,
                game::kDecoderDelete, game::kAudioFree})
    s.Add(a);
  // An unusual result from the last call, to show that the teardown returns what closing the file
  // returned.
  s.Add(game::kFileClose, StandIns::Returns(Arg32(0xFFFFFFFE)));
  Put32(game::kDecodeThreadId, 0x22);
  Put32(game::kIdleThreadId, 0x21);
  Put32(game::kFileDescriptor, 7);
  Put32(game::kFmvPlayerState + 0xB0, 0x32);
  Put32(game::kFmvPlayerState + 0xB4, 0x31);
  // Byte offset 40 is entry 10 of the table, the read ring, the same entry the set-up uses.
  Put32(game::kFmvBufferTable + 40, 0x008A0000);
  const CallResult r = Call(game::kTeardown, {}, Returns::kWord);
  EXPECT_EQ(r.v0, Arg32(0xFFFFFFFE));
  // The decode thread ends before the idle thread, and both are gone before the decoder they could
  // touch is deleted. Each interrupt source is disabled before its handler is removed, so none can
  // fire with its handler half gone.
  ASSERT_TRUE(CallsAre(s, {game::kDisplayEnd, game::kRingDelete, game::kFrameQueueEnd, game::kTerminateThread,
                           game::kDeleteThread, game::kTerminateThread, game::kDeleteThread, game::kDisable,
                           game::kRemoveDmacHandler, game::kDisableIntc283B80, game::kRemoveIntcHandler,
                           game::kDecoderDelete, game::kAudioFree, game::kFileClose}));
  EXPECT_EQ(A(s.Calls(game::kDisplayEnd)[0], 0), game::kFmvDisplay);
  EXPECT_EQ(A(s.Calls(game::kRingDelete)[0], 0), 0x008A0000u);
  EXPECT_EQ(A(s.Calls(game::kFrameQueueEnd)[0], 0), game::kFmvFrameQueue);
  EXPECT_EQ(A(s.Calls(game::kTerminateThread)[0], 0), 0x22u);
  EXPECT_EQ(A(s.Calls(game::kDeleteThread)[0], 0), 0x22u);
  EXPECT_EQ(A(s.Calls(game::kTerminateThread)[1], 0), 0x21u);
  EXPECT_EQ(A(s.Calls(game::kDeleteThread)[1], 0), 0x21u);
  EXPECT_EQ(A(s.Calls(game::kDisable)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(game::kRemoveDmacHandler)[0], 0), 2u);
  // The DMA handler is removed by the id at 0xB0 and the interrupt handler by the one at 0xB4; the
  // distinct values 0x32 and 0x31 would expose a swap.
  EXPECT_EQ(A(s.Calls(game::kRemoveDmacHandler)[0], 1), 0x32u);
  EXPECT_EQ(A(s.Calls(game::kDisableIntc283B80)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(game::kRemoveIntcHandler)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(game::kRemoveIntcHandler)[0], 1), 0x31u);
  EXPECT_EQ(A(s.Calls(game::kDecoderDelete)[0], 0), game::kFmvPlayerState);
  EXPECT_EQ(A(s.Calls(game::kAudioFree)[0], 0), game::kFmvAudioStream);
  EXPECT_EQ(A(s.Calls(game::kFileClose)[0], 0), 7u);
}

// The play loop over a scripted file of `size` bytes: every read returns min(0x10000, left), the
// ring reports `free` bytes and holds what was read, the demultiplexer consumes all it is given,
// the stop word follows `stops` (the last repeats), the picture count follows `pictures` pass by
// pass, and the start tests answer `ready`.
struct LoopRun {
  StandIns s;
  i32 left;
  // Bytes read from the file but not yet taken by the demultiplexer.
  u32 held = 0;
  std::vector<u32> pictures;
  std::vector<u32> pad;  // the held buttons at each pad sample
  // `pass` counts reads of the stop word, including those made in the final drain, and `samples`
  // counts pad reads.
  size_t pass = 0, samples = 0;
  LoopRun(i32 size, std::vector<u64> stops, std::vector<u32> pictures_per_pass, bool ready, u32 free = 0x10000,
          std::vector<u32> pad_samples = {0})
      : left(size), pictures(std::move(pictures_per_pass)), pad(std::move(pad_samples)) {
    std::vector<StandIns::Behaviour> stop_script;
    for (u64 v : stops) stop_script.push_back(StandIns::Returns(v));
    s.Add(game::kStopRead, [this, stop_script](lifted::Context& c) {
      const size_t k = s.Calls(game::kStopRead).size() - 1;
      stop_script[k < stop_script.size() ? k : stop_script.size() - 1](c);
      const size_t p = pass < pictures.size() ? pass : pictures.size() - 1;
      Put32(game::kFmvPlayerState + 8, pictures[p]);
      ++pass;
    });
    s.Add(game::kPadEdge, [this](lifted::Context&) {
      // Like the other scripts, the last pad value repeats once the list runs out.
      Put16(game::kPadHeld, static_cast<u16>(pad[samples < pad.size() ? samples : pad.size() - 1]));
      ++samples;
    });
    s.Add(game::kStopRequest, StandIns::Returns(1));
    // The write address goes out through the second argument, and v0 carries the free byte count
    // that decides whether the loop may read.
    s.Add(game::kPutBegin, [free](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00900000);
      c.gpr[lifted::kV0] = free;
    });
    s.Add(game::kFileServerRead, [this](lifted::Context& c) {
      // A 0x18000-byte file gives 0x10000, then 0x8000, then 0.
      const i32 n = left < 0x10000 ? left : 0x10000;
      left -= n;
      held += static_cast<u32>(n);
      c.gpr[lifted::kV0] = Arg32(static_cast<u32>(n));
    });
    s.Add(game::kPutEnd);
    s.Add(game::kYield);
    s.Add(game::kGetBegin, [this](lifted::Context& c) {
      // The address is only stored when there are bytes to take; an empty ring returns 0 and
      // leaves the caller's word alone.
      if (held != 0) Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00910000);
      c.gpr[lifted::kV0] = held;
    });
    // Returning the length it was given means "all consumed", so each get-end empties the ring.
    s.Add(game::kDemux, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA2]; });
    s.Add(game::kGetEnd, [this](lifted::Context& c) { held -= static_cast<u32>(c.gpr[lifted::kA1]); });
    s.Add(game::kPreloaded, StandIns::Returns(ready ? 1 : 0));
    s.Add(game::kFrameQueueFull, StandIns::Returns(1));
    s.Add(game::kDisplayOn);
    s.Add(game::kSoundOn);
    // The end code and drain tests each fail once before they succeed, so both waiting loops of
    // the wind-down run exactly one extra pass.
    s.Add(game::kEndCode, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(game::kDrained, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(game::kDisplayOff);
    s.Add(game::kSoundOff);
    // The ring's size word, which the loop passes on to the demultiplexer as its last argument.
    Put32(0x008A0000 + 0x50008, 0x50000);
  }
  CallResult Run(u32 skip, u32 size) {
    return Call(game::kPlayLoop, {game::kFmvPlayerState, 0x008A0000, 5, size, skip}, Returns::kWord);
  }
};

TEST(MoviePlayLoop, ReadsDemultiplexesStartsAndWindsDown) {
  Rows rows({game::kPlayLoop});
  LoopRun run(0x18000, {0}, {0}, true);
  // A request left over from an earlier movie, which the loop must drop at its start.
  Put32(game::kSkipRequested, 1);
  const CallResult r = run.Run(1, 0x18000);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(Get32(game::kSkipRequested), 0u) << "cleared at the start; the pad is not sampled before picture 11";
  const auto& reads = run.s.Calls(game::kFileServerRead);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(A(reads[0], 0), 5u);
  EXPECT_EQ(A(reads[0], 1), 0x00900000u);
  EXPECT_EQ(A(reads[0], 2), 0x10000u);
  EXPECT_EQ(A(run.s.Calls(game::kPutEnd)[1], 1), 0x8000u) << "the short last read";
  const auto& demux = run.s.Calls(game::kDemux);
  ASSERT_EQ(demux.size(), 2u);
  EXPECT_EQ((std::vector<u64>{A(demux[0], 0), A(demux[0], 1), A(demux[0], 2), A(demux[0], 3), A(demux[0], 4)}),
            (std::vector<u64>{game::kFmvPlayerState, 0x00910000, 0x10000, 0x008A0000, 0x50000}));
  ASSERT_EQ(run.s.Calls(game::kDisplayOn).size(), 1u) << "started once";
  EXPECT_EQ(A(run.s.Calls(game::kDisplayOn)[0], 0), 1u);
  EXPECT_EQ(A(run.s.Calls(game::kSoundOn)[0], 0), game::kFmvAudioStream);
  EXPECT_EQ(A(run.s.Calls(game::kFrameQueueFull)[0], 0), game::kFmvFrameQueue);
  EXPECT_EQ(run.s.Calls(game::kPreloaded).size(), 1u) << "once started, the start test is skipped";
  // One failed end-code test costs a yield; one failed drain test costs a stop-word read and a
  // yield. Display and sound go off only after both have succeeded.
  ASSERT_TRUE(CallsInclude(run.s, {game::kEndCode, game::kYield, game::kEndCode, game::kDrained, game::kStopRead,
                                   game::kYield, game::kDrained, game::kDisplayOff, game::kSoundOff}));
  EXPECT_EQ(A(run.s.Calls(game::kSoundOff)[0], 0), game::kFmvAudioStream);
  EXPECT_EQ(A(run.s.Calls(game::kEndCode)[0], 0), game::kFmvPlayerState);
  EXPECT_TRUE(run.s.Calls(game::kPadEdge).empty());
}

// With a size of 4 the main loop is not entered at all: the one stop-word read in the list comes
// from the drain, and there is no ring or file call.
TEST(MoviePlayLoop, TinyFileGoesStraightToTheWindDown) {
  Rows rows({game::kPlayLoop});
  LoopRun run(4, {0}, {0}, true);
  EXPECT_EQ(run.Run(1, 4).v0, 1u);
  EXPECT_TRUE(CallsAre(run.s, {game::kEndCode, game::kYield, game::kEndCode, game::kDrained, game::kStopRead,
                               game::kYield, game::kDrained, game::kDisplayOff, game::kSoundOff}));
}

TEST(MoviePlayLoop, StopWordThreeEndsTheMainLoopAndTheDrain) {
  Rows rows({game::kPlayLoop});
  // The first pass sees 0 and reads one piece, the second sees 3 and leaves. The file is sixteen
  // pieces long, so its end cannot be what stopped the loop.
  LoopRun run(0x100000, {0, 3}, {0}, false);
  // The drain never reports success here, so only the repeated stop word 3 can end it.
  run.s.Add(game::kDrained, StandIns::Returns(0));
  EXPECT_EQ(run.Run(0, 0x100000).v0, 1u);
  EXPECT_EQ(run.s.Calls(game::kFileServerRead).size(), 1u);
  EXPECT_TRUE(run.s.Calls(game::kDisplayOn).empty()) << "never ready";
  EXPECT_EQ(run.s.Calls(game::kDrained).size(), 1u) << "stop word 3 leaves the drain";
  // The start needs both tests, and the second is not made when the first fails.
  EXPECT_EQ(run.s.Calls(game::kFrameQueueFull).size(), 0u) << "the audio test failed first";
}

// Each case runs four passes with stop word 0 and leaves on the fifth, where it is 3. In both
// cases that set the request, it comes at a sample whose previously stored word holds bit 8,
// whatever the pad gives at that moment: case one stores 8 at its first sample and is requested at
// the second, while case two starts with 8 stored and is requested at once with the pad at 0. No
// more samples are taken after that.
TEST(MoviePlayLoop, SkipSamplesFromPictureElevenAndStopsFromSixteen) {
  struct Case {
    u32 enable, mask, previous;
    std::vector<u32> pictures, pad;
    size_t samples;
    bool requested;
    // Passes with the request set and at least 16 pictures: the last two in the first case, the
    // last three in the second.
    size_t stop_requests;
  };
  const Case cases[] = {
      // Start held at two samples: the second sets the request; 16 pictures stop it on every pass.
      {1, 8, 0, {11, 11, 16, 16}, {8}, 2, true, 2},
      // A press at the first sample of a word already holding the mask bit.
      {1, 8, 8, {12, 16, 16, 16}, {0}, 1, true, 3},
      // Mask 0: never skippable by the pad.
      {1, 0, 0xFFFF, {20, 20, 20, 20}, {0xFFFF}, 4, false, 0},
      // Pad off: no sample.
      {0, 8, 8, {20, 20, 20, 20}, {8}, 0, false, 0},
      // Below 11 pictures: no sample.
      {1, 8, 8, {10, 10, 10, 10}, {8}, 0, false, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.enable << " " << t.mask << " " << t.previous);
    Rows rows({game::kPlayLoop});
    LoopRun run(0x100000, {0, 0, 0, 0, 3}, t.pictures, false, 0x10000, t.pad);
    // Written after the LoopRun is built and before the run, since each case starts from its own
    // mask and previous buttons.
    Put32(game::kSkipMask, t.mask);
    Put32(game::kFrameLoopButtons, t.previous);
    run.Run(t.enable, 0x100000);
    EXPECT_EQ(run.samples, t.samples);
    EXPECT_EQ(Get32(game::kSkipRequested), t.requested ? 1u : 0u);
    ASSERT_EQ(run.s.Calls(game::kStopRequest).size(), t.stop_requests);
    if (!run.s.Calls(game::kStopRequest).empty()) {
      EXPECT_EQ(A(run.s.Calls(game::kStopRequest)[0], 0), game::kFmvPlayerState);
    }
    if (t.samples > 0) {
      // Only the low half is compared, as the pad word is 16 bits wide. Each case's pad list has a
      // single entry, so back() is what every sample returned.
      EXPECT_EQ(Get16(game::kFrameLoopButtons), static_cast<u16>(t.pad.back())) << "the last sample is kept";
    }
  }
}

TEST(MoviePlayLoop, ASkipSetElsewhereStillStopsFromPictureSixteen) {
  Rows rows({game::kPlayLoop});
  LoopRun run(0x100000, {0, 0, 3}, {15, 16}, false);
  // The request is raised from inside the loop because one set beforehand would be cleared at the
  // start. Pass 0 raises it with 15 pictures shown, pass 1 has 16 and makes the single stop
  // request, and pass 2 reads stop word 3 and leaves. Returning 0 free bytes also keeps the file
  // from being read.
  run.s.Add(game::kPutBegin, [](lifted::Context& c) {
    Put32(game::kSkipRequested, 1);
    c.gpr[lifted::kV0] = 0;
  });
  run.Run(0, 0x100000);
  EXPECT_EQ(run.s.Calls(game::kStopRequest).size(), 1u);
  EXPECT_TRUE(run.s.Calls(game::kFileServerRead).empty()) << "no free piece of 0x10000";
}

}  // namespace
