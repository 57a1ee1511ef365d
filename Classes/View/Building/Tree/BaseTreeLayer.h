#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Config/TreeLineInfo.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Scene/Node.h"

namespace engine {
class NineSlice;
class Sprite;
class Widget;
}  // namespace engine

/// One item of an upgradable tree: a science or a skill.
struct TreeItemInfo {
    int32_t id = 0;
    std::string name;
    std::string lockedIcon;
    std::string icon;
    int32_t level = 0;
    int32_t maxLevel = 0;
    int32_t row = 0;
    int32_t column = 0;
    /// A level to reach before the item unlocks; 0 for none.
    int32_t needLevel = 0;
};

/// How far an item is; lines treat every status but locked alike.
enum TreeItemStatus : int32_t { kTreeItemLocked = 0, kTreeItemAvailable = 1, kTreeItemFinished = 2 };

/// The sprites of one bent or many-to-many line. They hang on the tree's content; the node only groups them, and
/// keeps the first target's id as its data index and the status it was drawn with as its tag.
class TreeLineNode : public engine::Node {
public:
    CREATE_WITH_INIT(TreeLineNode)

    std::vector<engine::NineSlice*> lines;
    std::vector<engine::Sprite*> points;
};

/// One stretch of a drawn line: its centre, its length and whether it runs up and down.
struct TreeLineSegment {
    engine::Vec2 centre;
    float length = 0;
    bool vertical = false;
};

/// The scrolling base of the screens that draw a tree of upgradable items joined by lines. A subclass fills
/// itemInfos and lineInfos, sets originX, topY and perhaps focusItemId, and calls initTreeLayer(); after a change of
/// status it calls updateItems() and updateLines().
class BaseTreeLayer : public ScrollLayer {
public:
    static constexpr int32_t kItemZOrder = 400;
    static constexpr int32_t kLineZOrder = 399;
    static constexpr int32_t kPointZOrder = 400;

    ~BaseTreeLayer() override;

    void resize() override;
    virtual void initStraightLine(TreeLineInfo line);
    virtual void initSingleLineNode(TreeLineInfo line);
    virtual void initComplexLineNode(TreeLineInfo line);
    virtual void initComplexLineNodeFromOneToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) = 0;
    virtual void initComplexLineNodeFromManyToOne(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) = 0;
    virtual void initComplexLineNodeFromManyToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) = 0;
    virtual void updateTreeItem(engine::Widget* widget, int32_t id);
    virtual void updateTreeItem(engine::Widget* widget, const TreeItemInfo& info);
    virtual void updateItems();
    virtual void updateLines();
    virtual TreeItemStatus getTreeItemStatus(int32_t id) = 0;
    /// 1 when the item can be raised from that level now.
    virtual int32_t getTreeItemStatusOnTechWnd(int32_t id, int32_t level) = 0;
    /// The lower-left corner of an item in the content.
    virtual engine::Vec2 getTreeItemPosition(int32_t row, int32_t column) = 0;

    /// Throws the drawing away and builds it again from the records.
    void initTreeLayer();
    engine::Widget* getTreeItem(int32_t id) const;
    /// The caller makes sure that the id is there.
    TreeItemInfo& getTreeItemInfo(int32_t id) { return itemInfos.at(id); }
    engine::NineSlice* getUpDownLine(TreeItemStatus status, engine::Vec2 position, int32_t length);
    engine::NineSlice* getLeftRightLine(TreeItemStatus status, engine::Vec2 position, int32_t length);
    engine::Sprite* getLinePoint(TreeItemStatus status, engine::Vec2 position);
    void initComplexLineNode(TreeLineNode* node, TreeItemStatus status, const std::vector<TreeLineSegment>& segments,
                             const std::vector<engine::Vec2>& points);
    bool isConnected(int32_t a, int32_t b);

protected:
    /// A new node for the bent line `key` in the content, recorded under the key and marked with the line's target
    /// and that target's status, which `status` receives.
    TreeLineNode* addLineNode(const std::string& key, int32_t targetId, TreeItemStatus* status);

    std::unordered_map<int32_t, engine::Widget*> treeItems;
    std::unordered_map<std::string, engine::NineSlice*> straightLines;
    std::unordered_map<std::string, TreeLineNode*> lineNodes;
    std::unordered_map<int32_t, TreeItemInfo> itemInfos;
    std::unordered_map<std::string, TreeLineInfo> lineInfos;
    float originX = 0;
    float topY = 0;
    int32_t maxRow = 0;
    int32_t focusItemId = 0;

private:
    /// How far the last build moves the view down to show the focused item.
    float focusOffset = 0;
    void clear();
    void initItems();
    void initLines();
    engine::NineSlice* makeLine(TreeItemStatus status, engine::Vec2 position, int32_t length);
};
