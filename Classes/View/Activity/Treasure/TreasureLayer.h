#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class TreasureListLayer;

namespace engine {
class Button;
class Texture;
class Widget;
}  // namespace engine

/// The treasure activity's panel: the wheel of ten rewards and the grand chest above, and under them the buttons that
/// roll once (free or for a chip), roll ten times, or buy chips, with the chips held and the next free roll.
class TreasureLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kBodyLayout[] = "new/treasure_chest_ui_2_1";
    /// The button bar's place above the bottom of the screen, and what the wheel leaves it.
    static constexpr float kBodyY = 150;
    static constexpr char kCasinoSheet[] = "plist/casino-0.pvr.ccz";
    static constexpr char kCasinoSheetPlist[] = "plist/casino-0.plist";
    /// Posted by a roll's busy mark when its 30 seconds are over without an answer: the wheel stops as on a refusal.
    /// The panel's own name, so that the waits of other rolls (the grand chest's pick) go on.
    static constexpr char kRollLapsed[] = "treasure_roll_lapsed";

    /// The single roll's button: a chip's roll (1), without chips the purchase (2), the free roll that is due (3), and
    /// while the next free roll is not yet due a chip's roll (4) or the purchase (5).
    enum RollOneState : int32_t {
        kRollWithChip = 1,
        kBuyOne = 2,
        kFreeRoll = 3,
        kRollBeforeFree = 4,
        kBuyBeforeFree = 5
    };
    enum TenRollState : int32_t { kRollTen = 1, kBuyTen = 2 };
    /// The modes of a roll request.
    enum RollMode : int32_t { kFreeRollMode = 0, kChipRollMode = 1, kTenRollsMode = 2 };

    static TreasureLayer* create() { return createScreen<TreasureLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;

    void updateBtns();
    void updatePerSecond(float seconds);
    void loadingResource();
    void onResourceLoaded(engine::Texture* texture);
    void showZhuanpanListView();
    void initZhuanpanListView();
    void onRequestOK(engine::Payload payload);
    void onBgImageDownloaded(engine::Payload payload);

    TreasureListLayer* getListLayer() const { return listLayer; }
    engine::Widget* getBody() const { return body; }
    int32_t getRollOneState() const { return rollOneState; }
    int32_t getTenRollState() const { return tenRollState; }
    engine::Button* getRollOneButton() const { return rollOneButton; }
    engine::Button* getBuyOneButton() const { return buyOneButton; }
    engine::Button* getRollTenButton() const { return rollTenButton; }
    engine::Button* getBuyTenButton() const { return buyTenButton; }

private:
    /// Dims both roll buttons, marks the one tapped busy until the roll's reply or refusal, and sends the roll.
    void roll(int32_t mode);
    /// Whether a roll is on its way: either roll button waits for its reply, or the wheel still runs to its slot.
    bool isRolling() const;
    /// The gift bag of chips, when the store offers one, else the recharge store.
    void buyChips();
    bool isOver() const;

    engine::Widget* background = nullptr;
    engine::Widget* body = nullptr;
    TreasureListLayer* listLayer = nullptr;
    float listHeight = 0;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    std::string backgroundPicture;
    std::string iconName;
    int32_t rollOneState = 0;
    int32_t tenRollState = 0;
    engine::Button* rollOneButton = nullptr;
    engine::Button* buyOneButton = nullptr;
    engine::Button* rollTenButton = nullptr;
    engine::Button* buyTenButton = nullptr;
};
