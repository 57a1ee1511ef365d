#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/Tree/BaseTreeLayer.h"

class General;
class SkillDesc;

namespace engine {
class Button;
class ColorLayer;
}  // namespace engine

/// One skill tree of a hero, drawn from the hero's skill table: the skills joined by lines and the learn window, in
/// which each press of the learn button raises the chosen skill by a level. The levels reached go out at most once a
/// second and when the window closes. Subclasses say whose levels the tree shows and where a learned level goes.
class SkillTreeLayer : public BaseTreeLayer {
public:
    static constexpr int32_t kSkillTree = 0;
    static constexpr int32_t kMonsterTree = 1;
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

    ~SkillTreeLayer() override;

    bool isWindowShowing() override;
    /// The back key closes the window over the tree alone, as its cross does.
    bool closeOnBackKey() override;
    bool onClick(engine::Touch* touch) override;

    void initComplexLineNodeFromOneToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    void initComplexLineNodeFromManyToOne(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    void initComplexLineNodeFromManyToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    using BaseTreeLayer::updateTreeItem;
    void updateTreeItem(engine::Widget* widget, const TreeItemInfo& info) override;
    TreeItemStatus getTreeItemStatus(int32_t id) override;
    int32_t getTreeItemStatusOnTechWnd(int32_t id, int32_t level) override;
    engine::Vec2 getTreeItemPosition(int32_t row, int32_t column) override;

    void initLearnSkillWindow();
    void showLearnSkillWindow(engine::Widget* widget, int32_t mode);
    void hideLearnSkillWindow();
    void skillupdate(float dt);
    void playParticles();

    int32_t getTreeKind() const { return treeKind; }
    int32_t getLeftPoints() const { return _leftPoints; }
    int32_t getLevelByClick() const { return _levelByClick; }
    int32_t getSelectedSkillId() const { return learningSkillId; }
    engine::Widget* getLearnWindow() const { return learnWindow; }
    engine::Button* getLearnButton() const { return learnButton; }
    engine::Widget* getBottomPanel() const { return bottomPanel; }

protected:
    /// The geometry under a header of `panelHeight`, the grid's origin and the bottom bar.
    bool initTree(float panelHeight);
    /// Builds the tree of `kind` of hero `hero` on its first call; later calls refresh the nodes and lines. `points`
    /// are the points left to spend, or -1 to keep the tree's own count.
    void buildTree(const std::string& userId, int32_t kind, int32_t points, int32_t hero);
    /// The hero whose levels gate the skills, or null.
    virtual std::shared_ptr<General> heroRecord() const = 0;
    /// The level that the tree holds of a skill; 0 when it is not learned.
    virtual int32_t learnedLevel(int32_t skillId) const = 0;
    /// Tells the server the level that the learn window reached.
    virtual void sendLevel(int32_t skillId, int32_t level) = 0;
    /// The node of a skill was filled.
    virtual void onTreeItemFilled(int32_t, engine::Widget*) {}
    /// An event of the learn window for the analytics; none by default.
    virtual void logTreeEvent(const char*) {}
    /// Whether a skill at its top level shows its value as a whole number; otherwise as the table writes it.
    virtual bool topValueIsWhole() const { return false; }
    bool isOwnUser() const;
    /// The tree is of the player's own hero, so its learn button is offered.
    bool isPlayersHero() const;

    engine::Widget* bottomPanel = nullptr;
    std::string uid;
    int32_t treeKind = 0;
    int32_t heroId = 0;
    int32_t _leftPoints = 0;

private:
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
    int32_t learningSkillId = 0;
    int32_t _levelByClick = 0;
    int32_t sentLevel = 0;
    int32_t windowStatus = 0;
    int32_t windowSkillId = 0;
    std::vector<engine::Widget*> windowRows;
};
