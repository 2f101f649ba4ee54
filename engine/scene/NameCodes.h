#pragma once

#include <map>
#include <set>
#include <string>

namespace sylvo {

// The table shared by one traversal of the scene graph: each node name with
// its code in the output stream's name list. Beside the map it keeps the set
// of codes already held, so that a code is entered for at most one name.
class NameCodes {
public:
    // Whether the name is listed; its code goes to *code.
    bool find(const std::string& name, int* code) const;
    // Enters the pair unless some entry already holds the code; answers
    // whether it was entered.
    bool enterNew(const std::string& name, int code);
    // Enters the pair whatever the other entries hold (a listed name keeps
    // its first code).
    void enter(const std::string& name, int code);

    const std::map<std::string, int>& entries() const { return byName_; }

private:
    std::map<std::string, int> byName_;
    std::set<int> codes_;
};

}  // namespace sylvo
