#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one line to Android's log, or to stderr elsewhere. Safe from any thread.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// Logs something that a sound build with whole content never does: a failed check, a missing or damaged file, picture,
/// child or text. The game carries on; tests and journeys fail.
[[gnu::format(printf, 1, 2)]] void fault(const char* format, ...);

enum class LogKind { Message, Fault };
using LogSink = std::function<void(LogKind kind, const std::string& line)>;

/// Sends the log to `sink`, one line at a time, in place of its usual destination; null restores that. Returns the
/// sink that was in use.
LogSink setLogSink(LogSink sink);

}  // namespace engine
