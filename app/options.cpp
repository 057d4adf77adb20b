/*
 * Turns the command line into an Options value, or into one error text for the caller to print
 * with the usage. ParseOptions walks the arguments once from left to right; an option that takes a
 * value also consumes the argument after it, and the number and size helpers refuse text they
 * cannot use in full. The first bad argument ends the walk, so the options read up to then are
 * only partly filled and the caller must look at the error first. Rules that tie two options
 * together are checked after the walk, which lets them come in either order.
 */
#include "app/options.h"

#include <charconv>

#include "platform/quote.h"

namespace halvion {
namespace {
// Accepts plain decimal digits only: a sign, a leading space or a number too large for 64 bits
// fails. `out` counts only when the result is true, since `12x` stores 12 before the end check
// refuses it.
bool ParseNumber(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
// Splits at the first `x`: `960x544` gives 960 and 544, while `960x544x2` fails because `544x2` is
// no number. `w` and `h` are written only on success, so a refused size leaves them as they were.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  uint64_t a, b;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), a) || !ParseNumber(text.substr(x + 1), b))
    return false;
  // Both limits are themselves allowed. The test runs on the 64-bit values, before the casts, so a
  // huge number cannot wrap into the range.
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

// The defaults quoted here are plain text; the frame size, for one, is set in Options and must be
// changed in both places.
std::string UsageText() {
  return R"(usage: halvion [options]
  --help              show this text
  --headless          no window and no sound device; fixed 1/30 s frames, run as fast as possible
  --fullscreen        start in full screen
  --draw-every-frame  headless: draw every frame (by default only frames whose picture is used)
  --size WxH          frame size in pixels (default 960x544)
  --data-dir DIR      keep the save and the log in DIR instead of the user's data folder
  --lang ja|en        texts in Japanese or English instead of the system language
  --seed N            seed of the game's random source (default 1 headless, else the clock)
  --frames N          stop after N frames
  --scene NAME        start in scene NAME instead of the title
  --script FILE       play the input script FILE
  --dump FILE         write the game's state as JSON to FILE at exit
  --screenshot FILE   write the last frame as a PNG to FILE at exit
  --now "MM/dd/yyyy HH:mm:ss"  use this as the local time at start (repeatable runs)
  --content DIR       read the game's content from DIR
  --check-content     read, build and decode every content file, list every problem and
                      exit (0: sound, 3: broken)
  --autoplay          the player's side plays under the AI (headless: ends on the result screen)
  --stage N           with --autoplay: start stage N (1 or more) from the stage select
  --aircraft N        with --autoplay: fly aircraft N (0 or more), with a machine in stock
  --record FILE       write the run's input to FILE as an input script (replay with --script)
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so `--dump --headless` writes to a file
    // called `--headless`. Advancing `i` keeps the loop from reading the value as an option; `a`
    // stays bound to the option itself, so later messages still name it.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // The walk goes on after this, so a bad argument further along still sets an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--check-content") {
      o.checkContent = true;
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--lang") {
      if (!value(v)) return r;
      if (v != "ja" && v != "en") {
        r.error = "--lang takes ja or en, not " + QuoteInput(v);
        return r;
      }
      o.language = v;
    } else if (a == "--seed" || a == "--frames") {
      if (!value(v)) return r;
      uint64_t n;
      // Both targets are optionals, so `--seed 0` is a given seed and not the same as leaving the
      // option out.
      if (!ParseNumber(v, n)) {
        r.error = a + " takes a whole number, not " + QuoteInput(v);
        return r;
      }
      (a == "--seed" ? o.seed : o.frames) = n;
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!ParseSize(v, o.width, o.height)) {
        r.error = "--size takes WIDTHxHEIGHT between 64 and 8192, not " + QuoteInput(v);
        return r;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--dump") {
      if (!value(o.dump)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--now") {
      if (!value(o.now)) return r;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return r;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--stage") {
      if (!value(v)) return r;
      uint64_t n;
      if (!ParseNumber(v, n) || n < 1 || n > 99) {
        r.error = "--stage takes a stage number from 1 to 99, not \"" + v + "\"";
        return r;
      }
      o.stage = static_cast<int>(n);
    } else if (a == "--aircraft") {
      if (!value(v)) return r;
      uint64_t n;
      // Zero is a valid aircraft and `n` is unsigned, so only the top needs a test. StartAutoplay
      // uses the number as an index into the saved record's unlock list.
      if (!ParseNumber(v, n) || n > 49) {
        r.error = "--aircraft takes an aircraft number from 0 to 49, not " + QuoteInput(v);
        return r;
      }
      o.aircraft = static_cast<int>(n);
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else {
      r.error = "unknown option " + QuoteInput(a);
      return r;
    }
  }
  // Only self-play chooses its stage; a scripted run presses its own way to one.
  if (o.stage && !o.autoplay) r.error = "--stage needs --autoplay";
  // Tests whether the option was given, not its value, so `--aircraft 0` without self-play is
  // refused too. When both rules fail, this message replaces the one about the stage.
  if (o.aircraft && !o.autoplay) r.error = "--aircraft needs --autoplay";
  return r;
}

}  // namespace halvion
