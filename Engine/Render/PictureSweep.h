#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Singleton.h"

namespace engine {

class Texture;

/// Lets go of the pictures that nothing shows any more, such as those of a screen that has closed: the sheets of the
/// index none of whose frames is in use, and then the textures that only the cache holds. The memory that they took
/// goes back to the system.
///
/// A sweep is asked for where something closes and runs at the end of that frame, once the nodes that went have let go
/// of their pictures. What was in use when it was asked for stays for `kFramesKept` frames more, so that a screen that
/// opens again at once finds its pictures, and then goes too unless something shows it again; a frame or file asked for
/// later is read again as it was. Once those frames have passed and were drawn, a picture that something holds but that
/// none of them drew, such as a sheet of the city's that only a closed screen showed, lets its copy on the card go and
/// reads its file again when it is next drawn, and so does each band of a picture kept in bands that none drew; a page
/// of glyphs that none of them drew goes with its glyphs, which are drawn anew where text shows them again; the
/// renderer's buffers keep only the room that those frames needed. Each sweep also hands back what the fonts' files
/// took and the layouts' files read so far. Sweeps follow only what the game does and its frames, never the clock, so a
/// game that is played again lets go of the same pictures at the same moments.
class PictureSweep : public Singleton<PictureSweep> {
public:
    /// About two seconds at the game's pace.
    static constexpr int32_t kFramesKept = 80;

    /// Asks for a sweep at the end of the frame, keeping what is in use now.
    void sweepAfterFrame();
    /// The director's, at the end of each frame: the sweep if one was asked for, or else the one that lets go of what
    /// the last sweep kept, once its frames have passed.
    void runIfAsked();
    bool isAsked() const { return asked_; }
    /// The director's, for each frame that it draws.
    void noteFrameDrawn() { ++framesDrawn_; }

private:
    void letGoOfUnused();
    /// The textures of the files that something besides the cache holds.
    static std::vector<Texture*> findHeldTextures();

    bool asked_ = false;
    /// The frames until what the last sweep kept may go, and the pictures that none of them drew; 0 after that.
    int32_t framesUntilKeptGo_ = 0;
    /// Since the last sweep that was asked for. Pictures leave the card only if every one of those frames was drawn,
    /// so that each had its chance: not while the game is in the background, nor where frames pass unseen.
    int32_t framesDrawn_ = 0;
    /// What was in use when the coming sweep was asked for: sheets by the list's full path, and texture files.
    std::unordered_set<std::string> keptSheets_;
    std::unordered_set<std::string> keptTextures_;
};

}  // namespace engine
