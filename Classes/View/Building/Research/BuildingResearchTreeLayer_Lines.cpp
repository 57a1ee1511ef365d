// The research tree's own lines: corners and steps between two technologies, fans from one to several, and the drawn
// three-way fork.

#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Printf.h"
#include "Classes/View/Building/Research/BuildingResearchTreeLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

// The name of the drawn fork's layout. Unlike the other bends, which are built from pieces, the
// fork is one ready picture whose parts are only switched between locked and open.
constexpr char kForkLayout[] = "new/lord_9_1";
constexpr int32_t kForkLines = 11;
constexpr int32_t kForkPoints = 6;
/// The pictures of each line and joint of the fork, locked and open.
constexpr char kForkLineLocked[] = "line_%d_lock";
constexpr char kForkLineOpen[] = "line_%d_unlock";
constexpr char kForkPointLocked[] = "point_%d_lock";
constexpr char kForkPointOpen[] = "point_%d_unlock";
/// The middle drop, "line_7", stays locked ("line_7_lock") while the outer two branches are open and the middle one is
/// not.
constexpr int32_t kForkMiddleLine = 7;
/// The fork hangs this far below the bottom of its source.
constexpr float kForkDrop = 126;
/// A step turns this far above the top of its target.
constexpr float kStepRise = 30;

// Values that a line's direction numbers are compared with: 0 is a step with two turns, 3 and 4
// give one corner, and 5 to 7 belong to the drawn fork. A number outside these, such as the -1 of
// firstDirection, adds nothing in addBend.
enum Bend : int32_t { kStep = 0, kCornerFirst = 3, kCornerLast = 4, kForkFirst = 5, kForkLast = 7 };

// Takes the position as the item's lower left corner: an item at (100, 200) that is 80 by 60 has
// its middle at (140, 230).
engine::Vec2 middleOf(const engine::Widget* item) {
    const engine::Size size = item->getContentSize();
    return item->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
}

// Gives the middle, the length and the orientation of a piece: (10, 50) to (10, 20) becomes middle
// (10, 35), length 30, vertical. The ends must share an x or a y, because a slanted pair would
// count as horizontal with only its x distance. The exact comparison works for addBend, whose
// turning points copy their coordinates from the ends.
TreeLineSegment pieceFromTo(engine::Vec2 from, engine::Vec2 to) {
    const bool vertical = from.x == to.x;
    return {{(from.x + to.x) / 2, (from.y + to.y) / 2},
            vertical ? std::fabs(from.y - to.y) : std::fabs(from.x - to.x),
            vertical};
}

// Reads the direction at any index, not just the first; -1 stands for a branch that has none.
int32_t firstDirection(const TreeLineInfo& line, size_t index = 0) {
    return index < line.directions.size() ? static_cast<int32_t>(line.directions[index]) : -1;
}

/// Shows the locked or the open picture of one line or joint of the fork.
void showForkPart(engine::Widget* fork, const char* locked, const char* open, int32_t number, bool isOpen) {
    game::ui::fill(fork, {game::ui::Fill::shown(string_printf(locked, number), !isOpen),
                          game::ui::Fill::shown(string_printf(open, number), isOpen)});
}

}  // namespace

// Appends to the caller's lists and clears nothing, so that several branches can gather their
// pieces before initComplexLineNode gets them all at once.
void BuildingResearchTreeLayer::addBend(engine::Widget* source, engine::Widget* target, int32_t direction,
                                        std::vector<TreeLineSegment>& pieces, std::vector<engine::Vec2>& points) const {
    const engine::Vec2 s = middleOf(source);
    const engine::Vec2 t = middleOf(target);
    if (direction == kCornerFirst || direction == kCornerLast) {
        // The line leaves the source sideways and enters the target vertically. From (100, 300) to
        // (250, 100) the corner is (250, 300), with a horizontal piece of 150 and a vertical one
        // of 200.
        const engine::Vec2 corner(t.x, s.y);
        pieces.push_back(pieceFromTo(s, corner));
        pieces.push_back(pieceFromTo(corner, t));
        points.push_back(corner);
    } else if (direction == kStep) {
        // The turning height depends on the target alone. With the target's middle at (250, 100)
        // and a height of 80 it is 100 + 40 + 30 = 170, so a source at (100, 300) goes down 130,
        // across 150 and down 70.
        const float turn = t.y + target->getContentSize().height / 2 + kStepRise;
        const engine::Vec2 down(s.x, turn);
        const engine::Vec2 across(t.x, turn);
        pieces.push_back(pieceFromTo(s, down));
        pieces.push_back(pieceFromTo(down, across));
        pieces.push_back(pieceFromTo(across, t));
        points.push_back(down);
        points.push_back(across);
    }
}

void BuildingResearchTreeLayer::initSingleLineNode(TreeLineInfo line) {
    // Takes only bent lines between one source and one target, and skips a key that already has a
    // node, so a repeated call does not draw the line twice.
    if (line.isStraight() || !line.isSingle() || line.directions.empty() || lineNodes.contains(line.key)) return;
    const int32_t sourceId = line.startIds[0];
    const int32_t targetId = line.endIds[0];
    engine::Widget* source = getTreeItem(sourceId);
    engine::Widget* target = getTreeItem(targetId);
    // Both ends are checked before addLineNode is called, so a line with a missing end asks for no
    // node.
    if (!itemInfos.contains(sourceId) || !itemInfos.contains(targetId) || !source || !target) return;
    TreeItemStatus status = kTreeItemLocked;
    TreeLineNode* node = addLineNode(line.key, targetId, &status);
    std::vector<TreeLineSegment> pieces;
    std::vector<engine::Vec2> points;
    addBend(source, target, firstDirection(line), pieces, points);
    initComplexLineNode(node, status, pieces, points);
}

// Draws all branches of one source into the node that the caller made. The line must have at least
// one start id, which is read unchecked; a branch whose target is missing is skipped and the
// others are still drawn.
void BuildingResearchTreeLayer::initComplexLineNodeFromOneToMany(TreeLineInfo line, TreeLineNode* node,
                                                                 TreeItemStatus status) {
    const int32_t sourceId = line.startIds[0];
    engine::Widget* source = getTreeItem(sourceId);
    if (!source || !itemInfos.contains(sourceId) || line.startPoints.empty()) return;
    // Start and end points are places in the tree, which getTreeItemPosition turns into positions.
    // Here they only tell whether two items are in line; the pieces run between the middles of the
    // widgets.
    const engine::Vec2 from = line.startPoints[0];
    std::vector<TreeLineSegment> pieces;
    std::vector<engine::Vec2> points;
    for (size_t i = 0; i < line.endIds.size(); ++i) {
        engine::Widget* target = getTreeItem(line.endIds[i]);
        if (!target || !itemInfos.contains(line.endIds[i]) || i >= line.endPoints.size()) continue;
        const engine::Vec2 to = line.endPoints[i];
        const int32_t d = firstDirection(line, i);
        // The direction number alone does not make a branch straight: the two places must also
        // share a column or a row. Otherwise the tests below decide.
        if (d <= TreeLineDirection::kLastStraight && (from.x == to.x || from.y == to.y)) {
            pieces.push_back(pieceFromTo(middleOf(source), middleOf(target)));
        } else if (d >= kForkFirst && d <= kForkLast) {
            // Each branch of the fork comes through here, but the widget is made only once. Its
            // data index must hold the source's id before the update, which finds the technology
            // by it.
            initSpecialLineWidget(from);
            if (specialLineWidget) specialLineWidget->setDataIndex(sourceId);
            updateSpecialLineWidget();
        } else {
            addBend(source, target, d, pieces, points);
        }
    }
    // Runs even when both lists are empty, as when the drawn fork covers all the branches.
    initComplexLineNode(node, status, pieces, points);
}

void BuildingResearchTreeLayer::initSpecialLineWidget(engine::Vec2 sourcePoint) {
    if (specialLineWidget) return;
    const engine::Vec2 place =
        getTreeItemPosition(static_cast<int32_t>(sourcePoint.x), static_cast<int32_t>(sourcePoint.y));
    // Only the height follows the source, while x stays 0: a source placed at y 500 puts the fork
    // at 374.
    addPoolWidget(container, &poolWidgets_, specialLineWidget, kForkLayout, {0, place.y - kForkDrop});
    if (specialLineWidget) specialLineWidget->setLocalZOrder(kLineZOrder);
}

// The fork of three: all locked, all open, or open but for the middle branch; any other mix leaves it as it is.
void BuildingResearchTreeLayer::updateSpecialLineWidget() {
    if (!specialLineWidget) return;
    const auto science =
        ConfigManager::getInstance()->getScienceDesc(static_cast<int32_t>(specialLineWidget->getDataIndex()));
    if (!science || science->getLines().empty()) return;
    // Only the technology's first line is looked at, and it must have exactly three ends.
    const TreeLineInfo& line = science->getLines().front();
    if (line.endIds.size() != 3) return;
    // The order of the end ids matters: the second one is the middle branch. Every status other
    // than locked counts as open.
    const bool a = getTreeItemStatus(line.endIds[0]) != kTreeItemLocked;
    const bool b = getTreeItemStatus(line.endIds[1]) != kTreeItemLocked;
    const bool c = getTreeItemStatus(line.endIds[2]) != kTreeItemLocked;
    const bool allLocked = !a && !b && !c;
    const bool allOpen = a && b && c;
    const bool middleLocked = a && c && !b;
    // With only the first branch open, for example, the pictures of the last update stay.
    if (!allLocked && !allOpen && !middleLocked) return;
    for (int32_t n = 1; n <= kForkLines; ++n) {
        showForkPart(specialLineWidget, kForkLineLocked, kForkLineOpen, n,
                     !allLocked && !(middleLocked && n == kForkMiddleLine));
    }
    for (int32_t n = 1; n <= kForkPoints; ++n) {
        showForkPart(specialLineWidget, kForkPointLocked, kForkPointOpen, n, !allLocked);
    }
}
