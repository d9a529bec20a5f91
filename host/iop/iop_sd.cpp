// The host sound library (libsd): its operations on the sound state's SPU2 model and transfer
// bookkeeping, the batch interpreter, the IOP export handlers and the sound-library log.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/base/format.h"
#include "host/iop/iop_sound.h"
#include "host/kernel/timers.h"
#include "zo2zori/errors.h"

namespace zo2zori::iop {
namespace {

// The log: the file ZO2ZORI_SD_LOG names, opened once on first use and never closed.
struct SdLog {
  // Null means logging is off, whether no path was given or the open failed; both log macros test
  // it before they format anything.
  std::FILE* file = nullptr;
  bool all = false;  // ZO2ZORI_SD_LOG_ALL: the reads too
};

// The lambda runs only for the first call, so the environment is read once and later changes to it
// have no effect. ZO2ZORI_SD_LOG_ALL counts only when a log path is given too.
const SdLog& Log() {
  static const SdLog log = [] {
    SdLog l;
    const char* path = std::getenv("ZO2ZORI_SD_LOG");
    if (path != nullptr && *path != '\0') {
      l.file = std::fopen(path, "w");
      if (l.file == nullptr) std::fprintf(stderr, "[sound] cannot write the sound-library log %s\n", path);
      l.all = std::getenv("ZO2ZORI_SD_LOG_ALL") != nullptr;
    }
    return l;
  }();
  return log;
}

// Needs an open file, which the two macros check before they call it. The clock's nanoseconds are
// divided by 1000, so each line starts with microseconds.
void Line(const std::string& text) {
  std::fprintf(Log().file, "%llu %s\n", static_cast<unsigned long long>(ClockNs() / 1000), text.c_str());
}

// The do-while makes the macro one statement, usable in an unbraced if. The arguments are
// evaluated only when the log is open, so the hash in SdVoiceTrans costs nothing otherwise.
#define SD_LOG(...)                                 \
  do {                                              \
    if (Log().file != nullptr) Line(Format(__VA_ARGS__)); \
  } while (0)
#define SD_LOG_READ(...)                                          \
  do {                                                            \
    if (Log().file != nullptr && Log().all) Line(Format(__VA_ARGS__)); \
  } while (0)

Spu2& Model() { return TheSound().spu2; }

// The IOP buffer of a transfer when it lies wholly in IOP RAM; null otherwise.
u8* IopBuffer(u32 address, u32 size) {
  Vm& vm = TheVm();
  // The size is compared with the room left after the address's offset in the 2 MB of RAM, since
  // address + size could wrap. At offset 0x1FFFF0 there is room for 0x10 bytes: size 0x10 passes
  // and 0x11 gives null.
  if (size == 0 || !Vm::ByteInRam(address) || size > 0x200000u - (address & 0x1FFFFFu)) return nullptr;
  return vm.ram != nullptr ? vm.At(address) : nullptr;
}

// The 32-bit FNV-1a hash, which lets log lines be compared for equal data without holding the data
// itself.
u32 Fnv1a(const u8* data, u32 size) {
  u32 hash = 2166136261u;
  for (u32 i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// Export 12 and batch function 20: the IRQ switch for entries 4 and 5, else an attribute bit.
u32 CoreAttrRead(u32 entry) {
  // Bit 0 of the entry picks the core and the bits above it, with bit 0 cleared, are the shift.
  // Entry 3 reads bit 2 of core 1's attributes.
  const Spu2::Core& c = Model().core[entry & 1];
  if ((entry & 0xFFFE) == 4) return c.irq_enable;
  return (c.attr >> (entry & 0x1E)) & 1;
}

// Clears the transfer's busy flag and the model's input together. The address and size in the
// block record stay, so SdBlockTransStatus can still form an address, now from the record's own
// half because input_data is null.
void StopBlock(u32 core) {
  Sound& s = TheSound();
  s.block[core].busy = 0;
  Spu2::Core& c = s.spu2.core[core];
  c.input_data = nullptr;
  c.input_size = 0;
  c.input_pos = 0;
  c.input_frames = 0;
  c.input_hash[0] = c.input_hash[1] = 0;
}

Outcome Return(Context& ctx, u32 value) {
  ctx.gpr[2] = value;
  return Outcome::Done;
}

}  // namespace

// ---- the library ----

void SdInit() {
  Spu2& spu2 = Model();
  for (u32 c = 0; c < 2; ++c) {
    // The switch number goes in the high byte and the core in bit 0, so the entries run from
    // 0x1800 to 0x1B01. The value sets 24 bits, one for each voice.
    for (u32 n = 24; n <= 27; ++n) spu2.SetSwitch((n << 8) | c, 0xFFFFFF);
  }
  SD_LOG("Init");
}

void SdSetParam(u32 entry, u32 value) {
  Model().SetParam(entry & 0xFFFF, value & 0xFFFF);
  SD_LOG("SetParam 0x%04X 0x%04X", entry & 0xFFFF, value & 0xFFFF);
}

u32 SdGetParam(u32 entry) {
  const u32 value = Model().GetParam(entry & 0xFFFF);
  SD_LOG_READ("GetParam 0x%04X 0x%04X", entry & 0xFFFF, value & 0xFFFF);
  return value;
}

// Unlike a parameter, the value is passed on whole: a switch holds a bit for each of 24 voices,
// and a 16-bit mask would lose voices 16 to 23.
void SdSetSwitch(u32 entry, u32 value) {
  Model().SetSwitch(entry & 0xFFFF, value);
  SD_LOG("SetSwitch 0x%04X 0x%06X", entry & 0xFFFF, value);
}

u32 SdGetSwitch(u32 entry) {
  const u32 value = Model().GetSwitch(entry & 0xFFFF);
  SD_LOG_READ("GetSwitch 0x%04X 0x%06X", entry & 0xFFFF, value);
  return value;
}

void SdSetAddr(u32 entry, u32 value) {
  Model().SetAddr(entry & 0xFFFF, value);
  SD_LOG("SetAddr 0x%04X 0x%06X", entry & 0xFFFF, value);
}

void SdSetCoreAttr(u32 entry, u32 value) {
  Model().SetCoreAttr(entry & 0xFFFF, value & 0xFFFF);
  SD_LOG("SetCoreAttr 0x%04X 0x%04X", entry & 0xFFFF, value & 0xFFFF);
}

i32 SdSetEffectAttr(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback) {
  const i32 result = Model().SetEffectAttr(core & 1, mode, depth_left, depth_right, delay, feedback);
  SD_LOG("SetEffectAttr %u 0x%X %d %d %u %u = %d", core & 1, mode, depth_left, depth_right, delay, feedback, result);
  return result;
}

// out must have room for six words. Negative depths keep their two's complement form: -1 is stored
// as 0xFFFFFFFF, which SdGetEffectAttrStub then cuts to the halfword 0xFFFF.
void SdGetEffectAttr(u32 core, u32* out) {
  const Spu2::Core& c = Model().core[core & 1];
  out[0] = core & 1;
  out[1] = c.effect_mode;
  out[2] = static_cast<u32>(c.effect_depth[0]);
  out[3] = static_cast<u32>(c.effect_depth[1]);
  out[4] = c.effect_delay;
  out[5] = c.effect_feedback;
}

// The copy is complete on return. The low two bits of mode choose it: 0 writes to sound memory, 1
// reads from it, and 2 or 3 copy nothing. A buffer not wholly in IOP RAM is skipped without an
// error and logged with hash 0.
u32 SdVoiceTrans(u32 channel, u32 mode, u32 iop_address, u32 spu_address, u32 size) {
  Spu2& spu2 = Model();
  u8* buffer = IopBuffer(iop_address, size);
  if (buffer != nullptr && (mode & 3) == 0) spu2.Write(spu_address, buffer, size);
  if (buffer != nullptr && (mode & 3) == 1) spu2.Read(spu_address, buffer, size);
  // Logged after the copy, so for a read the hash covers the bytes that have just arrived.
  SD_LOG("VoiceTrans %u 0x%X spu=0x%X size=0x%X data=%08X iop=0x%X", channel & 1, mode & 0xFFFF, spu_address, size,
         buffer != nullptr ? Fnv1a(buffer, size) : 0u, iop_address);
  // Bit 3 of mode turns the result into 0; SdVoiceTransStub tests the same bit to decide whether
  // to queue a completion.
  return (mode & 8) ? 0 : size;
}

u32 SdBlockTrans(u32 channel, u32 mode, u32 iop_address, u32 size) {
  SD_LOG("BlockTrans %u 0x%X size=0x%X iop=0x%X", channel & 1, mode, size, iop_address);
  const u32 core = channel & 1;
  Sound& s = TheSound();
  // A stop ends here, before the record is touched, so the address and size of the last transfer
  // survive it.
  if ((mode & 3) == 2) {
    StopBlock(core);
    return 0;
  }
  BlockTransfer& b = s.block[core];
  b.busy = 1;
  // Only mode 0 feeds the model. The address is tested unmasked, so the subtraction cannot wrap;
  // in other cases only the record and its timing are set.
  if ((mode & 3) == 0 && iop_address <= 0x1FFFFF && size <= 0x200000 - iop_address) {
    Vm& vm = TheVm();
    s.spu2.SetInput(core, vm.ram != nullptr ? vm.At(iop_address) : nullptr, size);
  }
  b.iop_addr = iop_address;
  b.size = size;
  b.half = 0;
  // Time for one period at 192000 bytes a second; with bit 0x10 a period is half the buffer. A
  // size of 6144 gives 32000 microseconds, or 16000 with the bit. The cast to u64 comes before the
  // multiplication, which would overflow 32 bits.
  b.period_us = static_cast<u64>((mode & 0x10) ? size / 2 : size) * 1000000 / 192000;
  b.due_us = TheVm().NowUs() + b.period_us;
  return 0;
}

u32 SdBlockTransStatus(u32 channel) {
  const u32 core = channel & 1;
  Sound& s = TheSound();
  const BlockTransfer& b = s.block[core];
  // While the model has input, its read position decides the half; otherwise the half kept in the
  // record does.
  const u32 half = s.spu2.core[core].input_data != nullptr ? s.spu2.InputHalf(core) : b.half;
  const u32 address = (b.iop_addr + half * (b.size / 2)) & 0xFFFFFF;
  SD_LOG_READ("BlockTransStatus %u half=%u iop=0x%X", core, half, address);
  // The half goes above the 24-bit address. With a buffer at 0x100000, size 0x2000 and half 1, the
  // address is 0x101000 and the result 0x01101000.
  return half << 24 | address;
}

// The setters answer 0, so a batch with a results array gets a word for them as well. An unknown
// function number throws and ends the batch at that entry.
u32 Batch(u32 function, u32 entry, u32 value) {
  switch (function) {
    case 1: SdSetParam(entry, value); return 0;
    case 2: SdSetSwitch(entry, value); return 0;
    case 3: SdSetAddr(entry, value); return 0;
    case 4: SdSetCoreAttr(entry, value); return 0;
    case 17: return SdGetParam(entry);
    case 18: return SdGetSwitch(entry);
    case 19: return Model().GetAddr(entry & 0xFFFF);
    case 20: return CoreAttrRead(entry);
    default: throw Unimplemented{"IOP: sceSdProcBatch function " + std::to_string(function)};
  }
}

// Fine values are 128ths of a semitone and 4096 is the pitch at the centre note. Twelve semitones
// double it: centre 60 and note 72 give 8192, note 48 gives 2048.
u32 SdNote2Pitch(u32 centre_note, u32 centre_fine, u32 note, i32 fine) {
  const double semitones = (static_cast<double>(note & 0xFFFF) - static_cast<double>(centre_note & 0xFFFF)) +
                           (static_cast<double>(fine) - static_cast<double>(centre_fine & 0xFFFF)) / 128.0;
  const double pitch = 4096.0 * std::pow(2.0, semitones / 12.0);
  // The limit is applied before the cast, because converting a double too large for u32 is
  // undefined. Two octaves up would be 16384 and becomes 16383.
  return pitch >= 16383.0 ? 16383u : static_cast<u32>(pitch);
}

u32 SdPitch2Note(u32 centre_note, u32 pitch) {
  pitch &= 0xFFFF;
  // The logarithm of zero is minus infinity, so pitch 0 is answered before it is taken.
  if (pitch == 0) return 0;
  const double x = static_cast<double>(centre_note & 0xFFFF) + 12.0 * std::log2(static_cast<double>(pitch) / 4096.0);
  // Rounding down, not towards zero, keeps the fraction from going negative below note 0. With
  // centre 60 and pitch 6144, x is about 67.02, so the note is 67, the fine part 2 and the result
  // 0x4302.
  const double n = std::floor(x);
  const u32 fine = static_cast<u32>(static_cast<i32>((x - n) * 128.0)) & 0xFF;
  return static_cast<u32>(static_cast<i32>(n)) << 8 | fine;
}

// ---- the exports ----

Outcome SdQuit(Vm&, Context& ctx) { return Return(ctx, 0); }

Outcome SdInitStub(Vm&, Context& ctx) {
  SdInit();
  return Return(ctx, 0);
}

Outcome SdSetParamStub(Vm&, Context& ctx) {
  SdSetParam(ctx.gpr[4], ctx.gpr[5]);
  return Return(ctx, 0);
}

Outcome SdGetParamStub(Vm&, Context& ctx) { return Return(ctx, SdGetParam(ctx.gpr[4])); }

Outcome SdSetSwitchStub(Vm&, Context& ctx) {
  SdSetSwitch(ctx.gpr[4], ctx.gpr[5]);
  return Return(ctx, 0);
}

Outcome SdGetSwitchStub(Vm&, Context& ctx) { return Return(ctx, SdGetSwitch(ctx.gpr[4])); }

Outcome SdSetAddrStub(Vm&, Context& ctx) {
  SdSetAddr(ctx.gpr[4], ctx.gpr[5]);
  return Return(ctx, 0);
}

Outcome SdGetAddr(Vm&, Context& ctx) { return Return(ctx, Model().GetAddr(ctx.gpr[4] & 0xFFFF)); }

Outcome SdSetCoreAttrStub(Vm&, Context& ctx) {
  SdSetCoreAttr(ctx.gpr[4], ctx.gpr[5]);
  return Return(ctx, 0);
}

Outcome SdGetCoreAttr(Vm&, Context& ctx) { return Return(ctx, CoreAttrRead(ctx.gpr[4])); }

Outcome SdNote2Pitch(Vm&, Context& ctx) {
  // The fine argument is the only signed one: its low 16 bits are sign-extended, so 0xFFFF means
  // -1.
  return Return(ctx, SdNote2Pitch(ctx.gpr[4] & 0xFFFF, ctx.gpr[5] & 0xFFFF, ctx.gpr[6] & 0xFFFF,
                                  static_cast<i16>(static_cast<u16>(ctx.gpr[7]))));
}

Outcome SdPitch2Note(Vm&, Context& ctx) { return Return(ctx, SdPitch2Note(ctx.gpr[4] & 0xFFFF, ctx.gpr[6] & 0xFFFF)); }

Outcome SdProcBatch(Vm& vm, Context& ctx) {
  const u32 batch = ctx.gpr[4], results = ctx.gpr[5], count = ctx.gpr[6];
  for (u32 i = 0; i < count; ++i) {
    // An entry is 8 bytes: function in the low half of the first word, entry in the high half,
    // then the value. A head of 0x18000002 is function 2 on entry 0x1800.
    const u32 head = vm.Read32(batch + 8 * i);
    const u32 value = vm.Read32(batch + 8 * i + 4);
    const u32 result = Batch(head & 0xFFFF, head >> 16, value);
    if (results != 0) vm.Write(results + 4 * i, result);
  }
  return Return(ctx, count);
}

Outcome SdProcBatchEx(Vm& vm, Context& ctx) {
  const u32 batch = ctx.gpr[4], results = ctx.gpr[5], count = ctx.gpr[6], mask = ctx.gpr[7];
  // Counts the calls made and also indexes the results, which are therefore packed without gaps
  // for unset voices. Two entries with three mask bits write six words and return 6.
  u32 run = 0;
  for (u32 i = 0; i < count; ++i) {
    const u32 head = vm.Read32(batch + 8 * i);
    const u32 value = vm.Read32(batch + 8 * i + 4);
    for (u32 v = 0; v < 24; ++v) {
      if ((mask & (1u << v)) == 0) continue;
      // The voice number goes in from bit 1 up, leaving bit 0 for the core: entry 1 with voice 3
      // becomes 7.
      const u32 result = Batch(head & 0xFFFF, (head >> 16) | v << 1, value);
      if (results != 0) vm.Write(results + 4 * run, result);
      ++run;
    }
  }
  return Return(ctx, run);
}

Outcome SdVoiceTransStub(Vm& vm, Context& ctx) {
  const u32 size = Arg(vm, ctx, 4);
  const u32 mode = ctx.gpr[5];
  const u32 result = SdVoiceTrans(ctx.gpr[4], mode, ctx.gpr[6], ctx.gpr[7], size);
  // The completion is only queued here; no callback runs inside this call.
  if ((mode & 8) == 0) TheSound().completions.push_back(ctx.gpr[4] & 1);
  return Return(ctx, result);
}

Outcome SdBlockTransStub(Vm&, Context& ctx) {
  SdBlockTrans(ctx.gpr[4], ctx.gpr[5], ctx.gpr[6], ctx.gpr[7]);
  return Return(ctx, 0);
}

// SdVoiceTrans copies before it returns, so there is never a voice transfer still under way to
// report.
Outcome SdVoiceTransStatus(Vm&, Context& ctx) { return Return(ctx, 1); }

Outcome SdBlockTransStatusStub(Vm&, Context& ctx) { return Return(ctx, SdBlockTransStatus(ctx.gpr[4])); }

// The old callback is read before the slot is overwritten and handed back, so the caller can
// restore it.
Outcome SdSetTransCallback(Vm&, Context& ctx) {
  u32& slot = TheSound().trans_callback[ctx.gpr[4] & 1];
  const u32 previous = slot;
  slot = ctx.gpr[5];
  return Return(ctx, previous);
}

Outcome SdSetIrqCallback(Vm&, Context& ctx) {
  u32& slot = TheSound().irq_callback;
  const u32 previous = slot;
  slot = ctx.gpr[4];
  return Return(ctx, previous);
}

Outcome SdSetEffectAttrStub(Vm& vm, Context& ctx) {
  // The core comes from gpr[4]; the record's first word is not read. The depths at offsets 8 and
  // 10 are signed halfwords, so 0x8000 becomes -32768.
  const u32 record = ctx.gpr[5];
  const u32 mode = vm.Read32(record + 4);
  const i32 left = static_cast<i16>(vm.Read16(record + 8));
  const i32 right = static_cast<i16>(vm.Read16(record + 10));
  const u32 delay = vm.Read32(record + 12);
  const u32 feedback = vm.Read32(record + 16);
  return Return(ctx, static_cast<u32>(SdSetEffectAttr(ctx.gpr[4], mode, left, right, delay, feedback)));
}

Outcome SdGetEffectAttrStub(Vm& vm, Context& ctx) {
  u32 attr[6];
  SdGetEffectAttr(ctx.gpr[4], attr);
  const u32 record = ctx.gpr[5];
  vm.Write(record, attr[0]);
  vm.Write(record + 4, attr[1]);
  vm.Write16(record + 8, static_cast<u16>(attr[2]));
  vm.Write16(record + 10, static_cast<u16>(attr[3]));
  vm.Write(record + 12, attr[4]);
  vm.Write(record + 16, attr[5]);
  return Return(ctx, 0);
}

// Address and argument are replaced together but only the old address is returned. A caller that
// wants the old argument must ask for it before this call.
Outcome SdSetTransIntrHandler(Vm&, Context& ctx) {
  IopHandler& slot = TheSound().trans_intr[ctx.gpr[4] & 1];
  const u32 previous = slot.address;
  slot = {ctx.gpr[5], ctx.gpr[6]};
  return Return(ctx, previous);
}

Outcome SdSetSpu2IntrHandler(Vm&, Context& ctx) {
  IopHandler& slot = TheSound().spu2_intr;
  const u32 previous = slot.address;
  slot = {ctx.gpr[4], ctx.gpr[5]};
  return Return(ctx, previous);
}

Outcome SdGetTransIntrHandlerArgument(Vm&, Context& ctx) {
  return Return(ctx, TheSound().trans_intr[ctx.gpr[4] & 1].argument);
}

Outcome SdGetSpu2IntrHandlerArgument(Vm&, Context& ctx) { return Return(ctx, TheSound().spu2_intr.argument); }

Outcome SdStopTrans(Vm&, Context& ctx) {
  StopBlock(ctx.gpr[4] & 1);
  return Return(ctx, 0);
}

}  // namespace zo2zori::iop
