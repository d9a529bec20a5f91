// What the tests of the GS library slice (generated/guest/lifted_019/002810e8.cpp) share: strict
// tables of its rows over code that cannot be taken for a copy, the library's settings record,
// the pixel-size jump tables built from the game's formats, and registers that stay busy for a
// given number of reads without logging each one (for the waits' bounds).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::gslib {

inline constexpr u32 kCodeEnd = 0x00282D00;

// The routines.
inline constexpr u32 kPathReset = 0x00281238, kPageCount = 0x00282B18, kClearSprite = 0x00282BE0;
// Routines of other slices they call.
inline constexpr u32 kVideoMode = 0x00282D20, kGsGetImr = 0x00283440, kGsPutImr = 0x00283460, kVsyncWait = 0x00283590,
                     kVsyncFlagWait = 0x002835C8;

// GsLibState and the game data beside it.
inline constexpr u32 kUploadTable = 0x0043AE70;
inline constexpr u32 kDownloadTable = 0x0043B080;

// Registers.
inline constexpr u32 kCsr = 0x12001000, kBusDir = 0x12001040;
inline constexpr u32 kD1Chcr = 0x10009000, kD2Chcr = 0x1000A000, kMadr = 0x10, kQwc = 0x20, kTadr = 0x30;
inline constexpr u32 kVif1Stat = 0x10003C00, kVif1Fbrst = 0x10003C10, kVif1Err = 0x10003C20, kVif1Fifo = 0x10005000;
inline constexpr u32 kGifCtrl = 0x10003000;  // GIF_STAT is device_fakes.h's kGifStat

// Each word of the slice's code stretch set to its own address, so that a call to an address
// without a row never matches a row's code in the dispatcher's copy search.
inline void LayDistinctCode() {
  for (u32 a = game::kGsReset; a < kCodeEnd; a += 4) GuestMemory().Write(a, a, 4);
}

// Each word of the code of every translated row of the game's table set to its own address:
// for chain tests over the whole table, where a call to a routine of a slice not built yet must
// stop the run rather than run a row whose code happens to match (zero memory matches zero).
inline void LayDistinctCodeOfEveryRow() {
  const FunctionEntry* rows = GameRows();
  for (u64 i = 0; i < GameRowCount(); ++i) {
    if (rows[i].function == nullptr) continue;
    for (u32 a = rows[i].address; a < rows[i].address + rows[i].size; a += 4) GuestMemory().Write(a, a, 4);
  }
}

// The whole game's table, every routine running for real.
inline void UseEveryRow() {
  LayDistinctCodeOfEveryRow();
  UseGameFunctions();
}

// A guest call made by host code that runs as a guest routine: the SDK kit's.
using sdk::GuestCall;

// A strict table of the game's rows at the addresses given.
inline void UseRows(GuestTable& table, std::initializer_list<u32> addresses) {
  LayDistinctCode();
  for (const u32 a : addresses) AddGameRow(table, a);
  table.Register();
}

// The settings record's fields.
struct Settings {
  i16 interlace = 1;
  i16 video = 2;
  u16 field_frame = 1;
  u16 revision = 0;
  u32 handler = 0;
  u32 handler_id = 0;
};
inline void PutSettings(const Settings& s) {
  Put16(game::kGsLibStateRecord + 0, static_cast<u16>(s.interlace));
  Put16(game::kGsLibStateRecord + 2, static_cast<u16>(s.video));
  Put16(game::kGsLibStateRecord + 4, s.field_frame);
  Put16(game::kGsLibStateRecord + 6, s.revision);
  Put32(game::kGsLibStateRecord + 8, s.handler);
  Put32(game::kGsLibStateRecord + 12, s.handler_id);
}

// Pixel sizes of the GS formats below 59, as the library's two tables choose their cases: 32, 24,
// 16, 8 and 4 bits, 0 for a format without a size.
inline u32 PixelBits(u32 psm) {
  switch (psm) {
    case 0: case 48: return 32;
    case 1: case 49: return 24;
    case 2: case 10: case 50: case 58: return 16;
    case 19: case 27: return 8;
    case 20: case 36: case 44: return 4;
    default: return 0;
  }
}

// A jump table of 59 words, one per format, each the case address of its pixel size (or
// no_size for a format without one).
inline void PutSizeTable(u32 table, u32 c32, u32 c24, u32 c16, u32 c8, u32 c4, u32 no_size) {
  for (u32 psm = 0; psm < 59; ++psm) {
    u32 target = no_size;
    switch (PixelBits(psm)) {
      case 32: target = c32; break;
      case 24: target = c24; break;
      case 16: target = c16; break;
      case 8: target = c8; break;
      case 4: target = c4; break;
    }
    Put32(table + 4 * psm, target);
  }
}
// The upload builder's table (0x43ae70) and the download's (0x43b080), from their cases.
inline void PutUploadTable() {
  PutSizeTable(kUploadTable, 0x00281FBC, 0x00281FC8, 0x00281FDC, 0x00281FE8, 0x00281FF4, 0x00281FFC);
}
inline void PutDownloadTable() {
  PutSizeTable(kDownloadTable, 0x00282494, 0x002824CC, 0x0028251C, 0x00282554, 0x00282588, 0x002825D4);
}

// A register word that reads with busy_bits set for its first `busy_reads` reads (all of them
// with kForever) and clear afterwards, counting its reads. Nothing is logged, so a wait can run
// to its bound of 0x1000001 re-reads cheaply. Writes land in register memory and are counted.
class BusyRegister {
 public:
  static constexpr u64 kForever = std::numeric_limits<u64>::max();

  BusyRegister(u32 address, u64 busy_bits, u64 busy_reads) : address_(address), bits_(busy_bits), busy_(busy_reads) {
    Memory& m = GuestMemory();
    m.OnRead(address_, [this](u32, u64 value) {
      const bool busy = reads_ < busy_;
      ++reads_;
      return busy ? value | bits_ : value & ~bits_;
    });
    m.OnWrite(address_, [this](u32, u64) { ++writes_; });
  }
  ~BusyRegister() {
    GuestMemory().OnRead(address_, {});
    GuestMemory().OnWrite(address_, {});
  }
  BusyRegister(const BusyRegister&) = delete;
  BusyRegister& operator=(const BusyRegister&) = delete;

  // Busy again for the next `reads` reads (from the next read on).
  void BusyFor(u64 reads) { busy_ = reads == kForever ? kForever : reads_ + reads; }
  u64 Reads() const { return reads_; }
  u64 Writes() const { return writes_; }

 private:
  u32 address_;
  u64 bits_;
  u64 busy_;
  u64 reads_ = 0;
  u64 writes_ = 0;
};

// The waits' bound: at most this many re-reads in one call.
inline constexpr u64 kPollBound = 0x1000001;

// A 64-bit value as the GS register fields the tests name.
inline constexpr u64 FieldAt(u64 value, u32 shift) { return value << shift; }

}  // namespace zo2zori::testing::gslib
