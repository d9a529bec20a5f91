// The menu state reset and the menu data load (guest 0x1ea4b8-0x1ec39f): the start values of the
// menu state block and of the globals beside it, the display-list pointers copied from their
// buffer bases, the six menu text loaders and the four handler tables emptied; the routine
// behind it that clears the set-up skip byte; and the data load with its set-0 and set-1 passes
// over the 14 part kinds and the 28 case bodies of its two switches.
//
// How these functions are written:
//  - The reset lowers sp by 32 around the six loader calls and the table loops after them (a frame
//    that holds no data) and gives it back before it returns.
//  - The data load is in the per-instruction form. Its entry, the 14 bodies of each switch and the
//    joins 0x1ebe30, 0x1ebe34, 0x1ec328 and 0x1ec32c cut it into stretches, each charged on every
//    arrival, one unit for each of its instructions at its own address; a switch word inside a
//    stretch enters it there (charged from that instruction, its step run as from its first: in
//    the entry's stretch that is the whole load over again), a word outside the routine is a jump
//    there with the frame and the saved registers given back. The passes' steps and the picture,
//    part-block and default-colour loops have no named head: each further pass of the set-0 step
//    and of those loops charges one unit at the entry, each further set-1 step one unit at
//    0x1ebe34; the instructions between a pass's end and the set-1 pass or the end are charged
//    with the stretch that holds them on its arrival.
//  - The load's state between its stages lies where the game keeps it: the frame words, s4 (the
//    kind file buffer), s0, s2 and fp at the first switch, s1, s0, s2 and a0 at the second.
//  - The calls of a case body count their sites from the body's own address, so that ra names the
//    body.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kGpWord = 0x00440BB4;

// The menu text loaders, in calling order: files 3201, 3300, 3303, 3302, 3301 and 3200.
constexpr u32 kLoad3201 = 0x001EDF38, kLoad3300 = 0x001EE268, kLoad3303 = 0x001EE558, kLoad3302 = 0x001EE3E0,
              kLoad3200 = 0x001EE0D0;

}  // namespace

// The menu state reset: no arguments, no result.
void F_001EA4B8(lifted::Context& c) {
  W32(game::kClutSlot, 0);
  const u32 main_chain = R32(game::kMainChainBase), main_packet = R32(game::kMainPacketBase),
            second_chain = R32(game::kSecondChainBase), second_packet = R32(game::kSecondPacketBase);
  W32(game::kEntryChoice, 10);
  W8(game::kMusicByte, 1);
  W32(game::kCreatedFlag, 1);
  W32(game::kScreenState, 0);
  W32(game::kTextureCount, 0);
  W32(game::kChainPointer, main_chain);
  W32(game::kPacketPointer, main_packet);
  W32(game::kSecondChain3F8940, second_chain);
  W32(game::kSecondPacket, second_packet);
  for (u32 a : {game::kMachineArg, game::kLastChoice, game::kChoicePair, 0x003F8674u, 0x003F8678u}) W32(a, 0);
  W32(game::kMenuWordE4, 0xFFFFFFFF);
  for (u32 a : {game::kMenuCursorWord, game::kDecided, game::kBufferHalf, game::kExitWord, game::kButtonSwapOption,
                game::kSignal, game::kLeave})
    W32(a, 0);
  for (u32 a : {game::kModeFlag, game::kPicturesLoaded, 0x003F8659u, game::kSetUpByte, game::kDoneByte}) W8(a, 0);
  W32(kGpWord, 0);
  W8(game::kInitFlag, 0);
  W16(game::kClutTable + 0, 0x3D40);
  W16(game::kClutTable + 14, 0x3D5C);
  W8(game::kEntryFlag, 0);
  W8(game::kDialogLevel, 0xFF);
  for (u32 i = 1; i <= 6; ++i) W16(game::kClutTable + 2 * i, 0x3D40 + 4 * i);
  W32(game::kCleared, 0);
  for (u32 a = 0x003F8652; a <= 0x003F8657; ++a) W8(a, 0);
  W8(game::kDialog, 0);

  Frame frame(c, 32);
  const CallSites sites(game::kStateReset + 8);
  CallFrom(c, sites.At(0), kLoad3201);
  CallFrom(c, sites.At(1), kLoad3300);
  CallFrom(c, sites.At(2), kLoad3303);
  CallFrom(c, sites.At(3), kLoad3302);
  CallFrom(c, sites.At(4), game::kLoad3301);
  CallFrom(c, sites.At(5), kLoad3200);

  // Each pass of the six loops is charged at the entry.
  auto pass = [&] { lifted::LoopHead(c, game::kStateReset); };
  for (u32 i = 160; i-- > 0;) {
    pass();
    W32(game::kTaskArguments + 4 * i, 0);
  }
  for (u32 i = 0; i < 5; ++i) {
    pass();
    W32(game::kSpecialArguments + 8 * i, 0);
    W32(game::kSpecialArguments + 8 * i + 4, 0);
  }
  for (u32 s = 0; s < 512; ++s) {
    pass();
    W32(game::kUpdateWords + 4 * s, 0);
    W32(game::kDrawWords + 4 * s, 0);
    W32(game::kCloseWords + 4 * s, 0);
  }
  for (u32 i = 0; i < 10; ++i) {
    pass();
    W32(game::kMenuScreenPassA + 4 * i, 0);
    W32(game::kMenuScreenPassB + 4 * i, 0);
  }
  for (u32 i = 160; i-- > 0;) {
    pass();
    W32(game::kTaskRoutines + 4 * i, 0);
  }
  for (u32 i = 5; i-- > 0;) {
    pass();
    W32(game::kSpecialRoutines + 4 * i, 0);
  }
}

// Clears the set-up skip byte; every register comes back as it was.
void F_001EA758(lifted::Context&) { W8(game::kSkipByte, 0); }

// ---- the menu data load ----

namespace {

constexpr u32 kJoin = 0x001EBE30, kJoinLoaded = 0x001EBE34, kSecondJoin = 0x001EC328, kSecondJoinLoaded = 0x001EC32C;
constexpr u32 kLastSecondBody = 0x001EC2DC;

// The named addresses: the entry, the case bodies of the two switches and the joins of the passes.
bool LoadNamed(u32 t) {
  switch (t) {
    case game::kDataLoad: case kJoin: case kJoinLoaded: case kSecondJoin: case kSecondJoinLoaded:
    case 0x001EAE3C: case 0x001EAF58: case 0x001EB074: case 0x001EB190: case 0x001EB2AC: case 0x001EB3C8:
    case 0x001EB4E4: case 0x001EB600: case 0x001EB738: case 0x001EB870: case 0x001EB98C: case 0x001EBAA8:
    case 0x001EBBC4: case 0x001EBCFC:
    case 0x001EBFB8: case 0x001EBFE8: case 0x001EC03C: case 0x001EC090: case 0x001EC0C0: case 0x001EC0F0:
    case 0x001EC144: case 0x001EC174: case 0x001EC1A4: case 0x001EC1D4: case 0x001EC204: case 0x001EC234:
    case 0x001EC288: case kLastSecondBody:
      return true;
    default:
      return false;
  }
}

constexpr u32 kFirstSwitch = 0x004355A0, kSecondSwitch = 0x004355E0;

// MachineSet.
constexpr u32 kAssemblies = 0x8000, kPartBlocks = 0x8100, kColourSets = 0x8DE0, kIdZeroBlocks = 0xA2F0,
              kKind11Picture = 0xA360, kSelected = 0xA43A;

// The frame of the load.
constexpr u32 kFrameSize = 0x14C0, kKind = 0x1400, kLateRecords = 0x1404, kEarlyRecords = 0x1408,
              kOffsetWords = 0x140C, kSizeWords = 0x1410, kKindLess9 = 0x1414, kNextKind = 0x1418, kEarlyKind = 0x141C;

constexpr u32 kEmptyKindFile = 3780;

// The call sites of the load, one per call of its code.
constexpr u32 LoadSite(u32 n) { return game::kDataLoad + 8 * n; }

// Word k of set 0's selected assembly, through the set pointer.
u32 PartNumber(u32 k) {
  const u32 set = DataBlock();
  return R32(set + kAssemblies + static_cast<u32>(60 * RS8(set + kSelected)) + 4 * k);
}
u32 Set1PartNumber(u32 k) {
  return R32(game::kAssemblyItemTable + static_cast<u32>(60 * RS8(game::kAssemblySelection)) + 4 * k);
}

u32 Alloc(Context& c, u32 site, u32 size) {
  CallArgs(c, site, game::kAllocate, {size, 1});
  return Lo(c, kV0);
}
u32 Search(Context& c, u32 site, u32 b, u32 first, u32 id) {
  CallArgs(c, site, game::kFindEntry, {b, first, id});
  return Lo(c, kV0);
}
// The kind file of kind k for part number p (the empty-kind file for -1), read into b.
void ReadKindFile(Context& c, u32 site, u32 k, u32 p, u32 b) {
  CallArgs(c, site, game::kReadWhole, {p != 0xFFFFFFFF ? R32(game::kPartFileBase + 4 * k) + p : kEmptyKindFile, b});
}

// A body of the first switch: the id-3 entry e of the file in s4 to the working record at d, its
// saved copy at d + size, both cut, and the working record to the slot at offset slot of the set.
void FirstBody(Context& c, u32 body, u32 d, u32 size, u32 slot) {
  const u32 f = Lo(c, kS4), e = Lo(c, kS0);
  const CallSites sites(body + 8);
  CallArgs(c, sites.At(0), game::kMemCopy, {d, f + R32(f + 0x34 + 4 * e), R32(f + 0x14 + 4 * e)});
  CallArgs(c, sites.At(1), game::kMemCopy, {d + size, f + R32(f + 0x34 + 4 * e), R32(f + 0x14 + 4 * e)});
  CallArgs(c, sites.At(2), game::kCut, {d});
  CallArgs(c, sites.At(3), game::kCut, {d + size});
  CallArgs(c, sites.At(4), game::kCut, {d + 0x29});
  CallArgs(c, sites.At(5), game::kCut, {d + size + 0x29});
  const u32 to = DataBlock() + slot;
  for (u32 q = 0; q < size; q += 16) StoreQuad(to + q, LoadQuad(d + q));
}

// A body of the second switch: the id-3 entry a0 of the file in s4 to set 1's slot at q, cut.
void SecondBody(Context& c, u32 body, u32 q) {
  const u32 f = Lo(c, kS4), e = Lo(c, kA0);
  CallSites sites(body + 8);
  CallArgs(c, sites.Next(), game::kMemCopy, {q, f + R32(f + 0x34 + 4 * e), R32(f + 0x14 + 4 * e)});
  CallArgs(c, sites.Next(), game::kCut, {q});
  CallArgs(c, sites.Next(), game::kCut, {q + 0x29});
  Set(c, kA0, f);
}

}  // namespace

// The menu data load: no arguments; v0 = set 1's variant index.
void F_001EA760(lifted::Context& c) {
  // s0-s7 and fp come back as they were: the case bodies and the passes keep state in them.
  const lifted::Context entry_state = c;
  auto give_back = [&] {
    for (unsigned r : {kS0, kS1, kS2, kS3, kS4, kS5, kS6, kS7, kFp}) {
      c.gpr[r] = entry_state.gpr[r];
      c.gpr_hi[r] = entry_state.gpr_hi[r];
    }
  };
  Frame frame(c, kFrameSize);
  const u32 sp = frame.Sp();
  StretchEntry entry;
  u32 at = game::kDataLoad;
  // What a pass's switch jumps to: a stage of this routine, or false for a tail call out of it.
  u32 outside = 0;
  auto jump = [&](u32 t) {
    if (entry.Jump(t, game::kDataLoad, game::kFrameStart, LoadNamed, at)) return true;
    outside = t;
    return false;
  };
  auto leave_to = [&](u32 t) {
    give_back();
    frame.Leave();
    lifted::TailCall(c, t);
  };

  // One step of the set-0 pass for the kind in the frame word, up to its switch; the next stage.
  auto first_step = [&]() -> bool {
    const u32 k = R32(sp + kKind);
    const u32 b = Alloc(c, LoadSite(10), 0x48000);
    Set(c, kS4, b);
    const u32 p = PartNumber(k);
    ReadKindFile(c, LoadSite(11), k, p, b);
    const u32 e = Search(c, LoadSite(12), b, 0, 0);
    const u32 h = Alloc(c, LoadSite(13), R32(game::kBlockSizes + 4 * k));
    W32(DataBlock() + kIdZeroBlocks + 8 * k, h);
    CallArgs(c, LoadSite(14), game::kMemCopy, {h, b + PackEntryOffset(b, e), PackEntrySize(b, e)});
    if (k - 5 < 5) {
      const u32 e2 = Search(c, LoadSite(15), b, e + 1, 0);
      const u32 h2 = Alloc(c, LoadSite(16), R32(game::kBlockSizes + 4 * k));
      W32(DataBlock() + kIdZeroBlocks + 8 * k + 4, h2);
      CallArgs(c, LoadSite(17), game::kMemCopy, {h2, b + PackEntryOffset(b, e2), PackEntrySize(b, e2)});
    } else {
      W32(DataBlock() + kIdZeroBlocks + 8 * k + 4, 0);
    }
    W32(sp + kEarlyKind, k < 4 ? 1 : 0);
    W32(sp + kKindLess9, k - 9);
    W32(sp + kNextKind, k + 1);
    W32(sp + kOffsetWords, b + 0x34);
    W32(sp + kSizeWords, b + 0x14);
    if (p != 0xFFFFFFFF) {
      u32 count = 0;
      for (u32 i = 0, pass = 0;; ++i, ++pass) {
        if (pass != 0) lifted::LoopHead(c, game::kDataLoad);
        i = Search(c, LoadSite(18), b, i, 1);
        if (PackEntryOffset(b, i) == 0xFFFFFFFF || i == 0xFFFFFFFF) break;
        CallArgs(c, LoadSite(19), game::kUpload, {b + PackEntryOffset(b, i), 0, 1, 0, 0});
        if (k == 11) {
          const u32 h3 = Alloc(c, LoadSite(20), 0x18000);
          W32(DataBlock() + kKind11Picture, h3);
          CallArgs(c, LoadSite(21), game::kMemCopy, {h3, b + PackEntryOffset(b, i), PackEntrySize(b, i)});
        }
        if (++count == 4) break;
      }
    }
    if (R32(sp + kEarlyKind) != 0) {
      const u32 n = R32(sp + kEarlyRecords);
      W32(sp + kEarlyRecords, n + 1);
      const u32 record = DataBlock() + kPartBlocks + 80 * (7 + n);
      if (p == 0xFFFFFFFF) {
        W32(record, 0);
      } else {
        const u32 e3 = Search(c, LoadSite(22), b, 0, 2);
        const u32 h4 = Alloc(c, LoadSite(23), 0x8000);
        W32(DataBlock() + kPartBlocks + 80 * (7 + n), h4);
        CallArgs(c, LoadSite(24), game::kMemCopy, {h4, b + PackEntryOffset(b, e3), PackEntrySize(b, e3)});
      }
    }
    if (R32(sp + kKindLess9) < 5) {
      const u32 records = k == 9 ? 2 : 1;
      u32 i = 0;
      for (u32 r = 0; r < records; ++r) {
        if (r != 0) lifted::LoopHead(c, game::kDataLoad);
        if (p == 0xFFFFFFFF) {
          const u32 n = R32(sp + kLateRecords);
          W32(sp + kLateRecords, n + 1);
          W32(DataBlock() + kPartBlocks + 80 * n, 0);
          continue;
        }
        i = Search(c, LoadSite(25), b, i, 2);
        const u32 n = R32(sp + kLateRecords);
        W32(sp + kLateRecords, n + 1);
        const u32 h5 = Alloc(c, LoadSite(26), 0x8000);
        W32(DataBlock() + kPartBlocks + 80 * n, h5);
        CallArgs(c, LoadSite(27), game::kMemCopy, {h5, b + PackEntryOffset(b, i), PackEntrySize(b, i)});
        ++i;
      }
    }
    if (PartNumber(k) == 0xFFFFFFFF) {
      at = kJoin;
      return true;
    }
    const u32 e4 = Search(c, LoadSite(28), b, 0, 3);
    Set(c, kS0, e4);
    Set(c, kS2, b + 0x10);
    Set(c, kFp, 4 * k);
    if (k >= 14) {
      at = kJoin;
      return true;
    }
    return jump(R32(kFirstSwitch + 4 * k));
  };

  // One step of the set-1 pass for the kind in s1, up to its switch.
  auto second_step = [&]() -> bool {
    const u32 k = Lo(c, kS1);
    const u32 b = Alloc(c, LoadSite(33), 0x48000);
    Set(c, kS4, b);
    ReadKindFile(c, LoadSite(34), k, Set1PartNumber(k), b);
    if (Set1PartNumber(k) == 0xFFFFFFFF) {
      at = kSecondJoin;
      return true;
    }
    const u32 e = Search(c, LoadSite(35), b, 0, 3);
    Set(c, kA0, e);
    Set(c, kS2, b + 0x10);
    Set(c, kS0, 4 * k);
    if (k >= 14) {
      at = kSecondJoin;
      return true;
    }
    return jump(R32(kSecondSwitch + 4 * k));
  };

  auto finish = [&] {
    const u32 v = [&] {
      CallArgs(c, LoadSite(37), game::kVariant,
               {game::kAssemblyItemTable + static_cast<u32>(60 * RS8(game::kAssemblySelection))});
      return Lo(c, kV0);
    }();
    W8(game::kMenuDataBlock1Variant, v);
    give_back();
    Set(c, kV0, v);
  };

  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kFrameStart, LoadNamed));
    bool go_on = true;
    if (at == game::kDataLoad) {
      const u32 pack = Alloc(c, LoadSite(1), 0x148000);
      W32(game::kPackWord, pack);
      CallArgs(c, LoadSite(2), game::kReadWhole, {3100, pack});
      CallArgs(c, LoadSite(3), game::kPicturePack, {0x00435580, 1});
      const u32 models = Alloc(c, LoadSite(4), 0xD8000);
      W32(game::kMenuPackWord, models);
      CallArgs(c, LoadSite(5), game::kReadWhole, {3000, models});
      CallFrom(c, LoadSite(6), game::kLoad3202);
      CallArgs(c, LoadSite(7), game::kPackEntry, {R32(game::kPackWord), 9});
      const u32 e9 = Lo(c, kV0);
      CallArgs(c, LoadSite(8), game::kLinkPicture, {e9 + 32 + R32(e9 + 4), 0x3C85, 1, 0, 0, 0, 8, 2});
      CallArgs(c, LoadSite(9), game::kFindNumber, {0});
      const u32 r = Lo(c, kV0);
      for (u32 set = 0; set < 3; ++set) {
        if (set != 0) lifted::LoopHead(c, game::kDataLoad);
        for (u32 j = 8; j < 12; ++j) {
          if (j != 8) lifted::LoopHead(c, game::kDataLoad);
          for (u32 t = 0; t < 5; ++t) {
            if (t != 0) lifted::LoopHead(c, game::kDataLoad);
            for (u32 w = 0; w < 3; ++w) {
              const u32 value = R32(game::kNumbers + 16 * (r + 3 * t + w));
              W32(game::kMenuDataBlock0 + kColourSets + 0x300 * set + 64 * j + 4 * (3 * t + w), value);
              W32(game::kMenuDataBlock1 + kColourSets + 0x300 * set + 64 * j + 4 * (3 * t + w), value);
            }
          }
        }
      }
      W32(sp + kLateRecords, 0);
      W32(sp + kEarlyRecords, 0);
      W32(sp + kKind, 0);
      go_on = first_step();
    } else if (at == kJoin) {
      Set(c, kA1, R32(sp + kNextKind));
      at = kJoinLoaded;
      continue;
    } else if (at == kJoinLoaded) {
      const u32 next = Lo(c, kA1);
      CallArgs(c, LoadSite(29), game::kHeapFree, {Lo(c, kS4)});
      W32(sp + kKind, next);
      if (static_cast<i32>(next) < 14) {
        lifted::LoopHead(c, game::kDataLoad);
        go_on = first_step();
      } else {
        const u32 set = DataBlock();
        CallArgs(c, LoadSite(30), game::kPalettes, {set + kColourSets, sp, 0});
        CallArgs(c, LoadSite(31), game::kVariant, {R32(game::kPartListWord)});
        W8(game::kMenuDataBlock0Variant, Lo(c, kV0));
        const u32 set_again = DataBlock();
        CallArgs(c, LoadSite(32), game::kPanelPictures,
                 {set_again + kColourSets + static_cast<u32>(0x300 * RS8(set_again + kSelected))});
        if (R32(game::kMenuState) - 5 < 2) {
          Set(c, kS1, 0);
          go_on = second_step();
        } else {
          finish();
          return;
        }
      }
    } else if (at == kSecondJoin) {
      Set(c, kA0, Lo(c, kS4));
      at = kSecondJoinLoaded;
      continue;
    } else if (at == kSecondJoinLoaded) {
      CallArgs(c, LoadSite(36), game::kHeapFree, {Lo(c, kA0)});
      Set(c, kS1, Lo(c, kS1) + 1);
      if (Lo(c, kS1) < 14) {
        lifted::LoopHead(c, kJoinLoaded);
        go_on = second_step();
      } else {
        finish();
        return;
      }
    } else {
      // A case body.
      switch (at) {
        case 0x001EAE3C: FirstBody(c, at, game::kPairs, 0xA0, 0x8450); break;
        case 0x001EAF58: FirstBody(c, at, game::kCategory1, 0xB0, 0x84F0); break;
        case 0x001EB074: FirstBody(c, at, game::kTiltRecords, 0xC0, 0x85A0); break;
        case 0x001EB190: FirstBody(c, at, 0x00421DC0, 0xD0, 0x8660); break;
        case 0x001EB2AC: FirstBody(c, at, 0x00421F60, 0x90, 0x8730); break;
        case 0x001EB3C8: FirstBody(c, at, game::kCategory5, 0xD0, 0x87C0); break;
        case 0x001EB4E4: FirstBody(c, at, 0x00422220, 0x90, 0x8890); break;
        case 0x001EB600: FirstBody(c, at, 0x00422340, 0x90, 0x8920); break;
        case 0x001EB738: FirstBody(c, at, 0x00422460, 0x90, 0x89B0); break;
        case 0x001EB870: FirstBody(c, at, 0x00422580, 0x90, 0x8A40); break;
        case 0x001EB98C: FirstBody(c, at, 0x004226A0, 0xA0, 0x8AD0); break;
        case 0x001EBAA8: FirstBody(c, at, 0x004227E0, 0xA0, 0x8B70); break;
        case 0x001EBBC4: FirstBody(c, at, 0x00422920, 0x90, 0x8C10); break;
        case 0x001EBCFC: FirstBody(c, at, game::kCategory13, 0xB0, 0x8CA0); break;
        case 0x001EBFB8: SecondBody(c, at, 0x0041C7E0); break;
        case 0x001EBFE8: SecondBody(c, at, 0x0041C880); break;
        case 0x001EC03C: SecondBody(c, at, 0x0041C930); break;
        case 0x001EC090: SecondBody(c, at, 0x0041C9F0); break;
        case 0x001EC0C0: SecondBody(c, at, 0x0041CAC0); break;
        case 0x001EC0F0: SecondBody(c, at, 0x0041CB50); break;
        case 0x001EC144: SecondBody(c, at, 0x0041CC20); break;
        case 0x001EC174: SecondBody(c, at, 0x0041CCB0); break;
        case 0x001EC1A4: SecondBody(c, at, 0x0041CD40); break;
        case 0x001EC1D4: SecondBody(c, at, 0x0041CDD0); break;
        case 0x001EC204: SecondBody(c, at, 0x0041CE60); break;
        case 0x001EC234: SecondBody(c, at, 0x0041CF00); break;
        case 0x001EC288: SecondBody(c, at, 0x0041CFA0); break;
        default: SecondBody(c, at, 0x0041D030); break;
      }
      const bool first = at < kJoin;
      // Body 13 of the second switch runs on into its join's first instruction.
      at = first ? kJoin : at == kLastSecondBody ? kSecondJoin : kSecondJoinLoaded;
      continue;
    }
    if (!go_on) {
      // The switch word is not an address of this routine: a jump there.
      leave_to(outside);
      return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001EA4B8, F_001EA4B8, nullptr, 668},
    {0x001EA758, F_001EA758, nullptr, 8},
    {0x001EA760, F_001EA760, nullptr, 7232},
};
