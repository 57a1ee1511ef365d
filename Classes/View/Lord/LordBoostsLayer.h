#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/BoostItemWidget.h"
#include "Classes/View/Lord/BoostRowsTableViewLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/TableView.h"

class EffectData;

/// The effects of one list, by the effect table's view groups in ascending number, each group by ascending order.
using BoostGroups = std::vector<std::pair<int32_t, EffectDesc::List>>;

/// The list of the city's effect totals, a row per effect order of each view group.
class LordBoostsTableViewLayer : public BoostRowsTableViewLayer {
public:
    static LordBoostsTableViewLayer* create() { return createScreen<LordBoostsTableViewLayer>(); }

    bool init();
    /// Builds the rows anew from the current totals.
    void updateBoosts();
    /// The effects of the city's list, in ascending effect id.
    static EffectDesc::List getEffects();
    /// The summed totals of effects that share a row, written as the first of them asks; empty for none.
    static std::string getEffectValue(const EffectDesc::List& group);
    static std::string getEffectPercent(const EffectDesc::List& group);
    static std::string getEffectTimeDeviation(const EffectDesc::List& group);
};

/// The full-screen page of the city's effect totals.
class LordBoostsLayer : public TouchChainMiddleLayer {
public:
    static LordBoostsLayer* create() { return createScreen<LordBoostsLayer>(); }

    bool init();
    /// Makes the list on the first call, and fills it anew.
    void updateBoosts();
    bool onClick(engine::Touch*) override { return false; }

    LordBoostsTableViewLayer* getTableLayer() const { return tableLayer; }

private:
    LordBoostsTableViewLayer* tableLayer = nullptr;
};

/// The window of the hero's effect totals under the lord's power, which the common popup layer hosts.
class HeroBoostsWindowWidget : public UIWidget, public engine::TableViewDataSource {
public:
    static HeroBoostsWindowWidget* create() { return createScreen<HeroBoostsWindowWidget>(); }

    bool init();
    /// Builds the rows anew from the current totals.
    void updateBoosts();
    /// The effects of the hero's list, in ascending effect id.
    static EffectDesc::List getHeroEffects();
    /// The lord's power; 0 without a lord.
    static double getHeroPower();
    bool canBeClosed(engine::Touch* touch) const;

    /// The equipment and skill parts of one total: "+N" or "", "+N%" or "0%", "-hh:mm" or "" without a total.
    static std::string getHeroEffectValue(const std::shared_ptr<EffectData>& data);
    static std::string getHeroEffectPercent(const std::shared_ptr<EffectData>& data);
    static std::string getHeroEffectTimeDeviation(const std::shared_ptr<EffectData>& data);

    int32_t numberOfCellsInTableView(engine::TableView*) override { return static_cast<int32_t>(rows.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    void updateItem(engine::Widget* widget, int32_t index);

    const std::vector<BoostItemWidget::Info>& getRows() const { return rows; }
    engine::TableView* getTableView() const { return tableView; }

private:
    engine::Widget* body = nullptr;
    engine::TableView* tableView = nullptr;
    std::vector<BoostItemWidget::Info> rows;
    std::vector<engine::Size> sizes;
};
