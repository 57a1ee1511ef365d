#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Vip/VipLevels.h"
#include "Engine/Core/NotificationCenter.h"

/// What both VIP screens share: the frame that asks for the VIP state and fills itself anew on every update, the
/// daily login panel, the per-frame and per-second updates, and the taps of the top panel that lead to the promotion
/// and to the items.
class VipDesc;
class VipData;

class VipScreenLayer : public TouchChainMiddleLayer {
public:
    void onEnter() override;
    void onExit() override;
    void onVipInfoUpdated(engine::Payload payload);
    /// The top panel, the login panel while its feature is open, then the screen's own part.
    void refreshUI();
    virtual void initTop() = 0;
    virtual void doUpdateTop() = 0;
    void initStatusWidgets();
    void doUpdateStatusWidgets();
    /// The time left in the login rows, written with the top's own in each frame.
    void updateStatusTime();
    void updatePerSecond(float seconds);

    engine::Widget* getTop() const { return top; }
    engine::Widget* getStatusHeader() const { return statusHeader; }
    const std::vector<engine::Widget*>& getStatusRows() const { return statusRows; }
    int32_t getShownLevel() const { return shownLevel; }

protected:
    /// The frame under the top bar titled `title`; the screen fills itself once the VIP state arrives.
    bool initVipScreen(const char* title);
    /// What the screen shows under its top panel, built once and filled on every update.
    virtual void refreshBody() = 0;
    /// Places the top panel under the resource bar and makes it the root of the screen's lookups.
    bool loadTop(const char* layout);
    /// What the top panel shows of the player's VIP state.
    struct TopLevels {
        std::shared_ptr<VipData> vip;
        game::vip::LevelStep step;
        /// The row of the level shown.
        std::shared_ptr<VipDesc> shown;
    };
    /// The player's state and the levels that the top panel shows, the first of which becomes the shown level; nothing
    /// without the top panel, the state, any VIP level or the shown level's row.
    std::optional<TopLevels> topLevels();
    /// The promotion's buttons, the VIP points items' "Button_24" and the time items' buttons, in that order; then
    /// true for any other tap on the top panel or the login header.
    bool clickTop(engine::Touch* touch, std::initializer_list<const char*> promotion,
                  std::initializer_list<const char*> time);

    engine::Widget* root = nullptr;
    engine::Widget* top = nullptr;
    engine::Widget* statusHeader = nullptr;
    std::vector<engine::Widget*> statusRows;
    int32_t shownLevel = 0;

private:
    void openItems(int32_t kind, const char* detail);
};
