package com.morvek.common.sdk;

import com.morvek.common.Recorder;

public class PaySDK {
    public static void finishPayment(String order, String flag) { Recorder.call("finishPayment", order, flag); }
    public static void startPayment(String id, String product, String push, String device, String user, String price, String subscription) { Recorder.call("startPayment", id, product, push, device, user, price, subscription); }
    public static boolean isDeviceSupports() { return Boolean.parseBoolean(Recorder.call("isDeviceSupports")); }
    public static boolean isServiceAvailable() { return Boolean.parseBoolean(Recorder.call("isServiceAvailable")); }
    public static boolean isConnected() { return Boolean.parseBoolean(Recorder.call("isConnected")); }
    public static native void nativeOnPaymentInitSuccess();
    public static native void nativeOnPaymentSuccess(String order, String data, String sign, String type, String token);
    public static native void nativeOnPaymentError(String message, String code);
}
