#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}  // namespace engine

/// The buttons that buy a product for money. A purchase is one purchase: while the store's order of the product is
/// unfinished, however long the server takes to credit it, its buttons wear the busy mark and take no tap.
namespace game::store {

/// Runs `buy` from the button unless a purchase of the product is under way, and marks the button if `buy` started
/// one.
void buyFrom(engine::Node* button, const std::string& productId, const std::function<void()>& buy);

/// Gives the button the mark while a purchase of its product is under way, and takes a mark of another product's
/// off: for a row that is filled again, or reused for another offer.
void showPurchase(engine::Node* button, const std::string& productId);

}  // namespace game::store
