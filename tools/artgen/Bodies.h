#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/artgen/Geometry.h"
#include "tools/artgen/ManifestParser.h"
#include "tools/artgen/Region.h"
#include "tools/artgen/Vocabulary.h"

// The layouts of the bodies that pictures are drawn on. A body line gives a few points in the
// coordinates of a scene; everything else (nails, knuckles, ears, shoulders...) follows from
// them here, so that every picture drawn on the body puts its part at the same place.
namespace artgen {

enum class Who { Bride, Groom };

// The names of the fingers and the toes, in the order of HandGeometry::Finger and FootGeometry::Toe.
inline constexpr std::string_view kFingerNames[] = {"thumb", "index", "middle", "ring", "little"};
inline constexpr std::string_view kToeNames[] = {"big", "second", "third", "fourth", "little"};

// A finger or a toe: from its base on the hand or foot to its tip.
struct Digit {
    Vec tip;
    Vec base;
    float width = 0.0f;

    [[nodiscard]] Vec direction() const { return (tip - base).normalised(); }
    [[nodiscard]] float length() const { return (tip - base).length(); }
    [[nodiscard]] Vec along(float t) const { return lerp(base, tip, t); }
};

// A nail: an oval lying along its digit, nearer the tip.
struct Nail {
    Vec centre;
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
    float degrees = 0.0f;
    [[nodiscard]] Vec tip() const;
};

struct HandGeometry {
    enum Finger { Thumb, Index, Middle, Ring, Little };
    std::array<Digit, 5> fingers{};
    Vec wrist;
    // Where the forearm ends, usually beyond the picture's edge.
    Vec arm;
    float wristHalf = 0.0f;
    // More points that the back of the hand reaches.
    std::vector<Vec> palmExtra;
    Rgb skin;

    // A hand raised with spread fingers that fills the box.
    static HandGeometry standIn(Box box, Rgb skin);
    static HandGeometry from(const Options& options);
    void move(Vec by);

    [[nodiscard]] Nail nail(int finger) const;
    [[nodiscard]] std::vector<Vec> palm() const;
    [[nodiscard]] Region backOfHand() const;
    [[nodiscard]] Region forearm() const;
    [[nodiscard]] Region skinArea() const;
    [[nodiscard]] Vec armDirection() const { return (arm - wrist).normalised(); }
    [[nodiscard]] Vec backCentre() const;
};

struct FootGeometry {
    enum Toe { Big, Second, Third, Fourth, Little };
    std::array<Digit, 5> toes{};
    Vec ankle;
    // Where the leg ends, usually beyond the picture's edge.
    Vec leg;
    float ankleHalf = 0.0f;
    Rgb skin;

    // A foot hanging from the top of the box, toes at the bottom, big toe on the left.
    static FootGeometry standIn(Box box, Rgb skin);
    static FootGeometry from(const Options& options);
    void move(Vec by);

    [[nodiscard]] Nail nail(int toe) const;
    [[nodiscard]] Region sole() const;
    [[nodiscard]] Region shin() const;
    [[nodiscard]] Region skinArea() const;
    [[nodiscard]] Vec legDirection() const { return (leg - ankle).normalised(); }
    // The middle of the shin at a fraction of the way from the ankle to the leg's end.
    [[nodiscard]] Vec shinAt(float t) const { return lerp(ankle, leg, t); }
    [[nodiscard]] float shinHalfAt(float t) const;
};

struct FaceGeometry {
    Vec centre;
    // Half the width and half the height of the face's oval, without hair or ears.
    Vec half;
    std::array<Vec, 2> eyes{};
    Vec mouth;
    Rgb skin;
    Rgb hair;
    Who who = Who::Bride;

    static FaceGeometry standIn(Box box, Rgb skin, Who who);
    static FaceGeometry from(const Options& options);
    void move(Vec by);

    [[nodiscard]] float eyeRadius() const { return half.x * 0.2f; }
    [[nodiscard]] Region oval() const;
    [[nodiscard]] Vec ear(int side) const;
    [[nodiscard]] Vec cheek(int side) const;
    [[nodiscard]] Vec nose() const;
    // Between the brows, where a bindi sits.
    [[nodiscard]] Vec brow() const;
    // The top of the forehead at the parting, where a tikka hangs from.
    [[nodiscard]] Vec parting() const;
    [[nodiscard]] Vec chin() const { return centre - Vec{0.0f, half.y}; }
    [[nodiscard]] Vec neckBottom() const { return chin() - Vec{0.0f, half.y * 0.45f}; }
    [[nodiscard]] float neckHalf() const { return half.x * 0.42f; }
};

struct FigureGeometry {
    Vec head;
    float headRadius = 0.0f;
    // The ground between the feet.
    Vec feet;
    // Where the hands are when the body line places them (hands=); otherwise they hang at the
    // sides. The forearms run from the elbows to them.
    std::optional<std::array<Vec, 2>> hands;
    // Where the elbows are when the body line places them (elbows=); otherwise they follow from
    // the hands.
    std::optional<std::array<Vec, 2>> elbows;
    // The width across the shoulders when the body line gives it (shoulders=); by default it
    // follows the height.
    std::optional<float> shoulderWidth;
    Rgb skin;
    Rgb hair;
    Who who = Who::Bride;

    // The figure standing in the box, its head near the top.
    static FigureGeometry standIn(Box box, Rgb skin, Who who);
    static FigureGeometry from(const Options& options);
    void move(Vec by);

    // A point of the figure at fractions of its shoulder width (u, -1 left to 1 right) and its
    // height (v, 0 at the feet, 1 at the top of the head).
    [[nodiscard]] Vec at(float u, float v) const;
    [[nodiscard]] float height() const { return head.y + headRadius - feet.y; }
    [[nodiscard]] float unit() const { return height() / 100.0f; }
    // How far one unit of `at`'s first fraction reaches across.
    [[nodiscard]] float breadth() const { return shoulderWidth ? *shoulderWidth / 1.8f : height() * 0.15f; }
    [[nodiscard]] FaceGeometry face() const;
    [[nodiscard]] Vec hand(int side) const;
    [[nodiscard]] Vec elbow(int side) const;
    [[nodiscard]] Vec shoulder(int side) const;
    // The face, the neck, the arms, the lower legs and the feet: the hair and the clothes left out.
    [[nodiscard]] Region skinArea() const;
};

using Body = std::variant<std::monostate, HandGeometry, FootGeometry, FaceGeometry, FigureGeometry>;

// A body of the given kind that fills the box, for pictures that show one without a body line.
[[nodiscard]] Body standInBody(BodyKind kind, Box box, const Options& options);
// The body of a body line, moved into the coordinates of one picture.
[[nodiscard]] Body makeBody(const BodyEntry& entry, Vec offset);
[[nodiscard]] Who whoOf(const Options& options);
[[nodiscard]] Rgb skinOf(const Options& options, Who who);

// The points of a convex outline around the given points.
[[nodiscard]] std::vector<Vec> convexHull(std::vector<Vec> points);

}  // namespace artgen
