// sylvo: the command-line front of the stand-in host.
//
//   sylvo import FILE.syv [--mode mesh|hierarchy] [--plugin PATH] [-o OUT.obj]
//                                  open a classic plant file as the host does and
//                                  write it as OBJ with its material library
//   sylvo [--plugin PATH] [-o FILE] [--child cube|sphere]... GENERATOR
//                                  build a generator's plant and write it as OBJ
//   sylvo --info [--plugin PATH]   load the plug-in, list what it registers, unload it
//   sylvo --help
//
// --info streams console lines to standard output; the jobs send them to
// standard error and print one summary line. Debug lines go to standard
// error. Exit status: 0 on success, 1 when the plug-in was refused, failed
// or could not be loaded, the job failed or a file cannot be written, 2 for
// bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "Host.h"
#include "ImportCommand.h"
#include "JobOutput.h"
#include "Loader.h"
#include "MainJob.h"
#include "PluginSession.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// usage mistake. SYLVO_DEFAULT_PLUGIN has to be a string literal, because it is joined to the
// literals around it while compiling.
void usage(std::ostream& out) {
    out << "usage: sylvo import FILE.syv [--mode mesh|hierarchy] [--plugin PATH] [-o OUT.obj]\n"
           "       sylvo [--plugin PATH] [-o FILE] [--child cube|sphere]... GENERATOR\n"
           "       sylvo --info [--plugin PATH]\n"
           "       sylvo --help\n"
           "\n"
           "  import FILE.syv open a classic plant file as the host does: a new active document\n"
           "                  at time 0 and level of detail 1, the plug-in's scene loader set to\n"
           "                  the mode, the file opened through the host's scene loaders; then\n"
           "                  the document evaluated, each top-level object converted to its\n"
           "                  current state, and every polygon object not switched off for\n"
           "                  rendering written as Wavefront OBJ with a material library\n"
           "  --mode MODE     mesh (the default): the plant as one polygon object with a\n"
           "                  material per classic material; hierarchy: the plant as the\n"
           "                  plug-in's own generator objects, evaluated by the host\n"
           "  -o OUT.obj      the OBJ file (default: the file's stem with .obj, in the current\n"
           "                  folder); the material library OUT.mtl goes beside it\n"
           "  GENERATOR       branch, phyllotaxis, hydra or variation: made in a new document\n"
           "                  as from the plug-in menu (with its default children), evaluated\n"
           "                  at time 0, converted to its current state, and every polygon\n"
           "                  object written as Wavefront OBJ (world coordinates, the host's\n"
           "                  axes; no splines, no material library)\n"
           "  -o FILE         the OBJ file (default: GENERATOR.obj)\n"
           "  --child TYPE    append a cube or sphere under the generator; repeatable, in order\n"
           "  --info          load the plug-in as the host does, show its console and\n"
           "                  debug output and the plug-ins it registers, then unload it\n"
           "  --plugin PATH   the plug-in library (default: " SYLVO_DEFAULT_PLUGIN ")\n"
           "  --help          this text\n"
           "\n"
           "OBJ: one g line per object (its path of names), points in world coordinates with\n"
           "the host's axes, vt lines when the object has UVWs, and faces; a usemtl line\n"
           "starts each run of faces of one material: the last texture tag whose restriction\n"
           "names a polygon selection holding the face, else the last unrestricted texture\n"
           "tag of the object or its nearest parent with one. Objects switched off for\n"
           "rendering, set on them or inherited, are left out. The import's OBJ starts with\n"
           "an mtllib line; its material library has one newmtl per material named, with Kd\n"
           "(the colour channel's colour times its brightness) and map_Kd (the channel's\n"
           "texture name; textures are looked up beside the library). Names have white\n"
           "space as _ and are made unique with _2, _3; faces without a material after\n"
           "faces with one use None (Kd 0.8 0.8 0.8).\n"
           "\n"
           "The jobs print one line: objects, points and polygons written (the import also\n"
           "materials) and the time in milliseconds; the plug-in's console lines go to\n"
           "standard error, and so does the status bar's percentage once an import runs past\n"
           "500 ms: one line rewritten on a terminal, else a line per ten percent. An import\n"
           "whose plant is all hidden writes empty files and notes that nothing was imported.\n"
           "Exit status: 0 success; 1 the plug-in fails to load or start, the file cannot be\n"
           "read, is not a classic plant file or fails to import, or an output cannot be\n"
           "written, each with one line on standard error; 2 bad usage.\n"
           "\n"
           "Environment: SYLVO_CLOCK_MS=START[,STEP] sets the stand-in host's millisecond\n"
           "clock to START, moving on by STEP at each read (for tests; unset, the real clock).\n";
}

// The registrations a user sees as plug-ins; descriptions and function
// libraries are left out.
const char* kindName(host::RegisterFunction function) {
    switch (function) {
        case host::RegisterFunction::ObjectPlugin: return "object";
        case host::RegisterFunction::TagPlugin: return "tag";
        case host::RegisterFunction::CommandPlugin: return "command";
        case host::RegisterFunction::SceneLoaderPlugin: return "scene loader";
        case host::RegisterFunction::CustomDataTypePlugin: return "data type";
        case host::RegisterFunction::CustomGuiPlugin: return "custom GUI";
        // Null tells listPlugins() to pass over the entry.
        default: return nullptr;
    }
}

// Prints the registrations that belong to the given library, in the order the registry holds them.
// The owner is compared by pointer, so entries made by anything else in the host stay out of the
// list.
void listPlugins(const host::Host& host, const c4d::HostContext* library) {
    std::cout << "Registered plug-ins:\n";
    for (const host::Registration& e : host.registry.entries()) {
        const char* kind = kindName(e.call.function);
        if (!kind || e.owner != library) continue;
        std::string k = kind;
        // Pads the kind to a fixed column. The longest one, "scene loader", has 12 characters, so
        // at least two spaces always follow; "object" gets eight.
        k.resize(14, ' ');
        std::string id = std::to_string(e.call.id);
        // The same padding for the id: one of seven digits is followed by two spaces.
        id.resize(9, ' ');
        std::cout << "  " << k << id << e.call.name << "\n";
    }
}

// Drives the Loader directly instead of through a PluginSession, because it needs the library
// pointer to read `accepted` and to pick out the library's registrations. Returns the exit status.
int info(const std::string& path) {
    host::Host host;
    // Both callbacks are set before the library is opened, so that lines recorded from then on
    // reach the streams. std::endl flushes each line, which keeps the two streams in step when
    // they share a terminal.
    host.recorder.onConsole = [](const std::string& line) { std::cout << line << std::endl; };
    host.recorder.onDebug = [](const std::string& line) { std::cerr << line << std::endl; };
    // The variable `host` does not hide the namespace here: a name in front of "::" is looked up
    // among namespaces and types only.
    host::Loader loader(host);
    std::string error;
    c4d::HostContext* library = loader.open(path, error);
    if (!library) {
        std::cerr << "sylvo: cannot load plug-in: " << error << "\n";
        return 1;
    }
    const bool started = loader.start(library);
    // A refusal is told apart from a failed start by `accepted`, so it is tested first; a refused
    // library gets just the one message.
    if (!library->accepted) {
        std::cerr << "sylvo: the plug-in refused this host\n";
    } else if (!started) {
        std::cerr << "sylvo: the plug-in failed to start\n";
    }
    // Listed even after a failed start, which shows what was registered up to then. It has to come
    // before the library is ended and closed, since the pointer is still used for the comparison.
    listPlugins(host, library);
    loader.end(library);
    loader.close(library);
    return started ? 0 : 1;
}

// What the command line asks of a generator run. main() fills it in and checks it, so runJob() can
// count on a known generator name and a non-empty output.
struct Job {
    std::string plugin = SYLVO_DEFAULT_PLUGIN;
    std::string output;
    std::string generator;
    // Type ids as childType() gives them, in command-line order; none is zero.
    std::vector<int32_t> children;
};

// Builds the scene, turns it into text and writes the file, in that order. The text is gathered in
// memory first, so a run that stops early, for want of the plug-in or the scene, leaves an
// existing output file as it was.
int runJob(const Job& job) {
    // Taken before the host is made, so the reported time covers loading the plug-in, building,
    // converting and writing.
    const long long started = host::steadyNowNs();
    host::Host host;
    host::consoleToStandardError(host);
    std::string text;
    host::ObjCounts counts;
    {
        // Declared after the host and so destroyed before it, on the early returns as well. The
        // inner block ends the session before the file is written; text and counts are declared
        // outside it because they are needed afterwards.
        host::PluginSession session(host);
        if (!host::startPlugin(session, job.plugin)) return 1;
        c4d::BaseDocument* doc = host::buildJobScene(host, host::generatorId(job.generator), job.children);
        if (!doc) {
            std::cerr << "sylvo: the " << job.generator << " could not be made\n";
            return 1;
        }
        if (!host::convertDocument(host, doc, text, counts)) {
            std::cerr << "sylvo: an object could not be converted\n";
        }
        // The document goes while the library is still loaded, as it holds a generator that the
        // plug-in provides.
        host::freeDocument(host, doc);
    }
    if (!host::writeWholeFile(job.output, text)) {
        std::cerr << "sylvo: cannot write '" << job.output << "'\n";
        return 1;
    }
    std::cout << job.output << ": " << host::countsText(counts) << " in " << host::millisecondsSince(started) << " ms"
              << std::endl;
    return 0;
}

// Returns the exit status for bad usage, so that main() can report and leave in a single
// statement. The reason comes first, above the long usage text.
int badUsage(const std::string& why) {
    std::cerr << "sylvo: " << why << "\n";
    usage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // "import" counts only as the first argument; anywhere else it is read as a generator name.
    if (argc > 1 && std::string(argv[1]) == "import") {
        host::ImportRequest request;
        request.plugin = SYLVO_DEFAULT_PLUGIN;
        // With nothing after "import" the range is empty, as argv + 2 then equals argv + argc. An
        // empty answer means that the arguments were accepted.
        const std::string why = host::parseImportArguments(std::vector<std::string>(argv + 2, argv + argc), request);
        if (!why.empty()) return badUsage(why);
        return host::runImportJob(request);
    }
    bool wantInfo = false;
    Job job;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // False for the last argument. An option that needs a value then matches no branch of its
        // own and ends in the final else: "hydra -o" reports '-o' as incomplete.
        const bool hasValue = i + 1 < argc;
        // Acts at once, so arguments after it are not looked at, while a mistake before it has
        // already ended the run with 2.
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        if (arg == "--info") {
            wantInfo = true;
        } else if (arg == "--plugin" && hasValue) {
            // The increment consumes the value, which is taken as it stands even when it starts
            // with '-'. When the option is repeated, the last value wins.
            job.plugin = argv[++i];
        } else if (arg == "-o" && hasValue) {
            job.output = argv[++i];
        } else if (arg == "--child" && hasValue) {
            const std::string type = argv[++i];
            // Zero stands for an unknown type.
            if (!host::childType(type)) return badUsage("unknown child '" + type + "'");
            job.children.push_back(host::childType(type));
        } else if (!arg.empty() && arg[0] != '-' && job.generator.empty()) {
            // Checked here, before any plug-in is loaded; the name itself is kept because the
            // default file name and the messages use it. A second generator name fails the
            // condition above and is reported as an unknown option.
            if (!host::generatorId(arg)) return badUsage("unknown generator '" + arg + "'");
            job.generator = arg;
        } else {
            return badUsage("unknown or incomplete option '" + arg + "'");
        }
    }
    if (wantInfo) {
        // Tested after the loop, so that the order of the arguments makes no difference. --plugin
        // is the one option that goes with --info.
        if (!job.generator.empty() || !job.output.empty() || !job.children.empty()) {
            return badUsage("--info takes no generator, -o or --child");
        }
        return info(job.plugin);
    }
    if (job.generator.empty()) return badUsage("no generator given");
    // "hydra" gives "hydra.obj", a relative path and so in the current folder.
    if (job.output.empty()) job.output = job.generator + ".obj";
    return runJob(job);
}
