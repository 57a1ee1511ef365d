#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Reader/MailReaderFrame.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;

/// The body of an alliance's invitation: the alliance with its flag, leader, power, members and language, who sent
/// it, and refuse, view and join; then the command bar.
class MailAllianceInvitationScrollLayer : public MailReaderBody {
public:
    static MailAllianceInvitationScrollLayer* create() { return createScreen<MailAllianceInvitationScrollLayer>(); }
    ~MailAllianceInvitationScrollLayer() override;

    bool init();
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place, bool unused);
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getBlock() const { return block; }
    const std::string& getAllianceId() const { return allianceId; }

private:
    /// Marks the invitation answered and redraws; the mark goes again if the server refuses the answer.
    bool answer(const char* button, const char* reply);
    void refuse();
    void viewAlliance();
    void join();
    void onAnswerRefused();
    void redraw();

    int32_t mailId = 0;
    std::string allianceId;
    engine::Widget* block = nullptr;
};

/// The full-screen reader of an alliance's invitation; its first fill waits for the alliance pictures' sheet.
class MailAllianceInvitationLayer : public MailReaderFrame {
public:
    static MailAllianceInvitationLayer* create() { return createScreen<MailAllianceInvitationLayer>(); }
    ~MailAllianceInvitationLayer() override;

    bool init();
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    void doUpdateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    void onResourceLoaded();
    void onBackButtonClicked() override;

    MailAllianceInvitationScrollLayer* getBody() const { return body; }

private:
    MailAllianceInvitationScrollLayer* body = nullptr;
    std::shared_ptr<AsyncImagesLoader> loader;
    std::function<void()> pendingFill;
};
