// The IPU model's quadword queue (its input FIFO, bit buffer and output FIFO): a ring of a power
// of two quadwords that doubles when full, so that nothing pushed is ever dropped (the guest may
// write the input FIFO register any number of times), with bulk operations that move a run of
// quadwords in at most two copies.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::ipu {

// A quadword as it lies in guest memory: four little-endian words.
using Quad = std::array<u32, 4>;

class QuadQueue {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Empties the queue, keeping its storage.
  void clear() {
    head_ = 0;
    size_ = 0;
  }
  Quad& front() { return ring_[head_]; }
  const Quad& front() const { return ring_[head_]; }
  void pop_front() {
    head_ = (head_ + 1) & mask_;
    --size_;
  }
  void push_back(const Quad& q) {
    if (size_ == ring_.size()) Grow(size_ + 1);
    ring_[(head_ + size_) & mask_] = q;
    ++size_;
  }
  // Quadword i from the front (i below size()).
  Quad& operator[](std::size_t i) { return ring_[(head_ + i) & mask_]; }
  const Quad& operator[](std::size_t i) const { return ring_[(head_ + i) & mask_]; }

  // Appends n quadwords from 16 n bytes.
  void Append(const void* bytes, std::size_t n) {
    if (n == 0) return;  // bytes may be null, and the storage not there yet
    if (size_ + n > ring_.size()) Grow(size_ + n);
    const std::size_t tail = (head_ + size_) & mask_;
    const std::size_t first = std::min(n, ring_.size() - tail);
    const u8* from = static_cast<const u8*>(bytes);
    std::memcpy(ring_[tail].data(), from, 16 * first);
    if (first != n) std::memcpy(ring_[0].data(), from + 16 * first, 16 * (n - first));
    size_ += n;
  }
  // Adds n quadwords at the end, one after another in memory, and gives the first for the caller
  // to write (their contents are undefined until then).
  Quad* Extend(std::size_t n) {
    if (size_ == 0) head_ = 0;
    if (n == 0 && ring_.empty()) Grow(1);  // so that even no room has an address
    if (size_ + n > ring_.size() || ((head_ + size_) & mask_) + n > ring_.size()) Grow(size_ + n);
    Quad* at = &ring_[(head_ + size_) & mask_];
    size_ += n;
    return at;
  }
  // Drops the last n quadwords (n at most size()), as after an Extend(n) that is taken back.
  void DropBack(std::size_t n) { size_ -= n; }
  // Drops n quadwords from the front (n at most size()).
  void DropFront(std::size_t n) {
    head_ = (head_ + n) & mask_;
    size_ -= n;
  }
  // Copies n quadwords from index i on (i + n at most size()) to out.
  void CopyOut(std::size_t i, std::size_t n, void* out) const { CopyBytes(16 * i, 16 * n, out); }
  // Copies count bytes from byte offset `byte` of the queue's contents on (within size() quadwords).
  void CopyBytes(std::size_t byte, std::size_t count, void* out) const {
    if (count == 0) return;
    const std::size_t bytes = 16 * ring_.size();
    const std::size_t start = (16 * head_ + byte) & (bytes - 1);
    const std::size_t first = std::min(count, bytes - start);
    const u8* ring = reinterpret_cast<const u8*>(ring_.data());
    std::memcpy(out, ring + start, first);
    if (first != count) std::memcpy(static_cast<u8*>(out) + first, ring, count - first);
  }

 private:
  // New storage of at least `need` quadwords (a power of two, at least 16, and no less than
  // before) with the contents from index 0 on.
  void Grow(std::size_t need) {
    std::size_t capacity = std::max<std::size_t>(ring_.size(), 16);
    while (capacity < need) capacity *= 2;
    std::vector<Quad> ring(capacity);
    CopyOut(0, size_, ring.data());
    ring_.swap(ring);
    head_ = 0;
    mask_ = capacity - 1;
  }

  // Every quadword of the storage is 16-byte aligned (the allocation is, and a quadword is 16
  // bytes), so that a caller may use aligned 16-byte loads and stores on it.
  static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16 && sizeof(Quad) == 16);
  std::vector<Quad> ring_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
};

}  // namespace zo2zori::ipu
