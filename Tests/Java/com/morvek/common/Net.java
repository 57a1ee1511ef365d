package com.morvek.common;

public class Net {
    public static void connect(String host, int port) { Recorder.call("connect", host, port); }
    public static void disconnect() { Recorder.call("disconnect"); }
    public static boolean isConnected() { return Boolean.parseBoolean(Recorder.call("isConnected")); }
    public static void login(String user, String password, String zone, String params) { Recorder.call("login", user, password, zone, params); }
    public static void logout() { Recorder.call("logout"); }
    public static void send(String command, byte[] params) { Recorder.call("send", command, new String(params)); }
    public static String getIp() { return Recorder.call("getIp"); }
    public static int getPort() { return Integer.parseInt(Recorder.call("getPort")); }
    public static String getZone() { return Recorder.call("getZone"); }
    public static boolean isNetworkReachable() { return Boolean.parseBoolean(Recorder.call("isNetworkReachable")); }
    public static boolean isNetworkReachableViaWiFi() { return Boolean.parseBoolean(Recorder.call("isNetworkReachableViaWiFi")); }
    public static boolean isNetworkReachableViaWWAN() { return Boolean.parseBoolean(Recorder.call("isNetworkReachableViaWWAN")); }
    public static boolean hasUser() { return Boolean.parseBoolean(Recorder.call("hasUser")); }
    public static boolean hasUser(String name) { return Boolean.parseBoolean(Recorder.call("hasUser", name)); }
    public static void killConnection() { Recorder.call("killConnection"); }
    public static boolean isHostReachable(String host) { return Boolean.parseBoolean(Recorder.call("isHostReachable", host)); }
    public static boolean isSocketReachable(String host, int port) { return Boolean.parseBoolean(Recorder.call("isSocketReachable", host, port)); }
    public static void reset() { Recorder.call("reset"); }
    public static native void nativeOnResponse(String json);
}
