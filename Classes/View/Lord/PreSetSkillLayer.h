#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/PreSetSkillTreeLayer.h"
#include "Classes/View/Lord/SkillPageLayer.h"

/// The page on which the skills of one hero preset are spent: the preset's points left, a tab per tree of the hero,
/// and the tree of the chosen tab.
class PreSetSkillLayer : public SkillPageLayer {
public:
    static PreSetSkillLayer* create() { return createScreen<PreSetSkillLayer>(); }
    ~PreSetSkillLayer() override;

    /// Shows the trees of preset `preset` of user `userId`, whose hero is `hero`, once the page's pictures are loaded.
    void updateLord(const std::string& userId, int32_t preset, int32_t hero);

    int32_t getPreset() const { return preset; }
    PreSetSkillTreeLayer* getSkillTreeLayer() const { return static_cast<PreSetSkillTreeLayer*>(skillTreeLayer); }
    PreSetSkillTreeLayer* getMonsterTreeLayer() const { return static_cast<PreSetSkillTreeLayer*>(monsterTreeLayer); }
    PreSetSkillTreeLayer* getCurrentTreeLayer() const {
        return getCurrentTab() == 1 ? getMonsterTreeLayer() : getSkillTreeLayer();
    }

protected:
    SkillTreeLayer* createTree() override { return PreSetSkillTreeLayer::create(); }
    std::optional<int32_t> treePoints(int32_t kind) const override;
    void showTreeIn(SkillTreeLayer* tree, int32_t kind, int32_t points) override;

private:
    int32_t preset = 0;
};
