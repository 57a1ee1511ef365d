#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine

/// What composing a locked avatar needs: the hall's level and the materials, each row met or not.
class AvatarHallScrollView : public ScrollLayer {
public:
    static constexpr float kRowHeight = 50;

    static AvatarHallScrollView* create();
    ~AvatarHallScrollView() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initScrollView(int32_t h);
    void showReward(int32_t avatarId);
    bool canActive() const { return levelOk && materialsOk; }
    void onItemListUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getRows() const { return rows; }
    const std::vector<engine::Widget*>& getMissingRows() const { return missingRows; }

private:
    engine::Widget* addRow();
    void addHeading(const std::string& key);

    float cursorY = 0;
    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> missingRows;
    std::vector<engine::Widget*> rows;
    bool levelOk = false;
    bool materialsOk = true;
    int32_t avatarId = 0;
};
