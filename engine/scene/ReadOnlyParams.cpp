/*
 * Forwards reads unchanged to a wrapped source and rejects writes without reaching it. Nothing is
 * cached, so a change made directly in the source shows at the next read. The source pointer is
 * used without a null check and must stay valid as long as getters are called.
 */
#include "scene/ReadOnlyParams.h"

namespace sylvo {

bool ReadOnlyParams::setString(int64_t, const std::string&) { return false; }
bool ReadOnlyParams::setReal(int64_t, double) { return false; }
bool ReadOnlyParams::setInt(int64_t, int32_t) { return false; }
bool ReadOnlyParams::setVector(int64_t, const Vector&) { return false; }
bool ReadOnlyParams::setMatrix(int64_t, const Matrix4&) { return false; }
bool ReadOnlyParams::setCurve(int64_t, const CurveParam&) { return false; }
bool ReadOnlyParams::setBool(int64_t, bool) { return false; }
bool ReadOnlyParams::setLink(int64_t, ObjectProxy*) { return false; }

// The id and the found pointer go straight through, so the source decides what an absent id
// returns.
std::string ReadOnlyParams::getString(int64_t id, bool* found) {
    return source_->getString(id, found);
}
double ReadOnlyParams::getReal(int64_t id, bool* found) { return source_->getReal(id, found); }
int32_t ReadOnlyParams::getInt(int64_t id, bool* found) { return source_->getInt(id, found); }
Vector ReadOnlyParams::getVector(int64_t id, bool* found) { return source_->getVector(id, found); }
Matrix4 ReadOnlyParams::getMatrix(int64_t id, bool* found) { return source_->getMatrix(id, found); }
CurveParam* ReadOnlyParams::getCurve(int64_t id, bool* found) {
    return source_->getCurve(id, found);
}
bool ReadOnlyParams::getBool(int64_t id, bool* found) { return source_->getBool(id, found); }
// Pointer results are not wrapped: the proxy is the one the source returns.
ObjectProxy* ReadOnlyParams::getLink(int64_t id, bool* found) {
    return source_->getLink(id, found);
}

}  // namespace sylvo
