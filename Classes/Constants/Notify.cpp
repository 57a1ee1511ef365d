/*
 * Posts notifications in two ways: at once through NotificationCenter, or later through
 * MTNotificationQueue. The info and sound helpers take the queued way, under one fixed event each.
 * What was asked for travels in the map as "name" and "data", which an observer can read through
 * paramsOf.
 */
#include "Classes/Constants/Notify.h"

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Plugin/MTNotificationQueue.h"

using engine::NotificationCenter;

void notify(std::string_view name) { NotificationCenter::getInstance()->post(name); }

void notify(std::string_view name, const ValueMap& params) { NotificationCenter::getInstance()->post(name, &params); }

void notifyLater(std::string_view name, const ValueMap& params) {
    MTNotificationQueue::getInstance()->postUINotification(name, &params);
}

void postInfoEvent(std::string_view name, Value data) {
    notifyLater(note::kUiInfoEvent, {{"name", name}, {"data", std::move(data)}});
}

void postSoundEvent(std::string_view name, Value data) {
    notifyLater(note::kUiSoundEvent, {{"name", name}, {"data", std::move(data)}});
}

void postInfoAndSoundEvents(std::string_view name, const Value& data) {
    postInfoEvent(name, data);
    postSoundEvent(name, data);
}

void stopObserving(const engine::Tracked* observer, std::string_view name) {
    NotificationCenter::getInstance()->removeObserver(observer, name);
}

// No copy is made: the reference is to the payload's own map, or to that of Value::Null, and must
// not outlive it.
const ValueMap& paramsOf(engine::Payload payload) {
    const auto* params = payload.as<ValueMap>();
    return params ? *params : Value::Null.asValueMap();
}
