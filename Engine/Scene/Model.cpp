#include "Engine/Scene/Model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Transform.h"
#include "Engine/Scene/ModelData.h"

namespace engine {
namespace {

/// Where the light comes from: above, in front and a little to the left.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.35f, 0.55f, 0.75f));
constexpr float kAmbient = 0.45f;

glm::mat4 localMatrix(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

/// The channel's value at `seconds`, held at its ends.
glm::vec4 sample(const ModelData::Channel& channel, double seconds) {
    const auto& times = channel.times;
    const auto next = std::upper_bound(times.begin(), times.end(), float(seconds));
    if (next == times.begin()) return channel.values.front();
    if (next == times.end()) return channel.values.back();
    const size_t after = size_t(next - times.begin()), before = after - 1;
    const glm::vec4 &from = channel.values[before], &to = channel.values[after];
    if (channel.step) return from;
    const float span = times[after] - times[before];
    const float t = span > 0 ? float((seconds - times[before]) / span) : 0;
    if (channel.path != ModelData::Path::Rotation) return glm::mix(from, to, t);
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

glm::vec3 applyLinear(const Transform& t, const glm::vec3& n) {
    return {float(t.xx * n.x + t.xy * n.y + t.xz * n.z), float(t.yx * n.x + t.yy * n.y + t.yz * n.z),
            float(t.zx * n.x + t.zy * n.y + t.zz * n.z)};
}

struct Triangle {
    double depth = 0;
    std::array<Vertex, 3> corners;
};

}  // namespace

bool Model::init(const std::string& file) {
    data_ = loadModelData(file);
    if (!data_) return false;
    pose_ = restPose(*data_);
    setAnchorPoint({0, 0});
    return true;
}

size_t Model::getTriangleCount() const {
    size_t count = 0;
    for (const auto& primitive : data_->primitives) count += primitive.indices.size() / 3;
    return count;
}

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
    for (size_t j = 0; j < joints.size(); ++j)
        joints[j] = global[size_t(data_->skinJoints[j])] * data_->inverseBinds[j];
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

    std::vector<Triangle> triangles;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::dvec3> world;
    const Color tint = getDisplayedColor();
    for (const auto& primitive : data_->primitives) {
        posePrimitive(primitive, global, joints, positions, normals);
        world.resize(positions.size());
        for (size_t v = 0; v < positions.size(); ++v) world[v] = apply(toWorld, positions[v]);
        const Color base = modulate(primitive.color, tint);
        for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
            const uint32_t a = primitive.indices[i], b = primitive.indices[i + 1], c = primitive.indices[i + 2];
            const glm::dvec3 &pa = world[a], &pb = world[b], &pc = world[c];
            // Seen from the front, the corners run anticlockwise.
            const double area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
            if (area <= 0) continue;
            Triangle triangle{.depth = (pa.z + pb.z + pc.z) / 3};
            const uint32_t corners[] = {a, b, c};
            for (size_t k = 0; k < 3; ++k) {
                const glm::vec3 n = applyLinear(toWorld, normals[corners[k]]);
                const float length = glm::length(n);
                const float lit = length > 0 ? std::max(0.0f, glm::dot(n / length, kLight)) : 0;
                const float light = kAmbient + (1 - kAmbient) * lit;
                const auto shade = [&](uint8_t channel) { return uint8_t(std::min(255.0f, channel * light)); };
                const glm::dvec3& p = world[corners[k]];
                triangle.corners[k] = {
                    {float(p.x), float(p.y)}, {0, 0}, {shade(base.r), shade(base.g), shade(base.b), base.a}};
            }
            triangles.push_back(triangle);
        }
    }
    // Far ones first, so that near ones cover them.
    std::ranges::stable_sort(triangles, {}, &Triangle::depth);
    std::vector<Vertex> vertices;
    vertices.reserve(triangles.size() * 3);
    for (const Triangle& triangle : triangles)
        vertices.insert(vertices.end(), triangle.corners.begin(), triangle.corners.end());
    if (!vertices.empty()) renderer.drawTriangles({.program = getProgramState()}, Transform(), vertices);
}

bool ModelAnimation::init(const std::string& file, const std::string& name) {
    data_ = loadModelData(file);
    if (!data_) return false;
    const ModelData::Clip* clip = data_->findClip(name);
    if (!clip) {
        fault("model %s has no animation %s", file.c_str(), name.c_str());
        return false;
    }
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

AnimateModel* AnimateModel::createWithFrames(ModelAnimation* animation, int32_t first, int32_t last,
                                             double framesPerSecond) {
    if (framesPerSecond <= 0 || last < first) return nullptr;
    return create(animation, first / framesPerSecond, (last - first) / framesPerSecond);
}

void AnimateModel::update(float progress) {
    if (auto* model = dynamic_cast<Model*>(getTarget()))
        model->setAnimationTime(animation_->getName(), from_ + progress * getDuration());
}

}  // namespace engine
