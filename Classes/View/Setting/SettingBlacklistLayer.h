#pragma once

#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class BlacklistData;
namespace engine {
class Widget;
}

/// The players whom the user has blocked, a row each with the button that lifts the block. While one removal waits
/// for its answer, the list wears the busy mark and every row's button is dimmed.
class SettingBlacklistTableViewLayer : public TableViewLayer {
public:
    static constexpr char kRowLayout[] = "new/blacklist1_1";
    static constexpr char kRowName[] = "SettingBlacklistTableViewLayer";
    static constexpr float kRowHeight = 105;
    static constexpr float kBottomRoom = 150;

    struct ItemInfo {
        bool isLoading = false;
        bool isEnabled = true;
        std::shared_ptr<BlacklistData> data;
    };

    static SettingBlacklistTableViewLayer* create() { return createScreen<SettingBlacklistTableViewLayer>(); }
    ~SettingBlacklistTableViewLayer() override;

    bool init();
    /// The rows anew from the player's blacklist, in the order of its entry ids, the list staying where it is.
    void updateTableView();
    /// Marks one entry's removal as pending, or none: every other row's button is dimmed meanwhile.
    void updateItemLoadingStatus(ItemInfo& item, bool loading);
    void updateBacklistShowInfo(engine::Widget* row, const ItemInfo& item);

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<ItemInfo>& getItems() const { return items; }
    std::vector<engine::Widget*> getShownRows() { return shownRows<engine::Widget>(); }

private:
    /// Every row usable again: the removal's wait ended without the new list.
    void onRemovalEnded(engine::Payload payload);

    std::vector<ItemInfo> items;
};

/// The blacklist screen: the list, or the notice that nobody is blocked, asked for anew each time it opens.
class SettingBlacklistLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "202415";
    static constexpr char kEmptyLayout[] = "new/font_new_01_1";
    static constexpr float kEmptyNoticeHeightShare = 0.7f;

    static SettingBlacklistLayer* create() { return createScreen<SettingBlacklistLayer>(); }
    ~SettingBlacklistLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    /// Asks for the list, unless a request is out.
    void updateBlackList();
    void onBlacklistUpdate(engine::Payload payload);
    /// The list, or the empty notice.
    void refreshView();
    void initTableView();

    SettingBlacklistTableViewLayer* getTableLayer() const { return tableLayer; }
    engine::Widget* getEmptyNotice() const { return emptyNotice; }

private:
    SettingBlacklistTableViewLayer* tableLayer = nullptr;
    engine::Widget* emptyNotice = nullptr;
    engine::Widget* backgroundWidget = nullptr;
};
