#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Scene/Node.h"

namespace engine {

class Armature;

/// A skeletal figure described by a JSON file of bones, pictures and timed keys, whose pictures are regions of one
/// texture listed in an atlas file. It is played through an armature: the two files become an armature's data and its
/// sheet when first loaded, and later figures of the same files share them.
///
/// The JSON file:
///
///     {"name": "speaker", "size": [w, h],
///      "bones": [{"name": "body", "parent": "", "picture": "speaker_body", "x": 0, "y": 0, "rotation": 0,
///                 "scale": [1, 1], "anchor": [0.5, 0], "opacity": 1}],
///      "animations": {"idle": {"seconds": 2, "loop": true,
///                              "keys": {"head": {"rotation": [[0, 0], [0.5, 4], [1, 0]], "y": [[0, 0], [1, 2]]}}}}}
///
/// Key times are shares of the animation, values add to the bone's own (`x`, `y`, `rotation`) or multiply it
/// (`scale_x`, `scale_y`, `opacity`). The atlas file names its texture on its first line and then one region a line:
/// `NAME X Y WIDTH HEIGHT`, in pixels from the texture's top left.
class SkeletonAnimation : public Node {
public:
    /// Null, with a fault, when a file is missing or damaged.
    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas, float scale = 1);
    bool initWithJsonFile(const std::string& json, const std::string& atlas, float scale);

    bool hasSkeletonData() const { return armature_ != nullptr; }
    /// Plays the named animation on a track, from its start; an unknown name is ignored and gives false. Only track 0
    /// exists: the figure shows one animation at a time.
    bool setAnimation(int32_t track, const std::string& name, bool loop);
    bool hasAnimation(const std::string& name) const;
    /// Empty while nothing plays.
    std::string getCurrentAnimation() const;
    Armature* getArmature() const { return armature_; }

    /// Reads the two files into armature data, registering the atlas's regions as sprite frames. Null when either
    /// cannot be read.
    static std::shared_ptr<ArmatureData> readSkeleton(const std::string& jsonText, const std::string& atlasText,
                                                      const std::string& texturePath, float scale);

private:
    Armature* armature_ = nullptr;
};

}  // namespace engine
