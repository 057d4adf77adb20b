#pragma once
// SIGTERM and SIGINT end the run as closing the window does: the handler only notes the
// signal, and the frame loop sees it, ends after its frame and saves. The handler is
// removed when it runs, so a second signal ends the process at once.
namespace halvion {

void InstallExitSignalHandlers();
// The signal that asked the run to end, or 0.
int ExitSignalReceived();
// "SIGTERM", "SIGINT", or the number.
const char* ExitSignalName(int signal);

}  // namespace halvion
