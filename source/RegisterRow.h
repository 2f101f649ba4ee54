#pragma once

#include "c4d/HostApi.h"
#include "c4d/Types.h"

// One object or tag row of the plug-in's registrations: the name comes from
// string resource `nameId` (a blank one registers nothing and answers true),
// with the host's menu prefix in front; the icon is loaded from the
// plug-in's res folder. Answers the host's verdict.
bool registerObjectRow(c4d::Long id, c4d::Long nameId, const char* menuPrefix, c4d::Long info,
                       c4d::DataAllocator* alloc, const char* description, const char* icon);
bool registerTagRow(c4d::Long id, c4d::Long nameId, c4d::Long info, c4d::DataAllocator* alloc,
                    const char* description, const char* icon);
