#pragma once

#include <string>
#include <vector>

#include "Sandbox/Json.h"

// The documents to which a player consents (Documents.cpp), which the support desk's pages show as well, and the texts
// of the server's own pages in the player's language.

namespace sandbox {

class Context;

/// The support desk's pages (Support.cpp), and the one of the questions that players ask most.
inline constexpr char kSupportDeskPath[] = "/support/";
inline constexpr char kSupportQuestionsPage[] = "faqs";

/// The texts of the server's pages ("web_texts") in the language given, else in the one that the page's address asks
/// for ("lang"), else in the player's, else in English.
Json pageTexts(const Context& c, const std::string& language = {});
/// The language of the pages that `pageTexts` reads for the same arguments.
std::string pageLanguage(const Context& c, const std::string& language = {});
/// The languages that the server's pages are written in, the one that stands in for any other first.
std::vector<std::string> pageLanguages(const Context& c);
/// The page's address with the language of the player's game, which the game's login told, so that it opens in it.
std::string inPlayersLanguage(const Context& c, const std::string& address);

/// Where the privacy policy and the support desk's questions are, in a language of the pages.
std::string privacyPolicyUrl(const Context& c, const std::string& language);
std::string supportDeskUrl(const Context& c, const std::string& language);

std::string termsOfUsePage(const Context& c);
std::string privacyPolicyPage(const Context& c);
/// Both on one page, as the desk's section on them shows them.
std::string termsAndPrivacyPage(const Context& c);

}  // namespace sandbox
