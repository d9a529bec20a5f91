// The memory card's folder, as the run sets it from --memcard.
#include "host/iop/mc2.h"

#include "host/base/reset.h"

namespace zo2zori::mc2 {
namespace {

std::string& Directory() {
  static std::string directory;
  return directory;
}

void ResetDirectory() { Directory().clear(); }

const testing::ResetHook kReset("mc2", 10, ResetDirectory);

}  // namespace

const std::string& CardDirectory() { return Directory(); }

void SetCardDirectory(const std::string& folder) { Directory() = folder; }

}  // namespace zo2zori::mc2
