// XXH3-64 (seed 0, the default secret) of GS memory and of other byte runs, from the xxHash
// library: the texture cache's content check and the texture-pack names. The x86 dispatch of the
// library picks the widest vector unit the processor has.
#pragma once

#include <cstddef>
#include <memory>

#include "zo2zori/types.h"

namespace zo2zori {

// XXH3-64 of bytes [data, data + size); the hash of no input is 0x2D06800538D394C2.
u64 ContentHash(const void* data, std::size_t size);

// The same hash fed piece by piece: the hash of the pieces' concatenation.
class ContentHasher {
 public:
  ContentHasher();
  ~ContentHasher();
  ContentHasher(const ContentHasher&) = delete;
  ContentHasher& operator=(const ContentHasher&) = delete;

  void Update(const void* data, std::size_t size);
  u64 Digest() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zo2zori
