#pragma once

namespace stage {

// The game's application object: the host (a platform activity, the desktop runner, a test)
// creates one and calls it at launch, on entering the background and on returning.
class Application {
public:
    virtual ~Application() = default;

    // Returns whether the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace stage
