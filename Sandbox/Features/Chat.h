#pragma once

#include "Sandbox/Context.h"

// What the other features need of chat (Chat.cpp): posting into a channel.

namespace sandbox::chat {

/// Posts a message of the player into the channel that the request names ("chat_channel", with "chat_room_id" or
/// "private_chat_uid"), as a typed message does: kept with the channel and told to the others who read it. `fields`
/// gives "message", "type" and "chat_params". Returns the reply of a sent message.
Json post(Context& c, Json fields);

}  // namespace sandbox::chat
