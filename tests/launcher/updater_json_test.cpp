// The updater's JSON reader on the cases that matter (escapes and surrogates, nesting, trailing
// commas and text, numbers as strtod reads them), the release selection from release lists, and
// the release notes' lines. Random documents against python's json are
// tests/launcher/updater_reference.py's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/launcher/updater_check.h"
#include "game/launcher/updater_json.h"

namespace kv2::updater {
namespace {

// Feeds hand-written JSON texts, release lists and release notes to the updater and compares what
// comes back with tables of expected values. Read parses one value from depth 0 with a fresh
// reader and hands the reader's verdict back through ok, which callers look at before they trust
// the value. Asset and Release paste JSON together from the inside out, and TestConfig supplies
// the prefix and current version that SelectReleaseFromJson holds against it. The selection tests
// compare the reported current version with the configured one, so they need ZO2ZORI_TEST_VERSION
// unset; the one test that sets it puts it back.
Json Read(const std::string& text, bool* ok) {
  JsonReader reader(text);
  Json value = reader.Value(0);
  *ok = reader.ok;
  return value;
}

// Nested(2) gives "[[]]", so the depth counts the arrays and the innermost is empty; depth must
// not be negative, since it becomes a string length.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(UpdaterJson, StringsAndTheirEscapes) {
  struct Case {
    std::string text;
    bool ok;
    std::string value;
  };
  const Case cases[] = {
      {R"("\u00e9")", true, "\xC3\xA9"},
      {R"("\u00E9")", true, "\xC3\xA9"},
      {R"("\ud83d\ude00")", true, "\xF0\x9F\x98\x80"},
      {R"("\ud800")", true, "\xED\xA0\x80"},
      {R"("\udc00x")", true, "\xED\xB0\x80x"},
      // A high surrogate before an escape of another kind stands alone; the escape is its own.
      {R"("\ud800\u00e9")", true, "\xED\xA0\x80\xC3\xA9"},
      {R"("\ud800\n")", true, "\xED\xA0\x80\n"},
      {R"("\u0041\u07ff\u0800\uffff")", true, "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {R"("\b\f\n\r\t\"\\\/\q")", true, "\b\f\n\r\t\"\\/q"},
      {"\"raw \xC3\xA9 \x01 bytes\"", true, "raw \xC3\xA9 \x01 bytes"},
      {R"("\u12")", false, ""},
      {R"("\u12zz")", false, ""},
      {R"("\ud800\uzzzz")", false, ""},
      {R"("open)", false, ""},
      {R"("ends in \)", false, ""},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const Json value = Read(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    // The value column counts only for texts that parse. In the failing rows it is filler, so what
    // a failed read leaves behind is not pinned down.
    if (c.ok) {
      EXPECT_EQ(value.kind, Json::Kind::String) << c.text;
      EXPECT_EQ(value.text, c.value) << c.text;
    }
  }
}

// Pins the nesting limit from both sides: with the outermost array at depth 0, an innermost array
// at depth 40 is read and one at depth 41 is refused. Text after a complete value does not fail
// the read, while a missing bracket, colon or element does.
TEST(UpdaterJson, StructureNestingAndWhatFollows) {
  struct Case {
    std::string text;
    bool ok;
  };
  // clang-format off
  const Case cases[] = {
      {Nested(41), true},
      {Nested(42), false},
      {"[1,2,]", false},
      {"[1,2] and more", true},
      {"[1 2]", false},  // the loop ends at the 2, where the bracket is missing
      {"[", false},
      {"[1,", false},
      {"", false},
      {"   ", false},
      {"{\"a\":1,}", false},
      {"{\"a\" 1}", false},
      {"{\"a\":1", false},
      {"{a:1}", false},
      {" \t\r\n[ ] ", true},
      {"{ }", true},
      {"[truex]", false},
      {"[nul]", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    bool ok = false;
    Read(c.text, &ok);
    // The nested texts run to more than 80 characters, so the message shows only the start.
    EXPECT_EQ(ok, c.ok) << c.text.substr(0, 60);
  }
  bool ok = false;
  const Json objects = Read(R"({"a": {"b": [true, false, null, -1.5e3, "x"]}, "a": 2})", &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(objects.members.size(), 2u);  // duplicates kept, the first found
  // Lookup must give the first "a", the object. If the later duplicate won, this would look for
  // "b" in the number 2 and the kind check below would stop the test.
  const Json& items = objects["a"]["b"];
  ASSERT_EQ(items.kind, Json::Kind::Array);
  // A fatal check, because the lines below index elements 0 to 4 and would read past the end of a
  // shorter array.
  ASSERT_EQ(items.items.size(), 5u);
  EXPECT_TRUE(items.items[0].kind == Json::Kind::Bool && items.items[0].boolean);
  EXPECT_TRUE(items.items[1].kind == Json::Kind::Bool && !items.items[1].boolean);
  EXPECT_EQ(items.items[2].kind, Json::Kind::Null);
  EXPECT_EQ(items.items[3].number, -1500.0);
  EXPECT_EQ(items.items[4].text, "x");
  // A missing key reads as Null instead of failing, so the kind alone does not tell it from a
  // literal null.
  EXPECT_EQ(objects["missing"].kind, Json::Kind::Null);
  EXPECT_EQ(items["a"].kind, Json::Kind::Null);  // not an object
}

TEST(UpdaterJson, NumbersAsStrtodReadsThem) {
  struct Case {
    const char* text;
    double value;
  };
  // +7 and 0x10 are not valid JSON, but strtod takes them, so the reader is expected to as well:
  // 0x10 gives 16. The comparison needs no tolerance because these values are exact in a double.
  const Case cases[] = {{"0", 0}, {"-0.5", -0.5}, {"+7", 7}, {"1e3", 1000}, {"12345678901", 12345678901.0},
                        {"0x10", 16}, {"2.5E-1", 0.25}};
  for (const Case& c : cases) {
    bool ok = false;
    const Json value = Read(c.text, &ok);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(value.kind, Json::Kind::Number) << c.text;
    EXPECT_EQ(value.number, c.value) << c.text;
  }
  // Starts as true, so the first check can pass only if Read stored a failure. A lone minus has no
  // digits to make a number, and a closing bracket begins no value.
  bool ok = true;
  Read("-", &ok);
  EXPECT_FALSE(ok);
  Read("]", &ok);
  EXPECT_FALSE(ok);
}

// The name goes in unescaped and extra goes in just before the closing brace, so extra has to
// begin with its own comma. Both addresses end in the name but differ in host, which lets a test
// tell which asset was chosen and which of its fields was read.
std::string Asset(const std::string& name, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "browser_download_url": "https://dl.example/)" + name +
         R"(", "url": "https://api.example/assets/)" + name + "\"" + extra + "}";
}

// The tag is pasted as raw JSON, so the caller brings the quotes: "\"1.5.0\"" makes a string tag,
// while 5 makes a numeric one.
std::string Release(const std::string& tag, const std::vector<std::string>& assets, const std::string& extra = "") {
  std::string list;
  for (const std::string& a : assets) list += (list.empty() ? "" : ",") + a;
  return R"({"tag_name": )" + tag + R"(, "assets": [)" + list + "]" + extra + "}";
}

// The packages in the tables are named prefix, version, then platform suffix, as in
// KV2-PC-1.3.0-linux-x64.tar.gz. A different prefix here would leave those releases without a
// matching package.
Config TestConfig(const std::string& current = "1.2.0") {
  Config config;
  config.current_version = current;
  config.asset_prefix = "KV2-PC";
  config.repository = "O/N";
  return config;
}

TEST(UpdaterSelection, TheReleaseOffered) {
  // Shared by several rows. Under the tag 1.1.0 it must not be picked, which shows that the
  // package name is matched against the release's own version.
  const std::string tar120 = Asset("KV2-PC-1.2.0-linux-x64.tar.gz");
  struct Case {
    const char* what;
    std::string body;
    std::string current;
    PackageKind kind;
    // These three vary separately. An empty list completes without a release; the tag 1.1.0
    // against the current 1.2.0 is a release but no update; a body that is not a JSON array does
    // not complete at all.
    bool completed, has_release, update_available;
    std::string tag, asset_name;
  };
  // clang-format off
  const Case cases[] = {
      {"an empty list", "[]", "1.2.0", PackageKind::LinuxTarGz, true, false, false, "", ""},
      {"not JSON", "<html>", "1.2.0", PackageKind::LinuxTarGz, false, false, false, "", ""},
      {"an object", R"({"message": "Not Found"})", "1.2.0", PackageKind::LinuxTarGz, false, false, false, "", ""},
      {"a draft is passed over",
       "[" + Release("\"1.5.0\"", {Asset("KV2-PC-1.5.0-linux-x64.tar.gz")}, R"(, "draft": true)") + "," +
           Release("\"1.4.0\"", {Asset("KV2-PC-1.4.0-linux-x64.tar.gz")}, R"(, "draft": "true")") + "]",
       "1.2.0", PackageKind::LinuxTarGz, true, true, true, "1.4.0", "KV2-PC-1.4.0-linux-x64.tar.gz"},
      {"a newer release without a package is offered",
       "[" + Release("\"1.3.0\"", {Asset("KV2-PC-1.3.0-linux-x64.AppImage")}) + "," + Release("\"1.2.0\"", {tar120}) +
           "]",
       "1.2.0", PackageKind::LinuxTarGz, true, true, true, "1.3.0", ""},
      {"the AppImage kind takes its own suffix",
       "[" + Release("\"1.3.0\"", {Asset("KV2-PC-1.3.0-linux-x64.AppImage")}) + "]", "1.2.0",
       PackageKind::LinuxAppImage, true, true, true, "1.3.0", "KV2-PC-1.3.0-linux-x64.AppImage"},
      {"a pre-release with a package is offered",
       "[" + Release("\"v1.3.0-beta.1\"", {Asset("KV2-PC-1.3.0-beta.1-linux-x64.tar.gz")}, R"(, "prerelease": true)") +
           "," + Release("\"1.2.0\"", {tar120}) + "]",
       "1.2.0", PackageKind::LinuxTarGz, true, true, true, "v1.3.0-beta.1", "KV2-PC-1.3.0-beta.1-linux-x64.tar.gz"},
      {"equal versions: the first wins",
       "[" + Release("\"V1.2.0\"", {tar120}) + "," + Release("\"1.2.0\"", {tar120}) + "]", "1.2.0",
       PackageKind::LinuxTarGz, true, true, false, "V1.2.0", "KV2-PC-1.2.0-linux-x64.tar.gz"},
      {"a numeric tag and a bare v are skipped",
       "[" + Release("5", {}) + "," + Release("\"v\"", {}) + "," + Release("\" V \"", {}) + "]", "1.2.0",
       PackageKind::LinuxTarGz, true, false, false, "", ""},
      {"the tag vv1.0 names its package 1.0",
       "[" + Release("\"vv1.0\"", {Asset("KV2-PC-1.0-linux-x64.tar.gz")}) + "]", "0.9", PackageKind::LinuxTarGz,
       true, true, true, "vv1.0", "KV2-PC-1.0-linux-x64.tar.gz"},
      {"an asset named for another version is no package", "[" + Release("\"1.1.0\"", {tar120}) + "]", "1.2.0",
       PackageKind::LinuxTarGz, true, true, false, "1.1.0", ""},
      {"elements that are not objects are passed over", "[1, \"x\", null, [" + Release("\"9.0\"", {}) + "]]",
       "1.2.0", PackageKind::LinuxTarGz, true, false, false, "", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CheckResult result = SelectReleaseFromJson(c.body, TestConfig(c.current), c.kind);
    EXPECT_EQ(result.completed, c.completed);
    EXPECT_EQ(result.has_release, c.has_release);
    EXPECT_EQ(result.update_available, c.update_available);
    // The current version is expected back even when the body was refused.
    EXPECT_EQ(result.current_version, c.current);
    EXPECT_EQ(result.release.tag, c.tag);
    EXPECT_EQ(result.release.asset_name, c.asset_name);
    EXPECT_EQ(result.error, c.completed ? "" : "GitHub returned an unexpected response.");
  }
}

TEST(UpdaterSelection, TheReleaseFields) {
  // The last asset repeats the package's name with a number for its address. The checks below
  // expect the addresses of the earlier, well-formed entry, so the later one must not replace
  // them.
  const std::string body =
      "[" +
      Release(
          "\"v2.0.0\"",
          {Asset("SHA256SUMS.txt"),
           Asset("KV2-PC-2.0.0-linux-x64.tar.gz", R"(, "size": 123.9, "digest": "sha256:ABCDEF")"),
           R"({"name": "KV2-PC-2.0.0-linux-x64.tar.gz", "browser_download_url": 7})"},
          R"(, "name": "Second Sortie", "html_url": "https://web.example/r/2", "published_at": "2025-01-02T03:04:05Z",
                 "body": "notes", "prerelease": false)") +
      "]";
  const CheckResult result = SelectReleaseFromJson(body, TestConfig("1.0"), PackageKind::LinuxTarGz);
  ASSERT_TRUE(result.has_release);
  const ReleaseInfo& r = result.release;
  EXPECT_EQ(r.tag, "v2.0.0");
  EXPECT_EQ(r.version, "2.0.0");
  EXPECT_EQ(r.name, "Second Sortie");
  EXPECT_EQ(r.html_url, "https://web.example/r/2");
  EXPECT_EQ(r.published_at, "2025-01-02T03:04:05Z");
  EXPECT_EQ(r.body, "notes");
  EXPECT_FALSE(r.prerelease);
  EXPECT_EQ(r.asset_url, "https://dl.example/KV2-PC-2.0.0-linux-x64.tar.gz");
  EXPECT_EQ(r.asset_api_url, "https://api.example/assets/KV2-PC-2.0.0-linux-x64.tar.gz");
  // The fraction of 123.9 is cut off, not rounded up.
  EXPECT_EQ(r.asset_size, 123u);
  // The sha256: prefix is taken off and the hex digits are lowered.
  EXPECT_EQ(r.asset_sha256, "abcdef");
  EXPECT_EQ(r.sums_url, "https://dl.example/SHA256SUMS.txt");
  EXPECT_EQ(r.sums_api_url, "https://api.example/assets/SHA256SUMS.txt");

  // Sizes and digests that do not count; a name that is not a string falls back to the tag.
  struct Case {
    std::string extra;
    u64 size;
    std::string sha256;
  };
  // Zero, negative and string sizes all read as 0, and 1e30 is held at the largest u64 instead of
  // overflowing. 4294967296 is 2^32, which would turn into 0 if the size passed through 32 bits.
  // The digest's prefix must be lower case, so SHA256:abc is ignored.
  const Case cases[] = {{R"(, "size": 0, "digest": "SHA256:abc")", 0, ""},
                        {R"(, "size": -5, "digest": "md5:abc")", 0, ""},
                        {R"(, "size": "12", "digest": 12)", 0, ""},
                        {R"(, "size": 1e30, "digest": "sha256:")", ~u64{0}, ""},
                        {R"(, "size": 4294967296)", 4294967296u, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    const CheckResult odd = SelectReleaseFromJson(
        "[" + Release("\"2.0.0\"", {Asset("KV2-PC-2.0.0-linux-x64.tar.gz", c.extra)}, R"(, "name": 5)") + "]",
        TestConfig("1.0"), PackageKind::LinuxTarGz);
    EXPECT_EQ(odd.release.asset_size, c.size);
    EXPECT_EQ(odd.release.asset_sha256, c.sha256);
    EXPECT_EQ(odd.release.name, "2.0.0");
  }
}

TEST(UpdaterSelection, TheTestVersionMakesAnyReleaseAnUpdate) {
  const char* saved = std::getenv("ZO2ZORI_TEST_VERSION");
  // Copied before setenv runs, because changing the variable may invalidate the pointer getenv
  // returned. After that, saved only tells set from unset.
  const std::string keep = saved != nullptr ? saved : "";
  // 0.0.1 lies below the release's 0.1.0 and the configured 9.9.9 lies above it, so an update can
  // be reported only if this variable overrides the configuration.
  setenv("ZO2ZORI_TEST_VERSION", "0.0.1", 1);
  const CheckResult result = SelectReleaseFromJson("[" + Release("\"0.1.0\"", {}) + "]", TestConfig("9.9.9"),
                                                   PackageKind::LinuxTarGz);
  // Put back before the checks, since a leftover value would change the current version in later
  // tests of this process.
  if (saved != nullptr) {
    setenv("ZO2ZORI_TEST_VERSION", keep.c_str(), 1);
  } else {
    unsetenv("ZO2ZORI_TEST_VERSION");
  }
  EXPECT_EQ(result.current_version, "0.0.1");
  EXPECT_TRUE(result.update_available);
}

TEST(UpdaterNotes, TheLinesShown) {
  const std::string body = "## What's new\n\n- Fixed sound\n* Faster load\r\n";
  const std::string bullet = "\xE2\x80\xA2 ";
  EXPECT_EQ(ExtractReleaseNotesLines(body, 6),
            (std::vector<std::string>{"What's new", bullet + "Fixed sound", bullet + "Faster load"}));
  // The limit counts lines shown, not lines read: the blank line after the heading uses up none of
  // the two.
  EXPECT_EQ(ExtractReleaseNotesLines(body, 2), (std::vector<std::string>{"What's new", bullet + "Fixed sound"}));
  EXPECT_TRUE(ExtractReleaseNotesLines(body, 0).empty());
  // Headings with nothing after their marks vanish. A dash becomes a bullet only when a space and
  // some text follow, so "-tight" and "*" stay as they are, and "# # x" loses just its first mark.
  EXPECT_EQ(ExtractReleaseNotesLines("###\n  #  \n-   spaced  \n-tight\n*\n# # x", 6),
            (std::vector<std::string>{bullet + "spaced", "-tight", "*", "# x"}));
  EXPECT_TRUE(ExtractReleaseNotesLines("", 6).empty());
}

}  // namespace
}  // namespace kv2::updater
