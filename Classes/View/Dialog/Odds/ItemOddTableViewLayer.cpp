/*
 * Lists what a box, a casino prize or a mini game stage can give, with counts and chances where
 * they are known. The public calls turn an id or a text of ids into entries of rows_ and then
 * reset the table, which asks back for the number, size and content of its cells. A cell receives
 * one entry and looks up its picture and name by id only then, so rows_ holds no display data
 * beyond the odds text. Any change to rows_ has to be followed by resetTableView.
 */
#include "Classes/View/Dialog/Odds/ItemOddTableViewLayer.h"

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/MiniGameData.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"

namespace {

using OddInfo = RewardContent::RewardInfo;

constexpr float kOddsListWidth = 550;
constexpr char kDroppedText[] = "300619";
constexpr char kNotDroppedText[] = "300620";

// Serves the tables whose rows offer getId, getIcon and getName; the caller passes the quality,
// which here comes from the row's color.
template <class Row>
OddInfo oddsEntryOf(OddInfo::Type type, const Row& row, int32_t quality) {
    return {row.getId(), type, row.getIcon(), row.getName(), 0, quality};
}

/// The first table that holds the id decides what the row shows; beasts and ids in no table are plain pictures
/// named alone, the latter with the placeholder and no name.
OddInfo describeOddsEntry(int32_t id) {
    // Both the description and the rules are needed; an id with only one of them goes on to the
    // tables below.
    const auto desc = ItemDesc::getItemDesc(id);
    if (const auto rules = ItemConfig::getItemConfig(id); desc && rules) {
        // An item whose first parameter is the id of a piece of equipment is shown as equipment,
        // with its second parameter as the quality. Any other item gets quality 0.
        const bool equipment = EquipmentConfig::getEquipmentConfig(rules->getPara1()) != nullptr;
        return {id,
                equipment ? OddInfo::kEquipment : OddInfo::kItem,
                desc->getIconBg(),
                desc->getName(),
                0,
                equipment ? rules->getPara2() : 0,
                desc->getIconNum()};
    }
    if (const auto row = MaterialDesc::getMaterialDesc(id))
        return oddsEntryOf(OddInfo::kMaterial, *row, row->getColor());
    if (const auto row = GemConfig::getGemConfig(id)) return oddsEntryOf(OddInfo::kGem, *row, row->getColor());
    if (const auto row = AllianceGiftDesc::getAllianceGiftDescByType(id)) {
        return {id, OddInfo::kAllianceGift, row->getIcon(), row->getName(), 0, 0};
    }
    if (const auto row = CoreConfig::getCoreConfig(id)) return oddsEntryOf(OddInfo::kCore, *row, row->getColor());
    if (const auto row = PieceConfig::getPieceConfig(id)) return oddsEntryOf(OddInfo::kPiece, *row, row->getColor());
    if (const auto row = BeastConfig::getBeastConfig(id))
        return {id, OddInfo::kResource, row->getIcon(), row->getName()};
    if (const auto row = SuperBeastConfig::getSuperBeastConfig(id)) {
        return {id, OddInfo::kResource, row->getIcon(), row->getName()};
    }
    return {id, OddInfo::kResource, "", "", 0, 0};
}

/// An empty text is an empty list, not one empty entry.
std::vector<int32_t> oddsIds(const std::string& text) {
    return text.empty() ? std::vector<int32_t>{} : getIntVectorFromString(text, "|");
}
std::vector<std::string> oddsTexts(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : getStringVectorFromString(text, "|");
}

}  // namespace

// ---- A row ---------------------------------------------------------------------------------------------------------

ItemOddCell* ItemOddCell::create() { return createNoThrow<ItemOddCell>(); }

// Loads both layouts and hides them until refreshView picks one. Creation fails if either is
// missing, so later code can count on having both.
bool ItemOddCell::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, first_, kFirstLayout);
    addWidget(this, second_, kSecondLayout);
    for (engine::Widget* layout : {first_, second_}) {
        if (layout) layout->setVisible(false);
    }
    return first_ && second_;
}

void ItemOddCell::setData(const ItemOddData& row) {
    row_ = row;
    // Comes before refreshView so that marks and panels from the cell's previous row do not remain
    // under the new one.
    resetSomeUIHideOrShow();
    refreshView();
}

void ItemOddCell::resetSomeUIHideOrShow() {
    for (engine::Widget* layout : {first_, second_}) {
        game::ui::fill(layout, {Fill::hidden("Label_red"), Fill::hidden("Label_green"), Fill::hidden("Button_more"),
                                Fill::hidden("Panel_eq"), Fill::hidden("Image_item_font")});
    }
}

// Shows the layout chosen for this row and hides the other, then fills in the picture, name, odds
// and mark.
void ItemOddCell::refreshView() {
    engine::Widget* shown = getShownLayout();
    for (engine::Widget* layout : {first_, second_}) {
        if (layout) layout->setVisible(layout == shown);
    }
    if (!shown) return;
    shown->setAnchorPoint(engine::anchors::kBottomLeft);
    const OddInfo entry = describeOddsEntry(row_.id);
    std::string name = tr(entry.name);
    // The amount becomes part of the name: a count of 3 adds " x3", while a count of 0, meaning
    // none was given, adds nothing.
    if (row_.count >= 1) name += " x" + std::to_string(row_.count);
    game::ui::fillRewardSlot(shown, entry, kBoxEntrySlot, name);
    if (row_.showOdds) {
        // The text goes in as an argument, not as the format, because it ends in a percent sign.
        game::ui::setRawText(shown, "Label_number", "%s", row_.oddsText.c_str());
    } else {
        game::ui::hide(shown, "Label_number");
    }
    // Only lists made by showRewardRedOrGreenText set markMode. In those, a mark that is neither
    // of the two below shows no label.
    if (!row_.markMode) return;
    if (row_.mark == ItemOddData::kDropped) game::ui::setText(shown, "Label_green", kDroppedText);
    if (row_.mark == ItemOddData::kNotDropped) game::ui::setText(shown, "Label_red", kNotDroppedText);
}

// ---- The list ------------------------------------------------------------------------------------------------------

ItemOddTableViewLayer* ItemOddTableViewLayer::create(int32_t height) {
    return createNoThrow<ItemOddTableViewLayer>(height);
}

bool ItemOddTableViewLayer::init(int32_t tableHeight) {
    if (!TouchChainNode::init()) return false;
    // The sizes are set before initTableView, which takes no arguments and so can find them only
    // in the members.
    width = kOddsListWidth;
    height = static_cast<float>(tableHeight);
    cellWidth = kOddsListWidth;
    cellHeight = kRowHeight;
    initTableView();
    return true;
}

// Adds a row for each id and, at the top level, the contents of that id directly below it. If a
// box lists 11 and 12, and 11 holds 21, the rows come out as 11, 21, 12. Nested calls use the
// inner level and go no deeper, so a box that contains itself does not recurse without end.
void ItemOddTableViewLayer::addRows(const std::vector<int32_t>& ids, const std::vector<int32_t>& counts,
                                    const std::vector<std::string>& odds, bool showOdds, int32_t level, int32_t type) {
    for (size_t index = 0; index < ids.size(); ++index) {
        ItemOddData row;
        row.id = ids[index];
        // Lists shorter than the ids give no count and no chance for the entries beyond them.
        row.count = index < counts.size() ? counts[index] : 0;
        // The percent sign is added here, so odds of "2.5" read "2.5%".
        row.oddsText = index < odds.size() ? odds[index] + "%" : "";
        row.showOdds = showOdds;
        row.level = level;
        rows_.push_back(std::move(row));
        // The same type is passed on, so the id is looked up in the same kind of table; one
        // without an entry there adds no rows.
        if (level == ItemOddData::kTopLevel) showReward(ids[index], ItemOddData::kInsideBox, type);
    }
}

void ItemOddTableViewLayer::showReward(int32_t id, int32_t level, int32_t type) {
    // Only the outer call empties the list; the nested calls made by addRows append to it.
    if (level == ItemOddData::kTopLevel) rows_.clear();
    switch (type) {
        case kItemBox: {
            const auto config = ItemConfig::getItemConfig(id);
            if (!config) return;
            // The three texts run in parallel, matched by position: the second count and the
            // second chance belong to the second id. The item itself decides whether its chances
            // are shown.
            addRows(oddsIds(config->getItemBox()), oddsIds(config->getNumBox()), oddsTexts(config->getOddsBox()),
                    config->showOddsRatio(), level, type);
            break;
        }
        case kCasinoPrize: {
            const auto prize = CasinoPrizeDesc::getCasinoPrizeDesc(id);
            if (!prize) return;
            // Casino prizes come with lists already split, and their chances are always shown.
            addRows(prize->itemList, prize->numList, prize->oddsList, true, level, type);
            break;
        }
        case kMiniGameStage: {
            const auto stage = ActivityDataManager::getInstance()->getMiniGameRewardById(id);
            if (!stage) return;
            std::vector<int32_t> ids;
            std::vector<int32_t> counts;
            // A stage without reward content gives an empty list, and the table is still reset.
            if (stage->rewardContent) {
                for (const RewardContent::ItemInfo& item : stage->rewardContent->getItemInfos()) {
                    ids.push_back(item.id);
                    counts.push_back(item.nums);
                }
            }
            // Stages carry no chances, so the list of odds is empty and the odds label stays
            // hidden.
            addRows(ids, counts, {}, false, level, type);
            break;
        }
        default: return;
    }
    // Nested calls skip this, so the table is reset once, after all the rows are in.
    if (level == ItemOddData::kTopLevel) resetTableView();
}

// Shows a plain list of ids separated by semicolons, unlike the box texts, which use "|". Only the
// id of each row is set, the contents of boxes are not added, and the second argument has no
// effect.
void ItemOddTableViewLayer::showReward(const std::string& ids, int32_t /*extra*/) {
    rows_.clear();
    for (const std::string& id : getStringVectorFromString(ids, ";")) rows_.push_back({.id = Value(id).asInt()});
    resetTableView();
}

// Pairs ids with marks by position. The ids are separated by semicolons, the marks by semicolons
// or by "|", with the semicolon tried first. For ids "7;8;9" and marks "1|2", the rows for 7 and 8
// get marks 1 and 2, and the row for 9 gets kNoMark.
void ItemOddTableViewLayer::showRewardRedOrGreenText(const std::string& ids, const std::string& marks,
                                                     int32_t /*extra*/) {
    rows_.clear();
    const std::vector<std::string> entries = getStringVectorFromString(ids, ";");
    std::vector<std::string> dropMarks;
    if (marks.find(';') != std::string::npos) {
        dropMarks = getStringVectorFromString(marks, ";");
    } else if (marks.find('|') != std::string::npos) {
        dropMarks = getStringVectorFromString(marks, "|");
    }
    if (entries.empty()) return;
    for (size_t index = 0; index < entries.size(); ++index) {
        // Covers both a list of marks shorter than the ids and an empty mark within it.
        const bool marked = index < dropMarks.size() && !dropMarks[index].empty();
        rows_.push_back({.id = Value(entries[index]).asInt(),
                         .level = ItemOddData::kTopLevel,
                         .mark = marked ? Value(dropMarks[index]).asInt() : ItemOddData::kNoMark,
                         .markMode = true});
    }
    resetTableView();
}

int32_t ItemOddTableViewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(rows_.size());
}

engine::Size ItemOddTableViewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {width, kRowHeight};
}

engine::Widget* ItemOddTableViewLayer::createItem(int32_t) { return ItemOddCell::create(); }

engine::TableViewCell* ItemOddTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    // An index outside rows_ gives no cell, which keeps the access below within bounds.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < rows_.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    // prepareRow hands back the row widget and sets the table's cell through the last argument;
    // without a row widget, the cell is returned as it is.
    if (auto* row = prepareRow<ItemOddCell>(table, index, rows_, &cell))
        row->setData(rows_[static_cast<size_t>(index)]);
    return cell;
}

// A tap on the list counts as handled; the rows have no action of their own.
bool ItemOddTableViewLayer::onClick(engine::Touch* /*touch*/) { return true; }

void ItemOddTableViewLayer::updateTableViewStatus(float /*seconds*/) {}
