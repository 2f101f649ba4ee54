#pragma once

#include <cstdint>

#include "c4d/Types.h"

// The plug-in's three entries, defined by the plug-in and called by the
// entry glue's c4d_main.
c4d::Bool PluginStart();
void PluginEnd();
c4d::Bool PluginMessage(c4d::Long id, void* data);

// The one symbol a plug-in library exports.
extern "C" int32_t c4d_main(int32_t action, void* p1, void* p2, void* p3);
