// libFuzzer target: any bytes as what a guest's movie code does to the IPU: a run of register
// operations (IPU_CMD, IPU_CTRL, the FIFO registers, IPU_TO chains and IPU_FROM transfers, and
// the native path's drain of the queued stream), each one byte of kind and eight of value, up to
// a kind byte 0xFF; the whole input also lies in guest RAM at 0x00100000, where the transfers and
// chain tags point (a stream can follow the operations).
// Every outcome is fine (results, errors in IPU_CTRL, a MemoryFault) except a crash, a hang, a
// leak or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/movie/ipu.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace {

constexpr u32 kCmd = 0x10002000, kCtrl = 0x10002010, kBp = 0x10002020, kTop = 0x10002030;
constexpr u32 kOutFifo = 0x10007000, kInFifo = 0x10007010;
constexpr u32 kFromChcr = 0x1000B000, kFromMadr = 0x1000B010, kFromQwc = 0x1000B020;
constexpr u32 kToChcr = 0x1000B400, kToMadr = 0x1000B410, kToQwc = 0x1000B420, kToTadr = 0x1000B430;
constexpr u32 kToAsr0 = 0x1000B440, kToAsr1 = 0x1000B450;
constexpr u32 kWindow = 0x00100000;   // the input's copy
constexpr u32 kOutput = 0x00300000;   // IPU_FROM's destination
constexpr u32 kStart = 0x100;

// An address in the input's copy (most values) or anywhere (the top bit set).
u32 Address(u64 value) {
  const u32 v = static_cast<u32>(value);
  return (v & 0x80000000u) != 0 ? v & ~0xFu : kWindow + (v & 0xFFFF0u);
}

void Operate(u8 kind, u64 value) {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  switch (kind % 10) {
    case 0:
      memory.Write(kCmd, static_cast<u32>(value), 4);
      break;
    case 1:
      memory.Write(kCtrl, static_cast<u32>(value), 4);
      break;
    case 2:
      memory.Write(kInFifo, value, 8);
      memory.Write(kInFifo + 8, ~value, 8);
      break;
    case 3:
      memory.Read(kOutFifo, 8);
      memory.Read(kOutFifo + 8, 8);
      break;
    case 4:  // IPU_TO, normal or chain mode as the control word says
      memory.Write(kToMadr, Address(value), 4);
      memory.Write(kToQwc, static_cast<u32>(value >> 32) & 0xFFFF, 4);
      memory.Write(kToTadr, Address(value >> 16), 4);
      memory.Write(kToChcr, (static_cast<u32>(value >> 48) & ~kStart) | kStart, 4);
      break;
    case 5:
      memory.Write(kFromMadr, kOutput + (static_cast<u32>(value) & 0xFFFF0u), 4);
      memory.Write(kFromQwc, static_cast<u32>(value >> 32) & 0xFFFF, 4);
      memory.Write(kFromChcr, kStart | 1, 4);
      break;
    case 6:
      memory.Read(kCmd, 8);
      memory.Read(kTop, 8);
      memory.Read(kBp, 4);
      memory.Read(kCtrl, 4);
      break;
    case 7:
      memory.Write(kToAsr0, Address(value), 4);
      memory.Write(kToAsr1, Address(value >> 32), 4);
      break;
    case 8: {
      std::vector<u8> out;
      zo2zori::IpuDrainToChannel(&out, value & 0xFFFF);
      break;
    }
    default:
      zo2zori::IpuResetState();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (zo2zori::testing::ResetRuntime(), zo2zori::InstallDevices(), true);
  (void)once;
  zo2zori::testing::ResetAreas({"ipu"});
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  std::memset(memory.ram.data() + kWindow, 0, 0x00300000);
  std::memcpy(memory.ram.data() + kWindow, data, size < 0x100000 ? size : 0x100000);
  try {
    for (size_t at = 0; at + 9 <= size && data[at] != 0xFF; at += 9) {
      u64 value;
      std::memcpy(&value, data + at + 1, 8);
      Operate(data[at], value);
    }
  } catch (const zo2zori::MemoryFault&) {
  } catch (const zo2zori::Unimplemented&) {
  }
  // Whatever the commands left for the channels.
  memory.Read(kCtrl, 4);
  return 0;
}
