#pragma once

class ReplyTable;

/// The replies of the activities that UserManager registers: check-in calendars, the prize wheel, treasure rolls, the
/// puzzle game, the seasonal tree, free energy and the ad reward.
void addActivityUserReplies(ReplyTable& replies);
