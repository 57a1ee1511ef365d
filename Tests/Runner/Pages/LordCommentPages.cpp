#include <string>

#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The lord's comment board and the thread on it, on the player's own board, which a greeting opens.
namespace test::pages {
namespace {

constexpr char kCommentPagesGreeting[] = "Welcome to my city! Leave a word when you pass by.";

/// Writes the greeting on the player's board, as the thread's send button does; the board asks for its comments
/// after the server has stored it.
void greetOwnBoard() {
    GameUser* user = GameUser::getInstance();
    UserManager::getInstance()->doWriteUserComment(user->getId(), user->getServerId(), kCommentPagesGreeting);
}

[[maybe_unused]] const bool kLordCommentPages = addPages({
    {"UserCommentLayer", Game, inCity([](MainScene&) {
         greetOwnBoard();
         showUserCommentBoard(GameUser::getInstance()->getId());
     })},
    {"WriteUserCommentLayer", Game, inCity([](MainScene& scene) {
         greetOwnBoard();
         GameUser* user = GameUser::getInstance();
         if (WriteUserCommentLayer* thread = scene.getWriteUserCommentLayer())
             thread->updateComments(user->getId(), user->getServerId());
         scene.showWriteUserCommentLayer();
     })},
});

}  // namespace
}  // namespace test::pages
