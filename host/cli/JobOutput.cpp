/*
 * Output helpers for the jobs: messages go to standard error, files are written whole, and
 * durations come from the steady clock.
 */
#include "JobOutput.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "Host.h"
#include "ObjWriter.h"
#include "PluginSession.h"

namespace host {

void consoleToStandardError(Host& host) {
    host.recorder.onConsole = [](const std::string& line) { std::cerr << line << std::endl; };
    host.recorder.onDebug = [](const std::string& line) { std::cerr << line << std::endl; };
}

bool startPlugin(PluginSession& session, const std::string& path) {
    std::string error;
    if (session.start(path, error)) return true;
    std::cerr << "sylvo: " << error << "\n";
    return false;
}

std::string countsText(const ObjCounts& counts) {
    return std::to_string(counts.objects) + " objects, " + std::to_string(counts.points) + " points, " +
           std::to_string(counts.polygons) + " polygons";
}

bool writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a write error may show only here; the stream's
    // state is therefore read afterwards.
    file.close();
    return static_cast<bool>(file);
}

long long steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Adding half a millisecond before dividing rounds to the nearest: 1499999 ns give 1, 1500000 ns
// give 2.
long long millisecondsSince(long long startNs) { return (steadyNowNs() - startNs + 500000) / 1000000; }

}  // namespace host
