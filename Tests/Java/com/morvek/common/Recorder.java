package com.morvek.common;

import com.morvek.common.sdk.PaySDK;
import java.util.Arrays;
import java.util.stream.Collectors;

/** The test's hand inside the machine: records what the stand-in classes beside it are asked, and answers for them. */
public class Recorder {
    private static final StringBuilder calls = new StringBuilder();
    private static String answer;

    public static synchronized String call(String method, Object... arguments) {
        calls.append(Arrays.stream(arguments).map(String::valueOf).collect(Collectors.joining("|", method + "(", ")")));
        return answer;
    }

    public static synchronized void setAnswer(String text) { answer = text; }

    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void load(String library) { System.load(library); }

    /** Uses all six entry points, on this thread and then on several new ones at once. */
    public static void enter(int threadCount) throws InterruptedException {
        enterAll();
        Thread[] threads = new Thread[threadCount];
        Arrays.setAll(threads, i -> new Thread(Recorder::enterAll));
        for (Thread thread : threads) thread.start();
        for (Thread thread : threads) thread.join();
    }

    private static void enterAll() {
        Net.nativeOnResponse("{\"cmd\":\"etest\",\"params\":{\"n\":1}}");
        Native.nativePostNotification("plain");
        Native.nativePostNotificationArgs("with_data", "{\"text\":\"\u00e9\ud83d\ude00\"}");
        PaySDK.nativeOnPaymentInitSuccess();
        // A sale of its own on each thread: the game takes one confirmation of an order only once.
        PaySDK.nativeOnPaymentSuccess("order" + Thread.currentThread().getId(), "data", "sign", "subs", null);
        PaySDK.nativeOnPaymentError("{}", "7");

        Net.nativeOnResponse(null);
        Native.nativePostNotification(null);
        Native.nativePostNotificationArgs("dropped", null);
        Native.nativePostNotificationArgs(null, "{}");
        Native.nativePostNotificationArgs("dropped", "[1]");
    }
}
