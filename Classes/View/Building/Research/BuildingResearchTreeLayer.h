#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/Tree/BaseTreeLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Engine/Core/NotificationCenter.h"

class BuildingResearchLayer;
class ScienceDesc;

namespace engine {
class ColorLayer;
class Touch;
class Widget;
}  // namespace engine

/// The research tree of one category: the running researches at the top (or a hint), the category's technologies on a
/// grid joined by lines, and the technology window that a tap on one opens, from which its detail or its research
/// starts.
class BuildingResearchTreeLayer : public BaseTreeLayer {
public:
    static constexpr float kBottomBorder = 150;
    static constexpr float kLeftMargin = 30;
    static constexpr float kColumnStep = 110;
    static constexpr float kRowStep = 270;
    /// Between the lowest running research (or the hint) and the first row.
    static constexpr float kTreeDrop = 210;
    /// Room that a row leaves above itself for the three-way fork of a row before it.
    static constexpr float kForkRoom = 60;

    static BuildingResearchTreeLayer* create() { return createScreen<BuildingResearchTreeLayer>(); }
    ~BuildingResearchTreeLayer() override;
    bool init();
    void update(float seconds) override;
    bool isWindowShowing() override;
    /// The back key closes the window over the tree alone, as its cross does.
    bool closeOnBackKey() override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onClick(engine::Touch* touch) override;
    void resize() override;
    void initSingleLineNode(TreeLineInfo line) override;
    void initComplexLineNodeFromOneToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) override;
    void initComplexLineNodeFromManyToOne(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    void initComplexLineNodeFromManyToMany(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    using BaseTreeLayer::updateTreeItem;
    void updateTreeItem(engine::Widget* widget, const TreeItemInfo& info) override;
    void updateItems() override;
    void updateLines() override;
    TreeItemStatus getTreeItemStatus(int32_t id) override;
    int32_t getTreeItemStatusOnTechWnd(int32_t id, int32_t level) override;
    engine::Vec2 getTreeItemPosition(int32_t row, int32_t column) override;

    /// Builds the tree of the category anew, marking `specialTechId` (0 for none).
    void updateResearchTree(int32_t category, std::shared_ptr<ScienceDesc> desc, int32_t specialTechId);
    void showTechWindow(int32_t id);
    void initTechWindow();
    void hideTechWindow();
    void onTechDataUpdated(engine::Payload payload);
    void onResourceUpdated(engine::Payload payload);
    BuildingResearchLayer* getResearchLayer();
    engine::Widget* getWindowUIButton() const { return windowUIButton; }

    void initSpecialLineWidget(engine::Vec2 sourcePoint);
    void updateSpecialLineWidget();

    engine::Widget* getTechWindow() const { return techWindow; }
    engine::Widget* getTipWidget() const { return tipWidget; }
    engine::Widget* getSpecialLineWidget() const { return specialLineWidget; }
    const std::vector<engine::Widget*>& getQueueWidgets() const { return queueWidgets; }
    float getTreeTop() const { return topY; }

private:
    void fillTechEffects(int32_t id, int32_t level, const std::shared_ptr<ScienceDesc>& desc);
    bool clickTechWindow(engine::Touch* touch);
    bool clickQueueRows(engine::Touch* touch);
    /// The pieces and joints of a corner (across, then down) or of a step that turns above the target, from the centre
    /// of `source` to that of `target`.
    void addBend(engine::Widget* source, engine::Widget* target, int32_t direction,
                 std::vector<TreeLineSegment>& pieces, std::vector<engine::Vec2>& points) const;

    engine::ColorLayer* shadeLayer = nullptr;
    engine::Widget* techWindow = nullptr;
    engine::Widget* specialLineWidget = nullptr;
    engine::Widget* tipWidget = nullptr;
    engine::Widget* windowUIButton = nullptr;
    std::shared_ptr<ScienceDesc> selectedDesc;
    int32_t tab = 0;
    /// The technology that the next build marks.
    int32_t specialTechId = 0;
    std::vector<engine::Widget*> queueWidgets;
};
