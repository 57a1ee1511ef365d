#pragma once

#include <string>
#include <type_traits>

namespace engine {

/// Libraries of the system's that the engine loads when it first needs them rather than with the program, whose start
/// and memory they would weigh on, and calls through tables of their functions.
namespace system_libraries {

/// Opens the library for the rest of the process; null, with why in `error` (which names it as `what`), if it cannot.
void* open(const char* file, const char* what, std::string& error);

/// The library's function of that name; if it has none (or there is no library), null, and says so in `error`, unless
/// that says why already.
void* find(void* library, const char* name, const char* what, std::string& error);

/// The same, as the call that it is.
template <class Call>
void find(void* library, const char* name, const char* what, Call& call, std::string& error) {
    call = reinterpret_cast<Call>(find(library, name, what, error));
}

/// Tells the log why a table of calls is incomplete.
void reportMissing(const std::string& error);

/// A table of calls, and why it is incomplete; empty where it is whole.
template <class Calls>
struct Loaded {
    Calls calls;
    std::string error;
};

/// The calls that `load` finds, found on the first call and kept for the rest of the process; null, with why in
/// `error`, if they are incomplete, which the log tells once. Any thread.
template <class Calls, Loaded<Calls> (*load)()>
const Calls* loadOnce(std::string& error) {
    static const Loaded<Calls> loaded = [] {
        Loaded<Calls> found = load();
        if (!found.error.empty()) reportMissing(found.error);
        return found;
    }();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

}  // namespace system_libraries
}  // namespace engine
