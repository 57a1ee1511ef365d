/*
 * Drives the second wheel: a panel that holds the list, and the list that draws the ring, chooses
 * the buttons and sends single or ten spins. updateBtn decides from the free spins and the chips
 * which panels show and keeps pointers to their buttons, and touchesEnded tests those same
 * pointers. A tap goes through spinOnce or spinTen to startSpin, and the answer arrives in
 * onRollReply. rollKind remembers what was asked for last and decides whether onLit may move the
 * light.
 */
#include "Classes/View/Activity/Wheel/BZhuanpanLayer.h"

#include <algorithm>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::wheel::wheelRecord;

constexpr char kSecondWheelList[] = "new/limit_casino_4_1";
constexpr char kSpinButton[] = "Button_4_left";
/// The request's wheel mode for this wheel.
constexpr int32_t kSecondWheelMode = 2;

}  // namespace

// The panel

bool BZhuanpanLayer::init() {
    observe(this, note::kUiResetZhuanpanOk, [this](engine::Payload) { showZhuanpanListView(); });
    // Stores the random mode before the list is redrawn. The list is checked because this observer
    // is registered before showZhuanpanListView adds it.
    observe(this, note::kUiOpenZhuanpanBizhongMode, [this](engine::Payload) {
        LocalDataManager::getInstance()->setZhuanpanMode(ZhuanpanData::kRandomMode);
        if (listLayer) listLayer->refreshView();
    });
    // Passes its own notice name on again, so a picture that has to be fetched reports back here.
    // The record is read afresh, as it may have changed since the download began.
    observe(this, note::kBbgImageDownloaded, [this](engine::Payload) {
        if (const auto record = wheelRecord()) {
            game::activity::showBackgroundPicture(background, record->getBackground(), note::kBbgImageDownloaded);
        }
    });
    // Must come before showZhuanpanListView, which adds the list in the size returned here.
    listSize = game::wheel::buildWheelPanel(this, background, header, pool, note::kBbgImageDownloaded);
    showZhuanpanListView();
    return true;
}

void BZhuanpanLayer::initZhuanpanListView() { game::activity::addListLayer(this, listLayer, listSize); }

void BZhuanpanLayer::showZhuanpanListView() {
    initZhuanpanListView();
    game::activity::showListLayer(listLayer);
}

// The list

bool BZhuanpanListLayer::init() {
    if (!initList(kSecondWheelList, note::kBbgDownloaded)) return false;
    const auto record = wheelRecord();
    // Without a record the labels are still filled, with a cost of 0. The prices are written only
    // here; updateBtn later just shows or hides the panels around them.
    const std::string chip = record ? record->getIcon() : std::string();
    const std::string single = toThousandSeparatorString(record ? record->getCostC1() : 0);
    const std::string ten = toThousandSeparatorString(record ? record->getCostC10() : 0);
    // The free spin's Panel_bt1 is left out, as it shows no price and needs no chip picture.
    for (const char* panel : {"Panel_bt2", "Panel_bt3", "Panel_bt4", "Panel_bt5"})
        fill(child(panel), {Fill::image("Image_4_left", chip)});
    // The panels of a spin that the player can afford show no second text.
    fill(child("Panel_bt1"), {Fill::key("Label_4_left", "B100324"), Fill::hidden("Label_4_left_0")});
    fill(child("Panel_bt2"), {Fill::text("Label_4_left", single), Fill::hidden("Label_4_left_0")});
    // In the two purchase panels the first label holds the fixed text, so the price moves to the
    // second one.
    fill(child("Panel_bt3"), {Fill::key("Label_4_left", "B100180"), Fill::text("Label_4_left_0", single)});
    fill(child("Panel_bt4"), {Fill::text("Label_4_left", ten), Fill::hidden("Label_4_left_0")});
    fill(child("Panel_bt5"), {Fill::key("Label_4_left", "B100180"), Fill::text("Label_4_left_0", ten)});
    return true;
}

std::vector<RewardContent::RewardInfo> BZhuanpanListLayer::currentRewards() const {
    const auto record = wheelRecord();
    return record ? game::wheel::wheelRewards(record->getRandomRewardContent())
                  : std::vector<RewardContent::RewardInfo>{};
}

void BZhuanpanListLayer::refreshView() {
    // Cleared before the record is checked, so a refresh without a record leaves no slots from an
    // earlier one.
    slots.clear();
    const auto record = wheelRecord();
    if (!record) return;
    keyPrizeId = record->getAKey();
    fill({Fill::key("Label_text_left", "207701"), Fill::key("Label_text_right", "207702")});
    const auto rewards = currentRewards();
    fillRing(rewards);
    for (const RewardContent::RewardInfo& reward : rewards) {
        // The detail area shows the first reward whose id is the key prize, and the break ignores
        // repeats. With no match, the detail and its name label stay as they were.
        if (reward.id != keyPrizeId) continue;
        showDetail(reward);
        fill({Fill::key("Label_name", "207700")});
        break;
    }
    updateBtn();
    show("Image_casino");
    showChips(record->getChip());
}

// The light refresh: countdown, buttons and chip count, without filling the ring again or touching
// the key prize's detail.
void BZhuanpanListLayer::refreshView2() {
    ring.resetCountdown();
    updateBtn();
    if (const auto record = wheelRecord()) setText("Label_s", toThousandSeparatorString(record->getChip()));
}

void BZhuanpanListLayer::updateBtn() {
    const auto record = wheelRecord();
    if (!record) return;
    const int64_t chips = record->getChip();
    // One of the first three panels and one of the last two are shown. With no free spin, 50 chips
    // and costs of 10 and 90, single is true and ten is false: Panel_bt2 and Panel_bt5 show. One
    // free spin puts Panel_bt1 in place of Panel_bt2 and leaves the ten spin's choice alone.
    const bool free = record->getFreeTimes() >= 1;
    const bool single = !free && chips >= record->getCostC1();
    const bool ten = chips >= record->getCostC10();
    // Each panel shown gives its button, lit unless the light still turns or a ten spin waits for its answer; a
    // hidden one gives none.
    const bool live = !ring.spinning() && !isBusy(spinButton.get());
    // The button has the same name in every panel, so it is searched for inside its own panel. A
    // hidden panel returns null, which overwrites the pointer of the last refresh and keeps
    // touchesEnded from hitting an unseen button.
    const auto panel = [this, live](const char* name, bool shown) -> engine::Widget* {
        engine::Widget* part = child(name);
        if (!part) return nullptr;
        part->setVisible(shown);
        engine::Widget* button = shown ? game::ui::getWidget(part, kSpinButton) : nullptr;
        if (button) {
            button->setBright(live);
            button->setEnabled(live);
        }
        return button;
    };
    freeButton = panel("Panel_bt1", free);
    singleButton = panel("Panel_bt2", single);
    buySingleButton = panel("Panel_bt3", !free && !single);
    tenButton = panel("Panel_bt4", ten);
    buyTenButton = panel("Panel_bt5", !ten);
}

void BZhuanpanListLayer::dim(std::initializer_list<engine::Widget*> buttons) {
    for (engine::Widget* button : buttons) {
        // The callers name buttons whose panels may be hidden, and those pointers are null.
        if (!button) continue;
        button->setBright(false);
        button->setEnabled(false);
    }
}

bool BZhuanpanListLayer::touchesEnded(const engine::Touches& touches, engine::Event*) {
    if (touches.empty()) return false;
    engine::Touch* touch = touches.front();
    const auto record = wheelRecord();
    const auto hit = [touch](engine::Widget* button) { return button && ui_button_is_clicked(button, touch); };
    // The key prize is asked first, but a tap that opens no window goes on to the spin buttons.
    if (hit(child("Button_new")) && openKeyPrize()) return true;
    if (hit(freeButton)) {
        spinOnce(freeButton, false);
        return true;
    }
    if (hit(singleButton)) {
        // The chips are compared again at the tap, since the record can change after updateBtn
        // chose the panel. Too few chips send nothing and the tap is reported as not handled.
        if (!record || record->getChip() < record->getCostC1()) return false;
        spinOnce(singleButton, true);
        return true;
    }
    if (hit(buySingleButton)) {
        rollKind = kBuySingle;
        game::wheel::offerMoreChips();
        return true;
    }
    if (hit(tenButton)) {
        if (!record || record->getChip() < record->getCostC10()) return false;
        spinTen();
        return true;
    }
    if (hit(buyTenButton)) {
        rollKind = kTenRolls;
        game::wheel::offerMoreChips();
        return true;
    }
    return false;
}

// Opens the choice window only if the key prize has a description and a config, passes both
// ItemController checks and has an item box. If one of these is missing it returns false and
// changes nothing.
bool BZhuanpanListLayer::openKeyPrize() {
    const auto desc = ItemDesc::getItemDesc(keyPrizeId);
    const auto config = desc ? ItemConfig::getItemConfig(desc->getId()) : nullptr;
    if (!config || !ItemController::canShowMultipleChoiceWindow(config->getId()) ||
        !ItemController::hasItem(config->getId()))
        return false;
    const auto box = UserDataManager::getInstance()->getItemBox(config->getId());
    if (!box) return false;
    ItemController::getInstance()->showMultipleChoiceWindow(desc, config, box->getRewardContent(), true, 1);
    return true;
}

void BZhuanpanListLayer::spinOnce(engine::Widget* button, bool paid) {
    const auto record = wheelRecord();
    if (!record) return;
    rollKind = kSingleRoll;
    // A spin that does not start leaves the buttons lit and the chip count as it was.
    if (!startSpin(button, true, kSecondWheelMode, 0)) return;
    // buySingleButton is not listed because updateBtn hides its panel whenever a free or an
    // affordable single spin is on offer.
    dim({freeButton, singleButton, tenButton, buyTenButton});
    // Draws the cost ahead of the answer: 50 chips at a cost of 10 show 40 at once. Only the label
    // changes, not the record, so the next refresh shows the record's own count. A free spin
    // leaves the label alone.
    if (paid)
        setText("Label_s", toThousandSeparatorString(std::max<int64_t>(record->getChip() - record->getCostC1(), 0)));
}

void BZhuanpanListLayer::spinTen() {
    const auto record = wheelRecord();
    if (!record) return;
    rollKind = kTenRolls;
    if (!startSpin(tenButton, false, kSecondWheelMode, 1)) return;
    // Here buyTenButton is the one left out: its panel is hidden while the chips cover ten spins.
    dim({tenButton, freeButton, singleButton, buySingleButton});
    setText("Label_s", toThousandSeparatorString(std::max<int64_t>(record->getChip() - record->getCostC10(), 0)));
}

// The base class handles the reply first. What follows is for ten spins alone, so a single spin's
// reply or one without a slot ends at the check.
void BZhuanpanListLayer::onRollReply(const ValueMap& reply) {
    WheelListLayer::onRollReply(reply);
    if (!containsKey(reply, "select") || try_get_int_value(reply, "roll_ten") != 1) return;
    // Replaces the count that spinTen drew in advance with the record's, before the window of
    // prizes opens.
    refreshView2();
    ItemController::getInstance()->showUseAllSuccessWindow(reply);
}

// For a ten spin or a purchase rollKind holds another value, and the lit slot is ignored.
void BZhuanpanListLayer::onLit(int32_t slot) {
    // The detail area keeps the key prize while the light runs.
    if (rollKind == kSingleRoll) light(slot, true);
}
