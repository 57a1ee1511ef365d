#pragma once

#include <string>

#include "Classes/View/Window/AbstractWindowWidget.h"

/// The small menu about another player: invite as a contact, and block or unblock.
class LordManageWindowWidget : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/league_main_Popup_window_06_1";

    CREATE_WITH_INIT(LordManageWindowWidget)
    bool init(const std::string& lordId);

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

private:
    /// Unblocks the lord at once, or asks before blocking.
    void toggleBlock() const;
    /// Blocks the lord once the player has confirmed it, unless the blacklist is full.
    static void block(const std::string& lordId);
    /// The busy mark on the popup layer until the blacklist has changed.
    static void showBlacklistBusy();

    std::string lordId_;
};
