// Writes the reference frame as our director draws it, with both samplings, and as pixman
// composites it, as PNG files into the folder given (the working folder by default).

#include <cstdio>
#include <string>

#include "bench/reference/PixmanFrame.h"
#include "bench/reference/ReferenceFrame.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Director.h"

namespace {

bool write(const stage::Image& image, const std::string& path) {
    const bool written = stage::writePng(image, path);
    std::printf("%s %s\n", written ? "wrote" : "could not write", path.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    const vlbench::ReferenceFrame layout = vlbench::ReferenceFrame::seeded();
    stage::HeadlessEngine headless;
    vlbench::ReferenceScene reference(layout);
    headless.director().runWithScene(reference.scene());
    bool written = true;
    for (const auto& [sampling, name] :
         {std::pair{stage::Sampling::Nearest, "nearest"}, std::pair{stage::Sampling::Bilinear, "bilinear"}}) {
        headless.director().setSampling(sampling);
        written &= write(headless.render(), folder + "reference-frame-" + name + ".png");
        written &= write(vlbench::pixmanFrame(layout, 0, sampling),
                         folder + "reference-frame-pixman-" + name + ".png");
    }
    return written ? 0 : 1;
}
