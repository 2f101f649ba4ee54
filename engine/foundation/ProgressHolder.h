#pragma once

#include <string>

namespace sylvo {

class ProgressReporter;

// Holds the reporter that a long task tells how far it is, and forwards to
// it. An empty holder reports nothing and never answers cancelled. The
// reporter is not owned.
class ProgressHolder {
public:
    constexpr ProgressHolder() = default;
    constexpr explicit ProgressHolder(ProgressReporter* reporter) : reporter_(reporter) {}

    void setReporter(ProgressReporter* reporter) { reporter_ = reporter; }
    ProgressReporter* reporter() const { return reporter_; }

    void start(const std::string& text);
    void set(double fraction);
    void clear();
    bool cancelled();

private:
    ProgressReporter* reporter_ = nullptr;
};

// The engine's one process-wide holder: setProgressSink fills it and the
// progress functions of Log.h forward to it.
ProgressHolder* globalProgressHolder();

}  // namespace sylvo
