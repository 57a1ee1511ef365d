#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/TableView.h"

class AsyncImageLoader;
class BattleReportDetail;
namespace engine {
class Texture;
}

/// One row of the battle detail: a side's heading, a player's or the traps' heading, a unit, or a kill count.
class MailReportBattleDetailItemWidget : public UIWidget {
public:
    enum ItemType : int32_t {
        FirstSideTitle = 0,
        SecondSideTitle = 1,
        PlayerTitle = 2,
        TrapTitle = 3,
        UnitRow = 4,
        TroopKills = 5,
        TrapKills = 6,
    };

    struct Item {
        explicit Item(ItemType type) : type(type) {}
        Item(ItemType type, std::string uid, std::string name)
            : type(type), uid(std::move(uid)), name(std::move(name)) {}
        Item(ItemType type, const BattleSoliderResult& result) : type(type), result(result) {}
        Item(ItemType type, std::string uid, std::string name, int32_t count)
            : type(type), uid(std::move(uid)), name(std::move(name)), count(count) {}

        ItemType type = FirstSideTitle;
        std::string uid;
        std::string name;
        BattleSoliderResult result;
        int32_t count = 0;
    };

    static MailReportBattleDetailItemWidget* create() { return createScreen<MailReportBattleDetailItemWidget>(); }
    bool init();
    void updateItem(const Item& item);
    void hideAll();
    /// 640 wide, as high as the type's row; zero for an unknown type.
    static engine::Size getItemContentSize(int32_t type);
    void updateTitleItem(const Item& item, engine::Size size);
    void updateNameItem(const Item& item, engine::Size size);
    void updateSoldierItem(const Item& item, engine::Size size);
    void updateKillsItem(const Item& item, engine::Size size);

private:
    /// The sub-layout in its slot, loaded on first use and shown at the row's size.
    engine::Widget* part(engine::Widget*& slot, const char* layoutName, engine::Size size);

    engine::Widget* titleLayout = nullptr;
    engine::Widget* nameLayout = nullptr;
    engine::Widget* soldierLayout = nullptr;
    engine::Widget* killsLayout = nullptr;
};

/// The window that lists, player by player, what every participant of a battle lost and killed. It asks for the
/// report's detail once and builds its rows once the troops' pictures are loaded.
class MailReportBattleDetailWindow : public AbstractWindowWidget, public engine::TableViewDataSource {
public:
    static MailReportBattleDetailWindow* create() { return createScreen<MailReportBattleDetailWindow>(); }
    ~MailReportBattleDetailWindow() override;

    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// The mail of that id in the mailbox; nothing if it holds none.
    void updateBattleDetail(int32_t mailId);
    void updateBattleDetail(const MailData::Ptr& mail);
    void onDetailDataUpdated(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    void updateItem(MailReportBattleDetailItemWidget* widget, int32_t index);

    const std::vector<MailReportBattleDetailItemWidget::Item>& getItems() const { return items; }
    engine::TableView* getTableView() const { return tableView; }

private:
    void doUpdateBattleDetail();
    void appendPlayer(const BattleReportDetail& detail);

    engine::TableView* tableView = nullptr;
    engine::Widget* root = nullptr;
    std::vector<MailReportBattleDetailItemWidget::Item> items;
    std::vector<engine::Size> cellSizes;
    std::shared_ptr<AsyncImageLoader> loader;
    int32_t mailId = -1;
    /// The report whose detail was asked for; another report's page is not this window's.
    int32_t askedMailId = 0;
};
