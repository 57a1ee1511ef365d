package com.morvek.common;

public class DeviceUtil {
    public static String getDeviceUUID() { return Recorder.call("getDeviceUUID"); }
    public static void setDeviceUUID(String id) { Recorder.call("setDeviceUUID", id); }
    public static String getDeviceModel() { return Recorder.call("getDeviceModel"); }
    public static String getDeviceInfo() { return Recorder.call("getDeviceInfo"); }
    public static void exitGame() { Recorder.call("exitGame"); }
    public static int getLocalHour() { return Integer.parseInt(Recorder.call("getLocalHour")); }
}
