/*
 * Lays out styled text in an area and answers where its ink and carets are. The constructor shapes
 * the spans, picks a scale, breaks the clusters into lines, cuts what overflows and then places
 * the lines from the top down, with y growing upwards. Clusters keep their unscaled advances
 * throughout; the scale is applied when a line is measured and again when it is placed, and both
 * must agree. A LineBreaker refers to the shaped text without owning it, so cutting the text means
 * measuring the last line again. The caret functions work from the cells that placing leaves
 * behind.
 */
#include "Engine/Text/TextLayout.h"

#include <algorithm>
#include <numeric>

#include "Engine/Text/Unicode.h"
#include "Engine/Text/Utf8.h"

namespace engine {
namespace {

// Shares of the font size. The baseline's place puts capitals in the middle of their line.
constexpr float kLineHeight = 1.2f;
// From the bottom of the line up to the baseline, while the two heights below count from the
// baseline. At a font size of 20 a line is 24 high and its baseline lies 5 above its bottom.
constexpr float kDescent = 0.24f;
constexpr float kUnderlineHeight = -0.15f;
constexpr float kStrikeHeight = 0.25f;
constexpr float kRuleThickness = 0.06f;

constexpr float kSmallestShrink = 0.6f;
constexpr int kShrinkSteps = 10;
/// Lets text fit an area that was set to its measured size.
constexpr float kTolerance = 0.01f;
/// Lines have some air above and below, which an area may cut off without harm.
constexpr float kHeightSlack = 2;

/// A range of clusters that makes one line.
struct BrokenLine {
    size_t first = 0;
    size_t end = 0;
    float width = 0;
    float fontSize = 0;
    bool splitsWord = false;
};

/// Breaks shaped text into lines, at `scale` times its size.
class LineBreaker {
public:
    LineBreaker(const ShapedText& text, const TextFormat& format, float scale)
        : text_(text), format_(format), scale_(scale) {
        // Only the line feed is skipped between lines. The end is tested after a line is added, so
        // empty text still gives one line, and "a" with a line feed after it gives two, the second
        // empty. Later code counts on there being a first and a last line.
        for (size_t first = 0;;) {
            const BrokenLine line = takeLine(first);
            lines.push_back(line);
            if (line.end == text.clusters.size()) break;
            first = line.end + (text.clusters[line.end].character == '\n');
        }
    }

    float getScale() const { return scale_; }

    float getHeight(size_t lineCount) const {
        float height = -format_.lineSpacing;
        for (size_t i = 0; i < lineCount; ++i)
            height += TextLayout::lineHeightFor(lines[i].fontSize) + format_.lineSpacing;
        return height;
    }

    Size getSize() const {
        return {std::ceil(std::ranges::max(lines, {}, &BrokenLine::width).width), getHeight(lines.size())};
    }

    /// At least one.
    size_t countFittingLines() const {
        if (format_.area.height <= 0) return lines.size();
        // Each line takes its height and one spacing, so one spacing is added up front for the
        // last line, which needs none. With an area 48 high, no spacing and lines of 24, the room
        // of 50 falls to 26, then 2, then below zero: two lines fit.
        float room = format_.area.height + kHeightSlack + format_.lineSpacing;
        size_t count = 0;
        for (; count < lines.size(); ++count) {
            room -= TextLayout::lineHeightFor(lines[count].fontSize) + format_.lineSpacing;
            if (room < 0) break;
        }
        return std::max<size_t>(count, 1);
    }

    bool isTooWide(float width) const { return format_.area.width > 0 && width > format_.area.width + kTolerance; }

    /// With `mayBreakWords`, a line may end inside a word.
    bool fitsWhole(bool mayBreakWords = false) const {
        const auto isSpoilt = [&](const BrokenLine& line) {
            return (line.splitsWord && !mayBreakWords) || isTooWide(line.width);
        };
        return countFittingLines() == lines.size() && std::ranges::none_of(lines, isSpoilt);
    }

    bool splitsAWord() const { return std::ranges::any_of(lines, &BrokenLine::splitsWord); }

    BrokenLine measure(size_t first, size_t end) const {
        BrokenLine line{first, end};
        float pen = 0;
        for (size_t i = first; i < end; ++i) {
            const Cluster& cluster = text_.clusters[i];
            pen += cluster.advance * scale_;
            if (!unicode::isSpace(cluster.character)) line.width = pen;
            line.fontSize = std::max(line.fontSize, fontSizeOf(cluster.style));
        }
        // Spaces hang beyond a line that wraps at them; elsewhere they were put there to take room.
        const bool wraps = end < text_.clusters.size() && text_.clusters[end].character != '\n';
        // Three clusters of 10 points, the last a space, measure 20 where the line wraps after
        // them and 30 at the end of a paragraph, unless 30 is too wide.
        if (!wraps && !isTooWide(pen)) line.width = pen;
        // An empty line has no cluster to take its size from, so it borrows the style of the line
        // feed before it, or the first style at the start of the text.
        if (first == end) line.fontSize = fontSizeOf(first == 0 ? 0 : text_.clusters[first - 1].style);
        return line;
    }

    std::vector<BrokenLine> lines;

private:
    float fontSizeOf(uint32_t style) const { return text_.styles[style].style.fontSize * scale_; }

    BrokenLine takeLine(size_t first) const {
        const std::vector<Cluster>& clusters = text_.clusters;
        size_t lastBreak = first;
        float penAtBreak = 0;
        float pen = 0;
        size_t at = first;
        for (; at < clusters.size() && clusters[at].character != '\n'; ++at) {
            if (at > first && unicode::mayBreakBetween(clusters[at - 1].character, clusters[at].character)) {
                lastBreak = at;
                penAtBreak = pen;
            }
            pen += clusters[at].advance * scale_;
            // The first cluster is accepted however wide it is. Without that a narrow area would
            // give an empty line that ends where it began, and the constructor's loop would never
            // finish.
            if (!format_.wrap || at == first || unicode::isSpace(clusters[at].character) || !isTooWide(pen)) continue;

            // In an area 100 wide, a last break at 40 would leave more than half the line empty,
            // so the word is split instead; a break at 60 is used.
            const bool leavesGap = format_.breakWithoutSpaces && penAtBreak < format_.area.width / 2;
            if (lastBreak > first && !leavesGap) return measure(first, lastBreak);
            BrokenLine line = measure(first, at);
            // The gap rule can also reject a break that lies exactly here, and ending the line
            // there splits no word.
            line.splitsWord = lastBreak != at;
            return line;
        }
        return measure(first, at);
    }

    const ShapedText& text_;
    const TextFormat& format_;
    float scale_ = 1;
};

float chooseScale(const ShapedText& text, const TextFormat& format) {
    if (format.overflow != TextOverflow::Shrink) return 1;
    // A word that is too long for the width even at the smallest size is broken whatever the size: shrinking the
    // text for it would only make it harder to read. Then only the height decides.
    const bool mayBreakWords = format.wrap && LineBreaker(text, format, kSmallestShrink).splitsAWord();
    for (int step = 0; step < kShrinkSteps; ++step) {
        // Tries 1, 0.96, 0.92 and so on down to 0.64. The smallest scale is returned untested, and
        // cutToArea deals with whatever still overflows.
        const float scale = std::lerp(1.f, kSmallestShrink, float(step) / kShrinkSteps);
        if (LineBreaker(text, format, scale).fitsWhole(mayBreakWords)) return scale;
    }
    return kSmallestShrink;
}

/// The end of the most clusters from `first` on that fit `width` without a line feed in them or a space at their end.
size_t endOfFitting(const ShapedText& text, size_t first, float width) {
    size_t end = first;
    for (size_t at = first; at < text.clusters.size() && text.clusters[at].character != '\n'; ++at) {
        // Advances are unscaled here, so a caller with scaled text has to divide its width by the
        // scale first.
        width -= text.clusters[at].advance;
        if (width < -kTolerance) break;
        if (!unicode::isSpace(text.clusters[at].character)) end = at + 1;
    }
    return end;
}

float widthOf(std::span<const Cluster> clusters) {
    return std::accumulate(clusters.begin(), clusters.end(), 0.f,
                           [](float sum, const Cluster& cluster) { return sum + cluster.advance; });
}

/// Cuts the text so that it ends in an ellipsis within `width` of the cluster `first`.
void endInEllipsis(ShapedText& text, size_t first, float width) {
    const size_t oldEnd = text.clusters.size();
    text.append(U"…", oldEnd == 0 ? 0 : text.clusters[std::min(first, oldEnd - 1)].style);
    const std::vector<Cluster> ellipsis(text.clusters.begin() + oldEnd, text.clusters.end());
    // The ellipsis must be off the end before fitting, or endOfFitting could count it as text. Its
    // glyphs stay in text.glyphs, so the copied clusters still point at the right ones.
    text.clusters.resize(oldEnd);
    text.clusters.resize(endOfFitting(text, first, width - widthOf(ellipsis)));
    for (Cluster cluster : ellipsis) {
        // Taking the direction of the last cluster kept puts the ellipsis on the left of text that
        // runs right to left.
        cluster.level = text.clusters.size() > first ? text.clusters.back().level : 0;
        text.clusters.push_back(cluster);
    }
}

/// Drops the lines that overflow, as the format asks. Returns whether text was lost.
bool cutToArea(ShapedText& text, LineBreaker& breaker, const TextFormat& format) {
    std::vector<BrokenLine>& lines = breaker.lines;
    if (format.overflow == TextOverflow::Visible) return false;
    size_t count = breaker.countFittingLines();
    const auto rest = std::span(lines).subspan(count);
    bool lost = std::ranges::any_of(rest, [](const BrokenLine& line) { return line.width > 0; });
    if (format.overflow != TextOverflow::Clip) {
        // The first line that is too wide becomes the last one shown. If three lines fit and the
        // second is too wide, two remain and the second gets the ellipsis.
        const auto wide = std::ranges::find_if(lines, [&](const auto& line) { return breaker.isTooWide(line.width); });
        if (size_t(wide - lines.begin()) < count) {
            count = wide - lines.begin() + 1;
            lost = true;
        }
        if (lost) {
            BrokenLine& last = lines[count - 1];
            endInEllipsis(text, last.first, format.area.width > 0 ? format.area.width / breaker.getScale() : INFINITY);
            // The ellipsis has changed the clusters from last.first on. Earlier lines keep valid
            // ranges, but the later ones may point past the end and are dropped below.
            last = breaker.measure(last.first, text.clusters.size());
        }
    }
    lines.resize(count);
    return lost;
}

/// The line's clusters from left to right: each stretch is reversed once for each level of direction that it is in.
std::vector<const Cluster*> inVisualOrder(std::span<const Cluster> clusters) {
    std::vector<const Cluster*> order;
    for (const Cluster& cluster : clusters) order.push_back(&cluster);
    // The higher level has to go first. Clusters A B 1 2 C with levels 1 1 2 2 1 become A B 2 1 C
    // and then C 1 2 B A, so the number still reads from left to right.
    for (const uint8_t level : {2, 1}) {
        const auto isInside = [level](const Cluster* cluster) { return cluster->level >= level; };
        for (auto end = order.begin(); end != order.end();) {
            const auto start = std::find_if(end, order.end(), isInside);
            end = std::find_if_not(start, order.end(), isInside);
            std::reverse(start, end);
        }
    }
    return order;
}

void addRule(TextLayout& layout, const TextLayout::Cell& cell, float baseline, float height) {
    const float size = layout.styles[cell.style].style.fontSize;
    const Rect box(cell.left, baseline + height * size, cell.right - cell.left, kRuleThickness * size);
    // Looks back past rules at another height, because text that is both underlined and struck
    // through adds the two kinds in turn. Three such cells of one style in a row end up with two
    // long rules, not six short ones.
    for (auto rule = layout.rules.rbegin(); rule != layout.rules.rend() && rule->style == cell.style; ++rule) {
        if (rule->box.minY() != box.minY() || std::abs(rule->box.maxX() - box.minX()) > kTolerance) continue;
        rule->box = rule->box.united(box);
        return;
    }
    layout.rules.push_back({box, cell.style});
}

void placeLine(TextLayout& layout, const ShapedText& text, const BrokenLine& broken, const Rect& box, float scale) {
    const auto indexOf = [&](size_t cluster) {
        return cluster < text.clusters.size() ? text.clusters[cluster].textIndex : text.characterCount;
    };
    TextLayout::Line line{box, box.minY() + std::round(broken.fontSize * kDescent), indexOf(broken.first),
                          indexOf(broken.end)};
    std::span<const Cluster> clusters = std::span(text.clusters).subspan(broken.first, broken.end - broken.first);
    // Takes off the spaces that measure left out of the width, so they get no cells. Spaces that
    // were counted make both widths equal and stay.
    while (!clusters.empty() && widthOf(clusters) * scale > broken.width + kTolerance &&
           unicode::isSpace(clusters.back().character)) {
        clusters = clusters.first(clusters.size() - 1);
    }

    float pen = box.minX();
    for (const Cluster* cluster : inVisualOrder(clusters)) {
        for (Glyph glyph : text.glyphsOf(*cluster)) {
            glyph.position = Vec2(pen, line.baseline) + glyph.position * scale;
            if (!unicode::isSpace(cluster->character)) layout.glyphs.push_back(glyph);
        }
        const TextLayout::Cell cell{cluster->textIndex, cluster->style, pen, pen + cluster->advance * scale,
                                    cluster->level % 2 == 1};
        const TextStyle& style = layout.styles[cell.style].style;
        if (style.underline) addRule(layout, cell, line.baseline, kUnderlineHeight);
        if (style.strikethrough) addRule(layout, cell, line.baseline, kStrikeHeight);
        line.cells.push_back(cell);
        pen = cell.right;
    }
    layout.lines.push_back(std::move(line));
}

/// How much of the spare room goes in front of the text: none, half or all of it.
template <class Alignment>
float shareOf(Alignment alignment) {
    // Needs the enumerators to have the values 0, 1 and 2.
    return float(alignment) / 2;
}

Rect inkOf(const Glyph& glyph, const ResolvedStyle& look) {
    const float size = look.style.fontSize;
    if (!glyph.face) {
        const float scale = size / look.font.bitmap->size;
        const Size extent = glyph.picture->source.size * scale;
        // The bearing leads to the picture's top left corner, so its height is taken off to reach
        // the bottom left one.
        return {glyph.position + glyph.picture->bearing * scale - Vec2(0, extent.height), extent};
    }
    const Rect ink = glyph.face->getInkBounds(glyph.index);
    if (ink.isEmpty()) return {};
    const Vec2 border(look.style.outlineWidth, look.style.outlineWidth);
    const Vec2 extent = ink.size.toVec2() * size + border * 2;
    return {glyph.position + ink.origin * size - border, Size(extent.x, extent.y)};
}

}  // namespace

TextLayout::TextLayout(std::span<const TextSpan> spans, const TextFormat& format) {
    ShapedText text(spans);
    const float scale = chooseScale(text, format);
    LineBreaker breaker(text, format, scale);
    // Has to be taken before cutToArea drops lines, since clipped text reports the size it would
    // have had uncut.
    const Size uncutSize = breaker.getSize();
    cutOff = cutToArea(text, breaker, format);

    const Size shown = breaker.getSize();
    renderedSize = text.clusters.empty() ? Size() : format.overflow == TextOverflow::Clip ? uncutSize : shown;
    contentSize = {format.area.width > 0 ? format.area.width : renderedSize.width,
                   format.area.height > 0 ? format.area.height : renderedSize.height};

    styles = text.styles;
    // placeLine and addRule read these styles, so they must be scaled before the first line is
    // placed. The shaped text keeps its own unscaled ones.
    for (ResolvedStyle& look : styles) look.style.fontSize *= scale;
    const float boxHeight = format.area.height > 0 ? format.area.height : shown.height;
    // With a box 100 high and 40 of text, 60 are spare; a share of a half puts the top at 70. Text
    // taller than the box makes the spare room negative and sticks out.
    float top = boxHeight - (boxHeight - shown.height) * shareOf(format.verticalAlign);
    for (const BrokenLine& line : breaker.lines) {
        const float height = lineHeightFor(line.fontSize);
        const float left = (contentSize.width - line.width) * shareOf(format.align);
        placeLine(*this, text, line, Rect(left, top - height, line.width, height), scale);
        top -= height + format.lineSpacing;
        cutOff |= breaker.isTooWide(line.width);
    }
}

float TextLayout::lineHeightFor(float fontSize) { return std::round(fontSize * kLineHeight); }

std::string TextLayout::firstLineOf(const TextSpan& span, float width, const std::string& ellipsis) {
    const ShapedText text({&span, 1});
    if (span.text.find('\n') == std::string::npos && widthOf(text.clusters) <= width + kTolerance) return span.text;

    const TextSpan ending{ellipsis, span.style};
    const size_t end = endOfFitting(text, 0, width - widthOf(ShapedText({&ending, 1}).clusters));
    // Cutting at the start of the first cluster left out keeps a cluster of several characters
    // whole. The index counts characters, not bytes, which is why the text is decoded before it is
    // cut.
    const size_t length = end < text.clusters.size() ? text.clusters[end].textIndex : text.characterCount;
    return utf8::encode(utf8::decode(span.text).substr(0, length)) + ellipsis;
}

Rect TextLayout::getInkBounds() const {
    Rect bounds;
    const auto include = [&](const Rect& ink) {
        // Uniting with the empty starting rectangle could stretch the bounds to the origin, so the
        // first ink replaces it.
        if (!ink.isEmpty()) bounds = bounds.isEmpty() ? ink : bounds.united(ink);
    };
    for (const Glyph& glyph : glyphs) include(inkOf(glyph, styles[glyph.style]));
    for (const Rule& rule : rules) include(rule.box);
    return bounds;
}

Rect TextLayout::getCaret(uint32_t textIndex) const {
    // An index where a line wraps belongs to the later line, as the search takes the last line
    // that starts at or before it.
    const auto after = std::ranges::upper_bound(lines, textIndex, {}, &Line::textStart);
    const Line& line = after == lines.begin() ? lines.front() : *std::prev(after);
    const Cell* last = nullptr;  // the last cell that does not start beyond the index
    for (const Cell& cell : line.cells) {
        if (cell.textIndex <= textIndex && (!last || cell.textIndex > last->textIndex)) last = &cell;
    }
    float x = line.box.minX();
    // A cell that starts at the index gives its leading edge: left, or right if it runs right to
    // left. A cell that starts before the index gives its opposite edge, which is where the caret
    // goes at the end of a line or inside a cluster.
    if (last) x = (last->textIndex == textIndex) == last->rightToLeft ? last->right : last->left;
    return {x, line.box.minY(), 0, line.box.size.height};
}

uint32_t TextLayout::getIndexAt(Vec2 point) const {
    const auto hit = std::ranges::find_if(lines, [&](const Line& line) { return point.y >= line.box.minY(); });
    const Line& line = hit == lines.end() ? lines.back() : *hit;
    const bool wraps = &line != &lines.back() && std::next(&line)->textStart == line.textEnd;
    // At a wrap the index textEnd has its caret on the next line, so the last one on this line is
    // textEnd - 1. A line over the characters 0 to 4, followed by one that starts at 5, gives 4.
    uint32_t nearest = wraps ? line.textEnd - 1 : line.textEnd;
    float distance = std::abs(getCaret(nearest).minX() - point.x);
    for (const Cell& cell : line.cells) {
        const float cellDistance = std::abs((cell.rightToLeft ? cell.right : cell.left) - point.x);
        if (cellDistance >= distance) continue;
        distance = cellDistance;
        nearest = cell.textIndex;
    }
    return nearest;
}

}  // namespace engine
