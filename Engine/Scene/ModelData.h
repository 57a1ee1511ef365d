#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Core/Color.h"

namespace engine {

/// What a model file holds, read once and shared by every model and animation made from it.
struct ModelData {
    struct Joint {
        int32_t parent = -1;
        glm::vec3 translation{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    struct Primitive {
        /// The node that places it when it has no skin.
        int32_t node = -1;
        bool skinned = false;
        Color color;
        /// The picture that its material's base colour takes, as the file names it: beside the model file. "" for none.
        std::string image;
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        /// Where each vertex lies on the picture, from its top-left corner.
        std::vector<glm::vec2> uvs;
        std::vector<std::array<uint16_t, 4>> joints;
        std::vector<glm::vec4> weights;
        std::vector<uint32_t> indices;
    };
    enum class Path { Translation, Rotation, Scale };
    struct Channel {
        int32_t node = 0;
        Path path = Path::Translation;
        bool step = false;
        std::vector<float> times;
        std::vector<glm::vec4> values;
    };
    struct Clip {
        std::string name;
        double duration = 0;
        std::vector<Channel> channels;
    };

    std::vector<Joint> nodes;
    /// The skin's joints, as node numbers, and their inverse bind matrices.
    std::vector<int32_t> skinJoints;
    std::vector<glm::mat4> inverseBinds;
    std::vector<Primitive> primitives;
    std::vector<Clip> clips;

    /// The clip of that name, or the first for ""; null if there is none.
    const Clip* findClip(const std::string& name) const;
};

/// Reads a model file through the file search path, once; a missing or damaged file is a fault and null. A file that
/// failed is a fault only the first time, though it is read again each time, in case it has been replaced.
std::shared_ptr<const ModelData> loadModelData(const std::string& file);
/// A fault of a model's file, or of what it names, the first time that it comes up.
void faultOnce(const std::string& file, const std::string& message);
/// Reads the bytes of a glTF 2.0 file, text or binary. Buffers must be embedded. Null with `error` set on failure.
std::shared_ptr<ModelData> readModelData(const std::string& bytes, std::string& error);

}  // namespace engine
