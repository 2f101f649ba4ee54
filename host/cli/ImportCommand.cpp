/*
 * Reads the import job's arguments into a request and runs it: a plug-in session loads the file
 * into a document, whose OBJ and MTL texts are gathered in memory. Both files are written only
 * after the document is freed and the session has ended, so a failed import or conversion leaves
 * existing outputs untouched. From the import on, the first failure is kept as one text and
 * printed after the progress lines have ended.
 */
#include "ImportCommand.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Host.h"
#include "ImportJob.h"
#include "JobOutput.h"
#include "MainJob.h"
#include "PluginSession.h"
#include "ProgressLines.h"

namespace host {

namespace {

// SYLVO_CLOCK_MS="START[,STEP]" sets the stand-in's millisecond clock to
// START, moving on by STEP at every read; unset, the clock is the real one.
void clockFromEnvironment(Host& host) {
    // "500,20" gives start 500 and step 20; "500" alone, or a step that does not parse, leaves the
    // step at 0. Text that does not begin with a number changes nothing.
    const char* text = std::getenv("SYLVO_CLOCK_MS");
    if (!text || !*text) return;
    const char* end = text + std::char_traits<char>::length(text);
    int32_t start = 0, step = 0;
    const auto first = std::from_chars(text, end, start);
    if (first.ec != std::errc()) return;
    if (first.ptr < end && *first.ptr == ',') std::from_chars(first.ptr + 1, end, step);
    host.controls.clockMs = start;
    host.controls.clockStepMs = step;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The one line a failed import ends with.
std::string failureLine(const ImportOutcome& outcome, const std::string& file) {
    switch (outcome.kind) {
        case ImportOutcome::Unreadable: return "cannot read " + quoted(file);
        case ImportOutcome::NotClassic: return quoted(file) + " is not a classic plant file";
        case ImportOutcome::Failed:
            return "the scene loader could not import " + quoted(file) + " (error " + std::to_string(outcome.code) + ")";
        case ImportOutcome::NoDocument: return "no document could be made for " + quoted(file);
        case ImportOutcome::Imported: break;
    }
    return "";
}

}  // namespace

std::string parseImportArguments(const std::vector<std::string>& args, ImportRequest& request) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that comes last without its value matches no branch and ends in the final
        // else, as does a second file name.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--mode" && hasValue) {
            // Mode 0 is the sign of an unknown name. The index has already moved on, so args[i] in
            // the message is the value, not "--mode".
            request.mode = importModeNamed(args[++i]);
            if (!request.mode) return "unknown import mode '" + args[i] + "' (mesh or hierarchy)";
        } else if (arg == "--plugin" && hasValue) {
            request.plugin = args[++i];
        } else if (arg == "-o" && hasValue) {
            request.output = args[++i];
        } else if (!arg.empty() && arg[0] != '-' && request.file.empty()) {
            request.file = arg;
        } else {
            return "unknown or incomplete option '" + arg + "'";
        }
    }
    if (request.file.empty()) return "import: no file given";
    // "plants/oak.syv" gives "oak.obj": the directory is dropped, so the output lands in the
    // current one.
    if (request.output.empty()) request.output = std::filesystem::path(request.file).stem().string() + ".obj";
    return "";
}

int runImportJob(const ImportRequest& request) {
    const long long started = steadyNowNs();
    Host host;
    consoleToStandardError(host);
    clockFromEnvironment(host);
    ProgressLines progress(host, ::isatty(STDERR_FILENO) == 1, [](const std::string& text) { std::cerr << text << std::flush; });
    host.recorder.onStatus = [&progress](const StatusCall& call) { progress.status(call); };

    // The library goes beside the OBJ file: "out/oak.obj" gives "out/oak.mtl". The OBJ text names
    // it without the directory, so the two files must stay together.
    const std::string mtlPath = std::filesystem::path(request.output).replace_extension(".mtl").string();
    ImportTexts texts;
    std::string failure;
    {
        // The session lives only in this block, so it closes while the status hook is still
        // installed and before any output is written.
        PluginSession session(host);
        if (!startPlugin(session, request.plugin)) return 1;
        progress.begin();
        ImportOutcome outcome;
        c4d::BaseDocument* doc = importDocument(host, request.file, request.mode, outcome);
        if (outcome.kind != ImportOutcome::Imported) {
            failure = failureLine(outcome, request.file);
        } else if (!writeImport(host, doc, std::filesystem::path(mtlPath).filename().string(), texts)) {
            failure = "an object of " + quoted(request.file) + " could not be converted";
        }
        // A failed import can still hand back a document, so it is freed whatever the outcome, and
        // before the session closes.
        if (doc) freeDocument(host, doc);
    }
    progress.end();
    // The hook refers to progress, which is destroyed before host, so it is removed while both
    // exist.
    host.recorder.onStatus = nullptr;
    // The OBJ file goes first; when the library then fails to write, the new OBJ file stays
    // behind.
    if (failure.empty() && !writeWholeFile(request.output, texts.obj)) failure = "cannot write " + quoted(request.output);
    if (failure.empty() && !writeWholeFile(mtlPath, texts.mtl)) failure = "cannot write " + quoted(mtlPath);
    if (!failure.empty()) {
        std::cerr << "sylvo: " << failure << "\n";
        return 1;
    }
    // An empty result is not a failure: both files have been written and the status is still 0.
    if (texts.counts.objects == 0) std::cerr << "sylvo: nothing was imported: the plant has no visible polygons\n";
    std::cout << request.output << ": " << countsText(texts.counts) << ", " << texts.materials << " materials in "
              << millisecondsSince(started) << " ms" << std::endl;
    return 0;
}

}  // namespace host
