#pragma once

#include "Tools/Packer/Pack.h"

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
};

}  // namespace packer
