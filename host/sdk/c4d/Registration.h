#pragma once

#include "c4d/BaseBitmap.h"
#include "c4d/C4DLibrary.h"
#include "c4d/CommandData.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/CustomGuiData.h"
#include "c4d/HostApi.h"
#include "c4d/NodeData.h"

// The registration functions. Each answers the host's verdict; false as
// well while there is no host table.
namespace c4d {

inline Bool RegisterDescription(Long id, const String& name) {
    const HostApi* t = hostTable();
    return t && t->registerDescription(t->context, id, name);
}

inline Bool RegisterObjectPlugin(Long id, const String& name, Long info, DataAllocator* alloc,
                                 const String& description, BaseBitmap* icon, Long diskLevel) {
    const HostApi* t = hostTable();
    return t && t->registerObjectPlugin(t->context, id, name, info, alloc, description, icon, diskLevel);
}

inline Bool RegisterTagPlugin(Long id, const String& name, Long info, DataAllocator* alloc,
                              const String& description, BaseBitmap* icon, Long diskLevel) {
    const HostApi* t = hostTable();
    return t && t->registerTagPlugin(t->context, id, name, info, alloc, description, icon, diskLevel);
}

// The host owns `command` from here on, also when it refuses it.
inline Bool RegisterCommandPlugin(Long id, const String& name, Long info, BaseBitmap* icon, const String& help,
                                  CommandData* command) {
    const HostApi* t = hostTable();
    return t && t->registerCommandPlugin(t->context, id, name, info, icon, help, command);
}

inline Bool RegisterSceneLoaderPlugin(Long id, const String& name, Long info, DataAllocator* alloc,
                                      const String& description) {
    const HostApi* t = hostTable();
    return t && t->registerSceneLoaderPlugin(t->context, id, name, info, alloc, description);
}

// The plug-in id is the class's GetId. The host owns `type` from here on.
inline Bool RegisterCustomDataTypePlugin(const String& name, Long info, CustomDataTypeClass* type, Long diskLevel) {
    const HostApi* t = hostTable();
    return t && t->registerCustomDataTypePlugin(t->context, name, info, type, diskLevel);
}

// The plug-in id is the GUI's GetId. The host owns `gui` from here on.
inline Bool RegisterCustomGuiPlugin(const String& name, Long info, CustomGuiData* gui) {
    const HostApi* t = hostTable();
    return t && t->registerCustomGuiPlugin(t->context, name, info, gui);
}

// The library record stays the plug-in's and must live as long as it.
inline Bool InstallLibrary(Long id, C4DLibrary* library, Long version, Long size) {
    const HostApi* t = hostTable();
    return t && t->installLibrary(t->context, id, library, version, size);
}

}  // namespace c4d
