#pragma once

// The calls are made through pointers: the header's checking macros would take them for the functions themselves.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace engine {

/// The calls of the HTTP library that the client makes.
#define VOZ_HTTP_CALLS(CALL)       \
    CALL(curl_easy_cleanup)        \
    CALL(curl_easy_getinfo)        \
    CALL(curl_easy_init)           \
    CALL(curl_easy_setopt)         \
    CALL(curl_easy_strerror)       \
    CALL(curl_global_cleanup)      \
    CALL(curl_global_init)         \
    CALL(curl_multi_add_handle)    \
    CALL(curl_multi_cleanup)       \
    CALL(curl_multi_info_read)     \
    CALL(curl_multi_init)          \
    CALL(curl_multi_perform)       \
    CALL(curl_multi_poll)          \
    CALL(curl_multi_remove_handle) \
    CALL(curl_multi_wakeup)        \
    CALL(curl_slist_append)        \
    CALL(curl_slist_free_all)

/// The HTTP library, which brings some twenty-five more with it (those of every protocol that it speaks, and their
/// secure transports): it is loaded when the client first starts rather than with the game, so that a process that
/// sends no request holds none of them. One of those, the secure transport of a streaming protocol that the game never
/// speaks, starts itself as it is loaded, unless the environment says otherwise; the engine says so before the program
/// runs, so that it stays idle until a library that uses it starts it. Loaded once and kept for the rest of the
/// process.
struct HttpLibrary {
#define VOZ_HTTP_MEMBER(name) decltype(&::name) name = nullptr;
    VOZ_HTTP_CALLS(VOZ_HTTP_MEMBER)
#undef VOZ_HTTP_MEMBER

    /// The library, loaded on the first call; null, with the reason in `error`, if it or one of its calls is missing,
    /// which the later calls say again. Any thread.
    static const HttpLibrary* load(std::string& error);
};

}  // namespace engine
