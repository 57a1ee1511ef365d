#include "Classes/Logic/User/UserHandlers.h"

#include "Classes/Logic/FeatureManager.h"

void addUserReplies(ReplyTable& /*replies*/) {}
