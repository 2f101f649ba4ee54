/*
 * Passes the engine's progress calls straight to the host's status bar, keeps no state of its own
 * and never reports a cancellation.
 */
#include "C4dProgressReporter.h"

#include "c4d/General.h"
#include "foundation/Count.h"

void C4dProgressReporter::start(const std::string& text) { (void)text; }

void C4dProgressReporter::clear() { c4d::StatusClear(); }

void C4dProgressReporter::spin() { c4d::StatusSetSpin(); }

void C4dProgressReporter::setProgress(double fraction) {
    c4d::StatusSetBar(sylvo::saturatingCast<c4d::Long>(fraction * 100.0));
}

bool C4dProgressReporter::isCancelled() { return false; }
