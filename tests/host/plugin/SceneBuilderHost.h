#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "C4dSceneBuilder.h"
#include "CurveDataType.h"
#include "InProcessHost.h"
#include "Main.h"
#include "c4d/c4d.h"

namespace scenebuilder {

// The plug-in started in the test's host, a document and a builder over it
// with the loader's settings and the materials wanted.
struct SceneBuilderHost : InProcessHost, ::testing::Test {
    SceneBuilderHost();
    ~SceneBuilderHost() override;

    // A new builder over the document (null: none) with the scene filter.
    void rebuild(c4d::BaseDocument* document, uint32_t filter = 2);
    // Frees the builder and then the document; true when every host block
    // and object is gone again and nothing was misused. A new document and
    // builder follow.
    bool cleanAfterFree();

    c4d::BaseObject* object(const std::string& unique) const;
    static std::string nameOf(c4d::BaseList2D* node) { return node ? node->GetName().Bytes() : std::string(); }
    static std::vector<std::string> childNames(c4d::BaseObject* o);
    static std::vector<std::string> topNames(c4d::BaseDocument* doc);
    // The curve stored at id equals the given one, by the curve type's own
    // comparison.
    static bool storedCurveIs(c4d::BaseObject* o, c4d::Long id, const sylvo::CurveParam& curve);
    // Allocations the host made so far.
    uint64_t allocations() const;

    c4d::BaseDocument* doc = nullptr;
    c4d::BaseContainer settings;
    std::unique_ptr<C4dSceneBuilder> builder;
    std::map<std::string, size_t> baseline;
    size_t objectsBefore = 0;
};

// A record of the name and nothing else.
sylvo::ComponentInfo record(const std::string& name);
// An engine matrix from its rows (translation last).
sylvo::Matrix4 rows(const sylvo::Vector& x, const sylvo::Vector& y, const sylvo::Vector& z, const sylvo::Vector& t);

}  // namespace scenebuilder
