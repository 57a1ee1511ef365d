#include "Engine/Widgets/FilmLibraries.h"

#include <iterator>
#include <string_view>

#include "Engine/Core/SystemLibraries.h"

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

constexpr const char* kWhatOne = "film library";
constexpr const char* kWhatAll = "film libraries";

system_libraries::Loaded<FilmLibraries> loadLibraries() {
    system_libraries::Loaded<FilmLibraries> loaded;
    void* handles[std::size(kLibraries)] = {};
    for (size_t index = 0; index < std::size(kLibraries) && loaded.error.empty(); ++index) {
        // The libraries stay for the rest of the process: a film may be opened again at any time.
        handles[index] = system_libraries::open(kLibraries[index].file, kWhatOne, loaded.error);
    }
    const auto handleOf = [&](std::string_view library) {
        for (size_t index = 0; index < std::size(kLibraries); ++index) {
            if (library == kLibraries[index].name) return handles[index];
        }
        return static_cast<void*>(nullptr);
    };
#define VOZ_FILM_FIND(library, name) \
    system_libraries::find(handleOf(#library), #name, kWhatAll, loaded.calls.name, loaded.error);
    VOZ_FILM_CALLS(VOZ_FILM_FIND)
#undef VOZ_FILM_FIND
    return loaded;
}

}  // namespace

const FilmLibraries* FilmLibraries::load(std::string& error) {
    return system_libraries::loadOnce<FilmLibraries, loadLibraries>(error);
}

}  // namespace engine
