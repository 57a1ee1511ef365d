#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Config/Item/ItemTabConfig.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/EditBox.h"

class AsyncImageLoader;
class ItemTableViewLayer;
class MainScene;
class RechargeBannerWidget;

namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine

/// The bag and the item shops: a bar of first-level tabs (the player's items, the store, the alliance store), a bar
/// of the chosen tab's second-level tabs, the search box and the alliance loyalty where they apply, over the item
/// list. It also waits for a random move of the city that a row started.
class ItemLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    /// The first-level tab kinds.
    static constexpr int32_t kStoreTab = 1;
    static constexpr int32_t kAllianceStoreTab = 2;
    static constexpr int32_t kMyItemsTab = 3;
    /// The second-level type of the search tab.
    static constexpr int32_t kSearchTab = -1;
    static constexpr float kLineHeight = 50;

    static ItemLayer* create() { return createScreen<ItemLayer>(); }
    ~ItemLayer() override;

    bool init();
    /// Opens the screen on the first-level tab `tab` (1-based); nothing while the list is being asked for.
    void updateItems(int32_t tab);
    void setTabs(int32_t tab1, int32_t tab2);
    void refreshView(bool holdPosition);
    void startRandomMoveCity();
    void showAlliance();
    void hideAlliance();
    void showEditorBox();
    void hideEditorBox();
    MainScene* getMainScene();
    engine::Widget* getUIButton(int32_t* index) override;
    bool onClick(engine::Touch* touch) override;
    void onHide() override;
    void onExit() override;

    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override { onTextChange(); }
    void editBoxReturn(engine::EditBox* /*box*/) override { onTextChange(); }

    ItemTableViewLayer* getTable() const { return table; }
    int32_t getTab1Index() const { return tab1Index; }
    int32_t getTab2Index() const { return tab2Index; }
    bool isLoading() const;
    bool isMovingCity() const;
    engine::EditBox* getSearchBox() const { return searchBox; }

private:
    void onItemListUpdated(engine::Payload payload);
    void onRandomMoveCityUpdated(engine::Payload payload);
    void onWorldCityMoveCanceled(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    void onTextChange();
    void refreshBtnStatus();
    void rebuildTab2Configs();
    void initShopLayer();
    void resetSizeAndPosition();
    bool indicesValid() const;
    int32_t tab1Type() const;
    int32_t tab2Type() const;
    /// The height of what stands over the list: the resource bar, the banner and the tab bar.
    float barsHeight() const;

    ItemTableViewLayer* table = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    engine::RefVector<ItemTab1Config> tab1Configs;
    engine::RefVector<ItemTab2Config> tab2Configs;
    int32_t tab1Index = 1;
    int32_t tab2Index = 0;
    engine::Widget* tabBar = nullptr;
    engine::Widget* searchPanel = nullptr;
    engine::Widget* tab1Panel = nullptr;
    engine::Widget* tab2Panel = nullptr;
    engine::EditBox* searchBox = nullptr;
    engine::Widget* alliancePanel = nullptr;
    RechargeBannerWidget* banner = nullptr;
    /// Where the city stood when the random move began, for the move's picture on the map.
    engine::Vec3 moveFrom;
};
