#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Widgets/Slider.h"

class ArmatureWidget;
class MonsterDesc;

/// The window of a monster or a lord quest's target on the world map: what it is, what it may drop, the lord's energy,
/// and the one action that applies (attack once or several times, occupy or rally, hit, research, buy energy). The
/// common popup layer keeps one and shows it again for every such tile.
class NewWorldMonsterWindow : public WorldTileWindow {
public:
    /// Which action panel the classic view shows.
    enum ActionState : int32_t { kAttack = 0, kResearch = 1, kNoButton = 2, kKillSkill = 3 };

    /// The sizes and places of the parts that the views move, as the layout has them.
    struct LayoutMetrics {
        engine::Size monster;
        float monsterY = 0;
        engine::Size slider;
        float sliderY = 0;
        engine::Size large;
        float largeY = 0;
        engine::Size body;
        float bodyY = 0;
        float moveY = 0;
        float group1Y = 0;
        float group2Y = 0;
        float group3Y = 0;
        float streakHeight = 0;
        float energyY = 0;
        float upperY = 0;
        bool recorded = false;
    };

    CREATE_WITH_INIT(NewWorldMonsterWindow)
    ~NewWorldMonsterWindow() override;
    bool init();
    void update(float delta) override;

    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    bool isInGuide() override;
    bool onGuideClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;
    void showWindow(TileData& tile) override;

    void initUIBaseInfo();
    void showWindowRealInner(TileData& tile);
    void showOriginTypeMonterWindow(TileData& tile);
    void showDragNewTypeMonsterWindow(TileData& tile);
    void showNewLordQuestRescueOrMiniGameWindow(TileData& tile);
    void updatePhysicalView();
    void onSliderPercentChanged(engine::Slider* sender, engine::Slider::EventType event);

    /// The energy that one attack on the tile costs, after the player's reduction.
    static int32_t getAttackCost(const TileData& tile);
    /// How many attacks in a row the energy allows, never fewer than `atLeast` (nor than 1).
    static int32_t getMaxAttacks(int32_t energy, int32_t cost, int32_t atLeast = 1);

    int32_t getActionState() const { return actionState_; }
    int32_t getAttackCount() const { return attackCount_; }
    int64_t getEnergyFullTime() const { return energyFullTime_; }
    bool isDragonView() const { return dragonView_; }
    bool isLordQuestView() const { return lordQuestView_; }
    ArmatureWidget* getLordQuestAnimation() const { return lordQuestAnimation_; }
    const LayoutMetrics& getLayoutMetrics() const { return metrics_; }

private:
    /// The texts, pictures and parts that both the dragon's and the lord quest's views show.
    void showSharedHeader(TileData& tile);
    /// The views start from the places that the layout has, so that one view leaves nothing moved for the next.
    void restoreLayout();
    /// The drops of the slots "Panel_group2_1" onwards.
    void showDrops(const std::vector<int32_t>& items, bool withBadges);
    /// The picture of a lord quest's target: a still one, or its animation, rebuilt when the art changes.
    void showLordQuestArt(const std::string& art);
    void hideLordQuestAnimation();
    /// The body keeps the window open over the whole height of the back of the dragon's and lord quest's views.
    void fitBodyToBack();
    /// A text that wraps at its label's width once it is `wrapFrom` bytes long.
    void setWrappedText(const std::string& name, const std::string& text, size_t wrapFrom);
    void showResearchPanel(int32_t scienceId);
    void showKillSkillNote(const TileData& tile);
    void showAttackPanel(TileData& tile);
    void layOutAttackPanel(bool ready, bool locked, bool sliderShown, bool streakShown);
    /// The classic view's action: whether a tap on its button was taken.
    bool onClassicAction(engine::Touch* touch, int64_t tileId, engine::Vec3 position);

    /// A moved part as the layout has it.
    struct RestoredPart {
        engine::Widget* widget = nullptr;
        engine::Vec2 anchor;
        engine::Vec2 position;
        engine::Size size;
    };

    engine::Slider* attackSlider_ = nullptr;
    engine::Widget* bodyPanel_ = nullptr;
    int32_t actionState_ = kAttack;
    int32_t frameCounter_ = 0;
    int32_t attackCount_ = 1;
    LayoutMetrics metrics_;
    int64_t energyFullTime_ = 0;
    bool dragonView_ = false;
    int32_t guideStep_ = -1;
    bool lordQuestView_ = false;
    ArmatureWidget* lordQuestAnimation_ = nullptr;
    /// The art that the animation shows.
    std::string lordQuestArt_;
    /// The title that "Button_3" has in the layout, which the research panel replaces.
    std::string actionButtonTitle_;
    float actionButtonTitleSize_ = 0;
    std::vector<RestoredPart> restoredParts_;
};
