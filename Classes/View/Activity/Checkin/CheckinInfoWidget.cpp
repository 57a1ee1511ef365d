/*
 * Lays out one calendar's page from the top down and keeps its countdowns running. refreshView
 * does the building once; the add steps read the heights left by the steps before them, so their
 * order sets the geometry. showFinalState then picks the last stage's state and the title's
 * countdown, and update rewrites the times through updateTime. Touches are tried against the parts
 * in a fixed order, and claims, unlocks and details go out to the managers.
 */
#include "Classes/View/Activity/Checkin/CheckinInfoWidget.h"

#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/CheckinData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/Checkin/CheckinStages.h"
#include "Classes/View/Activity/Checkin/CheckinTableViewLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::checkin::StageState;

constexpr char kCheckinHeaderLayout[] = "new/qiandao_new01_1";
constexpr char kCheckinTitleLayout[] = "new/qiandao_new02_1";
constexpr char kCheckinFinalRowLayout[] = "new/qiandao_new03_1";
constexpr char kCheckinDescriptionLayout[] = "new/qiandao_new05_1";
constexpr char kCheckinFrameLayout[] = "new/qiandao_new06_1";
constexpr char kCheckinBannerPlaceholder[] = "qiandao_bg_01";
// The list and the other parts share the lowest order, the frame covers them, and the final row
// lies over the frame.
constexpr int32_t kCheckinPartZOrder = 2000;
constexpr int32_t kCheckinFrameZOrder = 2001;
constexpr int32_t kCheckinFinalRowZOrder = 2002;
constexpr float kCheckinMargin = 1;
constexpr float kCheckinTopGap = 2;
constexpr float kDescriptionWidth = 580;
constexpr float kDescriptionPadding = 10;
constexpr float kFinalRowGap = 5;
constexpr int64_t kCheckinTimeFrames = 5;
/// The loop count that plays an armature for ever.
constexpr int32_t kCheckinGlowLoop = 2147483647;
constexpr char kFinalClaimButton[] = "Button_65";

}  // namespace

CheckinInfoWidget* CheckinInfoWidget::create(int32_t index) {
    // index is set before init, and a failed init gives up the reference that new made. The page
    // comes back autoreleased, so the caller keeps it by adding it to a parent.
    auto* page = new (std::nothrow) CheckinInfoWidget();
    if (!page) return nullptr;
    page->index = index;
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool CheckinInfoWidget::init() { return engine::Widget::init(); }

// Does nothing once built, so the screen may call it on every page turn. Without a calendar or its
// config it returns with built still false, and a later call tries again.
void CheckinInfoWidget::refreshView(int32_t) {
    if (built) return;
    const float height = game::ui::visibleSize().height;
    menuHeight = getUIResourceMenuHeight();
    available = height - menuHeight - kHeaderGap - kCheckinMargin - kCheckinMargin;
    const auto calendar = game::checkin::calendarAt(index);
    const auto config = calendar ? CheckinConfig::getCheckinConfig(calendar->getId()) : nullptr;
    if (!config) return;
    // index is only a place in the current list; the id keeps pointing at this calendar when the
    // list changes.
    calendarId = calendar->getId();

    addHeader(height);
    addTitleBar(config->getName(), config->getBanner(), height);
    addDescription(config->getDes(), height);
    addFinalRow(config->getType(), height);
    addStageList(height);
    // Must come before showFinalState, which reads the stage id from finalValue and may put a
    // countdown's end in its place.
    finalValue = game::checkin::finalStage(*config);
    showFinalState();
    built = true;
    scheduleUpdate();
}

void CheckinInfoWidget::addHeader(float height) {
    addWidget(this, header, kCheckinHeaderLayout);
    if (!header) return;
    // The terms cancel to kHeaderGap + kCheckinMargin whatever the screen height: with a height of
    // 960 and a menu of 100, available is 698 and y is 960 - 100 - 698 - 1 = 161.
    header->setPosition({header->getPositionX(), height - menuHeight - available - kCheckinMargin});
    header->setLocalZOrder(kCheckinPartZOrder);
    header->setVisible(true);
    header->setEnabled(true);
    header->setTouchEnabled(true);
    header->setContentSize({header->getContentSize().width, available});
    fill(header, {Fill::key("Button_6", "B100216")});
}

void CheckinInfoWidget::addTitleBar(const std::string& title, const std::string& banner, float height) {
    addWidget(this, titleBar, kCheckinTitleLayout);
    if (!titleBar) return;
    titleBar->setLocalZOrder(kCheckinPartZOrder);
    titleBar->setPosition({0, height - menuHeight - kCheckinTopGap - titleBar->getContentSize().height});
    fill(titleBar, {Fill::hidden("Panel_03"), Fill::key("Label_18", title)});
    // Zero keeps updateTime off the label until showFinalState has chosen a countdown.
    titleCountdown = 0;
    if (engine::Widget* panel = ui_get_child_widget(titleBar, "Panel_02"))
        ImageDownloaderNode::downloadImage(panel, "Image_8", banner, kCheckinBannerPlaceholder, false);
}

void CheckinInfoWidget::addDescription(const std::string& text, float height) {
    addWidget(this, description, kCheckinDescriptionLayout);
    if (!description) return;
    const float titleHeight = titleBar ? titleBar->getContentSize().height : 0;
    description->setLocalZOrder(kCheckinPartZOrder);
    description->setAnchorPoint(engine::anchors::kTopLeft);
    description->setPosition({0, height - menuHeight - kCheckinTopGap - titleHeight});
    engine::Text* label = ui_get_child_text(description, "Label_3");
    if (!label) return;
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, {kDescriptionWidth, 0}, text);
    // Measured after the text is set, since the text decides the height: a label of 60 gives 70.
    // Without the label it stays 0 and the parts below move up.
    descriptionHeight = label->getContentSize().height + kDescriptionPadding;
    if (engine::Widget* backing = ui_get_child_widget(description, "Image_2"))
        backing->setContentSize({backing->getContentSize().width, descriptionHeight});
}

void CheckinInfoWidget::addFinalRow(int32_t type, float height) {
    addWidget(this, finalRow, kCheckinFinalRowLayout);
    if (!finalRow) return;
    const float titleHeight = titleBar ? titleBar->getContentSize().height : 0;
    const float rowHeight = finalRow->getContentSize().height;
    game::checkin::showCalendarMark(finalRow, type);
    game::checkin::showStageState(finalRow, {});
    finalRow->setLocalZOrder(kCheckinFinalRowZOrder);
    // With a height of 960, a menu of 100, a title of 80, a description of 70 and a row of 120
    // this gives 960 - 100 - 2 - 80 - 120 - 70 - 5 = 583.
    finalRow->setPosition(
        {0, height - menuHeight - kCheckinTopGap - titleHeight - rowHeight - descriptionHeight - kFinalRowGap});
    // The last reward belongs to the final stage; showFinalDetail reads the same entry, so a tap
    // explains the picture shown.
    if (const auto calendar = game::checkin::findCalendar(calendarId); calendar && !calendar->rewards.empty())
        showReward(calendar->rewards.back().get());
    if (engine::Widget* glow = ui_get_child_widget(finalRow, "Panel_ef")) {
        const engine::Size size = glow->getContentSize();
        game::ui::playArmature(glow, "science_effect_new3", {size.width / 2, size.height / 2}, 0, "science_effect_new",
                               kCheckinGlowLoop);
    }
}

void CheckinInfoWidget::addStageList(float height) {
    const float titleHeight = titleBar ? titleBar->getContentSize().height : 0;
    const float rowHeight = finalRow ? finalRow->getContentSize().height : 0;
    addWidget(this, listFrame, kCheckinFrameLayout);
    if (listFrame) {
        listFrame->setLocalZOrder(kCheckinFrameZOrder);
        listFrame->setPosition({0, height - menuHeight - titleHeight - rowHeight - descriptionHeight -
                                       listFrame->getContentSize().height});
    }
    stageList = CheckinTableViewLayer::create();
    if (!stageList) return;
    stageList->setAnchorPoint(engine::anchors::kBottomLeft);
    stageList->setPosition({0, 0});
    stageList->setLocalZOrder(kCheckinPartZOrder);
    stageList->setVisible(true);
    // Only half of the final row counts: with the sizes used for its position, 100 + 1 + 80 + 70 +
    // 60 = 311. The cast drops any fraction.
    const auto topOffset =
        static_cast<int32_t>(menuHeight + kCheckinMargin + titleHeight + descriptionHeight + rowHeight * 0.5F);
    stageList->updateList(calendarId, topOffset, finalRow);
    addChild(stageList);
    stageList->setTouchChainEnabled(true);
    stageList->onShow();
}

void CheckinInfoWidget::showFinalState() {
    const auto calendar = game::checkin::findCalendar(calendarId);
    const auto config = CheckinConfig::getCheckinConfig(calendarId);
    if (!calendar || !config) return;
    const StageState state = game::checkin::stageState(*calendar, *config, static_cast<int32_t>(finalValue), true);
    if (finalRow) game::checkin::showStageState(finalRow, state);
    // From here finalValue is an instant, not a stage id, and updateTime counts toward it.
    if (state.shows == StageState::Shows::Countdown) finalValue = state.countdownTo;
    // Locked means not started and with an unlock item named in the config. A calendar that is
    // neither started nor locked leaves titleCountdown at 0, so no title countdown is written.
    const bool locked = !game::checkin::isStarted(*calendar) && !config->getItem().empty();
    if (header) fill(header, {Fill::shown("button", locked)});
    if (game::checkin::isStarted(*calendar)) {
        titleCountdown = calendar->getEndTime();
        titleCountdownKind = Countdown::Event;
    } else if (locked) {
        titleCountdown = calendar->getBuyTimeEnd();
        titleCountdownKind = Countdown::Buy;
    }
    updateTime();
}

void CheckinInfoWidget::showReward(const RewardContent* reward) { game::checkin::showStageReward(finalRow, reward); }

void CheckinInfoWidget::update(float) {
    // Runs on frames 0, 5, 10 and so on, which spares the string work on the frames between.
    if (frames++ % kCheckinTimeFrames == 0) updateTime();
}

void CheckinInfoWidget::updateTime() {
    if (titleBar && titleCountdown >= 1) {
        const std::string left = getTimestampDeviationString(titleCountdown, true);
        // Buy is tested first, so a purchase deadline is counted down however late it is. For an
        // event, 2249715877000 or later reads as permanent, while one less still gets a countdown.
        const std::string shown = titleCountdownKind == Countdown::Buy ? tr("208002") + " " + left
                                  : titleCountdown >= kNoEndTime       ? tr("208019")
                                                                       : tr("208003") + " " + left;
        if (engine::Text* label = ui_get_child_text(titleBar, "Label_19")) {
            label->setVisible(true);
            game::ui::writeText(label, shown);
        }
    }
    if (finalRow && finalValue >= 1) game::checkin::updateCountdown(finalRow, finalValue);
}

// Returns true at the first part that takes the touch; false lets the layer ask its next page. The
// reward slots and the claim button are tried before the final row as a whole, because the test on
// the row would swallow their taps.
bool CheckinInfoWidget::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (header && ui_is_visible(header, "button") && ui_child_button_is_clicked(header, "Button_6", touch)) {
        if (!CheckinConfig::getCheckinConfig(calendarId)) return false;
        unlock();
        return true;
    }
    if (stageList && stageList->touchesBegan({touch}, event)) return true;
    if (!finalRow) return false;
    for (int32_t slot = 1; slot <= game::checkin::kRewardSlots; ++slot) {
        engine::Widget* panel = game::checkin::rewardSlot(finalRow, slot);
        if (!panel || !panel->isVisible() || !ui_child_is_clicked(panel, "Image_4", touch)) continue;
        if (!game::checkin::findCalendar(calendarId)) return false;
        showFinalDetail(slot);
        logClick("bigRewardDetail_show");
        return true;
    }
    if (ui_is_visible(finalRow, "Panel_67") && ui_child_is_clicked(finalRow, kFinalClaimButton, touch)) {
        claimFinal();
        logClick("bigRewardGetBtn_click", {std::to_string(calendarId)});
        return true;
    }
    if (ui_is_clicked(finalRow, touch)) return true;
    if (titleBar && ui_child_is_clicked(titleBar, "Button_21", touch)) {
        if (!game::checkin::findCalendar(calendarId)) return false;
        showRules();
        return true;
    }
    return false;
}

void CheckinInfoWidget::onTouchEnded(engine::Touch*, engine::Event*) {
    // The layer calls this on pages not built yet too, so titleBar may be null. A reward detail
    // opened when the touch began closes here, when the finger lifts.
    if (titleBar && ui_is_visible(titleBar, "Panel_03")) fill(titleBar, {Fill::hidden("Panel_03")});
    if (PopupLayer* popups = UIManager::getInstance()->getPopupLayer()) popups->closeItemDetailInfoView();
}

// Buying the item in the dialog does not unlock the calendar: only using one held does.
void CheckinInfoWidget::unlock() {
    const auto config = CheckinConfig::getCheckinConfig(calendarId);
    const auto pieces = string_split(config ? config->getItem() : "", ";");
    // The item setting must split into at least two parts: "1001;1" yields item 1001, while "1001"
    // alone does nothing.
    if (pieces.size() < 2) return;
    const int32_t itemId = string_to_long(pieces.front());
    const int32_t calendar = calendarId;
    ItemController::Callback onUse;
    // The callback copies the calendar id instead of capturing the page, so it can still run after
    // a rebuild has removed the page. It stays empty when the item is not held.
    if (ItemController::hasItem(itemId)) onUse = [calendar] { UserManager::getInstance()->doUnlockCalendar(calendar); };
    ItemController::getInstance()->showBuyItemConfigWnd(itemId, onUse, 1, "");
}

// A second tap while the claim waits sends nothing; the reply rebuilds the page.
void CheckinInfoWidget::claimFinal() {
    engine::Widget* button = ui_get_child_widget(finalRow, kFinalClaimButton);
    if (!button || isBusy(button)) return;
    showBusy(button, note::kUiCalendarStatusUpdated);
    // finalValue goes out as the stage id, which it is only while the final row shows no
    // countdown.
    UserManager::getInstance()->doGetCalendarReward(calendarId, static_cast<int32_t>(finalValue));
}

void CheckinInfoWidget::showFinalDetail(int32_t slot) {
    const auto calendar = game::checkin::findCalendar(calendarId);
    if (!calendar || calendar->rewards.empty() || !calendar->rewards.back()) return;
    const auto entries = calendar->rewards.back()->getRewardInfos();
    // Slots count from 1 and entries from 0, so slot 1 reads entries[0]. Testing slot < 1 first
    // keeps the cast from turning a negative slot into a huge index.
    if (slot < 1 || static_cast<size_t>(slot) > entries.size()) return;
    if (PopupLayer* popups = UIManager::getInstance()->getPopupLayer())
        popups->showItemDetailInfoByReward(entries[static_cast<size_t>(slot - 1)],
                                           game::checkin::rewardSlot(finalRow, slot), {0, 0}, false, 1);
}

void CheckinInfoWidget::showRules() {
    const auto calendar = game::checkin::findCalendar(calendarId);
    const bool started = calendar && game::checkin::isStarted(*calendar);
    // A calendar that is no longer found gets the text of one not started.
    WindowController::getInstance()->showAlertWindow("W10000", started ? "208016" : "208015", nullptr,
                                                     {.buttonText = "B100033"});
}
