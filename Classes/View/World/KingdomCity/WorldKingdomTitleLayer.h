#pragma once

#include <cstdint>

#include "Classes/View/World/KingdomCity/WorldKingdomCityLayer.h"

/// The titles that the king may bestow on one lord (the chosen player), each with its holder. A tap opens the grant,
/// or for the title that the lord holds the revoke.
class WorldKingdomTitleTableViewLayer : public WorldKingdomCityTableViewLayer {
public:
    static WorldKingdomTitleTableViewLayer* create() { return createScreen<WorldKingdomTitleTableViewLayer>(); }

    bool init();
    /// The titles offered to the chosen lord: those of the type assigned to the lord's own kingdom when the lord comes
    /// from another, else those of every kingdom's assigned type; none that the player's own titles rule out.
    void updateTitles(const KingdomCityTitleInfo& chosen);
    bool onClick(engine::Touch* touch) override;

    const KingdomCityTitleInfo& getChosen() const { return chosen; }

private:
    KingdomCityTitleInfo chosen;
};

/// The screen of the grant flow: a tip and the titles for the chosen lord.
class WorldKingdomTitleLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kListZOrder = 400;

    static WorldKingdomTitleLayer* create() { return createScreen<WorldKingdomTitleLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Asks for the kingdom of the chosen lord's city, and lists the titles when it arrives. The number is not used.
    void updateTitles(int32_t unused, const KingdomCityTitleInfo& chosen);
    void onKingdomWarUpdate(engine::Payload payload);
    void doUpdateTitles();

    WorldKingdomTitleTableViewLayer* getTitleList() const { return titleList; }

private:
    engine::Widget* background = nullptr;
    engine::Widget* tip = nullptr;
    float tipHeight = 0;
    WorldKingdomTitleTableViewLayer* titleList = nullptr;
    KingdomCityTitleInfo chosen;
};
