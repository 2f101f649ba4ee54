/*
 * Passes log texts to the installed Logger and drops them while there is none. Progress calls keep
 * no pointer here; they go to the object that globalProgressHolder returns.
 */
#include "foundation/Log.h"

#include "foundation/ProgressHolder.h"

namespace sylvo {

namespace {
// Written once at plug-in start, read afterwards.
Logger* logSink = nullptr;
}  // namespace

// Only the pointer is kept, so a sink has to be uninstalled with null before it is destroyed.
void setLogSink(Logger* sink) { logSink = sink; }

void logError(const std::string& text) {
    if (logSink) logSink->error(text);
}

void logWarning(const std::string& text) {
    if (logSink) logSink->warning(text);
}

void logDebug(const std::string& text) {
    if (logSink) logSink->debug(text);
}

void logMessage(const std::string& text) {
    if (logSink) logSink->message(text);
}

bool logSinkInstalled() { return logSink != nullptr; }

void setProgressSink(ProgressReporter* sink) { globalProgressHolder()->setReporter(sink); }

void progressStart(const std::string& text) { globalProgressHolder()->start(text); }

void progressClear() { globalProgressHolder()->clear(); }

void progressSet(double fraction) { globalProgressHolder()->set(fraction); }

bool progressCancelled() { return globalProgressHolder()->cancelled(); }

}  // namespace sylvo
