#pragma once

namespace stage {

// The drawing-surface attributes an application asks for before its window exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The game's application object: the host (a platform activity, the desktop runner, a test)
// creates one and calls it at launch, on entering the background and on returning.
class Application {
public:
    virtual ~Application() = default;

    [[nodiscard]] virtual GLContextAttrs initGLContextAttrs() { return {}; }
    // Returns whether the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace stage
