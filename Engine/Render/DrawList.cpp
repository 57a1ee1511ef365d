#include "Engine/Render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

/// The box tests that one command may spend looking for an earlier batch. It keeps a frame's cost linear; beyond it a
/// further draw call is the cheaper way.
constexpr int32_t kSearchBudget = 256;
/// The covers that earlier commands are tested against: the largest of those met so far.
constexpr size_t kMostCovers = 4;
/// What a cover leaves of a command is drawn in at most so many pieces, each cut by a scissor of its own: the four
/// sides of a dialog in the middle of the screen.
constexpr size_t kMostPieces = 4;
/// A command is cut only where that spares at least so many pixels: a dialog over the city, not the city's buildings
/// over its ground. A draw call of its own costs the software renderer about as much as painting a quarter of them,
/// and a phone's more; below that the city's frame would spend more calls than it has for the pixels it spares.
constexpr float kLeastSparedPixels = 65536;

float areaOf(const PixelBox& box) { return (box.right - box.left) * (box.top - box.bottom); }

/// The whole pixels that a box reaches into.
PixelBox outward(const PixelBox& box) {
    return {std::floor(box.left), std::floor(box.bottom), std::ceil(box.right), std::ceil(box.top)};
}

/// A few boxes, without allocating.
struct Pieces {
    std::array<PixelBox, kMostPieces + 4> boxes;
    size_t count = 0;

    void add(const PixelBox& box) {
        if (!box.isEmpty()) boxes[count++] = box;
    }
    float area() const {
        float sum = 0;
        for (size_t i = 0; i < count; ++i) sum += areaOf(boxes[i]);
        return sum;
    }
};

/// Leaves what the pieces hold outside the cover: the bands below and above it, then those beside it. Leaves them as
/// they were if that takes more than kMostPieces boxes.
void cutAway(Pieces& pieces, const PixelBox& cover) {
    Pieces rest;
    for (size_t i = 0; i < pieces.count; ++i) {
        const PixelBox& box = pieces.boxes[i];
        if (!box.overlaps(cover)) {
            rest.add(box);
        } else {
            const float bottom = std::max(box.bottom, cover.bottom), top = std::min(box.top, cover.top);
            rest.add({box.left, box.bottom, box.right, bottom});
            rest.add({box.left, top, box.right, box.top});
            rest.add({box.left, bottom, cover.left, top});
            rest.add({cover.right, bottom, box.right, top});
        }
        if (rest.count > kMostPieces) return;
    }
    pieces = rest;
}

/// The largest covers met so far, the largest first.
class Covers {
public:
    bool isEmpty() const { return count_ == 0; }

    void add(const PixelBox& cover) {
        if (cover.isEmpty()) return;
        for (size_t i = 0; i < count_; ++i) {
            if (covers_[i].contains(cover)) return;
        }
        if (count_ == covers_.size()) {
            if (areaOf(covers_[count_ - 1]) >= areaOf(cover)) return;
            --count_;
        }
        size_t at = count_++;
        for (; at > 0 && areaOf(covers_[at - 1]) < areaOf(cover); --at) covers_[at] = covers_[at - 1];
        covers_[at] = cover;
    }

    /// What they leave of a box, each cover cutting what the larger ones left where that adds no piece, or spares
    /// pixels worth the draw calls of those that it adds (`callPixels` each), within kMostPieces pieces; false unless
    /// that leaves nothing, or spares pixels worth all the draw calls that the pieces add.
    bool cut(const PixelBox& box, Pieces& pieces, float callPixels) const {
        pieces.count = 0;
        pieces.add(box);
        for (size_t i = 0; i < count_ && pieces.count > 0; ++i) {
            Pieces rest = pieces;
            cutAway(rest, covers_[i]);
            const auto addedCalls = float(std::max(rest.count, pieces.count) - pieces.count);
            if (rest.count == 0 ||
                (rest.area() < pieces.area() && rest.area() + callPixels * addedCalls <= pieces.area())) {
                pieces = rest;
            }
        }
        const auto addedCalls = float(std::max<size_t>(pieces.count, 2) - 1);
        return pieces.count == 0 || pieces.area() + callPixels * addedCalls < areaOf(box);
    }

private:
    std::array<PixelBox, kMostCovers> covers_;
    size_t count_ = 0;
};

}  // namespace

PixelBox PixelBox::intersection(const PixelBox& o) const {
    return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
}

PixelBox PixelBox::united(const PixelBox& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
}

GpuVertex* DrawList::addTriangles(Command command, size_t vertexCount) {
    command.firstVertex = uint32_t(vertexCount_);
    command.vertexCount = uint32_t(vertexCount);
    commands_.push_back(command);
    vertexCount_ += vertexCount;
    if (vertices_.size() < vertexCount_) vertices_.resize(2 * vertexCount_);
    return vertices_.data() + command.firstVertex;
}

void DrawList::addFunction(Command command, std::function<void()> function) {
    command.function = int32_t(functions_.size());
    functions_.push_back(std::move(function));
    commands_.push_back(command);
}

void DrawList::clear() {
    needs_.commands = std::max(needs_.commands, commands_.size());
    needs_.functions = std::max(needs_.functions, functions_.size());
    needs_.vertices = std::max(needs_.vertices, vertexCount_);
    commands_.clear();
    functions_.clear();
    vertexCount_ = 0;
}

namespace {

/// Keeps twice `most` of a buffer's room where it has more than four times that, and what it holds up to there.
template <class T>
void fitRoom(std::vector<T>& buffer, size_t most) {
    if (buffer.capacity() <= 4 * most) return;
    std::vector<T> fitted(buffer.begin(), buffer.begin() + ptrdiff_t(std::min(buffer.size(), 2 * most)));
    fitted.reserve(2 * most);
    buffer.swap(fitted);
}

template <class T>
size_t roomBytes(const std::vector<T>& buffer) {
    return buffer.capacity() * sizeof(T);
}

}  // namespace

void DrawList::fitToRecentFrames() {
    if (!commands_.empty()) return;
    fitRoom(commands_, needs_.commands);
    fitRoom(uncovered_, needs_.commands);
    fitRoom(functions_, needs_.functions);
    fitRoom(batches_, needs_.batches);
    fitRoom(vertices_, needs_.vertices);
    // The arranged vertices of the last frame stay readable.
    fitRoom(arranged_, std::max(needs_.arranged, arrangedCount_));
    needs_ = {};
}

size_t DrawList::getRoomBytes() const {
    return roomBytes(commands_) + roomBytes(uncovered_) + roomBytes(functions_) + roomBytes(batches_) +
           roomBytes(vertices_) + roomBytes(arranged_);
}

std::span<const DrawList::Batch> DrawList::arrange() {
    const auto isBehind = [](const Command& a, const Command& b) { return a.globalZOrder < b.globalZOrder; };
    if (!std::is_sorted(commands_.begin(), commands_.end(), isBehind)) {
        std::stable_sort(commands_.begin(), commands_.end(), isBehind);
    }
    leaveOutCovered();
    batches_.clear();
    for (int32_t index = 0; index < int32_t(commands_.size()); ++index) {
        const Command& command = commands_[index];
        if (Batch* batch = findBatchFor(command)) {
            commands_[std::exchange(batch->lastCommand, index)].nextInBatch = index;
            batch->bounds = batch->bounds.united(command.bounds);
        } else {
            batches_.push_back({command, index, index});
        }
    }
    gatherVertices();
    // Covers swap the commands with those left uncovered, so each of the two buffers holds either.
    needs_.commands = std::max({needs_.commands, commands_.size(), uncovered_.size()});
    needs_.batches = std::max(needs_.batches, batches_.size());
    needs_.arranged = std::max(needs_.arranged, arrangedCount_);
    return batches_;
}

/// Walks back from the last command: what a later cover hides wholly is left out, and what it hides in good part is cut
/// by scissors to the pieces that stay in view.
void DrawList::leaveOutCovered() {
    const auto hasCover = [](const Command& command) { return !command.cover.isEmpty(); };
    if (std::none_of(commands_.begin(), commands_.end(), hasCover)) return;
    Covers covers;
    Pieces pieces;
    uncovered_.clear();
    for (size_t index = commands_.size(); index-- > 0;) {
        const Command& command = commands_[index];
        // A plain rectangle's pieces join one draw call.
        const float callPixels = command.plainRectangle ? 0 : kLeastSparedPixels;
        if (command.function >= 0 || command.isKept || covers.isEmpty() ||
            !covers.cut(command.bounds, pieces, callPixels)) {
            uncovered_.push_back(command);
        } else if (command.plainRectangle) {
            addPieces(command, pieces.boxes.data(), pieces.count);
        } else {
            for (size_t i = 0; i < pieces.count; ++i) {
                Command& piece = uncovered_.emplace_back(command);
                piece.bounds = pieces.boxes[i];
                piece.scissor = outward(pieces.boxes[i]).intersection(command.scissor);
                piece.isWhole = false;
            }
        }
        covers.add(command.cover);
    }
    std::reverse(uncovered_.begin(), uncovered_.end());
    std::swap(commands_, uncovered_);
}

void DrawList::addPieces(const Command& command, const PixelBox* pieces, size_t count) {
    if (vertices_.size() < vertexCount_ + 6 * count) vertices_.resize(2 * (vertexCount_ + 6 * count));
    // The world's coordinates at the bounds' edges, and those between by their share of the way. An edge that a piece
    // shares with the bounds keeps the corner's own coordinate, so that the rasteriser fills just the pixels that it
    // filled; the others lie on whole pixels, clear of their centres.
    const GpuVertex* corners = vertices_.data() + command.firstVertex;
    const bool flippedX = command.plainRectangle & kFlippedX, flippedY = command.plainRectangle & kFlippedY;
    const float left = corners[flippedX ? 1 : 0].x, right = corners[flippedX ? 0 : 1].x;
    const float bottom = corners[flippedY ? 2 : 0].y, top = corners[flippedY ? 0 : 2].y;
    const PixelBox& bounds = command.bounds;
    const auto along = [](float at, float from, float to, float worldFrom, float worldTo) {
        if (at == from) return worldFrom;
        if (at == to) return worldTo;
        return worldFrom + (worldTo - worldFrom) * ((at - from) / (to - from));
    };
    for (size_t i = 0; i < count; ++i) {
        const PixelBox& box = pieces[i];
        GpuVertex corner = corners[0];
        const float pieceLeft = along(box.left, bounds.left, bounds.right, left, right);
        const float pieceRight = along(box.right, bounds.left, bounds.right, left, right);
        const float pieceBottom = along(box.bottom, bounds.bottom, bounds.top, bottom, top);
        const float pieceTop = along(box.top, bounds.bottom, bounds.top, bottom, top);
        GpuVertex* out = vertices_.data() + vertexCount_;
        corner.x = pieceLeft, corner.y = pieceBottom, out[0] = corner;
        corner.x = pieceRight, out[1] = out[4] = corner;
        corner.x = pieceLeft, corner.y = pieceTop, out[2] = out[3] = corner;
        corner.x = pieceRight, out[5] = corner;
        Command& piece = uncovered_.emplace_back(command);
        piece.bounds = box;
        piece.firstVertex = uint32_t(vertexCount_);
        vertexCount_ += 6;
    }
}

DrawList::Batch* DrawList::findBatchFor(const Command& command) {
    if (command.function >= 0) return nullptr;
    int32_t budget = kSearchBudget;
    for (size_t index = batches_.size(); index > 0 && budget-- > 0; --index) {
        Batch& batch = batches_[index - 1];
        if (batch.function >= 0) return nullptr;
        const bool cutAlike =
            batch.scissor == command.scissor || (command.isWhole && batch.scissor.contains(command.bounds));
        if (cutAlike && batch.material == command.material) return &batch;
        if (overlaps(batch, command.bounds, budget)) return nullptr;
    }
    return nullptr;
}

bool DrawList::overlaps(const Batch& batch, const PixelBox& bounds, int32_t& budget) const {
    if (!batch.bounds.overlaps(bounds)) return false;
    const Command* const commands = commands_.data();
    for (int32_t index = batch.firstCommand; index >= 0; index = commands[index].nextInBatch) {
        if (--budget < 0 || commands[index].bounds.overlaps(bounds)) return true;
    }
    return false;
}

void DrawList::gatherVertices() {
    // A command cut into pieces draws its vertices once for each.
    size_t needed = 0;
    for (const Command& command : commands_) needed += command.vertexCount;
    if (arranged_.size() < needed) arranged_.resize(std::max(needed, vertices_.size()));
    arrangedCount_ = 0;
    arrangedArea_ = 0;
    for (const Command& command : commands_) {
        const PixelBox painted = command.bounds.intersection(command.scissor);
        if (command.function < 0 && !painted.isEmpty()) arrangedArea_ += areaOf(painted);
    }
    for (Batch& batch : batches_) {
        if (batch.function >= 0) continue;
        batch.firstVertex = uint32_t(arrangedCount_);
        for (int32_t index = batch.firstCommand; index >= 0; index = commands_[index].nextInBatch) {
            const Command& command = commands_[index];
            std::memcpy(arranged_.data() + arrangedCount_, vertices_.data() + command.firstVertex,
                        command.vertexCount * sizeof(GpuVertex));
            arrangedCount_ += command.vertexCount;
        }
        batch.vertexCount = uint32_t(arrangedCount_) - batch.firstVertex;
    }
}

}  // namespace engine
