#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"

class MarchQueue;
class TileData;

/// What a row of the troop list is.
enum class WorldTroopRowInfoType : int32_t { kPlayer = 0, kSection = 1, kData = 2 };

/// A row of the troop list: its first and second texts, each a text key or a finished text.
struct WorldTroopRowInfo {
    std::string first;
    std::string second;
    WorldTroopRowInfoType type = WorldTroopRowInfoType::kData;
};

/// The scrolling list of what troops stand behind a march or on a tile: the lord and level, the beasts, the total and
/// a row for each kind of soldier; for a kingdom city each garrisoned player in turn. It only scrolls.
class WorldTroopWindowScrollLayer : public ScrollLayer {
public:
    static WorldTroopWindowScrollLayer* create() { return createScreen<WorldTroopWindowScrollLayer>(); }
    bool init();
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    /// Both fill the list once: nothing when it has rows already.
    void showTroop(const MarchQueue& march);
    void showTroop(const TileData& tile);
    void doShowTroop(const std::vector<WorldTroopRowInfo>& rows);

    const std::vector<engine::Widget*>& getRows() const { return rows_; }

    /// The rows of a march, and of a tile's garrison, in their order.
    static std::vector<WorldTroopRowInfo> marchRows(const MarchQueue& march);
    static std::vector<WorldTroopRowInfo> tileRows(const TileData& tile);

private:
    std::vector<engine::Widget*> rows_;
};
