// The pointer poll of the nested submenu (generated/guest/lifted_015/0022e930.cpp) as a chain under
// the scheduler: the game's own pair of RPC clients bound through the real SIF RPC library to two
// host RPC servers that stand for the pointing device's IOP services, answering a little later in
// guest time, so that each wait polls across scheduler passes. Per frame the test checks what the
// services were asked (the probed indexes, the device number read) and the pointer state left, both
// against a small model of the poll written from the state record's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kBind = 0x00280DB8;
constexpr u32 kState = 0x01B20000;
constexpr u32 kProbeServer = 0x0B0B0000, kReadServer = 0x0B0B0001;
constexpr u64 kReplyDelayNs = 200000;  // both services answer 0.2 ms of guest time after a call

// One frame of the device as the services report it.
struct DeviceFrame {
  bool fresh;
  u8 buttons;
  i16 m1, m2, m3;
};

// The pointer state's fields the poll keeps, as the state record lays them out.
struct PointerModel {
  u32 buttons = 0;
  i16 m1 = 0, m2 = 0, m3 = 0;
  i8 index = 1;
  u8 device = 0xFF;
  u8 held[3] = {0, 0, 0};
  u8 fresh = 0;

  void Reset() { *this = PointerModel{}; }
  // One frame against a device that answers at device_index only (0: none); the indexes probed.
  std::vector<u32> Frame(i8 device_index, u8 device_number, const DeviceFrame& f) {
    std::vector<u32> probed;
    fresh = 0;
    for (;;) {
      probed.push_back(static_cast<u32>(index));
      if (index == device_index) break;
      if (++index > 2) {
        Reset();
        return probed;
      }
    }
    device = device_number;
    if (f.fresh) {
      fresh = 1;
      buttons = f.buttons;
      m1 = f.m1;
      m2 = f.m2;
      m3 = f.m3;
    } else {
      m1 = m2 = m3 = 0;
    }
    for (int k = 0; k < 3; ++k) {
      if (buttons & (1u << k)) {
        if (held[k] != 255) ++held[k];
      } else {
        held[k] = 0;
      }
    }
    return probed;
  }
};

struct Served {
  std::vector<u32> probes;  // the index word of each probe
  std::vector<u32> reads;   // the device word of each reading
};

// Binds both clients, resets the pointer state and polls once per entry of frames; after each
// frame the state's 84 bytes and what the services were asked in that frame.
struct PollRun {
  std::vector<std::vector<u8>> states;
  std::vector<Served> served;
  std::string outcome;
  std::string errors;
};

PollRun PollFrames(i8 device_index, u8 device_number, const std::vector<DeviceFrame>& frames) {
  sdk::UseEveryRow();
  InstallDevices();
  PutWords(game::kIds, {kProbeServer, kReadServer, 0x0B0B0002});
  Poison(kState, 0x60, 0xA5);
  Put32(game::kAuxWord, kState);
  PollRun run;
  Served now;
  size_t frame = 0;
  ServeRpc(
      kProbeServer,
      [&](u32 procedure, const std::vector<u8>& request) {
        EXPECT_EQ(procedure, 1u);
        EXPECT_EQ(request.size(), 16u);
        EXPECT_EQ(PacketWord(request, 4), 0u) << "the probe's second word";
        const u32 index = PacketWord(request, 0);
        now.probes.push_back(index);
        std::vector<u8> reply(64, 0x5A);
        const u32 answer = static_cast<i32>(index) == device_index ? 0x300u + device_number : 0xFFFFFFFFu;
        for (int b = 0; b < 4; ++b) reply[b] = static_cast<u8>(answer >> (8 * b));
        return reply;
      },
      kReplyDelayNs);
  ServeRpc(
      kReadServer,
      [&](u32 procedure, const std::vector<u8>& request) {
        EXPECT_EQ(procedure, 1u);
        EXPECT_EQ(request.size(), 16u);
        now.reads.push_back(PacketWord(request, 0));
        const DeviceFrame& f = frames[frame];
        std::vector<u8> reply(64, 0x33);
        reply[10] = f.fresh ? 1 : 0;
        reply[11] = f.buttons;
        for (const auto& [at, v] : {std::pair<int, i16>{12, f.m1}, {16, f.m2}, {20, f.m3}}) {
          reply[at] = static_cast<u8>(v);
          reply[at + 1] = static_cast<u8>(static_cast<u16>(v) >> 8);
        }
        return reply;
      },
      kReplyDelayNs);
  Guest guest(kTestEntry + 0x100);
  run.outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    EXPECT_EQ(GuestCall(c, kBind, {0}), 0);
    EXPECT_EQ(GuestCall(c, kBind, {1}), 0);
    GuestCall(c, game::kPointerReset, {});
    for (frame = 0; frame < frames.size(); ++frame) {
      now = {};
      GuestCall(c, game::kPointerPoll, {});
      run.states.push_back(GetBytes(kState, 84));
      run.served.push_back(now);
    }
  });
  run.errors = guest.Errors();
  return run;
}

// The model's state as the record's bytes +0x40 .. +0x53.
std::vector<u8> ModelBytes(const PointerModel& m) {
  std::vector<u8> b(20, 0);
  auto put = [&](size_t at, u32 v, int n) {
    for (int k = 0; k < n; ++k) b[at + k] = static_cast<u8>(v >> (8 * k));
  };
  put(0x00, m.buttons, 4);
  put(0x04, 256, 4);
  put(0x08, static_cast<u16>(m.m1), 2);
  put(0x0A, static_cast<u16>(m.m2), 2);
  put(0x0C, static_cast<u16>(m.m3), 2);
  b[0x0E] = static_cast<u8>(m.index);
  b[0x0F] = m.device;
  b[0x10] = m.held[0];
  b[0x11] = m.held[1];
  b[0x12] = m.held[2];
  b[0x13] = m.fresh;
  return b;
}

void CheckAgainstModel(const PollRun& run, i8 device_index, u8 device_number, const std::vector<DeviceFrame>& frames) {
  ASSERT_EQ(run.outcome, "GuestExit 0") << run.errors;
  ASSERT_EQ(run.states.size(), frames.size());
  PointerModel model;
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const std::vector<u32> probed = model.Frame(device_index, device_number, frames[f]);
    EXPECT_EQ(run.served[f].probes, probed);
    const std::vector<u32> reads = model.device == 0xFF ? std::vector<u32>{} : std::vector<u32>{device_number};
    EXPECT_EQ(run.served[f].reads, reads) << "the device number read, as the probe reported it";
    const std::vector<u8>& state = run.states[f];
    EXPECT_EQ(std::vector<u8>(state.begin() + 0x40, state.end()), ModelBytes(model));
  }
}

TEST(PointerPollChain, ADeviceAtTheSecondIndexIsFoundOnceAndReadEveryFrame) {
  // Frame 0 probes 1 and 2; from frame 1 on the poll asks index 2 first. Button 0 is held through
  // frames 0-4, button 2 from frame 2; frame 3 brings no fresh data (movement 0, bits kept).
  // clang-format off
  const std::vector<DeviceFrame> frames = {
      {true, 0x01, 5, -7, 300}, {true, 0x01, -1, 2, 0},   {true, 0x05, 1000, -1000, -32768},
      {false, 0x00, 9, 9, 9},   {true, 0x05, 0, 0, 1},    {true, 0x04, 3, 4, 5},
      {true, 0x00, 0, 0, 0},
  };
  // clang-format on
  const PollRun run = PollFrames(2, 0x47, frames);
  CheckAgainstModel(run, 2, 0x47, frames);
  if (!run.states.empty()) {
    // Frame 3's answer had no fresh data: the button bits of frame 2 stay, their counters rise.
    EXPECT_EQ(run.states[3][0x40], 0x05);
    EXPECT_EQ(run.states[3][0x50], 4);
    EXPECT_EQ(run.states[3][0x52], 2);
    EXPECT_EQ(run.states[3][0x53], 0);
  }
}

TEST(PointerPollChain, WithoutADeviceEveryFrameProbesBothIndexesAndEndsIdle) {
  const std::vector<DeviceFrame> frames(4, DeviceFrame{true, 0x07, 1, 1, 1});
  const PollRun run = PollFrames(0, 0, frames);
  CheckAgainstModel(run, 0, 0, frames);
  for (const Served& s : run.served) EXPECT_EQ(s.probes, (std::vector<u32>{1, 2}));
}

TEST(PointerPollChain, ADeviceNumberOf0xFFIsReadAsMinusOne) {
  const std::vector<DeviceFrame> frames = {{true, 0x02, 1, 2, 3}, {true, 0x02, 4, 5, 6}};
  const PollRun run = PollFrames(1, 0xFF, frames);
  ASSERT_EQ(run.outcome, "GuestExit 0") << run.errors;
  ASSERT_EQ(run.served.size(), 2u);
  EXPECT_EQ(run.served[0].reads, std::vector<u32>{0xFFFFFFFFu});
  EXPECT_EQ(run.served[1].reads, std::vector<u32>{0xFFFFFFFFu});
  EXPECT_EQ(run.states[1][0x51], 2) << "button 1 held for two frames";
}

}  // namespace
}  // namespace zo2zori::testing
