#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

/// What a locked super beast needs before it is unlocked: the beastiary's level, beasts owned and items held, each a
/// row of held over needed; the unlock button lights when every row is met.
class SuperBeastUnlockLayer : public ScrollLayer {
public:
    static SuperBeastUnlockLayer* create() { return createScreen<SuperBeastUnlockLayer>(); }
    bool init();
    void setMonsterId(int32_t id);
    void refreshView(engine::Payload payload = {});
    void onBeastListUpdated(engine::Payload payload) { refreshView(payload); }
    bool onClick(engine::Touch* touch) override;

    int32_t getMonsterId() const { return monsterId; }
    bool isBuildingMet() const { return buildingMet; }
    bool isOthersMet() const { return othersMet; }
    engine::Widget* getTopPanel() const { return topPanel; }

private:
    engine::Widget* addRow(const char* layout, float x);

    int32_t monsterId = 0;
    engine::Widget* background = nullptr;
    engine::Widget* topPanel = nullptr;
    bool buildingMet = false;
    bool othersMet = true;
    double cursor = 0;
};
