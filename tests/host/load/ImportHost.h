#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MainJob.h"
#include "PluginHarness.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseList2D.h"
#include "c4d/BaseObject.h"
#include "c4d/SceneLoaderData.h"
#include "scene/support/ClassicFiles.h"

// The loaded library, a document and a folder for classic files; the
// classic file loader's node set to an import mode. After the test the
// document is freed and the host holds what it held before, with nothing
// misused.
struct ImportHost : ::testing::Test {
    static constexpr int32_t kLoader = 1009919;
    static constexpr int32_t kMode = 1004;

    explicit ImportHost(int32_t mode) : mode_(mode) {}

    void SetUp() override {
        ASSERT_TRUE(h.openAndStart());
        ASSERT_NE(node(), nullptr);
        node()->GetDataInstance()->SetLong(kMode, mode_);
        liveBefore = h.host.allocator.liveByLabel();
        objectsBefore = h.host.liveNodes(host::NodeKind::Object);
        doc = h.host.allocDocument();
    }
    void TearDown() override {
        freeDocument();
        EXPECT_EQ(h.host.allocator.liveByLabel(), liveBefore);
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Object), objectsBefore);
        EXPECT_TRUE(h.host.recorder.misuses.empty());
    }
    // Frees the document; a new one follows when `again`.
    void freeDocument(bool again = false) {
        if (doc) host::freeDocument(h.host, doc);
        doc = again ? h.host.allocDocument() : nullptr;
    }
    c4d::BaseList2D* node() { return h.host.sceneLoaderNode(kLoader); }
    // Writes the classic text as the file and opens it as the host does.
    int32_t open(const std::string& name, const std::string& text) {
        return h.host.openScene(files.write(name, text), doc);
    }
    // Load called straight, in the mode given.
    int32_t load(const std::string& path, int32_t mode) {
        node()->GetDataInstance()->SetLong(kMode, mode);
        return node()->GetNodeData<c4d::SceneLoaderData>()->Load(node(), c4d::Filename(path.c_str()), doc, -1,
                                                                  nullptr, nullptr);
    }
    std::vector<c4d::BaseObject*> topObjects() const {
        std::vector<c4d::BaseObject*> out;
        for (c4d::BaseObject* o = doc ? doc->GetFirstObject() : nullptr; o; o = o->GetNext()) out.push_back(o);
        return out;
    }

    PluginHarness h;
    sylvo::test::ClassicFiles files;
    c4d::BaseDocument* doc = nullptr;
    std::map<std::string, size_t> liveBefore;
    size_t objectsBefore = 0;

private:
    int32_t mode_;
};
