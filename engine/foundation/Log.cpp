#include "foundation/Log.h"

namespace sylvo {

namespace {
// Written once at plug-in start, read afterwards.
Logger* logSink = nullptr;
ProgressReporter* progressSink = nullptr;
}  // namespace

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

void setProgressSink(ProgressReporter* sink) { progressSink = sink; }

void progressStart(const std::string& text) {
    if (progressSink) progressSink->start(text);
}

void progressClear() {
    if (progressSink) progressSink->clear();
}

void progressSet(double fraction) {
    if (progressSink) progressSink->setProgress(fraction);
}

bool progressCancelled() { return progressSink ? progressSink->isCancelled() : false; }

}  // namespace sylvo
