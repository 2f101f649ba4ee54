#pragma once

#include "StatusProgress.h"

// The one status-bar progress object: made by PluginStart (null when that
// failed), freed by PluginEnd.
extern StatusProgress* statusProgress;
// Set by plug-in message 1011616 (the companion importer is there); never
// reset.
extern bool companionPresent;
