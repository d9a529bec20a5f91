// The GPU layer's contract as plain facts: the draw state's and the vertex's layout and defaults
// rebuilt from the contract's own tables, the slot order of the renderer's, the device's and the
// display's operations as the compiler laid out their virtual tables, and the texture budget rule.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/device/gpu.h"
#include "gpu/renderer/gs_renderer.h"

namespace ps2gpu {
namespace {

// ---- layout ----

// The contract's GsDrawState table: name, width in bytes (u8, u32 or u64) and default value.
struct Field {
  const char* name;
  // The width doubles as the field's alignment in the layout test, which works because the widths
  // in the table are 1, 4 and 8.
  u32 size;
  u64 value;
  size_t offset;  // offsetof in the record
};

// The name is both turned into text for the failure message and handed to offsetof, so a renamed
// member stops the build. The width is typed by hand instead of taken with sizeof, so that a
// member whose type changes in the struct no longer agrees with the table.
#define FIELD(name, size, value) Field{#name, size, value, offsetof(GsDrawState, name)}

// clang-format off
const Field kDrawState[] = {
    FIELD(fbp, 4, 0),          FIELD(fbw, 4, 1),          FIELD(psm, 4, 0),         FIELD(fbmsk, 4, 0),
    FIELD(width, 4, 640),      FIELD(height, 4, 448),     FIELD(scissor_x0, 4, 0),  FIELD(scissor_y0, 4, 0),
    FIELD(scissor_x1, 4, 639), FIELD(scissor_y1, 4, 447), FIELD(gouraud, 1, 1),     FIELD(upscaled_sprite, 1, 0),
    FIELD(sprite, 1, 0),       FIELD(textured, 1, 0),     FIELD(texture, 8, 0),     FIELD(tfx, 4, 0),
    FIELD(tcc, 1, 1),          FIELD(bilinear, 1, 0),     FIELD(mip, 4, 0),         FIELD(wms, 4, 0),
    FIELD(wmt, 4, 0),          FIELD(minu, 4, 0),         FIELD(maxu, 4, 0),        FIELD(minv, 4, 0),
    FIELD(maxv, 4, 0),         FIELD(tw, 4, 0),           FIELD(th, 4, 0),          FIELD(from_target, 1, 0),
    FIELD(source_fbp, 4, 0),   FIELD(source_fbw, 4, 0),   FIELD(source_psm, 4, 0),  FIELD(tex_format, 4, 0),
    FIELD(ta0, 4, 0),          FIELD(ta1, 4, 128),        FIELD(aem, 1, 0),         FIELD(alpha_test, 1, 0),
    FIELD(atst, 4, 1),         FIELD(aref, 4, 0),         FIELD(afail, 4, 0),       FIELD(date, 1, 0),
    FIELD(datm, 4, 0),         FIELD(blend, 1, 0),        FIELD(colclamp, 1, 1),    FIELD(alpha_high, 1, 0),
    FIELD(blend_a, 4, 0),      FIELD(blend_b, 4, 1),
    FIELD(blend_d, 4, 1),      FIELD(blend_c, 4, 0),      FIELD(fix, 4, 128),       FIELD(pabe, 1, 0),
    FIELD(fog, 1, 0),          FIELD(fogcol, 4, 0),       FIELD(depth_test, 1, 0),  FIELD(zbp, 4, 0),
    FIELD(ztst, 4, 1),         FIELD(depth_write, 1, 1),  FIELD(options, 4, 0),
};
// clang-format on

#undef FIELD

TEST(GpuContract, DrawStateFieldsSitAtTheirNaturalAlignmentInTableOrder) {
  // The running end of the fields laid so far. It is rebuilt from the widths alone, so a member
  // that is moved, widened or inserted between two rows shows up as a wrong offset from there on.
  size_t at = 0;
  for (const Field& f : kDrawState) {
    // Rounds up to the next multiple of the width. After textured the end is 44, and the 8-byte
    // texture gives (44 + 7) / 8 * 8 = 48, which leaves bytes 44 to 47 as a gap.
    at = (at + f.size - 1) / f.size * f.size;
    EXPECT_EQ(f.offset, at) << f.name;
    at += f.size;
  }
  // The u64 member gives the record an alignment of 8, so its size is rounded up as well: options
  // ends at 204 and (204 + 7) / 8 * 8 = 208.
  EXPECT_EQ((at + 7) / 8 * 8, sizeof(GsDrawState));
  EXPECT_EQ(sizeof(GsDrawState), 208u);
}

TEST(GpuContract, AValueInitialisedDrawStateIsTheDefaultTableByteForByte) {
  // Starting from zeros makes the gaps between fields part of the expectation, so the comparisons
  // below also demand zero padding.
  std::vector<u8> expected(208, 0);
  // Copying the low bytes of the u64 is enough for the narrower fields: ta1 puts 80 00 00 00 at
  // offset 124.
  for (const Field& f : kDrawState) std::memcpy(expected.data() + f.offset, &f.value, f.size);  // little-endian

  const GsDrawState value_initialised{};
  EXPECT_EQ(std::memcmp(&value_initialised, expected.data(), 208), 0);
  // A state made in storage full of other bytes starts the same: no byte is left to chance.
  alignas(GsDrawState) unsigned char storage[sizeof(GsDrawState)];
  // Without the fill, storage that happened to hold zeros would hide a byte that construction
  // leaves untouched.
  std::memset(storage, 0xA5, sizeof storage);
  const GsDrawState* placed = new (storage) GsDrawState();
  EXPECT_EQ(std::memcmp(placed, expected.data(), 208), 0);
  // The storage holds correct defaults from the construction above, so it has to be dirtied again
  // before the brace form is tried. The two forms are tested apart because the language treats
  // them differently: braces on an aggregate initialise its members and need not clear padding.
  std::memset(storage, 0x5A, sizeof storage);
  placed = new (storage) GsDrawState{};
  EXPECT_EQ(std::memcmp(placed, expected.data(), 208), 0);
}

TEST(GpuContract, AVertexIsThirtyTwoBytesOfZerosWhenFresh) {
  alignas(GsVertex) unsigned char storage[sizeof(GsVertex)];
  // A member without an initialiser could keep the 0xA5 pattern and fail the comparison with
  // zeros.
  std::memset(storage, 0xA5, sizeof storage);
  const GsVertex* v = new (storage) GsVertex{};
  const std::vector<u8> zeros(32, 0);
  EXPECT_EQ(std::memcmp(v, zeros.data(), 32), 0);
  // Zeros look alike in whatever order the members stand, so the order has to be pinned by offsets
  // as well.
  EXPECT_EQ(offsetof(GsVertex, x), 0u);
  EXPECT_EQ(offsetof(GsVertex, y), 4u);
  EXPECT_EQ(offsetof(GsVertex, t), 20u);
}

TEST(GpuContract, RequestRecordsHaveTheContractsDefaults) {
  // The counts and sizes start at 1, not 0, so a caller that sets no level count asks for one
  // level. A null clut means that the request brings no table of its own.
  const GsTextureDecode d{};
  EXPECT_EQ(d.tbw, 1u);
  EXPECT_EQ(d.tw, 1u);
  EXPECT_EQ(d.th, 1u);
  EXPECT_EQ(d.levels, 1u);
  EXPECT_EQ(d.gen_levels, 1u);
  EXPECT_EQ(d.upscale, 1u);
  EXPECT_EQ(d.clut, nullptr);
  const GsRenderer::MeshCall call{};
  EXPECT_EQ(call.kind, 0u);
  EXPECT_EQ(call.indices, nullptr);
}

// ---- slot order ----

// The virtual-table slot a pointer to a virtual member function names (the Itanium C++ ABI:
// the pointer holds 1 + the slot's byte offset). The destructor takes slots 0 and 1.
template <typename F>
long SlotOf(F member) {
  // Mirrors the two words of a member function pointer under that ABI: the function or slot word,
  // then the adjustment of the this pointer, which plays no part in the slot.
  struct {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } r;
  // Stops the build where member function pointers have another size, since the copy below would
  // then read a different layout.
  static_assert(sizeof(member) == sizeof r);
  std::memcpy(&r, &member, sizeof r);
  // The low bit can serve as the mark because this form of the ABI relies on function addresses
  // being even.
  if ((r.ptr & 1) == 0) return -1;  // not virtual
  // With 8-byte pointers, a stored 17 gives (17 - 1) / 8 = 2, the first slot after the
  // destructor's pair.
  return static_cast<long>((r.ptr - 1) / sizeof(void*));
}

// Taking the address needs a name that is not overloaded, because SlotOf deduces its type from the
// argument. An added overload of a listed operation would therefore stop the build here.
#define SLOT(cls, name) std::pair<const char*, long>{#name, SlotOf(&cls::name)}

// A virtual call is compiled to a fixed slot number, so code built against another order would
// call the wrong operation without any error. A new operation needs its place in this list and a
// matching kGsRendererOperations.
TEST(GpuContract, TheRendererDeclaresItsOperationsInTheContractsSlotOrder) {
  // clang-format off
  const std::vector<std::pair<const char*, long>> slots = {
      SLOT(GsRenderer, Scale),           SLOT(GsRenderer, SetScale),           SLOT(GsRenderer, SetScaleRule),
      SLOT(GsRenderer, UploadTexture),   SLOT(GsRenderer, UploadReplacement),  SLOT(GsRenderer, HasReplacement),
      SLOT(GsRenderer, UseReplacement),  SLOT(GsRenderer, UseMaterial),        SLOT(GsRenderer, BlockCompression),
      SLOT(GsRenderer, UploadDepth),     SLOT(GsRenderer, UploadTarget),       SLOT(GsRenderer, ReleaseTexture),
      SLOT(GsRenderer, HasTarget),       SLOT(GsRenderer, DrawTriangles),      SLOT(GsRenderer, DrawTrianglesAgain),
      SLOT(GsRenderer, DrawTriangleRun), SLOT(GsRenderer, DrawsMeshes),        SLOT(GsRenderer, MakesTextureLevels),
      SLOT(GsRenderer, CanUpscaleTextures), SLOT(GsRenderer, TextureBudget),   SLOT(GsRenderer, DrawsEnhancedMeshes),
      SLOT(GsRenderer, MeshDrawable),    SLOT(GsRenderer, UploadMesh),         SLOT(GsRenderer, ReleaseMesh),
      SLOT(GsRenderer, DrawMesh),        SLOT(GsRenderer, DrawMeshWith),       SLOT(GsRenderer, Flush),
      SLOT(GsRenderer, Kick),            SLOT(GsRenderer, MemoryWrite),        SLOT(GsRenderer, MemoryRead),
      SLOT(GsRenderer, MemoryPatch),     SLOT(GsRenderer, TargetToMemory),     SLOT(GsRenderer, TargetFromMemory),
      SLOT(GsRenderer, DepthToMemory),   SLOT(GsRenderer, DepthFromMemory),    SLOT(GsRenderer, TextureFromMemory),
      SLOT(GsRenderer, ClutFromMemory),  SLOT(GsRenderer, ClutRows),           SLOT(GsRenderer, CanShuffle),
      SLOT(GsRenderer, ChannelShuffle),  SLOT(GsRenderer, CanLocalCopy),       SLOT(GsRenderer, LocalCopy),
      SLOT(GsRenderer, CanRunEffects),   SLOT(GsRenderer, RunEffect),          SLOT(GsRenderer, ReadDepth),
      SLOT(GsRenderer, ReadTexture),     SLOT(GsRenderer, ReloadKeepsColour),  SLOT(GsRenderer, TargetRowsFromMemory),
      SLOT(GsRenderer, DepthRowsFromMemory), SLOT(GsRenderer, DisplayTarget),  SLOT(GsRenderer, ReadTarget),
      SLOT(GsRenderer, ReadTargetFull),
  };
  // clang-format on
  ASSERT_EQ(slots.size(), static_cast<size_t>(kGsRendererOperations));
  // Entry i must sit at slot 2 + i: Scale at 2, SetScale at 3. One operation inserted in the
  // middle makes each later entry fail, so the first name reported is the place to look.
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].second, static_cast<long>(2 + i)) << slots[i].first;
  // Nothing follows the last operation: a class deriving from the interface adds its first own
  // virtual right after it.
  struct More : GsRenderer {
    // The class is never instantiated, so operations it leaves unimplemented do not matter; its
    // member's address is all the test takes.
    virtual void Extra() {}
  };
  // The size check above compares the list with the constant; this compares the constant with the
  // table itself, so an operation missing from both is noticed.
  EXPECT_EQ(SlotOf(&More::Extra), 2 + kGsRendererOperations);
}

TEST(GpuContract, TheDeviceAndTheDisplayDeclareTheirOperationsInOrder) {
  // Slots 0 and 1 belong to the destructor, so the first operation declared has to land on 2.
  EXPECT_EQ(SlotOf(&Gpu::Describe), 2);
  EXPECT_EQ(SlotOf(&Gpu::api), 3);

  // clang-format off
  const std::vector<std::pair<const char*, long>> slots = {
      SLOT(Display, Present),          SLOT(Display, PresentYuv420),      SLOT(Display, PresentImage),
      SLOT(Display, PresentImageAt),   SLOT(Display, HoldImage),          SLOT(Display, ShowHeld),
      SLOT(Display, Pump),             SLOT(Display, ResetDevice),        SLOT(Display, TakePacing),
      SLOT(Display, PresentsPerSecond), SLOT(Display, SetVsync),          SLOT(Display, Vsync),
      SLOT(Display, SetVrr),           SLOT(Display, Vrr),                SLOT(Display, SetGpuBoost),
      SLOT(Display, GpuBoosted),       SLOT(Display, RefreshRate),        SLOT(Display, RefreshTiming),
      SLOT(Display, PixelHeight),      SLOT(Display, SetFullscreen),      SLOT(Display, SetKeepRefresh),
      SLOT(Display, Fullscreen),       SLOT(Display, SetAspect),          SLOT(Display, SetAntiAliasing),
      SLOT(Display, SetHdr),           SLOT(Display, Hdr),                SLOT(Display, HdrActive),
      SLOT(Display, HdrSupported),     SLOT(Display, WindowAspect),       SLOT(Display, SetOverlay),
      SLOT(Display, SetOverlayRight),  SLOT(Display, SetOverlayCentred),  SLOT(Display, SetReticle),
      SLOT(Display, ShowHostPictures), SLOT(Display, PixelWidth),       SLOT(Display, TakePanelMouse),
      SLOT(Display, SetTitle),
      SLOT(Display, SetPlacement),     SLOT(Display, DesktopArea),        SLOT(Display, Raise),
      SLOT(Display, TakeCapture),      SLOT(Display, TakeTexturePackToggle), SLOT(Display, TakeFpsToggle),
      SLOT(Display, Focused),          SLOT(Display, KeyDown),            SLOT(Display, TakeKeyPresses),
      SLOT(Display, Minimized),
      SLOT(Display, Pad),              SLOT(Display, Controllers),        SLOT(Display, PadOf),
      SLOT(Display, SetRumble),        SLOT(Display, SetRumbleOf),        SLOT(Display, SetTriggerTargets),
      SLOT(Display, SetTriggerEffects), SLOT(Display, ReleaseController), SLOT(Display, TakeMouse),
      SLOT(Display, SetMouseCaptured), SLOT(Display, SetCursorArt),       SLOT(Display, ShowGameCursor),
      SLOT(Display, HidePointer),      SLOT(Display, SetPresentObserver), SLOT(Display, SetShownObserver),
      SLOT(Display, SetGpuDoneObserver), SLOT(Display, SetPresentTag),    SLOT(Display, Describe),
      SLOT(Display, SharedGpu),
  };
  // clang-format on
  ASSERT_EQ(slots.size(), static_cast<size_t>(kDisplayOperations));
  // The same rule as for the renderer, with Present at slot 2. Order in the list is what counts,
  // not how the rows are broken.
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].second, static_cast<long>(2 + i)) << slots[i].first;
  // A struct's size is a multiple of its alignment, so 14 bytes leaves no room for a normally
  // aligned member of 4 bytes or more.
  EXPECT_EQ(sizeof(Display::TriggerEffect), 14u);
}

#undef SLOT

// ---- the texture budget ----

TEST(GpuContract, TheTextureBudgetRule) {
  constexpr u64 kMiB = 1048576;
  const struct {
    u64 heap;
    // Null stands for an unset variable and selects the heap rule. Text of whatever kind replaces
    // that rule, and text that does not parse gives 0 instead of falling back to the heap.
    const char* variable;
    u64 budget;
  } kCases[] = {
      // clang-format off
      {8192 * kMiB, nullptr, 2048 * kMiB},  // a quarter, at most 2 GiB
      {2048 * kMiB, nullptr, 512 * kMiB},
      {512 * kMiB, nullptr, 256 * kMiB},    // at least 256 MiB
      {0, nullptr, 256 * kMiB},             // no heap reported
      {8192 * kMiB, "512", 512 * kMiB},     // the variable wins
      {0, "0", 0},
      {0, "abc", 0},                        // not a decimal number
      {0, "12x", 0},
      {0, "-5", 0},
      {0, "", 0},
      {0, "99999999999999999999", 0},       // too large to hold
      // clang-format on
  };
  // The heap rows meet both limits: 8192 / 4 is exactly the 2048 MiB ceiling, 2048 / 4 = 512
  // passes unchanged, and 512 / 4 = 128 is raised to 256.
  for (const auto& c : kCases) {
    EXPECT_EQ(TextureBudgetFor(c.heap, c.variable), c.budget) << c.heap << " " << (c.variable ? c.variable : "unset");
  }
}

}  // namespace
}  // namespace ps2gpu
