#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Engine/Render/Vertex.h"

namespace engine {

/// An upright box in a target's pixels.
struct PixelBox {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const PixelBox&) const = default;
    bool overlaps(const PixelBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool contains(const PixelBox& o) const {
        return left <= o.left && o.right <= right && bottom <= o.bottom && o.top <= top;
    }
    bool isEmpty() const { return !(left < right && bottom < top); }
    PixelBox intersection(const PixelBox& other) const;
    PixelBox united(const PixelBox& other) const;
};

/// A vertex as the graphics card reads it: in world space, with a premultiplied colour.
struct GpuVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

/// What one pass has to draw, and its arrangement into draw calls. It knows nothing of OpenGL.
class DrawList {
public:
    /// Flags of `Command::plainRectangle`. Its vertices are those of a quad, the bottom-left, the bottom-right and the
    /// top-left corner of its space first and its top-right one last; the target's left edge lies at the right one of
    /// those in world space where its x runs the other way, and likewise for the bottom.
    enum PlainRectangle : uint8_t { kPlain = 1, kFlippedX = 2, kFlippedY = 4 };

    /// Some triangles, or else a function to run.
    struct Command {
        Material material;
        float globalZOrder = 0;
        /// What it may paint.
        PixelBox bounds;
        /// What it has to be cut to; the whole viewport if it lies within its clip.
        PixelBox scissor;
        /// Whether no clip cuts it, so that any scissor around its bounds will do.
        bool isWhole = false;
        /// Where it paints every pixel without regard to what lies below, so that nothing drawn earlier shows there.
        PixelBox cover;
        /// Whether it must be drawn even where a later command covers it, as a stencil must.
        bool isKept = false;
        /// Of a single quad of one colour without a texture that fills its bounds, upright on the target (see
        /// `PlainRectangle`): what a cover leaves of it is drawn as smaller quads of its own, not through scissors, so
        /// it is cut wherever that spares pixels, at no further draw call.
        uint8_t plainRectangle = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        int32_t function = -1;
        int32_t nextInBatch = -1;
    };

    /// One draw call, or one function. Its vertices are those of getArrangedVertices().
    struct Batch : Command {
        int32_t firstCommand = 0;
        int32_t lastCommand = 0;
    };

    /// Returns the room for the command's vertices, which the caller fills at once.
    GpuVertex* addTriangles(Command command, size_t vertexCount);
    void addFunction(Command command, std::function<void()> function);
    size_t size() const { return commands_.size(); }
    /// Takes back the newest commands.
    void truncate(size_t size) { commands_.resize(size); }
    void clear();
    /// Gives back the room that its buffers keep beyond twice the most that a frame since the last call needed, as
    /// after a screen that drew much more than what is shown now. A list that still holds commands keeps it all.
    void fitToRecentFrames();
    /// The bytes of its buffers' room.
    size_t getRoomBytes() const;

    /// Sorts by global z-order, leaves out what later commands cover and merges; the picture stays what drawing one by
    /// one would give.
    std::span<const Batch> arrange();
    std::span<const GpuVertex> getArrangedVertices() const { return {arranged_.data(), arrangedCount_}; }
    /// The pixels of the arranged commands' bounds, within their scissors.
    double getArrangedArea() const { return arrangedArea_; }
    void run(const Batch& batch) const { functions_[batch.function](); }

private:
    void leaveOutCovered();
    /// Adds the quads of a plain rectangle's pieces.
    void addPieces(const Command& command, const PixelBox* pieces, size_t count);
    Batch* findBatchFor(const Command& command);
    bool overlaps(const Batch& batch, const PixelBox& bounds, int32_t& budget) const;
    void gatherVertices();

    std::vector<Command> commands_;
    std::vector<Command> uncovered_;
    std::vector<std::function<void()>> functions_;
    std::vector<Batch> batches_;
    // These two grow, so that a steady frame neither allocates nor initialises anything; only fitToRecentFrames()
    // gives their room back.
    std::vector<GpuVertex> vertices_;
    std::vector<GpuVertex> arranged_;
    size_t vertexCount_ = 0;
    size_t arrangedCount_ = 0;
    double arrangedArea_ = 0;

    /// The most that a frame since the last fit needed of each buffer.
    struct Needs {
        size_t commands = 0;
        size_t functions = 0;
        size_t batches = 0;
        size_t vertices = 0;
        size_t arranged = 0;
    };
    Needs needs_;
};

}  // namespace engine
