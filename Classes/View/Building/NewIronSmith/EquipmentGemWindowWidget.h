#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// The gems set in one piece of equipment: its head, its three or four sockets, and the effect lines of the socket
/// that the player taps. It only shows; it sends nothing.
class EquipmentGemWindowWidget : public UIWidget {
public:
    /// The piece and the gem in each socket (0 for an empty one).
    struct EquipmentGemInfo {
        int32_t configId = 0;
        int32_t quality = 0;
        int32_t gem1 = 0;
        int32_t gem2 = 0;
        int32_t gem3 = 0;
        int32_t gem4 = 0;
    };
    struct Slot {
        engine::Widget* panel = nullptr;
        int32_t gemId = 0;
    };

    static constexpr char kLayout[] = "new/lords_new_702_1";
    static constexpr float kBaseHeight = 350;

    static EquipmentGemWindowWidget* create() { return createScreen<EquipmentGemWindowWidget>(); }
    /// Whether the player's effects open the fourth socket of equipment of this type and kind.
    static bool isEffectOpen(int32_t typeCore, int32_t type);

    bool init();
    void updateGems(const EquipmentGemInfo& info);
    bool canBeClosed(const engine::Touch* touch) const;
    /// A socket tap: true when a socket was hit.
    bool onClicked(const engine::Touch* touch);
    void selectSlot(int32_t index);

    const std::vector<Slot>& getSlots() const { return slots; }
    engine::Widget* getContent() const { return content; }

private:
    void addSlot(int32_t gemId);

    engine::Widget* content = nullptr;
    std::vector<Slot> slots;
    engine::Size baseSize;
    engine::Vec2 effectRowPosition;
};
