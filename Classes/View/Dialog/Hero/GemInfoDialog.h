#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/ScrollLayer.h"

/// The effect lines of one gem, a row each.
class GemInfoScrollView : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/gem_new_4_1";
    static constexpr float kRowHeight = 35;
    static constexpr float kWidth = 580;

    static GemInfoScrollView* create() { return createScreen<GemInfoScrollView>(); }

    bool init();
    void initScrollView(int32_t viewHeight);
    void showReward(int32_t gemId);
    bool onClick(engine::Touch* touch) override;

private:
    float nextRowY = 0;
};

/// A gem of the handbook: its picture, name, effects and the ways to get it.
class GemInfoDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/gem_new_3_1";
    static constexpr double kHeightShare = 0.55;
    /// The list shows at most this many lines at once.
    static constexpr int32_t kShownLines = 5;

    static GemInfoDialog* create() { return createScreen<GemInfoDialog>(); }

    static void showWindow(int32_t gemId);
    static GemInfoDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    void initWindow();
    void showBuffWindow(int32_t gemId);
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getGetPanel() const { return getPanel; }
    GemInfoScrollView* getScrollView() const { return scrollView; }

private:
    void showGetPanel(const std::string& ways);
    void openGiftBag();
    bool openQuests();
    void openEvents();

    engine::Widget* getPanel = nullptr;
    GemInfoScrollView* scrollView = nullptr;
    int32_t gemId = 0;
};
