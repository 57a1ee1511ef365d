#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}  // namespace engine

/// How the player gets hold of one item that a flow needs: the item, how many are owned, and the one offer that fits
/// it: use one owned, buy it with gems or alliance loyalty (and perhaps use it at once), or open its gift bag or the
/// recharge store. It closes when the server pushes the new item list.
class BuyItemConfirmDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/league_main_Popup_window_06_1";
    /// Where the window's middle stands, as a share of the screen's height.
    static constexpr double kHeightShare = 0.65;

    using Callback = std::function<void()>;

    /// The offer that the window makes.
    enum Mode : int32_t {
        kNone = -1,
        kGiftBag = 0,
        kAllianceBuy = 1,
        kAllianceBuyAndUse = 2,
        kBuy = 3,
        kBuyAndUse = 4,
        kUse = 5,
    };

    static BuyItemConfirmDialog* create() { return createScreen<BuyItemConfirmDialog>(); }

    /// Shows the offer for the item; `callback`, if any, runs in place of the offer's request. Nothing without a main
    /// scene.
    static void showWindow(int32_t itemId, Callback callback, int32_t count, const std::string& message);
    static BuyItemConfirmDialog* getPopupLayer();
    static void closeLayer();
    /// Whether the item can be used from this dialog.
    static bool isCanUseDirectly(int32_t itemId);

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t itemId, Callback callback, int32_t count, const std::string& message);
    void initWindow();
    void onItemListUpdated(engine::Payload payload);

    Mode getMode() const { return mode; }
    engine::Button* getActionButton() const { return actionButton; }
    bool hasCallback() const { return static_cast<bool>(callback); }

private:
    /// Shows the store's offer on its panel: its price, the currency's picture and the caption of buying or of buying
    /// and using.
    void offerFromStore(const char* store, Mode buy, Mode buyAndUse, double cost, const std::string& currency);
    void act();
    /// Marks the action button busy until the request's own `reply` comes or it fails, and sends; nothing while it
    /// waits.
    void wait(const std::string& reply, const std::string& errorNotification, const std::function<void()>& request);
    /// The item's gift bag, when the store knows one, else the recharge store; then the dialog closes.
    void openGiftBag();

    int32_t itemId = 0;
    int32_t requiredCount = 1;
    Mode mode = kNone;
    std::string message;
    double price = 0;
    engine::Button* actionButton = nullptr;
    /// A purchase or use was sent and not refused.
    bool requested = false;
    Callback callback;
};
