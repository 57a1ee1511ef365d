#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class KingdomBuffConfigData;

/// A buff that the king can give, as the world model's kingdom buff configuration has it.
struct KingdomBuffItemInfo {
    int32_t id = 0;
    int32_t order = 0;
    /// Kingdom score, before the kingdom's score ratio.
    int32_t cost = 0;
    std::string icon;
    /// A text key whose "{0}" is `value`.
    std::string name;
    int32_t value = 0;

    static KingdomBuffItemInfo from(const KingdomBuffConfigData& config);
};

/// A buff of the category: its picture, its name and what it costs, with the button that gives it.
class WorldKdmBuffItemWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/lords_new_05_1";

    static WorldKdmBuffItemWidget* create() { return createScreen<WorldKdmBuffItemWidget>(); }
    bool init();
    void updateInfo(const KingdomBuffItemInfo& info);
};

/// The buffs of one category, each given by a tap on its button when the kingdom's score covers its cost.
class WorldKdmBuffItemTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 200;
    static constexpr float kBottomBorder = 150;

    static WorldKdmBuffItemTableViewLayer* create() { return createScreen<WorldKdmBuffItemTableViewLayer>(); }
    bool init();

    /// The buffs of the "|"-separated ids, in that order; `confirm` asks before one replaces a running buff.
    void updateLists(const std::string& ids, int32_t serverId, bool confirm);
    void onKingdPowerUpdate(engine::Payload payload);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    /// Whether an activation waits for its answer.
    bool isWaiting();
    const std::vector<KingdomBuffItemInfo>& getRows() const { return rows_; }

private:
    void activate(engine::Widget* button, int32_t buffId);

    std::vector<KingdomBuffItemInfo> rows_;
    int32_t serverId_ = 0;
    bool confirm_ = false;
};

/// The king gives the kingdom one of a category's buffs, paid with the kingdom's score.
class WorldKdmBuffItemsLayer : public TouchChainMiddleLayer {
public:
    static WorldKdmBuffItemsLayer* create() { return createScreen<WorldKdmBuffItemsLayer>(); }
    bool init();

    void updateInfo(const std::string& ids, const std::string& title, int32_t serverId, bool running);
    void doUpdateInfo();
    void onKingdomBuffUpdate(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    WorldKdmBuffItemTableViewLayer* getList() const { return list_; }
    engine::Widget* getScorePanel() const { return scorePanel_; }

private:
    engine::Widget* background_ = nullptr;
    engine::Widget* scorePanel_ = nullptr;
    WorldKdmBuffItemTableViewLayer* list_ = nullptr;
    std::string ids_;
    std::string title_;
    int32_t serverId_ = 0;
    bool running_ = false;
};
