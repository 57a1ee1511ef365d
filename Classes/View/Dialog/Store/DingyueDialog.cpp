/*
 * Shows the gold club: the week's daily rewards with a bonus, the club's effects, and a pay area
 * that is in force, up for renewal or on offer. initWindow finds or builds the three panels that
 * the other methods share, and showWaitingWindow asks for the club's record. Each answer comes to
 * onInfoUpdated, which redraws days and effects first and then picks the pay area. The timers
 * rewrite the countdowns from rewardTarget and renewalTarget. A tap on an offered package goes
 * through options to buy, which hands it to RechargeController.
 */
#include "Classes/View/Dialog/Store/DingyueDialog.h"

#include <array>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/Dialog/Store/DingyueConfirmWindow.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kClubMaskZOrder = 1;
/// The compact layout's flag of "game_ui_flag".
constexpr char kCompactLayout[] = "vez";
// The space between the lower text and the pay panel.
constexpr float kClubGap = 20;
// Height added to the window beyond the sum of its contents.
constexpr float kClubFrame = 60;
/// Screens taller than this raise the window.
constexpr float kDingyueTallScreen = 860;
constexpr double kTallShare = 0.2;
constexpr char kFirstHelpSection[] = "74";
constexpr char kSecondHelpSection[] = "75";
/// A day's flag: its reward was received, or missed.
constexpr int32_t kReceived = 1;
constexpr int32_t kMissed = -1;
// Days count from 0, so this is the seventh. showRenewal also uses it as a count, for six days
// received.
constexpr int32_t kLastDay = 6;

// The position here is the index into the record's effectIds and effectValues.
constexpr std::array<const char*, DingyueDialog::kEffectCount> kEffectLines{"Panel_l1", "Panel_r1", "Panel_l2",
                                                                            "Panel_r2"};
/// The packages in the order of their buttons and panels.
struct ClubPackage {
    const char* product;
    const char* button;
    const char* panel;
};
// The product is the key into the record's purchaseCfgs, the button carries the price, and the
// panel is the area that takes the tap.
constexpr std::array<ClubPackage, 3> kClubPackages{{
    {"gold11", "Button_g1", "Panel_a"},
    {"gold12", "Button_g2", "Panel_b"},
    {"gold13", "Button_g3", "Panel_c"},
}};
/// The picture of each package type.
constexpr std::array<const char*, 3> kPackagePictures{"gold_clup_pic_8", "gold_clup_pic_9", "gold_clup_pic_10"};

// Day 0 is Panel_g1 and day 6 is Panel_g7.
std::string daySlot(int32_t day) { return "Panel_g" + std::to_string(day + 1); }

// Indices 0 to 6 are the days, and kRewardCount - 1 is the bonus. An index past the list or an
// item without a description gives an empty name.
std::string rewardName(const GoldclubData& club, size_t index) {
    if (index >= club.rewardItems.size()) return {};
    const auto desc = ItemDesc::getItemDesc(club.rewardItems[index]);
    return desc ? tr(std::as_const(*desc).getName()) : std::string{};
}

/// The day flag of a day, 0 when the record has none.
int32_t dayFlag(const GoldclubData& club, int32_t day) {
    return day >= 0 && static_cast<size_t>(day) < club.rewards.size() ? club.rewards[static_cast<size_t>(day)] : 0;
}

/// The text's height once it wraps at the gold club's width.
float formatted(engine::Text* text) {
    // A missing text counts as height 0, so the sums in initWindow still work.
    if (!VERIFY(text)) return 0;
    DingyueConfirmWindow::initFormat(text);
    const float height = text->getRenderedSize().height;
    text->setContentSize({DingyueConfirmWindow::kTextWidth, height});
    return height;
}

// Adds a panel to the window at height y. The result can be null, which callers must allow for.
engine::Widget* stacked(engine::Widget* window, const std::string& layout, float y, bool shown) {
    engine::Widget* panel = nullptr;
    addWidget(window, panel, layout, {0, y});
    if (panel) panel->setVisible(shown);
    return panel;
}

// A panel that could not be made takes no room in the stack.
float dingyueHeightOf(const engine::Widget* widget) { return widget ? widget->getContentSize().height : 0; }

}  // namespace

void DingyueDialog::showWaiting(int64_t target) {
    if (DingyueDialog* dialog = getPopupLayer()) dialog->showWaitingWindow(target);
}

DingyueDialog* DingyueDialog::getPopupLayer() { return popupOf<DingyueDialog>(ScreenId::DingyueDialog); }

void DingyueDialog::closeLayer() { closeInScene(ScreenId::DingyueDialog); }

bool DingyueDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kClubMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    observe(this, note::kUiGetDingyueInfoOk, &DingyueDialog::onInfoUpdated);
    scheduleUpdate();
    schedule(&DingyueDialog::updatePerSecond, engine::Timing(1.0F));
    initWindow();
    return true;
}

void DingyueDialog::initWindow() {
    // A window that is already loaded is kept, so the stacked panels are not added a second time.
    if (ui_ || !loadWindow(kLayout, 0)) return;
    ui_->setAnchorPoint(engine::anchors::kBottomLeft);
    fill({Fill::key("Label_top", "206800"), Fill::key("Label_down", "206808")});
    // The compact layout already holds the three panels as children, so they are looked up by
    // name. The other branch builds each from its own layout and stacks them from the bottom up.
    if (GlobalData::getInstance()->stringFromKey("game_ui_flag") == kCompactLayout) {
        fill({Fill::hidden("Label_top"), Fill::hidden("Label_up")});
        payContainer = child("Panel_03");
        effectsPanel = child("Panel_07");
        daysPanel = child("Panel_02");
        if (daysPanel) daysPanel->setVisible(true);
        fillDayCaptions();
    } else {
        fill({Fill::key("Label_up", tr("206801") + "\n" + tr("206802"))});
        auto* down = child<engine::Text>("Label_down");
        // Measured first, since everything else stands above this text.
        const float downHeight = formatted(down);
        if (down) down->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
        const float upHeight = formatted(child<engine::Text>("Label_up"));
        // Added hidden, as the effects are, until an answer comes; their heights count all the
        // same, so the room is kept and the window does not change size later.
        payContainer = stacked(ui_, kPayLayout, downHeight + kClubGap, false);
        const float payHeight = dingyueHeightOf(payContainer);
        effectsPanel = stacked(ui_, kEffectsLayout, downHeight + kClubGap + payHeight, false);
        const float effectsHeight = dingyueHeightOf(effectsPanel);
        // With a lower text of 40, a pay panel of 200 and effects of 150, pay stands at 60,
        // effects at 260 and days at 410.
        daysPanel = stacked(ui_, kDaysLayout, downHeight + kClubGap + payHeight + effectsHeight, true);
        fillDayCaptions();
        // With an upper text of 60 and days of 180 on top of those, the window is 40 + 60 + 20 +
        // 60 + 200 + 180 + 150 = 710 high.
        ui_->setContentSize({ui_->getContentSize().width, downHeight + upHeight + kClubGap + kClubFrame + payHeight +
                                                              dingyueHeightOf(daysPanel) + effectsHeight});
    }
    const float screenHeight = visibleSize_.height;
    // A screen 1000 high raises the window by 200; one of 860 or less leaves it at the bottom.
    ui_->setPosition({0, screenHeight > kDingyueTallScreen ? static_cast<float>(kTallShare * screenHeight) : 0.0F});
}

// The captions do not depend on the record, so they are written once here, and showDays adds just
// names and marks. daysPanel must be set before the call.
void DingyueDialog::fillDayCaptions() {
    if (!VERIFY(daysPanel)) return;
    if (engine::Widget* bonus = ui_get_child_widget(daysPanel, "Panel_gs"))
        fill(bonus, {Fill::key("Label_up", "206804")});
    for (int32_t day = 0; day < kDaysInWeek; ++day) {
        if (engine::Widget* slot = ui_get_child_widget(daysPanel, daySlot(day)))
            fill(slot, {Fill::text("Label_up", tr("206803", std::to_string(day + 1)))});
    }
}

void DingyueDialog::showWaitingWindow(int64_t target) {
    // Stored even when no request follows. showInForce replaces it with the time from the record.
    rewardTarget = target;
    // A request that is still out is not sent twice.
    if (!ui_ || isBusy(ui_)) return;
    showBusy(ui_, note::kUiGetDingyueInfoOk);
    UserManager::getInstance()->doGetDingyueInfo();
}

void DingyueDialog::onInfoUpdated(engine::Payload /*payload*/) {
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    if (!club || !ui_) return;
    // onClick acts on whichever of these buttons is set, so they are dropped before each redraw
    // and set again by the branch that shows them.
    firstHelpButton = nullptr;
    secondHelpButton = nullptr;
    renewalButton = nullptr;
    // A record that does not hold exactly kRewardCount rewards is not drawn at all, and neither is
    // one for a window that lacks a panel.
    if (club->rewardItems.size() != kRewardCount || !payContainer || !daysPanel || !effectsPanel) return;
    // Wraps a running day count into the week: day 9 becomes 2.
    const int32_t day = club->getCurrentDay() % kDaysInWeek;
    const int64_t now = client_timestamp();
    int32_t received = 0;
    // Comes before the pay area, because it counts the received days for showRenewal and clears
    // the day frames that showInForce sets again.
    showDays(day, received);
    showEffects(club->getStatus() == kInForce);
    payContainer->setVisible(true);
    // In force wins. A club of status 0 whose end lies less than kRenewalMs back may be renewed,
    // with both bounds exclusive, and everything else gets the offer.
    if (club->getStatus() == kInForce) {
        showInForce(day);
    } else if (club->getStatus() == 0 && club->getEndTime() < now && now < club->getEndTime() + kRenewalMs) {
        showRenewal(day, received);
    } else {
        // showDays may have marked the bonus as received or missed; under an offer it carries
        // neither mark.
        if (engine::Widget* bonus = ui_get_child_widget(daysPanel, "Panel_gs"))
            fill(bonus, {Fill::hidden("Image_w"), Fill::hidden("Image_r")});
        showPayPanel();
    }
}

// Adds the days flagged as received to the caller's counter, which has to start at 0.
void DingyueDialog::showDays(int32_t day, int32_t& received) {
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    for (int32_t slotDay = 0; slotDay < kDaysInWeek; ++slotDay) {
        engine::Widget* slot = ui_get_child_widget(daysPanel, daySlot(slotDay));
        if (!VERIFY(slot)) continue;
        // The frame is taken off every day, so that after a change of day the old one does not
        // keep it.
        fill(slot,
             {Fill::hidden("Image_kuang"), Fill::text("Label_down", rewardName(*club, static_cast<size_t>(slotDay)))});
        switch (dayFlag(*club, slotDay)) {
            case kReceived:
                fill(slot, {Fill::shown("Image_w"), Fill::hidden("Image_r")});
                ++received;
                break;
            case kMissed: fill(slot, {Fill::hidden("Image_w"), Fill::shown("Image_r")}); break;
            case 0: fill(slot, {Fill::hidden("Image_w"), Fill::hidden("Image_r")}); break;
            // A flag other than 1, -1 or 0 leaves the marks as they were.
            default: break;
        }
    }
    engine::Widget* bonus = ui_get_child_widget(daysPanel, "Panel_gs");
    if (!VERIFY(bonus)) return;
    fill(bonus, {Fill::hidden("Image_kuang"), Fill::text("Label_down", rewardName(*club, kRewardCount - 1))});
    // A full week is tested first, so it shows as received even when the day has wrapped to 0.
    // With fewer days received, day 0 marks the bonus as missed and any other day leaves it open.
    if (received == kDaysInWeek) {
        fill(bonus, {Fill::shown("Image_w"), Fill::hidden("Image_r")});
    } else if (day != 0) {
        fill(bonus, {Fill::hidden("Image_w"), Fill::hidden("Image_r")});
    } else {
        fill(bonus, {Fill::hidden("Image_w"), Fill::shown("Image_r")});
    }
}

void DingyueDialog::showEffects(bool inForce) {
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    effectsPanel->setVisible(true);
    fill(effectsPanel, {Fill::key("Label_top", inForce ? "206831" : "206830")});
    for (int32_t k = 0; k < kEffectCount; ++k) {
        engine::Widget* line = ui_get_child_widget(effectsPanel, kEffectLines[static_cast<size_t>(k)]);
        if (!VERIFY(line)) continue;
        // The dark cover lies over the effects while the club is not in force.
        fill(line, {Fill::shown("Image_black", !inForce)});
        // A line without an effect of its own keeps the text it has.
        if (static_cast<size_t>(k) >= club->effectIds.size()) continue;
        const auto desc = EffectDesc::getEffectDesc(club->effectIds[static_cast<size_t>(k)]);
        // An effect without a matching value is written with 0.
        const double value =
            static_cast<size_t>(k) < club->effectValues.size() ? club->effectValues[static_cast<size_t>(k)] : 0;
        const std::string text = desc ? tr(desc->getName()) + " " + desc->getEffectText(value) : std::string{};
        fill(line, {Fill::text("Label_text", tr(text))});
    }
}

void DingyueDialog::showInForce(int32_t day) {
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    fill(payContainer, {Fill::shown("Panel_2"), Fill::hidden("Panel_1"), Fill::hidden("Panel_3")});
    // Kept in a member, because from here on the timer renews the countdown in it.
    inForcePanel = ui_get_child_widget(payContainer, "Panel_2");
    if (!VERIFY(inForcePanel)) return;
    if (engine::Widget* today = ui_get_child_widget(daysPanel, daySlot(day))) fill(today, {Fill::shown("Image_kuang")});
    // The last day brings two rewards, so its own and the bonus are joined with a plus sign.
    const std::string todays = day != kLastDay
                                   ? rewardName(*club, static_cast<size_t>(day))
                                   : rewardName(*club, kLastDay) + " + " + rewardName(*club, kRewardCount - 1);
    rewardTarget = club->getNextRewardTime();
    // The record's times are in milliseconds, the formatter's in seconds.
    const std::string period = getTimeDateString_seconds(club->getStartTime() / kMsPerSecond) + "-" +
                               getTimeDateString_seconds(club->getEndTime() / kMsPerSecond);
    fill(inForcePanel,
         {Fill::key("Label_t1", "206809"), Fill::text("Label_t2", todays), Fill::key("Label_t3", "206810"),
          Fill::text("Label_t4", getTimestampDeviationString(rewardTarget, true)), Fill::key("Label_t5", "206811"),
          Fill::text("Label_t6", tr("206812", period)), Fill::key("Label_t7", "206813")});
    const int32_t type = club->getType();
    // A type outside 0 to 2 has no picture here, and the one in place stays.
    if (type >= 0 && static_cast<size_t>(type) < kPackagePictures.size())
        fill(inForcePanel, {Fill::image("Image_lv", kPackagePictures[static_cast<size_t>(type)])});
}

// Shows what renewing would bring, with a countdown and a button that leads to the offer.
void DingyueDialog::showRenewal(int32_t day, int32_t received) {
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    fill(payContainer, {Fill::shown("Panel_3"), Fill::hidden("Panel_1"), Fill::hidden("Panel_2")});
    renewalPanel = ui_get_child_widget(payContainer, "Panel_3");
    if (!VERIFY(renewalPanel)) return;
    renewalTarget = club->getNextRewardTime();
    fill(renewalPanel, {Fill::text("Label_red", getTimestampDeviationString(renewalTarget, true)),
                        Fill::key("Label_text", "206814"), Fill::key("Button_113", "B100334")});
    renewalButton = ui_get_child_button(renewalPanel, "Button_113");
    // On the seventh day with the six before it received, one more reward completes the week, so
    // that day's reward and the bonus are shown side by side.
    if (day == kLastDay && received == kLastDay) {
        fill(renewalPanel, {Fill::shown("Panel_s1"), Fill::shown("Panel_s2"), Fill::hidden("Panel_s3"),
                            Fill::text("Label_up1", tr("206803", std::to_string(kDaysInWeek))),
                            Fill::text("Label_down1", rewardName(*club, kLastDay)), Fill::key("Label_up2", "206804"),
                            Fill::text("Label_down2", rewardName(*club, kRewardCount - 1))});
        return;
    }
    // In every other case a single reward is shown: day 2 is captioned with 3.
    fill(renewalPanel, {Fill::hidden("Panel_s1"), Fill::hidden("Panel_s2"), Fill::shown("Panel_s3"),
                        Fill::text("Label_up3", tr("206803", std::to_string(day + 1))),
                        Fill::text("Label_down3", rewardName(*club, static_cast<size_t>(day)))});
}

// Called both for a new answer and from the renewal button, so it fetches and checks the record
// itself. The options are emptied first, so that after an early return no package can be tapped.
void DingyueDialog::showPayPanel() {
    options.clear();
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    if (!club || !payContainer) return;
    for (const ClubPackage& package : kClubPackages) {
        // All three packages must be in the record before anything is switched. This also keeps
        // at() below from throwing.
        if (!club->purchaseCfgs.contains(package.product)) return;
    }
    fill(payContainer, {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3")});
    engine::Widget* offer = ui_get_child_widget(payContainer, "Panel_1");
    if (!VERIFY(offer)) return;
    fill(offer,
         {Fill::key("Label_text1", "206805"), Fill::key("Label_text2", "206806"), Fill::key("Label_text3", "206807"),
          Fill::key("Button_left", "B100332"), Fill::key("Button_right", "B100333")});
    for (const ClubPackage& package : kClubPackages) {
        const GoldclubData::PurchaseCfg& cfg = club->purchaseCfgs.at(package.product);
        fill(offer, {Fill::text(package.button,
                                PayController::getInstance()->getLocalPrice(cfg.getProductId(), cfg.getDollar()))});
        // Stored with the table's product, the key that buy() looks up, and not with the product
        // id inside the configuration.
        if (engine::Widget* panel = ui_get_child_widget(offer, package.panel))
            options.emplace_back(panel, package.product);
    }
    firstHelpButton = ui_get_child_button(offer, "Button_left");
    secondHelpButton = ui_get_child_button(offer, "Button_right");
}

// The per-frame callback that scheduleUpdate() turns on.
void DingyueDialog::update(float seconds) { updatePerSecond(seconds); }

// The elapsed seconds go unused: the text is made from the stored target time, so running more
// often does not speed the countdown up.
void DingyueDialog::updatePerSecond(float /*seconds*/) {
    // A panel that was never shown or a target of 0 has no countdown to write.
    if (inForcePanel && rewardTarget > 0)
        fill(inForcePanel, {Fill::text("Label_t4", getTimestampDeviationString(rewardTarget, true))});
    if (renewalPanel && renewalTarget > 0)
        fill(renewalPanel, {Fill::text("Label_red", getTimestampDeviationString(renewalTarget, true))});
}

// The tests run from the window's edge inwards, and the first match ends the search. Buttons that
// are null belong to a pay area that is not set up, and are skipped.
bool DingyueDialog::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    if (firstHelpButton && ui_button_is_clicked(firstHelpButton, touch)) {
        HelpshiftSDK::getInstance()->showFAQSection(kFirstHelpSection);
        return true;
    }
    if (secondHelpButton && ui_button_is_clicked(secondHelpButton, touch)) {
        HelpshiftSDK::getInstance()->showFAQSection(kSecondHelpSection);
        return true;
    }
    if (renewalButton && ui_button_is_clicked(renewalButton, touch)) {
        showPayPanel();
        return true;
    }
    for (const auto& [panel, product] : options) {
        if (!ui_is_clicked(panel, touch)) continue;
        // buy() uses the record without a check of its own, so this test has to stand before the
        // call.
        if (!ActivityDataManager::getInstance()->getGoldclubData()) return false;
        buy(product);
        return true;
    }
    return false;
}

// Needs a loaded record. The key is looked up again, so a package that a newer record no longer
// has is not bought. The purchase goes straight to the controller, without DingyueConfirmWindow.
void DingyueDialog::buy(const std::string& productId) {
    const auto club = ActivityDataManager::getInstance()->getGoldclubData();
    const auto cfg = club->purchaseCfgs.find(productId);
    if (cfg == club->purchaseCfgs.end()) return;
    RechargeController::getInstance()->dingyueProduct(std::to_string(cfg->second.getExchangeId()),
                                                      cfg->second.getProductId(), cfg->second.getDollar());
}
