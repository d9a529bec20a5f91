// The fake display's records.
#include "tests/support/fake_display.h"

namespace zo2zori::testing {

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

bool FakeDisplay::Present(const u32* pixels, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed) return false;
  if (width == 0 || height == 0) return true;  // nothing to show
  ++pictures_;
  last_picture_.assign(pixels, pixels + static_cast<size_t>(width) * height);
  last_width_ = width;
  last_height_ = height;
  return true;
}

bool FakeDisplay::PresentImage(u64 image, int layout, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gpu_ == nullptr) return false;  // only a display with a GPU takes GPU images
  images_.push_back(Shown{Shown::kImage, image, layout, width, height, 0, -1, tag_});
  return true;
}

bool FakeDisplay::PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gpu_ == nullptr) return false;
  images_.push_back(Shown{Shown::kImageAt, image, layout, width, height, due, -1, tag_});
  return true;
}

int FakeDisplay::HoldImage(u64 image, int layout, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gpu_ == nullptr || !holds) return -1;
  const int index = next_held_;
  next_held_ = (next_held_ + 1) % 4;
  if (held_.size() < 4) held_.resize(4);
  held_[static_cast<size_t>(index)] = Held{image, layout, width, height};
  return index;
}

void FakeDisplay::ShowHeld(int index, u64 due) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index < 0 || static_cast<size_t>(index) >= held_.size()) return;
  const Held& h = held_[static_cast<size_t>(index)];
  images_.push_back(Shown{Shown::kHeld, h.image, h.layout, h.width, h.height, due, index, tag_});
}

bool FakeDisplay::ResetDevice() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++resets_;
  if (!resets_succeed) return false;
  // A new device, as a real reset makes one.
  if (gpu_ != nullptr) gpu_ = std::make_unique<FakeGpu>(gpu_->Describe(), gpu_->api());
  return true;
}

void FakeDisplay::SetPresentTag(u64 tag) {
  std::lock_guard<std::mutex> lock(mutex_);
  tag_ = tag;
}

float FakeDisplay::WindowAspect() const {
  return pixel_height > 0 ? static_cast<float>(pixel_width) / static_cast<float>(pixel_height) : 0.0f;
}

bool FakeDisplay::TakePanelMouse(PanelMouse* mouse) {
  *mouse = PanelMouse{};
  return true;
}

bool FakeDisplay::TakeMouse(MouseState* mouse) {
  *mouse = MouseState{};
  return true;
}

}  // namespace zo2zori::testing
