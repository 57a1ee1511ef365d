/*
 * Adds the comment board and the comment thread to the screen registry, through a constant whose
 * initialisation hands over the registering function.
 */
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerCommentScreens(ScreenRegistry& screens) {
    screens.add<UserCommentLayer>(ScreenId::UserCommentLayer);
    screens.add<WriteUserCommentLayer>(ScreenId::WriteUserCommentLayer);
}
[[maybe_unused]] const bool kCommentScreensRegistered = ScreenRegistry::family(&registerCommentScreens);

}  // namespace
