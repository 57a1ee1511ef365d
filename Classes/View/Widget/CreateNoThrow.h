#pragma once

#include <new>
#include <utility>

/// Makes a node the way the widgets' create() do: allocated without throwing, autoreleased, and given up (null) when
/// the allocation or `init` fails.
template <class Node, class... Arguments>
Node* createNoThrow(Arguments&&... arguments) {
    Node* node = new (std::nothrow) Node();
    if (!node) return nullptr;
    node->autorelease();
    return node->init(std::forward<Arguments>(arguments)...) ? node : nullptr;
}
