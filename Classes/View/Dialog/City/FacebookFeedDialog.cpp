/*
 * Shows the share offer with its reward slots and tracks whether the share is still to come.
 * showFeedWindow picks the offer from ActivityDataManager and sets state, which then steers both
 * the OK button and the per-frame update. The frame's place while it walks is not stored: it is
 * read back from whichever slot shows its frame widget. getFeedReward sends the request with the
 * shareId kept from the last showing, so it has an effect only while the dialog can be found.
 */
#include "Classes/View/Dialog/City/FacebookFeedDialog.h"

#include "Classes/Config/RewardContent.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr int32_t kFeedMaskZOrder = 1;
// Besides being drawn, this widget's visibility holds the position of the walk; see getFramedSlot.
constexpr char kFeedFrame[] = "Image_kuang";
constexpr char kFeedPortrait[] = "lord_orvane";

/// The feed's slots frame the kinds 2 and 4 in the slot itself.
constexpr game::ui::RewardSlot kFeedRewardSlot{
    .wrapped = false, .framedPanel = "", .framedPicture = "Image_icon_bg", .qualityFrame = "Image_icon_lv"};

}  // namespace

void FacebookFeedDialog::showFBFeedDialog() {
    if (FacebookFeedDialog* dialog = getPopupLayer()) dialog->showFeedWindow();
}

void FacebookFeedDialog::getFeedReward() {
    if (FacebookFeedDialog* dialog = getPopupLayer()) dialog->doGetReward();
}

FacebookFeedDialog* FacebookFeedDialog::getPopupLayer() {
    return popupOf<FacebookFeedDialog>(ScreenId::FacebookFeedDialog);
}

void FacebookFeedDialog::closeLayer() { closeInScene(ScreenId::FacebookFeedDialog); }

bool FacebookFeedDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kFeedMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    scheduleUpdate();
    return true;
}

void FacebookFeedDialog::initWindow() {
    // Read before loadWindow, which may set ui_, so that the portrait is filled in only once. The
    // mask stays hidden until showFeedWindow has filled the contents.
    const bool fresh = !ui_;
    if (!loadWindow(kLayout, kHeightShare, false)) return;
    if (fresh) fill({Fill::image("Image_73", kFeedPortrait)});
    mask_->setVisible(false);
}

// Slot 2, for example, is the widget "Panel_12".
engine::Widget* FacebookFeedDialog::slot(int32_t index) { return child("Panel_1" + std::to_string(index)); }

void FacebookFeedDialog::showFeedWindow() {
    initWindow();
    shareId = 0;
    if (!ui_) return;
    // The offers stand in the order of their keys; the last that has one is the one to share.
    auto offer = std::make_shared<FBShareFeedData>();
    // Entries with an empty key or no record are passed over. If none remains, the newly made
    // record stays, so offer is never null below.
    for (const auto& [key, entry] : ActivityDataManager::getInstance()->getFBShareFeedDatas()) {
        if (!key.empty() && entry) offer = entry;
    }
    // Type 0 is a share still to come and type 1 a finished one. Only type 0 sets shareId, which
    // was reset to 0 above.
    if (offer->getType() == 0) {
        state = kNotShared;
        shareId = offer->getShareId();
        feed = offer->getFeed();
        fill({Fill::key("Button_ok", "B100318")});
    } else if (offer->getType() == 1) {
        state = kShared;
        fill({Fill::key("Button_ok", "B100033")});
    }
    fill({Fill::key("Label_top", "206400")});
    game::ui::setMultiLineText(ui_, "Label_35", "206401");
    showReward(offer->getRewardContent());
    if (state == kNotShared) {
        // This starts the walk: update() only moves a frame that is already showing.
        if (engine::Widget* first = slot(0)) fill(first, {Fill::shown(kFeedFrame)});
    } else {
        wonIndex = offer->getRewardItemIndex();
        if (engine::Widget* won = slot(wonIndex)) fill(won, {Fill::shown(kFeedFrame)});
    }
    ui_->setVisible(true);
    mask_->setVisible(true);
}

void FacebookFeedDialog::showReward(const std::shared_ptr<RewardContent>& reward) {
    if (!reward) return;
    int32_t index = 0;
    for (const RewardContent::RewardInfo& info : reward->getRewardInfos()) {
        // The index advances even when a slot is missing, so later rewards keep their own places.
        engine::Widget* cell = slot(index++);
        if (!cell) continue;
        game::ui::fillRewardSlot(cell, info, kFeedRewardSlot);
        cell->setVisible(true);
    }
}

void FacebookFeedDialog::doGetReward() { UserManager::getInstance()->doGetShareFeedReward(shareId); }

int32_t FacebookFeedDialog::getFramedSlot() {
    for (int32_t index = 0; index < kRewardSlots; ++index) {
        if (engine::Widget* cell = slot(index); cell && ui_is_visible(cell, kFeedFrame)) return index;
    }
    return -1;
}

void FacebookFeedDialog::update(float /*seconds*/) {
    if (!ui_) return;
    if (state == kShared) {
        for (int32_t index = 0; index < kRewardSlots; ++index) {
            // Every slot is set, not just the won one, which clears a frame left over from the
            // walk.
            if (engine::Widget* cell = slot(index)) fill(cell, {Fill::shown(kFeedFrame, index == wonIndex)});
        }
    }
    // The counter is raised on each call with a loaded window, so steps fall on counts 0, 10, 20
    // and so on.
    const bool step = frames++ % kFrameStep == 0;
    if (!step || state != kNotShared) return;
    const int32_t framed = getFramedSlot();
    if (framed < 0) return;
    engine::Widget* from = slot(framed);
    // The remainder wraps the walk: slot 2 leads to slot 3, and slot 3 back to slot 0.
    engine::Widget* to = slot((framed + 1) % kRewardSlots);
    fill(from, {Fill::hidden(kFeedFrame)});
    if (to) fill(to, {Fill::shown(kFeedFrame)});
}

bool FacebookFeedDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    // The OK button shares while the share is to come and closes the window afterwards. Sharing
    // itself leaves the window open.
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }},
                            {"Button_ok", "", [this] { state == kNotShared ? share() : closeLayer(); }}});
}

void FacebookFeedDialog::share() {
    AccountController::getInstance()->doSendFeedFacebook(VAZIZO::getInstance()->getLanguageCode(), feed, "");
}
