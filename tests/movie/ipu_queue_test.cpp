// The IPU model's quadword queue against a std::deque: wrap-around, growth while wrapped, bulk
// copies across the wrap, and a long random mix of every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "host/movie/ipu_queue.h"

namespace zo2zori::testing {
namespace {

using ipu::Quad;
using ipu::QuadQueue;

Quad Numbered(u32 n) { return {n, ~n, n * 7u, n ^ 0x5A5A5A5Au}; }

std::vector<Quad> Numbered(u32 first, u32 count) {
  std::vector<Quad> quads;
  for (u32 i = 0; i < count; ++i) quads.push_back(Numbered(first + i));
  return quads;
}

void ExpectSame(const QuadQueue& queue, const std::deque<Quad>& model) {
  ASSERT_EQ(queue.size(), model.size());
  EXPECT_EQ(queue.empty(), model.empty());
  for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(queue[i], model[i]) << "index " << i;
  std::vector<Quad> all(model.size());
  queue.CopyOut(0, model.size(), all.data());
  EXPECT_TRUE(std::equal(all.begin(), all.end(), model.begin()));
}

TEST(IpuQueue, WrapsGrowsWhileWrappedAndCopiesAcrossTheWrap) {
  QuadQueue queue;
  std::deque<Quad> model;
  // Sixteen (the first storage), ten taken: the front at slot 10.
  for (const Quad& q : Numbered(0, 16)) {
    queue.push_back(q);
    model.push_back(q);
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(queue.front(), model.front());
    queue.pop_front();
    model.pop_front();
  }
  // Eight more wrap past the end of the storage.
  const std::vector<Quad> more = Numbered(100, 8);
  queue.Append(more.data(), more.size());
  model.insert(model.end(), more.begin(), more.end());
  ExpectSame(queue, model);

  // Across the wrap: quadwords 4 to 9 (slots 14, 15, 0 to 3), and bytes from the middle of one.
  std::vector<Quad> part(6);
  queue.CopyOut(4, 6, part.data());
  EXPECT_TRUE(std::equal(part.begin(), part.end(), model.begin() + 4));
  std::vector<u8> bytes(45), expected(45);
  queue.CopyBytes(16 * 5 + 9, 45, bytes.data());
  std::vector<u8> flat(16 * model.size());
  for (std::size_t i = 0; i < model.size(); ++i) std::memcpy(flat.data() + 16 * i, model[i].data(), 16);
  std::copy(flat.begin() + 16 * 5 + 9, flat.begin() + 16 * 5 + 9 + 45, expected.begin());
  EXPECT_EQ(bytes, expected);

  // Full and wrapped: the next push doubles the storage and keeps the order; so does a bulk
  // append larger than the room left.
  for (const Quad& q : Numbered(200, 2)) {
    queue.push_back(q);
    model.push_back(q);
  }
  ASSERT_EQ(queue.size(), 16u);
  queue.push_back(Numbered(300));
  model.push_back(Numbered(300));
  ExpectSame(queue, model);
  const std::vector<Quad> many = Numbered(400, 70);
  queue.Append(many.data(), many.size());
  model.insert(model.end(), many.begin(), many.end());
  ExpectSame(queue, model);

  // Dropped from the front together, then room made at the end in one piece across the wrap.
  queue.DropFront(60);
  model.erase(model.begin(), model.begin() + 60);
  ExpectSame(queue, model);
  const std::vector<Quad> written = Numbered(600, 100);
  Quad* at = queue.Extend(written.size());
  std::copy(written.begin(), written.end(), at);
  model.insert(model.end(), written.begin(), written.end());
  ExpectSame(queue, model);

  queue.clear();
  model.clear();
  ExpectSame(queue, model);
  queue.push_back(Numbered(7));
  model.push_back(Numbered(7));
  ExpectSame(queue, model);
}

TEST(IpuQueue, RandomOperationsMatchADeque) {
  std::mt19937 random(174);
  QuadQueue queue;
  std::deque<Quad> model;
  u32 next = 0;
  for (int step = 0; step < 20000; ++step) {
    const u32 op = random() % 7;
    const u32 n = random() % 40;
    switch (op) {
      case 0:
        queue.push_back(Numbered(next));
        model.push_back(Numbered(next++));
        break;
      case 1: {
        const std::vector<Quad> quads = Numbered(next, n);
        next += n;
        queue.Append(quads.data(), quads.size());
        model.insert(model.end(), quads.begin(), quads.end());
        break;
      }
      case 2: {
        const std::vector<Quad> quads = Numbered(next, n);
        next += n;
        std::copy(quads.begin(), quads.end(), queue.Extend(n));
        model.insert(model.end(), quads.begin(), quads.end());
        break;
      }
      case 3:
        if (!model.empty()) {
          ASSERT_EQ(queue.front(), model.front());
          queue.pop_front();
          model.pop_front();
        }
        break;
      case 4: {
        const std::size_t k = std::min<std::size_t>(n, model.size());
        queue.DropFront(k);
        model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
      case 5:
        if (!model.empty()) {
          const std::size_t from = random() % model.size();
          const std::size_t count = random() % (16 * (model.size() - from) + 1);
          const std::size_t first = 16 * from + random() % 16;
          const std::size_t bytes = std::min(count, 16 * model.size() - first);
          std::vector<u8> got(bytes), want(bytes);
          queue.CopyBytes(first, bytes, got.data());
          for (std::size_t b = 0; b < bytes; ++b) {
            const std::size_t at = first + b;
            want[b] = reinterpret_cast<const u8*>(model[at / 16].data())[at % 16];
          }
          ASSERT_EQ(got, want) << "step " << step;
        }
        break;
      default:
        if (random() % 50 == 0) {
          queue.clear();
          model.clear();
        }
        break;
    }
    if (step % 97 == 0) ExpectSame(queue, model);
  }
  ExpectSame(queue, model);
}

}  // namespace
}  // namespace zo2zori::testing
