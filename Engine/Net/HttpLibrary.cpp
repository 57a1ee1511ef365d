#include "Engine/Net/HttpLibrary.h"

#include <cstdlib>

#include "Engine/Core/SystemLibraries.h"

namespace engine {
namespace {

/// The library by the name of its interface's version, which has been the same since long before the calls above.
constexpr const char* kLibraryFile = "libcurl.so.4";
constexpr const char* kWhat = "HTTP library";

/// Said to the secure transport that comes with the library's streaming protocol before the program runs, while no
/// other thread reads the environment. A setting that the player's environment already has is kept.
[[gnu::constructor]] void keepTheStreamingTransportIdle() { setenv("GNUTLS_NO_IMPLICIT_INIT", "1", 0); }

system_libraries::Loaded<HttpLibrary> loadLibrary() {
    system_libraries::Loaded<HttpLibrary> loaded;
    // The library stays for the rest of the process, as the client may start again at any time.
    void* library = system_libraries::open(kLibraryFile, kWhat, loaded.error);
#define VOZ_HTTP_FIND(name) system_libraries::find(library, #name, kWhat, loaded.calls.name, loaded.error);
    VOZ_HTTP_CALLS(VOZ_HTTP_FIND)
#undef VOZ_HTTP_FIND
    return loaded;
}

}  // namespace

const HttpLibrary* HttpLibrary::load(std::string& error) {
    return system_libraries::loadOnce<HttpLibrary, loadLibrary>(error);
}

}  // namespace engine
