/*
 * Gives the engine pointers to two global sinks it writes through.
 */
#include "CoreReporters.h"

C4dLogger hostLogger;
C4dProgressReporter hostProgress;

bool installCoreReporters() {
    sylvo::setLogSink(&hostLogger);
    sylvo::setProgressSink(&hostProgress);
    return true;
}
