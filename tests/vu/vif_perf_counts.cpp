// Deterministic cost figures of UNPACK, counted by callgrind (tests/perf/measure.h;
// tests/vu/vif_perf_check.py runs them): one UNPACK of 256 elements (tests/vu/vif_perf_scenarios.h)
// fed again and again, as one run through Words or word by word through Word.
//
// Scenarios, <format> one of the names below, operations are elements written:
//   bulk-<format>          Words over the code and its data (the bulk and fast paths)
//   word-<format>          Word on each word (the word-by-word path)
//   bulk-masked-<format>   the same with the mask flag and MASK 0xE4E4E4E4
//   word-masked-<format>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/perf/measure.h"
#include "tests/vu/vif_perf_scenarios.h"

namespace {

using zo2zori::testing::perf::Measure;
using zo2zori::testing::perf::Measured;
using zo2zori::testing::vif_perf::Scenario;

struct Format {
  const char* name;
  u32 format;
};

const Format kFormats[] = {
    {"V4-32", 0xC}, {"V4-16", 0xD}, {"V4-8", 0xE}, {"V4-5", 0xF}, {"V3-32", 0x8}, {"V3-16", 0x9}, {"V3-8", 0xA},
    {"V2-32", 0x4}, {"V2-16", 0x5}, {"V2-8", 0x6}, {"S-32", 0x0}, {"S-16", 0x1}, {"S-8", 0x2},
};

constexpr u64 kRepeats = 20;

Measured Run(u32 format, bool masked, bool bulk) {
  Scenario s(format, masked);
  // Warm-up: the first pass touches data memory and the code paths.
  if (bulk) {
    s.Bulk();
  } else {
    s.WordByWord();
  }
  return Measure(kRepeats * s.Elements(), [&] {
    for (u64 r = 0; r < kRepeats; ++r) {
      if (bulk) {
        s.Bulk();
      } else {
        s.WordByWord();
      }
    }
  });
}

void Usage(const char* program) {
  std::fprintf(stderr, "usage: %s (bulk|word)-[masked-]FORMAT, FORMAT one of", program);
  for (const Format& f : kFormats) std::fprintf(stderr, " %s", f.name);
  std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    Usage(argv[0]);
    return 2;
  }
  std::string name = argv[1];
  bool bulk;
  if (name.rfind("bulk-", 0) == 0) {
    bulk = true;
  } else if (name.rfind("word-", 0) == 0) {
    bulk = false;
  } else {
    Usage(argv[0]);
    return 2;
  }
  std::string rest = name.substr(5);
  const bool masked = rest.rfind("masked-", 0) == 0;
  if (masked) rest = rest.substr(7);
  for (const Format& f : kFormats) {
    if (rest != f.name) continue;
    const Measured m = Run(f.format, masked, bulk);
    std::printf("%s operations %llu allocations %llu\n", argv[1], static_cast<unsigned long long>(m.operations),
                static_cast<unsigned long long>(m.allocations));
    return 0;
  }
  Usage(argv[0]);
  return 2;
}
