// The SMAA lookup tables that the build computes are the published ones: their SHA-256 digests
// are those of the AreaTex and SearchTex bytes published with SMAA.
#include "gpu/display/smaa_tables.h"

#include <gtest/gtest.h>

#include "host/base/sha256.h"

namespace ps2gpu {
namespace {

std::string Digest(const u8* data, u64 length) {
  zo2zori::Sha256 sha;
  sha.Update(data, length);
  return sha.FinalHex();
}

TEST(SmaaTables, AreHashedAsPublished) {
  static_assert(sizeof areaTexBytes == 179200 && sizeof searchTexBytes == 1024);
  EXPECT_EQ(Digest(areaTexBytes, sizeof areaTexBytes),
            "35065cef2a02cabcad711d6bf430239ae64e27d71c4e4fa06f29cce2c992f0d2");
  EXPECT_EQ(Digest(searchTexBytes, sizeof searchTexBytes),
            "3694eae5e9d44b8ebb4415a13f8c7b94dc08a2fc86658434d771c4610fe5744d");
}

}  // namespace
}  // namespace ps2gpu
