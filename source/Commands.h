#pragma once

#include "c4d/CommandData.h"
#include "c4d/GeModalDialog.h"

// The About dialog: the splash picture, the core version and its build
// date, two lines about the plug-in and the OK button, in one column.
class AboutDialog : public c4d::GeModalDialog {
public:
    c4d::Bool CreateLayout() override;
    c4d::Bool InitValues() override;
    // OK closes the dialog; every other id is the host's.
    c4d::Bool Command(c4d::Long id, const c4d::BaseContainer& message) override;
    c4d::Bool Message(const c4d::BaseContainer& message, c4d::BaseContainer& result) override;
};

// The About command; its instances also stand for the menu separators,
// which the host never runs.
class AboutCommand : public c4d::CommandData {
public:
    static constexpr c4d::Long ID = 1011502;

    // Shows the dialog modally where the host puts it; answers whether it
    // opened.
    c4d::Bool Execute(c4d::BaseDocument* doc) override;
    c4d::Long GetState(c4d::BaseDocument* doc) override;
    // Puts the dialog back where the host's saved layout had it.
    c4d::Bool RestoreLayout(void* layout) override;

private:
    AboutDialog dialog_;
};

// The command that opens the online documentation page in the system
// browser.
class DocsCommand : public c4d::CommandData {
public:
    static constexpr c4d::Long ID = 1011969;

    // The page's address from string resources 10020 (the base) and 10021
    // (the language text); false, opening nothing, while 10020 is blank.
    c4d::Bool Execute(c4d::BaseDocument* doc) override;
    c4d::Long GetState(c4d::BaseDocument* doc) override;
};

// The About command. A command that cannot be made answers false without
// reaching the host.
bool RegisterAboutCommand();
// The documentation command and three menu separators; answers the
// documentation command's registration. A separator that cannot be made is
// left out.
bool RegisterCommands();
