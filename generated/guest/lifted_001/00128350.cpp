// The game's stage code (guest 0x128350-0x12ca77), translated: so far the stage load with its
// object phases and sections, the model data copy and the first chain pass that lay the stage
// objects' VIF1 chains out in the stage work area, the mesh packet attribute and program
// patchers, the mission and versus stage preparations with the mission's module handshake, the
// stage environment set-up, the per-frame dynamic object list step, the carving of the stage's
// object arrays out of the model heap and the per-object set-up from a stage entry, the stage
// area visibility (the area list lengths, the mission and versus area flag updates and the area
// test), and the post-match clears of the effect records, the scene object pool, the timed
// entries and the script markers with the two empty routines beside them, and the mission scene
// render with the player shadow pass. The model routines of this stretch are not part of this
// file yet.
//
// How these functions are written:
//  - Guest registers live in the context; values a routine keeps across a call are host locals,
//    since no other routine reads them. Where a routine's frame size is not recorded, it opens a
//    16-byte frame; the dynamic object list step keeps its saved ra at sp+0 of its 16-byte frame
//    and the environment set-up its argument at sp+0 of its 176-byte frame, as recorded.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. Where a call site
//    is recorded (the dynamic object list step's copy at 0x12b5ec) the call is made from it;
//    elsewhere each call stands at a site of its own, counted on by 8 from the routine's entry,
//    and a call repeated in a loop keeps its site.
//  - No loop of these routines has a named head, so none charges the budget; the waits of the
//    scene render and the shadow pass on the DMA channels charge each re-read one unit at the
//    routine's entry. The call sites the scene render and the shadow pass record are used.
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
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kRa;
using lifted::kV0;
using lifted::kV1;

// ---- guest words ----

constexpr u32 kStageMemoryRecord = 0x440690;  // address of the StageMemoryRecord
constexpr u32 kMountBlocks = 0x4409c8;        // address of the mount-point blocks
constexpr u32 kFirstObjects = 0x440730;       // first StageObject array
constexpr u32 kDrawListCount = 0x4407c4;      // ModelDrawList count
constexpr u32 kDepthQuad = 0x2b6070;          // the draw-list render's projection w terms
constexpr u32 kStageData = 0x440764;          // address of the StageDataBlock
constexpr u32 kWorkCursor = 0x4406dc;         // StageWorkCursor
constexpr u32 kSecondTableChain = 0x4406f8;   // the second-table objects' chain of the frame
constexpr u32 kShadowChains = 0x440700;       // + 4 j: player j's shadow chain
constexpr u32 kPlayerCount = 0x440724;
constexpr u32 kCandidateCount = 0x44074c;     // ShadowCandidateList count
constexpr u32 kCandidates = 0x2d3b00;         // ShadowCandidateList entries
constexpr u32 kMachines = 0x2c2b00;           // the players' MachineModelObjects
constexpr u32 kD1Chcr = 0x10009000, kD2Chcr = 0x1000a000;
constexpr u32 kDynamicChain = 0x4406f0;       // the dynamic objects' chain of the frame
constexpr u32 kViewedPlayer = 0x440728;
constexpr u32 kPadButtons = 0x440668;         // the frame's pad button word
constexpr u32 kMachineObjects = 0x2bb8f0;     // + 14560 i: MachineObject of player i
// GameModeFlags bytes of the scene's fade and ending.
constexpr u32 kSceneMode = 0x2b68ed, kSceneLevel = 0x2b68ee, kFadeStep = 0x2b68f0, kSceneResult = 0x2b68f2;
constexpr u32 kBandsOn = 0x2b68f3, kTopBand = 0x2b68f4, kBottomBand = 0x2b68f5;
constexpr u32 kResultCode = 0x2b6903, kResultFlag = 0x2b6904, kNoReticles = 0x2b6905, kReticleWord = 0x2b6914;
constexpr u32 kSecondObjects = 0x440738;      // second StageObject array
constexpr u32 kFirstCompanions = 0x440740;    // first StageCompanion array
constexpr u32 kSecondCompanions = 0x440748;   // second StageCompanion array
constexpr u32 kMachineDescs = 0x2c2bc0;       // +0xc0 of player 0's MachineModelObject
constexpr u32 kGameMode = 0x2b6902;           // GameModeFlags mode byte
constexpr u32 kSendText = 0x433980;           // the handshake's 19-byte message
constexpr u32 kReplyText = 0x433998;          // the reply buffer's 19 starting bytes
constexpr u32 kObjectDescs = 0x6a280;         // StageObjectDesc table in the StageDataBlock
constexpr u32 kThirdTableWord = 0x48318;      // the relocated word of third-table entry 0
constexpr u32 kTerrainChain = 0x4406ec;       // the first chain pass's start word
constexpr u32 kSceneParams = 0x2ac3c0;        // SceneParamBlock, 128 bytes
constexpr u32 kSceneParamCopy = 0x2b5fc0;     // SceneParamCopy, 176 bytes
constexpr u32 kModeByte = 0x2b68f1;           // a GameModeFlags byte
constexpr u32 kStageFiles = 0x3c3698;         // StageFileTable, a word per stage number
constexpr u32 kFileSetByte = 0x3b8e82;        // StageFileSetByte
constexpr u32 kRegionTable = 0x440758;        // address of the StageRegionRecordTable
constexpr u32 kRegionLimit = 0x43d7d8;        // the float a region record's +0x20 is held against
constexpr u32 kWorkStart = 0x4406e0;          // StageWorkStart

constexpr u32 kAreaTable = 0x66280;  // StageAreaEntry table in the StageDataBlock, 32 bytes an area
constexpr u32 kAreaEnd = 0xFF;       // ends an area list

// ---- callees ----

constexpr u32 kZeroWords = 0x00101888;
constexpr u32 kCopyWords = 0x00101928;
constexpr u32 kPartPass = 0x00110BA0;
constexpr u32 kModelCopy = 0x00128350;
constexpr u32 kEnvironment = 0x0012BD20;
constexpr u32 kScriptReset = 0x001A7FB0;
constexpr u32 kTwoBlankFrames = 0x00107E08;
constexpr u32 kFrameBoundary = 0x0010A8B8;
constexpr u32 kChainPass1 = 0x0012C9C0, kChainPass2 = 0x0012DE40, kChainPass3 = 0x0012E4D8;
constexpr u32 kChainPass4 = 0x0012E590, kChainPass5 = 0x0012EC70;
constexpr u32 kScreenFill = 0x00111D70, kGsPreset = 0x001102F8, kPixelTest = 0x00110550, kGsWait = 0x00281C38;
constexpr u32 kLoadingPicture = 0x0019A008;
constexpr u32 kMessageReset = 0x00199AD0, kMessageOpen = 0x00199810, kMessageDraw = 0x00199D00;
constexpr u32 kModuleHold = 0x0027FA90, kModuleRelease = 0x0027FAB8, kModuleStatus = 0x0027FC90;
constexpr u32 kModuleStop = 0x00280468, kModuleClose = 0x0027F968, kModuleSend = 0x00280CE8;
constexpr u32 kModuleReceive = 0x00280D40, kModuleReceived = 0x00280D98, kModuleQueued = 0x00280DA8;
constexpr u32 kModuleStart = 0x002802F8, kModuleRun = 0x002804C0;
constexpr u32 kMemoryFill = 0x0029E048, kStringCompare = 0x0029E64C;
constexpr u32 kChainKick = 0x0010E1B0, kTexaPreset = 0x001106A0, kAlphaPreset = 0x001104A0;
constexpr u32 kProject = 0x00123CC8, kOffscreenTarget = 0x0010DED0, kShadowChainUpdate = 0x0012E860;
constexpr u32 kCircleTest = 0x00153928, kDrawEnvRestore = 0x0010E050, kShadowMesh = 0x0010F1A0;
constexpr u32 kDrawListMatrices = 0x00111FF0, kDrawListSort = 0x00112250, kDrawListRender = 0x001120F0;
constexpr u32 kPictureUpload = 0x00126478, kSecondChainBuild = 0x0012E668, kShadowPass = 0x0012C628;
constexpr u32 kReticles = 0x00158F50, kFadeOverlay = 0x00111D00, kHudReset = 0x00115758, kShowHud = 0x00114C00;
constexpr u32 kActionReset = 0x001407A8, kMessageStateReset = 0x00199A00, kLetterbox = 0x00111EB0;
constexpr u32 kQuadCopyA = 0x0028A7E8;
constexpr u32 kQuadCopyB = 0x00276440;
constexpr u32 kQuadCopyC = 0x00276450;
constexpr u32 kObjectMatrix = 0x00111528;
constexpr u32 kFloatToU64 = 0x0029A688;
constexpr u32 kDynObjBuild = 0x0012DEF0;
constexpr u32 kLoadingFrames = 0x00107A90, kTwoLoadingFrames = 0x00107CE0, kFileRead = 0x001ADEC0;
constexpr u32 kFogColour = 0x00110720, kStageArrays = 0x0012C040, kObjectSetUp = 0x0012C2A8;
constexpr u32 kModelAttach = 0x0010A078, kCollisionAttach = 0x0010A560, kCompanionAttach = 0x00109D90;
constexpr u32 kModelListAttach = 0x00126D28, kPartRotation = 0x00110EC8, kMatrixProduct = 0x00276810;
constexpr u32 kParentMatrix = 0x0010C7B8, kAttributes = 0x00129388, kProgramCodes = 0x00129890;
constexpr u32 kArchiveUpload = 0x00125FB0, kRegionSave = 0x001261D8;

constexpr u32 kRecord = 384;      // StageObject / StageCompanion
constexpr u32 kMountBlock = 1920;  // 24 mount records of 80 bytes

// One member of the table-clear family: F_00101888 once per record, in increasing order.
void ClearTable(Context& c, u32 entry, u32 base, u32 count, u32 record) {
  Frame f(c, 16);
  for (u32 j = 0; j < count; ++j) CallArgs(c, entry + 8, kZeroWords, {base + record * j, record / 4});
}

// The viewer's area: byte +60 of the StageEntry of the stage object whose index the viewer
// record holds at +280.
u32 ViewerArea(u32 viewer) {
  const u32 object = R32(kFirstObjects) + kRecord * R16(viewer + 280);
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
  const u32 objects = R32(kFirstObjects);
  const u32 block = R32(kStageData);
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
  CallArgs(c, site, kEnvironment, {R32(R32(kStageMemoryRecord) + 0x08)});
  W32(R32(kStageMemoryRecord) + 0x08, Lo(c, kV0));
}

// The stage words published from the StageMemoryRecord, then the event script reset on the
// script data after the stage's model data.
void PrepPublish(Context& c, u32 site) {
  const u32 x = R32(kStageMemoryRecord);
  W32(kStageData, R32(x + 0x00));
  W32(kFirstObjects, R32(x + 0x2c));
  W32(kFirstObjects + 4, R32(x + 0x30));
  W32(kSecondObjects, R32(x + 0x34));
  W32(kFirstCompanions, R32(x + 0x3c));
  W32(kSecondCompanions, R32(x + 0x44));
  CallArgs(c, site, kScriptReset, {R32(x + 0x14)});
}

// Every first-table object linked to its StageObjectDesc and companion, the descriptor's three
// offsets turned into addresses; the first descriptor handed to both machines' records.
u32 PrepDescriptors() {
  const u32 q = R32(kStageData);
  const u32 n1 = R16(q);
  for (u32 i = 0; i < n1; ++i) {
    const u32 o = R32(kFirstObjects) + kRecord * i;
    W32(o + 0xc0, q + kObjectDescs + 64 * i);
    W32(o + 0xf8, R32(kFirstCompanions) + kRecord * i);
    const u32 d = R32(o + 0xc0);
    for (u32 off : {44u, 48u, 56u}) W32(d + off, R32(d + off) + q);
  }
  const u32 first = R32(R32(kFirstObjects) + 0xc0);
  W32(kMachineDescs, first);
  W32(kMachineDescs + kRecord, first);
  return first;
}

// The third table's one word per entry turned into an address.
void PrepThirdTable() {
  const u32 q = R32(kStageData);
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

constexpr u32 kStageLoad = 0x0012A620;
constexpr u32 At(u32 n) { return kStageLoad + 8 * n; }

// The first-table objects: each entry's model, mesh set-up, CollisionBlock and companion model
// taken from the model data at m (shared by the later entries of the same model number), the
// placement, the part matrices of the object and of its companion; the model cursor after the
// data this table consumed.
u32 FirstTableObjects(Context& c, u32 s, u32 n1, u32 m) {
  auto entry = [s](u32 i) { return s + 0x280 + 0x80 * i; };
  auto object = [](u32 i) { return R32(R32(kStageMemoryRecord) + 0x2c) + kRecord * i; };
  auto companion = [](u32 i) { return R32(R32(kStageMemoryRecord) + 0x3c) + kRecord * i; };
  for (u32 i = 0; i < n1; ++i) {
    const u32 e = entry(i);
    const u32 model = R32(e + 0x30);
    if (model == 0) continue;
    const u32 d = object(i);
    if (R16(d) == 0) {
      W16(d, model);
      CallArgs(c, At(7), kModelAttach, {m, d, 0});
      u32 r1 = Lo(c, kV0);
      const u32 flags = R32(e + 0x38);
      const u32 w = R32(d + 0xac);
      if ((flags & 0x2) == 0) {
        CallArgs(c, At(8), kAttributes, {d, w, (flags & 0x40) != 0 ? 0x300000u : 0x100000u});
      } else {
        if ((flags & 0x40) != 0) {
          CallArgs(c, At(8), kAttributes, {d, w, 0x200000});
          CallArgs(c, At(9), kProgramCodes, {d, R32(d + 0xac), 0});
        } else {
          CallArgs(c, At(9), kProgramCodes, {d, w, 0});
        }
      }
      for (u32 j = i + 1; j < n1; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        const u32 dj = object(j);
        CallArgs(c, At(10), kModelAttach, {m, dj, 0});
        r1 = Lo(c, kV0);
        W16(dj, model);
      }
      CallArgs(c, At(11), kCollisionAttach, {r1, d});
      const u32 r2 = Lo(c, kV0);
      for (u32 j = i + 1; j < n1; ++j) {
        if (R32(entry(j) + 0x30) == model) W32(object(j) + 0xb8, R32(d + 0xb8));
      }
      CallArgs(c, At(12), kCompanionAttach, {r2, companion(i), 1});
      m = Lo(c, kV0);
      for (u32 j = i + 1; j < n1; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        CallArgs(c, At(13), kCompanionAttach, {r2, companion(j), 1});
        m = Lo(c, kV0);
      }
    }
    CallArgs(c, At(14), kObjectSetUp, {d, e});
    W32(d + 0x80, 1);
    for (u32 k = 0; k < R16(d + 4); ++k) {
      const u32 p = R32(d + 0xa0) + 256 * k;
      CallArgs(c, At(15), kPartRotation, {d, p, p + 0x40});
      CallArgs(c, At(16), kMatrixProduct, {p + 0x40, d + 0x40, p + 0x40});
    }
    const u32 comp = R32(d + 0xf8);
    W32(comp + 0xa0, R32(d + 0xa0));
    CallArgs(c, At(17), kObjectMatrix, {comp, d + 0x10, d + 0x20, d + 0x30});
    for (u32 k = 0; k < R16(comp + 4); ++k) {
      const u32 matrix = R32(comp + 0xa0) + 256 * k + 0x40;
      CallArgs(c, At(18), kPartRotation, {comp, R32(d + 0xa0) + 256 * k, matrix});
      CallArgs(c, At(19), kMatrixProduct, {matrix, comp + 0x40, matrix});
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
  auto object = [](u32 i) { return R32(R32(kStageMemoryRecord) + 0x34) + kRecord * i; };
  auto companion = [](u32 i) { return R32(R32(kStageMemoryRecord) + 0x44) + kRecord * i; };
  for (u32 i = 0; i < n2; ++i) {
    const u32 e = entry(i);
    const u32 model = R32(e + 0x30);
    if (model == 0) continue;
    const u32 d = object(i);
    if (R16(d) == 0) {
      CallArgs(c, At(21), kModelAttach, {m, d, 1});
      u32 r = Lo(c, kV0);
      W16(d, model);
      W16(d + 0xa8, R16(d + 0xa8) | 0x8000);
      CallArgs(c, At(22), kAttributes, {d, R32(d + 0xac), 0x380000});
      for (u32 j = i + 1; j < n2; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        const u32 dj = object(j);
        CallArgs(c, At(23), kModelAttach, {m, dj, 1});
        r = Lo(c, kV0);
        W16(dj + 0xa8, R16(dj + 0xa8) | 0x8000);
        W16(dj, model);
      }
      CallArgs(c, At(24), kModelListAttach, {r, d, 1});
      m = Lo(c, kV0);
      for (u32 j = i + 1; j < n2; ++j) {
        if (R32(entry(j) + 0x30) != model) continue;
        const u32 dj = object(j);
        CallArgs(c, At(25), kModelListAttach, {r, dj, 0});
        m = Lo(c, kV0);
        W16(dj, model);
      }
    }
    const u32 w = R32(d + 0xac);
    W32(d + 0x80, 2);
    W32(companion(i) + 0xac, w);
    CallArgs(c, At(26), kObjectSetUp, {d, e});
    for (u32 k = 0; k < R16(d + 4); ++k) {
      const u32 p = R32(d + 0xa0) + 256 * k;
      CallArgs(c, At(27), kPartRotation, {d, p, p + 0x40});
    }
    if (R16(d + 4) != 0) {
      const bool chained = (R16(d + 0xa8) & 0x1) != 0;
      for (u32 k = 0; k < R16(d + 4); ++k) {
        const u32 p = R32(d + 0xa0) + 256 * k;
        if (chained) {
          CallArgs(c, At(28), kParentMatrix, {p});
        } else {
          CallArgs(c, At(29), kMatrixProduct, {p + 0x40, d + 0x40, p + 0x40});
        }
      }
    }
    W32(d + 0x100, R32(d + 0x14));
    const u32 region = R32(kRegionTable) + 512 * R32(e + 0x48);
    W32(d + 0xdc, region);
    if (generated::FloatValue(R32(region + 0x20)) < generated::FloatValue(R32(kRegionLimit))) {
      W16(d + 2, R16(d + 2) | 0x80);
    }
    W32(d + 0xf0, R32(e + 0x4c));
    CallArgs(c, At(30), kQuadCopyB, {d + 0xe0, e + 0x50});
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
  W32(R32(kStageMemoryRecord) + 0x14, m);
  for (u32 k = 0; k < 10; ++k) {
    const u32 slot = s + 0x120 + 4 * k;
    W32(slot, R32(slot) + b);
    const u32 length = R32(s + 0x148 + 4 * k);
    if (length != 0) x = R32(slot) + length;
  }
  W32(R32(kStageMemoryRecord) + 0x18, x);
  CallArgs(c, At(32), kArchiveUpload, {x, 1});
  CallArgs(c, At(33), kGsWait, {0, 0});
  const u32 h = R32(kStageMemoryRecord);
  W32(h + 0x24, R32(h + 0x18));
  CallArgs(c, At(34), kRegionSave, {1});
  const u32 v = x + 0x80000;
  W32(kWorkStart, v);
  W32(kWorkCursor, v);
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
  CallArgs(c, At(1), kTwoBlankFrames);
  const u32 base = R32(kStageFiles + 4 * stage);
  const u32 file = base + (R8(kFileSetByte) == 0 ? 200 : 100);
  CallArgs(c, At(2), kFileRead, {file, b, 0, 0});
  CallArgs(c, At(3), kFogColour, {0, 0, 0});
  CallArgs(c, At(4), kLoadingFrames);
  W32(R32(kStageMemoryRecord), s);
  CallArgs(c, At(5), kStageArrays, {R32(R32(kStageMemoryRecord) + 8)});
  const u32 heap = Lo(c, kV0);
  const u32 n2 = R16(s + 4);
  const u32 n1 = R16(s);
  W32(R32(kStageMemoryRecord) + 8, heap);
  CallArgs(c, At(6), kTwoLoadingFrames);
  const u32 after_first = FirstTableObjects(c, s, n1, s + 0x80280);
  CallArgs(c, At(20), kTwoLoadingFrames);
  const u32 after_second = SecondTableObjects(c, s, n2, after_first);
  CallArgs(c, At(31), kTwoLoadingFrames);
  Set(c, kV0, StageSections(c, b, after_second));
}

// ============================================================================================
// Mission and versus stage preparation
// ============================================================================================

// The mission stage preparation; with game mode 1 the module handshake follows. v0 = 0, or -1
// when the handshake failed and its message has been shown.
void F_0012AF00(lifted::Context& c) {
  constexpr u32 kAt = 0x0012AF00;
  auto at = [](u32 n) { return kAt + 8 * n; };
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

  CallArgs(c, at(1), kTwoBlankFrames);
  PrepEnvironment(c, at(2));
  PrepPublish(c, at(3));
  const u32 first = PrepDescriptors();
  const u32 n2 = R16(R32(kStageData) + 4);
  for (u32 k = 0; k < n2; ++k) W32(R32(kSecondObjects) + kRecord * k + 0xc0, first);
  CallArgs(c, at(4), kChainPass1);
  CallArgs(c, at(5), kChainPass3);
  CallArgs(c, at(6), kChainPass2);
  CallArgs(c, at(7), kChainPass4);
  CallArgs(c, at(8), kChainPass5);
  PrepThirdTable();
  if (R8(kGameMode) != 1) {
    restore(0);
    return;
  }

  // The module handshake: s0 the frame countdown, s1 the ok flag, s2 the ready status.
  const u32 send = sp + 16, reply = sp + 144;
  auto s0 = [&]() { return SLo(c, lifted::kS0); };
  auto put_s0 = [&](u32 v) { Set(c, lifted::kS0, v); };
  auto ok = [&]() { return Lo(c, lifted::kS1) == 1; };
  auto fail = [&]() {
    CallArgs(c, at(20), kModuleStop);
    CallArgs(c, at(21), kModuleRelease);
    CallArgs(c, at(22), kModuleClose);
    Set(c, lifted::kS1, 0);
  };
  auto black = [&](u32 n) { CallArgs(c, at(n), kScreenFill, {0, 0, 0, 128}); };
  CallArgs(c, at(9), kModuleHold);
  Set(c, lifted::kS1, 1);
  for (u32 k = 0; k < 19; ++k) W8(send + k, R8(kSendText + k));
  CallArgs(c, at(10), kMemoryFill, {send + 19, 0, 109});
  for (u32 k = 0; k < 19; ++k) W8(reply + k, R8(kReplyText + k));
  CallArgs(c, at(11), kMemoryFill, {reply + 19, 0, 109});
  put_s0(1200);
  Set(c, lifted::kS2, 3);
  black(12);
  for (;;) {
    CallArgs(c, at(13), kFrameBoundary);
    CallArgs(c, at(14), kModuleStatus);
    const i32 st = V0(c);
    if (st == SLo(c, lifted::kS2)) break;
    if (st < 0 || s0() <= 0) {
      fail();
      break;
    }
    put_s0(static_cast<u32>(s0() - 1));
    CallArgs(c, at(15), kGsPreset);
    CallArgs(c, at(16), kGsWait, {0});
    black(17);
    CallArgs(c, at(18), kGsWait, {0});
    CallArgs(c, at(19), kLoadingPicture, {1});
    CallArgs(c, at(23), kGsWait, {0});
  }
  if (ok()) {
    CallArgs(c, at(24), kModuleSend, {send, 128});
    black(25);
    put_s0(1200);
    for (;;) {
      CallArgs(c, at(26), kFrameBoundary);
      CallArgs(c, at(27), kModuleStatus);
      if (V0(c) < 0 || s0() <= 0) {
        fail();
        break;
      }
      put_s0(static_cast<u32>(s0() - 1));
      CallArgs(c, at(28), kModuleReceived);
      if (Lo(c, kV0) >= 128) {
        CallArgs(c, at(29), kModuleQueued);
        if (V0(c) <= 0) {
          CallArgs(c, at(30), kModuleReceive, {reply, 128});
          Set(c, lifted::kS1, 1);
          break;
        }
      }
      black(31);
      CallArgs(c, at(32), kGsWait, {0});
      CallArgs(c, at(33), kGsPreset);
      CallArgs(c, at(34), kGsWait, {0});
      CallArgs(c, at(35), kLoadingPicture, {1});
      CallArgs(c, at(36), kGsWait, {0});
    }
  }
  if (ok()) {
    CallArgs(c, at(37), kStringCompare, {send, reply});
    if (Lo(c, kV0) != 0) {
      fail();
    } else {
      CallArgs(c, at(38), kModuleStart, {2, 36, 60, 0, 0xFFFFFFFF});
      CallArgs(c, at(39), kModuleRun);
    }
  }
  if (ok()) {
    CallArgs(c, at(40), kTwoBlankFrames);
    restore(0);
    return;
  }
  CallArgs(c, at(41), kMessageReset);
  CallArgs(c, at(42), kMessageOpen, {2});
  for (put_s0(0); s0() <= 250; put_s0(static_cast<u32>(s0() + 1))) {
    CallArgs(c, at(43), kFrameBoundary);
    CallArgs(c, at(44), kGsPreset);
    CallArgs(c, at(45), kGsWait, {0});
    W32(sp, 1);
    CallArgs(c, at(46), kPixelTest, {0, 0, 255, 0, 0, 0, 1, 1});
    W32(sp, 2);
    CallArgs(c, at(47), kPixelTest, {0, 0, 255, 0, 0, 0, 1, 1});
    CallArgs(c, at(48), kGsWait, {0});
    black(49);
    CallArgs(c, at(50), kGsWait, {0});
    CallArgs(c, at(51), kMessageDraw);
    CallArgs(c, at(52), kGsWait, {0});
  }
  CallArgs(c, at(53), kTwoBlankFrames);
  restore(0xFFFFFFFF);
}

// The versus stage preparation.
void F_0012B488(lifted::Context& c) {
  constexpr u32 kAt = 0x0012B488;
  Frame f(c, 16);
  PrepEnvironment(c, kAt + 8);
  PrepPublish(c, kAt + 16);
  CallArgs(c, kAt + 24, kTwoBlankFrames);
  PrepDescriptors();
  CallArgs(c, kAt + 32, kChainPass1);
  CallArgs(c, kAt + 40, kChainPass3);
  CallArgs(c, kAt + 48, kChainPass2);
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
  CallArgs(c, 0x00128350 + 8, kCopyWords, {R32(o + 0xf4), data, static_cast<u32>(static_cast<i32>(length + 16) / 4)});
  Set(c, kV0, to + length + 16);
}

// The first chain pass: a ChainLink, a 496-byte ObjectChainHead and the ObjectChain of every
// first-array StageObject without flag 0x40, linked in array order from StageWorkCursor on.
void F_0012C9C0(lifted::Context& c) {
  Frame f(c, 16);
  W32(kWorkCursor, R32(kWorkCursor) + 16);
  const u32 objects = R32(kFirstObjects);
  const u32 count = R16(R32(kStageData));
  for (u32 i = 0; i < count; ++i) {
    const u32 o = objects + kRecord * i;
    if (R16(o + 0xaa) & 0x40) continue;
    const u32 p = R32(kWorkCursor);
    W32(p - 16, 0x20000000);
    W32(p - 4, 0);
    W32(kWorkCursor, p + 496);
    W32(p - 12, p);
    W32(p - 8, 0);
    W32(o + 0x11c, p);
    CallArgs(c, 0x0012C9C0 + 8, kPartPass, {o, p + 496});
    CallArgs(c, 0x0012C9C0 + 16, kModelCopy, {R32(kWorkCursor), o});
    const u32 end = Lo(c, kV0);
    W32(kWorkCursor, end);
    W32(o + 0x120, end - 16);
  }
  W32(kTerrainChain, 0);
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
  const u32 s = R32(kStageMemoryRecord);
  const u32 n1 = R16(R32(s));
  const u32 n2 = R16(R32(s) + 4);
  W32(s + 44, a);
  W32(s + 52, a + kRecord * n1);
  W32(s + 60, a + kRecord * (n1 + n2));
  W32(s + 68, a + kRecord * (2 * n1 + n2));
  W32(kMountBlocks, a + 2 * kRecord * (n1 + n2));

  // The four clears, each with the record, the block and the count read again.
  struct Clear {
    u32 array;  // 0: the start address itself; else the record's word holding the array
    u32 count;  // offset of the count in the block
  };
  const Clear clears[] = {{0, 0}, {60, 0}, {52, 4}, {68, 4}};
  u32 site = 0x0012C040 + 8;
  for (const Clear& k : clears) {
    const u32 record = R32(kStageMemoryRecord);
    const u32 to = k.array == 0 ? a : R32(record + k.array);
    CallArgs(c, site, kZeroWords, {to, 96 * R16(R32(record) + k.count)});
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
  CallArgs(c, 0x0012C2A8 + 8, kQuadCopyA, {o + 16, e});
  CallArgs(c, 0x0012C2A8 + 16, kQuadCopyA, {o + 32, e + 16});
  CallArgs(c, 0x0012C2A8 + 24, kQuadCopyB, {o + 48, e + 32});
  W32(o + 208, R32(o + 60));
  W32(o + 60, 0x3F800000);
  CallArgs(c, 0x0012C2A8 + 32, kObjectMatrix, {o, o + 16, o + 32, o + 48});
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
  constexpr u32 kAt = 0x0012B600;
  Frame f(c, 256);
  const u32 sp = f.Sp();
  for (u32 r = 0; r < 6; ++r) W64(sp + 144 + 16 * r, c.gpr[lifted::kS0 + r]);
  W64(sp + 240, c.gpr[kRa]);
  const u32 draw = Lo(c, kA0);
  auto call = [&](u32 ra, u32 target, std::initializer_list<u32> args = {}) { CallArgs(c, ra - 8, target, args); };
  auto wait_vif1 = [&]() {
    while (R32(kD1Chcr) & 0x100) lifted::LoopHead(c, kAt);
  };
  auto level = [] { return static_cast<i32>(static_cast<i16>(R16(kSceneLevel))); };
  auto fade = [&](u32 overlay_ra, u32 wait_ra, u32 colour) {
    call(overlay_ra, kFadeOverlay, {colour, colour, colour, 128});
    call(wait_ra, kGsWait, {0, 0});
  };
  auto end_with = [](u32 code, u32 flag) {
    W8(kSceneMode, 3);
    W8(kResultCode, code);
    W8(kResultFlag, flag);
    W16(kSceneLevel, 0);
  };

  call(0x0012B62C, kDrawListMatrices);
  call(0x0012B634, kDrawListSort);
  wait_vif1();
  call(0x0012B668, kGsWait, {0, 0});
  call(0x0012B684, kAlphaPreset, {0, 1, 0, 1, 0, 1});
  W32(sp, 1);
  call(0x0012B6B0, kPixelTest, {1, 0, 0, 1, 0, 0, 1, 2});
  call(0x0012B6BC, kGsWait, {0, 0});
  call(0x0012B6C4, kPictureUpload, {0});
  const u32 dyn_chain = R32(kDynamicChain);
  if (dyn_chain != 0) call(0x0012B6D8, kChainKick, {dyn_chain});
  if (draw != 0) call(0x0012B6E8, kSecondChainBuild);
  call(0x0012B6F0, kPictureUpload, {1});
  wait_vif1();
  call(0x0012B720, kGsWait, {0, 0});
  if (draw != 0) call(0x0012B730, kShadowPass);
  call(0x0012B738, kDrawListRender);
  call(0x0012B740, kPictureUpload, {2});
  if (static_cast<i8>(R8(kSceneMode)) == 0 && static_cast<i8>(R8(kNoReticles)) == 0 && RS32(kReticleWord) != 2) {
    call(0x0012B774, kReticles, {1});
  }
  W32(sp, 1);
  call(0x0012B79C, kPixelTest, {1, 2, 255, 1, 0, 0, 1, 1});
  W32(sp, 2);
  call(0x0012B7CC, kPixelTest, {0, 0, 255, 1, 0, 0, 1, 1});

  const i32 mode = static_cast<i8>(R8(kSceneMode));
  switch (mode) {
    case 0:
      W16(kSceneLevel, 0);
      break;
    case 1:
    case 6: {
      call(0x0012BC74, kAlphaPreset, {mode == 1 ? 2u : 0u, mode == 1 ? 0u : 2u, 0, 1, 128, 2});
      i32 v = static_cast<i16>(static_cast<u16>(level() + static_cast<i8>(R8(kFadeStep))));
      W16(kSceneLevel, static_cast<u32>(v));
      if (v >= 255) {
        v = 255;
        W16(kSceneLevel, 255);
      }
      fade(0x0012BCB8, 0x0012BCC4, static_cast<u32>(v));
      break;
    }
    case 2: {
      call(0x0012B804, kAlphaPreset, {2, 0, 0, 1, 128, 2});
      const i32 v = static_cast<i16>(static_cast<u16>(level() + static_cast<i8>(R8(kFadeStep))));
      W16(kSceneLevel, static_cast<u32>(v));
      if (v >= 255) {
        W8(kSceneMode, 0);
        W16(kSceneLevel, 255);
      }
      fade(0x0012BCB8, 0x0012BCC4, static_cast<u32>(255 - level()));
      break;
    }
    case 3: {
      call(0x0012B85C, kHudReset);
      call(0x0012B878, kAlphaPreset, {2, 0, 0, 1, 128, 2});
      const i32 v = level();
      W16(kSceneLevel, static_cast<u32>(v + 1));
      if (level() >= 161) W16(kSceneLevel, static_cast<u32>(v + 3));
      const i32 stored = level();
      fade(0x0012B8BC, 0x0012B8C8, static_cast<u32>(stored > 255 ? 255 : stored));
      if (stored >= 512) W8(kSceneResult, R8(kResultCode));
      break;
    }
    case 4: {
      call(0x0012B908, kAlphaPreset, {2, 0, 0, 1, 128, 2});
      const i32 v = level();
      W16(kSceneLevel, static_cast<u32>(v + 1));
      if (level() >= 401) W16(kSceneLevel, static_cast<u32>(v + 3));
      const i32 l = level();
      const i32 colour = l < 500 ? 0 : l < 750 ? l - 500 : 250;
      fade(0x0012B960, 0x0012B96C, static_cast<u32>(colour));
      if (l >= 900) {
        u32 result = 4;
        if (static_cast<i8>(R8(0x2b6909)) == 1 || R8(0x42713b) == 0 || static_cast<i16>(R16(0x3b8c84)) != 0 ||
            static_cast<i8>(R8(0x2b68f6)) == 3) {
          result = 2;
        }
        W8(kSceneResult, result);
      }
      break;
    }
    case 5: {
      const i32 g = static_cast<i8>(R8(kGameMode));
      const i32 show = g == 3 ? 300 : 150, end = g == 3 ? 600 : 300;
      if (level() == 0) {
        for (u32 i = 0; static_cast<i32>(i) < RS32(kPlayerCount); ++i) {
          const u32 m = kMachineObjects + 14560 * i;
          if (R8(m + 30) == 0) call(0x0012BA20, kActionReset, {m, 0});
        }
      }
      W16(kSceneLevel, static_cast<u32>(level() + 1));
      const i32 v = level();
      const bool g2_f8 = g == 2 && static_cast<i8>(R8(0x2b68f8)) == 1;
      if (v <= end) {
        if (v == show) {
          const u32 w = R8(0x2b6900);
          if (g == 1 || g == 2) {
            const u32 p = R32(kViewedPlayer);
            if (w == p) {
              call(0x0012BBD8, kShowHud, {30});
            } else if (w == (p == 0 ? 1u : 0u)) {
              call(0x0012BC3C, kShowHud, {29});
            } else if (w == 2) {
              call(0x0012BC4C, kShowHud, {31});
            }
          } else if (g == 3 && static_cast<i8>(R8(0x2b6907)) == 0) {
            if (w == 2) {
              call(0x0012BC4C, kShowHud, {31});
            } else {
              call(0x0012BC34, kShowHud, {30});
              call(0x0012BC3C, kShowHud, {29});
            }
          }
        }
      } else {
        W16(kSceneLevel, static_cast<u32>(end));
        const u32 pad = R32(kPadButtons);
        if (g == 0) {
          if (pad & 0x6000) end_with(3, 0);
        } else {
          call(0x0012BA6C, kHudReset);
          const bool skip8 = static_cast<i8>(R8(0x2b690b)) != 0;
          if (g2_f8) {
            if (static_cast<i8>(R8(0x2b6907)) != 0) {
              end_with(3, 0);
            } else {
              end_with(1, 1);
            }
          } else if (skip8) {
            call(0x0012BAE8, kMessageStateReset);
          } else {
            W8(0x2b6901, 0);
            call(0x0012BAD8, kShowHud, {26});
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

  if (static_cast<i8>(R8(kBandsOn)) != 0) call(0x0012BCF4, kLetterbox, {R8(kTopBand), R8(kBottomBand)});
  call(0x0012BCFC, kPictureUpload, {3});
}

// ============================================================================================
// Player shadow pass
// ============================================================================================

// Kicks the second-table chain, then for each player whose machine projects near the screen's
// middle draws the silhouette off-screen and the companion meshes of the stage objects under the
// machine textured with it, darkened.
void F_0012C628(lifted::Context& c) {
  constexpr u32 kAt = 0x0012C628;
  Frame f(c, 224);
  const u32 sp = f.Sp();
  W32(sp + 216, c.fpr[21]);
  W32(sp + 208, c.fpr[20]);
  // A DMA channel's wait: each re-read of the control register charged at the routine's entry.
  auto wait_channel = [&](u32 chcr) {
    while (R32(chcr) & 0x100) lifted::LoopHead(c, kAt);
  };
  auto gs_wait = [&](u32 ra) { CallArgs(c, ra - 8, kGsWait, {0, 0}); };

  const u32 second_chain = R32(kSecondTableChain);
  if (second_chain != 0) CallArgs(c, 0x0012C664, kChainKick, {second_chain});
  const u32 n = R16(R32(kStageData));
  wait_channel(kD1Chcr);
  gs_wait(0x0012C6A8);
  CallArgs(c, 0x0012C6B4, kTexaPreset, {128, 1, 128});
  CallArgs(c, 0x0012C6D0, kAlphaPreset, {2, 0, 0, 1, 0, 1});
  W32(sp, 1);
  CallArgs(c, 0x0012C6FC, kPixelTest, {1, 7, 0, 0, 0, 0, 1, 2});
  for (u32 j = 0; static_cast<i32>(j) < RS32(kPlayerCount); ++j) {
    const u32 machine = kMachines + kRecord * j;
    CallArgs(c, 0x0012C730, kQuadCopyB, {sp + 16, machine + 16});
    W32(sp + 20, R32(machine + 256));
    CallArgs(c, 0x0012C744, kProject, {sp + 16, sp + 32});
    const i32 x = RS32(sp + 32), y = RS32(sp + 36);
    if (x < 0x6000 || x > 0xe000 || y < 0x6000 || y > 0xe000) continue;
    CallFrom(c, 0x0012C788, kOffscreenTarget);
    CallArgs(c, 0x0012C790, kShadowChainUpdate, {j});
    gs_wait(0x0012C7A4);
    const u32 chain = R32(kShadowChains + 4 * j);
    if (chain != 0) CallArgs(c, 0x0012C7BC, kChainKick, {chain});
    W32(kCandidateCount, 0);
    for (u32 i = 0; i < n; ++i) {
      const u32 o = R32(kFirstObjects) + kRecord * i;
      if ((R16(o + 170) & 0x02) || (R16(o + 2) & 0x21)) continue;
      const u32 desc = R32(o + 192);
      PutArgs(c, {o, sp + 16});
      c.fpr[12] = generated::FloatAdd(0x40800000, R32(desc + 52));
      CallFrom(c, 0x0012C81C, kCircleTest);
      if (Lo(c, kV0) != 0) continue;
      const u32 top = generated::FloatAdd(R32(desc + 20), R32(desc + 28));
      if (generated::FloatValue(R32(sp + 20)) > generated::FloatValue(top)) continue;
      const u32 k = R32(kCandidateCount);
      W32(kCandidates + 4 * k, o);
      W32(kCandidateCount, k + 1);
    }
    wait_channel(kD1Chcr);
    wait_channel(kD2Chcr);
    gs_wait(0x0012C8C0);
    CallFrom(c, 0x0012C8C0, kDrawEnvRestore);
    gs_wait(0x0012C8D4);
    W32(sp, 1);
    CallArgs(c, 0x0012C8F8, kPixelTest, {1, 0, 0, 1, 0, 0, 1, 2});
    gs_wait(0x0012C90C);
    if (RS32(kCandidateCount) > 0) {
      c.fpr[20] = generated::FloatMul(0x447A0000, generated::FloatFromInt(j));
      c.fpr[21] = 0x447A0000;
      for (u32 k = 0; static_cast<i32>(k) < RS32(kCandidateCount); ++k) {
        const u32 candidate = R32(kCandidates + 4 * k);
        PutArgs(c, {R32(candidate + 248), machine});
        c.fpr[12] = 0x3E800000;
        c.fpr[13] = generated::FloatAdd(c.fpr[21], c.fpr[20]);
        CallFrom(c, 0x0012C950, kShadowMesh);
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
  const u32 t = R32(kFirstObjects);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 16);
  W64(sp, ra);
  const u32 i = R32(t + 192);
  const u32 q = R32(i + 44);
  Set(c, kV0, i);
  Set(c, kV1, t);
  CallArgs(c, 0x0012B5EC, kQuadCopyB, {kDepthQuad, q + 16});
  c.gpr[kRa] = R64(Sp(c));
  CloseFrame(c, 16);
  lifted::TailCall(c, kDynObjBuild);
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
  const u32 q = R32(R32(kStageMemoryRecord));
  u32 site = 0x0012BD20 + 8;
  // F_0029A688 on the float at q + offset; its unsigned 64-bit result.
  auto convert = [&](u32 offset) {
    c.fpr[12] = R32(q + offset);
    CallFrom(c, site, kFloatToU64);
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
    for (u32 k = 0; k < 48; k += 8) W64(to + k, lifted::LoadDoubleLeft(from + k + 7, lifted::LoadDoubleRight(from + k, 0)));
  };
  copy48(kSceneParams + 64, q + 0x90);
  const bool words = R8(q + 0xe3) != 0;
  for (u32 k = 0; k < 12; k += 4) W32(kSceneParams + 0x70 + k, words ? R32(q + 0xe4 + k) : 0);
  for (u32 k = 0; k < 128; k += 16, site += 8) CallArgs(c, site, kQuadCopyB, {kSceneParamCopy + k, kSceneParams + k});
  copy48(kSceneParams, q + 0xf0);
  CallArgs(c, site, kQuadCopyB, {kSceneParamCopy + 0x80, q + 0x80});
  CallArgs(c, site + 8, kQuadCopyB, {kSceneParamCopy + 0x90, q + 0xc0});
  CallArgs(c, site + 16, kQuadCopyC, {kSceneParamCopy + 0xa0, q + 0xd0});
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
  const u32 entry = R32(kStageData) + kAreaTable + 32 * area;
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
  const u32 areas = R16(R32(kStageData) + 10);
  for (u8 j = 0; j < areas; ++j) {
    const u32 entry = R32(kStageData) + kAreaTable + 32 * u32{j};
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
  W32(kDrawListCount, 0);
}

// Zeroes the 128 TimedEntry records of 128 bytes at 0x353580.
void F_0012C200(lifted::Context& c) { ClearTable(c, 0x0012C200, 0x353580, 128, 128); }

// Zeroes the 64 ScriptMarker records of 64 bytes at 0x357580.
void F_0012C250(lifted::Context& c) { ClearTable(c, 0x0012C250, 0x357580, 64, 64); }

void F_0012C2A0(lifted::Context&) {}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00128350, F_00128350, nullptr, 248},
    {0x00129388, F_00129388, nullptr, 144},
    {0x00129890, F_00129890, nullptr, 168},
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
