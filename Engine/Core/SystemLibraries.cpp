/*
 * Turns failures of dlopen() and dlsym() into text, where the first failed lookup's reason
 * outlasts those of later ones.
 */
#include "Engine/Core/SystemLibraries.h"

#include <dlfcn.h>

#include "Engine/Core/Log.h"

namespace engine::system_libraries {

void* open(const char* file, const char* what, std::string& error) {
    // RTLD_NOW makes an unresolved symbol fail here, not at some later call.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Kept in a variable, since a second dlerror() would return null.
        const char* reason = dlerror();
        error =
            std::string("the ") + what + " " + file + " cannot be loaded" + (reason ? std::string(": ") + reason : "");
    }
    return library;
}

void* find(void* library, const char* name, const char* what, std::string& error) {
    void* call = library ? dlsym(library, name) : nullptr;
    if (!call && error.empty()) error = std::string("there is no call ") + name + " in the " + what;
    return call;
}

void reportMissing(const std::string& error) { fault("%s", error.c_str()); }

}  // namespace engine::system_libraries
