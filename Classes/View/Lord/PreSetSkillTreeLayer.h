#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/SkillTreeLayer.h"

class PreSetData;
class PreSetSkillLayer;

/// One skill tree of a hero preset: the player spends the preset's points on it, and the preset keeps the levels
/// learned. The player's own hero gates the skills by its level.
class PreSetSkillTreeLayer : public SkillTreeLayer {
public:
    static PreSetSkillTreeLayer* create() { return createScreen<PreSetSkillTreeLayer>(); }
    ~PreSetSkillTreeLayer() override;

    bool init();

    /// Shows tree `treeType` of preset `preset` of user `userId`; `points` are the points left to spend, or -1 to
    /// keep the tree's own count.
    void updateLord(std::string userId, int32_t treeType, int32_t preset, int32_t points, int32_t hero);

    PreSetSkillLayer* getSkillLayer();
    int32_t getPreset() const { return preset; }

protected:
    std::shared_ptr<General> heroRecord() const override;
    int32_t learnedLevel(int32_t skillId) const override;
    void sendLevel(int32_t skillId, int32_t level) override;
    /// A preset's skill at its top level shows its value without a fraction.
    bool topValueIsWhole() const override { return true; }

private:
    std::shared_ptr<PreSetData> presetRecord() const;

    int32_t preset = 0;
};
