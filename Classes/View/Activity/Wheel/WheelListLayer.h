#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/Activity/RingTicker.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Lifeline.h"

class ArmatureWidget;
class ZhuanpanData;

namespace engine {
class Widget;
}  // namespace engine

// What both prize wheels share: the panel's frame and header, the ring of sixteen reward slots around the detail
// area, the running light, the chip count and the ways to more chips.
namespace game::wheel {

constexpr int32_t kWheelSlotCount = 16;
/// The header's distance under the top bar, and the room that the list leaves under it.
constexpr float kWheelHeaderOffset = 80;
constexpr float kWheelListBottom = 150;

std::shared_ptr<ZhuanpanData> wheelRecord();
/// The display entries of a reward content; none without one.
std::vector<RewardContent::RewardInfo> wheelRewards(const std::shared_ptr<RewardContent>& content);

/// The steps of both panels' init: the title and the background with its picture, and the header with its text.
/// Returns the list layer's size.
engine::Size buildWheelPanel(TouchChainMiddleLayer* panel, engine::Widget*& background, engine::Widget*& header,
                             PoolList& pool, const std::string& backgroundNotification);

/// "You won {0} {1}": the toast of a won item.
void showWonItem(int32_t itemId, int32_t count);
/// The chip packs that the player holds, else the special gift bag "limit_casino_more_chip", else the store.
void offerMoreChips();
/// The special gift bag of that name, else the recharge store.
void offerGiftBag(const std::string& key);

}  // namespace game::wheel

/// The list layer of a wheel: its layout, the ring and the light.
class WheelListLayer : public TouchChainMiddleLayer {
public:
    /// Whether the wheel is spinning; the panel refuses to change faces meanwhile.
    bool getTurnStatus() const { return ring.spinning(); }
    /// Hides the chip picture, empties the chip count and sends the light back to the first slot.
    void cleanZhuanpan();

    bool onClick(engine::Touch*) override { return false; }
    void onExit() override;

    const game::activity::RingTicker& getRing() const { return ring; }
    const std::vector<engine::Widget*>& getSlots() const { return slots; }
    engine::Widget* getLayout() const { return ui_; }

protected:
    /// Loads the layout with its top edge under the header, and sets the list picture.
    bool initList(const std::string& layout, const std::string& pictureNotification);
    void showListPicture();

    /// What the ring shows for the rewards: each slot's quality background and icon.
    static std::vector<std::string> ringPictures(const std::vector<RewardContent::RewardInfo>& rewards);
    /// The number badges of the ring's slots.
    static std::vector<std::string> ringBadges(const std::vector<RewardContent::RewardInfo>& rewards);
    /// Rebuilds the ring from the rewards; a slot whose flag is 1 is closed. Nothing when fewer rewards than slots.
    void fillRing(const std::vector<RewardContent::RewardInfo>& rewards, const std::vector<int32_t>& closedFlags = {});
    /// The reward's icon, badge, quality frame and "name xcount" in the detail area.
    void showDetail(const RewardContent::RewardInfo& reward);
    /// Lights the slot, with the fading trail of the three before it when `trail`.
    void light(int32_t slot, bool trail);
    /// "Image_casino" with the chip picture, "Label_s" with the chips, and the chip armature once.
    void showChips(int64_t chips);

    /// Starts the light and sends the spin; the button waits under the busy mark until the reply, which an error or
    /// 30 seconds without one replace by a stop. False when no slot is open.
    bool startSpin(engine::Widget* button, bool turning, int32_t mode, int32_t rollTen);
    /// The drawn slot of a spin's reply; a slot that cannot be lit stops the spin.
    virtual void onRollReply(const ValueMap& reply);
    /// The light stops where it is and the buttons come back.
    void onRollFailed();

    /// One step of the light; nothing unless spinning.
    void tick(float seconds);
    /// The rewards shown in the ring now.
    virtual std::vector<RewardContent::RewardInfo> currentRewards() const = 0;
    /// The step's own work: the detail area follows the light in the first wheel.
    virtual void onLit(int32_t slot) = 0;
    /// The light has stopped on the drawn slot.
    virtual void onStopped(int32_t slot) = 0;
    virtual void refreshView2() = 0;

    std::vector<engine::Widget*> slots;
    game::activity::RingTicker ring{game::wheel::kWheelSlotCount};
    int32_t selectId = -1;
    int32_t itemId = 0;
    int32_t itemNums = 0;
    /// A spin whose wait lapsed while its light ran: its answer, if it still comes, shows what it won at once.
    bool spinLapsed = false;
    /// The button of the latest spin, which waits for that spin's answer.
    engine::Weak<engine::Widget> spinButton;
    ArmatureWidget* chipArmature = nullptr;
    std::string listPicture;
};
