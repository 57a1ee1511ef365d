#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Text;
}

/// The row of every mail list: a mail in three lines beside its sender's head or its kind's picture, with its time and
/// its unread, saved, attachment and thread marks, and a check box in check mode. The id kLoadMoreId makes it the
/// load-more row that ends a list of which the server holds more.
class MailOverviewItemWidget : public UIWidget {
public:
    static constexpr int32_t kLoadMoreId = 2147483647;
    /// How far the content slides right while the check box shows, and how long it takes.
    static constexpr float kCheckBoxShift = 60;
    static constexpr float kCheckBoxSeconds = 0.15F;
    /// How far the sender line of an unread mail stands right of a read one's.
    static constexpr float kUnreadShift = 25;
    /// The third line: one line of the message, cut with an ellipsis.
    static constexpr float kThirdLineWidth = 375;
    static constexpr float kThirdLineHeight = 24;
    static constexpr float kThirdLineFontSize = 18;
    /// The name that head downloads of the rows go by, so that they are dropped once the rows are gone.
    static constexpr char kDownloadName[] = "MailOverviewItemWidget";

    using ClickCallback = std::function<void(MailOverviewItemWidget* row, int32_t mailId)>;
    using CheckBoxCallback = std::function<void(int32_t mailId, bool ticked)>;
    using StarCallback = std::function<void(int32_t mailId, bool wasSaved)>;
    using MoreCallback = std::function<void(engine::Widget* button)>;

    CREATE_WITH_INIT(MailOverviewItemWidget)
    ~MailOverviewItemWidget() override;
    bool init();

    void updateItem(MailType type, int32_t mailId, int32_t replyId, bool hideMessageCount);
    /// Again with the values of the last update, once the mail has changed.
    void updateItem();
    void doUpdateItem();
    void showCheckBox(bool show, bool animated, bool ticked);
    bool onClick(engine::Touch* touch);
    /// A mail with an attachment still to collect.
    static bool haveAttachment(const MailData::Ptr& mail);

    void updateInboxItem(const MailData::Ptr& mail);
    void updateBattleReportItem(const MailData::Ptr& mail);
    void updateAllianceItem(const MailData::Ptr& mail);
    void updateSystemItem(const MailData::Ptr& mail);
    void updateOfficalItem(const MailData::Ptr& mail);
    void updateSavedItem(const MailData::Ptr& mail);

    /// The third line of the widget, formatted for one line of a message.
    static engine::Text* getThirdLine(engine::Widget* widget);
    /// The third line from the mail's message, as shown.
    static void setFirstLineWithEllipsis(engine::Widget* widget, const MailData::Ptr& mail);
    static void setFirstLineWithEllipsis(engine::Widget* widget, const MailData::Ptr& mail, const std::string& text);
    static void doSetFirstLineWithEllipsis(engine::Widget* widget, const MailData::Ptr& mail, const std::string& text);
    void onMailTranslateStatusChanged(engine::Payload payload);

    void setClickCallback(ClickCallback callback) { clickCallback = std::move(callback); }
    void setCheckBoxCallback(CheckBoxCallback callback) { checkBoxCallback = std::move(callback); }
    void setStarCallback(StarCallback callback) { starCallback = std::move(callback); }
    void setMoreCallback(MoreCallback callback) { moreCallback = std::move(callback); }

    int32_t getMailId() const { return mailId; }
    bool isTicked() const { return ticked; }
    engine::Widget* getRowLayout() const { return rowLayout; }
    engine::Widget* getMoreLayout() const { return moreLayout; }

private:
    /// The sender's head and frame, for the kinds that a player sends.
    void setSenderHead(const MailData::Ptr& mail);
    void setMessageCount(const MailData::Ptr& mail);
    /// A line with the text of a key and its arguments.
    void setKeyLine(std::string_view name, const std::string& key, std::initializer_list<std::string> arguments = {});
    /// A line that shows a player's or the server's words as they are.
    void setPlainLine(std::string_view name, const std::string& text);
    void setCoordinateLine(std::string_view name, int32_t serverId, int32_t x, int32_t y);
    void hideLine(std::string_view name);
    void setIcon(const std::string& picture);
    /// The topic as shown, translated or not.
    static std::string topicOf(const MailData& mail);
    /// The message as shown, translated or not.
    static std::string messageOf(const MailData& mail);
    /// What a redraw may have left of another mail: the lines, the picture and the count.
    void clearLines();
    bool isThreadUnread(const MailData::Ptr& mail) const;

    template <class View>
    void setHeadSenderTitle(const MailData::Ptr& mail);
    template <class View>
    void setRankContent(const MailData::Ptr& mail);
    void updateGiftModeItem(const MailData::Ptr& mail);
    void updateEventRewardReportItem(const MailData::Ptr& mail);
    void updateBattleItem(const MailData::Ptr& mail);
    void updateMonsterItem(const MailData::Ptr& mail);
    void updateErrorMonsterItem(const MailData::Ptr& mail);

    ClickCallback clickCallback = [](MailOverviewItemWidget*, int32_t) {};
    CheckBoxCallback checkBoxCallback = [](int32_t, bool) {};
    StarCallback starCallback = [](int32_t, bool) {};
    MoreCallback moreCallback = [](engine::Widget*) {};
    engine::Widget* rowLayout = nullptr;
    engine::Widget* moreLayout = nullptr;
    engine::Vec2 contentHomePosition;
    engine::Vec2 senderHomePosition;
    MailType mailType = MailType::kNone;
    int32_t mailId = -1;
    int32_t replyId = -1;
    bool ticked = false;
    /// The check box shows, so that a redraw shows it again.
    bool checkMode = false;
    bool hideMessageCount = false;
};
