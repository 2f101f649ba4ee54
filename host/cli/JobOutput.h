#pragma once

#include <string>

namespace host {

class Host;

// Sends the plug-in's console and debug lines to standard error, as the
// jobs do (their standard output is the summary line).
void consoleToStandardError(Host& host);

// Writes text as the file's whole content; false when it cannot be written.
bool writeWholeFile(const std::string& path, const std::string& text);

// Milliseconds since `start`, rounded, of the steady clock.
long long millisecondsSince(long long startNs);
long long steadyNowNs();

}  // namespace host
