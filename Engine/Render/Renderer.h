#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/Projection.h"
#include "Engine/Render/Vertex.h"

namespace engine {

class Surface;

/// A rectangle of pixels, from the bottom-left corner.
struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// The global z-orders above `above` and up to `upTo`.
struct OrderBand {
    float above = -std::numeric_limits<float>::infinity();
    float upTo = std::numeric_limits<float>::infinity();

    bool holds(float order) const { return above < order && order <= upTo; }
};

/// What a pass met at one global z-order: the camera masks of what it drew there and of the nodes there whose masks
/// name other cameras too.
struct MasksAtOrder {
    float globalZOrder = 0;
    uint16_t masks = 0;
};

/// Where a pass draws, and through which camera.
struct RenderPass {
    uint32_t framebuffer = 0;
    PixelRect viewport;
    /// From world to clip space.
    Matrix projection{};
    /// Only nodes whose camera mask has one of these bits draw.
    uint16_t cameraFlag = UINT16_MAX;
    /// The part of the viewport that is drawn, where not all of it: what lies wholly beyond it is dropped, and the rest
    /// is cut to it.
    std::optional<PixelRect> only;
    /// Only what sorts at these global z-orders draws.
    OrderBand orders;
};

/// Collects what nodes draw, drops what cannot be seen, outside the view or under an opaque rectangle drawn later, and
/// draws the rest in few calls: geometry joins an earlier batch of its material whenever nothing drawn in between
/// overlaps it. Main thread only.
class Renderer : public Singleton<Renderer> {
public:
    Renderer();
    ~Renderer();

    // For Node::draw. `transform` leads from the geometry's space to the world. The geometry is copied.

    /// `opaque`, an upright rectangle in the geometry's space, is where the quads' texture gives an opaque colour
    /// wherever it is sampled: if their colours are opaque too and they blend normally with the standard program, they
    /// hide what lies under it.
    void drawQuad(const Material& material, const Transform& transform, const Quad& quad, const Rect& opaque = {});
    /// Each band of a texture kept in bands gets the parts of the quads that lie on it, which must show it upright.
    void drawQuads(const Material& material, const Transform& transform, std::span<const Quad> quads,
                   const Rect& opaque = {});
    /// Three vertices to a triangle.
    void drawTriangles(const Material& material, const Transform& transform, std::span<const Vertex> vertices);
    void drawRect(const Transform& transform, const Rect& rect, Color color);
    /// Runs `command` in its turn, for drawing with OpenGL directly. No buffer is bound and no attribute enabled then.
    void drawCustom(std::function<void()> command);
    /// Whether any of the rectangle lies in view and within the clip. Lets a node skip costly preparation.
    bool isVisible(const Transform& transform, const Rect& rect) const;
    /// Whether what is drawn now makes a stencil, which takes clear pixels in too unless it has a threshold.
    bool isDrawingStencil() const;
    /// Pixels of the target to one world point.
    float getPixelsPerPoint() const;
    /// From world to clip space, in the pass that is collecting.
    Matrix getProjection() const;

    /// Confines what follows to the upright box around a rectangle, within any clip in force.
    void pushClipRect(const Transform& transform, const Rect& rect);
    void popClipRect();
    /// Confines what `drawContent` draws to where `drawStencil` draws with an alpha above the threshold (1 accepts
    /// every fragment), or, inverted, to everywhere else.
    void drawStencilled(const std::function<void()>& drawStencil, const std::function<void()>& drawContent,
                        bool inverted = false, float alphaThreshold = 1);

    // For custom commands.

    /// The program that draws geometry whose material names none: its texture times its vertices' colours.
    ProgramState* getStandardProgram() const;
    /// Makes the state's program current with its own and the engine's uniforms; false if it does not compile.
    bool applyProgram(ProgramState* state, const Transform& transform);
    /// Draws triangles from bare positions, which the program receives as a_position.
    void drawPositions(ProgramState* state, const Transform& transform, std::span<const Vec2> positions);
    void countDrawCall(size_t vertexCount);

    // For Node::visit, the director and render targets.

    /// Whether this pass draws a node with this camera mask. What follows is sorted by the node's global z-order.
    bool beginNode(uint16_t cameraMask, float globalZOrder);
    /// While held, what the nodes draw sorts at the global z-order in force, whatever their own.
    void holdGlobalZOrder(bool hold);
    /// Passes nest: one may begin while another is collecting.
    void beginPass(const RenderPass& pass);
    /// Draws what the pass collected, unless told not to. Returns the union of the camera masks that it met.
    uint16_t endPass(bool draw = true);
    /// Of the pass that is collecting, what it met at each global z-order so far, the lowest first.
    std::vector<MasksAtOrder> getMasksByOrder() const;
    /// Fills a whole framebuffer. Whatever uses the depth or the stencil buffer clears it itself.
    void clear(uint32_t framebuffer, Color color);

    void setSurface(Surface* surface);
    /// Null while there is nothing to draw on.
    Surface* getSurface() const;
    /// Of the surface's context, for making OpenGL objects.
    Lifeline getContextLifeline() const;
    /// Restarts the counts; `seconds` becomes u_time.
    void beginFrame(float seconds);
    /// Between frames: each pass's lists keep room for twice what the frames since the last call needed, and give the
    /// rest back (see DrawList::fitToRecentFrames).
    void fitToRecentFrames();
    int32_t getDrawCallCount() const;
    int32_t getVertexCount() const;
    /// The pixels of the boxes that the frame's draw calls were cut to, each as often as it was drawn: about what
    /// the rasteriser fills.
    double getPixelsFilled() const;
    /// The time spent in OpenGL's calls since the frame began: uploads and draws, not the arranging before them.
    float getGlMilliseconds() const;

private:
    void flush();
    void prepareNextState(size_t vertexCount);
    void addQuads(const Material& material, const Transform& transform, std::span<const Quad> quads,
                  const Rect& opaque);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
