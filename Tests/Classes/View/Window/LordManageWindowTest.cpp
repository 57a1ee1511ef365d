#include "Classes/View/Window/LordManageWindowWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/OfflineGame.h"

using testing::Contains;
using testing::Not;

namespace {

engine::Vec2 middleOfLordMenuWidget(const engine::Widget* widget) {
    const engine::Rect box = ui_get_rect(widget);
    return widget->convertToWorldSpace(widget->getAnchorPointInPoints() +
                                       engine::Vec2(box.size.width / 2, box.size.height / 2) + box.origin);
}

/// The lord menu on the main scene's popup layer of an offline client: taps in, requests, state and notices out.
class LordManageWindowTest : public test::GameViewTest {
protected:
    LordManageWindowTest() {
        LanguageConfig::getInstance()->loadText("B100173=Block\nB100154=Unblock\n", true);
        GameUser::getInstance()->addLordInfo({{"target_id", "L1"}, {"nickname", "Bo"}});
        main = add(MainScene::create());
        seconds(1.1f);
        layer = main->getPopupLayer();
        // The taps land where the bottom bar lies.
        if (auto* bottom = dynamic_cast<TouchChainNode*>(main->getMenuBottomLayer())) bottom->hideInChain();
        posted.start();
    }
    ~LordManageWindowTest() override {
        WindowController::getInstance()->setPopupLayer(nullptr);
        if (main) main->removeFromParent();
        main = nullptr;
        engine::destroySingletons();
    }

    /// Opens the menu and taps its block button; gives the button's title as it was.
    std::string tapBlockButton() {
        auto* menu = LordManageWindowWidget::create("L1");
        layer->showWindow(menu);
        auto* button =
            dynamic_cast<engine::Button*>(ui_get_child_widget(ui_get_child_widget(menu, "Panel_1"), "Button_5"));
        const std::string title = button->getTitleText();
        tap(middleOfLordMenuWidget(button));
        return title;
    }

    engine::Ref<MainScene> main;
    PopupLayer* layer = nullptr;
    test::PostRecorder posted;
};

TEST_F(LordManageWindowTest, BlockingAndUnblockingTellTheChatOnceTheListHasChanged) {
    ASSERT_TRUE(layer);
    socket->takeSent();

    // Block: asked first, then sent, and the popup layer waits for the list.
    EXPECT_EQ(tapBlockButton(), "Block");
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(question);
    tap(middleOfLordMenuWidget(question->getConfirmButton()));
    frames();
    EXPECT_THAT(takeCommands(), testing::ElementsAre("ab"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(layer));
    EXPECT_THAT(posted.take(), Not(Contains("ui_chat_blacklist_updated")));

    test::receive("eab", R"({"blacklist":[{"id":7,"black_uid":"L1"}]})");
    EXPECT_TRUE(GameUser::getInstance()->isInBlacklist("L1"));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(layer));
    EXPECT_THAT(posted.take(), Contains("ui_chat_blacklist_updated"));

    // Unblock: sent at once with the entry's id, and the chat hears of the new list too.
    EXPECT_EQ(tapBlockButton(), "Unblock");
    const std::vector<SFSExtensionRequest> sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "db");
    const ValueVector ids = try_get_value_vector(sent[0].getParams(), "ids");
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(ids[0].asInt(), 7);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(layer));

    test::receive("edb", R"({"blacklist":[]})");
    EXPECT_FALSE(GameUser::getInstance()->isInBlacklist("L1"));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(layer));
    EXPECT_THAT(posted.take(), Contains("ui_chat_blacklist_updated"));
    EXPECT_EQ(tapBlockButton(), "Block");

    // The wait is the block's own: its refusal ends it at once.
    question = dynamic_cast<CommonConfirmWindowWidget*>(layer->getWindows().back());
    ASSERT_TRUE(question);
    tap(middleOfLordMenuWidget(question->getConfirmButton()));
    frames();
    EXPECT_THAT(takeCommands(), testing::ElementsAre("ab"));
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(layer));
    test::receive("eab", R"({"response_status": 400, "response_c": 1})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(layer));
}

}  // namespace
