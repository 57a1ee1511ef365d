/*
 * Refuses empty chat texts and those of spaces and tabs only; a line break passes.
 */
#include "Classes/Logic/Chat/ChatValidators.h"

bool MessageValidator::validate() {
    if (Message_.empty()) return fail("can't be empty");
    if (Message_.find_first_not_of(" \t") == std::string::npos) return fail("can't all be blank characters");
    return true;
}
