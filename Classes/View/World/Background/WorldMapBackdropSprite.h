#pragma once

#include <optional>

#include "Engine/Scene/Sprite.h"

/// The picture behind the whole world screen. Where the map's own opaque ground lies over it in a band across its
/// width, it leaves that band out, as nothing of it shows there: it then draws what lies below and above the band.
class WorldMapBackdropSprite : public engine::Sprite {
public:
    struct Band {
        float bottom = 0;
        float top = 0;
    };

    static WorldMapBackdropSprite* create();

    /// The band, in its own points, that is covered; none draws it whole.
    void setCoveredBand(std::optional<Band> band) { covered_ = band; }
    const std::optional<Band>& getCoveredBand() const { return covered_; }

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;

private:
    std::optional<Band> covered_;
};
