#include "SyvImport.h"

c4d::Long importSyvHierarchy(const c4d::Filename& name, c4d::BaseDocument* doc, c4d::BaseContainer* settings,
                             C4dParameterSource* source, c4d::Long filterFlags) {
    (void)name;
    (void)doc;
    (void)settings;
    (void)source;
    (void)filterFlags;
    // The host scene builder is not there yet: nothing can be built.
    return c4d::FILEERROR_READ;
}
