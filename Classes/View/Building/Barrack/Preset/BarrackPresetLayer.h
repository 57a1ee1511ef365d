#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine
class BarrackPresetBasicTabView;
class BarrackPresetMonsterTabView;
class BarrackPresetTroopsTabView;
class MarchPresetData;
class TabButtonWidget;

/// The editor of one march preset: its name and icon, its hero and troop shares, and its beasts, each on a tab. The
/// tabs edit a working copy; only the save button sends it, and saving a saved preset or resetting one costs an item.
class BarrackPresetLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kBasicTab = 1;
    static constexpr int32_t kTroopsTab = 2;
    static constexpr int32_t kBeastTab = 3;
    /// The items that saving a saved preset and resetting a preset cost.
    static constexpr int32_t kSaveItem = 1000411;
    static constexpr int32_t kResetItem = 1000412;

    static BarrackPresetLayer* create();
    ~BarrackPresetLayer() override;

    bool init();
    void setPresetId(int32_t presetId);
    /// Lights the save button while the copy has troops and differs from the stored preset.
    void onPresetDataChange();
    void onPresetDataUpdated(engine::Payload payload);
    void onOwnRequestAnswered(engine::Payload payload);
    void onTableButtonSelected(int32_t tab);
    void initTabButtonWidget();
    bool onClick(engine::Touch* touch) override;

    int32_t getPresetId() const { return presetId; }
    TabButtonWidget* getTabBar() const { return tabBar; }
    BarrackPresetBasicTabView* getBasicTab() const { return basicTab; }
    BarrackPresetTroopsTabView* getTroopsTab() const { return troopsTab; }
    BarrackPresetMonsterTabView* getMonsterTab() const { return monsterTab; }
    engine::Widget* getBottomBar() const { return ui_; }
    engine::Sprite* getTroopBackground() const { return troopBackground; }

private:
    void reset();
    void save();
    /// Sends the reset of the edited preset, or the save of this copy, under the busy mark of its button.
    void sendReset();
    void sendSave(const MarchPresetData& copy);
    /// After the item's dialog: its own item when held, or else its price in gems after a confirmation.
    void spendItemThen(int32_t itemId, std::function<void()> send);

    float topBorder = 0;
    int32_t presetId = -1;
    BarrackPresetBasicTabView* basicTab = nullptr;
    BarrackPresetMonsterTabView* monsterTab = nullptr;
    BarrackPresetTroopsTabView* troopsTab = nullptr;
    TabButtonWidget* tabBar = nullptr;
    engine::Widget* background = nullptr;
    engine::Sprite* troopBackground = nullptr;
};
