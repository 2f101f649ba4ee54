// The host's view of registered custom data types.
#include <set>

#include "Host.h"
#include "c4d/CustomDataTypeClass.h"

namespace host {

namespace {

using TypeSet = std::set<const c4d::CustomDataTypeClass*>;

void dropValues(c4d::BaseContainer& container, const TypeSet& types) {
    for (c4d::Long i = 0;;) {
        const c4d::Long id = container.GetIndexId(i);
        if (id == c4d::NOTOK) return;
        const c4d::GeData* value = container.GetDataPointer(id);
        if (types.count(value->GetCustomDataTypeClass())) {
            container.RemoveData(id);
            continue;
        }
        if (c4d::BaseContainer* inner = value->GetContainerInstance()) dropValues(*inner, types);
        ++i;
    }
}

}  // namespace

c4d::CustomDataTypeClass* Host::dataType(int32_t type) const {
    const Registration* r = registry.find(RegisterFunction::CustomDataTypePlugin, type);
    return r ? static_cast<c4d::CustomDataTypeClass*>(r->classObject) : nullptr;
}

int32_t Host::dataTypeLevel(int32_t type) const {
    const Registration* r = registry.find(RegisterFunction::CustomDataTypePlugin, type);
    return r ? r->call.diskLevel : 0;
}

const Registration* Host::dataTypeBySymbol(const std::string& symbol) const {
    for (const Registration& r : registry.entries()) {
        if (r.call.function != RegisterFunction::CustomDataTypePlugin) continue;
        const char* own = static_cast<c4d::CustomDataTypeClass*>(r.classObject)->GetResourceSym();
        if (own && symbol == own) return &r;
    }
    return nullptr;
}

// Values of the library's types in the containers of nodes that outlive it
// (the host's own objects) and in recorded messages would call into
// unloaded code when freed later.
void Host::dropCustomValuesOf(c4d::HostContext* library) {
    TypeSet types;
    for (const Registration& r : registry.entries()) {
        if (r.owner == library && r.call.function == RegisterFunction::CustomDataTypePlugin) {
            types.insert(static_cast<c4d::CustomDataTypeClass*>(r.classObject));
        }
    }
    if (types.empty()) return;
    for (HostNode* node : nodes_) dropValues(node->data, types);
    // The recorded messages carry such values too.
    for (auto* list : {&recorder.dialogMessages, &recorder.areaMessages}) {
        for (ParentMessage& m : *list) dropValues(m.message, types);
    }
}

}  // namespace host
