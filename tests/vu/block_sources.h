// What the translated-VU tests read besides the blocks themselves: a file of the tree by its path
// from the top (ZO2ZORI_SOURCE_DIR, which the test program defines), the first lines of a list of
// differences for a failure's message, and the calls between a program's translated blocks as the
// generated files write them (the successors a block's table must agree with).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zo2zori::testing::vu {

#ifdef ZO2ZORI_SOURCE_DIR
inline std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(ZO2ZORI_SOURCE_DIR) + "/" + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
#endif

// The first twelve lines, one a line, for a failure's message.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size() && i < 12; ++i) s += lines[i] + "\n";
  return s;
}

// The blocks of some programs, "<program> <suffix>" each (suffix: the block's start and form, as
// in Vu1Program2Block0238FastE0), with the blocks each one calls; a block that is one call of an
// earlier program's copy (the same code) stands for that copy.
struct BlockCalls {
  std::map<std::string, std::set<std::string>> calls;  // "<program> <suffix>" -> suffixes called
  std::map<std::string, std::string> owner;            // "<program> <suffix>" -> "<program> <suffix>"

  std::set<std::string> Successors(int program, const std::string& suffix) {
    std::string key = std::to_string(program) + " " + suffix;
    if (owner.count(key)) key = owner.at(key);
    EXPECT_EQ(calls.count(key), 1u) << key;
    return calls[key];
  }
};

#ifdef ZO2ZORI_SOURCE_DIR
// Reads generated/vu/vu_blocks_N.cpp of each program; a call into another program's block other
// than the one-call copy is a failure of the test.
inline BlockCalls ReadBlockCalls(const std::vector<int>& programs) {
  BlockCalls b;
  const std::regex function(
      R"(^void Vu1Program(\d+)Block(\w+)\(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit\) \{(.*)$)");
  const std::regex call(R"(Vu1Program(\d+)Block(\w+)\(vu, rs, limit\))");
  for (const int n : programs) {
    std::istringstream lines(ReadSource("generated/vu/vu_blocks_" + std::to_string(n) + ".cpp"));
    std::string current;
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_match(line, m, function)) {
        current = m[1].str() + " " + m[2].str();
        b.calls[current];
        std::smatch c;
        const std::string rest = m[3].str();
        if (std::regex_search(rest, c, call)) b.owner[current] = c[1].str() + " " + c[2].str();
        continue;
      }
      if (current.empty()) continue;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), call); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str(), current.substr(0, current.find(' '))) << current << " calls another program";
        b.calls[current].insert((*it)[2].str());
      }
    }
  }
  return b;
}
#endif

}  // namespace zo2zori::testing::vu
