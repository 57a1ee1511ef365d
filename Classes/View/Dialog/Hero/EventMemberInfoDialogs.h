#pragma once

#include <cstdint>
#include <string>

#include "Classes/Data/Event/EventScores.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

namespace engine {
class Button;
}  // namespace engine

/// What the two dialogs of a member row of an event's ranking share: the member's profile, a mail to the member and,
/// where the dialog offers it, a gift.
class EventMemberInfoDialogBase : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_08_1";
    static constexpr double kHeightShare = 0.7;

    bool init();
    void initWindow();
    bool onClick(engine::Touch* touch) override;

    engine::Button* getProfileButton() const { return profileButton; }
    engine::Button* getMailButton() const { return mailButton; }
    engine::Button* getGiftButton() const { return giftButton; }

protected:
    /// Shows the buttons that apply to the member and sizes the window for them.
    void showMember(const std::string& memberId, bool giftOffered);
    virtual void close() = 0;
    virtual void sendGift() {}

    std::string memberId;
    std::string nickname;
    engine::Button* profileButton = nullptr;
    engine::Button* mailButton = nullptr;
    engine::Button* giftButton = nullptr;

private:
    void openProfile();
    void writeMail();
};

/// A member of an alliance or solo event's ranking.
class NewEventAllianceMemberInfoDialog : public EventMemberInfoDialogBase {
public:
    static NewEventAllianceMemberInfoDialog* create() { return createScreen<NewEventAllianceMemberInfoDialog>(); }

    static void show(const EventMemberScore& row);
    static NewEventAllianceMemberInfoDialog* getPopupLayer();
    static void closeLayer();

    void showWindow(const EventMemberScore& row);

private:
    void close() override { closeLayer(); }
    void sendGift() override;

    EventMemberScore member;
};

/// A member of a camp event's ranking; it offers no gift.
class NewEventCampMemberInfoDialog : public EventMemberInfoDialogBase {
public:
    static NewEventCampMemberInfoDialog* create() { return createScreen<NewEventCampMemberInfoDialog>(); }

    static void show(const EventCampMemberScore& row);
    static NewEventCampMemberInfoDialog* getPopupLayer();
    static void closeLayer();

    void showWindow(const EventCampMemberScore& row);

private:
    void close() override { closeLayer(); }

    EventCampMemberScore member;
};
