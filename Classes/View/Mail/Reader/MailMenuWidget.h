#pragma once

#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Button;
}

/// The bar over every mail reader: back, the title of the mail's kind, and the previous and the next mail of the
/// list that the mail was opened from.
class MailMenuWidget : public UIWidget {
public:
    static MailMenuWidget* create() { return createScreen<MailMenuWidget>(); }

    bool init();
    /// Each reader calls it whenever it shows a mail; `external` for a mail that the mailbox does not hold.
    void updateMenu(const MailData::Ptr& mail, MailType type, MailDataPlace place, bool external);
    static std::string getTitle(const MailData::Ptr& mail, bool external);
    /// Whether the tap was on one of its buttons. Previous and next may close the reader, and this bar with it.
    bool onClick(engine::Touch* touch);

    const MailCommands& getCommands() const { return commands; }

    std::function<void()> backCallback = [] {};

private:
    engine::Widget* layout = nullptr;
    engine::Button* prevButton = nullptr;
    engine::Button* nextButton = nullptr;
    MailCommands commands;
};
