/*
 * Passes progress calls on to the reporter that was set, and does nothing when there is none.
 */
#include "foundation/ProgressHolder.h"

#include "foundation/Log.h"

namespace sylvo {

namespace {
// Filled once at plug-in start, read afterwards.
constinit ProgressHolder globalHolder;
}  // namespace

void ProgressHolder::start(const std::string& text) {
    if (reporter_) reporter_->start(text);
}

void ProgressHolder::set(double fraction) {
    if (reporter_) reporter_->setProgress(fraction);
}

void ProgressHolder::clear() {
    if (reporter_) reporter_->clear();
}

bool ProgressHolder::cancelled() { return reporter_ ? reporter_->isCancelled() : false; }

// The holder is initialised at compile time, so static initialisers elsewhere can already use it.
ProgressHolder* globalProgressHolder() { return &globalHolder; }

}  // namespace sylvo
