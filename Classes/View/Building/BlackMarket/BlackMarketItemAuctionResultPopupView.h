#pragma once

#include <cstdint>
#include <string>

#include "Classes/Constants/Record.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// How an auction ended, as the server announced it.
class BlackMarketItemAuctionResultInfo {
public:
    virtual ~BlackMarketItemAuctionResultInfo() = default;
    PROPERTY(int64_t, Chip);
    PROPERTY(int32_t, ItemId);
    PROPERTY(int32_t, TypePrice);
    PROPERTY(int32_t, ItemNums);
    PROPERTY(std::string, Winner);
    PROPERTY(std::string, WinnerNickName);
};

/// The window of one auction's end: what was sold, and who won it at what price, or that nobody did. Its close lets
/// the auction screen show the next result.
class BlackMarketItemAuctionResultPopupView : public DialogFrame {
public:
    static BlackMarketItemAuctionResultPopupView* create() {
        return createScreen<BlackMarketItemAuctionResultPopupView>();
    }
    ~BlackMarketItemAuctionResultPopupView() override;

    static void showWindow(const BlackMarketItemAuctionResultInfo& info);
    static BlackMarketItemAuctionResultPopupView* getPopupLayer();
    static bool isShowing();
    static void closeLayer();

    bool init();
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;
    void initWindow();
    void showBuffWindow(const BlackMarketItemAuctionResultInfo& info);

private:
    engine::Widget* sentence = nullptr;
};
