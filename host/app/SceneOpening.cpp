// Scene loaders: their nodes and the host's road of opening a file.
#include <fstream>

#include "Host.h"
#include "HostThread.h"
#include "c4d/SceneLoaderData.h"

namespace host {

namespace {

// The probe: the file's first bytes, as many as it has up to this.
constexpr std::streamsize kProbeBytes = 1024;

std::string yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

c4d::BaseList2D* Host::sceneLoaderNode(int32_t id) {
    // A node freed some other way is simply made again.
    if (auto it = loaderNodes_.find(id); it != loaderNodes_.end()) {
        if (c4d::BaseList2D* node = resolveLink(it->second)) return node;
        loaderNodes_.erase(it);
    }
    HostNode* node = makeNode(NodeKind::Plugin, id);
    if (!node) return nullptr;
    loaderNodes_[id] = node->serial();
    return dynamic_cast<c4d::BaseList2D*>(node->listNode());
}

int32_t Host::openScene(const std::string& path, c4d::BaseDocument* doc, std::optional<int32_t> filter) {
    std::vector<std::string>& steps = recorder.sceneOpening;
    const int32_t flags = filter.value_or(controls.sceneFilter);
    steps.push_back("open " + path + " filter " + std::to_string(flags));

    char probe[kProbeBytes];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        steps.push_back("cannot read the file");
        return c4d::FILEERROR_OPEN;
    }
    in.read(probe, kProbeBytes);
    const auto size = static_cast<c4d::Long>(in.gcount());
    steps.push_back("probe " + std::to_string(size) + " bytes");

    // The loaders are asked in the order they were registered; a loader
    // whose node cannot be made is passed over.
    std::vector<int32_t> loaders;
    for (const Registration& e : registry.entries()) {
        if (e.call.function == RegisterFunction::SceneLoaderPlugin) loaders.push_back(e.call.id);
    }
    const c4d::Filename name(path.c_str());
    for (int32_t id : loaders) {
        const std::string loader = std::to_string(id);
        c4d::BaseList2D* node = sceneLoaderNode(id);
        auto* data = node ? node->GetNodeData<c4d::SceneLoaderData>() : nullptr;
        if (!data) {
            steps.push_back("loader " + loader + " has no node");
            continue;
        }
        const bool mine = data->Identify(node, name, reinterpret_cast<const c4d::UChar*>(probe), size);
        steps.push_back("Identify " + loader + " = " + yesNo(mine));
        if (!mine) continue;
        c4d::String error;
        HostThread thread;
        const c4d::Long code = data->Load(node, name, doc, flags, &error, &thread);
        steps.push_back("Load " + loader + " = " + std::to_string(code) +
                        (error.Content() ? " error " + error.Bytes() : std::string()));
        return code;
    }
    steps.push_back("not identified");
    return kSceneNotIdentified;
}

}  // namespace host
