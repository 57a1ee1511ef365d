/*
 * Stacks rows from top to bottom in the beast scroll lists, and holds helpers for beast records,
 * hatch replies and text. The lists share a cursor, the height at which the next row's top goes,
 * and actualHeight, the content height so far. Placing a row lowers the first and raises the
 * second by the same amount. startRows or startList must therefore reset the pair before rows are
 * placed again. addEffectLines works on the same pair through references, so it can continue any
 * list.
 */
#include "Classes/View/Building/Beast/BeastLists.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kBeastListBackground[] = "new/general_4_1";
constexpr char kEffectLineLayout[] = "new/build_monster_7_1";
constexpr float kEffectLineHeight = 35;
constexpr int32_t kBeastListBackgroundZOrder = 1;

}  // namespace

void BeastListLayer::initBeastList(const std::string& titleKey) {
    addUIMenu(titleKey);
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    createWidget(background, kBeastListBackground);
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition({});
        background->setContentSize({width, height});
        background->setVisible(true);
        // The picture spans the whole list, so it is disabled and untouchable to keep it from
        // taking taps meant for the rows.
        background->setEnabled(false);
        background->setTouchEnabled(false);
        addChild(background, kBeastListBackgroundZOrder);
    }
    actualHeight = topBorder + bottomBorder;
}

// Sets cursor and actualHeight so that they add up to height, a sum that placeRow preserves. With
// height 800, borders 10 and 20 and a gap of 5, the cursor starts at 765 and actualHeight at 35.
void BeastListLayer::startRows() {
    for (engine::Widget* row : placedRows) {
        if (row->getParent()) row->removeFromParent();
    }
    placedRows.clear();
    cursor = height - topBorder - bottomBorder - kListGap;
    actualHeight = topBorder + bottomBorder + kListGap;
}

// Adds a clone, so one shape can serve many rows and stays unchanged itself. The position is the
// row's lower edge: with the cursor at 765, a row 100 tall goes to 665, where the next one's top
// will be. Returns null, with nothing moved, when the shape or the container is missing.
engine::Widget* BeastListLayer::placeRow(engine::Widget* shape) {
    engine::Widget* row = shape ? widget_clone(shape) : nullptr;
    if (!row || !container) return nullptr;
    row->setVisible(true);
    container->addChild(row);
    placedRows.push_back(row);
    const float tall = row->getContentSize().height;
    row->setPosition({0, cursor - tall});
    cursor -= tall;
    actualHeight += tall;
    return row;
}

// Fills whole rows, then hides the cells left over in the last one. If a row had 4 cells, 6
// entries would make two rows, the second covering indexes 4 to 7 with 6 and 7 hidden. fillCell
// never receives an index at or past count, and a count of 0 places nothing.
void BeastListLayer::placeCellRows(engine::Widget* rowShape, size_t count,
                                   const std::function<void(engine::Widget* cell, size_t index)>& fillCell) {
    for (size_t first = 0; first < count; first += kCellNames.size()) {
        engine::Widget* row = placeRow(rowShape);
        if (!row) return;
        for (size_t k = 0; k < kCellNames.size(); ++k) {
            engine::Widget* cell = ui_get_child_widget(row, kCellNames[k]);
            if (!cell) continue;
            game::ui::fill(cell, {game::ui::Fill::hidden("Panel_39")});
            const size_t index = first + k;
            cell->setVisible(index < count);
            if (index < count) fillCell(cell, index);
        }
    }
}

void BeastDialogList::startList(float h) {
    width = getContentSize().width;
    topBorder = 1;
    bottomBorder = 1;
    height = h;
    setScrollArea({width, h}, {0, 1});
    // Rows start at the very top here, with no border or gap taken off. Children already in the
    // container stay; showing new content has to remove them.
    cursor = h;
    actualHeight = 2;
}

void BeastDialogList::initScrollView(float h) {
    startList(h);
    resize();
}

namespace game::beast {

// Legendary rows of one type share a record, while other beasts have one per row. A legendary row
// 1203 of type 12 gives 12, an ordinary row 1203 gives 1203, and an id without a row comes back
// unchanged.
int32_t recordKey(int32_t beastRowId) {
    const auto row = BaseBeastConfig::getBaseBeastConfig(beastRowId);
    if (!row) return beastRowId;
    return row->getBeastType() == kSuperBeastKind ? row->getType() : row->getId();
}

namespace {

/// A reply's plain value (neither a map nor a list) as an integer.
bool plainInt(const ValueMap& map, const char* key, int32_t& out) {
    // On false, out keeps the value it had.
    const auto found = map.find(key);
    if (found == map.end() || found->second.isNull() || found->second.getType() == Value::Type::Map ||
        found->second.getType() == Value::Type::Vector)
        return false;
    out = found->second.asInt();
    return true;
}

}  // namespace

// Gives a result only when the reply names this very egg, so the answer for another egg is not
// taken for it. A beast id is required, but the item is optional: it is filled only when the
// reward holds exactly one, and a reward with none or several still yields the beast.
std::optional<HatchResult> hatchResultOf(engine::Payload payload, int32_t itemId) {
    const ValueMap* reply = payload.as<ValueMap>();
    int32_t replied = 0;
    if (!reply || itemId <= 0 || !plainInt(*reply, "item_id", replied) || replied != itemId) return std::nullopt;
    const auto reward = reply->find("reward_content");
    if (reward == reply->end() || reward->second.getType() != Value::Type::Map) return std::nullopt;
    HatchResult result;
    if (!plainInt(reward->second.asValueMap(), "beast_id", result.beastId)) return std::nullopt;
    const auto content = RewardContent::getRewardContent(reward->second.asValueMap());
    if (content && content->getItemInfos().size() == 1)
        result.item = {content->getItemInfos().front().id, content->getItemInfos().front().nums};
    return result;
}

engine::Widget* textBlock(const std::string& layout, const std::string& text, float width, float& height) {
    height = 0;
    engine::Widget* block = nullptr;
    createWidget(block, layout);
    if (!block) return nullptr;
    if (auto* label = ui_get_child_text(block, "Label_text")) {
        label->setAutoSize(false);
        // A height of 0 leaves the text free to wrap at the width and grow downward. Its rendered
        // height can be measured only once the text is set, and then becomes the label's fixed
        // size.
        label->setTextAreaSize({width, 0});
        game::ui::setMultiLineText(label, text, {.raw = true});
        height = label->getRenderedSize().height;
        label->setContentSize({width, height});
    }
    return block;
}

// Each line takes 35 from the cursor and adds it to actualHeight: from 300, three lines sit at
// 265, 230 and 195, and the height grows by 105. A line whose layout fails to load takes no space.
void addEffectLines(engine::Node* container, int32_t beastId, float& cursor, float& actualHeight) {
    const auto lines = getBeastEffectDescs(beastId);
    if (!container) return;
    for (size_t index = 0; index < lines.size(); ++index) {
        engine::Widget* line = nullptr;
        createWidget(line, kEffectLineLayout);
        if (!line) continue;
        // Counted from one, so index 0 is the first, odd line and gets Image_bg01; the two
        // backgrounds then alternate.
        const bool odd = index % 2 == 0;
        cursor -= kEffectLineHeight;
        actualHeight += kEffectLineHeight;
        line->setPosition({0, cursor});
        game::ui::fill(line,
                       {Fill::shown("Image_bg01", odd), Fill::shown("Image_bg02", !odd),
                        Fill::key("Label_left", lines[index].name), Fill::text("Label_right", lines[index].valueText)});
        container->addChild(line);
    }
}

}  // namespace game::beast
