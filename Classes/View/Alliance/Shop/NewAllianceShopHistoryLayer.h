/*
 * Declares the history screen of the alliance shop, its list and its row. The screen owns the
 * choice of tab and passes it to a single list, which serves both tabs by switching its kind. The
 * list requests the data, waits for the matching notification and fills rows of one shared widget
 * type. Its row count and kind change together, since the kind decides which records the count
 * refers to.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceMemberContribution;
class AllianceShopPurchaseHistory;

namespace engine {
class Payload;
}

/// One line of the shop's history: a member's loyalty earned and spent, or a purchase.
class NewAllianceShopHistoryWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_01_shop11_1";

    static NewAllianceShopHistoryWidget* create() { return createScreen<NewAllianceShopHistoryWidget>(); }
    bool init();
    void updateMemberContribution(const std::shared_ptr<AllianceMemberContribution>& record);
    void updatePurchaseHistory(const std::shared_ptr<AllianceShopPurchaseHistory>& record);
};

/// The list under one tab of the history, asked of the server each time the tab is chosen.
class NewAllianceShopHistoryTableViewLayer : public TableViewLayer {
public:
    // The values match the tab numbers of NewAllianceShopHistoryLayer.
    enum Kind : int32_t { kMemberContributions = 0, kPurchaseHistory = 1 };
    static constexpr float kRowHeight = 32;
    static constexpr float kBottomBorder = 150;

    static NewAllianceShopHistoryTableViewLayer* create() {
        return createScreen<NewAllianceShopHistoryTableViewLayer>();
    }
    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    void initMemberContributionData();
    void initPurchaseHistoryData();
    // Rebuilds the table with this many rows; 0 blanks it during a wait. The count should not
    // exceed the records held for the current kind.
    void resetTableViewLayer(int32_t count);

    int32_t getRowCount() const { return rowCount; }
    Kind getKind() const { return kind; }
    bool isLoading() { return isBusy(this); }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    void startLoading(Kind loaded);
    void onMemberContributionDataUpdated(engine::Payload payload);
    void onPurchaseHistoryDataUpdated(engine::Payload payload);
    void showLoaded(Kind loaded);

    // Stays 0 from the moment a load starts until its reply is shown.
    int32_t rowCount = 0;
    engine::Widget* emptyTip = nullptr;
    // The kind last asked for, not necessarily loaded yet. Replies of the other kind are ignored
    // by comparing with it.
    Kind kind = kMemberContributions;
};

/// The shop's history: what each member earned and spent, and what was bought, behind two tabs.
class NewAllianceShopHistoryLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTabsLayout[] = "new/league_main_01_shop09_1";
    static constexpr char kHeaderLayout[] = "new/league_main_01_shop10_1";
    // Space kept for the caption header under the tabs. The list adds it to its top border as
    // well, so a change moves both.
    static constexpr float kHeaderRoom = 85;

    static NewAllianceShopHistoryLayer* create() { return createScreen<NewAllianceShopHistoryLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    void showMemberContributionList();
    void showPurchaseHistoryList();

    int32_t getCurrentTab() const { return currentTab; }
    NewAllianceShopHistoryTableViewLayer* getList() const { return list; }
    engine::Widget* getTabs() const { return tabs; }
    engine::Widget* getHeader() const { return header; }

private:
    void showTab(int32_t tab);

    engine::Widget* root = nullptr;
    engine::Widget* tabs = nullptr;
    engine::Widget* header = nullptr;
    // Made on the first showTab and kept from then on; null if it could not be created.
    NewAllianceShopHistoryTableViewLayer* list = nullptr;
    // The initial 0 does not mean that tab 0 has been loaded; showTab tells the two apart by
    // whether it has just made the list.
    int32_t currentTab = 0;
};
