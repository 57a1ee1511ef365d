/*
 * Turns the treasure record into the reward ring, the chest's progress and the countdown, and
 * plays a single roll from request to prize. startSpin schedules a tick of 0.1 seconds that moves
 * the light; onRollSuccess stores the prize and names the slot to the ticker, and the tick that
 * reports the stop shows the win. A refusal, a lapsed wait or a slot outside the ring ends the run
 * through onRollError instead. The won fields carry the prize from the reply to showWin, so they
 * must be filled before the light can stop.
 */
#include "Classes/View/Activity/Treasure/TreasureListLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/View/Activity/Treasure/TreasureLayer.h"
#include "Classes/View/Dialog/Treasure/TreasureBigRewardDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureCard.h"
#include "Classes/View/Dialog/Treasure/TreasureInfoDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureRankDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureTenRewardDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kWheelBackgroundDownloaded[] = "treasure_bg_downloaded";
constexpr char kChestSheet[] = "ui/new/treasure_casino_chest10.png";
constexpr char kChestSheetPlist[] = "ui/new/treasure_casino_chest10.plist";
constexpr char kChestArmature[] = "treasure_casino_chest1";
constexpr char kChestSparkle[] = "ui/new/treasure_chest_p1.plist";
constexpr engine::Vec2 kChestSparklePlace{80, 80};
constexpr char kGainFont[] = "fonts/Arial_Bold_Border.fnt";
/// The gain of a critical roll is twice as large, from the chest's corner.
constexpr float kCriticalGainSize = 100;
constexpr float kGainSize = 50;
constexpr engine::Vec2 kGainPlace{15, 0};

std::string slotLight(int32_t slot) { return "Image_z" + std::to_string(slot + 1); }

std::shared_ptr<TreasureData> treasure() { return ActivityDataManager::getInstance()->getTreasureData(); }

}  // namespace

// The image name is read before onBgDownloaded is called by hand, because that handler does
// nothing while the name is empty.
bool TreasureListLayer::init() {
    observe(this, note::kUiRollTreasureOk, &TreasureListLayer::onRollSuccess);
    observe(this, note::kUiRollTreasureError, &TreasureListLayer::onRollError);
    // A lapsed wait shares the refusal's handler, which ignores the payload, so either notice
    // stops the light in the same way.
    observe(this, TreasureLayer::kRollLapsed, &TreasureListLayer::onRollError);
    observe(this, note::kUiTreasureDataChange, &TreasureListLayer::onDataChange);
    observe(this, kWheelBackgroundDownloaded, &TreasureListLayer::onBgDownloaded);
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!ui_) return false;
    // Its top meets the bottom of the resource bar.
    ui_->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - ui_->getContentSize().height);
    if (const auto record = treasure()) image = record->getImage();
    onBgDownloaded({});
    fill({Fill::key("Label_left", "207802"), Fill::key("Label_right", "207803")});
    ticker.resetCountdown();
    scheduleUpdate();
    // The sparkle is made here but gets its parent only in refreshView; until then the Ref member
    // is what holds it.
    chestSparkle = engine::ParticleSystem::create(kChestSparkle);
    if (chestSparkle) chestSparkle->setCascadeOpacityEnabled(true);
    return true;
}

// Serves both as the first attempt and as the answer to its own download: a picture already stored
// is set at once, otherwise the download posts the notice that leads back here.
void TreasureListLayer::onBgDownloaded(engine::Payload /*payload*/) {
    if (image.empty()) return;
    if (ImageDownloadController::isImageDownloaded(image, false)) {
        ImageDownloadController::setImage(ui_, "Image_bg1", image);
    } else {
        ImageDownloadController::downloadImage(image, kWheelBackgroundDownloaded, "");
    }
}

// May run again on a living layer: the ring is filled anew from the record, while the chest and
// its sparkle are built only once.
void TreasureListLayer::refreshView() {
    light(0);
    const auto record = treasure();
    engine::Widget* holder = child("Panel_at");
    // Without a record the chest stays null and a later refresh can still build it, which is why
    // the other methods test the pointer before they play an animation.
    if (!chest && record && VERIFY(holder)) {
        chest = ArmatureWidget::create(kChestSheet, kChestSheetPlist, kChestArmature, record->getTreasureChest(), 0);
        if (chestSparkle) {
            chestSparkle->setPosition(kChestSparklePlace);
            holder->addChild(chestSparkle);
        }
        chest->setAnchorPoint({0, 0});
        holder->addChild(chest);
    }
    // Comes after the chest is built, since it picks the chest's animation and shows or hides the
    // sparkle.
    updateProgress();
    slots.clear();
    const auto content = record ? record->getRandomRewardContent() : nullptr;
    const std::vector<RewardContent::RewardInfo> entries =
        content ? content->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
    std::vector<int32_t> filled;
    // Ten slots at most; a shorter list leaves the rest of the ring empty, and the light runs over the filled ones.
    for (int32_t i = 0; i < kSlotCount && static_cast<size_t>(i) < entries.size(); ++i) {
        engine::Widget* slot = child("Panel_2" + std::to_string(i));
        // A slot missing from the layout is left out of the filled list too. Without slot 3, for
        // example, the ticker gets 0, 1, 2, 4 and so on.
        if (!VERIFY(slot)) continue;
        fill(slot, {Fill::shown("Image_lv"), Fill::shown("Image_icon"), Fill::shown("Image_kuang")});
        game::treasure::fillItemCard(slot, entries[static_cast<size_t>(i)], "Label_s");
        slot->setTag(i);
        slots.push_back(slot);
        filled.push_back(i);
    }
    // Handed over even when empty, so a ring that lost its prizes does not keep the open slots of
    // an earlier record.
    ticker.setOpenSlots(filled);
}

void TreasureListLayer::updateProgress() {
    const auto record = treasure();
    if (!record) return;
    const int32_t point = record->getPoint();
    const int32_t needed = record->getTreasurePoint();
    // Divided as double, since whole numbers would drop the fraction: 30 points of 120 give 0.25
    // and so 25 percent. A needed count of zero gives an empty bar instead of a division by zero.
    const float percent = needed > 0 ? static_cast<float>(static_cast<double>(point) / needed * 100) : 0;
    fill({Fill::text("Label_jindu", tr("207824", needed, point)), Fill::percent("ProgressBar_jd", percent)});
    // The same comparison decides in touchesEnded whether a tap opens the chest, so the two must
    // change together or the chest would look ready when it is not.
    const bool full = point >= needed;
    if (chest) chest->play(full ? "click" : "close");
    if (chestSparkle) chestSparkle->setVisible(full);
}

// Sets the visibility of all ten lights, so the slot lit before need not be remembered; litSlot
// reads the answer back from the widgets themselves.
void TreasureListLayer::light(int32_t slot) {
    for (int32_t i = 0; i < kSlotCount; ++i) setVisible(slotLight(i), i == slot);
}

int32_t TreasureListLayer::litSlot() const {
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (ui_is_visible(ui_, slotLight(i))) return i;
    }
    return -1;
}

// Stores the kind before the ticker starts, because updatePerSecond moves the light for kind 0
// alone. If the ticker does not start, no tick is scheduled.
void TreasureListLayer::startSpin(int32_t kind) {
    spinKind = kind;
    if (!ticker.start()) return;
    schedule(&TreasureListLayer::updatePerSecond, engine::Timing(kTickSeconds));
}

void TreasureListLayer::updatePerSecond(float /*seconds*/) {
    const auto record = treasure();
    // A tick without a record or prizes is skipped, not ended: the schedule stays, and the light
    // moves on once both are back.
    if (!record || spinKind != 0 || !record->getRandomRewardContent()) return;
    const game::activity::RingStep step = ticker.tick();
    light(step.slot);
    // The ticker has no slot to give. The light call above has already darkened the ring, and the
    // roll ends without showing a prize.
    if (step.slot < 0) {
        stopSpin();
        refreshPanel();
    } else if (step.stopped) {
        // The ticker stops before the panel is refreshed, so updateBtns does not run in the middle
        // of a spin.
        stopSpin();
        showWin();
        updateProgress();
        refreshPanel();
    }
}

// Ends the schedule and the ticker together. onRollError also calls it when no light is running,
// as after a refused ten roll.
void TreasureListLayer::stopSpin() {
    unschedule(&TreasureListLayer::updatePerSecond);
    ticker.stop();
}

// Works from the won fields alone, so it serves both the light that has just stopped and the roll
// that is won at once.
void TreasureListLayer::showWin() {
    engine::Widget* holder = child("Panel_at");
    auto* gain = engine::Label::createWithBitmapFont(kGainFont, "+" + std::to_string(wonPoints));
    if (gain && holder) {
        gain->setFontSize(wonCritical ? kCriticalGainSize : kGainSize);
        gain->setPosition(wonCritical ? engine::Vec2{} : kGainPlace);
        gain->setTextColor(engine::colors::kGreen);
        gain->setAnchorPoint({0, 0});
        // Starts invisible, or the number would flash during the delay before it fades in. The
        // sequence takes 0.1 + 0.5 + 0.5 + 0.5 = 1.6 seconds, and then the label removes itself,
        // so nothing has to keep a pointer to it.
        gain->setOpacity(0);
        gain->runAction(engine::sequence(engine::delay(0.1f), engine::fadeIn(0.5f), engine::moveBy(0.5f, {0, 50}),
                                         engine::fadeOut(0.5f), engine::removeSelf()));
        holder->addChild(gain);
    }
    // Stands outside the check above: the toast still names the prize when the label or its holder
    // is missing.
    UIManager::getInstance()->showInfo(
        ItemController::getItemIcon(wonItem),
        tr("T400016", toThousandSeparatorString(wonCount), tr(ItemController::getItemName(wonItem, false))),
        ItemController::getItemIconNum(wonItem), 0);
}

// Looks the panel up by its screen id at each call instead of keeping a pointer, and does nothing
// when the scene or the panel is not there.
void TreasureListLayer::refreshPanel() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (auto* panel = scene ? dynamic_cast<TreasureLayer*>(scene->find(ScreenId::TreasureLayer)) : nullptr)
        panel->updateBtns();
}

void TreasureListLayer::onRollSuccess(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // A reply without a slot is dropped before any won field changes; a light that is running runs
    // on.
    if (!containsKey(reply, "select")) return;
    const int32_t select = try_get_int_value(reply, "select");
    wonItem = try_get_int_value(reply, "item_id");
    wonCount = try_get_int_value(reply, "item_nums");
    wonPoints = try_get_int_value(reply, "roll_points");
    wonCritical = try_get_bool_value(reply, "critical");
    // Without a mode the reply is a single roll's.
    const int32_t mode = containsKey(reply, "mode") ? try_get_int_value(reply, "mode") : TreasureLayer::kChipRollMode;
    // The grand chest and the ten rolls are told apart by mode before the ticker is asked, so
    // their replies never set the target of a running light.
    if (mode == TreasureBigRewardDialog::kGrandChestMode) {
        updateProgress();
    } else if (mode == TreasureLayer::kTenRollsMode) {
        TreasureTenRewardDialog::showWindow(reply);
        updateProgress();
        refreshPanel();
    } else if (ticker.spinning()) {
        // The running light stops on the drawn slot, whether or not the reply names its mode. A slot that the ring
        // does not have would keep it running for ever: the roll ends as a refusal does.
        if (!ticker.setTarget(select)) onRollError({});
    } else {
        // A wheel without prizes has no light to run, and the light of a roll whose wait lapsed has stopped: the
        // single roll is won at once.
        showWin();
        updateProgress();
        refreshPanel();
    }
}

// Also called directly with an empty payload. The light goes back to the first slot, where
// refreshView puts it too.
void TreasureListLayer::onRollError(engine::Payload /*payload*/) {
    stopSpin();
    light(0);
    refreshPanel();
}

void TreasureListLayer::onDataChange(engine::Payload /*payload*/) { ticker.resetCountdown(); }

void TreasureListLayer::update(float /*seconds*/) {
    // Runs before the record is looked up, so a tapped chest opens its window even if the record
    // has gone. The tap sets 15, each update takes one off, and the fifteenth reaches 0 and opens
    // the window. The test for above zero keeps an idle counter from going negative.
    if (chestCountdown > 0 && --chestCountdown == 0) {
        TreasureBigRewardDialog::showWindow();
        if (chest) chest->play("click");
    }
    const auto record = treasure();
    if (!record) return;
    // The end second itself still counts as rolling time. After it the label counts down to the
    // closing time instead.
    const bool rolling = server_timestamp() <= record->getEndTime();
    setText("Label_top", rolling ? tr("207804", getTimestampDeviationString(record->getEndTime(), true))
                                 : tr("207806", getTimestampDeviationString(record->getCloseTime(), true)));
}

bool TreasureListLayer::touchesBegan(const engine::Touches& /*touches*/, engine::Event* /*event*/) { return false; }

bool TreasureListLayer::touchesEnded(const engine::Touches& touches, engine::Event* /*event*/) {
    if (!takesTouches(touches) || !ui_) return false;
    engine::Touch* touch = touches[0];
    const auto record = treasure();
    // A tap on a chest that is not yet full falls through to the buttons below. On a full one it
    // only starts the animation and the frame count; update opens the window. Another tap before
    // the count runs out sets it back to 15.
    if (ui_child_is_clicked(ui_, "Panel_at", touch) && record && chest &&
        record->getPoint() >= record->getTreasurePoint()) {
        chest->play("open");
        chestCountdown = kChestOpenFrames;
        return true;
    }
    return onClicks(touch, {{"Button_a", "", [] { TreasureInfoDialog::showWindow(TreasureInfoDialog::kPrizeChances); }},
                            {"Button_right", "", [] { TreasureInfoDialog::showWindow(TreasureInfoDialog::kLuckLog); }},
                            {"Button_left", "", [] { TreasureRankDialog::showWindow(); }}});
}

bool TreasureListLayer::onClick(engine::Touch* /*touch*/) { return false; }
