#include "Engine/Widgets/FilmLibraries.h"

#include <dlfcn.h>

#include <optional>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

#define VOZ_STRINGIFY(value) #value
#define VOZ_SONAME(library, major) "lib" #library ".so." VOZ_STRINGIFY(major)

/// Each library by the name of the version that the game was built with, whose calls it was built for.
struct Library {
    const char* name;
    const char* file;
};
constexpr Library kLibraries[] = {
    {"avutil", VOZ_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR)},
    {"avcodec", VOZ_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR)},
    {"avformat", VOZ_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR)},
    {"swresample", VOZ_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR)},
    {"swscale", VOZ_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR)},
};

struct Loaded {
    FilmLibraries calls;
    std::string error;
};

Loaded loadLibraries() {
    Loaded loaded;
    void* handles[std::size(kLibraries)] = {};
    for (size_t index = 0; index < std::size(kLibraries); ++index) {
        // The libraries stay for the rest of the process: a film may be opened again at any time.
        handles[index] = dlopen(kLibraries[index].file, RTLD_NOW | RTLD_LOCAL);
        if (!handles[index]) {
            const char* reason = dlerror();
            loaded.error = std::string("the film library ") + kLibraries[index].file + " cannot be loaded" +
                           (reason ? std::string(": ") + reason : "");
            return loaded;
        }
    }
    const auto handleOf = [&](std::string_view library) {
        for (size_t index = 0; index < std::size(kLibraries); ++index) {
            if (library == kLibraries[index].name) return handles[index];
        }
        return static_cast<void*>(nullptr);
    };
    const auto find = [&](std::string_view library, const char* name, auto& call) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handleOf(library), name));
        if (!call && loaded.error.empty()) loaded.error = std::string("the film libraries have no call ") + name;
    };
#define VOZ_FILM_FIND(library, name) find(#library, #name, loaded.calls.name);
    VOZ_FILM_CALLS(VOZ_FILM_FIND)
#undef VOZ_FILM_FIND
    return loaded;
}

}  // namespace

const FilmLibraries* FilmLibraries::load(std::string& error) {
    static const Loaded loaded = [] {
        Loaded libraries = loadLibraries();
        if (!libraries.error.empty()) fault("%s", libraries.error.c_str());
        return libraries;
    }();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

}  // namespace engine
