#pragma once

#include <string>
#include <vector>

namespace host {

// The import job's command line: sylvo import FILE.syv [--mode mesh|hierarchy]
// [--plugin PATH] [-o OUT.obj].
struct ImportRequest {
    std::string file;
    int mode = 2;
    std::string plugin;
    std::string output;  // default: the file's stem with ".obj", here
};

// Reads the arguments after "import" into request (plugin preset by the
// caller); "" when they are sound, else what is wrong with them.
std::string parseImportArguments(const std::vector<std::string>& args, ImportRequest& request);

// Runs the job: the exit status (0 done, 1 failed with a one-line message
// on standard error).
int runImportJob(const ImportRequest& request);

}  // namespace host
