/*
 * Exercises the custom portrait screen and the avatar preview window inside a main scene. A test
 * first tells the portrait state through an "egir" message, then opens the screen, and checks the
 * visible panel, the commands sent and whether the screen is still open. Picking a picture is
 * imitated by a notification, and the upload goes to a local sandbox server that can hold back its
 * answers, so the test decides when and how the upload ends. The preview window needs no portrait
 * state and is opened directly with a player id and a picture name.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Activity/CustomHead/CustomHeadLayer.h"
#include "Classes/View/Dialog/AvatarPreviewWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Sandbox/Server.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using testing::ElementsAre;

constexpr int64_t kCustomHeadMinuteMs = 60'000;

std::string portraitText(engine::Widget* root, const char* name) {
    const engine::Text* text = ui_get_child_text(root, name);
    return text ? text->getString() : "<none>";
}

class CustomHeadTest : public test::GameViewTest {
protected:
    CustomHeadTest() {
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    ~CustomHeadTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// The player's portrait as the server tells it.
    void tell(const std::string& info) { test::receive("egir", R"({"custom_head_info":)" + info + "}"); }
    // Gives null when the screen is not up, which callers must check. The state has to be told
    // beforehand, since the tests expect the opened screen to show it.
    CustomHeadLayer* open() {
        main->showCustomHeadLayer();
        frames(1);
        return dynamic_cast<CustomHeadLayer*>(main->find(ScreenId::CustomHeadLayer));
    }
    // Every pick carries the same picture data, so the id alone tells two picks apart.
    void pick(const std::string& id) {
        notify(note::kImagePickerEvent, ValueMap{{"id", id}, {"base64", "iVBORw0KGgo="}});
        frames(1);
    }
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(1);
    }
    // Looks inside the named panel and not the whole root, so a button of the same name in another
    // panel cannot be taken by mistake.
    static engine::Widget* partOf(engine::Widget* root, const char* panel, const char* name) {
        return ui_get_child_widget(ui_get_child_widget(root, panel), name);
    }

    MainScene* main = nullptr;
};

TEST_F(CustomHeadTest, TheViewFollowsTheStateAndABanBarsUntilItEnds) {
    // Read once for the whole table: the running ban ends 60,000 ms after it, enough for its case
    // to finish, and the expired one ended 1 ms before it. The expired ban comes with status 2 and
    // must show that status's panel again.
    const int64_t now = server_timestamp();
    const struct {
        std::string info;
        const char* panel;
        const char* title;
    } cases[] = {
        {R"({"custom_head_status":1})", "Panel_a", "144811"},
        {R"({"custom_head_status":2,"custom_head_check":"head_1_1"})", "Panel_d", "144811"},
        {R"({"custom_head_status":1,"ban_end_time":)" + std::to_string(now + kCustomHeadMinuteMs) + "}", "Panel_c",
         "144817"},
        {R"({"custom_head_status":2,"ban_end_time":)" + std::to_string(now - 1) + "}", "Panel_d", "144811"},
        {R"({"custom_head_status":0})", "", "144811"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        tell(c.info);
        CustomHeadLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        for (const char* panel : {"Panel_a", "Panel_b", "Panel_c", "Panel_d"})
            EXPECT_EQ(ui_is_visible(layer->getBody(), panel), std::string(panel) == c.panel) << panel;
        EXPECT_EQ(portraitText(layer->getBody(), "Label_top"), tr(c.title));
        // Without a portrait in use there is nothing under the body.
        EXPECT_FALSE(layer->getSecondPanel()->isVisible());
        // Closing before the next round makes open() start a new screen from the state told in
        // that round.
        main->closeCustomHeadLayer();
        frames(1);
    }
}

TEST_F(CustomHeadTest, APickedPictureIsPreviewedAndOnlyOneUploadRunsAtATime) {
    sandbox::Server server{{.contentFolder = folder.path()}};
    // While stalled, the server receives the upload but does not answer, so the wait cannot end by
    // itself during the checks below.
    server.setStalled(true);
    tell(R"({"custom_head_status":1,"custom_head_used":"head_1_0","custom_head_upload_url":")" +
         server.getUrl("/custom_head/upload") + R"("})");
    CustomHeadLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(portraitText(layer->getSecondPanel(), "Label_t"), tr("B100030"));
    pick("first");
    pick("second");
    // The later pick replaces the earlier one, and its name is the one kept for the upload.
    EXPECT_EQ(layer->getPickedName(), "second");
    EXPECT_TRUE(ui_is_visible(layer->getBody(), "Panel_b"));
    EXPECT_TRUE(layer->isPreviewing());
    EXPECT_EQ(portraitText(layer->getSecondPanel(), "Label_t"), tr("B100051"));

    engine::Widget* upload = partOf(layer->getBody(), "Panel_b", "Button_g");
    // The server counts the uploads as they reach it, stalled or not; the city behind may download pictures meanwhile.
    const auto uploadsReceived = [&] {
        return std::ranges::count_if(server.getWebRequests(), [](const std::string& target) {
            return target.starts_with("/custom_head/upload");
        });
    };
    const auto waitForUploads = [&](std::chrono::milliseconds patience) {
        // Polls every 5 ms and stops as soon as one upload has arrived, so the limit is only
        // reached when none comes. The steady clock keeps a change of the system time from
        // stretching or cutting the wait.
        for (const auto until = std::chrono::steady_clock::now() + patience;
             uploadsReceived() == 0 && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    tapOn(upload);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(upload));
    waitForUploads(std::chrono::seconds(10));
    EXPECT_EQ(uploadsReceived(), 1);
    tapOn(upload);
    frames(2);
    // A second upload, had the tap sent one, would reach the server on this machine well within this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The count is still one after the second tap, because the button ignores taps while its
    // requesting sprite shows.
    EXPECT_EQ(uploadsReceived(), 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(upload));

    // A failed or short answer leaves the preview as it was, and the button ready again.
    layer->onUploadCompleted({.status = 200, .body = "ok"});
    // Status 200 alone does not count as success: the body "ok" keeps the screen open and sends no
    // "gir".
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(upload));
    EXPECT_EQ(main->find(ScreenId::CustomHeadLayer), layer);
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("gir")));
    layer->onUploadCompleted({.status = 200, .body = R"({"result":"uploaded"})"});
    frames(2);
    // An accepted upload asks for the player's portrait state again and closes the screen, so the
    // layer pointer is no longer valid for use from here on.
    EXPECT_THAT(takeCommands(), testing::Contains("gir"));
    EXPECT_EQ(main->find(ScreenId::CustomHeadLayer), nullptr);
    server.setStalled(false);
}

TEST_F(CustomHeadTest, TheUploadGoesOnlyOverAVerifiedOrLocalConnection) {
    tell(R"({"custom_head_status":1,"custom_head_upload_url":"http://uploads.example.com/head"})");
    CustomHeadLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    pick("mine");
    // The pending count is compared before and after the tap, because a refused upload shows
    // itself only by no request being added. The address is plain http on a host that is not
    // local.
    const int32_t before = engine::HttpClient::getInstance()->getPendingCount();
    tapOn(partOf(layer->getBody(), "Panel_b", "Button_g"));
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), before);
}

TEST_F(CustomHeadTest, WithdrawingAskesTheServerAndCloses) {
    tell(R"({"custom_head_status":2,"custom_head_check":"head_1_1"})");
    CustomHeadLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapOn(partOf(layer->getBody(), "Panel_d", "Button_r"));
    frames(1);
    // Withdrawing sends "mch" and asks for the state anew with "gir"; a superset is accepted
    // because the scene may send other commands too.
    EXPECT_THAT(takeCommands(), testing::IsSupersetOf({"mch", "gir"}));
    EXPECT_EQ(main->find(ScreenId::CustomHeadLayer), nullptr);
}

TEST_F(CustomHeadTest, APreviewReportsOthersAndClosesOnATapBesideThePicture) {
    UserAvatarPreviewWindow::showAvatarPreview("902", "head_902_1");
    frames(1);
    auto* window = dynamic_cast<UserAvatarPreviewWindow*>(main->find(ScreenId::UserAvatarPreviewWindow));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindowShowing());
    tapOn(window->getReportButton());
    tapOn(window->getReportButton());
    // Reporting has no wait like the upload's, so two taps send two commands.
    EXPECT_EQ(std::ranges::count(takeCommands(), "rch"), 2);
    tapOn(window->getPicture());
    // A tap on the picture itself must leave the window open; only the one near the corner,
    // outside the picture, closes it.
    EXPECT_EQ(main->find(ScreenId::UserAvatarPreviewWindow), window);
    tap({20, 20});
    frames(1);
    EXPECT_EQ(main->find(ScreenId::UserAvatarPreviewWindow), nullptr);
}

TEST_F(CustomHeadTest, AnOwnPortraitHasNoReportAndAStrayNameNoPreview) {
    UserAvatarPreviewWindow::showAvatarPreview(GameUser::getInstance()->getId(), "head_own_1");
    frames(1);
    auto* window = dynamic_cast<UserAvatarPreviewWindow*>(main->find(ScreenId::UserAvatarPreviewWindow));
    ASSERT_NE(window, nullptr);
    // The button may be hidden itself or through its parent, and either one satisfies this check.
    EXPECT_FALSE(window->getReportButton()->isVisible() && window->getReportButton()->getParent()->isVisible());
    tapOn(window->getCornerCloseButton());
    EXPECT_EQ(main->find(ScreenId::UserAvatarPreviewWindow), nullptr);

    // Names containing a path separator open no window, even for another player's id, whose
    // preview the test above does open with an ordinary name.
    for (const char* name : {"../secret", "a/b", "a\\b", ""}) {
        UserAvatarPreviewWindow::showAvatarPreview("902", name);
        frames(1);
        EXPECT_EQ(main->find(ScreenId::UserAvatarPreviewWindow), nullptr) << name;
    }
}

}  // namespace
