// Runs an independent model script beside the tests (Debian's python3, whose numpy the models may
// use, else the first python3 on the PATH; its input on standard input through printf) and reads
// back one row of hex words per line it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/capture.h"

namespace zo2zori::testing {

// A word as a model's input writes it: eight hex digits (a float's bit pattern, an integer).
inline std::string ModelHex(std::uint32_t word) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", word);
  return text;
}

// What the script prints for input (a printf format: "\\n" in it is a line feed); a failing
// script fails the test with what it printed.
inline std::string ModelText(const std::string& script, const std::string& input) {
  int status = 0;
  const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  const std::string text = CommandOutput("printf '" + input + "' | " + python + " " + script + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  return text;
}

// The hex words of each line of text.
inline std::vector<std::vector<std::uint32_t>> HexRows(const std::string& text) {
  std::vector<std::vector<std::uint32_t>> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::vector<std::uint32_t> words;
    std::string w;
    while (in >> w) words.push_back(static_cast<std::uint32_t>(std::stoul(w, nullptr, 16)));
    out.push_back(words);
  }
  return out;
}

// The rows of hex words the script prints for input.
inline std::vector<std::vector<std::uint32_t>> ModelRows(const std::string& script, const std::string& input) {
  return HexRows(ModelText(script, input));
}

// One row per command line, as many rows as commands (a missing row fails the test and reads
// empty).
inline std::vector<std::vector<std::uint32_t>> ModelRows(const std::string& script,
                                                         const std::vector<std::string>& commands) {
  std::string input;
  for (const std::string& c : commands) input += c + "\n";
  const std::string text = ModelText(script, input);
  std::vector<std::vector<std::uint32_t>> out = HexRows(text);
  EXPECT_EQ(out.size(), commands.size()) << text;
  out.resize(commands.size());
  return out;
}

// A model's printed lines by their first word: for each key, the words after it on each of its
// lines, in the order printed.
inline std::map<std::string, std::vector<std::vector<std::string>>> KeyedLines(const std::string& text) {
  std::map<std::string, std::vector<std::vector<std::string>>> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, w;
    words >> key;
    std::vector<std::string> values;
    while (words >> w) values.push_back(w);
    out[key].push_back(values);
  }
  return out;
}

}  // namespace zo2zori::testing
