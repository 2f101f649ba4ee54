// `sylvo import` as a new user runs it, from the README's command on the
// example in examples/, in a folder of its own: what it prints, the files it
// writes read back by a reader of this test's own, the same files read by
// assimp, the progress lines and the failures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ReadBack.h"

namespace {

namespace fs = std::filesystem;
using namespace readback;


struct Outcome {
    int status = -1;
    std::string out, err;
};

// A folder of its own for the runs of one test, removed with what they wrote.
struct Folder {
    Folder() {
        static int serial = 0;
        path = fs::path(testing::TempDir()) /
               ("sylvo-import-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    // Runs the shell command line in the folder, with standard output and
    // error caught in files.
    Outcome run(const std::string& command) const {
        const fs::path out = path / ".stdout", err = path / ".stderr";
        const std::string line = "cd '" + path.string() + "' && " + command + " >'" + out.string() + "' 2>'" +
                                 err.string() + "' </dev/null";
        Outcome r;
        const int raw = std::system(line.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(out);
        r.err = readFile(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }
    Outcome sylvo(const std::string& arguments, const std::string& environment = "") const {
        return run(environment + (environment.empty() ? "" : " ") + "'" SYLVO_CLI "' " + arguments);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }

    fs::path path;
};

const std::string kExample = std::string(SYLVO_EXAMPLES) + "/sapling.syv";

// The summary line: "<file>: N objects, N points, N polygons, N materials in N ms".
struct Summary {
    bool read = false;
    std::string file;
    uint64_t objects = 0, points = 0, polygons = 0, materials = 0;
};

Summary summaryOf(const std::string& out) {
    Summary s;
    const std::vector<std::string> lines = linesOf(out);
    if (lines.size() != 1) return s;
    std::istringstream in(lines[0]);
    std::string word[5];
    in >> s.file >> s.objects >> word[0] >> s.points >> word[1] >> s.polygons >> word[2] >> s.materials >> word[3];
    s.read = in && word[0] == "objects," && word[1] == "points," && word[2] == "polygons," && word[3] == "materials" &&
             s.file.back() == ':';
    s.file.pop_back();
    return s;
}


// One import run in the folder with the files it wrote read back: it
// succeeds, its summary counts what the OBJ holds, the OBJ names its
// material library STEM.mtl first, and every usemtl names one of the
// library's materials, each named once.
struct Imported {
    Summary summary;
    ObjFile obj;
    std::vector<std::string> order;  // the library's names in order
    std::map<std::string, MtlEntry> mtl;
};

void importAndRead(const Folder& folder, const std::string& arguments, const std::string& stem, Imported& out) {
    const Outcome run = folder.sylvo(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    out.summary = summaryOf(run.out);
    ASSERT_TRUE(out.summary.read) << run.out;
    EXPECT_EQ(out.summary.file, stem + ".obj");
    out.obj = readObj(readFile(folder.path / (stem + ".obj")));
    EXPECT_TRUE(out.obj.sound);
    EXPECT_EQ(out.obj.groups, out.summary.objects);
    EXPECT_EQ(out.obj.points, out.summary.points);
    EXPECT_EQ(out.obj.faces, out.summary.polygons);
    EXPECT_EQ(out.obj.mtllib, std::vector<std::string>{stem + ".mtl"});
    out.mtl = readMtl(readFile(folder.path / (stem + ".mtl")), &out.order);
    EXPECT_EQ(out.order.size(), out.summary.materials);
    EXPECT_EQ(out.mtl.size(), out.order.size()) << "names repeat";
    for (const std::string& name : out.obj.usemtl) EXPECT_TRUE(out.mtl.count(name)) << name;

    // assimp reads both files: raw, with the faces and corners as written;
    // post-processed, with the faces split into triangles; the materials
    // named in the library, in its order, besides its own default one.
    const AssimpInfo raw = assimpInfo(folder.path / (stem + ".obj"), true);
    const AssimpInfo info = assimpInfo(folder.path / (stem + ".obj"));
    ASSERT_EQ(raw.status, 0) << raw.text;
    ASSERT_EQ(info.status, 0) << info.text;
    EXPECT_EQ(assimpCount(raw.text, "Faces"), out.summary.polygons) << raw.text;
    EXPECT_EQ(assimpCount(raw.text, "Vertices"), out.obj.corners) << raw.text;
    EXPECT_EQ(assimpCount(info.text, "Faces"), out.obj.triangles) << info.text;
    for (const AssimpInfo* i : {&raw, &info}) {
        EXPECT_EQ(assimpMaterials(i->text), out.order) << i->text;
        for (const char* word : {"warn", "Warn", "WARN", "rror"}) EXPECT_EQ(i->text.find(word), std::string::npos);
    }
}

TEST(ImportCli, TheReadmeCommandWritesAnObjAndMaterialsThatReadBack) {
    const Folder folder;
    Imported imported;
    importAndRead(folder, "import '" + kExample + "'", "sapling", imported);
    // One mesh: the plant as one polygon object, named after the file.
    EXPECT_EQ(imported.summary.objects, 1u);
    EXPECT_GT(imported.summary.polygons, 1000u);
}

TEST(ImportCli, TheHierarchyModeWritesTheEvaluatedGenerators) {
    const Folder folder;
    Imported imported;
    importAndRead(folder, "import --mode hierarchy -o plant.obj '" + kExample + "'", "plant", imported);
    EXPECT_GT(imported.summary.polygons, 1000u);
    // The generators' results, not one mesh: the trunk's and the leaves'.
    EXPECT_GE(imported.summary.objects, 2u);
}

TEST(ImportCli, BothModesNameTheExamplesMaterialsWithTheirColoursAndTexture) {
    // The example's two materials: the trunk's, named by its Struct and
    // Color, with the file's diffuse colour (read as floats, the classic
    // record's type) and its texture; the leaves', whose Color holds a blank
    // and whose texture file is "None". The twigs take the trunk's.
    struct Expected {
        const char* name;
        float r, g, b;
        const char* map;
    };
    const Expected expected[] = {{"Trunk_Bark", 0.45f, 0.3f, 0.2f, "bark.tga"},
                                 {"Leaf_Leaf_Green", 0.2f, 0.6f, 0.15f, ""}};
    for (const char* mode : {"mesh", "hierarchy"}) {
        SCOPED_TRACE(mode);
        const Folder folder;
        Imported imported;
        importAndRead(folder, "import --mode " + std::string(mode) + " '" + kExample + "'", "sapling", imported);
        EXPECT_EQ(imported.mtl.size(), 2u);
        for (const Expected& e : expected) {
            ASSERT_TRUE(imported.mtl.count(e.name)) << e.name;
            const MtlEntry& m = imported.mtl.at(e.name);
            EXPECT_EQ(m.kdLines, 1);
            EXPECT_EQ(m.kd[0], double(e.r)) << e.name;
            EXPECT_EQ(m.kd[1], double(e.g)) << e.name;
            EXPECT_EQ(m.kd[2], double(e.b)) << e.name;
            EXPECT_EQ(m.mapKd, e.map) << e.name;
            const std::vector<std::string>& used = imported.obj.usemtl;
            EXPECT_NE(std::find(used.begin(), used.end(), e.name), used.end()) << e.name;
        }
    }
}

TEST(ImportCli, ProgressLinesShowOnlyWhenTheClockRunsLong) {
    const Folder folder;
    // Every read of the stand-in's clock moves it on by 200 ms: long.
    const Outcome slow = folder.sylvo("import '" + kExample + "'", "SYLVO_CLOCK_MS=0,200");
    ASSERT_EQ(slow.status, 0) << slow.err;
    std::vector<std::string> progress;
    for (const std::string& line : linesOf(slow.err)) {
        if (startsWith(line, "sylvo: importing ")) progress.push_back(line);
    }
    EXPECT_GE(progress.size(), 2u) << slow.err;
    // Standard error is no terminal here: whole lines, no carriage returns.
    EXPECT_EQ(slow.err.find('\r'), std::string::npos);
    // A still clock: the import never runs past 500 ms.
    const Outcome quick = folder.sylvo("import '" + kExample + "'", "SYLVO_CLOCK_MS=0,0");
    ASSERT_EQ(quick.status, 0) << quick.err;
    EXPECT_EQ(quick.err.find("sylvo: importing"), std::string::npos) << quick.err;
    EXPECT_EQ(slow.out.substr(0, slow.out.find(" in ")), quick.out.substr(0, quick.out.find(" in ")));
}

TEST(ImportCli, FailuresEndWithOneLineAndTheirStatus) {
    const Folder folder;
    folder.write("letter.syv", "Dear plant,\nthis is no classic file.\n");
    folder.write("bare.syv", "Version 0.93\n");
    folder.write("hidden.syv", "Version 0.93\nModel {\nStruct {\nName \"Shrub\"\nPrimitive {\nType \"Box\"\n}\n}\n}\n");
    struct Row {
        const char* arguments;
        int status;
        const char* line;  // the job's one line on standard error, "" for none
    };
    const std::vector<Row> rows = {
        {"import letter.syv", 1, "sylvo: 'letter.syv' is not a classic plant file"},
        {"import missing.syv", 1, "sylvo: cannot read 'missing.syv'"},
        // The loader finds no key frame in it.
        {"import bare.syv", 1, "sylvo: the scene loader could not import 'bare.syv' (error -3)"},
        {"import -o /nonexistent/folder/out.obj '" SYLVO_EXAMPLES "/sapling.syv'", 1,
         "sylvo: cannot write '/nonexistent/folder/out.obj'"},
        // Only a root that is no Camera: built hidden, nothing to write.
        {"import hidden.syv", 0, "sylvo: nothing was imported: the plant has no visible polygons"},
        {"import --mode hierarchy hidden.syv", 0, "sylvo: nothing was imported: the plant has no visible polygons"},
        {"import --plugin /nonexistent/Sylvo_R14.so hidden.syv", 1, nullptr},
    };
    for (const Row& row : rows) {
        const Outcome run = folder.sylvo(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.arguments << "\n" << run.err;
        std::vector<std::string> own;
        for (const std::string& line : linesOf(run.err)) {
            if (startsWith(line, "sylvo:")) own.push_back(line);
        }
        ASSERT_EQ(own.size(), 1u) << row.arguments << "\n" << run.err;
        if (row.line) {
            EXPECT_EQ(own[0], row.line) << row.arguments;
        }
        if (row.status != 0) {
            EXPECT_EQ(run.out, "") << row.arguments;
        }
    }
}

TEST(ImportCli, BadUsageExitsTwoWithTheUsage) {
    const Folder folder;
    for (const char* arguments : {"import --mode wire plant.syv", "import", "import a.syv b.syv", "import --mode",
                                  "import --bogus a.syv"}) {
        const Outcome run = folder.sylvo(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: sylvo import FILE.syv"), std::string::npos) << arguments << run.err;
        EXPECT_EQ(run.out, "") << arguments;
    }
    const Outcome help = folder.sylvo("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"import FILE.syv", "--mode MODE", "mtllib", "map_Kd", "500 ms", "SYLVO_CLOCK_MS"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
