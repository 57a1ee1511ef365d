#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ErrorController.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ErrorControllerTest : test::GameTest {
    ErrorControllerTest() {
        ErrorController::getInstance();
        LanguageConfig::getInstance()->loadText("ERROR12345={0} has {1} of {2} {3}\nERROR00009=plain", true);
    }

    /// The notifications that a failed reply leads to, besides itself.
    std::vector<std::string> followUpsOf(const ValueMap& reply) {
        posted.take();
        notify("logic_error_message", reply);
        auto names = posted.take();
        names.erase(names.begin());
        return names;
    }
};

TEST_F(ErrorControllerTest, AReplyErrorIsTheTextOfItsCodeWithUpToFourArguments) {
    const struct {
        int32_t code;
        ValueVector arguments;
        std::string text;
    } cases[] = {
        {2, {}, "You do not have enough resources."},
        {9, {}, "plain"},
        {12345, {"a", 7}, "a has 7 of {2} {3}"},
        {12345, {"a", 7, "b", "c"}, "a has 7 of b c"},
        // A fifth argument has no place; the first four still fill the text.
        {12345, {"a", 7, "b", "c", "d"}, "a has 7 of b c"},
        {404, {}, "ERROR00404"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.code);
        EXPECT_EQ(ErrorController::getErrorText(entry.code, entry.arguments), entry.text);
    }
}

TEST_F(ErrorControllerTest, SomeCodesAreFollowedByANotification) {
    EXPECT_THAT(followUpsOf({{"response_c", 216}}), ElementsAre("ui_alliance_monster_info_updated"));
    EXPECT_THAT(followUpsOf({{"response_c", 146}}), ElementsAre("ui_queue_is_full"));
    EXPECT_THAT(followUpsOf({{"response_c", 23}, {"error_data_array", ValueVector{1}}}),
                ElementsAre("ui_queue_is_full"));
    EXPECT_THAT(followUpsOf({{"response_c", 82}}), ElementsAre("ui_lack_alliance_contribution"));
    EXPECT_THAT(followUpsOf({{"response_c", 69}}), ElementsAre("ui_apply_status_in_user_black"));
    EXPECT_THAT(followUpsOf({{"response_c", 5}}), IsEmpty());
    // The silent code and a reply without a code lead to nothing.
    EXPECT_THAT(followUpsOf({{"response_c", 173}}), IsEmpty());
    EXPECT_THAT(followUpsOf({{"error_data_array", ValueVector{1}}}), IsEmpty());
}

}  // namespace
