package org.stagekit.cpp;

import java.util.ArrayList;
import java.util.List;

// The platform activity as the game's native library sees it: the static methods it calls
// record each call, and the two native methods it declares lead into the library.
public final class AppActivity {
    // Each call in order: the method name, then ":" and the argument for the string variant.
    public static final List<String> calls = new ArrayList<>();

    private AppActivity() {}

    public static void showBannerAd() { calls.add("showBannerAd"); }

    public static void hideBannerAd() { calls.add("hideBannerAd"); }

    public static void ShowFullScreenAd() { calls.add("ShowFullScreenAd"); }

    public static void requestFullScreenAd() { calls.add("requestFullScreenAd"); }

    public static void shareImage(String fileName) { calls.add("shareImage:" + fileName); }

    public static void moreApps() { calls.add("moreApps"); }

    public static void rateUs() { calls.add("rateUs"); }

    public static void exitGameAdPopup() { calls.add("exitGameAdPopup"); }

    public static native void callScaleMyView();

    public static native void callBackOnKeyBack();
}
