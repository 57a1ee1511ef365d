#pragma once

namespace engine {

class Renderer;
struct FrameStats;

/// Writes the figures into the bottom-left corner of the pass, in a font of its own so that it needs no content.
void drawStatsOverlay(Renderer& renderer, const FrameStats& stats);

}  // namespace engine
