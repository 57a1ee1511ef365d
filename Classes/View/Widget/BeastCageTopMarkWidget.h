#pragma once

#include <cstdint>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Color.h"

/// The wobbling mark over the spot of the unbuilt beast cage: how many of its unlock item the player holds, out of
/// how many it needs. It hides itself once the cage is built.
class BeastCageTopMarkWidget : public UIWidget {
public:
    static constexpr int32_t kBeastCage = BuildingType::kBeastiary;

    CREATE_WITH_INIT(BeastCageTopMarkWidget)
    bool init();

    void startPlayAnction();
    void stopPlayAction();
    void setData(int32_t type, int32_t count, int32_t needed);
    /// The first refresh also starts listening to the beast notifications and the frame step.
    void refreshView(bool first);
    void update(float seconds) override;

    int32_t getCount() const { return count; }
    int32_t getNeeded() const { return needed; }

private:
    bool cageBuilt() const;

    engine::Widget* layout = nullptr;
    int32_t count = 0;
    int32_t needed = 0;
    int32_t type = 0;
    /// The count's colour when the player holds enough.
    engine::Color textColor = engine::colors::kYellow;
};
