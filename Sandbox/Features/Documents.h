#pragma once

#include <string>

// The documents to which a player consents (Documents.cpp), which the support desk's pages show as well.

namespace sandbox {

std::string termsOfUsePage();
std::string privacyPolicyPage();
/// Both on one page, as the desk's section on them shows them.
std::string termsAndPrivacyPage();

}  // namespace sandbox
