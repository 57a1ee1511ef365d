#include "Sandbox/ParamReads.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

#include "Sandbox/Refusal.h"

namespace sandbox {

/// The contents of the parameters' objects by their paths, and what was looked up in them.
struct ParamReading::Watch {
    struct Known {
        std::string path;
        const Json* object;
    };
    ParamReads reads;
    std::unordered_map<const void*, Known> known;
};

namespace {

struct ParamSink {
    std::mutex mutex;
    std::function<void(ParamReads)> sink;
};

ParamSink& keptParamSink() {
    static ParamSink kept;
    return kept;
}

thread_local ParamReading::Watch* watchingParams = nullptr;

/// A member's name as a path holds it: "#" for a number, as the game's own record of its reads has it.
std::string foldedParam(std::string_view key) {
    const bool numeric = !key.empty() && key.find_first_not_of("-0123456789") == std::string_view::npos;
    return numeric ? "#" : std::string(key);
}

void enterParams(ParamReading::Watch& watch, const Json& value, const std::string& path) {
    if (!path.empty()) watch.reads.sent.insert(path);
    if (value.isArray()) {
        for (const Json& item : value) enterParams(watch, item, path + "[]");
    } else if (value.isObject()) {
        watch.known.try_emplace(value.contentId(), ParamReading::Watch::Known{path, &value});
        for (const auto& [key, member] : value.members()) {
            enterParams(watch, member, path.empty() ? foldedParam(key) : path + "." + foldedParam(key));
        }
    }
}

void noteParamLookup(const void* content, const std::string& key, bool found) {
    ParamReading::Watch* const watch = watchingParams;
    if (!watch) return;
    const auto known = watch->known.find(content);
    if (known == watch->known.end()) return;
    const std::string& path = known->second.path;
    const auto named = [&](const std::string& member) { return path.empty() ? member : path + "." + member; };
    if (!key.empty()) {
        watch->reads.read.emplace(named(foldedParam(key)), found);
        return;
    }
    // All members at once: each that is there is read. The lookups of the listing are its own.
    watchingParams = nullptr;
    for (const std::string& member : known->second.object->keys())
        watch->reads.read.emplace(named(foldedParam(member)), true);
    watchingParams = watch;
}

}  // namespace

void watchParamReads(std::function<void(ParamReads)> given) {
    std::lock_guard lock(keptParamSink().mutex);
    keptParamSink().sink = std::move(given);
}

std::function<void(ParamReads)> paramReadsSink() {
    std::lock_guard lock(keptParamSink().mutex);
    return keptParamSink().sink;
}

ParamReading::ParamReading(const std::function<void(ParamReads)>& sink, const std::string& command, const Json& params)
    : sink_(sink) {
    // One request at a time on a thread: one that a handler makes of another is read as the first.
    if (!sink_ || watchingParams) return;
    // Nothing changes the parameters while they are answered, so the copies that a handler takes of their members may
    // share those, and be read as them.
    const_cast<Json&>(params).settle();
    watch_ = std::make_unique<Watch>();
    watch_->reads.command = command;
    enterParams(*watch_, params, "");
    watchingParams = watch_.get();
    Json::watchLookups(noteParamLookup);
}

Json ParamReading::answered(Json reply) {
    if (watch_) watch_->reads.refused = reply.has("response_status") && reply["response_status"] != status::kOk;
    return reply;
}

ParamReading::~ParamReading() {
    if (!watch_) return;
    Json::watchLookups(nullptr);
    watchingParams = nullptr;
    sink_(std::move(watch_->reads));
}

}  // namespace sandbox
