package com.morvek.common.sdk;

import com.morvek.common.Recorder;

public class FacebookSDK {
    public static void logAchievedLevel(int level) { Recorder.call("logAchievedLevel", level); }
    public static void logCompletedTutorial(String device) { Recorder.call("logCompletedTutorial", device); }
    public static void openURL(String page, String url) { Recorder.call("openURL", page, url); }
}
