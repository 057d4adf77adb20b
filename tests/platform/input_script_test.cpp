// Input scripts: parsing, and a scripted run feeding the Input system frame by frame.
#include "platform/input/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

TEST(InputScriptParse, BadLinesNameTheLineAndTheFault) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each text is only a part of the expected message. The number cases pin that a whole plain
  // decimal word is needed: C's strtod would take "+5", "0x10", "nan" and "inf", and would read
  // "5e" as 5 with a rest.
  const Case cases[] = {
      {"key down space", "starts with \"frame N\" or \"at SECONDS\""},
      {"frame ten key down space", "the frame must be a whole number, not \"ten\""},
      {"frame -3 key down space", "the frame must be a whole number"},
      {"at soon pointer down 1 2", "the time must be a number"},
      {"at -1 quit", "the time must not be negative"},
      {"frame 10", "expected an event or a command"},
      {"frame 10 jump", "unknown event \"jump\""},
      {"frame 10 key press space", "expected \"down\" or \"up\""},
      {"frame 10 key down", "expected a key name"},
      {"frame 10 key down spacebar", "unknown key \"spacebar\""},
      {"frame 10 pointer down 480", "expected a y pixel"},
      {"frame 10 pointer down 480 y", "the y pixel must be a number"},
      {"frame 10 pointer down +5 2", "the x pixel must be a number, not \"+5\""},
      {"frame 10 pointer down 0x10 2", "the x pixel must be a number"},
      {"frame 10 pointer down 5e 2", "the x pixel must be a number"},
      {"at nan quit", "the time must be a number"},
      {"at inf quit", "the time must be a number"},
      {"frame 10 pointer drag 1 2", "expected \"down\" or \"up\""},
      {"frame 10 pointer down 1 2 3", "unexpected \"3\" at the end"},
      {"frame 10 touch one down 1 2", "the finger must be a whole number"},
      {"frame 10 touch 1 lift 1 2", "expected \"down\", \"move\", \"up\" or \"cancel\""},
      {"frame 10 pad button down 20", "the pad button must be 0..19"},
      {"frame 10 pad axis leftz 0.5", "unknown pad axis \"leftz\""},
      {"frame 10 pad axis leftx 1.5", "between -1 and 1"},
      {"frame 10 pad wiggle", "expected \"button\", \"axis\", \"connect\" or \"disconnect\""},
      {"frame 10 mouse down 9 1 2", "the mouse button must be 0..6"},
      {"frame 10 dump", "expected a file name"},
      {"frame 10 quit now", "unexpected \"now\""},
      {"frame 10 save now", "unexpected \"now\""},
  };
  for (const Case& c : cases) {
    // The bad line sits third, after a comment and a good line.
    std::string text = std::string("# a script\nframe 1 key down a\n") + c.line + "\n";
    auto parsed = InputScript::Parse(text, "run.txt");
    // One bad line withholds the whole script, the good line before it included, so a run never
    // starts on half a script.
    EXPECT_EQ(parsed.script, nullptr) << c.line;
    ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
    // Comment lines count towards the number, so it matches what an editor shows.
    EXPECT_NE(parsed.errors[0].find("run.txt line 3: "), std::string::npos) << parsed.errors[0];
    EXPECT_NE(parsed.errors[0].find(c.says), std::string::npos) << parsed.errors[0];
  }
  // Every bad line is reported, not only the first.
  auto parsed = InputScript::Parse("frame x quit\nframe 2 quit\nframe 3 hop\n", "run.txt");
  ASSERT_EQ(parsed.errors.size(), 2u);
  EXPECT_NE(parsed.errors[1].find("line 3"), std::string::npos);
  // A file that cannot be read is reported through the same error list as a bad line.
  EXPECT_FALSE(InputScript::Load("/no/such/script.txt").errors.empty());
}

TEST(InputScriptParse, BadInputIsQuotedShortAndTheReportBounded) {
  // A key name of garbage: quoted with its control bytes escaped, cut after 200 bytes.
  std::string garbage = "\x1b[31m" + std::string(5000, 'k');
  auto parsed = InputScript::Parse("frame 1 key down " + garbage + "\n", "run.txt");
  ASSERT_EQ(parsed.errors.size(), 1u);
  const std::string& e = parsed.errors[0];
  // The doubled backslash stands for the four visible characters \x1b in the message; the next
  // check looks for the real escape byte.
  EXPECT_NE(e.find("unknown key \"\\x1b[31m"), std::string::npos) << e;
  EXPECT_EQ(e.find('\x1b'), std::string::npos) << "no raw control byte reaches the terminal";
  // Leaves room for the 200 quoted bytes, the file name, the line number and the wording, but not
  // for the 5000-byte name.
  EXPECT_LT(e.size(), 300u);

  // A file of nothing but broken lines reports the first ones and a count of the rest.
  std::string text;
  for (int i = 0; i < 80; ++i) text += "frame x quit\n";
  parsed = InputScript::Parse(text, "run.txt");
  // The extra entry is the closing count. 80 broken lines with 30 left over means 50 are listed,
  // so a change of kMaxReportedErrors also changes the text expected below.
  ASSERT_EQ(parsed.errors.size(), InputScript::kMaxReportedErrors + 1);
  EXPECT_NE(parsed.errors[0].find("run.txt line 1: "), std::string::npos);
  EXPECT_EQ(parsed.errors.back(), "run.txt: 30 more broken lines");
}

TEST(InputScriptLoad, OnlyRegularFilesOfABoundedSizeAreRead) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::ofstream(dir / "big.txt") << "frame 1 quit\n";
  // Only the size grows, by one byte past the limit, with next to nothing written to disk. The
  // table below spells both numbers out, so it has to follow any change of kMaxScriptBytes.
  std::filesystem::resize_file(dir / "big.txt", InputScript::kMaxScriptBytes + 1);  // sparse
  std::ofstream(dir / "good.txt") << "frame 1 quit\n";
  struct Case {
    std::string file;
    std::string says;  // empty: it loads
  };
  const Case cases[] = {
      {"folder", "folder: cannot be read (a folder, not a regular file)"},
      {"fifo",
       "fifo: cannot be read (a FIFO (named pipe), not a regular file)"},  // would block for ever if opened
      {"big.txt", "big.txt: cannot be read (16777217 bytes, above the limit of 16777216 bytes)"},
      {"missing.txt", "missing.txt: cannot be read"},
      {"good.txt", ""},
  };
  for (const Case& c : cases) {
#ifdef __EMSCRIPTEN__
    if (c.file == "fifo") continue;  // the page's file system makes no FIFOs (mkfifo gives a plain file)
#endif
    auto parsed = InputScript::Load(dir / c.file);
    if (c.says.empty()) {
      EXPECT_TRUE(parsed.script) << c.file;
      continue;
    }
    EXPECT_EQ(parsed.script, nullptr) << c.file;
    ASSERT_EQ(parsed.errors.size(), 1u) << c.file;
    EXPECT_NE(parsed.errors[0].find(c.says), std::string::npos) << parsed.errors[0];
  }
}

TEST(InputScriptParse, CommentsBlankLinesAndLongNames) {
  // Covers what the parser must forgive: a comment after an event, several spaces inside a key
  // name, which fold into one, and a Windows line end. File names, pad names and typed text run to
  // the end of the line and keep their spaces.
  auto parsed = InputScript::Parse(
      "\n   # only a comment\n"
      "frame 2 key down left   shift   # a key name with a space\r\n"
      "at 0.5 screenshot out/my shot.png\n"
      "frame 3 pad connect XBOX 360 For Windows\n"
      "frame 4 text hello there\n",
      "run.txt");
  ASSERT_TRUE(parsed.script) << (parsed.errors.empty() ? "" : parsed.errors[0]);
  const auto& lines = parsed.script->lines();
  ASSERT_EQ(lines.size(), 4u);
  // Numbers are those of the source: the blank line is 1 and the comment 2, so the first kept line
  // is 3.
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].events.at(0).key, KeyCode::LeftShift);
  EXPECT_TRUE(lines[1].atTime);
  EXPECT_EQ(lines[1].argument, "out/my shot.png");
  EXPECT_EQ(lines[2].events.at(0).text, "XBOX 360 For Windows");
  EXPECT_EQ(lines[3].events.at(0).text, "hello there");
}

TEST(InputScriptParse, TheDocumentedExampleParses) {
  auto parsed = InputScript::Load(Fixture("scripts/example.txt"));
  // The streamed text is evaluated only when the assertion fails, so at(0) is not reached on the
  // empty list of a good parse.
  ASSERT_TRUE(parsed.script) << parsed.errors.at(0);
  // Tied to the fixture: adding or removing an event line in example.txt changes this count.
  EXPECT_EQ(parsed.script->lines().size(), 18u);
  EXPECT_EQ(parsed.script->lines().back().command, "quit");
}

// A world whose input comes from a script; records what the game saw each frame.
class ScriptedRun : public ::testing::Test {
 protected:
  TestWorld w;
  std::vector<std::pair<std::string, std::string>> commands;

  void Play(const std::string& text) {
    auto parsed = InputScript::Parse(text, "test script");
    ASSERT_TRUE(parsed.script) << parsed.errors.at(0);
    // The handler has to be set before the script is moved into Input below, as parsed.script is
    // empty afterwards. It captures the fixture, which also owns the world that runs the script.
    parsed.script->SetCommandHandler(
        [this](const std::string& c, const std::string& a) { commands.emplace_back(c, a); });
    w->AddSystem<Input>(std::move(parsed.script));
  }
  // Runs to the frame, then reports what a component read in it.
  void RunTo(uint64_t frame) {
    while (w->time().frameCount < frame) w.Frames(1, 0.1f);
  }
};

TEST_F(ScriptedRun, KeyAndPointerEdgesArriveOnTheirFrames) {
  Play(
      "frame 3 key down space\n"
      "frame 5 key up space\n"
      "at 0.95 pointer down 480 272\n"  // the 10th frame of 0.1 s
      "frame 11 pointer move 500 200\n"
      "frame 12 pointer up 500 200\n");
  struct Seen {
    uint64_t frame;
    bool down, held, up;
    bool pointerDown, pointerHeld, pointerUp;
  };
  // An edge lasts one frame: the key is down and held in frame 3, only held in frame 4, and in
  // frame 5 up but no longer held. The pointer does the same over frames 10 to 12. Rows must stay
  // in rising frame order, because RunTo cannot go back and would leave a past row reading the
  // current frame.
  const Seen expected[] = {
      {2, false, false, false, false, false, false}, {3, true, true, false, false, false, false},
      {4, false, true, false, false, false, false},  {5, false, false, true, false, false, false},
      {9, false, false, false, false, false, false}, {10, false, false, false, true, true, false},
      {11, false, false, false, false, true, false}, {12, false, false, false, false, false, true},
  };
  for (const Seen& e : expected) {
    RunTo(e.frame);
    SCOPED_TRACE("frame " + std::to_string(e.frame));
    // The three calls name the same key in three ways, by text, by SDL key code and by KeyCode, so
    // they must agree.
    EXPECT_EQ(Input::GetKeyDown("space"), e.down);
    EXPECT_EQ(Input::GetKey(SDLK_SPACE), e.held);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.up);
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.pointerDown);
    EXPECT_EQ(Input::GetMouseButton(0), e.pointerHeld);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.pointerUp);
    if (e.frame == 10) {
      EXPECT_EQ(Input::mousePositionTopLeft(), (Vector2{480, 272}));
      EXPECT_EQ(Input::touchCount(), 1) << "the pointer is touch 0";
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    }
    if (e.frame == 11) {
      // mousePosition counts y from the bottom of the 544-pixel frame, so the script's 200 from
      // the top becomes 344. The top-left variant checked in frame 10 keeps the script's y.
      EXPECT_EQ(Input::mousePosition(), (Vector3{500, 544 - 200, 0}));
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    }
  }
}

TEST_F(ScriptedRun, PadsTouchesAndAxes) {
  Play(
      "frame 2 pad connect XBOX 360 For Windows\n"
      "frame 2 pad button down 6\n"
      "frame 2 pad axis leftx -1\n"
      "frame 3 touch 4 down 100 100\n"
      "frame 3 touch 5 down 800 100\n"
      "frame 4 touch 5 up 800 100\n"
      "frame 5 pad disconnect\n"
      "frame 5 key down d\n");
  // The three lines of frame 2 play together, so the pad's name, button and axis must all be
  // readable in that same frame.
  RunTo(2);
  EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"XBOX 360 For Windows"}));
  EXPECT_TRUE(Input::GetKeyDown("joystick button 6"));
  EXPECT_TRUE(Input::GetJoystickButton(6));
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
  RunTo(3);
  ASSERT_EQ(Input::touchCount(), 2);
  // The script's finger numbers 4 and 5 are not passed on: the second finger down is reported as
  // 1. Its y is turned round as well, 544 - 100 = 444.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{800, 444}));
  RunTo(4);
  // A lifted finger stays in the list for the frame in which it ends, so the game can see the
  // phase.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  RunTo(5);
  // The script never releases button 6; disconnecting the pad has to. The pad's place in the name
  // list stays, as an empty string.
  EXPECT_FALSE(Input::GetJoystickButton(6));
  EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{""}));
  // The smoothed axis climbs by sensitivity × time, 3 × 0.1 = 0.3, while the raw one jumps
  // straight to 1. Both also need the stick's earlier -1 to be gone with the pad.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5) << "0.1 s of d at sensitivity 3";
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
}

TEST_F(ScriptedRun, CommandsRunAtTheEndOfTheirFrame) {
  struct Probe : Component {
    std::vector<std::pair<std::string, std::string>>* commands;
    // A number the list cannot reach here, so if Update never runs in frame 4 the check for 0
    // fails instead of passing by accident.
    size_t seenInUpdate = 99;
    void Update() override {
      if (Time::frameCount() == 4) seenInUpdate = commands->size();
    }
  };
  Play("frame 4 dump out/state.json\nframe 4 screenshot out/shot.png\nframe 6 quit\n");
  auto* probe = w->CreateGameObject("probe")->AddComponent<Probe>();
  // Has to be set before frame 4 runs, when Update reads through the pointer.
  probe->commands = &commands;
  RunTo(4);
  EXPECT_EQ(probe->seenInUpdate, 0u) << "not before the frame has run";
  EXPECT_EQ(commands, (std::vector<std::pair<std::string, std::string>>{{"dump", "out/state.json"},
                                                                        {"screenshot", "out/shot.png"}}));
  RunTo(6);
  EXPECT_EQ(commands.back().first, "quit");
  EXPECT_FALSE(w->quitRequested()) << "the handler decides what quit does";
}

TEST_F(ScriptedRun, LinesPlayOnceInTimeOrderAndSameFrameLinesInFileOrder) {
  // Frames of 0.1 s: "at 0.25" falls in frame 3, "at 0.35" in frame 4.
  Play(
      "frame 4 dump d\n"
      "at 0.25 dump b\n"
      "frame 3 dump a\n"
      "at 0.35 dump c\n"
      "at 0 dump zero\n"
      "frame 4 dump e\n"
      "frame 2 dump two\n");
  // Gives the arguments in the order the commands ran, so one list shows both order and repeats.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& [command, argument] : commands) out.push_back(argument);
    return out;
  };
  RunTo(2);
  // "at 0" stands fifth in the script, yet it plays first because its time comes first.
  EXPECT_EQ(names(), (std::vector<std::string>{"zero", "two"}));
  RunTo(3);
  // Both fall in frame 3, where b stands before a in the script. Being given by time or by frame
  // makes no difference within a frame.
  EXPECT_EQ(names(), (std::vector<std::string>{"zero", "two", "b", "a"}));
  // Runs well past the last line, so a line that played a second time would show up as an extra
  // entry.
  RunTo(8);
  EXPECT_EQ(names(), (std::vector<std::string>{"zero", "two", "b", "a", "d", "c", "e"}));
}

TEST(ScriptedRunWithoutHandler, QuitEndsTheRunAndOtherCommandsAreLogged) {
  TestWorld w;
  TempDir dir;
  { std::ofstream(dir / "run.txt") << "frame 2 dump out.json\nframe 3 quit\n"; }
  std::string error;
  // The null handler leaves the commands to the built-in behaviour checked below.
  ASSERT_TRUE(InputScript::Install(*w, dir / "run.txt", nullptr, error)) << error;
  Log::Capture log;
  // Frame 2 holds the dump. Without a handler it leaves a log message and the run goes on; only
  // the quit in frame 3 ends it.
  w.Frames(2);
  EXPECT_TRUE(log.Contains("no handler for \"dump\""));
  EXPECT_FALSE(w->quitRequested());
  w.Frames(1);
  EXPECT_TRUE(w->quitRequested());

  std::ofstream(dir / "bad.txt") << "frame 1 key down nokey\n";
  // A script with a bad line is refused at installation, and the caller gets the parser's message
  // with its line number.
  EXPECT_FALSE(InputScript::Install(*w, dir / "bad.txt", nullptr, error));
  EXPECT_NE(error.find("bad.txt line 1: unknown key \"nokey\""), std::string::npos) << error;
}

}  // namespace
}  // namespace halvion::testing
