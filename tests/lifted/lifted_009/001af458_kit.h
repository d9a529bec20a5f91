// What the tests of the memory-card save layer (generated/guest/lifted_009/001af458.cpp) share:
// the addresses of the card operation record, the save records and the entry table, a fixture
// of the two ports' records, and a scripted memory-card layer as recording stand-ins; for the
// machine loading routines of the same slice, the pack files by the pack model's rule and the
// run of that model (001af458_pack_model.py).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/model_rows.h"
#include "tests/support/capture.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace save_layer {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kOpNumber = 0x01D0A424;

// Where the fixtures lie: the two ports' records, the entry table, the listing table, the kind E
// array (eight slots of 0x4420 bytes).
constexpr u32 kRecord0 = 0x01300000, kRecord1 = 0x01300100, kEntries = 0x01301000, kListing = 0x01302000;
constexpr u32 kKindEArray = 0x01310000;

inline u32 Entry(u32 i) { return kEntries + 36 * i; }

// The two records poisoned, the table words pointing at them, the entry table poisoned.
inline void SaveRecords() {
  Poison(kRecord0, 32);
  Poison(kRecord1, 32);
  Put32(game::kSaveRecords, kRecord0);
  Put32(game::kSaveRecords + 4, kRecord1);
  Poison(kEntries, 8 * 36);
  Put32(game::kCardDirectoryWord, kEntries);
  Put32(game::kListing, kListing);
  Put32(game::kKindEArray, kKindEArray);
}

// The operation record as a start routine leaves it: port, save number, code, step bytes 0.
inline void Operation(u32 port, u16 code, u32 number = 0) {
  Poison(game::kOpPort, 32);
  Put32(game::kOpPort, port);
  Put32(kOpNumber, number);
  Put16(game::kOpCode, code);
  Put16(game::kOpStarted, code);
  Put32(game::kOpStep, 0);
}

// A scripted memory-card layer: every request routine answers from its queue of answers (0 once
// the queue is empty); an accepted request runs for `polls` calls of the state machine (each
// answering 1), then the next call answers 0 and the result word takes the request's result
// from the queue of results (0 once empty). Other answers come from the fields below.
struct CardLayer {
  int polls = 1;
  std::map<u32, std::deque<u32>> answers;  // request routine -> its v0 per call
  std::deque<u32> results;                 // result word per accepted request, in order
  u32 listed = 0;                          // F_0027DB80
  u32 last_info = 0;                       // F_0027DAC8
  u32 classify = 0;                        // F_0027D930
  std::deque<i32> ends;                    // the state machine's answer as each request ends (0 once empty)
  int running = -1;                        // polls left of the request running (-1: none)
  u32 pending = 0, result = 0;

  void Install(StandIns& s) {
    for (const u32 r : {game::kCheckRequest, game::kListRequest, game::kReadRequest, game::kExistRequest,
                        game::kMakeDir, game::kCheckedWrite, game::kPlainWrite}) {
      s.Add(r, [this, r](Context& c) {
        auto& q = answers[r];
        u32 v = 0;
        if (!q.empty()) {
          v = q.front();
          q.pop_front();
        }
        if (v == 0) {
          running = polls;
          pending = results.empty() ? 0 : results.front();
          if (!results.empty()) results.pop_front();
        }
        c.gpr[lifted::kV0] = Arg32(v);
      });
    }
    s.Add(game::kLayerStep, [this](Context& c) {
      if (running > 0) {
        --running;
        c.gpr[lifted::kV0] = 1;
        return;
      }
      i32 end = 0;
      if (running == 0) {
        result = pending;
        if (!ends.empty()) {
          end = ends.front();
          ends.pop_front();
        }
      }
      running = -1;
      c.gpr[lifted::kV0] = Arg32(static_cast<u32>(end));
    });
    s.Add(game::kResult, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(result); });
    s.Add(game::kListedCount, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(listed); });
    s.Add(game::kLastInfo, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(last_info); });
    s.Add(game::kCardSame, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(classify); });
  }
};

// One call of the routine at fn on a fresh context; v0.
inline i32 Step(u32 fn) {
  Context ctx = NewGuestContext();
  return CallGuest(ctx, fn, Returns::kWord).Word();
}

// ---- the model pack files ----

// The bytes of pack file f (0, 1, ... in load order) of n entries and size bytes: word 0 = n,
// word 4 = size, byte i = 31 f + 7 i + (i >> 8), word +0 of mesh entry k = 16 + 96 n + 4 k.
inline std::vector<u8> PackFileBytes(u32 f, u32 n, u32 size) {
  std::vector<u8> bytes(size);
  for (u32 i = 8; i < size; ++i) bytes[i] = static_cast<u8>(31 * f + 7 * i + (i >> 8));
  const auto word = [&bytes](u32 at, u32 v) {
    for (u32 b = 0; b < 4 && at + b < bytes.size(); ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
  };
  word(0, n);
  word(4, size);
  for (u32 k = 0; k < n; ++k) word(16 + 16 * k, 16 + 96 * n + 4 * k);
  return bytes;
}

// What the pack model printed for its input lines: each file's result, and by key ("object",
// "cursor", "meshes", "parts", "run") the words of its line.
struct PackModelOutput {
  std::vector<u32> results;
  std::map<std::string, std::vector<std::string>> lines;
  std::string Only(const char* key) const {
    const auto it = lines.find(key);
    return it == lines.end() || it->second.empty() ? std::string() : it->second[0];
  }
};

inline PackModelOutput RunPackModel(const std::string& input) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001af458_pack_model.py";
  int status = 0;
  const std::string text = CommandOutput("printf '" + input + "' | python3 " + script + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  PackModelOutput out;
  for (const auto& [key, rows] : KeyedLines(text)) {
    for (const std::vector<std::string>& values : rows) {
      if (key == "result") {
        out.results.push_back(static_cast<u32>(std::stoul(values.at(0), nullptr, 16)));
      } else {
        out.lines[key] = values;
      }
    }
  }
  return out;
}

}  // namespace save_layer
