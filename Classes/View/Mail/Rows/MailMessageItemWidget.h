#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// A row of a list of notices: a heading, its date and time and a text of several lines; or the row that asks for
/// more. Lists other than the mail's fill it with rows of their own and bind their own load-more action.
class MailMessageItemWidget : public UIWidget {
public:
    static constexpr char kMessageLayout[] = "new/mail_collection_detail_19_1";
    static constexpr char kMoreLayout[] = "new/mail_main_view_04_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 94;
    static constexpr float kMoreHeight = 100;
    static constexpr float kTextWidth = 561;

    enum ItemType : int32_t { kMessage = 0, kMore = 1 };
    struct Title {
        std::string text;
        std::string timeText;
        int64_t time = 0;
    };
    using Content = std::string;
    struct Item {
        ItemType type = kMessage;
        Title title;
        Content content;
    };

    static MailMessageItemWidget* create() { return createScreen<MailMessageItemWidget>(); }
    ~MailMessageItemWidget() override;

    bool init();
    /// The height of the row that shows the item.
    static float getItemHeight(const Item& item);
    void updateItem(const Item& item);
    /// The load-more button runs the action; the row waits under the busy mark for `moreReply` meanwhile.
    bool onClick(engine::Touch* touch);

    std::function<void()> onMore = [] {};
    /// The notification that answers the load-more action.
    std::string moreReply;

    const Item& getItem() const { return item_; }
    engine::Widget* getMoreLayout() const { return more_; }

private:
    engine::Widget* more_ = nullptr;
    Item item_;
};
