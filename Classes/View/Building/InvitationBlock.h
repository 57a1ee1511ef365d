#pragma once

#include "Classes/Config/InviteConfig.h"
#include "Classes/Config/RewardContent.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

/// The gold mine's invitation levels, as both its detail popup and its build information show them.
namespace invitation_block {

/// One reward row: the icon, or the equipment frame with its quality, the name and the count.
void fillRewardRow(engine::Widget* row, const RewardContent::RewardInfo& info);

/// A level's block in `container`, at the origin: the level's texts, a header over its rewards and their rows, and a
/// header over the extra rewards and theirs. The extra header stands without extra rewards only with
/// `alwaysExtraHeader`. The block is grown by its rows; the caller places it. Null when the layout is missing.
engine::Widget* add(engine::Node* container, const InviteConfig& invitation, bool alwaysExtraHeader);

}  // namespace invitation_block
