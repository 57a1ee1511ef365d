#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// What a kind of resource field is: its title, its description and the items that it may yield, over the dimmed
/// screen. The information button of a field's window opens it; its close button closes it.
class NewWorldResourceInfoWindow : public DialogFrame {
public:
    static constexpr int32_t kPanelHeight = 700;

    static NewWorldResourceInfoWindow* create() { return createScreen<NewWorldResourceInfoWindow>(); }
    /// The main scene's popup, shown and taking touches; null without a main scene.
    static NewWorldResourceInfoWindow* getPopupLayer();
    static void showConfirmWindow(int64_t tileId);
    static void closeLayer();

    bool init();
    void onEnter() override;
    void onExit() override;
    bool onClick(engine::Touch* touch) override;

    void showWindow(int64_t tileId);
    void initWindow();
    /// Gives the panel the height and centres it.
    void resetWndHeight(int32_t height);

    engine::Widget* getTextBlock() const { return textBlock_; }

private:
    engine::Widget* textBlock_ = nullptr;
    /// The layout that lends the list its cell.
    engine::Widget* cellSource_ = nullptr;
};
