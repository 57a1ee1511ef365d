#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class KingdomBattleInfo;
class KingdomBattleInfoGroupData;
class KingdomWarData;

/// A kingdom of the battle list, as a row shows it.
struct KingdomBattleItemInfo {
    /// How the row may be chosen.
    enum State : int32_t { kFree = 1, kBusy = 2, kFighting = 3, kBlocked = 4 };

    int32_t rowIndex = 0;
    int32_t serverId = 0;
    int32_t worldServerId = 0;
    int32_t opponentServerId = 0;
    int32_t state = kFree;
    int32_t status = 0;
    int32_t battleType = -1;
    int64_t statusEndTime = 0;
    int64_t shieldEndTime = 0;
    std::string kingAllianceId;
    std::string kingUserId;
    int32_t kingHead = 0;
    bool selectable = true;
    std::string kingAllianceTag;
    std::string kingAllianceName;
    std::string kingNickname;
    std::string kingCustomHead;
    std::string kingHeadline;

    static KingdomBattleItemInfo from(int32_t index, const KingdomWarData& kingdom, const KingdomBattleInfo& battle);
};

/// A kingdom that the king may choose to fight, with its king and its shield or battle.
class WorldKindomBattleItemWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/king_battle_1";
    /// A row asks to be chosen with its index; the chosen one answers with its server id and index, or -1.
    static constexpr char kSelect[] = "KINGDOM_BATTLE_CELL_SELECT";
    static constexpr char kSelectedServer[] = "KINGDOM_BATTLE_CELL_SELECT_OK";
    static constexpr char kSelectedIndex[] = "KINGDOM_BATTLE_CELL_SELECT_INDEX";

    /// The kind of countdown that a row shows.
    enum Countdown : int32_t { kNone = 0, kPhase = 2, kShield = 3 };

    static WorldKindomBattleItemWidget* create() { return createScreen<WorldKindomBattleItemWidget>(); }
    bool init();
    void onEnter() override;
    void onExit() override;

    void updateBattleItemInfo(const KingdomBattleItemInfo& info);
    bool onClick(engine::Touch* touch);
    void clickSelectOneItem(bool selected);
    void onSelectNotification(engine::Payload payload);
    void doRefreshCoutDownUI(float seconds);

    int32_t getRowIndex() const { return rowIndex_; }
    bool isSelected() const;

private:
    /// The countdown in its panel while it runs; whether it does.
    bool showCountdown();

    int32_t serverId_ = 0;
    int32_t rowIndex_ = 0;
    bool selectable_ = false;
    int64_t countdownEnd_ = 0;
    int32_t countdownKind_ = kNone;
};

/// The kingdoms of the battle list.
class WorldKindomBattleTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 135;
    static constexpr float kBottomBorder = 265;

    static WorldKindomBattleTableViewLayer* create() { return createScreen<WorldKindomBattleTableViewLayer>(); }
    bool init();

    void updateTitles(int32_t serverId);
    void onBattleItemListUpdated(engine::Payload payload);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<KingdomBattleItemInfo>& getRows() const { return rows_; }

private:
    std::vector<KingdomBattleItemInfo> rows_;
    int32_t serverId_ = 0;
};

/// The king opens a battle of his kingdom against another: the kingdom's phase, the kingdoms to choose from, and the
/// start with its cost and cooldown.
class WorldKindomBattleLayer : public TouchChainMiddleLayer {
public:
    /// The kingdom's own phase.
    enum OwnState : int32_t { kIdle = 0, kPhaseOne = 1, kPhaseTwo = 2, kShielded = 3 };

    static WorldKindomBattleLayer* create() { return createScreen<WorldKindomBattleLayer>(); }
    bool init();
    void onExit() override;

    void refreshUIInfos(const std::string& title, int32_t requiredScore, int32_t serverId, int32_t cooldownSeconds);
    void onKingdomBattleRefresh(engine::Payload payload);
    void doAfterRequestRefreshUIKingInfos();
    void onSelectedBattleItemServerId(engine::Payload payload);
    void onSelectedBattleItemIndexId(engine::Payload payload);
    void doRefreshProgressUI(float seconds);
    void doRefreshCDTimesSecs(float seconds);
    void doUpdateKingInfo() {}
    bool onClick(engine::Touch* touch) override;

    int32_t getOwnState() const { return ownState_; }
    int32_t getSelectedServerId() const { return selectedServerId_; }
    int32_t getSelectedIndex() const { return selectedIndex_; }
    bool isCooling() const { return cooling_; }
    int32_t getBlockedCount() const { return blockedCount_; }
    WorldKindomBattleTableViewLayer* getList() const { return list_; }
    engine::Widget* getProgressPanel() const { return progressPanel_; }
    engine::Widget* getStartButton() const { return startButton_; }

private:
    void setStartEnabled(bool enabled);
    /// The confirmation that names the chosen kingdom's king, whose yes starts the battle.
    void confirmStart(const std::string& kingName);
    void start();
    int64_t cooldownEnd() const;

    engine::Widget* background_ = nullptr;
    engine::Widget* header_ = nullptr;
    engine::Widget* progressPanel_ = nullptr;
    engine::Widget* bottomBar_ = nullptr;
    engine::Widget* startPanel_ = nullptr;
    engine::Widget* cooldownPanel_ = nullptr;
    engine::Widget* mapPanel_ = nullptr;
    engine::Widget* startButton_ = nullptr;
    engine::Widget* mapButton_ = nullptr;
    int32_t ownState_ = kIdle;
    WorldKindomBattleTableViewLayer* list_ = nullptr;
    int32_t kingdomServerId_ = 0;
    int32_t requiredScore_ = 0;
    int32_t cooldownSeconds_ = 0;
    std::string title_;
    int32_t selectedServerId_ = -1;
    int32_t selectedIndex_ = -1;
    int64_t phaseEnd_ = 0;
    int64_t phaseDuration_ = 0;
    std::shared_ptr<KingdomBattleInfo> ownRecord_;
    std::shared_ptr<KingdomBattleInfoGroupData> group_;
    int32_t blockedCount_ = 0;
    bool cooling_ = false;
};
