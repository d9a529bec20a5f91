// What the GS benchmarks share: page-aligned buffers, and a measured operation timed in turn
// with its reference in the same loop, so that the ratio of the two (the median of the ratios of
// the pairs) holds on a machine whose load changes while the benchmark runs.
//
// The yardstick is memcpy between two page-aligned buffers: glibc's copy slows down many times
// when destination and source lie 16 bytes apart modulo 4096, as heap blocks may, and such a
// reference makes every ratio against it look better than it is.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::bench_kit {

// bytes on a page boundary of their own, zero-filled.
class PageBuffer {
 public:
  explicit PageBuffer(u64 bytes) : size_(bytes) {
    data_ = static_cast<u8*>(std::aligned_alloc(4096, (bytes + 4095) & ~u64{4095}));
    if (data_ == nullptr) throw std::bad_alloc();
    std::memset(data_, 0, size_);
  }
  ~PageBuffer() { std::free(data_); }
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  u8* data() { return data_; }
  const u8* data() const { return data_; }
  u64 size() const { return size_; }

 private:
  u8* data_;
  u64 size_;
};

// Seconds f takes.
template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// memcpy of up to `capacity` bytes between two page-aligned buffers.
class Yardstick {
 public:
  explicit Yardstick(u64 capacity) : src_(capacity), dst_(capacity) {
    for (u64 i = 0; i < capacity; ++i) src_.data()[i] = static_cast<u8>(i * 131 + 7);
  }
  double Time(u64 bytes) {
    return Seconds([&] {
      std::memcpy(dst_.data(), src_.data(), bytes);
      benchmark::DoNotOptimize(dst_.data());
    });
  }

 private:
  PageBuffer src_, dst_;
};

// The ratios of one benchmark's pairs: speed of the measured operation over the speed of its
// reference on the same work (above 1: faster than the reference).
class Ratios {
 public:
  void Add(double measured_seconds, double reference_seconds) {
    if (measured_seconds > 0.0) ratios_.push_back(reference_seconds / measured_seconds);
  }
  // Sets the counter `name` to the median ratio.
  void Report(benchmark::State& state, const std::string& name) const {
    state.counters[name] = Median(ratios_);
  }
  double Value() const { return Median(ratios_); }

 private:
  std::vector<double> ratios_;
};

}  // namespace zo2zori::testing::bench_kit
