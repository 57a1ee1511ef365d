// The configuration push: the input is tried as its JSON and as each of its serialised lists.

#include <cstdlib>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/InviteConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Tests/Support/LogCapture.h"

// Pushes known rows through one handler, then the input in several forms, and reads the stores
// back. The known rows must outlast whatever the input brought.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const test::LogCapture log;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ValueByteArray newsWithIdSeven{"\x0a\x02\x08\x07"};
    PushConfigHandler handler;
    handler.onSuccess({{"function", ValueVector{ValueMap{{"id", "before"}}}}, {"proto_blog2", newsWithIdSeven}});

    handler.onSuccess(RapidJSONUtil::getValueFromJsonString(bytes).asValueMap());
    // Each key goes in a push of its own, so each list's reader gets the whole input by itself.
    for (const char* key : {"proto_item", "proto_blog", "proto_blog2"})
        handler.onSuccess({{key, ValueByteArray{bytes}}});
    if (!FunctionDesc::getFunctionDesc("before") || !BlogConfig::getBlogConfig(7)) std::abort();
    BlogConfig::getNewBlogNum();
    for (const auto& [id, invite] : InviteConfig::getInviteConfigs()) {
        for (const auto& info : invite->getRewardContent()->getRewardInfos()) info.getDescription();
    }

    // The stores outlive the handler: without this, the next input would start with this one's
    // rows.
    engine::destroySingletons();
    return 0;
}
