/*
 * Turns a raw OpenGL number into a blend factor, giving the caller's fallback for numbers not
 * listed.
 */
#include "engine/render/BlendFunc.h"

namespace stage {

BlendFactor BlendFunc::factorFromGl(int value, BlendFactor fallback) {
    // The enum is fixed to int, so casting an unlisted number is well defined and matches no case.
    switch (static_cast<BlendFactor>(value)) {
        case BlendFactor::Zero:
        case BlendFactor::One:
        case BlendFactor::SrcColor:
        case BlendFactor::OneMinusSrcColor:
        case BlendFactor::SrcAlpha:
        case BlendFactor::OneMinusSrcAlpha:
        case BlendFactor::DstAlpha:
        case BlendFactor::OneMinusDstAlpha:
        case BlendFactor::DstColor:
        case BlendFactor::OneMinusDstColor:
            return static_cast<BlendFactor>(value);
    }
    return fallback;
}

}  // namespace stage
