#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

/// The hero page's short list of preset slots: the slot number, the preset's name and the active mark, or a lock for a
/// slot not held yet. A tap activates a held preset, says how a locked slot opens, or leads to the preset editor.
class PreSetListLayer : public ScrollLayer {
public:
    static constexpr float kListWidth = 260;
    static constexpr float kListHeight = 350;
    static constexpr int32_t kRowZOrder = 600;

    static PreSetListLayer* create() { return createScreen<PreSetListLayer>(); }
    ~PreSetListLayer() override;

    bool init();
    void refreshView();
    void recycleWidgets();
    void initScrollView();
    bool onClick(engine::Touch* touch) override;
    void useItemToActivePreSet(int32_t preset, engine::Widget* row);

    void OnPreSetInfoUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    /// An activation sent from any row is waiting for its answer.
    bool isActivating();

    std::vector<engine::Widget*> rows;
    float cursor = 0;
};
