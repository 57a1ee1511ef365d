#pragma once

#include "Sandbox/Context.h"

// What the other features need of chat (Chat.cpp): posting into a channel, the system's lines, and the panels that
// show a lord who changes.

namespace sandbox::chat {

/// Posts a message of the player into the channel that the request names ("chat_channel", with "chat_room_id" or
/// "private_chat_uid"), as a typed message does: kept with the channel and told to the others who read it. `fields`
/// gives "message", "type" and "chat_params". Returns the reply of a sent message.
Json post(Context& c, Json fields);
/// A line of the system in the kingdom's channel, told to every lord who plays: the text of `localId` filled with
/// `localParams`, as a title's grant ("203601", the holder's name and the title) is told to the kingdom.
void announce(Context& c, const std::string& localId, const Json& localParams);
/// Every contacts panel that shows the player, his contacts' and the members' of his rooms (his own among them, whose
/// rooms' last words may be his), fills again as he now stands: for a new name or a new alliance's tag.
void tellPanelsShowing(Context& c);

}  // namespace sandbox::chat
