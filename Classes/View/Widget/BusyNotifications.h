#pragma once

#include <string>
#include <utility>
#include <vector>

/// The names that end a wait of the busy mark and those that its ends announce; an empty name is none.
///
///     showBusy(button, {.reply = "ui_backlist_updated", .okRelay = "ui_chat_blacklist_updated"});
struct BusyNotifications {
    /// The reply that ends the wait; without it there is no wait.
    std::string reply;
    /// Posted, with the reply's payload, when the reply comes while the node is in the scene: as the end of the wait,
    /// or later, once, if the wait has already ended otherwise. So a screen that fills from it is filled whenever its
    /// reply comes; one that names it for a step that must only follow the wait (closing a window, say) checks that
    /// the step still applies.
    std::string okRelay;
    /// The error reply of the request. The refusal of the request itself (`note::kLogicErrorMessage`,
    /// `note::kUserDataError` naming its command) ends the wait as this one would.
    std::string error;
    /// Posted, with the error's payload, once the wait has ended on an error.
    std::string errorRelay;
    /// Posted when the wait ends after 30 seconds without either.
    std::string timeoutRelay;
    /// Where one reply serves the waits of several targets, as the end of a purchase names its product: the member of
    /// its payload that names the target (or, as a list, holds it), and this wait's target. Another target's reply
    /// leaves the wait alone.
    std::string targetKey;
    std::string target;
    /// Where the payload names the target with several members, as a tile's answer does with its x and y: the further
    /// members with this wait's values, each of which must match as well.
    std::vector<std::pair<std::string, std::string>> moreTargets;
    /// Where a reply cannot always name its target (an empty list of a tab tells no tab): a reply whose
    /// payload lacks `targetKey` may be this wait's, and ends it.
    bool untargetedMayBeOwn = false;
    /// Where the reply hands over what was waited for in its payload: a post of it without one leaves the wait alone.
    bool answeredWithPayload = false;
    /// A wait that has no 30 seconds, for what outlasts a request: a purchase, which the store keeps and hands back
    /// until the server has credited it, waits until its end is posted, however long the server takes.
    bool lasting = false;
};
