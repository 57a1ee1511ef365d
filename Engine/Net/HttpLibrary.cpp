#include "Engine/Net/HttpLibrary.h"

#include <openssl/ssl.h>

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

/// As it starts, the HTTP library has the cipher library load its texts for faults: some 600 KB of tables. The client
/// reports a failed request in the HTTP library's own words, and without them a secure socket's fault is told by its
/// code. Started here without them first, the cipher library keeps to that; its settings file is still read, and
/// certificates are checked as before.
void startCiphersWithoutFaultTexts() {
    OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_SSL_STRINGS | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
}

system_libraries::Loaded<HttpLibrary> loadLibrary() {
    system_libraries::Loaded<HttpLibrary> loaded;
    startCiphersWithoutFaultTexts();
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
