/*
 * Runs the purchase dialogs inside a MainScene and checks them from two sides: what their panels
 * show, and which requests reach the socket. The fixture gives the item tables a row for each kind
 * of offer; a test then opens a dialog by its static show call, finds it through the scene by its
 * screen id and taps its buttons in world coordinates. Server answers and notifications are fed in
 * by hand, so a test decides what comes while a purchase is out. A dialog that closes leaves the
 * scene on a later pass, so frames must run before a test looks for its absence.
 */
#include <string>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Dialog/BuyItemConfirmDialog.h"
#include "Classes/View/Dialog/CashBuyItemConfirmDialog.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Dialog/DialogItems.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using test::addItem;

// What each item offers follows from the columns that the fixture's constructor gives its row: a
// price, a price for the alliance, a gold store flag, a use flag, or two of these.
constexpr int32_t kSold = 9950001;
constexpr int32_t kSoldAndUsable = 9950002;
constexpr int32_t kAllianceOnly = 9950003;
constexpr int32_t kGiftBagOnly = 9950004;
constexpr int32_t kUsableOnly = 9950005;
// These two ids belong to gems. The one test that shows gems adds them to GemConfig's table; the
// item tables do not know them.
constexpr int32_t kDialogRuby = 9950101;
constexpr int32_t kSapphire = 9950102;

// Holds a running MainScene, a player with 10000 gems and an empty socket for each test, with
// helpers to open an offer, tap it and read what was sent.
class DialogTest : public test::GameViewTest {
protected:
    // The scene gets its first frame before anything else, and the socket is emptied last, so that
    // nothing sent while the scene starts counts in a test's first look.
    DialogTest() {
        main = add(MainScene::create());
        frames(1);
        addItem(kSold, {{"price", 600}});
        // The fraction tells whole gems from rounding up: 250 gems pay for this item, which they
        // would not if the price counted as 250.7 or 251.
        addItem(kSoldAndUsable, {{"price", 250.7}, {"use_pop", 1}});
        addItem(kAllianceOnly, {{"price_alliance", 40}});
        addItem(kGiftBagOnly, {{"gold_store", 1}});
        addItem(kUsableOnly, {{"use_pop", 1}});
        // More than the highest price here, 600, so that only a test that lowers the amount runs
        // short.
        diamonds(10000);
        socket->takeSent();
    }
    // The body of a derived destructor runs before the base's, so the scene is taken down and gets
    // its frame while the base fixture still stands.
    ~DialogTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Gives the player one stack. The item's id serves as the stack's own id too, so two different
    // items make two different entries.
    static void hold(int32_t id, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", id}, {"uid", "u"}, {"item_id", id}, {"item_nums", count}, {"end_time", 0}});
    }
    // Sets the amount and does not add to it: after the constructor's 10000, diamonds(250) leaves
    // too little for a price of 600.
    static void diamonds(double amount) {
        GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, amount);
    }

    /// The item requests sent since the last look; the scene's own requests are left out.
    std::vector<std::string> itemRequests() {
        std::vector<std::string> commands;
        for (const auto& request : itemRequestsSent()) commands.push_back(request.getCommand());
        return commands;
    }
    // Taking the requests empties the socket, and those of other commands are dropped for good. A
    // test that needs both the command and the parameters must therefore call this once and keep
    // the result; a call to itemRequests before it would leave nothing to read.
    std::vector<SFSExtensionRequest> itemRequestsSent() {
        std::vector<SFSExtensionRequest> requests;
        for (auto& request : socket->takeSent()) {
            const std::string command = request.getCommand();
            // As the tests below see them, "bi" buys with gems, "ui" uses a held item and "puai"
            // buys with the alliance's price.
            if (command == "bi" || command == "ui" || command == "puai") requests.push_back(request);
        }
        return requests;
    }

    // Looks in the scene anew on each call and gives null once the dialog has left it, which is
    // how the tests see that it closed.
    BuyItemConfirmDialog* buyDialog() const {
        return dynamic_cast<BuyItemConfirmDialog*>(main->find(ScreenId::BuyItemConfirmDialog));
    }
    // Returns the dialog that the scene holds after the show, which is the one already open if
    // there was one. Note the order: showWindow takes the callback before the count, while this
    // helper takes it last.
    BuyItemConfirmDialog* offer(int32_t item, int32_t count = 1, const std::string& message = "",
                                BuyItemConfirmDialog::Callback callback = nullptr) {
        BuyItemConfirmDialog::showWindow(item, std::move(callback), count, message);
        return buyDialog();
    }
    // Taps the middle of the node. The assertion leaves only this helper, so with a null node the
    // test is marked as failed but goes on after the call.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    static engine::Widget* panelOf(BuyItemConfirmDialog* dialog, const char* name) {
        return ui_get_child_widget(dialog->getWindow(), name);
    }
    static std::string textIn(engine::Widget* part, const char* name) {
        const engine::Text* text = ui_get_child_text(part, name);
        return text ? text->getString() : "<none>";
    }

    MainScene* main = nullptr;
};

// The mode follows from the item's columns together with the held and needed counts, and the
// visible panel, the caption and the price follow from the mode.
TEST_F(DialogTest, TheOfferFollowsTheItemAndWhatThePlayerHolds) {
    struct Case {
        int32_t item;
        // With 0 no stack is added at all, rather than a stack of none.
        int32_t held;
        int32_t needed;
        BuyItemConfirmDialog::Mode mode;
        // Empty where none of the three offer panels may show.
        const char* offerPanel;
        // A key of the language table; tr turns it into the text that the label must hold.
        const char* caption;
        // Empty where the case does not check a price.
        std::string price;
    };
    // The usable item shows the turn: 1 held of 2 needed is still kBuyAndUse on Panel_25, while 2
    // of 2 is kUse on Panel_24.
    const Case cases[] = {
        {kSold, 0, 1, BuyItemConfirmDialog::kBuy, "Panel_25", "200713", "600"},
        {kSoldAndUsable, 0, 1, BuyItemConfirmDialog::kBuyAndUse, "Panel_25", "B100181", ""},
        // Short of the count that the flow needs, a usable item is bought too.
        {kSoldAndUsable, 1, 2, BuyItemConfirmDialog::kBuyAndUse, "Panel_25", "B100181", ""},
        {kSoldAndUsable, 2, 2, BuyItemConfirmDialog::kUse, "Panel_24", "B100020", ""},
        // A flow that needs none still lacks an item that the player does not hold.
        {kSold, 0, 0, BuyItemConfirmDialog::kBuy, "Panel_25", "200713", "600"},
        {kAllianceOnly, 0, 1, BuyItemConfirmDialog::kAllianceBuy, "Panel_26", "200713", "40"},
        {kGiftBagOnly, 0, 1, BuyItemConfirmDialog::kGiftBag, "", "200713", ""},
    };
    // The dialog is not closed between the cases, so from the second case on the open window takes
    // the next offer. A panel that the case before had shown must be hidden again for the checks
    // to pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GameUser::getInstance()->addItems({});
        if (c.held > 0) hold(c.item, c.held);
        BuyItemConfirmDialog* dialog = offer(c.item, c.needed);
        ASSERT_NE(dialog, nullptr);
        engine::Widget* panel = panelOf(dialog, "Panel_3");
        EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_3"));
        EXPECT_FALSE(ui_is_visible(dialog->getWindow(), "Panel_4"));
        EXPECT_EQ(dialog->getMode(), c.mode);
        EXPECT_EQ(textIn(panel, "Label_4"), tr(c.caption));
        // The number shown is what the player holds, 0 included, and not what the flow needs.
        EXPECT_EQ(textIn(panel, "Label_31"), tr("140302", c.held));
        for (const char* offerPanel : {"Panel_24", "Panel_25", "Panel_26"}) {
            // All three panels are compared in each case, so the named one must show and the
            // others must not; with an empty name all three must be hidden.
            EXPECT_EQ(ui_is_visible(panel, offerPanel), std::string(offerPanel) == c.offerPanel) << offerPanel;
        }
        EXPECT_EQ(ui_is_visible(panel, "Button_y"), c.mode == BuyItemConfirmDialog::kGiftBag);
        ASSERT_NE(dialog->getActionButton(), nullptr);
        EXPECT_TRUE(dialog->getActionButton()->isVisible());
        if (!c.price.empty()) EXPECT_EQ(textIn(panelOf(dialog, c.offerPanel), "Label_30"), c.price);
    }
    // An item that can be neither bought nor used from here is shown with no offer.
    GameUser::getInstance()->addItems({});
    // Three are held where one is needed, so nothing is lacking, and the row has no use_pop
    // column, so nothing can be used: no mode with a panel is left.
    hold(kSold, 3);
    BuyItemConfirmDialog* dialog = offer(kSold);
    engine::Widget* panel = panelOf(dialog, "Panel_3");
    for (const char* hidden : {"Panel_24", "Panel_25", "Panel_26", "Button_y"})
        EXPECT_FALSE(ui_is_visible(panel, hidden));
}

// A message puts Panel_4 in the place of Panel_3, and an offer without one brings Panel_3 back.
TEST_F(DialogTest, AMessageHasThePanelOfItsOwn) {
    BuyItemConfirmDialog* dialog = offer(kSold, 1, "Needed to open the gate.");
    ASSERT_NE(dialog, nullptr);
    // The whole screen is dimmed under the window.
    ASSERT_NE(dialog->getMask(), nullptr);
    EXPECT_TRUE(dialog->getMask()->isVisible());
    EXPECT_EQ(dialog->getMask()->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    EXPECT_LT(dialog->getMask()->getLocalZOrder(), dialog->getWindow()->getLocalZOrder());
    EXPECT_FALSE(ui_is_visible(dialog->getWindow(), "Panel_3"));
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_4"));
    EXPECT_EQ(textIn(panelOf(dialog, "Panel_4"), "Label_99"), "Needed to open the gate.");
    // Shown again while it is open, the same window takes the new offer.
    engine::Widget* window = dialog->getWindow();
    // This offer carries no message, so the reused window must change its panel as well as its
    // mode.
    EXPECT_EQ(offer(kAllianceOnly), dialog);
    EXPECT_EQ(dialog->getWindow(), window);
    EXPECT_TRUE(ui_is_visible(window, "Panel_3"));
    EXPECT_EQ(dialog->getMode(), BuyItemConfirmDialog::kAllianceBuy);
}

// Follows one purchase through its whole course: sent, refused, sent again and answered.
TEST_F(DialogTest, ABuySendsOnceAndWaitsUntilTheItemsComeOrTheServerRefuses) {
    BuyItemConfirmDialog* dialog = offer(kSoldAndUsable);
    engine::Button* button = dialog->getActionButton();
    tapOn(button);
    tapOn(button);
    // Taken after both taps, so a second request from the second tap would show in the size.
    const auto sent = itemRequestsSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "bi");
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "item_id"), kSoldAndUsable);
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "item_nums"), 1);
    // A sold item that is also usable is bought and used by the same request: the flag travels
    // with "bi", and no "ui" follows.
    EXPECT_TRUE(try_get_bool_value(sent[0].getParams(), "use"));
    EXPECT_FALSE(button->isBright());

    // A refusal gives the button back; a second try waits again.
    test::answered("bi");
    notify("ui_buy_item_error");
    frames(1);
    EXPECT_TRUE(button->isBright());
    tapOn(button);
    // The refusal ended the first wait, so this tap sends again; the fixture took the first
    // request above, which leaves exactly one here.
    EXPECT_EQ(itemRequests(), std::vector<std::string>{"bi"});

    // The answer to "bi" arrives as "ebi" and names the item and the count that were bought.
    test::receive("ebi", R"({"item_id":)" + std::to_string(kSoldAndUsable) + R"(,"item_nums":1})");
    frames(2);
    EXPECT_EQ(buyDialog(), nullptr);
}

// The bag's refresh closes nothing by itself, neither before a purchase nor after a refused one.
TEST_F(DialogTest, OnlyTheItemsThatAnswerItsRequestCloseIt) {
    BuyItemConfirmDialog* dialog = offer(kSold);
    // Other replies refresh the bag while the player reads the offer.
    notify("ui_push_item_list");
    frames(2);
    ASSERT_EQ(buyDialog(), dialog);
    tapOn(dialog->getActionButton());
    // The refusal comes first, so no purchase is out when the bag is refreshed and the dialog has
    // to stay.
    notify("ui_buy_item_error");
    notify("ui_push_item_list");
    frames(2);
    ASSERT_EQ(buyDialog(), dialog);
    // A new purchase is needed here, since the one before was refused and the answer below would
    // have nothing to close.
    tapOn(dialog->getActionButton());
    // Another request's refusal is not the purchase's: its answer still closes the dialog.
    notify("logic_error_message", ValueMap{{"cmd", "egzi"}});
    frames(1);
    test::receive("ebi", R"({"item_id":)" + std::to_string(kSold) + R"(,"item_nums":1})");
    frames(2);
    EXPECT_EQ(buyDialog(), nullptr);
}

// A bag that another request changes (a quest's reward, the server's push) comes while the purchase is out: the
// purchase still waits and cannot go a second time; its own answer closes the dialog.
TEST_F(DialogTest, AnotherRequestsBagDoesNotEndThePurchasesWait) {
    BuyItemConfirmDialog* dialog = offer(kSold);
    engine::Button* button = dialog->getActionButton();
    tapOn(button);
    ASSERT_EQ(itemRequests(), std::vector<std::string>{"bi"});
    // "pil" brings a bag from the server without being the answer to "bi"; only the "ebi" further
    // down is that.
    test::receive("pil", R"({"item_list":[]})");
    frames(2);
    ASSERT_EQ(buyDialog(), dialog);
    // The sprite on the button marks the wait. While it is there, the tap that follows must send
    // nothing.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
    tapOn(button);
    EXPECT_TRUE(itemRequests().empty());
    test::receive("ebi", R"({"item_id":)" + std::to_string(kSold) + R"(,"item_nums":1})");
    frames(2);
    EXPECT_EQ(buyDialog(), nullptr);
}

// A purchase that the server answers after the wait's 30 seconds has still been made: its items close the dialog.
TEST_F(DialogTest, ItemsThatComeAfterTheWaitStillCloseIt) {
    BuyItemConfirmDialog* dialog = offer(kSold);
    tapOn(dialog->getActionButton());
    ASSERT_EQ(itemRequests(), std::vector<std::string>{"bi"});
    // One second more than the wait lasts, so the sprite is gone although no answer has come.
    seconds(31);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(dialog->getActionButton()));
    ASSERT_EQ(buyDialog(), dialog);
    // The end of the wait does not turn just any bag into the answer: "pil" still leaves the
    // dialog open.
    test::receive("pil", R"({"item_list":[]})");
    frames(2);
    ASSERT_EQ(buyDialog(), dialog);
    test::receive("ebi", R"({"item_id":)" + std::to_string(kSold) + R"(,"item_nums":1})");
    frames(2);
    EXPECT_EQ(buyDialog(), nullptr);
}

// This purchase is refused through logic_error_message, whose cmd names the command that failed:
// "epuai" for the "puai" that was sent.
TEST_F(DialogTest, AnAlliancePurchaseWaitsForItsOwnRefusalAlone) {
    BuyItemConfirmDialog* dialog = offer(kAllianceOnly);
    tapOn(dialog->getActionButton());
    ASSERT_EQ(itemRequests(), std::vector<std::string>{"puai"});
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(dialog->getActionButton()));
    // Another request's refusal leaves the purchase waiting; its own gives the button back.
    notify("logic_error_message", ValueMap{{"cmd", "egzi"}});
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(dialog->getActionButton()));
    notify("logic_error_message", ValueMap{{"cmd", "epuai"}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(dialog->getActionButton()));
    // A refusal ends the wait but leaves the offer open, so the player can try again.
    EXPECT_EQ(buyDialog(), dialog);
}

TEST_F(DialogTest, EachOfferSendsItsOwnRequest) {
    // With one held of the one needed, the offer is to use the item, and its button sends "ui"
    // instead of a purchase.
    hold(kUsableOnly, 1);
    tapOn(offer(kUsableOnly)->getActionButton());
    EXPECT_EQ(itemRequests(), std::vector<std::string>{"ui"});
    // The use gets no answer in this test, so the dialog is closed by hand and the next offer
    // opens in a new one.
    main->closeBuyItemConfirmDialog();
    frames(2);
    tapOn(offer(kAllianceOnly)->getActionButton());
    const auto sent = itemRequestsSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "puai");
    EXPECT_FALSE(try_get_bool_value(sent[0].getParams(), "use"));
}

TEST_F(DialogTest, ShortOfGemsNothingIsSentAndTheDialogStaysAsItWas) {
    diamonds(250);
    BuyItemConfirmDialog* dialog = offer(kSoldAndUsable);
    // The price counts in whole gems: 250.7 asks for 250.
    tapOn(dialog->getActionButton());
    EXPECT_EQ(itemRequests(), std::vector<std::string>{"bi"});
    main->closeBuyItemConfirmDialog();
    frames(2);
    // The price of 600 is beyond the 250 gems. The button must stay bright, because no request
    // went out whose answer could give it back.
    dialog = offer(kSold);
    tapOn(dialog->getActionButton());
    EXPECT_TRUE(itemRequests().empty());
    EXPECT_TRUE(dialog->getActionButton()->isBright());
    EXPECT_EQ(buyDialog(), dialog);
}

TEST_F(DialogTest, AHeldCallbackRunsInPlaceOfTheRequestAndTheDialogCloses) {
    // The callbacks refer to this local, so none may run after the test's body; the last one is
    // dropped by the final offer.
    int runs = 0;
    BuyItemConfirmDialog* dialog = offer(kSold, 1, "", [&runs] { ++runs; });
    EXPECT_TRUE(dialog->hasCallback());
    tapOn(dialog->getActionButton());
    frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(itemRequests().empty());
    EXPECT_EQ(buyDialog(), nullptr);
    // A later show without one drops it.
    dialog = offer(kSold, 1, "", [&runs] { ++runs; });
    // The dialog is still open with a callback from the line before. The default callback of offer
    // is null, and it must replace the stored one rather than leave it.
    dialog = offer(kSold);
    EXPECT_FALSE(dialog->hasCallback());
}

// The result of onClick tells whether the dialog took the touch; taking it does not have to mean
// closing.
TEST_F(DialogTest, ATapOutsideIsSwallowedAndOneInsideOnNothingIsNot) {
    BuyItemConfirmDialog* dialog = offer(kSold);
    engine::Touch outside(engine::Vec2{5, 5});
    EXPECT_TRUE(dialog->onClick(&outside));
    // A label does nothing when touched, so a point just within it stands for the window's empty
    // area.
    engine::Widget* name = ui_get_child_widget(panelOf(dialog, "Panel_3"), "Label_29");
    engine::Touch inside(name->convertToWorldSpace({2, 2}));
    EXPECT_FALSE(dialog->onClick(&inside));
    frames(2);
    EXPECT_EQ(buyDialog(), dialog);
    const engine::Widget* close = ui_get_child_widget(panelOf(dialog, "Panel_3"), "Button_31");
    engine::Touch onClose(
        close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2}));
    EXPECT_TRUE(dialog->onClick(&onClose));
    // The close takes effect on the next pass; until then the dialog still answers.
    EXPECT_TRUE(dialog->onClick(&outside));
    EXPECT_EQ(buyDialog(), dialog);
    frames(2);
    EXPECT_EQ(buyDialog(), nullptr);
}

TEST_F(DialogTest, ACashPurchaseNamesTheCodeOfItsProductAndShowsItsPrice) {
    // The first two products have a purchase code of their own. The third has none: its code is
    // empty, and the dialog still opens, shows its price and closes on its button.
    const std::pair<const char*, const char*> cases[] = {{"gold21", "33020"}, {"gold22", "33021"}, {"gold5", ""}};
    for (const auto& [product, code] : cases) {
        CashBuyItemConfirmDialog::show("W60099", "W60100", product, 99.99);
        auto* dialog = dynamic_cast<CashBuyItemConfirmDialog*>(main->find(ScreenId::CashBuyItemConfirmDialog));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getPurchaseCode(), code) << product;
        EXPECT_TRUE(dialog->isWindowShowing());
        EXPECT_EQ(textIn(dialog->getWindow(), "Label_table"), tr("W60099"));
        EXPECT_EQ(textIn(dialog->getWindow(), "Label_text"), tr("W60100"));
        EXPECT_EQ(ui_get_child_button(dialog->getWindow(), "Button_c")->getTitleText(), "$99.99");
        // The purchase button also closes the dialog, so each round starts without one.
        tapOn(ui_get_child_widget(dialog->getWindow(), "Button_c"));
        frames(2);
        EXPECT_EQ(main->find(ScreenId::CashBuyItemConfirmDialog), nullptr);
    }
}

// A gem is no item: the dialog names it with its level, describes it and offers nothing; a second gem fills the same
// window, and only its button closes it.
TEST_F(DialogTest, ARewardThatIsNoItemIsShownWithoutAnOfferAndClosesOnItsButton) {
    // The title counts the level from one, while the color column starts at zero: color 2 is named
    // with "3", and color 0 below with "1".
    GemConfig::table().add({{"id", kDialogRuby}, {"color", 2}, {"name", "gem_ruby"}, {"description", "gem_ruby_des"}});
    GemConfig::table().add({{"id", kSapphire}, {"color", 0}, {"name", "gem_sapphire"}, {"description", "gem_sa_des"}});
    BuyGemConfirmDialog::showWindow(kDialogRuby);
    auto* dialog = dynamic_cast<BuyGemConfirmDialog*>(main->find(ScreenId::BuyGemConfirmDialog));
    ASSERT_NE(dialog, nullptr);
    // This pointer is used again after the second gem is shown, which works only because the same
    // window is filled anew and not rebuilt.
    engine::Widget* panel = ui_get_child_widget(dialog->getWindow(), "Panel_3");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(ui_is_visible(dialog->getWindow(), "Panel_4"));
    EXPECT_EQ(textIn(panel, "Label_29"), tr("900307", "3", tr("gem_ruby")));
    EXPECT_EQ(textIn(panel, "Label_30"), tr("gem_ruby_des"));
    for (const char* offer : {"Panel_24", "Panel_25", "Panel_26", "Button_y"}) {
        SCOPED_TRACE(offer);
        EXPECT_FALSE(ui_is_visible(panel, offer));
    }

    BuyGemConfirmDialog::showWindow(kSapphire);
    EXPECT_EQ(main->find(ScreenId::BuyGemConfirmDialog), dialog);
    EXPECT_EQ(dialog->getId(), kSapphire);
    EXPECT_EQ(textIn(panel, "Label_29"), tr("900307", "1", tr("gem_sapphire")));
    EXPECT_EQ(textIn(panel, "Label_30"), tr("gem_sa_des"));

    // A point at the screen's corner lies outside the window; tapping there must not close the
    // dialog.
    tap({2, 2});
    frames(2);
    EXPECT_EQ(main->find(ScreenId::BuyGemConfirmDialog), dialog);
    // The close button stands at the panel's corner, past the layout's own bounds.
    tapOn(ui_get_child_widget(panel, "Button_31"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::BuyGemConfirmDialog), nullptr);
}

}  // namespace
