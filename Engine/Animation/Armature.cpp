/*
 * Draws a figure from shared armature data, with the animation supplying each bone's channel
 * values. init() sets up pictures and bones and measures the figure at rest; each draw then asks
 * the animation for poses, chains them from parent to child and submits one quad for each visible
 * bone. Bones, poses and the data's bone list share one index, so a removed bone is only marked
 * and keeps its place. The data lists parents before their children, which lets single forward
 * passes suffice.
 */
#include "Engine/Animation/Armature.h"

#include <algorithm>
#include <optional>

#include "Engine/Animation/Armature_generated.h"
#include "Engine/Animation/FrameQuad.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"

namespace engine {

bool Armature::init(const std::string& name) {
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        fault("Armature %s is not loaded", name.c_str());
        return false;
    }
    for (const std::string& picture : data_->pictures) {
        // A missing picture is stored as null to keep the later numbers in step with the data. Its
        // bones are simply not drawn.
        frames_.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(picture));
        if (!frames_.back()) fault("Armature %s lacks the picture %s", name.c_str(), picture.c_str());
    }
    // The vector is not resized after this, so pointers from getBone() hold for the armature's
    // life.
    for (const auto& bone : data_->bones) bones_.emplace_back().name_ = bone->name;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Needs the frames and bones filled in above, and no movement has begun yet, so the pose
    // measured is the one at rest.
    fitBox();
    return true;
}

const std::string& Armature::getDataName() const { return data_->name; }

Bone* Armature::getBone(std::string_view name) {
    const auto found = std::ranges::find_if(bones_, [&](const Bone& bone) { return bone.name_ == name; });
    return found == bones_.end() || found->removed_ ? nullptr : &*found;
}

void Armature::removeBone(Bone* bone) {
    for (size_t index = 0; index < bones_.size(); ++index) {
        const int32_t parent = data_->bones[index]->parent;
        // A parent has already been marked when its children are reached, so one pass takes the
        // whole branch. Null equals no bone's address.
        if (&bones_[index] == bone || (parent >= 0 && bones_[parent].removed_)) bones_[index].removed_ = true;
    }
}

bool Armature::containsWorldPoint(Vec2 point) const {
    return Rect({}, getContentSize()).contains(convertToNodeSpace(point));
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::cleanup() {
    Node::cleanup();
    ++animation_.interruptions_;  // removed from inside a callback, it sends no more of this frame's events
}

void Armature::update(float seconds) {
    // A callback run by the animation may drop the last other reference to this node.
    const Ref<Armature> keepAlive = this;
    animation_.update(seconds);
}

void Armature::draw(Renderer& renderer, const Transform& transform) {
    poseBones();
    Color inherited = isCascadeColorEnabled() ? getDisplayedColor() : colors::kWhite;
    inherited.a = isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255;
    // The content box starts at zero while bones are placed around the skeleton's origin, so
    // everything shifts by origin_.
    const Transform skeleton = transform * Transform::translation(origin_.x, origin_.y);
    for (size_t index = 0; index < bones_.size(); ++index) {
        const Bone& bone = bones_[index];
        if (bone.removed_ || !bone.frame_ || bone.opacity_ == 0) continue;
        const armature::BoneT& data = *data_->bones[index];
        // The tint is applied only here and not stored in the pose, which is why it does not reach
        // child bones.
        const Color own = modulate(Color::hex(data.color, uint8_t(std::lround(bone.opacity_ * 255))), bone.tint_);
        const Material material{bone.frame_->getTexture(), data.additive ? BlendMode::Additive : BlendMode::Normal,
                                getProgramState()};
        renderer.drawQuad(material, skeleton * pictureTransform(index),
                          frameQuad(*bone.frame_, modulate(own, inherited)));
    }
}

void Armature::poseBones() {
    animation_.computePoses(poses_);
    for (size_t index = 0; index < bones_.size(); ++index) {
        const auto [x, y, rotation, scaleX, scaleY, opacity, picture] = poses_[index];
        Bone& bone = bones_[index];
        bone.transform_ =
            Transform::translation(x, y) * Transform::rotation(rotation) * Transform::scaling(scaleX, scaleY);
        // Curves can overshoot, so opacity is brought back to 0 to 1 before it is multiplied down
        // the chain. A parent and child at 0.5 each leave the child at 0.25.
        bone.opacity_ = opacity > 0 ? std::min(opacity, 1.f) : 0;
        // A picture number outside the list, such as a negative one, means that the bone shows
        // nothing.
        bone.frame_ = picture >= 0 && picture < frames_.size() ? frames_[size_t(picture)].get() : nullptr;
        if (const int32_t parent = data_->bones[index]->parent; parent >= 0) {
            // The parent's transform already includes its own ancestors, because parents come
            // first.
            bone.transform_ = bones_[parent].transform_ * bone.transform_;
            bone.opacity_ *= bones_[parent].opacity_;
        }
    }
}

// The bone must have a frame. The anchor is a fraction of the picture: at 0.5 and 0.5, a picture
// of 100 by 40 moves by -50 and -20 to centre on the bone.
Transform Armature::pictureTransform(size_t bone) const {
    const Size size = bones_[bone].frame_->getOriginalSize();
    const armature::BoneT& data = *data_->bones[bone];
    return bones_[bone].transform_ * Transform::translation(-size.width * data.anchor_x, -size.height * data.anchor_y);
}

void Armature::fitBox() {
    poseBones();
    std::optional<Rect> box;
    for (size_t index = 0; index < bones_.size(); ++index) {
        if (!bones_[index].frame_) continue;
        const Rect rect = pictureTransform(index).apply(Rect({}, bones_[index].frame_->getOriginalSize()));
        bones_[index].displaySize_ = rect.size;
        box = box ? box->united(rect) : rect;
    }
    // Without any area there is nothing to divide by below, and the node keeps its size and
    // anchor.
    if (!box || box->isEmpty()) return;
    origin_ = -box->origin;
    setContentSize(box->size);
    // Puts the anchor on the skeleton's origin. A box from (-30, -10) with size 60 by 100 gives
    // origin_ (30, 10) and the anchor (0.5, 0.1).
    setAnchorPoint({origin_.x / box->size.width, origin_.y / box->size.height});
}

}  // namespace engine
