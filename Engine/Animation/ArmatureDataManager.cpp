/*
 * Loads armature files and keeps their contents by armature name, together with the path they came
 * from. A file is verified, unpacked and checked for sound numbers and indices before it is
 * stored, because the code that poses and plays armatures relies on these without checking again.
 * Entries are shared, so removing or replacing one leaves the data intact for armatures that
 * already hold it.
 */
#include "Engine/Animation/ArmatureDataManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Armature_generated.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace engine {
namespace {

/// Bounds every number of a file, so that no sum or conversion of them overflows.
constexpr int32_t kMaxMagnitude = 1'000'000;

// Infinity fails the comparison, and so does a value that is not a number.
bool isSane(float number) { return std::abs(number) <= kMaxMagnitude; }

// Sampling reads a track's first key and uses its bone and channel as indices, so an empty track
// or an index out of range is refused.
bool isSound(const armature::TrackT& track, const ArmatureData& data) {
    const auto isSoundKey = [](const armature::Key& key) { return isSane(key.time()) && isSane(key.value()); };
    return track.bone < data.bones.size() && track.channel <= armature::Channel::MAX && !track.keys.empty() &&
           std::ranges::all_of(track.keys, isSoundKey);
}

bool isSound(const ArmatureData& data) {
    for (int32_t index = 0; const auto& bone : data.bones) {
        const auto numbers = {bone->anchor_x, bone->anchor_y, bone->x,       bone->y,
                              bone->rotation, bone->scale_x,  bone->scale_y, bone->opacity};
        // A parent must have a lower index than its child, and a negative one means none. This
        // rules out cycles and lets posing and removal run in one forward pass: bone 2 may hang
        // from 0 or 1, but not from 2 or 3.
        if (bone->parent >= index++ || !isSane(float(bone->picture)) || !std::ranges::all_of(numbers, isSane)) {
            return false;
        }
    }
    return !data.name.empty() && std::ranges::all_of(data.movements, [&](const auto& movement) {
        // At least one frame is needed, since playback divides by the length and clamps to the
        // last frame.
        return movement->frames > 0 && movement->frames <= kMaxMagnitude &&
               std::ranges::all_of(movement->tracks, [&](const auto& track) { return isSound(*track, data); });
    });
}

std::shared_ptr<const ArmatureData> decode(const std::string& bytes) {
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // Unpacking follows offsets stored in the bytes, so the verifier has to confirm them first.
    if (!armature::VerifyFileBuffer(verifier)) return nullptr;
    // The unpacked objects own their contents, so the bytes need not outlive this call.
    std::shared_ptr<const ArmatureData> data = armature::UnPackFile(bytes.data());
    return isSound(*data) ? data : nullptr;
}

}  // namespace

bool ArmatureDataManager::addArmatureFileInfo(const std::string& picture, const std::string& plist,
                                              const std::string& file) {
    // The sprite frames come first; if they fail, the armature file is not read.
    return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, picture) && addFile(file);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& picture, const std::string& plist,
                                                   const std::string& file, std::function<void()> done,
                                                   const Tracked* owner) {
    // Captures copies, because the arguments may be gone by the time the texture arrives.
    auto finish = [=](Texture* texture) {
        if (texture) getInstance()->addArmatureFileInfo(picture, plist, file);
        // Runs after a failed load too, so it tells only that the attempt is over.
        if (done) done();
    };
    TextureCache::getInstance()->addImageAsync(picture, finish, owner);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    // Entries from addFile() are stored under full paths, so the name is resolved the same way
    // before comparing.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.path == path; });
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second.data;
}

bool ArmatureDataManager::addArmatureData(const std::string& path, std::shared_ptr<const ArmatureData> data) {
    // This data has not come through decode(), so it is checked here.
    if (!data || !isSound(*data)) {
        fault("Damaged armature file %s", path.c_str());
        return false;
    }
    // Copied first, because the move below empties the pointer through which the name would be
    // read.
    const std::string name = data->name;
    entries_[name] = {path, std::move(data)};
    return true;
}

// Compares the path exactly as stored, without resolving it. An unknown path gives an empty name,
// which no stored armature can have.
std::string ArmatureDataManager::findArmatureByPath(const std::string& path) const {
    for (const auto& [name, entry] : entries_) {
        if (entry.path == path) return name;
    }
    return {};
}

bool ArmatureDataManager::addFile(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // A file that is already loaded counts as success and is not read again.
    if (std::ranges::any_of(entries_, [&](const auto& entry) { return entry.second.path == path; })) return true;
    const auto bytes = FileUtils::getInstance()->readRequired(file);
    if (!bytes) return false;
    const auto data = decode(*bytes);
    if (!data) {
        fault("Damaged armature file %s", file.c_str());
        return false;
    }
    // An armature of the same name from another file is replaced, and its old path is then no
    // longer known as loaded.
    entries_[data->name] = {path, data};
    return true;
}

}  // namespace engine
