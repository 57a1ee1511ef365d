#pragma once

#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine
class AsyncImageLoader;
class CasinoDesc;

/// One casino event of the casino's list: its name, picture, chip and cost, a countdown for a timed event and what a
/// locked one waits for. A tap opens the event's lottery; its odds button, the event's prizes.
class CasinoEventWidget : public UIWidget {
public:
    static CasinoEventWidget* create();
    ~CasinoEventWidget() override;

    virtual bool init();
    void updateWidget(std::shared_ptr<CasinoDesc> row);
    void updateWidgetStatus(std::shared_ptr<CasinoDesc> row);
    void updatePerSecond(float seconds);
    bool onClick(engine::Touch* touch);
};

/// The casino's panel in the building window: the list of its events, asked of the server each time it opens.
class BuildingCasinoLayer : public BuildingScrollPanel {
public:
    static BuildingCasinoLayer* create();
    ~BuildingCasinoLayer() override;

    virtual bool init();
    engine::Widget* getUIButton(int32_t* found) override;
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;

    void onResourceLoaded(engine::Texture* texture);
    void doRequestCasino();
    void doUpdateCasino();
    void onCasinoUpdated(engine::Payload payload);

    const std::vector<CasinoEventWidget*>& getEventWidgets() const { return eventWidgets; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }

private:
    std::vector<CasinoEventWidget*> eventWidgets;
    engine::ColorLayer* maskLayer = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
};
