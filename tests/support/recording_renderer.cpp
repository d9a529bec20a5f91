// The recording renderer: one Call per operation, the pointer data copied, then the inner
// renderer's answer (or the configured one).
#include "tests/support/recording_renderer.h"

#include <algorithm>

namespace zo2zori::testing {

using ps2gpu::GsDrawState;
using ps2gpu::GsVertex;
using Op = RecordingRenderer::Op;

namespace {

// Name indexes this table with the numeric value of an Op, so the strings must stand in the order
// of the enumerators. Two swapped entries would still build and would label recorded calls with
// each other's names.
constexpr const char* kNames[] = {
    "Scale", "SetScale", "SetScaleRule", "UploadTexture", "UploadReplacement", "HasReplacement", "UseReplacement",
    "UseMaterial", "BlockCompression", "UploadDepth", "UploadTarget", "ReleaseTexture", "HasTarget",
    "DrawTriangles", "DrawTrianglesAgain", "DrawTriangleRun", "DrawsMeshes", "MakesTextureLevels",
    "CanUpscaleTextures", "TextureBudget", "DrawsEnhancedMeshes", "MeshDrawable", "UploadMesh", "ReleaseMesh",
    "DrawMesh", "DrawMeshWith", "Flush", "Kick", "MemoryWrite", "MemoryRead", "MemoryPatch", "TargetToMemory",
    "TargetFromMemory", "DepthToMemory", "DepthFromMemory", "TextureFromMemory", "ClutFromMemory", "ClutRows",
    "CanShuffle", "ChannelShuffle", "CanLocalCopy", "LocalCopy", "CanRunEffects", "RunEffect", "ReadDepth",
    "ReadTexture", "ReloadKeepsColour", "TargetRowsFromMemory", "DepthRowsFromMemory", "DisplayTarget",
    "ReadTarget", "ReadTargetFull",
};
// Ties the table's length to the operation count, so an operation added without a name stops the
// build instead of letting Name read past the end. It checks the number of names, not their order.
static_assert(sizeof kNames / sizeof kNames[0] == ps2gpu::kGsRendererOperations);

// Takes a private copy of count elements, so a recorded call stays valid after the caller reuses
// or frees its buffer. Null data gives an empty vector whatever the count, which means a test sees
// no elements although the recorded arguments may still carry nonzero dimensions.
template <typename T>
std::vector<T> Copy(const T* data, u64 count) {
  return data != nullptr ? std::vector<T>(data, data + count) : std::vector<T>{};
}

}  // namespace

const char* RecordingRenderer::Name(Op op) { return kNames[static_cast<int>(op)]; }

// Separates questions about abilities and present state from operations that do work, for the
// filter in Names. Returning a value does not make an operation a query: UploadReplacement,
// TargetToMemory, DepthToMemory and the read-backs fall to the default and stay in the filtered
// list. A new operation also counts as work until it is given a case here.
bool RecordingRenderer::Query(Op op) {
  switch (op) {
    case Op::kScale: case Op::kHasReplacement: case Op::kBlockCompression: case Op::kHasTarget:
    case Op::kDrawsMeshes: case Op::kMakesTextureLevels: case Op::kCanUpscaleTextures: case Op::kTextureBudget:
    case Op::kDrawsEnhancedMeshes: case Op::kMeshDrawable: case Op::kCanShuffle: case Op::kCanLocalCopy:
    case Op::kCanRunEffects:
      return true;
    default:
      return false;
  }
}

// Takes ownership of inner, which may be null. With a null inner the operations still record,
// those without a result do nothing further for a renderer, and the others reply from answers,
// from scale_ or with a fixed false.
RecordingRenderer::RecordingRenderer(std::unique_ptr<ps2gpu::GsRenderer> inner) : inner_(std::move(inner)) {}

RecordingRenderer::Call RecordingRenderer::Make(Op op, std::initializer_list<u64> args) {
  // Value-initialised, so the fields an operation does not fill read as empty or default in the
  // recorded call.
  Call c{};
  c.op = op;
  c.args = args;
  return c;
}

// Const because the query operations are const and must be recorded too. The lock covers just the
// append and is released before the operation goes on to the inner renderer, so a slow inner call
// does not hold up a thread reading the log. With several calling threads, the list gives the
// order in which calls were logged, not the order in which the inner renderer finished them.
void RecordingRenderer::Log(Call call) const {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(std::move(call));
}

// Hands back a copy made under the lock, so a test can walk it while further operations are being
// recorded; calls made later do not appear in it.
RecordList<RecordingRenderer::Call> RecordingRenderer::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<std::string> RecordingRenderer::Names(bool queries) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> names;
  for (const Call& c : calls_) {
    // With queries false, the sequence SetScale, Scale, Flush gives SetScale, Flush, so a test of
    // the work done does not depend on how often the code asked about abilities.
    if (queries || !Query(c.op)) names.push_back(Name(c.op));
  }
  return names;
}

// Counts queries as well as work, unlike Names with queries false.
u64 RecordingRenderer::Count(Op op) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<u64>(std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

// Empties the log alone: the scale last set and the configured answers stay in force.
void RecordingRenderer::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

// ---- the operations ----

u32 RecordingRenderer::Scale() const {
  Log(Make(Op::kScale, {}));
  return inner_ ? inner_->Scale() : scale_;
}

void RecordingRenderer::SetScale(u32 factor) {
  Log(Make(Op::kSetScale, {factor}));
  // Kept within 1 to 8 for Scale to return when there is no inner renderer: 0 becomes 1 and 12
  // becomes 8. The log and the inner renderer get the factor as it was passed.
  scale_ = std::clamp<u32>(factor, 1, 8);
  if (inner_) inner_->SetScale(factor);
}

void RecordingRenderer::SetScaleRule(u32 first_page, u32 end_page, u32 width_units) {
  Log(Make(Op::kSetScaleRule, {first_page, end_page, width_units}));
  if (inner_) inner_->SetScaleRule(first_page, end_page, width_units);
}

void RecordingRenderer::UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) {
  Call c = Make(Op::kUploadTexture, {texture, width, height});
  // Widening before the multiplication keeps the element count from wrapping at 32 bits: 65536 x
  // 65536 would otherwise come out as 0.
  c.words = Copy(rgba, u64{width} * height);
  Log(std::move(c));
  if (inner_) inner_->UploadTexture(texture, rgba, width, height);
}

bool RecordingRenderer::UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data,
                                          u64 size) {
  Call c = Make(Op::kUploadReplacement, {key, format, width, height, levels, size});
  c.bytes = Copy(data, size);
  // Logged before forwarding, as in the other operations, so the call is on record even if the
  // inner renderer refuses it. Without an inner renderer the upload is refused, and no field of
  // answers changes that.
  Log(std::move(c));
  return inner_ ? inner_->UploadReplacement(key, format, width, height, levels, data, size) : false;
}

bool RecordingRenderer::HasReplacement(u64 key) const {
  Log(Make(Op::kHasReplacement, {key}));
  return inner_ ? inner_->HasReplacement(key) : answers.has_replacement;
}

void RecordingRenderer::UseReplacement(u64 texture, u64 key) {
  Log(Make(Op::kUseReplacement, {texture, key}));
  if (inner_) inner_->UseReplacement(texture, key);
}

void RecordingRenderer::UseMaterial(u64 picture, u64 material) {
  Log(Make(Op::kUseMaterial, {picture, material}));
  if (inner_) inner_->UseMaterial(picture, material);
}

bool RecordingRenderer::BlockCompression() const {
  Log(Make(Op::kBlockCompression, {}));
  return inner_ ? inner_->BlockCompression() : answers.block_compression;
}

void RecordingRenderer::UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) {
  Call c = Make(Op::kUploadDepth, {zbp, width, height});
  c.words = Copy(z, u64{width} * height);
  Log(std::move(c));
  if (inner_) inner_->UploadDepth(zbp, width, height, z);
}

void RecordingRenderer::UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) {
  Call c = Make(Op::kUploadTarget, {fbp, fbw, psm, width, height});
  c.words = Copy(pixels, u64{width} * height);
  Log(std::move(c));
  if (inner_) inner_->UploadTarget(fbp, fbw, psm, pixels, width, height);
}

void RecordingRenderer::ReleaseTexture(u64 texture) {
  Log(Make(Op::kReleaseTexture, {texture}));
  if (inner_) inner_->ReleaseTexture(texture);
}

bool RecordingRenderer::HasTarget(u32 fbp, u32 fbw, u32 psm) const {
  Log(Make(Op::kHasTarget, {fbp, fbw, psm}));
  return inner_ ? inner_->HasTarget(fbp, fbw, psm) : answers.has_target;
}

void RecordingRenderer::DrawTriangles(const GsDrawState& state, const GsVertex* vertices, u64 count) {
  Call c = Make(Op::kDrawTriangles, {count});
  c.state = state;
  c.vertices = Copy(vertices, count);
  Log(std::move(c));
  if (inner_) inner_->DrawTriangles(state, vertices, count);
}

void RecordingRenderer::DrawTrianglesAgain(const GsDrawState& state, const GsVertex* vertices, u64 count) {
  Call c = Make(Op::kDrawTrianglesAgain, {count});
  c.state = state;
  c.vertices = Copy(vertices, count);
  Log(std::move(c));
  if (inner_) inner_->DrawTrianglesAgain(state, vertices, count);
}

void RecordingRenderer::DrawTriangleRun(const GsDrawState& state, const GsVertex* vertices, u64 per_group,
                                        u64 groups) {
  Call c = Make(Op::kDrawTriangleRun, {per_group, groups});
  c.state = state;
  // The groups lie one after another in a single array, so 4 groups of 6 vertices copy 24.
  c.vertices = Copy(vertices, per_group * groups);
  Log(std::move(c));
  if (inner_) inner_->DrawTriangleRun(state, vertices, per_group, groups);
}

bool RecordingRenderer::DrawsMeshes() const {
  Log(Make(Op::kDrawsMeshes, {}));
  return inner_ ? inner_->DrawsMeshes() : answers.draws_meshes;
}

bool RecordingRenderer::MakesTextureLevels() const {
  Log(Make(Op::kMakesTextureLevels, {}));
  return inner_ ? inner_->MakesTextureLevels() : answers.makes_texture_levels;
}

bool RecordingRenderer::CanUpscaleTextures() const {
  Log(Make(Op::kCanUpscaleTextures, {}));
  return inner_ ? inner_->CanUpscaleTextures() : answers.can_upscale_textures;
}

u64 RecordingRenderer::TextureBudget() const {
  Log(Make(Op::kTextureBudget, {}));
  return inner_ ? inner_->TextureBudget() : answers.texture_budget;
}

bool RecordingRenderer::DrawsEnhancedMeshes() const {
  Log(Make(Op::kDrawsEnhancedMeshes, {}));
  return inner_ ? inner_->DrawsEnhancedMeshes() : answers.draws_enhanced_meshes;
}

bool RecordingRenderer::MeshDrawable(const GsDrawState& state) const {
  Call c = Make(Op::kMeshDrawable, {});
  // The answer may depend on the draw state, so the state is recorded with the question.
  c.state = state;
  Log(std::move(c));
  return inner_ ? inner_->MeshDrawable(state) : answers.mesh_drawable;
}

void RecordingRenderer::UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words, u64 word_count) {
  Call c = Make(Op::kUploadMesh, {mesh, quad_count, word_count});
  // The vertices arrive untyped and are kept as raw bytes, 16 for each unit of quad_count: a count
  // of 3 records 48 bytes.
  c.bytes = Copy(static_cast<const u8*>(vertices), quad_count * 16);
  c.words = Copy(words, word_count);
  Log(std::move(c));
  if (inner_) inner_->UploadMesh(mesh, vertices, quad_count, words, word_count);
}

void RecordingRenderer::ReleaseMesh(u64 mesh) {
  Log(Make(Op::kReleaseMesh, {mesh}));
  if (inner_) inner_->ReleaseMesh(mesh);
}

void RecordingRenderer::DrawMesh(const GsDrawState& state, u64 mesh, const float* constants) {
  Call c = Make(Op::kDrawMesh, {mesh});
  c.state = state;
  // No count comes with the constants, so 200 floats are read: a caller passes null or at least
  // that many.
  c.floats = Copy(constants, 200);
  Log(std::move(c));
  if (inner_) inner_->DrawMesh(state, mesh, constants);
}

void RecordingRenderer::DrawMeshWith(const GsDrawState& state, u64 mesh, const MeshCall& call) {
  Call c = Make(Op::kDrawMeshWith, {mesh});
  c.state = state;
  c.mesh = call;
  // The copied struct still points into the caller's memory, so both pointers are cleared and
  // their contents go into floats and words instead. The counts stay in c.mesh. The inner renderer
  // gets the untouched call, with its pointers in place.
  c.mesh.constants = nullptr;
  c.mesh.indices = nullptr;
  c.floats = Copy(call.constants, call.constant_count);
  c.words = Copy(call.indices, call.index_count);
  Log(std::move(c));
  if (inner_) inner_->DrawMeshWith(state, mesh, call);
}

void RecordingRenderer::Flush() {
  Log(Make(Op::kFlush, {}));
  if (inner_) inner_->Flush();
}

void RecordingRenderer::Kick() {
  Log(Make(Op::kKick, {}));
  if (inner_) inner_->Kick();
}

void RecordingRenderer::MemoryWrite(u32 first_block, u32 end_block, const u8* data) {
  Call c = Make(Op::kMemoryWrite, {first_block, end_block});
  // The copy stops at the end of GS memory, while the recorded arguments and the inner call keep
  // end_block as given.
  const u32 end = std::min(end_block, ps2gpu::kGsBlocks);
  // The test guards an unsigned subtraction, which would wrap to a huge count if first_block were
  // at or past end. Blocks 10 to 12 copy two blocks of data; an empty or reversed range records no
  // bytes.
  if (first_block < end) c.bytes = Copy(data, u64{end - first_block} * ps2gpu::kGsBlockBytes);
  Log(std::move(c));
  if (inner_) inner_->MemoryWrite(first_block, end_block, data);
}

void RecordingRenderer::MemoryRead(u32 first_block, u32 end_block, u8* out) {
  // The bytes read are not recorded, and with no inner renderer out is left as it was.
  Log(Make(Op::kMemoryRead, {first_block, end_block}));
  if (inner_) inner_->MemoryRead(first_block, end_block, out);
}

void RecordingRenderer::MemoryPatch(const u32* entries, u64 count) {
  Call c = Make(Op::kMemoryPatch, {count});
  // Each entry is three words, so a count of 2 copies 6.
  c.words = Copy(entries, count * 3);
  Log(std::move(c));
  if (inner_) inner_->MemoryPatch(entries, count);
}

bool RecordingRenderer::TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) {
  // Recorded in parameter order, with the ends before the beginnings: x_end is argument 3 and
  // x_begin argument 6, counting from 0.
  Log(Make(Op::kTargetToMemory, {fbp, fbw, psm, x_end, y_end, y_begin, x_begin}));
  return inner_ ? inner_->TargetToMemory(fbp, fbw, psm, x_end, y_end, y_begin, x_begin) : answers.to_memory;
}

void RecordingRenderer::TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) {
  Log(Make(Op::kTargetFromMemory, {fbp, fbw, psm, width, height}));
  if (inner_) inner_->TargetFromMemory(fbp, fbw, psm, width, height);
}

bool RecordingRenderer::DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end,
                                      u32 y_begin, u32 x_begin) {
  Log(Make(Op::kDepthToMemory, {zbp, width, height, zbw, zpsm, x_end, y_end, y_begin, x_begin}));
  // Shares its configured answer with TargetToMemory, so a test without an inner renderer cannot
  // make one succeed and the other fail.
  return inner_ ? inner_->DepthToMemory(zbp, width, height, zbw, zpsm, x_end, y_end, y_begin, x_begin)
                : answers.to_memory;
}

void RecordingRenderer::DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) {
  Log(Make(Op::kDepthFromMemory, {zbp, width, height, zbw, zpsm}));
  if (inner_) inner_->DepthFromMemory(zbp, width, height, zbw, zpsm);
}

void RecordingRenderer::TextureFromMemory(u64 texture, const ps2gpu::GsTextureDecode& decode) {
  Call c = Make(Op::kTextureFromMemory, {texture});
  c.decode = decode;
  // As with a mesh call, the record drops the borrowed pointer and keeps the 256 words behind it;
  // a null clut records none.
  c.decode.clut = nullptr;
  c.words = Copy(decode.clut, 256);
  Log(std::move(c));
  if (inner_) inner_->TextureFromMemory(texture, decode);
}

void RecordingRenderer::ClutFromMemory(const ps2gpu::GsClutLoad& load) {
  Call c = Make(Op::kClutFromMemory, {});
  c.clut_load = load;
  Log(std::move(c));
  if (inner_) inner_->ClutFromMemory(load);
}

void RecordingRenderer::ClutRows(const u32* clut, u32 row_mask) {
  Call c = Make(Op::kClutRows, {row_mask});
  // The whole table of 256 words is kept whatever row_mask selects, so clut must be null or hold
  // that many even when few rows are marked.
  c.words = Copy(clut, 256);
  Log(std::move(c));
  if (inner_) inner_->ClutRows(clut, row_mask);
}

bool RecordingRenderer::CanShuffle() const {
  Log(Make(Op::kCanShuffle, {}));
  return inner_ ? inner_->CanShuffle() : answers.can_shuffle;
}

void RecordingRenderer::ChannelShuffle(const ps2gpu::GsShuffle& shuffle) {
  Call c = Make(Op::kChannelShuffle, {});
  c.shuffle = shuffle;
  Log(std::move(c));
  if (inner_) inner_->ChannelShuffle(shuffle);
}

bool RecordingRenderer::CanLocalCopy() const {
  Log(Make(Op::kCanLocalCopy, {}));
  return inner_ ? inner_->CanLocalCopy() : answers.can_local_copy;
}

void RecordingRenderer::LocalCopy(const ps2gpu::GsLocalCopy& copy) {
  Call c = Make(Op::kLocalCopy, {});
  c.copy = copy;
  Log(std::move(c));
  if (inner_) inner_->LocalCopy(copy);
}

bool RecordingRenderer::CanRunEffects() const {
  Log(Make(Op::kCanRunEffects, {}));
  return inner_ ? inner_->CanRunEffects() : answers.can_run_effects;
}

void RecordingRenderer::RunEffect(const ps2gpu::GsEffect& effect) {
  Call c = Make(Op::kRunEffect, {});
  c.effect = effect;
  Log(std::move(c));
  if (inner_) inner_->RunEffect(effect);
}

bool RecordingRenderer::ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) {
  Log(Make(Op::kReadDepth, {zbp, width, height}));
  // With no inner renderer the configured answer is returned but out is not written, so a true
  // result brings no pixels with it. ReadTexture, DisplayTarget, ReadTarget and ReadTargetFull
  // share this flag and behave alike.
  return inner_ ? inner_->ReadDepth(zbp, width, height, out) : answers.read_backs;
}

bool RecordingRenderer::ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) {
  Log(Make(Op::kReadTexture, {texture}));
  return inner_ ? inner_->ReadTexture(texture, out, width, height) : answers.read_backs;
}

void RecordingRenderer::ReloadKeepsColour(bool keep) {
  Log(Make(Op::kReloadKeepsColour, {keep ? 1u : 0u}));
  if (inner_) inner_->ReloadKeepsColour(keep);
}

void RecordingRenderer::TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row,
                                             u32 row_count, u32 first_col, u32 end_col) {
  Log(Make(Op::kTargetRowsFromMemory, {fbp, fbw, psm, width, height, first_row, row_count, first_col, end_col}));
  if (inner_) inner_->TargetRowsFromMemory(fbp, fbw, psm, width, height, first_row, row_count, first_col, end_col);
}

void RecordingRenderer::DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                                            u32 row_count) {
  Log(Make(Op::kDepthRowsFromMemory, {zbp, width, height, zbw, zpsm, first_row, row_count}));
  if (inner_) inner_->DepthRowsFromMemory(zbp, width, height, zbw, zpsm, first_row, row_count);
}

bool RecordingRenderer::DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width, u32* height) {
  // The arguments hold the target that was asked for; image, layout, width and height are outputs
  // and are not logged.
  Log(Make(Op::kDisplayTarget, {fbp, fbw, psm}));
  return inner_ ? inner_->DisplayTarget(fbp, fbw, psm, image, layout, width, height) : answers.read_backs;
}

bool RecordingRenderer::ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) {
  Log(Make(Op::kReadTarget, {fbp, fbw, psm}));
  return inner_ ? inner_->ReadTarget(fbp, fbw, psm, out, width, height) : answers.read_backs;
}

bool RecordingRenderer::ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) {
  // Records the same three arguments as ReadTarget, so the op alone tells the two apart in the
  // log.
  Log(Make(Op::kReadTargetFull, {fbp, fbw, psm}));
  return inner_ ? inner_->ReadTargetFull(fbp, fbw, psm, out, width, height) : answers.read_backs;
}

}  // namespace zo2zori::testing
