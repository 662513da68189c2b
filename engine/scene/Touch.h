#pragma once

#include "engine/core/Vec2.h"

namespace stage {

class Director;

// One finger on the screen. Locations are kept in view space (window pixels, origin top-left);
// the GL versions (design units, origin bottom-left) go through the director's mapping.
class Touch {
public:
    Touch(int id, Vec2 viewLocation, const Director& director)
        : m_id(id),
          m_location(viewLocation),
          m_previous(viewLocation),
          m_start(viewLocation),
          m_director(&director) {}

    [[nodiscard]] int id() const { return m_id; }
    [[nodiscard]] Vec2 locationInView() const { return m_location; }
    [[nodiscard]] Vec2 previousLocationInView() const { return m_previous; }
    [[nodiscard]] Vec2 startLocationInView() const { return m_start; }
    [[nodiscard]] Vec2 location() const;
    [[nodiscard]] Vec2 previousLocation() const;
    [[nodiscard]] Vec2 startLocation() const;

    void moveTo(Vec2 viewLocation) {
        m_previous = m_location;
        m_location = viewLocation;
    }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
    const Director* m_director;
};

}  // namespace stage
