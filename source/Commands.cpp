#include "Commands.h"

#include <new>

#include "c4d/AutoBitmap.h"
#include "c4d/General.h"
#include "c4d/Registration.h"

namespace {

// The core version the About dialog shows and the documentation page is
// asked for.
constexpr const char* kCoreVersion = "5.0.2";

void registerSeparator(c4d::Long id, const char* name) {
    auto* separator = new (std::nothrow, "AboutCommand") AboutCommand;
    if (!separator) return;
    c4d::RegisterCommandPlugin(id, name, 0, c4d::AutoBitmap(""), "", separator);
}

}  // namespace

// The page tells only two systems apart: anything but Windows reads "mac".
// The address is the plug-in's own resources joined as they stand.
c4d::Bool DocsCommand::Execute(c4d::BaseDocument* doc) {
    (void)doc;
    const c4d::String system(c4d::GeGetCurrentOS() == c4d::OS_WINDOWS ? "win" : "mac");
    const c4d::String base = c4d::GeLoadString(10020);
    if (!base.Content()) return false;
    const c4d::String address = base + c4d::String("?action=docs&pf=c4d&os=") + system + c4d::String("&lang") +
                                c4d::GeLoadString(10021) + c4d::String("&ver=") + c4d::String(kCoreVersion);
    return c4d::GeOpenHTML(address);
}

c4d::Long DocsCommand::GetState(c4d::BaseDocument* doc) {
    (void)doc;
    return c4d::CMD_ENABLED;
}

bool RegisterAboutCommand() {
    auto* command = new (std::nothrow, "AboutCommand") AboutCommand;
    if (!command) return false;
    return c4d::RegisterCommandPlugin(AboutCommand::ID, c4d::String("#$05") + c4d::GeLoadString(10011), 0,
                                      c4d::AutoBitmap("mossgate.tif"), "", command);
}

bool RegisterCommands() {
    bool registered = false;
    if (auto* docs = new (std::nothrow, "DocsCommand") DocsCommand) {
        registered = c4d::RegisterCommandPlugin(DocsCommand::ID, c4d::String("#$07") + c4d::GeLoadString(10014), 0,
                                                c4d::AutoBitmap("mossgate.tif"), "", docs);
    }
    registerSeparator(1011610, "#$08--");
    registerSeparator(1011611, "#$13--");
    registerSeparator(1011612, "#$15--");
    return registered;
}
