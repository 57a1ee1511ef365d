#pragma once

#include <memory>

#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceWarListTableViewLayer;
class AllianceWarTabWidget;
class AsyncImageLoader;
namespace engine {
class ColorLayer;
class Texture;
class Widget;
}  // namespace engine

/// The wars of the player's alliance, attack and defence on two tabs, a row each, kept current by the server's pushes
/// while the screen is open.
class NewAllianceWarLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitle[] = "135013";
    static constexpr float kTabRoom = 100;
    static constexpr int32_t kTabZOrder = 500;
    static constexpr int32_t kListPriority = 400;

    static NewAllianceWarLayer* create() { return createScreen<NewAllianceWarLayer>(); }
    ~NewAllianceWarLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool init();

    /// Shows the side's tab and asks for its wars, once the screen's pictures are loaded.
    void updateWars(WarTag tag);
    void doUpdateWars(WarTag tag);
    void onResourceLoaded(engine::Texture* texture);
    void onWarListUpdated(engine::Payload payload);
    void onWarListRefresh(engine::Payload payload);
    void onTabClicked(WarTag tag);

    WarTag getTab() const { return tab; }
    AllianceWarListTableViewLayer* getList() const { return list; }
    AllianceWarTabWidget* getTabBar() const { return tabBar; }
    engine::ColorLayer* getOverlay() const { return overlay; }

private:
    WarTag tab = WarTag::kAttack;
    AllianceWarListTableViewLayer* list = nullptr;
    AllianceWarTabWidget* tabBar = nullptr;
    engine::Widget* root = nullptr;
    engine::ColorLayer* overlay = nullptr;
    std::shared_ptr<AsyncImageLoader> loader;
};
