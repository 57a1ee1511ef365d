#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/TextField.h"

/// The members who starred an item, as a list in the command bar or in the starred-members window.
class NewAllianceShopStaredMembersWidget : public UIWidget,
                                           public engine::TableViewDataSource,
                                           public engine::TableViewDelegate {
public:
    enum Container : int32_t { kCommandBar = 0, kWindow = 1 };
    struct Member {
        /// -1 marks the row that says nobody starred the item.
        int32_t index = -1;
        /// A member's nickname, or the text key of the empty-list row.
        std::string name;
    };

    static NewAllianceShopStaredMembersWidget* create() { return createScreen<NewAllianceShopStaredMembersWidget>(); }
    bool init();
    void updateStaredMembers(int32_t itemId, Container shownIn);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    const std::vector<Member>& getMembers() const { return members; }
    engine::TableView* getTableView() const { return tableView; }

private:
    std::vector<Member> members;
    Container container = kCommandBar;
    engine::TableView* tableView = nullptr;
};

/// The window that lists who starred an item, over the rack.
class NewAllianceShopStaredMembersWindowWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_Popup_window_05_1";

    static NewAllianceShopStaredMembersWindowWidget* create() {
        return createScreen<NewAllianceShopStaredMembersWindowWidget>();
    }
    bool init();
    void updateStaredMembers(int32_t itemId);
    /// A tap outside the window or on its close button.
    bool isCanBeClosed(engine::Touch* touch);

    NewAllianceShopStaredMembersWidget* getMembersList() const { return membersList; }

private:
    NewAllianceShopStaredMembersWidget* membersList = nullptr;
};

/// The bar under the rack for the item chosen: a count to buy or to stock with its price, or the item's star and who
/// starred it. It tells its owner what the player chose and sends nothing itself.
class NewAllianceShopCommandWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_01_shop06_1";
    static constexpr int32_t kNoItem = 2147483647;
    using CountCallback = std::function<void(engine::Widget*, int32_t, int32_t)>;
    using StarCallback = std::function<void(engine::Widget*, int32_t, bool)>;

    static NewAllianceShopCommandWidget* create() { return createScreen<NewAllianceShopCommandWidget>(); }
    bool init();
    /// Clears the count field as the finger comes down on it, so that typing starts afresh.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void updateCommand(int32_t itemId, AllianceShopMode shownMode);
    void updateCommand();
    bool onClick(engine::Touch* touch);
    void setCommandEnabled(bool enabled);
    bool hasStaredItem() const;

    int32_t getInventoryItemCount() const;
    int32_t getAffordableItemCount() const;
    int32_t getAffordableStockItemCount() const;
    /// The least and the most that can be chosen.
    std::pair<int32_t, int32_t> getItemCountRange() const;
    void updateSelectedItemCount(int32_t count);
    void updateConsume();
    void updateCommandStatus(bool enabled);
    void initCommandWidget();
    void updateItemDescription();

    void setBuyCallback(CountCallback callback) { buyCallback = std::move(callback); }
    void setStockCallback(CountCallback callback) { stockCallback = std::move(callback); }
    void setStarCallback(StarCallback callback) { starCallback = std::move(callback); }
    void setStarringMembersCallback(std::function<void(int32_t)> callback) { membersCallback = std::move(callback); }

    int32_t getItemId() const { return itemId; }
    int32_t getCount() const { return count; }
    AllianceShopMode getMode() const { return mode; }
    NewAllianceShopStaredMembersWidget* getMembersList() const { return membersList; }

private:
    void updateBuyCommand();
    void updateStarCommand();
    void updateStockCommand();
    /// What a budget buys of the item at its alliance price.
    int32_t affordableFor(int64_t budget) const;
    int32_t staringMembers() const;
    void showCount(int32_t percent);
    void onSliderMoved(engine::Slider* slider);
    void onTextFieldEvent(engine::TextField* field, engine::TextField::EventType type);

    CountCallback buyCallback = [](engine::Widget*, int32_t, int32_t) {};
    CountCallback stockCallback = [](engine::Widget*, int32_t, int32_t) {};
    StarCallback starCallback = [](engine::Widget*, int32_t, bool) {};
    std::function<void(int32_t)> membersCallback = [](int32_t) {};
    AllianceShopMode mode = AllianceShopMode::kBuy;
    NewAllianceShopStaredMembersWidget* membersList = nullptr;
    engine::TextField* countField = nullptr;
    engine::Slider* countSlider = nullptr;
    int32_t itemId = kNoItem;
    int32_t count = 0;
};
