#pragma once

#include <new>
#include <utility>

/// Makes a screen that the main scene hosts, or a part of one: constructed from the arguments, with every other member
/// at its initialiser, then init(). A screen whose init() fails is freed at once; one that succeeds is left to the
/// reference counting of its parent-to-be. Constructors load, observe and schedule nothing; that is init()'s job.
template <class T, class... Args>
T* createScreen(Args&&... args) {
    T* screen = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!screen) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}
