#include "Engine/Widgets/TextField.h"

#include "Engine/Scene/EventDispatcher.h"

namespace engine {
namespace {

/// Ahead of every node, so that the owner has the text by the time a button acts on it.
constexpr int32_t kOutsideTouchPriority = -100;

}  // namespace

void TextField::copyTiesFrom(const Widget& source) {
    TextInput::copyTiesFrom(source);
    callback_ = static_cast<const TextField&>(source).callback_;
}

void TextField::onEditingBegan() {
    outsideTouches_ = makeRef<TouchListener>();
    outsideTouches_->onBegan = [this](Touch* touch, Event*) {
        const Vec2 point = touch->getLocation();
        if (!hitTest(point) && !(container_ && container_->hitTest(point))) closeKeyboard();
        return false;
    };
    EventDispatcher::getInstance()->addListenerWithPriority(outsideTouches_, kOutsideTouchPriority, this);
    report(EventType::Attached);
}

void TextField::onEditingEnded(Ending ending) {
    EventDispatcher::getInstance()->removeListener(std::exchange(outsideTouches_, nullptr));
    if (ending != Ending::Silent) report(EventType::Detached);
}

void TextField::report(EventType type) {
    // A copy, because the callback may replace itself.
    if (EventCallback callback = callback_) callback(this, type);
}

}  // namespace engine
