#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Color.h"

class AllianceNewsData;

namespace engine {
class ColorLayer;
class Payload;
class Text;
class Widget;
}  // namespace engine

/// A short text that scrolls when it is longer than its view: the alliance's news announcement, and the idle guide's
/// story.
class AllianceNewsAnnouncementScrollLayer : public ScrollLayer {
public:
    static constexpr char kTextLayout[] = "new/league_main_09_administrate09_1";
    static constexpr int32_t kZOrder = 500;

    static AllianceNewsAnnouncementScrollLayer* create() { return createScreen<AllianceNewsAnnouncementScrollLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Shows the text in a view `viewHeight` high, `bottom` above the layer's bottom, wrapped at `textWidth`, its
    /// panel at `position` and in `colour`.
    void updateLayer(const std::string& text, float top, float bottom, float textWidth, float viewHeight,
                     engine::Vec2 position, engine::Color colour);

    engine::Widget* getTextPanel() const { return textPanel; }
    bool isScrollable() const;

private:
    engine::Widget* textPanel = nullptr;
};

/// One entry of the news list: an item, the heading of the items of a few minutes, or the row that loads more.
struct AllianceNewsInfo {
    enum Kind : int32_t { Item = 0, Heading = 1, More = 2 };

    int32_t kind = Item;
    /// Milliseconds; a heading's time.
    int64_t timestamp = 0;
    bool more = false;
    /// The page that the next-page row asks for.
    int32_t page = 0;
    std::shared_ptr<AllianceNewsData> news;
};

/// A cell of the news list.
class AllianceNewsWidget : public UIWidget {
public:
    static constexpr char kItemLayout[] = "league_news_02_1";
    static constexpr char kMoreLayout[] = "new/mail_main_view_04_1";
    static constexpr float kWidth = 640;

    static AllianceNewsWidget* create() { return createScreen<AllianceNewsWidget>(); }
    bool init();
    void updateWidget(const AllianceNewsInfo& info);
    static float getWidgetHeight(const AllianceNewsInfo& info);
    bool onClick(engine::Touch* touch);

    engine::Widget* getItemPanel() const { return itemPanel; }
    engine::Widget* getMorePanel() const { return morePanel; }
    engine::Text* getTimeLabel() const { return timeLabel; }

private:
    void initItem();
    void updateItem(const AllianceNewsInfo& info);
    void initTime();
    void updateTime(const std::string& text);
    void initMoreBtn();
    void updateMoreBtn(int32_t page);

    engine::Widget* itemPanel = nullptr;
    engine::Widget* morePanel = nullptr;
    engine::Text* timeLabel = nullptr;
    int32_t page = 0;
};

/// The alliance's news, newest first, under headings of time, with a row that loads the next page.
class AllianceNewsTableViewLayer : public TableViewLayer {
public:
    static constexpr float kHeaderRoom = 145;
    static constexpr float kBottomBorder = 150;
    /// Items closer than this to the heading's time stand under it.
    static constexpr int64_t kHeadingSpanMs = 600000;

    static AllianceNewsTableViewLayer* create() { return createScreen<AllianceNewsTableViewLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Asks for the current page of news.
    void updateNews();

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<AllianceNewsInfo>& getEntries() const { return entries; }
    /// The entries for the stored news: items with a description, newest first, under their headings.
    static std::vector<AllianceNewsInfo> buildEntries();

private:
    void onNewsArrived(engine::Payload payload);

    engine::ColorLayer* overlay = nullptr;
    std::vector<AllianceNewsInfo> entries;
};

/// The alliance's news screen: the officers' announcement above the news list.
class AllianceNewsLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kHeaderLayout[] = "league_news_01_1";

    static AllianceNewsLayer* create() { return createScreen<AllianceNewsLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    AllianceNewsAnnouncementScrollLayer* getAnnouncement() const { return announcement; }
    AllianceNewsTableViewLayer* getList() const { return list; }

private:
    engine::Widget* root = nullptr;
    engine::Widget* header = nullptr;
    AllianceNewsAnnouncementScrollLayer* announcement = nullptr;
    AllianceNewsTableViewLayer* list = nullptr;
};
