package org.stagekit.test;

import java.io.File;
import java.util.List;
import org.stagekit.cpp.AppActivity;
import org.stagekit.cpp.Connectivity;

// Loads the game's library into a real Java VM and drives the bridge both ways. Run with the
// full activity ("full") or with the bare one that lacks every method and has no connectivity
// class ("bare"). Prints one FAIL line per failed check, then a summary line, then presses the
// back key, which must end the process at once with status 0.
public final class BridgeDriver {
    private static final String[] OPERATIONS = {"showBannerAd", "hideBannerAd", "showFullScreenAd",
            "requestFullScreenAd", "shareImage", "moreApps", "rateUs", "exitGameAdPopup"};
    private static final String[] JAVA_METHODS = {"showBannerAd", "hideBannerAd", "ShowFullScreenAd",
            "requestFullScreenAd", "shareImage:imageNameToSave.png", "moreApps", "rateUs", "exitGameAdPopup"};

    private static int failures = 0;

    private BridgeDriver() {}

    // Boots the engine headless with this writable folder (ending with '/').
    private static native void boot(String writablePath);

    // Calls the BridgeClass operation of that name.
    private static native void callBridge(String operation);

    // Shows a loading screen made now and returns its message.
    private static native String openLoadingScreen(int level, boolean adRequest);

    private static native void advance(double seconds);

    private static native String runningLayer();

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    private static void checkOutgoingCalls(boolean full, File shared) {
        for (int i = 0; i < OPERATIONS.length; ++i) {
            if (full) AppActivity.calls.clear();
            callBridge(OPERATIONS[i]);
            if (full) {
                check(AppActivity.calls.equals(List.of(JAVA_METHODS[i])),
                        OPERATIONS[i] + " reached " + AppActivity.calls);
            }
        }
        // The picture is written whether or not the activity can take it.
        check(shared.isFile(), "the shared picture " + shared + " exists");
    }

    private static void checkLoadingScreen(boolean full, boolean online) {
        final String path = full ? (online ? "online" : "offline") : "without connectivity class";
        if (full) {
            Connectivity.online = online;
            Connectivity.checks = 0;
            AppActivity.calls.clear();
        }
        final String message = openLoadingScreen(20, true);
        final boolean ads = full && online;
        check(message.equals(ads ? "Ad is" : "Resources are"), path + ": message " + message);
        if (full) check(Connectivity.checks == 1, path + ": asked " + Connectivity.checks + " times");
        advance(1.0);
        if (full) {
            check(AppActivity.calls.equals(ads ? List.of("ShowFullScreenAd") : List.of()),
                    path + ": after 1 s " + AppActivity.calls);
        }
        advance(1.0);
        if (full) {
            check(AppActivity.calls.equals(
                          ads ? List.of("ShowFullScreenAd", "showBannerAd", "requestFullScreenAd") : List.of()),
                    path + ": after 2 s " + AppActivity.calls);
        }
        check(runningLayer().equals("LevelScreen"), path + ": showing " + runningLayer());
    }

    public static void main(String[] args) {
        if (args.length != 4) {
            System.out.println("FAIL: usage: BridgeDriver full|bare GAME_LIBRARY SHIM_LIBRARY WRITABLE_FOLDER");
            System.exit(2);
        }
        final boolean full = args[0].equals("full");
        System.load(args[1]);
        System.load(args[2]);
        boot(args[3]);

        checkOutgoingCalls(full, new File(args[3], "imageNameToSave.png"));
        if (full) {
            checkLoadingScreen(true, true);
            checkLoadingScreen(true, false);
        } else {
            checkLoadingScreen(false, false);
        }

        final String before = runningLayer();
        final int callsBefore = full ? AppActivity.calls.size() : 0;
        AppActivity.callScaleMyView();
        check(runningLayer().equals(before), "callScaleMyView changed the scene to " + runningLayer());
        if (full) check(AppActivity.calls.size() == callsBefore, "callScaleMyView called " + AppActivity.calls);

        System.out.println("bridge checks finished with " + failures + " failures");
        System.out.flush();
        AppActivity.callBackOnKeyBack();
        System.out.println("still running after the back key");
        System.exit(3);
    }
}
