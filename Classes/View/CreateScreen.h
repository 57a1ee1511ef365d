#pragma once

#include <new>

/// Makes a screen that the main scene hosts: constructed, with every member at its initialiser, then init(). A screen
/// whose init() fails is freed at once; one that succeeds is left to the reference counting of its parent-to-be.
/// Constructors load, observe and schedule nothing; that is init()'s job.
template <class T>
T* createScreen() {
    T* screen = new (std::nothrow) T();
    if (!screen) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}
