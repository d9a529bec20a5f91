// The texture pack at run time: the folder index (extensions in any case, duplicates, materials,
// names that do not parse), Find's states with the loads on the loader threads and never on the
// caller's, materials, failed and damaged files with their one line, the held images' limit,
// overrides and the switches with the generation, MakeImage, and a second Open.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/bridge/texture_pack.h"
#include "host/bridge/texture_pack_images.h"
#include "tests/bridge/texture_pack_kit.h"
#include "tests/bridge/texture_pack_png.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace tp = texture_pack;
namespace kit = testing::pack_kit;

tp::Name NameNumber(u32 i) {
  tp::Name n;
  n.texture = 0xABC000 + i;
  n.tag = 0x1000 + i;
  return n;
}

// A 4 x 4 RGBA8 DDS file of one colour: an image of 3 levels, 84 bytes.
std::string SmallDds(u32 colour) {
  std::string data;
  for (int i = 0; i < 16; ++i) data += std::string(reinterpret_cast<const char*>(&colour), 4);
  return kit::Dds(4, 4, 1, nullptr, 0, data);
}

class Pack : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::FreshTestFolder("pack"); }
  void TearDown() override {
    tp::testing::SetLoadObserver(nullptr);
    tp::testing::WaitForLoaders();
    testing::RemoveTestFolder(folder_);
  }
  std::filesystem::path Put(const std::string& file, const std::string& bytes) {
    kit::WriteFile(folder_ / file, bytes);
    return folder_ / file;
  }
  // Find until the load is done: the image (or none) and found.
  std::shared_ptr<const tp::Image> Loaded(const tp::Name& name, bool* found) {
    tp::Find(name, found);
    tp::testing::WaitForLoaders();
    return tp::Find(name, found);
  }
  std::filesystem::path folder_;
};

TEST_F(Pack, TheIndexTakesPngAndDdsInAnyCaseOnceAndSkipsTheRest) {
  const std::string a = NameNumber(1).Text(), b = NameNumber(2).Text(), c = NameNumber(3).Text();
  const std::string d = NameNumber(4).Text(), e = NameNumber(5).Text();
  Put(a + ".png", "x");
  Put("upper/" + b + ".DDS", "x");
  Put(c + ".Png", "x");
  Put(d + ".png", SmallDds(1));  // the same name twice in one folder, and in two subfolders
  Put(d + ".dds", SmallDds(2));
  Put("one/" + e + ".dds", "x");
  Put("two/" + e + ".dds", "x");
  Put(a + ".png.bak", "x");                 // a further extension
  Put(NameNumber(6).Text() + ".bmp", "x");  // neither extension
  Put("not-a-name.dds", "x");
  Put("abc-1234567.dds", "x");                      // a tag of 7 digits
  Put(NameNumber(7).Text() + "_n.dds", "x");        // a material without its texture
  Put("_n.dds", "x");
  std::filesystem::create_directory_symlink(folder_ / "upper", folder_ / "linked");  // not descended
  testing::OutputCapture quiet;  // the files of one byte cannot be read when they are asked for
  const u64 generation = tp::Generation();
  EXPECT_EQ(tp::Open(folder_.string()), 5u);
  EXPECT_EQ(tp::Count(), 5u);
  EXPECT_EQ(tp::Generation(), generation + 1);
  EXPECT_TRUE(tp::Active());
  EXPECT_TRUE(tp::Wanted(0));
  bool found = false;
  for (u32 i : {1, 2, 3, 4, 5}) {
    tp::Find(NameNumber(i), &found);
    EXPECT_TRUE(found) << i;
  }
  for (u32 i : {6, 7}) {
    tp::Find(NameNumber(i), &found);
    EXPECT_FALSE(found) << i;
  }
  tp::testing::WaitForLoaders();
  // A missing folder, and a file given as the folder: an empty index, overrides only.
  EXPECT_EQ(tp::Open((folder_ / "missing").string()), 0u);
  EXPECT_EQ(tp::Open((folder_ / (a + ".png")).string()), 0u);
  EXPECT_EQ(tp::Count(), 0u);
  EXPECT_FALSE(tp::Active());
  EXPECT_FALSE(tp::Wanted(0));
  EXPECT_EQ(tp::Find(NameNumber(1), &found), nullptr);
  EXPECT_FALSE(found);
}

TEST_F(Pack, FindNeverWaitsAndTheLoadRunsOnALoaderThread) {
  const tp::Name name = NameNumber(1);
  const std::filesystem::path file = Put(name.Text() + ".dds", SmallDds(0x11223344));
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  std::vector<std::string> loads;
  std::set<std::thread::id> threads;
  tp::testing::SetLoadObserver([&](const std::string& path) {
    std::unique_lock<std::mutex> lock(m);
    loads.push_back(path);
    threads.insert(std::this_thread::get_id());
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
  });
  ASSERT_EQ(tp::Open(folder_.string()), 1u);
  const unsigned loaders = tp::testing::LoaderThreads();
  EXPECT_GE(loaders, 1u);
  EXPECT_LE(loaders, 3u);
  EXPECT_EQ(loaders, tp::testing::LoaderThreadsFor(std::thread::hardware_concurrency()));
  bool found = false;
  EXPECT_EQ(tp::Find(name, &found), nullptr);
  EXPECT_TRUE(found);
  {
    // The loader holds the file; Find goes on answering at once, and queues nothing more.
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return !loads.empty(); });
  }
  for (int i = 0; i < 3; ++i) {
    found = false;
    EXPECT_EQ(tp::Find(name, &found), nullptr);
    EXPECT_TRUE(found);
  }
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  tp::testing::WaitForLoaders();
  const std::shared_ptr<const tp::Image> image = tp::Find(name, &found);
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(found);
  EXPECT_EQ(image->id, 1u);
  EXPECT_EQ(image->levels, 3u);
  EXPECT_EQ(image->data.size(), 84u);
  EXPECT_EQ(tp::testing::KeptBytes(), 84u);
  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(loads, std::vector<std::string>{file.string()});
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(Pack, MaterialsComeWithTheirTextureAndFailuresSayWhichFile) {
  const tp::Name with = NameNumber(1), broken_material = NameNumber(2), broken = NameNumber(3);
  Put(with.Text() + ".dds", SmallDds(1));
  Put(with.Text() + "_n.dds", SmallDds(2));
  Put(broken_material.Text() + ".dds", SmallDds(3));
  const std::filesystem::path bad_material = Put(broken_material.Text() + "_n.png", "not a picture");
  const std::filesystem::path bad = Put(broken.Text() + ".dds", "DDS damaged");
  ASSERT_EQ(tp::Open(folder_.string()), 3u);
  testing::OutputCapture err;
  bool found = false;
  const auto image = Loaded(with, &found);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->material, nullptr);
  // Material identifiers count from 2^40 + 1 in the order the folder lists the two materials.
  EXPECT_TRUE(image->material->id == (1ull << 40) + 1 || image->material->id == (1ull << 40) + 2)
      << image->material->id;
  EXPECT_EQ(image->material->data.size(), 84u);
  const auto plain = Loaded(broken_material, &found);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->material, nullptr);
  EXPECT_EQ(Loaded(broken, &found), nullptr);
  EXPECT_FALSE(found);
  // Failed for good: no second load, no second line.
  EXPECT_EQ(Loaded(broken, &found), nullptr);
  EXPECT_FALSE(found);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[texture pack] could not read " + bad_material.string(),
                                                   "[texture pack] could not read " + bad.string()}));
  // Identifiers are unique across texture and material files.
  EXPECT_NE(image->id, plain->id);
  EXPECT_LT(image->id, 1ull << 40);
}

TEST_F(Pack, DamagedFilesGiveNoImageAndOneLineEach) {
  std::string dx10_short = kit::Dds(16, 16, 1, "DX10", 71, "").substr(0, 147);
  std::string bad_magic = SmallDds(0);
  bad_magic[0] = 'X';
  // A PNG whose header claims 9000 x 1 texels: refused from its header alone.
  std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x23\x28\0\0\0\x01\x08\x02\0\0\0\0\0\0\0", 33);
  // clang-format off
  const std::string files[] = {
      kit::Dds(4, 4, 1, nullptr, 0, "").substr(0, 100),                          // shorter than 128 bytes
      bad_magic,                                                                  // bad magic
      dx10_short,                                                                 // DX10 shorter than 148
      kit::Dds(8193, 1, 1, nullptr, 0, std::string(8193 * 4, '\0')),             // width 8193
      kit::Dds(16, 16, 1, "DXT5", 0, std::string(16 * 16 - 1, '\0')),            // truncated level
      "",                                                                         // empty
  };
  // clang-format on
  std::vector<std::string> expected;
  u32 n = 1;
  for (const std::string& bytes : files) {
    expected.push_back("[texture pack] could not read " + Put(NameNumber(n++).Text() + ".dds", bytes).string());
  }
  expected.push_back("[texture pack] could not read " + Put(NameNumber(n++).Text() + ".png", png).string());
  ASSERT_EQ(tp::Open(folder_.string()), n - 1);
  testing::OutputCapture err;
  bool found = false;
  for (u32 i = 1; i < n; ++i) tp::Find(NameNumber(i), &found);
  tp::testing::WaitForLoaders();
  for (u32 i = 1; i < n; ++i) {
    EXPECT_EQ(tp::Find(NameNumber(i), &found), nullptr);
    EXPECT_FALSE(found);
  }
  std::vector<std::string> lines = err.Lines();
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

TEST_F(Pack, HeldImagesStayWithinTheLimitLeastRecentlyUsedFirst) {
  for (u32 i = 1; i <= 3; ++i) Put(NameNumber(i).Text() + ".dds", SmallDds(i));
  ASSERT_EQ(tp::Open(folder_.string()), 3u);
  tp::testing::SetKeptLimit(200);  // two images of 84 bytes
  bool found = false;
  const auto first = Loaded(NameNumber(1), &found);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(Loaded(NameNumber(2), &found), nullptr);
  EXPECT_NE(tp::Find(NameNumber(1), &found), nullptr);  // 1 is now the most recently used
  ASSERT_NE(Loaded(NameNumber(3), &found), nullptr);
  EXPECT_EQ(tp::testing::KeptBytes(), 168u);
  EXPECT_NE(tp::Find(NameNumber(1), &found), nullptr);
  EXPECT_NE(tp::Find(NameNumber(3), &found), nullptr);
  EXPECT_EQ(tp::Find(NameNumber(2), &found), nullptr);  // dropped: loaded again when asked
  EXPECT_TRUE(found);
  tp::testing::WaitForLoaders();
  EXPECT_NE(tp::Find(NameNumber(2), &found), nullptr);
  // An image larger than the limit alone is still held.
  tp::testing::SetKeptLimit(10);
  Put(NameNumber(4).Text() + ".dds", SmallDds(4));
  ASSERT_EQ(tp::Open(folder_.string()), 4u);
  EXPECT_NE(Loaded(NameNumber(4), &found), nullptr);
  EXPECT_EQ(tp::testing::KeptBytes(), 84u);
  EXPECT_NE(first->data.size(), 0u);  // handed out images live on with their holders
}

// The index holds one folder open at a time: a pack deeper than the descriptors left to the
// process loses nothing above the depth bound; a folder past the bound is named once.
TEST_F(Pack, DeepPacksAreIndexedWithOneFolderOpenAndCutAtTheirBound) {
  std::string deep;
  for (int level = 1; level <= 40; ++level) {
    deep += "d/";
    if (level == 10 || level == 24 || level == 40) Put(deep + NameNumber(level).Text() + ".dds", SmallDds(1));
  }
  Put(NameNumber(1).Text() + ".dds", SmallDds(1));
  std::filesystem::path cut = folder_;
  for (int level = 1; level <= 33; ++level) cut /= "d";
  u64 count = 0;
  std::string text;
  {
    testing::OutputCapture err;
    // Room for a dozen more descriptors than are open now, for the walk's time.
    u64 open = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = open + 12;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    count = tp::Open(folder_.string());
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    text = err.Text();
  }
  EXPECT_EQ(count, 3u);
  bool found = false;
  for (u32 level : {1, 10, 24}) {
    tp::Find(NameNumber(level), &found);
    EXPECT_TRUE(found) << level;
  }
  tp::Find(NameNumber(40), &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(text, "[texture pack] skipped the folder " + cut.string() + ": it lies more than 32 folders deep\n");
}

// The loads under way stay within the decoding limit by what each needs: a load that would pass
// it waits for the others to finish (every file still loads), and a file that needs more than the
// whole limit is reported with the limit and skipped without being read whole: here a PNG of some
// hundred bytes that claims 8192 x 8192 RGBA texels.
TEST_F(Pack, LoadsUnderWayStayWithinTheDecodingLimitAndLargerFilesAreSkipped) {
  constexpr u32 kFiles = 6;
  const std::string dds = kit::Dds(64, 64, 1, nullptr, 0, std::string(64 * 64 * 4, '\x40'));
  for (u32 i = 1; i <= kFiles; ++i) Put(NameNumber(i).Text() + ".dds", dds);
  const u64 one = tp::PackFile((folder_ / (NameNumber(1).Text() + ".dds")).string()).Needed();
  ASSERT_GT(one, dds.size() + 64 * 64 * 4);  // the file, its levels and more
  tp::testing::SetDecodeLimit(one + one / 2);  // room for one load at a time
  std::mutex m;
  std::vector<std::string> loads;
  std::atomic<int> inside{0}, most{0};
  tp::testing::SetLoadObserver([&](const std::string& path) {
    {
      std::lock_guard<std::mutex> lock(m);
      loads.push_back(path);
    }
    const int now = ++inside;
    for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --inside;
  });
  ASSERT_EQ(tp::Open(folder_.string()), kFiles);
  bool found = false;
  for (u32 i = 1; i <= kFiles; ++i) tp::Find(NameNumber(i), &found);
  tp::testing::WaitForLoaders();
  for (u32 i = 1; i <= kFiles; ++i) EXPECT_NE(tp::Find(NameNumber(i), &found), nullptr) << i;
  EXPECT_EQ(most.load(), 1);
  EXPECT_GE(tp::testing::DecodingPeak(), one);
  EXPECT_LE(tp::testing::DecodingPeak(), one + one / 2);

  namespace png = testing::pack_png;
  const std::string claims = png::Signature() + png::Chunk("IHDR", png::Header(8192, 8192, 4)) +
                             png::Chunk("IDAT", png::ImageData(std::vector<u8>(8192 * 4, 0), 8192, 1, 4)) +
                             png::Chunk("IEND", "");
  const tp::Name large = NameNumber(kFiles + 1);
  const std::filesystem::path file = Put(large.Text() + ".png", claims);
  const u64 need = tp::PackFile(file.string()).Needed();
  EXPECT_GT(need, 8192ull * 8192 * 4 * 4 / 3);  // at least its chain of levels
  tp::testing::SetDecodeLimit(64 << 20);
  ASSERT_EQ(tp::Open(folder_.string()), kFiles + 1);
  testing::OutputCapture err;
  tp::Find(large, &found);
  EXPECT_TRUE(found);
  tp::testing::WaitForLoaders();
  EXPECT_EQ(tp::Find(large, &found), nullptr);
  EXPECT_FALSE(found);
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string start = "[texture pack] " + file.string() + " is not loaded: it needs " +
                            std::to_string((need + (1 << 20) - 1) >> 20) +
                            " MiB of memory to load, more than the 64 MiB that loading may take at once on this "
                            "machine (";
  EXPECT_EQ(lines[0].substr(0, start.size()), start);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 15), " MiB of memory)");
  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), file.string()), 0);  // never read whole
}

// The images held and the loads under way stay together within the larger of the two limits: a
// load first lets go of the least recently used held images it needs room for.
TEST_F(Pack, HeldImagesAndLoadsUnderWayShareTheLargerLimit) {
  constexpr u32 kFiles = 6;
  const std::string dds = kit::Dds(64, 64, 1, nullptr, 0, std::string(64 * 64 * 4, '\x40'));
  for (u32 i = 1; i <= kFiles; ++i) Put(NameNumber(i).Text() + ".dds", dds);
  const u64 one = tp::PackFile((folder_ / (NameNumber(1).Text() + ".dds")).string()).Needed();
  tp::testing::SetDecodeLimit(one + one / 2);  // one load at a time
  tp::testing::SetKeptLimit(2 * one);          // alone, room for more images than one load leaves
  std::mutex m;
  u64 most = 0;
  tp::testing::SetLoadObserver([&](const std::string&) {
    const u64 held = tp::testing::KeptBytes();
    std::lock_guard<std::mutex> lock(m);
    most = std::max(most, held + one);
  });
  ASSERT_EQ(tp::Open(folder_.string()), kFiles);
  bool found = false;
  for (u32 i = 1; i <= kFiles; ++i) {
    tp::Find(NameNumber(i), &found);
    tp::testing::WaitForLoaders();
    EXPECT_NE(tp::Find(NameNumber(i), &found), nullptr) << i;
  }
  std::lock_guard<std::mutex> lock(m);
  EXPECT_GT(most, one);
  EXPECT_LE(most, 2 * one);
}

TEST_F(Pack, OverridesSwitchesAndTheGeneration) {
  const tp::Name packed = NameNumber(1);
  Put(packed.Text() + ".dds", SmallDds(1));
  ASSERT_EQ(tp::Open(folder_.string()), 1u);
  bool found = false;
  const auto from_file = Loaded(packed, &found);
  ASSERT_NE(from_file, nullptr);

  // The pack switched off: held images wait, overrides still answer.
  u64 g = tp::Generation();
  tp::SetEnabled(false);
  tp::SetEnabled(false);
  EXPECT_EQ(tp::Generation(), g + 1);
  EXPECT_EQ(tp::Find(packed, &found), nullptr);
  EXPECT_FALSE(found);
  EXPECT_FALSE(tp::Active());
  EXPECT_FALSE(tp::Wanted(packed.tag));
  const std::shared_ptr<tp::Image> made = tp::MakeImage(std::vector<u32>(16, 0xFF00FF00u), 4, 4);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(tp::SetOverride("no name", made));
  g = tp::Generation();
  EXPECT_TRUE(tp::SetOverride(packed.Text(), made));
  EXPECT_TRUE(tp::SetOverride(packed.Text(), made));
  EXPECT_EQ(tp::Generation(), g + 1);
  EXPECT_TRUE(tp::Active());
  EXPECT_EQ(tp::Find(packed, &found), made);
  // Wanted with overrides only: exactly the low 14 bits of an override's tag.
  EXPECT_TRUE(tp::Wanted(packed.tag));
  EXPECT_TRUE(tp::Wanted(packed.tag | 0x4000));
  EXPECT_FALSE(tp::Wanted(packed.tag + 1));
  EXPECT_FALSE(tp::Wanted(0));
  tp::SetEnabled(true);
  EXPECT_EQ(tp::Find(packed, &found), made);  // the override hides the pack file
  g = tp::Generation();
  EXPECT_TRUE(tp::SetOverride(NameNumber(9).Text(), nullptr));  // nothing to remove
  EXPECT_EQ(tp::Generation(), g);
  EXPECT_TRUE(tp::SetOverride(packed.Text(), nullptr));
  EXPECT_EQ(tp::Generation(), g + 1);
  EXPECT_EQ(tp::Find(packed, &found), from_file);  // held all along

  // The upscaler: the factor's rule, and the generation only for changes that matter.
  for (auto [asked, stored] : {std::pair<u32, u32>{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {9, 4}}) {
    tp::SetUpscaleScale(asked);
    EXPECT_EQ(tp::UpscaleScale(), stored) << asked;
  }
  EXPECT_EQ(tp::ActiveUpscale(), 1u);
  g = tp::Generation();
  tp::SetUpscaleScale(2);  // off: a new factor changes nothing yet
  EXPECT_EQ(tp::Generation(), g);
  tp::SetUpscaleEnabled(true);
  EXPECT_EQ(tp::Generation(), g + 1);
  EXPECT_EQ(tp::ActiveUpscale(), 2u);
  tp::SetUpscaleScale(4);
  tp::SetUpscaleScale(5);
  EXPECT_EQ(tp::Generation(), g + 2);
  EXPECT_EQ(tp::ActiveUpscale(), 4u);
  tp::SetUpscaleAvailable(true);
  tp::SetBlockCompression(true);
  EXPECT_EQ(tp::Generation(), g + 2);
  EXPECT_TRUE(tp::UpscaleAvailable());
}

TEST_F(Pack, MadeImagesHaveTheirChainAndIdentifiersOfTheirOwn) {
  const auto big = tp::MakeImage(std::vector<u32>(512 * 512, 0x80808080u), 512, 512);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->levels, 8u);  // 512 down to 4
  EXPECT_EQ(big->format, 0u);
  EXPECT_EQ(tp::MakeImage(std::vector<u32>(512 * 511), 512, 512), nullptr);
  EXPECT_EQ(tp::MakeImage({}, 0, 0), nullptr);
  const auto next = tp::MakeImage(std::vector<u32>(1, 0), 1, 1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->levels, 1u);
  EXPECT_EQ(next->id, big->id + 1);
  EXPECT_GT(big->id, (1ull << 40) + (1ull << 32));  // above every file's identifier
}

TEST_F(Pack, ASecondOpenKeepsTheLoadersAndImagesAndNeverReusesAnIdentifier) {
  Put("a/" + NameNumber(1).Text() + ".dds", SmallDds(1));
  Put("b/" + NameNumber(2).Text() + ".dds", SmallDds(2));
  ASSERT_EQ(tp::Open((folder_ / "a").string()), 1u);
  const unsigned loaders = tp::testing::LoaderThreads();
  bool found = false;
  const auto first = Loaded(NameNumber(1), &found);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(tp::Open((folder_ / "b").string()), 1u);
  EXPECT_EQ(tp::testing::LoaderThreads(), loaders);
  const auto second = Loaded(NameNumber(2), &found);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->id, first->id);
  EXPECT_EQ(tp::Find(NameNumber(1), &found), first);  // still held
  ASSERT_EQ(tp::Open((folder_ / "a").string()), 1u);
  EXPECT_EQ(tp::Find(NameNumber(1), &found), first);
}

TEST(PackLoaders, OneToThreeByTheMachinesThreads) {
  for (auto [hardware, loaders] :
       {std::pair<unsigned, unsigned>{0, 1}, {1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {64, 3}}) {
    EXPECT_EQ(tp::testing::LoaderThreadsFor(hardware), loaders) << hardware;
  }
}

}  // namespace
}  // namespace zo2zori
