#pragma once

#include "Engine/Render/PictureFormat.h"

namespace packer {

/// An opaque picture in Etc1 blocks, which the card reads at a quarter of the memory of 16-bit pixels. Each block
/// takes, of both ways of halving it and both ways of giving its halves their colours, the one that strays least
/// from the pixels; alpha is left out.
engine::CardPicture encodeEtc1(const engine::Pixels& pixels);

}  // namespace packer
