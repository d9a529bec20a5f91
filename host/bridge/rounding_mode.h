// The host's floating-point rounding mode set for a scope and the caller's restored after it: the
// CPU's native mesh evaluations run in the VU's mode (toward zero) or in round-to-nearest whatever
// mode their caller is in. Files whose arithmetic runs under a changed mode are compiled with
// -frounding-math (cmake/Runtime.cmake), so the compiler neither folds nor moves it across the change.
#pragma once

#include <cfenv>

namespace zo2zori::bridge {

class RoundingMode {
 public:
  explicit RoundingMode(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
  ~RoundingMode() { std::fesetround(saved_); }
  RoundingMode(const RoundingMode&) = delete;
  RoundingMode& operator=(const RoundingMode&) = delete;

 private:
  int saved_;
};

}  // namespace zo2zori::bridge
