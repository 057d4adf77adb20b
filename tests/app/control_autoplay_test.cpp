// Self-play and replays through the game binary: --autoplay plays each stage to a clear or a
// defeat that the record agrees with, and --record writes a script that replays a run to the
// same dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/input_record.h"
#include "platform/input/input_script.h"
#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

class AutoplayStage : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayStage, PlaysToAClearOrADefeatTheRecordAgreesWith) {
  const int stage = GetParam();
  TempDir dir;
  RunResult r = RunGame("--headless --autoplay --size 192x108 --stage " + std::to_string(stage) +
                        " --frames 40000 --data-dir " + dir.path().string() + " --dump " +
                        (dir / "dump.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json dump = ReadJson(dir / "dump.json");
  const nlohmann::json& run = dump["autoplay"];
  const nlohmann::json& record = dump["record"];
  ASSERT_LT(dump["frame"].get<int>(), 40000) << "the battle did not end";
  EXPECT_EQ(run["stage"], stage);
  EXPECT_GT(run["battleFrames"].get<int>(), 0);
  std::string outcome = run["outcome"];
  if (outcome == "clear") {
    EXPECT_EQ(dump["scene"], "Clear");
    EXPECT_NE(record["clear"][stage], 0) << "a clear is kept in the record";
    EXPECT_GT(record["getGold"].get<int>(), 0);
    EXPECT_EQ(record["overCount"], 0);
  } else {
    ASSERT_EQ(outcome, "defeat");
    EXPECT_EQ(dump["scene"], "gameover");
    EXPECT_EQ(record["clear"][stage], 0);
    EXPECT_EQ(record["overCount"], 1) << "a defeat is counted in the record";
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, AutoplayStage, ::testing::Values(1, 2, 3));

// Self-play from the title plays the campaign on: after each result the first stage not yet
// cleared, in an aircraft it holds, developing between battles; the dump's list of battles and
// developments agrees with the record, and the same seed and frames give the same dump.
TEST(AutoplayCampaign, FromTheTitleReachesStage3WithTheRecordAgreeing) {
  TempDir dir;
  // Seed 2 clears stages 1 and 2, develops aircraft 1, clears stages 3 to 5 in it and is
  // fighting stage 6 by then.
  constexpr int kFrames = 30000;
  auto run = [&](const std::string& name) {
    RunResult r = RunGame(
        "--headless --autoplay --scene titol --size 192x108 --seed 2 --now \"01/01/2027 "
        "00:00:00\" --frames " +
        std::to_string(kFrames) + " --data-dir " + (dir / name).string() + " --dump " +
        (dir / (name + ".json")).string());
    EXPECT_EQ(r.status, 0) << r.output;
    return ReadJson(dir / (name + ".json"));
  };
  nlohmann::json dump = run("a");
  const nlohmann::json& battles = dump["autoplay"]["battles"];
  const nlohmann::json& developments = dump["autoplay"]["developments"];
  const nlohmann::json& record = dump["record"];
  ASSERT_GE(battles.size(), 2u) << dump["autoplay"].dump();
  ASSERT_TRUE(dump["battle"].is_object()) << "not in the battle scene at the end: " << dump["scene"];
  EXPECT_GE(dump["battle"]["stagenumber"].get<int>(), 3) << "stage 3 or a later one is being fought";
  EXPECT_EQ(dump["battle"]["ismenu"], false);

  // Each battle is the first stage not cleared before it, in an aircraft held by then.
  std::set<int> cleared;
  std::set<int> held = {0};
  int64_t gold = 10;   // a new record's gold
  int64_t cap = 2000;  // and its gold cap
  int64_t accrued = 0;
  // Productivity bought in the laboratory: 10 gold for the first level, doubling each level.
  const int64_t productivityCost = 10 * ((int64_t{1} << record["kasan"].get<int>()) - 1);
  size_t d = 0;  // developments made so far
  // The laboratory, the first screen after a result, holds the gold to the cap before
  // anything is spent.
  auto toCap = [&] { gold = std::min(gold, cap); };
  auto developUpTo = [&](int results) {
    for (; d < developments.size() && developments[d]["afterBattle"].get<int>() <= results; ++d) {
      gold -= developments[d]["price"].get<int64_t>();
      held.insert(developments[d]["aircraft"].get<int>());
    }
  };
  for (size_t i = 0; i < battles.size(); ++i) {
    const nlohmann::json& b = battles[i];
    SCOPED_TRACE("battle " + std::to_string(i) + ": " + b.dump());
    toCap();
    developUpTo(static_cast<int>(i));
    int next = 1;
    while (cleared.count(next)) ++next;
    EXPECT_EQ(b["stage"], next);
    EXPECT_TRUE(held.count(b["aircraft"].get<int>())) << "flown without being developed";
    EXPECT_GT(b["turns"].get<int>(), 0);
    EXPECT_GT(b["gameSeconds"].get<double>(), 0);
    const bool clear = b["outcome"] == "clear";
    if (clear) cleared.insert(b["stage"].get<int>());
    EXPECT_EQ(b["reward"].get<int>() > 0, clear) << "a clear, and only a clear, pays";
    // The gold as the battle began: the last known held to the cap, less the developments since,
    // plus what the laboratory paid out in between (never less than nothing), less what
    // productivity cost if it was bought in between.
    int64_t paidOut = b["startGold"].get<int64_t>() - gold;
    EXPECT_GE(paidOut, -productivityCost);
    accrued += paidOut;
    // In the battle the gold only falls by the crates broken, 10 each (never below nothing),
    // and the clear adds its reward.
    const int64_t kept = b["gold"].get<int64_t>() - b["reward"].get<int64_t>();
    const int64_t lost = b["startGold"].get<int64_t>() - kept;
    EXPECT_GE(lost, 0);
    EXPECT_TRUE(lost % 10 == 0 || kept == 0) << "lost " << lost << " in the battle";
    gold = b["gold"].get<int64_t>();
    cap = b["maxScore"].get<int64_t>();
  }
  toCap();
  developUpTo(static_cast<int>(battles.size()));
  EXPECT_FALSE(developments.empty()) << "the rewards were never spent";
  EXPECT_TRUE(std::any_of(battles.begin(), battles.end(), [](const nlohmann::json& b) {
    return b["aircraft"] != 0;
  })) << "an aircraft developed was never flown";
  EXPECT_GE(record["score"].get<int64_t>(), gold - productivityCost);
  accrued += record["score"].get<int64_t>() - gold;
  // The laboratory pays its productivity per second of the run at most.
  EXPECT_LE(accrued, record["kasan"].get<int64_t>() * (kFrames / 30 + 1));
  EXPECT_TRUE(cleared.count(1) && cleared.count(2)) << "stages 1 and 2 cleared on the way to stage 3";
  for (int s = 1; s < static_cast<int>(record["clear"].size()); ++s)
    EXPECT_EQ(record["clear"][s] != 0, cleared.count(s) == 1) << "stage " << s;
  for (int held_ : held)
    if (held_ != 0) EXPECT_GE(record["unlock"][held_].get<int>(), 0) << "aircraft " << held_;

  EXPECT_EQ(run("b"), dump) << "the same seed and frames gave another campaign";
}

TEST(Record, ARecordedRunReplaysToTheSameDump) {
  TempDir dir;
  // A new player's first battle: steer, fire, take a stance, touch the stick, end the turn.
  std::ofstream(dir / "play.txt") << "frame 120 key down up\n"
                                     "frame 150 key up up\n"
                                     "frame 151 key down z\n"
                                     "frame 160 key up z\n"
                                     "frame 170 touch 1 down 40 95\n"
                                     "frame 175 touch 1 move 44 80\n"
                                     "frame 200 touch 1 up 44 80\n"
                                     "frame 205 key down c\n"
                                     "frame 206 key up c\n"
                                     "frame 230 pad axis rightx 0.8\n"
                                     "frame 250 pad axis rightx 0\n"
                                     "frame 260 key down t\n"
                                     "frame 261 key up t\n"
                                     "frame 420 quit\n";
  const std::string common =
      " --headless --size 192x108 --scene main --seed 5 --now \"03/04/2026 05:06:07\" ";
  RunResult first =
      RunGame(common + "--script " + (dir / "play.txt").string() + " --record " + (dir / "rec.txt").string() +
              " --data-dir " + (dir / "a").string() + " --dump " + (dir / "a.json").string());
  ASSERT_EQ(first.status, 0) << first.output;
  RunResult replay = RunGame(common + "--script " + (dir / "rec.txt").string() + " --data-dir " +
                             (dir / "b").string() + " --dump " + (dir / "b.json").string());
  ASSERT_EQ(replay.status, 0) << replay.output;
  nlohmann::json a = ReadJson(dir / "a.json"), b = ReadJson(dir / "b.json");
  EXPECT_EQ(a["frame"], 420);
  EXPECT_EQ(a, b);
  // The run did something worth replaying.
  EXPECT_NE(a["battle"].dump().find("\"Trun\""), std::string::npos);
}

TEST(Record, EventLinesReadBackAsTheSameEvents) {
  using T = InputEvent::Type;
  InputSettings settings = InputSettings::Defaults();
  const std::vector<InputEvent> events = {
      {.type = T::KeyDown, .key = KeyCode::Z},
      {.type = T::KeyUp, .key = KeyCode::LeftShift},
      {.type = T::KeyDown, .key = KeyCode::JoystickButton3},
      {.type = T::MouseDown, .button = 1, .position = {12.5f, 40}},
      {.type = T::MouseMove, .position = {13, 41}},
      {.type = T::TouchDown, .finger = 2, .position = {100, 200}},
      {.type = T::TouchMove, .finger = 2, .position = {101.25f, 199}},
      {.type = T::TouchUp, .finger = 2, .position = {101.25f, 199}},
      {.type = T::PadButtonDown, .button = 14},
      {.type = T::PadAxisMoved, .axis = PadAxis::rightx, .value = -0.375f},
      {.type = T::PadAdded, .text = "XBOX 360 For Windows"},
      {.type = T::PadRemoved},
  };
  std::string text;
  for (const InputEvent& e : events) text += "frame 3 " + InputRecorder::EventLine(e, settings) + "\n";
  InputScript::Parsed parsed = InputScript::Parse(text, "recorded");
  ASSERT_TRUE(parsed.script) << (parsed.errors.empty() ? "" : parsed.errors[0]) << "\n" << text;
  ASSERT_EQ(parsed.script->lines().size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& got = parsed.script->lines()[i].events.at(0);
    const InputEvent& want = events[i];
    SCOPED_TRACE(text.substr(0, 0) + std::to_string(i));
    bool keyLike = want.type == T::KeyDown || want.type == T::KeyUp;
    if (keyLike && JoystickButtonNumber(want.key) >= 0) {
      // A pad button pressed as a key code is written as the pad button it is.
      EXPECT_EQ(got.type, T::PadButtonDown);
      EXPECT_EQ(got.button, JoystickButtonNumber(want.key));
      continue;
    }
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.button, want.button);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.axis, want.axis);
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.text, want.text);
    if (want.type == T::TouchDown || want.type == T::TouchMove || want.type == T::TouchUp)
      EXPECT_EQ(got.finger, want.finger);
  }
  // A real pad's control becomes the game's number of the settings.
  InputEvent control{.type = T::PadControlDown, .button = settings.padButtons.at(8).index};
  EXPECT_EQ(InputRecorder::EventLine(control, settings), "pad button down 8");
  EXPECT_EQ(InputRecorder::EventLine({.type = T::Quit}, settings), "");
}

}  // namespace
}  // namespace halvion::testing
