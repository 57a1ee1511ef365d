#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

class MarchQueue;
namespace engine {
class Text;
class Widget;
}  // namespace engine

/// Row heights of the incoming march's detail: the title, and every other row.
inline constexpr float titleHeight = 50;
inline constexpr float itemHeight = 40;

/// The body of an incoming march's detail: the bands that the tower's level reveals, from the march's kind up to the
/// sender's sciences.
class NewBuildingTowerScrollLayer : public ScrollLayer {
public:
    /// A troop type of the march.
    struct TroopInfo {
        int32_t soldierId = 0;
        std::string name;
        int64_t count = 0;
    };
    /// A science that the sender attacks with.
    struct ScienceInfo {
        int32_t scienceId = 0;
        std::string name;
        std::string icon;
        int32_t level = 0;
        int32_t maxLevel = 0;
    };
    static constexpr float kScienceBlockHeight = 210;
    static constexpr int32_t kScienceBlockTag = 300288;
    static constexpr int32_t kSciencesPerBlock = 3;
    static constexpr int32_t kRowCopies = 5;
    static constexpr int32_t kUnderlineTag = 9999;

    static NewBuildingTowerScrollLayer* create();

    bool init();
    void updateInfo(int32_t towerLevel, std::shared_ptr<MarchQueue> march);
    /// Whether the tap was on the target row.
    bool onClick(engine::Touch* touch) override;
    void updateCountdownText();
    void updateProgress();
    /// Underlines the text: from its left, or with `alignRight` up to its right edge.
    void addJumpHyper(engine::Text* text, engine::Vec3 position, bool alignRight);
    engine::Widget* getCopyWidget(engine::Widget* widget);

    engine::Widget* getContent() const { return content; }
    const std::vector<engine::Widget*>& getRows() const { return rowCopies; }
    const std::vector<TroopInfo>& getTroops() const { return troops; }
    const std::vector<ScienceInfo>& getSciences() const { return sciences; }

private:
    /// Places a shown row of `rowHeight` at the cursor, which moves down.
    void placeRow(engine::Widget* row, float rowHeight = itemHeight);
    void hideAll();
    void updateNickname();
    void updateAllianceInfo();
    void updateCoordinate();
    void updateMarchType();
    void updateArrivingTime();
    void updateHeroInfo();
    void updateTroopsInfo();
    void updateTroopsDetailInfo();
    void updateTechInfo();
    void buildLists();
    /// An approximate count below the level that shows exact ones.
    std::string countText(int64_t count, const char* approximateKey) const;

    engine::Widget* frame = nullptr;
    engine::Widget* content = nullptr;
    std::vector<engine::Widget*> rowCopies;
    /// The troop rows made for the march, which a new layout hides again.
    std::vector<engine::Widget*> troopRows;
    int32_t towerLevel = 0;
    std::shared_ptr<MarchQueue> march;
    int32_t marchId = 0;
    float cursor = 0;
    std::vector<TroopInfo> troops;
    std::vector<ScienceInfo> sciences;
    bool listsBuilt = false;
};

/// The detail of one march that comes to the city, as much of it as the watchtower's level reveals; from level 11 a
/// button sets out against the tile it started from. It follows the tower's data and closes as the march arrives.
class NewBuildingTowerInfoLayer : public TouchChainMiddleLayer {
public:
    /// Below this much time before the arrival, the detail closes.
    static constexpr int64_t kCloseBeforeArrivalMs = 1000;

    static NewBuildingTowerInfoLayer* create();
    ~NewBuildingTowerInfoLayer() override;

    bool init();
    void updateInfo(int32_t towerLevel, std::shared_ptr<MarchQueue> march);
    void updateRebound();
    void onQueueUpdated(engine::Payload payload);
    void onMapPointUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;
    void onEnter() override;
    void onExit() override;
    void closeSelf4CountdownEnd();
    void closeSelfWhenQueueNotExists();
    void refreshView() {}

    NewBuildingTowerScrollLayer* getScrollLayer() const { return body; }
    engine::Widget* getButtonBar() const { return buttonBar; }
    bool isWaitingForTile() const;

private:
    void close();
    void counterAttack();

    NewBuildingTowerScrollLayer* body = nullptr;
    engine::Widget* buttonBar = nullptr;
    engine::Widget* counterButton = nullptr;
    int32_t towerLevel = 0;
    std::shared_ptr<MarchQueue> march;
    int32_t marchId = 0;
    /// The tile whose data the counter-attack waits for; meaningful only while it waits.
    engine::Vec3 awaitedTile;
};
