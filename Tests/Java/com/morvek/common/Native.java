package com.morvek.common;

public class Native {
    public static native void nativePostNotification(String name);
    public static native void nativePostNotificationArgs(String name, String json);
}
