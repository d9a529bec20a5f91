// The memory-card save layer and the loading of each player's machine (guest 0x1af458-0x1b3380):
// the kind E save list scan, the save write start, the save writer, the icon texture from a kind
// E save's picture, the save list entry routines (find or claim an entry, reset the table), the
// icon header builder, the save entry query, the single save loader with its start, the
// memory-card scan with its start and outcome, and the failure ending of a card operation with
// its case blocks; the banded index; the machine load entry and driver, the model pack parsers
// and their disc and print loaders, the part switches, the mesh linking of main bodies and
// companions, the draw chain set-up and the companion body loader.
//
// How these functions are written:
//  - The list scan, the save writer, the card scan and the failure ending's case blocks jump
//    through the step tables at 0x434d60, 0x434db0, 0x434f00 and 0x434f20. The code addresses of
//    the steps and case blocks are not known, so the table word of the step (case) is read and,
//    when it lies inside the routine, the step (case) of that index runs; a word outside the
//    routine is a jump into that code, taken once the frame is given back. All four are written
//    in the plain form and charge one unit a call at their entry.
//  - The list scan's frame is 16 bytes, with its name code at sp + 0.
//  - The load start charges nothing: the two checks at branch targets of its limit tests have no
//    known place. The loader charges one unit at its entry where step 0 runs on into step 1.
//  - The save writer takes the entry that the find or claim answers as it is: the start admits
//    only the numbers for which there is one.
//  - The list scan's number walk over the listed save numbers has no end when no listed number
//    is below 8: it gives up after 32 tries and the operation ends through the failure ending.
//  - The 27-byte damage text, the icon header's templates, names and lighting block and the save
//    write start's 32-byte pieces are copied byte by byte; only the pieces charge (one unit each
//    at the start's entry).
//  - The icon header builder writes nothing into the save list entry when the find or claim
//    answers 0 (a full table).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the card operation record and the save records ----

// SaveRecord fields.
constexpr u32 kCardType = 0x14, kStatus = 0x15, kCount = 0x16, kKind = 0x17, kFreeNumber = 0x18;
constexpr u32 kAnswered = 0x19, kUsable = 0x1A, kRoom = 0x1B, kStatusCode = 0x1C;
constexpr u32 kEntrySize = 36, kKindESize = 0x4420;

// ---- the memory-card layer and the C library ----

// ---- the routines of this slice ----

// game::kSaveRecords: the two ports' SaveRecord addresses
u32 SaveRecordOf(u32 port) { return R32(game::kSaveRecords + 4 * port); }
u32 EntryAt(u32 index) { return R32(game::kCardDirectoryWord) + kEntrySize * index; }

// The list scan's call sites, in the order its steps are written.
// clang-format off
enum ListSite : u32 {
  kAtMemset,
  kAtWait0, kAtReset, kAtFail0,
  kAtList, kAtFail1,
  kAtWait2, kAtResult2, kAtFail2,
  kAtCount, kAtLastInfo, kAtFail3,
  kAtMainName,
  kAtRead, kAtFail5,
  kAtWait6, kAtResult6, kAtIconName, kAtFail6,
  kAtExist, kAtFail7,
  kAtWait8, kAtResult8, kAtFail8,
  kAtClassify, kAtFail9,
};
// clang-format on
constexpr u32 ListSiteAt(ListSite n) { return game::kListKindESaves + 8 * (static_cast<u32>(n) + 1); }

// Sets the name code at code for save number n: "E", then n's two digits.
void NameCode(u32 code, u32 n) {
  W8(code, 0x45);
  W8(code + 1, 0x30 + n / 10);
  W8(code + 2, 0x30 + n % 10);
}


// The save writer's start, the icon header and the icon texture.
constexpr u32 kLighting = 0x00434DE0, kTitleE = 0x00434ED0, kTitleS = 0x00434E90;
constexpr u32 kMagic = 0x00440AB8, kSmallLocal = 0x00440AB0;

// The save writer's call sites, in the order its states are written.
// clang-format off
enum WriterSite : u32 {
  kWAtWait0, kWAtCheck,
  kWAtWait1, kWAtResult1, kWAtFail1, kWAtFind, kWAtDirName,
  kWAtMakeDir, kWAtFail2,
  kWAtWait3, kWAtResult3, kWAtFail3,
  kWAtMainName,
  kWAtMainWrite, kWAtFail5,
  kWAtWait6, kWAtResult6, kWAtFail6, kWAtTexture, kWAtModelName,
  kWAtModelWrite, kWAtFail7,
  kWAtWait8, kWAtResult8, kWAtFail8, kWAtHeaderName, kWAtHeader,
  kWAtHeaderWrite, kWAtFail9,
  kWAtWait10, kWAtResult10, kWAtFail10,
};
// clang-format on
constexpr u32 WriterSiteAt(WriterSite n) { return game::kSaveWriteStep + 8 * (static_cast<u32>(n) + 1); }

// ---- the machine loading ----

constexpr u32 kFirstMessage = 0x00440AC8, kSecondMessage = 0x00434F38;
constexpr u32 kCompanionPool = 0x01D0B6E0;
constexpr u32 kSwitchedRecord = 0x002AC380;
// ModelObject fields.
constexpr u32 kParts = 4, kMeshes = 6, kPartTable = 8, kPartRecords = 0xA0, kHeaderOf = 0xA4, kFlags = 0xA8;
constexpr u32 kDataBlock = 0xAC, kMeshTable = 0xB0;

// The first file of a body at a0 into the ModelObject a1, slot a2, with the slot's tables at
// mesh_base and part_base; v0 = the end of the file.
void FirstFile(Context& c, u32 entry, u32 mesh_base, u32 part_base) {
  Frame frame(c, 160);
  const u32 file = Lo(c, kA0), object = Lo(c, kA1), slot = Lo(c, kA2);
  const u32 a = R16(object + kParts), m = R16(object + kMeshes), flags = R16(object + kFlags);
  W16(object + kParts, a + R16(file));
  const u32 n = R32(file);
  W16(object + kFlags, flags | 0x8000);
  W16(object + kMeshes, m + R16(file));
  const u32 meshes = mesh_base + 1024 * slot;
  W32(object + kMeshTable, meshes);
  CallArgs(c, entry + 8, game::kWordCopy, {meshes + 16 * a, file + 16, 4 * n});
  const u32 parts = part_base + 5120 * slot;
  W32(object + kPartTable, parts);
  CallArgs(c, entry + 16, game::kWordCopy, {parts + 80 * a, file + 16 + 16 * n, 20 * n});
  const u32 size = R32(file + 4);
  W32(object + kDataBlock, file + 16 + 96 * n);
  W32(game::kDataCursor + 4 * slot, file + size);
  for (i32 k = 0; k < static_cast<i32>(n); ++k) {
    lifted::LoopHead(c, entry);
    const u32 word = R32(object + kMeshTable) + 16 * (a + static_cast<u32>(k));
    W32(word, R32(word) + file);
  }
  Set(c, kV0, file + R32(file + 4));
}

// The disc variant of a loader: reads archive file a0 to a1 in the background, lets loading
// frames run until it is in, then parses it into the ModelObject a2, slot a3.
void DiscLoad(Context& c, u32 entry, u32 parser) {
  Frame frame(c, 64);
  const u32 number = Lo(c, kA0), at = Lo(c, kA1), object = Lo(c, kA2), slot = Lo(c, kA3);
  CallArgs(c, entry + 8, game::kReadFile, {number, at, 0, 0});
  CallFrom(c, entry + 16, game::kLoadingFrames);
  CallArgs(c, entry + 24, parser, {at, object, slot});
}

// The print variant of a loader: when the check answers, prints the two messages and loads
// nothing (v0 = a1); else parses the file at a1 into the ModelObject a2, slot a3.
void PrintLoad(Context& c, u32 entry, u32 parser) {
  Frame frame(c, 80);
  const u32 number = Lo(c, kA0), at = Lo(c, kA1), object = Lo(c, kA2), slot = Lo(c, kA3);
  CallFrom(c, entry + 8, game::kAlwaysOne);
  if (Lo(c, kV0) != 0) {
    CallArgs(c, entry + 16, game::kPrintf, {kFirstMessage, number});
    Set(c, kA0, kSecondMessage);
    CallFrom(c, entry + 24, game::kPrintf);
    Set(c, kV0, at);
    return;
  }
  CallArgs(c, entry + 32, parser, {at, object, slot});
}

// The companion's block of pool records for the source's parts.
void PoolBlock(u32 player, u32 target, u32 source) {
  const u32 count = R32(game::kCompanionCount);
  const u32 n = R16(source + kParts);
  W32(target + kPartRecords, kCompanionPool + 0x4000 * player + 256 * count);
  W32(game::kCompanionCount, count + n);
}

// Links the target's meshes to the records of the target's part block by the source's part
// list; a switched part's mesh to the fixed record. Slots lie at the mesh table's words + d.
void LinkMeshes(Context& c, u32 entry, u32 target, u32 source, u32 d) {
  const u32 n = R16(source + kParts);
  if (n == 0) return;
  const u32 header = R32(source + kHeaderOf);
  for (u32 j = 0; j < n; ++j) {
    lifted::LoopHead(c, entry);
    const u32 list = R32(header + 0x178 + 4 * R8(header + 0x2F1));
    const u32 mesh = R8(list + 48 * j + 2);
    if (mesh == 0xFF) continue;
    const u32 sw = R8(R32(source + kPartRecords) + 256 * j + 0xA8);
    const u32 slot = R32(R32(target + kMeshTable) + 16 * mesh) + d;
    W32(slot, sw != 0 ? kSwitchedRecord : R32(target + kPartRecords) + 256 * j);
  }
}

// The 128-byte boundary at or after v.
u32 Aligned(u32 v) { return (v & 0x7F) == 0 ? v : v + 128 - (v & 0x7F); }

}  // namespace

// ==== the save list entries ====

// The entry of save number a1 on port a0, or with a2 = 1 the next free entry claimed for it;
// v0 = the entry or 0, v1 = the flag word last read.
void F_001B0448(lifted::Context& c) {
  const u32 port = Lo(c, kA0), number = Lo(c, kA1), claim = Lo(c, kA2);
  const u32 rec = SaveRecordOf(port);
  u32 p = R32(game::kCardDirectoryWord);
  i32 j = 0;
  if (RS8(rec + kCount) > 0) {
    for (;;) {
      lifted::LoopHead(c, game::kSaveEntryFind);
      const u32 f = R32(p);
      Set(c, kV1, f);
      if (((f >> 4) & 0xF) == number && (f & 1) != 0) break;
      ++j;
      p += kEntrySize;
      if (j >= RS8(rec + kCount)) break;
    }
  }
  u32 v = 0;
  if (j <= 7) {
    if (j < RS8(rec + kCount)) {
      v = p;
    } else if (claim == 1) {
      const u32 g = (R32(p) & ~0xF0u) | ((number << 4) & 0xF0);
      W32(p, g);
      Set(c, kV1, g);
      v = p;
    }
  }
  Set(c, kV0, v);
}

// Resets the eight entries for kind byte a0: not in use, number 0, no marks, empty text.
void F_001B03C8(lifted::Context& c) {
  const u32 kind = Lo(c, kA0);
  u32 e = 0, f = 0;
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kSlotsReset);
    e = EntryAt(i);
    W32(e, R32(e) & 0xFFFFFF02u);
    W8(e + 2, 0);
    W32(e + 0x20, 0);
    W16(e + 0x1C, 0);
    f = (R32(e) & ~2u) | ((kind << 1) & 2);
    W32(e, f);
  }
  Set(c, kV0, f);
  Set(c, kV1, e);
}

// ==== the failure ending ====

// One call of the failure ending of the running operation: marks the port's record failed,
// switches the operation to 99, checks the card once and leaves the status code; v0 = 0 still
// working, -1 finished.
void F_001B1420(lifted::Context& c) {
  Frame frame(c, 0x70);
  const u32 port = R32(game::kOpPort);
  const u32 rec = SaveRecordOf(port);
  W16(game::kOpCode, 99);
  W8(rec + kStatus, 2);
  const i32 s = RS8(game::kEndStep);
  u32 v = 0;
  if (s == 1) {
    CallFrom(c, game::kCardFailureStep + 8, game::kLayerStep);
    if (SLo(c, kV0) > 0) {
      Set(c, kV0, 0);
      return;
    }
    CallFrom(c, game::kCardFailureStep + 16, game::kResult);
    const u32 r = Lo(c, kV0);
    if (r == 0 || r == 100) {
      W16(rec + kStatusCode, 1);
    } else {
      CallArgs(c, game::kCardFailureStep + 24, game::kFailureCases, {r});
    }
    W8(game::kEndStep, R8(game::kEndStep) + 1);
    v = 0xFFFFFFFFu;
  } else if (s == 2) {
    v = 0xFFFFFFFFu;
  } else if (s == 0) {
    CallFrom(c, game::kCardFailureStep + 32, game::kLayerStep);
    if (SLo(c, kV0) <= 0) {
      CallArgs(c, game::kCardFailureStep + 40, game::kCheckRequest, {port, 0});
      const u32 n = (R8(game::kEndCount) + 1) & 0xFF;
      W8(game::kEndCount, n);
      if (n == 5) {
        W16(rec + kStatusCode, 1);
        v = 0xFFFFFFFFu;
      } else {
        W8(game::kEndCount, 0);
        W8(game::kEndStep, R8(game::kEndStep) + 1);
      }
    }
  }
  Set(c, kV0, v);
}

// The status code of a failed operation from the card's classification, by the kind of operation
// that failed; clears the record's card flags as far as the card's state requires.
void F_001B1578(lifted::Context& c) {
  lifted::LoopHead(c, game::kFailureCases);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  W64(sp + 0x00, c.gpr[kS0]);
  W64(sp + 0x10, c.gpr[kS1]);
  W64(sp + 0x20, c.gpr[kS2]);
  W64(sp + 0x30, c.gpr[kS3]);
  W64(sp + 0x40, c.gpr[kRa]);
  const u32 port = R32(game::kOpPort);
  const u32 rec = SaveRecordOf(port);
  CallArgs(c, game::kFailureCases + 8, game::kCardSame, {port, 0});
  const i32 cls = SLo(c, kV0);
  const u32 k = R16(game::kOpStarted);
  if (k - 2 >= 5) {
    W16(rec + kStatusCode, 1);
    return;
  }
  const u32 target = R32(game::kFailureTable + 4 * (k - 2));
  if (target < game::kFailureCases || target >= game::kBandedIndex) {
    frame.Leave();
    lifted::TailCall(c, target);
    return;
  }
  // The status codes of the kinds 2 to 6 for a changed card; cls = 0 always gives 1.
  u32 into = rec;
  u32 changed = 0, missing = 0;
  switch (k) {
    case 2: changed = 6; missing = 6; break;
    case 3:
      if (RS8(rec + kUsable) == 0) {
        W16(rec + kStatusCode, 3);
        return;
      }
      changed = 4;
      missing = 5;
      break;
    case 4: changed = 9; missing = 9; break;
    case 5: changed = 5; missing = 5; break;
    default:
      into = SaveRecordOf(static_cast<u32>(RS8(game::kOpStep) / 5));
      changed = 5;
      missing = 5;
      break;
  }
  if (cls == 0) {
    W16(into + kStatusCode, 1);
  } else if (cls == 1) {
    W16(into + kStatusCode, changed);
  } else if (cls == 2) {
    W16(into + kStatusCode, changed);
    W8(into + kUsable, 0);
  } else if (cls < 0) {
    W16(into + kStatusCode, missing);
    W8(into + kUsable, 0);
    W8(into + kCardType, 0);
    W8(into + kAnswered, 0);
  }
}

// ==== the kind E save list scan ====

// One step of the listing of the kind E saves of the operation's card: lists them, rebuilds the
// save list entries, reads every save's main data into the kind E array and tests its icon
// header file; v0 = 0 going on, 1 ended, or the failure ending's answer.
void F_001AF458(lifted::Context& c) {
  lifted::LoopHead(c, game::kListKindESaves);
  Frame frame(c, 16);
  const u32 code = frame.Sp();
  W8(code, R8(game::kNameCodeFirst));
  CallArgs(c, ListSiteAt(kAtMemset), game::kFill, {code + 1, 0, 3});
  const u32 port = R32(game::kOpPort);
  const u32 rec = SaveRecordOf(port);
  u32 result = 0;
  const u32 step = static_cast<u32>(RS8(game::kOpStep));
  if (step >= 10) {
    Set(c, kV0, 0);
    return;
  }
  const u32 target = R32(game::kListSteps + 4 * step);
  if (target < game::kListKindESaves || target >= game::kStartWrite) {
    frame.Leave();
    lifted::TailCall(c, target);
    return;
  }
  const auto finish = [&](u32 v) { Set(c, kV0, v); };
  const auto busy = [&](ListSite site) {
    CallFrom(c, ListSiteAt(site), game::kLayerStep);
    return SLo(c, kV0) > 0;
  };
  const auto fail = [&](ListSite site) {
    CallFrom(c, ListSiteAt(site), game::kCardFailureStep);
    finish(Lo(c, kV0));
  };
  const auto advance = [&] {
    W8(game::kOpStep, R8(game::kOpStep) + 1);
    finish(result);
  };
  const auto refused = [&](ListSite site) {
    const u32 n = (R8(game::kOpRefusals) + 1) & 0xFF;
    W8(game::kOpRefusals, n);
    if (n == 5) {
      fail(site);
    } else {
      finish(0);
    }
  };
  const auto accepted = [&] {
    W8(game::kOpRefusals, 0);
    advance();
  };
  const auto number = [&] { return (R32(EntryAt(R32(game::kScanIndex))) >> 4) & 0xF; };
  u32 s = step;
  for (;;) {
    switch (s) {
      case 0: {
        if (busy(kAtWait0)) return finish(0);
        CallArgs(c, ListSiteAt(kAtReset), game::kSlotsReset, {static_cast<u32>(RS8(rec + kKind))});
        if (R16(rec + kCardType) != 2 || R8(rec + kAnswered) == 0 || R8(rec + kUsable) == 0) return fail(kAtFail0);
        W8(rec + kStatus, 1);
        return advance();
      }
      case 1: {
        CallArgs(c, ListSiteAt(kAtList), game::kListRequest, {port, 0, game::kListPattern, 0, 8, R32(game::kListing)});
        if (Lo(c, kV0) != 0) return refused(kAtFail1);
        W8(rec + kRoom, 0);
        W8(rec + kCount, 0);
        return accepted();
      }
      case 2: {
        if (busy(kAtWait2)) return finish(0);
        CallFrom(c, ListSiteAt(kAtResult2), game::kResult);
        if (Lo(c, kV0) != 0) return fail(kAtFail2);
        return advance();
      }
      case 3: {
        W8(rec + kFreeNumber, 0);
        u32 mask = 0;
        CallFrom(c, ListSiteAt(kAtCount), game::kListedCount);
        W8(rec + kCount, Lo(c, kV0) & 0xFF);
        const i32 count = static_cast<i8>(Lo(c, kV0) & 0xFF);
        if (count != 0) {
          W8(rec + kRoom, count < 8 ? 1 : 0);
        } else {
          CallArgs(c, ListSiteAt(kAtLastInfo), game::kLastInfo, {port, 0});
          if (Lo(c, kV0) != 0) return fail(kAtFail3);
          result = 1;
          W8(rec + kRoom, 1);
        }
        const u32 listing = R32(game::kListing);
        for (i32 i = 0; i < count; ++i) {
          lifted::LoopHead(c, game::kListKindESaves);
          const u32 name = listing + 64 * static_cast<u32>(i);
          const u32 d = ((R8(name + 0x2D) - 0x30) * 10 + (R8(name + 0x2E) - 0x30)) & 0xFF;
          if (d < 8) mask |= 1u << d;
        }
        if (count > 0) {
          u32 k = 0xFFFFFFFFu;
          for (i32 i = 0; i < RS8(rec + kCount); ++i) {
            lifted::LoopHead(c, game::kListKindESaves);
            u32 tries = 0;
            do {
              lifted::LoopHead(c, game::kListKindESaves);
              ++k;
              ++tries;
            } while ((mask >> (k & 31) & 1) == 0 && tries < 32);
            if ((mask >> (k & 31) & 1) == 0) return fail(kAtFail3);
            const u32 e = EntryAt(static_cast<u32>(i));
            W32(e, (R32(e) & 0xFFFFFF0Fu) | ((k & 15) << 4) | 1);
          }
        }
        if (RS8(rec + kCount) < 8) {
          u32 k = 0;
          while ((mask >> k & 1) != 0) {
            lifted::LoopHead(c, game::kListKindESaves);
            ++k;
          }
          W8(rec + kFreeNumber, k);
        }
        W32(game::kScanIndex, 0);
        return advance();
      }
      case 4: {
        NameCode(code, number());
        CallArgs(c, ListSiteAt(kAtMainName), game::kSprintf,
                 {game::kPath, game::kMainFormat, game::kPrefix, code, game::kPrefix, code});
        W8(game::kOpStep, 5);
        s = 5;
        continue;
      }
      case 5: {
        const u32 n = number();
        CallArgs(c, ListSiteAt(kAtRead), game::kReadRequest,
                 {port, 0, game::kPath, R32(game::kKindEArray) + n * kKindESize, kKindESize});
        if (Lo(c, kV0) != 0) return refused(kAtFail5);
        return accepted();
      }
      case 6: {
        if (busy(kAtWait6)) return finish(0);
        CallFrom(c, ListSiteAt(kAtResult6), game::kResult);
        const u32 r = Lo(c, kV0);
        if (r == 71) {
          const u32 e = EntryAt(R32(game::kScanIndex));
          W32(e, R32(e) | 4);
          W32(game::kScanIndex, R32(game::kScanIndex) + 1);
          W8(game::kOpStep, RS32(game::kScanIndex) < RS8(rec + kCount) ? 4 : 9);
          return finish(0);
        }
        if (r != 72) return fail(kAtFail6);
        NameCode(code, number());
        CallArgs(c, ListSiteAt(kAtIconName), game::kSprintf, {game::kPath, game::kIconFormat, game::kPrefix, code});
        return advance();
      }
      case 7: {
        CallArgs(c, ListSiteAt(kAtExist), game::kExistRequest, {port, 0, game::kPath});
        if (Lo(c, kV0) != 0) return refused(kAtFail7);
        return accepted();
      }
      case 8: {
        if (busy(kAtWait8)) return finish(0);
        CallFrom(c, ListSiteAt(kAtResult8), game::kResult);
        const u32 r = Lo(c, kV0);
        if (r == 45) {
          const u32 e = EntryAt(R32(game::kScanIndex));
          W32(e, R32(e) | 8);
        } else if (r != 46) {
          CallFrom(c, ListSiteAt(kAtFail8), game::kCardFailureStep);
          result = Lo(c, kV0);
        }
        W32(game::kScanIndex, R32(game::kScanIndex) + 1);
        if (RS32(game::kScanIndex) < RS8(rec + kCount)) {
          W8(game::kOpStep, 4);
          return finish(result);
        }
        W8(game::kOpStep, 9);
        s = 9;
        continue;
      }
      default: {
        W32(game::kScanIndex, 0);
        while (RS32(game::kScanIndex) < RS8(rec + kCount)) {
          lifted::LoopHead(c, game::kListKindESaves);
          const u32 e = EntryAt(R32(game::kScanIndex));
          for (const u32 mark : {4u, 8u}) {
            if ((R32(e) & mark) == 0) continue;
            CopyBytewise(e + 2, game::kPlaceholder, 27);
          }
          W32(game::kScanIndex, R32(game::kScanIndex) + 1);
        }
        CallArgs(c, ListSiteAt(kAtClassify), game::kCardSame, {port, 0});
        if (Lo(c, kV0) != 0) return fail(kAtFail9);
        return finish(1);
      }
    }
  }
}

// ==== starting a save write ====

// Starts the write of save number a1 (-1: the lowest free number) on port a0 (1 or 2); v0 = 0
// started, -1 refused (too little free space for a new save leaves status code 8).
void F_001AFB60(lifted::Context& c) {
  const u32 port = Lo(c, kA0) - 1;
  const u32 rec = SaveRecordOf(port);
  i32 number = SLo(c, kA1);
  const auto refuse = [&] { Set(c, kV0, 0xFFFFFFFFu); };
  if (number == -1) {
    if (RS8(rec + kRoom) != 0) {
      number = RS8(rec + kFreeNumber);
    } else {
      const i32 need = RS8(rec + kKind) == 0 ? 70 : 60;
      if (RS8(rec + kCount) > 7) return refuse();
      if (RS32(rec + 0x10) >= need) return refuse();
      W16(rec + kStatusCode, 8);
      return refuse();
    }
  }
  if (RS16(game::kOpCode) != 0) return refuse();
  if (number < 0) return refuse();
  const u32 n = static_cast<u32>(number);
  if (RS8(rec + kKind) == 0 && n > 7) return refuse();
  if (R8(rec + kKind) == 1) {
    if (n > 7) return refuse();
    if (R32(game::kKindEArray) == 0) return refuse();
    const u32 from = R32(rec), to = R32(game::kKindEArray) + n * kKindESize;
    for (u32 piece = 0; piece < kKindESize; piece += 32) {
      lifted::LoopHead(c, game::kStartWrite);
      CopyBytewise(to + piece, from + piece, 32);
    }
  }
  W32(game::kOpPort, port);
  W16(game::kOpCode, 4);
  W32(game::kOpPort + 4, n);
  W8(game::kOpRefusals, 0);
  W16(game::kOpStarted, 4);
  W8(game::kEndStep, 0);
  W8(game::kOpStep, 0);
  W8(game::kEndCount, 0);
  Set(c, kV0, 0);
}

// ==== the save writer ====

// One step of the write of the operation's save: card check, directory for a new save, main
// data file, icon model file, icon header file, then the save count and the lowest free number;
// v0 = 0 going on, 1 ended, or the failure ending's answer.
void F_001AFD08(lifted::Context& c) {
  lifted::LoopHead(c, game::kSaveWriteStep);
  Frame frame(c, 16);
  const u32 port = R32(game::kOpPort);
  const u32 rec = SaveRecordOf(port);
  const u32 state = static_cast<u32>(RS8(game::kOpStep));
  const bool kind_s = RS8(rec + kKind) == 0;
  const u32 n = R32(game::kOpPort + 4);
  if (state >= 11) {
    Set(c, kV0, 0);
    return;
  }
  const u32 target = R32(game::kWriterSteps + 4 * state);
  if (target < game::kSaveWriteStep || target >= game::kIconTexture) {
    frame.Leave();
    lifted::TailCall(c, target);
    return;
  }
  const auto finish = [&](u32 v) { Set(c, kV0, v); };
  const auto fail = [&](WriterSite site) {
    CallFrom(c, WriterSiteAt(site), game::kCardFailureStep);
    finish(Lo(c, kV0));
  };
  const auto next = [&] { W8(game::kOpStep, R8(game::kOpStep) + 1); };
  const auto accepted = [&] {
    W8(game::kOpRefusals, 0);
    next();
    finish(0);
  };
  const auto refused = [&](WriterSite site) {
    const u32 count = (R8(game::kOpRefusals) + 1) & 0xFF;
    W8(game::kOpRefusals, count);
    if (count != 5) return finish(0);
    fail(site);
  };
  // The wait: true while the card layer still works; else its answer s and the result word r.
  i32 s = 0;
  u32 r = 0;
  const auto busy = [&](WriterSite wait, WriterSite result) {
    CallFrom(c, WriterSiteAt(wait), game::kLayerStep);
    s = SLo(c, kV0);
    if (s > 0) return true;
    CallFrom(c, WriterSiteAt(result), game::kResult);
    r = Lo(c, kV0);
    return false;
  };
  const auto entry = [] { return R32(game::kCursor441430); };
  const auto mark = [&](u32 bit, bool on) {
    const u32 e = entry();
    W32(e, on ? R32(e) | bit : R32(e) & ~bit);
  };
  switch (state) {
    case 0: {
      CallFrom(c, WriterSiteAt(kWAtWait0), game::kLayerStep);
      if (SLo(c, kV0) > 0) return finish(0);
      CallArgs(c, WriterSiteAt(kWAtCheck), game::kCheckRequest, {port, 0});
      if (Lo(c, kV0) == 0) return accepted();
      const u32 count = (R8(game::kOpRefusals) + 1) & 0xFF;
      W8(game::kOpRefusals, count);
      if (count != 5) return finish(0);
      W16(rec + kStatusCode, 1);
      W8(rec + kStatus, 2);
      return finish(1);
    }
    case 1: {
      if (busy(kWAtWait1, kWAtResult1)) return finish(0);
      if (r != 0) return fail(kWAtFail1);
      if (R16(rec + kCardType) != 2 || R8(rec + kAnswered) == 0 || R8(rec + kUsable) == 0) return fail(kWAtFail1);
      W8(game::kWriterCode, kind_s ? 0x53 : 0x45);
      CallArgs(c, WriterSiteAt(kWAtFind), game::kSaveEntryFind, {port, n, 1});
      const u32 e = Lo(c, kV0);
      W32(game::kCursor441430, e);
      const bool fresh = (R32(e) & 1) == 0;
      W8(game::kOpNew, fresh ? 1 : 0);
      const i32 sn = static_cast<i32>(n);
      W8(game::kWriterCode + 1, static_cast<u32>(0x30 + sn / 10));
      W8(game::kWriterCode + 2, static_cast<u32>(0x30 + sn % 10));
      if (fresh) {
        CallArgs(c, WriterSiteAt(kWAtDirName), game::kSprintf,
                 {game::kWriterPath, game::kDirFormat, game::kPrefix, game::kWriterCode});
        next();
      } else {
        W8(game::kOpStep, 4);
      }
      W8(rec + kStatus, 1);
      return finish(0);
    }
    case 2: {
      CallArgs(c, WriterSiteAt(kWAtMakeDir), game::kMakeDir, {port, 0, game::kWriterPath});
      if (Lo(c, kV0) == 0) return accepted();
      return refused(kWAtFail2);
    }
    case 3: {
      if (busy(kWAtWait3, kWAtResult3)) return finish(0);
      if (r == 100 || s < 0) {
        mark(1, false);
        return fail(kWAtFail3);
      }
      mark(1, true);
      next();
      return finish(0);
    }
    case 4: {
      CallArgs(c, WriterSiteAt(kWAtMainName), game::kSprintf,
               {game::kWriterPath, game::kMainFormat, game::kPrefix, game::kWriterCode, game::kPrefix,
                game::kWriterCode});
      next();
      return finish(0);
    }
    case 5: {
      CallArgs(c, WriterSiteAt(kWAtMainWrite), game::kCheckedWrite,
               {port, 0, game::kWriterPath, R32(rec), kind_s ? 0x7430u : 0x4420u});
      if (Lo(c, kV0) == 0) return accepted();
      return refused(kWAtFail5);
    }
    case 6: {
      if (busy(kWAtWait6, kWAtResult6)) return finish(0);
      if (r != 62 || s < 0) {
        mark(4, true);
        return fail(kWAtFail6);
      }
      mark(4, false);
      if (!kind_s) CallArgs(c, WriterSiteAt(kWAtTexture), game::kIconTexture, {port});
      CallArgs(c, WriterSiteAt(kWAtModelName), game::kSprintf,
               {game::kWriterPath, game::kModelFormat, game::kPrefix, game::kWriterCode,
                kind_s ? game::kIconNameS : game::kIconNameE});
      next();
      return finish(0);
    }
    case 7: {
      CallArgs(c, WriterSiteAt(kWAtModelWrite), game::kPlainWrite,
               {port, 0, game::kWriterPath, R32(rec + 4), kind_s ? 0x8494u : 0x9240u});
      if (Lo(c, kV0) == 0) return accepted();
      return refused(kWAtFail7);
    }
    case 8: {
      if (busy(kWAtWait8, kWAtResult8)) return finish(0);
      if (r != 62 || s < 0) return fail(kWAtFail8);
      CallArgs(c, WriterSiteAt(kWAtHeaderName), game::kSprintf,
               {game::kWriterPath, game::kIconFormat, game::kPrefix, game::kWriterCode});
      CallArgs(c, WriterSiteAt(kWAtHeader), game::kIconHeader, {port, n});
      next();
      return finish(0);
    }
    case 9: {
      CallArgs(c, WriterSiteAt(kWAtHeaderWrite), game::kPlainWrite,
               {port, 0, game::kWriterPath, R32(game::kHeaderWord), 0x3C4});
      if (Lo(c, kV0) == 0) return accepted();
      return refused(kWAtFail9);
    }
    default: {
      if (busy(kWAtWait10, kWAtResult10)) return finish(0);
      if (r != 62 || s < 0) {
        mark(8, true);
        return fail(kWAtFail10);
      }
      mark(8, false);
      if (RS8(game::kOpNew) == 0) return finish(1);
      W8(rec + kCount, R8(rec + kCount) + 1);
      if (RS8(rec + kCount) == 8) {
        W8(rec + kRoom, 0);
        W8(rec + kFreeNumber, 0xFF);
        return finish(1);
      }
      u32 mask = 0;
      W32(game::kCursor441430, R32(game::kCardDirectoryWord));
      for (i32 i = 0; i < RS8(rec + kCount); ++i) {
        lifted::LoopHead(c, game::kSaveWriteStep);
        const u32 f = R32(R32(game::kCursor441430));
        if ((f & 1) != 0) mask |= 1u << ((f >> 4) & 0xF);
        W32(game::kCursor441430, R32(game::kCursor441430) + kEntrySize);
      }
      u32 k = 0;
      while ((mask >> k & 1) != 0) {
        lifted::LoopHead(c, game::kSaveWriteStep);
        ++k;
      }
      W8(rec + kFreeNumber, k);
      return finish(1);
    }
  }
}

// ==== the save entry query ====

// Describes save number a2 of port a1 (1 or 2) into the record at a0 from its save list entry;
// v0 = 0, -1 (no such entry, or bad arguments) or -2 (a damaged save).
void F_001B0CC8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 info = Lo(c, kA0), port_number = Lo(c, kA1), n = Lo(c, kA2);
  const u32 rec = R32(game::kSaveRecords - 4 + 4 * port_number);
  if (info == 0 || n >= 8) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  CallArgs(c, game::kEntryQuery + 8, game::kSaveEntryFind, {port_number - 1, n, 0});
  const u32 e = Lo(c, kV0);
  if (e == 0) {
    W32(info + 0x20, 0);
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  W32(info + 0x24, R8(e) >> 4);
  const u32 flags = R32(e);
  if ((flags & 0xC) != 0) {
    CallArgs(c, game::kEntryQuery + 16, game::kStringCopy, {info, e + 2});
    W32(info + 0x20, 0);
    Set(c, kV0, 0xFFFFFFFEu);
    return;
  }
  if (RS8(rec + kKind) != 0) {
    W32(info + 0x20, R32(game::kKindEArray) + ((flags >> 4) & 0xF) * kKindESize);
  } else {
    CallArgs(c, game::kEntryQuery + 24, game::kStringCopy, {info, e + 2});
    W32(info + 0x28, static_cast<u32>(RS16(e + 0x1C)));
    W32(info + 0x2C, R32(e + 0x20));
  }
  Set(c, kV0, 0);
}

// ==== the single save loader ====

// Starts the load of save number a1 from port a0 (1 or 2); v0 = 0 started, -1 refused.
void F_001B0DB8(lifted::Context& c) {
  const u32 port_number = Lo(c, kA0);
  const i32 n = SLo(c, kA1);
  const u32 rec = R32(game::kSaveRecords - 4 + 4 * port_number);
  const auto refuse = [&] { Set(c, kV0, 0xFFFFFFFFu); };
  if (RS16(game::kOpCode) != 0 || n < 0) return refuse();
  if (RS8(rec + kKind) == 0 && n > 7) return refuse();
  if (RS8(rec + kKind) == 1 && n > 7) return refuse();
  if (R32(rec) == 0) return refuse();
  W32(game::kOpPort, port_number - 1);
  W16(game::kOpCode, 5);
  W32(game::kOpPort + 4, static_cast<u32>(n));
  W8(game::kOpRefusals, 0);
  W16(game::kOpStarted, 5);
  W8(game::kEndStep, 0);
  W8(game::kOpStep, 0);
  W8(game::kEndCount, 0);
  Set(c, kV0, 0);
}

// One step of the load of the operation's save into the port's main data buffer; v0 = 0 going
// on, 1 loaded, or the failure ending's answer.
void F_001B0E70(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 port = R32(game::kOpPort);
  const u32 rec = SaveRecordOf(port);
  const i32 step = RS8(game::kOpStep);
  const bool kind_s = RS8(rec + kKind) == 0;
  const auto fail = [&](u32 site) { CallFrom(c, site, game::kCardFailureStep); };
  if (step == 0) {
    CallFrom(c, game::kSaveLoadStep + 8, game::kLayerStep);
    if (SLo(c, kV0) > 0) {
      Set(c, kV0, 0);
      return;
    }
    W8(game::kLoaderCode, kind_s ? 0x53 : 0x45);
    const i32 n = RS32(game::kOpPort + 4);
    W8(game::kLoaderCode + 1, static_cast<u32>(0x30 + n / 10));
    W8(game::kLoaderCode + 2, static_cast<u32>(0x30 + n % 10));
    CallArgs(c, game::kSaveLoadStep + 16, game::kSprintf,
             {game::kLoaderPath, game::kMainFormat, game::kPrefix, game::kLoaderCode, game::kPrefix,
              game::kLoaderCode});
    W8(game::kOpStep, 1);
    lifted::LoopHead(c, game::kSaveLoadStep);
  }
  if (step == 0 || step == 1) {
    CallArgs(c, game::kSaveLoadStep + 24, game::kReadRequest,
             {port, 0, game::kLoaderPath, R32(rec), kind_s ? 0x7430u : 0x4420u});
    if (Lo(c, kV0) == 0) {
      W8(game::kOpRefusals, 0);
      W8(game::kOpStep, R8(game::kOpStep) + 1);
      Set(c, kV0, 0);
      return;
    }
    const u32 count = (R8(game::kOpRefusals) + 1) & 0xFF;
    W8(game::kOpRefusals, count);
    if (count != 5) {
      Set(c, kV0, 0);
      return;
    }
    fail(game::kSaveLoadStep + 32);
    return;
  }
  if (step == 2) {
    CallFrom(c, game::kSaveLoadStep + 40, game::kLayerStep);
    const i32 k = SLo(c, kV0);
    if (k > 0) {
      Set(c, kV0, 0);
      return;
    }
    CallFrom(c, game::kSaveLoadStep + 48, game::kResult);
    if (Lo(c, kV0) == 72 && k == 0) {
      Set(c, kV0, 1);
      return;
    }
    fail(game::kSaveLoadStep + 56);
    return;
  }
  Set(c, kV0, 0);
}

// ==== the memory-card scan ====

// Starts the scan of both ports; v0 = 0 started, -1 while another operation runs.
void F_001B1028(lifted::Context& c) {
  Set(c, kV1, 6);
  if (RS16(game::kOpCode) != 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  W8(game::kOpRefusals, 0);
  W16(game::kOpCode, 6);
  W16(game::kOpStarted, 6);
  W8(game::kEndStep, 0);
  W8(game::kOpStep, 0);
  W8(game::kEndCount, 0);
  Set(c, kV0, 0);
}

// One step of the scan of port 0, then port 1, for a card that can take a save; v0 = 1 when the
// scan is over, else 0.
void F_001B1068(lifted::Context& c) {
  lifted::LoopHead(c, game::kCardScanStep);
  Frame frame(c, 0x50);
  const i32 s = RS8(game::kOpStep);
  const i32 k = s % 5;
  if (k < 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 p = static_cast<u32>(s / 5);
  const u32 rec = SaveRecordOf(p);
  const u32 target = R32(game::kScanSteps + 4 * static_cast<u32>(k));
  if (target < game::kCardScanStep || target >= game::kSlotTest) {
    frame.Leave();
    lifted::TailCall(c, target);
    return;
  }
  const auto finish = [&](u32 v) { Set(c, kV0, v); };
  const auto next = [&] {
    W8(game::kOpStep, R8(game::kOpStep) + 1);
    finish(0);
  };
  const auto retry = [&] {
    const u32 n = (R8(game::kOpRefusals) + 1) & 0xFF;
    W8(game::kOpRefusals, n);
    return n;
  };
  const auto busy = [&](u32 site) {
    CallFrom(c, site, game::kLayerStep);
    return SLo(c, kV0) > 0;
  };
  switch (k) {
    case 0: {
      if (busy(game::kCardScanStep + 8)) return finish(0);
      CallArgs(c, game::kCardScanStep + 16, game::kCheckRequest, {p, 0});
      if (Lo(c, kV0) == 0) {
        W8(game::kOpRefusals, 0);
        return next();
      }
      if (retry() != 5) return finish(0);
      W16(rec + kStatusCode, 1);
      W8(rec + kStatus, 2);
      return finish(1);
    }
    case 1: {
      if (busy(game::kCardScanStep + 24)) return finish(0);
      CallFrom(c, game::kCardScanStep + 32, game::kResult);
      const i32 r = SLo(c, kV0);
      if (r == 0 || r == 2) {
        W8(rec + kUsable, 1);
        W8(rec + kAnswered, 1);
        return next();
      }
      if (r == 3 || r == 4) {
        if (retry() < 5) return finish(0);
        W16(rec + kStatusCode, 3);
        W8(rec + kAnswered, 1);
        W8(rec + kUsable, 0);
        W8(rec + kCount, 0);
        W8(rec + kRoom, 0);
        W32(rec + 0x10, 0);
        return next();
      }
      if (r == 100) {
        W16(rec + kStatusCode, 1);
        W8(rec + kStatus, 2);
      } else {
        W8(rec + kCardType, 0);
        W16(rec + kStatusCode, 2);
        W8(rec + kAnswered, 0);
        W8(rec + kUsable, 0);
        W8(rec + kCount, 0);
        W8(rec + kRoom, 0);
        W32(rec + 0x10, 0);
        W8(rec + kStatus, 0);
      }
      if (s == 6) return finish(1);
      W8(game::kOpStep, 5);
      return finish(0);
    }
    case 2: {
      CallArgs(c, game::kCardScanStep + 40, game::kCardTypeOf, {p, 0});
      W8(rec + kCardType, Lo(c, kV0) & 0xFF);
      if (RS8(rec + kCardType) != 2) return finish(0);
      if (RS8(rec + kUsable) == 0) {
        W8(rec + kStatus, 0);
        return finish(1);
      }
      CallArgs(c, game::kCardScanStep + 48, game::kCardFree, {p, 0});
      const u32 f = Lo(c, kV0);
      W32(rec + 0x10, f);
      if (static_cast<i32>(f) < 70) return next();
      W8(rec + kStatus, 0);
      return finish(1);
    }
    case 3: {
      CallArgs(c, game::kCardScanStep + 56, game::kListRequest, {p, 0, game::kScanPattern, 0, 8, R32(game::kListing)});
      if (Lo(c, kV0) == 0) {
        W8(rec + kRoom, 0);
        W8(rec + kCount, 0);
        W8(game::kOpRefusals, 0);
        return next();
      }
      if (retry() < 5) return finish(0);
      W8(rec + kStatus, 2);
      if (s < 8) return next();
      return finish(1);
    }
    default: {
      if (busy(game::kCardScanStep + 64)) return finish(0);
      CallFrom(c, game::kCardScanStep + 72, game::kResult);
      if (Lo(c, kV0) != 0) {
        W8(rec + kStatus, 2);
        if (s < 9) return next();
        return finish(1);
      }
      CallFrom(c, game::kCardScanStep + 80, game::kListedCount);
      const u32 count = Lo(c, kV0);
      W8(rec + kStatus, 0);
      W8(rec + kCount, count & 0xFF);
      if (RS8(rec + kCount) > 0) return finish(1);
      if (s < 9) return next();
      return finish(1);
    }
  }
}

// The scan's outcome for port a0 (1 or 2): 1 failed, 2 no card of this console (v1 = the type),
// 8 too little room and no save, else 0.
void F_001B13B0(lifted::Context& c) {
  const u32 rec = R32(game::kSaveRecords - 4 + 4 * Lo(c, kA0));
  if (RS8(rec + kStatus) != 0) {
    Set(c, kV0, 1);
    return;
  }
  const i32 type = RS8(rec + kCardType);
  Set(c, kV1, static_cast<u32>(type));
  u32 v = 0;
  if (type != 2) {
    v = 2;
  } else if (RS8(rec + kUsable) == 0) {
    v = 0;
  } else if (RS32(rec + 0x10) > 69) {
    v = 0;
  } else {
    v = RS8(rec + kCount) <= 0 ? 8 : 0;
  }
  Set(c, kV0, v);
}

// ==== the icon header and the icon texture ====

// Builds the icon header of save number a1 on port a0 for the port's kind; for kind S also
// copies the save's name, count and first word into its save list entry.
void F_001B04F0(lifted::Context& c) {
  Frame frame(c, 0x140);
  const u32 sp = frame.Sp();
  const u32 port = Lo(c, kA0), number = Lo(c, kA1);
  const i32 digit = SLo(c, kA1) % 10;
  CopyBytewise(sp, kLighting, 176);
  CopyBytewise(sp + 0xD0, kSmallLocal, 3);
  CallArgs(c, game::kIconHeader + 8, game::kFill, {sp + 0xD3, 0, 1});
  const u32 h = R32(game::kHeaderWord);
  const u32 rec = SaveRecordOf(port);
  CallArgs(c, game::kIconHeader + 16, game::kClearWords, {h, 0xF1});
  CallArgs(c, game::kIconHeader + 24, game::kSaveEntryFind, {port, number, 1});
  const u32 e = Lo(c, kV0);
  const auto add = [](u32 a, i32 v) { W8(a, R8(a) + static_cast<u32>(v)); };
  if (RS8(rec + kKind) != 0) {
    CopyBytewise(h + 0xC0, kTitleE, 33);
    add(h + 0xDF, digit);
    W16(h + 6, 0);
    for (const u32 field : {0x104u, 0x144u, 0x184u}) CopyBytewise(h + field, game::kIconNameE, 9);
    W32(h + 0xC, 0x40);
    CopyBytewise(h + 0x10, sp, 176);
  } else {
    const u32 p = R32(rec);
    i32 v = RS16(p + 0xC);
    if (v >= 999) v = 999;
    CopyBytewise(h + 0xC0, kTitleS, 61);
    add(h + 0xCF, digit);
    add(h + 0xE1, v / 100);
    add(h + 0xE3, (v % 100) / 10);
    add(h + 0xE5, v % 10);
    W8(h + 0xE6, 0);
    for (const u32 field : {0x104u, 0x144u, 0x184u}) CopyBytewise(h + field, game::kIconNameS, 9);
    W32(h + 0xC, 0x40);
    CopyBytewise(h + 0x10, sp, 176);
    W16(h + 6, 18);
    if (e != 0) {
      CallArgs(c, game::kIconHeader + 32, game::kStringCopy, {e + 2, p + 0x30});
      W32(e + 0x20, R32(p));
      W16(e + 0x1C, R16(p + 0xC));
    }
  }
  W32(h, R32(kMagic));
  W8(h + 4, R8(kMagic + 4));
  Set(c, kV0, 0x00440000);
  Set(c, kV1, h);
}

// Converts the 128 x 128 picture of port a0's kind E main data with its palette into the icon
// model's 16-bit texture, then writes the data cache back; v0 = the flush's answer.
void F_001B02B8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 rec = SaveRecordOf(Lo(c, kA0));
  const u32 w = R32(rec + 4), d = R32(rec);
  const u32 shapes = R32(w + 4), vertices = R32(w + 16);
  const u32 a = w + 20 + 4 * (vertices * (2 * shapes + 4));
  u32 p = a + 20;
  for (u32 k = R32(a + 16); k != 0; --k) {
    lifted::LoopHead(c, game::kIconTexture);
    p = p + 8 + 8 * R32(p + 4);
  }
  for (u32 i = 0; i < 16384; ++i) {
    lifted::LoopHead(c, game::kIconTexture);
    const u32 x = R8(d + 0x20 + i);
    const u32 y = (x & ~0x18u) | (x & 8) << 1 | (x & 0x10) >> 1;
    const u32 col = R32(d + 0x4020 + 4 * y);
    u32 texel = (col >> 3 & 0x1F) | (col >> 11 & 0x1F) << 5 | (col >> 19 & 0x1F) << 10;
    if (col >= 0x01000000u) texel |= 0x1000;
    W16(p + 2 * i, texel);
  }
  CallArgs(c, game::kIconTexture + 8, game::kFlushCache, {0});
}

// ==== the model pack loaders ====

// Appends the pack file at a0 to the ModelObject a1 of slot a2: its entries behind the tables'
// entries, its data block moved down to the slot's cursor; v0 = the end of the file.
void F_001B2438(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 file = Lo(c, kA0), object = Lo(c, kA1), slot = Lo(c, kA2);
  W32(frame.Sp(), R32(file + 4));
  const u32 a = R16(object + kParts), n = R32(file), m = R16(object + kMeshes), table = R32(object + kMeshTable);
  W16(object + kParts, a + R16(file));
  W16(object + kMeshes, m + R16(file));
  CallArgs(c, game::kPackAppend + 8, game::kWordCopy, {table + 16 * a, file + 16, 4 * n});
  CallArgs(c, game::kPackAppend + 16, game::kWordCopy, {R32(object + kPartTable) + 80 * a, file + 16 + 16 * n, 20 * n});
  const u32 size = R32(file + 4);
  const u32 length = size - 96 * n - 16;
  u32 cursor = R32(game::kDataCursor + 4 * slot);
  CallArgs(c, game::kPackAppend + 24, game::kWordCopy, {cursor - 16, file + 16 + 96 * n, length >> 2});
  cursor = R32(game::kDataCursor + 4 * slot);
  W32(game::kDataCursor + 4 * slot, cursor + length - 16);
  for (i32 k = 0; k < static_cast<i32>(n); ++k) {
    lifted::LoopHead(c, game::kPackAppend);
    const u32 word = R32(object + kMeshTable) + 16 * (a + static_cast<u32>(k));
    W32(word, R32(word) + cursor - 96 * n - 32);
  }
  const u32 saved = R32(frame.Sp());
  Set(c, kV0, file + saved);
  Set(c, kV1, saved);
}

// The first pack file of a main body (a0) into the ModelObject a1 of slot a2.
void F_001B2688(lifted::Context& c) { FirstFile(c, game::kFirstMain, 0x002C2E00, 0x002C3600); }

// The first pack file of a companion body (a0) into the ModelObject a1 of slot a2.
void F_001B3200(lifted::Context& c) { FirstFile(c, game::kFirstCompanion, 0x002CF900, 0x002D0100); }

// Reads archive file a0 to a1 and appends it to the ModelObject a2 of slot a3.
void F_001B23D8(lifted::Context& c) { DiscLoad(c, game::kDiscAppend, game::kPackAppend); }
void F_001B30C0(lifted::Context& c) { DiscLoad(c, game::kDiscAppendC, game::kPackAppend); }
// Reads archive file a0 to a1 as the first file of the main (companion) ModelObject a2, slot a3.
void F_001B2628(lifted::Context& c) { DiscLoad(c, game::kDiscFirst, game::kFirstMain); }
void F_001B31A0(lifted::Context& c) { DiscLoad(c, game::kDiscFirstC, game::kFirstCompanion); }
// The print variants of the four loaders above.
void F_001B2358(lifted::Context& c) { PrintLoad(c, 0x001B2358, game::kPackAppend); }
void F_001B3040(lifted::Context& c) { PrintLoad(c, 0x001B3040, game::kPackAppend); }
void F_001B25A8(lifted::Context& c) { PrintLoad(c, 0x001B25A8, game::kFirstMain); }
void F_001B3120(lifted::Context& c) { PrintLoad(c, 0x001B3120, game::kFirstCompanion); }

// ==== the part switches and the mesh linking ====

// Sets the part switch bytes of the main body a0 from the MachineRecord a1; v0 = the part
// array, v1 = the last switch value computed.
void F_001B2228(lifted::Context& c) {
  const u32 object = Lo(c, kA0), record = Lo(c, kA1);
  const u32 x = R8(record + 0x318);
  const i32 s = RS8(record + 0x148);
  const u32 parts = R32(object + kPartRecords);
  const auto on = [&](u32 part) { W8(parts + 256 * part + 0xA8, 1); };
  const bool all = x - 3 < 2;
  if (all) {
    for (const u32 part : {s == 1 ? 4u : 6u, s == 1 ? 5u : 7u, 8u, 11u, 10u, 9u}) on(part);
  } else if (s == 1) {
    for (const u32 part : {4u, 9u, 8u, 5u}) on(part);
  } else {
    for (const u32 part : {6u, 11u, 10u, 7u}) on(part);
  }
  u32 last = 0;
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kSwitches);
    W8(parts + 256 * (13 + j) + 0xA8, 1 - (R8(record + 0x28A) >> j & 1));
    last = 1 - (R8(record + 0x28A) >> j & 1);
    W8(parts + 256 * (17 + j) + 0xA8, last);
  }
  if (R16(object + kParts) >= 24) {
    for (u32 k = 0; static_cast<i32>(k) < static_cast<i32>(R16(object + kParts)) - 23; ++k) {
      lifted::LoopHead(c, game::kSwitches);
      last = 1 - (R16(record + 0x354) >> (k & 31) & 1);
      W8(parts + 256 * (22 + k) + 0xA8, last);
    }
  }
  W8(parts + 256 * 22 + 0xA8, 0);
  Set(c, kV0, parts);
  Set(c, kV1, last);
}

// Links the meshes of the main body a0 to its own part records.
void F_001B2808(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  LinkMeshes(c, game::kLinkMain, object, object, 0);
}

// Gives the companion body a1 of player a0 a block of pool records for the parts of the main
// body a2 and links its meshes to them.
void F_001B2E80(lifted::Context& c) {
  const u32 player = Lo(c, kA0), target = Lo(c, kA1), source = Lo(c, kA2);
  PoolBlock(player, target, source);
  LinkMeshes(c, game::kLinkBody, target, source, 0);
}

// The same for the companion sub-object a1 attached in place, for the parts of the sub-object a2.
void F_001B2F50(lifted::Context& c) {
  const u32 player = Lo(c, kA0), target = Lo(c, kA1), source = Lo(c, kA2);
  const u32 d = R32(target + kDataBlock) - 96 * R16(target + kMeshes) - 16;
  PoolBlock(player, target, source);
  LinkMeshes(c, game::kLinkSub, target, source, d);
}

// ==== the draw chain set-up ====

// Lays the draw data of the main body a0 and its a1 sub-objects listed at a2 into the object
// chain area behind a chain tag and a 496-byte reserve; v0 = the free pointer left behind.
void F_001B28A8(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 body = Lo(c, kA0), list = Lo(c, kA2);
  const i32 count = SLo(c, kA1);
  const u32 p = R32(game::kCursorWord);
  W32(p - 16, 0x20000000);
  const u32 d = R32(body + kDataBlock);
  W32(p - 4, 0);
  W32(game::kCursorWord, p + 496);
  W32(p - 12, p);
  W32(p - 8, 0);
  W32(body + 0x11C, p);
  CallArgs(c, game::kChainSetUp + 8, game::kAttributes, {body, d, 0x180000});
  CallArgs(c, game::kChainSetUp + 16, game::kGeometry, {body, R32(body + kDataBlock)});
  CallArgs(c, game::kChainSetUp + 24, game::kModelCopy, {R32(game::kCursorWord), body});
  W32(game::kCursorWord, Lo(c, kV0) - 16);
  for (i32 k = 0; k < count; ++k) {
    lifted::LoopHead(c, game::kChainSetUp);
    const u32 at = list + 4 * static_cast<u32>(k);
    CallArgs(c, game::kChainSetUp + 32, game::kAttributes, {R32(at), R32(R32(at) + kDataBlock), 0x180000});
    CallArgs(c, game::kChainSetUp + 40, game::kGeometry, {R32(at), R32(R32(at) + kDataBlock)});
    CallArgs(c, game::kChainSetUp + 48, game::kModelCopy, {R32(game::kCursorWord), R32(at)});
    W32(game::kCursorWord, Lo(c, kV0) - 16);
  }
  W32(body + 0x120, R32(game::kCursorWord));
  Set(c, kV0, R32(game::kCursorWord));
}

// ==== the companion body loader ====

// Loads player a1's companion body from its six pack files from the load address a0 on, links
// it to the main body's parts, then loads and links the companion sub-objects that the
// MachineRecord a2 names; v0 = the aligned end of the last file.
void F_001B2980(lifted::Context& c) {
  Frame frame(c, 320);
  CallSites sites(game::kCompanions + 8);
  const u32 start = Lo(c, kA0), player = Lo(c, kA1), record = Lo(c, kA2);
  const u32 body = 0x002CF600 + 384 * player;
  const auto part = [&](u32 offset) { return static_cast<u32>(RS16(record + offset)); };
  W32(game::kCompanionCount, 0);
  CallArgs(c, sites.At(0), game::kZeroWords, {body, 96});
  CallArgs(c, sites.At(1), game::kDiscFirstC, {900 + part(0x02), start, body, player});
  u32 y = Aligned(Lo(c, kV0));
  // The five further body files, each appended by a call of its own.
  const auto append = [&](u32 site, u32 number) {
    CallArgs(c, site, game::kDiscAppendC, {number, y, body, player});
    y = Aligned(Lo(c, kV0));
  };
  append(sites.At(2), 910 + part(0x08));
  append(sites.At(3), 911 + part(0x08));
  append(sites.At(4), 930 + part(0x00));
  append(sites.At(5), 950 + part(0x04));
  append(sites.At(6), 980 + part(0x06));
  CallArgs(c, sites.At(7), game::kLinkBody, {player, body, 0x002C2B00 + 384 * player});
  // One sub-object's load, its four calls from the site first on.
  const auto load = [&](u32 first, u32 number, u32 object, u32 flag, u32 source) {
    CallArgs(c, first, game::kReadFile, {number, y, 0, 0});
    CallFrom(c, first + 8, game::kLoadingFrames);
    CallArgs(c, first + 16, game::kAttach, {y, object, flag});
    y = Aligned(Lo(c, kV0));
    CallArgs(c, first + 24, game::kLinkSub, {player, object, source});
  };
  // Companion sub-object: cleared from clear_site, loaded from load_site on when its part number
  // (the record's half-word +offset) is not 0; file base, attach flag, companion and source.
  const auto sub = [&](u32 clear_site, u32 load_site, u32 offset, u32 files, u32 flag, u32 companion, u32 source) {
    const u32 object = companion + 384 * player;
    CallArgs(c, clear_site, game::kZeroWords, {object, 96});
    if (part(offset) != 0) load(load_site, files + part(offset), object, flag, source + 384 * player);
  };
  sub(sites.At(8), sites.At(9), 0x18, 1020, 1, 0x002D2900, 0x002CE400);
  sub(sites.At(13), sites.At(14), 0x1A, 1050, 1, 0x002D2C00, 0x002CE700);
  sub(sites.At(18), sites.At(19), 0x14, 1070, 1, 0x002D2F00, 0x002CEA00);
  sub(sites.At(23), sites.At(24), 0x16, 1110, 0, 0x002D3200, 0x002CED00);
  const u32 fifth = 0x002D3500 + 384 * player, sixth = 0x002D3800 + 384 * player;
  CallArgs(c, sites.At(28), game::kZeroWords, {fifth, 96});
  CallArgs(c, sites.At(29), game::kZeroWords, {sixth, 96});
  if (part(0x12) != 0) {
    load(sites.At(30), 1150 + part(0x12), fifth, 0, 0x002CF000 + 384 * player);
    load(sites.At(34), 1170 + part(0x12), sixth, 0, 0x002CF300 + 384 * player);
  }
  Set(c, kV0, y);
}

// ==== the machine load driver ====

// Checks the MachineRecord of player a1 and loads the player's machine from the load buffer a0
// on; v0 = the driver's answer.
void F_001B1810(lifted::Context& c) {
  Frame frame(c, 0x40);
  const u32 buffer = Lo(c, kA0), player = Lo(c, kA1);
  const u32 record = 0x002B93F0 + 4736 * player;
  CallArgs(c, game::kEntryPoint + 8, game::kValidate, {record});
  CallArgs(c, game::kEntryPoint + 16, game::kLoadPlayerMachine, {buffer, player, record});
}

// Loads player a1's machine, whose MachineRecord is a2, from the load buffer a0 on: the main
// body's files, the image archive, the sub-objects, the part switches and links, the
// MachineObject, the draw chain and the companion body; v0 = the companion loader's answer.
void F_001B1870(lifted::Context& c) {
  Frame frame(c, 0x140);
  const u32 list = frame.Sp() + 0x80;
  CallSites sites(game::kLoadPlayerMachine + 8);
  const u32 buffer = Lo(c, kA0), player = Lo(c, kA1), record = Lo(c, kA2);
  const u32 body = 0x002C2B00 + 384 * player;
  const auto part = [&](u32 offset) { return static_cast<u32>(RS16(record + offset)); };
  const auto versus = [] { return RS8(game::kGameMode) == 3; };
  CallArgs(c, sites.At(0), game::kZeroWords, {body, 96});
  CallArgs(c, sites.At(1), game::kDiscFirst, {(versus() ? 1200 : 300) + part(0x02), buffer, body, player});
  u32 a = Aligned(Lo(c, kV0));
  CallArgs(c, sites.At(2), game::kDiscAppend, {(versus() ? 1210 : 310) + 2 * part(0x08), a, body, player});
  const u32 l = Aligned(Lo(c, kV0));
  // The third file, the image archive and the fourth file all go to L: the third's data block has
  // moved down to the body's run by then, and the archive is uploaded before the fourth is read.
  CallArgs(c, sites.At(3), game::kDiscAppend, {(versus() ? 1211 : 311) + 2 * part(0x08), l, body, player});
  if (part(0x08) != 0) CallArgs(c, sites.At(4), game::kImages, {1700 + part(0x08), l, 1, 1536 * player, 64 * player});
  CallArgs(c, sites.At(5), game::kDiscAppend, {(versus() ? 1230 : 330) + part(0x00), l, body, player});
  a = Aligned(Lo(c, kV0));
  CallArgs(c, sites.At(6), game::kDiscAppend, {(versus() ? 1250 : 350) + part(0x04), a, body, player});
  a = Aligned(Lo(c, kV0));
  CallArgs(c, sites.At(7), game::kDiscAppend, {(versus() ? 1280 : 380) + part(0x06), a, body, player});
  a = Aligned(Lo(c, kV0));
  u32 count = 0;
  // One sub-object: listed, its model file read and attached, its part-list file read and its
  // model header built; its six calls from the site first on.
  const auto load = [&](u32 first, u32 object, u32 first_file, u32 flag, u32 second) {
    W32(list + 4 * count, object);
    CallArgs(c, first, game::kReadFile, {first_file, a, 0, 0});
    CallFrom(c, first + 8, game::kLoadingFrames);
    CallArgs(c, first + 16, game::kAttach, {a, object, flag});
    const u32 a2 = Aligned(Lo(c, kV0));
    CallArgs(c, first + 24, game::kReadFile, {second, a2, 0, 0});
    CallFrom(c, first + 32, game::kLoadingFrames);
    CallArgs(c, first + 40, game::kModelHeader, {a2, object, 1});
    a = Aligned(Lo(c, kV0));
    ++count;
  };
  // Sub-objects 1 to 4, each cleared from clear_site and loaded from load_site on when its part
  // number (the record's half-word +offset) is not 0: base, first file (ordinary, versus), attach
  // flag, second file.
  const auto sub = [&](u32 clear_site, u32 load_site, u32 offset, u32 base, u32 first_file, u32 versus_file, u32 flag,
                       u32 second_file) {
    const u32 object = base + 384 * player;
    CallArgs(c, clear_site, game::kZeroWords, {object, 96});
    if (part(offset) != 0) {
      load(load_site, object, (versus() ? versus_file : first_file) + part(offset), flag, second_file + part(offset));
    }
  };
  sub(sites.At(8), sites.At(9), 0x18, 0x002CE400, 500, 1320, 1, 530);
  sub(sites.At(15), sites.At(16), 0x1A, 0x002CE700, 560, 1350, 1, 580);
  sub(sites.At(22), sites.At(23), 0x14, 0x002CEA00, 600, 1370, 1, 640);
  sub(sites.At(29), sites.At(30), 0x16, 0x002CED00, 680, 1410, 0, 720);
  const u32 fifth = 0x002CF000 + 384 * player, sixth = 0x002CF300 + 384 * player;
  CallArgs(c, sites.At(36), game::kZeroWords, {fifth, 96});
  CallArgs(c, sites.At(37), game::kZeroWords, {sixth, 96});
  if (part(0x12) != 0) {
    load(sites.At(38), fifth, (versus() ? 1450 : 760) + part(0x12), 0, 780 + part(0x12));
    load(sites.At(44), sixth, (versus() ? 1470 : 800) + part(0x12), 0, 820 + part(0x12));
  }
  CallArgs(c, sites.At(50), game::kReadFile, {420 + part(0x20), a, 0, 0});
  CallFrom(c, sites.At(51), game::kLoadingFrames);
  CallArgs(c, sites.At(52), game::kModelHeader, {a, body, 1});
  const u32 e = Lo(c, kV0);
  W32(body + 0x80, 3);
  W32(body + 0x30, 0x3F800000);
  W32(body + 0x38, 0x3F800000);
  W32(body + 0x34, 0x3F800000);
  CallArgs(c, sites.At(53), game::kSwitches, {body, record});
  CallArgs(c, sites.At(54), game::kLinkMain, {body});
  for (u32 k = 0; k < count; ++k) {
    lifted::LoopHead(c, game::kLoadPlayerMachine);
    CallArgs(c, sites.At(55), game::kPartPass, {R32(list + 4 * k)});
  }
  if (player == 1) {
    CallArgs(c, sites.At(56), game::kTextureMove, {body, 0x600, 0x40});
    for (u32 k = 0; k < count; ++k) {
      lifted::LoopHead(c, game::kLoadPlayerMachine);
      CallArgs(c, sites.At(57), game::kTextureMove, {R32(list + 4 * k), 0x600, 0x40});
    }
  }
  CallFrom(c, sites.At(58), game::kTwoFrames);
  CallArgs(c, sites.At(59), game::kMachineObject, {player});
  CallFrom(c, sites.At(60), game::kTwoFrames);
  if (player != 0) W32(game::kCursorWord, R32(game::kCursorWord) + 16);
  CallArgs(c, sites.At(61), game::kChainSetUp, {body, count, list});
  CallArgs(c, sites.At(62), game::kCompanions, {Aligned(e), player, record});
}

// ==== the banded index ====

// The index 1 to 72 of the bands of a0, a1 and a2; v1 = a0's band value + 16 when a1 is 6 or more.
void F_001B1760(lifted::Context& c) {
  const i64 x = static_cast<i64>(c.gpr[kA0]), y = static_cast<i64>(c.gpr[kA1]), z = static_cast<i64>(c.gpr[kA2]);
  const u64 a = x < 5 ? (x < 3 ? 24 : 48) : 0;
  u64 b = 8;
  if (y >= 6) {
    b = y < 10 ? 16 : 0;
    c.gpr[kV1] = a + 16;
  }
  u64 d = 1;
  if (z >= 6) {
    if (z < 9) d = 2;
    else if (z < 12) d = 0;
    else if (z < 15) d = 4;
    else if (z < 17) d = 3;
    else if (z < 22) d = 5;
    else if (z < 27) d = 6;
    else d = 7;
  }
  c.gpr[kV0] = 1 + a + b + d;
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001AF458, F_001AF458, nullptr, 1800},
    {0x001AFB60, F_001AFB60, nullptr, 424},
    {0x001AFD08, F_001AFD08, nullptr, 1456},
    {0x001B02B8, F_001B02B8, nullptr, 272},
    {0x001B03C8, F_001B03C8, nullptr, 128},
    {0x001B0448, F_001B0448, nullptr, 168},
    {0x001B04F0, F_001B04F0, nullptr, 2008},
    {0x001B0CC8, F_001B0CC8, nullptr, 240},
    {0x001B0DB8, F_001B0DB8, nullptr, 184},
    {0x001B0E70, F_001B0E70, nullptr, 440},
    {0x001B1028, F_001B1028, nullptr, 64},
    {0x001B1068, F_001B1068, nullptr, 840},
    {0x001B13B0, F_001B13B0, nullptr, 112},
    {0x001B1420, F_001B1420, nullptr, 344},
    {0x001B1578, F_001B1578, nullptr, 488},
    {0x001B1760, F_001B1760, nullptr, 176},
    {0x001B1810, F_001B1810, nullptr, 96},
    {0x001B1870, F_001B1870, nullptr, 2488},
    {0x001B2228, F_001B2228, nullptr, 304},
    {0x001B2358, F_001B2358, nullptr, 128},
    {0x001B23D8, F_001B23D8, nullptr, 96},
    {0x001B2438, F_001B2438, nullptr, 368},
    {0x001B25A8, F_001B25A8, nullptr, 128},
    {0x001B2628, F_001B2628, nullptr, 96},
    {0x001B2688, F_001B2688, nullptr, 384},
    {0x001B2808, F_001B2808, nullptr, 160},
    {0x001B28A8, F_001B28A8, nullptr, 216},
    {0x001B2980, F_001B2980, nullptr, 1280},
    {0x001B2E80, F_001B2E80, nullptr, 208},
    {0x001B2F50, F_001B2F50, nullptr, 240},
    {0x001B3040, F_001B3040, nullptr, 128},
    {0x001B30C0, F_001B30C0, nullptr, 96},
    {0x001B3120, F_001B3120, nullptr, 128},
    {0x001B31A0, F_001B31A0, nullptr, 96},
    {0x001B3200, F_001B3200, nullptr, 384},
};
// clang-format on
