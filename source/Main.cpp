// The plug-in's start, end and messages.
#include "Main.h"

#include "Commands.h"
#include "CoreReporters.h"
#include "CurveDataType.h"
#include "SyvImport.h"
#include "c4d/GeResource.h"
#include "c4d/Memory.h"
#include "c4d/Plugin.h"
#include "Branch.h"
#include "C4dCurvatureSpline.h"
#include "Deviation.h"
#include "Hydra.h"
#include "PhyllotaxisOb.h"
#include "SGrassTag/SGrassTag.h"
#include "SylvoTag.h"
#include "Tropism.h"
#include "Variation.h"

StatusProgress* statusProgress = nullptr;
bool companionPresent = false;

namespace {

constexpr c4d::Long kLoadPriority = 110;
constexpr c4d::Long kCompanionQuery = 1011616;
constexpr c4d::Long kCompanionAnswer = 1011618;

// The registrations whose failure costs only their own plug-in, in order,
// with the name a failure is reported by.
struct OptionalRow {
    bool (*registration)();
    const char* label;
};
// PluginStart runs the rows from top to bottom, so the place of a new row sets when it registers.
constexpr OptionalRow kOptionalRows[] = {
    {RegisterCurveDataType, "CurveDataType"},
    {RegisterSylvoTag, "SylvoTag"},
    {RegisterCommands, "Commands"},
    {RegisterBranchObject, "BranchObject"},
    {RegisterPhyllotaxisObject, "PhyllotaxisObject"},
    {RegisterVariationObject, "VariationObject"},
    {RegisterHydraObject, "HydraObject"},
    {RegisterCurvatureSpline, "CurvatureSpline"},
    {RegisterTropismObject, "TropismObject"},
    {RegisterDeviationObject, "DeviationObject"},
    {RegisterSGrassTag, "SGrassTag"},
};

c4d::String banner() {
    return c4d::String("// ") + c4d::String("Sylvo 5.0") + c4d::String(" (") + c4d::String("Sep 14 2012") +
           c4d::String(") loaded.");
}

}  // namespace

c4d::Bool PluginStart() {
    installCoreReporters();
    // Frees what an earlier start may have left, which would be lost once the pointer is set anew.
    c4d::DeleteObj(statusProgress);
    statusProgress = c4d::NewObj<StatusProgress>("StatusProgress");
    for (const OptionalRow& row : kOptionalRows) {
        // A failure is only written to the debug output; the loop goes on and the later rows still
        // register.
        if (!row.registration()) c4d::GeDebugOut(c4d::String("Sylvo Error: no ") + c4d::String(row.label));
    }
    // The banner comes before the two required registrations, so a failed
    // start has still said it loaded.
    c4d::GePrint(banner());
    // These two decide the answer of the start. The importer is not tried when the About command
    // fails.
    if (!RegisterAboutCommand()) return false;
    return RegisterSyvImport();
}

void PluginEnd() { c4d::DeleteObj(statusProgress); }

c4d::Bool PluginMessage(c4d::Long id, void* data) {
    switch (id) {
        case c4d::C4DPL_INIT_PRIORITY:
            // The priority goes back through data, so without it there is nowhere to write and the
            // answer is false.
            if (!data) return false;
            *static_cast<c4d::Long*>(data) = kLoadPriority;
            return true;
        case c4d::C4DPL_INIT_RESOURCES:
            // The outcome of loading the resources is the answer, so a failure there reaches the
            // host.
            return c4d::resource.Init();
        case c4d::C4DPL_END_ACTIVITY:
            return true;
        case kCompanionQuery:
            // The reply is sent before the flag is set, so code that runs during this call still
            // sees companionPresent as it was.
            c4d::GePluginMessage(kCompanionAnswer, nullptr);
            companionPresent = true;
            return true;
        default:
            return false;
    }
}
