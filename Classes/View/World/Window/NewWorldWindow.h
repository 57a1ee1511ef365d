#pragma once

#include <cstdint>

#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/Geometry.h"

/// The base of the world windows that the popup stack shows (the kingdom city's, the war zone's, the rally time's): the
/// tile that the window is about, and the rule that a tap on the window's own body keeps it open.
class NewWorldWindow : public AbstractWindowWidget {
public:
    bool onClickAndStay(engine::Touch* touch) override;
    /// Whether the touch hit the window's bookmark control; none here.
    virtual bool onBookmarkClick(engine::Touch* /*touch*/) { return false; }
    virtual int64_t getTileId() { return tileId_; }
    virtual void setTileId(int64_t id) { tileId_ = id; }
    /// x and y of the tile in its kingdom, and the kingdom's server id.
    virtual const engine::Vec3& getVec3() { return position_; }
    virtual void setVec3(const engine::Vec3& position) { position_ = position; }
    /// A derived window's own buttons, which keep the window open; whether it took the tap.
    virtual bool doOnClickAndStay(engine::Touch* /*touch*/) { return false; }

protected:
    int64_t tileId_ = 0;
    engine::Vec3 position_;
};
