#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Reader/MailReaderFrame.h"

namespace engine {
class Text;
}  // namespace engine

/// One world position attached to a mail.
struct SMDSLAttachmentInfo {
    int32_t serverId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t bookmarkType = 0;
    int32_t tileType = 0;
    int32_t tileHead = 0;
    std::string name;
};

class MailDetailLayer;

/// The body of the personal reader: the sender, the text with its translation switch, the attached positions, the
/// quoted earlier messages of the thread, and the command bar.
class MailDetailScrollLayer : public MailReaderBody {
public:
    static MailDetailScrollLayer* create() { return createScreen<MailDetailScrollLayer>(); }
    ~MailDetailScrollLayer() override;

    bool init();
    void onExit() override;
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    bool onClick(engine::Touch* touch) override;
    /// Puts the text into its label and moves what lies under it by the change of height.
    void changeTranslateStatus(bool showing, const std::string& text, const std::string& language);
    void updateBookMark();
    MailDetailLayer* getMailDetailLayer() const;
    /// Fills one attachment row and records its position; a row of an incomplete entry stays blank, with no button.
    void initAttchmentUi(engine::Widget* row, const ValueMap& entry);
    void initFormat(engine::Text* label) const;

    const std::vector<engine::Widget*>& getAttachmentRows() const { return attachmentRows; }
    /// One a row, in mail order: none for a row whose entry was incomplete.
    const std::vector<std::optional<SMDSLAttachmentInfo>>& getAttachmentRecords() const { return attachmentRecords; }
    engine::Widget* getMailPanel() const { return mailPanel; }
    engine::Widget* getHistoryPanel() const { return historyPanel; }

private:
    /// Writes the text and gives the height it takes.
    float placeText(engine::Text* label, const std::string& text);
    void showTranslateState(bool showing, const std::string& language);
    void toggleTranslation();
    void addBookmark(size_t row);
    void removeAttachmentRows();

    int32_t mailId = 0;
    engine::Widget* mailPanel = nullptr;
    std::vector<engine::Widget*> attachmentRows;
    /// Blank rows keep their place, so that a row's button stands for its own position.
    std::vector<std::optional<SMDSLAttachmentInfo>> attachmentRecords;
    engine::Widget* historyPanel = nullptr;
    int32_t historyWidth = 610;
    /// The wrapping width of each text, as laid out.
    std::map<const engine::Text*, float> textWidths;
    int32_t historyHeight = 0;
};

/// The full-screen reader of a letter between players and of an alliance-wide letter.
class MailDetailLayer : public MailReaderFrame {
public:
    static MailDetailLayer* create() { return createScreen<MailDetailLayer>(); }

    bool init();
    void updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place);
    /// The title follows the translation state.
    void changeTranslateStatus(int32_t id);
    void onBackButtonClicked() override;

    MailDetailScrollLayer* getBody() const { return body; }

private:
    MailDetailScrollLayer* body = nullptr;
};
