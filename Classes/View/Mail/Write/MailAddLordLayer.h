#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// One lord of the picker's lists.
class MailAddLordTableCellWidget : public UIWidget {
public:
    struct SMALTCWShowInfo {
        std::string userId;
        int32_t head = -1;
        std::string name;
        bool selected = false;
        /// Below 1 shows no rank icon.
        int32_t rank = -1;
        int32_t borderHead = -1;
        std::string customHead;
    };

    static MailAddLordTableCellWidget* create() { return createScreen<MailAddLordTableCellWidget>(); }

    void onExit() override;
    void updateTableCellWidget(const SMALTCWShowInfo* info);
    bool isSelect() const;
    void cancelSelect();
    /// Whether the tap was on the cell; it flips the mark.
    bool onClick(engine::Touch* touch);

    engine::Widget* getLayout() const { return layout; }

private:
    void initLordUi();
    void updateLordUi(const SMALTCWShowInfo& info);

    engine::Widget* layout = nullptr;
    int32_t nameXWithRank = 0;
    int32_t nameXWithoutRank = 0;
};

/// The alliance's members or the player's chat contacts, one of which may be marked; each asks the server until it has
/// its answer.
class MailAddLordTableViewLayer : public TableViewLayer {
public:
    enum EMALTVLShowType : int32_t { kNothingShown = 0, kAllianceMembers = 1, kContacts = 2 };
    using ShowInfo = MailAddLordTableCellWidget::SMALTCWShowInfo;

    static MailAddLordTableViewLayer* create() { return createScreen<MailAddLordTableViewLayer>(); }

    bool init();
    void updateUiType(EMALTVLShowType type);
    /// Pairs of user id and name of the marked entries, in list order.
    std::vector<std::tuple<std::string, std::string>> getSelectLordIdVector() const;
    /// Whether its request waits for the answer.
    bool isRequesting() override;
    bool onClick(engine::Touch* touch) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    EMALTVLShowType getShowType() const { return showType; }
    const std::vector<ShowInfo>& getEntries() const { return entries; }

private:
    void onAnswered(EMALTVLShowType type);
    void onLost(EMALTVLShowType type);
    void fillEntries(EMALTVLShowType type);

    EMALTVLShowType showType = kNothingShown;
    std::vector<ShowInfo> entries;
    /// Set once the server's answer has filled the list: it asks no more.
    bool answered = false;
    engine::Widget* emptyTip = nullptr;
    PoolList pool;
};

/// The full-screen picker of a letter's recipient, from the alliance's members or the chat contacts.
class MailAddLordLayer : public TouchChainMiddleLayer {
public:
    static MailAddLordLayer* create() { return createScreen<MailAddLordLayer>(); }

    bool init();
    void updateLords(MailAddLordTableViewLayer::EMALTVLShowType type);
    /// Of the list shown; empty when none is.
    std::vector<std::tuple<std::string, std::string>> getSelectLordIdVector() const;
    bool onClick(engine::Touch* touch) override;

    MailAddLordTableViewLayer* getMemberList() const { return memberList; }
    MailAddLordTableViewLayer* getContactList() const { return contactList; }
    engine::Widget* getTopBar() const { return topBar; }

private:
    void showTab(bool members);
    void confirm();

    engine::Widget* topBar = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* tabs = nullptr;
    MailAddLordTableViewLayer* memberList = nullptr;
    MailAddLordTableViewLayer* contactList = nullptr;
};
