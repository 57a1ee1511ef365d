#pragma once

#include <initializer_list>
#include <utility>

#include "Classes/Constants/Notify.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"

/// A flat map at one scale between the resource menu and the bottom bar, which hears a few notifications for as long as
/// it lives: what the kingdom map and the map of kingdoms have in common.
class OverviewMapLayer : public ZoomScrollLayer {
public:
    /// The bottom bar's height, which the map keeps clear.
    static constexpr float kBottomInset = 150;

protected:
    template <class Layer>
    using Observers = std::initializer_list<std::pair<const char*, void (Layer::*)(engine::Payload)>>;

    /// Observes the notifications, lays the view out for a map of the size at scale 1 and updates the layer every
    /// frame.
    template <class Layer>
    void initOverviewMap(Layer* layer, engine::Size size, Observers<Layer> observers) {
        for (const auto& [name, handler] : observers) observe(layer, name, handler);
        initOverviewMap(size);
    }

private:
    void initOverviewMap(engine::Size size);
};
