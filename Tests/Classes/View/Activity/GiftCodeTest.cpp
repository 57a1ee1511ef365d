/*
 * Drives the gift code panel, its reward dialogs and the go-to dialog inside a main scene, with
 * simulated taps and server replies. The fixture builds the scene and drops what it sent while
 * opening, so a test reads just the requests its own taps cause. A typical test writes into a box,
 * taps a button, checks sent(), feeds a reply through test::receive and runs a frame before it
 * looks for the window that should appear. Screens are looked up again by ScreenId after a close,
 * since find() gives null once a screen is gone.
 */
#include <algorithm>
#include <string>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Activity/CDKey/CDKeyLayer.h"
#include "Classes/View/Activity/CDKey/CDKeyRewardDialog.h"
#include "Classes/View/Activity/CDKey/NewCDKeyRewardWindow.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/WorldMapGoDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The gift codes and the go-to dialog: the two screens where the player types what is sent.
namespace {

// Two items, so that the tests can ask for two rewards and for a second table cell.
constexpr char kRewardReply[] = R"({"title": "A Gift", "tips": "For you.",
    "reward_content": {"item_array": [{"id": 1010101, "nums": 3}, {"id": 1020102, "nums": 2}]}})";

class TypedEntryTest : public test::GameViewTest {
protected:
    // The frame has to come before takeSent(): what the scene sends while it opens is thrown away
    // here and never counts among a test's own requests.
    TypedEntryTest() {
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    // Runs before the base fixture's destructor, so the scene is taken out and a last frame is run
    // while the base is still whole.
    ~TypedEntryTest() override {
        main->removeFromParent();
        frames(1);
    }
    // Taps the middle of a node: for one of 100 by 40 the point (50, 20) in its own space is
    // turned into world space. A null node fails the test, but the assertion returns from this
    // helper alone and the caller goes on.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    // Gives null both when there is no popup layer and when its slot holds no dialog of this type,
    // so one null check covers both. It is a fresh lookup at each call and stays right after the
    // dialog closes.
    CDKeyRewardDialog* rewardDialog() const {
        auto* popups = dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer));
        return popups ? dynamic_cast<CDKeyRewardDialog*>(popups->getWindow(CommonPopupLayer::kCDKeyRewardSlot))
                      : nullptr;
    }
    static std::string textOf(engine::Widget* parent, const char* name) {
        const engine::Text* text = ui_get_child_text(parent, name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
};

TEST_F(TypedEntryTest, AGiftCodeIsSentOnceAsTypedAndItsRewardsAreListed) {
    main->showCDKeyLayer();
    frames(1);
    auto* panel = dynamic_cast<CDKeyLayer*>(main->find(ScreenId::CDKeyLayer));
    ASSERT_NE(panel, nullptr);
    engine::EditBox* box = panel->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), CDKeyLayer::kMaxCodeLength);
    engine::Widget* send = ui_get_child_widget(dynamic_cast<engine::Widget*>(box->getParent()), "Button_9");
    // The climb ends at the first ancestor that yields the button, so the test doesn't depend on
    // how deep the box is nested.
    for (engine::Node* up = box->getParent(); !send && up; up = up->getParent())
        send = ui_get_child_widget(dynamic_cast<engine::Widget*>(up), "Button_9");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isBright());

    // An empty box sends nothing, even on the dimmed button.
    tapOn(send);
    EXPECT_TRUE(sent("gecr").empty());
    for (const char* text : {"x", ""}) {
        box->setText(text);
        panel->editBoxTextChanged(box, text);
        // The expected state comes from the first character: a text that starts with x lights the
        // button, a text with no characters dims it.
        EXPECT_EQ(send->isBright(), *text != 0) << text;
    }

    // The leading space, the mixed case and the hyphen would reveal any trimming or rewriting, in
    // the request as well as in the box.
    box->setText(" Gift-Code 1");
    panel->editBoxTextChanged(box, box->getText());
    tapOn(send);
    // No reply has come in between, so this tap falls into the first one's wait and must not send
    // a second request.
    tapOn(send);
    const auto requests = sent("gecr");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(try_get_string_value(requests[0].getParams(), "exchange_code"), " Gift-Code 1");
    EXPECT_EQ(box->getText(), " Gift-Code 1");

    test::receive("egecr", kRewardReply);
    frames(1);
    CDKeyRewardDialog* dialog = rewardDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getRewardList(), nullptr);
    EXPECT_EQ(dialog->getRewardList()->getRewards().size(), 2U);
    // Index 1 is the second of the reply's two items, so the table has to build a cell beyond the
    // first.
    ASSERT_NE(dialog->getRewardList()->getTableView()->cellAtIndex(1), nullptr);
    EXPECT_NE(dialog->getRewardList()->getTableView()->cellAtIndex(1)->getChildByTag(100), nullptr);
    // The tips take their room from the list's 420 points, 20 at least.
    const engine::Text* tips = ui_get_child_text(dialog, "Label_15");
    ASSERT_NE(tips, nullptr);
    // Tips 30 points high leave 390 for the list; tips of 12 points count as 20 and leave 400.
    EXPECT_EQ(dialog->getRewardList()->getContentSize().height, 420 - std::max(tips->getContentSize().height, 20.0F));
    tapOn(ui_get_child_widget(dialog, "Button_16"));
    frames(2);
    EXPECT_EQ(rewardDialog(), nullptr);

    // The button is lit again: a second code gets a dialog of its own.
    tapOn(send);
    // One and not two: the first code's request was already handed over by the earlier sent()
    // call.
    ASSERT_EQ(sent("gecr").size(), 1U);
    test::receive("egecr",
                  R"({"title": "B", "tips": "T", "reward_content": {"item_array": [{"id": 1010101, "nums": 1}]}})");
    frames(1);
    ASSERT_NE(rewardDialog(), nullptr);
    // One item against two before, so a dialog left over from the first code would fail here.
    EXPECT_EQ(rewardDialog()->getRewardList()->getRewards().size(), 1U);
}

// The whole sequence of opening, stray taps, second reply and closing runs once per button,
// because each button must close the window by itself. The window is opened by a static call with
// a parsed map, not by a reply through the socket.
TEST_F(TypedEntryTest, TheRewardWindowListsARedeemedCodeUntilOneOfItsButtonsClosesIt) {
    const auto reply = [](const char* text) { return RapidJSONUtil::getValueFromJsonString(text).asValueMap(); };
    // A lambda and not a stored pointer, since each round opens a window and closes it again.
    const auto window = [this] {
        return dynamic_cast<NewCDKeyRewardWindow*>(main->find(ScreenId::NewCDKeyRewardWindow));
    };
    for (const char* button : {"Button_16", "Button_50"}) {
        NewCDKeyRewardWindow::showRewards(reply(kRewardReply));
        frames(1);
        ASSERT_NE(window(), nullptr) << button;
        CDKeyRewardDialog* dialog = window()->getDialog();
        ASSERT_NE(dialog->getRewardList(), nullptr);
        EXPECT_EQ(dialog->getRewardList()->getRewards().size(), 2U);
        EXPECT_EQ(textOf(dialog, "Label_5"), "A Gift");
        EXPECT_TRUE(window()->getMask()->isVisible());

        // A tap on the dialog's title or beside the dialog is taken, and the window stays.
        tapOn(ui_get_child_widget(dialog, "Label_5"));
        tap({5, 5});
        frames(2);
        // Compares pointers, so a dialog rebuilt by the stray taps fails too.
        ASSERT_EQ(window()->getDialog(), dialog);

        // Another code's reply while it is open lists that code's rewards.
        NewCDKeyRewardWindow::showRewards(
            reply(R"({"title": "B", "tips": "T", "reward_content": {"item_array": [{"id": 1010101, "nums": 1}]}})"));
        // The dialog is fetched again, as the second reply may have put another one in its place.
        ASSERT_NE(window()->getDialog()->getRewardList(), nullptr);
        EXPECT_EQ(window()->getDialog()->getRewardList()->getRewards().size(), 1U);
        EXPECT_EQ(textOf(window()->getDialog(), "Label_5"), "B");

        tapOn(ui_get_child_widget(window()->getDialog(), button));
        frames(2);
        EXPECT_EQ(window(), nullptr) << button;
    }
}

TEST_F(TypedEntryTest, ARefusedCodeLeavesThePanelAsItWas) {
    main->showCDKeyLayer();
    frames(1);
    auto* panel = dynamic_cast<CDKeyLayer*>(main->find(ScreenId::CDKeyLayer));
    ASSERT_NE(panel, nullptr);
    panel->getEditBox()->setText("NOPE");
    panel->editBoxTextChanged(panel->getEditBox(), "NOPE");
    // A reply without rewards opens nothing.
    test::receive("egecr", "{}");
    frames(1);
    EXPECT_EQ(rewardDialog(), nullptr);
    EXPECT_EQ(panel->getEditBox()->getText(), "NOPE");

    // A refusal ends the wait: the code stays in the box, and the button takes taps again.
    engine::Widget* send = nullptr;
    for (engine::Node* up = panel->getEditBox()->getParent(); !send && up; up = up->getParent())
        send = ui_get_child_widget(dynamic_cast<engine::Widget*>(up), "Button_9");
    ASSERT_NE(send, nullptr);
    tapOn(send);
    ASSERT_EQ(sent("gecr").size(), 1U);
    // The button must be dimmed during the wait, or the check after the refusal would prove
    // nothing.
    EXPECT_FALSE(send->isBright());
    test::receive("egecr", R"({"response_status": 400, "response_c": 138001})");
    frames(1);
    EXPECT_EQ(rewardDialog(), nullptr);
    EXPECT_TRUE(send->isBright());
    EXPECT_EQ(panel->getEditBox()->getText(), "NOPE");
    // The alert's text key is ERROR followed by the reply's response_c, here 138001.
    closeAlert(tr("ERROR138001"));
    EXPECT_EQ(panel->getEditBox()->getText(), "NOPE");
    tapOn(send);
    // A new request with the unchanged code shows that the wait itself is over, not just the
    // dimming.
    EXPECT_EQ(sent("gecr").size(), 1U);
}

TEST_F(TypedEntryTest, TheGoToDialogRefusesWhatCannotBeReachedAndNamesKingdomsByTheirNumbers) {
    GameUser::getInstance()->setId("7");
    GameUser::getInstance()->addGeneral({{"target_id", "7"}, {"hero_id", 1}});
    // The id 3 and the shown number 103 differ, so the checks below can tell which of the two they
    // get.
    BattleServerConfig::addBattleServerConfig({{"id", 3}, {"show_server_id", 103}});
    FunctionDesc::addFunctionDesc({{"id", "search_k"}, {"open", 1}});
    WorldMapGoDialog::show();
    frames(1);
    auto* dialog = dynamic_cast<WorldMapGoDialog*>(main->find(ScreenId::WorldMapGoDialog));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isWindowShowing());
    engine::Widget* window = dialog->getWindow();
    EXPECT_EQ(textOf(window, "Label_red"), " ");

    WorldMapGoInputWidget* x = dialog->getXField();
    WorldMapGoInputWidget* y = dialog->getYField();
    WorldMapGoInputWidget* kingdom = dialog->getKingdomField();
    ASSERT_TRUE(x && y && kingdom);
    EXPECT_EQ(x->getMode(), WorldMapGoInputWidget::kXField);
    EXPECT_EQ(kingdom->getMode(), WorldMapGoInputWidget::kKingdomField);
    EXPECT_EQ(x->getText(), std::to_string(GameUser::getInstance()->getVillage()->getX()));
    kingdom->setText("103");
    // 103 is a known shown number and becomes id 3; 77 matches no entry and is taken as typed.
    EXPECT_EQ(dialog->typedTarget().z, 3);
    kingdom->setText("77");
    EXPECT_EQ(dialog->typedTarget().z, 77);
    x->setText("abc");
    EXPECT_EQ(dialog->typedTarget().x, 0);

    // Each pair gets the same refusal and leaves the dialog open, so the player can correct the
    // numbers in place. The first pair names its type because the compiler takes the list's
    // element type from it.
    for (const auto& [typedX, typedY] : {std::pair{"512", "100"}, {"10", "1024"}, {"10", "11"}}) {
        x->setText(typedX);
        y->setText(typedY);
        tapOn(ui_get_child_widget(window, "Button_2"));
        EXPECT_EQ(textOf(window, "Label_red"), tr("300805")) << typedX << "," << typedY;
        EXPECT_EQ(main->find(ScreenId::WorldMapGoDialog), dialog);
    }
    tapOn(ui_get_child_widget(window, "Button_1"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::WorldMapGoDialog), nullptr);
}

}  // namespace
