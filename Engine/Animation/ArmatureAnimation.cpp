/*
 * Moves a playhead through an armature's movements, sends their events and works out the pose at
 * the playhead. play() and its relatives only set state; update() advances the frame and calls the
 * callbacks. Since a callback may restart, jump or stop the animation, each such change raises
 * interruptions_, and the senders compare that count before and after to know whether to go on.
 * Poses are computed on request from the rest pose, the movement's tracks and, early on, a blend
 * from the earlier pose.
 */
#include "Engine/Animation/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Armature.h"
#include "Engine/Animation/Armature_generated.h"
#include "Engine/Animation/Easing.h"
#include "Engine/Core/Log.h"

namespace engine {
namespace {

using armature::Channel;

/// Frame times are floats: this much short of a frame counts as reaching it.
constexpr double kFrameTolerance = 1e-3;

// The track needs at least one key. Outside its keys the nearest value holds; between two, the
// earlier key's easing shapes the way. Linear keys of 10 at 0 and 20 at 0.5 give 15 at 0.25.
float sample(const armature::TrackT& track, float time) {
    const auto next = std::ranges::find_if(track.keys, [&](const armature::Key& key) { return key.time() > time; });
    if (next == track.keys.begin()) return next->value();
    const armature::Key& last = next[-1];
    if (next == track.keys.end()) return last.value();
    const float share = (time - last.time()) / (next->time() - last.time());
    return std::lerp(last.value(), next->value(), applyEasing(Easing(last.easing()), share));
}

float combine(Channel channel, float value, float change) {
    // A picture number replaces the one at rest. Position and rotation are offsets from the rest
    // pose, and the remaining channels are factors.
    if (channel == Channel::Picture) return change;
    return channel <= Channel::Rotation ? value + change : value * change;
}

}  // namespace

void ArmatureAnimation::play(const std::string& movement, int32_t blendFrames, int32_t loop) {
    // An unknown name leaves a running playlist alone; begin() then reports it.
    if (hasMovement(movement)) playlist_.clear();
    begin(movement, blendFrames, loop);
}

void ArmatureAnimation::playWithNames(std::vector<std::string> movements, int32_t blendFrames, bool loop) {
    if (movements.empty()) return;
    playlist_ = std::move(movements);
    playlistNext_ = 1;
    playlistBlendFrames_ = blendFrames;
    playlistLoops_ = loop;
    // Each entry plays without looping, because only complete() moves the playlist on.
    begin(playlist_[0], blendFrames, 0);
}

// The movement and frame stay set, so the figure keeps its present pose.
void ArmatureAnimation::stop() {
    ended_ = true;
    ++interruptions_;
}

void ArmatureAnimation::gotoAndPlay(int32_t frame) {
    if (!movement_) return;
    frame_ = std::clamp(frame, 0, movement_->frames - 1);
    // The blend counts from frame 0, so after a jump it would start from the wrong place.
    blendFrames_ = 0;
    ended_ = paused_ = false;
    ++interruptions_;
}

void ArmatureAnimation::gotoAndPause(int32_t frame) {
    gotoAndPlay(frame);
    pause();
}

int32_t ArmatureAnimation::getFrameCount(const std::string& movement) const {
    const armature::MovementT* found = findMovement(movement);
    return found ? found->frames : 0;
}

// ended_ is cleared only where a movement is set, so the pointer is valid whenever it is read
// here.
std::string ArmatureAnimation::getCurrentMovementName() const { return ended_ ? "" : movement_->name; }

int32_t ArmatureAnimation::getCurrentFrameIndex() const {
    // At its end a movement stands at its full length, one past the last frame index.
    return movement_ ? std::min(int32_t(frame_ + kFrameTolerance), movement_->frames - 1) : 0;
}

const armature::MovementT* ArmatureAnimation::findMovement(const std::string& name) const {
    for (const auto& movement : armature_.data_->movements) {
        if (movement->name == name) return movement.get();
    }
    return nullptr;
}

void ArmatureAnimation::begin(const std::string& name, int32_t blendFrames, int32_t loop) {
    const armature::MovementT* movement = findMovement(name);
    if (!movement) return fault("Armature %s has no movement %s", armature_.getDataName().c_str(), name.c_str());
    std::vector<Pose> present;
    // Must come before the movement changes. It fills a local list because a blend still under way
    // reads blendFrom_ for this very pose.
    if (blendFrames > 0) computePoses(present);
    blendFrom_ = std::move(present);
    movement_ = movement;
    gotoAndPlay(0);
    // Set after gotoAndPlay(), which clears it.
    blendFrames_ = std::clamp(blendFrames, 0, movement->frames);
    loop_ = loop < 0 ? movement->loop : loop > 0;
    startPending_ = true;
}

void ArmatureAnimation::update(float seconds) {
    if (!isPlaying()) return;
    if (std::exchange(startPending_, false) && !send(MovementEvent::Start)) return;
    const double length = movement_->frames;
    // One sixtieth of a second at scale 1 is one frame. A negative scale stands still rather than
    // playing backwards.
    const double goal = frame_ + std::max(0.f, seconds * speedScale_) * kFramesPerSecond;
    if (goal + kFrameTolerance < length) {
        advanceTo(goal);
    } else if (advanceTo(length)) {
        if (!loop_) return complete();
        frame_ = 0;
        // Only the first lap blends; otherwise each restart would ease out of the old pose again.
        blendFrames_ = 0;
        // After a long hitch, whole laps are skipped.
        if (send(MovementEvent::LoopComplete)) advanceTo(std::fmod(std::max(0.0, goal - length), length));
    }
}

void ArmatureAnimation::complete() {
    // Set before the event, so that a callback sees the movement as ended and anything it plays is
    // not ended afterwards.
    ended_ = true;
    if (!send(MovementEvent::Complete) || playlist_.empty()) return;
    if (playlistLoops_) playlistNext_ %= playlist_.size();
    if (playlistNext_ < playlist_.size()) begin(playlist_[playlistNext_++], playlistBlendFrames_, 0);
}

bool ArmatureAnimation::send(MovementEvent event) {
    const uint32_t before = interruptions_;
    // Calls a copy, since the callback may replace the stored function while it runs.
    if (const MovementCallback callback = onMovement_) callback(&armature_, event, movement_->name);
    return interruptions_ == before && !paused_;
}

bool ArmatureAnimation::advanceTo(double frame) {
    const uint32_t before = interruptions_;
    // The new frame is stored before any callback, so a jump made inside one is not overwritten.
    const double from = std::exchange(frame_, frame);
    for (const auto& event : movement_->events) {
        // The range includes its start but not its end, so adjoining steps send an event once.
        // From 4.5 to 6, the event at 5 goes out and the one at 6 waits.
        if (event->frame < from || event->frame >= frame) continue;
        if (const FrameCallback callback = onFrame_) callback(&armature_, event->name, event->frame);
        if (interruptions_ != before) return false;
    }
    // A pause, unlike a jump, still lets the remaining events of this step go out.
    return !paused_;
}

void ArmatureAnimation::computePoses(std::vector<Pose>& poses) const {
    static_assert(std::tuple_size_v<Pose> == size_t(Channel::MAX) + 1);
    poses.clear();
    for (const auto& bone : armature_.data_->bones) {
        poses.push_back(
            {bone->x, bone->y, bone->rotation, bone->scale_x, bone->scale_y, bone->opacity, float(bone->picture)});
    }
    if (!movement_) return;
    // Key times are fractions of the movement's length.
    const float time = float((frame_ + kFrameTolerance) / movement_->frames);
    for (const auto& track : movement_->tracks) {
        float& value = poses[track->bone][size_t(track->channel)];
        value = combine(track->channel, value, sample(*track, time));
    }
    if (frame_ >= blendFrames_) return;
    for (size_t bone = 0; bone < poses.size(); ++bone) {
        // Picture numbers are left out, as a value between two pictures means nothing. At frame 3
        // of a 10-frame blend, the others are 30% of the way to the new pose.
        for (size_t channel = 0; channel < size_t(Channel::Picture); ++channel) {
            float& value = poses[bone][channel];
            value = std::lerp(blendFrom_[bone][channel], value, float(frame_ / blendFrames_));
        }
    }
}

}  // namespace engine
