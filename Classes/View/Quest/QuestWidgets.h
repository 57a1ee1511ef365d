#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Widget;
}  // namespace engine

// What the quest screens share: the server's clock, the one request for the timed quests, and the hero experience
// with the player's bonus.
namespace game::quest {

/// The sprite sheet of the quest pictures.
inline constexpr char kTaskSheetTexture[] = "plist/task-0.pvr.ccz";
inline constexpr char kTaskSheetPlist[] = "plist/task-0.plist";
/// The full-screen background of every quest panel.
inline constexpr char kPanelBackground[] = "new/general_4_1";

/// Asks for the timed quests, unless a request went out in the last few seconds and has not been answered: the hub,
/// the timed-quest screen and its list all ask when the refresh time has passed, and a list that still carries a
/// past time is asked for again only after that pause.
void askForTimedQuests();
/// The answer has come: the next ask goes out at once.
void timedQuestsArrived();
/// Tells the server that a timed quest's time is up, unless that was told for it in the last few seconds and not yet
/// answered: the hub and the list of its kind both see the quest end.
void completeTimedQuest(int32_t questId);

/// The hero experience shown for `amount` with the player's bonus: ceil(amount x (1 + bonus / 100)).
int64_t boostedHeroXp(int64_t amount);
/// The bonus in percent, as the tip writes it ("25%").
std::string heroXpBonusText();
/// Fills the tip that breaks a hero experience amount down: base, bonus and total, in "Panel_03".
void fillHeroXpTip(engine::Widget* tip, int64_t amount);
/// Writes the boosted amount into the label, green and underlined, as a link to the tip.
void showBoostedHeroXp(engine::Widget* parent, const char* label, int64_t amount);
/// Loads the tip (the layout "new/Popup_window_new_55_1") into the slot, hidden, with its captions.
void addHeroXpTip(engine::Node* parent, engine::Widget*& slot, float y);

}  // namespace game::quest
