#pragma once

#include <string>

namespace sylvo {

// Where the engine's messages go. The host layer installs one at start.
class Logger {
public:
    virtual ~Logger() = default;
    virtual void error(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    virtual void info(const std::string& text) = 0;
    virtual void debug(const std::string& text) = 0;
    virtual void message(const std::string& text) = 0;
};

// Where long tasks report how far they are.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    virtual void start(const std::string& text) = 0;
    virtual void clear() = 0;
    virtual void spin() = 0;
    virtual void setProgress(double fraction) = 0;
    virtual bool isCancelled() = 0;
};

// The sinks are not owned; null uninstalls. Every forwarder does nothing
// while no sink is installed.
void setLogSink(Logger* sink);
void logError(const std::string& text);
void logWarning(const std::string& text);
void logDebug(const std::string& text);
void logMessage(const std::string& text);
// Whether a logger is installed, so that callers can skip building texts
// nobody will read.
bool logSinkInstalled();

void setProgressSink(ProgressReporter* sink);
void progressStart(const std::string& text);
void progressClear();
void progressSet(double fraction);
bool progressCancelled();

}  // namespace sylvo
