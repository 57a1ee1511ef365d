#pragma once

#include <cstdint>
#include <functional>

class LocalDataManager;

namespace game::account {

/// Leaves the running game for another account: the player's data and the stored bindings are dropped, `account`
/// stores the new one, the session ends, and a new loading scene logs in with the login type `type`.
void restartWithAccount(int32_t type, const std::function<void(LocalDataManager&)>& account);

}  // namespace game::account
