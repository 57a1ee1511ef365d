#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class BuildingSheetConfig;
class MainScene;

/// A building window's panel of sheet cards: the building's description, then a card for each released sheet of the
/// building by its order, which opens the sheet's screen. A sheet that needs a higher building says so and does nothing
/// when tapped; a sheet of a building that the player has never built is left out. The cards are laid once the
/// sheets' art has loaded.
class SheetCardPanel : public BuildingScrollPanel {
public:
    ~SheetCardPanel() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void loadingResourceFinished();
    /// Lays the cards again when the auctions change, for a panel that follows them.
    void doWhenAuctionDataChange(engine::Payload payload);
    void refreshView(std::shared_ptr<Building> building);

    /// The released sheets of a building type, by their order.
    static std::vector<std::shared_ptr<BuildingSheetConfig>> sortedSheets(int32_t buildingType);

    /// The description first, then the cards, in the order they were laid.
    const std::vector<engine::Widget*>& getRowWidgets() const { return rowWidgets; }

protected:
    /// Whose name a locked card gives with the level that it waits for.
    enum class LockedName { NeededBuilding, ThisBuilding };

    /// What tells one building's panel from another's.
    struct Spec {
        int32_t buildingType = 0;
        LockedName lockedName = LockedName::NeededBuilding;
        /// Whether the panel asks for the auctions and the equipment, and follows the auctions.
        bool followsAuctions = false;
    };

    explicit SheetCardPanel(Spec spec) : spec(spec) {}

    /// What a card shows beyond its name, icon and lock.
    virtual void fillCard(engine::Widget* /*card*/, const BuildingSheetConfig& /*sheet*/) {}
    /// Opens the screen of an open sheet; false when the sheet's type opens nothing.
    virtual bool openSheet(MainScene& scene, const BuildingSheetConfig& sheet) = 0;

private:
    Spec spec;
    engine::Widget* header = nullptr;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    int32_t buildingId = 0;
    float cursorY = 0;
    std::vector<engine::Widget*> rowWidgets;
};
