// What stands where the save should be is read only when it is a regular file of sensible
// size: the game starts at once on a fresh record, keeps the thing aside and never writes
// over it. Run through the game binary.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct Blocker {
  const char* label;
  std::function<void(const fs::path&)> make;
  std::function<bool(const fs::path&)> isKept;  // the thing moved aside is still what it was
};

void PrintTo(const Blocker& b, std::ostream* os) { *os << b.label; }

class SaveInTheWay : public ::testing::TestWithParam<Blocker> {};

TEST_P(SaveInTheWay, TheGameStartsFreshAndKeepsItAside) {
  TempDir dir;
  fs::path save = dir / "prefs.json";
  GetParam().make(save);
  GameProcess game({"--headless", "--frames", "5", "--data-dir", dir.path().string(), "--dump",
                    (dir / "end.json").string()},
                   dir / "output.txt");
  ASSERT_EQ(game.Wait(20s), 0) << ReadText(dir / "output.txt");

  nlohmann::json dump = nlohmann::json::parse(ReadText(dir / "end.json"));
  EXPECT_EQ(dump["record"]["score"], 10) << "a fresh record's gold";
  EXPECT_EQ(dump["save"]["setAside"], nlohmann::json::array({"prefs.json.damaged-1"}));
  EXPECT_TRUE(GetParam().isKept(dir / "prefs.json.damaged-1"));
  // The fresh record went to a new regular file in the save's place.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
  EXPECT_EQ(nlohmann::json::parse(ReadText(save))["unlock0"], 1);
}

constexpr std::uintmax_t kOversize = (4u << 20) + 1;

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveInTheWay,
    ::testing::Values(Blocker{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                              [](const fs::path& kept) { return fs::is_fifo(fs::symlink_status(kept)); }},
                      Blocker{"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                              [](const fs::path& kept) {
                                return fs::is_symlink(kept) && fs::read_symlink(kept) == "/dev/zero";
                              }},
                      Blocker{"Oversized",
                              [](const fs::path& p) {
                                std::ofstream(p, std::ios::binary)
                                    << "{\"cha\": \"" << std::string(kOversize, 'x') << "\"}";
                              },
                              [](const fs::path& kept) { return fs::file_size(kept) == kOversize + 11; }}),
    [](const ::testing::TestParamInfo<Blocker>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace halvion::testing

namespace halvion::testing {
namespace {

// A second game on a data folder another game holds says so, runs, and writes no record.
TEST(SaveFolderShared, TheSecondGameDoesNotWriteTheSave) {
  TempDir dir;
  ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + dir.path().string()).status, 0);
  std::string before = ReadText(dir / "prefs.json");
  ASSERT_NE(before, "");
  GameProcess first({"--headless", "--frames", "100000000", "--data-dir", dir.path().string()},
                    dir / "first.txt");
  // It holds the folder once its title has read the record.
  ASSERT_TRUE(WaitForText(dir / "first.txt", "record open")) << ReadText(dir / "first.txt");

  // The second reads the record as it is and writes none of it.
  RunResult second = RunGame("--headless --frames 30 --data-dir " + dir.path().string() + " --dump " +
                             (dir / "second.json").string());
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("another game is using it; this run does not save"), std::string::npos)
      << second.output;
  nlohmann::json dump = nlohmann::json::parse(ReadText(dir / "second.json"));
  EXPECT_NE(dump["save"]["savingOff"].get<std::string>().find("another game"), std::string::npos);
  EXPECT_EQ(ReadText(dir / "prefs.json"), before);

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << ReadText(dir / "first.txt");
  // Once the first has gone, a game on the folder saves again.
  RunResult third = RunGame("--headless --frames 5 --data-dir " + dir.path().string());
  EXPECT_EQ(third.status, 0) << third.output;
  EXPECT_EQ(third.output.find("does not save"), std::string::npos) << third.output;
}

}  // namespace
}  // namespace halvion::testing
