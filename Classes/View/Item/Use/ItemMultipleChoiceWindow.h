#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/TableView.h"

class ItemConfig;
class ItemDesc;

/// One reward of a choose-one box: its picture, count and name, the tick that chooses it, and, unfolded, the bonus
/// lines of an equipment item or a gem.
class ItemMultipleChoiceItemWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_16_1";
    static constexpr char kDetailLayout[] = "new/Popup_window_new_17_1";
    static constexpr float kFoldedHeight = 84;
    static constexpr float kDetailHeight = 33;

    static ItemMultipleChoiceItemWidget* create() { return createScreen<ItemMultipleChoiceItemWidget>(); }

    bool init();
    bool isUnfolded() const { return unfolded; }
    void setUnfolded(bool value) { unfolded = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    void updateItem(const RewardContent::ItemInfo& reward);
    static float getHeight(const RewardContent::ItemInfo& reward, bool unfolded);
    bool onClick(engine::Touch* /*touch*/) { return false; }

    engine::Widget* getRootWidget() const { return rootWidget; }

private:
    void addDetailLine(int32_t index, float height, const std::string& left, const std::string& right);

    bool unfolded = false;
    bool selected = false;
    engine::Widget* rootWidget = nullptr;
    std::vector<engine::Widget*> detailLines;
};

/// The rewards of a choose-one box, a row each, where the player ticks up to the box's number of them.
class ItemMultipleChoiceItemsWidget : public UIWidget, public engine::TableViewDataSource {
public:
    static constexpr engine::Size kTableSize{640, 370};

    static ItemMultipleChoiceItemsWidget* create() { return createScreen<ItemMultipleChoiceItemsWidget>(); }

    bool init();
    void updateItems(int32_t boxItemId, const std::shared_ptr<RewardContent>& content, bool previewOnly);
    const std::map<int32_t, int32_t>& getSelectedMap() const { return selected; }
    void clearSelections();
    bool onClick(engine::Touch* touch);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    engine::TableView* getTableView() const { return tableView; }
    const std::vector<RewardContent::ItemInfo>& getRewards() const { return rewards; }

private:
    /// Ticks the reward or takes its tick away, within the box's number.
    void toggleChoice(ItemMultipleChoiceItemWidget* row, int32_t rewardId, int32_t allowed);
    /// Opens or closes a row's bonus lines, keeping the rows in view where they were.
    void toggleDetails(int32_t rewardId);

    std::map<int32_t, int32_t> selected;
    engine::TableView* tableView = nullptr;
    std::vector<RewardContent::ItemInfo> rewards;
    int32_t boxItemId = 0;
    bool previewOnly = false;
    std::unordered_map<int32_t, int32_t> unfolded;
};

/// The window of a choose-one box: its rewards, of which the player ticks the box's number before opening it; in
/// preview mode, only what the box may hold.
class ItemMultipleChoiceWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_15_1";
    static constexpr engine::Vec2 kListPosition{0, 96};
    static constexpr int32_t kListZOrder = 9999;

    static ItemMultipleChoiceWindow* create() { return createScreen<ItemMultipleChoiceWindow>(); }

    bool init();
    void showWindow(const std::shared_ptr<ItemDesc>& desc, const std::shared_ptr<ItemConfig>& rule,
                    const std::shared_ptr<RewardContent>& content, bool previewOnly, int32_t count);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    ItemMultipleChoiceItemsWidget* getItemsWidget() const { return itemsWidget; }
    int32_t getUseCount() const { return useCount; }

private:
    void onSelectionChanged(engine::Payload payload);
    void openBox();
    /// The number of rewards that the box lets the player choose.
    int32_t allowed() const;

    engine::Widget* rootWidget = nullptr;
    ItemMultipleChoiceItemsWidget* itemsWidget = nullptr;
    int32_t itemId = 0;
    std::shared_ptr<RewardContent> content;
    std::shared_ptr<ItemConfig> itemConfig;
    int32_t useCount = 1;
};
