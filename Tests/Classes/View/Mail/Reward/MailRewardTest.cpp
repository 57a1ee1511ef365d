#include <gmock/gmock.h>
#include <functional>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Mail/Report/MailReportShareLayer.h"
#include "Classes/View/Mail/Reward/MailRewardItemListWidget.h"
#include "Classes/View/Mail/Reward/MailSystemRewardLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/RowRefills.h"

// The system reward reader: its reward list, the texts and panels of its kinds, and the collection of a reward.
namespace {

using testing::ElementsAre;

std::vector<std::string> iconsOf(const MailRewardItemListWidget::Rows& rows) {
    std::vector<std::string> icons;
    for (const auto& row : rows) icons.push_back(row.icon);
    return icons;
}

/// The device's language of the clients that the fixture's tests start: German for the German fixture.
struct DeviceLanguage {
    explicit DeviceLanguage(const std::string& language) { test::setDeviceLanguage(language); }
    ~DeviceLanguage() { test::setDeviceLanguage(""); }
};

class MailRewardViewTest : private DeviceLanguage, public test::GameViewTest {
public:
    using Opener = std::function<MailSystemRewardLayer*(int32_t, int32_t, const ValueMap&)>;

protected:
    explicit MailRewardViewTest(const std::string& language = "") : DeviceLanguage(language) {
        main = add(MainScene::create());
        frames(1);
        socket->takeSent();
    }
    ~MailRewardViewTest() override {
        main->removeFromParent();
        frames(1);
    }

    /// Files one mail in the system folder and opens it as its row does.
    MailSystemRewardLayer* open(int32_t id, int32_t subType, const ValueMap& params, const ValueMap& attachment = {}) {
        MailDataManager* store = MailDataManager::getInstance();
        const ValueMap fields{
            {"id", id}, {"reply_id", id}, {"subtype", subType}, {"type", 4}, {"datatime", 1700000000}};
        store->addMailListData(MailType::kSystem, ValueVector{Value(fields)}, 1);
        const MailData::Ptr mail = store->getMailData_(id);
        EXPECT_NE(mail, nullptr);
        if (!mail) return nullptr;
        mail->setParam(params);
        mail->setAttachment(attachment);
        MailCommands::openMailCommands.at(subType)(mail, MailType::kSystem, MailDataPlace::kList);
        frames(3);
        return dynamic_cast<MailSystemRewardLayer*>(main->find(ScreenId::MailSystemRewardLayer));
    }

    Opener opener() {
        return [this](int32_t id, int32_t subType, const ValueMap& params) { return open(id, subType, params); };
    }

    void tapOn(engine::Widget* widget) {
        const engine::Size size = widget->getContentSize();
        tap(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
        frames(1);
    }

    MainScene* main = nullptr;
};

TEST_F(MailRewardViewTest, ResourcesAndItemsBecomeRowsGreatestIconFirst) {
    // Plain resources, when no tier list is given.
    EXPECT_THAT(iconsOf(MailRewardItemListWidget::getRewardRows({{"wood", 500}, {"gold", 20}})),
                ElementsAre("icon_600004", "icon_600001"));
    // A tier list takes the place of the plain keys; an empty one does not.
    const auto tiers =
        MailRewardItemListWidget::getRewardRows({{"rss", ValueMap{{"600002", 7}}}, {"wood", 500}, {"gold", 20}});
    ASSERT_EQ(tiers.size(), 1U);
    EXPECT_EQ(tiers[0].count, 7);
    EXPECT_EQ(MailRewardItemListWidget::getRewardRows({{"rss", ValueMap{}}, {"wood", 5}}).size(), 1U);
    EXPECT_TRUE(MailRewardItemListWidget::getRewardRows({}).empty());
    // An item that no table knows gives no row; a known one keeps its count.
    const auto items = MailRewardItemListWidget::getRewardRows({{"item", ValueMap{{"1010103", 2}, {"999999999", 1}}}});
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].count, 2);
    // The receipts' rows use the large icons, in the same order.
    const auto receipt = MailSystemRewardScrollLayer::getRewardVector({{"wood", 500}, {"gold", 20}, {"iron", 1}});
    ASSERT_EQ(receipt.size(), 3U);
    EXPECT_EQ(receipt[0].icon, "icon_reward_wood");
    EXPECT_EQ(receipt[2].icon, "icon_reward_gold");
}

TEST_F(MailRewardViewTest, TheListStacksItsRowsAndARefreshLeavesNoneOfTheLast) {
    MailRewardItemListWidget* list = add(MailRewardItemListWidget::create());
    ASSERT_NE(list, nullptr);
    list->refreshShowInfo("", "", ValueMap{{"wood", 500}, {"gold", 20}}, false);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 165);
    std::vector<float> rows;
    for (engine::Node* child : list->getChildren().front()->getChildren()) {
        if (auto* row = dynamic_cast<engine::Widget*>(child); row && ui_get_child_text(row, "Label_8"))
            rows.push_back(row->getPositionY());
    }
    EXPECT_THAT(rows, ElementsAre(60, 15));
    EXPECT_EQ(list->getFlyWidgets().size(), 2U);
    list->refreshShowInfo("", "", ValueMap{{"food", 1}}, true);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 120);
    EXPECT_EQ(list->getFlyWidgets().size(), 1U);
    list->refreshShowInfo("", "", MailRewardItemListWidget::Rows{}, false);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 0);
    EXPECT_TRUE(list->getFlyWidgets().empty());
    // Nothing to list: not even the heading shows; rewards bring it back.
    EXPECT_FALSE(list->getChildren().front()->isVisible());
    list->refreshShowInfo("", "", ValueMap{{"food", 1}}, false);
    EXPECT_TRUE(list->getChildren().front()->isVisible());
    // Off the stage its rows are back in the pool, as a mail's body that another mail took the place of keeps it: a
    // collection then flies none of their icons.
    const engine::Ref<MailRewardItemListWidget> kept = list;
    engine::Node* parent = list->getParent();
    list->removeFromParent();
    EXPECT_TRUE(list->getFlyWidgets().empty());
    parent->addChild(list);
    list->refreshShowInfo("", "", ValueMap{{"food", 1}, {"wood", 2}}, false);
    EXPECT_EQ(list->getFlyWidgets().size(), 2U);
}

/// The counts that the rows of a reader's rewards show, top first.
std::vector<std::string> shownCounts(engine::Node* node) {
    std::vector<std::string> counts;
    const auto search = [&](auto& self, engine::Node* parent) -> void {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* count = dynamic_cast<engine::Text*>(child);
                count && count->getName() == "Label_8" && count->isVisibleInTree())
                counts.push_back(count->getString());
            self(self, child);
        }
    };
    search(search, node);
    return counts;
}

/// A reward mail writes its counts in plain digits, in every language, where the rest of the game groups its figures:
/// an event's reward, a purchase's receipt and the items that a friend sent.
void expectRewardCountsInPlainDigits(MailRewardViewTest::Opener open) {
    struct Case {
        int32_t subType;
        ValueMap params;
        std::vector<std::string> counts;
    };
    const Case cases[] = {
        {19,
         {{"mailid", 40002}, {"reward_content", ValueMap{{"rss", ValueMap{{"600001", 2000}, {"600003", 15}}}}}},
         {"2000", "15"}},
        {43, {{"reward_content", ValueMap{{"wood", 12500}, {"gold", 1000000}}}}, {"12500", "1000000"}},
        {46, {{"item_id", 1010103}, {"item_nums", 1200}, {"nickname", "Aldric"}}, {"1200"}},
    };
    int32_t id = 900;
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.subType);
        MailSystemRewardLayer* reader = open(++id, shown.subType, shown.params);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(shownCounts(reader->getBody()), shown.counts);
    }
}

TEST_F(MailRewardViewTest, RewardCountsAreWrittenInPlainDigits) { expectRewardCountsInPlainDigits(opener()); }

class GermanMailRewardViewTest : public MailRewardViewTest {
protected:
    GermanMailRewardViewTest() : MailRewardViewTest("de") {
        EXPECT_EQ(LanguageConfig::getInstance()->getLanguage(), "de");
    }
};

TEST_F(GermanMailRewardViewTest, RewardCountsAreWrittenInPlainDigits) { expectRewardCountsInPlainDigits(opener()); }

/// Purchase receipts and item mails come from the quartermaster, and their button leads to the player's inventory, in
/// the words of the reader's language.
void expectReceiptsSignedByTheQuartermaster(MailRewardViewTest::Opener open, const std::string& sender,
                                            const std::string& button) {
    struct Case {
        int32_t subType;
        ValueMap params;
        bool hasButton;
    };
    const Case cases[] = {
        {43, {{"reward_content", ValueMap{{"wood", 12500}}}}, true},
        {44, {{"purchase_ex_type", 1}}, false},
        {45, {{"item_id", 1010103}, {"item_nums", 2}, {"nickname", "Aldric"}}, false},
        {46, {{"item_id", 1010103}, {"item_nums", 2}, {"nickname", "Aldric"}}, false},
    };
    int32_t id = 950;
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.subType);
        MailSystemRewardLayer* reader = open(++id, shown.subType, shown.params);
        ASSERT_NE(reader, nullptr);
        auto* signature = ui_get_child_text(reader->getBody()->getContentPanel(), "Label_4");
        ASSERT_NE(signature, nullptr);
        EXPECT_EQ(signature->getString(), sender);
        if (!shown.hasButton) continue;
        auto* goTo =
            dynamic_cast<engine::Button*>(game::ui::getWidget(reader->getBody()->getButtonPanel(), "Button_6"));
        ASSERT_NE(goTo, nullptr);
        EXPECT_EQ(goTo->getTitleText(), button);
    }
}

TEST_F(MailRewardViewTest, ReceiptsAreSignedByTheQuartermasterAndLeadToTheInventory) {
    expectReceiptsSignedByTheQuartermaster(opener(), "Quartermaster", "Inventory");
}

TEST_F(GermanMailRewardViewTest, ReceiptsAreSignedByTheQuartermasterAndLeadToTheInventory) {
    expectReceiptsSignedByTheQuartermaster(opener(), "Quartiermeister", "Inventar");
}

TEST_F(MailRewardViewTest, ANoticeRewardIsCollectedOnceAndTheButtonTurnsClaimed) {
    MailSystemRewardLayer* reader = open(501, 13, {{"app_build", 0}}, {{"rss", ValueMap{{"600001", 1000}}}});
    ASSERT_NE(reader, nullptr);
    MailSystemRewardScrollLayer* body = reader->getBody();
    ASSERT_TRUE(body->getButtonPanel()->isVisible());
    EXPECT_EQ(body->getButtonMode(), MailSystemRewardScrollLayer::kCollect);
    engine::Widget* button = game::ui::getWidget(body->getButtonPanel(), "Button_6");
    socket->takeSent();
    tapOn(button);
    tapOn(button);
    EXPECT_THAT(takeCommands(), ElementsAre("lgar"));
    // Another mail's collection draws nothing here.
    notify(note::kUiMailAttachmentRewardUpdate, {{"letter_id", 999}});
    frames(1);
    EXPECT_EQ(dynamic_cast<engine::Button*>(button)->getTitleText(), tr("B100058"));
    tapOn(button);
    takeCommands();
    MailDataManager::getInstance()->getMailData_(501)->setAttached(1);
    notify(note::kUiMailAttachmentRewardUpdate, {{"letter_id", 501}});
    frames(2);
    auto* claimed = dynamic_cast<engine::Button*>(game::ui::getWidget(body->getButtonPanel(), "Button_6"));
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->getTitleText(), tr("B100247"));
    EXPECT_FALSE(claimed->isBright());
    // The tap waits as a player's second tap does, long enough for the city's own refreshes to go out.
    tapOn(claimed);
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("lgar")));
}

TEST_F(MailRewardViewTest, KindsFillTheirTextsAndButtonsAndStepsLeaveNoPanelBehind) {
    MailSystemRewardLayer* reader =
        open(601, 49, {{"event_type", 1}, {"is_rank", false}, {"step", 4}, {"alliance_gift_id", 0}});
    ASSERT_NE(reader, nullptr);
    const auto body = [&] { return reader->getBody(); };
    EXPECT_EQ(MailSystemRewardScrollLayer::getEventReportText(MailDataManager::getInstance()->getMailData_(601)),
              ui_get_string_with_arg_1("132211", "4"));
    const size_t drawnOnce = body()->getChildren().size();
    reader->updateUi(MailDataManager::getInstance()->getMailData_(601), MailType::kSystem, MailDataPlace::kList);
    reader->updateUi(MailDataManager::getInstance()->getMailData_(601), MailType::kSystem, MailDataPlace::kList);
    EXPECT_EQ(body()->getChildren().size(), drawnOnce);
    // A kind without a text of its own keeps the body and still draws its panel.
    MailDataManager::getInstance()->getMailData_(601)->setParam({{"event_type", 2}});
    EXPECT_FALSE(MailSystemRewardScrollLayer::getEventReportText(MailDataManager::getInstance()->getMailData_(601)));

    // A rank of an alliance while the player has none: the button is dimmed.
    reader = open(602, 22, {{"mailid", 40007}, {"rank", 12345}});
    ASSERT_NE(reader, nullptr);
    auto* button = dynamic_cast<engine::Button*>(game::ui::getWidget(reader->getBody()->getButtonPanel(), "Button_6"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), tr("B100251"));
    EXPECT_FALSE(button->isBright());
}

TEST_F(MailRewardViewTest, AnExtraPurchaseReceiptOfAnotherTypeShowsNoWordsOfTheMailBefore) {
    const auto bodyText = [](MailSystemRewardLayer* reader) {
        auto* label = ui_get_child_text(reader->getBody()->getContentPanel(), "Label_6");
        return label ? label->getString() : std::string("(no body)");
    };
    MailSystemRewardLayer* reader = open(801, 43, {{"purchase_content", ValueMap{}}});
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(bodyText(reader), tr("132004"));
    struct Case {
        int32_t type;
        std::string body;
    };
    for (const Case& c : {Case{1, tr("131904")}, Case{0, tr("131903")}, Case{2, ""}, Case{7, ""}}) {
        SCOPED_TRACE(c.type);
        reader = open(810 + c.type, 44, {{"purchase_ex_type", c.type}});
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(bodyText(reader), c.body);
        // The reader filled with one mail and then this one shows what a new reader of this one shows.
        EXPECT_THAT(test::rowsFilledAgain(*main), testing::IsEmpty());
    }
}

TEST_F(MailRewardViewTest, AGuideTextFillsItsArgumentsByTheirKinds) {
    MailDataManager* store = MailDataManager::getInstance();
    const ValueMap fields{{"id", 701}, {"reply_id", 701}, {"subtype", 2}, {"type", 4}, {"datatime", 1700000000}};
    store->addMailListData(MailType::kSystem, ValueVector{Value(fields)}, 1);
    const MailData::Ptr mail = store->getMailData_(701);
    ASSERT_NE(mail, nullptr);
    mail->setParam({{"mailid", 40001},
                    {"str_params", ValueVector{Value("5"), Value("1010103")}},
                    {"str_params_type", ValueVector{Value("0"), Value("2")}}});
    const std::string key = ConfigManager::getInstance()->getMailDesc(40001)->getContent();
    EXPECT_EQ(MailSystemRewardScrollLayer::getGuideText(mail),
              ui_get_string_with_arg_2(key, "5", ItemController::getItemName(1010103, true)));
    // A second argument without its kind is plain text.
    mail->setParam({{"mailid", 40001},
                    {"str_params", ValueVector{Value("5"), Value("1010103")}},
                    {"str_params_type", ValueVector{Value("0")}}});
    EXPECT_EQ(MailSystemRewardScrollLayer::getGuideText(mail), ui_get_string_with_arg_2(key, "5", "1010103"));
}

ValueMap shareReply() {
    return {{"chat_contacts_list",
             ValueVector{Value(ValueMap{{"target_id", "u1"}, {"target_nickname", "a"}, {"name", "a"}, {"online", 0}}),
                         Value(ValueMap{{"target_id", "u2"},
                                        {"target_nickname", "Bob"},
                                        {"name", "b"},
                                        {"alliance_shortname", "XY"},
                                        {"online", 1}})}},
            {"chat_room_list",
             ValueVector{Value(ValueMap{{"id", "r2"}, {"name", "b"}}), Value(ValueMap{{"id", "r1"}, {"name", "a"}})}}};
}

TEST_F(MailRewardViewTest, ShareGroupsSortTheirPlacesAndOnlyOneIsChosen) {
    auto* share = dynamic_cast<MailReportShareLayer*>(main->getMailReportShareLayer());
    ASSERT_NE(share, nullptr);
    main->showMailReportShareLayer();
    frames(2);
    EXPECT_THAT(takeCommands(), testing::Contains("ocr"));
    MailReportShareTableviewLayer* list = share->getList();
    list->buildGroups(shareReply());
    frames(1);
    const auto& groups = list->getGroups();
    ASSERT_EQ(groups.size(), 3U);
    // Without an alliance: the kingdom alone, the contacts from tag 102, the online one first.
    EXPECT_EQ(groups[0]->count, 1);
    EXPECT_EQ(groups[1]->tag, 102);
    EXPECT_EQ(groups[1]->cells[0]->tag, 103);
    EXPECT_EQ(groups[1]->cells[0]->name, "(XY)Bob");
    EXPECT_EQ(groups[1]->cells[1]->name, "a");
    EXPECT_EQ(groups[2]->cells[0]->roomId, "r1");
    // Choosing a room and then a contact leaves the contact; choosing it again leaves nothing.
    const auto tapCell = [&](const MailReportShareTableviewLayer::TypeInfo& group, int32_t tag) {
        auto* row = dynamic_cast<engine::Widget*>(list->heading(group)->getChildByTag(tag));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isVisible());
        tapOn(game::ui::getWidget(row, "Image_7"));
    };
    tapCell(*groups[2], groups[2]->cells[0]->tag);
    tapCell(*groups[1], groups[1]->cells[0]->tag);
    EXPECT_FALSE(groups[2]->cells[0]->selected);
    EXPECT_TRUE(groups[1]->cells[0]->selected);
    socket->takeSent();
    list->doShareReport(42);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "brs");
    tapCell(*groups[1], groups[1]->cells[0]->tag);
    EXPECT_FALSE(groups[1]->cells[0]->selected);
    list->doShareReport(42);
    EXPECT_TRUE(socket->takeSent().empty());
    // Folding the contacts hides their places and lifts the rooms' heading by a row for each.
    const float roomsBefore = list->heading(*groups[2])->getPositionY();
    tapOn(game::ui::getWidget(list->heading(*groups[1]), "Image_down"));
    EXPECT_TRUE(groups[1]->collapsed);
    EXPECT_FLOAT_EQ(list->heading(*groups[2])->getPositionY(), roomsBefore + 120);
}

TEST_F(MailRewardViewTest, TheShareScreenHasItsOwnTopBarEntryAndGivesTheReportsBackWhenItCloses) {
    ASSERT_NE(open(701, 13, {{"app_build", 0}}, {{"rss", ValueMap{{"600001", 1000}}}}), nullptr);
    UIMenuTopLayer* bar = UIMenuTopLayer::find();
    ASSERT_NE(bar, nullptr);
    const auto titles = [bar] {
        std::vector<std::string> shown;
        for (const MenuInfo& menu : bar->getMenus()) shown.push_back(menu.title);
        return shown;
    };
    const std::vector<std::string> underShare = titles();
    auto* share = dynamic_cast<MailReportShareLayer*>(main->getMailReportShareLayer());
    ASSERT_NE(share, nullptr);
    share->setLetterId(701);
    main->showMailReportShareLayer();
    frames(2);
    EXPECT_EQ(titles().size(), underShare.size() + 1);
    tapOn(game::ui::getWidget(share->getRoot(), "Button_3"));
    frames(2);
    EXPECT_EQ(main->find(ScreenId::MailReportShareLayer), nullptr);
    EXPECT_EQ(titles(), underShare);
}

}  // namespace
