#pragma once

#include "Tools/Packer/Pack.h"
#include "Tools/Packer/Sound/Encoders.h"

namespace packer {

// Each step is one file under Steps/.
void packTables(Pack& pack);
void packPictures(Pack& pack);
void packFonts(Pack& pack);
void packAnimations(Pack& pack);
void packSounds(Pack& pack);
void packMaps(Pack& pack);
void packFiles(Pack& pack);
void packTexts(Pack& pack);
void packLayouts(Pack& pack);
void packFilms(Pack& pack);

/// The samples of a tune whose voices, written as those of the music, are the children of `line`; it does not loop.
Samples synthesiseTune(const Line& line);

/// The steps in the order in which they run. One that looks pictures up comes after the pictures; one that defines
/// texts comes before the texts. Layouts look both up.
inline constexpr void (*kSteps[])(Pack&) = {
    packTables,      //
    packPictures,    //
    packFonts,       //
    packAnimations,  //
    packSounds,      //
    packMaps,        //
    packFiles,       //
    packTexts,       //
    packLayouts,     //
    packFilms,       //
};

}  // namespace packer
