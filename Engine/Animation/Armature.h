#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/ArmatureAnimation.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// One part of an armature. It is no node, and lives as long as its armature.
class Bone {
public:
    const std::string& getName() const { return name_; }
    /// The size of its picture at rest.
    Size getDisplaySize() const { return displaySize_; }
    /// These apply on top of what the movements do, and not to the bones that hang from it.
    void setColor(Color color) { tint_ = color.withAlpha(tint_.a); }
    void setOpacity(uint8_t opacity) { tint_.a = opacity; }
    Color getColor() const { return tint_.withAlpha(255); }
    uint8_t getOpacity() const { return tint_.a; }

private:
    friend class Armature;

    std::string name_;
    Size displaySize_;
    Color tint_;
    bool removed_ = false;

    // As last posed.
    Transform transform_;
    float opacity_ = 1;
    const SpriteFrame* frame_ = nullptr;
};

/// A figure of pictures on bones. Its box is that of the figure at rest, and is what a touch is tested against; its
/// anchor is at first the skeleton's origin. The colour and opacity cascades, both on at first, also reach the bones.
class Armature : public Node {
public:
    /// create(name of a loaded armature); for any other name, a fault and null.
    CREATE_WITH_INIT(Armature)
    bool init(const std::string& name);

    const std::string& getDataName() const;
    ArmatureAnimation* getAnimation() { return &animation_; }
    /// Null, and no fault, if there is none.
    Bone* getBone(std::string_view name);
    /// Removes the bones that hang from it too. Null is ignored.
    void removeBone(Bone* bone);
    bool containsWorldPoint(Vec2 point) const;

    void onEnter() override;
    void cleanup() override;
    void update(float seconds) override;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    friend class ArmatureAnimation;

    void poseBones();
    /// From the bone's picture to the skeleton's space.
    Transform pictureTransform(size_t bone) const;
    void fitBox();

    std::shared_ptr<const ArmatureData> data_;
    RefVector<SpriteFrame> frames_;
    std::vector<Bone> bones_;
    std::vector<ArmatureAnimation::Pose> poses_;
    Vec2 origin_;
    ArmatureAnimation animation_{*this};
};

}  // namespace engine
