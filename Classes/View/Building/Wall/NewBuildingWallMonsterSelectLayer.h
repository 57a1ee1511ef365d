#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

/// The player's idle beasts in groups by kind, five to a row; a beast opens its information with the button that
/// sends it to guard the chosen field of the wall.
class NewBuildingWallMonsterListLayer : public ScrollLayer {
public:
    /// The building whose presence lets the list show beasts.
    static constexpr int32_t kBeastiary = 103100;
    static constexpr int32_t kColumns = 5;

    static NewBuildingWallMonsterListLayer* create() { return createScreen<NewBuildingWallMonsterListLayer>(); }

    bool init();
    void refreshView();
    void getDataFromServer();
    void onBeastListUpdated(engine::Payload payload);
    void onSetScrollviewTrue(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void onAllocationClick(int32_t rowId);
    void setIndex(int32_t field) { fieldId = field; }

    int32_t getFieldId() const { return fieldId; }
    const std::vector<engine::Widget*>& getBeastCells() const { return beastCells; }
    bool isLoading() const;

private:
    /// The word that no beast is listed, under the tip, while nothing loads.
    void showWhetherEmpty();

    engine::Widget* tip = nullptr;
    engine::Widget* emptyWidget = nullptr;
    engine::Widget* headerTemplate = nullptr;
    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> madeWidgets;
    std::vector<engine::Widget*> beastCells;
    int32_t fieldId = 0;
    float cursor = 0;
};

/// The full screen in which the player picks the beast for a guard field of the wall.
class NewBuildingWallMonsterSelectLayer : public TouchChainMiddleLayer {
public:
    static NewBuildingWallMonsterSelectLayer* create() { return createScreen<NewBuildingWallMonsterSelectLayer>(); }

    bool init();
    /// The field that the picker chooses for; the main scene's show comes first.
    void setIndex(int32_t field);
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    NewBuildingWallMonsterListLayer* getList() const { return list; }
    int32_t getFieldId() const { return fieldId; }

private:
    engine::Widget* background = nullptr;
    NewBuildingWallMonsterListLayer* list = nullptr;
    int32_t fieldId = 0;
};
