// Opens the plug-in library with RTLD_NOW from a program that has nothing
// of the host in it: every symbol the library needs must come from the
// system libraries, and it must offer c4d_main.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    void* entry = dlsym(library, "c4d_main");
    if (!entry) {
        std::fprintf(stderr, "no c4d_main\n");
        return 1;
    }
    dlclose(library);
    std::printf("c4d_main found\n");
    return 0;
}
