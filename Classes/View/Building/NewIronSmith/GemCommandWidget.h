#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Payload;
}

/// The head of the equipment information panel: one piece with its icon, quality, text and level, the expiry of a
/// core piece, and its three or four gem sockets. It sends nothing: it tells its owner which socket was tapped, and
/// wears the busy mark on a socket's button from the moment an inlay is sent until its reply or the next redraw.
class GemCommandWidget : public UIWidget {
public:
    struct Slot {
        int32_t gemId = 0;
        engine::Widget* button = nullptr;
        engine::Widget* panel = nullptr;
    };

    static constexpr char kLayout[] = "new/forge_new_23_1";

    static GemCommandWidget* create() { return createScreen<GemCommandWidget>(); }

    bool init();
    void updateCommand(int32_t equipmentDataId);
    bool onClick(engine::Touch* touch);
    void onBeginInlayGem(engine::Payload payload);
    void updatePerSecond(float seconds);

    /// An empty socket's button, by socket number from 1.
    std::function<void(int32_t)> onInlayClicked = [](int32_t) {};
    /// A filled socket's button: the socket number and its gem.
    std::function<void(int32_t, int32_t)> onRemoveClicked = [](int32_t, int32_t) {};
    /// A filled socket tapped beside its button.
    std::function<void(int32_t)> onGemClicked = [](int32_t) {};

    const std::vector<Slot>& getSlots() const { return slots; }
    bool isFourthSlotUnlocked() const { return fourthSlotUnlocked; }
    bool isInlayPending() const;
    engine::Widget* getContent() const { return content; }

private:
    /// Dims every socket's button, while an inlay waits for its answer.
    void spendSockets();
    void addSlot(int32_t gemId);
    void showExpiry(int64_t expiry, int32_t duration);

    engine::Widget* content = nullptr;
    std::vector<Slot> slots;
    bool fourthSlotUnlocked = false;
    bool coreEquipment = false;
    bool coreNoticeShown = false;
    int32_t equipmentId = 0;
    bool addingFourthSlot = false;
};
