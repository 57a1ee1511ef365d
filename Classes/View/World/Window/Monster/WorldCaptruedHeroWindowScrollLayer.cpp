/*
 * Shows a lord's captured heroes as a scrolling list. A request goes out through BuildingManager,
 * and the notification that the layer subscribed to in init starts the building of the rows. The
 * rows are read from BuildingDataManager, not from the notification's payload, so the data must be
 * stored there before the notice is sent.
 */
#include "Classes/View/World/Window/Monster/WorldCaptruedHeroWindowScrollLayer.h"

#include <algorithm>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kCaptiveRowLayout[] = "new/world_map_11_1";
constexpr float kCaptiveListHeight = 500;
constexpr float kCaptiveListTop = 125;
constexpr float kCaptiveListBottom = 10;
// The visible height is 500 - 125 - 10 = 365.
constexpr engine::Size kCaptiveListSize{592, kCaptiveListHeight - kCaptiveListTop - kCaptiveListBottom};

}  // namespace

bool WorldCaptruedHeroWindowScrollLayer::init() {
    if (!engine::Layer::init()) return false;
    observe(this, note::kBuildingUiPrisonDataUpdated, &WorldCaptruedHeroWindowScrollLayer::onCaptureListUpdated);
    height = kCaptiveListHeight;
    topBorder = kCaptiveListTop;
    bottomBorder = kCaptiveListBottom;
    setContentSize(kCaptiveListSize);
    width = kCaptiveListSize.width;
    setScrollArea({width, kCaptiveListSize.height}, {0, kCaptiveListBottom});
    return true;
}

void WorldCaptruedHeroWindowScrollLayer::showHeroList(int32_t serverId, const std::string& userId) {
    if (isBusy(this)) return;
    // The busy mark names the same notification that onCaptureListUpdated listens for, and while
    // it stands a second request is refused.
    showBusy(this, note::kBuildingUiPrisonDataUpdated);
    BuildingManager::getInstance()->doGetPrisonData(serverId, userId);
}

void WorldCaptruedHeroWindowScrollLayer::onCaptureListUpdated(engine::Payload /*payload*/) { refreshUI(); }

void WorldCaptruedHeroWindowScrollLayer::refreshUI() {
    // Later notices change nothing once rows exist. An empty reply adds no rows, so a later notice
    // can still build the list.
    if (!rows_.empty()) return;
    std::vector<std::shared_ptr<PrisonData>> captives;
    for (const auto& [id, captive] : BuildingDataManager::getInstance()->getPrisonDatas()) {
        if (captive) captives.push_back(captive);
    }
    std::ranges::sort(captives, [](const auto& a, const auto& b) { return a->getCaptureTime() > b->getCaptureTime(); });
    width = getContentSize().width;
    height = getContentSize().height > 0 ? getContentSize().height : kCaptiveListHeight;
    const float rowsHeight = kRowHeight * static_cast<float>(captives.size());
    // Rows are placed from the top down. With a content height of 365 there is room for 230: three
    // rows start at 198, 166 and 134, while twenty need 640 and start at 608.
    float y = std::max(rowsHeight, height - topBorder - bottomBorder);
    for (size_t i = 0; i < captives.size(); ++i) {
        y -= kRowHeight;
        engine::Widget* row = nullptr;
        addPoolWidget(container, &pooledRows_, row, kCaptiveRowLayout, {0, y});
        if (!row) continue;
        const PrisonData& captive = *captives[i];
        game::ui::fill(
            row, {game::ui::Fill::text("Label_20", captive.getHeroName()),
                  game::ui::Fill::text("Label_21", taggedName(captive.getAllianceShortName(), captive.getNickname())),
                  game::ui::Fill::shown("Image_bg2", i % 2 == 0)});
        rows_.push_back(row);
    }
    // Must be set before resize; twenty rows give 125 + 10 + 640 = 775.
    actualHeight = topBorder + bottomBorder + rowsHeight;
    resize();
}
