#pragma once

#include "Host.h"
#include "Loader.h"

namespace host {

// The companion importer as the scene loader meets it: a second plug-in
// library, linked into the program, that announces itself with message
// 1011616 and takes the files of import modes 0 and 1 through message
// 1011639. It records every 1011618 and 1011639 it receives, with a copy of
// the container that came along, in recorder.companionMessages, and answers
// every other message false. Only one lives at a time: the entry the host
// calls is a plain function.
class FakeCompanion {
public:
    static constexpr int32_t kAnnounce = 1011616;
    static constexpr int32_t kAcknowledge = 1011618;
    static constexpr int32_t kImport = 1011639;

    // Attaches the library, named "Companion", and starts it. A second
    // companion while one lives is not attached (attached() false).
    FakeCompanion(Host& host, Loader& loader);
    FakeCompanion(const FakeCompanion&) = delete;
    FakeCompanion& operator=(const FakeCompanion&) = delete;
    // Ends and closes the library.
    ~FakeCompanion();

    bool attached() const { return library_ != nullptr; }
    // Sends 1011616 to the loaded plug-ins, as the companion does at its
    // start; the host's answer.
    bool announce();

private:
    static int32_t entry(int32_t action, void* p1, void* p2, void* p3);
    int32_t message(int32_t id, void* data);

    Host& host_;
    Loader& loader_;
    c4d::HostContext* library_ = nullptr;
    static FakeCompanion* live_;
};

}  // namespace host
