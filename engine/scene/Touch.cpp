/*
 * Converts the stored view points on request through the director, which must therefore outlive
 * the touch.
 */
#include "engine/scene/Touch.h"

#include "engine/scene/Director.h"

namespace stage {

Vec2 Touch::location() const {
    return m_director->convertToGL(m_location);
}
Vec2 Touch::previousLocation() const {
    return m_director->convertToGL(m_previous);
}
Vec2 Touch::startLocation() const {
    return m_director->convertToGL(m_start);
}

}  // namespace stage
