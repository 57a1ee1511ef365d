#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Building/Layers/NeedRows.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine

/// What composing a locked avatar needs: the hall's level and the materials, each row met or not.
class AvatarHallScrollView : public NeedRowList {
public:
    static AvatarHallScrollView* create();
    ~AvatarHallScrollView() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showReward(int32_t avatarId);
    bool canActive() const { return levelOk && materialsOk; }
    void onItemListUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getMissingRows() const { return missingRows; }

    /// Run once the rows have been made again for an item list that came: what the window draws from `canActive`.
    std::function<void()> onRewardsChanged = [] {};

private:
    void addHeading(const std::string& key);

    std::vector<engine::Widget*> missingRows;
    bool levelOk = false;
    bool materialsOk = true;
    int32_t avatarId = 0;
};
