#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class TextField;
}  // namespace engine
class MailWriteBookMarkTableViewLayer;

/// The king writes one letter to every lord of the kingdom, with bookmarks of the map attached, paid with kingdom
/// score once the last letter has cooled down.
class WorldKingsPowerMailLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    /// What the screen writes; only the king's letter has a recipient and is sent from here.
    enum EMWLWriteMailType : int32_t { kKingLetter = 0 };
    static constexpr char kFormLayout[] = "new/mail_letter_view_04_1";
    static constexpr char kCostLayout[] = "new/kingship_05_1";
    static constexpr char kBookmarksLayout[] = "new/mail_letter_view_17_1";
    static constexpr int32_t kLongestText = 500;

    static WorldKingsPowerMailLayer* create() { return createScreen<WorldKingsPowerMailLayer>(); }
    bool init();
    void onExit() override;

    void setOriginalMail(int32_t type, int32_t originalMailId, const std::string& title, int32_t cost,
                         int32_t serverId);
    void setBookmarkInfo(const std::vector<int64_t>& tileIds);
    void onMailSendUpdate(engine::Payload payload);
    void onMailSendFailed(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;
    void editBoxReturn(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}

    engine::EditBox* getRecipientBox() const { return recipientBox_; }
    engine::EditBox* getSubjectBox() const { return subjectBox_; }
    engine::EditBox* getBodyBox() const { return bodyBox_; }
    engine::Widget* getCostPanel() const { return costPanel_; }

private:
    void buildForm();
    /// The send part while the letter may go, else the cooldown part.
    void showCost();
    void send();
    engine::EditBox* addEditBox(const std::string& fieldName, engine::EditBox::InputMode mode);

    int32_t type_ = kKingLetter;
    int32_t originalMailId_ = 0;
    std::string title_;
    int32_t cost_ = 0;
    int32_t serverId_ = 0;
    std::vector<int64_t> bookmarks_;
    engine::Widget* tip_ = nullptr;
    engine::Widget* costPanel_ = nullptr;
    engine::Widget* background_ = nullptr;
    engine::Widget* form_ = nullptr;
    engine::EditBox* recipientBox_ = nullptr;
    engine::EditBox* subjectBox_ = nullptr;
    engine::EditBox* bodyBox_ = nullptr;
    engine::Widget* bookmarksPanel_ = nullptr;
    MailWriteBookMarkTableViewLayer* bookmarkList_ = nullptr;
    float tipHeight_ = 0;
    std::string countdown_;
};
