/*
 * Ties a skill tree to a hero's data and runs the reset of that tree. A reset takes several steps:
 * the tap asks for the bag and sets resetWaiting, the arriving items open the item window, and its
 * confirmation sends the reset with or without a held item. The update method decides by the
 * button's brightness whether a tap may start this, so onClick tests that brightness instead of
 * repeating the conditions.
 */
#include "Classes/View/Lord/LordSkillTreeLayer.h"
#include "Classes/View/Guide/GuideButtons.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Lord/LordSkillLayer.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kTutorialArea[] = "button_hero_skill";
constexpr char kTreeClassName[] = "18LordSkillTreeLayer";

}  // namespace

LordSkillTreeLayer::~LordSkillTreeLayer() = default;

bool LordSkillTreeLayer::init() {
    initTree(static_cast<float>(SkillPageLayer::skillPointPanelHeight));
    if (bottomPanel) {
        resetButton = bottomPanel->findWidget<engine::Button>("Button_6");
        if (VERIFY(resetButton)) resetButton->setTitleText(game::ui::getText("B100053"));
    }
    observe(this, note::kUiLearnSkillPointOk, &LordSkillTreeLayer::onLearnSkillPointUpdated);
    observe(this, note::kSkillResetItemsArrived, &LordSkillTreeLayer::onItemUpdated);
    // A pushed bag serves as well as the requested one. Both notices end in onItemUpdated, where
    // resetWaiting lets one of them open the window.
    observe(this, note::kUiPushItemList, &LordSkillTreeLayer::onItemUpdated);
    observe(this, note::kSkillResetItemsMissed, &LordSkillTreeLayer::onResetItemsMissed);
    scheduleUpdate();
    return true;
}

std::shared_ptr<General> LordSkillTreeLayer::heroRecord() const {
    // Another lord's tree opens by his own hero's level, from the hero data that the page asked for.
    if (!isOwnUser()) return GameUser::getInstance()->getGeneral(uid);
    auto hero = GameUser::getInstance()->getGeneral();
    if (hero && hero->getHeroId() != heroId) hero = HeroController::getInstance()->getHeroInSkillLayer(heroId);
    return hero;
}

int32_t LordSkillTreeLayer::learnedLevel(int32_t skillId) const {
    const auto hero = heroRecord();
    // Another user's skill is looked up by uid, the player's own in the hero's record. A missing
    // hero or skill counts as level 0.
    const auto skill = !isOwnUser() ? getSkillData(uid, skillId) : hero ? hero->getSkillData(skillId) : nullptr;
    return skill ? skill->getLevel() : 0;
}

void LordSkillTreeLayer::updateLord(const std::string& userId, int32_t kind, int32_t points, int32_t hero) {
    buildTree(userId, kind, points, hero);
}

void LordSkillTreeLayer::onTreeItemFilled(int32_t id, engine::Widget* widget) {
    if (id == kTutorialSkill) tutorialSkillWidget = widget;
}

void LordSkillTreeLayer::logTreeEvent(const char* event) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", kTreeClassName}, {"2", event}});
}

bool LordSkillTreeLayer::onClick(engine::Touch* touch) {
    if (SkillTreeLayer::onClick(touch)) return true;
    // The tap is consumed even while the button is dim or a reset waits, so it goes no further.
    if (resetButton && ui_is_clicked(resetButton, touch)) {
        // Only the player's own lord resets, and only a tree with something learned.
        if (!resetWaiting && resetButton->isBright()) startReset();
        return true;
    }
    return false;
}

void LordSkillTreeLayer::sendLevel(int32_t skillId, int32_t level) {
    UserManager::getInstance()->doLearnSkillPoint(skillId, level);
}

void LordSkillTreeLayer::startReset() {
    resetWaiting = true;
    logTreeEvent("resetSkillBtn_click");
    // An error and a timeout share one relay, which clears resetWaiting; otherwise the button
    // would ignore later taps.
    showBusy(resetButton, {.reply = note::kUiItemListUpdated,
                           .okRelay = note::kSkillResetItemsArrived,
                           .errorRelay = note::kSkillResetItemsMissed,
                           .timeoutRelay = note::kSkillResetItemsMissed});
    UserManager::getInstance()->doGetItemList(-1);
}

void LordSkillTreeLayer::onResetItemsMissed(engine::Payload) { resetWaiting = false; }

void LordSkillTreeLayer::onItemUpdated(engine::Payload) {
    if (!isVisible() || !resetWaiting) return;
    resetWaiting = false;
    // A pushed bag can come before the requested reply, so the button's wait is ended here too.
    RequestingSprite::removeRequestingSprite(resetButton);
    offerReset();
}

void LordSkillTreeLayer::offerReset() {
    if (!ItemConfig::getItemConfig(kSkillResetItem)) return;
    // The kind and item are copied for the callback, so a confirmation resets the tree for which
    // the window was opened, even if treeKind has changed since.
    const int32_t kind = treeKind;
    const int32_t itemId = getResetItemId();
    ItemController::getInstance()->showBuyItemConfigWnd(
        itemId, [this, kind, itemId] { resetWith(kind, itemId); }, 1, "");
}

void LordSkillTreeLayer::resetWith(int32_t kind, int32_t itemId) {
    const auto held = GameUser::getInstance()->getItem(itemId);
    // The bag is read at confirmation, not when the window opens: a count of 1 sends useItem as
    // true, while a count of 0 or no record sends false.
    const bool useItem = held && held->getCount() >= 1;
    game::ui::useOrBuyItem(itemId, [kind, useItem] { UserManager::getInstance()->doResetSkillPoint(kind, useItem); });
}

void LordSkillTreeLayer::update(float) {
    if (!resetButton) return;
    const auto lord = GameUser::getInstance()->getGeneral();
    // The button dims for a missing lord, a tree with nothing learned, another user's page, a hero
    // that fails isPlayersHero, or a running request.
    resetButton->setBright(lord && !lord->isSkillNull(treeKind) && isOwnUser() && isPlayersHero() &&
                           !isBusy(resetButton));
}

engine::Widget* LordSkillTreeLayer::getUIButton(int32_t* index) {
    const std::vector<std::string> area = uiLimitedGuideArea();
    // The size is tested first because the button's name is the second entry, the same position
    // that is reported through index.
    if (area.size() < 2 || area[1] != kTutorialArea) return nullptr;
    if (index) *index = 1;
    return tutorialSkillWidget;
}

void LordSkillTreeLayer::onLearnSkillPointUpdated(engine::Payload) {}

void LordSkillTreeLayer::onSkillDataUpdated(engine::Payload) {}

// Gives null when the parent is of another type.
LordSkillLayer* LordSkillTreeLayer::getSkillLayer() { return dynamic_cast<LordSkillLayer*>(getParent()); }
