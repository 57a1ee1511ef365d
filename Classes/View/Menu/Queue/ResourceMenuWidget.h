#pragma once

#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Classes/Data/User/Village.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Text;
class Touch;
}  // namespace engine

/// Keeps the resource figures of a HUD strip up to date, and opens the resource items on a tap of one.
class ResourceMenuWidget : public UIWidget {
public:
    using ResourceType = Village::ResourceType;
    /// A resource, its icon and its amount text.
    using Entry = std::tuple<ResourceType, engine::Widget*, engine::Text*>;

    CREATE_WITH_INIT(ResourceMenuWidget)

    bool init(const std::vector<Entry>& entries, engine::Widget* diamondIcon, engine::Text* diamondText);
    void update(float delta) override;
    /// Whether the tap opened the resource items.
    bool onClick(engine::Touch* touch);
    void updateResource();

private:
    struct ResourceEntry {
        ResourceType type = ResourceType::Wood;
        engine::Widget* icon = nullptr;
        engine::Text* text = nullptr;
        double amount = 0;
    };

    ResourceMenuWidget() = default;
    void onResourceUpdated(engine::Payload payload);

    int32_t frameCount = 0;
    std::unordered_map<ResourceType, ResourceEntry> resourceEntries;
    engine::Widget* diamondIcon = nullptr;
    engine::Text* diamondText = nullptr;
    double diamondAmount = 0;
};
