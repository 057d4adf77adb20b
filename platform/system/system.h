#pragma once
// What the game asks of the operating system: language, links, clipboard, quitting,
// the frame rate. Headless runs open nothing and keep the clipboard in memory.
#include <string>
#include <string_view>

namespace halvion::System {

enum class Language { Japanese, English };

// The language of the texts: the override when set, else the system's first preferred
// language (Japanese when it is "ja", English otherwise).
Language language();
void SetLanguageOverride(std::string_view code);  // "ja", "en", or "" for the system's
bool IsJapanese();

// Headless: no window, no browser, clipboard in memory.
void SetHeadless(bool headless);
bool headless();

// Hands the link to the system browser; no result is awaited. Returns false when it could
// not be handed over (logged).
bool OpenURL(const std::string& url);
// The last link handed over (tests and headless runs read it).
const std::string& lastOpenedURL();

std::string GetClipboardText();
bool SetClipboardText(const std::string& text);

// Text typing on (a phone shows its keyboard, an IME places its window by the rectangle,
// frame pixels from the top-left) or off. Headless runs only keep the flag.
void SetTextInput(bool on, int x = 0, int y = 0, int w = 0, int h = 0);
bool textInput();

// Asks the running game to end after this frame.
void Quit();

// Frames per second the windowed loop aims at (30 by default, as the game was tuned).
void SetTargetFrameRate(int fps);
int targetFrameRate();

}  // namespace halvion::System
