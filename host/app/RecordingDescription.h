#pragma once

#include <vector>

#include "c4d/BaseContainer.h"
#include "c4d/Description.h"

namespace host {

// A description that keeps every declared parameter in call order.
class RecordingDescription final : public c4d::Description {
public:
    struct Parameter {
        c4d::DescID id;
        c4d::BaseContainer settings;
        c4d::DescID group;
    };

    c4d::Bool SetParameter(const c4d::DescID& id, const c4d::BaseContainer& settings,
                           const c4d::DescID& group) override {
        parameters.push_back({id, settings, group});
        return true;
    }

    std::vector<Parameter> parameters;
};

}  // namespace host
