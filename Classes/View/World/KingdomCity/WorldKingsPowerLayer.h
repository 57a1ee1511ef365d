#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class KingPowerConfigData;
class MainScene;

/// One power of the hub, as the world model's king power list gives it.
struct KingsPowerTitleInfo {
    int32_t id = 0;
    int32_t order = 0;
    /// Which power the row opens.
    int32_t key = 0;
    int32_t lock = 0;
    /// In kingdom score, before the kingdom's score ratio.
    int32_t cost = 0;
    /// Seconds, for the kingdom battle.
    int32_t cdTime = 0;
    std::string icon;
    std::string name;
    /// Server milliseconds from which it may be used; 0 or less for always.
    int64_t openTime = 0;

    static KingsPowerTitleInfo from(const KingPowerConfigData& config);
    bool isLocked() const { return lock == 1; }
    /// Its open time has not come yet.
    bool isWaiting(int64_t now) const { return openTime > 0 && now < openTime; }
};

/// The keys of the powers, and the screen each opens.
enum class KingPowerKey : int32_t {
    kRename = 100,
    kTax = 200,
    kLetter = 300,
    kBuffs = 400,
    kBattle = 500,
    kRights = 600,
    kScore = 700
};

/// Opens the screen of the power `key` from the main scene, with its title, its cost (already times the score
/// ratio) and the kingdom; a key without a screen opens nothing. Whether one was opened.
bool openKingPowerScreen(MainScene& scene, const KingsPowerTitleInfo& power, int32_t cost, int32_t serverId);

/// A row of the hub: the power's picture and name, or its name and the time until it opens.
class WorldKingsPowerTitleWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/build_show_1_1";

    static WorldKingsPowerTitleWidget* create() { return createScreen<WorldKingsPowerTitleWidget>(); }
    bool init();
    void updateInfo(const KingsPowerTitleInfo& info);
    void updatePerSecond(float seconds);

private:
    /// The open look, or the name with the time left; whether the power is open.
    bool showOpenState();

    int64_t openTime_ = 0;
    std::string name_;
};

/// The powers of the king, in the world model's order, whose taps open their screens.
class WorldKingsPowerTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 115;
    static constexpr float kBottomBorder = 150;

    static WorldKingsPowerTableViewLayer* create() { return createScreen<WorldKingsPowerTableViewLayer>(); }
    bool init();

    void updateTitles(int32_t serverId);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<KingsPowerTitleInfo>& getRows() const { return rows_; }

private:
    /// The tap on a power: refused while locked or not open yet, else its screen.
    void openPower(int32_t key);

    std::vector<KingsPowerTitleInfo> rows_;
    int32_t serverId_ = 0;
    int32_t scoreRatio_ = 0;
};

/// The king's powers: the kingdom's score against its maximum and the powers, each opening its screen.
class WorldKingsPowerLayer : public TouchChainMiddleLayer {
public:
    static WorldKingsPowerLayer* create() { return createScreen<WorldKingsPowerLayer>(); }
    bool init();

    /// Asks the server for the kingdom's powers.
    void updateInfo(int32_t serverId);
    void onKingdPowerUpdate(engine::Payload payload);
    void doUpdateInfo();
    void doUpdateKingInfo() {}
    bool onClick(engine::Touch* touch) override;

    WorldKingsPowerTableViewLayer* getList() const { return list_; }
    engine::Widget* getScorePanel() const { return scorePanel_; }
    int32_t getServerId() const { return serverId_; }

private:
    engine::Widget* background_ = nullptr;
    engine::Widget* tip_ = nullptr;
    engine::Widget* scorePanel_ = nullptr;
    WorldKingsPowerTableViewLayer* list_ = nullptr;
    int32_t serverId_ = 0;
};
