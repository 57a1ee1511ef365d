#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class ColorLayer;
class Widget;
}  // namespace engine

/// What the showroom's next step for a piece takes (its own level, items and forge materials, each with what the
/// player holds), and each effect of the piece now and after the step. A tap on a missing item offers to buy it.
class ShowroomUpgradeScrollView : public ScrollLayer {
public:
    static ShowroomUpgradeScrollView* create() { return createScreen<ShowroomUpgradeScrollView>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void initScrollView(float top, float bottom);
    void refreshView(int32_t pieceId);
    void recycleCopiedItems();
    void setScrollCan();
    bool isAllMet() const { return allMet; }

    const std::vector<engine::Widget*>& getRows() const { return rows; }
    const std::vector<engine::Widget*>& getBuyableRows() const { return buyableRows; }

private:
    engine::Widget* addRow(engine::Widget* rowTemplate);
    void addHeading(engine::Widget* rowTemplate, const char* key);
    /// The step's building row; false when the building was never built, which ends the list.
    bool addBuildingRow(const std::string& requirement);
    void addItemRow(const std::string& entry);

    bool allMet = false;
    engine::Widget* requirementTemplate = nullptr;
    engine::Widget* effectTemplate = nullptr;
    std::vector<engine::Widget*> rows;
    std::vector<engine::Widget*> buyableRows;
    float cursorY = 0;
};

/// The showroom's upgrade of one piece of equipment: the piece now beside the piece one quality higher, what the step
/// takes, and the button that takes the step once everything is there.
class ShowroomUpgradeLayer : public TouchChainMiddleLayer {
public:
    static ShowroomUpgradeLayer* create() { return createScreen<ShowroomUpgradeLayer>(); }

    bool init();
    void refreshview(int32_t pieceId);
    void onEquipmentDataUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void setListScrollCan();

    engine::Button* getUpgradeButton() const { return upgradeButton; }
    engine::Widget* getUpgradePanel() const { return upgradePanel; }
    ShowroomUpgradeScrollView* getList() const { return list; }
    int32_t getPieceId() const { return pieceId; }

private:
    /// The current piece's name and picture, and beside them those of the next quality; false when it is gone.
    bool fillPieces(bool withNext);
    /// The upgrade button is lit while the next step's needs are all met.
    void lightUpgradeButton();

    ShowroomUpgradeScrollView* list = nullptr;
    engine::Widget* background = nullptr;
    int32_t pieceId = 0;
    engine::Widget* upgradePanel = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
};
