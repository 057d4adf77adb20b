#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

fs::path Moved(const fs::path& file, int n) {
  fs::path p = file;
  p += ".damaged-" + std::to_string(n);
  return p;
}

TEST(PreferenceStore, ValuesSurviveSaveAndReload) {
  TempDir dir;
  fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("zero", 0);
    store.SetInt("negative", -42);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("empty", "");
    store.SetString("gold", "1,234億円");
    store.SetString("mixed", "wingman ✈ \"quoted\"\nsecond line\ttab");
    store.SetString("kind", "text first");
    store.SetInt("kind", 7);  // the latest value wins, whatever its kind
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.size(), 8u);
  EXPECT_EQ(store.GetInt("zero", 99), 0);
  EXPECT_EQ(store.GetInt("negative"), -42);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("gold"), "1,234億円");
  EXPECT_EQ(store.GetString("mixed"), "wingman ✈ \"quoted\"\nsecond line\ttab");
  EXPECT_EQ(store.GetInt("kind"), 7);
  EXPECT_TRUE(store.HoldsInt("kind"));
  EXPECT_FALSE(store.HoldsString("kind"));
}

TEST(PreferenceStore, MissingKeysAndOtherKindsGiveTheDefault) {
  PreferenceStore store;
  store.SetInt("number", 5);
  store.SetString("text", "abc");
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 12), 12);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetString("number", "none"), "none");
  EXPECT_FALSE(store.HasKey("absent"));

  store.DeleteKey("number");
  store.DeleteKey("absent");  // deleting what is not there is harmless
  EXPECT_FALSE(store.HasKey("number"));
  EXPECT_TRUE(store.HasKey("text"));
  store.DeleteAll();
  EXPECT_EQ(store.size(), 0u);
}

TEST(PreferenceStore, FileIsTheSameWhateverOrderValuesWereSet) {
  TempDir dir;
  PreferenceStore a(dir / "a.json");
  PreferenceStore b(dir / "b.json");
  a.SetInt("unlock10", 1);
  a.SetInt("cha", 2);
  a.SetString("date", "01/02/2024 03:04:05");
  b.SetString("date", "01/02/2024 03:04:05");
  b.SetInt("cha", 2);
  b.SetInt("unlock10", 1);
  ASSERT_TRUE(a.Save());
  ASSERT_TRUE(b.Save());
  std::string text = ReadBytes(dir / "a.json");
  EXPECT_EQ(text, ReadBytes(dir / "b.json"));
  // Keys sorted, one per line.
  EXPECT_LT(text.find("\"cha\""), text.find("\"date\""));
  EXPECT_LT(text.find("\"date\""), text.find("\"unlock10\""));
  EXPECT_NE(text.find("\n  \"cha\": 2"), std::string::npos);
}

TEST(PreferenceStore, MissingFileIsAFreshInstallation) {
  TempDir dir;
  Log::Capture log;
  PreferenceStore store(dir / "prefs.json");
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(log.lines().empty());
  // Saving makes the folder when it is not there yet.
  PreferenceStore nested(dir / "a" / "b" / "prefs.json");
  nested.SetInt("x", 1);
  EXPECT_TRUE(nested.Save());
  EXPECT_EQ(PreferenceStore(dir / "a" / "b" / "prefs.json").GetInt("x"), 1);
}

TEST(PreferenceStore, SaveInterruptedBeforeRenameLeavesTheOldFile) {
  TempDir dir;
  fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("score", 100);
  store.SetString("date", "old");
  ASSERT_TRUE(store.Save());
  std::string before = ReadBytes(file);

  store.SetInt("score", 999);
  store.SetString("date", "new");
  store.InterruptNextSaveBeforeRename();
  EXPECT_FALSE(store.Save());

  EXPECT_EQ(ReadBytes(file), before);
  fs::path temp = file;
  temp += ".tmp";
  EXPECT_NE(ReadBytes(temp).find("999"), std::string::npos) << "the new content was written before the stop";
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("score"), 100);
  EXPECT_EQ(reopened.GetString("date"), "old");

  // The next save goes through and replaces the old file.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("score"), 999);
}

struct DamageCase {
  const char* label;
  std::function<void(const fs::path&)> make;
  std::function<void(const fs::path&)> checkMoved;  // the moved file still holds what was there
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

void CheckBytes(const fs::path& moved, const std::string& bytes) { EXPECT_EQ(ReadBytes(moved), bytes); }

DamageCase Bytes(const char* label, std::string bytes) {
  return {label, [bytes](const fs::path& p) { WriteBytes(p, bytes); },
          [bytes](const fs::path& moved) { CheckBytes(moved, bytes); }};
}

TEST_P(DamagedFile, StartsEmptyMovesTheFileAsideAndLogsOneLine) {
  TempDir dir;
  fs::path file = dir / "prefs.json";
  GetParam().make(file);

  Log::Capture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_TRUE(log.Contains(Moved(file, 1).string()));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(fs::exists(Moved(file, 1)));
  GetParam().checkMoved(Moved(file, 1));

  // The store works as a fresh one from here on.
  store.SetInt("cha", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("cha"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(Bytes("Truncated", "{\n  \"cha\": 1,\n  \"score\": 12"), Bytes("Empty", ""),
                      Bytes("NotJson", "score=10\ncha=1\n"), Bytes("NotUtf8", "{\"name\": \"\xff\xfe\"}"),
                      Bytes("ListInsteadOfObject", "[1, 2, 3]"), Bytes("NumberInsteadOfObject", "10"),
                      Bytes("FractionalValue", "{\"cha\": 1, \"score\": 10.5}"),
                      Bytes("BooleanValue", "{\"first\": true}"), Bytes("NullValue", "{\"first\": null}"),
                      Bytes("NestedValue", "{\"unlock\": [1, 0, 0]}"),
                      Bytes("IntegerTooLarge", "{\"score\": 3000000000}"),
                      DamageCase{"FolderInItsPlace",
                                 [](const fs::path& p) {
                                   fs::create_directories(p);
                                   WriteBytes(p / "inside.txt", "kept");
                                 },
                                 [](const fs::path& moved) {
                                   EXPECT_TRUE(fs::is_directory(moved));
                                   EXPECT_EQ(ReadBytes(moved / "inside.txt"), "kept");
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

TEST(PreferenceStore, UnreadableFileIsMovedAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not stop the root user";
  TempDir dir;
  fs::path file = dir / "prefs.json";
  WriteBytes(file, "{\"cha\": 1}");
  ::chmod(file.c_str(), 0);
  Log::Capture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(fs::exists(Moved(file, 1)));
}

TEST(PreferenceStore, ASecondDamagedFileNeverReplacesTheFirst) {
  TempDir dir;
  fs::path file = dir / "prefs.json";
  WriteBytes(file, "first damage");
  PreferenceStore{file};
  WriteBytes(file, "second damage");
  PreferenceStore{file};
  WriteBytes(Moved(file, 3), "someone else's file");
  WriteBytes(file, "third damage");
  PreferenceStore{file};

  EXPECT_EQ(ReadBytes(Moved(file, 1)), "first damage");
  EXPECT_EQ(ReadBytes(Moved(file, 2)), "second damage");
  EXPECT_EQ(ReadBytes(Moved(file, 3)), "someone else's file");
  EXPECT_EQ(ReadBytes(Moved(file, 4)), "third damage");
}

TEST(PreferenceStore, FailedSaveKeepsTheValuesAndSaysWhy) {
  TempDir dir;
  // A file where the data folder should be: nothing can be written under it.
  WriteBytes(dir / "blocked", "not a folder");
  PreferenceStore store(dir / "blocked" / "prefs.json");
  store.SetInt("score", 77);
  Log::Capture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("could not be saved"));
  EXPECT_EQ(store.GetInt("score"), 77);
  EXPECT_EQ(ReadBytes(dir / "blocked"), "not a folder");

  // A store without a file keeps values in memory and says so once.
  PreferenceStore memoryOnly;
  memoryOnly.SetInt("x", 1);
  Log::Capture log2;
  EXPECT_FALSE(memoryOnly.Save());
  EXPECT_FALSE(memoryOnly.Save());
  EXPECT_EQ(log2.lines().size(), 1u);
  EXPECT_EQ(memoryOnly.GetInt("x"), 1);
}

TEST(PreferenceStore, FailedSaveInAReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop the root user";
  TempDir dir;
  PreferenceStore store(dir / "prefs.json");
  store.SetInt("score", 5);
  ASSERT_TRUE(store.Save());
  std::string before = ReadBytes(dir / "prefs.json");
  ::chmod(dir.path().c_str(), 0555);
  store.SetInt("score", 6);
  EXPECT_FALSE(store.Save());
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(ReadBytes(dir / "prefs.json"), before);
  EXPECT_EQ(store.GetInt("score"), 6);
}

TEST(PreferenceStore, GlobalStoreFollowsTheDataDirectory) {
  TempDir dir;
  PreferenceStore::SetDataDirectory(dir.path());
  PreferenceStore& prefs = PlayerPrefs();
  EXPECT_EQ(prefs.file(), dir / "prefs.json");
  prefs.SetString("name", "テスト");
  ASSERT_TRUE(prefs.Save());

  // Reloading from the same folder (the next run) reads it back through the same reference.
  PreferenceStore::SetDataDirectory(dir.path());
  EXPECT_EQ(&PlayerPrefs(), &prefs);
  EXPECT_EQ(prefs.GetString("name"), "テスト");

  PreferenceStore::SetDataDirectory({});
  EXPECT_FALSE(PlayerPrefs().HasKey("name"));
  EXPECT_TRUE(PlayerPrefs().file().empty());
}

}  // namespace
}  // namespace halvion
