/*
 * Ties the shared skill page to one preset: updateLord stores its number, from which treePoints
 * reads the points left and showTreeIn fills a tree.
 */
#include "Classes/View/Lord/PreSetSkillLayer.h"

#include "Classes/Data/Lord/LordDataManager.h"

PreSetSkillLayer::~PreSetSkillLayer() = default;

void PreSetSkillLayer::updateLord(const std::string& userId, int32_t presetId, int32_t hero) {
    // Stored before showTreesOf, because both overrides below depend on it.
    preset = presetId;
    showTreesOf(userId, hero);
}

std::optional<int32_t> PreSetSkillLayer::treePoints(int32_t kind) const {
    const auto record = LordDataManager::getInstance()->getPreSetData(preset);
    if (!record) return std::nullopt;
    return kind == SkillTreeLayer::kMonsterTree ? record->getMonsterPoint() : record->getSkillPoint();
}

void PreSetSkillLayer::showTreeIn(SkillTreeLayer* tree, int32_t kind, int32_t points) {
    // The cast holds because createTree makes nothing but PreSetSkillTreeLayer.
    static_cast<PreSetSkillTreeLayer*>(tree)->updateLord(uid, kind, preset, points, heroId);
}
