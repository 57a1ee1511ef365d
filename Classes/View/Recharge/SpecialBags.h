#pragma once

#include <memory>
#include <optional>
#include <string>

class GiftBagData;
namespace engine {
class CallAction;
}  // namespace engine

/// The store's special gift bags, which windows outside the store sell by name ("unlock_pound2", "buy_hemlock"): the
/// server names them in its answer to `UserManager::doGetSpecialGiftbag`.
namespace game::store {

/// The named bag, put among the gift bags that the purchase window reads; null while the server hasn't named it.
std::shared_ptr<GiftBagData> specialBag(const std::string& name);

/// The purchase window of the named bag, or the store itself while the bag is unknown.
void offerSpecialBag(const std::string& name);
/// The same; `afterClose` runs when the purchase window or the store closes.
void offerSpecialBag(const std::string& name, engine::CallAction* afterClose);

/// The named bag's price in the player's currency; nothing while the bag is unknown, so that no window shows "$0".
std::optional<std::string> specialBagPrice(const std::string& name);

}  // namespace game::store
