#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "classic/ClassicFixture.h"
#include "classic/ClassicTree.h"
#include "components/TokenRecorder.h"
#include "foundation/ParamsWithout.h"

namespace sylvo::classic_test {

// A classic tree at its defaults with the alignment off and a profile of
// one point at its own origin, so that each swept ring is its frame's
// origin.
struct TreeRig {
    ClassicTree tree;
    test::ParamsWithout params;
    ProfileProxy profile;
    test::TokenRecorder stream;
    std::vector<ComponentOutput> outputs;

    TreeRig() {
        tree.initParams(&params, 1.0);
        params.setReal(20105, 0.0);
        profile.curve.resize(1, 1);
        profile.curve.setSegment(0, 1, false);
        profile.curve.setPoint(0, {0, 0, 0}, 0.0);
        params.geometryLink = &profile;
    }

    int32_t run(int32_t mask = 28) {
        outputs.clear();
        stream.tokens.clear();
        return tree.evaluate(&params, &stream, mask, &outputs, 1.0);
    }

    const ComponentOutput* output(int32_t type) const {
        for (const ComponentOutput& o : outputs) {
            if (o.type == type) return &o;
        }
        return nullptr;
    }
    const std::vector<Link>& branches() const { return output(4)->links; }
    const Link& tip() const { return output(8)->links.at(0); }

    // The frame origins as the sweep placed its rings (with the one-point profile).
    std::vector<Vector> rings() const {
        const std::vector<std::vector<Vector>> patches = stream.patchPoints();
        return patches.empty() ? std::vector<Vector>{} : patches[0];
    }
};

}  // namespace sylvo::classic_test
