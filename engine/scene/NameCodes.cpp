/*
 * Names and held codes grow together, through enter alone.
 */
#include "scene/NameCodes.h"

namespace sylvo {

bool NameCodes::find(const std::string& name, int* code) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    if (code) *code = it->second;
    return true;
}

bool NameCodes::enterNew(const std::string& name, int code) {
    if (codes_.count(code)) return false;
    enter(name, code);
    return true;
}

void NameCodes::enter(const std::string& name, int code) {
    // A listed name's second code is dropped from both, so the set holds just the codes in the
    // map.
    if (byName_.emplace(name, code).second) codes_.insert(code);
}

}  // namespace sylvo
