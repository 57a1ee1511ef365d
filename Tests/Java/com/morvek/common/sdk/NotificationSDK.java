package com.morvek.common.sdk;

import com.morvek.common.Recorder;

public class NotificationSDK {
    public static String getAndResetDeepLink() { return Recorder.call("getAndResetDeepLink"); }
    public static String getToken() { return Recorder.call("getToken"); }
    public static String getFirebaseRewardId() { return Recorder.call("getFirebaseRewardId"); }
}
