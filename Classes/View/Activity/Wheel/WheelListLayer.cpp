/*
 * Builds a prize wheel's frame and runs its spins: it fills sixteen reward slots, moves the light
 * round them and tells what was won. A derived list calls initList once, then fillRing for its
 * rewards. startSpin sets the ring turning and sends the request; the answer comes back as a
 * notification to onRollReply, which gives the ring its target, and tick moves the light until the
 * ring reports a stop. Refusals and lapsed waits end in onRollFailed. The ring, the slot widgets
 * and the latest spin's button are the state that these steps share.
 */
#include "Classes/View/Activity/Wheel/WheelListLayer.h"

#include <array>
#include <utility>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Widgets/Widget.h"

namespace game::wheel {

namespace {

constexpr char kWheelHeader[] = "new/limit_casino_1_1";
/// Posted when a spin's wait lapses without its answer.
constexpr char kWheelSpinLapsed[] = "wheel_spin_lapsed";
/// Posted with a spin's own answer, also when it comes after its wait: an earlier spin's late answer is not it.
constexpr char kWheelSpinAnswered[] = "wheel_spin_answered";
constexpr char kWheelLight[] = "Image_shan";
constexpr char kWheelClosed[] = "Image_close";
constexpr char kChipArmature[] = "limit_casino_ani_1";
constexpr char kChipMovement[] = "limit_casino_ani";
/// The light, and the three slots behind it, fading.
constexpr std::array<uint8_t, 4> kWheelLightOpacities{255, 190, 120, 60};
/// The chip packs of the store, which its purchase kind 13 lists.
constexpr int32_t kChipPackViewType = 20;
constexpr char kMoreChipsBag[] = "limit_casino_more_chip";

}  // namespace

std::shared_ptr<ZhuanpanData> wheelRecord() { return ActivityDataManager::getInstance()->getZhuanpanData(); }

// Callers can index-check the result alone, as null content and empty content both come out as an
// empty list.
std::vector<RewardContent::RewardInfo> wheelRewards(const std::shared_ptr<RewardContent>& content) {
    return content ? content->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
}

engine::Size buildWheelPanel(TouchChainMiddleLayer* panel, engine::Widget*& background, engine::Widget*& header,
                             PoolList& pool, const std::string& backgroundNotification) {
    // The chips' armature, which the list adds last, is read meanwhile on the helper threads.
    ArmatureWidget::readSheetAhead(kChipArmature);
    const auto record = wheelRecord();
    const engine::Size size = panel->getContentSize();
    // Without a record the frame still gets built, with an empty title, no header text and no
    // background picture.
    game::activity::addFrame(panel, background, record ? record->getName() : std::string());
    const float headerY = game::activity::headerY(size.height, kWheelHeaderOffset);
    addPoolWidget(panel, &pool, header, kWheelHeader, {0, headerY});
    if (header && record) game::ui::fill(header, {game::ui::Fill::key("Label_text", record->getDescription())});
    if (record) game::activity::showBackgroundPicture(background, record->getBackground(), backgroundNotification);
    // The list takes the full width and the height from the header down to the bottom margin: a
    // header at 1000 leaves 1000 - 150 = 850.
    return {size.width, headerY - kWheelListBottom};
}

// The text's two arguments travel as one string parted by a bar, so 12 of an item goes in as "12|"
// and the item's name.
void showWonItem(int32_t itemId, int32_t count) {
    const std::string name = game::ui::getText(ItemController::getItemName(itemId, false));
    UIManager::getInstance()->showInfo(
        ItemController::getItemIcon(itemId),
        game::ui::getText("T400016", "%s|%s", toThousandSeparatorString(count).c_str(), name.c_str()),
        ItemController::getItemIconNum(itemId), false);
}

void offerMoreChips() {
    std::vector<int32_t> packs;
    ItemController::getItemByViewType(kChipPackViewType, packs);
    // Merely listing a pack is not enough, as the query goes by view type; at least one must be
    // held in a count above zero.
    const bool holdsPack = std::ranges::any_of(packs, [](int32_t id) { return ItemController::getItemNum(id) > 0; });
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The purchase screen hangs on the main scene, so without a scene the gift bag is offered even
    // to a player who holds a pack.
    if (!holdsPack || !scene) {
        offerGiftBag(kMoreChipsBag);
        return;
    }
    // The layer is told what to list before it is shown, so that it opens on the prize wheels'
    // items.
    if (auto* itemPurchaseLayer = scene->getItemPurchaseLayer())
        itemPurchaseLayer->updatePurchaseItems(ItemPurchaseLayer::kPrizeWheels, -1, -1, -1);
    scene->showItemPurchaseLayer();
}

void offerGiftBag(const std::string& key) {
    // The key is captured by value because the action is queued and may run after the caller's
    // string is gone.
    queueMainSceneAction([key](MainScene&) { game::store::offerSpecialBag(key); });
}

}  // namespace game::wheel

using game::wheel::kWheelClosed;
using game::wheel::kWheelLight;
using game::wheel::kWheelSlotCount;

// Each reward adds two names, its background and then its icon, so sixteen rewards give 32
// entries.
std::vector<std::string> WheelListLayer::ringPictures(const std::vector<RewardContent::RewardInfo>& rewards) {
    std::vector<std::string> pictures;
    for (const RewardContent::RewardInfo& reward : rewards) {
        pictures.insert(pictures.end(), {ResourceController::getQualityBackground(reward.color), reward.icon});
    }
    return pictures;
}

std::vector<std::string> WheelListLayer::ringBadges(const std::vector<RewardContent::RewardInfo>& rewards) {
    std::vector<std::string> badges;
    for (const RewardContent::RewardInfo& reward : rewards) badges.push_back(reward.extra);
    return badges;
}

// Must run from the derived class's init and not from a constructor, as it calls the virtual
// currentRewards. Returns false when the layout cannot be loaded, before any observer is set.
bool WheelListLayer::initList(const std::string& layout, const std::string& pictureNotification) {
    // The layout's sheets and the ring's, which the first refresh shows, are read together.
    const std::vector<RewardContent::RewardInfo> rewards = currentRewards();
    game::ui::readImagesAhead(ringPictures(rewards), {layoutPath(layout)}, ringBadges(rewards));
    if (!loadLayout(this, layout)) return false;
    const float top = game::activity::headerY(visibleSize_.height, game::wheel::kWheelHeaderOffset);
    // Lowers the layout by its own height from the header line: with the line at 900 and a layout
    // 700 high, y becomes 200.
    ui_->setPositionY(top - ui_->getContentSize().height);
    if (const auto record = game::wheel::wheelRecord()) listPicture = record->getImage();
    // Observed before the download below is started, so that its notification finds a listener.
    observe(this, pictureNotification, [this](engine::Payload) { showListPicture(); });
    observe(this, game::wheel::kWheelSpinAnswered, [this](engine::Payload payload) {
        const auto* reply = payload.as<ValueMap>();
        if (!reply) return;
        // An earlier spin's late answer while the next spin waits for its own: what it won is told, and the light
        // follows the next spin's answer alone.
        if (isBusy(spinButton.get())) {
            // An answer without "select" drew nothing, so there is no prize to tell.
            if (containsKey(*reply, "select"))
                game::wheel::showWonItem(try_get_int_value(*reply, "item_id"), try_get_int_value(*reply, "item_nums"));
            return;
        }
        onRollReply(*reply);
    });
    observe(this, note::kUiZhuanpanRollFailed, [this](engine::Payload) { onRollFailed(); });
    observe(this, game::wheel::kWheelSpinLapsed, [this](engine::Payload) {
        // Read before onRollFailed, which stops the ring; afterwards the answer would be lost. A
        // spin sent without the light leaves spinLapsed false.
        const bool running = ring.spinning();
        onRollFailed();
        spinLapsed = running;
    });
    observe(this, note::kUiZhuanpanDataChange, [this](engine::Payload) { refreshView2(); });
    if (!listPicture.empty()) {
        // A picture already on disk is set at once; otherwise the download posts
        // pictureNotification and the observer above sets it.
        if (ImageDownloadController::isImageDownloaded(listPicture, false)) {
            showListPicture();
        } else {
            ImageDownloadController::downloadImage(listPicture, pictureNotification, "");
        }
    }
    ring.resetCountdown();
    return true;
}

void WheelListLayer::showListPicture() {
    if (ui_ && !listPicture.empty()) ImageDownloadController::setImage(ui_, "Image_bg1", listPicture);
}

// The timer is taken off before the base class leaves, so no further step of the light runs for a
// list that is off the screen.
void WheelListLayer::onExit() {
    unschedule(&WheelListLayer::tick);
    TouchChainMiddleLayer::onExit();
}

// The picture stays hidden until it is shown again by name; filling in a new chip count does not
// do that.
void WheelListLayer::cleanZhuanpan() {
    fill({Fill::hidden("Image_casino"), Fill::text("Label_s", "")});
    ring.rewind();
}

void WheelListLayer::fillRing(const std::vector<RewardContent::RewardInfo>& rewards,
                              const std::vector<int32_t>& closedFlags) {
    slots.clear();
    // A short reward list leaves no slot widgets and no open slots, so startSpin refuses to turn
    // the ring, and the lookups in light find nothing to show.
    if (rewards.size() < static_cast<size_t>(kWheelSlotCount)) {
        ring.setOpenSlots({});
        return;
    }
    game::ui::readImagesAhead(ringPictures(rewards), {}, ringBadges(rewards));
    std::vector<int32_t> open;
    for (int32_t i = 0; i < kWheelSlotCount; ++i) {
        // Layout names count from one: slot 0 is "Panel_a1" and slot 15 is "Panel_a16".
        engine::Widget* slot = child("Panel_a" + std::to_string(i + 1));
        if (!VERIFY(slot)) continue;
        const RewardContent::RewardInfo& reward = rewards[static_cast<size_t>(i)];
        // Slots past the end of the flags count as open: flags {1, 0} close slot 0 and leave slots
        // 1 to 15 open, and an empty list closes none.
        const bool closed = static_cast<size_t>(i) < closedFlags.size() && closedFlags[static_cast<size_t>(i)] == 1;
        fill(slot, {Fill::shown("Image_dk"), Fill::shown("Image_lv"), Fill::shown("Image_icon"),
                    Fill::shown(kWheelClosed, closed), Fill::shown(kWheelLight, i == 0),
                    Fill::image("Image_lv", ResourceController::getQualityBackground(reward.color)),
                    Fill::image("Image_icon", reward.icon)});
        show_item_num_icon(slot, reward.extra);
        // The tag carries the slot's index, with which touch handling finds the reward again.
        slot->setTag(i);
        slots.push_back(slot);
        if (!closed) open.push_back(i);
    }
    // The ring gets its open slots here, and closed ones are left out of them; code that asks for
    // openSlots must therefore run after this.
    ring.setOpenSlots(open);
}

void WheelListLayer::showDetail(const RewardContent::RewardInfo& reward) {
    fill({Fill::image("Image_icon_1", reward.icon),
          Fill::image("Image_lv", ResourceController::getQualityBackground(reward.color)),
          Fill::text("Label_name", game::ui::getText(reward.name) + " x" + toThousandSeparatorString(reward.count))});
    show_item_num_icon(ui_, "Image_item_font_1", reward.extra);
}

void WheelListLayer::light(int32_t slot, bool trail) {
    // All lights go out first, or the tail of the previous step would stay lit behind the new one.
    for (engine::Widget* each : slots) game::ui::hide(each, kWheelLight);
    const size_t lights = trail ? game::wheel::kWheelLightOpacities.size() : 1;
    for (size_t back = 0; back < lights; ++back) {
        // With a trail, back 0 is the slot itself at 255 and back 1 to 3 are the ones behind it at
        // 190, 120 and 60. The ring decides which slots those are, and a result outside the list
        // is passed over.
        const int32_t at = ring.before(slot, static_cast<int32_t>(back));
        if (at < 0 || static_cast<size_t>(at) >= slots.size()) continue;
        if (engine::Widget* glow = game::ui::getWidget(slots[static_cast<size_t>(at)], kWheelLight)) {
            glow->setVisible(true);
            glow->setOpacity(game::wheel::kWheelLightOpacities[back]);
        }
    }
}

void WheelListLayer::showChips(int64_t chips) {
    const auto record = game::wheel::wheelRecord();
    fill({Fill::image("Image_casino", record ? record->getIcon() : std::string()),
          Fill::text("Label_s", toThousandSeparatorString(static_cast<long>(chips)))});
    // Counts are redrawn many times but the armature is added once; the stored pointer keeps a
    // second one from being stacked on the first.
    if (!chipArmature) {
        if (engine::Widget* place = child("Panel_ani")) {
            const engine::Size size = place->getContentSize();
            chipArmature = game::ui::playArmature(place, game::wheel::kChipArmature, {size.width / 2, size.height / 2},
                                                  0, game::wheel::kChipMovement);
        }
    }
}

// Sends one spin, and returns false without changing the button or the result fields when the
// button is missing or still waiting, or when the ring will not start. With turning false the
// request goes out but no light runs.
bool WheelListLayer::startSpin(engine::Widget* button, bool turning, int32_t mode, int32_t rollTen) {
    if (!button || isBusy(button)) return false;
    if (turning && !ring.start()) return false;
    // The last spin's drawn slot and lapse flag are cleared here, so that a new answer is not
    // taken for that of an older, lapsed spin.
    selectId = -1;
    spinLapsed = false;
    spinButton = button;
    showBusy(button, {.reply = note::kUiRollZhuanpanOk,
                      .okRelay = game::wheel::kWheelSpinAnswered,
                      .error = note::kUiRollZhuanpanError,
                      .errorRelay = note::kUiZhuanpanRollFailed,
                      .timeoutRelay = game::wheel::kWheelSpinLapsed});
    // The button is spent until the spin is over: the light's stop, or the refusal, draws it again.
    button->setBright(false);
    button->setEnabled(false);
    // The light takes a step every tenth of a second, about ten slots a second at one slot a step.
    if (turning) schedule(&WheelListLayer::tick, engine::Timing(0.1F));
    // The request goes last, when the busy mark is already in place to take its reply, error or
    // timeout.
    UserManager::getInstance()->doRollZhuanpan(mode, rollTen);
    return true;
}

// Stores the result and leaves the prize message to tick, which shows it when the light stops. An
// answer without "select" changes nothing.
void WheelListLayer::onRollReply(const ValueMap& reply) {
    if (!containsKey(reply, "select")) return;
    selectId = try_get_int_value(reply, "select");
    itemId = try_get_int_value(reply, "item_id");
    itemNums = try_get_int_value(reply, "item_nums");
    // The exchange clears the flag whatever the ring's state, so one lapse is answered at most
    // once.
    if (std::exchange(spinLapsed, false) && !ring.spinning()) {
        // The answer of a spin whose light had stopped with its wait: what it won is shown all the same.
        game::wheel::showWonItem(itemId, itemNums);
        refreshView2();
        return;
    }
    if (ring.spinning() && !ring.setTarget(selectId)) onRollFailed();
}

// Serves refusals, lapsed waits and slots that cannot be lit. The ring is stopped before the
// refresh because a list may keep its button dimmed while the ring is spinning.
void WheelListLayer::onRollFailed() {
    unschedule(&WheelListLayer::tick);
    ring.stop();
    selectId = -1;
    refreshView2();
}

void WheelListLayer::tick(float) {
    if (!ring.spinning() || !game::wheel::wheelRecord()) return;
    const game::activity::RingStep step = ring.tick();
    // A negative slot means the ring has nowhere to go, so the spin ends as a failure.
    if (step.slot < 0) {
        onRollFailed();
        return;
    }
    onLit(step.slot);
    if (!step.stopped) return;
    unschedule(&WheelListLayer::tick);
    // Only the won slot stays lit, on either wheel: the trail behind the light goes out with the stop.
    light(step.slot, false);
    // The derived list does its own work on the stop first, so the closing refresh already sees
    // its result, such as a slot that has just been closed.
    onStopped(step.slot);
    game::wheel::showWonItem(itemId, itemNums);
    refreshView2();
}
