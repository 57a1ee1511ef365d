package com.morvek.common;

public class SecretCipher {
    public static String seal(String name, String plain) { return Recorder.call("seal", name, plain); }
    public static String unseal(String name, String sealed) { return Recorder.call("unseal", name, sealed); }
}
