#pragma once

#include <memory>
#include <string>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

class BattleReport;
namespace engine {
class Text;
}

/// The head of a report, notice or official mail: its date and time, and two lines of who sent it or what it is
/// about and where it happened. A place is underlined, and a tap on it opens the world map there.
class NewMailReportTitleWidget : public UIWidget {
public:
    static NewMailReportTitleWidget* create() { return createScreen<NewMailReportTitleWidget>(); }
    ~NewMailReportTitleWidget() override;

    bool init();
    /// The mail of that id in the mailbox; nothing if it holds none.
    void updateTitle(int32_t mailId);
    void updateTitle(const MailData::Ptr& mail);
    static std::string getDate(const MailData& mail);
    static std::string getTime(const MailData& mail);
    static void drawBattleLabelDowbLine(engine::Text* label);
    /// Whether the tap was on the place of the mail shown last and opened the map there.
    bool onClick(engine::Touch* touch);
    bool onClickLocationLabel(engine::Touch* touch, const MailData::Ptr& mail);

private:
    engine::Widget* root = nullptr;
    MailData::Ptr mail;
    std::shared_ptr<BattleReport> battleReport;
};

/// Fills the two lines of a system or official mail of the kind of `View` from its texts.
template <class View>
void setSenderAndTitle(engine::Widget* root, const MailData::Ptr& mail);
