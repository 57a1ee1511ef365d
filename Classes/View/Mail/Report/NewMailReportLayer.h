#pragma once

#include <memory>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

class AsyncImagesLoader;
class MailMenuWidget;
class NewMailReportInfoLayer;
class NewMailReportTitleWidget;

/// The full-screen reader of reports: the mail menu bar, the report's title block and its scrolling body, over the
/// page. It also shows a report that another player shared, which the mailbox does not hold.
class NewMailReportLayer : public TouchChainMiddleLayer {
public:
    static NewMailReportLayer* create() { return createScreen<NewMailReportLayer>(); }
    ~NewMailReportLayer() override;

    bool init();
    /// Shows a report; nothing for no mail. `external` for a report that the mailbox does not hold.
    void updateMail(const MailData::Ptr& mail, MailType type, MailDataPlace place, bool external);
    void doUpdateReportInfo();
    void loadingResourceFinished();
    /// Offers the tap to the menu bar, then to the body, then to the title's place; always taken.
    bool onClick(engine::Touch* touch) override;
    void onBackButtonClicked();
    void showBattleDetailWindow(const MailData::Ptr& mail);

    NewMailReportInfoLayer* getInfoLayer() const { return infoLayer; }
    MailMenuWidget* getMenuWidget() const { return menuWidget; }
    NewMailReportTitleWidget* getTitleWidget() const { return titleWidget; }
    int32_t getMailId() const { return mailId; }
    bool isResourcesLoaded() const { return resourcesLoaded; }

private:
    engine::Widget* background = nullptr;
    NewMailReportInfoLayer* infoLayer = nullptr;
    MailMenuWidget* menuWidget = nullptr;
    NewMailReportTitleWidget* titleWidget = nullptr;
    std::shared_ptr<AsyncImagesLoader> loader;
    MailType mailType = MailType::kBattleReport;
    MailDataPlace place = MailDataPlace::kList;
    bool resourcesLoaded = false;
    int32_t mailId = 0;
    MailData::Ptr mail;
    bool external = false;
};
