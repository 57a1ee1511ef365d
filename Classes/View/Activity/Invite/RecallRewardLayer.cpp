/*
 * Shows a returning player the welcome-back gift and lets them claim it. init lays the panel out
 * with placeholder texts and works out the height left for the list. showLayer then asks for the
 * record, and the relay kRecallGiftArrived fills the texts in and builds the list. A tap on the
 * button claims the gift for a registered account, and kRecallGiftClaimed dims the button and
 * opens the next window. The heights measured in init also give the list its borders, so init has
 * to come before the list.
 */
#include "Classes/View/Activity/Invite/RecallRewardLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Activity/Invite/RecallWindows.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kGiftColumnWidth = 610;
/// Room under a text block's last line, for its descenders.
constexpr int32_t kGiftTextPadding = 8;
// Counts in three places that have to agree: the claim panel's position, listHeight, and the
// list's bottom border.
constexpr float kClaimPanelY = 150;
constexpr int32_t kGiftListPriority = 400;
/// The list's view reaches a little under the claim panel's top.
constexpr float kGiftListOverlap = 20;
constexpr engine::Color kReturnDateColor{255, 0, 0, 255};
/// What a text shows in place of a value that the record has not brought yet.
constexpr char kNoValueYet[] = "-";

// What the two waits announce once their reply has ended them: a friend list's reply posts the claim's name too, and
// must neither rebuild nor open anything here.
constexpr char kRecallGiftArrived[] = "ui_recall_gift_arrived";
constexpr char kRecallGiftClaimed[] = "ui_recall_gift_claimed";

}  // namespace

// The list.

bool RecallRewardScrollView::onClick(engine::Touch*) { return true; }

// Fits the list between its two borders and puts the row cursor at the top of the area.
// actualHeight starts as the sum of the borders and grows with the rows, so showReward has to come
// after this.
void RecallRewardScrollView::updateHeight(int32_t top, int32_t bottom) {
    topBorder = static_cast<float>(top);
    bottomBorder = static_cast<float>(bottom);
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea({area.width, area.height + kGiftListOverlap}, {0, bottomBorder});
    container->setContentSize(area);
    actualHeight = topBorder + bottomBorder;
    cursorY = area.height;
    resize();
}

void RecallRewardScrollView::showReward() {
    const auto record = ActivityDataManager::getInstance()->getRecallRewardData();
    const auto reward = record ? record->getRewardContent() : nullptr;
    if (!reward) return;
    for (const RewardContent::RewardInfo& info : reward->getRewardInfos()) {
        // The step is taken before the layout is loaded, so a row that fails leaves its gap and
        // the later rows keep their places. From a cursor at 550 the first row stands at 500, the
        // second at 450.
        actualHeight += kRowStep;
        cursorY -= kRowStep;
        engine::Widget* row = nullptr;
        addWidget(container, row, "new/invite_10_1", {rowX, cursorY});
        if (!row) continue;
        game::ui::fillRewardSlot(row, info);
        game::ui::setRawText(row, "Label_number", "%s", toThousandSeparatorString(info.count).c_str());
        row->setVisible(true);
        rows.push_back(row);
    }
    resize();
}

// The panel.

RecallRewardLayer::~RecallRewardLayer() = default;

// The text is wrapped at the column's width first and measured afterwards. A wrapped height of 52
// gives 60 with the padding, and both the text and its block take that height. The block's anchor
// moves to its upper left corner, so the caller places its top edge and the text hangs below.
// Returns 0 when there is nothing to measure.
int32_t RecallRewardLayer::initFormat(engine::Widget* block) {
    engine::Text* text = ui_get_child_text(block, "Label_text");
    if (!block || !text) return 0;
    text->setAnchorPoint(engine::anchors::kBottomLeft);
    text->setPosition({});
    text->setAlignment(engine::TextAlign::Left);
    text->setContentSize({kGiftColumnWidth, text->getContentSize().height});
    game::ui::setMultiLineText(text, text->getString(), {.raw = true});
    const auto lines = static_cast<int32_t>(text->getContentSize().height) + kGiftTextPadding;
    text->setContentSize({kGiftColumnWidth, static_cast<float>(lines)});
    block->setAnchorPoint(engine::anchors::kTopLeft);
    block->setContentSize({kGiftColumnWidth, static_cast<float>(lines)});
    return lines;
}

bool RecallRewardLayer::init() {
    observe(this, kRecallGiftArrived, &RecallRewardLayer::onEventListUpdated);
    observe(this, kRecallGiftClaimed, &RecallRewardLayer::onGetRewardOK);
    if (!game::activity::addFrame(this, background, "207000")) return false;
    const float top = getContentSize().height - getUIResourceMenuHeight();

    addPoolWidget(this, &poolWidgets_, topText, "new/font_new_2018_1", {0, top});
    if (topText) {
        fill(topText, {Fill::text("Label_text", tr("207001", kNoValueYet))});
        // Measured with the placeholder in the text. The later fill does not measure again, so
        // what stands below keeps its place when the record arrives.
        topHeight = initFormat(topText);
        topText->setPosition({(getContentSize().width - kGiftColumnWidth) / 2, top});
    }
    addWidget(this, countdownPanel, "new/invite_07_1");
    const float countdownHeight = countdownPanel ? countdownPanel->getContentSize().height : 0;
    if (countdownPanel) {
        // The panel goes under the top text: with top at 1000, a text of 60 and a panel of 80, it
        // stands at 860, where the second text then begins.
        countdownPanel->setPositionY(top - countdownHeight - static_cast<float>(topHeight));
        fill(countdownPanel, {Fill::text("Label_txt", tr("207002", kNoValueYet))});
    }
    addPoolWidget(this, &poolWidgets_, secondText, "new/font_new_2018_1");
    if (secondText) {
        fill(secondText, {Fill::text("Label_text", tr("207003", kNoValueYet))});
        if (engine::Text* text = ui_get_child_text(secondText, "Label_text")) text->setTextColor(kReturnDateColor);
        secondHeight = initFormat(secondText);
        secondText->setPosition(
            {(getContentSize().width - kGiftColumnWidth) / 2, countdownPanel ? countdownPanel->getPositionY() : top});
    }
    addWidget(this, claimPanel, "new/invite_08_1");
    const float claimHeight = claimPanel ? claimPanel->getContentSize().height : 0;
    if (claimPanel) {
        claimPanel->setPositionY(kClaimPanelY);
        claimButton = ui_get_child_button(claimPanel, "Button_ok");
        fill(claimPanel, {Fill::key("Button_ok", "B100058")});
    }
    // What is left between the second text and the claim panel. With top at 1000, texts of 60 and
    // 40, a countdown of 80 and a claim panel of 120 at 150, the list gets 550.
    listHeight = top - countdownHeight - static_cast<float>(topHeight + secondHeight) - claimHeight - kClaimPanelY;
    schedule(&RecallRewardLayer::updatePerSecond, engine::Timing(1.0F));
    return true;
}

void RecallRewardLayer::showLayer() {
    if (isBusy(this)) return;
    showBusy(this, BusyNotifications{.reply = note::kUiGetRecallData, .okRelay = kRecallGiftArrived});
    // The wait is set up before the request goes out, so that the reply finds it in place.
    UserManager::getInstance()->doGetRecallRewardData();
}

// Runs on the relay of this layer's own wait. Without a record the placeholders stay and no list
// is built.
void RecallRewardLayer::onEventListUpdated(engine::Payload) {
    const auto record = ActivityDataManager::getInstance()->getRecallRewardData();
    if (!record) return;
    if (countdownPanel) {
        fill(countdownPanel,
             {Fill::text("Label_txt", tr("207002", getTimestampDeviationString(record->getEndTime(), true)))});
    }
    if (topText) fill(topText, {Fill::text("Label_text", tr("207001", std::to_string(record->getLeaveDays())))});
    if (secondText) {
        // The division drops the last three digits of the login time: 1700000000999 becomes
        // 1700000000. The end time above is passed on undivided.
        fill(secondText,
             {Fill::text("Label_text", tr("207003", getTimeDateString_seconds(record->getLoginTime() / 1000)))});
    }
    showRewardView();
}

void RecallRewardLayer::showRewardView() {
    initPersonalRewardView();
    if (!rewardList) return;
    rewardList->setVisible(true);
    rewardList->setTouchChainEnabled(true);
    rewardList->onShow();
}

void RecallRewardLayer::initPersonalRewardView() {
    // The list is built once. A later record refreshes the texts but adds no second set of rows.
    if (rewardList) return;
    const float menuHeight = getUIResourceMenuHeight();
    if (!game::activity::addListLayer(this, rewardList, {getContentSize().width, listHeight}, kGiftListPriority))
        return;
    const float countdownHeight = countdownPanel ? countdownPanel->getContentSize().height : 0;
    const float claimHeight = claimPanel ? claimPanel->getContentSize().height : 0;
    // The borders repeat the sums behind listHeight, with the resource menu added at the top, so a
    // change to one needs the other. In a panel 1100 high with a menu of 100, the heights from the
    // example in init give borders of 280 and 270, which again leave 550.
    rewardList->updateHeight(
        static_cast<int32_t>(static_cast<float>(secondHeight + topHeight) + menuHeight + countdownHeight),
        static_cast<int32_t>(claimHeight + kClaimPanelY));
    rewardList->showReward();
}

void RecallRewardLayer::updatePerSecond(float) {
    const auto record = ActivityDataManager::getInstance()->getRecallRewardData();
    // The timer starts in init, possibly before the record is there; until then the placeholder
    // stays.
    if (!record || !countdownPanel) return;
    fill(countdownPanel,
         {Fill::text("Label_txt", tr("207002", getTimestampDeviationString(record->getEndTime(), true)))});
}

bool RecallRewardLayer::onClick(engine::Touch* touch) {
    // A tap that misses the button, or meets it dimmed, is not taken here: false leaves it to
    // others.
    if (!claimButton || !ui_button_is_clicked(claimButton, touch)) return false;
    // A guest is sent to the account prompt and nothing is claimed, so the button stays usable for
    // a later tap.
    if (AccountController::getInstance()->isGuestAccount()) {
        RecallBackConfirmWindow::showConfirmWindow();
        return true;
    }
    claim();
    return true;
}

// The button stays dimmed once the gift is claimed: it cannot be claimed twice.
void RecallRewardLayer::claim() {
    // One claim at a time: while the first waits for its reply, a second tap sends nothing.
    // onClick has already checked that the button exists.
    if (isBusy(claimButton)) return;
    // The friend list's answer posts the same name: the wait ends on the claim's own.
    showBusy(claimButton, BusyNotifications{.reply = note::kUiGetRecallRewardOk,
                                            .okRelay = kRecallGiftClaimed,
                                            .targetKey = note::kRecallAnswerKey,
                                            .target = note::kRecallRewardCommand});
    UserManager::getInstance()->doGetRecallReward();
}

void RecallRewardLayer::onGetRewardOK(engine::Payload) {
    // The gift is claimed: its button is spent, and a dimmed button takes no tap.
    if (claimButton) claimButton->setBright(false);
    // For a registered player the button of this window opens the recall of friends and closes
    // this layer.
    RecallRewardGotWindow::showConfirmWindow();
}
