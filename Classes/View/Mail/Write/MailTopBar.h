#pragma once

#include <string>

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace game::mail {

/// Loads the mail screens' top bar into an empty slot, at the top of the screen over everything: its title, close on
/// the left, and of the buttons on the right only the one named.
void addTopBar(engine::Node* parent, engine::Widget*& slot, const std::string& title, const char* shownButton);

}  // namespace game::mail
