#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// Asks the player to agree to the terms of use and to the privacy policy, each with a tick of its own that goes to the
/// server at once. It has no close: it goes only once both are given, and it takes every touch meanwhile, also during a
/// forced tutorial step.
class PolicyConfirmWindow : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/more_020_1";
    static constexpr double kHeightShare = 0.6;

    static PolicyConfirmWindow* create() { return createScreen<PolicyConfirmWindow>(); }
    ~PolicyConfirmWindow() override;

    /// Nothing without a main scene.
    static void showWindow();
    static PolicyConfirmWindow* getPopupLayer();
    static void closeLayer();

    /// Which of the two a provision text leaves to agree to: its first character stands for the terms of use, the
    /// second for the privacy policy, and only "1" is agreed.
    struct Pending {
        bool terms = false;
        bool privacy = false;
    };
    static Pending pendingOf(const std::string& provision);

    bool init();
    bool onClick(engine::Touch* touch) override;
    bool isGuide() override { return true; }
    bool isInGuide() override { return false; }

    void showBuffWindow();
    void initWindow();

private:
    void openArticle(int32_t index);
    void agree(const char* button, const char* other, const char* provisionIfOtherWaits, const char* event);
};
