/*
 * Formats each message into a complete line, then passes it under one lock to the sink or, without
 * one, to the platform's log.
 */
#include "Engine/Core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

struct Destination {
    // Recursive because a sink runs while it is held and may itself log.
    std::recursive_mutex mutex;
    LogSink sink;
};

Destination& destination() {
    // Never deleted, so that destructors of static objects can still log while the program exits.
    static Destination* const instance = new Destination();
    return *instance;
}

std::string formatLine(const char* format, va_list arguments) {
    va_list copy;
    // The measuring pass uses up its argument list, and the second pass needs a fresh one.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A failed measurement is negative and leaves the line empty.
    std::string line(length > 0 ? length : 0, '\0');
    // The extra one is for the terminator, which lands on the string's own: "ab" has size 2 and
    // needs 3.
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    return line;
}

void write(LogKind kind, const std::string& line) {
    std::lock_guard lock(destination().mutex);
    if (destination().sink) return destination().sink(kind, line);
#ifdef __ANDROID__
    __android_log_write(kind == LogKind::Fault ? ANDROID_LOG_ERROR : ANDROID_LOG_DEBUG, "voz", line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

}  // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(LogKind::Message, formatLine(format, arguments));
    va_end(arguments);
}

void fault(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(LogKind::Fault, formatLine(format, arguments));
    va_end(arguments);
}

LogSink setLogSink(LogSink sink) {
    // Waits for a line being written: afterwards no other thread is still inside the old sink.
    std::lock_guard lock(destination().mutex);
    return std::exchange(destination().sink, std::move(sink));
}

}  // namespace engine
