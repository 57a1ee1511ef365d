#pragma once

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

class MailCommandWidget;
class MailMenuWidget;
class NewMailReportTitleWidget;

/// The frame of the full-screen mail readers: the mail menu bar on top, the mail's title block under it, the page
/// behind, and a scrolling body that the reader adds.
class MailReaderFrame : public TouchChainMiddleLayer {
public:
    /// The menu bar's back.
    virtual void onBackButtonClicked() = 0;
    /// The menu bar, then the body, then the title's place take the taps that reach the frame.
    bool onClick(engine::Touch* touch) override;

    MailMenuWidget* getMenuWidget() const { return menuWidget; }
    NewMailReportTitleWidget* getTitleWidget() const { return titleWidget; }
    int32_t getMailId() const { return mailId; }

protected:
    /// Builds the bar, the page and the title block.
    bool initFrame();
    /// The bar and the title follow the mail.
    void showFrame(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    /// Adds the body under the title, with its tap priority.
    void addBody(ScrollLayer* body, int32_t priority);

    MailMenuWidget* menuWidget = nullptr;
    NewMailReportTitleWidget* titleWidget = nullptr;
    engine::Widget* background = nullptr;
    ScrollLayer* shownBody = nullptr;
    int32_t mailId = 0;
};

/// The scrolling body of a mail reader: its geometry under the title block and the command bar that ends it.
class MailReaderBody : public ScrollLayer {
public:
    MailCommandWidget* getCommandBar() const { return commandBar; }
    float getContentHeight() const { return actualHeight; }

protected:
    /// The borders, the scroll area and the command bar in the content.
    bool initBody();
    /// Starts a fill: the running height from the top border.
    void beginContent();
    /// The y of a block of that height placed next.
    float nextY(float blockHeight) const { return height - actualHeight - blockHeight; }
    /// The command bar follows the mail, next in the content, with `after` more room under it; then resize().
    void endWithCommandBar(const MailData::Ptr& mail, MailType type, MailDataPlace place, float after);
    /// The bar's folder and place, for a redraw of the mail it shows.
    MailType barMailType() const;
    MailDataPlace barPlace() const;

    MailCommandWidget* commandBar = nullptr;
};
