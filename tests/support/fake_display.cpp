// The fake display's records.
#include "tests/support/fake_display.h"

#include "gpu/device/gpu_reports.h"

#include <cstdio>
#include <cstring>

namespace zo2zori::testing {

// Returns a copy, made before the lock is released, so a test can walk the list while another
// thread goes on presenting.
std::vector<FakeDisplay::Shown> FakeDisplay::Images() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return images_;
}

std::vector<FakeDisplay::Held> FakeDisplay::HeldPictures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

u64 FakeDisplay::Pictures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pictures_;
}

// The size and the pixels are read under one lock, so they belong to the same picture. Before any
// picture is taken, the size is 0 x 0 and the list is empty.
std::vector<u32> FakeDisplay::LastPicture(u32* width, u32* height) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (width != nullptr) *width = last_width_;
  if (height != nullptr) *height = last_height_;
  return last_picture_;
}

int FakeDisplay::Resets() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resets_;
}

// A refused picture answers false. An empty one answers true, but neither is counted and the last
// picture stays as it was.
bool FakeDisplay::Present(const u32* pixels, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed || refuse_pictures) return false;
  if (width == 0 || height == 0) return true;  // nothing to show
  ++pictures_;
  // Copies the pixels, so the caller may reuse its buffer afterwards. Rows are taken as tightly
  // packed, since no pitch is passed: 640 x 448 reads 286720 values. The cast widens the product
  // before it can overflow 32 bits.
  last_picture_.assign(pixels, pixels + static_cast<size_t>(width) * height);
  last_width_ = width;
  last_height_ = height;
  return true;
}

u64 FakeDisplay::YuvPictures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return yuv_pictures_;
}

FakeDisplay::YuvPicture FakeDisplay::LastYuvPicture() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_yuv_;
}

bool FakeDisplay::PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                                u32 height, bool nearest) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed || !takes_yuv) return false;
  if (y == nullptr || cb == nullptr || cr == nullptr || width == 0 || height == 0) return true;  // nothing to show
  ++yuv_pictures_;
  YuvPicture& p = last_yuv_;
  p.width = width;
  p.height = height;
  p.y_stride = y_pitch;
  p.c_stride = c_pitch;
  p.nearest = nearest;
  // Chroma is halved rounding up, so an odd edge keeps its last sample: a 5 x 3 picture has 3 x 2
  // chroma planes.
  const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
  p.y.resize(static_cast<size_t>(width) * height);
  p.cb.resize(static_cast<size_t>(cw) * ch);
  p.cr.resize(static_cast<size_t>(cw) * ch);
  // Drops the padding between rows. With width 5 and pitch 8, row 2 is read from byte 16 and
  // stored at byte 10. The pitch must be at least the width for the rows to be distinct.
  for (u32 row = 0; row < height; ++row) std::memcpy(&p.y[size_t{row} * width], y + size_t{row} * y_pitch, width);
  for (u32 row = 0; row < ch; ++row) {
    std::memcpy(&p.cb[size_t{row} * cw], cb + size_t{row} * c_pitch, cw);
    std::memcpy(&p.cr[size_t{row} * cw], cr + size_t{row} * c_pitch, cw);
  }
  return true;
}

bool FakeDisplay::PresentImage(u64 image, int layout, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gpu_ == nullptr) return false;  // only a display with a GPU takes GPU images
  // The -1 says that no held slot is involved. The tag is copied in now, so a later SetPresentTag
  // leaves this entry alone.
  images_.push_back(Shown{Shown::kImage, image, layout, width, height, 0, -1, tag_});
  return true;
}

bool FakeDisplay::PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gpu_ == nullptr) return false;
  // The due time is only recorded: nothing waits for it, and the entry joins the list at once, in
  // call order.
  images_.push_back(Shown{Shown::kImageAt, image, layout, width, height, due, -1, tag_});
  return true;
}

// Hands out four slots in rotation: the calls return 0, 1, 2, 3, then 0 again, and the fifth
// picture replaces the first. A refused call returns -1 and does not use up a slot.
int FakeDisplay::HoldImage(u64 image, int layout, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gpu_ == nullptr || !holds) return -1;
  const int index = next_held_;
  next_held_ = (next_held_ + 1) % 4;
  // The first hold makes all four slots, so HeldPictures then returns four entries, with zeroed
  // ones where nothing has been held yet.
  if (held_.size() < 4) held_.resize(4);
  held_[static_cast<size_t>(index)] = Held{image, layout, width, height};
  return index;
}

void FakeDisplay::ShowHeld(int index, u64 due) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Ignores the -1 of a refused HoldImage, and any index while nothing has been held. The sign is
  // tested first because the cast would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= held_.size()) return;
  // The slot is read at the time of showing, so if it has been reused since, the newer picture is
  // the one recorded.
  const Held& h = held_[static_cast<size_t>(index)];
  images_.push_back(Shown{Shown::kHeld, h.image, h.layout, h.width, h.height, due, index, tag_});
}

// Each attempt is counted, even one set to fail, which leaves the GPU in place. On success the new
// FakeGpu takes its summary and kind from the old one before that is destroyed, so pointers got
// earlier from SharedGpu no longer hold. The records of pictures are kept.
bool FakeDisplay::ResetDevice() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++resets_;
  if (!resets_succeed) return false;
  // A new device, as a real reset makes one.
  if (gpu_ != nullptr) gpu_ = std::make_unique<FakeGpu>(gpu_->Describe(), gpu_->api());
  ps2gpu::DeviceMadeAgain();
  return true;
}

void FakeDisplay::SetPresentTag(u64 tag) {
  std::lock_guard<std::mutex> lock(mutex_);
  tag_ = tag;
}

float FakeDisplay::WindowAspect() const {
  // A 640 x 448 window gives about 1.43. A height of zero or less gives 0 instead of a division by
  // zero. The value set by SetAspect plays no part.
  return pixel_height > 0 ? static_cast<float>(pixel_width) / static_cast<float>(pixel_height) : 0.0f;
}

bool FakeDisplay::TakePanelMouse(PanelMouse* taken) {
  *taken = panel_mouse;
  // Only what gathers between takes is cleared; the other fields stay for the next take.
  panel_mouse.pressed = 0;
  panel_mouse.wheel = 0;
  panel_mouse.moved = false;
  return true;
}

bool FakeDisplay::TakeMouse(MouseState* taken) {
  *taken = mouse;
  mouse.pressed = 0;
  mouse.wheel = 0;
  mouse.moved = false;
  // The motion is cleared too, so a second take with no change between reports no movement.
  mouse.dx = mouse.dy = 0;
  return true;
}

void FakeDisplay::SetMouseCaptured(bool captured) { Record("SetMouseCaptured(" + std::to_string(captured) + ")"); }

// ---- controllers ----

bool FakeDisplay::Pad(PadState* pad) const {
  // With no controller the caller's state is left untouched.
  if (controllers.empty()) return false;
  *pad = controllers.front().state;
  return true;
}

std::vector<ps2gpu::Display::ControllerInfo> FakeDisplay::Controllers() const {
  std::vector<ControllerInfo> list;
  for (const Controller& c : controllers) list.push_back(c.info);
  return list;
}

// The first controller with the id wins if two share it; when none has it, the caller's state is
// left untouched.
bool FakeDisplay::PadOf(u32 id, PadState* pad) const {
  for (const Controller& c : controllers) {
    if (c.info.id == id) {
      *pad = c.state;
      return true;
    }
  }
  return false;
}

void FakeDisplay::SetRumble(u16 low, u16 high) {
  Record("SetRumble(" + std::to_string(low) + "," + std::to_string(high) + ")");
}

void FakeDisplay::SetRumbleOf(u32 id, u16 low, u16 high) {
  Record("SetRumbleOf(" + std::to_string(id) + "," + std::to_string(low) + "," + std::to_string(high) + ")");
}

// ---- the calls made ----

void FakeDisplay::Record(std::string call) {
  // Takes the mutex itself, and std::mutex is not recursive, so a caller must not hold it already.
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(std::move(call));
}

RecordList<std::string> FakeDisplay::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

u64 FakeDisplay::Pumps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pumps_;
}

std::vector<u32> FakeDisplay::Overlay(u32* width, u32* height) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (width != nullptr) *width = overlay_width_;
  if (height != nullptr) *height = overlay_height_;
  return overlay_;
}

bool FakeDisplay::Pump() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counted even when the display is closed.
  ++pumps_;
  return !closed;
}

bool FakeDisplay::RefreshTiming(double* period, u64* next) const {
  // Written as a negation so that a NaN period is refused along with zero and negative ones. The
  // outputs are then left unset.
  if (!(refresh_period > 0)) return false;
  *period = refresh_period;
  *next = refresh_anchor;
  return true;
}

void FakeDisplay::SetVsync(bool on) {
  vsync_ = on;
  // std::to_string turns a bool into a number, so the record reads "SetVsync(1)" or "SetVsync(0)".
  Record("SetVsync(" + std::to_string(on) + ")");
}

void FakeDisplay::SetVrr(bool on) {
  vrr_ = on;
  Record("SetVrr(" + std::to_string(on) + ")");
}

void FakeDisplay::SetGpuBoost(bool on) {
  gpu_boost_ = on;
  Record("SetGpuBoost(" + std::to_string(on) + ")");
}

void FakeDisplay::SetFullscreen(bool on) {
  // Writes the same member a test may set directly, so Fullscreen() reports whichever change came
  // last.
  fullscreen = on;
  Record("SetFullscreen(" + std::to_string(on) + ")");
}

void FakeDisplay::SetKeepRefresh(bool on) { Record("SetKeepRefresh(" + std::to_string(on) + ")"); }

void FakeDisplay::SetAspect(float aspect) {
  aspect_ = aspect;
  char text[32];
  // Fixed at four decimals so that tests can compare text: 16/9 is recorded as
  // "SetAspect(1.7778)".
  std::snprintf(text, sizeof text, "SetAspect(%.4f)", aspect);
  Record(text);
}

void FakeDisplay::SetAntiAliasing(AntiAliasing mode) {
  Record("SetAntiAliasing(" + std::to_string(static_cast<u32>(mode)) + ")");
}

void FakeDisplay::SetHdr(const HdrConfig& config) {
  char text[64];
  // The brightness values are rounded to whole numbers: enabled with 1000 and 202.6 gives
  // "SetHdr(1,1000,203)".
  std::snprintf(text, sizeof text, "SetHdr(%d,%.0f,%.0f)", config.enabled ? 1 : 0, config.peak_nits,
                config.paper_white_nits);
  Record(text);
}

void FakeDisplay::SetOverlay(std::vector<u32> pixels, u32 width, u32 height) {
  // Recorded before the lock below is taken, since Record locks the same mutex and would otherwise
  // deadlock. The record holds only the size; the pixels are read back through Overlay.
  Record("SetOverlay(" + std::to_string(width) + "x" + std::to_string(height) + ")");
  std::lock_guard<std::mutex> lock(mutex_);
  overlay_ = std::move(pixels);
  overlay_width_ = width;
  overlay_height_ = height;
}

void FakeDisplay::SetOverlayRight(bool right) { Record("SetOverlayRight(" + std::to_string(right) + ")"); }
void FakeDisplay::SetOverlayCentred(bool centred) { Record("SetOverlayCentred(" + std::to_string(centred) + ")"); }
void FakeDisplay::SetTitle(const std::string& title) { Record("SetTitle(" + title + ")"); }
void FakeDisplay::ReleaseController() { Record("ReleaseController()"); }

void FakeDisplay::SetPresentObserver(std::function<void(u64, u64, bool)> observer) {
  present_observer = std::move(observer);
  // The record is the same whether a callable or an empty function was passed; check the member to
  // tell them apart.
  Record("SetPresentObserver()");
}

void FakeDisplay::SetShownObserver(std::function<void(u64)> observer) {
  shown_observer = std::move(observer);
  Record("SetShownObserver()");
}

void FakeDisplay::SetGpuDoneObserver(std::function<void(u64, u64)> observer) {
  gpu_done_observer = std::move(observer);
  Record("SetGpuDoneObserver()");
}

}  // namespace zo2zori::testing
