#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Core/NotificationCenter.h"

class MailListData;
class MailOverviewCommandWidget;
class MailOverviewTableViewBaseLayer;

namespace engine {
class ColorLayer;
}

/// What a folder's overview and a thread's share: the head with the title, back and check mode, the mail list, the
/// command bar of check mode, the wait for the first page and the text of an empty list.
class MailOverviewBaseLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kTopBarZOrder = 2000;
    static constexpr int32_t kListZOrder = 400;
    static constexpr int32_t kCommandZOrder = 500;
    /// The command bar stands on the bottom menu.
    static constexpr float kCommandBarY = 150;

    ~MailOverviewBaseLayer() override;
    bool init();

    virtual std::string getOverviewTitle() = 0;
    virtual std::shared_ptr<MailListData> getMailListData() = 0;
    virtual MailOverviewTableViewBaseLayer* createTableViewLayer() = 0;
    virtual MailType getMailType() = 0;
    virtual void requestMailList() = 0;
    virtual void doDeleteAllMail() = 0;
    virtual void doReadAllMail() = 0;
    virtual void doGetAllRewards() = 0;
    virtual void onMenuBackClicked() = 0;

    /// The title, and the first page unless it is on its way.
    void updateMails();
    bool onClick(engine::Touch* touch) override;
    MailOverviewTableViewBaseLayer* getTableViewLayer() const { return tableViewLayer; }
    MailOverviewCommandWidget* getCommandWidget() const { return commandWidget; }
    engine::Widget* getEmptyTip() const { return emptyTip; }
    int32_t getMode() const { return mode; }

    // Check mode and the commands of its bar
    void changeMode();
    void updateMenu();
    void onCheckAllClicked(bool all);
    void onDeleteClicked(const std::vector<int32_t>& ids);
    void onMarkAsReadClicked(const std::vector<int32_t>& ids);
    void onGetRewardsClicked(const std::vector<int32_t>& ids);
    void onWriteClicked();
    void addCheckedMailId(int32_t id);
    void removeCheckedMailId(int32_t id);
    bool isAllChecked() const;
    bool isInCheckedMailIds(int32_t id) const;

    void onMailListUpdated(engine::Payload payload);
    void onMailDeleted(engine::Payload payload);
    void onMailUpdated(engine::Payload payload);
    void onRewardsCollected(engine::Payload payload);

protected:
    void doUpdateMails(bool keepPosition);
    void doUpdateEmpty();
    engine::Widget* getTopBar() const { return topBar; }

    int32_t replyId = 0;

private:
    MailOverviewTableViewBaseLayer* tableViewLayer = nullptr;
    MailOverviewCommandWidget* commandWidget = nullptr;
    engine::Widget* emptyTip = nullptr;
    engine::Widget* topBar = nullptr;
    engine::Widget* background = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    int32_t mode = 0;
    /// Posted when this screen's own wait for its first page ends: a thread's overview stands above its folder's,
    /// and the end of the one's wait must not reload the other's list.
    std::string firstPageEnded;
};

/// The mails of one folder; the inbox has a search by sender, shown when its list is pulled down past its top.
class MailOverviewLayer : public MailOverviewBaseLayer, public SearchDelegate {
public:
    static constexpr int32_t kSearchZOrder = 500;
    static constexpr int32_t kSearchMaxLength = 20;
    static constexpr int32_t kSearchMinLength = 3;
    /// The list's room under the head while the search box shows.
    static constexpr int32_t kSearchRoom = 50;
    /// Between the head and the search box.
    static constexpr int32_t kSearchGap = 5;

    static MailOverviewLayer* create() { return createScreen<MailOverviewLayer>(); }
    ~MailOverviewLayer() override;
    bool init();

    void setMailType(MailType type) { mailType = type; }
    MailType getMailType() override { return mailType; }
    /// Redraws the row of the mail that a reader returns from.
    void refreshShowMailUi(int32_t mailId);
    SearchWidget* getSearchWidget() const { return searchWidget; }

    std::string getOverviewTitle() override;
    std::shared_ptr<MailListData> getMailListData() override;
    MailOverviewTableViewBaseLayer* createTableViewLayer() override;
    void requestMailList() override;
    void doDeleteAllMail() override;
    void doReadAllMail() override;
    void doGetAllRewards() override;
    void onMenuBackClicked() override;
    bool onClick(engine::Touch* touch) override;

    void doWhenEditBoxReturn(const std::string& text) override;
    void doWhenClickCancel() override;
    void onSearchShow(engine::Payload payload);

private:
    MailType mailType = MailType::kNone;
    SearchWidget* searchWidget = nullptr;
};

/// The messages of one thread of letters, in the inbox or the alliance folder.
class MailReplyOverviewLayer : public MailOverviewBaseLayer {
public:
    static MailReplyOverviewLayer* create() { return createScreen<MailReplyOverviewLayer>(); }

    void setMailType(MailType type) { mailType = type; }
    void setReplyId(int32_t id) { replyId = id; }
    MailType getMailType() override { return mailType; }

    std::string getOverviewTitle() override;
    std::shared_ptr<MailListData> getMailListData() override;
    MailOverviewTableViewBaseLayer* createTableViewLayer() override;
    void requestMailList() override;
    void doDeleteAllMail() override;
    void doReadAllMail() override;
    /// A thread offers no collect-all.
    void doGetAllRewards() override {}
    void onMenuBackClicked() override;

private:
    MailType mailType = MailType::kNone;
};
