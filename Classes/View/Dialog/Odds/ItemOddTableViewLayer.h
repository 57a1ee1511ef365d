#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// How the entries of a box and a wonder's gifts are shown: equipment, materials, cores and pieces framed in their
/// quality, materials, gems, cores and pieces named with their level.
inline constexpr game::ui::RewardSlot kBoxEntrySlot{
    .plain = {RewardContent::RewardInfo::kResource, RewardContent::RewardInfo::kItem, RewardContent::RewardInfo::kGem,
              RewardContent::RewardInfo::kAllianceGift},
    .framed = {RewardContent::RewardInfo::kMaterial, RewardContent::RewardInfo::kEquipment,
               RewardContent::RewardInfo::kCore, RewardContent::RewardInfo::kPiece},
    .levelNamed = {RewardContent::RewardInfo::kMaterial, RewardContent::RewardInfo::kGem,
                   RewardContent::RewardInfo::kCore, RewardContent::RewardInfo::kPiece},
};

/// One row of the odds list: an entry that a box, a prize pool or a stage can give, with its chance as configured.
struct ItemOddData {
    /// A row of the first level; a plain row; an entry inside a box of the first level.
    static constexpr int32_t kTopLevel = 1;
    static constexpr int32_t kPlain = 0;
    static constexpr int32_t kInsideBox = 2;
    static constexpr int32_t kNoMark = -1;
    static constexpr int32_t kDropped = 1;
    static constexpr int32_t kNotDropped = 0;

    int32_t id = 0;
    /// 0 when the source gives no count.
    int32_t count = 0;
    /// The configured chance with "%" appended; empty when there is none.
    std::string oddsText;
    bool showOdds = false;
    int32_t level = kPlain;
    /// Whether the entry drops: kDropped green, kNotDropped red, kNoMark none.
    int32_t mark = kNoMark;
    bool markMode = false;
};

/// A row of the odds list, drawn with the first-level layout or the other one.
class ItemOddCell : public UIWidget {
public:
    static constexpr char kFirstLayout[] = "new/Popup_window_new_51_1";
    static constexpr char kSecondLayout[] = "new/Popup_window_new_52_1";

    static ItemOddCell* create();
    bool init();

    void setData(const ItemOddData& row);
    void resetSomeUIHideOrShow();
    void refreshView();

    /// The layout that shows the row.
    engine::Widget* getShownLayout() const { return row_.level == ItemOddData::kTopLevel ? first_ : second_; }

private:
    engine::Widget* first_ = nullptr;
    engine::Widget* second_ = nullptr;
    ItemOddData row_;
};

/// The list of the odds dialog: a box's contents, a casino prize pool, a mini-game stage's reward or a plain list of
/// ids, each box entry followed by what it holds. Chances are the configuration's texts; nothing is sorted.
class ItemOddTableViewLayer : public TableViewLayer {
public:
    /// What `showReward(id, level, type)` reads.
    enum SourceType : int32_t { kItemBox = 0, kCasinoPrize = 1, kMiniGameStage = 2 };
    static constexpr float kRowHeight = 56;

    static ItemOddTableViewLayer* create(int32_t height);
    bool init(int32_t height);

    void showReward(int32_t id, int32_t level, int32_t type);
    /// A plain list from ids separated by ";"; `extra` is not used.
    void showReward(const std::string& ids, int32_t extra);
    /// The same with a drop mark for each id, separated by ";" or "|"; `extra` is not used.
    void showRewardRedOrGreenText(const std::string& ids, const std::string& marks, int32_t extra);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    /// Every tap that reaches the list is its own.
    bool onClick(engine::Touch* touch) override;
    void updateTableViewStatus(float seconds) override;

    const std::vector<ItemOddData>& getRows() const { return rows_; }

private:
    /// Rows from parallel lists of ids, counts and chance texts; each entry of a first-level call is followed by its
    /// own contents.
    void addRows(const std::vector<int32_t>& ids, const std::vector<int32_t>& counts,
                 const std::vector<std::string>& odds, bool showOdds, int32_t level, int32_t type);

    std::vector<ItemOddData> rows_;
};
