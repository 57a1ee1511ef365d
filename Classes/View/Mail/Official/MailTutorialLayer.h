#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Reader/MailReaderFrame.h"

class MailRewardItemListWidget;

/// The body of an official notice: the system's lord, the notice's text, its rewards with the collect button, and
/// the command bar.
class MailTutorialScrollLayer : public MailReaderBody {
public:
    static MailTutorialScrollLayer* create() { return createScreen<MailTutorialScrollLayer>(); }

    bool init();
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    bool onClick(engine::Touch* touch) override;
    void onRewardButtonUpdated();

    engine::Widget* getDetailPanel() const { return detailPanel; }
    engine::Widget* getCollectPanel() const { return collectPanel; }

private:
    void showText(const MailData::Ptr& mail);
    void collect();

    int32_t mailId = 0;
    engine::Widget* detailPanel = nullptr;
    engine::Widget* collectPanel = nullptr;
    MailRewardItemListWidget* rewardList = nullptr;
};

/// The full-screen reader of the short official notices: kingdom taxes, a handed-over leadership, a gift, and the
/// guide's letter opened from the saved folder.
class MailTutorialLayer : public MailReaderFrame {
public:
    static MailTutorialLayer* create() { return createScreen<MailTutorialLayer>(); }

    bool init();
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    void onBackButtonClicked() override;

    MailTutorialScrollLayer* getBody() const { return body; }

private:
    MailTutorialScrollLayer* body = nullptr;
};
