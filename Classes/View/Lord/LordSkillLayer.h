#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/LordSkillTreeLayer.h"
#include "Classes/View/Lord/SkillPageLayer.h"

class General;

/// A hero's skill points and skill trees, and the reset of a tree.
class LordSkillLayer : public SkillPageLayer {
public:
    static LordSkillLayer* create() { return createScreen<LordSkillLayer>(); }
    ~LordSkillLayer() override;

    bool init();

    /// Shows the trees of `heroId` of user `uid`, once the page's pictures are loaded.
    void updateLord(const std::string& uid, int32_t heroId) { showTreesOf(uid, heroId); }

    void onResetPointsOK(engine::Payload payload);

    LordSkillTreeLayer* getSkillTreeLayer() const { return static_cast<LordSkillTreeLayer*>(skillTreeLayer); }
    LordSkillTreeLayer* getMonsterTreeLayer() const { return static_cast<LordSkillTreeLayer*>(monsterTreeLayer); }
    LordSkillTreeLayer* getCurrentTreeLayer() const {
        return getCurrentTab() == 1 ? getMonsterTreeLayer() : getSkillTreeLayer();
    }

protected:
    SkillTreeLayer* createTree() override { return LordSkillTreeLayer::create(); }
    std::optional<int32_t> treePoints(int32_t kind) const override;
    void showTreeIn(SkillTreeLayer* tree, int32_t kind, int32_t points) override;

private:
    /// The hero whose trees are shown, or null.
    std::shared_ptr<General> heroRecord() const;
};
