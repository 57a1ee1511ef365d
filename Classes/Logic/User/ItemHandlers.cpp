#include "Classes/Logic/User/UserHandlers.h"

#include "Classes/Logic/FeatureManager.h"

void addItemReplies(ReplyTable& /*replies*/) {}
