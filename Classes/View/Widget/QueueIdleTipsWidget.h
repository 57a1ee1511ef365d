#pragma once

#include <cstdint>

#include "Classes/View/Widget/UIWidget.h"

/// Which queue of the queue panel stands idle.
enum PopTipQueueWinType : int32_t { kPopTipQueueNone = 0, kPopTipQueue1 = 1, kPopTipQueue2 = 2, kPopTipQueue3 = 3 };

/// The tip under a button of the queue panel that its queue is idle.
class QueueIdleTipsWidget : public UIWidget {
public:
    /// A text this long or longer wraps, in bytes.
    static constexpr size_t kWrapBytes = 20;

    CREATE_WITH_INIT(QueueIdleTipsWidget)
    bool init();

    void setData(PopTipQueueWinType kind);
    void refreshView();

private:
    engine::Widget* layout = nullptr;
    PopTipQueueWinType queueKind = kPopTipQueueNone;
    /// The label's place and the background's height in the layout.
    float labelY = 0;
    float backgroundHeight = 0;
};
