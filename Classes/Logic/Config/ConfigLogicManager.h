#pragma once

#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

/// Applies the part of the configuration that differs from server to server. A table that the push does not name stays
/// as it is.
class PushConfigHandler : public ResponseHandler {
public:
    void onSuccess(const ValueMap& push) override;
    /// Nothing is applied; the start-up, which cannot go on without it, is told.
    void onError(int32_t status, const ValueMap& push) override;
};

/// Listens for the configuration push.
class ConfigLogicManager : public FeatureManager<ConfigLogicManager> {
public:
    void init() { replies_.add<PushConfigHandler>("pc"); }
};
