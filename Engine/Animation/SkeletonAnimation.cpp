/*
 * Turns a JSON skeleton and a text atlas into armature data and plays it through a child Armature.
 * initWithJsonFile first asks ArmatureDataManager for data already made from the same path and
 * scale; only if there is none does it read both files, let readSkeleton build the data and
 * register the result. Bones are read before animations, since tracks refer to bones by index. The
 * playback methods just forward to the armature's animation and cope with armature_ being null.
 */
#include "Engine/Animation/SkeletonAnimation.h"

#include <rapidjson/document.h>

#include <cmath>
#include <sstream>
#include <unordered_map>

#include "Engine/Animation/Armature.h"
#include "Engine/Animation/Armature_generated.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// A value of the wrong type counts as missing and does not reject the file. `object` must be a
// JSON object, which the callers check first, as FindMember demands it.
float number(const Json& object, const char* key, float fallback) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsNumber() ? found->value.GetFloat() : fallback;
}

std::string text(const Json& object, const char* key) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

/// A pair such as "anchor": [0.5, 0], or the fallback for both.
std::pair<float, float> pair(const Json& object, const char* key, float fallback) {
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return {fallback, fallback};
    const Json& value = found->value;
    // One number stands for both, so "scale": 2 gives (2, 2).
    if (value.IsNumber()) return {value.GetFloat(), value.GetFloat()};
    if (value.IsArray() && value.Size() == 2 && value[0].IsNumber() && value[1].IsNumber())
        return {value[0].GetFloat(), value[1].GetFloat()};
    return {fallback, fallback};
}

// The channel names allowed under "keys"; readSkeleton rejects a file that uses another.
const std::unordered_map<std::string, armature::Channel> kChannels{
    {"x", armature::Channel::X},
    {"y", armature::Channel::Y},
    {"rotation", armature::Channel::Rotation},
    {"scale_x", armature::Channel::ScaleX},
    {"scale_y", armature::Channel::ScaleY},
    {"opacity", armature::Channel::Opacity},
};

// One named picture of the atlas, with its place in the texture in pixels.
struct Region {
    std::string name;
    Rect rect;
};

/// The texture's file on the first line, then a region a line.
bool readAtlas(const std::string& atlasText, std::string* texture, std::vector<Region>* regions) {
    std::istringstream lines(atlasText);
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines are skipped anywhere, even before the texture's name; "\r" counts as blank,
        // for files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(line);
        // The first line that is not blank names the texture. Reading with >> stops at white
        // space, so neither this name nor a region's can contain a space.
        if (texture->empty()) {
            words >> *texture;
            continue;
        }
        Region region;
        float x = 0, y = 0, width = 0, height = 0;
        // One bad line rejects the whole atlas. Words after the height are ignored.
        if (!(words >> region.name >> x >> y >> width >> height) || width <= 0 || height <= 0) return false;
        region.rect = {x, y, width, height};
        regions->push_back(region);
    }
    return !texture->empty() && !regions->empty();
}

}  // namespace

// Builds everything in memory and returns null at the first error. The texture is loaded and the
// sprite frames are registered only at the end, so a file that fails to parse leaves both caches
// untouched.
std::shared_ptr<ArmatureData> SkeletonAnimation::readSkeleton(const std::string& jsonText, const std::string& atlasText,
                                                              const std::string& texturePath, float scale) {
    std::string textureName;
    std::vector<Region> regions;
    // Only the regions are needed here; the texture comes from `texturePath`, which the caller has
    // already resolved.
    if (!readAtlas(atlasText, &textureName, &regions)) return nullptr;
    rapidjson::Document parsed;
    parsed.Parse(jsonText.data(), jsonText.size());
    if (parsed.HasParseError() || !parsed.IsObject()) return nullptr;
    const Json& document = parsed;
    const auto bones = document.FindMember("bones");
    if (bones == document.MemberEnd() || !bones->value.IsArray() || bones->value.Empty()) return nullptr;

    auto data = std::make_shared<ArmatureData>();
    data->name = text(document, "name");
    // The name identifies the armature and prefixes its pictures, so it cannot be empty.
    if (data->name.empty()) return nullptr;
    std::unordered_map<std::string, int32_t> pictureIndex;
    // Pictures are stored as "speaker/speaker_body", which keeps equal region names of different
    // skeletons apart in the shared frame cache. The registration at the end must build the same
    // string. Bones refer to a picture by its index in this list.
    for (const Region& region : regions) {
        pictureIndex[region.name] = static_cast<int32_t>(data->pictures.size());
        data->pictures.push_back(data->name + "/" + region.name);
    }
    std::unordered_map<std::string, uint32_t> boneIndex;
    for (const Json& entry : bones->value.GetArray()) {
        if (!entry.IsObject()) return nullptr;
        auto bone = std::make_unique<armature::BoneT>();
        bone->name = text(entry, "name");
        // Parents and tracks find bones by name, so a repeated name would be ambiguous.
        if (bone->name.empty() || boneIndex.contains(bone->name)) return nullptr;
        const std::string parent = text(entry, "parent");
        if (!parent.empty()) {
            // Only bones already read are in boneIndex, so a parent must be listed before its
            // children. With "body" first, "head" gets parent 0; in the reverse order the file is
            // rejected. This also rules out cycles.
            const auto found = boneIndex.find(parent);
            if (found == boneIndex.end()) return nullptr;
            bone->parent = static_cast<int32_t>(found->second);
        }
        const std::string picture = text(entry, "picture");
        if (!picture.empty()) {
            const auto found = pictureIndex.find(picture);
            if (found == pictureIndex.end()) return nullptr;
            bone->picture = found->second;
        }
        bone->x = number(entry, "x", 0) * scale;
        bone->y = number(entry, "y", 0) * scale;
        bone->rotation = number(entry, "rotation", 0);
        std::tie(bone->scale_x, bone->scale_y) = pair(entry, "scale", 1);
        if (parent.empty()) {
            bone->scale_x *= scale;
            bone->scale_y *= scale;
        }
        std::tie(bone->anchor_x, bone->anchor_y) = pair(entry, "anchor", 0.5f);
        bone->opacity = number(entry, "opacity", 1);
        // Taken before push_back, while the size is still the index that this bone is about to
        // get.
        boneIndex[bone->name] = static_cast<uint32_t>(data->bones.size());
        data->bones.push_back(std::move(bone));
    }

    // Animations are optional: a skeleton without them still loads, as a figure with nothing to
    // play.
    const auto animations = document.FindMember("animations");
    if (animations != document.MemberEnd() && animations->value.IsObject()) {
        for (const auto& [name, entry] : animations->value.GetObject()) {
            if (!entry.IsObject()) return nullptr;
            auto movement = std::make_unique<armature::MovementT>();
            movement->name = name.GetString();
            // The length is rounded to whole frames and is at least one, so "seconds": 0 gives 1
            // frame. If "seconds" is missing, the animation lasts one second.
            movement->frames = std::max(1, static_cast<int32_t>(std::lround(number(entry, "seconds", 1) *
                                                                            ArmatureAnimation::kFramesPerSecond)));
            const auto loop = entry.FindMember("loop");
            // Loops unless the file says false; a missing or non-boolean value counts as true.
            movement->loop = loop == entry.MemberEnd() || !loop->value.IsBool() || loop->value.GetBool();
            const auto keys = entry.FindMember("keys");
            if (keys != entry.MemberEnd() && keys->value.IsObject()) {
                for (const auto& [boneName, channels] : keys->value.GetObject()) {
                    // A track for an unknown bone rejects the file, as does an unknown channel or
                    // an empty list of keys below.
                    const auto bone = boneIndex.find(boneName.GetString());
                    if (bone == boneIndex.end() || !channels.IsObject()) return nullptr;
                    for (const auto& [channelName, list] : channels.GetObject()) {
                        const auto channel = kChannels.find(channelName.GetString());
                        if (channel == kChannels.end() || !list.IsArray() || list.Empty()) return nullptr;
                        auto track = std::make_unique<armature::TrackT>();
                        track->bone = bone->second;
                        track->channel = channel->second;
                        // Only x and y keys hold distances, so only they are multiplied by
                        // `scale`: at a scale of 2, a y key of 4 becomes 8, while a rotation of 4
                        // stays 4.
                        const bool moves =
                            channel->second == armature::Channel::X || channel->second == armature::Channel::Y;
                        for (const Json& key : list.GetArray()) {
                            // The size is tested before the elements are touched, since indexing
                            // past the end of a RapidJSON array is an error.
                            if (!key.IsArray() || key.Size() < 2 || !key[0].IsNumber() || !key[1].IsNumber())
                                return nullptr;
                            // The optional third element is the number of an Easing: [0.5, 4, 8]
                            // uses BackOut. Without it, or if it is not an unsigned integer, the
                            // key gets 0, which is Linear.
                            const uint8_t easing = key.Size() >= 3 && key[2].IsUint() ? uint8_t(key[2].GetUint()) : 0;
                            track->keys.emplace_back(key[0].GetFloat(), key[1].GetFloat() * (moves ? scale : 1.0f),
                                                     easing);
                        }
                        movement->tracks.push_back(std::move(track));
                    }
                }
            }
            data->movements.push_back(std::move(movement));
        }
    }

    Texture* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return nullptr;
    for (const Region& region : regions) {
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, region.rect),
                                                        data->name + "/" + region.name);
    }
    return data;
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    // Handed to the autorelease pool before init, so that a figure whose init fails is still
    // released.
    auto* made = new SkeletonAnimation();
    made->autorelease();
    return made->initWithJsonFile(json, atlas, scale) ? made : nullptr;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& json, const std::string& atlas, float scale) {
    FileUtils* files = FileUtils::getInstance();
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    const std::string path = files->fullPathForFilename(json) + "@" + std::to_string(scale);
    std::string name = armatures->findArmatureByPath(path);
    // When the data is already held, neither file is read, and the atlas argument plays no part.
    if (name.empty()) {
        const auto jsonText = files->readRequired(json);
        if (!jsonText) return false;
        const auto atlasText = files->readRequired(atlas);
        if (!atlasText) return false;
        std::string texture;
        std::vector<Region> regions;
        // Read here for the texture's name, and so that a bad atlas is reported under its own file
        // and not as a damaged skeleton.
        if (!readAtlas(*atlasText, &texture, &regions)) {
            fault("Damaged atlas %s", atlas.c_str());
            return false;
        }
        // The texture is named relative to the atlas: "ui/speaker.atlas" naming "speaker.png"
        // gives "ui/speaker.png". An atlas without a folder leaves the name as it is.
        const size_t folder = atlas.find_last_of('/');
        const std::string texturePath = folder == std::string::npos ? texture : atlas.substr(0, folder + 1) + texture;
        const auto data = readSkeleton(*jsonText, *atlasText, texturePath, scale);
        // Null also when the texture could not be loaded, so this message does not always mean bad
        // JSON.
        if (!data) {
            fault("Damaged skeleton %s", json.c_str());
            return false;
        }
        name = data->name;
        if (!armatures->addArmatureData(path, data)) return false;
    }
    armature_ = Armature::create(name);
    if (!armature_) return false;
    // This node takes the armature's size, and the armature's bottom-left corner is put on its
    // origin, so both cover the same area and anchoring this node works as for a plain picture.
    setContentSize(armature_->getContentSize());
    armature_->setAnchorPoint({0, 0});
    armature_->setPosition({0, 0});
    addChild(armature_);
    return true;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return armature_ && armature_->getAnimation()->hasMovement(name);
}

bool SkeletonAnimation::setAnimation(int32_t track, const std::string& name, bool loop) {
    // hasAnimation is false without an armature, which guards the call below as well.
    if (track != 0 || !hasAnimation(name)) return false;
    // The caller's `loop` is passed on as 1 or 0, whatever the file says for this animation.
    armature_->getAnimation()->play(name, 0, loop ? 1 : 0);
    return true;
}

std::string SkeletonAnimation::getCurrentAnimation() const {
    return armature_ ? armature_->getAnimation()->getCurrentMovementName() : std::string();
}

}  // namespace engine
