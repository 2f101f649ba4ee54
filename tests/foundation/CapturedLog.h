#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Log.h"

namespace sylvo::test {

// Installs itself as the engine's logger for its lifetime and keeps every
// line, prefixed by its level ("E:", "W:", "I:", "D:", "M:").
class CapturedLog : public Logger {
public:
    CapturedLog() { setLogSink(this); }
    ~CapturedLog() override { setLogSink(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    void error(const std::string& t) override { lines.push_back("E:" + t); }
    void warning(const std::string& t) override { lines.push_back("W:" + t); }
    void info(const std::string& t) override { lines.push_back("I:" + t); }
    void debug(const std::string& t) override { lines.push_back("D:" + t); }
    void message(const std::string& t) override { lines.push_back("M:" + t); }

    std::vector<std::string> lines;
};

// Redirects std::cerr into a string for its lifetime.
class CapturedStderr {
public:
    CapturedStderr() : previous_(std::cerr.rdbuf(buffer_.rdbuf())) {}
    ~CapturedStderr() { std::cerr.rdbuf(previous_); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::string text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* previous_;
};

}  // namespace sylvo::test
