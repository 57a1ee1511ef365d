#pragma once

// The notifications of the showroom's screens.
namespace note {

/// The wait of an upgrade ended on its reply: the upgrade button lights as the new step allows.
inline constexpr char kShowroomUpgradeAnswered[] = "showroom_upgrade_answered";

}  // namespace note
