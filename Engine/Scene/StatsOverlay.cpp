/*
 * Draws the frame's figures as small squares over a dark strip. The text is formatted first, each
 * letter found in the glyph table becomes one quad per lit dot, and the quads go to the renderer
 * together, after the strip behind them.
 */
#include "Engine/Scene/StatsOverlay.h"

#include <fmt/format.h>

#include "Engine/Scene/Director.h"

namespace engine {
namespace {

constexpr int kGlyphColumns = 3;
constexpr int kGlyphRows = 5;
constexpr double kDotSize = 2;

/// Five rows from the top, one octal digit of three dots each.
constexpr std::pair<char, uint16_t> kGlyphs[] = {
    {'0', 075557}, {'1', 026227}, {'2', 071747}, {'3', 071717}, {'4', 055711}, {'5', 074717},
    {'6', 074757}, {'7', 071111}, {'8', 075757}, {'9', 075717}, {'.', 000002}, {'A', 025755},
    {'C', 034443}, {'D', 065556}, {'E', 074647}, {'F', 074644}, {'L', 044447}, {'M', 057755},
    {'N', 065555}, {'O', 025552}, {'P', 065644}, {'S', 034216},
};

void addGlyph(std::vector<Quad>& dots, uint16_t glyph, int left) {
    // Bit 0 is the right dot of the bottom row; bit 14, the left dot of the top row, lands at x =
    // left, y = 5.
    for (int bit = 0; bit < kGlyphColumns * kGlyphRows; ++bit) {
        if (!(glyph >> bit & 1)) continue;
        const Rect dot(left + kGlyphColumns - 1 - bit % kGlyphColumns, 1 + bit / kGlyphColumns, 1, 1);
        dots.push_back(Quad::fromRect(dot, {}, colors::kWhite));
    }
}

}  // namespace

void drawStatsOverlay(Renderer& renderer, const FrameStats& stats) {
    const std::string text = fmt::format("{:.0f} FPS  {:.1f} MS  {} CALLS  {} NODES", stats.framesPerSecond,
                                         stats.drawMilliseconds, stats.drawCalls, stats.liveNodes);
    std::vector<Quad> dots;
    int left = 1;
    for (const char letter : text) {
        for (const auto& [known, glyph] : kGlyphs) {
            if (known == letter) addGlyph(dots, glyph, left);
        }
        // Characters without a glyph advance too, which is how a space leaves its gap.
        left += kGlyphColumns + 1;
    }
    const Transform transform = Transform::scaling(kDotSize, kDotSize);
    // Ten characters end with left at 41, so the strip has a margin of one dot all round.
    renderer.drawRect(transform, Rect(0, 0, left, kGlyphRows + 2), colors::kBlack.withAlpha(160));
    renderer.drawQuads({}, transform, dots);
}

}  // namespace engine
