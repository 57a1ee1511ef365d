#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// A PNG of one pixel, in Base64, and its first bytes.
constexpr char kOnePixelPng[] =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

class CustomHeadSandboxTest : public SandboxTest {
protected:
    Client& anna() {
        if (client == nullptr) client = &logIn("anna");
        return *client;
    }
    Json head() { return anna().ask("gir")["custom_head_info"]; }
    std::optional<Json> upload(const std::string& uid, const std::string& picture) {
        return game().servePage("/custom_head/upload", Json{{"uid", uid}, {"image_base64", picture}});
    }

    Client* client = nullptr;
};

TEST_F(CustomHeadSandboxTest, AnUploadWaitsForItsReviewAndIsThenWornAndServed) {
    Json info = head();
    EXPECT_EQ(info["custom_head_status"], 1);
    EXPECT_EQ(info["ban_end_time"], 0);
    EXPECT_EQ(info["custom_head_upload_url"].asString().substr(0, 7), "http://");

    const std::optional<Json> answer = upload(anna().uid, kOnePixelPng);
    ASSERT_TRUE(answer);
    const std::string name = (*answer)["custom_head_check"].asString();
    EXPECT_FALSE(name.empty());
    info = head();
    EXPECT_EQ(info["custom_head_status"], 2);
    EXPECT_EQ(info["custom_head_check"], name);
    EXPECT_EQ(info["custom_head_used"], "");

    const std::optional<Json> picture = game().servePage("/custom_head/" + name + ".png", Json::object());
    ASSERT_TRUE(picture && picture->isArray());
    EXPECT_EQ(picture->asBytes().substr(0, 4), "\x89PNG");
    EXPECT_TRUE(game().servePage("/custom_head/nobody.png", Json::object())->isNull());

    advance(kHourMs);
    info = head();
    EXPECT_EQ(info["custom_head_status"], 1);
    EXPECT_EQ(info["custom_head_used"], name);
    EXPECT_EQ(info["custom_head_check"], "");
    // Her lord page and what she writes show it from then on.
    EXPECT_EQ(anna().ask("gu")["custom_head"], name);
    const Json said = anna().ask("scm", {{"chat_channel", 0}, {"chat_message", "Look"}, {"chat_params", ""}});
    EXPECT_EQ(said["chat_list"].at(0)["custom_head"], name);
}

TEST_F(CustomHeadSandboxTest, WhatIsNoPortraitOrNoPlayersIsRefused) {
    const std::string uid = anna().uid;
    const struct {
        std::string uid;
        std::string picture;
    } refused[] = {
        {uid, "not base64!"},
        {uid, "SGVsbG8sIHdvcmxkIQ=="},  // no picture
        {uid, ""},
        {"nobody", kOnePixelPng},
        {"", kOnePixelPng},
    };
    for (const auto& entry : refused) {
        const std::optional<Json> answer = upload(entry.uid, entry.picture);
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)["response_status"], status::kLogicError) << entry.uid << " " << entry.picture;
    }
    EXPECT_EQ(head()["custom_head_status"], 1);
}

TEST_F(CustomHeadSandboxTest, APictureUnderReviewIsWithdrawnOnce) {
    ASSERT_TRUE(upload(anna().uid, kOnePixelPng));
    const Json withdrawn = anna().ask("mch", {{"custom_head", ""}});
    EXPECT_EQ(withdrawn["custom_head_info"]["custom_head_status"], 1);
    EXPECT_EQ(withdrawn["custom_head_info"]["custom_head_check"], "");
    EXPECT_EQ(anna().ask("mch", {{"custom_head", ""}})["response_status"], status::kLogicError);
    // Nothing is left to pass its review.
    advance(kHourMs);
    EXPECT_EQ(head()["custom_head_used"], "");
}

}  // namespace
}  // namespace test
