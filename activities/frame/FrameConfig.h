#pragma once

#include "common/GameLayer.h"

// The four top-bar arrangements of the activities (positions in ActivityFrame.cpp), or none.
enum class TopBarLayout { A, B, C, D, None };

// Where Next leads: the following level (the first after the last one), or a scene of the
// activity's own choosing.
enum class NextRoute { FollowingLevel, Custom };

// What distinguishes one activity's frame from another's; each activity class declares one.
struct FrameConfig {
    TopBarLayout layout = TopBarLayout::A;
    int topBarZ = 100;
    bool hasRetry = true;
    bool hasCamera = false;
    float registrationDelay = 1.0f;
    TouchGating gating = TouchGating::Listener;
    // A scene without positions of its own for portrait keeps its landscape layout, fitted.
    SceneLayout sceneLayout = SceneLayout::Oriented;
    // Done right after the phone squeeze, before anything is built.
    bool stopEffectsOnBuild = false;
    bool purgeTexturesOnBuild = false;
    bool hideBannerOnBuild = false;
    // Menu and Next show the banner ad again before leaving.
    bool showBannerOnLeave = false;
    NextRoute next = NextRoute::FollowingLevel;
};
