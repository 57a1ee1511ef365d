#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/CityBuffItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class CityBuffData;
class CityBuffDesc;
namespace engine {
class Texture;
}  // namespace engine

/// The kingdom's buff categories, each with its running buffs and their time left; a tap opens its buffs.
class WorldKingdomBuffTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;
    /// Frames between two refreshes of the times left.
    static constexpr int32_t kRefreshFrames = 10;

    static WorldKingdomBuffTableViewLayer* create() { return createScreen<WorldKingdomBuffTableViewLayer>(); }
    bool init();

    void updateKingdomBuffList(const std::string& title, int32_t serverId);
    void showItems(bool keep);
    static bool canShowCityBuffItem(const std::shared_ptr<CityBuffDesc>& desc);
    static std::shared_ptr<CityBuffData> getCityBuffData(const std::shared_ptr<CityBuffDesc>& desc);
    void onKingdomBuffDataUpdated(engine::Payload payload);
    void updateItems();
    void update(float seconds) override;

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    static void updateCityBuffItem(CityBuffItemWidget* widget, const CityBuffItemWidget::ItemInfo& record);
    bool onClick(engine::Touch* touch) override;

    const std::vector<CityBuffItemWidget::ItemInfo>& getRecords() const { return records_; }

private:
    std::vector<CityBuffItemWidget::ItemInfo> records_;
    std::vector<float> rowHeights_;
    std::string title_;
    int32_t serverId_ = 0;
    int32_t frames_ = 0;
};

/// The kingdom buffs that the king may give: a tip on top and the categories.
class WorldKingdomBuffLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTipLayout[] = "gain_new_01_1";
    /// What the resource bar and the tip take at the top of the screen, which the list keeps free.
    static float topHeight;

    static WorldKingdomBuffLayer* create() { return createScreen<WorldKingdomBuffLayer>(); }
    bool init();

    void updateKingdomBuff(const std::string& title, int32_t serverId);
    void loadingResourceFinished(engine::Texture* texture);
    void initTipWidget();
    void initListLayer();
    bool onClick(engine::Touch*) override { return false; }

    WorldKingdomBuffTableViewLayer* getList() const { return list_; }

private:
    engine::Widget* background_ = nullptr;
    engine::Widget* tip_ = nullptr;
    WorldKingdomBuffTableViewLayer* list_ = nullptr;
    std::shared_ptr<AsyncImageLoader> loader_;
    std::string title_;
    int32_t serverId_ = 0;
};
