// A hair object's turn in the evaluation pass: the hair object asks the tag
// it links for its guide hook, checks the hook's header and runs the hook's
// two phases, settings and then guides.
#include "Host.h"
#include "HostHair.h"

namespace host {

namespace {

bool soundHook(const c4d::HairGuideHook* hook) {
    return hook && hook->version == c4d::HAIR_GUIDE_HOOK_VERSION && hook->size == 128 && hook->generate;
}

}  // namespace

void Host::runHair(c4d::BaseObject* op) {
    auto* hair = dynamic_cast<HostHairObject*>(op);
    if (!hair) return;
    HairRun run;
    run.hair = hair->name;
    HostNode* source = nodeOf(hair->data.GetData(c4d::HAIR_GUIDE_SOURCE).GetLinkValue().serial);
    auto* tag = source ? dynamic_cast<c4d::BaseTag*>(source->listNode()) : nullptr;
    c4d::HairHookMessage message;
    message.hair = hair;
    if (tag && tag->Message(c4d::MSG_HAIR_GUIDE_HOOK, &message) && soundHook(message.hook)) {
        run.hooked = true;
        c4d::BaseDocument* doc = hair->GetDocument();
        c4d::HairGuideFunction* generate = message.hook->generate;
        run.settingsAnswered = generate(doc, tag, hair, nullptr, nullptr, c4d::HAIR_PHASE_SETTINGS) != nullptr;
        void* answer = generate(doc, tag, hair, nullptr, nullptr, c4d::HAIR_PHASE_GUIDES);
        run.guidesAnswered = answer && answer == static_cast<c4d::HairGuides*>(hair->guides());
    }
    if (HostHairGuides* g = hair->guides()) {
        run.guides = g->count();
        run.pointsPerGuide = g->points();
        const c4d::Vector* p = g->pointData();
        if (p) run.points.assign(p, p + g->positions.count());
    }
    recorder.hairRuns.push_back(std::move(run));
}

}  // namespace host
