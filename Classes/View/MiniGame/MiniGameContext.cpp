/*
 * Keeps the one context in a function-local static, alive until exit.
 */
#include "Classes/View/MiniGame/MiniGameContext.h"

MiniGameContext* MiniGameContext::getCurrentContext() {
    static MiniGameContext context;
    return &context;
}
