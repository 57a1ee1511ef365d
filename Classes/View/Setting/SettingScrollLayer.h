#pragma once

#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/Object.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

/// The frame that the settings screens share: the full-screen panel behind everything, the screen's title on the top
/// bar, and the list between the resource bar (with any header of the screen's own under it) and the room that the
/// bottom menu keeps. Rows go downward from `rowsTop()`.
class SettingScrollLayer : public ScrollLayer {
public:
    static constexpr float kBottomRoom = 150;

    /// What the list shows, in stacking order.
    const engine::RefVector<engine::Node>& getRows() const;

protected:
    /// Lays the frame out over the visible screen; `header` is the height between the resource bar and the list.
    void initSettingFrame(const std::string& titleKey, float header = 0);
    /// Empties the list, so that rows stack from its top again.
    void clearRows();
    /// Adds a row of `rowHeight` below the last one, at `y` above the new bottom of the rows.
    void stackRow(engine::Node* row, float rowHeight, float y);
    /// Leaves `gap` empty below the last row.
    void addGap(float gap);

    engine::Widget* backgroundWidget = nullptr;
    /// Where in the content the next row's top goes.
    float layoutCursor = 0;
};
