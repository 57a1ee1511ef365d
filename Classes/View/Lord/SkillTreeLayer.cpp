/*
 * Draws one of a hero's skill trees as items joined by lines in a scroll view, and runs the window
 * where points are spent on levels. initTree sets the borders and origin that buildTree needs, and
 * buildTree fills itemInfos and lineInfos from the config before the base class lays them out. A
 * tap on an item copies its learned level into _levelByClick and sentLevel, opens the window and
 * starts a timer. Presses on the window's button change only the local _levelByClick and
 * _leftPoints; the timer and the closing of the window pass on the level reached.
 */
#include "Classes/View/Lord/SkillTreeLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLearnWindowLayout[] = "new/science_new_05_1";
constexpr char kTreeBottomLayout[] = "new/science_new_07_1";
constexpr char kClickParticles[] = "ui/new/button_click1.plist";
constexpr const char* kLevelUpParticles[] = {"ui/new/science_levelup1.plist", "ui/new/science_levelup2.plist",
                                             "ui/new/science_levelup3.plist"};
// Tags by which playParticles finds a system it has already added; the level-up systems take 4000,
// 4001 and 4002.
constexpr int32_t kClickParticlesTag = 3000;
constexpr int32_t kLevelUpParticlesTag = 4000;
constexpr int32_t kWindowZOrder = 9999;
// One below the window, so the dimming covers the tree but not the window itself.
constexpr int32_t kDimZOrder = 9998;
constexpr uint8_t kDimOpacity = 200;
// The background's height before any effect row, hero level block or state line is added to it.
constexpr float kWindowBaseHeight = 300;
constexpr float kHeroLevelBlockHeight = 100;
// Taken off the background for a skill at its top level, whose window has no button.
constexpr float kMaxedShrink = 50;
constexpr float kLowWindowHeight = 860;
constexpr float kBottomPanelGap = 60;

std::shared_ptr<SkillDesc> skillOf(int32_t id) { return ConfigManager::getInstance()->getSkillDesc(id); }

/// Entry `index` of a ";" list of numbers; `fallback` when there is none.
int32_t skillEntry(const std::vector<int32_t>& list, int32_t index, int32_t fallback = 0) {
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : fallback;
}

// An empty text becomes an empty list here, which callers take to mean that no cost or hero level
// is set.
std::vector<int32_t> skillNumbers(const std::string& text) {
    return text.empty() ? std::vector<int32_t>() : getIntVectorFromString(text, ";");
}

/// The effect's value at a level, as the window writes it: sign, amount with separators and unit.
std::string skillValueText(const std::string& sign, double value, const std::string& unit) {
    // The number's own sign is dropped because `sign` already stands for it. A whole amount goes
    // through the separator function, and any other is written with %g, so "+", 2.5 and "%" give
    // "+2.5%".
    const double amount = std::fabs(value);
    const std::string number = amount == std::floor(amount) ? toThousandSeparatorString(static_cast<long>(amount))
                                                            : string_printf("%g", amount);
    return sign + number + unit;
}

// An index outside the list counts as 0, and so does text that does not start with a number, since
// atof returns 0 for it.
double skillValueAt(const std::vector<std::string>& values, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(values.size())
               ? std::atof(values[static_cast<size_t>(index)].c_str())
               : 0;
}

/// Smaller type for a long effect text.
void fitSkillText(engine::Widget* row, std::string_view name) {
    auto* label = row ? row->findWidget<engine::Text>(name) : nullptr;
    if (!label) return;
    const float height = label->getContentSize().height;
    // The height is that of the text already in the label, so the row has to be filled first. From
    // 60 up the size is 14, from 46 to just under 60 it is 16, and a lower label keeps the size of
    // its layout.
    if (height >= 60) {
        label->setFontSize(14);
    } else if (height >= 46) {
        label->setFontSize(16);
    }
}

// Adding half the size gives the centre only for an item whose position is its lower left corner.
engine::Vec2 skillItemCentre(engine::Widget* item) {
    const engine::Size size = item->getContentSize();
    return item->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
}

// A segment is stored as its midpoint, its length along one axis and its direction. A vertical one
// from (100, 300) to (100, 200) has its midpoint at (100, 250) and length 100. The difference on
// the other axis does not count towards the length.
TreeLineSegment spanBetween(engine::Vec2 from, engine::Vec2 to, bool vertical) {
    return {{(from.x + to.x) / 2, (from.y + to.y) / 2},
            vertical ? std::fabs(from.y - to.y) : std::fabs(from.x - to.x),
            vertical};
}

}  // namespace

SkillTreeLayer::~SkillTreeLayer() = default;

// Must run once before buildTree, which reads the borders, moves topY down and places bottomPanel.
// The view and its container get the screen height less the menu, the points panel and the bottom
// inset, all with lower left anchors so that positions count from the same corner.
bool SkillTreeLayer::initTree(float panelHeight) {
    const float top = getUIResourceMenuHeight() + panelHeight;
    topBorder = top;
    bottomBorder = kBottomInset;
    setContentSize({width, height - top - kBottomInset});
    scrollView->setContentSize({width, height - top - kBottomInset});
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView->setPosition({0, kBottomInset});
    scrollView->setVisible(true);
    scrollView->setInnerContainerSize({width, height - top - kBottomInset});
    container->setContentSize({width, height - top - kBottomInset});
    container->setAnchorPoint(engine::anchors::kBottomLeft);
    container->setPosition({});
    actualHeight = height;
    originX = kLeftMargin;
    // The height of the first row, measured from the bottom of the container; buildTree lowers it
    // further to make room for the tip.
    topY = height - top - kBottomInset - kFirstRowDrop;
    engine::Widget* panel = nullptr;
    addWidget(container, panel, kTreeBottomLayout);
    bottomPanel = panel;
    return true;
}

bool SkillTreeLayer::isOwnUser() const { return uid == GameUser::getInstance()->getId(); }

// True when the tree's hero is the one the player's general uses; without a general it is false.
// The learn window shows its button only in that case.
bool SkillTreeLayer::isPlayersHero() const {
    const auto lord = GameUser::getInstance()->getGeneral();
    return lord && lord->getHeroId() == heroId;
}

// The owner, kind and hero are stored on each call, but the layout is made only once. A negative
// `points` keeps the count the tree already has, including what presses have taken from it.
void SkillTreeLayer::buildTree(const std::string& userId, int32_t kind, int32_t points, int32_t hero) {
    uid = userId;
    treeKind = kind;
    heroId = hero;
    if (points >= 0) _leftPoints = points;
    // Once laid out, the items and lines are only refreshed. Running the rest again would move
    // topY down a second time by the tip's height.
    if (loaded) {
        for (const auto& [id, item] : treeItems) BaseTreeLayer::updateTreeItem(item, id);
        updateLines();
        return;
    }
    // `loaded` is still false here, so a later call can build the tree once the hero's record is
    // there.
    if (!heroRecord()) return;
    itemInfos.clear();
    lineInfos.clear();
    // The tree of the hero it was given, which another lord's or another of the player's heroes may be.
    for (const auto& [id, skill] : ConfigManager::getInstance()->getActiveSkillDescs(heroId)) {
        if (skill->getSkillType() == treeKind) {
            itemInfos[id] = {id,
                             skill->getName(),
                             skill->getIcon(),
                             skill->getIcon(),
                             learnedLevel(id),
                             skill->getMaxLevel(),
                             skill->getX(),
                             skill->getY(),
                             0};
        }
        // Lines are gathered from skills of both kinds, and one whose key comes up again replaces
        // the earlier entry. The line methods below therefore check that both ends have an item in
        // this tree.
        for (const TreeLineInfo& line : skill->getLines()) lineInfos[line.key] = line;
    }
    float tipHeight = 0;
    addTipWidget(container, tipWidget, &tipHeight, {0, height - topBorder - bottomBorder},
                 treeKind == kSkillTree ? "160705" : "160706");
    // Has to happen before initTreeLayer, because getTreeItemPosition counts the rows down from
    // topY.
    topY -= tipHeight + 15;
    initTreeLayer();
    if (bottomPanel) {
        // A tree that leaves room under its lowest item keeps the panel on the view's bottom edge, where a long
        // tree shows it once scrolled to its end, rather than below the view.
        float lowest = height;
        // Starting from the full height means that a tree without items also keeps the panel on
        // the bottom edge.
        for (const auto& [id, item] : treeItems) lowest = std::min(lowest, item->getPositionY());
        // With a panel 100 high, the lowest item must stand at 160 or more for the panel to fit
        // under it.
        if (lowest >= kBottomPanelGap + bottomPanel->getContentSize().height) {
            bottomPanel->setPositionY(0);
        } else {
            // The panel goes below the content, which then grows by the same gap before the
            // resize. With a height of 1136 and content of 1500, the panel is put at -424 and
            // actualHeight becomes 1560.
            bottomPanel->setPositionY(height - actualHeight - kBottomPanelGap);
            actualHeight += kBottomPanelGap;
            ScrollLayer::resize();
        }
    }
    loaded = true;
}
// Items and lines

engine::Vec2 SkillTreeLayer::getTreeItemPosition(int32_t row, int32_t column) {
    // Rows and columns count from 1, and columns lie half a step apart: column 1 is at originX,
    // column 2 half a kColumnStep to the right and column 3 a whole one. Each further row is a
    // full kRowStep lower.
    return {originX + (static_cast<float>(column) * kColumnStep - kColumnStep) * 0.5f,
            topY - (static_cast<float>(row) * kRowStep - kRowStep)};
}

TreeItemStatus SkillTreeLayer::getTreeItemStatus(int32_t id) {
    const auto skill = skillOf(id);
    const auto hero = heroRecord();
    if (!skill || !hero) return kTreeItemLocked;
    const int32_t level = learnedLevel(id);
    // Tested before the conditions, so a skill at its top level is finished whatever else it asks
    // for. The test for a level above 0 keeps an unlearned skill with a top level of 0 from
    // counting as finished.
    if (level > 0 && level >= skill->getMaxLevel()) return kTreeItemFinished;
    for (const TreeLineCondition& condition : skill->getSkillConditions()) {
        if (learnedLevel(condition.id) < condition.level) return kTreeItemLocked;
    }
    // Only the first entry decides the status. With "10;20" a hero of level 12 sees the skill as
    // available even after learning level 1; the 20 asked for level 2 shows up in needLevel and in
    // the window instead.
    const std::vector<int32_t> heroLevels = skillNumbers(skill->getHeroLv());
    if (heroLevels.empty()) return kTreeItemAvailable;
    return hero->getLevel() >= heroLevels.front() ? kTreeItemAvailable : kTreeItemLocked;
}

int32_t SkillTreeLayer::getTreeItemStatusOnTechWnd(int32_t, int32_t) { return 0; }

// Stores `info` but works out level and needLevel afresh from the hero's record, so the caller's
// values for them do not matter when there is a hero. The base class then draws the corrected
// record, and onTreeItemFilled runs last on the filled widget.
void SkillTreeLayer::updateTreeItem(engine::Widget* widget, const TreeItemInfo& info) {
    TreeItemInfo& record = itemInfos[info.id];
    record = info;
    const auto hero = heroRecord();
    const auto skill = skillOf(info.id);
    if (hero) record.level = learnedLevel(info.id);
    record.needLevel = 0;
    if (hero && skill) {
        const std::vector<int32_t> heroLevels = skillNumbers(skill->getHeroLv());
        // The entry at index `level` belongs to the next level. With "10;20;30", a learned level
        // of 1 and a hero of level 15, needLevel becomes 20; at level 3 the list has no further
        // entry and needLevel stays 0.
        const int32_t need = skillEntry(heroLevels, record.level);
        if (record.level < static_cast<int32_t>(heroLevels.size()) && hero->getLevel() < need) record.needLevel = need;
    }
    BaseTreeLayer::updateTreeItem(widget, record);
    onTreeItemFilled(info.id, widget);
}

// Draws from the first start to each end and expects at least one start id and one start point. An
// end without an item, a record or a point is skipped, and the others are still drawn.
void SkillTreeLayer::initComplexLineNodeFromOneToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) {
    engine::Widget* start = getTreeItem(line.startIds[0]);
    if (!start) return;
    const engine::Vec2 s = skillItemCentre(start);
    std::vector<TreeLineSegment> segments;
    std::vector<engine::Vec2> joints;
    for (size_t index = 0; index < line.endIds.size(); ++index) {
        engine::Widget* end = getTreeItem(line.endIds[index]);
        if (!end || !itemInfos.contains(line.endIds[index]) || index >= line.endPoints.size()) continue;
        const engine::Vec2 e = skillItemCentre(end);
        const engine::Vec2 from = line.startPoints[0];
        const engine::Vec2 to = line.endPoints[index];
        // The config's points only choose the shape, while the coordinates come from the items.
        // Their x follows the rows and their y the columns, so an equal x gives a horizontal
        // segment and an equal y a vertical one.
        if (from.x == to.x) {
            segments.push_back(spanBetween(s, e, false));
        } else if (from.y == to.y) {
            segments.push_back(spanBetween(s, e, true));
        } else {
            // The line bends at the start's height, above or below the end item but off its
            // centre. For an item at x 200 that is 100 wide, the bend is at 275 when the end has
            // the greater y and at 225 otherwise.
            const float share = to.y > from.y ? 0.75f : 0.25f;
            const engine::Vec2 corner(end->getPositionX() + end->getContentSize().width * share, s.y);
            segments.push_back(spanBetween(s, corner, false));
            segments.push_back(spanBetween(corner, {corner.x, e.y}, true));
            joints.push_back(corner);
        }
    }
    BaseTreeLayer::initComplexLineNode(node, status, segments, joints);
}

void SkillTreeLayer::initComplexLineNodeFromManyToOne(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) {
    engine::Widget* end = getTreeItem(line.endIds[0]);
    if (!end || line.endPoints.empty()) return;
    const engine::Vec2 e = skillItemCentre(end);
    std::vector<TreeLineSegment> segments;
    std::vector<engine::Vec2> joints;
    for (size_t index = 0; index < line.startIds.size(); ++index) {
        engine::Widget* start = getTreeItem(line.startIds[index]);
        if (!start || !itemInfos.contains(line.startIds[index]) || index >= line.startPoints.size()) continue;
        const engine::Vec2 s = skillItemCentre(start);
        const engine::Vec2 from = line.startPoints[index];
        const engine::Vec2 to = line.endPoints[0];
        if (from.x == to.x) {
            segments.push_back(spanBetween(s, e, false));
        } else if (from.y == to.y) {
            segments.push_back(spanBetween(s, e, true));
        } else {
            // The bend lies on the end's centre line at the height of the start, so the branches
            // from several starts run together into one vertical on the end item.
            const engine::Vec2 corner(e.x, s.y);
            segments.push_back(spanBetween(s, corner, false));
            segments.push_back(spanBetween(corner, e, true));
            joints.push_back(corner);
        }
    }
    BaseTreeLayer::initComplexLineNode(node, status, segments, joints);
}

// Handles exactly two starts and two ends. The ids are read by index without a size check, so the
// line must have both pairs, and nothing is drawn if one of the four items is absent.
void SkillTreeLayer::initComplexLineNodeFromManyToMany(TreeLineInfo line, TreeLineNode* node, TreeItemStatus status) {
    engine::Widget* a = getTreeItem(line.startIds[0]);
    engine::Widget* b = getTreeItem(line.startIds[1]);
    engine::Widget* c = getTreeItem(line.endIds[0]);
    engine::Widget* d = getTreeItem(line.endIds[1]);
    if (!a || !b || !c || !d) return;
    const engine::Vec2 ca = skillItemCentre(a), cb = skillItemCentre(b), cc = skillItemCentre(c),
                       cd = skillItemCentre(d);
    // Both pairs get a crossbar, and one vertical joins the bars. With starts at (100, 300) and
    // (300, 300) and ends at (100, 100) and (300, 100), f and h are 200, the upper bar lies at
    // 300, the lower one at 200, and the vertical between them stands at x 200.
    const float f = (cc.y + ca.y) / 2;
    const float h = (cd.y + cb.y) / 2;
    const float upperBar = (ca.y + cb.y) / 2;
    const float lowerBar = (f + h) / 2;
    const float middle = (ca.x + cb.x + cc.x + cd.x) / 4;
    const std::vector<TreeLineSegment> segments{
        spanBetween(cc, {cc.x, f}, true),
        spanBetween(cd, {cd.x, h}, true),
        spanBetween({ca.x, upperBar}, {cb.x, upperBar}, false),
        spanBetween({cc.x, lowerBar}, {cd.x, lowerBar}, false),
        spanBetween({middle, upperBar}, {middle, lowerBar}, true),
    };
    const std::vector<engine::Vec2> joints{
        {(ca.x + cb.x) / 2, upperBar}, {(cc.x + cd.x) / 2, lowerBar}, {cc.x, f}, {cd.x, h}};
    BaseTreeLayer::initComplexLineNode(node, status, segments, joints);
}

// Taps

bool SkillTreeLayer::isWindowShowing() { return learnWindow && learnWindow->isVisible(); }

// Returns true when the key was used to close the window, and false to leave it to others. Closing
// this way also sends a level still waiting, as the close button does.
bool SkillTreeLayer::closeOnBackKey() {
    if (!isWindowShowing()) return false;
    logTreeEvent("LearnSkillWindow_hide");
    hideLearnSkillWindow();
    return true;
}

// An open window takes each touch, even one that hits nothing, so the items behind it do not
// react. With the window closed, only the player's own tree answers taps.
bool SkillTreeLayer::onClick(engine::Touch* touch) {
    if (isWindowShowing()) {
        if (ui_child_is_clicked(learnWindow, "Button_c", touch)) {
            logTreeEvent("LearnSkillWindow_hide");
            hideLearnSkillWindow();
        } else if (learnButton && learnButton->isVisible() && ui_is_clicked(learnButton, touch)) {
            // A dim button offers nothing: the skill is locked, blocked by the hero's level or too dear.
            const auto skill = skillOf(static_cast<int32_t>(learnWindow->getDataIndex()));
            if (skill && learnButton->isBright()) {
                logTreeEvent("LearnSkillWindow_show");
                showLearnSkillWindow(getTreeItem(skill->getId()), kLearnPressed);
                playParticles();
            }
        }
        return true;
    }
    if (!isOwnUser()) return false;
    for (const auto& [id, item] : treeItems) {
        if (!ui_is_clicked(item, touch)) continue;
        if (!skillOf(id)) return true;
        // Setting both to the learned level means there is nothing to send until a press raises
        // _levelByClick. The window counts from this value, so it has to be set before the window
        // is shown.
        _levelByClick = sentLevel = learnedLevel(id);
        learningSkillId = id;
        schedule(&SkillTreeLayer::skillupdate, kSendInterval);
        logTreeEvent("LearnSkillWindow_show");
        showLearnSkillWindow(item, kOpenedByTap);
        return true;
    }
    return false;
}

// The learn window

void SkillTreeLayer::initLearnSkillWindow() {
    // The window is made on the first opening and reused afterwards; later calls return here.
    if (learnWindow) return;
    engine::Widget* window = nullptr;
    addWidget(this, window, kLearnWindowLayout);
    learnWindow = window;
    if (!VERIFY(learnWindow)) return;
    learnWindow->setAnchorPoint(engine::anchors::kMiddle);
    // On a screen up to 860 high the window sits a little lower: at 516 for 860, but at 738.4 for
    // 1136.
    learnWindow->setPosition({width * 0.5f, height * (height <= kLowWindowHeight ? 0.6f : 0.65f)});
    learnWindow->setLocalZOrder(kWindowZOrder);
    learnWindow->setVisible(false);
    windowBackground = learnWindow->findWidget("Image_9patch");
    rowTemplate = learnWindow->findWidget("Panel_wenben");
    arrowTemplate = learnWindow->findWidget("Image_fr");
    learnButton = learnWindow->findWidget<engine::Button>("Button_left");
    VERIFY(windowBackground && rowTemplate && arrowTemplate);
    VERIFY(learnButton);
    // The two templates stay hidden and are only cloned, a row for each effect and one arrow.
    if (rowTemplate) rowTemplate->setVisible(false);
    if (arrowTemplate) arrowTemplate->setVisible(false);
    dimLayer = engine::ColorLayer::create(engine::Color{0, 0, 0, kDimOpacity}, getContentSize());
    dimLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    dimLayer->setPosition({});
    dimLayer->setVisible(false);
    addChild(dimLayer, kDimZOrder);
}

// Adds a row for each effect id and returns the y of the lowest, from which the caller stacks the
// hero level block and the state line. With a first row at 400 and a row height of 50, three
// effects stand at 400, 350 and 300, and 300 is returned. The clones are kept in windowRows for
// removal at the next showing.
float SkillTreeLayer::fillEffectRows(const SkillDesc& skill, int32_t level, const std::string& unit) {
    const std::vector<std::string> effects = string_split(skill.getEffect(), "|");
    engine::Widget* anchor = learnWindow->findWidget("Panel_dw");
    const float rowHeight = rowTemplate->getContentSize().height;
    const float firstY = anchor ? anchor->getPositionY() : 0;
    float lowest = firstY;
    const bool maxed = level >= skill.getMaxLevel();
    for (size_t index = 0; index < effects.size(); ++index) {
        const auto effect = EffectDesc::getEffectDesc(std::atoi(effects[index].c_str()));
        const std::string name = effect ? game::ui::getText(effect->getName()) : "";
        const std::string sign = effect && effect->getSign() == 1 ? "+" : "-";
        // The values are matched to the effects by position: entry `index` holds that effect's
        // amounts for the levels, separated by ";".
        const std::vector<std::string> values =
            index < skill.getValues().size() ? string_split(skill.getValues()[index], ";") : std::vector<std::string>();
        engine::Widget* row = rowTemplate->clone();
        windowRows.push_back(row);
        row->setVisible(true);
        lowest = firstY - rowHeight * static_cast<float>(index);
        row->setPosition({rowTemplate->getPositionX(), lowest});
        learnWindow->addChild(row);
        // The left text has the present level's value and the right one the next level's. With
        // "5;10;15" at level 1 they are 5 and 10; at level 0 the left one is 0. A skill of type 2
        // shows fixed texts without numbers.
        if (!maxed) {
            const bool fixed = skill.getType() == 2;
            const std::string left =
                fixed ? game::ui::getText("161201")
                      : game::ui::getText(
                            "160800", "%s|%s", name.c_str(),
                            skillValueText(sign, level == 0 ? 0 : skillValueAt(values, level - 1), unit).c_str());
            const std::string right =
                fixed ? game::ui::getText(skill.getDescription())
                      : game::ui::getText("160801", "%s|%s", name.c_str(),
                                          skillValueText(sign, skillValueAt(values, level), unit).c_str());
            game::ui::fill(row, {Fill::shown("Panel_font"), Fill::hidden("Panel_6"), Fill::text("Label_tleft", left),
                                 Fill::text("Label_tright", right)});
            fitSkillText(row, "Label_tleft");
            fitSkillText(row, "Label_tright");
        } else {
            const int32_t top = skill.getMaxLevel() - 1;
            std::string stored =
                top >= 0 && top < static_cast<int32_t>(values.size()) ? values[static_cast<size_t>(top)] : "0";
            // atoi cuts off the fraction, so "12.5" is shown as 12 when the subclass asks for
            // whole values.
            if (topValueIsWhole()) stored = std::to_string(std::atoi(stored.c_str()));
            const std::string centre = skill.getType() == 2 ? game::ui::getText(skill.getDescription())
                                                            : game::ui::getText("160800", "%s|%s", name.c_str(),
                                                                                (sign + stored + unit).c_str());
            game::ui::fill(row,
                           {Fill::hidden("Panel_font"), Fill::shown("Panel_6"), Fill::text("Label_center", centre)});
        }
    }
    if (windowBackground) {
        // Sets the height outright instead of adding to it, so the caller's additions for other
        // blocks must come after this method.
        windowBackground->setContentSize(
            {windowBackground->getContentSize().width,
             kWindowBaseHeight + rowTemplate->getContentSize().height * static_cast<float>(effects.size())});
    }
    if (!maxed) {
        engine::Widget* arrow = arrowTemplate->clone();
        windowRows.push_back(arrow);
        arrow->setVisible(true);
        arrow->setPosition({width * 0.5f, 20 * static_cast<float>(effects.size()) + std::trunc(lowest)});
        learnWindow->addChild(arrow);
    } else {
        // `level` counts presses that the learned level used by getTreeItemStatus may not hold
        // yet. Setting the status here shows the finished state right after the press that reaches
        // the top.
        windowStatus = kTreeItemFinished;
    }
    return lowest;
}

// Serves both the opening tap and each press on the button: it takes the payment if there is one,
// then fills the whole window again. It relies on _levelByClick having been set by onClick.
void SkillTreeLayer::showLearnSkillWindow(engine::Widget* widget, int32_t mode) {
    if (!widget) return;
    const auto skill = skillOf(static_cast<int32_t>(widget->getDataIndex()));
    if (!skill) return;
    windowSkillId = skill->getId();
    windowStatus = getTreeItemStatus(windowSkillId);
    initLearnSkillWindow();
    if (!learnWindow || !rowTemplate || !arrowTemplate || !learnButton) return;
    auto grow = [this](float by) {
        if (windowBackground)
            windowBackground->setContentSize(
                {windowBackground->getContentSize().width, windowBackground->getContentSize().height + by});
    };

    const auto lord = GameUser::getInstance()->getGeneral();
    if (learnedLevel(windowSkillId) > skill->getMaxLevel()) return;
    // At the top level a press is ignored, while a tap may still open the window to show the
    // finished skill.
    if (mode != kOpenedByTap && _levelByClick >= skill->getMaxLevel()) return;

    // A press raises the count by one level, paid with the cost of the level reached; what cannot be paid is refused
    // before anything changes, so the presses that could be paid within the same second still go out.
    const std::vector<int32_t> costs = skillNumbers(skill->getSkillPoint());
    // The cost at index n pays for level n + 1. With "1;2;3", level 1 and 5 points left, a press
    // takes 2, leaving 3 points at level 2.
    const int32_t spent = skillEntry(costs, _levelByClick);
    if (mode == kLearnPressed) {
        // A negative count means that the points are not known, and then no press is accepted.
        if (_leftPoints < 0 || spent > _leftPoints) return;
        _leftPoints -= spent;
        ++_levelByClick;
    }
    const int32_t level = _levelByClick;
    // Read after the press has been counted, so it is the price of the level after the one just
    // reached, or 0 past the end of the list.
    const int32_t next = skillEntry(costs, level);

    if (windowBackground)
        windowBackground->setContentSize({windowBackground->getContentSize().width, kWindowBaseHeight});
    // Takes away the rows and the arrow of the last showing, which would otherwise lie under the
    // new ones.
    for (engine::Widget* row : windowRows) row->removeFromParent();
    windowRows.clear();
    const bool skillKind = skill->getSkillType() == kSkillTree;
    fill(learnWindow, {Fill::shown("Image_black1"), Fill::shown("Image_skicon"),
                       Fill::image("Image_skicon", skillKind ? "skill_p1" : "skill_p2"),
                       Fill::key("Label_t", skill->getName()), Fill::key("Label_text", skill->getDescription())});
    learnButton->setTitleText("");
    // onClick reads the skill for a button press from this index, not from the item that was
    // tapped.
    learnWindow->setDataIndex(windowSkillId);
    // A skill at its top level costs nothing more: no price, rather than the one of the skill shown before it.
    const bool hasNext = level < static_cast<int32_t>(costs.size());
    fill(learnWindow,
         {Fill::text("Label_60", hasNext ? game::ui::getText(skillKind ? "160809" : "160810", "%d", next) : "")});
    fill(learnWindow, {Fill::text("Label_2", game::ui::getText("160707", "%d", level))});
    const std::string unit = skill->getType() == 0 ? "%" : "";
    if (engine::Widget* panel = learnWindow->findWidget("Panel_2")) {
        fill(panel, {Fill::shown("Image_black", windowStatus == kTreeItemLocked),
                     Fill::shown("Image_lock", windowStatus == kTreeItemLocked)});
    }
    float lowest = fillEffectRows(*skill, level, unit);

    // The hero level that the next level asks for.
    bool blocked = false;
    engine::Widget* heroBlock = learnWindow->findWidget("Panel_ce");
    const std::vector<int32_t> heroLevels = skillNumbers(skill->getHeroLv());
    const int32_t lordLevel = lord ? lord->getLevel() : 0;
    if (heroBlock) {
        const int32_t count = static_cast<int32_t>(heroLevels.size());
        auto showNeed = [&](int32_t need, bool blocking) {
            // The block goes under the effect rows, and `lowest` moves down with it so that the
            // state line lands below the block.
            heroBlock->setPositionY(lowest - kHeroLevelBlockHeight);
            lowest = heroBlock->getPositionY();
            const bool short_ = lordLevel < need;
            fill(heroBlock,
                 {Fill::text("Label_hname", game::ui::getText("160808", "%d", need)),
                  Fill::text("Label_level", string_printf("%d/%d", lordLevel, need)),
                  Fill::shown("Image_ok", !(short_ && blocking)), Fill::shown("Image_no", short_ && blocking)});
            if (blocking && short_) blocked = true;
        };
        if (heroLevels.empty()) {
            heroBlock->setVisible(false);
        } else {
            heroBlock->setVisible(true);
            grow(kHeroLevelBlockHeight);
            fill(heroBlock, {Fill::key("Label_n", "160807")});
            // With "10;20" at level 1 the entry is 20, and a lord of level 15 sees "15/20" and is
            // blocked. At level 2 the last entry is shown again, but without blocking since no
            // further level asks for it.
            const int32_t entry =
                level < count ? heroLevels[static_cast<size_t>(level)] : (level == count ? heroLevels.back() : -1);
            // An entry of 0 asks for no hero level, so the block is hidden and the height added
            // for it is taken back.
            if (entry == 0) {
                heroBlock->setVisible(false);
                grow(-kHeroLevelBlockHeight);
            } else if (entry > 0) {
                showNeed(entry, level < count);
            }
        }
    }

    // The state line and the button.
    fill(learnWindow, {Fill::key("Label_50", "B100052"), Fill::shown("Panel_button")});
    // A press keeps the same skill, so its picture is fetched only when the window opens.
    if (mode == kOpenedByTap)
        ImageDownloaderNode::downloadImage(learnWindow, "Image_icon", skill->getIcon(), "icon_material_0000");
    auto* write = learnWindow->findWidget<engine::Text>("Label_write");
    auto* red = learnWindow->findWidget<engine::Text>("Label_red");
    engine::Widget* buttons = learnWindow->findWidget("Panel_button");
    float extra = 0;
    if (write && red && buttons) {
        const float lineY = lowest - 20;
        switch (windowStatus) {
            // The button lights up only if the points cover the next level and the hero's level
            // allows it. With 2 points left and a price of 3, the button is dim and the line says
            // why.
            case kTreeItemAvailable: {
                write->setVisible(false);
                red->setVisible(false);
                write->setPositionY(lineY);
                buttons->setPositionY(std::trunc(lineY) - 95);
                if (_leftPoints < next) {
                    write->setVisible(true);
                    game::ui::writeText(write, game::ui::getText(skillKind ? "160802" : "160803"));
                }
                learnButton->setBright(_leftPoints >= next && !blocked);
                extra = write->getContentSize().height;
                break;
            }
            case kTreeItemFinished:
                write->setVisible(false);
                red->setVisible(true);
                red->setPositionY(lineY);
                game::ui::writeText(red, game::ui::getText("160804"));
                buttons->setVisible(false);
                grow(-kMaxedShrink);
                extra = red->getContentSize().height;
                break;
            default: {
                write->setVisible(true);
                red->setVisible(false);
                write->setPositionY(lineY);
                buttons->setPositionY(std::trunc(lineY) - 95);
                const std::vector<TreeLineCondition>& conditions = skill->getSkillConditions();
                auto nameOf = [](int32_t id) {
                    const auto row = skillOf(id);
                    return row ? game::ui::getText(row->getName()) : std::string();
                };
                // Skills required first are named ahead of the hero's level, which has its own
                // block above. With two conditions both are named, even if one of them is already
                // met.
                if (conditions.size() == 2 && skillOf(conditions[0].id) && skillOf(conditions[1].id)) {
                    game::ui::writeText(write, game::ui::getText("160806", "%d|%s|%d|%s", conditions[0].level,
                                                                 nameOf(conditions[0].id).c_str(), conditions[1].level,
                                                                 nameOf(conditions[1].id).c_str()));
                    learnButton->setBright(false);
                } else if (conditions.size() == 1 && conditions[0].id > 0 && skillOf(conditions[0].id)) {
                    game::ui::writeText(write, game::ui::getText("160805", "%d|%s", conditions[0].level,
                                                                 nameOf(conditions[0].id).c_str()));
                    learnButton->setBright(false);
                } else if (blocked) {
                    learnButton->setBright(false);
                } else {
                    write->setVisible(false);
                    learnButton->setBright(true);
                }
                extra = write->getContentSize().height;
                break;
            }
        }
    }
    // The button is offered only for the hero the player is using. Panel_button was shown again
    // earlier in this method, so this has to come after the switch.
    if (isPlayersHero()) {
        grow(extra);
    } else if (buttons) {
        buttons->setVisible(false);
    }
    learnWindow->setVisible(true);
    if (dimLayer) dimLayer->setVisible(true);
    // Keeps the tree from scrolling behind the window; hideLearnSkillWindow turns it on again, so
    // the window must be closed through that method.
    scrollView->setTouchEnabled(false);
}

// Passes on the level reached rather than single steps, so presses between two calls go out
// together: three presses from level 2 send one 5. An unchanged level sends nothing.
void SkillTreeLayer::sendLearnedLevel() {
    if (_levelByClick == sentLevel) return;
    sentLevel = _levelByClick;
    if (_leftPoints >= 0) sendLevel(learningSkillId, _levelByClick);
}

void SkillTreeLayer::skillupdate(float) {
    engine::log("in loop====_leftPoints: %d", _leftPoints);
    engine::log("in loop====_levelByClick: %d", _levelByClick);
    sendLearnedLevel();
}

// Stops the timer and then sends what it had not sent yet, so a press made just before closing is
// not lost. It also works when the window was never made.
void SkillTreeLayer::hideLearnSkillWindow() {
    unschedule(&SkillTreeLayer::skillupdate);
    sendLearnedLevel();
    if (learnWindow) learnWindow->setVisible(false);
    if (dimLayer) dimLayer->setVisible(false);
    scrollView->setTouchEnabled(true);
}

void SkillTreeLayer::playParticles() {
    auto restart = [](engine::Node* parent, const char* file, int32_t tag, engine::Node* at) {
        if (!parent || !at) return;
        // A system already added under this tag is restarted, so repeated presses do not pile up
        // new ones.
        auto* particles = dynamic_cast<engine::ParticleSystem*>(parent->getChildByTag(tag));
        if (!particles) {
            particles = engine::ParticleSystem::create(std::string(file));
            if (!particles) return;
            particles->setTag(tag);
            particles->setAnchorPoint(at->getAnchorPoint());
            // Position and anchor are copied only when the system is made. They fit only if `at`
            // is a direct child of `parent`, since both then use the same coordinates.
            particles->setPosition(at->getPosition());
            parent->addChild(particles, at->getLocalZOrder() + 1);
        }
        particles->resetSystem();
    };
    if (learnButton) restart(learnButton->getParent(), kClickParticles, kClickParticlesTag, learnButton);
    engine::Widget* panel = learnWindow ? learnWindow->findWidget("Panel_2") : nullptr;
    engine::Widget* picture = panel ? panel->findWidget("Image_bg") : nullptr;
    // The three effects play together on the skill's picture, each under its own tag; with a
    // shared tag only the first would be created and then restarted.
    for (int32_t index = 0; index < 3; ++index)
        restart(panel, kLevelUpParticles[index], kLevelUpParticlesTag + index, picture);
}
