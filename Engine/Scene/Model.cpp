/*
 * Poses, skins, lights and places a model's triangles on the CPU, then draws them with a depth
 * buffer. setAnimationTime() writes local node matrices into pose_; draw() and getModelBox() chain
 * them into model space and blend the skin. draw() gives the finished triangles to the renderer in
 * a callback, and drawWithDepth() makes the GL calls when that runs. pose_ runs parallel to the
 * data's nodes and textures_ to its primitives, so init() must succeed before the other methods
 * are used. AnimateModel turns an action's progress into calls of setAnimationTime().
 */
#include "Engine/Scene/Model.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/Transform.h"
#include "Engine/Scene/Light.h"
#include "Engine/Scene/ModelData.h"

namespace engine {
namespace {

/// Where no light of the scene reaches a model: from above, in front and a little to the left.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.35f, 0.55f, 0.75f));
// The remaining 0.55 comes from kLight, so a face square to that light shows its full colour and
// one turned away 0.45 of it.
constexpr float kAmbient = 0.45f;

/// What lights a model: a colour all round, and some from directions, each given as the way towards the light.
struct Lighting {
    glm::vec3 ambient{0};
    std::vector<std::pair<glm::vec3, glm::vec3>> directions;

    // Takes a unit normal. The dot product is cut at 0, so that a light behind the surface adds
    // nothing instead of darkening it. With ambient 0.45 and one light of 0.55 at a cosine of 0.5,
    // the result is 0.45 + 0.275 = 0.725.
    glm::vec3 at(const glm::vec3& normal) const {
        glm::vec3 light = ambient;
        for (const auto& [towards, color] : directions) light += color * std::max(0.0f, glm::dot(normal, towards));
        return glm::min(light, glm::vec3(1));
    }
};

// A null scene counts as one without lights. A visible light takes part when its flag shares a bit
// with the mask: flag 2 reaches mask 3 but not mask 4.
Lighting lightingOf(Scene* scene, uint32_t mask) {
    Lighting lighting;
    bool lit = false;
    for (const Light* light : scene ? scene->getLights() : std::vector<Light*>{}) {
        if (!(light->getLightFlag() & mask) || !light->isVisible()) continue;
        // Set before the direction is looked at, so a matching light without a direction still
        // keeps the default lighting away.
        lit = true;
        const Color c = light->getColor();
        const glm::vec3 color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
        const Vec3 d = light->getDirection();
        const glm::vec3 towards = -glm::vec3(float(d.x), float(d.y), float(d.z));
        if (light->getKind() == Light::Kind::Ambient) {
            lighting.ambient += color;
        } else if (glm::length(towards) > 0) {
            lighting.directions.emplace_back(glm::normalize(towards), color);
        }
    }
    if (!lit) lighting = {glm::vec3(kAmbient), {{kLight, glm::vec3(1 - kAmbient)}}};
    return lighting;
}

/// The triangles of one picture, in world space.
struct TexturedTriangles {
    Ref<Texture> texture;
    std::vector<GpuVertex> vertices;
};

/// Whether a map turns space inside out, so that what winds anticlockwise on the screen faces away from the viewer.
bool mirrors(const Matrix& m) { return glm::determinant(glm::make_mat4(m.data())) > 0; }

/// Draws the triangles into the depth buffer, which it clears first, without their back faces, and leaves the state in
/// which the flat nodes draw: no depth test and no culling.
void drawWithDepth(Renderer& renderer, ProgramState* program, const std::vector<TexturedTriangles>& parts,
                   bool mirrored, const glm::vec4& clipBox) {
    // Only where the model may draw, within the clip in force: a whole target's depth is costly to clear. A model
    // wholly outside the clip leaves the state as it found it, so that the flat nodes after it are not tested against
    // a depth that nothing cleared.
    GLint view[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, view);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    // Maps -1 to 1 onto the viewport: with origin 0 and width 800, -0.5 gives 200 and 0.5 gives
    // 600. The edges below are rounded outwards with a pixel to spare, here 199 and 601, then cut
    // to the scissor box.
    const auto toPixels = [&](float ndc, int axis) { return view[axis] + (ndc + 1) / 2 * view[axis + 2]; };
    const GLint left = std::max(scissor[0], GLint(std::floor(toPixels(clipBox.x, 0))) - 1);
    const GLint bottom = std::max(scissor[1], GLint(std::floor(toPixels(clipBox.y, 1))) - 1);
    const GLint right = std::min(scissor[0] + scissor[2], GLint(std::ceil(toPixels(clipBox.z, 0))) + 1);
    const GLint top = std::min(scissor[1] + scissor[3], GLint(std::ceil(toPixels(clipBox.w, 1))) + 1);
    if (right <= left || top <= bottom) return;
    if (!renderer.applyProgram(program, {})) return;
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear() obeys the depth mask, so writes must be on before the clear, or the old depth
    // would stay.
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    // The renderer leaves the test off where its clip cuts nothing.
    const GLboolean wasScissored = glIsEnabled(GL_SCISSOR_TEST);
    // glClear() obeys the scissor too, which confines it to the model's box; the viewport would
    // not.
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The depth of clip space runs the other way from the model's, which takes the screen's sense of turn with it.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    for (const GLuint attribute : {Program::kPosition, Program::kTexCoord, Program::kColor})
        glEnableVertexAttribArray(attribute);
    for (const TexturedTriangles& part : parts) {
        if (part.vertices.empty()) continue;
        part.texture->bind();
        const GpuVertex* first = part.vertices.data();
        // With no array buffer bound, these are addresses inside the part's own vector, and the
        // stride steps over whole GpuVertex records. The colour bytes are normalized, so 255
        // reaches the shader as 1.
        glVertexAttribPointer(Program::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), &first->x);
        glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), &first->u);
        glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), &first->r);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(part.vertices.size()));
        renderer.countDrawCall(part.vertices.size());
    }
    for (const GLuint attribute : {Program::kPosition, Program::kTexCoord, Program::kColor})
        glDisableVertexAttribArray(attribute);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(depthWrites);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!wasScissored) glDisable(GL_SCISSOR_TEST);
}

// Read right to left: scale first, then rotation, then translation, as glTF defines a node's
// transform.
glm::mat4 localMatrix(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

/// The channel's value at `seconds`, held at its ends.
glm::vec4 sample(const ModelData::Channel& channel, double seconds) {
    const auto& times = channel.times;
    // Finds the first key later than the time. For keys at 0, 1 and 2, a time of 1.5 gives after =
    // 2, before = 1 and t = 0.5; a time of 1 lands on the middle key with t = 0. readClips()
    // refuses empty channels, so front() and back() exist.
    const auto next = std::upper_bound(times.begin(), times.end(), float(seconds));
    if (next == times.begin()) return channel.values.front();
    if (next == times.end()) return channel.values.back();
    const size_t after = size_t(next - times.begin()), before = after - 1;
    const glm::vec4 &from = channel.values[before], &to = channel.values[after];
    if (channel.step) return from;
    const float span = times[after] - times[before];
    const float t = span > 0 ? float((seconds - times[before]) / span) : 0;
    if (channel.path != ModelData::Path::Rotation) return glm::mix(from, to, t);
    // Keys hold a rotation as x, y, z, w, while glm's constructor takes w first.
    const glm::quat q = glm::slerp(glm::quat(from.w, from.x, from.y, from.z), glm::quat(to.w, to.x, to.y, to.z), t);
    return {q.x, q.y, q.z, q.w};
}

std::vector<std::array<float, 16>> restPose(const ModelData& data) {
    std::vector<std::array<float, 16>> pose(data.nodes.size());
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const auto& node = data.nodes[i];
        const glm::mat4 local = localMatrix(node.translation, node.rotation, node.scale);
        std::copy_n(glm::value_ptr(local), 16, pose[i].begin());
    }
    return pose;
}

glm::dvec3 apply(const Transform& t, const glm::vec3& p) {
    return {t.xx * p.x + t.xy * p.y + t.xz * p.z + t.tx, t.yx * p.x + t.yy * p.y + t.yz * p.z + t.ty,
            t.zx * p.x + t.zy * p.y + t.zz * p.z + t.tz};
}

// Leaves the translation out, because a normal is a direction and has no place.
glm::vec3 applyLinear(const Transform& t, const glm::vec3& n) {
    return {float(t.xx * n.x + t.xy * n.y + t.xz * n.z), float(t.yx * n.x + t.yy * n.y + t.yz * n.z),
            float(t.zx * n.x + t.zy * n.y + t.zz * n.z)};
}

}  // namespace

Model::Model() = default;
Model::~Model() = default;

// Adds exactly one texture for each primitive, in order, since draw() looks them up by the
// primitive's index. A picture that is missing or does not load fails the whole model.
bool Model::init(const std::string& file) {
    data_ = loadModelData(file);
    if (!data_) return false;
    // A picture lies beside the model, where the model's file was found.
    FileUtils* files = FileUtils::getInstance();
    const std::filesystem::path folder = std::filesystem::path(files->fullPathForFilename(file)).parent_path();
    for (const auto& primitive : data_->primitives) {
        Texture* texture = nullptr;
        if (!primitive.image.empty()) {
            const std::string picture = (folder / primitive.image).string();
            if (!files->isFileExist(picture)) {
                faultOnce(file, "model " + file + " lacks its picture " + primitive.image);
                return false;
            }
            texture = TextureCache::getInstance()->addImage(picture);
            if (!texture) return false;
        }
        // Plain colour samples plain white.
        if (!texture) {
            // Made for the first primitive that needs it and shared by the others of this model,
            // so that plain and textured primitives can be drawn alike.
            if (!white_) white_ = makeRef<Texture>(Image(2, 2, colors::kWhite));
            texture = white_;
        }
        textures_.emplace_back(texture);
    }
    pose_ = restPose(*data_);
    setAnchorPoint({0, 0});
    return true;
}

std::vector<std::string> Model::getTextureFiles() const {
    std::vector<std::string> files;
    for (const Texture* texture : textures_) {
        // The white texture was made in memory and has no file to name.
        if (texture != white_.get() && std::ranges::find(files, texture->getFile()) == files.end())
            files.push_back(texture->getFile());
    }
    return files;
}

size_t Model::getTriangleCount() const {
    size_t count = 0;
    for (const auto& primitive : data_->primitives) count += primitive.indices.size() / 3;
    return count;
}

// Builds the pose afresh from the file's own transforms, so nothing carries over from an earlier
// clip or time, and nodes without a channel stand at rest. An unknown name leaves the current pose
// as it is.
void Model::setAnimationTime(const std::string& animation, double seconds) {
    const ModelData::Clip* clip = data_->findClip(animation);
    if (!clip) return fault("model animation %s is missing", animation.c_str());
    std::vector<ModelData::Joint> nodes = data_->nodes;
    for (const auto& channel : clip->channels) {
        const glm::vec4 value = sample(channel, seconds);
        auto& node = nodes[size_t(channel.node)];
        switch (channel.path) {
            case ModelData::Path::Translation: node.translation = glm::vec3(value); break;
            case ModelData::Path::Rotation:
                node.rotation = glm::normalize(glm::quat(value.w, value.x, value.y, value.z));
                break;
            case ModelData::Path::Scale: node.scale = glm::vec3(value); break;
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const glm::mat4 local = localMatrix(nodes[i].translation, nodes[i].rotation, nodes[i].scale);
        std::copy_n(glm::value_ptr(local), 16, pose_[i].begin());
    }
}

namespace {

/// The model-space matrix of every node in the pose.
std::vector<glm::mat4> globalMatrices(const ModelData& data, const std::vector<std::array<float, 16>>& pose) {
    std::vector<glm::mat4> global(pose.size());
    std::vector<bool> done(pose.size(), false);
    // A node may stand before its parent in the file, so the parent is resolved first and done
    // marks what is finished. If node 0 has parent 2, node 2 is worked out during the first call
    // and only looked up later. The recursion ends because readNodes() refuses cycles.
    const auto resolve = [&](auto& self, size_t node) -> const glm::mat4& {
        if (!done[node]) {
            const glm::mat4 local = glm::make_mat4(pose[node].data());
            const int32_t parent = data.nodes[node].parent;
            global[node] = parent >= 0 ? self(self, size_t(parent)) * local : local;
            done[node] = true;
        }
        return global[node];
    };
    for (size_t node = 0; node < pose.size(); ++node) resolve(resolve, node);
    return global;
}

/// Every vertex of a primitive in model space, posed.
void posePrimitive(const ModelData::Primitive& primitive, const std::vector<glm::mat4>& global,
                   const std::vector<glm::mat4>& joints, std::vector<glm::vec3>& positions,
                   std::vector<glm::vec3>& normals) {
    const size_t count = primitive.positions.size();
    positions.resize(count);
    normals.resize(count);
    const glm::mat4 placed = primitive.node >= 0 ? global[size_t(primitive.node)] : glm::mat4(1);
    for (size_t v = 0; v < count; ++v) {
        glm::mat4 skin = placed;
        if (primitive.skinned) {
            const glm::vec4& weight = primitive.weights[v];
            // A skinned vertex ignores the matrix of its own node, as glTF asks, and takes the
            // weighted sum of four joint matrices. The weights are used as they stand: 0.75 and
            // 0.25 mix two placements three to one.
            skin = glm::mat4(0);
            for (int32_t k = 0; k < 4; ++k) skin += weight[k] * joints[primitive.joints[v][size_t(k)]];
        }
        positions[v] = glm::vec3(skin * glm::vec4(primitive.positions[v], 1));
        const glm::vec3 normal = primitive.normals.empty() ? glm::vec3(0, 0, 1) : primitive.normals[v];
        normals[v] = glm::mat3(skin) * normal;
    }
}

}  // namespace

Rect Model::getModelBox() const {
    const std::vector<glm::mat4> global = globalMatrices(*data_, pose_);
    std::vector<glm::mat4> joints(data_->skinJoints.size());
    // The inverse bind matrix takes a vertex from the bind pose into the joint's own space, and
    // the global matrix brings it out where the joint is now; in the bind pose the two cancel.
    for (size_t j = 0; j < joints.size(); ++j)
        joints[j] = global[size_t(data_->skinJoints[j])] * data_->inverseBinds[j];
    // Without any vertex, left stays above right, and the result is an empty box.
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    std::vector<glm::vec3> positions, normals;
    for (const auto& primitive : data_->primitives) {
        posePrimitive(primitive, global, joints, positions, normals);
        for (const glm::vec3& p : positions) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    }
    return left <= right ? Rect(left, bottom, right - left, top - bottom) : Rect();
}

void Model::draw(Renderer& renderer, const Transform& transform) {
    // A node's scale leaves depth alone; a model keeps its shape.
    const Transform toWorld = transform * Transform::scaling(1, 1, getScaleX());
    const std::vector<glm::mat4> global = globalMatrices(*data_, pose_);
    std::vector<glm::mat4> joints(data_->skinJoints.size());
    for (size_t j = 0; j < joints.size(); ++j)
        joints[j] = global[size_t(data_->skinJoints[j])] * data_->inverseBinds[j];

    const Lighting lighting = lightingOf(getScene(), lightMask_);
    const Color tint = getDisplayedColor();
    std::vector<TexturedTriangles> parts;
    std::vector<glm::vec3> positions, normals;
    std::vector<GpuVertex> shaded;
    for (size_t index = 0; index < data_->primitives.size(); ++index) {
        const ModelData::Primitive& primitive = data_->primitives[index];
        posePrimitive(primitive, global, joints, positions, normals);
        Texture* texture = textures_[index];
        // Primitives with the same picture share a part, and so a draw call. The iterator is found
        // anew for each primitive, because an insert can move the vector's storage.
        auto part = std::ranges::find(parts, texture, [](const TexturedTriangles& p) { return p.texture.get(); });
        if (part == parts.end()) part = parts.insert(parts.end(), {texture, {}});
        const Color base = modulate(primitive.color, tint);
        // Colours are premultiplied: a channel of 200 in light of 0.5 at alpha 128 becomes 200 *
        // 0.5 * 0.502 = 50, while the alpha byte itself stays 128.
        const float alpha = base.a / 255.0f;
        // Each vertex placed and lit once, however many triangles share it; the triangles then take copies.
        shaded.clear();
        shaded.reserve(positions.size());
        for (size_t v = 0; v < positions.size(); ++v) {
            const glm::dvec3 p = apply(toWorld, positions[v]);
            const glm::vec3 n = applyLinear(toWorld, normals[v]);
            const float length = glm::length(n);
            // A normal of length 0 cannot be normalized and gets the ambient light alone. That has
            // not been capped by at(), so shade() caps the channel at 255.
            const glm::vec3 light = length > 0 ? lighting.at(n / length) : lighting.ambient;
            const auto shade = [&](uint8_t channel, float by) {
                return uint8_t(std::min(255.0f, channel * by * alpha));
            };
            const glm::vec2 uv = primitive.uvs.empty() ? glm::vec2(0) : primitive.uvs[v];
            shaded.push_back({float(p.x), float(p.y), float(p.z), uv.x, uv.y, shade(base.r, light.r),
                              shade(base.g, light.g), shade(base.b, light.b), base.a});
        }
        part->vertices.reserve(part->vertices.size() + primitive.indices.size());
        // glDrawArrays() takes no indices, so each corner gets its own copy: a cube of 24 vertices
        // and 36 indices adds 36.
        for (const uint32_t v : primitive.indices) part->vertices.push_back(shaded[v]);
    }
    // Primitives without indices leave empty parts. Once these are gone, each part has a vertex,
    // so the box below cannot stay at its infinities.
    std::erase_if(parts, [](const TexturedTriangles& part) { return part.vertices.empty(); });
    if (parts.empty()) return;
    const Matrix projection = renderer.getProjection();
    // A projection that negates z has a negative determinant, which counts as not mirrored;
    // flipping one axis of the model makes it positive, and its front faces then wind the other
    // way.
    const bool mirrored = mirrors(projection * toWorld);
    // The box on the target that it may cover, in clip space; all of it where a corner lies behind the eye.
    const glm::mat4 toClip = glm::make_mat4(projection.data());
    glm::vec4 clipBox(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (const TexturedTriangles& part : parts) {
        for (const GpuVertex& v : part.vertices) {
            const glm::vec4 p = toClip * glm::vec4(v.x, v.y, v.z, 1);
            if (p.w <= 0) {
                clipBox = {-1, -1, 1, 1};
                // Leaves only this part. Later parts can widen the box but not narrow it, so it
                // still covers the whole target.
                break;
            }
            clipBox = {std::min(clipBox.x, p.x / p.w), std::min(clipBox.y, p.y / p.w), std::max(clipBox.z, p.x / p.w),
                       std::max(clipBox.w, p.y / p.w)};
        }
    }
    Ref<ProgramState> program = getProgramState() ? getProgramState() : renderer.getStandardProgram();
    // The callback owns the triangles and holds a reference to the program, so both last until it
    // has run, even if that is after this call returns.
    renderer.drawCustom([&renderer, program, parts = std::move(parts), mirrored, clipBox] {
        drawWithDepth(renderer, program, parts, mirrored, clipBox);
    });
}

bool ModelAnimation::init(const std::string& file, const std::string& name) {
    data_ = loadModelData(file);
    if (!data_) return false;
    const ModelData::Clip* clip = data_->findClip(name);
    if (!clip) {
        fault("model %s has no animation %s", file.c_str(), name.c_str());
        return false;
    }
    // Taken from the clip and not from the argument, so that an empty argument becomes the first
    // clip's own name.
    name_ = clip->name;
    duration_ = clip->duration;
    return true;
}

AnimateModel::AnimateModel(ModelAnimation* animation, double from, double duration)
    : IntervalAction(duration), animation_(animation), from_(from) {}

AnimateModel* AnimateModel::create(ModelAnimation* animation, double from, double duration) {
    if (!animation) return nullptr;
    return make<AnimateModel>(animation, from, duration);
}

// Turns frames into seconds: 30 to 75 at 30 a second starts at 1 and lasts 1.5. Equal first and
// last frames are allowed and give a duration of 0.
AnimateModel* AnimateModel::createWithFrames(ModelAnimation* animation, int32_t first, int32_t last,
                                             double framesPerSecond) {
    if (framesPerSecond <= 0 || last < first) return nullptr;
    return create(animation, first / framesPerSecond, (last - first) / framesPerSecond);
}

// With from_ at 1 and a duration of 2, a quarter of the way shows second 1.5. The clip is looked
// up by name in the target's own data, not the animation's, and a target that is not a Model is
// left alone.
void AnimateModel::update(float progress) {
    if (auto* model = dynamic_cast<Model*>(getTarget()))
        model->setAnimationTime(animation_->getName(), from_ + progress * getDuration());
}

}  // namespace engine
