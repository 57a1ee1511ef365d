#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Building/Layers/EquipmentTabGrid.h"
#include "Classes/View/Building/MagicHouse/MagicFormulaTabBar.h"
#include "Classes/View/Building/NewIronSmith/GemMaterialInventoryLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class EquipmentItemWidget;
class GemMaterailItemWidget;
class MagicHouseFormulaTableViewLayer;
template <class W>
class ItemContainerTableViewLayer;

/// The magic house's equipment list: the player's equipment by type in six tabs, each cell with the time left of the
/// formula on it. A tap opens the formula view of that equipment.
class MagicHouseInventoryLayer : public EquipmentTabGrid {
public:
    static MagicHouseInventoryLayer* create() { return createScreen<MagicHouseInventoryLayer>(); }
    bool init();
    void onEquipmentItemClicked(EquipmentItemWidget* cell) override;
    void update(float seconds) override;
    void updatePerSecond(float /*seconds*/) {}
    void setMenuTitle(std::string title) { menuTitle = std::move(title); }

protected:
    void requestInventory() override;
    /// Core equipment takes no formula; a record whose equipment or row is missing stays.
    bool lists(int32_t equipmentId) const override;

private:
    std::string menuTitle;
};

/// The formula catalogue: every released formula of the chosen first-level tab, unlocked or not, without equipment.
class FormulaInventoryLayer : public TouchChainMiddleLayer {
public:
    static FormulaInventoryLayer* create() { return createScreen<FormulaInventoryLayer>(); }
    bool init();
    void initTop() {}
    void initTabBtns();
    void initTableView(int32_t topBorder);
    void updateInventory(int32_t tab);
    void selectIndex(int32_t tab);
    void refreshView(bool holdPosition);
    void onFormulaUpdated(engine::Payload payload);
    void onUnlockOK(engine::Payload payload);
    void onSetScrollviewTrue(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    MagicHouseFormulaTableViewLayer* getFormulaTable() const { return formulaTable; }
    engine::Widget* getTabBar() const { return tabBar; }
    int32_t getCurrentTab() const { return currentTab; }
    int32_t getRequestedTab() const { return requestedTab; }

private:
    engine::Widget* tabBar = nullptr;
    engine::Widget* tabPanel = nullptr;
    MagicHouseFormulaTableViewLayer* formulaTable = nullptr;
    int32_t currentTab = -1;
    magic_house::FormulaTabs tabConfigs;
    engine::Widget* background = nullptr;
    int32_t requestedTab = -1;
};

/// The formula materials that the player holds (items of type 12), finest order first; a tap shows the item.
class FormulaMaterialInventoryLayer : public TouchChainMiddleLayer {
public:
    static FormulaMaterialInventoryLayer* create() { return createScreen<FormulaMaterialInventoryLayer>(); }
    bool init();
    void updateInventory();
    void updateTabButtons();
    void changeTab(int32_t tab, bool force);
    static std::vector<GemMaterailItemWidget::Info> getInfos();
    void onItemClicked(GemMaterailItemWidget* cell);
    void onEquipmentDataUpdated(engine::Payload payload);
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    engine::ColorLayer* getMask() const { return maskLayer; }
    ItemContainerTableViewLayer<GemMaterailItemWidget>* getItemList() const { return itemList; }

private:
    ItemContainerTableViewLayer<GemMaterailItemWidget>* itemList = nullptr;
    engine::Widget* background = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    int32_t tabBarHeight = 0;
};
