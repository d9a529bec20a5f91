// Disc images made by real tools (genisoimage, xorriso, chdman, and raw BINs with EDC/ECC),
// checked against references we did not write: sha256sum of the ISO, isoinfo's extracts, and
// sha256sum of the boot executable. Every image form, CHD details, ISO 9660 lookups, SYSTEM.CNF,
// the boot executable check, and broken images refused cleanly.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/sha256.h"
#include "host/disc/disc.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

// The range constructor copies every char of the text, zero bytes included, so the result can be
// compared directly with what Disc::ReadFile and ReadBytes fill in.
std::vector<u8> Bytes(const std::string& path) {
  const std::string text = ReadFixture(path);
  return std::vector<u8>(text.begin(), text.end());
}

// The digest of a sha256sum output file.
std::string DigestIn(const std::string& path) {
  // sha256sum writes the digest, blanks and then the file name; extraction with >> stops at the
  // first blank, so the name is left behind. Text with no word in it gives an empty string.
  std::istringstream in(ReadFixture(path));
  std::string digest;
  in >> digest;
  return digest;
}

// One row of the parameterized test below. The iso field also leads to the expected digest: the
// test appends ".sha256" to it.
struct Form {
  const char* image;  // under the disc fixtures
  const char* iso;    // the ISO it was made from
};

// GoogleTest prints a parameter through this operator, so a failure shows the image's name instead
// of the raw bytes of two pointers.
std::ostream& operator<<(std::ostream& out, const Form& form) { return out << form.image; }

// Many containers share one reference: whatever the wrapping, a row must read back as the
// 2048-byte sectors of its ISO. A new form needs only a row here, since the suite below takes the
// whole array.
const Form kForms[] = {
    {"test.iso", "test.iso"},        {"test_x.iso", "test_x.iso"},       {"cd2048.chd", "test.iso"},
    {"raw1.bin", "test.iso"},        {"raw2.bin", "test.iso"},           {"raw1.cue", "test.iso"},
    {"raw2.cue", "test.iso"},        {"sub/space.cue", "test.iso"},      {"raw1.chd", "test.iso"},
    {"raw2_default.chd", "test.iso"}, {"raw2_cdzl.chd", "test.iso"},     {"raw2_cdlz.chd", "test.iso"},
    {"raw2_cdfl.chd", "test.iso"},   {"raw2_none.chd", "test.iso"},      {"dvd_default.chd", "test.iso"},
    {"dvd_zlib.chd", "test.iso"},    {"dvd_lzma.chd", "test.iso"},       {"dvd_huff.chd", "test.iso"},
    {"dvd_flac.chd", "test.iso"},    {"dvd_none.chd", "test.iso"},       {"pg.chd", "test.iso"},
    {"pg_nodata.chd", "test.iso"},
    {"x.cue", "test.iso"},           {"x.bin", "test.iso"},
};

class ImageForm : public ::testing::TestWithParam<Form> {};

// Every sector as the ISO has it, a file as isoinfo extracts it, the boot path and the check.
TEST_P(ImageForm, ReadsAsTheIsoItWasMadeFrom) {
  const Form& form = GetParam();
  const std::string image = RequireFixture(std::string("disc/") + form.image);
  const std::string iso = RequireFixture(std::string("disc/") + form.iso);
  const std::string iso_digest = RequireFixture(std::string("disc/") + form.iso + ".sha256");
  const std::string file_bin = RequireFixture("disc/FILE.BIN.isoinfo");
  const std::string boot_digest = RequireFixture("boot/KRVX_319.07.sha256");
  // All the references are looked up before the first is used, so an empty path ends the test here
  // and not half way through the reads.
  if (image.empty() || iso.empty() || iso_digest.empty() || file_bin.empty() || boot_digest.empty()) return;

  Disc disc;
  ASSERT_TRUE(disc.Open(image));
  EXPECT_TRUE(disc.IsCd());
  // The length comes from the reference ISO, not from the image under test, so an image that is
  // too short or too long is noticed.
  const u32 sectors = static_cast<u32>(ReadFixture(iso).size() / 2048);
  Sha256 hash;
  std::vector<u8> buffer(64 * 2048);
  for (u32 sector = 0; sector < sectors; sector += 64) {
    // The last batch is cut to what is left, because a read must not run past the end. With 200
    // sectors the batches are 64, 64, 64 and 8. Only count sectors are hashed, which keeps bytes
    // of the previous batch, still in the buffer, out of the digest.
    const u32 count = std::min<u32>(64, sectors - sector);
    ASSERT_TRUE(disc.Read(sector, count, buffer.data())) << "sector " << sector;
    hash.Update(buffer.data(), u64{count} * 2048);
  }
  EXPECT_EQ(hash.FinalHex(), DigestIn(iso_digest));
  // Sectors count from 0, so the number equal to the count is the first one past the end.
  EXPECT_FALSE(disc.Read(sectors, 1, buffer.data())) << "the image ends where the ISO does";

  std::vector<u8> file;
  ASSERT_TRUE(disc.ReadFile("/DATA/FILE.BIN", &file));
  EXPECT_EQ(file, Bytes(file_bin));
  EXPECT_EQ(disc.BootPath(), "\\KRVX_319.07;1");
  // A marker text: a check that succeeds must leave the caller's reason untouched, not clear it.
  std::string why = "unchanged";
  EXPECT_TRUE(disc.VerifyBootExecutable("KRVX_319.07", DigestIn(boot_digest), &why));
  EXPECT_EQ(why, "unchanged");
}

INSTANTIATE_TEST_SUITE_P(Disc, ImageForm, ::testing::ValuesIn(kForms), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, so "sub/space.cue" becomes
  // "sub_space_cue". The names must also be unique, so two images that differ only in punctuation
  // cannot both be listed. The cast matters because isalnum is undefined for negative char values.
  std::string name = info.param.image;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// --- CHD details ---

// A raw track gives back every stored byte of the BIN it was made from, although chdman keeps
// neither sync nor EDC/ECC where they can be computed again; a pregap stored in the BIN is skipped.
TEST(DiscChd, RawTracksGiveTheirBinBack) {
  // chd is the image that is opened, and bin holds the raw 2352-byte sectors it must give back.
  struct Case {
    const char* chd;
    const char* bin;
  };
  const Case cases[] = {{"raw1.chd", "raw1.bin"},      {"raw2_default.chd", "raw2.bin"}, {"raw2_cdzl.chd", "raw2.bin"},
                        {"raw2_cdlz.chd", "raw2.bin"}, {"raw2_cdfl.chd", "raw2.bin"},    {"raw2_none.chd", "raw2.bin"},
                        {"pg.chd", "raw2.bin"},        {"pg_nodata.chd", "raw2.bin"}, {"x.bin", "raw2.bin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chd);
    const std::string chd = RequireFixture(std::string("disc/") + c.chd);
    const std::string bin = RequireFixture(std::string("disc/") + c.bin);
    if (chd.empty() || bin.empty()) return;
    const std::vector<u8> raw = Bytes(bin);
    const u32 sectors = static_cast<u32>(raw.size() / 2352);
    Disc disc;
    ASSERT_TRUE(disc.Open(chd));
    EXPECT_TRUE(disc.IsCd());
    std::vector<u8> all(raw.size());
    // ReadBytes counts in stored bytes here, so offsets run over whole 2352-byte sectors and not
    // over the 2048 bytes of user data that Read gives.
    ASSERT_TRUE(disc.ReadBytes(0, all.size(), all.data()));
    // A plain comparison inside EXPECT_TRUE keeps the contents of the image out of a failure
    // message.
    EXPECT_TRUE(all == raw);
    EXPECT_FALSE(disc.ReadBytes(all.size(), 1, all.data()));

    // Both patterns run to the end of the stored sector: mode 1 starts at byte 24 (24 + 2328 =
    // 2352), mode 2 at byte 12, just after the sync bytes (12 + 2340 = 2352). The output is
    // packed, so sector s starts at s * 2328 or s * 2340. The products are taken in 64 bits.
    std::vector<u8> mode1(u64{sectors} * 2328), mode2(u64{sectors} * 2340);
    ASSERT_TRUE(disc.ReadPattern(0, sectors, 1, mode1.data()));
    ASSERT_TRUE(disc.ReadPattern(0, sectors, 2, mode2.data()));
    // Mismatches are counted and checked once after the loop, so a bad image gives one failure and
    // not one for each sector. A sector can add up to 2, one for each pattern.
    u32 wrong = 0;
    for (u32 s = 0; s < sectors; ++s) {
      const u8* stored = raw.data() + u64{s} * 2352;
      wrong += std::memcmp(mode1.data() + u64{s} * 2328, stored + 24, 2328) != 0;
      wrong += std::memcmp(mode2.data() + u64{s} * 2340, stored + 12, 2340) != 0;
    }
    EXPECT_EQ(wrong, 0u);
  }
}

// Sequential reads decompress each hunk once: chdman's CD hunks hold 8 frames, and createraw's
// 4096-byte hunks 2 sectors.
TEST(DiscChd, SequentialReadsDecompressEachHunkOnce) {
  struct Case {
    const char* chd;
    // Sectors that one decompressed hunk covers; the expected number of hunk reads is worked out
    // from it.
    u32 sectors_per_hunk;
  };
  const Case cases[] = {{"raw2_default.chd", 8}, {"cd2048.chd", 8}, {"dvd_default.chd", 2}};
  const std::string iso = RequireFixture("disc/test.iso");
  if (iso.empty()) return;
  const u32 sectors = static_cast<u32>(ReadFixture(iso).size() / 2048);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chd);
    const std::string chd = RequireFixture(std::string("disc/") + c.chd);
    if (chd.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(chd));
    // Taken after Open, so hunks read while opening the image are not counted against the reads
    // below.
    const u64 before = disc.Counts().hunk_reads;
    std::vector<u8> buffer(7 * 2048);
    // Batches of 7 do not line up with hunks of 8 or 2, so hunks are shared between calls. With 8
    // to a hunk, the first call reads sectors 0 to 6 and the second 7 to 13: sector 7 is still in
    // hunk 0, which must not be decompressed again for it.
    for (u32 s = 0; s < sectors; s += 7) ASSERT_TRUE(disc.Read(s, std::min<u32>(7, sectors - s), buffer.data()));
    // The last sector once more: its hunk was the latest one used, so this read must add nothing
    // to the count.
    ASSERT_TRUE(disc.Read(sectors - 1, 1, buffer.data()));
    // Rounded up, because a partly used last hunk is still read: 100 sectors at 8 to a hunk give
    // (100 + 7) / 8 = 13.
    EXPECT_EQ(disc.Counts().hunk_reads - before, (sectors + c.sectors_per_hunk - 1) / c.sectors_per_hunk);
    // No difference is taken here: reading a CHD must leave this counter at zero from Open
    // onwards.
    EXPECT_EQ(disc.Counts().file_reads, 0u);
  }
}

// --- ISO 9660 ---

TEST(DiscIso, EveryLookupFormFindsTheFileOnBothWriters) {
  for (const char* name : {"disc/test.iso", "disc/test_x.iso"}) {
    SCOPED_TRACE(name);
    const std::string iso = RequireFixture(name);
    if (iso.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(iso));
    Disc::File file{};
    ASSERT_TRUE(disc.Find("/DATA/FILE.BIN", &file));
    // 5000 bytes are two full sectors and 904 bytes more, so this is the exact size from the
    // directory record, not one rounded up to sectors.
    EXPECT_EQ(file.size, 5000u);
    // Either separator, doubled or trailing ones, any letter case, one trailing dot and anything
    // after a semicolon must all lead to the same record.
    for (const char* path : {"\\DATA\\FILE.BIN;1", "data/file.bin", "\\\\DATA//FILE.BIN.", "DATA/FILE.BIN;2XYZ",
                             "DATA\\FILE.BIN\\", "/Data/File.Bin"}) {
      Disc::File other{};
      EXPECT_TRUE(disc.Find(path, &other)) << path;
      EXPECT_EQ(other.first_sector, file.first_sector) << path;
      EXPECT_EQ(other.size, file.size) << path;
    }
    // Near misses that must stay misses: a name cut short or lengthened, a wrong directory, the
    // right name in the wrong directory, and a second trailing dot, as only one is forgiven.
    for (const char* path : {"/DATA/FILE.BI", "/DATA/FILE.BINX", "/NOPE/FILE.BIN", "/FILE.BIN", "/DATA/FILE.BIN.."}) {
      EXPECT_FALSE(disc.Find(path, &file)) << path;
    }

    // The root for an empty path or one of separators only.
    u8 pvd[2048];
    // Sector 16 holds the primary volume descriptor. The root's directory record starts at byte
    // 156 of it, with the extent at offset 2 (byte 158) and the size at offset 10 (byte 166), both
    // read here in their little-endian copies.
    ASSERT_TRUE(disc.Read(16, 1, pvd));
    // The top byte is widened to u32 before the shift, since shifting it as an int could reach the
    // sign bit.
    const u32 root_extent = pvd[158] | pvd[159] << 8 | pvd[160] << 16 | u32{pvd[161]} << 24;
    const u32 root_size = pvd[166] | pvd[167] << 8 | pvd[168] << 16 | u32{pvd[169]} << 24;
    for (const char* path : {"", "\\", "/\\//"}) {
      ASSERT_TRUE(disc.Find(path, &file)) << path;
      EXPECT_EQ(file.first_sector, root_extent) << path;
      EXPECT_EQ(file.size, root_size) << path;
    }
  }
}

TEST(DiscIso, DirectorySpanningSeveralSectorsAndFileSizes) {
  const std::string iso = RequireFixture("disc/test.iso");
  const std::string last = RequireFixture("disc/FILE_199.BIN.isoinfo");
  const std::string f2100 = RequireFixture("disc/F2100.BIN.isoinfo");
  if (iso.empty() || last.empty() || f2100.empty()) return;
  Disc disc;
  ASSERT_TRUE(disc.Open(iso));
  Disc::File many{};
  ASSERT_TRUE(disc.Find("/MANY", &many));
  // Directory records do not cross a sector boundary, so a directory of several sectors has
  // padding that a lookup must step over to reach the later names.
  EXPECT_GE(many.size, 4u * 2048) << "the directory fixture must span several sectors";
  // Every file is read, not just the last, so a record lost at any sector boundary shows. For i =
  // 7 the path is "/MANY/FILE_007.BIN" and the content "file 007" with a line end.
  for (int i = 0; i < 200; ++i) {
    char name[32], text[16];
    std::snprintf(name, sizeof name, "/MANY/FILE_%03d.BIN", i);
    std::snprintf(text, sizeof text, "file %03d\n", i);
    std::vector<u8> bytes;
    ASSERT_TRUE(disc.ReadFile(name, &bytes)) << name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  }
  std::vector<u8> bytes;
  ASSERT_TRUE(disc.ReadFile("/MANY/FILE_199.BIN", &bytes));
  EXPECT_EQ(bytes, Bytes(last));
  ASSERT_TRUE(disc.ReadFile("/DATA/F2100.BIN", &bytes));
  EXPECT_EQ(bytes, Bytes(f2100));
  // Three stale bytes go in first, so the check shows that reading an empty file succeeds and also
  // clears the vector.
  bytes.assign(3, 1);
  ASSERT_TRUE(disc.ReadFile("/DATA/EMPTY.BIN", &bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(disc.ReadFile("/DATA/NONE.BIN", &bytes));
}

TEST(DiscIso, BootPathFromSystemCnf) {
  struct Case {
    const char* iso;
    const char* boot;
  };
  const Case cases[] = {{"disc/test.iso", "\\KRVX_319.07;1"},
                        {"disc/lower.iso", "\\KRVX_319.07;1"},  // boot2 in lower case
                        {"disc/spaced.iso", ""},                // a space before BOOT2
                        {"disc/nocnf.iso", ""},
                        {"disc/other.iso", "\\OTHER_000.00;1"}};
  for (const Case& c : cases) {
    const std::string iso = RequireFixture(c.iso);
    if (iso.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(iso));
    EXPECT_EQ(disc.BootPath(), c.boot) << c.iso;
  }
  // A disc that was never opened answers with an empty path.
  Disc none;
  EXPECT_EQ(none.BootPath(), "");
  // 40 sectors reach past sector 16, so the descriptor can be read and is turned down for its
  // content, not for lying outside the image.
  none.Use(std::vector<u8>(40 * 2048, 0));  // no primary volume descriptor
  EXPECT_EQ(none.BootPath(), "");
  Disc::File file{};
  // Even the empty path, which normally gives the root, fails when there is no descriptor to take
  // the root's record from.
  EXPECT_FALSE(none.Find("", &file));
}

TEST(DiscIso, BootExecutableCheckAndItsReasons) {
  const std::string boot_file = RequireFixture("boot/KRVX_319.07.sha256");
  const std::string changed_file = RequireFixture("disc/changed.sha256");
  if (boot_file.empty() || changed_file.empty()) return;
  const std::string digest = DigestIn(boot_file);
  const std::string changed = DigestIn(changed_file);
  // The expected digest is accepted in upper case too, and the row that uses it also gives the
  // boot name in lower case.
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* iso;
    const char* name;
    std::string digest;
    bool ok;
    std::string why;
  };
  // The rows fix which reason wins: first a missing BOOT2 entry, then a different boot name, then
  // a missing executable, then the checksum. A mismatch quotes the first 12 digits of the digest
  // found on the disc, not of the expected one, and a wrong name is reported in the caller's own
  // spelling.
  const Case cases[] = {
      {"disc/test.iso", "KRVX_319.07", digest, true, ""},
      {"disc/test.iso", "krvx_319.07", upper, true, ""},
      {"disc/test.iso", "KRVX_319.07", changed, false,
       "KRVX_319.07 checksum mismatch (bad dump or unsupported revision; got " + digest.substr(0, 12) + "...)"},
      {"disc/nocnf.iso", "KRVX_319.07", digest, false, "not a PlayStation 2 disc (no SYSTEM.CNF BOOT2 entry)"},
      {"disc/spaced.iso", "KRVX_319.07", digest, false, "not a PlayStation 2 disc (no SYSTEM.CNF BOOT2 entry)"},
      {"disc/other.iso", "KRVX_319.07", digest, false, "boots OTHER_000.00 instead of KRVX_319.07"},
      {"disc/other.iso", "krvx_319.07", "", false, "boots OTHER_000.00 instead of krvx_319.07"},
      {"disc/changed.iso", "KRVX_319.07", digest, false,
       "KRVX_319.07 checksum mismatch (bad dump or unsupported revision; got " + changed.substr(0, 12) + "...)"},
      {"disc/changed.iso", "KRVX_319.07", changed, true, ""},
      {"disc/missing.iso", "KRVX_319.07", digest, false, "missing boot executable KRVX_319.07 on disc"},
      {"disc/missing.iso", "KRVX_319.07", "", true, ""},  // the name alone decides
      {"disc/lower.iso", "KRVX_319.07", digest, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.iso) + " " + c.name + " " + c.digest);
    const std::string iso = RequireFixture(c.iso);
    if (iso.empty()) return;
    Disc disc;
    ASSERT_TRUE(disc.Open(iso));
    std::string why = "unchanged";
    EXPECT_EQ(disc.VerifyBootExecutable(c.name, c.digest, &why), c.ok);
    // For rows that pass, the why column is not used: the marker must come back as it was.
    EXPECT_EQ(why, c.ok ? "unchanged" : c.why);
    // The reason is optional: a null pointer must give the same verdict.
    EXPECT_EQ(disc.VerifyBootExecutable(c.name, c.digest, nullptr), c.ok);
  }
}

// --- broken input ---

// Each ends in Open refusing the image or the lookup failing: no crash, no message.
TEST(DiscBroken, RefusedCleanly) {
  // opens is what Open must return. Damage inside the file system does not stop an image from
  // opening, so for those rows the refusal has to come from the lookup or the read.
  struct Case {
    const char* fixture;
    bool opens;
    const char* unread;  // a file that must not be read
  };
  const Case cases[] = {{"disc/random.bin", true, "/DATA/FILE.BIN"},
                        {"disc/truncated.chd", false, "/DATA/FILE.BIN"},
                        {"disc/parent.chd", false, "/DATA/FILE.BIN"},
                        {"disc/huge_root.iso", true, "/DATA/FILE.BIN"},
                        {"disc/record_past_sector.iso", true, "/FULL/FILE_040.BIN"},
                        {"disc/name_past_record.iso", true, "/FULL/FILE_040.BIN"},
                        {"disc/extent_past_image.iso", true, "/DATA/FILE.BIN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string path = RequireFixture(c.fixture);
    if (path.empty()) return;
    // Capturing starts before Open, so a message printed by any of the calls below fails the check
    // at the end of the loop.
    OutputCapture err;
    Disc disc;
    ASSERT_EQ(disc.Open(path), c.opens);
    std::vector<u8> bytes;
    EXPECT_FALSE(disc.ReadFile(c.unread, &bytes));
    // The results of these two calls differ between the fixtures and are not checked; they only
    // have to return without printing.
    disc.BootPath();
    disc.VerifyBootExecutable("KRVX_319.07", "", nullptr);
    EXPECT_EQ(err.Text(), "");
  }

  // What the damage leaves readable.
  const std::string record_past = RequireFixture("disc/record_past_sector.iso");
  const std::string name_past = RequireFixture("disc/name_past_record.iso");
  const std::string extent_past = RequireFixture("disc/extent_past_image.iso");
  const std::string huge_root = RequireFixture("disc/huge_root.iso");
  if (record_past.empty() || name_past.empty() || extent_past.empty() || huge_root.empty()) return;
  // One Disc is opened on image after image, so each Open must replace what the one before it
  // left.
  Disc disc;
  Disc::File file{};
  // The lookup stops at the damaged record of FILE_040: the record before it and the other
  // directories must still be found.
  for (const std::string& image : {record_past, name_past}) {
    ASSERT_TRUE(disc.Open(image));
    EXPECT_FALSE(disc.Find("/FULL/FILE_040.BIN", &file));
    EXPECT_TRUE(disc.Find("/FULL/FILE_039.BIN", &file));
    EXPECT_TRUE(disc.Find("/DATA/FILE.BIN", &file));
  }
  ASSERT_TRUE(disc.Open(extent_past));
  EXPECT_TRUE(disc.Find("/DATA/FILE.BIN", &file));  // found, but not read
  std::vector<u8> bytes;
  EXPECT_FALSE(disc.ReadFile("/DATA/FILE.BIN", &bytes));
  // One file's bad extent must not affect the others: SYSTEM.CNF is still read.
  EXPECT_EQ(disc.BootPath(), "\\KRVX_319.07;1");
  ASSERT_TRUE(disc.Open(huge_root));
  EXPECT_FALSE(disc.Find("/SYSTEM.CNF", &file));
  // The root's own record is handed back with its claimed size, as nothing has to be read from the
  // directory for that. Looking up a name inside it is what gets refused.
  EXPECT_TRUE(disc.Find("", &file));
  EXPECT_EQ(file.size, 0xFFFFFFFFu);
}

TEST(DiscBroken, EmptyFileAndBadSheets) {
  // mkdtemp replaces the six X characters in place, so the template has to be a writable array and
  // not a string literal.
  char name[] = "/tmp/zo2zori-disc-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string dir = name;
  std::ofstream(dir + "/empty.iso").close();
  // Each temporary stream closes at the end of its statement, so the sheets are complete on disk
  // before Open reads them. The first sheet has a track but no FILE line, the second names a BIN
  // that does not exist.
  std::ofstream(dir + "/nofile.cue") << "TRACK 01 MODE1/2048\n";
  std::ofstream(dir + "/missing.cue") << "FILE \"missing.bin\" BINARY\n";
  OutputCapture err;
  Disc disc;
  EXPECT_TRUE(disc.Open(dir + "/empty.iso"));  // an image of no sectors
  Disc::File file{};
  EXPECT_FALSE(disc.Find("/SYSTEM.CNF", &file));
  EXPECT_EQ(disc.BootPath(), "");
  std::vector<u8> sector(2048);
  EXPECT_FALSE(disc.Read(0, 1, sector.data()));
  EXPECT_FALSE(disc.ReadPattern(0, 1, 2, sector.data()));
  EXPECT_FALSE(disc.Open(dir + "/nofile.cue"));
  EXPECT_FALSE(disc.Open(dir + "/missing.cue"));
  EXPECT_EQ(err.Text(), "");
  // rmdir removes only an empty folder, so the files go first.
  for (const char* f : {"/empty.iso", "/nofile.cue", "/missing.cue"}) std::remove((dir + f).c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace zo2zori::testing
