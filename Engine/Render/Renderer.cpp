#include "Engine/Render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Surface.h"

namespace engine {
namespace {

constexpr int32_t kStencilBits = 8;

constexpr const char* kAlphaTestFragment = R"(
    varying vec4 v_color;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    uniform float u_threshold;
    void main() {
        gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
        if (gl_FragColor.a <= u_threshold) discard;
    })";

/// Geometry without a texture, such as a dimmer or a panel's plain colour: the same colours as the standard program
/// gives it with its white texture, without sampling one for every pixel.
constexpr const char* kColourFragment = R"(
    varying vec4 v_color;
    void main() { gl_FragColor = v_color; })";

/// A picture that keeps alpha alone (`PixelFormat::Alpha8`), such as the glyphs' pages, drawn in white: the colours
/// that the standard program gives a white picture of that alpha, premultiplied.
constexpr const char* kWhiteAlphaFragment = R"(
    varying vec4 v_color;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a; })";

/// A pass that is collecting.
struct Pass : RenderPass {
    DrawList list;
    /// What the commands point to, kept until they have been drawn.
    RefVector<const Object> retained;
    Material lastRetained;
    /// The viewport first, the clip in force last.
    std::vector<PixelBox> clips;
    float globalZOrder = 0;
    uint16_t masksMet = 0;
    std::vector<MasksAtOrder> masksByOrder;
    size_t lastOrder = 0;
    bool nodeDraws = true;
    int32_t stencilDepth = 0;
    int32_t heldDepth = 0;
    bool writingStencil = false;
    ProgramState* stencilProgram = nullptr;

    PixelBox project(const Transform& transform, const Rect& rect) const;
    /// Whether an upright rectangle stays one on the target, so that its projected box is just what it covers.
    bool keepsUpright(const Transform& transform) const;
    /// `covered`, within `rect`, is where the triangles paint every pixel without regard to what lies below.
    /// `plain` tells of a quad of one colour without a texture that fills `rect`, its corners in Quad's order.
    GpuVertex* addTriangles(Material material, const Transform& transform, const Rect& rect, size_t vertexCount,
                            const Rect& covered = {}, const Quad* plain = nullptr);
    /// The flags of `DrawList::Command::plainRectangle` for such a quad, 0 unless it is upright and wholly in view.
    uint8_t plainRectangle(const Transform& transform, const Quad& quad, const PixelBox& bounds,
                           const PixelBox& projected) const;
    void addFunction(std::function<void()> function) {
        noteMasks(globalZOrder, cameraFlag);
        list.addFunction({.globalZOrder = globalZOrder, .scissor = clips.back()}, std::move(function));
    }
    /// A frame holds few global z-orders, and meets them in runs.
    void noteMasks(float order, uint16_t masks) {
        if (lastOrder < masksByOrder.size() && masksByOrder[lastOrder].globalZOrder == order) {
            masksByOrder[lastOrder].masks |= masks;
            return;
        }
        const auto met = std::ranges::find(masksByOrder, order, &MasksAtOrder::globalZOrder);
        lastOrder = size_t(met - masksByOrder.begin());
        if (met == masksByOrder.end()) masksByOrder.push_back({order, 0});
        masksByOrder[lastOrder].masks |= masks;
    }
};

PixelBox Pass::project(const Transform& t, const Rect& rect) const {
    const float* m = projection.data();
    const float halfWidth = viewport.width / 2.0f, halfHeight = viewport.height / 2.0f;
    PixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int corner = 0; corner < 4; ++corner) {
        const double localX = rect.origin.x + (corner & 1 ? rect.size.width : 0);
        const double localY = rect.origin.y + (corner & 2 ? rect.size.height : 0);
        const double x = t.xx * localX + t.xy * localY + t.tx;
        const double y = t.yx * localX + t.yy * localY + t.ty;
        const double z = t.zx * localX + t.zy * localY + t.tz;
        const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (w <= 0) return clips.front();  // partly behind the eye: it may reach anywhere
        const auto column = float(viewport.x + halfWidth * (1 + (m[0] * x + m[4] * y + m[8] * z + m[12]) / w));
        const auto row = float(viewport.y + halfHeight * (1 + (m[1] * x + m[5] * y + m[9] * z + m[13]) / w));
        if (column < box.left) box.left = column;
        if (column > box.right) box.right = column;
        if (row < box.bottom) box.bottom = row;
        if (row > box.top) box.top = row;
    }
    return box;
}

bool Pass::keepsUpright(const Transform& t) const {
    const float* m = projection.data();
    const bool isLevel = t.zx == 0 && t.zy == 0;
    return t.xy == 0 && t.yx == 0 && m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] > 0 &&
           (isLevel || (m[8] == 0 && m[9] == 0));
}

uint8_t Pass::plainRectangle(const Transform& t, const Quad& quad, const PixelBox& bounds,
                             const PixelBox& projected) const {
    // Level, so that the quad keeps one depth; cut by no clip, so that its bounds are its corners.
    if (bounds != projected || t.zx != 0 || t.zy != 0 || !keepsUpright(t)) return 0;
    const float* m = projection.data();
    const float rightward = t.xx * (quad.bottomRight.position.x - quad.bottomLeft.position.x);
    const float upward = t.yy * (quad.topLeft.position.y - quad.bottomLeft.position.y);
    return DrawList::kPlain | ((m[0] > 0) != (rightward > 0) ? DrawList::kFlippedX : 0) |
           ((m[5] > 0) != (upward > 0) ? DrawList::kFlippedY : 0);
}

/// Null if nothing within `rect` can be seen.
GpuVertex* Pass::addTriangles(Material material, const Transform& transform, const Rect& rect, size_t vertexCount,
                              const Rect& covered, const Quad* plain) {
    const PixelBox projected = project(transform, rect);
    const PixelBox inView = projected.intersection(clips.front());
    const PixelBox bounds = inView.intersection(clips.back());
    if (bounds.isEmpty()) return nullptr;
    if (stencilProgram) material.program = stencilProgram;
    if (material.texture != lastRetained.texture) retained.emplace_back(material.texture);
    if (material.program != lastRetained.program) retained.emplace_back(material.program);
    lastRetained = material;
    noteMasks(globalZOrder, cameraFlag);
    const bool isWhole = bounds == inView;
    DrawList::Command command{material, globalZOrder, bounds, isWhole ? clips.front() : clips.back(), isWhole};
    command.isKept = writingStencil;
    // The whole pixels within the covered rectangle, which the triangles paint whatever lay there before. Content
    // within a stencil is cut by it, and covers nothing.
    if (!covered.isEmpty() && !material.program && stencilDepth == 0 && keepsUpright(transform)) {
        const PixelBox box = project(transform, covered).intersection(clips.front());
        const PixelBox filled{std::ceil(box.left), std::ceil(box.bottom), std::floor(box.right), std::floor(box.top)};
        command.cover = filled.intersection(clips.back());
    }
    if (plain && !material.program && !writingStencil) {
        command.plainRectangle = plainRectangle(transform, *plain, bounds, projected);
    }
    return list.addTriangles(command, vertexCount);
}

/// Grows into the rectangle around some points.
struct Extent {
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;

    void add(const Vertex& vertex) {
        if (vertex.position.x < left) left = vertex.position.x;
        if (vertex.position.x > right) right = vertex.position.x;
        if (vertex.position.y < bottom) bottom = vertex.position.y;
        if (vertex.position.y > top) top = vertex.position.y;
    }
    Rect toRect() const { return {left, bottom, right - left, top - bottom}; }
};

GpuVertex toGpu(const Transform& t, const Vertex& vertex) {
    const double x = vertex.position.x, y = vertex.position.y;
    const Color color = vertex.color;
    return {float(t.xx * x + t.xy * y + t.tx),
            float(t.yx * x + t.yy * y + t.ty),
            float(t.zx * x + t.zy * y + t.tz),
            vertex.uv.x,
            vertex.uv.y,
            uint8_t(color.r * color.a / 255),
            uint8_t(color.g * color.a / 255),
            uint8_t(color.b * color.a / 255),
            color.a};
}

/// All colours are premultiplied. Alpha always accumulates normally, so that an opaque target stays opaque.
void setBlending(BlendMode mode) {
    const auto blend = [](GLenum source, GLenum destination) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    switch (mode) {
        case BlendMode::Normal: return blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Additive: return blend(GL_ONE, GL_ONE);
        case BlendMode::Multiply: return blend(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Screen: return blend(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        case BlendMode::Opaque: return glDisable(GL_BLEND);
    }
}

/// A box that takes in the whole viewport cuts nothing: the test is left off then, which spares the rasteriser a test
/// at the edges of every triangle. The box is set either way, for custom commands that read it.
void setScissor(const PixelBox& box, const PixelRect& viewport) {
    const bool cutsNothing = box.contains({float(viewport.x), float(viewport.y), float(viewport.x + viewport.width),
                                           float(viewport.y + viewport.height)});
    cutsNothing ? glDisable(GL_SCISSOR_TEST) : glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(box.left), GLint(box.bottom), GLsizei(std::max(box.right - box.left, 0.0f)),
              GLsizei(std::max(box.top - box.bottom, 0.0f)));
}

/// Each level of nested stencils has a bit of its own, which is set where that level lets content through.
void beginStencilWriting(int32_t level, bool inverted) {
    const GLint bit = 1 << level;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? bit : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, inverted ? 0 : bit, bit);
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
}

void testStencils(int32_t levels) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (levels == 0) return glDisable(GL_STENCIL_TEST);
    const GLint bits = (1 << levels) - 1;
    glStencilFunc(GL_EQUAL, bits, bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void bindVertices(GLuint buffer) {
    const auto point = [](GLuint attribute, GLint size, GLenum type, size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(GpuVertex),
                              reinterpret_cast<void*>(offset));
    };
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    point(Program::kPosition, 3, GL_FLOAT, offsetof(GpuVertex, x));
    point(Program::kTexCoord, 2, GL_FLOAT, offsetof(GpuVertex, u));
    point(Program::kColor, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, r));
}

void unbindVertices() {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (const GLuint attribute : {Program::kPosition, Program::kTexCoord, Program::kColor}) {
        glDisableVertexAttribArray(attribute);
    }
}

/// Reads again the files of the pass's textures whose pixels went, all before the pass draws: side by side where there
/// are several, and not amid its draws, whose work the graphics driver may be doing on the same cores meanwhile.
void readAgainWhatWent(std::span<const DrawList::Batch> batches) {
    std::vector<Texture*> gone;
    for (const DrawList::Batch& batch : batches) {
        const Texture* texture = batch.material.texture;
        if (texture && texture->hasLetPixelsGo(batch.material.band)) gone.push_back(batch.material.texture);
    }
    if (!gone.empty()) Texture::readAgain(gone);
}

}  // namespace

struct Renderer::State {
    Weak<Surface> surface;
    /// Kept beyond `depth` for the sake of their buffers.
    std::deque<Pass> passes;
    size_t depth = 0;
    Pass* pass = nullptr;

    GlName buffer{GlName::Kind::Buffer};
    /// Of sides that are no power of two, as those of most pictures are: the software renderer makes a variant of the
    /// program for each kind of texture that it samples, and keeps it.
    Ref<Texture> white = makeRef<Texture>(Image(3, 3, colors::kWhite));
    Ref<ProgramState> standard =
        makeRef<ProgramState>(makeRef<Program>(shaders::kWorldVertex, shaders::kTextureFragment));
    Ref<ProgramState> colour = makeRef<ProgramState>(makeRef<Program>(shaders::kWorldVertex, kColourFragment));
    Ref<ProgramState> whiteAlpha = makeRef<ProgramState>(makeRef<Program>(shaders::kWorldVertex, kWhiteAlphaFragment));
    Ref<Program> alphaTest = makeRef<Program>(shaders::kWorldVertex, kAlphaTestFragment);
    /// Textures of each kind of side that the standard program samples, with `white` for sides that are no power of
    /// two: power of two across, down, and both.
    Ref<Texture> wideClass = makeRef<Texture>(Image(4, 3, colors::kWhite));
    Ref<Texture> tallClass = makeRef<Texture>(Image(3, 4, colors::kWhite));
    Ref<Texture> squareClass = makeRef<Texture>(Image(4, 4, colors::kWhite));
    /// The next of the drawing states that frames have not yet prepared (see `prepareNextState`).
    size_t nextPrepared = 0;
    float seconds = 0;
    int32_t drawCalls = 0;
    int32_t vertices = 0;
    int64_t glMicroseconds = 0;
    double pixelsFilled = 0;

    Pass* drawingPass() const { return pass && pass->nodeDraws ? pass : nullptr; }
    /// The material's own program, or the one that suits its texture.
    ProgramState* chooseProgram(const Material& material) const {
        if (material.program) return material.program;
        if (!material.texture) return colour.get();
        return material.texture->getPixelFormat() == PixelFormat::Alpha8 ? whiteAlpha.get() : standard.get();
    }
};

Renderer::Renderer() : state_(std::make_unique<State>()) {}
Renderer::~Renderer() = default;

void Renderer::drawQuad(const Material& material, const Transform& transform, const Quad& quad, const Rect& opaque) {
    drawQuads(material, transform, {&quad, 1}, opaque);
}

bool haveOpaqueColours(std::span<const Quad> quads) {
    return std::ranges::all_of(quads, [](const Quad& quad) {
        return quad.bottomLeft.color.a == 255 && quad.bottomRight.color.a == 255 && quad.topLeft.color.a == 255 &&
               quad.topRight.color.a == 255;
    });
}

/// Whether the quads cover what is below them, so that blending would only repeat their colours: an opaque picture
/// or plain colour at full opacity, through the standard program. Blending costs the software renderer a read of every
/// pixel.
bool coversWhatIsBelow(const Material& material, std::span<const Quad> quads) {
    return material.blend == BlendMode::Normal && !material.program &&
           (!material.texture || material.texture->isOpaque()) && haveOpaqueColours(quads);
}

/// Whether a quad is an upright rectangle, which its two triangles fill.
bool isUprightRectangle(const Quad& quad) {
    return quad.bottomLeft.position.x == quad.topLeft.position.x &&
           quad.bottomRight.position.x == quad.topRight.position.x &&
           quad.bottomLeft.position.y == quad.bottomRight.position.y &&
           quad.topLeft.position.y == quad.topRight.position.y;
}

bool hasOneColour(const Quad& quad) {
    return quad.bottomLeft.color == quad.bottomRight.color && quad.bottomLeft.color == quad.topLeft.color &&
           quad.bottomLeft.color == quad.topRight.color;
}

namespace {

Vertex between(const Vertex& from, const Vertex& to, float share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    const auto mixByte = [&](uint8_t a, uint8_t b) { return uint8_t(std::lround(mix(a, b))); };
    return {{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)},
            {mix(from.uv.x, to.uv.x), mix(from.uv.y, to.uv.y)},
            {mixByte(from.color.r, to.color.r), mixByte(from.color.g, to.color.g), mixByte(from.color.b, to.color.b),
             mixByte(from.color.a, to.color.a)}};
}

/// The part of a quad whose texture coordinates across lie from `from` to `to`, where they run evenly along its lower
/// and upper edges, as a picture's do.
Quad cutAcross(const Quad& quad, float from, float to) {
    const auto cut = [&](const Vertex& left, const Vertex& right, bool atEnd) {
        const float across = right.uv.x - left.uv.x;
        const auto shareAt = [&](float u) {
            return across == 0 ? 0.0f : std::clamp((u - left.uv.x) / across, 0.f, 1.f);
        };
        const float first = shareAt(from), last = shareAt(to);
        return between(left, right, atEnd ? std::max(first, last) : std::min(first, last));
    };
    return {cut(quad.bottomLeft, quad.bottomRight, false), cut(quad.bottomLeft, quad.bottomRight, true),
            cut(quad.topLeft, quad.topRight, false), cut(quad.topLeft, quad.topRight, true)};
}

}  // namespace

void Renderer::drawQuads(const Material& given, const Transform& transform, std::span<const Quad> quads,
                         const Rect& opaque) {
    const Texture* texture = given.texture;
    const int32_t bands = texture ? texture->getColumnBands() : 1;
    if (bands == 1) return addQuads(given, transform, quads, opaque);
    std::vector<Quad> parts;
    for (int32_t band = 0; band < bands; ++band) {
        const float from = texture->getBandStart(band), to = texture->getBandStart(band + 1);
        parts.clear();
        for (const Quad& quad : quads) {
            const auto [left, right] =
                std::minmax({quad.bottomLeft.uv.x, quad.bottomRight.uv.x, quad.topLeft.uv.x, quad.topRight.uv.x});
            if (right <= from || left >= to) continue;
            Quad part = cutAcross(quad, std::max(from, left), std::min(to, right));
            for (Vertex* corner : {&part.bottomLeft, &part.bottomRight, &part.topLeft, &part.topRight})
                corner->uv.x = texture->toBandCoordinate(band, corner->uv.x);
            parts.push_back(part);
        }
        Material material = given;
        material.band = uint8_t(band);
        if (!parts.empty()) addQuads(material, transform, parts, opaque);
    }
}

void Renderer::addQuads(const Material& given, const Transform& transform, std::span<const Quad> quads,
                        const Rect& opaque) {
    Pass* pass = state_->drawingPass();
    if (!pass || quads.empty()) return;
    Material material = given;
    if (coversWhatIsBelow(material, quads)) material.blend = BlendMode::Opaque;
    Extent extent;
    for (const Quad& quad : quads) {
        extent.add(quad.bottomLeft), extent.add(quad.bottomRight), extent.add(quad.topLeft), extent.add(quad.topRight);
    }
    // Blending off, the quad writes every pixel that it fills. Blending normally, a part of its texture that is opaque
    // wherever it is sampled, at an opaque colour, comes out just as it would blending off.
    Rect covered;
    if (material.blend == BlendMode::Opaque && quads.size() == 1 && isUprightRectangle(quads.front())) {
        covered = extent.toRect();
    } else if (material.blend == BlendMode::Normal && !opaque.isEmpty() && haveOpaqueColours(quads)) {
        covered = opaque.intersection(extent.toRect());
    }
    const bool isPlain =
        quads.size() == 1 && !material.texture && isUprightRectangle(quads.front()) && hasOneColour(quads.front());
    GpuVertex* out = pass->addTriangles(material, transform, extent.toRect(), 6 * quads.size(), covered,
                                        isPlain ? quads.data() : nullptr);
    if (!out) return;
    for (const Quad& quad : quads) {
        out[0] = toGpu(transform, quad.bottomLeft);
        out[1] = out[4] = toGpu(transform, quad.bottomRight);
        out[2] = out[3] = toGpu(transform, quad.topLeft);
        out[5] = toGpu(transform, quad.topRight);
        out += 6;
    }
}

void Renderer::drawTriangles(const Material& material, const Transform& transform, std::span<const Vertex> vertices) {
    Pass* pass = state_->drawingPass();
    vertices = vertices.first(vertices.size() / 3 * 3);
    if (!pass || vertices.empty()) return;
    Extent extent;
    for (const Vertex& vertex : vertices) extent.add(vertex);
    GpuVertex* out = pass->addTriangles(material, transform, extent.toRect(), vertices.size());
    if (!out) return;
    for (const Vertex& vertex : vertices) *out++ = toGpu(transform, vertex);
}

void Renderer::drawRect(const Transform& transform, const Rect& rect, Color color) {
    if (color.a > 0) drawQuad({}, transform, Quad::fromRect(rect, {}, color));
}

void Renderer::drawCustom(std::function<void()> command) {
    if (Pass* pass = state_->drawingPass()) pass->addFunction(std::move(command));
}

bool Renderer::isVisible(const Transform& transform, const Rect& rect) const {
    const Pass* pass = state_->pass;
    return pass && !pass->clips.back().isEmpty() && pass->project(transform, rect).overlaps(pass->clips.back());
}

bool Renderer::isDrawingStencil() const { return state_->pass && state_->pass->writingStencil; }

float Renderer::getPixelsPerPoint() const {
    const Pass* pass = state_->pass;
    const bool isPerspective = pass && pass->projection[11] != 0;
    return !pass || isPerspective ? 1 : std::abs(pass->projection[0]) * pass->viewport.width / 2;
}

Matrix Renderer::getProjection() const { return state_->pass ? state_->pass->projection : Matrix{}; }

ProgramState* Renderer::getStandardProgram() const { return state_->standard.get(); }

void Renderer::pushClipRect(const Transform& transform, const Rect& rect) {
    Pass* pass = state_->pass;
    if (!pass) return;
    const PixelBox box = pass->project(transform, rect).intersection(pass->clips.back());
    pass->clips.push_back({std::round(box.left), std::round(box.bottom), std::round(box.right), std::round(box.top)});
}

void Renderer::popClipRect() {
    if (state_->pass && state_->pass->clips.size() > 1) state_->pass->clips.pop_back();
}

void Renderer::drawStencilled(const std::function<void()>& drawStencil, const std::function<void()>& drawContent,
                              bool inverted, float alphaThreshold) {
    Pass* pass = state_->pass;
    if (!pass) return;
    if (pass->stencilDepth == kStencilBits || pass->writingStencil) {
        fault("stencils are nested too deeply");
        return drawContent();
    }
    const size_t start = pass->list.size();
    const int32_t level = pass->stencilDepth++;
    pass->addFunction([=] { beginStencilWriting(level, inverted); });

    if (alphaThreshold < 1) {
        pass->stencilProgram = ProgramState::create(state_->alphaTest);
        pass->stencilProgram->setUniformFloat("u_threshold", alphaThreshold);
    }
    const bool ownerDraws = std::exchange(pass->nodeDraws, true);
    pass->writingStencil = true;
    drawStencil();
    pass->writingStencil = false;
    pass->stencilProgram = nullptr;
    pass->nodeDraws = ownerDraws;

    pass->addFunction([=] { testStencils(level + 1); });
    const size_t contentStart = pass->list.size();
    drawContent();
    if (pass->list.size() == contentStart) {
        pass->list.truncate(start);
    } else {
        pass->addFunction([=] { testStencils(level); });
    }
    --pass->stencilDepth;
}

bool Renderer::applyProgram(ProgramState* state, const Transform& transform) {
    const Pass* pass = state_->pass;
    if (!pass || !state || !state->apply()) return false;
    Program& program = *state->getProgram();
    glUniformMatrix4fv(program.getUniformLocation("u_projection"), 1, GL_FALSE, pass->projection.data());
    if (const GLint location = program.getUniformLocation("u_mvp"); location >= 0) {
        glUniformMatrix4fv(location, 1, GL_FALSE, (pass->projection * transform).data());
    }
    glUniform1f(program.getUniformLocation("u_time"), state_->seconds);
    const PixelRect& view = pass->viewport;
    glUniform4f(program.getUniformLocation("u_viewport"), view.x, view.y, view.width, view.height);
    return true;
}

void Renderer::drawPositions(ProgramState* state, const Transform& transform, std::span<const Vec2> positions) {
    if (!applyProgram(state, transform)) return;
    glEnableVertexAttribArray(Program::kPosition);
    glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
    glVertexAttrib4f(Program::kColor, 1, 1, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(positions.size()));
    glDisableVertexAttribArray(Program::kPosition);
    countDrawCall(positions.size());
}

void Renderer::countDrawCall(size_t vertexCount) {
    ++state_->drawCalls;
    state_->vertices += int32_t(vertexCount);
}

bool Renderer::beginNode(uint16_t cameraMask, float globalZOrder) {
    Pass* pass = state_->pass;
    if (!pass) return false;
    pass->masksMet |= cameraMask;
    // A stencil and its content must stay together, so they all sort as their owner does.
    if (pass->stencilDepth == 0 && pass->heldDepth == 0) pass->globalZOrder = globalZOrder;
    if (const uint16_t others = cameraMask & ~pass->cameraFlag) pass->noteMasks(pass->globalZOrder, others);
    return pass->nodeDraws =
               pass->orders.holds(pass->globalZOrder) && (pass->writingStencil || (cameraMask & pass->cameraFlag) != 0);
}

void Renderer::holdGlobalZOrder(bool hold) {
    if (Pass* pass = state_->pass) pass->heldDepth += hold ? 1 : -1;
}

void Renderer::beginPass(const RenderPass& settings) {
    if (state_->depth == state_->passes.size()) state_->passes.emplace_back();
    Pass& pass = state_->passes[state_->depth++];
    static_cast<RenderPass&>(pass) = settings;
    const PixelRect& view = settings.viewport;
    pass.clips.assign(1, {float(view.x), float(view.y), float(view.x + view.width), float(view.y + view.height)});
    if (const std::optional<PixelRect>& only = settings.only) {
        pass.clips.front() = pass.clips.front().intersection(
            {float(only->x), float(only->y), float(only->x + only->width), float(only->y + only->height)});
    }
    pass.globalZOrder = 0;
    pass.heldDepth = 0;
    pass.masksMet = 0;
    pass.masksByOrder.clear();
    pass.lastOrder = 0;
    pass.nodeDraws = true;
    state_->pass = &pass;
}

uint16_t Renderer::endPass(bool draw) {
    Pass& pass = *state_->pass;
    if (draw && getSurface() && pass.list.size() > 0) flush();
    pass.list.clear();
    pass.retained.clear();
    pass.lastRetained = {};
    --state_->depth;
    state_->pass = state_->depth > 0 ? &state_->passes[state_->depth - 1] : nullptr;
    return pass.masksMet;
}

std::vector<MasksAtOrder> Renderer::getMasksByOrder() const {
    if (!state_->pass) return {};
    std::vector<MasksAtOrder> met = state_->pass->masksByOrder;
    std::ranges::sort(met, {}, &MasksAtOrder::globalZOrder);
    return met;
}

void Renderer::flush() {
    Pass& pass = *state_->pass;
    const std::span<const DrawList::Batch> batches = pass.list.arrange();
    const std::span<const GpuVertex> vertices = pass.list.getArrangedVertices();
    readAgainWhatWent(batches);
    state_->pixelsFilled += pass.list.getArrangedArea();
    const int64_t start = Clock::steadyUs();
    glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    if (!state_->buffer.get()) state_->buffer.create(getContextLifeline());
    bindVertices(state_->buffer.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);

    const ProgramState* applied = nullptr;
    for (const DrawList::Batch& batch : batches) {
        setScissor(batch.scissor, pass.viewport);
        setBlending(batch.material.blend);
        if (batch.material.texture) {
            batch.material.texture->bindBand(batch.material.band);
        } else {
            state_->white->bind();
        }
        if (batch.function >= 0) {
            unbindVertices();
            pass.list.run(batch);
            bindVertices(state_->buffer.get());
            applied = nullptr;
            continue;
        }
        ProgramState* program = state_->chooseProgram(batch.material);
        if (program != applied && !applyProgram(program, {})) continue;
        applied = program;
        glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
        countDrawCall(batch.vertexCount);
    }
    if (pass.framebuffer == getSurface()->getFramebuffer()) prepareNextState(vertices.size());
    unbindVertices();
    state_->glMicroseconds += Clock::steadyUs() - start;
}

/// The software renderer makes a variant of a program for each kind of texture that it samples (its format and
/// whether each side is a power of two), each blending and with the scissor test on or off, the first time that one is
/// drawn, which takes much of a frame. The states that screens draw with are drawn once each, one in each of the first
/// frames, while the game's first scene is up: a triangle without area, which fills nothing, after the pass's own
/// draws, into the same target. Its vertices are the pass's first, repeated.
void Renderer::prepareNextState(size_t vertexCount) {
    constexpr BlendMode kBlends[] = {BlendMode::Normal, BlendMode::Additive, BlendMode::Opaque};
    constexpr size_t kSideKinds = 4, kScissors = 2, kBlendCount = std::size(kBlends);
    // The standard program with each kind of side, then the plain colour's.
    constexpr size_t kStates = (kSideKinds + 1) * kBlendCount * kScissors;
    State& state = *state_;
    if (state.nextPrepared >= kStates || vertexCount == 0) return;
    const size_t index = state.nextPrepared++;
    const size_t scissor = index % kScissors, blend = index / kScissors % kBlendCount;
    const size_t kind = index / (kScissors * kBlendCount);
    Texture* const kinds[] = {state.white.get(), state.wideClass.get(), state.tallClass.get(), state.squareClass.get()};
    (kind < kSideKinds ? kinds[kind] : state.white.get())->bind();
    ProgramState* const program = kind < kSideKinds ? state.standard.get() : state.colour.get();
    if (!applyProgram(program, {})) return;
    setBlending(kBlends[blend]);
    scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    static constexpr GLushort kSamePoint[] = {0, 0, 0};
    glDrawElements(GL_TRIANGLES, GLsizei(std::size(kSamePoint)), GL_UNSIGNED_SHORT, kSamePoint);
}

void Renderer::clear(uint32_t framebuffer, Color color) {
    if (!getSurface()) return;
    const float alpha = color.a / 255.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r * alpha / 255, color.g * alpha / 255, color.b * alpha / 255, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::setSurface(Surface* surface) { state_->surface = surface; }

Surface* Renderer::getSurface() const { return state_->surface; }

Lifeline Renderer::getContextLifeline() const { return getSurface() ? getSurface()->getContextLifeline() : Lifeline(); }

void Renderer::beginFrame(float seconds) {
    state_->seconds = seconds;
    state_->drawCalls = state_->vertices = 0;
    state_->glMicroseconds = 0;
    state_->pixelsFilled = 0;
}

void Renderer::fitToRecentFrames() {
    for (Pass& pass : state_->passes) pass.list.fitToRecentFrames();
}

int32_t Renderer::getDrawCallCount() const { return state_->drawCalls; }

int32_t Renderer::getVertexCount() const { return state_->vertices; }

double Renderer::getPixelsFilled() const { return state_->pixelsFilled; }

float Renderer::getGlMilliseconds() const { return float(state_->glMicroseconds) / 1000.0f; }

}  // namespace engine
