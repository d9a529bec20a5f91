// Program 34's translated copies (generated/vu/vu_blocks_34.cpp and the copies of programs 9, 7
// and 6 its functions call) against lists of what each copy must read and clamp: the lanes whose ready cycles
// each table form and entry copy reads (the entry copies none), and the registers each Safe and
// FastSafe form clamps that its plain or Fast twin takes as clean.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/vu/block_sources.h"

namespace zo2zori {
namespace {

using testing::vu::ReadSource;

// The body of program 34's function Block<suffix>, following a one-call copy into the program
// whose code it is.
std::string Body(const std::string& suffix) {
  int program = 34;
  std::string name = suffix;
  for (int hops = 0; hops < 4; ++hops) {
    const std::string text = ReadSource("generated/vu/vu_blocks_" + std::to_string(program) + ".cpp");
    const std::string head = "void Vu1Program" + std::to_string(program) + "Block" + name + "(";
    const size_t at = text.find(head);
    EXPECT_NE(at, std::string::npos) << head;
    if (at == std::string::npos) return {};
    const size_t end = text.find("\n}\n", at);
    const std::string body = text.substr(at, end - at);
    std::smatch m;
    static const std::regex one_call(
        R"(^void \w+\(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit\) \{ )"
        R"(return Vu1Program(\d+)Block(\w+)\(vu, rs, limit\); \})");
    const std::string first_line = body.substr(0, body.find('\n'));
    if (!std::regex_search(first_line, m, one_call)) return body;
    program = std::stoi(m[1].str());
    name = m[2].str();
  }
  ADD_FAILURE() << suffix << ": too many one-call copies";
  return {};
}

// "vfN.l" for every ready cycle the body reads (stores into vu.ready left out).
std::set<std::string> ReadyReads(const std::string& body) {
  std::set<std::string> out;
  static const std::regex ready(R"(vu\.ready\[(\d+)\]\[(\d)\](\s*=(?!=))?)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), ready); it != std::sregex_iterator(); ++it) {
    if ((*it)[3].matched) continue;
    out.insert("vf" + (*it)[1].str() + "." + std::string(1, "xyzw"[std::stoi((*it)[2].str())]));
  }
  return out;
}

std::set<std::string> Lanes(std::initializer_list<const char*> regs_and_lanes) {
  std::set<std::string> out;
  for (const std::string r : regs_and_lanes) {
    const size_t dot = r.find('.');
    for (const char l : r.substr(dot + 1)) out.insert(r.substr(0, dot) + "." + l);
  }
  return out;
}

TEST(Program34Forms, TheReadyCyclesEachFormReads) {
  const std::set<std::string> k1230 = Lanes({"vf23.xyw", "vf10.z", "vf11.z"});
  const std::set<std::string> k13A0 = Lanes({"vf8.xyzw", "vf20.xyzw", "vf22.xyz", "vf9.xyzw", "vf10.xyzw", "vf31.w"});
  const std::set<std::string> k16D0 = Lanes({"vf24.xyzw", "vf27.xyzw", "vf13.xyz", "vf21.w", "vf25.xyz"});
  // clang-format off
  const std::map<std::string, std::set<std::string>> kReads = {
      {"1230", k1230}, {"1230Safe", k1230}, {"1230Fast", k1230}, {"1230FastSafe", k1230}, {"1230E0", {}},
      {"1230FastE0", {}}, {"13A0", k13A0}, {"13A0Safe", k13A0}, {"13A0Fast", k13A0}, {"13A0FastSafe", k13A0},
      {"13A0E0", {}}, {"13A0FastE0", {}}, {"16D0", k16D0}, {"16D0Safe", k16D0}, {"16D0Fast", k16D0},
      {"16D0FastSafe", k16D0}, {"16D0E0", {}}, {"16D0FastE0", {}}, {"16D0E1", {}}, {"16D0FastE1", {}},
      {"1660E0", ReadyReads(Body("1660"))}, {"1660FastE0", ReadyReads(Body("1660Fast"))},
  };
  // clang-format on
  for (const auto& [suffix, reads] : kReads) EXPECT_EQ(ReadyReads(Body(suffix)), reads) << suffix;
}

// "vfN" for every register a Clamp of the body names, with the pairs where it does.
std::map<std::string, std::set<std::string>> Clamps(const std::string& body) {
  std::map<std::string, std::set<std::string>> out;
  static const std::regex pair(R"(//\s+0x([0-9A-F]{4}))");
  static const std::regex clamp(R"(Clamp\((vf\d+)\)|ClampLane\(LaneOf\((vf\d+))");
  std::string pc;
  size_t from = 0;
  while (from < body.size()) {
    const size_t end = body.find('\n', from);
    const std::string line = body.substr(from, end - from);
    std::smatch m;
    if (std::regex_search(line, m, pair)) pc = m[1].str();
    for (auto it = std::sregex_iterator(line.begin(), line.end(), clamp); it != std::sregex_iterator(); ++it) {
      out[(*it)[1].matched ? (*it)[1].str() : (*it)[2].str()].insert(pc);
    }
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return out;
}

// The registers a Safe form clamps beyond its twin, each with the pairs where only it does.
std::map<std::string, std::set<std::string>> Extra(const std::string& twin, const std::string& safe) {
  const auto a = Clamps(Body(twin));
  std::map<std::string, std::set<std::string>> out;
  for (const auto& [reg, pcs] : Clamps(Body(safe))) {
    for (const std::string& pc : pcs) {
      if (!a.count(reg) || !a.at(reg).count(pc)) out[reg].insert(pc);
    }
  }
  return out;
}

std::set<std::string> Keys(const std::map<std::string, std::set<std::string>>& m) {
  std::set<std::string> out;
  for (const auto& [k, v] : m) out.insert(k);
  return out;
}

TEST(Program34Forms, WhatTheSafeFormsClamp) {
  const struct {
    const char* block;
    std::set<std::string> regs;
  } kCases[] = {
      {"1230", {"vf10", "vf11", "vf12", "vf17", "vf18", "vf19"}},
      {"13A0", {"vf5", "vf6", "vf7", "vf18", "vf24", "vf31"}},
      {"1660", {}},
      {"16D0", {"vf24"}},
  };
  for (const auto& c : kCases) {
    for (const char* fast : {"", "Fast"}) {
      const std::string twin = std::string(c.block) + fast, safe = twin + "Safe";
      const auto extra = Extra(twin, safe);
      EXPECT_EQ(Keys(extra), c.regs) << safe;
      if (extra.count("vf31")) {
        // only at the first multiplication by Q
        EXPECT_EQ(extra.at("vf31"), std::set<std::string>{"13E0"}) << safe;
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori
