#pragma once

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Special/ItemRowsScrollLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class ItemWidget;

namespace engine {
class ColorLayer;
}  // namespace engine

/// The ways to take one gem out of a piece of equipment: a row without a tool, and the tools that fit the gem, each
/// used when held or bought for gold or loyalty. A removal closes the screen.
class RemoveGemItemsLayer : public ItemRowsScrollLayer {
public:
    static constexpr char kPlainRowLayout[] = "new/lords_new_05_1";
    static constexpr float kBottomBorder = 150;

    static RemoveGemItemsLayer* create() { return createScreen<RemoveGemItemsLayer>(); }

    bool init();
    /// The tools that a gem takes, each with whether it can remove that gem; none for an unknown gem.
    static std::vector<std::pair<int32_t, bool>> getShownItems(int32_t gemId);
    void updateItems(int32_t equipmentId, int32_t gemPosition, int32_t gemId);
    void disableButtons();
    bool onClick(engine::Touch* touch) override;
    void onUseClicked(ItemWidget* widget, int32_t itemId);
    void onBuyAndUseClicked(ItemWidget* widget, int32_t itemId);
    void onEquipmentDataUpdated(engine::Payload payload);

    const std::vector<ItemWidget*>& getRows() const { return itemRows; }
    engine::Widget* getPlainRow() const { return plainRow; }

private:
    /// Sends the removal under the list's busy mark, its buttons dimmed.
    void remove(int32_t itemId, bool purchase);
    /// A removal was refused or got no answer: every button takes taps again.
    void onRemovalLost(engine::Payload payload);
    void enableButtons(bool enabled);

    engine::Widget* plainRow = nullptr;
    int32_t equipmentId = INT_MAX;
    int32_t gemPosition = INT_MAX;
    int32_t gemId = INT_MAX;
};

/// The gem removal screen: the tools' list, with the player's loyalty over it where the strongest tool is sold in
/// the alliance store. The equipment screen's `onRemoveClicked` fills it with updateItems and shows it.
class RemoveGemLayer : public ItemRowsScreen {
public:
    static constexpr char kLoyaltyLayout[] = "new/lords_new_55_1";
    static constexpr int32_t kLoyaltyHeight = 50;

    static RemoveGemLayer* create() { return createScreen<RemoveGemLayer>(); }
    ~RemoveGemLayer() override;

    bool init();
    void updateItems(int32_t equipmentId, int32_t gemPosition, int32_t gemId);
    void showAlliance(int32_t top);
    void hideAlliance();
    void initAlliance(int32_t top);
    bool onClick(engine::Touch* touch) override;

    RemoveGemItemsLayer* getItemsLayer() const { return itemsLayer; }
    engine::Widget* getAllianceBar() const { return allianceBar; }

private:
    void onListArrived(engine::Payload payload) override;

    engine::Widget* allianceBar = nullptr;
    RemoveGemItemsLayer* itemsLayer = nullptr;
    int32_t equipmentId = INT_MAX;
    int32_t gemPosition = INT_MAX;
    int32_t gemId = INT_MAX;
};
