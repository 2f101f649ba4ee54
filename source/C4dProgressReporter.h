#pragma once

#include <string>

#include "foundation/Log.h"

// The engine's long-task progress on the host status bar.
class C4dProgressReporter : public sylvo::ProgressReporter {
public:
    ~C4dProgressReporter() override = default;
    // Shows nothing: the status text belongs to the generators.
    void start(const std::string& text) override;
    void clear() override;
    void spin() override;
    // The bar at fraction * 100, truncated toward zero; NaN gives 0.
    void setProgress(double fraction) override;
    bool isCancelled() override;
};
