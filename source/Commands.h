#pragma once

#include "c4d/CommandData.h"

// The About command; its instances also stand for the menu separators.
class AboutCommand : public c4d::CommandData {
public:
    static constexpr c4d::Long ID = 1011502;
};

// The command that opens the online documentation.
class DocsCommand : public c4d::CommandData {
public:
    static constexpr c4d::Long ID = 1011969;
};

// The About command. A command that cannot be made answers false without
// reaching the host.
bool RegisterAboutCommand();
// The documentation command and three menu separators; answers the
// documentation command's registration. A separator that cannot be made is
// left out.
bool RegisterCommands();
