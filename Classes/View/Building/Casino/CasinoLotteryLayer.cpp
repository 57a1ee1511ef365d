/*
 * Runs the lottery screen: it draws the board, the header and two animated figures for the row
 * chosen by updateCasino, sends attacks and mode changes, and moves won rewards through the slots.
 * An attack starts the animation and the request together; the reply stores its reward in
 * wonRewards, and a scheduled step waits for the monster's hit to end before it redraws and slides
 * the slots. wonRewards is kept oldest first, while slot 1 shows the newest. The attacking flag,
 * the busy state on overlay and rewardGate together decide whether a new attack or mode tap is
 * accepted. Replies and animation steps come in as notifications that init subscribes to, so most
 * methods begin by looking the row up again.
 */
#include "Classes/View/Building/Casino/CasinoLotteryLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CasinoNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Casino/CasinoChestWindows.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ArmatureAnimation.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kRootLayout[] = "new/Dungeon_new_02_1";
constexpr char kBoardLayout[] = "new/Dungeon_new_03_1";
constexpr char kHeaderLayout[] = "new/qiandao_new02_1";
// From back to front the screen's children are the background at 1, the monster and hero at 501,
// the board and header at 502 and the overlay at 9999. Clones use 500 inside the slots' own
// parent, so that number competes with the slots' siblings and not with the figures.
constexpr int32_t kBoardZOrder = 502;
constexpr int32_t kOverlayZOrder = 9999;
constexpr int32_t kBackgroundZOrder = 1;
constexpr int32_t kFigureZOrder = 501;
constexpr int32_t kCloneZOrder = 500;
// Lower edge of the area where a tap attacks; init stretches it from here up to the resource bar.
constexpr float kAttackAreaBottom = 280;
/// Where a new reward appears before it moves into slot 1: at the monster.
constexpr engine::Vec2 kRewardStart{288, 430};
// A place on overlay, which has the screen's size and its anchor at the bottom left. requestReward
// moves the spinner here after showBusy.
constexpr engine::Vec2 kAttackSpinner{30, 180};
// Matches kGateSeconds, so taps are taken again about when the slots arrive. A longer slide with
// the same gate would let a new attack start while slots still move.
constexpr float kSlideSeconds = 0.5F;
constexpr float kGateSeconds = 0.5F;
constexpr float kMonsterHitDelay = 0.2F;
constexpr int32_t kAttackSound = 35083;
constexpr int32_t kChipPurchase = 8;
// Idle movements pass this as both numbers of play. The attack and hit movements pass 0 as the
// last one, and their Complete event is what the callbacks wait for.
constexpr int32_t kLoopForever = -1;
constexpr char kCloneName[] = "Panel_clone";
constexpr char kModeBag[] = "casino_adv_pup";

/// The header's children that the lottery does not use.
constexpr const char* kHeaderHidden[] = {"Panel_02", "Panel_03", "Panel_21", "Image_7", "Label_18", "Button_21"};

/// Rewards with something to show, from the newest back.
std::vector<std::shared_ptr<RewardContent>> newestFirst(const std::vector<std::shared_ptr<RewardContent>>& rewards,
                                                        size_t skip = 0) {
    // skip counts raw entries from the back, before the ones with nothing to show are dropped. For
    // A, B, C, D and skip 1 the result is C, B, A. The min keeps the start iterator within the
    // vector, so a skip larger than the list gives an empty result.
    std::vector<std::shared_ptr<RewardContent>> shown;
    for (auto reward = rewards.rbegin() + static_cast<std::ptrdiff_t>(std::min(skip, rewards.size()));
         reward != rewards.rend(); ++reward) {
        if (*reward && !(*reward)->getRewardInfos().empty()) shown.push_back(*reward);
    }
    return shown;
}

// The same test that newestFirst applies. showReward relies on it before it calls front(), which
// needs at least one info.
bool shownReward(const std::shared_ptr<RewardContent>& reward) { return reward && !reward->getRewardInfos().empty(); }

/// An armature's name and place as "name|x,y[|sheets]".
struct ArmaturePlace {
    std::string name;
    engine::Vec2 position;
    // Stays 0 when the text has no third field. It is passed on for the hero and not for the
    // monster.
    int32_t sheets = 0;
};

// Missing fields keep their defaults, so a bare name is accepted. "wolf|10,-20|2" gives the name
// wolf, the position (10, -20) and 2 sheets. The position is an offset: initArmature adds a share
// of the screen width to x.
ArmaturePlace armaturePlace(const std::string& text) {
    const std::vector<std::string> fields = getStringVectorFromString(text, "|");
    ArmaturePlace place;
    if (!fields.empty()) place.name = fields[0];
    if (fields.size() > 1) {
        const std::vector<float> xy = getFloatVectorFromString(fields[1], ",");
        if (xy.size() > 1) place.position = {xy[0], xy[1]};
    }
    if (fields.size() > 2) place.sheets = string_to_long(fields[2]);
    return place;
}

// Null when no child has the tag or the child is of another type, so callers test the result
// before they play anything.
ArmatureWidget* figure(const engine::Node* screen, int32_t tag) {
    return dynamic_cast<ArmatureWidget*>(screen->getChildByTag(tag));
}

}  // namespace

CasinoLotteryLayer::~CasinoLotteryLayer() { TutorialUIManager::getInstance()->forceVillageScaleToStart(); }

// Builds what does not depend on a casino row; updateCasino fills it in afterwards. Returning
// false means a layout that the rest of the class needs could not be loaded.
bool CasinoLotteryLayer::init() {
    const engine::Size screen = game::ui::visibleSize();
    const float resourceBar = getUIResourceMenuHeight();
    setContentSize(screen);
    addUIMenu("");
    loadLayout(this, kRootLayout);
    if (!ui_) return false;
    ui_->setContentSize({screen.width, screen.height - resourceBar});
    addWidget(this, board, kBoardLayout, {0, game::casino::kBoardY});
    // The board is required, because later methods fill it without a test. The header is optional
    // and is tested at each use.
    if (!board) return false;
    board->setLocalZOrder(kBoardZOrder);
    addWidget(this, header, kHeaderLayout);
    if (header) {
        header->setLocalZOrder(kBoardZOrder);
        // Centred, and resting on the board's top edge: the board itself starts at kBoardY, so its
        // height is added to that.
        header->setPosition({(screen.width - header->getContentSize().width) / 2,
                             board->getContentSize().height + game::casino::kBoardY});
        for (const char* name : kHeaderHidden) game::ui::fill(header, {Fill::hidden(name)});
    }
    // Records where the layout puts each slot before anything moves. Slides, resets and clones
    // take their targets from here and not from the slots, which may be halfway through a move.
    for (int32_t k = 1; k <= kSlotCount; ++k) {
        engine::Widget* slot = getSlot(k);
        slotPositions[static_cast<size_t>(k - 1)] = slot ? slot->getPosition() : engine::Vec2{};
    }
    // Given in this layer's coordinates, so touchesEnded converts the touch before testing it.
    // With a screen 1000 high and a resource bar of 60, the area runs from 280 to 940.
    attackArea = {0, kAttackAreaBottom, screen.width, screen.height - resourceBar - kAttackAreaBottom};
    // Carries the busy state and its spinner for attacks and confirmed mode switches; isIdle and
    // the switch confirmation ask this node.
    overlay = engine::Node::create();
    overlay->setContentSize(screen);
    overlay->setAnchorPoint({0, 0});
    addChild(overlay, kOverlayZOrder);

    // Some of these signals are also sent from this class: the end of the hit animation, the
    // second step of the advanced chest animation and the request to open a mode. Removing one of
    // those subscriptions breaks a sequence inside this file, not just a link to another screen.
    observe(this, note::kUiCasinoBackgroundResourceUpdate, &CasinoLotteryLayer::onBackgroundResourceUpdate);
    observe(this, note::kUiCasinoAttackResourceUpdate, &CasinoLotteryLayer::onAttackResourceUpdate);
    observe(this, note::kUiCasinoRewardUpdate, &CasinoLotteryLayer::onCasinoRewardUpdate);
    observe(this, note::kUiCasinoModeOpenConfirm, &CasinoLotteryLayer::onUICasinoModeOpenConfirm);
    observe(this, note::kUiCasinoModeSwitchConfirm, &CasinoLotteryLayer::onUICasinoModeSwitchConfirm);
    observe(this, note::kUiCasinoChestRewardUpdate, &CasinoLotteryLayer::onCasinoChestRewardUpdate);
    observe(this, note::kUiCasinoModeChangeUpdate, &CasinoLotteryLayer::onCasinoModeChange);
    observe(this, note::kUiAttackAnimationStop, &CasinoLotteryLayer::onAttackAnimationStop);
    observe(this, note::kUiCasinoAdvanceChestAnimation, &CasinoLotteryLayer::onCasinoAdvanceChestAnimation);
    schedule(&CasinoLotteryLayer::updatePerSecond, 1.0F);
    return true;
}

// Looked up by id at each call instead of being held. The result can be null, and the methods here
// test it before use.
std::shared_ptr<CasinoDesc> CasinoLotteryLayer::row() const { return CasinoDesc::getCasinoDesc(casinoId); }

// Slots count from 1 and their names are padded to two digits: 3 gives Panel_03 and 10 gives
// Panel_10. The range test keeps out Panel_00, which shows the chip. Slot numbers 13 and 14 would
// collide with the mode panels on the same board.
engine::Widget* CasinoLotteryLayer::getSlot(int32_t k) const {
    if (!board || k < 1 || k > kSlotCount) return nullptr;
    return ui_get_child_widget(board, k < 10 ? fmt::format("Panel_0{}", k) : fmt::format("Panel_{}", k));
}

// A number outside the slots gives the monster's place, so a reward that comes from "before slot
// 1" starts there.
engine::Vec2 CasinoLotteryLayer::slotPosition(int32_t k) const {
    return k >= 1 && k <= kSlotCount ? slotPositions[static_cast<size_t>(k - 1)] : kRewardStart;
}

// Covers the stages of an attack: attacking lasts until the monster's hit ends, the busy state
// spans the request, and rewardGate holds while the slots slide.
bool CasinoLotteryLayer::isIdle() const { return !attacking && !rewardGate && !isBusy(overlay); }

// The entry point after init. The id is stored first, since row() reads it; when the row or the
// casino data is not there, nothing is drawn. The two mode switches are read here and kept, and
// the refresh each second uses the stored values.
void CasinoLotteryLayer::updateCasino(int32_t id) {
    casinoId = id;
    const auto lottery = row();
    if (!lottery || !CasinoData::getCasinoData()) return;
    setUIMenu(lottery->getName());
    advanceSwitch = FunctionDesc::isOpen("casino_advance");
    seniorSwitch = FunctionDesc::isOpen("casino_senior");
    // Slots start hidden, and showReward makes one visible once it has a reward to draw.
    for (int32_t k = 1; k <= kSlotCount; ++k) {
        if (engine::Widget* slot = getSlot(k)) slot->setVisible(false);
    }
    if (engine::Widget* chip = ui_get_child_widget(board, "Panel_00")) {
        game::ui::fill(chip, {Fill::image("Image_icon", lottery->getIconChip()), Fill::hidden("Panel_eq")});
    }
    updateAttackCaption();
    initBackgroundArmature();
    initArmature();
    updatePerSecond(0);
    // The monster may already be beaten when the screen opens, in which case its chest appears at
    // once.
    showChestWindow();
}

// True when there is neither a free attack nor enough chips for a paid one. With no free attacks
// and a cost of 100, 90 chips give true and 100 give false. Without a row or data the answer is
// false, which leaves the attack button showing.
bool CasinoLotteryLayer::outOfAttacks() const {
    const auto lottery = row();
    const auto data = CasinoData::getCasinoData();
    if (!lottery || !data) return false;
    return data->getFreeTimes() < 1 && static_cast<double>(data->getChip(lottery)) < lottery->getCost();
}

// Button_13 attacks and Button_12 opens the purchase screen. Exactly one of them is shown, which
// is how the same spot on the board changes its meaning.
void CasinoLotteryLayer::updateAttackCaption() {
    const bool out = outOfAttacks();
    game::ui::fill(board, {Fill::key("Label_14", out ? "B100276" : "B100038"), Fill::shown("Button_13", !out),
                           Fill::shown("Button_12", out)});
}

// Besides the timer, the reply handlers call this directly with 0 to refresh at once. It must
// therefore work from current data and not from the seconds passed in.
void CasinoLotteryLayer::updatePerSecond(float /*seconds*/) {
    const auto lottery = row();
    const auto data = CasinoData::getCasinoData();
    if (!lottery || !data) return;
    const int64_t chips = data->getChip(lottery);
    // The label is rewritten when the number has changed since the last refresh, not on each tick.
    if (chips != cachedChips) {
        game::ui::fill(board, {Fill::text("Label_10", toThousandSeparatorString(static_cast<long long>(chips)))});
        cachedChips = chips;
    }
    fill({Fill::text("Label_4", lottery->getType() == CasinoDesc::kTimedEvent
                                    ? tr("205301", getTimestampDeviationString(lottery->getEndTime(), true))
                                    : game::ui::getText(""))});
    game::ui::fill(board,
                   {Fill::key("Label_15", "205401"), Fill::key("Label_7", "205400"), Fill::key("Label_5", "205403")});

    // What is left of the monster. With timesMax 20 and 5 hits, 15 remain and both the bar and the
    // label give 75%. If the hits exceed the maximum, top follows them and the rest is 0, not
    // negative. The label divides whole numbers, so 2 left of 3 reads 66%. Both divisions are
    // guarded against a maximum of 0.
    const int32_t timesMax = lottery->getTimesMax();
    const int32_t top = std::max(timesMax, lottery->getTimes());
    const int32_t remaining = std::max(top - lottery->getTimes(), 0);
    fill({Fill::shown("ProgressBar_3"),
          Fill::percent("ProgressBar_3", timesMax > 0 ? remaining * 100.0F / static_cast<float>(timesMax) : 0),
          Fill::text("Label_5", fmt::format("{}%", top > 0 ? remaining * 100 / top : 0))});

    // Free attacks are used before chips, as in touchesEnded, so the price is shown once none are
    // left.
    const bool noFreeAttack = data->getFreeTimes() < 1;
    game::ui::fill(board, {noFreeAttack ? Fill::text("Label_6", toThousandSeparatorString(lottery->getCost()))
                                        : Fill::key("Label_6", "205402")});
    if (auto* cost = ui_get_child_text(board, "Label_6")) {
        cost->setTextColor(noFreeAttack ? engine::colors::kWhite : engine::colors::kGreen);
    }
    // The wait for the next free attack matters when the player can't attack otherwise; in other
    // cases the label is emptied, so no old countdown stays behind.
    game::ui::fill(board, {Fill::text("Label_16", outOfAttacks() ? tr("205404", getTimestampDeviationString(
                                                                                    data->getNextFreeTimestamp(), true))
                                                                 : std::string())});
    updateAttackCaption();
    updateModePanels();
}

// ---- The armatures
// ---------------------------------------------------------------------------------------------------

void CasinoLotteryLayer::initBackgroundArmature() {
    // Until the global key holds a name there is nothing to draw. onBackgroundResourceUpdate calls
    // this again, so a background that becomes available later still appears.
    const auto lottery = row();
    const std::string name = GlobalData::getInstance()->stringFromKey("casino_background_name");
    if (!lottery || name.empty()) return;
    initBackgroundArmature(name, lottery->getBackground());
}

void CasinoLotteryLayer::initBackgroundArmature(const std::string& name, const std::string& resource) {
    const auto lottery = row();
    if (!lottery) return;
    // The old background goes first, because this method can run several times for one screen and
    // would otherwise stack them.
    removeChildByTag(kBackgroundTag);
    ArmatureWidget* background = ArmatureWidget::create(name, resource);
    if (!background) return;
    const float middle = game::ui::visibleSize().width / 2;
    background->setAnchorPoint({0.5F, 0});
    background->setPosition({middle, 0});
    // The text is "x;y", with x measured from the middle of the screen and y from the bottom. On a
    // screen 640 wide, "-20;35" puts the background at (300, 35). With fewer than two numbers it
    // stays at the bottom centre.
    const std::vector<float> position = getFloatVectorFromString(lottery->getBackgroundPos(), ";");
    if (position.size() >= 2) background->setPosition({position[0] + middle, position[1]});
    background->setTag(kBackgroundTag);
    background->play("background", kLoopForever, kLoopForever);
    addChild(background, kBackgroundZOrder);
}

// Waits for its global key like the background, and onAttackResourceUpdate tries again. The hero's
// text depends on the general's head; without a matching avatar it is empty, which the overload
// below accepts.
void CasinoLotteryLayer::initArmature() {
    const auto lottery = row();
    if (!lottery || GlobalData::getInstance()->stringFromKey("casino_armature_name").empty()) return;
    const auto general = GameUser::getInstance()->getGeneral();
    const auto avatar = general ? AvatarHallConfig::getAvatarHallConfig(general->getHead()) : nullptr;
    initArmature(lottery->getJsonMonster(), avatar ? avatar->getDungeonAttack() : std::string());
}

// Each figure stands at a share of the width plus its own offset: one half for the monster and
// three tenths for the hero. On a screen 640 wide, an offset of 10 gives x 330 for the monster and
// 202 for the hero. Both are found later by tag, so the old one is removed before the new one is
// added.
void CasinoLotteryLayer::initArmature(const std::string& monster, const std::string& hero) {
    const float width = game::ui::visibleSize().width;
    const ArmaturePlace beast = armaturePlace(monster);
    removeChildByTag(kMonsterTag);
    if (ArmatureWidget* figureOfMonster = ArmatureWidget::create(beast.name, beast.name)) {
        figureOfMonster->setAnchorPoint({0.5F, 0});
        figureOfMonster->setPosition({beast.position.x + width * 0.5F, beast.position.y});
        figureOfMonster->setTag(kMonsterTag);
        addChild(figureOfMonster, kFigureZOrder);
        figureOfMonster->play("idle", kLoopForever, kLoopForever);
    }
    // An empty hero text leaves the hero already on screen, while the monster above is rebuilt on
    // each call.
    if (hero.empty()) return;
    const ArmaturePlace lord = armaturePlace(hero);
    removeChildByTag(kHeroTag);
    if (ArmatureWidget* figureOfHero = ArmatureWidget::create("", "", lord.name, lord.name, lord.sheets)) {
        figureOfHero->setAnchorPoint({0.5F, 0});
        figureOfHero->setPosition({lord.position.x + width * 0.3F, lord.position.y});
        figureOfHero->setTag(kHeroTag);
        addChild(figureOfHero, kFigureZOrder);
        figureOfHero->play("idle", kLoopForever, kLoopForever);
    }
}

void CasinoLotteryLayer::playIdleAnimation() {
    ArmatureWidget* hero = figure(this, kHeroTag);
    const auto lottery = row();
    if (!hero || !lottery) return;
    hero->play(lottery->getModel() == CasinoDesc::kBasic ? "idle1" : "idle2", kLoopForever, kLoopForever);
}

// The attacking flag is set after the tests because it is cleared by the notification at the end
// of the monster's hit. If a figure is missing, no hit would play; the flag then stays false and
// updateCasinoAttack can go on as soon as the reply is in.
void CasinoLotteryLayer::playAttackAnimation() {
    ArmatureWidget* hero = figure(this, kHeroTag);
    ArmatureWidget* monster = figure(this, kMonsterTag);
    if (!row() || !hero || !monster || !hero->getAnimation() || !monster->getAnimation()) return;
    attacking = true;
    hero->play("attack1", kLoopForever, 0);
    AudioController::getInstance()->triggerClientAudioEffect(kAttackSound);
    // The callback removes itself once the swing is over. Left in place, it would answer later
    // Complete events too and restart the idle movement.
    hero->getAnimation()->setMovementEventCallFunc(
        [hero](engine::Armature*, engine::MovementEvent event, const std::string&) {
            if (event != engine::MovementEvent::Complete) return;
            hero->play("idle", kLoopForever, kLoopForever);
            hero->getAnimation()->setMovementEventCallFunc({});
        });
    // The hit starts 0.2 seconds after the swing, so that the monster reacts when the blow lands.
    monster->runAction(
        engine::sequence(engine::delay(kMonsterHitDelay), engine::call([monster] {
                             monster->play("hit", kLoopForever, 0);
                             monster->getAnimation()->setMovementEventCallFunc(
                                 [monster](engine::Armature*, engine::MovementEvent event, const std::string&) {
                                     if (event != engine::MovementEvent::Complete) return;
                                     // Clears attacking through onAttackAnimationStop. The slots
                                     // are not redrawn before this, even when the reply came
                                     // earlier.
                                     notify(note::kUiAttackAnimationStop);
                                     monster->play("idle", kLoopForever, kLoopForever);
                                     monster->getAnimation()->setMovementEventCallFunc({});
                                 });
                         })));
}

// Called once the mode has changed, so the model read here is the new one: change1 leads into the
// advanced mode, change2 into either of the others. The matching idle movement follows.
void CasinoLotteryLayer::playChangeModeAnimation() {
    ArmatureWidget* hero = figure(this, kHeroTag);
    const auto lottery = row();
    if (!hero || !lottery || !hero->getAnimation()) return;
    const bool basic = lottery->getModel() == CasinoDesc::kBasic;
    const std::string change = lottery->getModel() == CasinoDesc::kAdvanced ? "change1" : "change2";
    hero->getAnimation()->playWithNames({change}, kLoopForever, false);
    hero->getAnimation()->setMovementEventCallFunc(
        [hero, change, basic](engine::Armature*, engine::MovementEvent event, const std::string& movement) {
            // The name is compared as well as the event, so that the end of another movement does
            // not cut the change short.
            if (event != engine::MovementEvent::Complete || movement != change) return;
            hero->play(basic ? "idle1" : "idle2", kLoopForever, kLoopForever);
            hero->getAnimation()->setMovementEventCallFunc({});
        });
}

void CasinoLotteryLayer::onBackgroundResourceUpdate(engine::Payload /*payload*/) {
    if (row()) initBackgroundArmature();
}

void CasinoLotteryLayer::onAttackResourceUpdate(engine::Payload /*payload*/) {
    if (row()) initArmature();
}

// ---- The attack
// ------------------------------------------------------------------------------------------------------

bool CasinoLotteryLayer::requestReward(bool free) {
    // A tap during a running attack is still reported as handled, so the caller does not go on to
    // treat it as something else.
    if (!isIdle()) return true;
    // The animation does not wait for the server. Reply and hit may end in either order, and
    // updateCasinoAttack picks up when both are done. The busy state is set before the request
    // goes out, so it is already waiting when the reply is announced.
    playAttackAnimation();
    showBusy(overlay, BusyNotifications{.reply = note::kUiCasinoRewardUpdate});
    if (engine::Node* spinner = overlay->getChildByTag(RequestingSprite::kTag)) spinner->setPosition(kAttackSpinner);
    BuildingManager::getInstance()->doGetCasinoReward(casinoId, free);
    return true;
}

// A reply without a reward adds nothing to the list but still schedules the next step, since the
// monster, the chips and the chest need refreshing either way.
void CasinoLotteryLayer::onCasinoRewardUpdate(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    const ValueMap& reward = reply ? try_get_value_map(*reply, "reward_content") : ValueMap();
    if (!reward.empty()) wonRewards.push_back(RewardContent::getRewardContent(reward));
    schedule(&CasinoLotteryLayer::updateCasinoAttack);
}

void CasinoLotteryLayer::onAttackAnimationStop(engine::Payload /*payload*/) { attacking = false; }

// Scheduled by the reply, it returns without effect until the hit animation has cleared attacking,
// then does its work once and unschedules itself.
void CasinoLotteryLayer::updateCasinoAttack(float /*seconds*/) {
    if (attacking) return;
    playIdleAnimation();
    updatePerSecond(0);
    // Order matters: updateRewards stops the slots and puts them in their places, and
    // updateRewardAnimation then sets them sliding. The other way round, the reset would cancel
    // the slides.
    updateRewards();
    updateRewardAnimation();
    showChestWindow();
    unschedule(&CasinoLotteryLayer::updateCasinoAttack);
    // Closing time starts counting here; updateRewardAnimation has set the gate without starting
    // its timer.
    if (rewardGate) schedule(&CasinoLotteryLayer::updateCasinoReward);
}

// Despite the name, this shuts input out: isIdle is false while rewardGate is set. It does not
// start the countdown. The caller schedules updateCasinoReward, or leaves that to a later step as
// the advanced chest animation does.
void CasinoLotteryLayer::openGate() {
    rewardGate = true;
    rewardTimer = 0;
}

// Adds up the ticks until half a second has passed. Ticks of 0.2 give 0.2, 0.4 and 0.6, so the
// third one lets taps through again. The timer is reset for the next round.
void CasinoLotteryLayer::updateCasinoReward(float seconds) {
    rewardTimer += seconds;
    if (rewardTimer < kGateSeconds) return;
    rewardGate = false;
    rewardTimer = 0;
    unschedule(&CasinoLotteryLayer::updateCasinoReward);
}

// ---- The reward slots
// ------------------------------------------------------------------------------------------------

void CasinoLotteryLayer::updateRewards() {
    // An intermediate chest's rewards push the slots on or fade them out; each slot comes back to its place, seen.
    for (int32_t k = 1; k <= kSlotCount; ++k) {
        engine::Widget* slot = getSlot(k);
        if (!slot) continue;
        // Running moves and fades are stopped before position and opacity are set, since they
        // would overwrite both on their next step.
        slot->stopAllActions();
        slot->setPosition(slotPosition(k));
        slot->setOpacity(255);
        slot->setVisible(false);
    }
    // Clones share one tag and the lookup returns one of them at a time, hence the loop. They have
    // to go before the slots are refilled; otherwise they would lie among the new rewards and
    // hasClones would go on answering true.
    if (engine::Widget* first = getSlot(1); first && first->getParent()) {
        while (engine::Node* clone = first->getParent()->getChildByTag(kCloneTag)) clone->removeFromParent();
    }
    // The list counts from 0 and the slots from 1, so the newest reward lands in slot 1. With
    // three rewards, slot 4 and the ones after it stay hidden.
    const auto shown = newestFirst(wonRewards);
    for (size_t k = 1; k <= shown.size() && k <= kSlotCount; ++k)
        showReward(getSlot(static_cast<int32_t>(k)), shown[k - 1]);
}

// Jumps the slot to the starting point and slides it home in half a second. A null reward keeps
// the picture already drawn, for callers that have filled the slots beforehand.
void CasinoLotteryLayer::slideSlot(int32_t k, const std::shared_ptr<RewardContent>& reward, engine::Vec2 from) {
    engine::Widget* slot = getSlot(k);
    if (!slot) return;
    if (reward) showReward(slot, reward);
    slot->stopAllActions();
    slot->setPosition(from);
    slot->runAction(engine::moveTo(kSlideSeconds, slotPosition(k)));
}

void CasinoLotteryLayer::updateRewardAnimation() {
    const auto lottery = row();
    if (!lottery) return;
    // When the last hit has landed the slots stay still, because the chest window is about to
    // open. The gate is set in both cases.
    if (lottery->getTimes() != lottery->getTimesMax()) {
        const auto shown = newestFirst(wonRewards);
        for (int32_t k = 1; k <= kSlotCount && static_cast<size_t>(k) <= shown.size(); ++k) {
            // Each slot starts from its neighbour's place, so the row seems to move on by one,
            // while the newest reward flies in from the monster.
            slideSlot(k, nullptr, k == 1 ? kRewardStart : slotPosition(k - 1));
        }
    }
    openGate();
}

// Draws the first info of the reward and ignores the others. Slots are reused, so the frame is
// hidden first and shown again for the kinds that need one. A reward with nothing to show leaves
// the slot as it was.
void CasinoLotteryLayer::showReward(engine::Widget* slot, std::shared_ptr<RewardContent> reward) {
    if (!slot || !shownReward(reward)) return;
    const RewardContent::RewardInfo info = reward->getRewardInfos().front();
    game::ui::fill(
        slot, {Fill::hidden("Image_icon_bg"), Fill::hidden("Image_icon_lv"), Fill::image("Image_icon", info.icon)});
    show_item_num_icon(slot, info.extra);
    if (game::casino::isFramedKind(info.type)) {
        game::ui::fill(slot, {Fill::shown("Image_icon_lv"),
                              Fill::image("Image_icon_lv", ResourceController::getQualityBackground(info.color))});
    }
    // The count follows show_item_num_icon, because an item's text depends on whether the box
    // shows a badge of its own.
    game::ui::fill(slot, {Fill::text("Label_nm", "x" + game::casino::rewardCountText(slot, info))});
    slot->setVisible(true);
}

// The tip is a panel of the header that init hides, pressing a slot shows and releasing hides
// again. index picks one info inside the reward; the touch handler passes 0, the one that the slot
// draws.
void CasinoLotteryLayer::showRewardDetail(std::shared_ptr<RewardContent> reward, int32_t index) {
    engine::Widget* tip = header ? ui_get_child_widget(header, "Panel_03") : nullptr;
    if (!tip || !reward) return;
    const auto entries = reward->getRewardInfos();
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
    const RewardContent::RewardInfo& entry = entries[static_cast<size_t>(index)];
    // The description is written further down only if there is one, so the previous reward's text
    // is cleared here.
    game::ui::fill(tip, {Fill::text("Label_25", ""), Fill::text("Label_22", "")});
    game::ui::fillRewardSlot(tip, entry, game::casino::kTipSlot);
    const game::ui::RewardTip text = game::ui::rewardTipOf(entry);
    game::ui::fill(
        tip, {Fill::text("Label_22", text.name), Fill::text("Label_24", "x" + toThousandSeparatorString(entry.count))});
    if (!text.description.empty()) game::ui::fill(tip, {Fill::key("Label_25", text.description)});
    tip->setVisible(true);
}

// ---- The chest
// -------------------------------------------------------------------------------------------------------

void CasinoLotteryLayer::showChestWindow() {
    const auto lottery = row();
    if (!lottery || lottery->getTimes() < lottery->getTimesMax() || !lottery->getCasinoChest()) return;
    if (lottery->getModel() == CasinoDesc::kBasic) {
        CasinoBasicChestWindow* window = CasinoBasicChestWindow::create();
        if (!window) return;
        window->updateChest(lottery);
        WindowController::getInstance()->showWindowInMiddle(window);
        return;
    }
    CasinoAdvanceChestWindow* window = CasinoAdvanceChestWindow::create();
    if (!window) return;
    window->setMaskOpacity(game::casino::kAdvanceChestMaskOpacity);
    window->updateChest(lottery);
    WindowController::getInstance()->showWindowInMiddle(window);
    // Placed after showWindowInMiddle, which does its own positioning. The window then starts at
    // the board's height, not in the centre.
    window->setAnchorPoint({0, 0});
    window->setPosition({0, game::casino::kBoardY});
}

// Handles the reply to an opened chest. Accepted boxes are appended in the order of the reply, so
// the last one counts as the newest and takes slot 1.
void CasinoLotteryLayer::onCasinoChestRewardUpdate(engine::Payload payload) {
    // Counts the rewards added by this reply alone. onCasinoAdvanceChestAnimation reads it half a
    // second later to tell them from older ones, so it is reset at the start and not after the
    // animation.
    chestRewardCount = 0;
    if (const ValueMap* reply = payload.as<ValueMap>()) {
        for (const Value& entry : try_get_value_vector(*reply, "casino_chest_reward")) {
            if (!entry.isMap()) continue;
            const ValueMap& box = entry.asValueMap();
            // Entries of another type, and those without content, are passed over and do not count
            // towards the animation.
            if (box.empty() || try_get_int_value(box, "type") != 1) continue;
            const auto content = makeRecord<CasinoChestContent>(box);
            if (!content->getRewardContent()) continue;
            wonRewards.push_back(content->getRewardContent());
            ++chestRewardCount;
        }
    }
    playIdleAnimation();
    updatePerSecond(0);
    showChestWindow();
    const auto lottery = row();
    // With no reward gained there is nothing to slide, and the gate is left alone.
    if (chestRewardCount < 1 || !lottery) return;
    if (lottery->getModel() == CasinoDesc::kBasic) {
        updateBasicChestRewardAnimation();
    } else {
        updateAdvanceChestRewardAnimation();
    }
}

// Unlike after an attack, the slots have not been refilled yet, so each slide also brings its
// reward. For A, B, C the newest, C, flies from the monster into slot 1, B moves from place 1 to
// 2, and A from place 2 to 3.
void CasinoLotteryLayer::updateBasicChestRewardAnimation() {
    if (wonRewards.empty() || !shownReward(wonRewards.back())) return;
    slideSlot(1, wonRewards.back(), kRewardStart);
    if (wonRewards.size() >= 2) {
        const auto older = newestFirst(wonRewards, 1);
        for (int32_t k = 2; k <= kSlotCount && static_cast<size_t>(k - 1) <= older.size(); ++k) {
            slideSlot(k, older[static_cast<size_t>(k - 2)], slotPosition(k - 1));
        }
    }
    openGate();
    schedule(&CasinoLotteryLayer::updateCasinoReward);
}

// Copies slot 1 to carry a new reward while the real slots still show the older ones. The name
// lets touchesBegan find it and the tag lets updateRewards remove it. Null means that there was no
// slot to copy or the copy failed.
engine::Widget* CasinoLotteryLayer::addClone(const std::shared_ptr<RewardContent>& reward, engine::Vec2 from,
                                             int32_t to) {
    engine::Widget* first = getSlot(1);
    if (!first || !first->getParent()) return nullptr;
    engine::Widget* clone = widget_clone(first);
    if (!clone) return nullptr;
    clone->setName(kCloneName);
    clone->setTag(kCloneTag);
    first->getParent()->addChild(clone, kCloneZOrder);
    showReward(clone, reward);
    // The copy takes over slot 1's state, which can be hidden if nothing was won before.
    clone->setVisible(true);
    clone->setPosition(from);
    clone->runAction(engine::moveTo(kSlideSeconds, slotPosition(to)));
    return clone;
}

// Clones stay on the board after their slide, until updateRewards runs at the next attack or mode
// change.
bool CasinoLotteryLayer::hasClones() const {
    const engine::Widget* first = getSlot(1);
    return first && first->getParent() && first->getParent()->getChildByTag(kCloneTag);
}

// First of two steps. The newest reward flies to slot 1, and when it arrives the notification
// starts onCasinoAdvanceChestAnimation, which spreads the others. The gate's timer is left to that
// second step, so taps stay blocked between the two.
void CasinoLotteryLayer::updateAdvanceChestRewardAnimation() {
    if (!wonRewards.empty() && shownReward(wonRewards.back())) {
        if (engine::Widget* clone = addClone(wonRewards.back(), kRewardStart, 1)) {
            // Runs beside the clone's own move and waits just as long, so the signal goes out on
            // arrival.
            clone->runAction(engine::sequence(engine::delay(kSlideSeconds),
                                              engine::call([] { notify(note::kUiCasinoAdvanceChestAnimation); })));
        }
    }
    openGate();
}

void CasinoLotteryLayer::onCasinoAdvanceChestAnimation(engine::Payload /*payload*/) {
    // With a single reward there is nothing to spread or push aside, so the gate is released at
    // once.
    if (wonRewards.size() < 2) {
        rewardGate = false;
        rewardTimer = 0;
        unschedule(&CasinoLotteryLayer::updateCasinoReward);
        return;
    }
    // Starts at 1 for the clone already lying on slot 1, and skip 1 leaves that reward out. If the
    // chest gave three, the loop sends one clone to place 2 and one to place 3, both from place 1,
    // and stops.
    int32_t clones = 1;
    for (const auto& reward : newestFirst(wonRewards, 1)) {
        if (clones >= chestRewardCount || clones >= kSlotCount) break;
        addClone(reward, slotPosition(1), clones + 1);
        ++clones;
    }
    // When the new rewards fill all the slots, the older ones have nowhere to go and fade out.
    // updateRewards gives them back their opacity later.
    if (chestRewardCount > kSlotCount - 1) {
        for (int32_t k = 1; k <= kSlotCount; ++k) {
            if (engine::Widget* slot = getSlot(k)) slot->runAction(engine::fadeOut(kSlideSeconds));
        }
    } else {
        // Older rewards move on by as many places as the chest gave. After three new ones, slot 1
        // goes to place 4 and slot kSlotCount - 3 to the last place; the final three slots are not
        // moved, as their target would lie past the end.
        for (int32_t k = 1; k <= kSlotCount - chestRewardCount; ++k) {
            engine::Widget* slot = getSlot(k);
            if (!slot) continue;
            slot->setPosition(slotPosition(k));
            slot->runAction(engine::moveTo(kSlideSeconds, slotPosition(chestRewardCount + k)));
        }
    }
    // Sets the timer back to 0, so the half second is measured from this second slide.
    openGate();
    schedule(&CasinoLotteryLayer::updateCasinoReward);
}

// ---- The modes
// -------------------------------------------------------------------------------------------------------

void CasinoLotteryLayer::updateModePanels() {
    const auto lottery = row();
    if (!lottery) return;
    // Both panels are hidden first, and the current mode shows the one it needs. As this runs each
    // second, a mode opened meanwhile appears without reloading the screen.
    game::ui::fill(board, {Fill::hidden("Panel_13"), Fill::hidden("Panel_14")});
    const bool intermediateOpen = UserDataManager::getInstance()->isLotteryIntermediateOpen();
    // Button_2 asks to open the mode and Button_2_b switches to it, so one replaces the other
    // depending on whether the player has opened it.
    const auto intermediatePanel = [&](const char* caption) {
        game::ui::fill(board, {Fill::shown("Panel_13"), Fill::shown("Button_2", !intermediateOpen),
                               Fill::shown("Button_2_b", intermediateOpen), Fill::key("Label_11", caption)});
    };
    switch (lottery->getModel()) {
        case CasinoDesc::kBasic:
            if (advanceSwitch) intermediatePanel("B100274");
            break;
        case CasinoDesc::kAdvanced:
            // With the senior mode switched off there is one other mode to go to, so the
            // single-button panel is enough. Otherwise the second panel offers the way back and
            // the way up side by side.
            if (!seniorSwitch) {
                intermediatePanel("B100278");
                break;
            }
            {
                const bool seniorOpen = UserDataManager::getInstance()->isLotteryAdvancedOpen();
                game::ui::fill(board, {Fill::shown("Panel_14"), Fill::hidden("Button_03"), Fill::shown("Button_03_b"),
                                       Fill::shown("Button_04", !seniorOpen), Fill::shown("Button_04_b", seniorOpen),
                                       Fill::key("Label_12", "B100278"), Fill::key("Label_13", "B100275")});
            }
            break;
        case CasinoDesc::kSenior:
            game::ui::fill(board, {Fill::shown("Panel_13"), Fill::hidden("Button_2"), Fill::shown("Button_2_b"),
                                   Fill::key("Label_11", "B100278")});
            break;
        default: break;
    }
}

// Asks first while the monster is hurt but not beaten. With a maximum of 20, 5 hits bring up the
// question, while 0 or 20 send the change straight away.
void CasinoLotteryLayer::switchMode(int32_t mode) {
    const auto lottery = row();
    if (!lottery) return;
    if (lottery->getTimes() > 0 && lottery->getTimes() < lottery->getTimesMax()) {
        // Kept for onUICasinoModeSwitchConfirm, because the confirm notification is given no mode
        // of its own.
        pendingMode = mode;
        WindowController::getInstance()->showConfirmWindow(
            "A10000", "A60002", ConfirmEvents{.onOk = note::kUiCasinoModeSwitchConfirm, .onCancel = "", .onClose = ""});
        return;
    }
    BuildingManager::getInstance()->doChangeCasinoMode(lottery->getId(), mode);
}

void CasinoLotteryLayer::onUICasinoModeSwitchConfirm(engine::Payload /*payload*/) {
    const auto lottery = row();
    // A second confirmation while a request is under way is dropped, so the change is not sent
    // twice.
    if (!lottery || isBusy(overlay)) return;
    showBusy(overlay, BusyNotifications{.reply = note::kUiCasinoModeChangeUpdate,
                                        .timeoutRelay = note::kUiCasinoModeChangeExpire});
    BuildingManager::getInstance()->doChangeCasinoMode(lottery->getId(), pendingMode);
}

void CasinoLotteryLayer::onUICasinoModeOpenConfirm(engine::Payload /*payload*/) {
    const auto lottery = row();
    if (!lottery) return;
    // The bag is asked for when it is not yet in the store; the mode window opens either way,
    // without waiting for it.
    if (!game::store::specialBag(kModeBag)) UserManager::getInstance()->doGetSpecialGiftbag({kModeBag});
    ItemController::getInstance()->openCasinoMode(lottery);
}

// The slots are drawn again from wonRewards, which also clears clones left by a chest. The monster
// of the new mode may already be beaten, hence the look at the chest.
void CasinoLotteryLayer::onCasinoModeChange(engine::Payload /*payload*/) {
    playChangeModeAnimation();
    updatePerSecond(0);
    updateRewards();
    showChestWindow();
}

bool CasinoLotteryLayer::onModeButtons(engine::Touch* touch) {
    const auto lottery = row();
    if (!lottery) return false;
    // Read once before any button acts. The comparisons in the switch button use this copy, so a
    // change of mode made by one of them can't make the next one fire as well.
    const int32_t mode = lottery->getModel();
    // A button hit while an attack or its animation runs takes the tap and does nothing, and tells analytics nothing.
    const auto act = [this](std::string_view action, const std::function<void()>& run) {
        if (!isIdle()) return;
        if (!action.empty()) logClick(action);
        run();
    };
    // The handlers hold local variables by reference, so they are valid only until this method
    // returns and must not be stored for later.
    return onClicks(
        board, touch,
        {{"Button_2", "", [&] { act("", [] { notify(note::kUiCasinoModeOpenConfirm); }); }},
         {"Button_2_b", "",
          [&] {
              act("changeModeBtn_click", [this, mode] {
                  if (mode == CasinoDesc::kBasic) switchMode(CasinoDesc::kAdvanced);
                  // Back to the basic hall asks first while the monster is hurt, as every switch does.
                  if (mode == CasinoDesc::kAdvanced) switchMode(CasinoDesc::kBasic);
                  if (mode == CasinoDesc::kSenior) switchMode(CasinoDesc::kBasic);
              });
          }},
         {"Button_03_b", "", [&] { act("changeModeBtn_click", [this] { switchMode(CasinoDesc::kBasic); }); }},
         {"Button_04", "", [&] { act("changeModeBtn_click", [] { notify(note::kUiCasinoModeOpenConfirm); }); }},
         {"Button_04_b", "", [&] { act("", [this] { switchMode(CasinoDesc::kSenior); }); }}});
}

// ---- Touches
// ---------------------------------------------------------------------------------------------------------

void CasinoLotteryLayer::openItemPurchase() {
    logClick("getGoldBtn_click");
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (auto* purchase = scene->getItemPurchaseLayer()) purchase->updatePurchaseItems(kChipPurchase, -1, -1, -1);
    scene->showItemPurchaseLayer();
}

// Shows the tip on press and returns false on each path, so the press is not claimed here;
// touchesEnded hides the tip.
bool CasinoLotteryLayer::touchesBegan(const engine::Touches& touches, engine::Event* /*event*/) {
    if (!takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    const bool clones = hasClones();
    const auto count = static_cast<int32_t>(wonRewards.size());
    for (int32_t k = 1; k <= kSlotCount; ++k) {
        engine::Widget* slot = getSlot(k);
        if (!slot || !ui_is_clicked(slot, touch)) continue;
        const int32_t index = clones ? count - k - 1 : count - k;
        // Without clones slot k stands for the k-th newest reward. With five rewards, slot 1 reads
        // index 4 and slot 5 index 0, while slot 6 gives -1 and is stopped by the range test.
        if (index >= 0 && index < count) showRewardDetail(wonRewards[static_cast<size_t>(index)], 0);
        return false;
    }
    if (clones && count > 0 && ui_child_is_clicked(board, kCloneName, touch)) showRewardDetail(wonRewards.back(), 0);
    return false;
}

bool CasinoLotteryLayer::touchesEnded(const engine::Touches& touches, engine::Event* /*event*/) {
    if (!takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    // Hidden before anything else is decided, so the tip goes away wherever the finger is lifted.
    if (header && ui_is_visible(header, "Panel_03")) game::ui::fill(header, {Fill::hidden("Panel_03")});
    if (ui_child_is_clicked(board, "Button_12", touch)) {
        openItemPurchase();
        return true;
    }
    // Buttons are tried before the attack area, which starts at 280 and may reach over the board.
    // Otherwise a tap on a mode button could be spent as an attack.
    if (onModeButtons(touch)) return true;
    const auto lottery = row();
    const auto data = CasinoData::getCasinoData();
    if (!lottery || !data) return false;
    const bool onAttack =
        attackArea.contains(convertToNodeSpace(touch->getLocation())) || ui_child_is_clicked(board, "Button_13", touch);
    // A free attack is used up before chips are touched. If the tap is on the attack area but
    // neither kind is affordable, both branches fail, and the last one does not apply to it
    // either, so the method returns false.
    if (onAttack && data->getFreeTimes() >= 1) {
        logClick("freeAttack_click");
        return requestReward(true);
    }
    if (onAttack && static_cast<double>(data->getChip(lottery)) >= lottery->getCost()) {
        logClick("useChipAttack_click");
        return requestReward(false);
    }
    if (!onAttack && !ui_is_clicked(ui_, touch) && !ui_is_clicked(board, touch)) {
        openItemPurchase();
        return true;
    }
    return false;
}

// Taps are dealt with in touchesBegan and touchesEnded, so nothing is left to do here.
bool CasinoLotteryLayer::onClick(engine::Touch* /*touch*/) { return false; }
