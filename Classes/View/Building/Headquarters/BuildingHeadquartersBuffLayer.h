#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/Color.h"

namespace engine {
class Widget;
}

/// One titled section of the battle statistics: a caption line first, then a line for each kind of troop or trap.
struct StrongHoldInfo {
    struct Line {
        std::string left;
        std::string right;
        /// The resource whose icon the line shows; 0 for none.
        int32_t resourceId = 0;
    };
    std::string title;
    std::vector<Line> lines;
};

/// The headquarters' statistics over the whole screen: the army's (troops, marches, load, what they eat, traps,
/// reinforcements, wounded and limits, with a section for each kind), or one resource's (its production, stock and
/// limit, what each source adds, and the buildings that produce it). Each opening builds it anew.
class BuildingHeadquartersBuffLayer : public ScrollLayer {
public:
    /// The page kind of the battle statistics; a resource page's is the resource's kind.
    static constexpr int32_t kBattlePage = 10;

    /// A line of a table: its left key, the colour of its right text, and that text for a resource id.
    struct StatRow {
        std::string key;
        engine::Color color;
        std::function<std::string(int32_t)> value;
    };

    static BuildingHeadquartersBuffLayer* create() { return createScreen<BuildingHeadquartersBuffLayer>(); }
    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    void updateBattle();
    void updateResource(int32_t resourceId);
    void resetWidgets();
    void updateSoldiers(float& y);
    void updateTraps(float& y);
    void updateHospital(float& y);
    void updateReinforce(float& y);
    void updateStrongholdInfos(const StrongHoldInfo& section, float& y);

    int32_t getPageKind() const { return pageKind; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }
    const std::vector<engine::Widget*>& getSectionRows() const { return sectionRows; }
    const std::vector<engine::Widget*>& getSectionHeaders() const { return sectionHeaders; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getNotice() const { return notice; }

private:
    void initBattleTable();
    void initResourceTables();
    /// A line of the main table with the stripe of its index.
    engine::Widget* addTableRow(const StatRow& row, size_t index, int32_t resourceId, float& y);
    /// The troops' upkeep, a line for each shown resource that they eat, under the stripe of `index`.
    void addUpkeepRows(size_t index, float& y);
    void addProducers(int32_t resourceId, float& y);
    void resizeToContent(float headerRoom);

    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    std::vector<engine::Widget*> rows;
    std::vector<engine::Widget*> sectionRows;
    std::vector<engine::Widget*> sectionHeaders;
    /// The notice that no building produces the resource; it goes with the next rebuild.
    engine::Widget* notice = nullptr;
    std::vector<StatRow> battleTable;
    std::vector<StatRow> resourceTable;
    std::vector<StatRow> resourceTableWithUpkeep;
    int32_t frames = 0;
    int32_t pageKind = kBattlePage;
    int32_t resourceId = 0;
};

namespace game::headquarters {
/// A production bonus of `percent` on `base`: "0" when there is none to speak of, else its sign and amount.
std::string bonusText(double base, double percent);
}  // namespace game::headquarters
