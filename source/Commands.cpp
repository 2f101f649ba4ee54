/*
 * Builds two menu commands and the separators between them, and hands them to the host. Each
 * registration allocates a command object and passes it on with an id and a name whose leading
 * number sorts the menu. The host later calls Execute on that object: the About command opens the
 * dialog it holds as a member, the documentation command joins an address and gives it to the
 * browser.
 */
#include "Commands.h"

#include <new>

#include "c4d/AutoBitmap.h"
#include "c4d/BitmapButton.h"
#include "c4d/General.h"
#include "c4d/Registration.h"

namespace {

// The core version the About dialog shows and the documentation page is
// asked for.
constexpr const char* kCoreVersion = "5.0.2";
// Fixed text, so it changes only when edited here, not with each build.
constexpr const char* kBuildDate = "Sep 14 2012";

// Takes its own id because every instance shares AboutCommand::ID. The host's answer is dropped,
// so a refused separator does not affect what RegisterCommands returns.
void registerSeparator(c4d::Long id, const char* name) {
    auto* separator = new (std::nothrow, "AboutCommand") AboutCommand;
    if (!separator) return;
    c4d::RegisterCommandPlugin(id, name, 0, c4d::AutoBitmap(""), "", separator);
}

}  // namespace

// The splash stays empty without the bitmap GUI or the picture.
c4d::Bool AboutDialog::CreateLayout() {
    GeModalDialog::CreateLayout();
    SetTitle(c4d::GeLoadString(10012));
    // The 5 matches the entries added below: splash, three texts and the button row.
    GroupBegin(1000, 0, 0, 5, c4d::String(), 0);
    c4d::BaseContainer settings;
    // Makes the bitmap control a plain picture instead of something to click.
    settings.SetBool(c4d::BITMAPBUTTON_BUTTON, false);
    auto* splash = static_cast<c4d::BitmapButtonCustomGui*>(
        AddCustomGui(1001, c4d::CUSTOMGUI_BITMAPBUTTON, c4d::String("Splash"), 0, 10, 10, settings));
    if (splash) {
        const c4d::Filename picture = c4d::GeSearchFile(c4d::GeGetPluginPath(), c4d::Filename("sylvo5.tif"));
        if (picture.Content()) splash->SetImage(picture, false);
    }
    // Joined, this reads "Core Version 5.0.2 (", then the build date and a closing bracket.
    const c4d::String version = c4d::String("Core Version ") + c4d::String(kCoreVersion) + c4d::String(" (") +
                                c4d::String(kBuildDate) + c4d::String(")");
    AddStaticText(1002, 0, 0, 0, version, 0);
    AddStaticText(1003, 0, 0, 0, c4d::String("Plants grown from curves, rules and a little chance."), 0);
    AddStaticText(1004, 0, 0, 0, c4d::String("A plug-in for Cinema 4D."), 0);
    AddDlgGroup(c4d::DLG_OK);
    GroupEnd();
    return true;
}

c4d::Bool AboutDialog::InitValues() { return true; }

c4d::Bool AboutDialog::Command(c4d::Long id, const c4d::BaseContainer& message) {
    if (id != c4d::DLG_OK) return GeModalDialog::Command(id, message);
    Close(false);
    return true;
}

c4d::Bool AboutDialog::Message(const c4d::BaseContainer& message, c4d::BaseContainer& result) {
    return GeModalDialog::Message(message, result);
}

c4d::Bool AboutCommand::Execute(c4d::BaseDocument* doc) {
    (void)doc;
    // The zero sizes leave width and height to the layout.
    return dialog_.Open(-1, -1, 0, 0);
}

c4d::Long AboutCommand::GetState(c4d::BaseDocument* doc) {
    (void)doc;
    return c4d::CMD_ENABLED;
}

c4d::Bool AboutCommand::RestoreLayout(void* layout) { return dialog_.RestoreLayout(ID, 0, layout); }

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
    // The host sorts its plug-in menu by the "#$" number: About at 05 comes before the
    // documentation at 07.
    return c4d::RegisterCommandPlugin(AboutCommand::ID, c4d::String("#$05") + c4d::GeLoadString(10011), 0,
                                      c4d::AutoBitmap("mossgate.tif"), "", command);
}

bool RegisterCommands() {
    // Stays false when the allocation fails, yet the separators below are still registered.
    bool registered = false;
    if (auto* docs = new (std::nothrow, "DocsCommand") DocsCommand) {
        registered = c4d::RegisterCommandPlugin(DocsCommand::ID, c4d::String("#$07") + c4d::GeLoadString(10014), 0,
                                                c4d::AutoBitmap("mossgate.tif"), "", docs);
    }
    // The trailing "--" makes the host draw a line. Number 08 falls right after the documentation
    // command, while 13 and 15 enclose whatever sorts as 14.
    registerSeparator(1011610, "#$08--");
    registerSeparator(1011611, "#$13--");
    registerSeparator(1011612, "#$15--");
    return registered;
}
