#include <cstdint>

#include "HostTable.h"
#include "c4d/Ids.h"
#include "c4d/Plugin.h"

using namespace c4d;

namespace {

// Action 1: the table is kept when the host is new enough and its table has
// every function this SDK calls; otherwise nothing is kept.
int32_t takeTable(void* p1) {
    const auto* api = static_cast<const HostApi*>(p1);
    if (!api || api->apiVersion < API_VERSION || api->size < sizeof(HostApi)) {
        setHostTable(nullptr);
        return -1;
    }
    setHostTable(api);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t c4d_main(int32_t action, void* p1, void* p2, void* p3) {
    (void)p3;
    if (action == C4DMAIN_INIT) return takeTable(p1);
    if (!hostTable()) return -1;
    switch (action) {
        case C4DMAIN_START:
            return PluginStart() ? 1 : -1;
        case C4DMAIN_END:
            PluginEnd();
            return 1;
        case C4DMAIN_MESSAGE:
            return PluginMessage(static_cast<Long>(reinterpret_cast<intptr_t>(p1)), p2) ? 1 : -1;
        default:
            return 0;
    }
}
