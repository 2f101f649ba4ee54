#include "Commands.h"

#include <new>

#include "c4d/AutoBitmap.h"
#include "c4d/General.h"
#include "c4d/Registration.h"

namespace {

void registerSeparator(c4d::Long id, const char* name) {
    auto* separator = new (std::nothrow, "AboutCommand") AboutCommand;
    if (!separator) return;
    c4d::RegisterCommandPlugin(id, name, 0, c4d::AutoBitmap(""), "", separator);
}

}  // namespace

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
