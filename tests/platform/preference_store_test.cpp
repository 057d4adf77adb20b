/*
 * Exercises a store of integers and texts kept as a JSON file. A save writes a temporary file and
 * renames it over the real one, and a new store on the same path reads it back; files that cannot
 * be used are moved to a numbered .damaged- name first. Parameterised tests repeat this over each
 * kind of file access, wrapped in FaultySaveFiles where a step has to fail, while Log::Capture
 * counts what is reported. PlayerPrefs() is shared by the whole process, so tests that point it at
 * a folder set it back to none at the end.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "platform/prefs/data_folder_lock.h"
#include "tests/platform/faulty_save_files.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;
using testing::FaultySaveFiles;
using testing::TempDir;
using Step = FaultySaveFiles::Step;

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string, so
// a missing file and an empty one look the same here.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream is closed on return, so a store opened next sees all the
// bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// The save's temporary files in the folder of `file`.
std::vector<fs::path> TempFiles(const fs::path& file) {
  std::vector<fs::path> out;
  std::string prefix = file.filename().string() + ".tmp";
  // rfind from position 0 can match only at the start of the name, which makes it a prefix test.
  // It finds "prefs.json.tmp" as well as names like "prefs.json.tmp-123-1".
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  return out;
}

// Where the nth file set aside ends up. The += appends to the file name itself, giving
// prefs.json.damaged-1, where / would give a path inside prefs.json.
fs::path Moved(const fs::path& file, int n) {
  fs::path p = file;
  p += ".damaged-" + std::to_string(n);
  return p;
}

// GoogleTest puts this into the test's name, so it may contain only letters, digits and
// underscores.
std::string FilesName(const ::testing::TestParamInfo<SaveFiles*>& info) { return info.param->name(); }

// Every test here runs once over each kind of save files this build has (linux and posix on
// Linux), so the portable path is tested where the game is tested.
class PreferenceStoreFiles : public ::testing::TestWithParam<SaveFiles*> {
 protected:
  SaveFiles& files() { return *GetParam(); }
  // Reads the file at once, in the constructor. Tests that need what is on the disk open a second
  // store instead of asking the one that wrote it.
  PreferenceStore Open(const fs::path& file) { return PreferenceStore(file, files()); }
  TempDir dir_;
  // Built from dir_, which therefore has to be declared first. The folder lasts for one test.
  fs::path file_ = dir_ / "prefs.json";
};

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreFiles, ::testing::ValuesIn(AvailableSaveFiles()), FilesName);

TEST(SaveFiles, TheBuildsOwnComesFirst) {
  std::vector<SaveFiles*> all = AvailableSaveFiles();
  ASSERT_FALSE(all.empty());
  // Compares addresses: it has to be the very same object, not another of the same kind.
  EXPECT_EQ(all.front(), &BuiltSaveFiles());
#if defined(__linux__)
  std::vector<std::string> names;
  for (SaveFiles* f : all) names.push_back(f->name());
  EXPECT_NE(std::find(names.begin(), names.end(), "posix"), names.end()) << "the portable path is tested too";
  EXPECT_NE(std::find(names.begin(), names.end(), "linux"), names.end());
#endif
}

TEST_P(PreferenceStoreFiles, ValuesSurviveSaveAndReload) {
  {
    // This store ends with the block, so the values checked below can come from the file alone.
    PreferenceStore store = Open(file_);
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
  PreferenceStore store = Open(file_);
  // Nine values were set under eight keys, as "kind" was set twice.
  EXPECT_EQ(store.size(), 8u);
  // A default other than 0 tells a stored zero from a missing key. The empty text below is checked
  // the same way.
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
  EXPECT_FALSE(store.HasUnsavedChanges()) << "just read";
}

TEST(PreferenceStore, MissingKeysAndOtherKindsGiveTheDefault) {
  PreferenceStore store;
  store.SetInt("number", 5);
  store.SetString("text", "abc");
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 12), 12);
  EXPECT_EQ(store.GetString("absent"), "");
  // A value of the other kind is not converted: asking a text for an integer gives the default,
  // just like a missing key.
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetString("number", "none"), "none");
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.KindOf("number"), "an integer");
  EXPECT_EQ(store.KindOf("text"), "a text");
  EXPECT_EQ(store.KindOf("absent"), "nothing");

  store.DeleteKey("number");
  store.DeleteKey("absent");  // deleting what is not there is harmless
  EXPECT_FALSE(store.HasKey("number"));
  EXPECT_TRUE(store.HasKey("text"));
  store.DeleteAll();
  EXPECT_EQ(store.size(), 0u);
}

TEST_P(PreferenceStoreFiles, FileIsTheSameWhateverOrderValuesWereSet) {
  PreferenceStore a = Open(dir_ / "a.json");
  PreferenceStore b = Open(dir_ / "b.json");
  // Both stores get the same three values, b in the reverse order of a, so equal bytes mean the
  // order of the calls leaves no trace in the file.
  a.SetInt("unlock10", 1);
  a.SetInt("cha", 2);
  a.SetString("date", "01/02/2024 03:04:05");
  b.SetString("date", "01/02/2024 03:04:05");
  b.SetInt("cha", 2);
  b.SetInt("unlock10", 1);
  ASSERT_TRUE(a.Save());
  ASSERT_TRUE(b.Save());
  std::string text = ReadBytes(dir_ / "a.json");
  EXPECT_EQ(text, ReadBytes(dir_ / "b.json"));
  // Keys sorted, one per line.
  EXPECT_LT(text.find("\"cha\""), text.find("\"date\""));
  EXPECT_LT(text.find("\"date\""), text.find("\"unlock10\""));
  // The layout is part of the check: each key starts a new line, indented by two spaces.
  EXPECT_NE(text.find("\n  \"cha\": 2"), std::string::npos);
}

TEST_P(PreferenceStoreFiles, MissingFileIsAFreshInstallation) {
  Log::Capture log;
  PreferenceStore store = Open(file_);
  EXPECT_EQ(store.size(), 0u);
  // A missing file is normal and logs nothing, unlike a file that exists but is empty, which
  // counts as damage.
  EXPECT_TRUE(log.lines().empty());
  // Saving makes the folder when it is not there yet.
  PreferenceStore nested = Open(dir_ / "a" / "b" / "prefs.json");
  nested.SetInt("x", 1);
  EXPECT_TRUE(nested.Save());
  EXPECT_EQ(Open(dir_ / "a" / "b" / "prefs.json").GetInt("x"), 1);
}

TEST_P(PreferenceStoreFiles, SaveInterruptedBeforeRenameLeavesTheOldFile) {
  PreferenceStore store = Open(file_);
  store.SetInt("score", 100);
  store.SetString("date", "old");
  ASSERT_TRUE(store.Save());
  std::string before = ReadBytes(file_);

  store.SetInt("score", 999);
  store.SetString("date", "new");
  // Stops the next save after the temporary file is written and before it takes the real file's
  // place, as if the process had ended there.
  store.InterruptNextSaveBeforeRename();
  EXPECT_FALSE(store.Save());

  EXPECT_EQ(ReadBytes(file_), before);
  std::vector<fs::path> temps = TempFiles(file_);
  // An interrupted save leaves its temporary file behind, whereas a save that fails with an error
  // removes it.
  ASSERT_EQ(temps.size(), 1u);
  EXPECT_NE(ReadBytes(temps[0]).find("999"), std::string::npos)
      << "the new content was written before the stop";
  PreferenceStore reopened = Open(file_);
  // Opening the store again reads the real file and pays no attention to the temporary one beside
  // it.
  EXPECT_EQ(reopened.GetInt("score"), 100);
  EXPECT_EQ(reopened.GetString("date"), "old");

  // The next save goes through and replaces the old file.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Open(file_).GetInt("score"), 999);
}

TEST_P(PreferenceStoreFiles, OnlyChangesMakeAnotherWrite) {
  PreferenceStore store = Open(file_);
  EXPECT_FALSE(store.HasUnsavedChanges());
  // With nothing to write the answer is still true: it says that no change is left unsaved, not
  // that a write took place.
  EXPECT_TRUE(store.SaveIfChanged());
  EXPECT_FALSE(fs::exists(file_)) << "nothing changed, nothing written";

  store.SetInt("score", 5);
  store.SetString("date", "a");
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.SaveIfChanged());
  EXPECT_EQ(Open(file_).GetInt("score"), 5);

  // Setting what is already there is no change; so the file, once gone, stays gone.
  fs::remove(file_);
  // The same values as before plus the deletion of an absent key. With the file gone, any write
  // would bring it back, so its absence proves that none happened.
  store.SetInt("score", 5);
  store.SetString("date", "a");
  store.DeleteKey("absent");
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.SaveIfChanged());
  EXPECT_FALSE(fs::exists(file_));

  // The changes run in this order on one store and build on each other: score goes from 5 to 6 to
  // the text "6", and date from "a" to "b" before it is deleted. In another order some might
  // change nothing.
  struct Change {
    const char* label;
    std::function<void(PreferenceStore&)> make;
  } changes[] = {
      {"another integer", [](PreferenceStore& s) { s.SetInt("score", 6); }},
      {"a text in an integer's place", [](PreferenceStore& s) { s.SetString("score", "6"); }},
      {"another text", [](PreferenceStore& s) { s.SetString("date", "b"); }},
      {"a new key", [](PreferenceStore& s) { s.SetInt("cha", 0); }},
      {"a deleted key", [](PreferenceStore& s) { s.DeleteKey("date"); }},
      {"everything deleted", [](PreferenceStore& s) { s.DeleteAll(); }},
  };
  for (const Change& c : changes) {
    // Saving first clears the mark left by the previous change, so the one checked below belongs
    // to this change.
    ASSERT_TRUE(store.Save());
    c.make(store);
    EXPECT_TRUE(store.HasUnsavedChanges()) << c.label;
  }
}

// ---------------------------------------------------------------- damaged files

struct DamageCase {
  const char* label;
  // Puts the damaged thing at the given path, before any store is opened on it.
  std::function<void(const fs::path&)> make;
  std::function<void(const fs::path&)> checkMoved;  // the moved file still holds what was there
  const char* says;                                 // in the log line
};

// GoogleTest finds this by its name and the argument's type and uses it to print the parameter.
// Otherwise a failure would show the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

// Both functions capture the bytes by value, because they are stored in kDamage and run long after
// this call has returned.
DamageCase Bytes(const char* label, std::string bytes, const char* says) {
  return {label, [bytes](const fs::path& p) { WriteBytes(p, bytes); },
          [bytes](const fs::path& moved) { EXPECT_EQ(ReadBytes(moved), bytes); }, says};
}

// Valid JSON, one key, `n` bytes of text.
std::string BigSave(size_t n) { return "{\"cha\": \"" + std::string(n, 'x') + "\"}"; }

// The object around the lists counts as a level too, so Nested(n) is n + 1 levels deep.
// Nested(kMaxDepth) is therefore one too many and Nested(kMaxDepth - 1) just fits.
std::string Nested(int levels) {
  return "{\"deep\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// Most entries are plain bytes, compared in full after the move. The others need their own check:
// the oversized file by its size, the folder by its contents, the FIFO and the link by their type.
// Reading those last two could block or go on without end, so the store has to recognise them by
// kind.
const DamageCase kDamage[] = {
    Bytes("Truncated", "{\n  \"cha\": 1,\n  \"score\": 12", "not valid JSON"),
    Bytes("Empty", "", "is empty"),
    Bytes("NotJson", "score=10\ncha=1\n", "not valid JSON"),
    Bytes("NotUtf8", "{\"name\": \"\xff\xfe\"}", "not valid JSON"),
    Bytes("ListInsteadOfObject", "[1, 2, 3]", "JSON object"),
    Bytes("NumberInsteadOfObject", "10", "JSON object"),
    Bytes("NestedTooDeep", Nested(100000), "nested deeper"),
    Bytes("OneLevelTooDeep", Nested(PreferenceStore::kMaxDepth), "nested deeper"),
    {"Oversized", [](const fs::path& p) { WriteBytes(p, BigSave(PreferenceStore::kMaxFileBytes)); },
     [](const fs::path& moved) {
       // The JSON around the text takes 11 bytes, so this file is 11 bytes over the limit.
       EXPECT_EQ(fs::file_size(moved), BigSave(PreferenceStore::kMaxFileBytes).size());
     },
     "larger than 4 MB"},
    {"FolderInItsPlace",
     [](const fs::path& p) {
       fs::create_directories(p);
       WriteBytes(p / "inside.txt", "kept");
     },
     [](const fs::path& moved) {
       EXPECT_TRUE(fs::is_directory(moved));
       EXPECT_EQ(ReadBytes(moved / "inside.txt"), "kept");
     },
     "a folder"},
    {"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     [](const fs::path& moved) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(moved))); }, "FIFO"},
    {"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     [](const fs::path& moved) {
       // Looks at the link itself. It must have been moved as a link, not followed to the device.
       ASSERT_TRUE(fs::is_symlink(moved));
       EXPECT_EQ(fs::read_symlink(moved), "/dev/zero");
     },
     "character device"},
};

// Takes the file access and the damage as separate parameters, so that each kind of damage is
// tried with each kind of access.
class DamagedFile : public ::testing::TestWithParam<std::tuple<SaveFiles*, DamageCase>> {};

TEST_P(DamagedFile, StartsEmptyMovesTheFileAsideAndLogsOneLine) {
  auto [files, damage] = GetParam();
#ifdef __EMSCRIPTEN__
  // The skip leaves the test here, before make would call mkfifo.
  if (std::string(damage.label) == "Fifo") GTEST_SKIP() << "the page's file system makes no FIFOs";
#endif
  TempDir dir;
  fs::path file = dir / "prefs.json";
  damage.make(file);

  // Starts after the damage is done and before the store is built, since the constructor is what
  // reads, moves and logs.
  Log::Capture log;
  PreferenceStore store(file, *files);
  EXPECT_EQ(store.size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_TRUE(log.Contains(Moved(file, 1).string()));
  EXPECT_TRUE(log.Contains(damage.says)) << log.lines()[0];
  // symlink_status does not follow links, so a link left in place would be noticed whatever it
  // points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
  ASSERT_TRUE(fs::exists(fs::symlink_status(Moved(file, 1))));
  damage.checkMoved(Moved(file, 1));
  EXPECT_EQ(store.setAside(), std::vector<fs::path>{Moved(file, 1)});

  // The store works as a fresh one from here on, and the moved file is not written over.
  store.SetInt("cha", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file, *files).GetInt("cha"), 3);
  // Checked a second time, now that a save has gone through, to show that the save left the moved
  // file alone.
  damage.checkMoved(Moved(file, 1));
}

// Combine pairs the two lists, and the name joins both parts, as in linux_Fifo. This is why the
// labels are single words without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         ::testing::Combine(::testing::ValuesIn(AvailableSaveFiles()),
                                            ::testing::ValuesIn(kDamage)),
                         [](const ::testing::TestParamInfo<DamagedFile::ParamType>& info) {
                           return std::string(std::get<0>(info.param)->name()) + "_" +
                                  std::get<1>(info.param).label;
                         });

TEST_P(PreferenceStoreFiles, TheLimitsThemselvesAreRead) {
  // BigSave(0) is the bare JSON without any text, 11 bytes. Taking that off the text's length
  // makes the whole file exactly as large as the limit.
  std::string atLimit = BigSave(PreferenceStore::kMaxFileBytes - BigSave(0).size());
  ASSERT_EQ(atLimit.size(), PreferenceStore::kMaxFileBytes);
  WriteBytes(file_, atLimit);
  EXPECT_EQ(Open(file_).GetString("cha").size(), PreferenceStore::kMaxFileBytes - BigSave(0).size());

  // The object plus kMaxDepth - 1 lists makes exactly kMaxDepth levels.
  WriteBytes(file_, Nested(PreferenceStore::kMaxDepth - 1));
  Log::Capture log;
  PreferenceStore store = Open(file_);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  EXPECT_EQ(store.KindOf("deep"), "a list");
}

// Values of kinds the store does not hand out cost nothing: the file is read, every other key
// with it, and they are written back as they were.
TEST_P(PreferenceStoreFiles, OtherKindsAreKeptAsTheyWere) {
  // 1e3 is a whole number but is written as a floating one, so it counts as fractional. 3000000000
  // is above INT_MAX, -2147483649 is one below INT_MIN, and the last is the largest unsigned
  // 64-bit value.
  struct Case {
    const char* json;
    const char* kind;
  } cases[] = {
      {"10.5", "a fractional number"},
      {"1e3", "a fractional number"},
      {"true", "true/false"},
      {"null", "null"},
      {"[1, 0, 0]", "a list"},
      {"{\"a\": [true, 2.5]}", "an object"},
      {"3000000000", "an integer beyond 32 bits"},
      {"-2147483649", "an integer beyond 32 bits"},
      {"18446744073709551615", "an integer beyond 32 bits"},
  };
  for (const Case& c : cases) {
    WriteBytes(file_, std::string("{\"cha\": 2, \"odd\": ") + c.json + ", \"date\": \"x\"}");
    Log::Capture log;
    PreferenceStore store = Open(file_);
    EXPECT_TRUE(log.lines().empty()) << c.json;
    EXPECT_FALSE(fs::exists(Moved(file_, 1))) << c.json;
    EXPECT_EQ(store.size(), 3u) << c.json;
    EXPECT_EQ(store.GetInt("cha"), 2) << c.json;
    EXPECT_EQ(store.GetString("date"), "x") << c.json;
    EXPECT_TRUE(store.HasKey("odd")) << c.json;
    EXPECT_FALSE(store.HoldsInt("odd")) << c.json;
    EXPECT_FALSE(store.HoldsString("odd")) << c.json;
    // The odd value answers neither getter, and the defaults are chosen so that they cannot be
    // mistaken for it.
    EXPECT_EQ(store.GetInt("odd", -7), -7) << c.json;
    EXPECT_EQ(store.GetString("odd", "none"), "none") << c.json;
    EXPECT_EQ(store.KindOf("odd"), c.kind) << c.json;

    store.SetInt("cha", 3);
    ASSERT_TRUE(store.Save());
    // Compared as parsed JSON, since the store lays the file out in its own way and the text need
    // not match.
    nlohmann::json written = nlohmann::json::parse(ReadBytes(file_));
    EXPECT_EQ(written["odd"], nlohmann::json::parse(c.json)) << c.json;
    EXPECT_EQ(written["cha"], 3);
  }
}

TEST_P(PreferenceStoreFiles, ASecondDamagedFileNeverReplacesTheFirst) {
  WriteBytes(file_, "first damage");
  // The store is thrown away at once: building it is enough to move the damaged file.
  Open(file_);
  WriteBytes(file_, "second damage");
  Open(file_);
  // Number 3 is taken by a file that no store made, so the third damaged file has to go on to
  // number 4.
  WriteBytes(Moved(file_, 3), "someone else's file");
  WriteBytes(file_, "third damage");
  Open(file_);

  EXPECT_EQ(ReadBytes(Moved(file_, 1)), "first damage");
  EXPECT_EQ(ReadBytes(Moved(file_, 2)), "second damage");
  EXPECT_EQ(ReadBytes(Moved(file_, 3)), "someone else's file");
  EXPECT_EQ(ReadBytes(Moved(file_, 4)), "third damage");
}

TEST_P(PreferenceStoreFiles, ACopyOfTheFileAsReadIsKeptOnce) {
  // Valid JSON, but not laid out as the store writes it, so the copy can match only if the bytes
  // read were kept as they were.
  const std::string original = "{\"cha\": \"x\", \"score\": 7}";
  WriteBytes(file_, original);
  // Occupies number 1, so the copy goes to number 2. Copies and damaged files share the same
  // numbering.
  WriteBytes(Moved(file_, 1), "an earlier copy");
  PreferenceStore store = Open(file_);
  store.SetInt("cha", 0);
  ASSERT_TRUE(store.Save());  // the file changes; the copy is still of what was read

  Log::Capture log;
  std::string copy = store.KeepCopyOfReadFile();
  EXPECT_EQ(copy, Moved(file_, 2).string());
  EXPECT_EQ(ReadBytes(Moved(file_, 2)), original);
  EXPECT_EQ(ReadBytes(Moved(file_, 1)), "an earlier copy");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(copy));

  // A second call returns the first one's path, without a new file or another log line.
  EXPECT_EQ(store.KeepCopyOfReadFile(), copy) << "asked again: the same copy";
  EXPECT_EQ(store.setAside(), std::vector<fs::path>{Moved(file_, 2)});
  EXPECT_FALSE(fs::exists(Moved(file_, 3)));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(Open(file_).GetInt("cha", -1), 0) << "the save itself is the new one";

  // Nothing read, nothing to copy.
  PreferenceStore fresh = Open(dir_ / "other.json");
  // The empty answer means that no copy exists.
  EXPECT_EQ(fresh.KeepCopyOfReadFile(), "");
}

// ---------------------------------------------------------------- failing file steps

TEST_P(PreferenceStoreFiles, AFailedStepKeepsTheOldFileAndTheValues) {
  struct Case {
    Step step;
    std::errc error;
    const char* says;
    // False for the folder flush alone, which comes after the replacement: by then the new file
    // may already be in place.
    bool oldFileKept;
  } cases[] = {
      {Step::kWriteNew, std::errc::permission_denied, "writing failed", true},
      {Step::kWriteNew, std::errc::no_space_on_device, "writing failed", true},
      {Step::kReplace, std::errc::permission_denied, "could not replace", true},
      {Step::kMakeFolders, std::errc::read_only_file_system, "folder cannot be made", true},
      {Step::kSyncFolder, std::errc::io_error, "could not be flushed", false},
  };
  for (const Case& c : cases) {
    // Each case starts in an empty folder, so files left by the one before cannot count for or
    // against it.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    FaultySaveFiles faulty(files());
    PreferenceStore store(file_, faulty);
    store.SetInt("score", 5);
    ASSERT_TRUE(store.Save());
    std::string before = ReadBytes(file_);

    // The fault is set after one good save, so there is an old file that could be lost.
    faulty.Fail(c.step, c.error);
    store.SetInt("score", 6);
    Log::Capture log;
    EXPECT_FALSE(store.Save()) << c.says;
    ASSERT_EQ(log.lines().size(), 1u) << c.says;
    EXPECT_TRUE(log.Contains("could not be saved")) << log.lines()[0];
    EXPECT_TRUE(log.Contains(c.says)) << log.lines()[0];
    // The system's own text for the error must be in the line, next to the step that failed.
    EXPECT_TRUE(log.Contains(std::make_error_code(c.error).message())) << log.lines()[0];
    EXPECT_EQ(store.GetInt("score"), 6) << c.says;
    EXPECT_TRUE(store.HasUnsavedChanges()) << c.says << ": the next chance writes it again";
    // Where the old file is not expected to survive, its content is left unchecked.
    if (c.oldFileKept) EXPECT_EQ(ReadBytes(file_), before) << c.says;
    EXPECT_EQ(TempFiles(file_), std::vector<fs::path>{}) << c.says << ": no temporary file left behind";

    faulty.Heal(c.step);
    // Writes only because the failed save kept the change marked as unsaved. Had the mark been
    // cleared, the value would stay in memory until another change.
    EXPECT_TRUE(store.SaveIfChanged()) << c.says;
    EXPECT_EQ(Open(file_).GetInt("score"), 6) << c.says;
  }
}

TEST_P(PreferenceStoreFiles, AnUnreadableFileIsMovedAside) {
  // The content is valid, so the failing read is the sole reason for moving the file.
  WriteBytes(file_, "{\"cha\": 1}");
  FaultySaveFiles faulty(files());
  faulty.Fail(Step::kRead, std::errc::permission_denied);
  Log::Capture log;
  PreferenceStore store(file_, faulty);
  EXPECT_EQ(store.size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot be read")) << log.lines()[0];
  // The move needs no reading, so the bytes arrive whole even though the store could not see them.
  EXPECT_EQ(ReadBytes(Moved(file_, 1)), "{\"cha\": 1}");
}

TEST_P(PreferenceStoreFiles, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
  WriteBytes(file_, "damaged");
  FaultySaveFiles faulty(files());
  // The content is damaged and the move fails as well, so the file stays where the save wants to
  // write.
  faulty.Fail(Step::kMoveNoReplace, std::errc::permission_denied);
  Log::Capture log;
  PreferenceStore store(file_, faulty);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("not written over")) << log.lines()[0];
  EXPECT_EQ(store.size(), 0u);

  store.SetInt("cha", 2);
  // The store holds a good value, but saving it would destroy the file that could not be moved, so
  // the save is refused.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(file_), "damaged");

  // Once it can be moved, the next save moves it first.
  faulty.Heal(Step::kMoveNoReplace);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(Moved(file_, 1)), "damaged");
  EXPECT_EQ(Open(file_).GetInt("cha"), 2);
}

TEST_P(PreferenceStoreFiles, ACopyThatCannotBeWrittenIsSaidOnceAndCostsNothingElse) {
  WriteBytes(file_, "{\"cha\": \"x\"}");
  FaultySaveFiles faulty(files());
  PreferenceStore store(file_, faulty);
  // Set after the store has read its file, so that only the copy fails.
  faulty.Fail(Step::kWriteNew, std::errc::no_space_on_device);
  Log::Capture log;
  EXPECT_EQ(store.KeepCopyOfReadFile(), "");
  EXPECT_EQ(store.KeepCopyOfReadFile(), "");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("could not be kept")) << log.lines()[0];
  // The second request does not try the write again, and the failure is logged once.
  EXPECT_EQ(faulty.calls(Step::kWriteNew), 1);
  EXPECT_EQ(ReadBytes(file_), "{\"cha\": \"x\"}");
}

// ---------------------------------------------------------------- what stands in the way of a save

TEST_P(PreferenceStoreFiles, ALeftoverInTheTemporaryFilesPlaceIsNeitherFollowedNorInTheWay) {
  struct Case {
    const char* label;
    std::function<void(const fs::path& at, const fs::path& victim)> make;
  } cases[] = {
      {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); }},
      {"link to a file", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
      {"dangling link",
       [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim.string() + "-none", at); }},
      {"fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
  };
  // The old fixed name and the first name this process tries.
  const std::string names[] = {".tmp", ".tmp-" + std::to_string(::getpid()) + "-1"};
  for (const Case& c : cases) {
    for (const std::string& suffix : names) {
      fs::remove_all(dir_.path());
      fs::create_directories(dir_.path());
      fs::path victim = dir_ / "elsewhere.txt";
      WriteBytes(victim, "not the save's");
      // += extends the file name, which puts the leftover beside the save under a temporary file's
      // name.
      fs::path leftover = file_;
      leftover += suffix;
      c.make(leftover, victim);
      // Noted before the saves, without following links, so that the last check can tell a link
      // from its target.
      const fs::file_type kind = fs::symlink_status(leftover).type();

      PreferenceStore store = Open(file_);
      store.SetInt("score", 41);
      EXPECT_TRUE(store.Save()) << c.label << suffix;
      // The leftover is still there for the second save, which has to get past it as well.
      EXPECT_TRUE(store.Save()) << c.label << suffix << ": and again";
      EXPECT_EQ(Open(file_).GetInt("score"), 41) << c.label << suffix;
      // Renaming a leftover link into place would make the save itself a link.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_))) << c.label << suffix;
      // Opening the leftover link for writing would have changed this file.
      EXPECT_EQ(ReadBytes(victim), "not the save's") << c.label << suffix;
      EXPECT_EQ(fs::symlink_status(leftover).type(), kind) << c.label << suffix << ": left as it was";
    }
  }
}

TEST_P(PreferenceStoreFiles, TwoStoresOnOneFileNeverShareATemporaryFile) {
  // The first stops with its temporary file written, as a game killed just before its rename.
  PreferenceStore first = Open(file_);
  first.SetInt("score", 1);
  // Leaves the first store's temporary file on the disk while the second store saves.
  first.InterruptNextSaveBeforeRename();
  EXPECT_FALSE(first.Save());
  std::vector<fs::path> temps = TempFiles(file_);
  ASSERT_EQ(temps.size(), 1u);
  // The content is kept for comparison, as a shared name would show up in changed bytes.
  std::string firstTemp = ReadBytes(temps[0]);

  PreferenceStore second = Open(file_);
  second.SetInt("score", 2);
  ASSERT_TRUE(second.Save());
  EXPECT_EQ(ReadBytes(temps[0]), firstTemp) << "the second store wrote into the first one's file";
  EXPECT_EQ(Open(file_).GetInt("score"), 2);
}

TEST_P(PreferenceStoreFiles, LeftoverTemporaryFilesAreClearedButNothingElse) {
  // These two are plain files with two numbers after .tmp, as a save names them, and are the two
  // to be removed. The second holds cut-off JSON, so what is inside does not matter.
  WriteBytes(dir_ / "prefs.json.tmp-123-1", "{}");
  WriteBytes(dir_ / "prefs.json.tmp-456-2", "{\"cut");
  WriteBytes(dir_ / "other.txt", "kept");
  WriteBytes(dir_ / "prefs.json.tmp", "kept: not a name a save uses now");
  // The names of this folder and of the link below match the pattern too, but neither is a plain
  // file, so both stay.
  fs::create_directories(dir_ / "prefs.json.tmp-9-9");
  fs::create_symlink(dir_ / "other.txt", dir_ / "prefs.json.tmp-7-7");
  PreferenceStore store = Open(file_);
  EXPECT_EQ(store.RemoveLeftoverTemps(), 2);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp-123-1"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp-456-2"));
  EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.tmp-9-9"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "prefs.json.tmp-7-7"));
  EXPECT_EQ(ReadBytes(dir_ / "other.txt"), "kept");
  EXPECT_TRUE(fs::exists(dir_ / "prefs.json.tmp"));
}

TEST(PreferenceStore, WithSavingOffNothingIsWritten) {
  TempDir dir;
  WriteBytes(dir / "prefs.json", "{\"score\": 3}");
  // The second argument turns saving off and is the reason given in the log.
  PreferenceStore::SetDataDirectory(dir.path(), "another game is using it");
  PreferenceStore& prefs = PlayerPrefs();
  EXPECT_EQ(prefs.GetInt("score"), 3) << "the record is still read";
  prefs.SetInt("score", 9);
  Log::Capture log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.SaveIfChanged());
  // Two saves were refused, but the reason is logged once.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("another game is using it")) << log.lines()[0];
  EXPECT_EQ(ReadBytes(dir / "prefs.json"), "{\"score\": 3}");
  EXPECT_EQ(TempFiles(dir / "prefs.json"), std::vector<fs::path>{});

  // A fresh run on the folder saves again.
  PreferenceStore::SetDataDirectory(dir.path());
  // The same reference serves the store after it is pointed at the folder again, now without a
  // reason not to save.
  prefs.SetInt("score", 9);
  EXPECT_TRUE(prefs.Save());
  // Takes the global store off the temporary folder before that is deleted.
  PreferenceStore::SetDataDirectory({});
}

TEST(DataFolderLock, OneHolderAtATime) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page's file system has no locks; each page keeps its own copy of the folder";
#endif
  TempDir dir;
  std::string error;
  // Held by pointer so that the lock can be given up in the middle of the test.
  auto first = std::make_unique<DataFolderLock>();
  ASSERT_TRUE(first->Take(dir.path(), error)) << error;
  DataFolderLock second;
  // Both holders live in one process here, so the refusal has to work between two locks and not
  // just between two processes.
  EXPECT_FALSE(second.Take(dir.path(), error));
  EXPECT_EQ(error, "another game is using it");
  EXPECT_FALSE(second.held());

  first.reset();  // the first game ends
  // A new object takes the lock, so success depends on the first one's release and not on anything
  // the refused one kept.
  DataFolderLock third;
  EXPECT_TRUE(third.Take(dir.path(), error)) << error;

  // A link in the lock file's place is not followed.
  TempDir other;
  WriteBytes(other / "target", "kept");
  fs::create_directories(other / "linked-folder");
  fs::create_symlink(other / "target", other / "linked-folder" / DataFolderLock::kFileName);
  DataFolderLock viaLink;
  // The lock file's place holds a link to an existing file. Following it would lock, and perhaps
  // change, something outside the folder.
  EXPECT_FALSE(viaLink.Take(other / "linked-folder", error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(other / "target"), "kept");
}

TEST(PreferenceStore, FailedSaveKeepsTheValuesAndSaysWhy) {
  TempDir dir;
  // A file where the data folder should be: nothing can be written under it.
  WriteBytes(dir / "blocked", "not a folder");
  PreferenceStore store(dir / "blocked" / "prefs.json");
  store.SetInt("score", 77);
  // Starts once the store is built, so the single line counted is the save's.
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
  EXPECT_FALSE(memoryOnly.SaveIfChanged());
  // Both calls fail, for lack of a file, and share one log line.
  EXPECT_EQ(log2.lines().size(), 1u);
  EXPECT_EQ(memoryOnly.GetInt("x"), 1);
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
  // The global store keeps its address when the folder changes, so references taken earlier stay
  // usable and see the reloaded values.
  EXPECT_EQ(&PlayerPrefs(), &prefs);
  EXPECT_EQ(prefs.GetString("name"), "テスト");

  // An empty path leaves the store without a file and without the values of the former folder.
  PreferenceStore::SetDataDirectory({});
  EXPECT_FALSE(PlayerPrefs().HasKey("name"));
  EXPECT_TRUE(PlayerPrefs().file().empty());
}

}  // namespace
}  // namespace halvion
