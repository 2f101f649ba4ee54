#pragma once

#include <string>

#include "foundation/Log.h"

// The engine's messages on the host console: one line each, the first four
// levels behind "Sylvo Error: ", "Sylvo Warning: ", "Sylvo Info: " and
// "Sylvo Debug: ", plain messages as they are.
class C4dLogger : public sylvo::Logger {
public:
    ~C4dLogger() override = default;
    void error(const std::string& text) override;
    void warning(const std::string& text) override;
    void info(const std::string& text) override;
    void debug(const std::string& text) override;
    void message(const std::string& text) override;
};
