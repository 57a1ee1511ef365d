#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Animation/ArmatureDataManager.h"

namespace engine {

class Armature;
namespace armature {
struct MovementT;
}

enum class MovementEvent : int32_t { Start = 0, Complete = 1, LoopComplete = 2 };

/// Plays an armature's movements. Events come from the frame's update, never from inside play(); a callback may play
/// something else, replace itself or remove any node.
class ArmatureAnimation {
public:
    static constexpr int32_t kFramesPerSecond = 60;
    /// For `blendFrames` and `loop`.
    static constexpr int32_t kAsInData = -1;

    using MovementCallback = std::function<void(Armature*, MovementEvent, const std::string& movement)>;
    using FrameCallback = std::function<void(Armature*, const std::string& event, int32_t frame)>;

    explicit ArmatureAnimation(Armature& armature) : armature_(armature) {}

    /// Starts a movement, easing out of the present pose during its first `blendFrames`. `loop` is 0 for once and above
    /// 0 for ever. An unknown movement is a fault and changes nothing.
    void play(const std::string& movement, int32_t blendFrames = kAsInData, int32_t loop = kAsInData);
    /// Plays each movement once, in turn; with `loop`, over and over.
    void playWithNames(std::vector<std::string> movements, int32_t blendFrames = kAsInData, bool loop = true);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    /// Ends the movement where it is, without an event.
    void stop();
    /// These jump within the current movement; the events of skipped frames are not sent.
    void gotoAndPlay(int32_t frame);
    void gotoAndPause(int32_t frame);

    /// Stays in force for later movements.
    void setSpeedScale(float scale) { speedScale_ = scale; }
    float getSpeedScale() const { return speedScale_; }

    bool hasMovement(const std::string& movement) const { return findMovement(movement); }
    /// 0 for an unknown movement.
    int32_t getFrameCount(const std::string& movement) const;
    /// Empty before the first play and once the movement has ended.
    std::string getCurrentMovementName() const;
    int32_t getCurrentFrameIndex() const;
    bool isPlaying() const { return !ended_ && !paused_; }

    void setMovementEventCallFunc(MovementCallback callback) { onMovement_ = std::move(callback); }
    void setFrameEventCallFunc(FrameCallback callback) { onFrame_ = std::move(callback); }

private:
    friend class Armature;
    /// A bone's value in each channel of the file format.
    using Pose = std::array<float, 7>;

    const armature::MovementT* findMovement(const std::string& name) const;
    void begin(const std::string& movement, int32_t blendFrames, int32_t loop);
    void update(float seconds);
    void complete();
    /// These return false if a callback has taken the animation elsewhere.
    bool send(MovementEvent event);
    bool advanceTo(double frame);
    /// Every bone's pose at the current frame.
    void computePoses(std::vector<Pose>& poses) const;

    Armature& armature_;
    const armature::MovementT* movement_ = nullptr;
    double frame_ = 0;
    float speedScale_ = 1;
    bool loop_ = false;
    bool paused_ = false;
    bool ended_ = true;
    bool startPending_ = false;
    uint32_t interruptions_ = 0;

    std::vector<Pose> blendFrom_;
    int32_t blendFrames_ = 0;

    std::vector<std::string> playlist_;
    size_t playlistNext_ = 0;
    int32_t playlistBlendFrames_ = 0;
    bool playlistLoops_ = false;

    MovementCallback onMovement_;
    FrameCallback onFrame_;
};

}  // namespace engine
