// What the Java part calls, on any of its threads. No exception may leave these functions.

#include "Classes/Plugin/Android/JavaMethod.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"

using engine::java::toString;

extern "C" {

// The virtual machine calls this while it loads the library, and the engine receives the machine
// here for its later Java calls. The returned number is the JNI version this library needs;
// loading fails if the machine does not support it.
JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
    engine::java::onLoad(machine, android::kNet);
    return JNI_VERSION_1_6;
}

// The exported name spells out the Java package, class and method, so renaming either side alone
// breaks the link. The string is converted inside the lambda, which puts a failure there under
// catchAndLog too.
JNIEXPORT void JNICALL Java_com_morvek_common_Net_nativeOnResponse(JNIEnv* env, jclass, jstring json) {
    if (json) catchAndLog("jni", [&] { SFSClient::getInstance()->onExtensionResponse(toString(env, json)); });
}

JNIEXPORT void JNICALL Java_com_morvek_common_Native_nativePostNotification(JNIEnv* env, jclass, jstring name) {
    if (name) catchAndLog("jni", [&] { MTNotificationQueue::getInstance()->postNotification(toString(env, name)); });
}

JNIEXPORT void JNICALL Java_com_morvek_common_Native_nativePostNotificationArgs(JNIEnv* env, jclass, jstring name,
                                                                                jstring json) {
    if (!name || !json) return;
    catchAndLog("jni", [&] {
        // Only a JSON object can serve as arguments. Other JSON, such as the array [1,2], is
        // dropped and no notification is posted, not even one without arguments.
        const Value data = RapidJSONUtil::getValueFromJsonString(toString(env, json));
        if (data.isMap()) MTNotificationQueue::getInstance()->postNotification(toString(env, name), data.asValueMap());
    });
}

JNIEXPORT void JNICALL Java_com_morvek_common_sdk_PaySDK_nativeOnPaymentInitSuccess(JNIEnv*, jclass) {
    catchAndLog("jni", [] { VAZIZO::getInstance()->onGooglePlayInitSuccess(); });
}

JNIEXPORT void JNICALL Java_com_morvek_common_sdk_PaySDK_nativeOnPaymentSuccess(JNIEnv* env, jclass, jstring orderId,
                                                                                jstring msg, jstring sign, jstring type,
                                                                                jstring token) {
    // The Java references are valid only during this call, so they become C++ strings before
    // anything is passed on. All five have the same type, and a swapped pair would still compile.
    catchAndLog("jni", [&] {
        VAZIZO::getInstance()->onGooglePlayPaymentSuccess(
            toString(env, orderId), toString(env, msg), toString(env, sign), toString(env, type), toString(env, token));
    });
}

JNIEXPORT void JNICALL Java_com_morvek_common_sdk_PaySDK_nativeOnPaymentError(JNIEnv* env, jclass, jstring msg,
                                                                              jstring code) {
    catchAndLog("jni",
                [&] { VAZIZO::getInstance()->onGooglePlayPaymentError(toString(env, msg), toString(env, code)); });
}

}  // extern "C"
