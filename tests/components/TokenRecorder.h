#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryStream.h"

namespace sylvo::test {

// A stream that keeps every token it is given, with the kind it came as, and
// otherwise runs the protocol's own steps.
class TokenRecorder : public GeometryStream {
public:
    struct Token {
        char kind;  // 'b' begin, 'i' int, 'r' real, 'p' point, 'm' marker, 's' subtype
        int64_t number = 0;  // begin type, int, marker character, subtype
        double real = 0.0;
        Vector point;
    };

    GeometryStream& putPoint3(const Vector& p) override {
        tokens.push_back({'p', 0, 0.0, p});
        return *this;
    }
    GeometryStream& putInt(int32_t v) override {
        tokens.push_back({'i', v, 0.0, {}});
        return GeometryStream::putInt(v);
    }
    GeometryStream& putReal(double v) override {
        tokens.push_back({'r', 0, v, {}});
        return GeometryStream::putReal(v);
    }
    GeometryStream& begin(uint32_t type) override {
        tokens.push_back({'b', type, 0.0, {}});
        return GeometryStream::begin(type);
    }
    GeometryStream& setSubtype(uint32_t subtype) override {
        tokens.push_back({'s', subtype, 0.0, {}});
        return GeometryStream::setSubtype(subtype);
    }
    GeometryStream& putMarker(char marker) override {
        tokens.push_back({'m', marker, 0.0, {}});
        return GeometryStream::putMarker(marker);
    }

    // The points of every patch, one list per begin(16).
    std::vector<std::vector<Vector>> patchPoints() const {
        std::vector<std::vector<Vector>> patches;
        for (const Token& t : tokens) {
            if (t.kind == 'b' && t.number == 16) patches.emplace_back();
            if (t.kind == 'p' && !patches.empty()) patches.back().push_back(t.point);
        }
        return patches;
    }

    std::vector<Token> tokens;
};

}  // namespace sylvo::test
