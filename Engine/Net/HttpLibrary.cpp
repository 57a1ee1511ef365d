#include "Engine/Net/HttpLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

/// The library by the name of its interface's version, which has been the same since long before the calls above.
constexpr const char* kLibraryFile = "libcurl.so.4";

/// Said to the secure transport that comes with the library's streaming protocol before the program runs, while no
/// other thread reads the environment. A setting that the player's environment already has is kept.
[[gnu::constructor]] void keepTheStreamingTransportIdle() { setenv("GNUTLS_NO_IMPLICIT_INIT", "1", 0); }

struct Loaded {
    HttpLibrary calls;
    std::string error;
};

Loaded loadLibrary() {
    Loaded loaded;
    // The library stays for the rest of the process, as the client may start again at any time.
    void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        loaded.error = std::string("the HTTP library ") + kLibraryFile + " cannot be loaded" +
                       (reason ? std::string(": ") + reason : "");
        return loaded;
    }
    const auto find = [&](const char* name, auto& call) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handle, name));
        if (!call && loaded.error.empty()) loaded.error = std::string("the HTTP library has no call ") + name;
    };
#define VOZ_HTTP_FIND(name) find(#name, loaded.calls.name);
    VOZ_HTTP_CALLS(VOZ_HTTP_FIND)
#undef VOZ_HTTP_FIND
    return loaded;
}

}  // namespace

const HttpLibrary* HttpLibrary::load(std::string& error) {
    static const Loaded loaded = [] {
        Loaded library = loadLibrary();
        if (!library.error.empty()) fault("%s", library.error.c_str());
        return library;
    }();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

}  // namespace engine
