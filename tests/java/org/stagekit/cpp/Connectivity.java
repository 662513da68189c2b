package org.stagekit.cpp;

// The platform's network check, answering what the test sets and counting how often it is asked.
public final class Connectivity {
    public static boolean online = false;
    public static int checks = 0;

    private Connectivity() {}

    public static boolean isConnectedToInternet() {
        ++checks;
        return online;
    }
}
