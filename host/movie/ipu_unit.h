// The IPU model's state, shared by its parts: the registers and channels (ipu.cpp), the command
// engine with its reader (ipu_engine.cpp, ipu_reader.h), block decoding (ipu_bdec.cpp) and colour
// conversion and packing (ipu_csc.cpp). Nothing outside the IPU's files includes it but its tests.
#pragma once

#include <array>
#include <vector>

#include "host/movie/ipu_queue.h"
#include "zo2zori/types.h"

namespace zo2zori::ipu {

// Register words of the IPU and of its two DMA channels.
inline constexpr u32 kCmd = 0x10002000;
inline constexpr u32 kCmdHigh = 0x10002004;
inline constexpr u32 kCtrl = 0x10002010;
inline constexpr u32 kBp = 0x10002020;
inline constexpr u32 kTop = 0x10002030;
inline constexpr u32 kTopHigh = 0x10002034;
inline constexpr u32 kOutFifo = 0x10007000;
inline constexpr u32 kInFifo = 0x10007010;
inline constexpr u32 kFromChcr = 0x1000B000;
inline constexpr u32 kFromMadr = 0x1000B010;
inline constexpr u32 kFromQwc = 0x1000B020;
inline constexpr u32 kToChcr = 0x1000B400;
inline constexpr u32 kToMadr = 0x1000B410;
inline constexpr u32 kToQwc = 0x1000B420;
inline constexpr u32 kToTadr = 0x1000B430;
inline constexpr u32 kToAsr0 = 0x1000B440;
inline constexpr u32 kToAsr1 = 0x1000B450;
inline constexpr u32 kStr = 0x100;

// Bits of IPU_CTRL.
inline constexpr u32 kCbpShift = 8;
inline constexpr u32 kCbpMask = 0x3F00;
inline constexpr u32 kEcd = 1u << 14;
inline constexpr u32 kScd = 1u << 15;
inline constexpr u32 kAs = 1u << 20;
inline constexpr u32 kIvf = 1u << 21;
inline constexpr u32 kQst = 1u << 22;
inline constexpr u32 kMp1 = 1u << 23;
inline constexpr u32 kRst = 1u << 30;
inline constexpr u32 kCtrlWritable = 0x07F30000;  // IDP, AS, IVF, QST, MP1, PCT
inline constexpr u32 kCtrlKept = 0xF80CFFFF;

// Zero-QWC chain tags one Source::Next follows at most before it ends the chain as an END tag
// would; and the quadwords one step may read ahead of the FIFO at most.
inline constexpr u32 kMaxEmptyTags = 1u << 16;
inline constexpr u64 kMaxReadAhead = u64{1} << 16;

// The host bytes of one IPU DMA quadword (tags and data, both channels): bit 31 picks the
// scratchpad (address AND 0x3FF0), otherwise main RAM (address AND 0x1FFFFF0). MapDma gives
// null where that maps nowhere, DmaQuad throws MemoryFault there.
u8* MapDma(u32 address);
u8* DmaQuad(u32 address, bool write);

// One source-direction transfer (IPU_TO), walked without touching the channel registers.
class Source {
 public:
  // The next quadword of the transfer; false when it has none (normal mode with QWC 0, or a
  // chain that is done).
  bool Next(Quad* out);
  // Moves on by up to count quadwords as that many Next calls would, without copying them (for a
  // walk over quadwords read before through a copy of this source, so that each maps); the count
  // not taken.
  u64 Skip(u64 count);
  // Takes up to max (at least 1) quadwords of the current block that lie one after another in one
  // window of the mapping (main RAM or the scratchpad, up to where its mask wraps), as that many
  // Next calls would, and sets *host to the first: their count, 0 when the transfer has none.
  // Tags are followed as Next follows them, and a quadword that maps nowhere throws MemoryFault
  // as Next does.
  u32 Take(u32 max, const u8** host);
  // Take without anything Take might do beyond the current block: up to max quadwords where the
  // current block has some and its next quadword maps, else 0 with nothing changed (no tag read,
  // no fault).
  u32 TakeReady(u32 max, const u8** host);

  u32 madr = 0;
  u32 qwc = 0;  // quadwords left in the current block
  u32 tadr = 0;
  std::array<u32, 2> asr = {};
  u32 asp = 0;     // call depth 0 to 2
  u32 tag_hi = 0;  // bits 16-31 of the last tag
  bool chain = false;
  bool done = true;  // no further tag is to be read
  bool tie = false;
  u32 tag_addr = 0;
  u64 tag = 0;
  bool tag_read = false;

 private:
  // Follows tags while the block is empty; false when the transfer has no more quadwords.
  bool NextBlock();
  // The run of the current block from its next quadword (mapped at `first`) on, up to max.
  u32 TakeRun(const u8* first, u32 max, const u8** host);
};

// The state of a starved command attempt; while it still holds, the attempt is not repeated.
struct Snapshot {
  u64 command_count = 0;
  u32 ctrl = 0;
  u64 bit_buffer_size = 0;
  u64 in_fifo_size = 0;
  u32 bp = 0;
  u32 madr = 0;
  u32 qwc = 0;
  u32 tadr = 0;
  u32 asp = 0;
  bool to_active = false;
  bool done = false;
  bool tag_read = false;
  u32 tag_addr = 0;
  u64 tag = 0;
};

// Thrown by the step's reader when the stream holds too little for the command.
struct NeedData {};

class Ipu {
 public:
  class Reader;

  // IPU_CMD written: starts (or replaces) the command.
  void Command(u32 value);
  // Moves IPU_TO's data into the input FIFO and the FIFO into the bit buffer.
  void Fill() {
    // Nothing to move (the bit buffer holds two quadwords or more or the FIFO none, and IPU_TO is
    // idle or the FIFO holds eight or more): left at once.
    if ((bit_buffer.size() >= 2 || in_fifo.empty()) && (!to_active || in_fifo.size() > 7)) return;
    Refill();
  }
  // Moves the output FIFO into IPU_FROM's destination; whether it moved anything or ended.
  bool Drain();
  // Copies IPU_TO's walk back into its channel registers.
  void SyncToRegisters();
  // Takes up to count quadwords of IPU_TO's walk and drops them, quadwords a step's reader has
  // read through its copy of the walk (its registers as after the last one taken); the count not
  // taken.
  u64 DropFromTo(u64 count);
  // IPU_TO has ended: STR cleared, channel 4's interrupt.
  void EndTo();
  // Empties the queues and drops the command in progress.
  void Reset();
  // One unit of work of the command in progress; false when none could be done (none is tried
  // while the command is done or the output FIFO holds eight quadwords).
  bool Step() { return busy && out_fifo.size() < 8 && Attempt(); }
  // Fill, drain and step until nothing progresses (at most 1,000,000 passes).
  void Pump();
  // The present state, with the tag fields of the given source.
  Snapshot Now(const Source& source) const;

  u32 result = 0;
  u32 ctrl = 0;
  u32 th0 = 0;
  u32 th1 = 0;
  std::array<u8, 64> intra_matrix = {};
  std::array<u8, 64> non_intra_matrix = {};
  std::array<u16, 16> vq_clut = {};
  QuadQueue bit_buffer;
  QuadQueue in_fifo;
  u32 bp = 0;
  QuadQueue out_fifo;
  u32 command = 0;
  bool busy = false;
  u32 mb_count = 0;
  Source to;
  bool to_active = false;
  bool from_active = false;
  std::array<i32, 3> dc_pred = {128, 128, 128};
  u64 command_count = 0;
  bool snapshot_valid = false;
  Snapshot snapshot;

  // Command attempts that got past the early-out (read by the tests and the benchmarks).
  u64 attempts = 0;
  // The reader's read-ahead storage, kept between steps so that a step allocates nothing.
  std::vector<Quad> ahead;

 private:
  void Refill();
  bool DrainToMemory();
  bool Attempt();
  bool SameAsSnapshot() const;
  void Commit(Reader& reader);
  void SetIq(Reader& reader);
  void SetVq(Reader& reader);
  void Fdec(Reader& reader);
  void Vdec(Reader& reader);
  void Bdec(Reader& reader);
  // BDEC for one kind of macroblock (intra or not, MPEG-1 or MPEG-2), so that its coefficient
  // loop tests neither.
  template <bool kIntra, bool kMpeg1>
  void BdecAs(Reader& reader);
  void Csc(Reader& reader);
  void Pack(Reader& reader);
};

// basis[x][u] of BDEC's inverse DCT.
double IdctBasis(u32 x, u32 u);
// BDEC's inverse DCT of one block (coefficients in raster order, `rows` the rows that may hold
// non-zero ones, samples clamped to low..255): its SSE form, or with `wide` its AVX2 form where
// the processor has AVX2 (BdecIdctHasWideForm). Both give the same samples.
void BdecIdct(const i32* coefficients, u32 rows, i32 low, i32* out, bool wide);
bool BdecIdctHasWideForm();
// Whether BDEC uses the AVX2 form where the processor has it (it does by default); the previous
// setting.
bool UseBdecIdctWideLanes(bool on);

// CSC's conversion in its SSE form, or in its AVX2 form where the processor has AVX2 (it does
// by default; both give the same pixels): whether it has it, and the switch (the previous setting).
bool CscHasWideForm();
bool UseCscWideLanes(bool on);

// The one IPU of the process, made on first use.
Ipu& Unit();

}  // namespace zo2zori::ipu
