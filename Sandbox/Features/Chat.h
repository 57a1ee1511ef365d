#pragma once

#include "Sandbox/Context.h"

// What the other features need of chat (Chat.cpp): posting into a channel, and the system's lines.

namespace sandbox::chat {

/// Posts a message of the player into the channel that the request names ("chat_channel", with "chat_room_id" or
/// "private_chat_uid"), as a typed message does: kept with the channel and told to the others who read it. `fields`
/// gives "message", "type" and "chat_params". Returns the reply of a sent message.
Json post(Context& c, Json fields);
/// A line of the system in the kingdom's channel, told to every lord who plays: the text of `localId` filled with
/// `localParams`, as a title's grant ("203601", the holder's name and the title) is told to the kingdom.
void announce(Context& c, const std::string& localId, const Json& localParams);

}  // namespace sandbox::chat
