#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"
#include "c4d/C4DLibrary.h"
#include "c4d/HostApi.h"

namespace c4d {
class BaseData;
}

namespace host {

// The host's registration functions.
enum class RegisterFunction {
    Description,
    ObjectPlugin,
    TagPlugin,
    CommandPlugin,
    SceneLoaderPlugin,
    CustomDataTypePlugin,
    CustomGuiPlugin,
    InstallLibrary,
};

// "RegisterObjectPlugin", "InstallLibrary", ...
const char* functionName(RegisterFunction function);

// The arguments of one registration call as the plug-in passed them. Fields a
// function does not take stay at their defaults.
struct RegistrationCall {
    RegisterFunction function = RegisterFunction::Description;
    int32_t id = 0;
    std::string name;
    int32_t info = 0;
    std::string description;
    std::optional<std::string> icon;  // unset: no bitmap passed
    int32_t diskLevel = 0;
    std::string help;
    int32_t version = 0;  // InstallLibrary
    int32_t size = 0;     // InstallLibrary
    bool accepted = false;
    std::string refusal;  // why it was refused
};

// An accepted registration as the host keeps it.
struct Registration {
    RegistrationCall call;
    c4d::HostContext* owner = nullptr;
    c4d::DataAllocator* alloc = nullptr;   // objects, tags, scene loaders
    c4d::BaseData* classObject = nullptr;  // commands, data types, GUIs (owned)
    c4d::C4DLibrary* library = nullptr;    // InstallLibrary (the plug-in's)
    Picture icon;
};

// Every registration function of the host: one ordered log of all calls and
// the accepted entries. A registration can be made to fail for one id or
// for every id of a function.
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Refuses the calls of a function: for one plug-in id, or every id.
    void fail(RegisterFunction function, std::optional<int32_t> id = std::nullopt);
    void clearFailures() { failures_.clear(); }
    bool failing(RegisterFunction function, int32_t id) const;

    // Logs the call and, unless `refusal` is set, keeps the entry. A refused
    // call's class object is destroyed at once. Answers whether it was kept.
    bool add(Registration entry, const std::string& refusal);

    const std::vector<RegistrationCall>& log() const { return log_; }
    const std::vector<Registration>& entries() const { return entries_; }
    const Registration* find(RegisterFunction function, int32_t id) const;

    // Drops the entries of one library and destroys their class objects.
    void removeOwnedBy(c4d::HostContext* owner);

private:
    std::vector<RegistrationCall> log_;
    std::vector<Registration> entries_;
    std::set<std::pair<RegisterFunction, std::optional<int32_t>>> failures_;
};

}  // namespace host
