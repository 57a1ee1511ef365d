#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/Lifeline.h"

class ItemWidget;

namespace engine {
class Widget;
}  // namespace engine

/// The scrolling stack of item rows that the special shops share: rows laid from the top of the content down, one
/// action at a time, whose wait is the busy mark on the pressed button.
class ItemRowsScrollLayer : public ScrollLayer {
public:
    /// The layer's area below `top` and above the bottom border, the view standing on the bottom border.
    void setTopHeight(int32_t top);
    /// Whether an action of a row waits for its outcome.
    bool isWaiting() const;

protected:
    /// Sets up the geometry below the resource bar and above `bottom`.
    void initRowsGeometry(float bottom);
    /// Lays the rows out from the top of the content down, each as high as it says, and sizes the content to them.
    void stackRows(const std::vector<std::pair<engine::Widget*, float>>& rows);
    /// The busy mark on the pressed button until the outcome: `reply`, after which `done` is posted, or else an error
    /// or 30 seconds, after which `lost` is posted for the screen to give its rows back.
    void waitOn(engine::Widget* button, const std::string& reply, const std::string& done, const std::string& error,
                const std::string& lost);
    /// The action button of a row in the panel `panel`, or the first action panel that the row shows.
    static engine::Widget* rowButton(ItemWidget* row, const char* panel);

    engine::Weak<engine::Widget> pressedButton;
};
