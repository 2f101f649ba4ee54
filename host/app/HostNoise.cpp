// The host's shader noise: gradient noise on the integer lattice. Each
// lattice corner picks one of the twelve edge directions of a cube through
// a fixed permutation of 0..255; the corner contributions, dot products of
// that direction with the offset to the corner, are blended with the
// quintic fade 6t^5 - 15t^4 + 10t^3. The result is clamped to [-1, 1].
#include <array>
#include <cmath>
#include <cstdint>

#include "HostNoise.h"

namespace host {

namespace {

// The permutation: 0..255 shuffled by a fixed xorshift sequence, so the
// noise is the same in every run and build.
constexpr std::array<uint8_t, 256> makePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t s = 0x9e3779b9u;
    for (int i = 255; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const auto j = static_cast<size_t>(s % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[j];
        p[j] = t;
    }
    return p;
}

constexpr std::array<uint8_t, 256> kPermutation = makePermutation();

int hashCorner(int64_t x, int64_t y, int64_t z) {
    const auto at = [](int64_t v) { return static_cast<int>(kPermutation[static_cast<size_t>(v & 255)]); };
    return at(at(at(x) + y) + z);
}

double gradient(int hash, double x, double y, double z) {
    switch (hash % 12) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x + z;
        case 5: return -x + z;
        case 6: return x - z;
        case 7: return -x - z;
        case 8: return y + z;
        case 9: return -y + z;
        case 10: return y - z;
        default: return -y - z;
    }
}

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
double lerp(double t, double a, double b) { return a + t * (b - a); }

// The lattice cell of a coordinate and the offset into it. Far-off or not
// finite coordinates count as 0, so the cell index stays in range.
void split(double v, int64_t& cell, double& offset) {
    if (!std::isfinite(v) || std::fabs(v) > 1e15) v = 0.0;
    const double c = std::floor(v);
    cell = static_cast<int64_t>(c);
    offset = v - c;
}

}  // namespace

double gradientNoise(const c4d::Vector& p) {
    int64_t ix = 0, iy = 0, iz = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    split(p.x, ix, x);
    split(p.y, iy, y);
    split(p.z, iz, z);
    const double u = fade(x), v = fade(y), w = fade(z);
    const auto corner = [&](int dx, int dy, int dz) {
        return gradient(hashCorner(ix + dx, iy + dy, iz + dz), x - dx, y - dy, z - dz);
    };
    const double value =
        lerp(w, lerp(v, lerp(u, corner(0, 0, 0), corner(1, 0, 0)), lerp(u, corner(0, 1, 0), corner(1, 1, 0))),
             lerp(v, lerp(u, corner(0, 0, 1), corner(1, 0, 1)), lerp(u, corner(0, 1, 1), corner(1, 1, 1))));
    return value < -1.0 ? -1.0 : value > 1.0 ? 1.0 : value;
}

}  // namespace host
