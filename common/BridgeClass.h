#pragma once

// The game's one door to the platform activity: each operation calls one static Java method of
// the activity class. A method the activity lacks makes the call do nothing.
class BridgeClass {
public:
    BridgeClass() = delete;

    static void showBannerAd();
    static void hideBannerAd();
    static void showFullScreenAd();
    static void requestFullScreenAd();
    // Renders the running scene into "imageNameToSave.png" in the writable folder, then asks the
    // activity to share that file.
    static void shareImage();
    static void moreApps();
    static void rateUs();
    static void exitGameAdPopup();
    // Asking for tracking permission has no meaning on this platform: it does nothing.
    static void requestTrakingPermission();
};

// The file name of the shared screenshot in the writable folder.
inline constexpr const char* kShareFileName = "imageNameToSave.png";
