/*
 * Builds the scrolling details of a building or a science as blocks and table rows stacked from
 * the top down. refreshView stores what to show and asks build for a rebuild; update, run every
 * frame, later calls buildContent, which clears the old widgets, sets up the scroll area and adds
 * the sections. These share the cursor nextTop and the total actualHeight, moved together by
 * moveDown, so the order of calls is the order on screen. Tables go through addHeaderRow,
 * getRowItem and fillCell, which turns a cell's format code and value into labels and pictures.
 */
#include "Classes/View/Building/Details/NewBuildingDetailScrollLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Building/InfoTable.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

using game::ui::setMultiLineText;
using game::ui::writeText;

namespace {

constexpr float kDetailRowHeight = 32;
constexpr float kHeaderHeight = 40;
/// A header label this tall or taller makes its row taller.
constexpr int32_t kTallHeader = 33;
constexpr float kScrollUnderResourceBar = NewBuildingDetailPopupLayer::kUnderResourceBar;

constexpr engine::Color kHighlight{50, 100, 130, 255};
constexpr engine::Color kLight{71, 71, 71, 255};
constexpr engine::Color kDark{51, 51, 51, 255};

/// The row layouts by column count, from 2.
constexpr const char* kRowLayouts[] = {"new/details_new_03_1", "new/details_new6_06_1", "new/details_new_09_1",
                                       "new/details_new_05_1"};
constexpr int32_t kMinColumns = 2;
constexpr int32_t kMaxColumns = 5;
// Parts are numbered 0 to 9, which keeps the part a single digit in the names of subPanelName.
constexpr int32_t kSubPanels = 10;

std::string childName(const char* prefix, int32_t number) { return prefix + std::to_string(number); }
/// The sub-panel of part k of the cell in column c.
std::string subPanelName(int32_t column, int32_t part) {
    // Column 1, part 3 gives "Panel_33"; the names of column 0 start at "Panel_20".
    return "Panel_" + std::to_string(column + 2) + std::to_string(part);
}

std::string cellOf(const InfoTable& table, int32_t column, int32_t row) {
    // Cells are stored column by column. With rowCount 2, column 3 and row 1 give index 3 * 2 + 1
    // = 7; row 0 holds a column's format code and row 1 its value key. A position past the end of
    // the table gives an empty string.
    const size_t index = static_cast<size_t>(column) * static_cast<size_t>(table.rowCount) + static_cast<size_t>(row);
    return table.rowCount > row && index < table.cells.size() ? table.cells[index] : std::string();
}

void colourRow(engine::Widget* row, engine::Color colour) {
    if (engine::Widget* background = ui_get_child_widget(row, "Image_bg")) background->setColor(colour);
}

engine::Text* wrappedRightLabel(engine::Widget* parent, const std::string& name) {
    engine::Text* label = ui_get_child_text(parent, name);
    if (!label) return nullptr;
    label->setAlignment(engine::TextAlign::Right);
    return label;
}

/// One value of a cell's format as it is shown.
std::string partText(const std::string& code, const std::string& part) {
    if (code == "1") return part.empty() ? part : part + "%";
    if (code == "2") return tr(part);
    return part;
}

}  // namespace

NewBuildingDetailScrollLayer* NewBuildingDetailScrollLayer::create() {
    return createScreen<NewBuildingDetailScrollLayer>();
}

NewBuildingDetailScrollLayer::~NewBuildingDetailScrollLayer() {
    // The popup keeps the Facebook button for its taps: it must not outlive the body that owns it.
    if (facebookButton && NewBuildingDetailPopupLayer::getUnlinkBtn() == facebookButton) {
        // Compared first, because another body may have handed over its own button since; that one
        // must stay.
        NewBuildingDetailPopupLayer::setUnlinkBtn(nullptr);
    }
    soldierDatas.clear();
}

bool NewBuildingDetailScrollLayer::init() {
    height = height - getUIResourceMenuHeight() + kScrollUnderResourceBar;
    scheduleUpdate();
    return true;
}

bool NewBuildingDetailScrollLayer::onClick(engine::Touch* /*touch*/) { return false; }

engine::Node* NewBuildingDetailScrollLayer::getContent() const { return container; }

void NewBuildingDetailScrollLayer::refreshView(int32_t id, int32_t type, bool science) {
    // One valid id is enough. In science mode id is a science and type may be 0; for a building, a
    // type without an id shows the tables as for one not built.
    if (id < 1 && type < 1) return;
    buildingId = id;
    buildingType = type;
    scienceMode = science;
    build.refreshView(this);
}

void NewBuildingDetailScrollLayer::update(float /*delta*/) {
    if (build.update()) {
        buildContent();
        resize();
        // The fit keeps the view where the build placed it, clear of the window's bottom band.
        scrollView->setPosition({0, scienceMode ? 1.0f : bodyBottom});
        build.done();
    }
    if (!build.refreshPending) refreshFacebookTitle();
}

void NewBuildingDetailScrollLayer::clearContent() {
    // The pointers go before the children do: a button kept past removeAllChildren could point to
    // a destroyed widget, and the popup would still test taps on it.
    if (facebookButton && NewBuildingDetailPopupLayer::getUnlinkBtn() == facebookButton) {
        NewBuildingDetailPopupLayer::setUnlinkBtn(nullptr);
    }
    facebookButton = nullptr;
    if (container) container->removeAllChildren();
}

void NewBuildingDetailScrollLayer::buildContent() {
    clearContent();
    const bool barracksDetails = FunctionDesc::getFunctionDesc("barracks_details") != nullptr;
    topBorder = 1;
    engine::Size area;
    engine::Vec2 origin;
    if (scienceMode) {
        bottomBorder = 1;
        area = {width, height - 2};
        origin = {0, 1};
        // With a height of 800 the science area is 798 high from y 1, and the first header starts
        // at 753.
        nextTop = height - 47;
    } else {
        bottomBorder = 20;
        // The band under the body is left once, however often the content is built.
        if (!bandLeft) height -= kBandUnderBody;
        bandLeft = true;
        area = {width, height};
        origin = {0, bodyBottom};
        nextTop = height - 8;
    }
    setScrollArea(area, origin);
    actualHeight = 1;

    if (scienceMode) {
        updateScienceInfo();
        return;
    }
    if (barracksDetails) updateBarrackInfo1();
    updateTopDesc();
    updateInfoMore();
    if (barracksDetails) updateBarrackInfo2();
    updateInfoExtra();
    updatePrisonInfo();
    updateGoldMineInfo();
}

void NewBuildingDetailScrollLayer::moveDown(float amount) {
    // Each step down is also added to the total, which keeps nextTop + actualHeight the same;
    // moving one alone would leave the scroll range out of step with the blocks.
    nextTop -= amount;
    actualHeight += amount;
}

// A layout that fails to load gives null and leaves the cursor where it was, so the next block
// takes its place. A blockHeight of 0 is for a caller that measures the block and moves down
// itself.
engine::Widget* NewBuildingDetailScrollLayer::placeBlock(const std::string& layout, float blockHeight) {
    engine::Widget* block = nullptr;
    addWidget(container, block, layout, {0, nextTop});
    if (!VERIFY(block)) return nullptr;
    block->setAnchorPoint(engine::anchors::kTopLeft);
    block->setPosition({0, nextTop});
    moveDown(blockHeight);
    return block;
}

void NewBuildingDetailScrollLayer::addSectionHeader(const std::string& title) {
    engine::Widget* header = placeBlock("new/details_new_02_1", kHeaderHeight);
    if (!header) return;
    if (engine::Text* label = ui_get_child_text(header, "Label_name")) {
        label->setVisible(true);
        writeText(label, title);
    }
}

void NewBuildingDetailScrollLayer::updateTopDesc() {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
    if (!desc) return;
    engine::Widget* block = placeBlock("new/details_new_13_1", 0);
    engine::Text* label = block ? ui_get_child_text(block, "Label_name") : nullptr;
    if (!VERIFY(label)) return;
    const float before = label->getContentSize().height;
    setMultiLineText(label, desc->getDesMore());
    // 52 and 10 are added even when the text does not grow: a label that goes from 20 to 68 moves
    // the cursor by 48 + 52 + 10 = 110.
    const float grown = label->getContentSize().height - before + 52;
    moveDown(grown + 10);
}

void NewBuildingDetailScrollLayer::updateInfoMore() {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
    if (!desc || desc->getInfXml1().empty()) return;
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    addSectionHeader(game::ui::getText("143100", std::vector<std::string>{tr(desc->getName())}));
    // A copy, because initInfoTableView writes columnCount into the table and the description must
    // keep its own.
    auto table = *desc->getInfoTable();
    // Without a building the level is 0, below every row, so the table ends after its first filled
    // level and highlights none.
    initInfoTableView(&table, building ? building->getLevel() : 0, false);
}

void NewBuildingDetailScrollLayer::updateInfoExtra() {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
    if (!desc || desc->getInfXml2().empty()) return;
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    addSectionHeader(tr("143101"));
    auto table = *desc->getInfoTable2();
    // The last argument leaves rows other than the current level in their layout's own colour,
    // except for the watchtower, which is striped in either case. The -1 of a missing building
    // works like the 0 in updateInfoMore.
    initInfoTableView(&table, building ? building->getLevel() : -1, true);
}

void NewBuildingDetailScrollLayer::updatePrisonInfo() {
    if (buildingType != BuildingType::kPrison) return;
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
    if (!desc || desc->getInfXml3().empty()) return;
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    addSectionHeader(tr("143102"));
    auto table = *desc->getInfoTable3();
    initInfoTableView(&table, building ? building->getLevel() : -1, false);
}

engine::Widget* NewBuildingDetailScrollLayer::getRowItem(int32_t columns, bool header) {
    if (columns < kMinColumns || columns > kMaxColumns) {
        VERIFY(!"a detail table has 2 to 5 columns");
        return nullptr;
    }
    engine::Widget* row = nullptr;
    addWidget(container, row, header ? "new/details_new_06_1" : kRowLayouts[columns - kMinColumns]);
    if (!VERIFY(row)) return nullptr;
    // The header layout holds a panel for each column count, and just the one that fits is shown.
    // Data rows have a layout per count instead; their sub-panels from part 1 on and their
    // pictures start hidden, and fillCell shows what a value needs.
    if (header) {
        for (int32_t panel = kMinColumns; panel <= kMaxColumns; ++panel) {
            game::ui::setVisible(row, childName("Panel_", panel), panel == columns);
        }
        return row;
    }
    for (int32_t column = 1; column < columns; ++column) {
        for (int32_t part = 1; part < kSubPanels; ++part) {
            if (engine::Widget* sub = ui_get_child_widget(row, subPanelName(column, part))) sub->setVisible(false);
        }
    }
    for (int32_t image = 2; image <= columns; ++image) {
        if (engine::Widget* picture = ui_get_child_widget(row, childName("Image_", image))) picture->setVisible(false);
    }
    return row;
}

void NewBuildingDetailScrollLayer::setMultilineText(engine::Widget* row, const std::string& labelName,
                                                    const std::string& text, bool raw, bool gap) {
    engine::Text* label = wrappedRightLabel(row, labelName);
    if (!row || !label) return;
    label->setVisible(true);
    setMultiLineText(label, text, {.raw = raw});
    // The caller has already moved down by 32, so only the excess counts. A text 58 high with a
    // gap gives extra 26 and spacing 10: the cursor moves 36, the row becomes 68 high and the
    // label goes up by 20. An extra of 15 would raise it by 12, and 10 or less by 8.
    const float extra = std::max(0.0f, label->getContentSize().height - kDetailRowHeight);
    const float spacing = gap ? 10 : 0;
    moveDown(extra + spacing);
    row->setContentSize({row->getContentSize().width, kDetailRowHeight + extra + spacing});
    if (gap) label->setPositionY(label->getPositionY() + (extra > 20 ? 20 : extra > 10 ? 12 : 8));
}

bool NewBuildingDetailScrollLayer::addHeaderRow(const InfoTable& table, const std::vector<int32_t>& columns) {
    const auto shown = static_cast<int32_t>(columns.size());
    engine::Widget* header = getRowItem(shown, true);
    if (!header) return false;
    header->setAnchorPoint(engine::anchors::kTopLeft);
    header->setPosition({0, nextTop});
    moveDown(kDetailRowHeight);
    engine::Widget* panel = ui_get_child_widget(header, childName("Panel_", shown));
    int32_t tallest = 0;
    for (int32_t i = 0; i < shown; ++i) {
        const auto column = static_cast<size_t>(columns[static_cast<size_t>(i)]);
        engine::Text* label = panel ? ui_get_child_text(panel, childName("Label_", i + 1)) : nullptr;
        if (!label || column >= table.titles.size()) continue;
        setMultiLineText(label, table.titles[column]);
        // Five units of padding count before the test: a label 40 high gives 45, which is 13 more
        // than the basic height, while 27 gives 32 and leaves the row alone.
        tallest = std::max(tallest, static_cast<int32_t>(label->getContentSize().height + 5));
    }
    if (tallest >= kTallHeader) {
        moveDown(static_cast<float>(tallest) - kDetailRowHeight);
        header->setContentSize({header->getContentSize().width, static_cast<float>(tallest)});
    }
    return true;
}

// Shows the filled levels up to ref and the next filled one above it. A level counts as filled
// when at least two columns have a value. The columns are settled before the header is made,
// because their number decides the layout of every row.
void NewBuildingDetailScrollLayer::initInfoTableView(InfoTable* table, int32_t ref, bool highlightOnly) {
    if (!table) return;
    table->columnCount = static_cast<int32_t>(table->titles.size());
    const auto valueAt = [&](int32_t column, int32_t level) {
        const auto config = BuildingConfig::getBuildingConfig(buildingType, level);
        return config ? config->getValues(cellOf(*table, column, 1)) : std::string();
    };
    std::vector<int32_t> columns(static_cast<size_t>(table->columnCount));
    for (int32_t c = 0; c < table->columnCount; ++c) columns[static_cast<size_t>(c)] = c;
    const auto filledAt = [&](int32_t level) {
        return std::count_if(columns.begin(), columns.end(), [&](int32_t c) { return !valueAt(c, level).empty(); });
    };

    // The reference row: the first filled level above the reference; its empty columns leave the table.
    int32_t referenceRow = 1;
    // With ref 3, a level 4 holding one value and a level 5 holding two, level 5 becomes the
    // reference. The two values guarantee that at least two columns remain, the fewest getRowItem
    // takes. When no level qualifies, the loop ends past the last one and every column stays.
    for (; BuildingConfig::getBuildingConfig(buildingType, referenceRow); ++referenceRow) {
        if (referenceRow > ref && filledAt(referenceRow) >= 2) break;
    }
    if (BuildingConfig::getBuildingConfig(buildingType, referenceRow)) {
        std::erase_if(columns, [&](int32_t c) { return valueAt(c, referenceRow).empty(); });
        table->columnCount = static_cast<int32_t>(columns.size());
    }
    const int32_t shown = table->columnCount;

    if (!addHeaderRow(*table, columns)) return;

    int32_t towerLevel = 0;
    if (buildingType == BuildingType::kWatchtower) {
        for (int32_t level = 1; const auto config = BuildingConfig::getBuildingConfig(buildingType, level); ++level) {
            // Overwritten by each later match, so the last level with a value3 remains, for the
            // highlight below.
            if (!config->getValues("value3").empty()) towerLevel = level;
        }
    }

    int32_t stripe = 1;
    for (int32_t level = 1; BuildingConfig::getBuildingConfig(buildingType, level); ++level) {
        // A sparse level is skipped before the test at the end of the loop, so with ref 5 and a
        // sparse level 6 the table goes on to level 7.
        if (filledAt(level) < 2) continue;
        engine::Widget* row = getRowItem(shown, false);
        if (!row) return;
        row->setAnchorPoint(engine::anchors::kTopLeft);
        row->setPosition({0, nextTop});
        moveDown(kDetailRowHeight);
        // Watchtower rows alternate by shown rows, so that skipped levels don't put two of the
        // same shade together; the others go by the level number.
        const bool odd = buildingType == BuildingType::kWatchtower ? stripe % 2 == 1 : level % 2 == 1;
        if (buildingType != BuildingType::kWatchtower) {
            if (level == ref)
                colourRow(row, kHighlight);
            else if (!highlightOnly)
                colourRow(row, odd ? kLight : kDark);
        } else {
            colourRow(row, odd ? kLight : kDark);
            // With towerLevel 10 and ref 7 the rows of levels 6 and 7 are highlighted; with
            // towerLevel 4 and ref 7 it is level 4, the last one with a value3.
            const bool highlighted = highlightOnly       ? level == ref
                                     : towerLevel >= ref ? level == ref || level == ref - 1
                                                         : level == towerLevel;
            if (highlighted) colourRow(row, kHighlight);
        }
        size_t parts = 1;
        for (int32_t i = 0; i < shown; ++i) {
            const int32_t c = columns[static_cast<size_t>(i)];
            parts = std::max(
                parts, fillCell(row, i, cellOf(*table, c, 0), cellOf(*table, c, 1), valueAt(c, level), shown, false));
        }
        if (parts >= 2) {
            // The row must fit the cell with the most parts: 3 parts add 64 to the 32 already
            // counted and make it 96 high.
            const float grow = kDetailRowHeight * static_cast<float>(parts - 1);
            moveDown(grow);
            row->setContentSize({row->getContentSize().width, kDetailRowHeight * static_cast<float>(parts)});
        }
        if (level > ref) break;
        ++stripe;
    }
}

// Writes one cell by its format code and returns how many parts it stacks, 1 for plain text, from
// which initInfoTableView takes the row's height. Science values of code 0, 1 and 3 are taken
// whole; the other values that are shown get split at "|".
size_t NewBuildingDetailScrollLayer::fillCell(engine::Widget* row, int32_t c, const std::string& code,
                                              const std::string& valueKey, const std::string& value, int32_t shown,
                                              bool science) {
    if (c >= 1) game::ui::setVisible(row, childName("Label_t_", c + 2), false);
    const std::string label = childName("Label_", c + 1);
    const std::string image = childName("Image_", c + 1);
    const auto hideImages = [&] {
        for (int32_t i = 2; i <= shown; ++i) {
            if (engine::Widget* picture = ui_get_child_widget(row, childName("Image_", i))) picture->setVisible(false);
        }
    };
    if (science && (code == "0" || code == "1")) {
        setMultilineText(row, label, partText(code, value), true, false);
        return 1;
    }
    if (science && code == "3") {
        setMultilineText(row, label, getTimeDiffDeviationString(std::atoll(value.c_str())), false, false);
        return 1;
    }
    // Any other code shows valueKey itself and ignores value, so the column has the same text at
    // each level.
    if (code != "0" && code != "1" && code != "2" && code != "3") {
        setMultilineText(row, label, valueKey, false, false);
        hideImages();
        return 1;
    }
    const std::vector<std::string> parts = string_split(value, "|");
    if (code == "3") {
        // Each part is a tier and an amount, so "7;1500|8;200" is meant for sub-panels 0 and 1 and
        // returns 2; a missing amount counts as 0. A part with no tier or sub-panel is passed over
        // but still counts in the result.
        for (size_t k = 0; k < parts.size() && k < kSubPanels; ++k) {
            const std::vector<std::string> pair = string_split(parts[k], ";");
            const auto tier = ResourceTierConfig::getResourceTierConfig(std::atoi(pair[0].c_str()));
            engine::Widget* sub = ui_get_child_widget(row, subPanelName(c, static_cast<int32_t>(k)));
            if (!tier || !sub) continue;
            sub->setVisible(true);
            if (engine::Text* amount = wrappedRightLabel(sub, label)) {
                amount->setVisible(true);
                writeText(amount, toThousandSeparatorString(
                                      static_cast<long long>(pair.size() > 1 ? std::atoll(pair[1].c_str()) : 0)));
            }
            game::ui::setImage(sub, image, tier->getIcon());
        }
        return parts.size();
    }
    if (parts.size() <= 1) {
        const std::string part = parts.empty() ? std::string() : parts[0];
        // A single text to translate goes into the separate "Label_t_" label, which was hidden at
        // the start, and sub-panel 0 is hidden in its favour.
        if (code == "2") {
            game::ui::setVisible(row, childName("Label_t_", c + 2), true);
            setMultilineText(row, childName("Label_t_", c + 2), part, false, true);
            if (engine::Widget* sub = ui_get_child_widget(row, subPanelName(c, 0))) sub->setVisible(false);
        } else if (code == "0") {
            setMultilineText(row, label, toThousandSeparatorString(static_cast<long long>(std::atoll(part.c_str()))),
                             true, false);
        } else {
            setMultilineText(row, label, partText(code, part), true, false);
        }
        return 1;
    }
    for (size_t k = 0; k < parts.size() && k < kSubPanels; ++k) {
        engine::Widget* sub = ui_get_child_widget(row, subPanelName(c, static_cast<int32_t>(k)));
        if (!sub) continue;
        sub->setVisible(true);
        if (engine::Text* text = wrappedRightLabel(sub, label)) {
            text->setVisible(true);
            // partText has already translated the part or added its percent sign, so it is written
            // raw.
            setMultiLineText(text, partText(code, parts[k]), {.raw = true});
        }
        game::ui::setVisible(sub, image, false);
    }
    return parts.size();
}

void NewBuildingDetailScrollLayer::updateScienceInfo() {
    const auto desc = ConfigManager::getInstance()->getScienceDesc(buildingId);
    if (!desc) return;
    addSectionHeader(game::ui::getText("143100", std::vector<std::string>{tr(desc->getName())}));
    const int32_t level = BuildingController::getScienceInfoWrapper(buildingId).level;
    auto table = *desc->getInfoTable();
    initScienceInfoTableView(&table, buildingId, level, false);
}

void NewBuildingDetailScrollLayer::initScienceInfoTableView(InfoTable* table, int32_t scienceId, int32_t currentLevel,
                                                            bool /*unused*/) {
    if (!table) return;
    const int32_t shown = table->columnCount;
    std::vector<int32_t> columns(static_cast<size_t>(shown));
    for (int32_t c = 0; c < shown; ++c) columns[static_cast<size_t>(c)] = c;
    if (!addHeaderRow(*table, columns)) return;
    int32_t index = 0;
    for (int32_t level = 0; level <= currentLevel; ++level) {
        // Level configurations lie at consecutive ids: science 2000 at level 3 reads 2000 to 2003.
        // A gap is skipped without using up a stripe, since index counts only the rows made.
        const auto config = ConfigManager::getInstance()->getScienceConfig(scienceId + level);
        if (!config) continue;
        engine::Widget* row = getRowItem(shown, false);
        if (!row) return;
        row->setAnchorPoint(engine::anchors::kTopLeft);
        row->setPosition({0, nextTop});
        moveDown(kDetailRowHeight);
        colourRow(row, config->getLevel() == currentLevel ? kHighlight : index % 2 == 0 ? kLight : kDark);
        for (int32_t c = 0; c < shown; ++c) {
            fillCell(row, c, cellOf(*table, c, 0), cellOf(*table, c, 1), config->getValues(cellOf(*table, c, 1)), shown,
                     true);
            for (int32_t i = 2; i <= shown; ++i) game::ui::setVisible(row, childName("Image_", i), false);
        }
        ++index;
    }
}
