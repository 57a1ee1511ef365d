#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class MailListData;
class MailOverviewBaseLayer;
class MailOverviewItemWidget;

/// The list of a folder or of a thread: a row per mail, a load-more row while the server holds more, the inbox's
/// search by sender, the stars that save, and the tap that opens the mail's reader and marks it read.
class MailOverviewTableViewBaseLayer : public TableViewLayer {
public:
    static constexpr float kMailRowHeight = 115;
    static constexpr float kLoadMoreRowHeight = 70;
    static constexpr float kListBottomBorder = 150;
    /// Room for the command bar in check mode.
    static constexpr float kCheckModeBottomBorder = 225;

    ~MailOverviewTableViewBaseLayer() override;
    bool init();

    virtual std::shared_ptr<MailListData> getMailListData() = 0;
    virtual MailType getMailType() = 0;
    /// Whether a row may open a thread's list under this one.
    virtual bool hasNextLevelTableViewLayer() = 0;
    virtual void requestMoreMails() = 0;

    void updateMails();
    /// Reloads, keeping the rows in view where they are.
    void keepStable();
    void updateAllItems();
    void refreshShowMailUi(int32_t mailId);
    void showCheckBoxes(bool show, bool animated, bool ticked);
    void resetTableSize(bool checkMode);
    /// The ids shown, without the load-more row.
    std::vector<int32_t> getMailIds() const;
    void searchMail(const std::string& text);
    void doCancelSearch();
    void setReplyId(int32_t id) { replyId = id; }
    int32_t getReplyId() const { return replyId; }
    const std::string& getSearchText() const { return searchText; }
    engine::Widget* getSearchTip() const { return searchTip; }
    engine::TableView* getTableView() const { return tableView; }

    void onShow() override;
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    void onMailClicked(MailOverviewItemWidget* row, int32_t mailId);
    void onMailCheckBoxClicked(int32_t mailId, bool ticked);
    void onMailStarClicked(int32_t mailId, bool wasSaved);
    void onMoreButtonClicked(engine::Widget* button);
    void onMailListUpdated(engine::Payload payload);
    void onNewMailPushed(engine::Payload payload);

protected:
    int32_t replyId = 0;

private:
    void updateMailItem(MailOverviewItemWidget* row, int32_t mailId);
    /// The ids of the list, filtered by the search while one is on.
    std::vector<int32_t> shownIds(const MailListData& list) const;
    MailOverviewBaseLayer* getParentLayer() const;

    std::vector<int32_t> mailIds;
    engine::Widget* searchTip = nullptr;
    std::string searchText;
    /// Wears the mark of the page that the load-more row asked for, which a scroll does not end.
    engine::Node* moreWait = nullptr;
};

/// The list of a folder.
class MailOverviewTableViewLayer : public MailOverviewTableViewBaseLayer {
public:
    static MailOverviewTableViewLayer* create() { return createScreen<MailOverviewTableViewLayer>(); }

    std::shared_ptr<MailListData> getMailListData() override;
    MailType getMailType() override { return mailType; }
    bool hasNextLevelTableViewLayer() override { return true; }
    void requestMoreMails() override;
    /// The inbox asks for its search box while it is pulled down past its top.
    void update(float seconds) override;

    void setMailType(MailType type) { mailType = type; }

private:
    MailType mailType = MailType::kNone;
};

/// The list of one thread's messages.
class MailReplyOverviewTableViewLayer : public MailOverviewTableViewBaseLayer {
public:
    static MailReplyOverviewTableViewLayer* create() { return createScreen<MailReplyOverviewTableViewLayer>(); }

    std::shared_ptr<MailListData> getMailListData() override;
    MailType getMailType() override { return mailType; }
    bool hasNextLevelTableViewLayer() override { return false; }
    void requestMoreMails() override;

    void setMailType(MailType type) { mailType = type; }

private:
    MailType mailType = MailType::kNone;
};
