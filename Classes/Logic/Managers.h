#pragma once

/// Creates the session client and every feature manager, which registers their reply handlers. Start-up calls it before
/// logging in.
void createFeatureManagers();
