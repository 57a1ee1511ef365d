#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/SkillTreeLayer.h"
#include "Engine/Core/NotificationCenter.h"

class LordSkillLayer;

/// One skill tree of one hero: the skills joined by lines, a learn window that raises a skill by the points it costs,
/// and the reset of every point spent in the tree. Only the player's own lord learns; other trees are for viewing.
class LordSkillTreeLayer : public SkillTreeLayer {
public:
    static constexpr int32_t kSkillResetItem = 1000050;
    static constexpr int32_t kMonsterResetItem = 1000051;
    static constexpr int32_t kTutorialSkill = 4041;

    static LordSkillTreeLayer* create() { return createScreen<LordSkillTreeLayer>(); }
    ~LordSkillTreeLayer() override;

    bool init();
    void update(float dt) override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onClick(engine::Touch* touch) override;

    /// Shows the tree of `kind` for the hero of user `uid`; `points` are the points left to spend, or -1 to keep the
    /// tree's own count.
    void updateLord(const std::string& uid, int32_t kind, int32_t points, int32_t heroId);

    void onItemUpdated(engine::Payload payload);
    void onResetItemsMissed(engine::Payload payload);
    void onLearnSkillPointUpdated(engine::Payload payload);
    void onSkillDataUpdated(engine::Payload payload);

    LordSkillLayer* getSkillLayer();

    engine::Button* getResetButton() const { return resetButton; }
    /// The reset item of this tree.
    int32_t getResetItemId() const { return treeKind == kSkillTree ? kSkillResetItem : kMonsterResetItem; }

protected:
    /// The hero whose tree this is: the player's lord, the player's other hero, or the lord of another user.
    std::shared_ptr<General> heroRecord() const override;
    int32_t learnedLevel(int32_t skillId) const override;
    void sendLevel(int32_t skillId, int32_t level) override;
    void onTreeItemFilled(int32_t id, engine::Widget* widget) override;
    void logTreeEvent(const char* event) override;

private:
    void startReset();
    /// The item window of this tree's reset item, and the purchase when the player holds none.
    void offerReset();
    void resetWith(int32_t kind, int32_t itemId);

    engine::Button* resetButton = nullptr;
    /// A reset was pressed and its item window is to open once the bag has come.
    bool resetWaiting = false;
    engine::Widget* tutorialSkillWidget = nullptr;
};
