package com.morvek.common.sdk;

import com.morvek.common.Recorder;

public class VAZIZO {
    public static String getCountryCode() { return Recorder.call("getCountryCode"); }
    public static String getLanguageCode() { return Recorder.call("getLanguageCode"); }
    public static void openUrl(String url) { Recorder.call("openUrl", url); }
    public static void logEvent(String name) { Recorder.call("logEvent", name); }
    public static void logEvent(String name, String params) { Recorder.call("logEvent", name, params); }
    public static void logTimedEvent(String name) { Recorder.call("logTimedEvent", name); }
    public static void logTimedEvent(String name, String params) { Recorder.call("logTimedEvent", name, params); }
    public static void endTimedEvent(String name) { Recorder.call("endTimedEvent", name); }
    public static void logAppsFlyerEventWithString(String name, String value) { Recorder.call("logAppsFlyerEventWithString", name, value); }
    public static void logAppsFlyerEventWithJSON(String name, String params) { Recorder.call("logAppsFlyerEventWithJSON", name, params); }
    public static void logKochavaEventPurchase(String name, String currency, double amount) { Recorder.call("logKochavaEventPurchase", name, currency, amount); }
    public static void logKochavaEvent(String name, String value) { Recorder.call("logKochavaEvent", name, value); }
    public static void logFacebookPurchase(String amount, String currency, String params) { Recorder.call("logFacebookPurchase", amount, currency, params); }
    public static String getConversionJSON() { return Recorder.call("getConversionJSON"); }
    public static String getAppOpenJSON() { return Recorder.call("getAppOpenJSON"); }
    public static void initWhenGameStarted() { Recorder.call("initWhenGameStarted"); }
    public static void doUpdate() { Recorder.call("doUpdate"); }
    public static void openPhoto(String request) { Recorder.call("openPhoto", request); }
    public static void loginFacebook() { Recorder.call("loginFacebook"); }
    public static void logoutFacebook() { Recorder.call("logoutFacebook"); }
    public static void getMyFbProfile() { Recorder.call("getMyFbProfile"); }
    public static void getFriendList() { Recorder.call("getFriendList"); }
    public static void shareToFBWall(String first, String second, String third) { Recorder.call("shareToFBWall", first, second, third); }
    public static void inviteFacebookFriends(String first, String second) { Recorder.call("inviteFacebookFriends", first, second); }
}
