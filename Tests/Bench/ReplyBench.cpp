#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Bench/Bench.h"

namespace {

constexpr size_t kReplyBytes = 800'000;
constexpr int kKeptHeapBytes = 32 << 20;

/// A long list of small records, as the join reply and the rankings are.
std::string largeReply() {
    std::string text = R"({"cmd":"ebench","params":{"list":[)";
    for (int64_t id = 0; text.size() < kReplyBytes; ++id) {
        text += fmt::format(
            R"({{"id":{},"uid":"{}","name":"Lord {}","level":{},"power":{},"rate":{},"online":true,"items":[1,2,3]}},)",
            id, 10'000'000'000 + id, id, id % 30, id * 7919, id / 8.0);
    }
    text.back() = ']';
    return text + "}}";
}

struct Seen {
    const Value* firstRecord = nullptr;
};

struct BenchHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        engine::processState<Seen>().firstRecord = try_get_value_vector(reply, "list").data();
    }
};

}  // namespace

BENCH(replies) {
    const std::string text = largeReply();
    // Both sides keep their freed memory. Otherwise every round pays the kernel for fresh pages, which takes several
    // times as long as the work itself in a virtual machine.
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
    mallopt(M_MMAP_THRESHOLD, kKeptHeapBytes);
    Value tree;
    const auto convert = [&] { tree = RapidJSONUtil::getValueFromJsonString(text); };
    const auto parse = [&] { benchmark::DoNotOptimize(rapidjson::Document().Parse(text.c_str()).IsObject()); };
    const double ratio = bench::threadTimeRatio(convert, parse, 100, [&] { tree = Value(); });
    bench::expectAtMost("an 800 KB reply as a Value, against a bare parse (warm heap)", ratio, 1.3);

    ReplyTable replies;
    replies.add<BenchHandler>("ebench");
    Value frame = RapidJSONUtil::getValueFromJsonString(text);
    const Value* parsed = frame["params"]["list"].asValueVector().data();
    SFSClient::getInstance()->onExtensionResponse(std::move(frame.editValueMap()));
    engine::Scheduler::getInstance()->update(0);
    bench::expectAtMost("copies of the reply on its way to the handler",
                        engine::processState<Seen>().firstRecord != parsed, 0);
}
