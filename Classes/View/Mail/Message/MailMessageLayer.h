#pragma once

#include <cstdint>
#include <utility>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Message/MailFolderLayer.h"
#include "Classes/View/Mail/Rows/MailMessageItemWidget.h"

/// The list of the message folder: a row per templated notice, with its heading, date and text.
class MailMessageTableviewLayer : public MailFolderTableLayer<MailMessageItemWidget> {
public:
    static MailMessageTableviewLayer* create() { return createScreen<MailMessageTableviewLayer>(); }
    bool init() { return initFolderTable(MailType::kMessage, &getMessageItem); }

    /// The row of one message: its title, its date and time, and its text filled in from its arguments.
    static std::pair<bool, Item> getMessageItem(int32_t mailId);
    /// A row whose load-more button asks for the next page.
    engine::Widget* createItem(int32_t index) override;
    void onMoreClicked();
};

/// The message folder: the game's templated notices, newest first, under the folder's picture and tip.
class MailMessageLayer : public MailFolderLayer<MailMessageTableviewLayer> {
public:
    static MailMessageLayer* create() { return createScreen<MailMessageLayer>(); }
    bool init();
};
