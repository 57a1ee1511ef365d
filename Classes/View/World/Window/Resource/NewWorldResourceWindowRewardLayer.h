#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Widget.h"

/// Tells the resource window and the cells of its list that the resource or item of this id is chosen.
void postCellSelect(int32_t id);

/// A cell of a resource field's lists: an item that the field may yield (mode 0), or a resource that its gatherer
/// may choose (mode 1), which the list marks when it is picked.
class NewWorldResourceWindowRewardCell : public engine::Widget {
public:
    enum Mode : int32_t { kItem = 0, kResource = 1 };

    CREATE_WITH_INIT(NewWorldResourceWindowRewardCell)
    bool init() { return engine::Widget::init(); }
    void onEnter() override;
    void onExit() override;

    /// Shows the id in a clone of the template.
    void setData(int32_t id, engine::Widget* cellTemplate, int32_t mode);
    void refreshView();
    /// Whether the touch is on the picture of something that may be chosen.
    bool onClick(engine::Touch* touch);
    /// Tells the window and the other cells that this one is chosen.
    bool select(bool selected = true);
    void onSelect(engine::Payload payload);

    int32_t getId() const { return id_; }

private:
    int32_t id_ = 0;
    int32_t mode_ = kItem;
    engine::Widget* view_ = nullptr;
};

/// The grid of a resource field's items or resources, four to a row, centred when it is short.
class NewWorldResourceWindowRewardLayer : public ScrollLayer {
public:
    static constexpr int32_t kColumns = 4;
    static constexpr float kCellWidth = 133;
    static constexpr float kCellHeight = 185;

    CREATE_WITH_INIT(NewWorldResourceWindowRewardLayer)
    bool init() { return engine::Layer::init(); }
    /// Chooses the cell under the touch, if the list lets the player choose.
    bool onClick(engine::Touch* touch) override;

    /// Adds a cell for each id; a list of resources starts on the last one that can be gathered.
    void refreshView(const std::vector<int32_t>& ids, engine::Widget* cellTemplate, int32_t mode, int32_t visibleHeight,
                     bool selectable);

    const std::vector<NewWorldResourceWindowRewardCell*>& getCells() const { return cells_; }

private:
    bool selectable_ = false;
    std::vector<NewWorldResourceWindowRewardCell*> cells_;
};
