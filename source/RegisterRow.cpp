/*
 * Looks up a display name and registers an object or tag with the host under it, so blanking a
 * string resource leaves out that row without reporting a failure.
 */
#include "RegisterRow.h"

#include "c4d/AutoBitmap.h"
#include "c4d/General.h"
#include "c4d/Registration.h"

bool registerObjectRow(c4d::Long id, c4d::Long nameId, const char* menuPrefix, c4d::Long info,
                       c4d::DataAllocator* alloc, const char* description, const char* icon) {
    const c4d::String name = c4d::GeLoadString(nameId);
    if (!name.Content()) return true;
    return c4d::RegisterObjectPlugin(id, c4d::String(menuPrefix) + name, info, alloc, description,
                                     c4d::AutoBitmap(icon), 0);
}

bool registerTagRow(c4d::Long id, c4d::Long nameId, c4d::Long info, c4d::DataAllocator* alloc,
                    const char* description, const char* icon) {
    const c4d::String name = c4d::GeLoadString(nameId);
    if (!name.Content()) return true;
    // Unlike an object, a tag is registered under the bare name, with no menu prefix.
    return c4d::RegisterTagPlugin(id, name, info, alloc, description, c4d::AutoBitmap(icon), 0);
}
