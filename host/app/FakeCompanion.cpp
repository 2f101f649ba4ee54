/*
 * Plays a second plug-in library towards the host. The constructor attaches and starts it through
 * the loader; host calls then come in at the static entry, which hands messages to the instance in
 * live_. The destructor takes the same steps back, so one instance holds the slot from attach to
 * close.
 */
#include "FakeCompanion.h"

#include "c4d/BaseContainer.h"

namespace host {

FakeCompanion* FakeCompanion::live_ = nullptr;

FakeCompanion::FakeCompanion(Host& host, Loader& loader) : host_(host), loader_(loader) {
    if (live_) return;
    // Set before attach and start, because entry answers -1 to any call that comes while live_ is
    // null.
    live_ = this;
    library_ = loader_.attach(&FakeCompanion::entry, "Companion", "");
    loader_.start(library_);
}

FakeCompanion::~FakeCompanion() {
    if (!library_) return;
    loader_.end(library_);
    loader_.close(library_);
    // Cleared last, so that entry can still answer 1 to C4DMAIN_END.
    live_ = nullptr;
}

bool FakeCompanion::announce() {
    if (!library_) return false;
    return library_->table.pluginMessage(library_->table.context, kAnnounce, nullptr);
}

int32_t FakeCompanion::entry(int32_t action, void* p1, void* p2, void* p3) {
    (void)p3;
    if (!live_) return -1;
    switch (action) {
        case c4d::C4DMAIN_INIT: return p1 ? 1 : -1;
        case c4d::C4DMAIN_START:
        case c4d::C4DMAIN_END: return 1;
        case c4d::C4DMAIN_MESSAGE:
            // The id travels inside the pointer p1, as Host::broadcast packs it.
            return live_->message(static_cast<int32_t>(reinterpret_cast<intptr_t>(p1)), p2);
        default: return -1;
    }
}

int32_t FakeCompanion::message(int32_t id, void* data) {
    switch (id) {
        case c4d::C4DPL_INIT_PRIORITY:
            if (data) *static_cast<int32_t*>(data) = 0;
            return 1;
        case c4d::C4DPL_INIT_RESOURCES: return 1;
        case kAcknowledge:
        case kImport: {
            CompanionMessage m;
            m.id = id;
            m.withData = data != nullptr;
            if (data) m.data = *static_cast<const c4d::BaseContainer*>(data);
            host_.recorder.companionMessages.push_back(std::move(m));
            return 1;
        }
        default: return -1;
    }
}

}  // namespace host
