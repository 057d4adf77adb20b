#include "app/game.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "app/background.h"
#include "app/content_check.h"
#include "app/dump.h"
#include "app/exit_signals.h"
#include "app/frame_pacer.h"
#include "app/input_record.h"
#include "app/run_modes.h"
#include "app/wiring.h"
#include "platform/clock.h"
#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/log.h"
#include "platform/prefs/data_folder_lock.h"
#include "platform/quote.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/share.h"
#include "platform/system/system.h"
#include "sharing/register_sharing.h"
#include "state/game_tables.h"

namespace halvion {
namespace fs = std::filesystem;

namespace {
// The headless clock: every frame lasts exactly this long.
constexpr float kHeadlessFrameTime = 1.0f / 30.0f;
// The local time a headless run starts at when no --now is given.
constexpr LocalDateTime kHeadlessCalendarStart{2026, 1, 1, 12, 0, 0};
// The title scene, where the game starts.
constexpr const char* kTitleScene = "titol";

// The data folder, or empty when the user's own cannot be found or made (SDL says why).
std::string DataDirectory(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  char* pref = SDL_GetPrefPath("halvion", "halvion");
  std::string dir = pref ? pref : "";
  SDL_free(pref);
  return dir;
}

void PrintProblems(const ContentReport& report) {
  for (const std::string& problem : report.problems)
    std::fprintf(stderr, "halvion: broken content: %s\n", problem.c_str());
}
}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
  background_.reset();
  world_.reset();
  resources_.reset();
  if (sdlStarted_) SDL_Quit();
}

int Game::Run() {
  if (options_.checkContent) return CheckContentOnly();
  if (!SetUp()) return status_;
  Loop();
  Finish();
  return status_;
}

fs::path Game::ContentFolder() const {
  return options_.contentDir.empty() ? Resources::DefaultRoot() : fs::path(options_.contentDir);
}

int Game::CheckContentOnly() {
  System::SetHeadless(true);
  Random::InitState(1);
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "halvion: SDL could not start: %s\n", SDL_GetError());
    return kExitFailure;
  }
  sdlStarted_ = true;
  RegisterAllComponents();
  // What building logs is part of the report, not printed twice.
  Log::SetEcho(false);
  ContentReport report = CheckAllContent(ContentFolder());
  Log::SetEcho(true);
  PrintProblems(report);
  std::printf(
      "content %s: %d settings files, %d tables, %d templates, %d scenes, %d pictures, %d sounds; %zu %s\n",
      ContentFolder().string().c_str(), report.settings, report.tables, report.templates, report.scenes,
      report.pictures, report.sounds, report.problems.size(),
      report.problems.size() == 1 ? "problem" : "problems");
  return report.ok() ? kExitOk : kExitBrokenContent;
}

bool Game::SetUp() {
  System::SetHeadless(options_.headless);
  if (!options_.language.empty()) System::SetLanguageOverride(options_.language);

  std::string dataDir = DataDirectory(options_);
  if (dataDir.empty()) {
    // Never a folder of its own choosing under wherever the game was started.
    std::fprintf(stderr,
                 "halvion: the user's data folder cannot be made (%s); give one with --data-dir DIR\n",
                 SDL_GetError());
    status_ = kExitFailure;
    return false;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "halvion: data folder %s cannot be made\n", dataDir.c_str());
    status_ = kExitFailure;
    return false;
  }
  Log::SetFile((fs::path(dataDir) / "halvion.log").string());
  System::SetDataFolder(dataDir);
  std::string savingOff;
  folderLock_ = std::make_unique<DataFolderLock>();
  if (std::string why; !folderLock_->Take(dataDir, why)) {
    // Runs on with the record as read, and writes none of it: two games writing one save lose
    // each other's progress.
    savingOff = "data folder " + QuoteInput(dataDir) + ": " + why;
    std::fprintf(stderr, "halvion: %s; this run does not save its progress\n", savingOff.c_str());
    Log::Warning(savingOff + "; this run does not save its progress");
  }

  // Headless runs keep their own calendar, so the same run gives the same dates.
  if (!options_.now.empty()) {
    DateParseResult start = Clock::Parse(options_.now);
    if (!start) {
      std::fprintf(stderr, "halvion: --now: %s\n", start.error.c_str());
      status_ = kExitBadOptions;
      return false;
    }
    clockStart_ = *start.value;
  } else if (options_.headless) {
    clockStart_ = kHeadlessCalendarStart;
  }
  if (clockStart_) Clock::SetNowOverride(clockStart_);

  uint64_t seed = options_.seed ? *options_.seed
                  : options_.headless
                      ? 1
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);

  // The game's own handlers end the run on SIGTERM and SIGINT (exit_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!options_.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER;
  if (SDL_Init(flags) != 0) {
    std::fprintf(stderr, "halvion: SDL could not start: %s\n", SDL_GetError());
    status_ = kExitFailure;
    return false;
  }
  sdlStarted_ = true;

  try {
    resources_ = std::make_shared<Resources>(ContentFolder());
    RegisterAllComponents();
    // Settings files and tables that do not read stop the start, every problem listed; a
    // broken picture or sound is found in play, logged once and skipped.
    ContentReport report = CheckStartContent(*resources_);
    if (!report.ok()) {
      PrintProblems(report);
      status_ = kExitBrokenContent;
      return false;
    }
    if (options_.stage || options_.aircraft) {
      // A stage beyond the table would be an empty battle that never ends.
      const GameTables& tables = KeptGameTables(*resources_, "tables");
      size_t stages = tables.stageData.size();
      if (options_.stage && static_cast<size_t>(*options_.stage) > stages) {
        std::fprintf(stderr, "halvion: --stage %d: the stages table holds stages 1 to %zu\n", *options_.stage,
                     stages);
        status_ = kExitBadOptions;
        return false;
      }
      size_t aircraft = tables.plBalls.size();
      if (options_.aircraft && static_cast<size_t>(*options_.aircraft) >= aircraft) {
        std::fprintf(stderr, "halvion: --aircraft %d: the aircraft table holds aircraft 0 to %zu\n",
                     *options_.aircraft, aircraft - 1);
        status_ = kExitBadOptions;
        return false;
      }
    }
    Links::Load(*resources_);
    LoadCodeSettings(*resources_);
    world_ = std::make_unique<World>(std::make_unique<ContentLoader>(resources_));
    world_->MakeCurrent();
    background_ = std::make_unique<BackgroundWatch>(*world_);
    GameServices services{options_, dataDir, savingOff};
    InstallSystems(*world_, services);
    // Self-play starts in the battle scene unless told otherwise.
    std::string scene = !options_.scene.empty() ? options_.scene : options_.autoplay ? "main" : kTitleScene;
    if (!world_->SceneExists(scene)) {
      std::fprintf(stderr, "halvion: no scene %s\n", QuoteInput(scene).c_str());
      status_ = kExitBadOptions;
      return false;
    }
    if (options_.autoplay) StartAutoplay(*world_, options_);
    world_->LoadSceneNow(scene);
    auto onCommand = [this](const std::string& c, const std::string& a) { HandleScriptCommand(c, a); };
    if (!options_.record.empty()) {
      if (!RecordInput(*world_, options_.record, options_.script, seed, onCommand)) {
        status_ = kExitBadOptions;
        return false;
      }
    } else if (!options_.script.empty() && !LoadScript(*world_, options_.script, onCommand)) {
      status_ = kExitBadOptions;
      return false;
    }
    if (Renderer* renderer = world_->GetSystem<Renderer>())
      renderer->SetPictureWanted([this](World& world) { return PictureWanted(world); });
  } catch (const ContentError& e) {
    std::fprintf(stderr, "halvion: broken content: %s\n", e.what());
    status_ = kExitBrokenContent;
    return false;
  }
  return true;
}

void Game::HandleScriptCommand(const std::string& command, const std::string& argument) {
  // A dump or screenshot that cannot be written fails the run, as it does at exit; the run goes on.
  if (command == "dump") {
    if (!Dump::WriteFile(*world_, argument)) status_ = kExitFailure;
  } else if (command == "screenshot") {
    if (!SaveScreenshot(*world_, argument)) status_ = kExitFailure;
  } else if (command == "save") {
    if (!SaveRecord(*world_)) status_ = kExitFailure;
  } else if (command == "quit") {
    world_->Quit();
  } else {
    Log::Warning("unknown script command " + QuoteInput(command));
  }
}

bool Game::PictureWanted(World& world) const {
  const Input* input = world.GetSystem<Input>();
  const auto* script = input ? dynamic_cast<const InputScript*>(input->source()) : nullptr;
  if (script && script->CommandDue("screenshot")) return true;
  // The picture at exit is the last frame's: the last one allowed, or one that ends the run.
  if (options_.screenshot.empty()) return false;
  return lastFrame_ || world.quitRequested() || (script && script->CommandDue("quit"));
}

void Game::Loop() {
  using SteadyClock = FramePacer::Clock;
  FramePacer pacer;
  for (;;) {
    float dt = kHeadlessFrameTime;
    if (!options_.headless) {
      // Real time, held to the target frame rate.
      const double frameLength = 1.0 / System::targetFrameRate();
      if (auto wait = pacer.WaitBefore(SteadyClock::now(), frameLength); wait > SteadyClock::duration::zero())
        SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
      dt = pacer.Start(SteadyClock::now(), frameLength);
    }
    if (!Step(dt)) break;
  }
}

// Every way out (the window closed, a quit event, the title's escape, a script's quit, a
// signal) ends the steps, so Finish() saves.
bool Game::Step(float dt) {
  if (world_->quitRequested() || ExitSignalReceived()) return false;
  if (options_.frames && frames_ >= *options_.frames) return false;
  lastFrame_ = options_.frames && frames_ + 1 >= *options_.frames;
  world_->Tick(dt);
  ++frames_;
  if (clockStart_)
    Clock::SetNowOverride(Clock::AddSeconds(*clockStart_, static_cast<int64_t>(world_->time().unscaledTime)));
  return !world_->quitRequested() && !ExitSignalReceived() &&
         !(options_.frames && frames_ >= *options_.frames);
}

void Game::Finish() {
  if (InputRecorder* recorder = InputRecorder::Find(*world_)) {
    if (std::string error; !recorder->Close(error)) {
      std::fprintf(stderr, "halvion: --record %s: %s\n", QuoteInput(options_.record).c_str(), error.c_str());
      Log::Error("--record " + options_.record + ": " + error);
      status_ = kExitFailure;
    }
  }
  if (!options_.screenshot.empty() && !SaveScreenshot(*world_, options_.screenshot)) status_ = kExitFailure;
  if (!options_.dump.empty() && !Dump::WriteFile(*world_, options_.dump)) status_ = kExitFailure;
  if (int signal = ExitSignalReceived()) Log::Info(std::string("ending on ") + ExitSignalName(signal));
  if (!SaveOnExit(*world_)) status_ = kExitFailure;
}

}  // namespace halvion
