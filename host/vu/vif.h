// The VIF0/VIF1 command streams: one decoder per unit, without timing. Every VIFcode takes
// effect when it is read: register codes at once, microprograms run to their end inside MSCAL,
// MSCALF and MSCNT, MPG data is compared with micro memory before it is copied, DIRECT data goes
// to the GIF side through the hooks, and UNPACK data is expanded into VU data memory (the
// unpacker, host/vu/vif_unpack.cpp).
//
// VIFcode: bits 0-15 IMMEDIATE, 16-23 NUM, 24-30 CMD, 31 the interrupt request (ignored: no stall,
// no interrupt). A command's data words may arrive over any number of calls.
//
// UNPACK (CMD 0x60-0x7F): format = CMD & 0xF (vn = bits 2-3 components less one, vl = bits 0-1:
// 32, 16, 8 bits or, with vn 3, the 16-bit colour V4-5), bit 28 the mask flag, bit 14 USN (zero-
// rather than sign-extend), bits 0-9 the qword address (plus TOPS on VIF1 with FLG, bit 15).
// Element k goes to:
//   WL = 0        address + k * max(CL, 1), column 0
//   WL > CL       address + k; elements with (k mod WL) >= CL are filled, not read
//   otherwise     address + CL * (k / WL) + (k mod WL)
// with the column min(k mod WL, 3), wrapping inside data memory. A lane of a data element takes
// the data value (MODE 1: plus ROW; MODE 2: ROW accumulates it and the lane takes ROW), V3
// formats keeping w; with the mask flag lane i of column c follows MASK bits 8c+2i: 0 data,
// 1 ROW[i], 2 COL[c], 3 unchanged. A filled element takes ROW, or with the mask flag the codes
// with 0 read as 1.
//
// The bulk paths (Words on whole runs, the fast kinds of UnpackRunFast) give exactly the results
// of feeding word by word; ZO2ZORI_VIF_SCALAR=1 (or "on") sends every UNPACK word through the
// word-by-word path for comparison.
//
// Threads: no lock. VIF0 is fed on the EE thread, VIF1 on the EE thread or the VIF1 worker
// (never both at once); the device layer joins the worker before the EE thread touches VIF1 or
// VU1 state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

struct Vu;

// The data word count of the last UNPACK set up at address 0 without FLG (the VU profile reads
// it as the kind of thing a microprogram is about to draw).
extern u32 g_vu_thing_kind;

struct VifStream {
  // What the pending command's data words are for.
  enum Kind : u32 {
    kNone = 0,
    kDirect = 1,  // DIRECT, DIRECTHL
    kMpg = 2,
    kUnpack = 3,
    kStmask = 4,
    kStrow = 5,
    kStcol = 6,
  };

  // An UNPACK held back to run later with the registers it was set up with. Its words are either
  // still the caller's (caller, during the Words call that brought all of them) or in the side
  // record's words from index on.
  struct Deferred {
    u32 code = 0;
    u32 expected = 0;  // data words the UNPACK takes
    u32 cl = 0, wl = 0, mode = 0, mask = 0;
    u32 row[4] = {};
    u32 col[4] = {};
    u32 tops = 0;
    const u32* caller = nullptr;
    u32 index = 0;
    u32 received = 0;
  };

  // Made on first need: the deferred UNPACKs with their copied words, and the UNPACK traffic
  // since the last microprogram start.
  struct Side {
    std::vector<Deferred> deferred;
    std::vector<u32> words;
    u64 segment_unpacks = 0;
    u64 segment_words = 0;
  };

  // The vector unit the stream drives (VIF0: VU0, VIF1: VU1). Without one MPG data is dropped,
  // UNPACK elements are decoded and counted but not stored, and a start runs nothing.
  Vu* vu = nullptr;
  // Set on the VIF1 stream: double buffering and UNPACK's FLG.
  bool is_vif1 = false;

  // Hooks the VIF1 stream calls (unset ones are skipped): MSKPATH3 with bit 15 of the code,
  // DIRECT data one word at a time, DIRECT runs of words (guest address of the first,
  // 0xFFFFFFFF: none), FLUSHA with "FLUSHA".
  std::function<void(bool masked)> mskpath3_hook;
  std::function<void(u32 word)> direct_word_hook;
  std::function<void(const u32* words, u32 count, u32 source)> direct_block_hook;
  std::function<void(const char* reason)> flusha_hook;

  // Double-buffer and address registers (qword addresses of 10 bits) and DBF (0 or 1).
  u32 top = 0, tops = 0, base = 0, offset = 0, itop = 0, itops = 0, dbf = 0;
  // The UNPACK filling registers.
  u32 mask = 0, mode = 0;
  u32 row[4] = {};
  u32 col[4] = {};

  // The pending command: data words still expected, their kind, the write cycle (STCYCL), the
  // index of the next data word, where MPG data goes (micro byte address) and where MSCNT goes on
  // (the VU's tpc after the last run).
  u32 words_left = 0;
  u32 pending_kind = kNone;
  u32 cl = 0, wl = 0;
  u32 data_index = 0;
  u32 mpg_address = 0;
  u32 next_pc = 0;

  // The current UNPACK: qword address of element 0, format, elements to write and written, the
  // mask and USN flags, and the bytes of an element begun in one data word and continued in the
  // next.
  u32 unpack_address = 0;
  u32 unpack_format = 0;
  u32 unpack_count = 0;
  u32 unpack_written = 0;
  bool unpack_masked = false;
  bool unpack_unsigned = false;
  u8 staging[24] = {};
  u8 staging_count = 0;

  // Codes read, by CMD.
  u64 counts[128] = {};

  // Set while UNPACKs are being deferred, and while the current one is. Nothing in this system
  // defers; the flush points still look.
  bool deferral_on = false;
  bool current_deferred = false;
  std::unique_ptr<Side> side;

  // Whether the current Words call has raised the VU's code generation for changed MPG data
  // since it began or since the last microprogram start.
  bool mpg_raised = false;

  // Takes one word: data of the pending command, or a VIFcode.
  void Word(u32 word);
  // Takes count words, the first from guest address source; the same as Word on each in order,
  // except that DIRECT runs go to direct_block_hook when set and changed MPG data raises the code
  // generation once (again after a microprogram start in between).
  void Words(const u32* words, u32 count, u32 source);
  // A microprogram start at the micro byte address (MSCAL, MSCALF, MSCNT): double buffering,
  // ITOP, then the run to its end.
  void Start(u32 address);
  // The register part of a start, without running anything.
  void AdvanceBuffers();
  // The command summary of the host report ("VIF1 commands:%s").
  std::string Summary() const;

  // ---- the unpacker ----
  // One data word of the current UNPACK.
  void UnpackData(u32 word);
  // A run of data words of the current UNPACK.
  void UnpackRun(const u32* words, u32 count);
  // Decodes one element of the current format from bytes.
  void Element(const u8* bytes, u32 lanes[4]) const;
  // Writes the next element, read from data or (from_data false) filled.
  void WriteElement(const u32 lanes[4], bool from_data);
  // The fast kinds over a byte run from consumed on; advances consumed and the elements written.
  void UnpackRunFast(const u8* bytes, u64 length, u64& consumed);
  // One whole UNPACK with the given registers (the deferred list's replay). The registers come
  // back afterwards, ROW only when mode is not 2.
  void ExecuteUnpack(u32 code, const u32* words, u32 count, u32 cl, u32 wl, u32 mode, u32 mask, const u32 row[4],
                     const u32 col[4], u32 tops);
  // Runs and empties the deferred list when deferral_on is set. An UNPACK in progress goes on
  // afterwards where it was (when it is deferred itself, from its replay).
  void FlushDeferred() {
    if (deferral_on) [[unlikely]] FlushDeferredNow();
  }

 private:
  void Code(u32 code);
  void SetUpUnpack(u32 code);
  void BeginUnpack(u32 code, u32 with_tops);
  void WriteFills();
  void MpgWord(u32 index, u32 word);
  void MpgRun(const u32* words, u32 count);
  void Defer(const u32* words, u32 count, bool callers);
  void KeepCallersWords();
  void FlushDeferredNow();
};

VifStream& Vif0();
VifStream& Vif1();

namespace testing {
// The word-by-word UNPACK path: 1 on, 0 off, -1 as ZO2ZORI_VIF_SCALAR says.
void SetVifScalar(int mode);
}  // namespace testing

}  // namespace zo2zori
