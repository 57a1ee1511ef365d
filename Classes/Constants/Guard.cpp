/*
 * Reports go to engine::fault and control returns: false gives VERIFY its value, and the
 * exception's dynamic type picks the log's wording.
 */
#include "Classes/Constants/Guard.h"

#include <stdexcept>

bool logFailedCheck(const char* file, const char* function, int line) {
    engine::fault("%s function:%s line:%d", file, function, line);
    return false;
}

void logException(const char* owner, const std::exception& error) {
    const bool isLogicError = dynamic_cast<const std::logic_error*>(&error) != nullptr;
    engine::fault(isLogicError ? "%s logic error %s" : "%s error %s", owner, error.what());
}
