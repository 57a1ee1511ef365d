#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/NewWorldWindow.h"

class TileData;
class WonderBattleConfig;

namespace engine {
class Text;
}

/// The window over the kingdom city or a wonder of the world map: for the kingdom city its king, the king's alliance,
/// the peace or war with its time left and the war actions; for a wonder its holder, its phase with the time left and
/// the actions that its phase, level and holder allow. It follows the data on every frame while it is open.
class WorldKingdomCityWindow : public NewWorldWindow {
public:
    static constexpr char kLayout[] = "new/king_war_1_1";

    static WorldKingdomCityWindow* create() { return createScreen<WorldKingdomCityWindow>(); }
    ~WorldKingdomCityWindow() override;

    bool init();
    void update(float delta) override;
    bool onClickAndClose(engine::Touch* touch) override;
    bool onBookmarkClick(engine::Touch* touch) override;
    bool doOnClickAndStay(engine::Touch* touch) override;

    /// Shows the kingdom city or the wonder of the window's position in that kingdom.
    void updateInfo(int32_t serverId);
    /// A tap on the wonder's action buttons; whether the window closes.
    bool onBtnClick(engine::Touch* touch);

    int32_t getServerId() const { return serverId_; }
    const std::shared_ptr<TileData>& getTile() const { return tile_; }
    bool isLayoutFresh() const { return layoutFresh_; }

private:
    void showKingdomCity();
    void showWonder(const TileData& tile);
    void placeWonderTexts(const TileData& tile, const WonderBattleConfig& wonder);
    void showWonderStatus(const TileData& tile);
    void showWonderButtons(const TileData& tile);
    /// The caption set of the wonder's buttons for its level and holder.
    void setWonderCaptions(const TileData& tile);
    bool kingdomCityClick(engine::Touch* touch);
    bool ownsWonder(const TileData& tile) const;
    bool hasTroopThere() const;
    /// Reinforcing a wonder that refuses foreign troops while some stand there is refused with an alert.
    void reinforceWonder(const TileData& tile, const WonderBattleConfig& wonder);
    void giveUpWonder(const TileData& tile);
    bool hit(const char* name, const engine::Touch* touch) const;
    /// The layout root replaced by a fresh copy of the layout.
    void reloadLayout();

    int32_t serverId_ = 0;
    std::shared_ptr<TileData> tile_;
    /// The wonder view's holder line, kept between refreshes.
    engine::Text* ownerLabel_ = nullptr;
    /// The layout was just loaded: the wonder view still places its one-time texts and offsets.
    bool layoutFresh_ = true;
    int32_t lastWonderStatus_ = -1;
};

/// A fixed explanation of the kingdom city: a title, a message and a button that closes it.
class WorldKingdomCityInfoWindow : public NewWorldWindow {
public:
    static constexpr char kLayout[] = "new/king_war_6_1";

    static WorldKingdomCityInfoWindow* create() { return createScreen<WorldKingdomCityInfoWindow>(); }

    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
};
