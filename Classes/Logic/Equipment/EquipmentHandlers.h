#pragma once

class ReplyTable;

/// The replies that EquipmentManager registers.
void addEquipmentReplies(ReplyTable& replies);
