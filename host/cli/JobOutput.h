#pragma once

#include <string>

namespace host {

class Host;
class PluginSession;
struct ObjCounts;

// Sends the plug-in's console and debug lines to standard error, as the
// jobs do (their standard output is the summary line).
void consoleToStandardError(Host& host);

// Starts the session's plug-in at `path`; false, with the reason as one
// line on standard error, when it does not start.
bool startPlugin(PluginSession& session, const std::string& path);

// The summary line's "N objects, N points, N polygons".
std::string countsText(const ObjCounts& counts);

// Writes text as the file's whole content; false when it cannot be written.
bool writeWholeFile(const std::string& path, const std::string& text);

// Milliseconds since `start`, rounded, of the steady clock.
long long millisecondsSince(long long startNs);
long long steadyNowNs();

}  // namespace host
