package org.stagekit.cpp;

// An activity that offers none of the static methods the game calls, only its native ones.
public final class AppActivity {
    private AppActivity() {}

    public static native void callScaleMyView();

    public static native void callBackOnKeyBack();
}
