#include "SyvImport.h"

#include <new>

#include "c4d/General.h"
#include "c4d/Registration.h"

c4d::NodeData* SyvImport::Alloc() { return new (std::nothrow, "SyvImport") SyvImport; }

c4d::Bool SyvImport::Identify(c4d::GeListNode*, const c4d::Filename&, const c4d::UChar*, c4d::Long) { return false; }

c4d::Long SyvImport::Load(c4d::GeListNode*, const c4d::Filename&, c4d::BaseDocument*, c4d::Long, c4d::String*,
                          c4d::BaseThread*) {
    return c4d::FILEERROR_READ;
}

bool RegisterSyvImport() {
    const c4d::String name = c4d::GeLoadString(10009);
    if (!name.Content()) return false;
    if (!c4d::RegisterDescription(1011638, "Fsyvimport")) c4d::GePrint(" ! Fsyvimport ");
    return c4d::RegisterSceneLoaderPlugin(SyvImport::ID, name, 0, SyvImport::Alloc, "");
}
