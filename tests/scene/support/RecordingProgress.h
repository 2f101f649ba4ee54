#pragma once

#include <string>
#include <vector>

#include "foundation/Log.h"

namespace sylvo::test {

// Installs itself as the engine's progress reporter for its lifetime and
// keeps one line per call. Its cancellation test answers true from the
// `cancelAfter`-th call on (never when negative).
class RecordingProgress : public ProgressReporter {
public:
    explicit RecordingProgress(int cancelAfter = -1) : cancelAfter_(cancelAfter) { setProgressSink(this); }
    ~RecordingProgress() override { setProgressSink(nullptr); }
    RecordingProgress(const RecordingProgress&) = delete;
    RecordingProgress& operator=(const RecordingProgress&) = delete;

    void start(const std::string& text) override { events.push_back("start " + text); }
    void clear() override { events.push_back("clear"); }
    void spin() override { events.push_back("spin"); }
    void setProgress(double fraction) override { events.push_back("set " + std::to_string(fraction)); }
    bool isCancelled() override {
        ++cancelQuestions;
        return cancelAfter_ >= 0 && cancelQuestions >= cancelAfter_;
    }

    std::vector<std::string> events;
    int cancelQuestions = 0;

private:
    int cancelAfter_;
};

}  // namespace sylvo::test
