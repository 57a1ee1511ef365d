#pragma once

#include "Classes/View/Window/AbstractWindowWidget.h"

/// Shown when the automatic reconnection has given up: reload the game, ask support, or leave. No tap closes it.
class NetworkReconnectWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_05_1";

    CREATE_WITH_INIT(NetworkReconnectWindow)
    bool init();

    /// Says that the server cannot store anything for now, rather than that the connection was lost.
    void tellServerCannotStore();

    bool onClickAndClose(engine::Touch* /*touch*/) override { return false; }
    /// Takes every tap, after acting on the button hit.
    bool onClickAndStay(engine::Touch* touch) override;
    /// Reloading the game and leaving it.
    bool leavesTheGame(const engine::Widget& button) const override;

private:
    /// Fades the window out and leaves the game.
    void exitGame();
};
