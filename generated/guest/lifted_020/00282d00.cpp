// The game's platform SDK below its own code (guest 0x282d00-0x289450), translated: the EE kernel
// call entries; the kernel library's C-library glue, cache, interrupt-enable and vertical-blank
// routines, DECI2 calls and TTY channel, its own formatter for kernel prints with its
// double-precision helpers; interrupt-context thread wake-up and data-cache write-back; the SIF
// command layer, the SIF RPC client and EE-side server; the file, IOP heap and module-loading
// clients and the IOP reboot; the DMA controller, VIF0/VIF1 and VU0/VU1 control libraries and
// the VU register records.
//
// How these functions are written:
//  - Frames are opened (sp lowered) wherever a callee or the kernel reads the frame: records built
//    at sp, the ninth argument at sp+0, the sizes as the routines have them.
//  - Every polling or delay loop pass is a yield point. Where the loop's head address is known
//    (the vertical-blank waits, the cache range loops, the VU1 register loops) it is charged
//    there; every other loop head is charged at its routine's entry address.
//  - The two force-break routines jump through a table of their own code addresses in game data
//    and are written step by step (the per-instruction form); the formatter's handler table
//    names handlers by address, and a word that names none is jumped to through the dispatcher.
#include <initializer_list>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- registers and memory ----

i64 Signed(const Context& c, unsigned r) { return static_cast<i64>(c.gpr[r]); }


// The kernel call with the given number, made by translated code (SYSCALL): v1 = number.
void Syscall(Context& c, i32 number) {
  c.gpr[kV1] = S32(static_cast<u32>(number));
  lifted::Syscall(c);
}

// ---- the EE kernel call entries ----

// Keeps the low 32 bits of ra, enters the kernel with v1 = the number (the kernel may run a
// guest routine of the program's own syscall table meanwhile, which changes ra) and returns with
// ra = the kept bits, upper half zero.
template <i32 kNumber>
void KernelCall(Context& c) {
  const u32 ra = Lo(c, kRa);
  Syscall(c, kNumber);
  c.gpr[kRa] = ra;
}

// ---- the SIF layers' fixed memory ----

constexpr u32 kCmdRegisterCount = 32;

constexpr u32 kDStat = 0x1000E010;
constexpr u32 kD5Chcr = 0x1000C000;
constexpr u32 kIntcStat = 0x1000F000;

// The send routines' arguments: a0 command id, a1 packet, a2 packet size, a3 extra-data source,
// t0 extra-data destination, t1 extra-data size.
void SendArgs(Context& c, u32 command, u32 packet, u32 size, u32 source, u32 destination, u64 extra_size) {
  Set(c, kA0, command);
  Set(c, kA1, packet);
  Set(c, kA2, size);
  Set(c, kA3, source);
  Set(c, kT0, destination);
  c.gpr[kT1] = extra_size;
}

// ---- the file client's fixed memory ----

constexpr u32 kSlotInUse = 0x10000000;
constexpr u32 kSlotNoWriteBack = 0x20000000;

// ---- the IOP heap client's fixed memory ----

constexpr u32 kHeapAllocRequest = 0x01D84840;
constexpr u32 kHeapFreeRequest = 0x01D84880;
constexpr u32 kHeapLoadRequest = 0x01D848C0;

// ---- the module loader's fixed memory ----

constexpr i32 kLoadfileBindFailed = -0x10000;
constexpr i32 kLoadfileCallFailed = -0x10001;
constexpr i32 kLoadfileBadWidth = -0x10002;
constexpr i32 kLoadfileNoResult = -0x10003;

// ---- the DMA controller library's registers and data ----

constexpr u32 kDCtrl = 0x1000E000;
constexpr u32 kDPcr = 0x1000E020;
constexpr u32 kDSqwc = 0x1000E030;
constexpr u32 kDRbsr = 0x1000E040;
constexpr u32 kDRbor = 0x1000E050;
constexpr u32 kDStadr = 0x1000E060;
constexpr u32 kChcr = 0x00, kMadr = 0x10, kQwc = 0x20, kTadr = 0x30, kAsr0 = 0x40, kAsr1 = 0x50, kSadr = 0x80;
constexpr u32 kStr = 0x100;
constexpr u32 kDmaModeWord = 0x0042FA78;
constexpr u32 kDmaStallSourceCodes = 0x0042FAB8;
constexpr u32 kDmaStallDrainCodes = 0x0042FAC8;
constexpr u32 kDmaMfifoDrainCodes = 0x0042FAD8;

// Calls printf with a0 = the time-out message (the other argument registers as they are).
void PrintTimeOut(Context& c, u32 site) {
  Set(c, kA0, game::kDmaTimeOutMessage);
  CallFrom(c, site, game::kPrintf);
}

// The channel wait of the DMA library on the CHCR at chcr: over when STR reads clear; otherwise
// a counter from counter_start (the poll limit - 1) counts the polls down, and once it is
// negative every pass prints the time-out message and stops the channel (STR cleared).
void ChannelWait(Context& c, u32 head, u32 print_site, u32 chcr, i32 counter_start) {
  if ((R32(chcr) & kStr) == 0) return;
  u32 counter = static_cast<u32>(counter_start);
  for (;;) {
    lifted::LoopHead(c, head);
    if (static_cast<i32>(counter) < 0) {
      PrintTimeOut(c, print_site);
      const u32 busy = R32(chcr);
      if ((busy & kStr) != 0) W32(chcr, busy & ~kStr);
    }
    const u32 value = R32(chcr);
    --counter;
    if ((value & kStr) == 0) return;
  }
}

// The start routines: the wait (limit 0x1000000), the address step (the register at
// address_register written unless it reads 0xFFFFFFFF; none when 0), QWC, then CHCR =
// (CHCR AND NOT 0x10D) OR start; v0 = the value written.
void StartTransfer(Context& c, u32 entry, u32 address_register, u32 start) {
  const u32 handle = Lo(c, kA0);
  const u32 address = Lo(c, kA1);
  const u32 qwc = address_register == kTadr || address_register == 0 ? 0 : Lo(c, kA2);
  const u64 ra = c.gpr[kRa];
  ChannelWait(c, entry, entry + 8, handle + kChcr, 0xFFFFFF);
  if (address_register != 0 && R32(handle + address_register) != 0xFFFFFFFFu) W32(handle + address_register, address);
  const u32 chcr = R32(handle + kChcr);
  W32(handle + kQwc, qwc);
  const u32 value = (chcr & ~0x10Du) | start;
  W32(handle + kChcr, value);
  Set(c, kV0, value);
  c.gpr[kRa] = ra;
}

}  // namespace

// ==== EE kernel call entries, 16 guest bytes each ====

void F_00282D00(lifted::Context& c) { KernelCall<0>(c); }
void F_00282D10(lifted::Context& c) { KernelCall<1>(c); }
void F_00282D20(lifted::Context& c) { KernelCall<2>(c); }
void F_00282D30(lifted::Context& c) { KernelCall<3>(c); }
void F_00282D40(lifted::Context& c) { KernelCall<4>(c); }
void F_00282D50(lifted::Context& c) { KernelCall<5>(c); }
void F_00282D60(lifted::Context& c) { KernelCall<6>(c); }
void F_00282D70(lifted::Context& c) { KernelCall<7>(c); }
void F_00282D80(lifted::Context& c) { KernelCall<8>(c); }
void F_00282D90(lifted::Context& c) { KernelCall<9>(c); }
void F_00282DA0(lifted::Context& c) { KernelCall<10>(c); }
void F_00282DB0(lifted::Context& c) { KernelCall<11>(c); }
void F_00282DC0(lifted::Context& c) { KernelCall<12>(c); }
void F_00282DD0(lifted::Context& c) { KernelCall<13>(c); }
void F_00282DE0(lifted::Context& c) { KernelCall<14>(c); }
void F_00282DF0(lifted::Context& c) { KernelCall<15>(c); }
void F_00282E00(lifted::Context& c) { KernelCall<16>(c); }
void F_00282E10(lifted::Context& c) { KernelCall<16>(c); }
void F_00282E20(lifted::Context& c) { KernelCall<17>(c); }
void F_00282E30(lifted::Context& c) { KernelCall<18>(c); }
void F_00282E40(lifted::Context& c) { KernelCall<18>(c); }
void F_00282E50(lifted::Context& c) { KernelCall<19>(c); }
void F_00282E60(lifted::Context& c) { KernelCall<20>(c); }
void F_00282E70(lifted::Context& c) { KernelCall<21>(c); }
void F_00282E80(lifted::Context& c) { KernelCall<22>(c); }
void F_00282E90(lifted::Context& c) { KernelCall<23>(c); }
void F_00282EA0(lifted::Context& c) { KernelCall<24>(c); }
void F_00282EB0(lifted::Context& c) { KernelCall<25>(c); }
void F_00282EC0(lifted::Context& c) { KernelCall<-26>(c); }
void F_00282ED0(lifted::Context& c) { KernelCall<-27>(c); }
void F_00282EE0(lifted::Context& c) { KernelCall<-28>(c); }
void F_00282EF0(lifted::Context& c) { KernelCall<-29>(c); }
void F_00282F00(lifted::Context& c) { KernelCall<-30>(c); }
void F_00282F10(lifted::Context& c) { KernelCall<-31>(c); }
void F_00282F20(lifted::Context& c) { KernelCall<32>(c); }
void F_00282F30(lifted::Context& c) { KernelCall<33>(c); }
void F_00282F40(lifted::Context& c) { KernelCall<34>(c); }
void F_00282F50(lifted::Context& c) { KernelCall<35>(c); }
void F_00282F60(lifted::Context& c) { KernelCall<36>(c); }
void F_00282F70(lifted::Context& c) { KernelCall<37>(c); }
void F_00282F80(lifted::Context& c) { KernelCall<-38>(c); }
void F_00282F90(lifted::Context& c) { KernelCall<39>(c); }
void F_00282FA0(lifted::Context& c) { KernelCall<40>(c); }
void F_00282FB0(lifted::Context& c) { KernelCall<41>(c); }
void F_00282FC0(lifted::Context& c) { KernelCall<-42>(c); }
void F_00282FD0(lifted::Context& c) { KernelCall<43>(c); }
void F_00282FE0(lifted::Context& c) { KernelCall<-44>(c); }
void F_00282FF0(lifted::Context& c) { KernelCall<45>(c); }
void F_00283000(lifted::Context& c) { KernelCall<-46>(c); }
void F_00283010(lifted::Context& c) { KernelCall<47>(c); }
void F_00283020(lifted::Context& c) { KernelCall<48>(c); }
void F_00283030(lifted::Context& c) { KernelCall<-49>(c); }
void F_00283040(lifted::Context& c) { KernelCall<50>(c); }
void F_00283050(lifted::Context& c) { KernelCall<51>(c); }
void F_00283060(lifted::Context& c) { KernelCall<-52>(c); }
void F_00283070(lifted::Context& c) { KernelCall<53>(c); }
void F_00283080(lifted::Context& c) { KernelCall<-54>(c); }
void F_00283090(lifted::Context& c) { KernelCall<55>(c); }
void F_002830A0(lifted::Context& c) { KernelCall<-56>(c); }
void F_002830B0(lifted::Context& c) { KernelCall<57>(c); }
void F_002830C0(lifted::Context& c) { KernelCall<-58>(c); }
void F_002830D0(lifted::Context& c) { KernelCall<59>(c); }
void F_002830E0(lifted::Context& c) { KernelCall<60>(c); }
void F_002830F0(lifted::Context& c) { KernelCall<61>(c); }
void F_00283100(lifted::Context& c) { KernelCall<62>(c); }
void F_00283110(lifted::Context& c) { KernelCall<63>(c); }
void F_00283120(lifted::Context& c) { KernelCall<64>(c); }
void F_00283130(lifted::Context& c) { KernelCall<65>(c); }
void F_00283140(lifted::Context& c) { KernelCall<66>(c); }
void F_00283150(lifted::Context& c) { KernelCall<-67>(c); }
void F_00283160(lifted::Context& c) { KernelCall<68>(c); }
void F_00283170(lifted::Context& c) { KernelCall<69>(c); }
void F_00283180(lifted::Context& c) { KernelCall<-70>(c); }
void F_00283190(lifted::Context& c) { KernelCall<71>(c); }
void F_002831A0(lifted::Context& c) { KernelCall<-72>(c); }
void F_002831B0(lifted::Context& c) { KernelCall<73>(c); }
void F_002831C0(lifted::Context& c) { KernelCall<74>(c); }
void F_002831D0(lifted::Context& c) { KernelCall<75>(c); }
void F_002831E0(lifted::Context& c) { KernelCall<76>(c); }
void F_002831F0(lifted::Context& c) { KernelCall<77>(c); }
void F_00283200(lifted::Context& c) { KernelCall<78>(c); }
void F_00283210(lifted::Context& c) { KernelCall<79>(c); }
void F_00283220(lifted::Context& c) { KernelCall<80>(c); }
void F_00283230(lifted::Context& c) { KernelCall<81>(c); }
void F_00283240(lifted::Context& c) { KernelCall<82>(c); }
void F_00283250(lifted::Context& c) { KernelCall<-83>(c); }
void F_00283260(lifted::Context& c) { KernelCall<84>(c); }
void F_00283270(lifted::Context& c) { KernelCall<-85>(c); }
void F_00283280(lifted::Context& c) { KernelCall<86>(c); }
void F_00283290(lifted::Context& c) { KernelCall<87>(c); }
void F_002832A0(lifted::Context& c) { KernelCall<-88>(c); }
void F_002832B0(lifted::Context& c) { KernelCall<89>(c); }
void F_002832C0(lifted::Context& c) { KernelCall<-90>(c); }
void F_002832D0(lifted::Context& c) { KernelCall<91>(c); }
void F_002832E0(lifted::Context& c) { KernelCall<92>(c); }
void F_002832F0(lifted::Context& c) { KernelCall<-92>(c); }
void F_00283300(lifted::Context& c) { KernelCall<93>(c); }
void F_00283310(lifted::Context& c) { KernelCall<-93>(c); }
void F_00283320(lifted::Context& c) { KernelCall<94>(c); }
void F_00283330(lifted::Context& c) { KernelCall<-94>(c); }
void F_00283340(lifted::Context& c) { KernelCall<95>(c); }
void F_00283350(lifted::Context& c) { KernelCall<-95>(c); }
void F_00283360(lifted::Context& c) { KernelCall<96>(c); }
void F_00283370(lifted::Context& c) { KernelCall<97>(c); }
void F_00283380(lifted::Context& c) { KernelCall<98>(c); }
void F_00283390(lifted::Context& c) { KernelCall<99>(c); }
void F_002833A0(lifted::Context& c) { KernelCall<100>(c); }
void F_002833B0(lifted::Context& c) { KernelCall<102>(c); }
void F_002833C0(lifted::Context& c) { KernelCall<-103>(c); }
void F_002833D0(lifted::Context& c) { KernelCall<-104>(c); }
void F_002833E0(lifted::Context& c) { KernelCall<-106>(c); }
void F_002833F0(lifted::Context& c) { KernelCall<107>(c); }
void F_00283400(lifted::Context& c) { KernelCall<108>(c); }
void F_00283410(lifted::Context& c) { KernelCall<109>(c); }
void F_00283420(lifted::Context& c) { KernelCall<110>(c); }
void F_00283430(lifted::Context& c) { KernelCall<111>(c); }
void F_00283440(lifted::Context& c) { KernelCall<112>(c); }
void F_00283450(lifted::Context& c) { KernelCall<-112>(c); }
void F_00283460(lifted::Context& c) { KernelCall<113>(c); }
void F_00283470(lifted::Context& c) { KernelCall<-113>(c); }
void F_00283480(lifted::Context& c) { KernelCall<114>(c); }
void F_00283490(lifted::Context& c) { KernelCall<115>(c); }
void F_002834A0(lifted::Context& c) { KernelCall<116>(c); }
void F_002834B0(lifted::Context& c) { KernelCall<117>(c); }
void F_002834C0(lifted::Context& c) { KernelCall<118>(c); }
void F_002834D0(lifted::Context& c) { KernelCall<-118>(c); }
void F_002834E0(lifted::Context& c) { KernelCall<119>(c); }
void F_002834F0(lifted::Context& c) { KernelCall<-119>(c); }
void F_00283500(lifted::Context& c) { KernelCall<120>(c); }
void F_00283510(lifted::Context& c) { KernelCall<-120>(c); }
void F_00283520(lifted::Context& c) { KernelCall<121>(c); }
void F_00283530(lifted::Context& c) { KernelCall<122>(c); }
void F_00283540(lifted::Context& c) { KernelCall<123>(c); }
void F_00283550(lifted::Context& c) { KernelCall<124>(c); }
void F_00283560(lifted::Context& c) { KernelCall<125>(c); }
void F_00283570(lifted::Context& c) { KernelCall<126>(c); }
void F_00283580(lifted::Context& c) { KernelCall<127>(c); }

// ==== vertical-blank waits, cache range routines and interrupt-enable wrappers ====

// Vertical-blank wait by polling INTC_STAT: clears a pending blank first, so it waits for the
// next one. v0 = 4, v1 = 0x1000F000.
void F_00283590(lifted::Context& c) {
  W32(kIntcStat, 4);
  do {
    lifted::LoopHead(c, 0x002835A0);
  } while ((R32(kIntcStat) & 4) == 0);
  W32(kIntcStat, 4);
  Set(c, kV0, 4);
  Set(c, kV1, kIntcStat);
}

// Vertical-blank wait with a kernel flag: SetVSyncFlag(sp, sp + 8), then waits for the blank
// or a nonzero flag word; v0 = the 64-bit word at sp + 8 of the 32-byte frame.
void F_002835C8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 32);
  Set(c, kA0, Sp(c));
  Set(c, kA1, Sp(c) + 8);
  CallFrom(c, 0x002835C8 + 8, 0x00283490);
  W32(Sp(c), 0);
  W32(kIntcStat, 4);
  for (;;) {
    lifted::LoopHead(c, 0x002835F0);
    if ((R32(kIntcStat) & 4) != 0) break;
    if (R32(Sp(c)) != 0) break;
  }
  W32(kIntcStat, 4);
  c.gpr[kV0] = generated::ReadU64(Sp(c) + 8);
  Set(c, kV1, kIntcStat);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// The cache range loop: 64 passes that touch no guest memory (the runtime keeps no cache
// model); v0 = 0, v1 = 1 when a1 < 0xFC0 (unsigned), else 0. a0 and a1 are left as they came.
void F_00283910(lifted::Context& c) {
  for (int pass = 0; pass < 64; ++pass) lifted::LoopHead(c, 0x00283920);
  c.gpr[kV0] = 0;
  c.gpr[kV1] = c.gpr[kA1] < 0xFC0 ? 1 : 0;
}

// The framed outer cache routine: a2 = a0, a0 and a1 aligned down to 64 bytes, the range loop
// in a 32-byte frame.
void F_002839B8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  c.gpr[kV0] = 0x10000;
  c.gpr[kV1] = 0x10000;
  c.gpr[kA2] = c.gpr[kA0];
  c.gpr[kA0] &= ~u64{63};
  c.gpr[kA1] &= ~u64{63};
  OpenFrame(c, 32);
  CallFrom(c, game::kCacheRange + 8, 0x00283910);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// The direct outer cache routine: continues into the range loop.
void F_00283A30(lifted::Context& c) {
  c.gpr[kV0] = ~u64{63};
  c.gpr[kA0] &= ~u64{63};
  c.gpr[kA1] &= ~u64{63};
  lifted::TailCall(c, 0x00283910);
}

// The range loop's twin, for the other cache operation.
void F_00283A48(lifted::Context& c) {
  for (int pass = 0; pass < 64; ++pass) lifted::LoopHead(c, 0x00283A58);
  c.gpr[kV0] = 0;
  c.gpr[kV1] = c.gpr[kA1] < 0xFC0 ? 1 : 0;
}

void F_00283AF0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  c.gpr[kV0] = 0x10000;
  c.gpr[kV1] = 0x10000;
  c.gpr[kA2] = c.gpr[kA0];
  c.gpr[kA0] &= ~u64{63};
  c.gpr[kA1] &= ~u64{63};
  OpenFrame(c, 32);
  CallFrom(c, 0x00283AF0 + 8, 0x00283A48);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

void F_00283B68(lifted::Context& c) {
  c.gpr[kV0] = ~u64{63};
  c.gpr[kA0] &= ~u64{63};
  c.gpr[kA1] &= ~u64{63};
  lifted::TailCall(c, 0x00283A48);
}

namespace {

// The interrupt-enable wrappers and those of calls 24 and 25: v0 = v1 = 0x10000, then the kernel
// call in a 32-byte frame; v0 = its result.
void EnableWrapper(Context& c, u32 entry, u32 kernel_call, bool cut_a0) {
  const u64 ra = c.gpr[kRa];
  c.gpr[kV0] = 0x10000;
  c.gpr[kV1] = 0x10000;
  if (cut_a0) c.gpr[kA0] &= 0xFFFF;
  OpenFrame(c, 32);
  CallFrom(c, entry + 8, kernel_call);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// The wrappers of the interrupt-context calls -26 to -31, in a 16-byte frame.
void InterruptCallWrapper(Context& c, u32 entry, u32 kernel_call, bool cut_a0) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  if (cut_a0) c.gpr[kA0] &= 0xFFFF;
  CallFrom(c, entry + 8, kernel_call);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

}  // namespace

void F_00283B80(lifted::Context& c) { EnableWrapper(c, game::kDisableIntc283B80, 0x00282E70, false); }  // _DisableIntc
void F_00283BE8(lifted::Context& c) { EnableWrapper(c, game::kEnableCause, 0x00282E60, false); }  // _EnableIntc
void F_00283C50(lifted::Context& c) { EnableWrapper(c, game::kDisable, 0x00282E90, false); }  // _DisableDmac
void F_00283CB8(lifted::Context& c) { EnableWrapper(c, game::kEnable, 0x00282E80, false); }  // _EnableDmac
void F_00283D20(lifted::Context& c) { EnableWrapper(c, 0x00283D20, 0x00282EA0, true); }   // 24
void F_00283D90(lifted::Context& c) { EnableWrapper(c, 0x00283D90, 0x00282EB0, false); }  // 25
void F_00283DF8(lifted::Context& c) { InterruptCallWrapper(c, 0x00283DF8, 0x00282EC0, false); }  // -26
void F_00283E18(lifted::Context& c) { InterruptCallWrapper(c, 0x00283E18, 0x00282ED0, false); }  // -27
void F_00283E38(lifted::Context& c) { InterruptCallWrapper(c, 0x00283E38, 0x00282EE0, false); }  // -28
void F_00283E58(lifted::Context& c) { InterruptCallWrapper(c, 0x00283E58, 0x00282EF0, false); }  // -29
void F_00283E78(lifted::Context& c) { InterruptCallWrapper(c, 0x00283E78, 0x00282F00, true); }   // -30
void F_00283E98(lifted::Context& c) { InterruptCallWrapper(c, 0x00283E98, 0x00282F10, false); }  // -31

// ==== SIF RPC client ====

// Start-up: only the first call after load or after a shutdown does anything. Starts the command
// layer, fills SifRpcState and registers the end, bind, call and other-data handlers.
void F_00284DF0(lifted::Context& c) {
  if (R32(game::kRpcStarted) != 0) return;
  const u64 ra = c.gpr[kRa];
  W32(game::kRpcStarted, 1);
  CallFrom(c, game::kRpcStart + 8, 0x00287258);
  // game::kRpcState: SifRpcState
  W32(game::kRpcState + 0, 1);
  W32(game::kRpcState + 4, 0x21D82940);
  W32(game::kRpcState + 8, 32);
  W32(game::kRpcState + 12, 0);
  W32(game::kRpcState + 16, 0);
  W32(game::kRpcState + 20, 0x21D83140);
  W32(game::kRpcState + 24, 32);
  W32(game::kRpcState + 28, 0x21D83940);
  W32(game::kRpcState + 32, 32);
  W32(game::kRpcState + 36, 0);
  struct Registration {
    u32 command;
    u32 handler;
  };
  const Registration handlers[] = {
      {0x80000008, 0x002850E0}, {0x80000009, 0x00285378}, {0x8000000A, 0x00285548}, {0x8000000C, 0x00285190}};
  for (const Registration& r : handlers) {
    Set(c, kA0, r.command);
    Set(c, kA1, r.handler);
    Set(c, kA2, game::kRpcState);
    CallFrom(c, game::kRpcStart + 16, 0x00287528);
  }
  Set(c, kA0, 0x80000002);
  CallFrom(c, game::kRpcStart + 24, 0x00283530);
  if (c.gpr[kV0] == 0) {
    W32(game::kRpcPool + 64 + 12, 1);
    SendArgs(c, 0x80000002, game::kRpcPool + 64, 16, 0, 0, 0);
    CallFrom(c, game::kRpcStart + 32, 0x002876C0);
    do {
      lifted::LoopHead(c, game::kRpcStart);
      Set(c, kA0, 0);
      CallFrom(c, game::kRpcStart + 40, 0x00287210);
    } while (c.gpr[kV0] == 0);
    Set(c, kA0, 0x80000002);
    Set(c, kA1, 1);
    CallFrom(c, game::kRpcStart + 48, 0x00283520);
  }
  c.gpr[kRa] = ra;
}

// Shutdown: stops the command layer and clears the initialised word.
void F_00284F80(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  CallFrom(c, 0x00284F80 + 8, 0x002874D0);
  W32(game::kRpcStarted, 0);
  c.gpr[kRa] = ra;
}

// Takes the lowest free pool packet (a test-and-set with no yield point): allocation word
// (index << 16) | 5, the next request id, its own address; v0 = the packet or 0.
void F_00284FA8(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  const u32 pool = R32(state + 4);
  const i32 count = RS32(state + 8);
  for (i32 i = 0; i < count; ++i) {
    const u32 entry = pool + 64 * static_cast<u32>(i);
    if ((R32(entry + 16) & 1) != 0) continue;
    W32(entry + 16, static_cast<u32>(i) << 16 | 5);
    const u32 old = R32(state);
    const u32 id = old + 1;
    W32(state, id);
    if (old == 0) W32(state, 2);
    W32(entry + 24, id);
    W32(entry + 20, entry);
    Set(c, kV0, entry);
    return;
  }
  c.gpr[kV0] = 0;
}

// Releases a packet: clears bit 0 of its allocation word and its request id.
void F_00285050(lifted::Context& c) {
  const u32 packet = Lo(c, kA0);
  W32(packet + 16, R32(packet + 16) & ~1u);
  W32(packet + 24, 0);
}

// The next answer ring entry; a ring count of 0 is the guest's divide-by-zero trap.
void F_00285070(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  const i32 index = RS32(state + 36);
  const i32 count = RS32(state + 24);
  if (count == 0) lifted::Trap(0x00285070);
  const i32 k = count == -1 ? 0 : index % count;
  W32(state + 36, static_cast<u32>(k + 1));
  Set(c, kV0, R32(state + 20) + 64 * static_cast<u32>(k));
}

// Reply table entry a1, or the next answer ring entry for an index outside the table.
void F_002850A0(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  const i64 index = Signed(c, kA1);
  if (index >= 0 && index < RS32(state + 32)) {
    Set(c, kV0, R32(state + 28) + 64 * static_cast<u32>(index));
    return;
  }
  lifted::TailCall(c, 0x00285070);
}

// The end packet's handler (command 0x80000008, inside the receive interrupt): a call's end
// callback, a bind's server and buffers, then the waiting thread's semaphore, then the packet.
void F_002850E0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 end = Lo(c, kA0);
  u32 client = R32(end + 28);
  const u32 command = R32(end + 32);
  if (command == 0x8000000A) {
    const u32 callback = R32(client + 28);
    if (callback != 0) {
      Set(c, kA0, R32(client + 32));
      CallFrom(c, 0x002850E0 + 8, callback);
    }
  } else if (command == 0x80000009) {
    W32(client + 36, R32(end + 36));
    W32(client + 20, R32(end + 40));
    W32(client + 24, R32(end + 44));
  }
  client = R32(end + 28);
  const i32 semaphore = RS32(client + 8);
  if (semaphore >= 0) {
    Set(c, kA0, static_cast<u32>(semaphore));
    CallFrom(c, 0x002850E0 + 16, 0x00283150);
  }
  Set(c, kA0, R32(client + 0));
  CallFrom(c, 0x002850E0 + 24, 0x00285050);
  W32(client + 0, 0);
  c.gpr[kRa] = ra;
}

// The other side's request for EE data (command 0x8000000C, inside the receive interrupt):
// answered with an end packet that carries the data in front of it.
void F_00285190(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 request = Lo(c, kA0);
  c.gpr[kA0] = c.gpr[kA1];
  CallFrom(c, 0x00285190 + 8, 0x00285070);
  const u32 answer = Lo(c, kV0);
  W32(answer + 20, R32(request + 20));
  W32(answer + 28, R32(request + 28));
  W32(answer + 32, 0x8000000C);
  SendArgs(c, 0x80000008, answer, 64, R32(request + 32), R32(request + 36), S32(R32(request + 40)));
  CallFrom(c, 0x00285190 + 16, 0x00287700);
  c.gpr[kRa] = ra;
}

namespace {

// What bind, call and fetch share once their packet is filled: without waiting (mode bit 0) the
// record's semaphore id is -1 and the packet goes out; otherwise a semaphore (maximum 1, initial
// 0, its parameter record at sp+0 of the caller's frame) is created, the packet goes out and the
// thread waits on it. v0 = 0, -2 (the send was refused) or -3 (no semaphore). A request that
// fails gives its packet back, so the record reads as idle again.
void SendAndWait(Context& c, u32 entry, u32 record, u32 packet, u32 command, bool no_wait, u32 extra_source,
                 u32 extra_destination, u64 extra_size, u32 first_site) {
  auto send = [&] {
    SendArgs(c, command, packet, 64, extra_source, extra_destination, extra_size);
    CallFrom(c, entry + first_site + 8, 0x002876C0);
    return c.gpr[kV0] != 0;
  };
  auto give_back = [&] {
    Set(c, kA0, packet);
    CallFrom(c, entry + first_site + 16, 0x00285050);
    W32(record + 0, 0);
  };
  if (no_wait) {
    W32(record + 8, 0xFFFFFFFFu);
    if (send()) {
      c.gpr[kV0] = 0;
    } else {
      give_back();
      Set(c, kV0, static_cast<u32>(-2));
    }
    return;
  }
  W32(Sp(c) + 4, 1);
  W32(Sp(c) + 8, 0);
  Set(c, kA0, Sp(c));
  CallFrom(c, entry + first_site + 24, game::kCreateSema);
  W32(record + 8, Lo(c, kV0));
  if (V0(c) < 0) {
    give_back();
    Set(c, kV0, static_cast<u32>(-3));
    return;
  }
  if (command == 0x8000000A) W32(packet + 48, 1);
  if (!send()) {
    give_back();
    Set(c, kA0, R32(record + 8));
    CallFrom(c, entry + first_site + 32, game::kDeleteSema);
    Set(c, kV0, static_cast<u32>(-2));
    return;
  }
  Set(c, kA0, R32(record + 8));
  CallFrom(c, entry + first_site + 40, game::kWaitSema);
  Set(c, kA0, R32(record + 8));
  CallFrom(c, entry + first_site + 48, game::kDeleteSema);
  c.gpr[kV0] = 0;
}

// Takes a pool packet of SifRpcState; 0 when every entry is in use.
u32 TakePacket(Context& c, u32 entry) {
  Set(c, kA0, game::kRpcState);
  CallFrom(c, entry + 8, 0x00284FA8);
  return Lo(c, kV0);
}

}  // namespace

// Fetches data from IOP memory (command 0x8000000C): a0 record, a1 IOP source, a2 EE
// destination, a3 size, t0 mode. 0, -1 (no packet), -2, -3.
void F_002851F0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  const u32 source = Lo(c, kA1);
  const u32 destination = Lo(c, kA2);
  const u32 size = Lo(c, kA3);
  const bool no_wait = (c.gpr[kT0] & 1) != 0;
  OpenFrame(c, 144);
  const u32 packet = TakePacket(c, 0x002851F0);
  if (packet == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
  } else {
    W32(record + 0, packet);
    W32(record + 4, R32(packet + 24));
    W32(packet + 32, source);
    W32(packet + 36, destination);
    W32(packet + 40, size);
    W32(packet + 20, packet);
    W32(packet + 28, record);
    SendAndWait(c, 0x002851F0, record, packet, 0x8000000C, no_wait, 0, 0, 0, 8);
  }
  CloseFrame(c, 144);
  c.gpr[kRa] = ra;
}

// Bind: a0 client, a1 server id, a2 mode. The client's command and server words are cleared
// first; the bind has ended when the server word (+36) is nonzero. 0, -1, -2, -3.
void F_00285428(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 client = Lo(c, kA0);
  const u32 server_id = Lo(c, kA1);
  const bool no_wait = (c.gpr[kA2] & 1) != 0;
  W32(client + 16, 0);
  W32(client + 36, 0);
  OpenFrame(c, 112);
  const u32 packet = TakePacket(c, game::kRpcBind);
  if (packet == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
  } else {
    W32(client + 0, packet);
    W32(client + 4, R32(packet + 24));
    W32(packet + 32, server_id);
    W32(packet + 20, packet);
    W32(packet + 28, client);
    SendAndWait(c, game::kRpcBind, client, packet, 0x80000009, no_wait, 0, 0, 0, 8);
  }
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

// Call: a0 client, a1 function, a2 mode, a3 send buffer, t0 send size, t1 receive buffer, t2
// receive size, t3 end callback, the ninth argument (caller's sp+0) the callback's argument.
// The send data travels in front of the packet to the server's buffer (client +20). 0, -1, -2, -3.
void F_002855D8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 client = Lo(c, kA0);
  const u32 function = Lo(c, kA1);
  const u64 mode = c.gpr[kA2];
  const u64 send = c.gpr[kA3];
  const u64 send_size = c.gpr[kT0];
  const u64 receive = c.gpr[kT1];
  const u64 receive_size = c.gpr[kT2];
  const u32 callback = Lo(c, kT3);
  const u32 callback_argument = R32(Sp(c));
  OpenFrame(c, 192);
  const u32 packet = TakePacket(c, game::kRpcCall);
  if (packet == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    CloseFrame(c, 192);
    c.gpr[kRa] = ra;
    return;
  }
  W32(client + 32, callback_argument);
  W32(client + 0, packet);
  W32(client + 4, R32(packet + 24));
  W32(client + 28, callback);
  W32(packet + 32, function);
  W32(packet + 36, static_cast<u32>(send_size));
  W32(packet + 40, static_cast<u32>(receive));
  W32(packet + 44, static_cast<u32>(receive_size));
  W32(packet + 20, packet);
  W32(packet + 28, client);
  W32(packet + 52, R32(client + 36));
  if ((mode & 2) == 0) {
    if (static_cast<i64>(send_size) > 0) {
      c.gpr[kA0] = send;
      c.gpr[kA1] = send_size;
      CallFrom(c, game::kRpcCall + 16, game::kWriteBack);
    }
    if (static_cast<i64>(receive_size) > 0 && receive != send) {
      c.gpr[kA0] = receive;
      c.gpr[kA1] = receive_size;
      CallFrom(c, game::kRpcCall + 24, game::kWriteBack);
    }
  }
  const bool no_wait = (mode & 1) != 0;
  if (no_wait) W32(packet + 48, callback != 0 ? 1 : 0);
  SendAndWait(c, game::kRpcCall, client, packet, 0x8000000A, no_wait, static_cast<u32>(send), R32(client + 20),
              send_size, 24);
  CloseFrame(c, 192);
  c.gpr[kRa] = ra;
}

// Status: 1 while the record's request is in flight (its packet still holds the record's
// request id and is in use), else 0.
void F_00285790(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 packet = R32(record);
  const bool busy =
      packet != 0 && RS32(packet + 24) == RS32(record + 4) && (R32(packet + 16) & 1) != 0;
  c.gpr[kV0] = busy ? 1 : 0;
}

// ==== file I/O client (server 0x80000001) ====

// Claims the lowest free slot (flags word 0x10000000); v0 = its address or 0.
void F_00285C50(lifted::Context& c) {
  for (u32 n = 0; n < 16; ++n) {
    lifted::LoopHead(c, 0x00285C50);
    const u32 slot = game::kFileSlots + 16 * n;
    if (R32(slot + 4) == 0) {
      W32(slot + 4, kSlotInUse);
      Set(c, kV0, slot);
      return;
    }
  }
  c.gpr[kV0] = 0;
}

// The slot of descriptor a0, or 0 when a0 (unsigned) is above 15.
void F_00285CC0(lifted::Context& c) {
  const u64 descriptor = c.gpr[kA0];
  c.gpr[kV0] = descriptor > 15 ? 0 : S32(game::kFileSlots + 16 * static_cast<u32>(descriptor));
}

// Bind: starts the RPC layer, binds server 0x80000001 until its server word is set, frees every
// slot. 0, or -1 when the bind call failed.
void F_00285CE8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  Set(c, kA0, 0);
  CallFrom(c, 0x00285CE8 + 8, game::kRpcStart);
  for (;;) {
    Set(c, kA0, game::kFileClient);
    Set(c, kA1, 0x80000001);
    Set(c, kA2, 0);
    CallFrom(c, 0x00285CE8 + 16, game::kRpcBind);
    if (Signed(c, kV0) < 0) {
      Set(c, kV0, 0xFFFFFFFFu);
      c.gpr[kRa] = ra;
      return;
    }
    if (R32(game::kFileClient + 36) != 0) break;
    DelayLoop(c, 0x00285CE8);
  }
  for (u32 n = 0; n < 16; ++n) W32(game::kFileSlots + 16 * n + 4, 0);
  Set(c, kA0, game::kFileSideBuffer);
  Set(c, kA1, 64);
  CallFrom(c, 0x00285CE8 + 24, game::kWriteBack);
  W32(game::kFileBound, 1);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// Reset: the next open binds again.
void F_00285DD0(lifted::Context& c) {
  W32(game::kFileBound, 0);
  c.gpr[kV0] = 0;
}

namespace {

constexpr u32 kFileFrame = 32;

// One call of the file server with the shared request and reply word, no end callback unless
// given; the frame holding the ninth argument is opened and closed around it. v0 = the call's.
void FileCall(Context& c, u32 site, u32 function, u32 mode, u32 send_size, u32 callback, u32 callback_argument) {
  OpenFrame(c, kFileFrame);
  W32(Sp(c), callback_argument);
  RpcCallArgs(c, game::kFileClient, function, mode, game::kFileRequest, send_size, game::kFileReply, 4, callback);
  CallFrom(c, site, game::kRpcCall);
  CloseFrame(c, kFileFrame);
}

// The descriptor checks of close, lseek, read, write and poll: the slot through 0x285CC0; -1 when
// the client is not bound, -9 for no slot or a free one. 0 with v0 set when the routine ends.
u32 FileSlot(Context& c, u32 entry) {
  CallFrom(c, entry + 8, 0x00285CC0);
  const u32 slot = Lo(c, kV0);
  if (R32(game::kFileBound) == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    return 0;
  }
  if (slot == 0 || R32(slot + 4) == 0) {
    Set(c, kV0, static_cast<u32>(-9));
    return 0;
  }
  return slot;
}

// The no-wait bit of a slot's flags: the top bit of the byte at slot + 5.
u32 NoWait(u32 slot) { return R8(slot + 5) >> 7; }

// After a call: -1 when it failed, 0 on a no-wait descriptor, else the reply word.
void FileAnswer(Context& c, u32 mode) {
  if (V0(c) < 0) {
    Set(c, kV0, 0xFFFFFFFFu);
  } else if (mode != 0) {
    c.gpr[kV0] = 0;
  } else {
    Set(c, kV0, R32(game::kFileReply));
  }
}

}  // namespace

// Open: a0 path, a1 flags. Binds first when not bound, claims a slot, sends the flags without
// their top four bits and the path (at most 1023 characters). The descriptor, -19 (no slot), -1
// (the call failed) or the server's negative answer.
void F_00285DE0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 path = Lo(c, kA0);
  const u32 flags = Lo(c, kA1);
  if (R32(game::kFileBound) == 0) {
    CallFrom(c, game::kFileOpen + 8, 0x00285CE8);
  }
  CallFrom(c, game::kFileOpen + 16, 0x00285C50);
  const u32 slot = Lo(c, kV0);
  if (slot == 0) {
    Set(c, kV0, static_cast<u32>(-19));
    c.gpr[kRa] = ra;
    return;
  }
  u32 n = 0;
  for (u32 i = 0;; ++i) {
    if (i > 0) lifted::LoopHead(c, game::kFileOpen);
    const u32 byte = R8(path + i);
    W8(game::kFileRequest + 4 + i, byte);
    if (byte == 0) break;
    n = i + 1;
    if (i == 1023) {
      W8(game::kFileRequest + 0x403, 0);
      n = 1023;
      break;
    }
  }
  W32(game::kFileRequest, flags & 0x0FFFFFFF);
  FileCall(c, game::kFileOpen + 24, 0, 0, n + 5, 0, 0);
  if (V0(c) < 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    c.gpr[kRa] = ra;
    return;
  }
  const i32 answer = RS32(game::kFileReply | 0x20000000);
  if (answer < 0) {
    W32(slot + 4, 0);
    Set(c, kV0, static_cast<u32>(answer));
  } else {
    W32(slot + 0, static_cast<u32>(answer));
    W32(slot + 4, R32(slot + 4) | flags);
    Set(c, kV0, (slot - game::kFileSlots) / 16);
  }
  c.gpr[kRa] = ra;
}

// Close: a0 descriptor. The server's answer (the slot freed once the call went out), -1, -9.
void F_00285F38(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 slot = FileSlot(c, game::kFileClose);
  if (slot != 0) {
    W32(game::kFileRequest, R32(slot));
    FileCall(c, game::kFileClose + 16, 1, 0, 4, 0, 0);
    if (V0(c) < 0) {
      Set(c, kV0, 0xFFFFFFFFu);
    } else {
      W32(slot + 4, 0);
      Set(c, kV0, R32(game::kFileReply));
    }
  }
  c.gpr[kRa] = ra;
}

// Lseek: a0 descriptor, a1 offset, a2 whence (passed through).
void F_00285FF0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 offset = Lo(c, kA1);
  const u32 whence = Lo(c, kA2);
  const u32 slot = FileSlot(c, game::kFileSeek);
  if (slot != 0) {
    W32(game::kFileRequest + 0, R32(slot));
    W32(game::kFileRequest + 4, offset);
    W32(game::kFileRequest + 8, whence);
    const u32 mode = NoWait(slot);
    FileCall(c, game::kFileSeek + 16, 4, mode, 12, 0, 0);
    FileAnswer(c, mode);
  }
  c.gpr[kRa] = ra;
}

// The read call's end callback (inside the receive interrupt): copies the head and tail bytes
// that a server may leave in the side buffer (each count at most 64), reading it through its
// uncached alias.
void F_002860D0(lifted::Context& c) {
  const u32 side = Lo(c, kA0) | 0x20000000;
  for (u32 part = 0; part < 2; ++part) {
    const u32 count_at = side + 4 * part;
    const u32 bytes = side + 0x10 + 0x40 * part;
    const u32 destination_at = side + 8 + 4 * part;
    for (i32 i = 0; i < RS32(count_at) && i < 64; ++i) {
      lifted::LoopHead(c, 0x002860D0);
      W8(R32(destination_at) + static_cast<u32>(i), R8(bytes + static_cast<u32>(i)));
    }
  }
}

// Read: a0 descriptor, a1 destination, a2 count. Finishes through the end callback 0x2860d0.
void F_00286160(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 destination = Lo(c, kA1);
  const u64 count = c.gpr[kA2];
  const u32 slot = FileSlot(c, game::kFileServerRead);
  if (slot != 0) {
    W32(game::kFileRequest + 0, R32(slot));
    W32(game::kFileRequest + 4, destination);
    W32(game::kFileRequest + 8, static_cast<u32>(count));
    W32(game::kFileRequest + 12, game::kFileSideBuffer);
    const u32 mode = NoWait(slot);
    if ((R32(slot + 4) & kSlotNoWriteBack) == 0) {
      Set(c, kA0, destination);
      c.gpr[kA1] = count;
      CallFrom(c, game::kFileServerRead + 16, game::kWriteBack);
    }
    Set(c, kA0, game::kFileSideBuffer);
    Set(c, kA1, 0x90);
    CallFrom(c, game::kFileServerRead + 24, game::kWriteBack);
    Set(c, kA0, game::kFileRequest);
    Set(c, kA1, 0x10);
    CallFrom(c, game::kFileServerRead + 32, game::kWriteBack);
    FileCall(c, game::kFileServerRead + 40, 2, mode, 16, 0x002860D0, game::kFileSideBuffer);
    FileAnswer(c, mode);
  }
  c.gpr[kRa] = ra;
}

// Write: a0 descriptor, a1 source, a2 count. The bytes before the source's first 16-byte
// boundary travel inside the request.
void F_00286290(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 source = Lo(c, kA1);
  const u64 count = c.gpr[kA2];
  const u32 slot = FileSlot(c, game::kFileWrite);
  if (slot != 0) {
    W32(game::kFileRequest + 8, static_cast<u32>(count));
    W32(game::kFileRequest + 0, R32(slot));
    W32(game::kFileRequest + 4, source);
    i64 head = (source & 15) != 0 ? 16 - (source & 15) : 0;
    if (static_cast<i64>(count) < head) head = static_cast<i64>(count);
    if ((R32(slot + 4) & kSlotNoWriteBack) == 0) {
      Set(c, kA0, source);
      c.gpr[kA1] = count;
      CallFrom(c, game::kFileWrite + 16, game::kWriteBack);
    }
    W32(game::kFileRequest + 12, static_cast<u32>(head));
    for (i64 i = 0; i < head; ++i) {
      lifted::LoopHead(c, game::kFileWrite);
      W8(game::kFileRequest + 16 + static_cast<u32>(i), R8((source | 0x20000000) + static_cast<u32>(i)));
    }
    const u32 mode = NoWait(slot);
    FileCall(c, game::kFileWrite + 24, 3, mode, 32, 0, 0);
    FileAnswer(c, mode);
  }
  c.gpr[kRa] = ra;
}

// Poll: a0 descriptor, a1 mode, a2 address of an int32. Mode 1 stores 1 there while a request of
// the client is in flight, else 0, and returns 0; any other mode returns 0 on a no-wait
// descriptor, else the last reply word. It never waits.
void F_00286410(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 mode = c.gpr[kA1];
  const u32 result = Lo(c, kA2);
  const u32 slot = FileSlot(c, 0x00286410);
  if (slot != 0) {
    if (mode == 1) {
      Set(c, kA0, game::kFileClient);
      CallFrom(c, 0x00286410 + 16, game::kRpcStatus);
      W32(result, c.gpr[kV0] != 0 ? 1 : 0);
      c.gpr[kV0] = 0;
    } else if (NoWait(slot) != 0) {
      c.gpr[kV0] = 0;
    } else {
      Set(c, kV0, R32(game::kFileReply));
    }
  }
  c.gpr[kRa] = ra;
}

// ==== IOP heap client (server 0x80000003) ====

namespace {

// One call of the heap server: mode 0, the reply word as receive buffer of 4 bytes, no callback.
void HeapCall(Context& c, u32 site, u32 function, u32 request, u32 send_size) {
  OpenFrame(c, 32);
  W32(Sp(c), 0);
  RpcCallArgs(c, game::kHeapClient, function, 0, request, send_size, game::kHeapReply, 4, 0);
  CallFrom(c, site, game::kRpcCall);
  CloseFrame(c, 32);
}

}  // namespace

// Bind: binds server 0x80000003 until its server word is set, then the state word = 0.
void F_002864A8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  for (;;) {
    Set(c, kA0, game::kHeapClient);
    Set(c, kA1, 0x80000003);
    Set(c, kA2, 0);
    CallFrom(c, 0x002864A8 + 8, game::kRpcBind);
    if (Signed(c, kV0) < 0) {
      Set(c, kV0, 0xFFFFFFFFu);
      c.gpr[kRa] = ra;
      return;
    }
    if (R32(game::kHeapClient + 36) != 0) break;
    DelayLoop(c, 0x002864A8);
  }
  W32(game::kHeapState, 0);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// Allocate: a0 size; the block's IOP address, 0 (refused, failed, or no room).
void F_00286538(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  if (RS32(game::kHeapState) < 0) {
    c.gpr[kV0] = 0;
    return;
  }
  W32(kHeapAllocRequest, Lo(c, kA0));
  HeapCall(c, game::kIopAlloc + 8, 1, kHeapAllocRequest, 4);
  if (V0(c) >= 0) {
    Set(c, kV0, R32(game::kHeapReply));
  } else {
    c.gpr[kV0] = 0;
  }
  c.gpr[kRa] = ra;
}

// Free: a0 IOP address; the server's answer, 0 (refused), -1 (the call failed).
void F_002865A8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  if (RS32(game::kHeapState) < 0) {
    c.gpr[kV0] = 0;
    return;
  }
  W32(kHeapFreeRequest, Lo(c, kA0));
  HeapCall(c, game::kIopFree + 8, 2, kHeapFreeRequest, 4);
  if (V0(c) >= 0) {
    Set(c, kV0, R32(game::kHeapReply));
  } else {
    Set(c, kV0, 0xFFFFFFFFu);
  }
  c.gpr[kRa] = ra;
}

// Load: a0 path (at most 251 characters), a1 IOP address; the server's answer, 0, -1.
void F_00286620(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  if (RS32(game::kHeapState) < 0) {
    c.gpr[kV0] = 0;
    return;
  }
  const u32 path = Lo(c, kA0);
  const u32 address = Lo(c, kA1);
  u32 n = 0;
  for (u32 i = 0;; ++i) {
    if (i > 0) lifted::LoopHead(c, game::kIopLoad);
    const u32 byte = R8(path + i);
    W8(kHeapLoadRequest + 4 + i, byte);
    if (byte == 0) break;
    n = i + 1;
    if (i == 251) {
      W8(kHeapLoadRequest + 0xFF, 0);
      n = 251;
      break;
    }
  }
  W32(kHeapLoadRequest, address);
  W8(kHeapLoadRequest + 0xFF, 0);
  HeapCall(c, game::kIopLoad + 8, 3, kHeapLoadRequest, n + 5);
  if (V0(c) >= 0) {
    Set(c, kV0, R32(game::kHeapReply));
  } else {
    Set(c, kV0, 0xFFFFFFFFu);
  }
  c.gpr[kRa] = ra;
}

// ==== module loading client (server 0x80000006) ====

// Binding on first use: while the bind word is negative, binds until the server word is set,
// then the bind word = 0. 0, or -1 when a bind call failed (the word stays negative).
void F_00286700(lifted::Context& c) {
  if (RS32(game::kLoadfileBind) >= 0) {
    c.gpr[kV0] = 0;
    return;
  }
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 48);
  for (;;) {
    Set(c, kA0, game::kLoadfileClient);
    Set(c, kA1, 0x80000006);
    Set(c, kA2, 0);
    CallFrom(c, 0x00286700 + 8, game::kRpcBind);
    if (Signed(c, kV0) < 0) {
      Set(c, kV0, 0xFFFFFFFFu);
      break;
    }
    if (R32(game::kLoadfileClient + 36) != 0) {
      W32(game::kLoadfileBind, 0);
      c.gpr[kV0] = 0;
      break;
    }
    DelayLoop(c, 0x00286700);
  }
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// The next request binds again.
void F_002867A8(lifted::Context& c) {
  W32(game::kLoadfileBind, 0xFFFFFFFFu);
  c.gpr[kV0] = 0;
}

namespace {

// The loader's call: a0-t3 set, the ninth argument (the word at sp+0 of the routine's frame) 0.
void LoadfileCall(Context& c, u32 site, u32 procedure, u32 send_size, u32 receive_size) {
  W32(Sp(c), 0);
  RpcCallArgs(c, game::kLoadfileClient, procedure, 0, game::kLoadfileBuffer, send_size, game::kLoadfileBuffer,
              receive_size, 0);
  CallFrom(c, site, game::kRpcCall);
}

// The bind at the start of every request; false (v0 = -0x10000) when it failed.
bool LoadfileBound(Context& c, u32 entry) {
  CallFrom(c, entry + 8, 0x00286700);
  if (Signed(c, kV0) < 0) {
    Set(c, kV0, static_cast<u32>(kLoadfileBindFailed));
    return false;
  }
  return true;
}

// A name field at +8 or +260 of the buffer: the C library's bounded copy of 252 bytes, then the
// field's last byte 0.
void LoadfileName(Context& c, u32 site, u32 field, u32 text) {
  Set(c, kA0, field);
  Set(c, kA1, text);
  Set(c, kA2, 252);
  CallFrom(c, site, game::kBoundedCopy);
  W8(field + 251, 0);
}

}  // namespace

// Request with a path and an argument block: a0 path, a1 argument length, a2 block (0 for
// none), a3 procedure. The answer word (the module id or the server's negative code), or
// -0x10000 (bind) / -0x10001 (call). A negative length with a block is taken as 0.
void F_002867C0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 path = Lo(c, kA0);
  const i64 length = Signed(c, kA1);
  const u32 block = Lo(c, kA2);
  const u32 procedure = Lo(c, kA3);
  OpenFrame(c, 96);
  if (LoadfileBound(c, 0x002867C0)) {
    LoadfileName(c, 0x002867C0 + 16, game::kLoadfileBuffer + 8, path);
    if (block == 0) {
      W8(game::kLoadfileBuffer + 260, 0);
      W32(game::kLoadfileBuffer, 0);
    } else {
      const u32 copied = length > 252 ? 252 : length < 0 ? 0 : static_cast<u32>(length);
      Set(c, kA0, game::kLoadfileBuffer + 260);
      Set(c, kA1, block);
      Set(c, kA2, copied);
      CallFrom(c, 0x002867C0 + 24, game::kMemCopy);
      W32(game::kLoadfileBuffer, copied);
    }
    LoadfileCall(c, 0x002867C0 + 32, procedure, 512, 4);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(kLoadfileCallFailed));
    } else {
      Set(c, kV0, R32(game::kLoadfileBuffer));
    }
  }
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

// Loads a module: F_002867C0 with procedure 0.
void F_002869A0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  c.gpr[kA3] = 0;
  CallFrom(c, game::kLoadModule + 8, 0x002867C0);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// Request with two names: a0 first name, a1 second name, a2 result record (two words), a3
// procedure. 0, -0x10000, -0x10001, or -0x10003 when the first answer word is 0.
void F_002869C0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 first = Lo(c, kA0);
  const u32 second = Lo(c, kA1);
  const u32 result = Lo(c, kA2);
  const u32 procedure = Lo(c, kA3);
  OpenFrame(c, 112);
  if (LoadfileBound(c, 0x002869C0)) {
    LoadfileName(c, 0x002869C0 + 16, game::kLoadfileBuffer + 8, first);
    LoadfileName(c, 0x002869C0 + 24, game::kLoadfileBuffer + 260, second);
    LoadfileCall(c, 0x002869C0 + 32, procedure, 512, 16);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(kLoadfileCallFailed));
    } else {
      const u32 word = R32(game::kLoadfileBuffer);
      if (word == 0) {
        Set(c, kV0, static_cast<u32>(kLoadfileNoResult));
      } else {
        W32(result, word);
        W32(result + 4, R32(game::kLoadfileBuffer + 4));
        c.gpr[kV0] = 0;
      }
    }
  }
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

// F_002869C0 with procedure 1.
void F_00286AB0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  Set(c, kA3, 1);
  CallFrom(c, 0x00286AB0 + 8, 0x002869C0);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// F_002869C0 with procedure 1 and the game's fixed second name at 0x43B348.
void F_00286AD0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  c.gpr[kA2] = c.gpr[kA1];
  Set(c, kA1, 0x0043B348);
  Set(c, kA3, 1);
  CallFrom(c, 0x00286AD0 + 8, 0x002869C0);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// Reads one value of IOP memory (procedure 3): a0 IOP address, a1 EE destination, a2 width code
// (0 byte, 1 halfword, 2 word). 0, -0x10000, -0x10001, -0x10002.
void F_00286AF8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 address = Lo(c, kA0);
  const u32 destination = Lo(c, kA1);
  const u64 width = c.gpr[kA2];
  OpenFrame(c, 96);
  if (LoadfileBound(c, 0x00286AF8)) {
    if (width > 2) {
      Set(c, kV0, static_cast<u32>(kLoadfileBadWidth));
    } else {
      W32(game::kLoadfileBuffer + 0, address);
      W32(game::kLoadfileBuffer + 4, static_cast<u32>(width));
      LoadfileCall(c, 0x00286AF8 + 16, 3, 32, 32);
      if (V0(c) < 0) {
        Set(c, kV0, static_cast<u32>(kLoadfileCallFailed));
      } else {
        if (width == 0) W8(destination, R8(game::kLoadfileBuffer));
        if (width == 1) W16(destination, R16(game::kLoadfileBuffer));
        if (width == 2) W32(destination, R32(game::kLoadfileBuffer));
        c.gpr[kV0] = 0;
      }
    }
  }
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

// Writes one value of IOP memory (procedure 2): a0 IOP address, a1 where the value is, a2 width
// code. 0, -0x10000, -0x10001, -0x10002 (the address and width words already written).
void F_00286BE8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 address = Lo(c, kA0);
  const u32 source = Lo(c, kA1);
  const u64 width = c.gpr[kA2];
  OpenFrame(c, 80);
  if (LoadfileBound(c, 0x00286BE8)) {
    W32(game::kLoadfileBuffer + 0, address);
    W32(game::kLoadfileBuffer + 4, static_cast<u32>(width));
    if (width == 0) {
      W8(game::kLoadfileBuffer + 8, R8(source));
    } else if (width == 1) {
      W16(game::kLoadfileBuffer + 8, R16(source));
    } else if (width == 2) {
      W32(game::kLoadfileBuffer + 8, R32(source));
    }
    if (width > 2) {
      Set(c, kV0, static_cast<u32>(kLoadfileBadWidth));
    } else {
      LoadfileCall(c, 0x00286BE8 + 16, 2, 32, 16);
      if (V0(c) < 0) {
        Set(c, kV0, static_cast<u32>(kLoadfileCallFailed));
      } else {
        c.gpr[kV0] = 0;
      }
    }
  }
  CloseFrame(c, 80);
  c.gpr[kRa] = ra;
}

// ==== interrupt-context thread wake-up and DECI2 calls ====

// Wakes thread a0 from an interrupt handler. Another thread than the interrupted one is woken
// with iWakeupThread; the interrupted thread itself is suspended, woken and resumed, then the
// ready queue of its priority rotates until it runs. v0 = the wake-up's result, or a0.
void F_00286F60(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 thread = c.gpr[kA0];
  OpenFrame(c, 96);
  Syscall(c, -47);
  if (c.gpr[kV0] != thread) {
    c.gpr[kA0] = thread;
    CallFrom(c, 0x00286F60 + 8, 0x00283060);
  } else {
    c.gpr[kA0] = thread;
    Set(c, kA1, Sp(c));
    CallFrom(c, 0x00286F60 + 16, 0x00283030);
    const u32 priority = R32(Sp(c) + 24);
    c.gpr[kA0] = thread;
    CallFrom(c, 0x00286F60 + 24, 0x002830A0);
    c.gpr[kA0] = thread;
    CallFrom(c, 0x00286F60 + 32, 0x00283060);
    c.gpr[kA0] = thread;
    CallFrom(c, 0x00286F60 + 40, 0x002830C0);
    Syscall(c, -47);
    while (c.gpr[kV0] != thread) {
      lifted::LoopHead(c, 0x00286F60);
      Set(c, kA0, priority);
      CallFrom(c, 0x00286F60 + 48, game::kRotateThreadReadyQueue);
      Syscall(c, -47);
    }
    c.gpr[kV0] = thread;
  }
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

namespace {

// A DECI2 call: the parameter block's words at sp of a 32-byte frame, then kernel call 124 with
// a0 = code, a1 = the block.
struct Deci2Word {
  u32 offset;
  u32 value;
};
void Deci2Call(Context& c, u32 entry, i32 code, std::initializer_list<Deci2Word> block) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 32);
  for (const Deci2Word& w : block) W32(Sp(c) + w.offset, w.value);
  Set(c, kA0, static_cast<u32>(code));
  Set(c, kA1, Sp(c));
  CallFrom(c, entry + 8, 0x00283550);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

u32 LowByteSigned(u64 v) { return static_cast<u32>(static_cast<i32>(static_cast<i8>(v))); }

}  // namespace

void F_00287000(lifted::Context& c) {
  Deci2Call(c, 0x00287000, 1,
            {{0, Lo(c, kA0) & 0xFFFF}, {4, Lo(c, kA1)}, {8, Lo(c, kA2)}, {12, 0x21D84C68}});
}
void F_00287048(lifted::Context& c) { Deci2Call(c, 0x00287048, 2, {{0, Lo(c, kA0)}}); }
void F_00287070(lifted::Context& c) {
  Deci2Call(c, 0x00287070, 3, {{0, Lo(c, kA0)}, {4, LowByteSigned(c.gpr[kA1])}});
}
void F_002870A0(lifted::Context& c) { Deci2Call(c, 0x002870A0, 4, {{0, Lo(c, kA0)}}); }
void F_002870C8(lifted::Context& c) {
  Deci2Call(c, 0x002870C8, -5, {{0, Lo(c, kA0)}, {4, Lo(c, kA1)}, {8, Lo(c, kA2) & 0xFFFF}});
}
void F_00287100(lifted::Context& c) {
  Deci2Call(c, 0x00287100, -6, {{0, Lo(c, kA0)}, {4, Lo(c, kA1)}, {8, Lo(c, kA2) & 0xFFFF}});
}
void F_00287138(lifted::Context& c) {
  Deci2Call(c, 0x00287138, -7, {{0, Lo(c, kA0)}, {4, LowByteSigned(c.gpr[kA1])}});
}
void F_00287168(lifted::Context& c) { Deci2Call(c, 0x00287168, -8, {{0, Lo(c, kA0)}}); }
void F_00287190(lifted::Context& c) { Deci2Call(c, 0x00287190, -9, {{0, Lo(c, kA0)}}); }
void F_002871B8(lifted::Context& c) { Deci2Call(c, 0x002871B8, 16, {{0, Lo(c, kA0)}}); }

// ==== SIF command layer ====

// System command 1: software register [packet +16] = packet +20 (indexes past the 32 registers
// are dropped).
void F_002871E0(lifted::Context& c) {
  const u32 packet = Lo(c, kA0);
  const u32 registers = R32(Lo(c, kA1) + 28);
  const u32 index = R32(packet + 16);
  const u32 value = R32(packet + 20);
  if (index < kCmdRegisterCount) W32(registers + 4 * index, value);
}

// System command 0: the IOP receive address (word at a1 + 8) = packet +16; v0 = that value.
void F_00287200(lifted::Context& c) {
  const u32 value = R32(Lo(c, kA0) + 16);
  W32(Lo(c, kA1) + 8, value);
  Set(c, kV0, value);
}

// Software register a0.
// game::kCmdRegisters: 32 software registers
void F_00287210(lifted::Context& c) { Set(c, kV0, R32(game::kCmdRegisters + 4 * Lo(c, kA0))); }

// Software register a0 = a1; v0 = a1.
void F_00287228(lifted::Context& c) {
  W32(game::kCmdRegisters + 4 * Lo(c, kA0), Lo(c, kA1));
  c.gpr[kV0] = c.gpr[kA1];
}

// game::kCmdState: SifCmdState
void F_00287248(lifted::Context& c) { Set(c, kV0, game::kCmdState); }

// Initialisation: the state record, the cleared tables, system commands 0 and 1, the channel 5
// handler, and the packet that tells the IOP the receive buffer. No guard of its own.
void F_00287258(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 80);
  W32(game::kCmdState + 0, 0x21D84CC0);
  W32(game::kCmdState + 28, game::kCmdRegisters);
  W32(game::kCmdState + 4, 0x21D84D40);
  W32(game::kCmdState + 16, 32);
  W32(game::kCmdState + 8, 0);
  W32(game::kCmdState + 12, game::kCmdSystemTable);
  W32(game::kCmdState + 20, 0);
  W32(game::kCmdState + 24, 0);
  for (u32 i = 0; i < 32; ++i) {
    W32(game::kCmdSystemTable + 8 * i, 0);
    W32(game::kCmdSystemTable + 8 * i + 4, 0);
  }
  for (u32 i = 32; i-- > 0;) W32(game::kCmdRegisters + 4 * i, 0);
  W32(game::kCmdSystemTable + 0, 0x00287200);
  W32(game::kCmdSystemTable + 8, 0x002871E0);
  W32(game::kCmdSystemTable + 12, game::kCmdState);
  W32(game::kCmdSystemTable + 4, game::kCmdState);
  Set(c, kA0, 0);
  CallFrom(c, 0x00287258 + 8, game::kFlushCache);
  if ((R32(kDStat) & 0x20) != 0) W32(kDStat, 0x20);
  if ((R32(kD5Chcr) & 0x100) == 0) {
    CallFrom(c, 0x00287258 + 16, 0x00283500);
  }
  Set(c, kA0, 5);
  Set(c, kA1, 0x00287740);
  Set(c, kA2, 0);
  CallFrom(c, 0x00287258 + 24, game::kAddDmacHandler);
  W32(game::kCmdHandlerId, Lo(c, kV0));
  Set(c, kA0, 5);
  CallFrom(c, 0x00287258 + 32, game::kEnable);
  Set(c, kA0, 0x80000000);
  CallFrom(c, 0x00287258 + 40, 0x00283530);
  W32(game::kCmdState + 8, Lo(c, kV0));
  u32 command;
  if (c.gpr[kV0] != 0) {
    // game::kCmdReceive: the receive buffer
    W32(game::kCmdInitPacket + 16, game::kCmdReceive);
    command = 0x80000000;
  } else {
    do {
      lifted::LoopHead(c, 0x00287258);
      Set(c, kA0, 4);
      CallFrom(c, 0x00287258 + 48, 0x00283530);
    } while ((c.gpr[kV0] & 0x20000) == 0);
    Set(c, kA0, 2);
    CallFrom(c, 0x00287258 + 56, 0x00283530);
    const u32 address = Lo(c, kV0);
    W32(game::kCmdState + 8, address);
    Set(c, kA0, 0x80000000);
    Set(c, kA1, address);
    CallFrom(c, 0x00287258 + 64, 0x00283520);
    Set(c, kA0, 0x80000001);
    Set(c, kA1, game::kCmdState);
    CallFrom(c, 0x00287258 + 72, 0x00283520);
    W32(game::kCmdInitPacket + 16, game::kCmdReceive);
    W32(game::kCmdInitPacket + 12, 0);
    command = 0x80000002;
  }
  CloseFrame(c, 80);
  c.gpr[kRa] = ra;
  SendArgs(c, command, game::kCmdInitPacket, 20, 0, 0, 0);
  lifted::TailCall(c, 0x002876C0);
}

// Shutdown: disables the channel 5 interrupt and removes the layer's handler; v0 = the kernel's.
void F_002874D0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  Set(c, kA0, 5);
  CallFrom(c, 0x002874D0 + 8, game::kDisable);
  Set(c, kA0, 5);
  Set(c, kA1, R32(game::kCmdHandlerId));
  CallFrom(c, 0x002874D0 + 16, game::kRemoveDmacHandler);
  c.gpr[kRa] = ra;
}

// Installs a user handler table: a0 table, a1 count; v0 = the previous table.
void F_002874F8(lifted::Context& c) {
  const u32 previous = R32(game::kCmdState + 20);
  W32(game::kCmdState + 24, Lo(c, kA1));
  W32(game::kCmdState + 20, Lo(c, kA0));
  Set(c, kV0, previous);
}

// Installs a system handler table: a0 table, a1 count; v0 = the previous table.
void F_00287510(lifted::Context& c) {
  const u32 previous = R32(game::kCmdState + 12);
  W32(game::kCmdState + 16, Lo(c, kA1));
  W32(game::kCmdState + 12, Lo(c, kA0));
  Set(c, kV0, previous);
}

namespace {

// The handler table entry of command id: the system table for an id with bit 31 set (negative as
// a 64-bit value), else the user table; entry = table + 8 x id in 32 bits. 0 when the entry lies
// past the table's count (the handler is then neither registered nor removed).
u32 HandlerEntry(u64 id) {
  const bool system = static_cast<i64>(id) < 0;
  const u32 table = R32(game::kCmdState + (system ? 12 : 20));
  const i32 count = RS32(game::kCmdState + (system ? 16 : 24));
  const u32 index = static_cast<u32>(id) & 0x1FFFFFFF;
  if (count <= 0 || index >= static_cast<u32>(count)) return 0;
  return table + 8 * static_cast<u32>(id);
}

}  // namespace

// Registers a handler: a0 command id, a1 routine, a2 data word (written first).
void F_00287528(lifted::Context& c) {
  const u32 entry = HandlerEntry(c.gpr[kA0]);
  if (entry == 0) return;
  W32(entry + 4, Lo(c, kA2));
  W32(entry + 0, Lo(c, kA1));
}

// Removes a handler: a0 command id; the data word stays.
void F_00287558(lifted::Context& c) {
  const u32 entry = HandlerEntry(c.gpr[kA0]);
  if (entry == 0) return;
  W32(entry + 0, 0);
}

// The send routine: a0 command id, a1 flags (bit 0: interrupt form -119; bit 2: write the
// extra data back from the data cache), a2 packet, a3 size (16..112), t0 extra-data source, t1
// extra-data destination, t2 extra size. The extra data goes in the same transfer, ahead of the
// packet. v0 = the transfer id, 0 for a size out of range.
void F_00287580(lifted::Context& c) {
  const u64 command = c.gpr[kA0];
  const u64 flags = c.gpr[kA1];
  const u32 packet = Lo(c, kA2);
  const u32 size = Lo(c, kA3);
  const u32 source = Lo(c, kT0);
  const u32 destination = Lo(c, kT1);
  const u64 extra_size = c.gpr[kT2];
  if (size - 16 > 96) {
    c.gpr[kV0] = 0;
    return;
  }
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 144);
  const u32 records = Sp(c);
  u32 record = records;
  u32 count = 1;
  if (static_cast<i64>(extra_size) <= 0) {
    const u32 byte = R8(packet);
    W32(packet + 4, 0);
    W32(packet + 0, byte);
  } else {
    W32(packet + 4, destination);
    W32(records + 0, source);
    W32(records + 4, destination);
    W32(records + 8, static_cast<u32>(extra_size));
    W32(records + 12, 0);
    W32(packet + 0, R8(packet) | static_cast<u32>(extra_size) << 8);
    if ((flags & 4) != 0) {
      Set(c, kA0, source);
      c.gpr[kA1] = extra_size;
      CallFrom(c, 0x00287580 + 8, game::kWriteBack);
    }
    record = records + 16;
    count = 2;
  }
  W32(record + 0, packet);
  W32(record + 4, R32(game::kCmdState + 8));
  W32(packet + 8, static_cast<u32>(command));
  W32(record + 8, size);
  W8(packet, size);
  W32(record + 12, 0x44);
  Set(c, kA0, packet);
  Set(c, kA1, size);
  CallFrom(c, 0x00287580 + 16, game::kWriteBack);
  Set(c, kA0, records);
  Set(c, kA1, count);
  if ((flags & 1) != 0) {
    CallFrom(c, 0x00287580 + 24, 0x002834F0);
  } else {
    CallFrom(c, 0x00287580 + 24, game::kSifSetDma);
  }
  CloseFrame(c, 144);
  c.gpr[kRa] = ra;
}

namespace {

// The two send forms: F_00287580 with the given flags, the arguments moved up by one register.
void SendWithFlags(Context& c, u32 entry, u32 flags) {
  const u64 ra = c.gpr[kRa];
  c.gpr[kT2] = c.gpr[kT1];
  c.gpr[kT1] = c.gpr[kT0];
  c.gpr[kT0] = c.gpr[kA3];
  c.gpr[kA3] = c.gpr[kA2];
  c.gpr[kA2] = c.gpr[kA1];
  Set(c, kA1, flags);
  CallFrom(c, entry + 8, 0x00287580);
  c.gpr[kRa] = ra;
}

}  // namespace

// Sends from thread context (kernel call 119).
void F_002876C0(lifted::Context& c) { SendWithFlags(c, 0x002876C0, 0); }

// Sends from an interrupt handler (kernel call -119).
void F_00287700(lifted::Context& c) { SendWithFlags(c, 0x00287700, 1); }

// The DMA channel 5 interrupt handler: takes the packet out of the receive buffer (freeing the
// buffer first), sets up the receive chain again and calls the handler of the packet's command.
// The copy on the frame holds at most 112 bytes (7 quadwords); a longer packet is cut there.
void F_00287740(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 144);
  const u32 buffer = R32(game::kCmdState + 0);
  const u32 size = R8(buffer);
  if (size != 0) {
    W8(buffer, 0);
    u32 quadwords = ((size - 1) >> 4) + 1;
    if (quadwords > 7) quadwords = 7;
    const u32 from = buffer & ~15u;
    const u32 to = Sp(c) & ~15u;
    for (u32 q = 0; q < quadwords; ++q) {
      generated::Write64(to + 16 * q, generated::ReadU64(from + 16 * q));
      generated::Write64(to + 16 * q + 8, generated::ReadU64(from + 16 * q + 8));
    }
    CallFrom(c, 0x00287740 + 8, 0x00283510);
    const i32 command = RS32(Sp(c) + 8);
    u32 entry = 0;
    if (command < 0) {
      const i32 index = command & 0x7FFFFFFF;
      if (index < RS32(game::kCmdState + 16)) entry = R32(game::kCmdState + 12) + 8 * static_cast<u32>(index);
    } else if (command < RS32(game::kCmdState + 24)) {
      entry = R32(game::kCmdState + 20) + 8 * static_cast<u32>(command);
    }
    if (entry != 0) {
      const u32 routine = R32(entry);
      if (routine != 0) {
        Set(c, kA0, Sp(c));
        Set(c, kA1, R32(entry + 4));
        CallFrom(c, 0x00287740 + 16, routine);
      }
    }
  }
  c.gpr[kV0] = 0;
  CloseFrame(c, 144);
  c.gpr[kRa] = ra;
}

// Writes the data cache back over [a0, a0 + a1): in this system a line write-back changes no
// guest memory, so only the registers change: t9 = -64, t3 = the number of 64-byte lines, t0 =
// the address past the last line, t1 = 0, t2 = -1 when fewer than 8 lines were handled, else 0
// (t2 = a0 + a1 for a length of 0 or less). v0 is not written.
void F_00287860(lifted::Context& c) {
  const u32 start = Lo(c, kA0);
  c.gpr[kT9] = static_cast<u64>(-64);
  Set(c, kT2, start + Lo(c, kA1));
  if (Signed(c, kA1) <= 0) return;
  const u32 first = start & ~63u;
  const u32 lines = ((start + Lo(c, kA1) - 1 - first) & ~63u) / 64 + 1;
  Set(c, kT3, lines);
  Set(c, kT0, first + 64 * lines);
  c.gpr[kT1] = 0;
  c.gpr[kT2] = lines >> 3 == 0 ? ~u64{0} : 0;
}

// ==== DMA controller library ====

// Writes count (low 32 bits of a1) zero bytes upward from a0; v0 = -1.
void F_00287910(lifted::Context& c) {
  const u32 address = Lo(c, kA0);
  const u32 count = Lo(c, kA1);
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, 0x00287910);
    W8(address + i, 0);
  }
  c.gpr[kV0] = ~u64{0};
}

// The handle (register block address) of channel a0, or 0 for a0 (unsigned) of 10 or more.
void F_00287948(lifted::Context& c) {
  const u64 channel = c.gpr[kA0];
  c.gpr[kV0] = channel < 10 ? S32(R32(game::kChannelTable + 4 * static_cast<u32>(channel))) : 0;
}

// Resets the controller: the marked channels' registers but QWC, the status bits outside the SIF
// channels, the settings (all zero), and with a0 = 1 the enable bit. v0 = D_CTRL bit 0 on entry.
void F_00287970(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 enable = c.gpr[kA0];
  const u32 was_enabled = R32(kDCtrl) & 1;
  for (u32 n = 0; n < 10; ++n) {
    lifted::LoopHead(c, 0x00287970);
    if (R32(game::kDmaResetChannels + 4 * n) == 0) continue;
    const u32 h = R32(game::kChannelTable + 4 * n);
    W32(h + kSadr, 0);
    W32(h + kChcr, 0);
    W32(h + kTadr, 0);
    W32(h + kMadr, 0);
    W32(h + kAsr1, 0);
    W32(h + kAsr0, 0);
  }
  W32(kDStat, 0xFF1F);
  W32(kDStat, R32(kDStat) & 0xFF1F0000);
  OpenFrame(c, 80);
  Set(c, kA0, Sp(c));
  Set(c, kA1, 20);
  CallFrom(c, 0x00287970 + 8, 0x00287910);
  Set(c, kA0, Sp(c));
  CallFrom(c, 0x00287970 + 16, 0x00287A60);
  if (enable == 1) W32(kDCtrl, R32(kDCtrl) | 1);
  CloseFrame(c, 80);
  Set(c, kV0, was_enabled);
  c.gpr[kRa] = ra;
}

// Sets DmaModeWord to a0; v0 = its previous value.
void F_00287A50(lifted::Context& c) {
  const u32 previous = R32(kDmaModeWord);
  W32(kDmaModeWord, Lo(c, kA0));
  Set(c, kV0, previous);
}

// Writes the controller settings from the 20-byte record at a0 and keeps a copy of it.
// 0, or -1..-4 for the first field out of range (nothing written then).
void F_00287A60(lifted::Context& c) {
  const u32 settings = Lo(c, kA0);
  u32 control = R32(kDCtrl);
  R32(kDPcr);
  R32(kDSqwc);
  R32(kDRbor);
  R32(kDRbsr);
  const u32 stall_source = R8(settings + 0);
  const u32 stall_drain = R8(settings + 1);
  const u32 mfifo_drain = R8(settings + 2);
  const u32 release = R8(settings + 3);
  i32 fault = 0;
  if (stall_source > 9) {
    fault = -1;
  } else if (stall_drain > 9) {
    fault = -2;
  } else if (mfifo_drain > 9) {
    fault = -3;
  } else if (release > 6) {
    fault = -4;
  }
  if (fault != 0) {
    Set(c, kV0, static_cast<u32>(fault));
    return;
  }
  control = (control & ~0xFCu) | ((R8(kDmaStallSourceCodes + stall_source) << 4) & ~0xCFu) |
            R8(kDmaStallDrainCodes + stall_drain) << 6 | R8(kDmaMfifoDrainCodes + mfifo_drain) << 2;
  if (release != 0) {
    control = (control & ~0x702u) | (release - 1) << 8 | 2;
  } else {
    control &= ~2u;
  }
  W32(kDCtrl, control);
  W32(kDPcr, R16(settings + 4) << 16 | R16(settings + 6));
  W32(kDSqwc, R16(settings + 10) << 16 | R16(settings + 8));
  W32(kDRbor, R32(settings + 12));
  W32(kDRbsr, R32(settings + 16));
  for (u32 half = 0; half < 16; half += 8) {
    u64 v = lifted::LoadDoubleLeft(settings + half + 7, 0);
    v = lifted::LoadDoubleRight(settings + half, v);
    generated::Write64(game::kDmaSettingsCopy + half, v);
  }
  W32(game::kDmaSettingsCopy + 16, R32(settings + 16));
  c.gpr[kV0] = 0;
}

// Copies DmaSettingsCopy to the record at a0 (unaligned 8-byte stores for bytes 0-15); v0 = a0.
void F_00287C38(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  for (u32 half = 0; half < 16; half += 8) {
    const u64 v = generated::ReadU64(game::kDmaSettingsCopy + half);
    lifted::StoreLeft(record + half + 7, v, 8);
    lifted::StoreRight(record + half, v, 8);
  }
  W32(record + 16, R32(game::kDmaSettingsCopy + 16));
  c.gpr[kV0] = c.gpr[kA0];
}

// v0 = D_STADR; a0 other than -1 becomes the new stall address.
void F_00287C70(lifted::Context& c) {
  const u32 previous = R32(kDStadr);
  if (c.gpr[kA0] != ~u64{0}) W32(kDStadr, Lo(c, kA0));
  Set(c, kV0, previous);
}

// Starts a source chain from the tag at a1 (TADR), QWC 0, CHCR 0x105.
void F_00287C98(lifted::Context& c) { StartTransfer(c, game::kChainSend, kTadr, 0x105); }
// Starts a normal transfer from memory: MADR a1, QWC a2, CHCR 0x101.
void F_00287D70(lifted::Context& c) { StartTransfer(c, 0x00287D70, kMadr, 0x101); }
// Starts an interleave transfer from memory: 0x109.
void F_00287E58(lifted::Context& c) { StartTransfer(c, 0x00287E58, kMadr, 0x109); }
// Starts a chain transfer to memory: no address, QWC 0, 0x104.
void F_00287F40(lifted::Context& c) { StartTransfer(c, 0x00287F40, 0, 0x104); }
// Starts a normal transfer to memory: 0x100.
void F_00288008(lifted::Context& c) { StartTransfer(c, 0x00288008, kMadr, 0x100); }
// Starts an interleave transfer to memory: 0x108.
void F_002880F8(lifted::Context& c) { StartTransfer(c, 0x002880F8, kMadr, 0x108); }

// Prints the library's message at 0x43B398 (continues into printf with a1-a3 as they are).
void F_002881E8(lifted::Context& c) {
  Set(c, kA0, 0x0043B398);
  lifted::TailCall(c, game::kPrintf);
}

// Waits for the channel at a0 to stop: a1 = 1 only reads STR (v0 = 1 while busy); otherwise the
// channel wait with the poll limit a2 (0 means 0x1000000); v0 = 0.
void F_002881F8(lifted::Context& c) {
  const u32 handle = Lo(c, kA0);
  if (c.gpr[kA1] == 1) {
    Set(c, kV0, R32(handle + kChcr) >> 8 & 1);
    return;
  }
  const u64 ra = c.gpr[kRa];
  const i32 counter = c.gpr[kA2] != 0 ? static_cast<i32>(Lo(c, kA2) - 1) : 0xFFFFFF;
  ChannelWait(c, 0x002881F8, 0x002881F8 + 8, handle + kChcr, counter);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// Watches the channel at a0 until its MADR (sign-extended) reaches a1 (unsigned): a2 = 1 only
// tells (v0 = 1 while below); otherwise polls with the limit a3 (0 means 0x1000000). Past the
// limit the time-out message is printed and the channel stopped, and the watch ends there (a
// stopped channel's MADR does not move any more). v0 = 0.
void F_002882C0(lifted::Context& c) {
  const u32 handle = Lo(c, kA0);
  const u64 address = c.gpr[kA1];
  auto madr = [&] { return S32(R32(handle + kMadr)); };
  if (c.gpr[kA2] == 1) {
    c.gpr[kV0] = madr() < address ? 1 : 0;
    return;
  }
  const u64 ra = c.gpr[kRa];
  u32 counter = c.gpr[kA3] != 0 ? Lo(c, kA3) - 1 : 0xFFFFFF;
  while (madr() < address) {
    lifted::LoopHead(c, 0x002882C0);
    if (static_cast<i32>(counter) < 0) {
      PrintTimeOut(c, 0x002882C0 + 8);
      const u32 busy = R32(handle + kChcr);
      if ((busy & kStr) != 0) W32(handle + kChcr, busy & ~kStr);
      break;
    }
    --counter;
  }
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// Prints the library's message at 0x43B3C0; v0 = 0.
void F_00288390(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  Set(c, kA0, 0x0043B3C0);
  CallFrom(c, 0x00288390 + 8, game::kPrintf);
  CloseFrame(c, 16);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// Prints the library's message at 0x43B3E8 (continues into printf).
void F_002883B8(lifted::Context& c) {
  Set(c, kA0, 0x0043B3E8);
  lifted::TailCall(c, game::kPrintf);
}

namespace {

// Stops the channel at a0: CHCR written back with STR cleared; v0 = STR before.
void StopChannel(Context& c) {
  const u32 handle = Lo(c, kA0);
  const u32 value = R32(handle + kChcr);
  W32(handle + kChcr, value & ~kStr);
  Set(c, kV0, value >> 8 & 1);
}

}  // namespace

void F_002883C8(lifted::Context& c) { StopChannel(c); }
void F_002883E8(lifted::Context& c) { StopChannel(c); }

// Prints the library's message at 0x43B418; v0 = 0.
void F_00288408(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  Set(c, kA0, 0x0043B418);
  CallFrom(c, 0x00288408 + 8, game::kPrintf);
  CloseFrame(c, 16);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

void F_00288430(lifted::Context& c) { c.gpr[kV0] = 0; }

// ==== C-library system glue ====

namespace {

// A 16-byte SIF DMA transfer record {source, destination, size, attribute}.
void TransferRecord(u32 at, u32 source, u32 destination, u32 size, u32 attribute = 0) {
  W32(at + 0, source);
  W32(at + 4, destination);
  W32(at + 8, size);
  W32(at + 12, attribute);
}

// The write and the read of the C library: s0-s2 and ra kept in a 64-bit-slot frame, s0 =
// 0x430000, s1 = the buffer and s2 = the length during the work; the TTY channel opened on first
// use. v0 = the channel routine's result, or -1.
void TtyTransfer(Context& c, u32 entry, bool accepted, u32 transfer) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 64);
  generated::Write64(Sp(c) + 32, c.gpr[lifted::kS2]);
  generated::Write64(Sp(c) + 16, c.gpr[lifted::kS1]);
  generated::Write64(Sp(c) + 48, ra);
  generated::Write64(Sp(c) + 0, c.gpr[lifted::kS0]);
  Set(c, lifted::kS0, 0x00430000);
  c.gpr[lifted::kS1] = c.gpr[kA1];
  c.gpr[lifted::kS2] = c.gpr[kA2];
  if (!accepted) {
    Set(c, kV0, 0xFFFFFFFFu);
  } else {
    bool open = RS32(game::kTtyOpened) != 0;
    if (!open) {
      CallFrom(c, entry + 8, 0x00284308);
      if (c.gpr[kV0] == 0) {
        Set(c, kV0, 0xFFFFFFFFu);
      } else {
        W32(game::kTtyOpened, 1);
        open = true;
      }
    }
    if (open) {
      c.gpr[kA0] = c.gpr[lifted::kS1];
      c.gpr[kA1] = c.gpr[lifted::kS2];
      CallFrom(c, entry + 16, transfer);
    }
  }
  c.gpr[lifted::kS0] = generated::ReadU64(Sp(c) + 0);
  c.gpr[lifted::kS1] = generated::ReadU64(Sp(c) + 16);
  c.gpr[lifted::kS2] = generated::ReadU64(Sp(c) + 32);
  c.gpr[kRa] = generated::ReadU64(Sp(c) + 48);
  CloseFrame(c, 64);
}

// Sets the C library's error number (the first word of its state record) and answers -1.
void Refuse(Context& c, u32 entry, u32 error) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  // game::kErrorNumber: the routine that gives the C library's state record
  CallFrom(c, entry + 8, game::kErrorNumber);
  W32(Lo(c, kV0), error);
  CloseFrame(c, 16);
  Set(c, kV0, 0xFFFFFFFFu);
  c.gpr[kRa] = ra;
}

}  // namespace

// Write: descriptors 1 and 2 (low 32 bits) through the TTY channel; -1 for any other.
void F_00283620(lifted::Context& c) {
  const u32 descriptor = Lo(c, kA0);
  TtyTransfer(c, 0x00283620, descriptor == 1 || descriptor == 2, 0x002840E0);
}

// Read: descriptor 0 (the whole register) through the TTY channel; -1 for any other.
void F_002836A0(lifted::Context& c) { TtyTransfer(c, 0x002836A0, c.gpr[kA0] == 0, 0x00284230); }

void F_00283718(lifted::Context& c) { Refuse(c, 0x00283718, 5); }
void F_00283740(lifted::Context& c) { Set(c, kV0, 0xFFFFFFFFu); }
void F_00283748(lifted::Context& c) { Set(c, kV0, 0xFFFFFFFFu); }
void F_00283750(lifted::Context& c) { Set(c, kV0, 0xFFFFFFFFu); }

// Heap break: a0 = increment; the old break, or -1 with error number 12 when the new break would
// pass the heap end (EndOfHeap), compared unsigned.
void F_00283758(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 moved = S32(static_cast<u32>(RS32(game::kBreak)) + Lo(c, kA0));
  OpenFrame(c, 64);
  CallFrom(c, 0x00283758 + 8, 0x00283100);
  const u64 end = c.gpr[kV0];
  if (end < moved) {
    CallFrom(c, 0x00283758 + 16, game::kErrorNumber);
    W32(Lo(c, kV0), 12);
    Set(c, kV0, 0xFFFFFFFFu);
  } else {
    const u32 old = R32(game::kBreak);
    W32(game::kBreak, static_cast<u32>(moved));
    Set(c, kV0, old);
  }
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Terminal query: every descriptor is a terminal.
void F_00283800(lifted::Context& c) { c.gpr[kV0] = 1; }

// File status: +72 = 0 (64 bits), then the mode +4 = 0x2000 (character device); v0 = 0.
void F_00283808(lifted::Context& c) {
  const u32 record = Lo(c, kA1);
  generated::Write64(record + 72, 0);
  W32(record + 4, 0x2000);
  c.gpr[kV0] = 0;
}

void F_00283820(lifted::Context& c) { c.gpr[kV0] = 1; }

// a0 = 1 ends the run with status a1 (kernel call 4); otherwise v0 = 0.
void F_00283828(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  generated::Write64(Sp(c), ra);
  if (c.gpr[kA0] == 1) {
    c.gpr[kA0] = c.gpr[kA1];
    CallFrom(c, 0x00283828 + 8, game::kExit);
  }
  c.gpr[kV0] = 0;
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

void F_00283850(lifted::Context& c) { Refuse(c, 0x00283850, 5); }
void F_00283878(lifted::Context& c) { Refuse(c, 0x00283878, 5); }

// Prints the low 32 bits of a0 as eight lower-case hexadecimal digits through kernel call 117.
void F_002838A0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 value = Lo(c, kA0);
  OpenFrame(c, 32);
  for (u32 k = 0; k < 8; ++k) {
    const u32 digit = value >> (28 - 4 * k) & 15;
    W8(Sp(c) + k, digit < 10 ? 0x30 + digit : 0x57 + digit);
  }
  W8(Sp(c) + 8, 0);
  Set(c, kA0, Sp(c));
  Set(c, kA1, Sp(c) + 8);
  Set(c, kA2, 0xFFFFFFFFu);
  CallFrom(c, 0x002838A0 + 8, 0x002834B0);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Fills three words: +8 = 0, +0 = 0x200000, +4 = 0; v0 = 0x200000.
void F_002838F8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  W32(record + 8, 0);
  W32(record + 0, 0x200000);
  W32(record + 4, 0);
  c.gpr[kV0] = 0x200000;
}

// ==== DECI2 TTY channel ====

namespace {

constexpr u32 kTtyRingData = 0x01D82510;
constexpr u32 kTtySend = 0x21D82640;     // the send packet, through the alias
constexpr u32 kTtyReceive = 0x21D82780;  // the receive packet, through the alias
constexpr u32 kTtyReceiveSize = 320;
constexpr u32 kPrintBuffer = 0x01D828C0;
constexpr u32 kPrintCount = 0x0042FA38;

// A ring step: position at +12 (byte in) or +8 (byte out), the count up or down by one.
void RingStep(Context& c, u32 position_at, i32 step) {
  const u32 ring = Lo(c, kA0);
  const u32 position = R32(ring + position_at);
  const u32 size = R32(ring);
  const u32 count = R32(ring + 4) + static_cast<u32>(step);
  W32(ring + 4, count);
  W32(ring + position_at, position + 1);
  u32 result = count;
  if (position == ring + 16 + size - 1) {
    W32(ring + position_at, ring + 16);
    result = ring + 16;
  }
  Set(c, kV0, result);
  Set(c, kV1, ring + 16 + size);
}

// One of the handler's messages: the format at format, a1 = value, through 0x284d38.
void TtyMessage(Context& c, u32 site, u32 format, u32 value) {
  Set(c, kA0, format);
  Set(c, kA1, value);
  CallFrom(c, site, 0x00284D38);
}

}  // namespace

// Ring set-up: a0 = the data size; v0 = the ring 0x1D82500.
void F_00283EB8(lifted::Context& c) {
  W32(game::kTtyRing + 0, Lo(c, kA0));
  W32(game::kTtyRing + 8, kTtyRingData);
  W32(game::kTtyRing + 4, 0);
  W32(game::kTtyRing + 12, kTtyRingData);
  Set(c, kV0, game::kTtyRing);
}

// Counts one byte into the ring (the write position moves).
void F_00283EE0(lifted::Context& c) { RingStep(c, 12, 1); }

// Counts one byte out of the ring (the read position moves).
void F_00283F20(lifted::Context& c) { RingStep(c, 8, -1); }

// The channel's event handler: a0 event, a1 parameter, a2 the channel record. Received pieces
// are taken into the receive packet (never past its 320 bytes), a whole packet moves into the
// ring, the kernel's send requests take the next piece, and the end of a send frees the channel.
void F_00283F60(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const i64 event = Signed(c, kA0);
  const u32 parameter = Lo(c, kA1);
  const u32 record = Lo(c, kA2);
  OpenFrame(c, 64);
  if ((event == 1 || event == 2) && c.gpr[kA1] != 0) {
    const u32 received = R32(record + 8);
    u32 length = parameter & 0xFFFF;
    if (received + parameter > kTtyReceiveSize) {
      TtyMessage(c, 0x00283F60 + 8, 0x0043B170, parameter);
      // Only what still fits the receive packet is taken.
      const u32 room = received < kTtyReceiveSize ? kTtyReceiveSize - received : 0;
      if (length > room) length = room;
    }
    if (length != 0) {
      Set(c, kA0, R32(record));
      Set(c, kA1, R32(record + 20) + received);
      Set(c, kA2, length);
      CallFrom(c, 0x00283F60 + 16, 0x002870C8);
      if (V0(c) < 0) {
        TtyMessage(c, 0x00283F60 + 24, 0x0043B198, Lo(c, kV0));
      } else {
        W32(record + 8, R32(record + 8) + Lo(c, kV0));
      }
    }
  } else if (event == 1 || event == 2) {
    const u32 packet = R32(record + 20);
    const u32 ring = R32(record + 24);
    for (u32 i = 12; i < R16(packet) && i < kTtyReceiveSize; ++i) {
      W8(R32(ring + 12), R8(packet + i));
      Set(c, kA0, ring);
      CallFrom(c, 0x00283F60 + 32, 0x00283EE0);
    }
    W32(record + 8, 0);
  } else if (event == 3) {
    Set(c, kA0, R32(record));
    Set(c, kA1, R32(record + 16));
    Set(c, kA2, R32(record + 4) & 0xFFFF);
    CallFrom(c, 0x00283F60 + 40, 0x00287100);
    if (V0(c) < 0) {
      TtyMessage(c, 0x00283F60 + 48, 0x0043B1B0, Lo(c, kV0));
      W32(record + 12, 0);
    } else {
      const u32 sent = Lo(c, kV0);
      W32(record + 16, R32(record + 16) + sent);
      W32(record + 4, R32(record + 4) - sent);
    }
  } else if (event == 4) {
    if (R32(record + 4) != 0) TtyMessage(c, 0x00283F60 + 56, 0x0043B1C8, R32(record + 4));
    W32(record + 12, 0);
  }
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Write: a0 text, a1 length. Packs at most 256 bytes (a line feed as CR LF) into one TTY packet,
// asks the kernel to send it and waits until the handler has ended the transfer. v0 = the bytes
// taken from the text, or -1 (the channel busy, or the send refused).
void F_002840E0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 text = Lo(c, kA0);
  const u64 length = c.gpr[kA1];
  if (R32(game::kTtyRecord + 12) != 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  W32(game::kTtyRecord + 12, 1);
  W32(game::kTtyRecord + 16, kTtySend);
  u32 taken = 0;
  u32 packed = 0;
  u32 out = kTtySend + 12;
  while (packed < 256) {
    if (taken == length) break;
    const u32 byte = R8(text + taken);
    if (byte == 0x0A) {
      W8(out++, 0x0D);
      if (++packed > 255) break;
    }
    W8(out++, byte);
    ++packed;
    ++taken;
  }
  W32(game::kTtyRecord + 4, packed + 12);
  W16(kTtySend, packed + 12);
  OpenFrame(c, 64);
  Set(c, kA0, R32(game::kTtyRecord));
  Set(c, kA1, R8(kTtySend + 7));
  CallFrom(c, 0x002840E0 + 8, 0x00287070);
  if (V0(c) < 0) {
    W32(game::kTtyRecord + 12, 0);
    Set(c, kV0, 0xFFFFFFFFu);
  } else {
    while (R32(game::kTtyRecord + 12) != 0) {
      lifted::LoopHead(c, 0x002840E0);
      Set(c, kA0, R32(game::kTtyRecord));
      CallFrom(c, 0x002840E0 + 16, 0x002870A0);
    }
    Set(c, kV0, taken);
  }
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Read: a0 buffer, a1 length. Takes bytes from the ring, waiting for each, up to a line end
// (LF or CR, stored and counted) or a1 bytes; v0 = the bytes stored.
void F_00284230(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 buffer = Lo(c, kA0);
  const i64 length = Signed(c, kA1);
  u32 n = 0;
  if (length >= 1) {
    OpenFrame(c, 128);
    const u32 ring = R32(game::kTtyRecord + 24);
    for (;;) {
      do {
        lifted::LoopHead(c, 0x00284230);
      } while (R32(ring + 4) == 0);
      const u32 byte = R8(R32(ring + 8));
      W8(buffer + n, byte);
      Set(c, kA0, ring);
      CallFrom(c, 0x00284230 + 8, 0x00283F20);
      ++n;
      if (byte == 0x0A || byte == 0x0D || n == length) break;
    }
    CloseFrame(c, 128);
  }
  Set(c, kV0, n);
  c.gpr[kRa] = ra;
}

// Open: a DECI2 socket for the TTY protocol 0x210 with the handler 0x283f60; the record, the
// send packet's header and an empty ring. 1, or 0 when the kernel refuses.
void F_00284308(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 48);
  Set(c, kA0, 0);
  CallFrom(c, 0x00284308 + 8, game::kFlushCache);
  Set(c, kA0, 0x210);
  Set(c, kA1, game::kTtyRecord);
  Set(c, kA2, 0x00283F60);
  CallFrom(c, 0x00284308 + 16, 0x00287000);
  W32(game::kTtyRecord, Lo(c, kV0));
  if (V0(c) < 0) {
    c.gpr[kV0] = 0;
  } else {
    W32(game::kTtyRecord + 12, 0);
    W32(game::kTtyRecord + 4, 0);
    W32(game::kTtyRecord + 8, 0);
    W32(game::kTtyRecord + 20, kTtyReceive);
    W32(game::kTtyRecord + 16, kTtySend);
    W16(kTtySend + 4, 0x210);
    W8(kTtySend + 6, 0x45);
    W8(kTtySend + 7, 0x48);
    W32(kTtySend + 8, 0);
    W16(kTtySend + 2, 0);
    Set(c, kA0, 256);
    CallFrom(c, 0x00284308 + 24, 0x00283EB8);
    W32(game::kTtyRecord + 24, Lo(c, kV0));
    c.gpr[kV0] = 1;
  }
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Serial-port output of one byte: waits for bit 15 of 0x1000F130 to clear, stores the byte at
// 0x1000F180; v0 = a0, v1 = 0x1000F180.
void F_002843C8(lifted::Context& c) {
  do {
    lifted::LoopHead(c, 0x002843C8);
  } while ((R32(0x1000F130) & 0x8000) != 0);
  W8(0x1000F180, Lo(c, kA0));
  c.gpr[kV0] = c.gpr[kA0];
  Set(c, kV1, 0x1000F180);
}

// The kernel print character routine: collects a line in KernelPrintBuffer and hands it to the
// DECI2 print (code 16) at a line feed or when 126 characters wait.
void F_00284400(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 64);
  if (RS32(kPrintCount) >= 126) {
    const u64 character = c.gpr[kA0];
    W32(kPrintCount, 0);
    W8(kPrintBuffer + 127, 0);
    Set(c, kA0, kPrintBuffer);
    CallFrom(c, 0x00284400 + 8, 0x002871B8);
    c.gpr[kA0] = character;
  }
  const u32 count = R32(kPrintCount);
  if (c.gpr[kA0] != 0x0A) {
    W8(kPrintBuffer + count, Lo(c, kA0));
    W32(kPrintCount, count + 1);
    CloseFrame(c, 64);
    c.gpr[kRa] = ra;
    return;
  }
  W32(kPrintCount, 0);
  W8(kPrintBuffer + count, 0x0A);
  W8(kPrintBuffer + count + 1, 0);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
  Set(c, kA0, kPrintBuffer);
  lifted::TailCall(c, 0x002871B8);
}

// Serial-port output with a line feed sent as CR LF.
void F_002844B0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 character = c.gpr[kA0];
  if (character == 0x0A) {
    OpenFrame(c, 16);
    Set(c, kA0, 0x0D);
    CallFrom(c, 0x002844B0 + 8, 0x002843C8);
    CloseFrame(c, 16);
    c.gpr[kRa] = ra;
    c.gpr[kA0] = character;
  }
  lifted::TailCall(c, 0x002843C8);
}

// ==== kernel formatter double-precision routines ====

namespace {

constexpr u64 kDoubleOne = 0x3FF0000000000000ull;
constexpr u64 kDoubleTen = 0x4024000000000000ull;
// More passes than any finite double needs to reach [0.1, 1) by tens (about 330 either way): an
// infinity or a not-a-number value ends its scaling there instead of never.
constexpr int kScalingPasses = 400;

// A soft-double routine: v0 = routine(a0, a1).
u64 SoftDouble(Context& c, u32 site, u32 routine, u64 a, u64 b) {
  c.gpr[kA0] = a;
  c.gpr[kA1] = b;
  CallFrom(c, site, routine);
  return c.gpr[kV0];
}

}  // namespace

// Double to rounded integer: a0 = the double's bits; magnitude rounded up only from three
// quarters on, 0 below 0.5, 9999 from 2^65 on; v0 = the low 32 bits sign-extended.
void F_002844E8(lifted::Context& c) {
  const u64 bits = c.gpr[kA0];
  const u32 exponent = static_cast<u32>(bits >> 52) & 0x7FF;
  const u64 mantissa = (bits & 0xFFFFFFFFFFFFFull) | 0x10000000000000ull;
  u64 r;
  if (exponent < 1022) {
    r = 0;
  } else if (exponent > 1087) {
    r = 9999;
  } else if (exponent <= 1074) {
    const u64 t = mantissa >> (1073 - exponent);
    r = (t >> 2) + ((t & 3) == 3 ? 1 : 0);
  } else {
    r = mantissa << (exponent - 1075);
  }
  Set(c, kV0, static_cast<u32>(r));
  c.gpr[kV1] = 0x10000000000000ull;
}

// Signed 64-bit integer to double (bits below the 52 fraction bits are cut).
void F_00284578(lifted::Context& c) {
  const u64 value = c.gpr[kA0];
  if (value == 0) {
    c.gpr[kV0] = 0;
    return;
  }
  OpenFrame(c, 16);
  const bool negative = static_cast<i64>(value) < 0;
  const u64 magnitude = negative ? 0 - value : value;
  u32 k = 0;
  for (u64 m = magnitude; m != 1; m >>= 1) {
    lifted::LoopHead(c, 0x00284578);
    ++k;
  }
  const u64 below = magnitude ^ u64{1} << k;
  const u64 fraction = k <= 52 ? below << (52 - k) : below >> (k - 52);
  c.gpr[kV0] = (negative ? u64{1} << 63 : 0) | static_cast<u64>(1023 + k) << 52 | fraction;
  CloseFrame(c, 16);
}

// Prints a nonzero double (a0): a minus sign through PrintSink for a negative value, the value
// scaled by tens into the range the game's constants set, its digits value (the scaled value
// times the factor, rounded by 0x2844e8) with the format at 0x43B1E0, and the decimal exponent
// with the format at 0x43B1E8 or 0x43B1F0.
void F_00284640(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 112);
  u64 x = c.gpr[kA0];
  if (static_cast<i64>(SoftDouble(c, 0x00284640 + 8, game::kCompare, x, 0)) < 0) {
    x = SoftDouble(c, 0x00284640 + 16, game::kDoubleSub, 0, x);
    Set(c, kA0, 0x2D);
    CallFrom(c, 0x00284640 + 24, R32(game::kPrintSink));
  }
  i32 exponent = 0;
  u64 factor;
  if (static_cast<i64>(SoftDouble(c, 0x00284640 + 32, game::kCompare, x, generated::ReadU64(0x0043B1F8))) < 0) {
    for (int pass = 0; pass < kScalingPasses; ++pass) {
      lifted::LoopHead(c, 0x00284640);
      if (static_cast<i64>(SoftDouble(c, 0x00284640 + 40, game::kCompare, x, generated::ReadU64(0x0043B208))) >= 0) {
        break;
      }
      x = SoftDouble(c, 0x00284640 + 48, game::kDoubleMul, x, kDoubleTen);
      --exponent;
    }
    factor = generated::ReadU64(0x0043B200);
  } else {
    for (int pass = 0; pass < kScalingPasses; ++pass) {
      lifted::LoopHead(c, 0x00284640);
      if (static_cast<i64>(SoftDouble(c, 0x00284640 + 56, game::kCompare, x, kDoubleOne)) < 0) break;
      x = SoftDouble(c, 0x00284640 + 64, game::kDiv, x, kDoubleTen);
      ++exponent;
    }
    factor = generated::ReadU64(0x0043B210);
  }
  c.gpr[kA0] = SoftDouble(c, 0x00284640 + 72, game::kDoubleMul, x, factor);
  CallFrom(c, 0x00284640 + 80, 0x002844E8);
  c.gpr[kA1] = c.gpr[kV0];
  Set(c, kA0, 0x0043B1E0);
  CallFrom(c, 0x00284640 + 88, 0x00284D38);
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
  Set(c, kA0, exponent < 0 ? 0x0043B1F0 : 0x0043B1E8);
  Set(c, kA1, static_cast<u32>(exponent));
  lifted::TailCall(c, 0x00284D38);
}

// ==== kernel formatter and debug print ====

namespace {

constexpr u32 kFormatHandlerTable = 0x0043B220;

// The engine's working state, mirrored into its s registers at every call out, as the guest
// keeps it: s3 format position, s2 next slot, s0 output position, s1 value.
struct Engine {
  Context& c;
  u32 frame;
  u32 format;
  u32 slot;
  u32 output = 0;
  u64 value = 0;

  void Mirror() {
    Set(c, lifted::kS3, format);
    Set(c, lifted::kS2, slot);
    Set(c, lifted::kS0, output);
    c.gpr[lifted::kS1] = value;
  }
  // One character to the routine PrintSink names now, as a signed byte.
  void Send(u32 site, u32 character) {
    Mirror();
    c.gpr[kA0] = static_cast<u64>(static_cast<i64>(static_cast<i8>(character)));
    CallFrom(c, site, R32(game::kPrintSink));
  }
  // The next 8-byte slot, as the conversion reads it.
  u32 NextSlot() {
    const u32 at = slot;
    slot += 8;
    return at;
  }
};

}  // namespace

// The kernel's formatter: a0 format, a1 the first 8-byte argument slot. Sends every output
// character through PrintSink; the conversion selected by each character after '%' is the
// handler that FormatHandlerTable (game data, 73 words for '0' to 'x') names. v0 = 0.
void F_002847E0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 saved[5] = {c.gpr[lifted::kS0], c.gpr[lifted::kS1], c.gpr[lifted::kS2], c.gpr[lifted::kS3],
                        c.gpr[lifted::kS4]};
  OpenFrame(c, 128);
  const u32 sp = Sp(c);
  for (u32 k = 0; k < 5; ++k) generated::Write64(sp + 32 + 16 * k, saved[k]);
  generated::Write64(sp + 112, ra);
  Engine e{c, sp, Lo(c, kA0), Lo(c, kA1)};
  for (;;) {
    u32 ch = R8(e.format);
    if (ch == 0) break;
    u32 length_code = 0;
    u32 field_start = 0;
    Set(c, kA3, 0);
    Set(c, lifted::kS4, 0);
    if (ch != 0x25) {
      e.Send(0x002847E0 + 8, ch);
      ++e.format;
      continue;
    }
    bool ended = false;
    for (;;) {  // the character after '%', a width or a length code
      ++e.format;
      ch = R8(e.format);
      if (ch == 0) {
        ended = true;
        break;
      }
      const i32 index = static_cast<i8>(ch - 0x30);
      if (index < 0 || index >= 73) break;
      const u32 handler = R32(kFormatHandlerTable + 4 * static_cast<u32>(index));
      if (handler == 0x00284858) {  // zero-filled width
        const u32 d1 = R8(e.format + 1);
        if (d1 < 0x30 || d1 > 0x39) continue;
        u32 width;
        const u32 d2 = R8(e.format + 2);
        if (d2 >= 0x30 && d2 <= 0x39) {
          width = 10 * (d1 - 0x30) + (d2 - 0x30);
          if (width >= 32) width = 31;
          e.format += 2;
        } else {
          width = d1 - 0x30;
          e.format += 1;
        }
        if (width == 0) continue;
        field_start = sp + 31 - width;
        Set(c, lifted::kS4, field_start);
        for (u32 a = field_start; a <= sp + 30; ++a) W8(a, 0x30);
        continue;
      }
      if (handler == 0x002848E4 || handler == 0x002848EC) {  // length 'l' or 'h'
        length_code = handler == 0x002848E4 ? 0x6C : 0x68;
        Set(c, kA3, length_code);
        continue;
      }
      if (handler == 0x002848F4 || handler == 0x002849A0 || handler == 0x00284A58 || handler == 0x00284B38) {
        const u32 at = e.NextSlot();
        const bool is_signed = handler == 0x00284A58;
        u64 v;
        if (length_code == 0x6C) {
          v = generated::ReadU64(at);
        } else if (length_code == 0x68) {
          v = is_signed ? generated::ReadS16(at) : generated::ReadU16(at);
        } else {
          v = is_signed ? generated::ReadS32(at) : generated::ReadU32(at);
        }
        e.output = sp + 31;
        W8(sp + 31, 0);
        if (v == 0) {
          W8(sp + 30, 0x30);
          e.output = sp + 30;
        } else {
          if (is_signed && static_cast<i64>(v) < 0) {
            e.value = v;
            e.Send(0x002847E0 + 16, 0x2D);
            v = 0 - v;
          }
          while (v != 0) {
            --e.output;
            e.value = v;
            if (handler == 0x002848F4) {
              W8(e.output, 0x30 + static_cast<u32>(v & 7));
              v >>= 3;
            } else if (handler == 0x002849A0) {
              const u32 d = static_cast<u32>(v & 15);
              W8(e.output, d < 10 ? 0x30 + d : d + 0x57);
              v >>= 4;
            } else {
              e.Mirror();
              c.gpr[kA0] = v;
              c.gpr[kA1] = 10;
              CallFrom(c, 0x002847E0 + 24, game::kRemU64);
              W8(e.output, 0x30 + Lo(c, kV0));
              c.gpr[kA0] = v;
              c.gpr[kA1] = 10;
              CallFrom(c, 0x002847E0 + 32, game::kDivU64);
              v = c.gpr[kV0];
            }
          }
        }
        e.value = v;
        if (field_start != 0 && field_start < e.output) e.output = field_start;
        for (; e.output < sp + 31; ++e.output) e.Send(0x002847E0 + 40, R8(e.output));
        break;
      }
      if (handler == 0x00284BF8) {  // single-precision float
        const u32 at = e.NextSlot();
        c.fpr[12] = R32(at);
        c.fpr[0] = 0;
        c.fcc = FloatEqual(c.fpr[12], c.fpr[0]) ? 1 : 0;  // C.EQ.S
        if (c.fcc != 0) {
          e.Send(0x002847E0 + 48, 0x30);
        } else {
          e.Mirror();
          CallFrom(c, 0x002847E0 + 56, game::kToDouble);
          c.gpr[kA0] = c.gpr[kV0];
          CallFrom(c, 0x002847E0 + 64, 0x00284640);
        }
        break;
      }
      if (handler == 0x00284C40) {  // string
        const u32 text = R32(e.NextSlot());
        if (text == 0) {
          // The six characters of "(null)", one at a time (no guest address holds them).
          for (const u32 ch6 : {0x28u, 0x6Eu, 0x75u, 0x6Cu, 0x6Cu, 0x29u}) e.Send(0x002847E0 + 72, ch6);
        } else {
          for (u32 a = text; R8(a) != 0; ++a) e.Send(0x002847E0 + 80, R8(a));
        }
        break;
      }
      if (handler == 0x00284CD0) {  // character
        e.Send(0x002847E0 + 88, R8(e.NextSlot()));
        break;
      }
      if (handler == 0x00284D08) break;  // skip
      // A table word that names no handler: the jump goes there, through the dispatcher.
      e.Mirror();
      lifted::TailCall(c, handler);
      return;
    }
    if (ended) break;
    ++e.format;
  }
  for (u32 k = 0; k < 5; ++k) c.gpr[lifted::kS0 + k] = generated::ReadU64(sp + 32 + 16 * k);
  c.gpr[kRa] = generated::ReadU64(sp + 112);
  CloseFrame(c, 128);
  c.gpr[kV0] = 0;
}

namespace {

// The variadic front ends: f12, f14, f16, f18 as four words, then a1-a3 and t0-t3 as seven
// 8-byte slots ending at the caller's sp; the engine reads from the first of them.
void FormatFront(Context& c, u32 entry, u32 frame, u32 floats_at) {
  OpenFrame(c, frame);
  const u32 sp = Sp(c);
  for (u32 k = 0; k < 4; ++k) W32(sp + floats_at + 4 * k, c.fpr[12 + 2 * k]);
  const unsigned registers[7] = {kA1, kA2, kA3, kT0, kT1, kT2, kT3};
  for (u32 k = 0; k < 7; ++k) generated::Write64(sp + floats_at + 16 + 8 * k, c.gpr[registers[k]]);
  Set(c, kA1, sp + floats_at + 16);
  CallFrom(c, entry + 8, 0x002847E0);
  CloseFrame(c, frame);
}

}  // namespace

// Formatted kernel print through the current PrintSink; v0 = 0.
void F_00284D38(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  FormatFront(c, 0x00284D38, 144, 72);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// Formatted kernel print through the DECI2 TTY character routine 0x284400, PrintSink restored
// afterwards; v0 = 0.
void F_00284D80(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sink = R32(game::kPrintSink);
  W32(game::kPrintSink, 0x00284400);
  FormatFront(c, game::kDebugPrint, 176, 104);
  W32(game::kPrintSink, sink);
  c.gpr[kV0] = 0;
  c.gpr[kRa] = ra;
}

// ==== EE-side RPC server ====

namespace {

constexpr u32 kRpcQueues = game::kRpcState + 40;

}  // namespace

// Finds the server with id a0 in every queue of the state a1 (registration order); 0 for none.
void F_00285328(lifted::Context& c) {
  const u32 id = Lo(c, kA0);
  for (u32 queue = R32(Lo(c, kA1) + 40); queue != 0; queue = R32(queue + 20)) {
    for (u32 server = R32(queue + 8); server != 0; server = R32(server + 56)) {
      if (R32(server) == id) {
        Set(c, kV0, server);
        return;
      }
    }
  }
  c.gpr[kV0] = 0;
}

// The bind request handler (command 0x80000009, inside the receive interrupt): answers at once
// with the server record and its two buffers, or zeros when no server has the id.
void F_00285378(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 request = Lo(c, kA0);
  const u64 state = c.gpr[kA1];
  c.gpr[kA0] = state;
  CallFrom(c, 0x00285378 + 8, 0x00285070);
  const u32 answer = Lo(c, kV0);
  W32(answer + 28, R32(request + 28));
  W32(answer + 20, R32(request + 20));
  W32(answer + 32, 0x80000009);
  Set(c, kA0, R32(request + 32));
  c.gpr[kA1] = state;
  CallFrom(c, 0x00285378 + 16, 0x00285328);
  const u32 server = Lo(c, kV0);
  W32(answer + 36, server);
  W32(answer + 40, server != 0 ? R32(server + 8) : 0);
  W32(answer + 44, server != 0 ? R32(server + 20) : 0);
  SendArgs(c, 0x80000008, answer, 64, 0, 0, 0);
  CallFrom(c, 0x00285378 + 24, 0x00287700);
  c.gpr[kRa] = ra;
}

// The call request handler (command 0x8000000A, inside the receive interrupt): records the
// request in its server record, appends the record to its queue's pending list (the record as
// the new end of the list) and wakes the queue's thread when it is idle.
void F_00285548(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 request = Lo(c, kA0);
  const u32 server = R32(request + 52);
  const u32 queue = R32(server + 64);
  W32(server + 60, 0);
  if (R32(queue + 12) != 0) {
    W32(R32(queue + 16) + 60, server);
  } else {
    W32(queue + 12, server);
  }
  W32(queue + 16, server);
  W32(server + 32, R32(request + 20));
  W32(server + 28, R32(request + 28));
  W32(server + 36, R32(request + 32));
  W32(server + 12, R32(request + 36));
  W32(server + 40, R32(request + 40));
  W32(server + 44, R32(request + 44));
  W32(server + 48, R32(request + 48));
  W32(server + 52, R32(request + 16));
  const i32 thread = RS32(queue);
  if (thread >= 0 && R32(queue + 4) == 0) {
    Set(c, kA0, static_cast<u32>(thread));
    CallFrom(c, 0x00285548 + 8, 0x00286F60);
  }
  c.gpr[kRa] = ra;
}

// Sets up a queue (a0) served by thread a1 and appends it to the queue list.
void F_002857D0(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  W32(queue + 0, Lo(c, kA1));
  W32(queue + 4, 0);
  W32(queue + 8, 0);
  W32(queue + 12, 0);
  W32(queue + 16, 0);
  W32(queue + 20, 0);
  u32 last = R32(kRpcQueues);
  if (last == 0) {
    W32(kRpcQueues, queue);
    return;
  }
  while (R32(last + 20) != 0) last = R32(last + 20);
  W32(last + 20, queue);
}

// Registers a server: a0 record, a1 id, a2 handler, a3 receive buffer, t0 second handler, t1
// second buffer, t2 queue; appended to the queue's registered list. v0 = 0.
void F_00285848(lifted::Context& c) {
  const u32 server = Lo(c, kA0);
  const u32 queue = Lo(c, kT2);
  W32(server + 60, 0);
  W32(server + 56, 0);
  W32(server + 0, Lo(c, kA1));
  W32(server + 4, Lo(c, kA2));
  W32(server + 8, Lo(c, kA3));
  W32(server + 16, Lo(c, kT0));
  W32(server + 20, Lo(c, kT1));
  W32(server + 64, queue);
  u32 last = R32(queue + 8);
  if (last == 0) {
    W32(queue + 8, server);
  } else {
    while (R32(last + 56) != 0) last = R32(last + 56);
    W32(last + 56, server);
  }
  c.gpr[kV0] = 0;
}

// Removes server a0 from queue a1's registered list: the server when it was first, its
// predecessor otherwise, 0 when not found.
void F_002858D8(lifted::Context& c) {
  const u32 server = Lo(c, kA0);
  const u32 queue = Lo(c, kA1);
  const u32 first = R32(queue + 8);
  if (first == server) {
    W32(queue + 8, R32(server + 56));
    Set(c, kV0, server);
    return;
  }
  for (u32 r = first; r != 0; r = R32(r + 56)) {
    if (R32(r + 56) == server) {
      W32(r + 56, R32(server + 56));
      Set(c, kV0, r);
      return;
    }
  }
  c.gpr[kV0] = 0;
}

// Removes queue a0 from the queue list: the queue when it was first, its predecessor otherwise,
// 0 when not found.
void F_00285958(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  const u32 first = R32(kRpcQueues);
  if (first == queue) {
    W32(kRpcQueues, R32(queue + 20));
    Set(c, kV0, queue);
    return;
  }
  for (u32 q = first; q != 0; q = R32(q + 20)) {
    if (R32(q + 20) == queue) {
      W32(q + 20, R32(queue + 20));
      Set(c, kV0, q);
      return;
    }
  }
  c.gpr[kV0] = 0;
}

// Takes the next pending server of queue a0 (the busy flag 1), or 0 with the busy flag 0.
void F_002859E0(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  const u32 server = R32(queue + 12);
  if (server != 0) {
    W32(queue + 4, 1);
    W32(queue + 12, R32(server + 60));
    Set(c, kV0, server);
  } else {
    W32(queue + 4, 0);
    c.gpr[kV0] = 0;
  }
}

// Runs the request recorded in server a0 and answers it: with an end packet carrying the answer
// data in front of it, or (answer mode 0) by SIF DMA of the data and the packet into the
// caller's own packet.
void F_00285A30(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 server = Lo(c, kA0);
  OpenFrame(c, 128);
  Set(c, kA0, R32(server + 36));
  Set(c, kA1, R32(server + 8));
  Set(c, kA2, R32(server + 12));
  CallFrom(c, 0x00285A30 + 8, R32(server + 4));
  const u32 answer = Lo(c, kV0);
  const u32 n = answer != 0 ? R32(server + 44) : 0;
  if (RS32(server + 12) >= 1) {
    Set(c, kA0, R32(server + 8));
    Set(c, kA1, R32(server + 12));
    CallFrom(c, 0x00285A30 + 16, game::kWriteBack);
  }
  if (static_cast<i32>(n) > 0) {
    Set(c, kA0, answer);
    Set(c, kA1, n);
    CallFrom(c, 0x00285A30 + 24, game::kWriteBack);
  }
  const u32 allocation = R32(server + 52);
  Set(c, kA0, game::kRpcState);
  if ((allocation & 4) != 0) {
    Set(c, kA1, allocation >> 16);
    CallFrom(c, 0x00285A30 + 32, 0x002850A0);
  } else {
    CallFrom(c, 0x00285A30 + 40, 0x00285070);
  }
  const u32 packet = Lo(c, kV0);
  W32(packet + 32, 0x8000000A);
  W32(packet + 28, R32(server + 28));
  if (R32(server + 48) != 0) {
    do {
      lifted::LoopHead(c, 0x00285A30);
      SendArgs(c, 0x80000008, packet, 64, answer, R32(server + 40), n);
      CallFrom(c, 0x00285A30 + 48, 0x002876C0);
    } while (c.gpr[kV0] == 0);
  } else {
    W32(packet + 24, 0);
    W32(packet + 16, 0);
    const u32 records = Sp(c);
    u32 count = 1;
    u32 record = records;
    if (static_cast<i32>(n) >= 1) {
      TransferRecord(records, answer, R32(server + 40), n);
      record = records + 16;
      count = 2;
    }
    TransferRecord(record, packet, R32(server + 32), 64);
    for (;;) {
      Set(c, kA0, records);
      Set(c, kA1, count);
      CallFrom(c, 0x00285A30 + 56, game::kSifSetDma);
      if (c.gpr[kV0] != 0) break;
      DelayLoop(c, 0x00285A30);
    }
  }
  CloseFrame(c, 128);
  c.gpr[kRa] = ra;
}

// The serving loop of queue a0: runs its pending requests and sleeps while there are none. It
// does not return.
void F_00285C10(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  for (;;) {
    lifted::LoopHead(c, game::kRpcServe);
    Set(c, kA0, queue);
    CallFrom(c, game::kRpcServe + 8, 0x002859E0);
    if (c.gpr[kV0] != 0) {
      c.gpr[kA0] = c.gpr[kV0];
      CallFrom(c, game::kRpcServe + 16, 0x00285A30);
    } else {
      CallFrom(c, game::kRpcServe + 24, 0x00283040);
    }
  }
}

// ==== IOP reboot ====

namespace {

constexpr u32 kResetTextRoom = 80;

}  // namespace

// Sends the IOP reset command with text a0 and mode word a1 (kernel call 107 first); 1 when the
// transfer was accepted, 0 when SifSetDma refused it. At most 80 characters of the text are
// taken, the room of the packet's text field.
void F_00286CC8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 text = Lo(c, kA0);
  const u32 mode = Lo(c, kA1);
  OpenFrame(c, 64);
  CallFrom(c, 0x00286CC8 + 8, 0x002833F0);
  Set(c, kA0, 0x80000000);
  CallFrom(c, 0x00286CC8 + 16, 0x00283530);
  const u32 destination = Lo(c, kV0);
  W32(game::kResetPacket + 20, mode);
  u32 count = 0;
  for (; count < kResetTextRoom; ++count) {
    const u32 byte = R8(text + count);
    if (byte == 0) break;
    W8(game::kResetPacket + 24 + count, byte);
  }
  W32(game::kResetPacket + 4, 0);
  W32(game::kResetPacket + 16, count);
  W32(game::kResetPacket + 8, 0x80000003);
  W32(game::kResetPacket + 0, 104);
  TransferRecord(Sp(c), game::kResetPacket, destination, 104, 0x44);
  Set(c, kA0, game::kResetPacket);
  Set(c, kA1, 104);
  CallFrom(c, 0x00286CC8 + 24, game::kWriteBack);
  Set(c, kA0, Sp(c));
  Set(c, kA1, 1);
  CallFrom(c, 0x00286CC8 + 32, game::kSifSetDma);
  if (c.gpr[kV0] == 0) {
    c.gpr[kV0] = 0;
  } else {
    struct Write {
      u32 reg;
      u32 value;
    };
    for (const Write& w : {Write{4, 0x10000}, Write{4, 0x20000}, Write{0x80000002, 0}, Write{0x80000000, 0}}) {
      Set(c, kA0, w.reg);
      Set(c, kA1, w.value);
      CallFrom(c, 0x00286CC8 + 40, 0x00283520);
    }
    c.gpr[kV0] = 1;
  }
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// v0 = bit 16 of SIF register 4 (1 or 0).
void F_00286DF8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  Set(c, kA0, 4);
  CallFrom(c, 0x00286DF8 + 8, 0x00283530);
  c.gpr[kV0] = (c.gpr[kV0] & 0x10000) != 0 ? 1 : 0;
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// The reboot check: 1 once bit 0x40000 of SIF register 4 is set (then written back and the TTY
// channel opened again), else 0.
void F_00286E20(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  Set(c, kA0, 4);
  CallFrom(c, 0x00286E20 + 8, 0x00283530);
  if ((c.gpr[kV0] & 0x40000) == 0) {
    c.gpr[kV0] = 0;
  } else {
    Set(c, kA0, 4);
    Set(c, kA1, 0x40000);
    CallFrom(c, 0x00286E20 + 16, 0x00283520);
    CallFrom(c, 0x00286E20 + 24, 0x00284308);
    c.gpr[kV0] = 1;
  }
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// Reboots the IOP with the image path a0: refuses a path of 70 characters or more (the message
// at 0x43B360), else starts and shuts down the RPC layer and sends the reset with the text
// prefix (game data at 0x43B350) + path; v0 = 0 or what the send returns.
void F_00286E68(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 path = Lo(c, kA0);
  OpenFrame(c, 128);
  u32 length = 0;
  while (R8(path + length) != 0) ++length;
  if (length + 11 >= 81) {
    Set(c, kA0, 0x0043B360);
    Set(c, kA1, path);
    CallFrom(c, 0x00286E68 + 8, game::kPrintf);
    c.gpr[kV0] = 0;
  } else {
    Set(c, kA0, 0);
    CallFrom(c, 0x00286E68 + 16, game::kRpcStart);
    CallFrom(c, 0x00286E68 + 24, 0x00284F80);
    // Prefix, path and NUL into the 80-byte buffer (at most 79 characters, so a longer prefix
    // than the check allows for cannot run past it).
    const u32 buffer = Sp(c);
    u32 n = 0;
    for (u32 a = 0x0043B350; R8(a) != 0 && n < 79; ++a) W8(buffer + n++, R8(a));
    for (u32 i = 0; i < length && n < 79; ++i) W8(buffer + n++, R8(path + i));
    W8(buffer + n, 0);
    Set(c, kA0, buffer);
    Set(c, kA1, 0);
    CallFrom(c, 0x00286E68 + 32, 0x00286CC8);
  }
  CloseFrame(c, 128);
  c.gpr[kRa] = ra;
}

// ==== VU0 and VU1 control ====

namespace {

constexpr unsigned kFbrst = 28;
constexpr unsigned kCmsar0 = 27;
constexpr unsigned kCmsar1 = 31;

// CFC2 of FBRST: the word sign-extended.
u64 ReadFbrst(const Context& c) { return S32(c.vi[kFbrst]); }

// A D-bit or T-bit setter: the bit set when a0 is 1 (the whole register), cleared otherwise.
void SetEnable(Context& c, u32 bit) {
  const u32 value = (c.vi[kFbrst] & ~bit) | (c.gpr[kA0] == 1 ? bit : 0);
  c.vi[kFbrst] = value;
  c.gpr[kRa] = Lo(c, kRa);
}

// The force-break routine of a unit, step by step (its break jump table may enter any step):
// entry the routine's address, state the state query, table_low the low half of the table's
// address (0x440000 + table_low), force the FBRST bit, next the routine that follows.
void ForceBreak(Context& c, u32 entry, u32 state, u32 table_low, u32 force, u32 next) {
  u32 pc = entry;
  for (;;) {
    lifted::LoopHead(c, pc);
    switch (pc - entry) {
      case 0x00:
        Set(c, kSp, Sp(c) - 32);
        break;
      case 0x04:
        generated::Write64(Sp(c), c.gpr[lifted::kS0]);
        break;
      case 0x08:
        generated::Write64(Sp(c) + 16, c.gpr[kRa]);
        break;
      case 0x0C:  // the call, with its delay step
        c.gpr[lifted::kS0] = 0;
        CallFrom(c, entry + 0xc, state);
        pc = entry + 0x14;
        continue;
      case 0x10:
        c.gpr[lifted::kS0] = 0;
        break;
      case 0x14:
        c.gpr[kV1] = c.gpr[kV0];
        break;
      case 0x18:
        c.gpr[kV0] = c.gpr[kV1] < 5 ? 1 : 0;
        break;
      case 0x1C: {  // the branch, with its delay step
        const bool taken = c.gpr[kV0] == 0;
        Set(c, kV0, 0x440000);
        pc = taken ? entry + 0x4C : entry + 0x24;
        continue;
      }
      case 0x20:
        Set(c, kV0, 0x440000);
        break;
      case 0x24:
        Set(c, kV1, Lo(c, kV1) << 2);
        break;
      case 0x28:
        Set(c, kV0, Lo(c, kV0) - table_low);
        break;
      case 0x2C:
        Set(c, kV1, Lo(c, kV0) + Lo(c, kV1));
        break;
      case 0x30:
        Set(c, kA0, R32(Lo(c, kV1)));
        break;
      case 0x34: {  // the jump through the table, with its empty delay step
        const u32 target = Lo(c, kA0);
        if (lifted::EntryIndex(target, entry) < 24) {
          pc = target;
          continue;
        }
        lifted::TailCall(c, target);
        return;
      }
      case 0x38:
        break;
      case 0x3C:
        c.gpr[kV0] = ReadFbrst(c);
        break;
      case 0x40:
        c.gpr[kV0] |= force;
        break;
      case 0x44:
        c.vi[kFbrst] = Lo(c, kV0);
        break;
      case 0x48:
        c.gpr[lifted::kS0] = 1;
        break;
      case 0x4C:
        c.gpr[kV0] = c.gpr[lifted::kS0];
        break;
      case 0x50:
        c.gpr[kRa] = generated::ReadU64(Sp(c) + 16);
        break;
      case 0x54:
        c.gpr[lifted::kS0] = generated::ReadU64(Sp(c));
        break;
      case 0x58:  // the return, with its delay step
        Set(c, kSp, Sp(c) + 32);
        return;
      default:  // 0x5C, entered directly: the delay step, then on into the next routine
        Set(c, kSp, Sp(c) + 32);
        lifted::TailCall(c, next);
        return;
    }
    pc += 4;
  }
}

// A continue routine: the state, and for states 1-3 the restart address and the start.
void Continue(Context& c, u32 state, u32 state_ra, u32 restart, u32 restart_ra, u32 start, u32 start_ra) {
  const u32 ra = Lo(c, kRa);
  OpenFrame(c, 32);
  CallFrom(c, state_ra - 8, state);
  if (c.gpr[kV0] - 1 <= 2) {
    CallFrom(c, restart_ra - 8, restart);
    c.gpr[kA0] = c.gpr[kV0];
    CallFrom(c, start_ra - 8, start);
    c.gpr[kV0] = 1;
  } else {
    c.gpr[kV0] = 0;
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// The state query: CFC2 of VPU-STAT, which always reads 0 in this system, so the state is 0.
void UnitState(Context& c) {
  c.gpr[kV0] = 0;
  c.gpr[kRa] = Lo(c, kRa);
}

}  // namespace

void F_00288448(lifted::Context& c) {
  c.vi[kFbrst] |= 0x2;
  c.gpr[kRa] = Lo(c, kRa);
}
void F_00288460(lifted::Context& c) { ForceBreak(c, 0x00288460, 0x00288590, 0x4BC0, 0x1, 0x002884C0); }
void F_002884C0(lifted::Context& c) {
  Continue(c, 0x00288590, 0x002884D4, 0x002885E0, 0x002884F4, 0x002885D0, 0x002884FC);
}
void F_00288510(lifted::Context& c) { SetEnable(c, 0x4); }
void F_00288540(lifted::Context& c) { SetEnable(c, 0x8); }
void F_00288570(lifted::Context& c) {
  c.gpr[kV0] = ReadFbrst(c) >> 2 & 1;
  c.gpr[kRa] = Lo(c, kRa);
}
void F_00288580(lifted::Context& c) {
  c.gpr[kV0] = ReadFbrst(c) >> 3 & 1;
  c.gpr[kRa] = Lo(c, kRa);
}
void F_00288590(lifted::Context& c) { UnitState(c); }

// Starts VU0 at a0 (8-byte units, 16 bits): CMSAR0 = a0 and the microprogram runs to its end.
void F_002885D0(lifted::Context& c) {
  c.gpr[kA0] &= 0xFFFF;
  c.vi[kCmsar0] = Lo(c, kA0);
  lifted::Vcallms(c, Lo(c, kA0) * 8);
  c.gpr[kRa] = Lo(c, kRa);
}

// VU1 is never busy here.
void F_00288840(lifted::Context& c) {
  c.gpr[kV0] = 0;
  c.gpr[kRa] = Lo(c, kRa);
}

void F_002888F8(lifted::Context& c) {
  c.vi[kFbrst] |= 0x200;
  c.gpr[kRa] = Lo(c, kRa);
}
void F_00288910(lifted::Context& c) { ForceBreak(c, 0x00288910, 0x00288A40, 0x4BA0, 0x100, 0x00288970); }
void F_00288970(lifted::Context& c) {
  Continue(c, 0x00288A40, 0x00288984, 0x00288A98, 0x002889A4, 0x00288A88, 0x002889AC);
}
void F_002889C0(lifted::Context& c) { SetEnable(c, 0x400); }
void F_002889F0(lifted::Context& c) { SetEnable(c, 0x800); }
void F_00288A20(lifted::Context& c) {
  c.gpr[kV0] = ReadFbrst(c) >> 10 & 1;
  c.gpr[kRa] = Lo(c, kRa);
}
void F_00288A30(lifted::Context& c) {
  c.gpr[kV0] = ReadFbrst(c) >> 11 & 1;
  c.gpr[kRa] = Lo(c, kRa);
}
void F_00288A40(lifted::Context& c) { UnitState(c); }

// CMSAR1 = a0 (16 bits); no VU1 microprogram is started.
void F_00288A88(lifted::Context& c) {
  c.gpr[kA0] &= 0xFFFF;
  c.vi[kCmsar1] = Lo(c, kA0);
  c.gpr[kRa] = Lo(c, kRa);
}

// VU1's restart address: the TPC through the VU1 register reader (0x2888b0), 16 bits.
void F_00288A98(lifted::Context& c) {
  const u32 ra = Lo(c, kRa);
  OpenFrame(c, 32);
  Set(c, kA0, Sp(c));
  Set(c, kA1, 0x43A);
  CallFrom(c, 0x00288AA4, 0x002888B0);
  c.gpr[kV0] = R16(Sp(c));
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// ==== VU register records ====

// VU0's registers into the record at a0: VF00-VF31 (the record's address cleared in its low four
// bits), status, MAC, clipping, R, I and Q at +512..+532, VI00-VI15 as halfwords from +536.
// 1, or 0 when VU0 is busy.
void F_002886D0(lifted::Context& c) {
  const u32 ra = Lo(c, kRa);
  const u32 record = Lo(c, kA0);
  OpenFrame(c, 48);
  CallFrom(c, 0x002886E4, 0x00288430);
  if (c.gpr[kV0] != 0) {
    c.gpr[kV0] = 0;
  } else {
    const u32 vectors = record & ~15u;
    for (u32 n = 0; n < 32; ++n) {
      generated::Write64(vectors + 16 * n, c.vf[n].d[0]);
      generated::Write64(vectors + 16 * n + 8, c.vf[n].d[1]);
    }
    const unsigned controls[6] = {16, 17, 18, 20, 21, 22};
    for (u32 k = 0; k < 6; ++k) W32(record + 512 + 4 * k, c.vi[controls[k]]);
    for (u32 n = 0; n < 16; ++n) W16(record + 536 + 2 * n, c.vi[n]);
    c.gpr[kV0] = 1;
  }
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

namespace {

struct Vu1Control {
  u32 selector;
  u32 offset;
  u32 ra;
};

}  // namespace

// VU1's registers into the record at a0, one by one through the VU1 register reader (0x2888b0).
// 1, or 0 when VU1 is busy.
void F_00288AC0(lifted::Context& c) {
  const u32 ra = Lo(c, kRa);
  const u32 record = Lo(c, kA0);
  OpenFrame(c, 304);
  const u32 sp = Sp(c);
  CallFrom(c, 0x00288AEC, 0x00288840);
  if (c.gpr[kV0] != 0) {
    c.gpr[kV0] = 0;
  } else {
    W32(sp + 132, sp + 80);
    W32(sp + 128, sp + 96);
    for (u32 n = 0; n < 32; ++n) {
      lifted::LoopHead(c, 0x00288B30);
      Set(c, kA0, sp);
      Set(c, kA1, 0x400 + n);
      CallFrom(c, 0x00288B3C, 0x002888B0);
      generated::Write64((record & ~15u) + 16 * n, generated::ReadU64(sp));
      generated::Write64((record & ~15u) + 16 * n + 8, generated::ReadU64(sp + 8));
    }
    const Vu1Control controls[7] = {{0x430, 512, 0x00288B64}, {0x431, 516, 0x00288B80}, {0x432, 520, 0x00288B94},
                                    {0x434, 524, 0x00288BA8}, {0x435, 528, 0x00288BBC}, {0x436, 532, 0x00288BD0},
                                    {0x437, 536, 0x00288BE4}};
    for (u32 k = 0; k < 7; ++k) {
      const u32 buffer = k == 5 ? R32(sp + 132) : k == 6 ? R32(sp + 128) : sp + 16 * k;
      Set(c, kA0, buffer);
      Set(c, kA1, controls[k].selector);
      CallFrom(c, controls[k].ra - 8, 0x002888B0);
      W32(record + controls[k].offset, R32(buffer));
    }
    for (u32 n = 0; n < 16; ++n) {
      lifted::LoopHead(c, 0x00288BF0);
      Set(c, kA0, sp + 112);
      Set(c, kA1, 0x420 + n);
      CallFrom(c, 0x00288BFC, 0x002888B0);
      W16(record + 540 + 2 * n, R16(sp + 112));
    }
    c.gpr[kV0] = 1;
  }
  CloseFrame(c, 304);
  c.gpr[kRa] = ra;
}

// VU1's registers from the record at a0, one by one through the VU1 register writer (0x288870),
// the control words and integer registers zero-extended in a cleared 16-byte buffer. 1, or 0
// when VU1 is busy.
void F_00288C50(lifted::Context& c) {
  const u32 ra = Lo(c, kRa);
  const u32 record = Lo(c, kA0);
  OpenFrame(c, 96);
  const u32 sp = Sp(c);
  CallFrom(c, 0x00288C68, 0x00288840);
  if (c.gpr[kV0] != 0) {
    c.gpr[kV0] = 0;
  } else {
    for (u32 n = 0; n < 32; ++n) {
      lifted::LoopHead(c, 0x00288C88);
      generated::Write64(sp, generated::ReadU64((record & ~15u) + 16 * n));
      generated::Write64(sp + 8, generated::ReadU64((record & ~15u) + 16 * n + 8));
      Set(c, kA0, 0x400 + n);
      Set(c, kA1, sp);
      CallFrom(c, 0x00288C9C, 0x00288870);
    }
    generated::Write64(sp, 0);
    generated::Write64(sp + 8, 0);
    const Vu1Control controls[7] = {{0x430, 512, 0x00288CCC}, {0x431, 516, 0x00288CE8}, {0x432, 520, 0x00288CFC},
                                    {0x434, 524, 0x00288D10}, {0x435, 528, 0x00288D24}, {0x436, 532, 0x00288D38},
                                    {0x437, 536, 0x00288D4C}};
    for (const Vu1Control& k : controls) {
      generated::Write64(sp, R32(record + k.offset));
      Set(c, kA0, k.selector);
      Set(c, kA1, sp);
      CallFrom(c, k.ra - 8, 0x00288870);
    }
    for (u32 n = 0; n < 16; ++n) {
      lifted::LoopHead(c, 0x00288D50);
      generated::Write64(sp, R16(record + 540 + 2 * n));
      Set(c, kA0, 0x420 + n);
      Set(c, kA1, sp);
      CallFrom(c, 0x00288D64, 0x00288870);
    }
    c.gpr[kV0] = 1;
  }
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

// ==== VIF0 and VIF1 control ====

namespace {

constexpr u32 kVif0 = 0x10003800;
constexpr u32 kVif1 = 0x10003C00;
constexpr u32 kVifStat = 0x00, kVifFbrst = 0x10, kVifErr = 0x20, kVifMark = 0x30, kVifCycle = 0x40, kVifMode = 0x50,
              kVifNum = 0x60, kVifMask = 0x70, kVifCode = 0x80, kVifItops = 0x90, kVifBase = 0xA0, kVifOfst = 0xB0,
              kVifTops = 0xC0, kVifItop = 0xD0, kVifTop = 0xE0;

u32 VifState(u32 stat) {
  if ((stat & 3) == 0) return 0;
  if ((stat & 0x700) != 0) return 1;
  if ((stat & 0xC) != 0) return 2;
  if ((stat & 0x3000) != 0) return 3;
  return 4;
}

// The unit's state routine, called as a guest routine.
u32 CallState(Context& c, u32 site, u32 state) {
  CallFrom(c, site, state);
  return Lo(c, kV0);
}

void VifBreak(Context& c, u32 entry, u32 unit, u32 state) {
  const u64 ra = c.gpr[kRa];
  const u64 kind = c.gpr[kA0];
  if (CallState(c, entry + 8, state) <= 1) {
    c.gpr[kV0] = 0;
  } else {
    if (kind == 0) W32(unit + kVifFbrst, 2);
    if (kind == 1) W32(unit + kVifFbrst, 4);
    c.gpr[kV0] = 1;
  }
  c.gpr[kRa] = ra;
}

void VifStallCancel(Context& c, u32 entry, u32 unit, u32 state) {
  const u64 ra = c.gpr[kRa];
  if (CallState(c, entry + 8, state) == 1) {
    W32(unit + kVifFbrst, 8);
    c.gpr[kV0] = 1;
  } else {
    c.gpr[kV0] = 0;
  }
  c.gpr[kRa] = ra;
}

void VifErrorMasks(Context& c, u32 unit) {
  const u32 value = Lo(c, kA0) | Lo(c, kA1) << 1 | Lo(c, kA2) << 2;
  W32(unit + kVifErr, value);
  Set(c, kV0, value);
}

// The snapshot's word fields, each read followed by its store: R0-R3, C0-C3, MASK, CODE, STAT.
void VifSnapshotWords(u32 unit, u32 record) {
  for (u32 k = 0; k < 4; ++k) W32(record + 4 * k, R32(unit + 0x100 + 0x10 * k));
  for (u32 k = 0; k < 4; ++k) W32(record + 16 + 4 * k, R32(unit + 0x140 + 0x10 * k));
  W32(record + 32, R32(unit + kVifMask));
  W32(record + 36, R32(unit + kVifCode));
  W32(record + 40, R32(unit + kVifStat));
}

// The FIFO write: up to a1 quadwords from a0 (its low four bits ignored) while STAT bit 28 is
// clear; v0 = the quadwords written.
void VifFifoWrite(Context& c, u32 entry, u32 unit, u32 fifo) {
  u32 source = Lo(c, kA0);
  const u32 count = Lo(c, kA1);
  u32 written = 0;
  for (; written < count; ++written) {
    lifted::LoopHead(c, entry);
    if ((R32(unit + kVifStat) & 0x10000000) != 0) break;
    const u64 low = generated::ReadU64(source & ~15u);
    const u64 high = generated::ReadU64((source & ~15u) + 8);
    generated::Write64(fifo, low);
    generated::Write64(fifo + 8, high);
    source += 16;
  }
  Set(c, kV0, written);
}

}  // namespace

// VIF0: reset, state, break or stop, stall cancel, error masks, snapshot and FIFO write.
void F_00288D98(lifted::Context& c) {
  W32(kVif0 + kVifFbrst, 1);
  W32(kVif0 + kVifErr, 6);
  c.gpr[kV0] = 6;
}
void F_00288DC0(lifted::Context& c) { VifBreak(c, 0x00288DC0, kVif0, 0x00288E98); }
void F_00288E28(lifted::Context& c) { VifStallCancel(c, 0x00288E28, kVif0, 0x00288E98); }
void F_00288E68(lifted::Context& c) { VifErrorMasks(c, kVif0); }
void F_00288E88(lifted::Context& c) { Set(c, kV0, R32(kVif0 + kVifErr)); }
void F_00288E98(lifted::Context& c) { Set(c, kV0, VifState(R32(kVif0 + kVifStat))); }

// VIF0's registers into the 56-byte record at a0 when the unit is idle or stalled: 1, else 0.
void F_00288EE8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  const u32 cycle = R32(kVif0 + kVifCycle);
  if (CallState(c, 0x00288EE8 + 8, 0x00288E98) >= 2) {
    c.gpr[kV0] = 0;
  } else {
    VifSnapshotWords(kVif0, record);
    const u32 itop = R32(kVif0 + kVifItop), mark = R32(kVif0 + kVifMark), num = R32(kVif0 + kVifNum),
              err = R32(kVif0 + kVifErr), itops = R32(kVif0 + kVifItops);
    W16(record + 46, itops);
    W16(record + 44, itop);
    W16(record + 48, mark);
    W16(record + 50, num);
    W8(record + 52, err);
    W8(record + 53, cycle);
    W8(record + 54, cycle >> 8);
    W8(record + 55, R32(kVif0 + kVifMode));
    c.gpr[kV0] = 1;
  }
  c.gpr[kRa] = ra;
}

void F_00289068(lifted::Context& c) { VifFifoWrite(c, 0x00289068, kVif0, 0x10004000); }

// VIF1: the same routines on VIF1's registers, its longer snapshot and its FIFO read.
void F_002890C8(lifted::Context& c) {
  W32(kVif1 + kVifFbrst, 1);
  W32(kVif1 + kVifErr, 6);
  c.gpr[kV0] = 6;
}
void F_002890F0(lifted::Context& c) { VifBreak(c, 0x002890F0, kVif1, 0x002891C8); }
void F_00289158(lifted::Context& c) { VifStallCancel(c, 0x00289158, kVif1, 0x002891C8); }
void F_00289198(lifted::Context& c) { VifErrorMasks(c, kVif1); }
void F_002891B8(lifted::Context& c) { Set(c, kV0, R32(kVif1 + kVifErr)); }
void F_002891C8(lifted::Context& c) { Set(c, kV0, VifState(R32(kVif1 + kVifStat))); }

// VIF1's registers into the 64-byte record at a0 when the unit is idle or stalled: 1, else 0.
void F_00289218(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  const u32 cycle = R32(kVif1 + kVifCycle);
  if (CallState(c, 0x00289218 + 8, 0x002891C8) >= 2) {
    c.gpr[kV0] = 0;
  } else {
    VifSnapshotWords(kVif1, record);
    const u32 itops = R32(kVif1 + kVifItops), base = R32(kVif1 + kVifBase), ofst = R32(kVif1 + kVifOfst),
              top = R32(kVif1 + kVifTop), tops = R32(kVif1 + kVifTops), itop = R32(kVif1 + kVifItop);
    W16(record + 44, itop);
    W16(record + 46, itops);
    W16(record + 48, base);
    W16(record + 50, ofst);
    W16(record + 52, top);
    W16(record + 54, tops);
    const u32 mark = R32(kVif1 + kVifMark), num = R32(kVif1 + kVifNum), err = R32(kVif1 + kVifErr);
    W8(record + 62, cycle >> 8);
    W8(record + 60, err);
    W8(record + 61, cycle);
    W16(record + 56, mark);
    const u32 mode = R32(kVif1 + kVifMode);
    W16(record + 58, num);
    W8(record + 63, mode);
    c.gpr[kV0] = 1;
  }
  c.gpr[kRa] = ra;
}

void F_002893F0(lifted::Context& c) { VifFifoWrite(c, 0x002893F0, kVif1, 0x10005000); }

// Pulls up to a1 quadwords out of the VIF1 FIFO to a0 (its low four bits ignored) while STAT
// bits 24-28 count some; v0 = the quadwords read.
void F_00289450(lifted::Context& c) {
  u32 destination = Lo(c, kA0);
  const u32 count = Lo(c, kA1);
  u32 read = 0;
  for (; read < count; ++read) {
    lifted::LoopHead(c, 0x00289450);
    if ((R32(kVif1 + kVifStat) >> 24 & 0x1F) == 0) break;
    const u64 low = generated::ReadU64(0x10005000);
    const u64 high = generated::ReadU64(0x10005008);
    generated::Write64(destination & ~15u, low);
    generated::Write64((destination & ~15u) + 8, high);
    destination += 16;
  }
  Set(c, kV0, read);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00282D00, F_00282D00, nullptr, 16},
    {0x00282D10, F_00282D10, nullptr, 16},
    {0x00282D20, F_00282D20, nullptr, 16},
    {0x00282D30, F_00282D30, nullptr, 16},
    {0x00282D40, F_00282D40, nullptr, 16},
    {0x00282D50, F_00282D50, nullptr, 16},
    {0x00282D60, F_00282D60, nullptr, 16},
    {0x00282D70, F_00282D70, "ExecPS2", 16},
    {0x00282D80, F_00282D80, nullptr, 16},
    {0x00282D90, F_00282D90, nullptr, 16},
    {0x00282DA0, F_00282DA0, nullptr, 16},
    {0x00282DB0, F_00282DB0, nullptr, 16},
    {0x00282DC0, F_00282DC0, nullptr, 16},
    {0x00282DD0, F_00282DD0, "SetVTLBRefillHandler", 16},
    {0x00282DE0, F_00282DE0, "SetVCommonHandler", 16},
    {0x00282DF0, F_00282DF0, nullptr, 16},
    {0x00282E00, F_00282E00, "AddIntcHandler", 16},
    {0x00282E10, F_00282E10, "AddIntcHandler", 16},
    {0x00282E20, F_00282E20, "RemoveIntcHandler", 16},
    {0x00282E30, F_00282E30, "AddDmacHandler", 16},
    {0x00282E40, F_00282E40, "AddDmacHandler", 16},
    {0x00282E50, F_00282E50, "RemoveDmacHandler", 16},
    {0x00282E60, F_00282E60, "_EnableIntc", 16},
    {0x00282E70, F_00282E70, "_DisableIntc", 16},
    {0x00282E80, F_00282E80, "_EnableDmac", 16},
    {0x00282E90, F_00282E90, "_DisableDmac", 16},
    {0x00282EA0, F_00282EA0, nullptr, 16},
    {0x00282EB0, F_00282EB0, nullptr, 16},
    {0x00282EC0, F_00282EC0, nullptr, 16},
    {0x00282ED0, F_00282ED0, nullptr, 16},
    {0x00282EE0, F_00282EE0, nullptr, 16},
    {0x00282EF0, F_00282EF0, nullptr, 16},
    {0x00282F00, F_00282F00, nullptr, 16},
    {0x00282F10, F_00282F10, nullptr, 16},
    {0x00282F20, F_00282F20, "CreateThread", 16},
    {0x00282F30, F_00282F30, "DeleteThread", 16},
    {0x00282F40, F_00282F40, "StartThread", 16},
    {0x00282F50, F_00282F50, nullptr, 16},
    {0x00282F60, F_00282F60, "ExitDeleteThread", 16},
    {0x00282F70, F_00282F70, "TerminateThread", 16},
    {0x00282F80, F_00282F80, nullptr, 16},
    {0x00282F90, F_00282F90, nullptr, 16},
    {0x00282FA0, F_00282FA0, nullptr, 16},
    {0x00282FB0, F_00282FB0, "ChangeThreadPriority", 16},
    {0x00282FC0, F_00282FC0, nullptr, 16},
    {0x00282FD0, F_00282FD0, "RotateThreadReadyQueue", 16},
    {0x00282FE0, F_00282FE0, nullptr, 16},
    {0x00282FF0, F_00282FF0, nullptr, 16},
    {0x00283000, F_00283000, nullptr, 16},
    {0x00283010, F_00283010, "GetThreadId", 16},
    {0x00283020, F_00283020, "ReferThreadStatus", 16},
    {0x00283030, F_00283030, nullptr, 16},
    {0x00283040, F_00283040, "SleepThread", 16},
    {0x00283050, F_00283050, "WakeupThread", 16},
    {0x00283060, F_00283060, nullptr, 16},
    {0x00283070, F_00283070, nullptr, 16},
    {0x00283080, F_00283080, nullptr, 16},
    {0x00283090, F_00283090, "SuspendThread", 16},
    {0x002830A0, F_002830A0, nullptr, 16},
    {0x002830B0, F_002830B0, "ResumeThread", 16},
    {0x002830C0, F_002830C0, nullptr, 16},
    {0x002830D0, F_002830D0, nullptr, 16},
    {0x002830E0, F_002830E0, nullptr, 16},
    {0x002830F0, F_002830F0, nullptr, 16},
    {0x00283100, F_00283100, "EndOfHeap", 16},
    {0x00283110, F_00283110, nullptr, 16},
    {0x00283120, F_00283120, "CreateSema", 16},
    {0x00283130, F_00283130, "DeleteSema", 16},
    {0x00283140, F_00283140, "SignalSema", 16},
    {0x00283150, F_00283150, nullptr, 16},
    {0x00283160, F_00283160, "WaitSema", 16},
    {0x00283170, F_00283170, "PollSema", 16},
    {0x00283180, F_00283180, nullptr, 16},
    {0x00283190, F_00283190, nullptr, 16},
    {0x002831A0, F_002831A0, nullptr, 16},
    {0x002831B0, F_002831B0, nullptr, 16},
    {0x002831C0, F_002831C0, "SetOsdConfigParam", 16},
    {0x002831D0, F_002831D0, "GetOsdConfigParam", 16},
    {0x002831E0, F_002831E0, nullptr, 16},
    {0x002831F0, F_002831F0, nullptr, 16},
    {0x00283200, F_00283200, nullptr, 16},
    {0x00283210, F_00283210, nullptr, 16},
    {0x00283220, F_00283220, nullptr, 16},
    {0x00283230, F_00283230, nullptr, 16},
    {0x00283240, F_00283240, nullptr, 16},
    {0x00283250, F_00283250, nullptr, 16},
    {0x00283260, F_00283260, nullptr, 16},
    {0x00283270, F_00283270, nullptr, 16},
    {0x00283280, F_00283280, "Deci2Call_alt", 16},
    {0x00283290, F_00283290, nullptr, 16},
    {0x002832A0, F_002832A0, nullptr, 16},
    {0x002832B0, F_002832B0, nullptr, 16},
    {0x002832C0, F_002832C0, nullptr, 16},
    {0x002832D0, F_002832D0, "GetMemorySize_or_rfu", 16},
    {0x002832E0, F_002832E0, nullptr, 16},
    {0x002832F0, F_002832F0, nullptr, 16},
    {0x00283300, F_00283300, nullptr, 16},
    {0x00283310, F_00283310, nullptr, 16},
    {0x00283320, F_00283320, nullptr, 16},
    {0x00283330, F_00283330, nullptr, 16},
    {0x00283340, F_00283340, nullptr, 16},
    {0x00283350, F_00283350, nullptr, 16},
    {0x00283360, F_00283360, nullptr, 16},
    {0x00283370, F_00283370, nullptr, 16},
    {0x00283380, F_00283380, nullptr, 16},
    {0x00283390, F_00283390, nullptr, 16},
    {0x002833A0, F_002833A0, "FlushCache", 16},
    {0x002833B0, F_002833B0, nullptr, 16},
    {0x002833C0, F_002833C0, nullptr, 16},
    {0x002833D0, F_002833D0, nullptr, 16},
    {0x002833E0, F_002833E0, nullptr, 16},
    {0x002833F0, F_002833F0, "RFU107", 16},
    {0x00283400, F_00283400, nullptr, 16},
    {0x00283410, F_00283410, nullptr, 16},
    {0x00283420, F_00283420, nullptr, 16},
    {0x00283430, F_00283430, "RFU111", 16},
    {0x00283440, F_00283440, "GsGetIMR", 16},
    {0x00283450, F_00283450, nullptr, 16},
    {0x00283460, F_00283460, "GsPutIMR", 16},
    {0x00283470, F_00283470, nullptr, 16},
    {0x00283480, F_00283480, nullptr, 16},
    {0x00283490, F_00283490, "SetVSyncFlag", 16},
    {0x002834A0, F_002834A0, "SetSyscall", 16},
    {0x002834B0, F_002834B0, nullptr, 16},
    {0x002834C0, F_002834C0, "SifDmaStat", 16},
    {0x002834D0, F_002834D0, nullptr, 16},
    {0x002834E0, F_002834E0, "SifSetDma", 16},
    {0x002834F0, F_002834F0, "iSifSetDma", 16},
    {0x00283500, F_00283500, "SifSetDChain", 16},
    {0x00283510, F_00283510, "iSifSetDChain", 16},
    {0x00283520, F_00283520, "SifSetReg", 16},
    {0x00283530, F_00283530, "SifGetReg", 16},
    {0x00283540, F_00283540, nullptr, 16},
    {0x00283550, F_00283550, "Deci2Call", 16},
    {0x00283560, F_00283560, nullptr, 16},
    {0x00283570, F_00283570, nullptr, 16},
    {0x00283580, F_00283580, "RFU127", 16},
    {0x00283590, F_00283590, nullptr, 56},
    {0x002835C8, F_002835C8, nullptr, 88},
    {0x00283620, F_00283620, nullptr, 128},
    {0x002836A0, F_002836A0, nullptr, 120},
    {0x00283718, F_00283718, nullptr, 40},
    {0x00283740, F_00283740, nullptr, 8},
    {0x00283748, F_00283748, nullptr, 8},
    {0x00283750, F_00283750, nullptr, 8},
    {0x00283758, F_00283758, nullptr, 168},
    {0x00283800, F_00283800, nullptr, 8},
    {0x00283808, F_00283808, nullptr, 24},
    {0x00283820, F_00283820, nullptr, 8},
    {0x00283828, F_00283828, nullptr, 40},
    {0x00283850, F_00283850, nullptr, 40},
    {0x00283878, F_00283878, nullptr, 40},
    {0x002838A0, F_002838A0, nullptr, 88},
    {0x002838F8, F_002838F8, nullptr, 24},
    {0x00283910, F_00283910, nullptr, 168},
    {0x002839B8, F_002839B8, nullptr, 120},
    {0x00283A30, F_00283A30, nullptr, 24},
    {0x00283A48, F_00283A48, nullptr, 168},
    {0x00283AF0, F_00283AF0, nullptr, 120},
    {0x00283B68, F_00283B68, nullptr, 24},
    {0x00283B80, F_00283B80, nullptr, 104},
    {0x00283BE8, F_00283BE8, nullptr, 104},
    {0x00283C50, F_00283C50, nullptr, 104},
    {0x00283CB8, F_00283CB8, nullptr, 104},
    {0x00283D20, F_00283D20, nullptr, 108},
    {0x00283D90, F_00283D90, nullptr, 104},
    {0x00283DF8, F_00283DF8, nullptr, 32},
    {0x00283E18, F_00283E18, nullptr, 32},
    {0x00283E38, F_00283E38, nullptr, 32},
    {0x00283E58, F_00283E58, nullptr, 32},
    {0x00283E78, F_00283E78, nullptr, 32},
    {0x00283E98, F_00283E98, nullptr, 32},
    {0x00283EB8, F_00283EB8, nullptr, 40},
    {0x00283EE0, F_00283EE0, nullptr, 64},
    {0x00283F20, F_00283F20, nullptr, 64},
    {0x00283F60, F_00283F60, nullptr, 384},
    {0x002840E0, F_002840E0, nullptr, 336},
    {0x00284230, F_00284230, nullptr, 216},
    {0x00284308, F_00284308, nullptr, 192},
    {0x002843C8, F_002843C8, nullptr, 56},
    {0x00284400, F_00284400, nullptr, 176},
    {0x002844B0, F_002844B0, nullptr, 56},
    {0x002844E8, F_002844E8, nullptr, 144},
    {0x00284578, F_00284578, nullptr, 200},
    {0x00284640, F_00284640, nullptr, 416},
    {0x002847E0, F_002847E0, nullptr, 1368},
    {0x00284D38, F_00284D38, nullptr, 72},
    {0x00284D80, F_00284D80, nullptr, 112},
    {0x00284DF0, F_00284DF0, nullptr, 400},
    {0x00284F80, F_00284F80, nullptr, 40},
    {0x00284FA8, F_00284FA8, nullptr, 168},
    {0x00285050, F_00285050, nullptr, 32},
    {0x00285070, F_00285070, nullptr, 48},
    {0x002850A0, F_002850A0, nullptr, 64},
    {0x002850E0, F_002850E0, nullptr, 176},
    {0x00285190, F_00285190, nullptr, 96},
    {0x002851F0, F_002851F0, nullptr, 312},
    {0x00285328, F_00285328, nullptr, 80},
    {0x00285378, F_00285378, nullptr, 176},
    {0x00285428, F_00285428, nullptr, 288},
    {0x00285548, F_00285548, nullptr, 144},
    {0x002855D8, F_002855D8, nullptr, 440},
    {0x00285790, F_00285790, nullptr, 64},
    {0x002857D0, F_002857D0, nullptr, 120},
    {0x00285848, F_00285848, nullptr, 144},
    {0x002858D8, F_002858D8, nullptr, 128},
    {0x00285958, F_00285958, nullptr, 136},
    {0x002859E0, F_002859E0, nullptr, 80},
    {0x00285A30, F_00285A30, nullptr, 480},
    {0x00285C10, F_00285C10, nullptr, 64},
    {0x00285C50, F_00285C50, nullptr, 112},
    {0x00285CC0, F_00285CC0, nullptr, 40},
    {0x00285CE8, F_00285CE8, nullptr, 232},
    {0x00285DD0, F_00285DD0, nullptr, 16},
    {0x00285DE0, F_00285DE0, nullptr, 344},
    {0x00285F38, F_00285F38, nullptr, 184},
    {0x00285FF0, F_00285FF0, nullptr, 224},
    {0x002860D0, F_002860D0, nullptr, 144},
    {0x00286160, F_00286160, nullptr, 304},
    {0x00286290, F_00286290, nullptr, 384},
    {0x00286410, F_00286410, nullptr, 152},
    {0x002864A8, F_002864A8, nullptr, 144},
    {0x00286538, F_00286538, nullptr, 112},
    {0x002865A8, F_002865A8, nullptr, 120},
    {0x00286620, F_00286620, nullptr, 224},
    {0x00286700, F_00286700, nullptr, 168},
    {0x002867A8, F_002867A8, nullptr, 24},
    {0x002867C0, F_002867C0, nullptr, 480},
    {0x002869A0, F_002869A0, nullptr, 32},
    {0x002869C0, F_002869C0, nullptr, 240},
    {0x00286AB0, F_00286AB0, nullptr, 32},
    {0x00286AD0, F_00286AD0, nullptr, 40},
    {0x00286AF8, F_00286AF8, nullptr, 240},
    {0x00286BE8, F_00286BE8, nullptr, 224},
    {0x00286CC8, F_00286CC8, nullptr, 304},
    {0x00286DF8, F_00286DF8, nullptr, 40},
    {0x00286E20, F_00286E20, nullptr, 72},
    {0x00286E68, F_00286E68, nullptr, 248},
    {0x00286F60, F_00286F60, nullptr, 160},
    {0x00287000, F_00287000, nullptr, 72},
    {0x00287048, F_00287048, nullptr, 40},
    {0x00287070, F_00287070, nullptr, 48},
    {0x002870A0, F_002870A0, nullptr, 40},
    {0x002870C8, F_002870C8, nullptr, 56},
    {0x00287100, F_00287100, nullptr, 56},
    {0x00287138, F_00287138, nullptr, 48},
    {0x00287168, F_00287168, nullptr, 40},
    {0x00287190, F_00287190, nullptr, 40},
    {0x002871B8, F_002871B8, nullptr, 40},
    {0x002871E0, F_002871E0, nullptr, 32},
    {0x00287200, F_00287200, nullptr, 16},
    {0x00287210, F_00287210, nullptr, 24},
    {0x00287228, F_00287228, nullptr, 32},
    {0x00287248, F_00287248, nullptr, 16},
    {0x00287258, F_00287258, nullptr, 632},
    {0x002874D0, F_002874D0, nullptr, 40},
    {0x002874F8, F_002874F8, nullptr, 24},
    {0x00287510, F_00287510, nullptr, 24},
    {0x00287528, F_00287528, nullptr, 48},
    {0x00287558, F_00287558, nullptr, 40},
    {0x00287580, F_00287580, nullptr, 320},
    {0x002876C0, F_002876C0, nullptr, 64},
    {0x00287700, F_00287700, nullptr, 64},
    {0x00287740, F_00287740, nullptr, 288},
    {0x00287860, F_00287860, nullptr, 176},
    {0x00287910, F_00287910, nullptr, 56},
    {0x00287948, F_00287948, nullptr, 40},
    {0x00287970, F_00287970, nullptr, 224},
    {0x00287A50, F_00287A50, nullptr, 16},
    {0x00287A60, F_00287A60, nullptr, 472},
    {0x00287C38, F_00287C38, nullptr, 56},
    {0x00287C70, F_00287C70, nullptr, 40},
    {0x00287C98, F_00287C98, nullptr, 216},
    {0x00287D70, F_00287D70, nullptr, 232},
    {0x00287E58, F_00287E58, nullptr, 232},
    {0x00287F40, F_00287F40, nullptr, 200},
    {0x00288008, F_00288008, nullptr, 240},
    {0x002880F8, F_002880F8, nullptr, 240},
    {0x002881E8, F_002881E8, nullptr, 16},
    {0x002881F8, F_002881F8, nullptr, 200},
    {0x002882C0, F_002882C0, nullptr, 208},
    {0x00288390, F_00288390, nullptr, 40},
    {0x002883B8, F_002883B8, nullptr, 16},
    {0x002883C8, F_002883C8, nullptr, 32},
    {0x002883E8, F_002883E8, nullptr, 32},
    {0x00288408, F_00288408, nullptr, 40},
    {0x00288430, F_00288430, nullptr, 24},
    {0x00288448, F_00288448, nullptr, 24},
    {0x00288460, F_00288460, nullptr, 96},
    {0x002884C0, F_002884C0, nullptr, 80},
    {0x00288510, F_00288510, nullptr, 48},
    {0x00288540, F_00288540, nullptr, 48},
    {0x00288570, F_00288570, nullptr, 16},
    {0x00288580, F_00288580, nullptr, 16},
    {0x00288590, F_00288590, nullptr, 64},
    {0x002885D0, F_002885D0, nullptr, 16},
    {0x002885E0, nullptr, nullptr, 12},
    {0x002885F0, nullptr, nullptr, 224},
    {0x002886D0, F_002886D0, nullptr, 368},
    {0x00288840, F_00288840, nullptr, 48},
    {0x00288870, nullptr, nullptr, 64},
    {0x002888B0, nullptr, nullptr, 68},
    {0x002888F8, F_002888F8, nullptr, 24},
    {0x00288910, F_00288910, nullptr, 96},
    {0x00288970, F_00288970, nullptr, 80},
    {0x002889C0, F_002889C0, nullptr, 48},
    {0x002889F0, F_002889F0, nullptr, 48},
    {0x00288A20, F_00288A20, nullptr, 16},
    {0x00288A30, F_00288A30, nullptr, 16},
    {0x00288A40, F_00288A40, nullptr, 72},
    {0x00288A88, F_00288A88, nullptr, 16},
    {0x00288A98, F_00288A98, nullptr, 40},
    {0x00288AC0, F_00288AC0, nullptr, 400},
    {0x00288C50, F_00288C50, nullptr, 328},
    {0x00288D98, F_00288D98, nullptr, 40},
    {0x00288DC0, F_00288DC0, nullptr, 104},
    {0x00288E28, F_00288E28, nullptr, 64},
    {0x00288E68, F_00288E68, nullptr, 32},
    {0x00288E88, F_00288E88, nullptr, 16},
    {0x00288E98, F_00288E98, nullptr, 80},
    {0x00288EE8, F_00288EE8, nullptr, 384},
    {0x00289068, F_00289068, nullptr, 96},
    {0x002890C8, F_002890C8, nullptr, 40},
    {0x002890F0, F_002890F0, nullptr, 104},
    {0x00289158, F_00289158, nullptr, 64},
    {0x00289198, F_00289198, nullptr, 32},
    {0x002891B8, F_002891B8, nullptr, 16},
    {0x002891C8, F_002891C8, nullptr, 80},
    {0x00289218, F_00289218, nullptr, 472},
    {0x002893F0, F_002893F0, nullptr, 96},
    {0x00289450, F_00289450, nullptr, 96},
};
