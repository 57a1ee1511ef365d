#pragma once

#include <string>

#include "Sandbox/Json.h"

// The documents to which a player consents (Documents.cpp), which the support desk's pages show as well, and the texts
// of the server's own pages in the player's language.

namespace sandbox {

class Context;

/// The texts of the server's pages ("web_texts") in the language given, else in the one that the page's address asks
/// for ("lang"), else in the player's, else in English.
Json pageTexts(const Context& c, const std::string& language = {});
/// The page's address with the language of the player's game, which the game's login told, so that it opens in it.
std::string inPlayersLanguage(const Context& c, const std::string& address);

std::string termsOfUsePage(const Context& c);
std::string privacyPolicyPage(const Context& c);
/// Both on one page, as the desk's section on them shows them.
std::string termsAndPrivacyPage(const Context& c);

}  // namespace sandbox
