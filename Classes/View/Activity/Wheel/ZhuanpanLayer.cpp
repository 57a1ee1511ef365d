/*
 * Runs the first prize wheel with its two faces, normal and high roller, and the buttons that
 * switch between them or reset the wheel. The panel saves the chosen face in local data, and the
 * list reads it back for its rewards, its cost and the mode sent with a spin, so the face must be
 * saved before the list is refreshed. refreshView rebuilds the ring for a face, while refreshView2
 * renews just the buttons and the chip count. Spinning itself is left to the base list, which
 * calls back through onLit, onStopped and refreshView2.
 */
#include "Classes/View/Activity/Wheel/ZhuanpanLayer.h"

#include <algorithm>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::wheel::wheelRecord;
using game::wheel::wheelRewards;

constexpr char kWheelList[] = "new/limit_casino_3_1";
constexpr char kWheelModePanel[] = "ui/new/limit_casino_2_1.csb";
constexpr int32_t kModePanelZOrder = 500;
constexpr float kModePanelY = 150;
constexpr int32_t kHighRollerKey = 1020803;
constexpr char kHighRollerBag[] = "limit_casino_mode_b";

int32_t localMode() { return LocalDataManager::getInstance()->getZhuanpanMode(); }
void setLocalMode(int32_t mode) { LocalDataManager::getInstance()->setZhuanpanMode(mode); }

/// Lights a button and lets it take taps again, or dims it and refuses them.
void setLive(engine::Widget* button, bool live) {
    if (!button) return;
    button->setBright(live);
    button->setEnabled(live);
}

}  // namespace

// The panel

bool ZhuanpanLayer::init() {
    observe(this, note::kUiResetZhuanpanOk, &ZhuanpanLayer::onResetDone);
    observe(this, note::kUiOpenZhuanpanBizhongMode, &ZhuanpanLayer::onHighRollerOpened);
    observe(this, note::kBgImageDownloaded, [this](engine::Payload) {
        if (const auto record = wheelRecord()) {
            game::activity::showBackgroundPicture(background, record->getBackground(), note::kBgImageDownloaded);
        }
    });
    // The size must be known before showZhuanpanListView below, which creates the list from it.
    listSize = game::wheel::buildWheelPanel(this, background, header, pool, note::kBgImageDownloaded);
    modePanel = engine::LayoutReader::getInstance()->read(kWheelModePanel);
    if (VERIFY(modePanel)) {
        modePanel->setAnchorPoint(engine::anchors::kBottomLeft);
        modePanel->setLocalZOrder(kModePanelZOrder);
        modePanel->setVisible(true);
        // The container itself takes no touches; onClick tests its buttons by name instead.
        modePanel->setEnabled(false);
        modePanel->setTouchEnabled(false);
        addChild(modePanel);
        modePanel->setPositionY(kModePanelY);
    }
    showModeButtons(localMode());
    showZhuanpanListView();
    return true;
}

// The normal face offers Button_1, the high roller face Button_2 and Button_3. On the normal face
// the whole panel is hidden when the record's own mode is normal, and shown when there is no
// record. Another mode value leaves the panel as it was.
void ZhuanpanLayer::showModeButtons(int32_t mode) {
    if (!modePanel) return;
    const auto record = wheelRecord();
    if (mode == ZhuanpanData::kNormalMode) {
        modePanel->setVisible(!record || record->getMode() != ZhuanpanData::kNormalMode);
        fill(modePanel, {Fill::key("Button_1", "B100321"), Fill::hidden("Button_2"), Fill::hidden("Button_3")});
    } else if (mode == ZhuanpanData::kRandomMode) {
        modePanel->setVisible(true);
        fill(modePanel, {Fill::hidden("Button_1"), Fill::key("Button_2", "B100322"), Fill::key("Button_3", "B100323")});
    }
}

// Uses listSize, so it has to come after init has measured the panel.
void ZhuanpanLayer::initZhuanpanListView() { game::activity::addListLayer(this, listLayer, listSize); }

void ZhuanpanLayer::showZhuanpanListView() {
    initZhuanpanListView();
    game::activity::showListLayer(listLayer);
}

// A hidden mode panel lets the touch pass, as its buttons must not react while they cannot be
// seen.
bool ZhuanpanLayer::onClick(engine::Touch* touch) {
    if (!modePanel || !modePanel->isVisible()) return false;
    return onClicks(modePanel, touch,
                    {{"Button_1", "", [this] { enterHighRoller(); }},
                     {"Button_2", "", [this] { leaveHighRoller(); }},
                     // The confirmation takes the tap from here on.
                     {"Button_3", "", [this] { confirmReset(); }}});
}

// Three ways in: a record already in high roller mode just changes the face, a held key opens its
// item window, and otherwise an alert leads to the gift bag. The last two leave the face alone; it
// changes when onHighRollerOpened is called.
void ZhuanpanLayer::enterHighRoller() {
    const auto record = wheelRecord();
    if (record && record->getHighRollerMode() && record->getMode() == ZhuanpanData::kRandomMode) {
        // A turning wheel keeps its face, since a rebuild would replace the rewards under the
        // running light; the tap is then dropped.
        if (!spinning()) rebuildFace(ZhuanpanData::kRandomMode);
        return;
    }
    if (ItemController::getItemNum(kHighRollerKey) > 0) {
        ItemController::getInstance()->showBuyItemConfigWnd(kHighRollerKey, nullptr, 1, "");
        return;
    }
    WindowController::getInstance()->showAlertWindow(
        "W10000", "W60076", engine::call([] { game::wheel::offerGiftBag(kHighRollerBag); }), {.buttonText = "B100197"});
}

void ZhuanpanLayer::leaveHighRoller() {
    if (!spinning()) rebuildFace(ZhuanpanData::kNormalMode);
}

void ZhuanpanLayer::rebuildFace(int32_t mode) {
    // Saved first, because refreshView asks highRoller(), which reads this value, to choose
    // rewards, flags and cost.
    setLocalMode(mode);
    showModeButtons(mode);
    if (!listLayer) return;
    // Cleaning sends the light back to the first slot before the refresh draws that slot lit and
    // shows its reward.
    listLayer->cleanZhuanpan();
    listLayer->refreshView();
}

void ZhuanpanLayer::confirmReset() {
    if (spinning()) return;
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A60008", engine::call([] {
            // The panel is looked up again by its id and not captured, as it may have been closed
            // while the confirmation was open; then nothing is reset.
            queueMainSceneAction([](MainScene& scene) {
                auto* panel = dynamic_cast<ZhuanpanLayer*>(scene.find(ScreenId::ZhuanpanLayer));
                if (panel) panel->reset();
            });
        }),
        {.okText = "B100033", .cancelText = "B100034"});
}

// A second call while the first still waits returns at the busy check, so one request is out at a
// time.
void ZhuanpanLayer::reset() {
    engine::Widget* button = game::ui::getWidget(modePanel, "Button_3");
    if (!button || isBusy(button)) return;
    // The button waits, dimmed, under the busy mark: a refused or lost reset gives it back.
    showBusy(button, note::kUiResetZhuanpanOk);
    if (listLayer) listLayer->cleanZhuanpan();
    UserManager::getInstance()->doResetZhuanpan();
}

// Button_3 is made live again before the list is shown, for the wait had dimmed it.
void ZhuanpanLayer::onResetDone() {
    if (modePanel) setLive(game::ui::getWidget(modePanel, "Button_3"), true);
    showZhuanpanListView();
}

void ZhuanpanLayer::onHighRollerOpened() {
    setLocalMode(ZhuanpanData::kRandomMode);
    showModeButtons(ZhuanpanData::kRandomMode);
    if (listLayer) listLayer->refreshView();
}

// The list

bool ZhuanpanListLayer::init() { return initList(kWheelList, note::kBgDownloaded); }

// Reads local data at each call and keeps no copy, so a change of face takes effect at the next
// refresh.
bool ZhuanpanListLayer::highRoller() { return localMode() == ZhuanpanData::kRandomMode; }

std::vector<RewardContent::RewardInfo> ZhuanpanListLayer::currentRewards() const {
    const auto record = wheelRecord();
    if (!record) return {};
    return wheelRewards(highRoller() ? record->getHighRewardContent() : record->getRandomRewardContent());
}

// The high roller face costs getCostB and the normal one getCostA; without a record it is 0, so
// callers check the record themselves.
int32_t ZhuanpanListLayer::spinCost() {
    const auto record = wheelRecord();
    if (!record) return 0;
    return highRoller() ? record->getCostB() : record->getCostA();
}

void ZhuanpanListLayer::refreshView() {
    slots.clear();
    const auto record = wheelRecord();
    if (!record) return;
    const auto rewards = currentRewards();
    if (highRoller() && !record->getHighRewardContent()) return;
    // Closed slots exist on the high roller face alone; the normal face passes no flags and so
    // opens all its slots.
    fillRing(rewards, highRoller() ? record->getHighRollerRewardFlags() : std::vector<int32_t>{});
    // The first reward is shown because fillRing has just lit slot 0.
    if (!rewards.empty()) showDetail(rewards.front());
    // Comes after fillRing, since the buttons depend on which slots are open.
    refreshButtons();
    // Undoes the hiding done by cleanZhuanpan; showChips sets the picture but does not make it
    // visible by itself.
    show("Image_casino");
    showChips(record->getChip());
}

// Leaves the slots and the light untouched, so it can run on a data change in the middle of a
// spin.
void ZhuanpanListLayer::refreshView2() {
    refreshButtons();
    if (const auto record = wheelRecord()) setText("Label_s", toThousandSeparatorString(record->getChip()));
    ring.resetCountdown();
}

void ZhuanpanListLayer::refreshButtons() {
    const auto record = wheelRecord();
    if (!record) return;
    const int32_t cost = spinCost();
    // A turning wheel keeps its button dimmed until the light stops, whatever comes meanwhile.
    const bool live = !(highRoller() && ring.openSlots().empty()) && !ring.spinning();
    const std::string chip = record->getIcon();
    // One panel of three is shown, and a free spin goes before chips. With a cost of 100, one free
    // spin shows Panel_bt1 whatever the chips; without one, 100 chips show Panel_bt2 and 99 show
    // Panel_bt3.
    if (record->getFreeTimes() >= 1) {
        fill({Fill::shown("Panel_bt1"), Fill::hidden("Panel_bt2"), Fill::hidden("Panel_bt3"),
              Fill::key("Button_1", "B100324")});
        setLive(child("Button_1"), live);
    } else if (record->getChip() >= cost) {
        fill({Fill::hidden("Panel_bt1"), Fill::hidden("Panel_bt3"), Fill::shown("Panel_bt2"),
              Fill::image("Image_2", chip), Fill::text("Button_2", toThousandSeparatorString(cost))});
        setLive(child("Button_2"), live);
    } else {
        // This panel leads to more chips and not to a spin, so live is not applied to it.
        fill({Fill::hidden("Panel_bt1"), Fill::hidden("Panel_bt2"), Fill::shown("Panel_bt3"),
              Fill::image("Image_3", chip), Fill::key("Label_3", "B100180"),
              Fill::text("Label_4", toThousandSeparatorString(cost))});
    }
}

// An index outside the current rewards is ignored, so the detail area keeps what it shows.
void ZhuanpanListLayer::showSlotReward(int32_t slot) {
    const auto rewards = currentRewards();
    if (slot >= 0 && static_cast<size_t>(slot) < rewards.size()) showDetail(rewards[static_cast<size_t>(slot)]);
}

// Pressing a slot previews its reward; the tag set by fillRing is the reward's index. Returning
// false leaves a touch elsewhere unclaimed.
bool ZhuanpanListLayer::touchesBegan(const engine::Touches& touches, engine::Event*) {
    if (touches.empty()) return false;
    for (engine::Widget* slot : slots) {
        if (!ui_is_clicked(slot, touches.front())) continue;
        showSlotReward(slot->getTag());
        return true;
    }
    return false;
}

bool ZhuanpanListLayer::touchesEnded(const engine::Touches& touches, engine::Event*) {
    if (touches.empty()) return false;
    engine::Touch* touch = touches.front();
    // After a preview the detail area goes back to the lit slot.
    for (engine::Widget* slot : slots) {
        if (engine::Widget* glow = game::ui::getWidget(slot, "Image_shan"); glow && glow->isVisible()) {
            showSlotReward(slot->getTag());
            break;
        }
    }
    if (ui_button_is_clicked(child("Button_1"), touch)) {
        spin("Button_1", false);
        return true;
    }
    if (ui_button_is_clicked(child("Button_2"), touch)) {
        const auto record = wheelRecord();
        // The chips are compared again at the tap, as the record may have changed since the button
        // was drawn; too few chips send no spin.
        if (!record || record->getChip() < spinCost()) return false;
        spin("Button_2", true);
        return true;
    }
    if (ui_button_is_clicked(child("Button_3"), touch)) {
        game::wheel::offerMoreChips();
        return true;
    }
    return false;
}

// The shown count drops after the spin has started, so a refused start leaves it alone. This is
// display only: 250 chips at a cost of 100 show 150, held at 0 from below, while the record keeps
// its value and refreshView2 later writes the record's count over it.
void ZhuanpanListLayer::spin(const char* buttonName, bool paid) {
    const auto record = wheelRecord();
    if (!record || !startSpin(child(buttonName), true, localMode(), -1)) return;
    if (paid) setText("Label_s", toThousandSeparatorString(std::max<int64_t>(record->getChip() - spinCost(), 0)));
}

void ZhuanpanListLayer::onLit(int32_t slot) {
    // The normal face draws the fading trail; the high roller face lights one slot at a time.
    light(slot, !highRoller());
    showSlotReward(slot);
}

// On the high roller face a won slot is marked closed and taken out of the ring, so it cannot be
// drawn again. Since tick refreshes the buttons after this, closing the last open slot leaves the
// spin button dimmed.
void ZhuanpanListLayer::onStopped(int32_t slot) {
    if (highRoller() && slot >= 0 && static_cast<size_t>(slot) < slots.size()) {
        game::ui::show(slots[static_cast<size_t>(slot)], "Image_close");
        ring.closeSlot(slot);
    }
    showSlotReward(slot);
}
