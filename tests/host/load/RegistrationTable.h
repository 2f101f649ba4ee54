/*
 * Holds the registration calls expected from the plug-in as plain rows, in the order they are
 * made. The texts match only when overrideAllStrings was applied before the library opened,
 * because names then read "S" plus their resource id. A row that moves, or a changed id, is a
 * change in what the host sees.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Registry.h"

// One expected registration call: function, id, name, info, description,
// icon (unset: no bitmap), disk level.
struct ExpectedCall {
    host::RegisterFunction function;
    int32_t id;
    std::string name;
    int32_t info;
    std::string description;
    // Unset and empty differ: the "--" commands expect an empty icon name, while the descriptions
    // expect no bitmap at all.
    std::optional<std::string> icon;
    int32_t diskLevel;
};

// The plug-in's registrations in order when every string resource <id>
// reads "S<id>", typed from the plug-in's registration table.
inline std::vector<ExpectedCall> expectedRegistrations() {
    using F = host::RegisterFunction;
    const std::nullopt_t none = std::nullopt;
    // A name can join a literal prefix and a resource text: "#$09S10000" is "#$09" followed by
    // string 10000. Names without an S number, such as "CurveGuiData" and "#$08--", do not change
    // with the overrides.
    return {
        {F::Description, 1010405, "Dcurve", 0, "Dcurve", none, 0},
        {F::CustomDataTypePlugin, 1010405, "S10028", 7, "", none, 3},
        {F::InstallLibrary, 1010406, "", 0, "", none, 0},
        {F::CustomGuiPlugin, 1010406, "CurveGuiData", 1, "", none, 0},
        {F::TagPlugin, 1011272, "S10008", 0x30000005, "Tsylvodata", "mossgate_small.tif", 0},
        {F::CommandPlugin, 1011969, "#$07S10014", 0, "", "mossgate.tif", 0},
        {F::CommandPlugin, 1011610, "#$08--", 0, "", "", 0},
        {F::CommandPlugin, 1011611, "#$13--", 0, "", "", 0},
        {F::CommandPlugin, 1011612, "#$15--", 0, "", "", 0},
        {F::ObjectPlugin, 1009761, "#$09S10000", 12, "Obranch", "branch.tif", 0},
        {F::ObjectPlugin, 1009762, "#$10S10001", 12, "Ophyllotaxis", "phyllotaxis.tif", 0},
        {F::ObjectPlugin, 1011514, "#$12S10007", 12, "Ovariation", "variation.tif", 0},
        {F::ObjectPlugin, 1010598, "#$11S10003", 12, "Ohydra", "hydra.tif", 0},
        {F::ObjectPlugin, 1011291, "#$13S10002", 128, "Ocurvature", "curvature.tif", 0},
        {F::ObjectPlugin, 1011500, "#$15S10005", 1, "Otropism", "tropism.tif", 0},
        {F::ObjectPlugin, 1015132, "#$16S10006", 1, "Odeviation", "deviation.tif", 0},
        {F::TagPlugin, 1019021, "S10026", 9, "TSGrassTag", "SGrassTag.tif", 0},
        {F::CommandPlugin, 1011502, "#$05S10011", 0, "", "mossgate.tif", 0},
        {F::Description, 1011638, "Fsyvimport", 0, "Fsyvimport", none, 0},
        {F::SceneLoaderPlugin, 1009919, "S10009", 0, "", none, 0},
    };
}
