// The updater's versions and checksums: the version table and the order's laws on generated
// versions, the text helpers, the version compared against, the package kind, and the streaming
// SHA-256 on the FIPS 180-4 vectors and the padding lengths (digests from sha256sum), on both of
// the runtime's block functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/launcher/streaming_sha256.h"
#include "game/launcher/updater_versions.h"
#include "host/base/sha256.h"
#include "host/disc/disc.h"

namespace kv2::updater {
namespace {

// Pins exact results of the updater's helpers and hash, first on hand-picked inputs and then over
// many. The ordering tests run CompareVersions on a table and on a cross product of generated
// strings. One test changes two process variables, so this guard holds their old state and puts it
// back when the scope ends. The hash tests run once per value of a bool parameter; the fixture
// sets the block function from it before a test and resets it after.
struct EnvGuard {
  explicit EnvGuard(const char* name) : name(name) {
    const char* value = std::getenv(name);
    had = value != nullptr;
    // The text is copied because a later setenv may invalidate the pointer from getenv. The
    // separate flag keeps a variable set to an empty string from being restored as unset.
    if (had) saved = value;
  }
  ~EnvGuard() {
    if (had) {
      setenv(name, saved.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  const char* name;
  bool had = false;
  std::string saved;
};

TEST(UpdaterVersions, TheTableOrdersBothWays) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Missing numeric fields count as 0, so 1.2 equals 1.2.0, and fields compare as numbers, so
  // 1.10.0 beats 1.9.9. rc1 equals rc.1 because a change from letters to digits splits a part just
  // as a dot does. The last row, 2^64 - 1 against 2^64 - 2, needs the full unsigned 64-bit range.
  const Case cases[] = {
      {"1.2", "1.2.0", 0},
      {"V1.2.0", " 1.2.0 ", 0},
      {"1.10.0", "1.9.9", 1},
      {"1.2.3+build7", "1.2.3", 0},
      {"1.0.0-rc.1", "1.0.0", -1},
      {"1.0.0", "1.0.0-", 0},
      {"1.0.0-rc.1", "1.0.0-rc.2", -1},
      {"1.0.0-rc1", "1.0.0-rc.1", 0},
      {"1.0.0-beta", "1.0.0-rc", -1},
      {"1.0.0-dev", "1.0.0-alpha", -1},
      {"1.0.0-RC", "1.0.0-rc", 0},
      {"1.0.0-a", "1.0.0-alpha", -1},
      {"1.0.0-2", "1.0.0-alpha", -1},
      {"1.0.0-zeta", "1.0.0-rc", 1},
      {"1.0.0-rc", "1.0.0-rc.1", -1},
      {"garbage", "0", 0},
      // The numeric head stops at the first character that does not continue it.
      {"1.2rc", "1.2", 0},
      {"1..2", "1", 0},
      {"007.1", "7.1", 0},
      {"x1", "0", 0},
      {"1.0.0-rc.10", "1.0.0-rc.9", 1},
      {"18446744073709551615", "18446744073709551614", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " against " << c.b;
    // The swapped call must give the exact negative, so the result has to be -1, 0 or 1 and not
    // merely a value of the right sign.
    EXPECT_EQ(CompareVersions(c.b, c.a), -c.order) << c.b << " against " << c.a;
  }
}

TEST(UpdaterVersions, TheTextHelpers) {
  EXPECT_EQ(Trim(" \t\r\nv1 \n"), "v1");
  EXPECT_EQ(Trim(" \t\r\n"), "");
  EXPECT_EQ(Trim("\v1\f"), "\v1\f");  // only space, tab, CR and LF are white space
  EXPECT_EQ(ToLowerAscii("AbZ\xC3\x89-9"), "abz\xC3\x89-9");
  // Trimming comes first and a single v is dropped after it: " V1.2 " gives 1.2, vv1 keeps its
  // second v, and "v 1" keeps its space because nothing is trimmed again.
  const std::pair<const char*, const char*> strips[] = {
      {"", ""}, {"V", ""}, {"v1.2", "1.2"}, {" V1.2 ", "1.2"}, {"vv1", "v1"}, {"v 1", " 1"}, {"1.2", "1.2"}};
  for (const auto& [in, out] : strips) EXPECT_EQ(StripLeadingV(in), out) << '"' << in << '"';

  const std::vector<PrereleasePart> parts = SplitPrerelease("RC1.beta-2__x7y");
  // Separators yield no empty parts, so the double underscore adds nothing, while x7y makes three
  // parts. A wrong count stops the test here, before the loop indexes the parts.
  ASSERT_EQ(parts.size(), 7u);
  const std::pair<bool, std::string> expected[] = {{false, "rc"}, {true, "1"}, {false, "beta"}, {true, "2"},
                                                   {false, "x"},  {true, "7"}, {false, "y"}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(parts[i].numeric, expected[i].first) << i;
    if (parts[i].numeric) {
      EXPECT_EQ(std::to_string(parts[i].number), expected[i].second) << i;
    } else {
      EXPECT_EQ(parts[i].text, expected[i].second) << i;
    }
  }
  EXPECT_TRUE(SplitPrerelease("-._").empty());
  EXPECT_EQ(StageRank("dev"), 0);
  EXPECT_EQ(StageRank("a"), 1);
  EXPECT_EQ(StageRank("b"), 2);
  EXPECT_EQ(StageRank("rc"), 3);
  EXPECT_EQ(StageRank("RC"), 4);  // the parts come lower-cased
}

// Versions made of the pieces real releases use, with the spellings that must order alike.
std::vector<std::string> GeneratedVersions() {
  // Ten heads times sixteen stages give 160 versions. Spellings such as 1, 1.0 and 1.0.0, or -RC1
  // and -rc.1, provide the equal pairs that the equality law is checked on.
  const char* heads[] = {"0", "1", "1.0", "1.0.0", "1.2", "v1.2.0", "1.10", "2", "1.2.3+b1", "01.2"};
  const char* stages[] = {"",        "-",    "-dev",  "-alpha", "-a",     "-b.1", "-beta", "-beta.2",
                          "-rc",     "-RC1", "-rc.1", "-rc.10", "-2",     "-zeta", "-rc-1_x", "-x.y"};
  std::vector<std::string> versions;
  for (const char* head : heads) {
    for (const char* stage : stages) versions.push_back(std::string(head) + stage);
  }
  return versions;
}

TEST(UpdaterVersions, TheOrderIsAntisymmetricAndTransitive) {
  const std::vector<std::string> versions = GeneratedVersions();
  const size_t n = versions.size();
  // Row i, column j holds the result for versions i and j. Filling it first costs 160 * 160 =
  // 25,600 comparisons; the loops below then check about 4.1 million triples by lookup alone.
  std::vector<int> order(n * n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) order[i * n + j] = CompareVersions(versions[i], versions[j]);
  }
  for (size_t i = 0; i < n; ++i) {
    ASSERT_EQ(order[i * n + i], 0) << versions[i];
    for (size_t j = 0; j < n; ++j) {
      ASSERT_EQ(order[i * n + j], -order[j * n + i]) << versions[i] << " / " << versions[j];
      for (size_t k = 0; k < n; ++k) {
        const int ij = order[i * n + j], jk = order[j * n + k], ik = order[i * n + k];
        // a <= b and b <= c give a <= c; a = b gives the same order against any c.
        if (ij <= 0 && jk <= 0) {
          ASSERT_LE(ik, 0) << versions[i] << " / " << versions[j] << " / " << versions[k];
        }
        if (ij == 0) {
          ASSERT_EQ(ik, jk) << versions[i] << " / " << versions[j] << " / " << versions[k];
        }
      }
    }
  }
}

TEST(UpdaterVersions, TheVersionComparedAgainstAndThePackageKind) {
  EnvGuard test_version("ZO2ZORI_TEST_VERSION");
  EnvGuard appimage("APPIMAGE");
  Config config;
  config.current_version = " v1.4.0";
  unsetenv("ZO2ZORI_TEST_VERSION");
  EXPECT_EQ(EffectiveCurrentVersion(config), "1.4.0");
  // An empty override is treated as no override; the non-empty one after it wins over the config
  // and loses its V in the same way.
  setenv("ZO2ZORI_TEST_VERSION", "", 1);
  EXPECT_EQ(EffectiveCurrentVersion(config), "1.4.0");
  setenv("ZO2ZORI_TEST_VERSION", "V0.0.1", 1);
  EXPECT_EQ(EffectiveCurrentVersion(config), "0.0.1");

  unsetenv("APPIMAGE");
  EXPECT_EQ(DetectPackageKind(config), PackageKind::LinuxTarGz);
  setenv("APPIMAGE", "", 1);
  EXPECT_EQ(DetectPackageKind(config), PackageKind::LinuxTarGz);
  setenv("APPIMAGE", "/games/kv2.AppImage", 1);
  EXPECT_EQ(DetectPackageKind(config), PackageKind::LinuxAppImage);
  // With the variable gone, the path in the config is the sole reason left for the AppImage
  // answer.
  unsetenv("APPIMAGE");
  config.appimage_path = "/games/kv2.AppImage";
  EXPECT_EQ(DetectPackageKind(config), PackageKind::LinuxAppImage);

  EXPECT_STREQ(PackageLabel(PackageKind::WindowsZip), "Windows x64 (.zip)");
  EXPECT_STREQ(PackageLabel(PackageKind::LinuxTarGz), "Linux x64 (.tar.gz)");
  EXPECT_STREQ(PackageLabel(PackageKind::LinuxAppImage), "Linux x64 (.AppImage)");
  EXPECT_STREQ(PackageLabel(PackageKind::Unsupported), "Unsupported platform");
  EXPECT_STREQ(PackageLabel(static_cast<PackageKind>(7)), "Unknown");
  EXPECT_STREQ(PackageLabel(static_cast<PackageKind>(-1)), "Unknown");
}

// Digests from sha256sum.
struct Vector {
  std::string message;
  const char* digest;
};

// Padding adds one marker byte and an 8-byte length, so 55 bytes fill a 64-byte block exactly (55
// + 1 + 8) and 56 need a second. 119 and 120 repeat this one block later, and 63 to 65 straddle a
// full block.
std::vector<Vector> Vectors() {
  return {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
      {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
}

// Hashes the message in pieces of random size. A piece may be 0 bytes long, so empty updates occur
// between others; largest must be at least 1, or the loop would never advance. The generator comes
// in by pointer so that successive calls continue one sequence.
std::string InChunks(const std::string& message, std::mt19937* random, int largest) {
  StreamingSha256 hash;
  std::uniform_int_distribution<int> size(0, largest);
  size_t at = 0;
  while (at < message.size()) {
    const size_t take = std::min<size_t>(message.size() - at, static_cast<size_t>(size(*random)));
    hash.Update(reinterpret_cast<const u8*>(message.data()) + at, take);
    at += take;
  }
  return hash.FinalHex();
}

class StreamingSha256Test : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { zo2zori::Sha256::UsePortable(GetParam()); }
  void TearDown() override { zo2zori::Sha256::UsePortable(false); }
};

TEST_P(StreamingSha256Test, TheVectorsWholeByteByByteAndInChunks) {
  std::mt19937 random(1234);
  for (const Vector& v : Vectors()) {
    SCOPED_TRACE(std::to_string(v.message.size()) + " bytes");
    StreamingSha256 whole;
    whole.Update(reinterpret_cast<const u8*>(v.message.data()), v.message.size());
    EXPECT_EQ(whole.FinalHex(), v.digest);
    EXPECT_EQ(zo2zori::Sha256Hex(reinterpret_cast<const u8*>(v.message.data()), v.message.size()), v.digest);
    // Single-byte updates are left out for the million-byte message, the one vector above this
    // limit.
    if (v.message.size() <= 4096) {
      StreamingSha256 bytes;
      for (const char c : v.message) bytes.Update(reinterpret_cast<const u8*>(&c), 1);
      EXPECT_EQ(bytes.FinalHex(), v.digest);
    }
    EXPECT_EQ(InChunks(v.message, &random, 200), v.digest);
    EXPECT_EQ(InChunks(v.message, &random, 65536), v.digest);
  }
}

TEST_P(StreamingSha256Test, TheStateBetweenCalls) {
  StreamingSha256 hash;
  EXPECT_EQ(hash.state[0], 0x6a09e667u);
  EXPECT_EQ(hash.state[7], 0x5be0cd19u);
  const std::string text(130, 'q');
  // 70 bytes are one 64-byte block and 6 left over, and 70 * 8 = 560 bits. The later 60 bytes
  // bring the buffer to 66, which completes another block and leaves 2; the total is 130 * 8 =
  // 1040 bits.
  hash.Update(reinterpret_cast<const u8*>(text.data()), 70);
  EXPECT_EQ(hash.buffered, 6u);
  EXPECT_EQ(hash.bit_count, 560u);
  // A null pointer with length 0 is accepted and must leave the counts untouched.
  hash.Update(nullptr, 0);
  hash.Update(reinterpret_cast<const u8*>(text.data()) + 70, 60);
  EXPECT_EQ(hash.buffered, 2u);
  EXPECT_EQ(hash.bit_count, 1040u);
  EXPECT_EQ(hash.kK[0], 0x428a2f98u);
  EXPECT_EQ(hash.kK[63], 0xc67178f2u);
}

INSTANTIATE_TEST_SUITE_P(BlockFunctions, StreamingSha256Test, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Portable" : "Fastest";
                         });

}  // namespace
}  // namespace kv2::updater
