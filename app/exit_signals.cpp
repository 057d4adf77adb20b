#include "app/exit_signals.h"

#include <csignal>
#if !defined(_WIN32)
#include <signal.h>
#endif

namespace halvion {
namespace {
// Written only by the handler, read by the frame loop.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void NoteExitSignal(int signal) { g_signal = signal; }
}  // namespace

void InstallExitSignalHandlers() {
#if defined(_WIN32)
  // Windows puts the default handler back when one runs.
  std::signal(SIGINT, NoteExitSignal);
  std::signal(SIGTERM, NoteExitSignal);
#else
  struct sigaction action {};
  action.sa_handler = NoteExitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
#endif
}

int ExitSignalReceived() { return g_signal; }

const char* ExitSignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "a signal";
  }
}

}  // namespace halvion
