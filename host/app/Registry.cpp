/*
 * Records registration calls and holds the accepted ones for lookup. add logs a call before it
 * acts on the refusal, so refused calls stay in the log while find and removeOwnedBy see accepted
 * entries alone. add does not consult the rules set by fail; it goes by the refusal text it is
 * given.
 */
#include "Registry.h"

#include "c4d/BaseData.h"

namespace host {

const char* functionName(RegisterFunction function) {
    switch (function) {
        case RegisterFunction::Description: return "RegisterDescription";
        case RegisterFunction::ObjectPlugin: return "RegisterObjectPlugin";
        case RegisterFunction::TagPlugin: return "RegisterTagPlugin";
        case RegisterFunction::CommandPlugin: return "RegisterCommandPlugin";
        case RegisterFunction::SceneLoaderPlugin: return "RegisterSceneLoaderPlugin";
        case RegisterFunction::CustomDataTypePlugin: return "RegisterCustomDataTypePlugin";
        case RegisterFunction::CustomGuiPlugin: return "RegisterCustomGuiPlugin";
        case RegisterFunction::InstallLibrary: return "InstallLibrary";
    }
    return "?";
}

void Registry::fail(RegisterFunction function, std::optional<int32_t> id) { failures_.insert({function, id}); }

// A rule without an id covers the whole function: after fail(TagPlugin, 5) only id 5 fails, after
// fail(TagPlugin) id 6 does too.
bool Registry::failing(RegisterFunction function, int32_t id) const {
    return failures_.count({function, std::nullopt}) || failures_.count({function, id});
}

bool Registry::add(Registration entry, const std::string& refusal) {
    entry.call.accepted = refusal.empty();
    entry.call.refusal = refusal;
    log_.push_back(entry.call);
    if (!refusal.empty()) {
        // The class object became the host's with the call.
        delete entry.classObject;
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}

// add lets duplicates in, so the earliest match wins. The pointer leads into entries_ and may
// dangle after the next add or removeOwnedBy.
const Registration* Registry::find(RegisterFunction function, int32_t id) const {
    for (const Registration& e : entries_) {
        if (e.call.function == function && e.call.id == id) return &e;
    }
    return nullptr;
}

// Survivors keep their order, which find depends on; log_ still holds the removed library's calls.
void Registry::removeOwnedBy(c4d::HostContext* owner) {
    std::vector<Registration> kept;
    for (Registration& e : entries_) {
        if (e.owner == owner) {
            delete e.classObject;
        } else {
            kept.push_back(std::move(e));
        }
    }
    entries_ = std::move(kept);
}

}  // namespace host
