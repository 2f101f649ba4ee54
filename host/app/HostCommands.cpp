// Registered commands, run by id as the host's menu and layout run them.
#include "Host.h"
#include "c4d/CommandData.h"

namespace host {

namespace {

c4d::CommandData* commandOf(const Registry& registry, int32_t id) {
    const Registration* r = registry.find(RegisterFunction::CommandPlugin, id);
    // Only a CommandData is registered as a command.
    return r ? static_cast<c4d::CommandData*>(r->classObject) : nullptr;
}

}  // namespace

bool Host::executeCommand(int32_t id) {
    c4d::CommandData* command = commandOf(registry, id);
    return command && command->Execute(activeDocument());
}

int32_t Host::commandState(int32_t id) {
    c4d::CommandData* command = commandOf(registry, id);
    return command ? command->GetState(activeDocument()) : 0;
}

bool Host::restoreCommandLayout(int32_t id, void* layout) {
    c4d::CommandData* command = commandOf(registry, id);
    return command && command->RestoreLayout(layout);
}

}  // namespace host
