// XXH3-64 through libxxhash's x86 dispatch (the header maps the plain names to the dispatching
// ones).
#include "host/bridge/content_hash.h"

#include <xxh_x86dispatch.h>

namespace zo2zori {

u64 ContentHash(const void* data, std::size_t size) { return XXH3_64bits(data, size); }

struct ContentHasher::State {
  XXH3_state_t* xxh = XXH3_createState();
  ~State() { XXH3_freeState(xxh); }
};

ContentHasher::ContentHasher() : state_(std::make_unique<State>()) { XXH3_64bits_reset(state_->xxh); }
ContentHasher::~ContentHasher() = default;

void ContentHasher::Update(const void* data, std::size_t size) {
  if (size != 0) XXH3_64bits_update(state_->xxh, data, size);
}

u64 ContentHasher::Digest() const { return XXH3_64bits_digest(state_->xxh); }

}  // namespace zo2zori
