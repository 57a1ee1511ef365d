/*
 * Fills every slot with Android's implementation; facades that copy their pointer in their own
 * init must be initialised after this.
 */
#include "Classes/Plugin/Platform.h"

#include "Classes/Plugin/Android/AndroidPlatform.h"

void Platform::init() {
    socket = android::makeSocket();
    device = android::makeDevice();
    input = android::makeInput();
    secretCipher = android::makeSecretCipher();
    sdk = android::makeSdk();
    facebook = android::makeFacebook();
    helpshift = android::makeHelpshift();
    notifications = android::makeNotifications();
}
