#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Window/AbstractWindowWidget.h"

/// The window that sells the second building or research queue.
class QueuePanelUnlockWindow : public AbstractWindowWidget {
public:
    using PopUnlockQueueWinType = int32_t;
    static constexpr PopUnlockQueueWinType kBuildingQueue = 1;
    static constexpr PopUnlockQueueWinType kResearchQueue = 2;

    CREATE_WITH_INIT(QueuePanelUnlockWindow)

    /// Opens the window of the second building or research queue.
    static void showWindow(PopUnlockQueueWinType type);

    bool init();
    /// Fills the window for the second building (1) or research (2) queue; any other type leaves it empty.
    void showWindowUIInfos(PopUnlockQueueWinType type);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    const std::string& getGiftBagName() const { return giftBagName; }

private:
    QueuePanelUnlockWindow() = default;
    /// Opens the window's gift bag, or the store while the bag is not known.
    void buy() const;

    PopUnlockQueueWinType windowType = 0;
    std::string giftBagName;
};
