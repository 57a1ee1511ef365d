/*
 * Turns the subclass's item and line records into widgets in the scrolled content and later
 * repaints them in place. A build has a fixed order: the old drawing goes, items are placed, lines
 * are drawn from the items' positions, and the content height follows the lowest item. Items,
 * straight lines and line nodes carry an item's id as their data index, and a repaint goes from
 * that id to the current status. For lines with several ends the subclass works out the geometry
 * and hands it back for drawing.
 */
#include "Classes/View/Building/Tree/BaseTreeLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Color.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kItemLayout[] = "new/science_new_02_1";
constexpr char kFocusEffect[] = "science_effect_new";
constexpr engine::Color kLockedTitle{153, 153, 153, 255};
constexpr engine::Color kOpenTitle{255, 255, 255, 255};

// How lines and joints look, locked or not.
struct LineLook {
    const char* frame;
    float inset;
    float width;
    const char* joint;
    float jointScale;
};

// Only locked is tested, so available and finished share one look. The tables are static, which
// keeps the returned reference valid after the call.
const LineLook& lookOf(TreeItemStatus status) {
    static constexpr LineLook kLocked{"ui_9p_22.png", 8, 16, "science_levelup_10.png", 0.42f};
    static constexpr LineLook kActive{"ui_9p_21.png", 16, 37, "science_levelup_11.png", 1.0f};
    return status == kTreeItemLocked ? kLocked : kActive;
}

// Keeps the line's length and gives it the status' frame and width.
void changeLineStatus(engine::NineSlice* line, TreeItemStatus status, float length) {
    const LineLook& look = lookOf(status);
    // With a frame the cache does not hold, the old picture stays while the insets and the width
    // still change.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(look.frame)) {
        line->setSpriteFrame(frame);
    }
    line->setCapInsets({look.inset, look.inset, 1, 1});
    line->setContentSize({look.width, length});
}

void changeLinePointStatus(engine::Sprite* point, TreeItemStatus status) {
    const LineLook& look = lookOf(status);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(look.joint)) {
        point->setSpriteFrame(frame);
    }
    point->setScale(look.jointScale);
}

// A child of the item layout; a missing one is a failed check.
template <class T = engine::Widget>
T* part(engine::Widget* item, std::string_view name) {
    // Null still comes back after a failed check, so a caller has to test the result.
    T* found = item->findWidget<T>(name);
    VERIFY(found);
    return found;
}

void showTitle(engine::Widget* item, const engine::Color& color) {
    if (auto* title = part<engine::Text>(item, "Label_1")) {
        title->setVisible(true);
        title->setTextColor(color);
    }
}

}  // namespace

BaseTreeLayer::~BaseTreeLayer() {
    treeItems.clear();
    straightLines.clear();
    lineNodes.clear();
    itemInfos.clear();
    lineInfos.clear();
}

void BaseTreeLayer::initTreeLayer() {
    clear();
    // Items come before lines, since a line whose end has no widget yet is silently skipped.
    initItems();
    initLines();
    resize();
    // Laying the view out puts it back at the top, so the focused item is brought into view after it.
    if (focusOffset > 0) {
        engine::Widget* inner = scrollView->getInnerContainer();
        inner->setPosition({inner->getPositionX(), focusOffset});
    }
}

// Takes the drawing down but keeps itemInfos, lineInfos and focusItemId, from which the next build
// works. Widgets leave the content before the maps are emptied, as nothing here could find them
// afterwards.
void BaseTreeLayer::clear() {
    recycleWidgetPool();
    for (auto& [id, item] : treeItems) item->removeFromParent();
    std::unordered_map<int32_t, engine::Widget*>().swap(treeItems);
    for (auto& [name, line] : straightLines) line->removeFromParent();
    straightLines.clear();
    for (auto& [name, node] : lineNodes) {
        // Lines and points are children of the content, not of the node, so removing the node
        // alone would leave them on the screen.
        for (engine::NineSlice* line : node->lines) line->removeFromParent();
        for (engine::Sprite* point : node->points) point->removeFromParent();
        node->removeFromParent();
    }
    lineNodes.clear();
}

void BaseTreeLayer::initItems() {
    maxRow = 0;
    float focusY = 0;
    for (const auto& [id, info] : itemInfos) {
        engine::Widget* item = nullptr;
        addWidget(container, item, kItemLayout);
        if (!VERIFY(item)) continue;
        treeItems[info.id] = item;
        // The item's own placement: it stands at its row and column, over the rows above it, and takes no touches
        // itself, as the layer finds the tapped item by its place.
        item->setAnchorPoint(engine::anchors::kBottomLeft);
        item->setPosition(getTreeItemPosition(info.row, info.column));
        item->setLocalZOrder(kItemZOrder + maxRow);
        item->setVisible(true);
        item->setEnabled(false);
        item->setTouchEnabled(false);
        item->setDataIndex(info.id);
        fill(item, {Fill::hidden("Label_need1"), Fill::hidden("Label_need2")});
        maxRow = std::max(maxRow, info.row);
        if (auto* title = part<engine::Text>(item, "Label_1")) {
            title->setVisible(true);
            game::ui::writeText(title, game::ui::getText(info.name));
        }
        if (engine::Widget* arrow = part(item, "Image_14")) {
            using namespace engine;
            // One bob takes 1.4 seconds: 0.5 up, 0.2 still, 0.5 down, 0.2 still. The two moves
            // cancel out, so the arrow does not drift. It starts hidden, and updateTreeItem()
            // decides whether it is seen.
            arrow->runAction(
                repeatForever(sequence(moveBy(0.5f, {0, 10}), delay(0.2f), moveBy(0.5f, {0, -10}), delay(0.2f))));
            arrow->setVisible(false);
        }
        if (info.id == focusItemId) {
            if (engine::Widget* holder = part(item, "Panel_effect")) {
                if (ArmatureWidget* effect = ArmatureWidget::create(kFocusEffect)) {
                    holder->addChild(effect);
                    effect->play(kFocusEffect, engine::ArmatureAnimation::kAsInData, 0);
                }
            }
            // Noted even when the effect could not be made, so the view still moves to the item.
            focusY = item->getPositionY();
        }
        updateTreeItem(item, info);
    }
    // Only a focused item below zero needs scrolling: y = -300 gives an offset of 300, y = 120
    // gives 0. The id is then spent, so a later rebuild does not jump to the item again.
    focusOffset = focusY < 0 && focusItemId != 0 ? -focusY : 0;
    focusItemId = 0;
}

void BaseTreeLayer::initLines() {
    for (const auto& [name, line] : lineInfos) {
        if (line.isStraight()) {
            initStraightLine(line);
        } else if (line.isSingle()) {
            initSingleLineNode(line);
        } else {
            initComplexLineNode(line);
        }
    }
}

// Joins the centres of two items with one sprite. A key already drawn is skipped, as a second
// sprite would replace the first in the map and clear() could no longer remove that one.
void BaseTreeLayer::initStraightLine(TreeLineInfo line) {
    if (!line.isStraight() || straightLines.contains(line.key)) return;
    engine::Widget* source = getTreeItem(line.startIds[0]);
    engine::Widget* target = getTreeItem(line.endIds[0]);
    if (!source || !target) return;
    const TreeItemStatus status = getTreeItemStatus(line.endIds[0]);
    const engine::Vec2 from = source->getPosition();
    const engine::Vec2 to = target->getPosition();
    const engine::Size size = source->getContentSize();
    // Positions are lower-left corners, so half an item is added to their midpoint. Items of 100
    // by 80 at (0, 0) and (0, -200) give the centre (50, -60) and a length of 200.
    const engine::Vec2 centre((from.x + to.x) / 2 + size.width / 2, (from.y + to.y) / 2 + size.height / 2);
    engine::NineSlice* sprite = line.isUpDownStraight()
                                    ? getUpDownLine(status, centre, static_cast<int32_t>(std::fabs(from.y - to.y)))
                                    : getLeftRightLine(status, centre, static_cast<int32_t>(std::fabs(from.x - to.x)));
    sprite->setDataIndex(line.endIds[0]);
    sprite->setTag(status);
    straightLines[line.key] = sprite;
}

// Draws an L: level from the source's centre to the elbow, then upright to the height of the
// target's centre.
void BaseTreeLayer::initSingleLineNode(TreeLineInfo line) {
    if (line.isStraight() || !line.isSingle() || lineNodes.contains(line.key)) return;
    const int32_t sourceId = line.startIds[0];
    const int32_t targetId = line.endIds[0];
    if (!itemInfos.contains(sourceId) || !itemInfos.contains(targetId)) return;
    engine::Widget* source = getTreeItem(sourceId);
    engine::Widget* target = getTreeItem(targetId);
    if (!source || !target) return;
    const engine::Vec2 s = source->getPosition();
    const engine::Vec2 t = target->getPosition();
    const engine::Size size = source->getContentSize();
    // The upright meets the target at three quarters of its width when the source stands further
    // left, else at one quarter, so lines coming from the two sides stay apart.
    const float k = itemInfos.at(sourceId).column < itemInfos.at(targetId).column ? 0.75f : 0.25f;
    // With items of 100 by 80, a source at (0, 0) and a target to its right at (200, -150), the
    // elbow is (275, 40). The level part runs from x 50 to 275, length 225, and the upright from y
    // 40 to -110, length 150.
    const engine::Vec2 elbow(t.x + size.width * k, s.y + size.height / 2);
    TreeItemStatus status = kTreeItemLocked;
    TreeLineNode* node = addLineNode(line.key, targetId, &status);
    const float sourceX = s.x + size.width / 2;
    const float targetY = t.y + size.height / 2;
    node->lines.push_back(getLeftRightLine(status, {(sourceX + elbow.x) / 2, elbow.y},
                                           static_cast<int32_t>(std::fabs(sourceX - elbow.x))));
    node->lines.push_back(
        getUpDownLine(status, {elbow.x, (targetY + elbow.y) / 2}, static_cast<int32_t>(std::fabs(elbow.y - targetY))));
    node->points.push_back(getLinePoint(status, elbow));
}

TreeLineNode* BaseTreeLayer::addLineNode(const std::string& key, int32_t targetId, TreeItemStatus* status) {
    TreeLineNode* node = TreeLineNode::create();
    container->addChild(node, 0);
    lineNodes[key] = node;
    *status = getTreeItemStatus(targetId);
    node->setDataIndex(targetId);
    node->setTag(*status);
    return node;
}

// The whole figure takes the status of its first target, even where the other targets differ. Both
// lists are checked for being empty before the node is made, because endIds[0] marks it.
void BaseTreeLayer::initComplexLineNode(TreeLineInfo line) {
    if (line.isStraight() || line.isSingle() || lineNodes.contains(line.key)) return;
    if (line.startIds.empty() || line.endIds.empty()) return;
    TreeItemStatus status = kTreeItemLocked;
    TreeLineNode* node = addLineNode(line.key, line.endIds[0], &status);
    const size_t sources = line.startIds.size();
    const size_t targets = line.endIds.size();
    if (sources == 1 && targets >= 2) {
        initComplexLineNodeFromOneToMany(line, node, status);
    } else if (sources >= 2 && targets == 1) {
        initComplexLineNodeFromManyToOne(line, node, status);
    } else if (sources >= 2 && targets >= 2) {
        initComplexLineNodeFromManyToMany(line, node, status);
    }
}

// Draws geometry that is already worked out. The sprites must go into the node's lists, as
// updateLines() and clear() reach them only through the node.
void BaseTreeLayer::initComplexLineNode(TreeLineNode* node, TreeItemStatus status,
                                        const std::vector<TreeLineSegment>& segments,
                                        const std::vector<engine::Vec2>& points) {
    for (const TreeLineSegment& segment : segments) {
        const auto length = static_cast<int32_t>(segment.length);
        node->lines.push_back(segment.vertical ? getUpDownLine(status, segment.centre, length)
                                               : getLeftRightLine(status, segment.centre, length));
    }
    for (const engine::Vec2& point : points) node->points.push_back(getLinePoint(status, point));
}

// Builds the line upright, with its length as the height, whatever its final direction. The middle
// anchor makes the position the line's centre, also when it is turned.
engine::NineSlice* BaseTreeLayer::makeLine(TreeItemStatus status, engine::Vec2 position, int32_t length) {
    engine::NineSlice* line = engine::NineSlice::create(std::string(lookOf(status).frame));
    changeLineStatus(line, status, static_cast<float>(length));
    container->addChild(line, kLineZOrder);
    line->setAnchorPoint(engine::anchors::kMiddle);
    line->setPosition(position);
    line->setVisible(true);
    return line;
}

engine::NineSlice* BaseTreeLayer::getUpDownLine(TreeItemStatus status, engine::Vec2 position, int32_t length) {
    return makeLine(status, position, length);
}

engine::NineSlice* BaseTreeLayer::getLeftRightLine(TreeItemStatus status, engine::Vec2 position, int32_t length) {
    engine::NineSlice* line = makeLine(status, position, length);
    // A quarter turn lays the sprite level. Its length stays in the height, which is why
    // updateLines() can read the height for both directions.
    line->setRotation(90);
    return line;
}

engine::Sprite* BaseTreeLayer::getLinePoint(TreeItemStatus status, engine::Vec2 position) {
    engine::Sprite* point = engine::Sprite::createWithSpriteFrameName(lookOf(status).joint);
    changeLinePointStatus(point, status);
    container->addChild(point, kPointZOrder);
    point->setAnchorPoint(engine::anchors::kMiddle);
    point->setPosition(position);
    point->setVisible(true);
    return point;
}

engine::Widget* BaseTreeLayer::getTreeItem(int32_t id) const {
    const auto found = treeItems.find(id);
    return found == treeItems.end() ? nullptr : found->second;
}

// Asks about both ends, unlike the drawn lines, which follow the target alone.
bool BaseTreeLayer::isConnected(int32_t a, int32_t b) {
    return getTreeItemStatus(a) != kTreeItemLocked && getTreeItemStatus(b) != kTreeItemLocked;
}

// Changes the look without moving or rebuilding anything. A line of length 300 whose target
// unlocks goes from 16 to 37 wide and stays 300 long. The tags are not touched.
void BaseTreeLayer::updateLines() {
    for (auto& [name, line] : straightLines) {
        changeLineStatus(line, getTreeItemStatus(static_cast<int32_t>(line->getDataIndex())),
                         line->getContentSize().height);
    }
    for (auto& [name, node] : lineNodes) {
        const TreeItemStatus status = getTreeItemStatus(static_cast<int32_t>(node->getDataIndex()));
        for (engine::NineSlice* line : node->lines) changeLineStatus(line, status, line->getContentSize().height);
        for (engine::Sprite* point : node->points) {
            if (point) changeLinePointStatus(point, status);
        }
    }
}

// Goes through the id so that each widget gets its record as it now stands; a changed level must
// be in itemInfos before this runs.
void BaseTreeLayer::updateItems() {
    for (auto& [id, item] : treeItems) updateTreeItem(item, static_cast<int32_t>(item->getDataIndex()));
}

void BaseTreeLayer::updateTreeItem(engine::Widget* widget, int32_t id) {
    const auto found = itemInfos.find(id);
    if (found != itemInfos.end()) updateTreeItem(widget, found->second);
}

void BaseTreeLayer::updateTreeItem(engine::Widget* widget, const TreeItemInfo& info) {
    if (!widget) return;
    // The need labels are hidden on each pass, so an item that has unlocked since the last one
    // loses them. They are filled again below only for a locked item with a needed level.
    fill(widget, {info.level != 0 ? Fill::text("Label_2", game::ui::getText("160707", "%d", info.level))
                                  : Fill::hidden("Label_2"),
                  Fill::shown("Image_14", getTreeItemStatusOnTechWnd(info.id, info.level) == 1),
                  Fill::hidden("Label_need1"), Fill::hidden("Label_need2")});
    const TreeItemStatus status = getTreeItemStatus(info.id);
    // With any other status the level, arrow and need labels are already set, while the icons and
    // the title keep their last look.
    if (status != kTreeItemLocked && status != kTreeItemAvailable && status != kTreeItemFinished) return;
    const bool locked = status == kTreeItemLocked;
    fill(widget, {Fill::shown("Image_v", status == kTreeItemFinished), Fill::shown("Image_lock", locked),
                  Fill::shown("Image_an", locked), Fill::image("Image_icon", locked ? info.lockedIcon : info.icon)});
    showTitle(widget, locked ? kLockedTitle : kOpenTitle);
    if (locked && info.needLevel >= 1) {
        fill(widget, {Fill::key("Label_need1", "160807"),
                      Fill::text("Label_need2", game::ui::getText("160707", "%d", info.needLevel))});
    }
}

void BaseTreeLayer::resize() {
    // Starting from 0 means that items above zero add nothing. A lowest item at -350.7 is cut to
    // -350 and makes actualHeight 350 more than height.
    float lowest = 0;
    for (const auto& [id, item] : treeItems) lowest = std::min(lowest, item->getPositionY());
    actualHeight = height - std::trunc(lowest);
    ScrollLayer::resize();
}
