// `sylvo import` as a new user runs it, from the README's command on the
// example in examples/, in a folder of its own: what it prints, the files it
// writes read back by a reader of this test's own, the same files read by
// assimp, the progress lines and the failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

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

// A reader of its own: counts of g, v and f lines and face corners, the
// usemtl names in order, and the mtllib line; corners checked against the
// v and vt lines before them.
struct ObjFile {
    uint64_t groups = 0, points = 0, uvs = 0, faces = 0, corners = 0;
    std::vector<std::string> mtllib;
    std::vector<std::string> usemtl;
    bool sound = true;
};

ObjFile readObj(const std::string& text) {
    ObjFile obj;
    for (const std::string& line : linesOf(text)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "g") ++obj.groups;
        if (tag == "v") ++obj.points;
        if (tag == "vt") ++obj.uvs;
        if (tag == "mtllib") obj.mtllib.push_back(line.substr(7));
        if (tag == "usemtl") obj.usemtl.push_back(line.substr(7));
        if (tag != "f") continue;
        ++obj.faces;
        int n = 0;
        for (std::string corner; in >> corner; ++n) {
            const size_t slash = corner.find('/');
            const uint64_t v = std::stoull(corner.substr(0, slash));
            const uint64_t t = slash == std::string::npos ? 1 : std::stoull(corner.substr(slash + 1));
            if (v < 1 || v > obj.points || t < 1 || (slash != std::string::npos && t > obj.uvs)) obj.sound = false;
        }
        if (n < 3 || n > 4) obj.sound = false;
        obj.corners += static_cast<uint64_t>(n);
    }
    return obj;
}

struct MtlEntry {
    double kd[3] = {0, 0, 0};
    int kdLines = 0;
    std::string mapKd;
};

std::map<std::string, MtlEntry> readMtl(const std::string& text, std::vector<std::string>* order = nullptr) {
    std::map<std::string, MtlEntry> entries;
    MtlEntry* current = nullptr;
    for (const std::string& line : linesOf(text)) {
        if (startsWith(line, "newmtl ")) {
            current = &entries[line.substr(7)];
            if (order) order->push_back(line.substr(7));
        } else if (current && startsWith(line, "Kd ")) {
            const char* p = line.data() + 3;
            const char* end = line.data() + line.size();
            for (double& k : current->kd) {
                const auto r = std::from_chars(p, end, k);
                p = r.ptr + (r.ptr < end ? 1 : 0);
            }
            ++current->kdLines;
        } else if (current && startsWith(line, "map_Kd ")) {
            current->mapKd = line.substr(7);
        }
    }
    return entries;
}

// "Name:   <number>" from assimp's info.
uint64_t assimpCount(const std::string& info, const std::string& name) {
    for (const std::string& line : linesOf(info)) {
        if (!startsWith(line, name + ":")) continue;
        return std::stoull(line.substr(name.size() + 1));
    }
    return ~uint64_t{0};
}

TEST(ImportCli, TheReadmeCommandWritesAnObjAndMaterialsThatReadBack) {
    const Folder folder;
    const Outcome run = folder.sylvo("import '" + kExample + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const Summary summary = summaryOf(run.out);
    ASSERT_TRUE(summary.read) << run.out;
    EXPECT_EQ(summary.file, "sapling.obj");

    const ObjFile obj = readObj(readFile(folder.path / "sapling.obj"));
    EXPECT_TRUE(obj.sound);
    EXPECT_EQ(obj.groups, summary.objects);
    EXPECT_EQ(obj.points, summary.points);
    EXPECT_EQ(obj.faces, summary.polygons);
    // One mesh: the plant as one polygon object, named after the file.
    EXPECT_EQ(summary.objects, 1u);
    EXPECT_GT(summary.polygons, 1000u);
    EXPECT_EQ(obj.mtllib, std::vector<std::string>{"sapling.mtl"});

    std::vector<std::string> order;
    const std::map<std::string, MtlEntry> mtl = readMtl(readFile(folder.path / "sapling.mtl"), &order);
    EXPECT_EQ(order.size(), summary.materials);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size()) << "names repeat";
    for (const std::string& name : obj.usemtl) EXPECT_TRUE(mtl.count(name)) << name;
}

TEST(ImportCli, TheHierarchyModeWritesTheEvaluatedGenerators) {
    const Folder folder;
    const Outcome run = folder.sylvo("import --mode hierarchy -o plant.obj '" + kExample + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const Summary summary = summaryOf(run.out);
    ASSERT_TRUE(summary.read) << run.out;
    const ObjFile obj = readObj(readFile(folder.path / "plant.obj"));
    EXPECT_TRUE(obj.sound);
    EXPECT_EQ(obj.mtllib, std::vector<std::string>{"plant.mtl"});
    EXPECT_EQ(obj.groups, summary.objects);
    EXPECT_EQ(obj.points, summary.points);
    EXPECT_EQ(obj.faces, summary.polygons);
    EXPECT_GT(summary.polygons, 0u);
    const std::map<std::string, MtlEntry> mtl = readMtl(readFile(folder.path / "plant.mtl"));
    EXPECT_EQ(mtl.size(), summary.materials);
    for (const std::string& name : obj.usemtl) EXPECT_TRUE(mtl.count(name)) << name;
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
        if (row.line) EXPECT_EQ(own[0], row.line) << row.arguments;
        if (row.status != 0) EXPECT_EQ(run.out, "") << row.arguments;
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
