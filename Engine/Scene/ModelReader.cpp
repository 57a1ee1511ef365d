/*
 * Reads glTF bytes into ModelData and shares one copy for each file name. loadModelData() looks in
 * the cache, then reads the file and calls readModelData(), which lets tinygltf parse it and fills
 * in nodes, skin, meshes and clips in that order, since later steps check their numbers against
 * earlier ones. AccessorView gives these steps typed access to the raw buffers. The helpers throw
 * on bad data, and readModelData() turns that into null and a message. Posing and drawing index
 * the result without checks of their own, so they depend on the ones made here.
 */
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/ModelData.h"
#include "Engine/Scene/TinyGltf.h"

namespace engine {
namespace {

/// The element count and width of an accessor, and a reader of its n-th component.
class AccessorView {
public:
    // Keeps a pointer into the model's buffer, so the tinygltf model must outlive the view.
    AccessorView(const tinygltf::Model& model, int32_t index) {
        if (index < 0 || size_t(index) >= model.accessors.size()) throw std::runtime_error("no such accessor");
        const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
        if (accessor.bufferView < 0 || size_t(accessor.bufferView) >= model.bufferViews.size())
            throw std::runtime_error("an accessor without data");
        const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size()) throw std::runtime_error("no buffer");
        const std::vector<unsigned char>& buffer = model.buffers[size_t(view.buffer)].data;
        count_ = accessor.count;
        components_ = size_t(tinygltf::GetNumComponentsInType(uint32_t(accessor.type)));
        const int32_t size = tinygltf::GetComponentSizeInBytes(uint32_t(accessor.componentType));
        if (components_ == 0 || size <= 0) throw std::runtime_error("an accessor of unknown type");
        componentSize_ = size_t(size);
        type_ = accessor.componentType;
        normalized_ = accessor.normalized;
        stride_ = view.byteStride ? view.byteStride : components_ * componentSize_;
        start_ = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes but no whole stride: three positions of 12 bytes at
        // a stride of 32 need 2 * 32 + 12 = 76 bytes from the start, not 96. With no elements,
        // only the start is tested.
        const size_t needed = count_ ? start_ + (count_ - 1) * stride_ + components_ * componentSize_ : start_;
        if (needed > view.byteOffset + view.byteLength || needed > buffer.size())
            throw std::runtime_error("an accessor reaches past its buffer");
        data_ = buffer.data();
    }

    size_t size() const { return count_; }
    size_t width() const { return components_; }

    // Does not check its arguments; callers stay below size() and width(). Bytes and shorts come
    // back as they are, or as fractions when the accessor is normalized: an unsigned byte of 51
    // reads as 51 or as 0.2.
    double at(size_t element, size_t component) const {
        const unsigned char* at = data_ + start_ + element * stride_ + component * componentSize_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return read<float>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return scaled(read<uint8_t>(at), 255.0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return scaled(read<uint16_t>(at), 65535.0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return read<uint32_t>(at);
            case TINYGLTF_COMPONENT_TYPE_BYTE: return scaled(read<int8_t>(at), 127.0);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return scaled(read<int16_t>(at), 32767.0);
            default: throw std::runtime_error("an accessor of unknown component type");
        }
    }

private:
    template <class T>
    static T read(const unsigned char* at) {
        T value;
        // Copied and not cast, because offsets and strides can put a value at an address that is
        // not aligned for its type.
        std::memcpy(&value, at, sizeof(T));
        return value;
    }
    double scaled(double value, double max) const { return normalized_ ? value / max : value; }

    const unsigned char* data_ = nullptr;
    size_t count_ = 0, components_ = 0, componentSize_ = 0, stride_ = 0, start_ = 0;
    int32_t type_ = 0;
    bool normalized_ = false;
};

// Fits the accessor to the vector asked for: components that it lacks stay 0 and surplus ones are
// dropped. A translation of three floats read as a vec4 gets w = 0.
template <class Vector>
std::vector<Vector> readVectors(const tinygltf::Model& model, int32_t accessor) {
    const AccessorView view(model, accessor);
    std::vector<Vector> result(view.size(), Vector(0));
    const size_t width = std::min<size_t>(view.width(), Vector::length());
    for (size_t element = 0; element < view.size(); ++element) {
        for (size_t component = 0; component < width; ++component)
            result[element][glm::length_t(component)] = float(view.at(element, component));
    }
    return result;
}

/// The accessor of a vertex attribute, or -1.
int32_t attribute(const tinygltf::Primitive& primitive, const char* name) {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
}

// No material gives the default Color, and a missing factor counts as 1. Factors are clamped, then
// cut down and not rounded: 0.5 * 255 = 127.5 becomes 127.
Color colorOf(const tinygltf::Model& model, int32_t material) {
    if (material < 0 || size_t(material) >= model.materials.size()) return {};
    const std::vector<double>& factor = model.materials[size_t(material)].pbrMetallicRoughness.baseColorFactor;
    const auto channel = [&](size_t i) {
        return uint8_t(std::clamp(factor.size() > i ? factor[i] : 1.0, 0.0, 1.0) * 255);
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

/// The picture of the material's base colour, or "". Only pictures beside the model, by a name, are read.
std::string imageOf(const tinygltf::Model& model, int32_t material) {
    // A primitive without a material or without a base colour picture is simply plain, which is no
    // error; a texture number that leads nowhere is one.
    if (material < 0 || size_t(material) >= model.materials.size()) return "";
    const int32_t texture = model.materials[size_t(material)].pbrMetallicRoughness.baseColorTexture.index;
    if (texture < 0) return "";
    if (size_t(texture) >= model.textures.size()) throw std::runtime_error("a material with no such texture");
    const int32_t source = model.textures[size_t(texture)].source;
    if (source < 0 || size_t(source) >= model.images.size()) throw std::runtime_error("a texture with no picture");
    const std::string& uri = model.images[size_t(source)].uri;
    // Model::init() joins the name to the model's folder, so a rooted path or one with ".." would
    // lead elsewhere. A relative path into a subfolder, such as tex/skin.png, passes. An empty uri
    // means that the picture is not given as a file.
    if (uri.empty() || uri.starts_with("data:") || uri.starts_with("/") || uri.find("..") != std::string::npos ||
        uri.find(':') != std::string::npos)
        throw std::runtime_error("a picture that is not a file beside the model");
    return uri;
}

void readNodes(const tinygltf::Model& model, ModelData& data) {
    data.nodes.resize(model.nodes.size());
    for (size_t index = 0; index < model.nodes.size(); ++index) {
        const tinygltf::Node& node = model.nodes[index];
        ModelData::Joint& joint = data.nodes[index];
        if (node.translation.size() == 3)
            joint.translation = {node.translation[0], node.translation[1], node.translation[2]};
        // glTF stores x, y, z, w; glm's constructor takes w first.
        if (node.rotation.size() == 4)
            joint.rotation = glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                                       float(node.rotation[2]));
        if (node.scale.size() == 3) joint.scale = {node.scale[0], node.scale[1], node.scale[2]};
        for (const int32_t child : node.children) {
            // A parent that is already set means that this child has been claimed before, and a
            // node can hang in only one place.
            if (child < 0 || size_t(child) >= model.nodes.size() || data.nodes[size_t(child)].parent >= 0)
                throw std::runtime_error("a node tree that is no tree");
            data.nodes[size_t(child)].parent = int32_t(index);
        }
    }
    // A parent must come before its children nowhere in particular; a cycle would make posing loop.
    for (size_t index = 0; index < data.nodes.size(); ++index) {
        // A chain of parents cannot have more steps than there are nodes unless it loops. Two
        // nodes that name each other as children pass the check above, as each has one parent, and
        // are caught here at the third step.
        size_t steps = 0;
        for (int32_t up = data.nodes[index].parent; up >= 0; up = data.nodes[size_t(up)].parent) {
            if (++steps > data.nodes.size()) throw std::runtime_error("a node tree with a cycle");
        }
    }
}

void readSkin(const tinygltf::Model& model, ModelData& data) {
    if (model.skins.empty()) return;
    // Only the first skin is read. Joint numbers in the meshes count within its list and not
    // within the nodes, so the order of the list must be kept.
    const tinygltf::Skin& skin = model.skins.front();
    for (const int32_t joint : skin.joints) {
        if (joint < 0 || size_t(joint) >= data.nodes.size()) throw std::runtime_error("a joint that is no node");
        data.skinJoints.push_back(joint);
    }
    // The identity stays wherever the file gives no matrix, which includes the last joints when
    // the accessor has fewer matrices than the skin has joints.
    data.inverseBinds.assign(data.skinJoints.size(), glm::mat4(1));
    if (skin.inverseBindMatrices < 0) return;
    const AccessorView view(model, skin.inverseBindMatrices);
    if (view.width() != 16) throw std::runtime_error("inverse bind matrices of the wrong type");
    for (size_t joint = 0; joint < std::min(view.size(), data.inverseBinds.size()); ++joint) {
        float values[16];
        for (size_t i = 0; i < 16; ++i) values[i] = float(view.at(joint, i));
        data.inverseBinds[joint] = glm::make_mat4(values);
    }
}

// Walks the nodes and not the meshes: a mesh used by two nodes is read twice, each time with the
// node that places it. It needs the joints from readSkin().
void readMeshes(const tinygltf::Model& model, ModelData& data) {
    for (size_t index = 0; index < model.nodes.size(); ++index) {
        const tinygltf::Node& node = model.nodes[index];
        if (node.mesh < 0 || size_t(node.mesh) >= model.meshes.size()) continue;
        for (const tinygltf::Primitive& source : model.meshes[size_t(node.mesh)].primitives) {
            // Points, lines, strips and fans are passed over without an error; a file that holds
            // nothing else fails later for want of triangles.
            if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1) continue;
            ModelData::Primitive primitive;
            primitive.node = int32_t(index);
            primitive.color = colorOf(model, source.material);
            primitive.image = imageOf(model, source.material);
            const int32_t positions = attribute(source, "POSITION"), normals = attribute(source, "NORMAL");
            if (positions < 0) throw std::runtime_error("a mesh without positions");
            primitive.positions = readVectors<glm::vec3>(model, positions);
            if (normals >= 0) primitive.normals = readVectors<glm::vec3>(model, normals);
            if (const int32_t uvs = attribute(source, "TEXCOORD_0"); uvs >= 0)
                primitive.uvs = readVectors<glm::vec2>(model, uvs);
            if (!primitive.image.empty() && primitive.uvs.empty())
                throw std::runtime_error("a textured mesh without texture coordinates");
            const int32_t joints = attribute(source, "JOINTS_0"), weights = attribute(source, "WEIGHTS_0");
            // If the skin, the joints or the weights are lacking, the primitive is placed as a
            // rigid whole by its node.
            primitive.skinned = node.skin >= 0 && joints >= 0 && weights >= 0 && !data.skinJoints.empty();
            if (primitive.skinned) {
                const AccessorView view(model, joints);
                primitive.joints.resize(view.size());
                for (size_t v = 0; v < view.size(); ++v) {
                    for (size_t c = 0; c < 4; ++c) {
                        const double joint = c < view.width() ? view.at(v, c) : 0;
                        // posePrimitive() uses this number as an index without a check. Components
                        // that the accessor lacks become joint 0, which exists because a skinned
                        // primitive needs a skin with joints.
                        if (joint < 0 || joint >= double(data.skinJoints.size()))
                            throw std::runtime_error("a vertex bound to no joint");
                        primitive.joints[v][c] = uint16_t(joint);
                    }
                }
                primitive.weights = readVectors<glm::vec4>(model, weights);
            }
            if (source.indices >= 0) {
                const AccessorView view(model, source.indices);
                for (size_t i = 0; i < view.size(); ++i) {
                    const double vertex = view.at(i, 0);
                    // draw() looks vertices up by these numbers unchecked; with 24 vertices, 23 is
                    // the highest that passes.
                    if (vertex < 0 || vertex >= double(primitive.positions.size()))
                        throw std::runtime_error("an index past the vertices");
                    primitive.indices.push_back(uint32_t(vertex));
                }
            } else {
                // Without indices, the vertices make triangles in the order in which they stand:
                // six of them give 0 to 5, two triangles.
                for (uint32_t i = 0; i < primitive.positions.size(); ++i) primitive.indices.push_back(i);
            }
            const size_t vertices = primitive.positions.size();
            // Posing and drawing walk these arrays side by side with one vertex number. Normals
            // and texture coordinates may be absent altogether but not in part, and 7 indices
            // would leave a triangle unfinished.
            if ((primitive.skinned && (primitive.joints.size() != vertices || primitive.weights.size() != vertices)) ||
                (!primitive.normals.empty() && primitive.normals.size() != vertices) ||
                (!primitive.uvs.empty() && primitive.uvs.size() != vertices) || primitive.indices.size() % 3)
                throw std::runtime_error("a mesh whose attributes disagree");
            data.primitives.push_back(std::move(primitive));
        }
    }
}

void readClips(const tinygltf::Model& model, ModelData& data) {
    for (const tinygltf::Animation& animation : model.animations) {
        ModelData::Clip clip{.name = animation.name};
        for (const tinygltf::AnimationChannel& source : animation.channels) {
            // Channels without a usable target or sampler are dropped, as are those below for
            // other properties, such as morph weights; the rest of the clip still counts.
            if (source.target_node < 0 || size_t(source.target_node) >= data.nodes.size()) continue;
            if (source.sampler < 0 || size_t(source.sampler) >= animation.samplers.size()) continue;
            const tinygltf::AnimationSampler& sampler = animation.samplers[size_t(source.sampler)];
            ModelData::Channel channel{.node = source.target_node, .step = sampler.interpolation == "STEP"};
            if (source.target_path == "translation")
                channel.path = ModelData::Path::Translation;
            else if (source.target_path == "rotation")
                channel.path = ModelData::Path::Rotation;
            else if (source.target_path == "scale")
                channel.path = ModelData::Path::Scale;
            else
                continue;
            const AccessorView times(model, sampler.input);
            for (size_t i = 0; i < times.size(); ++i) channel.times.push_back(float(times.at(i, 0)));
            channel.values = readVectors<glm::vec4>(model, sampler.output);
            // sample() needs one value for each time and at least one key. Cubic spline channels
            // hold three values for each key, so they fail here, and the whole file with them.
            if (channel.values.size() != channel.times.size() || channel.times.empty())
                throw std::runtime_error("an animation whose keys disagree");
            // Times are taken to ascend, so the last key is the latest. Channels that end at 1.5
            // and 2 seconds give a clip of 2.
            clip.duration = std::max(clip.duration, double(channel.times.back()));
            clip.channels.push_back(std::move(channel));
        }
        data.clips.push_back(std::move(clip));
    }
}

// Takes the place of tinygltf's own file reading, so a buffer kept in a separate file fails the
// load with this message.
bool refuseFile(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error) *error = "buffers must be embedded: " + path;
    return false;
}

// The mutex guards both containers. Nothing here takes entries out, so a model once loaded stays
// in memory and is not read again.
struct ModelCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const ModelData>> models;
    /// What has been a fault already, by file and message.
    std::unordered_set<std::string> faults;
};

}  // namespace

// The result points into clips and is valid only as long as the ModelData. Where clips share a
// name, the first is taken.
const ModelData::Clip* ModelData::findClip(const std::string& name) const {
    if (name.empty()) return clips.empty() ? nullptr : &clips.front();
    const auto found = std::ranges::find(clips, name, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}

std::shared_ptr<ModelData> readModelData(const std::string& bytes, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Nothing outside the file itself is ever read.
    loader.SetFsCallbacks(
        {[](const std::string&, void*) { return false; }, [](const std::string& path, void*) { return path; },
         refuseFile, [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; },
         nullptr});
    tinygltf::Model model;
    std::string warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Binary glTF begins with these four bytes, so the kind is told from the content and not from
    // the file's name.
    const bool binary = bytes.starts_with("glTF");
    const bool read =
        binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, data, uint32_t(bytes.size()))
               : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), uint32_t(bytes.size()), "");
    if (!read) {
        if (error.empty()) error = "not a glTF file";
        return nullptr;
    }
    try {
        auto result = std::make_shared<ModelData>();
        readNodes(model, *result);
        readSkin(model, *result);
        readMeshes(model, *result);
        readClips(model, *result);
        if (result->primitives.empty()) throw std::runtime_error("no triangles");
        return result;
    } catch (const std::exception& problem) {
        error = problem.what();
        return nullptr;
    }
}

// File and message together make the key, so a different problem of the same file is a fault
// again, while a repeat is only logged.
void faultOnce(const std::string& file, const std::string& message) {
    auto& cache = processState<ModelCache>();
    {
        std::lock_guard lock(cache.mutex);
        if (!cache.faults.insert(file + '\n' + message).second) return log("%s", message.c_str());
    }
    fault("%s", message.c_str());
}

// The cache goes by the name as given, so one file asked for under two names is read and kept
// twice.
std::shared_ptr<const ModelData> loadModelData(const std::string& file) {
    auto& cache = processState<ModelCache>();
    {
        std::lock_guard lock(cache.mutex);
        if (const auto found = cache.models.find(file); found != cache.models.end()) return found->second;
    }
    // Reading and parsing go on without the lock, so that other loads need not wait for them.
    // faultOnce() takes the same mutex, so calling it with the lock held would deadlock.
    const std::optional<std::string> bytes = FileUtils::getInstance()->read(file);
    if (!bytes) {
        faultOnce(file, "missing model " + file);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const ModelData> data = readModelData(*bytes, error);
    if (!data) {
        faultOnce(file, "damaged model " + file + ": " + error);
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    // If another thread has stored the same file meanwhile, emplace() keeps that copy, and both
    // callers share it.
    return cache.models.emplace(file, std::move(data)).first->second;
}

}  // namespace engine
