// The game's stage code (guest 0x128350-0x12ca77), translated: the stage load with its
// object phases and sections, the model data copy and the first chain pass that lay the stage
// objects' VIF1 chains out in the stage work area, the mesh packet attribute and program
// patchers, the mission and versus stage preparations with the mission's module handshake, the
// stage environment set-up, the per-frame dynamic object list step, the carving of the stage's
// object arrays out of the model heap and the per-object set-up from a stage entry, the stage
// area visibility (the area list lengths, the mission and versus area flag updates and the area
// test), and the post-match clears of the effect records, the scene object pool, the timed
// entries and the script markers with the two empty routines beside them, and the mission scene
// render with the player shadow pass; beside them the routines that query and edit an object's
// model (part numbers, marker points, axis angles, the vertex effects and edits, collision flags,
// chain recolouring), the GS local-to-local copies and the texture wrap-around scrolls.
//
// How these functions are written:
//  - The dynamic object list step keeps its saved ra at sp+0 of its 16-byte frame and the
//    environment set-up its argument at sp+0 of its 176-byte frame, as recorded.
//  - The dynamic object list step's copy calls from its recorded site 0x12b5ec.
//  - No loop of these routines has a named head, so none charges the budget, but for the mesh,
//    packet and record loops of the four vertex effect handlers, which charge their named heads
//    on every arrival; the waits of the scene render and the shadow pass on the DMA channels
//    charge each re-read one unit at the routine's entry, and so do the GIF waits of the local
//    copies and the downward scroll, at each read of D2_CHCR. The call sites the scene render, the
//    shadow pass and the vertex handlers record are used.
//  - The model routines keep their arguments in host locals across their calls and store only
//    the frame words that are recorded (the marker queries' and the mirror's saved registers, the
//    sphere falloff's argument words and mesh index, the scrolls' argument slots and band words);
//    the recolourings keep their vectors at sp+0 and sp+16 of 16- and 32-byte frames. A packet
//    with fewer than one record (a count of at most 0) has its records left alone, as does a
//    mesh whose packet count is 0.
//  - The mission preparation keeps the handshake's frame countdown, ok flag and ready status in
//    s0, s1 and s2, saved in its 336-byte frame with ra and given back on return; its send and
//    reply buffers lie at sp+16 and sp+144 and the pixel test's ninth argument at sp+0.
//  - The stage load keeps the load address, the table counts and the model cursor in host locals
//    (its 0x180-byte frame holds nothing another routine reads); it reads the StageMemoryRecord's
//    address and the object array words again at each use, and an object's part count again
//    before each of its parts.
//  - The array carving re-reads the stage memory record, the stage data block and the table
//    count from memory before each of its four clears, as the game does; the companion links
//    and the result use the counts read first.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- guest words ----

constexpr u32 kDepthQuad = 0x2b6070;          // the draw-list render's projection w terms
constexpr u32 kCandidateCount = 0x44074c;     // ShadowCandidateList count
constexpr u32 kCandidates = 0x2d3b00;         // ShadowCandidateList entries
constexpr u32 kD1Chcr = 0x10009000, kD2Chcr = 0x1000a000;
// GameModeFlags bytes of the scene's fade and ending.
constexpr u32 kFirstCompanions = 0x440740;    // first StageCompanion array
constexpr u32 kMachineDescs = 0x2c2bc0;       // +0xc0 of player 0's MachineModelObject
constexpr u32 kSendText = 0x433980;           // the handshake's 19-byte message
constexpr u32 kReplyText = 0x433998;          // the reply buffer's 19 starting bytes
constexpr u32 kObjectDescs = 0x6a280;         // StageObjectDesc table in the StageDataBlock
constexpr u32 kThirdTableWord = 0x48318;      // the relocated word of third-table entry 0
constexpr u32 kModeByte = 0x2b68f1;           // a GameModeFlags byte
constexpr u32 kRegionTable = 0x440758;        // address of the StageRegionRecordTable
constexpr u32 kRegionLimit = 0x43d7d8;        // the float a region record's +0x20 is held against
constexpr u32 kWorkStart = 0x4406e0;          // StageWorkStart

constexpr u32 kAreaTable = 0x66280;  // StageAreaEntry table in the StageDataBlock, 32 bytes an area
constexpr u32 kAreaEnd = 0xFF;       // ends an area list

// ---- callees ----

constexpr u32 kRecord = 384;      // StageObject / StageCompanion
constexpr u32 kMountBlock = 1920;  // 24 mount records of 80 bytes

// One member of the table-clear family: F_00101888 once per record, in increasing order.
void ClearTable(Context& c, u32 entry, u32 base, u32 count, u32 record) {
  Frame f(c, 16);
  for (u32 j = 0; j < count; ++j) CallArgs(c, entry + 8, game::kZeroWords, {base + record * j, record / 4});
}

// The viewer's area: byte +60 of the StageEntry of the stage object whose index the viewer
// record holds at +280.
u32 ViewerArea(u32 viewer) {
  // game::kObjectTableWord: first StageObject array
  const u32 object = R32(game::kObjectTableWord) + kRecord * R16(viewer + 280);
  return R8(R32(object + 188) + 60);
}

// Whether area a is one of the first count areas of the list at entry.
bool Listed(u32 entry, u32 count, u32 a) {
  for (u32 k = 0; k < count; ++k) {
    if (R8(entry + k) == a) return true;
  }
  return false;
}

// The area flag update for the viewer at area: every first-array object outside the viewer's
// area and its list gets bit 0x20 of its flag word, every other one loses it; the viewer record's
// cached area becomes area. Nothing changes when the viewer's area has an empty list.
void UpdateAreaFlags(u32 viewer, u32 area) {
  const u32 objects = R32(game::kObjectTableWord);
  // game::kStageData: address of the StageDataBlock
  const u32 block = R32(game::kStageData);
  const u32 count = R16(block);
  const u32 entry = block + kAreaTable + 32 * area;
  const u32 listed = R8(entry + 31);
  if (listed == 0) return;
  for (u32 k = 0; k < count; ++k) {
    const u32 r = objects + kRecord * k;
    W16(r + 2, R16(r + 2) & ~0x20u);
    const u32 a = R8(R32(r + 188) + 60);
    if (a != area && !Listed(entry, listed, a)) W16(r + 2, R16(r + 2) | 0x20);
  }
  W16(viewer + 260, area);
}

// The packet walk of the two patchers: for each mesh of the ModelObject at object, 48 bytes of
// mesh header skipped, then patch(p, first) for each of its packets, p advanced by length(p).
template <typename Length, typename Patch>
void WalkPackets(u32 object, u32 data, Length length, Patch patch) {
  const u32 meshes = R16(object + 6);
  if (meshes == 0) return;
  const u32 table = R32(object + 176);
  u32 p = data;
  for (u32 i = 0; i < meshes; ++i) {
    const u32 packets = R16(table + 16 * i + 10);
    p += 48;
    for (u32 k = 0; k < packets; ++k) {
      const u32 bytes = length(p);
      patch(p, bytes, k == 0);
      p += bytes;
    }
  }
}

// ---- stage preparation steps shared by the mission and versus routines ----

// The stage environment: F_0012BD20 on the model heap cursor, its result stored back.
void PrepEnvironment(Context& c, u32 site) {
  // game::kHeapWord: address of the StageMemoryRecord
  CallArgs(c, site, game::kEnvironment, {R32(R32(game::kHeapWord) + 0x08)});
  W32(R32(game::kHeapWord) + 0x08, Lo(c, kV0));
}

// The stage words published from the StageMemoryRecord, then the event script reset on the
// script data after the stage's model data.
void PrepPublish(Context& c, u32 site) {
  const u32 x = R32(game::kHeapWord);
  W32(game::kStageData, R32(x + 0x00));
  W32(game::kObjectTableWord, R32(x + 0x2c));
  W32(game::kObjectTableWord + 4, R32(x + 0x30));
  // game::kBodyTableWord: second StageObject array
  W32(game::kBodyTableWord, R32(x + 0x34));
  W32(kFirstCompanions, R32(x + 0x3c));
  // game::kShadowTableWord: second StageCompanion array
  W32(game::kShadowTableWord, R32(x + 0x44));
  CallArgs(c, site, game::kScriptReset, {R32(x + 0x14)});
}

// Every first-table object linked to its StageObjectDesc and companion, the descriptor's three
// offsets turned into addresses; the first descriptor handed to both machines' records.
u32 PrepDescriptors() {
  const u32 q = R32(game::kStageData);
  const u32 n1 = R16(q);
  for (u32 i = 0; i < n1; ++i) {
    const u32 o = R32(game::kObjectTableWord) + kRecord * i;
    W32(o + 0xc0, q + kObjectDescs + 64 * i);
    W32(o + 0xf8, R32(kFirstCompanions) + kRecord * i);
    const u32 d = R32(o + 0xc0);
    for (u32 off : {44u, 48u, 56u}) W32(d + off, R32(d + off) + q);
  }
  const u32 first = R32(R32(game::kObjectTableWord) + 0xc0);
  W32(kMachineDescs, first);
  W32(kMachineDescs + kRecord, first);
  return first;
}

// The third table's one word per entry turned into an address.
void PrepThirdTable() {
  const u32 q = R32(game::kStageData);
  const u32 n3 = R16(q + 8);
  for (u32 j = 0; j < n3; ++j) {
    const u32 w = q + kThirdTableWord + 480 * j;
    W32(w, R32(w) + q);
  }
}

}  // namespace

// ============================================================================================
// Stage load
// ============================================================================================

namespace {

constexpr u32 At(u32 n) { return game::kStageLoad + 8 * n; }

// The first-table objects: each entry's model, mesh set-up, CollisionBlock and companion model
// taken from the model data at m (shared by the later entries of the same model number), the
// placement, the part matrices of the object and of its companion; the model cursor after the
// data this table consumed.
u32 FirstTableObjects(Context& c, u32 s, u32 n1, u32 m) {
  auto entry = [s](u32 i) { return s + 0x280 + 0x80 * i; };
  auto object = [](u32 i) { return R32(R32(game::kHeapWord) + 0x2c) + kRecord * i; };
  auto companion = [](u32 i) { return R32(R32(game::kHeapWord) + 0x3c) + kRecord * i; };
  for (u32 i = 0; i < n1; ++i) {
    const u32 e = entry(i);
    const u32 model = R32(e + 0x30);
    if (model == 0) continue;
    const u32 d = object(i);
    if (R16(d) == 0) {
      W16(d, model);
      CallArgs(c, At(7), game::kAttach, {m, d, 0});
      u32 r1 = Lo(c, kV0);
      const u32 flags = R32(e + 0x38);
      const u32 w = R32(d + 0xac);
      if ((flags & 0x2) == 0) {
        CallArgs(c, At(8), game::kAttributes, {d, w, (flags & 0x40) != 0 ? 0x300000u : 0x100000u});
      } else {
        if ((flags & 0x40) != 0) {
          CallArgs(c, At(8), game::kAttributes, {d, w, 0x200000});
          CallArgs(c, At(9), game::kProgramCodes, {d, R32(d + 0xac), 0});
        } else {
          CallArgs(c, At(9), game::kProgramCodes, {d, w, 0});
        }
      }
      for (u32 j = i + 1; j < n1; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        const u32 dj = object(j);
        CallArgs(c, At(10), game::kAttach, {m, dj, 0});
        r1 = Lo(c, kV0);
        W16(dj, model);
      }
      CallArgs(c, At(11), game::kCollisionAttach, {r1, d});
      const u32 r2 = Lo(c, kV0);
      for (u32 j = i + 1; j < n1; ++j) {
        if (R32(entry(j) + 0x30) == model) W32(object(j) + 0xb8, R32(d + 0xb8));
      }
      CallArgs(c, At(12), game::kCompanionAttach, {r2, companion(i), 1});
      m = Lo(c, kV0);
      for (u32 j = i + 1; j < n1; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        CallArgs(c, At(13), game::kCompanionAttach, {r2, companion(j), 1});
        m = Lo(c, kV0);
      }
    }
    CallArgs(c, At(14), game::kObjectSetUp, {d, e});
    W32(d + 0x80, 1);
    for (u32 k = 0; k < R16(d + 4); ++k) {
      const u32 p = R32(d + 0xa0) + 256 * k;
      CallArgs(c, At(15), game::kPartMatrix, {d, p, p + 0x40});
      CallArgs(c, At(16), game::kProduct, {p + 0x40, d + 0x40, p + 0x40});
    }
    const u32 comp = R32(d + 0xf8);
    W32(comp + 0xa0, R32(d + 0xa0));
    CallArgs(c, At(17), game::kObjectMatrix, {comp, d + 0x10, d + 0x20, d + 0x30});
    for (u32 k = 0; k < R16(comp + 4); ++k) {
      const u32 matrix = R32(comp + 0xa0) + 256 * k + 0x40;
      CallArgs(c, At(18), game::kPartMatrix, {comp, R32(d + 0xa0) + 256 * k, matrix});
      CallArgs(c, At(19), game::kProduct, {matrix, comp + 0x40, matrix});
    }
    W16(comp, R16(d));
  }
  return m;
}

// The second-table objects: each entry's model and model list taken from the model data at m
// (the model shared by the later entries of the same model number, each of which gets its own
// ModelHeader over the shared list), the mesh data word handed to the companion, the placement,
// the part matrices, the region record and the entry's values; the model cursor afterwards.
u32 SecondTableObjects(Context& c, u32 s, u32 n2, u32 m) {
  auto entry = [s](u32 i) { return s + 0x40280 + 0x80 * i; };
  auto object = [](u32 i) { return R32(R32(game::kHeapWord) + 0x34) + kRecord * i; };
  auto companion = [](u32 i) { return R32(R32(game::kHeapWord) + 0x44) + kRecord * i; };
  for (u32 i = 0; i < n2; ++i) {
    const u32 e = entry(i);
    const u32 model = R32(e + 0x30);
    if (model == 0) continue;
    const u32 d = object(i);
    if (R16(d) == 0) {
      CallArgs(c, At(21), game::kAttach, {m, d, 1});
      u32 r = Lo(c, kV0);
      W16(d, model);
      W16(d + 0xa8, R16(d + 0xa8) | 0x8000);
      CallArgs(c, At(22), game::kAttributes, {d, R32(d + 0xac), 0x380000});
      for (u32 j = i + 1; j < n2; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        const u32 dj = object(j);
        CallArgs(c, At(23), game::kAttach, {m, dj, 1});
        r = Lo(c, kV0);
        W16(dj + 0xa8, R16(dj + 0xa8) | 0x8000);
        W16(dj, model);
      }
      CallArgs(c, At(24), game::kModelHeader, {r, d, 1});
      m = Lo(c, kV0);
      for (u32 j = i + 1; j < n2; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        const u32 dj = object(j);
        CallArgs(c, At(25), game::kModelHeader, {r, dj, 0});
        m = Lo(c, kV0);
        W16(dj, model);
      }
    }
    const u32 w = R32(d + 0xac);
    W32(d + 0x80, 2);
    W32(companion(i) + 0xac, w);
    CallArgs(c, At(26), game::kObjectSetUp, {d, e});
    for (u32 k = 0; k < R16(d + 4); ++k) {
      const u32 p = R32(d + 0xa0) + 256 * k;
      CallArgs(c, At(27), game::kPartMatrix, {d, p, p + 0x40});
    }
    if (R16(d + 4) != 0) {
      const bool chained = (R16(d + 0xa8) & 0x1) != 0;
      for (u32 k = 0; k < R16(d + 4); ++k) {
        const u32 p = R32(d + 0xa0) + 256 * k;
        if (chained) {
          CallArgs(c, At(28), game::kParentMatrix, {p});
        } else {
          CallArgs(c, At(29), game::kProduct, {p + 0x40, d + 0x40, p + 0x40});
        }
      }
    }
    W32(d + 0x100, R32(d + 0x14));
    const u32 region = R32(kRegionTable) + 512 * R32(e + 0x48);
    W32(d + 0xdc, region);
    if (FloatBelow(R32(region + 0x20), R32(kRegionLimit))) {
      W16(d + 2, R16(d + 2) | 0x80);
    }
    W32(d + 0xf0, R32(e + 0x4c));
    CallArgs(c, At(30), game::kCopyQuadword, {d + 0xe0, e + 0x50});
    W32(d + 0xd4, generated::FloatMul(R32(e + 0x40), R32(d + 0x30)));
    W32(d + 0xd8, generated::FloatMul(R32(e + 0x44), R32(d + 0x34)));
  }
  return m;
}

// The section table relocated by the load address b, the StageImageArchive found after the last
// present section (or the header's distance after the model data), its pictures uploaded, the
// GS regions saved over it; the address 0x80000 bytes after the archive, which also starts the
// stage work area.
u32 StageSections(Context& c, u32 b, u32 m) {
  const u32 s = b + 16;
  u32 x = R32(b + 4) + m;
  W32(R32(game::kHeapWord) + 0x14, m);
  for (u32 k = 0; k < 10; ++k) {
    const u32 slot = s + 0x120 + 4 * k;
    W32(slot, R32(slot) + b);
    const u32 length = R32(s + 0x148 + 4 * k);
    if (length != 0) x = R32(slot) + length;
  }
  W32(R32(game::kHeapWord) + 0x18, x);
  CallArgs(c, At(32), game::kArchiveUpload, {x, 1});
  CallArgs(c, At(33), game::kSync, {0, 0});
  const u32 h = R32(game::kHeapWord);
  W32(h + 0x24, R32(h + 0x18));
  CallArgs(c, At(34), game::kRectSave, {1});
  const u32 v = x + 0x80000;
  W32(kWorkStart, v);
  // game::kCursorWord: StageWorkCursor
  W32(game::kCursorWord, v);
  return v;
}

}  // namespace

// The stage load: stage a0's StageFile read to a1 with loading frames on screen, its object
// arrays laid out, its first- and second-table objects built, its sections relocated and its
// pictures uploaded; v0 = the address 0x80000 bytes after the stage's picture archive, where
// the stage work area starts.
void F_0012A620(lifted::Context& c) {
  Frame f(c, 0x180);
  const u32 stage = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const u32 s = b + 16;
  CallFrom(c, At(1), game::kBlank);
  // game::kStageFiles: StageFileTable, a word per stage number
  const u32 base = R32(game::kStageFiles + 4 * stage);
  // game::kClipFileP0: StageFileSetByte
  const u32 file = base + (R8(game::kClipFileP0) == 0 ? 200 : 100);
  CallArgs(c, At(2), game::kReadFile, {file, b, 0, 0});
  CallArgs(c, At(3), game::kFogColour, {0, 0, 0});
  CallFrom(c, At(4), game::kLoadingFrames);
  W32(R32(game::kHeapWord), s);
  CallArgs(c, At(5), game::kArrays, {R32(R32(game::kHeapWord) + 8)});
  const u32 heap = Lo(c, kV0);
  const u32 n2 = R16(s + 4);
  const u32 n1 = R16(s);
  W32(R32(game::kHeapWord) + 8, heap);
  CallFrom(c, At(6), game::kTwoFrames);
  const u32 after_first = FirstTableObjects(c, s, n1, s + 0x80280);
  CallFrom(c, At(20), game::kTwoFrames);
  const u32 after_second = SecondTableObjects(c, s, n2, after_first);
  CallFrom(c, At(31), game::kTwoFrames);
  Set(c, kV0, StageSections(c, b, after_second));
}

// ============================================================================================
// Mission and versus stage preparation
// ============================================================================================

// The mission stage preparation; with game mode 1 the module handshake follows. v0 = 0, or -1
// when the handshake failed and its message has been shown.
void F_0012AF00(lifted::Context& c) {
  auto at = [](u32 n) { return game::kPrepareMissionStage + 8 * n; };
  Frame f(c, 336);
  const u32 sp = f.Sp();
  W64(sp + 304, c.gpr[lifted::kS0]);
  W64(sp + 312, c.gpr[lifted::kS1]);
  W64(sp + 320, c.gpr[lifted::kS2]);
  W64(sp + 328, c.gpr[kRa]);
  auto restore = [&](u32 result) {
    c.gpr[lifted::kS0] = R64(sp + 304);
    c.gpr[lifted::kS1] = R64(sp + 312);
    c.gpr[lifted::kS2] = R64(sp + 320);
    Set(c, kV0, result);
  };

  CallFrom(c, at(1), game::kBlank);
  PrepEnvironment(c, at(2));
  PrepPublish(c, at(3));
  const u32 first = PrepDescriptors();
  const u32 n2 = R16(R32(game::kStageData) + 4);
  for (u32 k = 0; k < n2; ++k) W32(R32(game::kBodyTableWord) + kRecord * k + 0xc0, first);
  CallFrom(c, at(4), game::kChainPass);
  CallFrom(c, at(5), game::kChainPass3);
  CallFrom(c, at(6), game::kChainPass2);
  CallFrom(c, at(7), game::kChainPass4);
  CallFrom(c, at(8), game::kChainPass5);
  PrepThirdTable();
  // game::kGameMode: GameModeFlags mode byte
  if (R8(game::kGameMode) != 1) {
    restore(0);
    return;
  }

  // The module handshake: s0 the frame countdown, s1 the ok flag, s2 the ready status.
  const u32 send = sp + 16, reply = sp + 144;
  auto s0 = [&]() { return SLo(c, lifted::kS0); };
  auto put_s0 = [&](u32 v) { Set(c, lifted::kS0, v); };
  auto ok = [&]() { return Lo(c, lifted::kS1) == 1; };
  auto fail = [&]() {
    CallFrom(c, at(20), game::kMusicStep);
    CallFrom(c, at(21), game::kHoldOff);
    CallFrom(c, at(22), game::kShutDown);
    Set(c, lifted::kS1, 0);
  };
  auto black = [&](u32 n) { CallArgs(c, at(n), game::kScreenFill, {0, 0, 0, 128}); };
  CallFrom(c, at(9), game::kHoldOn);
  Set(c, lifted::kS1, 1);
  for (u32 k = 0; k < 19; ++k) W8(send + k, R8(kSendText + k));
  CallArgs(c, at(10), game::kFill, {send + 19, 0, 109});
  for (u32 k = 0; k < 19; ++k) W8(reply + k, R8(kReplyText + k));
  CallArgs(c, at(11), game::kFill, {reply + 19, 0, 109});
  put_s0(1200);
  Set(c, lifted::kS2, 3);
  black(12);
  for (;;) {
    CallFrom(c, at(13), game::kSwap);
    CallFrom(c, at(14), game::kModuleUpdate);
    const i32 st = V0(c);
    if (st == SLo(c, lifted::kS2)) break;
    if (st < 0 || s0() <= 0) {
      fail();
      break;
    }
    put_s0(static_cast<u32>(s0() - 1));
    CallFrom(c, at(15), game::kPreset);
    CallArgs(c, at(16), game::kSync, {0});
    black(17);
    CallArgs(c, at(18), game::kSync, {0});
    CallArgs(c, at(19), game::kLoadingPicture, {1});
    CallArgs(c, at(23), game::kSync, {0});
  }
  if (ok()) {
    CallArgs(c, at(24), game::kLinkQueue, {send, 128});
    black(25);
    put_s0(1200);
    for (;;) {
      CallFrom(c, at(26), game::kSwap);
      CallFrom(c, at(27), game::kModuleUpdate);
      if (V0(c) < 0 || s0() <= 0) {
        fail();
        break;
      }
      put_s0(static_cast<u32>(s0() - 1));
      CallFrom(c, at(28), game::kLinkCount);
      if (Lo(c, kV0) >= 128) {
        CallFrom(c, at(29), game::kLinkFill);
        if (V0(c) <= 0) {
          CallArgs(c, at(30), game::kIncomingTake, {reply, 128});
          Set(c, lifted::kS1, 1);
          break;
        }
      }
      black(31);
      CallArgs(c, at(32), game::kSync, {0});
      CallFrom(c, at(33), game::kPreset);
      CallArgs(c, at(34), game::kSync, {0});
      CallArgs(c, at(35), game::kLoadingPicture, {1});
      CallArgs(c, at(36), game::kSync, {0});
    }
  }
  if (ok()) {
    CallArgs(c, at(37), game::kStrcmp, {send, reply});
    if (Lo(c, kV0) != 0) {
      fail();
    } else {
      CallArgs(c, at(38), game::kStateBlock, {2, 36, 60, 0, 0xFFFFFFFF});
      CallFrom(c, at(39), game::kModuleRun);
    }
  }
  if (ok()) {
    CallFrom(c, at(40), game::kBlank);
    restore(0);
    return;
  }
  CallFrom(c, at(41), game::kMessageReset);
  CallArgs(c, at(42), game::kMessageOpen, {2});
  for (put_s0(0); s0() <= 250; put_s0(static_cast<u32>(s0() + 1))) {
    CallFrom(c, at(43), game::kSwap);
    CallFrom(c, at(44), game::kPreset);
    CallArgs(c, at(45), game::kSync, {0});
    W32(sp, 1);
    CallArgs(c, at(46), game::kSetPixelTest, {0, 0, 255, 0, 0, 0, 1, 1});
    W32(sp, 2);
    CallArgs(c, at(47), game::kSetPixelTest, {0, 0, 255, 0, 0, 0, 1, 1});
    CallArgs(c, at(48), game::kSync, {0});
    black(49);
    CallArgs(c, at(50), game::kSync, {0});
    CallFrom(c, at(51), game::kMessageDraw);
    CallArgs(c, at(52), game::kSync, {0});
  }
  CallFrom(c, at(53), game::kBlank);
  restore(0xFFFFFFFF);
}

// The versus stage preparation.
void F_0012B488(lifted::Context& c) {
  Frame f(c, 16);
  PrepEnvironment(c, game::kVersus + 8);
  PrepPublish(c, game::kVersus + 16);
  CallFrom(c, game::kVersus + 24, game::kBlank);
  PrepDescriptors();
  CallFrom(c, game::kVersus + 32, game::kChainPass);
  CallFrom(c, game::kVersus + 40, game::kChainPass3);
  CallFrom(c, game::kVersus + 48, game::kChainPass2);
  PrepThirdTable();
}

// ============================================================================================
// Object DMA chains in the stage work area
// ============================================================================================

// Copies the model data of the ModelObject at a1 (its mesh headers, packets and one quadword
// after them) to a0 rounded up to 16, which it records at +0xf4; v0 = the end of the copy.
void F_00128350(lifted::Context& c) {
  Frame f(c, 16);
  const u32 a = Lo(c, kA0);
  const u32 o = Lo(c, kA1);
  const u32 data = R32(o + 0xac);
  const u32 meshes = R16(o + 0x06);
  const u32 to = (a & 15) == 0 ? a : (a & 0xFFFFFFF0) + 16;
  W32(o + 0xf4, to);
  u32 p = data;
  const u32 table = meshes != 0 ? R32(o + 0xb0) : 0;
  for (u32 i = 0; i < meshes; ++i) {
    const u32 packets = R16(table + 16 * i + 10);
    p += 48;
    for (u32 k = 0; k < packets; ++k) {
      const i32 q = static_cast<i32>((R32(p) & 0xEFFFFFFF) - 7) / 4;
      p += 64 * static_cast<u32>(q) + 128;
    }
  }
  const u32 length = p - data;
  CallArgs(c, game::kModelCopy + 8, game::kWordCopy,
           {R32(o + 0xf4), data, static_cast<u32>(static_cast<i32>(length + 16) / 4)});
  Set(c, kV0, to + length + 16);
}

// The first chain pass: a ChainLink, a 496-byte ObjectChainHead and the ObjectChain of every
// first-array StageObject without flag 0x40, linked in array order from StageWorkCursor on.
void F_0012C9C0(lifted::Context& c) {
  Frame f(c, 16);
  W32(game::kCursorWord, R32(game::kCursorWord) + 16);
  const u32 objects = R32(game::kObjectTableWord);
  const u32 count = R16(R32(game::kStageData));
  for (u32 i = 0; i < count; ++i) {
    const u32 o = objects + kRecord * i;
    if (R16(o + 0xaa) & 0x40) continue;
    const u32 p = R32(game::kCursorWord);
    W32(p - 16, 0x20000000);
    W32(p - 4, 0);
    W32(game::kCursorWord, p + 496);
    W32(p - 12, p);
    W32(p - 8, 0);
    W32(o + 0x11c, p);
    CallArgs(c, game::kChainPass + 8, game::kPartPass, {o, p + 496});
    CallArgs(c, game::kChainPass + 16, game::kModelCopy, {R32(game::kCursorWord), o});
    const u32 end = Lo(c, kV0);
    W32(game::kCursorWord, end);
    W32(o + 0x120, end - 16);
  }
  // game::kChainHead: the first chain pass's start word
  W32(game::kChainHead, 0);
}

// ============================================================================================
// Mesh packet attribute and program patchers
// ============================================================================================

// Sets the primitive attribute bits a2 in the GIF tag of every mesh packet of the ModelObject at
// a0 whose packet data starts at a1 (bits 20-25 cleared first).
void F_00129388(lifted::Context& c) {
  const u32 bits = Lo(c, kA2);
  WalkPackets(
      Lo(c, kA0), Lo(c, kA1), [](u32 p) { return 128 + ((16 * R32(p) - 112) & 0xFFFFFFC0); },
      [bits](u32 p, u32, bool) { W32(p + 100, (R32(p + 100) & 0xFC0FFFFF) | bits); });
}

// Ends the first packet of each mesh with MSCAL of the VU1 program at a2 and every further packet
// with MSCNT, for the ModelObject at a0 whose packet data starts at a1.
void F_00129890(lifted::Context& c) {
  const u32 program = Lo(c, kA2);
  WalkPackets(
      Lo(c, kA0), Lo(c, kA1),
      [](u32 p) {
        const i32 q = static_cast<i32>((R32(p) & 0xEFFFFFFF) - 7) / 4;
        return 128 + 64 * static_cast<u32>(q);
      },
      [program](u32 p, u32 bytes, bool first) { W32(p + bytes - 4, first ? 0x14000000 | program : 0x17000000); });
}

// ============================================================================================
// Stage object arrays and per-object set-up
// ============================================================================================

// Lays the first and second StageObject arrays, their StageCompanion arrays and the mount-point
// blocks out from a0, clears the four arrays, links every first-array object to its companion;
// v0 = the first free byte after the mount-point blocks.
void F_0012C040(lifted::Context& c) {
  Frame f(c, 16);
  const u32 a = Lo(c, kA0);
  const u32 s = R32(game::kHeapWord);
  const u32 n1 = R16(R32(s));
  const u32 n2 = R16(R32(s) + 4);
  W32(s + 44, a);
  W32(s + 52, a + kRecord * n1);
  W32(s + 60, a + kRecord * (n1 + n2));
  W32(s + 68, a + kRecord * (2 * n1 + n2));
  // game::kMountTable: address of the mount-point blocks
  W32(game::kMountTable, a + 2 * kRecord * (n1 + n2));

  // The four clears, each with the record, the block and the count read again.
  struct Clear {
    u32 array;  // 0: the start address itself; else the record's word holding the array
    u32 count;  // offset of the count in the block
  };
  const Clear clears[] = {{0, 0}, {60, 0}, {52, 4}, {68, 4}};
  u32 site = 0x0012C040 + 8;
  for (const Clear& k : clears) {
    const u32 record = R32(game::kHeapWord);
    const u32 to = k.array == 0 ? a : R32(record + k.array);
    CallArgs(c, site, game::kZeroWords, {to, 96 * R16(R32(record) + k.count)});
    site += 8;
  }

  for (u32 i = 0; i < n1; ++i) W32(R32(s + 44) + kRecord * i + 248, R32(s + 60) + kRecord * i);
  Set(c, kV0, a + 2 * kRecord * (n1 + n2) + kMountBlock * n2);
}

// Fills the StageObject at a0 from its StageEntry at a1: the entry link, the entry flags, the
// three placement vectors and the object matrix, the word at entry +104 (v1), the flag bits
// 0x0003 for entries with flag 0x10; v0 = the ModelHeader when the parts are numbered through a
// part table (its selector byte +753 cleared), else 0.
void F_0012C2A8(lifted::Context& c) {
  Frame f(c, 16);
  const u32 o = Lo(c, kA0);
  const u32 e = Lo(c, kA1);
  W32(o + 188, e);
  W16(o + 170, R16(e + 56));
  CallArgs(c, game::kObjectSetUp + 8, game::kQuadCopyA, {o + 16, e});
  CallArgs(c, game::kObjectSetUp + 16, game::kQuadCopyA, {o + 32, e + 16});
  CallArgs(c, game::kObjectSetUp + 24, game::kCopyQuadword, {o + 48, e + 32});
  W32(o + 208, R32(o + 60));
  W32(o + 60, 0x3F800000);
  CallArgs(c, game::kObjectSetUp + 32, game::kObjectMatrix, {o, o + 16, o + 32, o + 48});
  const u32 word = R32(e + 104);
  W32(o + 308, word);
  if (R16(o + 170) & 0x10) W16(o + 2, R16(o + 2) | 0x0003);
  const u32 model_flags = R16(o + 168);
  W16(o + 272, 0);
  u32 header = 0;
  if (model_flags & 0x0001) {
    header = R32(o + 164);
    W8(header + 753, 0);
  }
  Set(c, kV0, header);
  Set(c, kV1, word);
}

// ============================================================================================
// Mission scene render
// ============================================================================================

// One mission frame's scene: the draw-list passes and models, the dynamic and second-table
// object chains, the shadow pass when a0 is not 0, the reticles, then the fade or end-of-mission
// branch of the scene mode, the letterbox bands and the last picture upload.
void F_0012B600(lifted::Context& c) {
  Frame f(c, 256);
  const u32 sp = f.Sp();
  for (u32 r = 0; r < 6; ++r) W64(sp + 144 + 16 * r, c.gpr[lifted::kS0 + r]);
  W64(sp + 240, c.gpr[kRa]);
  const u32 draw = Lo(c, kA0);
  auto call = [&](u32 ra, u32 target, std::initializer_list<u32> args = {}) { CallArgs(c, ra - 8, target, args); };
  auto wait_vif1 = [&]() {
    while (R32(kD1Chcr) & 0x100) lifted::LoopHead(c, game::kRenderMissionScene);
  };
  auto level = [] { return static_cast<i32>(static_cast<i16>(R16(game::kFadeValue))); };
  auto fade = [&](u32 overlay_ra, u32 wait_ra, u32 colour) {
    call(overlay_ra, game::kFadeSprite, {colour, colour, colour, 128});
    call(wait_ra, game::kSync, {0, 0});
  };
  auto end_with = [](u32 code, u32 flag) {
    W8(game::kFadeState, 3);
    W8(game::kResultCode, code);
    W8(game::kReplayByte, flag);
    W16(game::kFadeValue, 0);
  };

  call(0x0012B62C, game::kMatrixPass);
  call(0x0012B634, game::kSort);
  wait_vif1();
  call(0x0012B668, game::kSync, {0, 0});
  call(0x0012B684, game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  W32(sp, 1);
  call(0x0012B6B0, game::kSetPixelTest, {1, 0, 0, 1, 0, 0, 1, 2});
  call(0x0012B6BC, game::kSync, {0, 0});
  call(0x0012B6C4, game::kBlockBack, {0});
  // game::kDynamicHead: the dynamic objects' chain of the frame
  const u32 dyn_chain = R32(game::kDynamicHead);
  if (dyn_chain != 0) call(0x0012B6D8, game::kKick, {dyn_chain});
  if (draw != 0) call(0x0012B6E8, game::kStagePassA);
  call(0x0012B6F0, game::kBlockBack, {1});
  wait_vif1();
  call(0x0012B720, game::kSync, {0, 0});
  if (draw != 0) call(0x0012B730, game::kShadowPass);
  call(0x0012B738, game::kRenderList);
  call(0x0012B740, game::kBlockBack, {2});
  if (static_cast<i8>(R8(game::kFadeState)) == 0 && static_cast<i8>(R8(game::kReticleBlock)) == 0 &&
      RS32(game::kViewMode) != 2) {
    call(0x0012B774, game::kReticles, {1});
  }
  W32(sp, 1);
  call(0x0012B79C, game::kSetPixelTest, {1, 2, 255, 1, 0, 0, 1, 1});
  W32(sp, 2);
  call(0x0012B7CC, game::kSetPixelTest, {0, 0, 255, 1, 0, 0, 1, 1});

  const i32 mode = static_cast<i8>(R8(game::kFadeState));
  switch (mode) {
    case 0:
      W16(game::kFadeValue, 0);
      break;
    case 1:
    case 6: {
      call(0x0012BC74, game::kAlphaPreset, {mode == 1 ? 2u : 0u, mode == 1 ? 0u : 2u, 0, 1, 128, 2});
      i32 v = static_cast<i16>(static_cast<u16>(level() + static_cast<i8>(R8(game::kFadeStep))));
      W16(game::kFadeValue, static_cast<u32>(v));
      if (v >= 255) {
        v = 255;
        W16(game::kFadeValue, 255);
      }
      fade(0x0012BCB8, 0x0012BCC4, static_cast<u32>(v));
      break;
    }
    case 2: {
      call(0x0012B804, game::kAlphaPreset, {2, 0, 0, 1, 128, 2});
      const i32 v = static_cast<i16>(static_cast<u16>(level() + static_cast<i8>(R8(game::kFadeStep))));
      W16(game::kFadeValue, static_cast<u32>(v));
      if (v >= 255) {
        W8(game::kFadeState, 0);
        W16(game::kFadeValue, 255);
      }
      fade(0x0012BCB8, 0x0012BCC4, static_cast<u32>(255 - level()));
      break;
    }
    case 3: {
      call(0x0012B85C, game::kHudReset);
      call(0x0012B878, game::kAlphaPreset, {2, 0, 0, 1, 128, 2});
      const i32 v = level();
      W16(game::kFadeValue, static_cast<u32>(v + 1));
      if (level() >= 161) W16(game::kFadeValue, static_cast<u32>(v + 3));
      const i32 stored = level();
      fade(0x0012B8BC, 0x0012B8C8, static_cast<u32>(stored > 255 ? 255 : stored));
      if (stored >= 512) W8(game::kLeaveFlag, R8(game::kResultCode));
      break;
    }
    case 4: {
      call(0x0012B908, game::kAlphaPreset, {2, 0, 0, 1, 128, 2});
      const i32 v = level();
      W16(game::kFadeValue, static_cast<u32>(v + 1));
      if (level() >= 401) W16(game::kFadeValue, static_cast<u32>(v + 3));
      const i32 l = level();
      const i32 colour = l < 500 ? 0 : l < 750 ? l - 500 : 250;
      fade(0x0012B960, 0x0012B96C, static_cast<u32>(colour));
      if (l >= 900) {
        u32 result = 4;
        if (static_cast<i8>(R8(game::kModeByte09)) == 1 || R8(game::kEndFlagA) == 0 ||
            static_cast<i16>(R16(game::kListAll)) != 0 || static_cast<i8>(R8(game::kOutcome)) == 3) {
          result = 2;
        }
        W8(game::kLeaveFlag, result);
      }
      break;
    }
    case 5: {
      const i32 g = static_cast<i8>(R8(game::kGameMode));
      const i32 show = g == 3 ? 300 : 150, end = g == 3 ? 600 : 300;
      if (level() == 0) {
        for (u32 i = 0; static_cast<i32>(i) < RS32(game::kMachineCount); ++i) {
          // game::kMachine0: + 14560 i: MachineObject of player i
          const u32 m = game::kMachine0 + 14560 * i;
          if (R8(m + 30) == 0) call(0x0012BA20, game::kActionReset, {m, 0});
        }
      }
      W16(game::kFadeValue, static_cast<u32>(level() + 1));
      const i32 v = level();
      const bool g2_f8 = g == 2 && static_cast<i8>(R8(game::kMode2Flag)) == 1;
      if (v <= end) {
        if (v == show) {
          const u32 w = R8(game::kMatchResult);
          if (g == 1 || g == 2) {
            const u32 p = R32(game::kCurrentPlayer);
            if (w == p) {
              call(0x0012BBD8, game::kHudShow, {30});
            } else if (w == (p == 0 ? 1u : 0u)) {
              call(0x0012BC3C, game::kHudShow, {29});
            } else if (w == 2) {
              call(0x0012BC4C, game::kHudShow, {31});
            }
          } else if (g == 3 && static_cast<i8>(R8(game::kEndMarker)) == 0) {
            if (w == 2) {
              call(0x0012BC4C, game::kHudShow, {31});
            } else {
              call(0x0012BC34, game::kHudShow, {30});
              call(0x0012BC3C, game::kHudShow, {29});
            }
          }
        }
      } else {
        W16(game::kFadeValue, static_cast<u32>(end));
        // game::kCombined: the frame's pad button word
        const u32 pad = R32(game::kCombined);
        if (g == 0) {
          if (pad & 0x6000) end_with(3, 0);
        } else {
          call(0x0012BA6C, game::kHudReset);
          const bool skip8 = static_cast<i8>(R8(0x2b690b)) != 0;
          if (g2_f8) {
            if (static_cast<i8>(R8(game::kEndMarker)) != 0) {
              end_with(3, 0);
            } else {
              end_with(1, 1);
            }
          } else if (skip8) {
            call(0x0012BAE8, game::kMessageStateReset);
          } else {
            W8(game::kHudHide, 0);
            call(0x0012BAD8, game::kHudShow, {26});
          }
          if (static_cast<i8>(R8(0x2b690b)) != 0) {
            end_with(8, 0);
          } else if (!g2_f8) {
            if (pad & 0x4000) {
              end_with(1, 0);
            } else if (pad & 0x2000) {
              end_with(3, 0);
            } else if (pad & 0x0001) {
              end_with(1, 1);
            }
          }
        }
      }
      break;
    }
    default:
      break;
  }

  if (static_cast<i8>(R8(game::kBandFlag)) != 0)
    call(0x0012BCF4, game::kBands, {R8(game::kTopBand), R8(game::kBottomBand)});
  call(0x0012BCFC, game::kBlockBack, {3});
}

// ============================================================================================
// Player shadow pass
// ============================================================================================

// Kicks the second-table chain, then for each player whose machine projects near the screen's
// middle draws the silhouette off-screen and the companion meshes of the stage objects under the
// machine textured with it, darkened.
void F_0012C628(lifted::Context& c) {
  Frame f(c, 224);
  const u32 sp = f.Sp();
  W32(sp + 216, c.fpr[21]);
  W32(sp + 208, c.fpr[20]);
  // A DMA channel's wait: each re-read of the control register charged at the routine's entry.
  auto wait_channel = [&](u32 chcr) {
    while (R32(chcr) & 0x100) lifted::LoopHead(c, game::kShadowPass);
  };
  auto gs_wait = [&](u32 ra) { CallArgs(c, ra - 8, game::kSync, {0, 0}); };

  // game::kShadowHead: the second-table objects' chain of the frame
  const u32 second_chain = R32(game::kShadowHead);
  if (second_chain != 0) CallArgs(c, 0x0012C664, game::kKick, {second_chain});
  const u32 n = R16(R32(game::kStageData));
  wait_channel(kD1Chcr);
  gs_wait(0x0012C6A8);
  CallArgs(c, 0x0012C6B4, game::kTexaPreset, {128, 1, 128});
  CallArgs(c, 0x0012C6D0, game::kAlphaPreset, {2, 0, 0, 1, 0, 1});
  W32(sp, 1);
  CallArgs(c, 0x0012C6FC, game::kSetPixelTest, {1, 7, 0, 0, 0, 0, 1, 2});
  for (u32 j = 0; static_cast<i32>(j) < RS32(game::kMachineCount); ++j) {
    // game::kMachines: the players' MachineModelObjects
    const u32 machine = game::kMachines + kRecord * j;
    CallArgs(c, 0x0012C730, game::kCopyQuadword, {sp + 16, machine + 16});
    W32(sp + 20, R32(machine + 256));
    CallArgs(c, 0x0012C744, game::kProject, {sp + 16, sp + 32});
    const i32 x = RS32(sp + 32), y = RS32(sp + 36);
    if (x < 0x6000 || x > 0xe000 || y < 0x6000 || y > 0xe000) continue;
    CallFrom(c, 0x0012C788, game::kOffscreenTarget);
    CallArgs(c, 0x0012C790, game::kShadowChainUpdate, {j});
    gs_wait(0x0012C7A4);
    // game::kShadowChains: + 4 j: player j's shadow chain
    const u32 chain = R32(game::kShadowChains + 4 * j);
    if (chain != 0) CallArgs(c, 0x0012C7BC, game::kKick, {chain});
    W32(kCandidateCount, 0);
    for (u32 i = 0; i < n; ++i) {
      const u32 o = R32(game::kObjectTableWord) + kRecord * i;
      if ((R16(o + 170) & 0x02) || (R16(o + 2) & 0x21)) continue;
      const u32 desc = R32(o + 192);
      PutArgs(c, {o, sp + 16});
      c.fpr[12] = generated::FloatAdd(0x40800000, R32(desc + 52));
      CallFrom(c, 0x0012C81C, game::kCircle);
      if (Lo(c, kV0) != 0) continue;
      const u32 top = generated::FloatAdd(R32(desc + 20), R32(desc + 28));
      if (FloatAbove(R32(sp + 20), top)) continue;
      const u32 k = R32(kCandidateCount);
      W32(kCandidates + 4 * k, o);
      W32(kCandidateCount, k + 1);
    }
    wait_channel(kD1Chcr);
    wait_channel(kD2Chcr);
    gs_wait(0x0012C8C0);
    CallFrom(c, 0x0012C8C0, game::kDrawEnvRestore);
    gs_wait(0x0012C8D4);
    W32(sp, 1);
    CallArgs(c, 0x0012C8F8, game::kSetPixelTest, {1, 0, 0, 1, 0, 0, 1, 2});
    gs_wait(0x0012C90C);
    if (RS32(kCandidateCount) > 0) {
      c.fpr[20] = generated::FloatMul(0x447A0000, generated::FloatFromInt(j));
      c.fpr[21] = 0x447A0000;
      for (u32 k = 0; static_cast<i32>(k) < RS32(kCandidateCount); ++k) {
        const u32 candidate = R32(kCandidates + 4 * k);
        PutArgs(c, {R32(candidate + 248), machine});
        c.fpr[12] = 0x3E800000;
        c.fpr[13] = generated::FloatAdd(c.fpr[21], c.fpr[20]);
        CallFrom(c, 0x0012C950, game::kShadowMesh);
      }
    }
  }
  gs_wait(0x0012C988);
  c.fpr[20] = R32(sp + 208);
  c.fpr[21] = R32(sp + 216);
}

// ============================================================================================
// Dynamic object list step
// ============================================================================================

// Copies the parameter quadword of stage object 0's data record to 0x2b6070, then jumps to the
// dynamic object list build F_0012DEF0, which returns to this routine's caller.
void F_0012B5D0(lifted::Context& c) {
  const u32 t = R32(game::kObjectTableWord);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 16);
  W64(sp, ra);
  const u32 i = R32(t + 192);
  const u32 q = R32(i + 44);
  Set(c, kV0, i);
  Set(c, kV1, t);
  CallArgs(c, 0x0012B5EC, game::kCopyQuadword, {kDepthQuad, q + 16});
  c.gpr[kRa] = R64(Sp(c));
  CloseFrame(c, 16);
  lifted::TailCall(c, game::kDynObjBuild);
}

// ============================================================================================
// Stage environment set-up
// ============================================================================================

// The stage's background colour becomes the clear colour of the four draw-environment packets;
// the SceneParamBlock's halves and the SceneParamCopy are filled from the stage environment at
// StageDataBlock +0x80 ... +0x11f; the mode byte 0x2b68f1 is cleared. v0 = a0.
void F_0012BD20(lifted::Context& c) {
  Frame f(c, 176);
  W32(f.Sp(), Lo(c, kA0));
  const u32 q = R32(R32(game::kHeapWord));
  u32 site = 0x0012BD20 + 8;
  // F_0029A688 on the float at q + offset; its unsigned 64-bit result.
  auto convert = [&](u32 offset) {
    c.fpr[12] = R32(q + offset);
    CallFrom(c, site, game::kFloatToU64);
    site += 8;
    return c.gpr[kV0];
  };
  for (u32 to : {0x2b9090u, 0x2b9180u, 0x2b92c0u, 0x2b93b0u}) {
    const u64 r = convert(0x80);
    const u64 b = convert(0x88);
    const u64 g = convert(0x84);
    W64(to, r | g << 8 | b << 16 | 0x180000000ull);
  }
  // Three quadwords from a source of any alignment, as doubleword pairs (LDL/LDR, SD).
  auto copy48 = [](u32 to, u32 from) {
    for (u32 k = 0; k < 48; k += 8)
      W64(to + k, lifted::LoadDoubleLeft(from + k + 7, lifted::LoadDoubleRight(from + k, 0)));
  };
  // game::kSceneParams: SceneParamBlock, 128 bytes
  copy48(game::kSceneParams + 64, q + 0x90);
  const bool words = R8(q + 0xe3) != 0;
  for (u32 k = 0; k < 12; k += 4) W32(game::kSceneParams + 0x70 + k, words ? R32(q + 0xe4 + k) : 0);
  // game::kSceneParamCopy: SceneParamCopy, 176 bytes
  for (u32 k = 0; k < 128; k += 16, site += 8)
    CallArgs(c, site, game::kCopyQuadword, {game::kSceneParamCopy + k, game::kSceneParams + k});
  copy48(game::kSceneParams, q + 0xf0);
  CallArgs(c, site, game::kCopyQuadword, {game::kSceneParamCopy + 0x80, q + 0x80});
  CallArgs(c, site + 8, game::kCopyQuadword, {game::kSceneParamCopy + 0x90, q + 0xc0});
  CallArgs(c, site + 16, game::kCopyQuad, {game::kSceneParamCopy + 0xa0, q + 0xd0});
  W8(kModeByte, 0);
  Set(c, kV0, R32(f.Sp()));
}

// ============================================================================================
// Stage area visibility
// ============================================================================================

// Mission frame: the area flags brought up to date for the viewer record at a0 when its area has
// changed since the last update.
void F_0012C388(lifted::Context& c) {
  const u32 viewer = Lo(c, kA0);
  const u32 area = ViewerArea(viewer);
  if (R16(viewer + 260) == area) return;
  UpdateAreaFlags(viewer, area);
}

// Versus step: the area flags computed afresh for the viewer record at a0.
void F_0012C458(lifted::Context& c) {
  const u32 viewer = Lo(c, kA0);
  UpdateAreaFlags(viewer, ViewerArea(viewer));
}

// Whether the area of the record at a0 is active for the viewer record at a1: v0 = 1 or 0, or
// 0x66280 + 32 * the viewer's area when that area's list is empty.
void F_0012C520(lifted::Context& c) {
  const u32 area = ViewerArea(Lo(c, kA1));
  const u32 entry = R32(game::kStageData) + kAreaTable + 32 * area;
  const u32 listed = R8(entry + 31);
  if (listed == 0) {
    Set(c, kV0, kAreaTable + 32 * area);
    return;
  }
  const u32 a = R8(R32(Lo(c, kA0) + 188) + 60);
  Set(c, kV0, a == area || Listed(entry, listed, a) ? 1 : 0);
}

// The length byte +31 of every StageAreaEntry: the areas listed before the first 0xFF, at most 31.
// The area counter is a byte, as in the game: with more than 255 areas the walk does not end.
void F_0012C5B0(lifted::Context&) {
  const u32 areas = R16(R32(game::kStageData) + 10);
  for (u8 j = 0; j < areas; ++j) {
    const u32 entry = R32(game::kStageData) + kAreaTable + 32 * u32{j};
    u32 length = 0;
    if (R8(entry) != kAreaEnd) {
      length = 1;
      while (length <= 30 && R8(entry + length) != kAreaEnd) ++length;
    }
    W8(entry + 31, length);
  }
}

// ============================================================================================
// Object table clears and empty routines
// ============================================================================================

void F_0012C158(lifted::Context&) {}

// Zeroes the 512 SceneObject records of 256 bytes at 0x333580.
void F_0012C160(lifted::Context& c) { ClearTable(c, 0x0012C160, 0x333580, 512, 256); }

// Zeroes the 512 EffectObject records of 256 bytes at 0x2d4d00, then empties the ModelDrawList.
void F_0012C1B0(lifted::Context& c) {
  ClearTable(c, 0x0012C1B0, 0x2d4d00, 512, 256);
  // game::kDrawCount: ModelDrawList count
  W32(game::kDrawCount, 0);
}

// Zeroes the 128 TimedEntry records of 128 bytes at 0x353580.
void F_0012C200(lifted::Context& c) { ClearTable(c, 0x0012C200, 0x353580, 128, 128); }

// Zeroes the 64 ScriptMarker records of 64 bytes at 0x357580.
void F_0012C250(lifted::Context& c) { ClearTable(c, 0x0012C250, 0x357580, 64, 64); }

void F_0012C2A0(lifted::Context&) {}

// ============================================================================================
// The model routines: part numbers, marker points, axis angles, vertex effects and edits,
// collision flags, chain recolouring; GS local copies and texture scrolls
// ============================================================================================

namespace {

// ---- guest words and constants of the model routines ----

constexpr u32 kAxisLength = 0x43d7c8, kPitchOffset = 0x43d7cc, kPitchPeriod = 0x43d7d0;
constexpr u32 kScratchpad = 0x70000000;
constexpr u32 kGifStat = 0x10003020;
constexpr u32 kCopyPacketDown = 0x1c80f10;
constexpr u32 kOne = 0x3F800000;

// ---- callees of the model routines ----

// The records a MeshPacket holds by its tag word: ((word & 0xEFFFFFFF) - 7) / 4, signed and
// truncated toward zero; the packet is 128 + 64 times that many bytes long.
i32 PacketRecords(u32 packet) { return static_cast<i32>((R32(packet) & 0xEFFFFFFF) - 7) / 4; }
u32 PacketBytes(i32 records) { return 128 + 64 * static_cast<u32>(records); }

// The loop heads a packet walk charges: mesh, packet and record loop (0: none named).
struct WalkHeads {
  u32 mesh, packet, record;
};

// The packet walk over an object's meshes: the mesh count and the mesh table read from the
// object before each mesh, 48 bytes of mesh header skipped, then packet(p, records) for each of
// the mesh's packets, p advanced by the packet's length. at_mesh(i) runs before mesh i's packets.
// A mesh whose count is 0 has no packets.
template <typename AtMesh, typename AtPacket>
void WalkMeshes(Context& c, u32 object, u32 data, WalkHeads heads, AtMesh at_mesh, AtPacket packet) {
  u32 p = data;
  for (u32 i = 0; i < R16(object + 6); ++i) {
    if (heads.mesh != 0) lifted::LoopHead(c, heads.mesh);
    at_mesh(i);
    const u32 packets = R16(R32(object + 176) + 16 * i + 10);
    p += 48;
    for (u32 k = 0; k < packets; ++k) {
      if (heads.packet != 0) lifted::LoopHead(c, heads.packet);
      const i32 records = PacketRecords(p);
      packet(p, records);
      p += PacketBytes(records);
    }
  }
}

// Records 0 .. records - 1 of the packet at p (none when the count is not positive), each
// arrival at the record loop's head charged when it has one.
template <typename AtRecord>
void EachRecord(Context& c, u32 head, u32 p, i32 records, AtRecord at_record) {
  for (i32 k = 0; k < records; ++k) {
    if (head != 0) lifted::LoopHead(c, head);
    at_record(p + 112 + 64 * static_cast<u32>(k), k);
  }
}

// The saved-register area of the routines that keep s0-s7, fp and ra in their frames: the
// doublewords at at, at + 16, ... at + 144.
void SaveAll(const Context& c, u32 at) {
  for (u32 k = 0; k < 8; ++k) W64(at + 16 * k, c.gpr[lifted::kS0 + k]);
  W64(at + 128, c.gpr[lifted::kFp]);
  W64(at + 144, c.gpr[kRa]);
}

// ---- part numbers ----

// The part number of part index j: byte +2 of its PartTableEntry in the selected part table
// when flag bit 0 is set, else j itself.
u32 PartNumber(u32 object, u32 j) {
  if ((R16(object + 168) & 1) == 0) return j;
  const u32 header = R32(object + 164);
  const u32 table = R32(header + 376 + 4 * R8(header + 753));
  return R8(table + 48 * j + 2);
}

// ---- marker queries ----

enum class MarkerQuery { kFirst, kNth, kCount };

// One threshold test: the float at a is below the threshold t (below), or above it.
bool Below(u32 a, u32 t) { return FloatBelow(R32(a), R32(t)); }
bool Above(u32 a, u32 t) { return FloatBelow(R32(t), R32(a)); }

// The marker tests of the three queries: a GroupRecord at r, a VertexRecord at v.
bool GroupMarker(MarkerQuery q, u32 r) {
  const u32 lo = q == MarkerQuery::kFirst ? 0x43d79c : q == MarkerQuery::kNth ? 0x43d7a8 : 0x43d7b8;
  return Above(r + 16, lo) && Below(r + 20, lo + 4) && Below(r + 24, lo + 4);
}
bool PacketMarker(MarkerQuery q, u32 v) {
  switch (q) {
    case MarkerQuery::kFirst: return Above(v + 48, 0x43d7a4);
    case MarkerQuery::kNth: return Below(v + 52, 0x43d7b0) && Above(v + 48, 0x43d7b4);
    case MarkerQuery::kCount: break;
  }
  return Below(v + 52, 0x43d7c0) && Above(v + 48, 0x43d7c4);
}

// The three marker queries: the common start, the group or packet walk and the action on a
// marker. Calls stand at sites from the routine's entry on: the part index, then the transform
// of the group form, then the copy and the transform of the packet form, then the closing
// transform of the first-marker query.
void Markers(Context& c, u32 entry, MarkerQuery q, u32 frame) {
  Frame f(c, frame);
  const u32 sp = f.Sp();
  W64(sp + 64, c.gpr[lifted::kS0]);
  W64(sp + 80, c.gpr[lifted::kS1]);
  if (q != MarkerQuery::kCount) W64(sp + 96, c.gpr[lifted::kS2]);
  if (q == MarkerQuery::kNth) W64(sp + 112, c.gpr[lifted::kS3]);
  W64(sp + frame - 16, c.gpr[kRa]);
  const u32 o = Lo(c, kA0);
  const u32 out = Lo(c, kA2);
  u32 occurrence = Lo(c, lifted::kA3);
  CallFrom(c, entry + 8, game::kPartIndex);
  const u32 idx = Lo(c, kV0);
  const u32 part = PartNumber(o, idx);
  const u32 matrix = R32(o + 160) + 256 * idx + 64;
  const u32 flags = R16(o + 168);
  const bool packets = q == MarkerQuery::kCount ? (flags & 0x4000) == 0 : (flags & 0x8000) != 0;
  u32 count = 0;
  // game::kTransform: a0 = a2 through the matrix a1
  auto transform = [&](u32 site, u32 v) { CallArgs(c, site, game::kTransform, {out, matrix, v}); };
  if (!packets) {
    const u32 e = R32(o + 8) + 80 * part;
    const u32 groups = R16(e + 48);
    u32 r = R32(e + 52);
    const u32 vertices = R32(e + 60);
    for (u32 g = 0; g < groups; ++g) {
      const u32 n = R16(r);
      r += 32;
      for (u32 k = 0; k < n; ++k) {
        if (!GroupMarker(q, r)) {
          r += 32;
          continue;
        }
        if (q == MarkerQuery::kCount || (q == MarkerQuery::kNth && occurrence != 0)) {
          if (q == MarkerQuery::kCount) ++count;
          else --occurrence;
          r += 32 * (n - k);
          break;
        }
        transform(entry + 16, vertices + 16 * R16(r));
        return;
      }
    }
    if (q == MarkerQuery::kCount) Set(c, kV0, count);
    return;
  }
  const u32 parts = R16(o + 4);
  if (parts != 0) {
    u32 a = R32(o + 172);
    const u32 table = R32(o + 176);
    for (u32 j = 0; j < parts; ++j) {
      const u32 packet_count = R16(table + 16 * PartNumber(o, j) + 10);
      a += 48;
      for (u32 k = 0; k < packet_count; ++k) {
        const i32 n = PacketRecords(a);
        if (j == idx) {
          for (i32 m = 0; m < n; ++m) {
            const u32 v = a + 112 + 64 * static_cast<u32>(m);
            if (!PacketMarker(q, v)) continue;
            if (q == MarkerQuery::kCount || (q == MarkerQuery::kNth && occurrence != 0)) {
              if (q == MarkerQuery::kCount) ++count;
              else --occurrence;
              break;
            }
            CallArgs(c, entry + 24, game::kCopyQuadword, {out, v});
            transform(entry + 32, out);
            return;
          }
        }
        a += PacketBytes(n);
      }
    }
  }
  if (q == MarkerQuery::kFirst) transform(entry + 40, out);
  if (q == MarkerQuery::kCount) Set(c, kV0, count);
}

// ---- collision flags ----

// The strip walk over the object's CollisionBlock: op(entry) for every vertex entry of every
// strip; the address where the walk ended, or nothing when the block has no strips.
template <typename Op>
u32 WalkStrips(u32 block, Op op) {
  const u32 strips = R32(block);
  u32 q = R32(block + 4);
  for (u32 s = 0; s < strips; ++s) {
    const u32 n = R16(q);
    q += 32;
    for (u32 k = 0; k < n; ++k, q += 16) op(q);
  }
  return q;
}

// Sets every vertex entry's flags to (a, b, 0): v0 = -1, v1 = the walk's end; with no strips
// v0 = the block's address, v1 = -1; with no block v0 and v1 are left.
void SetStripFlags(Context& c, u32 a, u32 b) {
  const u32 block = R32(Lo(c, kA0) + 184);
  if (block == 0) return;
  if (R32(block) == 0) {
    Set(c, kV0, block);
    Set(c, kV1, 0xFFFFFFFF);
    return;
  }
  const u32 end = WalkStrips(block, [a, b](u32 e) {
    W16(e + 8, a);
    W16(e + 10, b);
    W16(e + 12, 0);
  });
  Set(c, kV0, 0xFFFFFFFF);
  Set(c, kV1, end);
}

// ---- GS local copies and texture scrolls ----

// The local-to-local copy with its packet and TRXPOS direction.
void LocalCopy(Context& c, u32 entry, u32 packet, u64 dir) {
  const u32 caller_sp = Sp(c);
  W32(packet + 0, 0x00008004);
  W32(packet + 4, 0x10004000);
  W32(packet + 8, 0x0000000E);
  W32(packet + 12, 0);
  Frame f(c, 48);
  auto stack = [&](u32 k) { return S32(R32(caller_sp + 8 * k)); };
  const u64 bitbltbuf = c.gpr[kA0] | c.gpr[kA1] << 16 | c.gpr[kA2] << 24 | c.gpr[lifted::kT3] << 32 |
                        stack(0) << 48 | stack(1) << 56;
  const u64 trxpos = c.gpr[lifted::kA3] | c.gpr[lifted::kT0] << 16 | stack(2) << 32 | stack(3) << 48 | dir << 59;
  const u64 trxreg = c.gpr[lifted::kT1] | c.gpr[lifted::kT2] << 32;
  W64(packet + 16, bitbltbuf);
  W64(packet + 24, 0x50);
  W64(packet + 32, trxpos);
  W64(packet + 40, 0x51);
  W64(packet + 48, trxreg);
  W64(packet + 56, 0x52);
  W64(packet + 64, 2);
  W64(packet + 72, 0x53);
  CallArgs(c, entry + 8, game::kSendMain, {packet, 5});
  WaitGifIdle(c, entry);
  Set(c, kV0, 0);
}

// The two transfers of a band through the scratchpad, from the three sites first, first + 8 and
// first + 16: the store packet at sp + 128 and its GS-to-host transfer, or the load packet at
// sp + 32 and its host-to-GS one.
struct Band {
  u32 base, width, psm, x, y, w, h;
};
void SaveBand(Context& c, u32 first, u32 sp, const Band& b) {
  CallArgs(c, first, game::kFillStore, {sp + 128, b.base, b.width, b.psm, b.x, b.y, b.w, b.h});
  CallArgs(c, first + 8, game::kFlushCache, {0});
  CallArgs(c, first + 16, game::kDownload, {sp + 128, kScratchpad});
}
void RestoreBand(Context& c, u32 first, u32 sp, const Band& b) {
  CallArgs(c, first, game::kFillUpload, {sp + 32, b.base, b.width, b.psm, b.x, b.y, b.w, b.h});
  CallArgs(c, first + 8, game::kFlushCache, {0});
  CallArgs(c, first + 16, game::kRunLoadImage, {sp + 32, kScratchpad});
}
// The local copy's ninth to twelfth arguments in the frame's argument slots.
void CopyStackArgs(u32 sp, u32 dbw, u32 dpsm, u32 dsax, u32 dsay) {
  W32(sp + 0, dbw);
  W32(sp + 8, dpsm);
  W32(sp + 16, dsax);
  W32(sp + 24, dsay);
}

// ---- chain recolouring ----

// The recolouring walk: the PRIM attribute bits of every packet replaced (bits 18-25 cleared,
// set | ...), each record's q3 by vector(record), and the closing VIF command MSCAL 0x600 for a
// mesh's first packet, MSCNT for the others. A packet of fewer than 11 quadwords has no records.
template <typename Vector>
void Recolour(Context& c, u32 entry, u32 object, u32 chain, u32 set, Vector vector) {
  u32 p = chain;
  for (u32 i = 0; i < R16(object + 6); ++i) {
    const u32 packets = R16(R32(object + 176) + 16 * i + 10);
    p += 48;
    for (u32 k = 0; k < packets; ++k) {
      const u32 qwc = R32(p) & 0xEFFFFFFF;
      W32(p + 100, (R32(p + 100) & 0xFC03FFFF) | set);
      const u32 g = ((qwc - 7) >> 2) & 0x3FFFFFFF;
      if (qwc >= 11) {
        for (u32 r = 0; r < g; ++r)
          CallArgs(c, entry + 16, game::kCopyQuadword, {p + 160 + 64 * r, vector(p + 160 + 64 * r)});
      }
      W32(p + 124 + 64 * g, k == 0 ? 0x14000600 : 0x17000000);
      p += 128 + 64 * g;
    }
  }
}

}  // namespace

// Part number to part index of the ModelObject at a0 (part tables when flag bit 0 is set); an
// unknown number gives index 0. v1 is left as the search leaves it.
void F_00128C30(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if ((R16(o + 168) & 1) == 0) {
    c.gpr[kV0] = c.gpr[kA1];
    return;
  }
  const u32 n = R16(o + 4);
  if (n == 0) {
    c.gpr[kV0] = c.gpr[kA1];
    Set(c, kV1, 0);
    return;
  }
  const u32 header = R32(o + 164);
  const u32 k = R8(header + 753);
  const u32 table = R32(header + 376 + 4 * k);
  Set(c, kV1, 4 * k);
  for (u32 j = 0; j < n; ++j) {
    if (c.gpr[kA1] == R8(table + 48 * j + 2)) {
      Set(c, kV0, j);
      return;
    }
  }
  Set(c, kV0, 0);
}

// The position of the part's first marker through the part's node matrix, stored at a2.
void F_00128448(lifted::Context& c) { Markers(c, 0x00128448, MarkerQuery::kFirst, 128); }

// The position of marker occurrence a3 (the first marker of the a3+1-th group or packet that
// holds one) through the part's node matrix, stored at a2.
void F_001286D8(lifted::Context& c) { Markers(c, 0x001286D8, MarkerQuery::kNth, 144); }

// The number of groups or packets of the part that hold a marker.
void F_001289B8(lifted::Context& c) { Markers(c, 0x001289B8, MarkerQuery::kCount, 112); }

// The pitch (wrapped) and yaw of the part's local direction (0, 0, K, 0) through its node
// matrix, stored at a2 as (pitch, yaw, 0.0, 1.0).
void F_00128C98(lifted::Context& c) {
  Frame f(c, 192);
  const u32 sp = f.Sp();
  const u32 o = Lo(c, kA0);
  const u32 part = Lo(c, kA1);
  const u32 out = Lo(c, kA2);
  CallArgs(c, game::kPartDirectionAngles + 8, game::kFill, {sp + 80, 0, 16});
  W32(sp + 88, R32(kAxisLength));
  CallArgs(c, game::kPartDirectionAngles + 16, game::kPartIndex, {o, part});
  const u32 matrix = R32(o + 160) + 256 * Lo(c, kV0) + 64;
  CallArgs(c, game::kPartDirectionAngles + 24, game::kPointTransform, {sp + 64, matrix, sp + 80});
  const u32 dx = R32(sp + 64), dz = R32(sp + 72);
  const u32 s = generated::FloatAdd(generated::FloatMul(dx, dx), generated::FloatMul(dz, dz));
  u32 h = generated::FloatValue(s) > 0.0f ? generated::FloatSqrt(s) : 0;
  if ((h & 0x7F800000) == 0x7F800000 && (h & 0x007FFFFF) != 0) {
    c.fpr[12] = s;
    CallFrom(c, game::kPartDirectionAngles + 32, game::kSqrt);
    h = c.fpr[0];
  }
  c.fpr[12] = R32(sp + 68);
  c.fpr[13] = h;
  CallFrom(c, game::kPartDirectionAngles + 40, game::kAtan2);
  const u32 offset = R32(kPitchOffset), period = R32(kPitchPeriod);
  const u32 x = generated::FloatAdd(offset, c.fpr[0]);
  const u32 turns = generated::IntFromFloat(generated::FloatDiv(x, period));
  const u32 r = generated::FloatSub(x, generated::FloatMul(period, generated::FloatFromInt(turns)));
  W32(out, generated::FloatSub(r, offset));
  CallArgs(c, game::kPartDirectionAngles + 48, game::kPointTransform, {sp + 64, matrix, sp + 80});
  c.fpr[12] = R32(sp + 64);
  c.fpr[13] = R32(sp + 72);
  CallFrom(c, game::kPartDirectionAngles + 56, game::kAtan2);
  W32(out + 4, c.fpr[0]);
  W32(out + 12, kOne);
  W32(out + 8, 0);
}

// Sphere falloff on q3: inside the sphere at a2 (w the radius, left at 1.0) each record's q3 is
// the source q3 plus the offset at a3 weighted by 1 - d2 / r2, outside it the source q3.
void F_00128DE0(lifted::Context& c) {
  Frame f(c, 336);
  const u32 sp = f.Sp();
  const u32 o = Lo(c, kA0);
  W32(sp + 304, c.fpr[20]);
  W32(sp + 312, c.fpr[21]);
  W32(sp + 320, c.fpr[22]);
  W32(sp + 128, Lo(c, kA2));
  W32(sp + 132, Lo(c, lifted::kA3));
  const u32 target = Lo(c, kA1);
  CallArgs(c, 0x00128E38, game::kFill, {sp + 48, 0, 16});
  const u32 sphere = R32(sp + 128);
  const u32 radius = R32(sphere + 12);
  const u32 r2 = generated::FloatMul(radius, radius);
  W32(sphere + 12, kOne);
  const u32 inv = generated::FloatDiv(kOne, r2);
  if (R16(o + 6) == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, sphere);
    return;
  }
  const u32 source = R32(o + 244);
  WalkMeshes(
      c, o, target, {0x128E90, 0x128ED8, 0x128F08},
      [&](u32 i) {
        W32(sp + 136, i + 1);
        CallArgs(c, 0x00128EA8, game::kRigidInverse, {sp + 64, R32(o + 160) + 256 * i + 64});
        CallArgs(c, 0x00128EBC, game::kTransform, {sp, sp + 64, R32(sp + 128)});
      },
      [&](u32 p, i32 records) {
        const u32 q = source + (p - target);
        EachRecord(c, 0x128F08, p, records, [&](u32 r, i32) {
          const u32 s = q + (r - p);
          CallArgs(c, 0x00128F10, game::kVectorSub, {sp + 16, r, sp});
          const u32 dx = R32(sp + 16), dy = R32(sp + 20), dz = R32(sp + 24);
          const u32 d2 =
              generated::FloatAdd(generated::FloatAdd(generated::FloatMul(dx, dx), generated::FloatMul(dy, dy)),
                                  generated::FloatMul(dz, dz));
          if (FloatBelow(r2, d2)) {
            CallArgs(c, 0x00128F48, game::kCopyQuadword, {r + 48, s + 48});
          } else {
            c.fpr[12] = generated::FloatSub(kOne, generated::FloatMul(inv, d2));
            CallArgs(c, 0x00128F64, game::kScale, {sp + 32, R32(sp + 132)});
            CallArgs(c, 0x00128F78, game::kAdd, {r + 48, s + 48, sp + 32});
          }
        });
      });
  Set(c, kV0, 0);
  Set(c, kV1, 0);
}

// Sine wave on q2.z: each target record's q2.z = the source's plus f12 times the sine table at
// the frame counter's phase, an eighth of a turn further per record (the offset cycling 1024,
// 512, 0 entries with the records left in the packet).
void F_00128FF0(lifted::Context& c) {
  if (c.gpr[kA2] == 0) lifted::Trap(0x00128FF8);
  const u32 period = Lo(c, kA2);
  const i32 q = period == 0 ? -1 : 4096 / static_cast<i32>(period);
  // game::kProbeLength: the frame loops' frame counter
  u32 count = R32(game::kProbeLength);
  if (period != 0) count %= period;
  const i32 phase = static_cast<i32>(static_cast<u32>(q) * count);
  const i32 p = phase % 4096;
  const u32 o = Lo(c, kA0);
  const u32 target = Lo(c, kA1);
  const u32 amplitude = c.fpr[12];
  if (R16(o + 6) == 0) {
    Set(c, kV0, static_cast<u32>(phase < 0 ? phase + 4095 : phase));
    Set(c, kV1, static_cast<u32>(phase - p));
    return;
  }
  const u32 source = R32(o + 244);
  WalkMeshes(c, o, target, {0x129070, 0x129088, 0x1290B0}, [](u32) {}, [&](u32 t, i32 records) {
    EachRecord(c, 0x1290B0, t, records, [&](u32 r, i32 k) {
      const u32 m = static_cast<u32>(records - k);
      const u32 entry = static_cast<u32>(p) + 512 * (m % 3);
      // game::kSineTable: floats, 4096 a turn, +1024 entries the cosine
      c.fpr[0] = generated::FloatMul(amplitude, R32(game::kSineTable + 4 * entry));
      c.fpr[1] = generated::FloatAdd(R32(source + (r - target) + 40), c.fpr[0]);
      W32(r + 40, c.fpr[1]);
    });
  });
  Set(c, kV0, 16 * R16(o + 6));
  Set(c, kV1, 0);
}

// Ripple on q1.y: each target record's q1.y = (f12 times the sine table at the frame counter's
// phase plus 2048 (x^2 + z^2) / C of the record's q0) times the source's q1.y.
void F_00129120(lifted::Context& c) {
  if (c.gpr[kA2] == 0) lifted::Trap(0x00129174);
  Frame f(c, 208);
  const u32 sp = f.Sp();
  W32(sp + 176, c.fpr[20]);
  W32(sp + 184, c.fpr[21]);
  W32(sp + 192, c.fpr[22]);
  const u32 period = Lo(c, kA2);
  const i32 q = period == 0 ? -1 : 2048 / static_cast<i32>(period);
  u32 count = R32(game::kProbeLength);
  if (period != 0) count %= period;
  const i32 phase = static_cast<i32>(static_cast<u32>(q) * count);
  const i32 p = phase % 2048;
  const u32 o = Lo(c, kA0);
  const u32 target = Lo(c, kA1);
  const u32 amplitude = c.fpr[12];
  if (R16(o + 6) == 0) {
    Set(c, kV0, static_cast<u32>(phase < 0 ? phase + 2047 : phase));
    Set(c, kV1, static_cast<u32>(phase - p));
    return;
  }
  const u32 divisor = R32(game::kRippleDivisor);
  const u32 source = R32(o + 244);
  WalkMeshes(c, o, target, {0x1291D0, 0x1291E8, 0x129218}, [](u32) {}, [&](u32 t, i32 records) {
    EachRecord(c, 0x129218, t, records, [&](u32 r, i32) {
      CallArgs(c, 0x00129228, game::kVectorMul, {sp, r, r});
      const u32 s = generated::FloatAdd(R32(sp), R32(sp + 8));
      const u32 m = generated::IntFromFloat(generated::FloatMul(0x45000000, generated::FloatDiv(s, divisor)));
      c.fpr[0] = generated::FloatMul(amplitude, R32(game::kSineTable + 4 * (static_cast<u32>(p) + m)));
      c.fpr[1] = m;
      W32(r + 20, generated::FloatMul(c.fpr[0], R32(source + (r - target) + 20)));
    });
  });
  Set(c, kV0, 0);
  Set(c, kV1, 0);
}

// Stamps every packet of the target: the 64-bit a2 at +48, the word 7 at +56 and 21 at +64.
void F_001292E0(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  const u64 value = c.gpr[kA2];
  WalkMeshes(c, o, Lo(c, kA1), {0x129310, 0x129320, 0}, [](u32) {}, [&](u32 p, i32) {
    W64(p + 48, value);
    W32(p + 56, 7);
    W32(p + 64, 21);
  });
  Set(c, kV0, 16 * R16(o + 6));
  Set(c, kV1, R16(o + 6));
}

// q3 of every record of every mesh := the 16 bytes at a2.
void F_00129418(lifted::Context& c) {
  Frame f(c, 160);
  const u32 o = Lo(c, kA0);
  const u32 value = Lo(c, kA2);
  WalkMeshes(c, o, Lo(c, kA1), {0, 0, 0}, [](u32) {}, [&](u32 p, i32 records) {
    EachRecord(c, 0, p, records, [&](u32 r, i32) { CallArgs(c, 0x001294B4, game::kCopyQuadword, {r + 0x30, value}); });
  });
  Set(c, kV0, 0);
  if (R16(o + 6) != 0) Set(c, kV1, 0);
}

// q3 of every record of mesh a2 := the 16 bytes at a3; v0 = a2 as read back at the last mesh.
void F_00129518(lifted::Context& c) {
  Frame f(c, 176);
  const u32 sp = f.Sp();
  W32(sp, Lo(c, kA2));
  const u32 o = Lo(c, kA0);
  const u32 value = Lo(c, lifted::kA3);
  u32 chosen = 0;
  bool on = false;
  WalkMeshes(c, o, Lo(c, kA1), {0, 0, 0}, [&](u32 j) {
    chosen = R32(sp);
    on = static_cast<i32>(chosen) == static_cast<i32>(j);
  }, [&](u32 p, i32 records) {
    if (!on) return;
    EachRecord(c, 0, p, records, [&](u32 r, i32) { CallArgs(c, 0x001295BC, game::kCopyQuadword, {r + 0x30, value}); });
  });
  Set(c, kV0, chosen);
}

// Mirrors q0.xyz of every record along the axes of the vector m at a2: q0 + q0 (-2 m).
void F_00129680(lifted::Context& c) {
  Frame f(c, 192);
  const u32 sp = f.Sp();
  SaveAll(c, sp + 0x20);
  const u32 o = Lo(c, kA0);
  const u32 data = Lo(c, kA1);
  const u32 mirror = Lo(c, kA2);
  CallArgs(c, 0x001296C0, game::kFill, {sp, 0, 16});
  W32(sp + 12, kOne);
  c.fpr[0] = kOne;
  CallArgs(c, 0x001296DC, game::kVectorSub, {sp, sp, mirror});
  CallArgs(c, 0x001296EC, game::kAdd, {sp, sp, sp});
  WalkMeshes(c, o, data, {0, 0, 0}, [](u32) {}, [&](u32 p, i32 records) {
    EachRecord(c, 0, p, records, [&](u32 r, i32) {
      CallArgs(c, 0x00129768, game::kVectorMul, {sp + 16, r, sp});
      CallArgs(c, 0x0012977C, game::kAdd, {r, r, sp + 16});
    });
  });
  Set(c, kV0, 0);
  c.fpr[0] = kOne;
}

// Exchanges words +0x20 and +0x24 of every record, bit for bit.
void F_001297E0(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  WalkMeshes(c, o, Lo(c, kA1), {0, 0, 0}, [](u32) {}, [&](u32 p, i32 records) {
    EachRecord(c, 0, p, records, [&](u32 r, i32) {
      c.fpr[1] = R32(r + 0x20);
      c.fpr[0] = R32(r + 0x24);
      W32(r + 0x24, c.fpr[1]);
      W32(r + 0x20, c.fpr[0]);
    });
  });
  Set(c, kV0, 16 * R16(o + 6));
  Set(c, kV1, R16(o + 6));
}

// Toggles every vertex entry of the object's collision strips between (255, 0, 0) and
// (0, 255, 0); v0 = v1 = the walk's end (no strips: v0 = the first strip's address, v1 = -1).
void F_00129938(lifted::Context& c) {
  const u32 block = R32(Lo(c, kA0) + 184);
  if (block == 0) return;
  if (R32(block) == 0) {
    Set(c, kV0, R32(block + 4));
    Set(c, kV1, 0xFFFFFFFF);
    return;
  }
  const u32 end = WalkStrips(block, [](u32 e) {
    if (static_cast<i16>(R16(e + 8)) == 255) {
      W16(e + 8, 0);
      W16(e + 10, 255);
      W16(e + 12, 0);
    } else if (static_cast<i16>(R16(e + 10)) == 255) {
      W16(e + 8, 255);
      W16(e + 10, 0);
      W16(e + 12, 0);
    }
  });
  Set(c, kV0, end);
  Set(c, kV1, end);
}

// Every vertex entry of the object's collision strips := (255, 0, 0).
void F_001299C8(lifted::Context& c) { SetStripFlags(c, 255, 0); }

// Every vertex entry of the object's collision strips := (0, 255, 0).
void F_00129A38(lifted::Context& c) { SetStripFlags(c, 0, 255); }

// Every vertex entry whose flags are (a1, a2, a3) gets (t0, t1, t2), all as signed halfwords;
// v0 = the last flag read (-1 when none was), v1 = -1.
void F_00129AA8(lifted::Context& c) {
  const u32 block = R32(Lo(c, kA0) + 184);
  if (block == 0) return;
  const i16 find[] = {static_cast<i16>(Lo(c, kA1)), static_cast<i16>(Lo(c, kA2)), static_cast<i16>(Lo(c, lifted::kA3))};
  const u32 put[] = {Lo(c, lifted::kT0), Lo(c, lifted::kT1), Lo(c, lifted::kT2)};
  i32 last = -1;
  WalkStrips(block, [&](u32 e) {
    for (u32 k = 0; k < 3; ++k) {
      const i16 flag = static_cast<i16>(R16(e + 8 + 2 * k));
      last = flag;
      if (flag != find[k]) return;
    }
    for (u32 k = 0; k < 3; ++k) W16(e + 8 + 2 * k, put[k]);
  });
  Set(c, kV0, static_cast<u32>(last));
  Set(c, kV1, 0xFFFFFFFF);
}

// The GS local-to-local copy of a rectangle, lower right to upper left, through the packet at
// 0x1c80f10; returns once the GIF is idle.
void F_00129B68(lifted::Context& c) { LocalCopy(c, game::kLocalCopy, kCopyPacketDown, 3); }

// The same copy upper left to lower right, through the packet at 0x1c81010.
void F_0012A060(lifted::Context& c) { LocalCopy(c, game::kLocalCopyUp, game::kCopyPacketUp, 0); }

// Scrolls the texture (a0 base, a1 width, a2 height, a3 format) down by t0 rows, the bottom rows
// coming back at the top; a texture 64 pixels wide or narrower is addressed inside a wider
// buffer. Returns once the GIF is idle.
void F_00129CC8(lifted::Context& c) {
  Frame f(c, 416);
  const u32 sp = f.Sp();
  SaveAll(c, sp + 256);
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1), a2 = Lo(c, kA2), psm = Lo(c, lifted::kA3), step = Lo(c, lifted::kT0);
  u32 base = a0, x = 0, width = a1;
  if (static_cast<i32>(a1) <= 64) {
    const u32 r = static_cast<u32>(static_cast<i32>(a0) % 32);
    base = a0 + r - 32;
    x = 128 - 4 * r;
    width = a1 + x;
  }
  const u32 bw = static_cast<u32>(static_cast<i32>(width) / 64);
  W32(sp + 240, base << 16);
  W32(sp + 244, a1 << 16);
  W32(sp + 248, psm << 16);
  W32(sp + 252, x << 16);
  CallSites sites(game::kRotateDown + 8);
  SaveBand(c, sites.At(0), sp, {.base = base, .width = bw, .psm = psm, .x = x, .y = a2 - step, .w = a1, .h = step});
  WaitGifIdle(c, game::kRotateDown);
  CopyStackArgs(sp, bw, psm, x, step);
  CallArgs(c, sites.At(3), game::kLocalCopy, {base, bw, psm, x, 0, width - x, a2 - step, base});
  auto back = [&](u32 at) { return static_cast<u32>(RS32(sp + at) >> 16); };
  RestoreBand(c, sites.At(4), sp,
              {.base = back(240), .width = bw, .psm = back(248), .x = back(252), .y = 0, .w = back(244), .h = step});
  WaitGifIdle(c, game::kRotateDown);
  Set(c, kV0, 0);
}

// Scrolls the texture up by t0 rows, the top rows coming back at the bottom.
void F_0012A1B8(lifted::Context& c) {
  Frame f(c, 416);
  const u32 sp = f.Sp();
  const u32 a1 = Lo(c, kA1), a2 = Lo(c, kA2);
  const u32 bw = static_cast<u32>(SLo(c, kA1) / 64);
  W32(sp + 244, Lo(c, lifted::kA3));
  W32(sp + 240, Lo(c, kA0));
  W32(sp + 248, static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, lifted::kT0)))));
  const u32 base = R32(sp + 240), psm = R32(sp + 244), step = R32(sp + 248);
  CallSites sites(game::kRotateUp + 8);
  SaveBand(c, sites.At(0), sp, {.base = base, .width = bw, .psm = psm, .x = 0, .y = 0, .w = a1, .h = step});
  CopyStackArgs(sp, bw, psm, 0, 0);
  CallArgs(c, sites.At(3), game::kLocalCopyUp, {base, bw, psm, 0, step, a1, a2 - step, base});
  RestoreBand(c, sites.At(4), sp, {.base = base, .width = bw, .psm = psm, .x = 0, .y = a2 - step, .w = a1, .h = step});
}

// Scrolls the texture left by t0 columns, the left columns coming back at the right.
void F_00129F00(lifted::Context& c) {
  Frame f(c, 416);
  const u32 sp = f.Sp();
  const u32 a1 = Lo(c, kA1), psm = Lo(c, lifted::kA3);
  const u32 bw = static_cast<u32>(SLo(c, kA1) / 64);
  W32(sp + 248, Lo(c, lifted::kT0));
  W32(sp + 240, Lo(c, kA0));
  W32(sp + 244, Lo(c, kA2));
  const u32 step = R32(sp + 248), base = R32(sp + 240), height = R32(sp + 244);
  CallSites sites(game::kRotateLeft + 8);
  SaveBand(c, sites.At(0), sp, {.base = base, .width = bw, .psm = psm, .x = 0, .y = 0, .w = step, .h = height});
  CopyStackArgs(sp, bw, psm, 0, 0);
  CallArgs(c, sites.At(3), game::kLocalCopy, {base, bw, psm, step, 0, a1, height, base});
  RestoreBand(c, sites.At(4), sp,
              {.base = base, .width = bw, .psm = psm, .x = a1 - step, .y = 0, .w = step, .h = height});
}

// The single-colour variant of the model's chain at a1: (0, 0, 0, 64.0) into every record's q3,
// ABE as the only PRIM attribute, MSCAL 0x600 or MSCNT closing each packet.
void F_0012A318(lifted::Context& c) {
  Frame f(c, 16);
  const u32 sp = f.Sp();
  const u32 o = Lo(c, kA0), chain = Lo(c, kA1);
  CallArgs(c, game::kAdaptShadow + 8, game::kFill, {sp, 0, 16});
  W32(sp + 12, 0x42800000);
  Recolour(c, game::kAdaptShadow, o, chain, 0x00200000, [sp](u32) { return sp; });
}

// The second single-colour variant: q3 := 0 where its fourth float is above 254.0, else the
// vector at 0x433960; PRIM attributes cleared; MSCAL 0x600 or MSCNT closing each packet.
void F_0012A480(lifted::Context& c) {
  Frame f(c, 32);
  const u32 sp = f.Sp();
  const u32 o = Lo(c, kA0), chain = Lo(c, kA1);
  // game::kRecolourVector: the second recolouring's 16-byte vector
  W64(sp, R64(game::kRecolourVector));
  W64(sp + 8, R64(game::kRecolourVector + 8));
  CallArgs(c, game::kAdaptView + 8, game::kFill, {sp + 16, 0, 16});
  Recolour(c, game::kAdaptView, o, chain, 0, [sp](u32 q3) {
    return FloatBelow(0x437E0000, R32(q3 + 12)) ? sp + 16 : sp;
  });
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00128350, F_00128350, nullptr, 248},
    {0x00128448, F_00128448, nullptr, 656},
    {0x001286D8, F_001286D8, nullptr, 736},
    {0x001289B8, F_001289B8, nullptr, 632},
    {0x00128C30, F_00128C30, nullptr, 104},
    {0x00128C98, F_00128C98, nullptr, 328},
    {0x00128DE0, F_00128DE0, nullptr, 528},
    {0x00128FF0, F_00128FF0, nullptr, 304},
    {0x00129120, F_00129120, nullptr, 448},
    {0x001292E0, F_001292E0, nullptr, 168},
    {0x00129388, F_00129388, nullptr, 144},
    {0x00129418, F_00129418, nullptr, 256},
    {0x00129518, F_00129518, nullptr, 360},
    {0x00129680, F_00129680, nullptr, 352},
    {0x001297E0, F_001297E0, nullptr, 176},
    {0x00129890, F_00129890, nullptr, 168},
    {0x00129938, F_00129938, nullptr, 144},
    {0x001299C8, F_001299C8, nullptr, 112},
    {0x00129A38, F_00129A38, nullptr, 112},
    {0x00129AA8, F_00129AA8, nullptr, 192},
    {0x00129B68, F_00129B68, nullptr, 352},
    {0x00129CC8, F_00129CC8, nullptr, 568},
    {0x00129F00, F_00129F00, nullptr, 352},
    {0x0012A060, F_0012A060, nullptr, 344},
    {0x0012A1B8, F_0012A1B8, nullptr, 352},
    {0x0012A318, F_0012A318, nullptr, 360},
    {0x0012A480, F_0012A480, nullptr, 416},
    {0x0012A620, F_0012A620, nullptr, 2272},
    {0x0012AF00, F_0012AF00, nullptr, 1416},
    {0x0012B488, F_0012B488, nullptr, 328},
    {0x0012B5D0, F_0012B5D0, nullptr, 48},
    {0x0012B600, F_0012B600, nullptr, 1824},
    {0x0012BD20, F_0012BD20, nullptr, 800},
    {0x0012C040, F_0012C040, nullptr, 280},
    {0x0012C158, F_0012C158, nullptr, 8},
    {0x0012C160, F_0012C160, nullptr, 80},
    {0x0012C1B0, F_0012C1B0, nullptr, 80},
    {0x0012C200, F_0012C200, nullptr, 80},
    {0x0012C250, F_0012C250, nullptr, 80},
    {0x0012C2A0, F_0012C2A0, nullptr, 8},
    {0x0012C2A8, F_0012C2A8, nullptr, 224},
    {0x0012C388, F_0012C388, nullptr, 208},
    {0x0012C458, F_0012C458, nullptr, 200},
    {0x0012C520, F_0012C520, nullptr, 144},
    {0x0012C5B0, F_0012C5B0, nullptr, 120},
    {0x0012C628, F_0012C628, nullptr, 920},
    {0x0012C9C0, F_0012C9C0, nullptr, 184},
};
// clang-format on
