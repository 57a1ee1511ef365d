#pragma once

#include <cstdint>

// What screens ask before they show a feature or open a panel.

bool isHoliday();
bool isHalloween();

// The newer versions of alliance features: the server's global setting, and for some the feature switch as well.
bool isNewJoinAlliance();
bool isNewAllianceList();
bool isNewAllianceNews();
bool isNewAllianceCard();
bool isNewAllianceNewsAnnouncement();
bool isNewJoinAllianceProcess();

// Whether the player may use an alliance function now; with `warn`, the standard alert says why not.
bool ui_can_use_alliance_function(bool warn);
bool ui_can_use_alliance_war(bool warn);
bool ui_can_use_resource_help(bool warn);

// The player's purchase score, all time or of the week; 0 without a record.
int32_t getPurchaseScore(bool weekly);
int32_t getPurchaseScoreMax(bool weekly);
int32_t getPurchaseScoreLevel(bool weekly);
int32_t getPurchaseScoreLevelMax(bool weekly);
int32_t getPurchaseScoreDiffGold(bool weekly);

// The on-screen keyboard of a text input, which keeps its own flag and the time of its last change in milliseconds.
void ui_open_ime(bool& open, int64_t& changedAt);
void ui_close_ime(bool& open, int64_t& changedAt);
