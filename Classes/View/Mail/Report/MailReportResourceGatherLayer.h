#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Message/MailFolderLayer.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"

/// A gathering report as a card of its folder's list: the tile gathered on, its place (a tap opens the map there),
/// the day and time, and a line for each thing brought home; or the row that asks for more.
class MailReportResourceGatherItemWidget : public ReportListSection {
public:
    static constexpr char kCardLayout[] = "new/mail_collection_detail_05_1";
    static constexpr char kMoreLayout[] = "new/mail_main_view_04_1";
    static constexpr float kCardHeight = 155;
    static constexpr float kLineStep = 45;
    static constexpr float kMoreHeight = 70;

    enum ItemType : int32_t { kReport = 0, kMore = 2 };

    /// A line of the card.
    struct ReportResource {
        std::string icon;
        /// A text key, or a finished name.
        std::string name;
        /// As shown: "+" and the amount.
        std::string value;
        /// -1 for the gathered resource, else the reward entry's kind; 0 for a material of the map.
        int32_t kind = -1;
        /// The quality, from 0.
        int32_t grade = 0;
        std::string badge;
    };
    /// The card's head.
    struct Title {
        std::string name;
        int32_t server = 0;
        float x = 0;
        float y = 0;
        std::string dateTime;
        std::string date;
        std::string time;
    };
    struct Item {
        ItemType type = kReport;
        Title title;
        std::vector<ReportResource> resources;
    };

    static MailReportResourceGatherItemWidget* create() { return createScreen<MailReportResourceGatherItemWidget>(); }
    bool init();

    static float getItemHeight(const Item& item);
    void updateItem(const Item& item);
    /// The load-more button asks for the next page; the place opens the map at the tile.
    bool onClick(engine::Touch* touch);

    /// Asks for the next page, the load-more button showing the wait.
    std::function<void(engine::Widget*)> onMore = [](engine::Widget*) {};

    const Item& getItem() const { return item_; }
    engine::Widget* getCardLayout() const { return root; }
    engine::Widget* getMoreLayout() const { return more; }
    const std::vector<engine::Widget*>& getLines() const { return rows; }

private:
    void updateLines();

    engine::Widget* more = nullptr;
    Item item_;
};

/// The list of the gathering-report folder.
class MailReportResourceGatherInfoLayer : public MailFolderTableLayer<MailReportResourceGatherItemWidget> {
public:
    static MailReportResourceGatherInfoLayer* create() { return createScreen<MailReportResourceGatherInfoLayer>(); }
    bool init() { return initFolderTable(MailType::kGatherReport, &getResourceGatherItem); }

    /// The card of one report: its head and its lines, the gathered resource first, then the drops or the
    /// materials.
    static std::pair<bool, Item> getResourceGatherItem(int32_t mailId);
    /// A plain card: it asks for more itself.
    engine::Widget* createItem(int32_t index) override;
};

/// The gathering-report folder: a card for each finished gathering, newest first.
class MailReportResourceGatherLayer : public MailFolderLayer<MailReportResourceGatherInfoLayer> {
public:
    static MailReportResourceGatherLayer* create() { return createScreen<MailReportResourceGatherLayer>(); }
    bool init();
};
