#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Render/Image.h"

namespace engine {

/// Reads an MP4 film held in memory. The container is read where it is opened; the pictures and the sound are decoded
/// on a thread of its own, the pictures into a short queue that the player empties as its clock reaches them.
class FilmDecoder {
public:
    struct Frame {
        double time = 0;  ///< Seconds from the start of the film.
        Image picture;
    };

    /// What the container says, or why it cannot be read.
    static std::unique_ptr<FilmDecoder> open(std::shared_ptr<const std::string> bytes, std::string& error);
    ~FilmDecoder();
    FilmDecoder(const FilmDecoder&) = delete;
    FilmDecoder& operator=(const FilmDecoder&) = delete;

    double getDuration() const;

    /// Starts decoding; once only.
    void start();
    /// The latest of the decoded frames that are due at `time`, or none if none is; those that it passes over are
    /// counted as dropped. `waiting`, it first waits until every frame due by then is decoded, as a clock that is
    /// moved by hand requires; a decoder that keeps it waiting too long has failed.
    std::optional<Frame> take(double time, bool waiting);
    /// Takes back a picture that its taker has done with: the next picture is decoded into its buffer.
    void giveBack(Image picture);
    /// The sound, 16-bit stereo at 44100 frames a second, once it is decoded: empty before, and for a film without.
    std::shared_ptr<const std::vector<int16_t>> takeSound();
    /// Whether a frame waits to be taken, or decoding has stopped.
    bool isReady() const;
    /// Whether every frame has been decoded and taken.
    bool hasEnded() const;
    /// Why decoding stopped short, once it has; the film is damaged.
    std::optional<std::string> getFailure() const;
    int32_t getDroppedFrames() const;

private:
    struct State;
    explicit FilmDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
