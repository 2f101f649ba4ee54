#pragma once

#include "c4d/General.h"

namespace c4d {

// The plug-in's string resources. The host reads the table from the "res"
// folder below the given plug-in folder and keeps it; a second Init replaces
// it.
class GeResource {
public:
    Bool Init(const Filename& pluginFolder) {
        const HostApi* t = hostTable();
        return t ? t->resourceInit(t->context, pluginFolder) : false;
    }
    Bool Init() { return Init(GeGetPluginPath()); }
    String LoadString(Long id) const { return GeLoadString(id); }
};

// The one resource object of the plug-in (defined by the entry glue).
extern GeResource resource;

}  // namespace c4d
