#pragma once

#include "c4d/CommandData.h"

// The About command; its instances also stand for the menu separators.
class AboutCommand : public c4d::CommandData {
public:
    static constexpr c4d::Long ID = 1011502;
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
