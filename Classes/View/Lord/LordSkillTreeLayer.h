#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/Tree/BaseTreeLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Engine/Core/NotificationCenter.h"

class General;
class LordSkillLayer;
class SkillDesc;

namespace engine {
class Button;
class ColorLayer;
class Sprite;
}  // namespace engine

/// One skill tree of one hero: the skills joined by lines, a learn window that raises a skill by the points it costs,
/// and the reset of every point spent in the tree. Only the player's own lord learns; other trees are for viewing.
class LordSkillTreeLayer : public BaseTreeLayer {
public:
    static constexpr int32_t kSkillTree = 0;
    static constexpr int32_t kMonsterTree = 1;
    static constexpr int32_t kSkillResetItem = 1000050;
    static constexpr int32_t kMonsterResetItem = 1000051;
    static constexpr int32_t kTutorialSkill = 4041;
    static constexpr float kLeftMargin = 30;
    static constexpr float kRowStep = 270;
    static constexpr float kColumnStep = 220;
    static constexpr float kBottomInset = 150;
    static constexpr float kFirstRowDrop = 210;
    /// While the learn window is open, the levels that its button reached go out at most this often.
    static constexpr float kSendInterval = 1.0f;

    // How the learn window was shown.
    static constexpr int32_t kOpenedByTap = 1;
    static constexpr int32_t kLearnPressed = 2;

    static LordSkillTreeLayer* create() { return createScreen<LordSkillTreeLayer>(); }
    ~LordSkillTreeLayer() override;

    bool init();
    void update(float dt) override;
    bool isWindowShowing() override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onClick(engine::Touch* touch) override;

    void initComplexLineNodeFromOneToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    void initComplexLineNodeFromManyToOne(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    void initComplexLineNodeFromManyToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    using BaseTreeLayer::updateTreeItem;
    void updateTreeItem(engine::Widget* widget, const TreeItemInfo& info) override;
    TreeItemStatus getTreeItemStatus(int32_t id) override;
    int32_t getTreeItemStatusOnTechWnd(int32_t id, int32_t level) override;
    engine::Vec2 getTreeItemPosition(int32_t row, int32_t column) override;

    /// Shows the tree of `kind` for the hero of user `uid`; `points` are the points left to spend, or -1 to keep the
    /// tree's own count.
    void updateLord(const std::string& uid, int32_t kind, int32_t points, int32_t heroId);

    void initLearnSkillWindow();
    void showLearnSkillWindow(engine::Widget* widget, int32_t mode);
    void hideLearnSkillWindow();
    void skillupdate(float dt);
    void playParticles();

    void onItemUpdated(engine::Payload payload);
    void onResetItemsMissed(engine::Payload payload);
    void onLearnSkillPointUpdated(engine::Payload payload);
    void onSkillDataUpdated(engine::Payload payload);

    LordSkillLayer* getSkillLayer();

    int32_t getTreeKind() const { return treeKind; }
    int32_t getLeftPoints() const { return _leftPoints; }
    int32_t getLevelByClick() const { return _levelByClick; }
    engine::Widget* getLearnWindow() const { return learnWindow; }
    engine::Button* getLearnButton() const { return learnButton; }
    engine::Button* getResetButton() const { return resetButton; }
    engine::Widget* getBottomPanel() const { return bottomPanel; }
    /// The reset item of this tree.
    int32_t getResetItemId() const { return treeKind == kSkillTree ? kSkillResetItem : kMonsterResetItem; }

private:
    /// The hero whose tree this is: the player's lord, the player's other hero, or the lord of another user.
    std::shared_ptr<General> heroRecord() const;
    int32_t learnedLevel(const General& hero, int32_t skillId) const;
    bool isOwnUser() const;
    bool isLordTree() const;
    void startReset();
    /// The item window of this tree's reset item, and the purchase when the player holds none.
    void offerReset();
    void resetWith(int32_t kind, int32_t itemId);
    /// Fills the learn window's effect rows; gives the lowest row's y.
    float fillEffectRows(const SkillDesc& skill, int32_t level, const std::string& unit);
    void sendLearnedLevel();

    engine::Widget* tipWidget = nullptr;
    engine::Widget* learnWindow = nullptr;
    engine::Button* learnButton = nullptr;
    engine::Widget* windowBackground = nullptr;
    engine::Widget* rowTemplate = nullptr;
    engine::Widget* arrowTemplate = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    bool loaded = false;
    engine::Widget* bottomPanel = nullptr;
    engine::Button* resetButton = nullptr;
    /// A reset was pressed and its item window is to open once the bag has come.
    bool resetWaiting = false;
    std::string uid;
    int32_t treeKind = 0;
    int32_t _leftPoints = 0;
    int32_t learningSkillId = 0;
    int32_t _levelByClick = 0;
    int32_t sentLevel = 0;
    int32_t windowStatus = 0;
    int32_t windowSkillId = 0;
    int32_t heroId = 0;
    std::vector<engine::Widget*> windowRows;
    engine::Widget* tutorialSkillWidget = nullptr;
};
