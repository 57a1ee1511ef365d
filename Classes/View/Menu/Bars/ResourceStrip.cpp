/*
 * Groups the player's shown resources by tier type in a map, then adds one cell for each group to
 * a new marquee attached to the panel. The grouping comes first because the marquee and the cells
 * both need to know whether some type holds several resources.
 */
#include "Classes/View/Menu/Bars/ResourceStrip.h"

#include <map>
#include <memory>
#include <vector>

#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Widget/MarqueeWidget.h"
#include "Classes/View/Widget/ResourceWidget.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The tier types in the order of the strip.
constexpr int32_t kTypeOrder[] = {5, 1, 2, 3, 4};

}  // namespace

// Returns null without a panel or when the marquee can't be created. With no resources at all the
// strip is still added, just without cells.
MarqueeWidget* addResourceStrip(engine::Widget* panel, const ResourceStripLook& look) {
    if (!panel) return nullptr;
    const std::shared_ptr<UserResourceData> resources = GameUser::getInstance()->getResource();
    std::map<int32_t, std::vector<std::shared_ptr<NewResourceInfo>>> byType;
    if (resources) {
        for (const std::shared_ptr<NewResourceInfo>& resource : resources->getAllShowResource(false)) {
            // A resource without a tier has no type to stand under, and is left out.
            if (const auto tier = ResourceTierConfig::getResourceTierConfig(resource->getResourceID())) {
                byType[tier->getType()].push_back(resource);
            }
        }
    }
    // One crowded type switches the whole strip: with two resources of type 1 and one of type 3,
    // both cells use TierGroup.
    bool several = false;
    for (const auto& [type, group] : byType) several = several || group.size() > 1;

    MarqueeWidget* strip =
        MarqueeWidget::create(static_cast<int32_t>(panel->getContentSize().width), look.height, 0, 1, several);
    if (!strip) return nullptr;
    strip->setPositionX(look.x);
    panel->addChild(strip);
    const ResourceWidgetShowType show =
        several ? ResourceWidgetShowType::TierGroup : ResourceWidgetShowType::SingleResource;
    for (const int32_t type : kTypeOrder) {
        // Looked up with find, so a type without resources adds no empty group.
        const auto group = byType.find(type);
        if (group == byType.end()) continue;
        ResourceWidget* cell = ResourceWidget::create();
        if (!cell) continue;
        cell->setData(show, group->second);
        strip->addCell(cell, cell->getWidth() + look.cellPadding);
    }
    return strip;
}
