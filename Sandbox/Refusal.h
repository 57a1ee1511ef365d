#pragma once

#include <cstdint>
#include <utility>

#include "Sandbox/Json.h"

namespace sandbox {

/// The values of a reply's "response_status".
namespace status {
constexpr int32_t kOk = 200;
/// The client's idea of the player is wrong: it reloads.
constexpr int32_t kUserDataError = 300;
/// The request breaks a rule: the client shows the text of the code.
constexpr int32_t kLogicError = 400;
constexpr int32_t kNotLoggedIn = 401;
constexpr int32_t kUnknownCommand = 404;
constexpr int32_t kServerError = 500;
}  // namespace status

/// The code of a refusal that has none of its own: the client shows the text "ERROR00001".
constexpr int32_t kGeneralError = 1;
/// The code of a request for an offer or an item that is not, or no longer, on sale: "That is no longer on sale."
constexpr int32_t kNotOnSale = 4;
/// The code of a request that the server could not store, as on its full disk: nothing of it was kept.
constexpr int32_t kCannotStore = 22;

/// Thrown to end a command: all that it changed or pushed is undone, and `reply` is sent.
struct Refusal {
    Json reply;
};

/// Ends the command with an error status. `arguments` fill the placeholders of the code's text; a refusal without
/// any carries an empty list, as the game reads the list of every refusal.
[[noreturn]] inline void refuse(int32_t status = status::kLogicError, int32_t code = kGeneralError,
                                const Json& arguments = {}) {
    throw Refusal{{{"response_status", status},
                   {"response_c", code},
                   {"error_data_array", arguments.isNull() ? Json::array() : arguments}}};
}

/// The same for commands that report failure inside a successful reply, such as {"status": 5}.
[[noreturn]] inline void refuseWith(Json reply) { throw Refusal{std::move(reply)}; }

inline void require(bool condition, int32_t code = kGeneralError) {
    if (!condition) refuse(status::kLogicError, code);
}

}  // namespace sandbox
