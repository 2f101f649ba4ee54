#pragma once

#include "C4dLogger.h"
#include "C4dProgressReporter.h"

// The plug-in's two engine sinks, built at load and kept until unload.
extern C4dLogger hostLogger;
extern C4dProgressReporter hostProgress;

// Hands both sinks to the engine; true.
bool installCoreReporters();
