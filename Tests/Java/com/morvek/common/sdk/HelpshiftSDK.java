package com.morvek.common.sdk;

import com.morvek.common.Recorder;

public class HelpshiftSDK {
    public static void showConversation(String player, String device, String tags) { Recorder.call("showConversation", player, device, tags); }
    public static void showFAQs(String player, String device, String tags) { Recorder.call("showFAQs", player, device, tags); }
    public static void showFAQSection(String player, String device, String section) { Recorder.call("showFAQSection", player, device, section); }
    public static void showSingleFAQ(String player, String device, String faq) { Recorder.call("showSingleFAQ", player, device, faq); }
}
