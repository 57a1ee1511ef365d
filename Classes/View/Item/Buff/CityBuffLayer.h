#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/CityBuffItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class CityBuffData;
class CityBuffDesc;
class MainScene;

namespace engine {
class Texture;
}  // namespace engine

/// The city's buffs and the player's kingdom titles, each running one with its time left; a tap opens the items
/// of a buff. The march preparation screen shows it alone with the march buffs only.
class CityBuffTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;
    static constexpr float kNominalCellHeight = 74;
    /// Frames between two refreshes of the times left.
    static constexpr int32_t kRefreshFrames = 10;
    static constexpr int32_t kMarchSizeBuff = 1303;

    static CityBuffTableViewLayer* create() { return createScreen<CityBuffTableViewLayer>(); }

    bool init();
    void updateCityBuff();
    /// The march preparation screen's list: under its panels, over its buttons, with the march buffs only.
    void resizeScrollView();
    void showItems(bool fromNotification);
    static bool canShowCityBuffItem(const std::shared_ptr<CityBuffDesc>& desc);
    static std::shared_ptr<CityBuffData> getCityBuffData(const std::shared_ptr<CityBuffDesc>& desc);
    void updateItems();
    void updateCityBuffItem(CityBuffItemWidget* widget, const CityBuffItemWidget::ItemInfo& info);

    void update(float seconds) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* found) override;

    const std::vector<CityBuffItemWidget::ItemInfo>& getItems() const { return items; }

private:
    void onCityBuffDataUpdated(engine::Payload payload);
    /// The rows of the player's kingdom titles.
    void addTitleItems(int32_t buffId);

    std::vector<CityBuffItemWidget::ItemInfo> items;
    std::vector<float> cellHeights;
    int32_t frameCounter = 0;
    bool titlesAdded = false;
    bool marchBuffsOnly = false;
    int64_t lastMarchSizeEndTime = 0;
    CityBuffItemWidget* shieldItemWidget = nullptr;
};

/// The city buffs screen: a banner and a tip over the list of buffs.
class CityBuffLayer : public TouchChainMiddleLayer {
public:
    /// What the resource bar, the banner and the tip take at the top of the screen, which the list keeps free.
    static float topHeight;

    static CityBuffLayer* create() { return createScreen<CityBuffLayer>(); }

    bool init();
    /// Loads the buffs' pictures once; the banner, the tip and the list come when they have loaded.
    void updateCityBuff();
    void loadingResourceFinished(engine::Texture* texture);
    void initImageWidget();
    void initTipWidget();
    void initListLayer();
    bool onClick(engine::Touch*) override { return false; }
    MainScene* getMainScene();

    CityBuffTableViewLayer* getList() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* imageWidget = nullptr;
    engine::Widget* tipWidget = nullptr;
    CityBuffTableViewLayer* listLayer = nullptr;
    std::shared_ptr<AsyncImageLoader> resourceLoader;
};
