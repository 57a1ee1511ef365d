#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

class MailWriteBookMarkTableViewLayer;

/// What the editor writes.
enum EMWLWriteMailType : int32_t {
    kWriteNewMail = 0,
    kWriteReplyMail = 1,
    kWriteAllianceMail = 2,
};

/// One recipient of a letter.
struct SMWLReceiveLordInfo {
    std::string userId;
    std::string name;
};

/// The full-screen editor of a letter: a new letter to a lord named in the recipient field, a reply to a letter
/// received, or a letter to the whole alliance; with the map's bookmarks attached, and for a reply the letter
/// answered with its thread. It closes once the server has taken the letter; a refused letter stays, as typed.
class MailWriteLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    using Lords = std::vector<std::tuple<std::string, std::string>>;

    static MailWriteLayer* create() { return createScreen<MailWriteLayer>(); }
    ~MailWriteLayer() override;

    bool init();
    void onExit() override;
    void setOriginalMail(EMWLWriteMailType type, int32_t mailId);
    /// Pairs of user id and name.
    void setReceiveLordInfo(const Lords& lords);
    void setBookmarkInfo(const std::vector<int64_t>& tileIds);
    bool onClick(engine::Touch* touch) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}

    EMWLWriteMailType getWriteType() const { return writeType; }
    const std::vector<SMWLReceiveLordInfo>& getReceivers() const { return receivers; }
    const std::vector<int64_t>& getBookmarkIds() const { return bookmarkIds; }
    engine::EditBox* getRecipientBox() const { return recipientBox; }
    engine::EditBox* getTitleBox() const { return titleBox; }
    engine::EditBox* getBodyBox() const { return bodyBox; }
    engine::Widget* getForm() const { return form; }
    engine::Widget* getTopBar() const { return topBar; }
    engine::Widget* getOldMailPanel() const { return oldMailPanel; }
    engine::Widget* getBookmarkHeader() const { return bookmarkHeader; }
    MailWriteBookMarkTableViewLayer* getBookmarkList() const { return bookmarkList; }
    /// The letter of a reply, quoted: its thread, or the letter alone as "day/month/yy h:m:s,name:".
    static std::string quotedText(const MailData::Ptr& mail);

private:
    void doInit();
    void doSetOriginalMail();
    void doSetReceiveLordInfo();
    void showOldMailInfo();
    void closeWriting();
    void send();
    /// The request for the write type; false, and nothing sent, where the letter cannot go.
    bool sendByType(const std::string& recipient, const std::string& title, const std::string& body,
                    const ValueMap& params);
    void openLordPicker();
    void openBookmarkPicker();
    void checkName();
    void onMailSendUpdate();
    void onNameChecked(engine::Payload payload);
    engine::EditBox* addEditBox(const char* fieldName, engine::EditBox::InputMode mode);
    static void setBoxEnabled(engine::EditBox* box, bool enabled);
    engine::Widget* sendButton() const;

    EMWLWriteMailType writeType = kWriteNewMail;
    int32_t originalMailId = 0;
    engine::Widget* topBar = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* form = nullptr;
    engine::EditBox* recipientBox = nullptr;
    engine::EditBox* titleBox = nullptr;
    engine::EditBox* bodyBox = nullptr;
    std::vector<SMWLReceiveLordInfo> receivers;
    std::vector<int64_t> bookmarkIds;
    engine::Widget* oldMailPanel = nullptr;
    MailWriteBookMarkTableViewLayer* bookmarkList = nullptr;
    engine::Widget* bookmarkHeader = nullptr;
};
