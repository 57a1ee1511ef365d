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
    /// The path of an address that the sandbox gave.
    static std::string pathOf(const Json& url) {
        const std::string text = url.asString();
        return text.substr(text.find('/', text.find("//") + 2));
    }
    /// Uploads at the address that a lord was given, Anna's unless another is named.
    std::optional<Json> upload(const std::string& uid, const std::string& picture, const std::string& address = "") {
        return game().servePage(address.empty() ? pathOf(head()["custom_head_upload_url"]) : address,
                                Json{{"uid", uid}, {"image_base64", picture}});
    }
    /// The picture of that name, at the address that the game asks for it: the given one, "/", the file's name.
    std::optional<Json> picture(const std::string& base, const std::string& name) {
        return game().servePage(pathOf(head()[base]) + "/" + name + ".png", Json::object());
    }
    /// Every picture that the state holds.
    std::vector<std::string> storedPictures() {
        std::vector<std::string> names;
        game().withPlayer(anna().uid, [&](Context& c) {
            for (const auto& [name, document] : c.world("custom_heads/" + anna().uid).members()) names.push_back(name);
        });
        return names;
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

    // The game shows the picture under review from the check address.
    const std::optional<Json> checked = picture("custom_head_check_url", name);
    ASSERT_TRUE(checked && checked->isArray());
    EXPECT_EQ(checked->asBytes().substr(0, 4), "\x89PNG");
    EXPECT_TRUE(picture("custom_head_check_url", "nobody")->isNull());
    EXPECT_TRUE(picture("custom_head_check_url", "head_nobody_1")->isNull());

    advance(kHourMs);
    // Her game hears of it as it passes, before it asks again.
    EXPECT_EQ(anna().last("egir")["custom_head_info"]["custom_head_used"], name);
    EXPECT_EQ(anna().last("egir")["custom_head_info"]["custom_head_status"], 1);
    info = head();
    EXPECT_EQ(info["custom_head_status"], 1);
    EXPECT_EQ(info["custom_head_used"], name);
    EXPECT_EQ(info["custom_head_check"], "");
    EXPECT_TRUE(picture("custom_head_cdn_url", name)->isArray());
    // Her lord page and what she writes show it from then on.
    EXPECT_EQ(anna().ask("gu")["custom_head"], name);
    const Json said = anna().ask("scm", {{"chat_channel", 0}, {"chat_message", "Look"}, {"chat_params", ""}});
    EXPECT_EQ(said["chat_list"].at(0)["custom_head"], name);
    // So do her letters and her alliance's member list.
    Client& bert = logIn("bert");
    ASSERT_EQ(anna()
                  .ask("wlbu", {{"user_id", bert.uid}, {"topic", "Hi"}, {"message", "A new face"}})["response_status"]
                  .asInt(200),
              200);
    const Json letter = bert.last("pl")["letter_item"];
    EXPECT_EQ(Json::parse(letter["params"].asString()).value_or(Json())["custom_head"], name) << letter;
    const Json made = anna().ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}});
    const Json members = bert.ask("gaml", {{"alliance_id", made["alliance_info"]["id"]}})["alliance_member_list"];
    ASSERT_NE(members.find("id", anna().uid), nullptr) << members;
    EXPECT_EQ((*members.find("id", anna().uid))["custom_head"], name);
    EXPECT_EQ((*members.find("id", bert.uid))["custom_head"], "");
}

// The portrait screen sends a portrait of the hall ("use_custom_head" -1) to go back from the uploaded picture, and
// the picture (1) to wear it again; the look shown already is no change.
// A report of a lord's picture, as the chat and the picture's preview send it, is sent while he shows that picture;
// one of a picture that he has taken off has expired, and one of a lord who is not there fails.
TEST_F(CustomHeadSandboxTest, AReportOfAPictureStandsWhileItsLordShowsIt) {
    const std::optional<Json> answer = upload(anna().uid, kOnePixelPng);
    ASSERT_TRUE(answer);
    const std::string name = (*answer)["custom_head_check"].asString();
    Client& bert = logIn("bert");
    const auto report = [&](const std::string& uid, const std::string& picture) {
        return bert.ask("rch", {{"target_uid", uid}, {"target_custom_head", picture}})["status"].asInt();
    };
    // Under review, it is shown to nobody yet.
    EXPECT_EQ(report(anna().uid, name), 3);
    advance(kHourMs);
    ASSERT_EQ(anna().ask("gu")["custom_head"], name);
    EXPECT_EQ(report(anna().uid, name), 1);
    EXPECT_EQ(report(anna().uid, "head_" + anna().uid + "_0"), 3);
    // She puts a portrait of the hall on in its place.
    giveItems(anna(), 1000043, 1);
    ASSERT_EQ(anna()
                  .ask("sir", {{"type", 1},
                               {"head", 10000003},
                               {"attack_ani", -1},
                               {"attack_win_ani", -1},
                               {"banner_id", -1},
                               {"banner_status", -1},
                               {"city_image", -1},
                               {"person_flag", ""},
                               {"march_image", -1},
                               {"use_custom_head", -1}})["response_status"]
                  .asInt(200),
              200);
    ASSERT_EQ(anna().ask("gu")["custom_head"], "");
    EXPECT_EQ(report(anna().uid, name), 3);
    EXPECT_EQ(report("no such lord", name), 2);
    EXPECT_EQ(report("", name), 2);
    EXPECT_EQ(report(bert.uid, name), 2);
}

TEST_F(CustomHeadSandboxTest, ALordTakesHisPictureOffForAPortraitOfTheHallAndWearsItAgain) {
    const std::optional<Json> answer = upload(anna().uid, kOnePixelPng);
    ASSERT_TRUE(answer);
    const std::string name = (*answer)["custom_head_check"].asString();
    advance(kHourMs);
    ASSERT_EQ(anna().ask("gu")["custom_head"], name);
    const auto look = [](int64_t head, int64_t custom) {
        return Json{{"type", 1},         {"head", head},
                    {"attack_ani", -1},  {"attack_win_ani", -1},
                    {"banner_id", -1},   {"banner_status", -1},
                    {"city_image", -1},  {"person_flag", ""},
                    {"march_image", -1}, {"use_custom_head", custom}};
    };
    giveItems(anna(), 1000043, 3);
    Client& bert = logIn("bert");
    const Json made = anna().ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}});
    const auto shownToBert = [&] {
        const Json members = bert.ask("gaml", {{"alliance_id", made["alliance_info"]["id"]}})["alliance_member_list"];
        const Json* her = members.find("id", anna().uid);
        return her == nullptr ? Json() : (*her)["custom_head"];
    };

    ASSERT_EQ(anna().ask("sir", look(10000003, -1))["response_status"].asInt(200), 200);
    EXPECT_EQ(anna().last("egu")["custom_head"], "");
    EXPECT_EQ(anna().last("egu")["head"], 10000003);
    EXPECT_EQ(anna().ask("gu")["custom_head"], "");
    EXPECT_EQ(shownToBert(), "");
    // The picture stays hers to choose again.
    EXPECT_EQ(head()["custom_head_used"], name);
    EXPECT_EQ(itemsOf(anna(), 1000043), 2);

    // The same look again takes nothing.
    ASSERT_EQ(anna().ask("sir", look(10000003, -1))["response_status"].asInt(200), 200);
    EXPECT_EQ(itemsOf(anna(), 1000043), 2);

    ASSERT_EQ(anna().ask("sir", look(10000003, 1))["response_status"].asInt(200), 200);
    EXPECT_EQ(anna().last("egu")["custom_head"], name);
    EXPECT_EQ(shownToBert(), name);
    EXPECT_EQ(itemsOf(anna(), 1000043), 1);
}

TEST_F(CustomHeadSandboxTest, ALetterShowsItsWritersPictureAsHeWearsItNow) {
    const std::optional<Json> answer = upload(anna().uid, kOnePixelPng);
    ASSERT_TRUE(answer);
    const std::string name = (*answer)["custom_head_check"].asString();
    Client& bert = logIn("bert");
    // Written before the picture was worn, and read after it is worn, then taken off for a portrait of the hall.
    ASSERT_EQ(anna()
                  .ask("wlbu", {{"server_id", kServerId},
                                {"user_id", bert.uid},
                                {"topic", "A new face"},
                                {"message", "Do you know me?"}})["response_status"]
                  .asInt(200),
              200);
    const auto shownToBert = [&] {
        const Json inbox = bert.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"];
        const Json* letter = inbox.find("topic", "A new face");
        return letter ? Json::parse((*letter)["params"].asString()).value_or(Json())["custom_head"] : Json("none");
    };
    EXPECT_EQ(shownToBert(), Json());
    advance(kHourMs);
    EXPECT_EQ(shownToBert(), name);
    giveItems(anna(), 1000043, 1);
    ASSERT_EQ(anna()
                  .ask("sir", {{"type", 1},
                               {"head", 10000003},
                               {"attack_ani", -1},
                               {"attack_win_ani", -1},
                               {"banner_id", -1},
                               {"banner_status", -1},
                               {"city_image", -1},
                               {"person_flag", ""},
                               {"march_image", -1},
                               {"use_custom_head", -1}})["response_status"]
                  .asInt(200),
              200);
    EXPECT_EQ(shownToBert(), Json());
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
        {uid, "iVBORw0K" + std::string(800'000, 'A')},  // a PNG's start and 600 KB more
        {"nobody", kOnePixelPng},
        {"", kOnePixelPng},
    };
    for (const auto& entry : refused) {
        const std::optional<Json> answer = upload(entry.uid, entry.picture);
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)["response_status"], status::kLogicError) << entry.uid << " " << entry.picture;
    }
    EXPECT_EQ(head()["custom_head_status"], 1);

    // The body names the lord, but only the address that she was given uploads for her.
    const std::string bertsAddress = pathOf(logIn("bert").ask("gir")["custom_head_info"]["custom_head_upload_url"]);
    for (const std::string& address :
         {bertsAddress, std::string("/custom_head/upload/"), std::string("/custom_head/upload/0123")}) {
        const std::optional<Json> answer = upload(uid, kOnePixelPng, address);
        ASSERT_TRUE(answer) << address;
        EXPECT_EQ((*answer)["response_c"], 131104) << address;
    }
    EXPECT_EQ(head()["custom_head_status"], 1);
    EXPECT_EQ(storedPictures(), std::vector<std::string>{});
}

TEST_F(CustomHeadSandboxTest, ALordKeepsOnlyThePictureUnderReviewAndTheOneInUse) {
    std::string first;
    for (int round = 0; round < 3; ++round) first = (*upload(anna().uid, kOnePixelPng))["custom_head_check"].asString();
    EXPECT_EQ(storedPictures(), std::vector<std::string>{first});
    advance(kHourMs);
    ASSERT_EQ(head()["custom_head_used"], first);

    const std::string second = (*upload(anna().uid, kOnePixelPng))["custom_head_check"].asString();
    EXPECT_EQ(storedPictures(), (std::vector<std::string>{first, second}));
    anna().ask("mch", {{"custom_head", ""}});
    EXPECT_EQ(storedPictures(), std::vector<std::string>{first});
    EXPECT_TRUE(picture("custom_head_check_url", second)->isNull());

    const std::string third = (*upload(anna().uid, kOnePixelPng))["custom_head_check"].asString();
    advance(kHourMs);
    EXPECT_EQ(storedPictures(), std::vector<std::string>{third});
    EXPECT_TRUE(picture("custom_head_cdn_url", first)->isNull());
    EXPECT_TRUE(picture("custom_head_cdn_url", third)->isArray());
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
