#pragma once

#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"

/// Posts to the main thread's observers at once. They may read `params` only while they are being called.
void notify(std::string_view name);
void notify(std::string_view name, const ValueMap& params);

/// Posts at the next drain of the UI queue, from any thread.
void notifyLater(std::string_view name, const ValueMap& params = {});

/// Queues "ui_info_event", which shows the toast that belongs to `name`.
void postInfoEvent(std::string_view name, Value data = {});
/// Queues "ui_sound_event", which plays the sound that belongs to `name`.
void postSoundEvent(std::string_view name, Value data = {});
/// Both, in that order.
void postInfoAndSoundEvents(std::string_view name, const Value& data);

/// Calls a member function or lambda for every post of `name`, as long as `observer` lives.
template <class Observer, class Callback>
void observe(Observer* observer, std::string_view name, Callback callback) {
    engine::NotificationCenter::getInstance()->addObserver(observer, name, std::move(callback));
}
void stopObserving(const engine::Tracked* observer, std::string_view name);

/// The map that a notification carries; an empty one if it carries none.
const ValueMap& paramsOf(engine::Payload payload);
