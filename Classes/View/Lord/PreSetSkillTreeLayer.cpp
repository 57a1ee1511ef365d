/*
 * Ties the shared skill tree to one preset, which is kept as a number and looked up anew whenever
 * a level is read. Levels come from that preset's record and are sent with its number, while the
 * hero record is the player's own general.
 */
#include "Classes/View/Lord/PreSetSkillTreeLayer.h"

#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Lord/PreSetSkillLayer.h"
#include "Engine/Widgets/Widget.h"

PreSetSkillTreeLayer::~PreSetSkillTreeLayer() = default;

bool PreSetSkillTreeLayer::init() {
    initTree(static_cast<float>(PreSetSkillLayer::skillPointPanelHeight));
    // A preset has no reset of its own here: the editor resets the whole preset.
    if (engine::Widget* button = bottomPanel ? bottomPanel->findWidget("Button_6") : nullptr) button->setVisible(false);
    return true;
}

void PreSetSkillTreeLayer::updateLord(std::string userId, int32_t treeType, int32_t presetId, int32_t points,
                                      int32_t hero) {
    // Set before buildTree, since learnedLevel finds the preset by this number; a stale one would
    // give another preset's levels.
    preset = presetId;
    buildTree(userId, treeType, points, hero);
}

std::shared_ptr<PreSetData> PreSetSkillTreeLayer::presetRecord() const {
    return LordDataManager::getInstance()->getPreSetData(preset);
}

std::shared_ptr<General> PreSetSkillTreeLayer::heroRecord() const { return GameUser::getInstance()->getGeneral(); }

// A missing preset and a skill not learned yet both count as level 0.
int32_t PreSetSkillTreeLayer::learnedLevel(int32_t skillId) const {
    const auto record = presetRecord();
    const auto skill = record ? record->getSkillData(skillId) : nullptr;
    return skill ? skill->getLevel() : 0;
}

void PreSetSkillTreeLayer::sendLevel(int32_t skillId, int32_t level) {
    UserManager::getInstance()->doLearnPreSetSkillPoint(skillId, preset, level);
}

// Gives null unless the tree's direct parent is the preset page.
PreSetSkillLayer* PreSetSkillTreeLayer::getSkillLayer() { return dynamic_cast<PreSetSkillLayer*>(getParent()); }
