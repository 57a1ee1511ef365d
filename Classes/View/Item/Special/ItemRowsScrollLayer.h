#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// The scrolling stack of item rows that the special shops share: rows laid from the top of the content down, each
/// as high as it says, one action at a time, whose wait is the busy mark on the list: the rows may be built again
/// before the outcome comes, and the wait outlasts them.
class ItemRowsScrollLayer : public ScrollLayer {
public:
    /// The layer's area below `top` and above the bottom border, the view standing on the bottom border.
    void setTopHeight(int32_t top);
    /// Whether an action of a row waits for its outcome.
    bool isWaiting() const;

protected:
    /// Sets up the geometry below the resource bar and above `bottom`.
    void initRowsGeometry(float bottom);
    /// Starts the stack anew: the item rows leave the content; a row of the screen's own stays there until it is
    /// stacked again.
    void clearRows();
    /// Stacks a row of the screen's own next, `rowHeight` high.
    void addRow(engine::Widget* row, float rowHeight);
    /// A new item row in the content, stacked next: named after its place among the item rows ("Row_1" the first),
    /// with or without its favourite mark, filled from `info`, and lit unless it is never `usable`. Null when none can
    /// be made.
    ItemWidget* addItemRow(const std::shared_ptr<ItemWidget::ItemInfo>& info, bool usable, bool favorite = true);
    /// Redraws the item rows lit or dimmed; a row that is not usable stays dimmed.
    void enableItemRows(bool enabled);
    /// Lays the stacked rows out from the top of the content down, sizes the content to them and shows the top.
    void stackRows();
    /// The busy mark on the list until the outcome: `reply`, after which `done` is posted, or else an error, the
    /// refusal of the request sent next or 30 seconds, after which `lost` is posted for the screen to give its rows
    /// back.
    void waitOn(const std::string& reply, const std::string& done, const std::string& error, const std::string& lost);
    /// The action button of a row in the panel `panel`, or the first action panel that the row shows.
    static engine::Widget* rowButton(ItemWidget* row, const char* panel);

    /// The item rows in their order.
    std::vector<ItemWidget*> itemRows;

private:
    /// Every stacked row in its order, with its height.
    std::vector<std::pair<engine::Widget*, float>> stacked;
    /// Whether each item row can be lit.
    std::vector<bool> usableRows;
};

/// The panel of a special shop: its top menu, frame and mask, and the wait for the bag that its rows are built from.
class ItemRowsScreen : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kListZOrder = 400;

    /// A pushed bag answers the wait as the requested one does.
    void onItemListUpdated(engine::Payload payload);

protected:
    /// The panel's part of init(): the screen's size, the top menu titled `titleKey`, the frame, the mask and the
    /// bag's notifications; `arrived` is the panel's own name for the end of its wait.
    void initScreen(const char* titleKey, const char* arrived);
    /// Asks for the bag under the busy mark and the mask; false, and nothing sent, while it is asked for already.
    bool requestItems();
    /// The bag has come: the panel builds its rows.
    virtual void onListArrived(engine::Payload payload) = 0;

    engine::Widget* backgroundWidget = nullptr;
    engine::ColorLayer* dimLayer = nullptr;

private:
    void onBagArrived(engine::Payload payload) { onListArrived(payload); }

    std::string arrivedNote;
};
