/*
 * Picks the hero record behind a skill page and feeds its points and ids to the trees, showing
 * them again once a reset is confirmed.
 */
#include "Classes/View/Lord/LordSkillLayer.h"

#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"

LordSkillLayer::~LordSkillLayer() = default;

bool LordSkillLayer::init() {
    if (!SkillPageLayer::init()) return false;
    observe(this, note::kUiResetSkillPointOk, &LordSkillLayer::onResetPointsOK);
    return true;
}

std::shared_ptr<General> LordSkillLayer::heroRecord() const {
    auto hero = GameUser::getInstance()->getGeneral(uid);
    // The user's general may be another hero than the one shown; then the record comes by hero id.
    // A missing general stays null, and treePoints answers with no value.
    if (hero && hero->getHeroId() != heroId) hero = HeroController::getInstance()->getHeroInSkillLayer(heroId);
    return hero;
}

std::optional<int32_t> LordSkillLayer::treePoints(int32_t kind) const {
    const auto hero = heroRecord();
    if (!hero) return std::nullopt;
    return kind == SkillTreeLayer::kMonsterTree ? hero->getMonsterPoint() : hero->getSkillPoint();
}

void LordSkillLayer::showTreeIn(SkillTreeLayer* tree, int32_t kind, int32_t points) {
    // The cast holds because createTree makes only this type.
    static_cast<LordSkillTreeLayer*>(tree)->updateLord(uid, kind, points, heroId);
}

void LordSkillLayer::onResetPointsOK(engine::Payload) { showTreeLayer(false); }
