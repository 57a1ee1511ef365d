#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Controller/WorldController.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceHeadlineWidget;
class KingdomWarTitleDesc;

/// One title of a kingdom: its picture, its name and kingdom, what it does, and its holder or that it is vacant.
class WorldKingdomCityTitleWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/king_war_3_1";

    static WorldKingdomCityTitleWidget* create() { return createScreen<WorldKingdomCityTitleWidget>(); }

    bool init();
    void updateInfo(const KingdomCityTitleInfo& info);

private:
    /// The held title's effect font as the layout gives it, before a long effect shrinks it.
    float heldEffectFont_ = 0;
};

/// The titles of one kingdom with their holders; a tap on a holder opens the holder's profile.
class WorldKingdomCityTableViewLayer : public TableViewLayer {
public:
    static constexpr float kCellHeight = 135;
    static constexpr float kBottomBorder = 150;

    static WorldKingdomCityTableViewLayer* create() { return createScreen<WorldKingdomCityTableViewLayer>(); }

    bool init();
    /// The titles of the kingdom's cross title type, with the holders that the kingdom's record lists.
    void updateTitles(int32_t serverId);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<KingdomCityTitleInfo>& getRows() const { return rows; }

protected:
    /// The row of the cell whose title is under the touch, by the cell's index; -1 for none.
    int32_t rowAt(const engine::Touch* touch) const;
    /// Shows the rows, keeping the list where it was.
    void showRows(std::vector<KingdomCityTitleInfo> titles);

    std::vector<KingdomCityTitleInfo> rows;
    int32_t serverId = 0;
};

/// The kingdom city screen: one kingdom's king (head, VIP, name, alliance, headline, kingdom and city) and its
/// titles with their holders. Every player reads the rules and opens the king's and the holders' profiles; the king
/// opens the powers, or renames the kingdom, as the feature switch says.
class WorldKingdomCityLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kKingPanelLayout[] = "new/king_war_2_1";
    static constexpr float kKingPanelHeight = 440;
    static constexpr int32_t kListZOrder = 400;

    static WorldKingdomCityLayer* create() { return createScreen<WorldKingdomCityLayer>(); }
    ~WorldKingdomCityLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;

    /// Asks for the kingdom's record, and shows it when it arrives.
    void updateInfo(int32_t serverId);
    void onKingdomWarUpdate(engine::Payload payload);
    void doUpdateInfo();
    void doUpdateKingInfo();

    int32_t getServerId() const { return serverId; }
    int32_t getPowerMode() const { return powerMode; }
    WorldKingdomCityTableViewLayer* getTitleList() const { return titleList; }
    engine::Widget* getKingPanel() const { return kingPanel; }

private:
    /// The king's buttons in a mode with a cooldown: dimmed with the time left while it runs.
    void showRenameCooldown(const KingdomWarData& war);
    void showKingProfile();
    void showRules();
    void runKingAction();

    engine::Widget* background = nullptr;
    engine::Widget* kingPanel = nullptr;
    /// The king's headline over the panel's text, made at the first fill.
    AllianceHeadlineWidget* kingHeadline = nullptr;
    WorldKingdomCityTableViewLayer* titleList = nullptr;
    int32_t serverId = 0;
    /// The feature switch "king_power": 1 opens the king's powers, 2 the rename.
    int32_t powerMode = 0;
};

/// The rules of the kingdom city on a scrolled page, as tall as its texts.
class WorldKingdomCityDetailInfoWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/king_war_4_1";

    static WorldKingdomCityDetailInfoWindow* create() { return createScreen<WorldKingdomCityDetailInfoWindow>(); }

    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
};

namespace game::kingdom {

/// The row of a title description in a kingdom, with its holder if `holders` has one.
KingdomCityTitleInfo titleRow(const KingdomWarTitleDesc& desc, int32_t kingdomServerId,
                              const KingdomWarData::Titles& holders);
/// The released titles of a type that a list offers: order 1 and up, and not excluded.
std::vector<KingdomCityTitleInfo> titleRows(int32_t crossTitleType, int32_t kingdomServerId,
                                            const KingdomWarData::Titles& holders,
                                            const std::vector<int32_t>& excluded = {});
/// A custom head's file name, or empty for a name that could leave the picture folder.
std::string safeHeadFile(const std::string& head);

}  // namespace game::kingdom
