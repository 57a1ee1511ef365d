package com.morvek.common.input;

import com.morvek.common.Recorder;

public class InputHelper {
    public static void showEditText() { Recorder.call("showEditText"); }
    public static void hideEditText() { Recorder.call("hideEditText"); }
    public static void openEditText() { Recorder.call("openEditText"); }
    public static void openEditText(String text, int option) { Recorder.call("openEditText", text, option); }
    public static void closeEditText() { Recorder.call("closeEditText"); }
    public static void openKeyboard() { Recorder.call("openKeyboard"); }
    public static void closeKeyboard() { Recorder.call("closeKeyboard"); }
    public static void copyToClipboard(String text) { Recorder.call("copyToClipboard", text); }
    public static void setMaxLength(int length) { Recorder.call("setMaxLength", length); }
}
