// The benchmark's large-file template, imported whole at two small sizes,
// pinned by digests of everything the import shows: every log line (the
// builder's debug trail names each node made, inserted and given a
// material; the tree print names the result), the mesh's points, polygons,
// texture polygons and selections, and the material table. The digests were
// recorded from the reader before its speed work; any change to a parsed
// value, a node, a name, a warning or the mesh changes one of them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "../../bench/bench_import_template.h"
#include "foundation/CapturedLog.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "scene/ClassicMeshImport.h"
#include "scene/support/ClassicFiles.h"

namespace sylvo::test {
namespace {

// 64-bit FNV-1a over bytes, numbers by their bit patterns.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void text(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(uint64_t n) { bytes(&n, sizeof n); }
    void real(double d) { add(std::bit_cast<uint64_t>(d)); }
    void vector(const Vector& v) {
        real(v.x);
        real(v.y);
        real(v.z);
    }
};

struct Digests {
    uint64_t log, mesh, materials;
    size_t lines;
    uint32_t polygons;
};

Digests importTemplateDigests(int parts) {
    ClassicFiles files;
    ParamSet settings;
    settings.setReal(2011, 100.0);
    MemoryMesh mesh;
    ClassicNodeBuilder::MaterialMap materials;
    CapturedLog log;
    const bool imported = importClassicMesh(&settings, files.write("plant.syv", importTemplate(parts)), &mesh,
                                            &materials);
    EXPECT_TRUE(imported);
    Digest logDigest, meshDigest, materialDigest;
    for (const std::string& line : log.lines) logDigest.text(line);
    for (uint32_t i = 0; i < mesh.pointCount(); ++i) meshDigest.vector(mesh.getPoint(i));
    for (uint32_t i = 0; i < mesh.polygonCount(); ++i) {
        const CPolygon p = mesh.getPolygon(i);
        for (const uint64_t n : {uint64_t{p.a}, uint64_t{p.b}, uint64_t{p.c}, uint64_t{p.d}}) meshDigest.add(n);
        meshDigest.add(static_cast<uint64_t>(static_cast<int64_t>(p.group)));
        const TexturePolygon uv = mesh.getTexturePolygon(i);
        for (const Vector& corner : {uv.a, uv.b, uv.c, uv.d}) meshDigest.vector(corner);
    }
    for (const auto& [name, polygons] : mesh.selections()) {
        meshDigest.text(name);
        for (const uint32_t index : polygons) meshDigest.add(index);
    }
    for (const auto& [index, record] : materials) {
        materialDigest.add(static_cast<uint64_t>(static_cast<int64_t>(index)));
        for (const std::string* s : {&record.name, &record.colorName, &record.texture, &record.textureFile}) {
            materialDigest.text(*s);
        }
        for (const auto* rgb : {&record.ambient, &record.diffuse, &record.specular, &record.emission}) {
            for (const float f : {rgb->r, rgb->g, rgb->b}) materialDigest.add(std::bit_cast<uint32_t>(f));
        }
        materialDigest.real(record.alpha);
        materialDigest.vector(record.uvOffset);
        materialDigest.vector(record.uvScale);
    }
    return {logDigest.value, meshDigest.value, materialDigest.value, log.lines.size(), mesh.polygonCount()};
}

TEST(ImportTemplatePin, LogMeshAndMaterialsStayAsRecorded) {
    struct Case {
        int parts;
        Digests expected;
    };
    const Case cases[] = {
        {64, {0xabd6ec9ca7c64b3eull, 0xaee43f7dfa2cf040ull, 0x5eb7a4610dbdbc50ull, 648, 1054}},
        {300, {0x9b23b17c4755280cull, 0x6301f97ef69bde82ull, 0x5eb7a4610dbdbc50ull, 2772, 2816}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        const Digests got = importTemplateDigests(c.parts);
        EXPECT_EQ(got.log, c.expected.log);
        EXPECT_EQ(got.mesh, c.expected.mesh);
        EXPECT_EQ(got.materials, c.expected.materials);
        EXPECT_EQ(got.lines, c.expected.lines);
        EXPECT_EQ(got.polygons, c.expected.polygons);
    }
}

}  // namespace
}  // namespace sylvo::test
