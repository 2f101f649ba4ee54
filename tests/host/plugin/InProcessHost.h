#pragma once

#include "Host.h"
#include "Loader.h"
#include "c4d/Ids.h"
#include "c4d/Plugin.h"

// The plug-in layer linked into the test, handed a stand-in host's table by
// action 1 as a loaded library would be. The clock is the fake one, at 0.
struct InProcessHost {
    InProcessHost() {
        host.controls.clockMs = 0;
        library = loader.attach(c4d_main, "Sylvo", SYLVO_PLUGIN_DIR);
        library->accepted = c4d_main(c4d::C4DMAIN_INIT, &library->table, nullptr, nullptr) == 1;
    }
    ~InProcessHost() {
        loader.close(library);
        // A refused action 1 makes the plug-in forget this host's table, so
        // nothing it does later reaches a host that is gone.
        c4d_main(c4d::C4DMAIN_INIT, nullptr, nullptr, nullptr);
    }

    void setClock(int32_t ms) { host.controls.clockMs = ms; }

    host::Host host;
    host::Loader loader{host};
    c4d::HostContext* library = nullptr;
};
