/*
 * Checks the geometry of hands, feet, faces and figures, both laid out by a manifest line and
 * fitted into a box. Most tests parse a body line, build it with makeBody() and an offset, and
 * take the expected type out of the variant, which throws if the kind is wrong. Regions are then
 * probed by signed distance: below zero is inside, above zero outside. Points have y growing
 * upwards, so a mouth has a smaller y than the eyes.
 */
#include "tools/artgen/Bodies.h"

#include <gtest/gtest.h>

#include "tools/artgen/ManifestParser.h"

namespace artgen {
namespace {

// The reference points into the manifest, so the caller must keep that in a variable. A failed
// expectation does not stop here, but at(0) throws if no body was read.
const BodyEntry& onlyBody(const Manifest& manifest) {
    EXPECT_TRUE(manifest.errors.empty()) << (manifest.errors.empty() ? "" : manifest.errors.front().message);
    return manifest.bodies.at(0);
}

TEST(Bodies, AHandsNailsSitWhereItsLineSaysAndItsPalmHoldsTheFingerBases) {
    const Manifest manifest = ManifestParser::parse(
        "body h hand little=243,512>334,427 ring=252,603>358,476 middle=280,681>397,546 "
        "index=403,695>504,570 "
        "thumb=663,596>640,440 wrist=600,235 arm=832,-120\n");
    // The offset is added to each point of the line: the little finger's tip at 243,512 moves to
    // 71,515.
    const Body body = makeBody(onlyBody(manifest), {-172, 3});
    const auto& hand = std::get<HandGeometry>(body);
    EXPECT_EQ(hand.nail(HandGeometry::Little).centre, (Vec{243 - 172, 512 + 3}));
    EXPECT_EQ(hand.nail(HandGeometry::Thumb).centre, (Vec{663 - 172, 596 + 3}));
    const Region back = hand.backOfHand();
    EXPECT_LT(back.distance(hand.backCentre()), 0.0f);
    const Region skin = hand.skinArea();
    // Every finger joins the hand: from its base to its nail it is skin.
    for (const Digit& finger : hand.fingers) {
        for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_LT(skin.distance(finger.along(t)), 0.0f);
    }
    EXPECT_LT(skin.distance(hand.wrist), 0.0f);
    EXPECT_LT(skin.distance(lerp(hand.wrist, hand.arm, 0.5f)), 0.0f) << "the forearm";
    // After the shift the wrist is at 428,238 and the arm runs to 660,-117, so the origin is clear
    // of both hand and forearm.
    EXPECT_GT(skin.distance({0, 0}), 0.0f);
    // The nail lies along its finger, its tip towards the finger's end.
    const Nail nail = hand.nail(HandGeometry::Index);
    const Digit& index = hand.fingers[HandGeometry::Index];
    // A positive dot product means that the two directions are less than a right angle apart, so
    // the nail is not turned round.
    EXPECT_GT(dot(nail.tip() - nail.centre, index.direction()), 0.0f);
}

TEST(Bodies, StandInBodiesFillTheirBox) {
    // The box spans 100 to 300 across and 50 to 350 up, and a point on its edge counts as inside.
    const Box box{100, 50, 200, 300};
    const auto inBox = [&box](Vec p) {
        return p.x >= box.x && p.x <= box.x + box.w && p.y >= box.y && p.y <= box.y + box.h;
    };
    const HandGeometry hand = HandGeometry::standIn(box, Rgb{});
    for (const Digit& finger : hand.fingers) {
        EXPECT_TRUE(inBox(finger.tip));
        EXPECT_TRUE(inBox(finger.base));
    }
    const FootGeometry foot = FootGeometry::standIn(box, Rgb{});
    for (const Digit& toe : foot.toes) EXPECT_TRUE(inBox(toe.tip));
    EXPECT_TRUE(inBox(foot.ankle));
    const FaceGeometry face = FaceGeometry::standIn(box, Rgb{}, Who::Bride);
    EXPECT_TRUE(inBox(face.eyes[0]));
    EXPECT_TRUE(inBox(face.mouth));
    EXPECT_LT(face.eyes[0].x, face.eyes[1].x);
    const FigureGeometry figure = FigureGeometry::standIn(box, Rgb{}, Who::Groom);
    // The top of the head is tested rather than its centre, so the whole height from feet to crown
    // must fit.
    EXPECT_TRUE(inBox(figure.head + Vec{0, figure.headRadius}));
    EXPECT_TRUE(inBox(figure.feet));
    EXPECT_TRUE(inBox(figure.hand(0)));
    EXPECT_TRUE(inBox(figure.hand(1)));
}

TEST(Bodies, AFigureGivesTheFaceOnItsHead) {
    const Manifest manifest = ManifestParser::parse("body b figure head=200,500 feet=200,0 who=groom\n");
    const auto figure = std::get<FigureGeometry>(makeBody(onlyBody(manifest), {}));
    const FaceGeometry face = figure.face();
    EXPECT_EQ(face.who, Who::Groom);
    EXPECT_LT((face.centre - figure.head).length(), figure.headRadius);
    // Eye 0 is the one with the smaller x, and the eyes must lie on either side of the head's
    // middle.
    EXPECT_LT(face.eyes[0].x, figure.head.x);
    EXPECT_GT(face.eyes[1].x, figure.head.x);
    EXPECT_LT(face.mouth.y, face.eyes[0].y);
}

// The haldi's bride holds her hands in front of her, where the paste's checkpoints are.
TEST(Bodies, AFigureHoldsItsHandsWhereItsLineSaysAndItsForearmsReachThem) {
    const Manifest manifest =
        ManifestParser::parse("body b figure head=512,690 feet=512,159 hands=462,448/563,445\n");
    const auto figure = std::get<FigureGeometry>(makeBody(onlyBody(manifest), {-10, 5}));
    // The offset -10,5 applies to the hands as well: 462,448 becomes 452,453 and 563,445 becomes
    // 553,450.
    EXPECT_EQ(figure.hand(0), (Vec{452, 453}));
    EXPECT_EQ(figure.hand(1), (Vec{553, 450}));
    const Region skin = figure.skinArea();
    for (int side = 0; side < 2; ++side) {
        EXPECT_LT(skin.distance(figure.hand(side)), 0.0f);
        EXPECT_LT(skin.distance(lerp(figure.elbow(side), figure.hand(side), 0.5f)), 0.0f) << "the forearm";
    }
    // Hands that hang at the sides are not skin any more.
    const Manifest hanging = ManifestParser::parse("body b figure head=512,690 feet=512,159\n");
    // This figure has the same head, feet and offset but no hands= key, so its hands take their
    // default place. Probing the first figure's skin there shows that giving the hands moved the
    // arms instead of adding to them.
    const auto apart = std::get<FigureGeometry>(makeBody(onlyBody(hanging), {-10, 5}));
    EXPECT_GT(skin.distance(apart.hand(0)), 0.0f);
    // The skin of the head is the face: the hair above it is not.
    EXPECT_LT(skin.distance(figure.face().centre), 0.0f);
    // At 0.98 of the radius the point is still within the head, just under its top, so being
    // outside the skin tells hair from face and not head from background.
    EXPECT_GT(skin.distance(figure.head + Vec{0, figure.headRadius * 0.98f}), 0.0f);
}

TEST(Bodies, AFigureBendsItsArmsAtTheElbowsItsLineGivesAndIsAsWideAsItsShoulders) {
    const Manifest manifest = ManifestParser::parse(
        "body b figure head=512,682 feet=512,58 hands=446,520/578,520 elbows=435,445/589,445 "
        "shoulders=140\n");
    const auto figure = std::get<FigureGeometry>(makeBody(onlyBody(manifest), {}));
    EXPECT_EQ(figure.elbow(0), (Vec{435, 445}));
    EXPECT_EQ(figure.elbow(1), (Vec{589, 445}));
    // The value of shoulders= is the full distance from one shoulder to the other, not half of it.
    // The tolerance allows for float rounding.
    EXPECT_NEAR((figure.shoulder(1) - figure.shoulder(0)).length(), 140.0f, 0.01f);
    // Without elbows, an arm bends half-way from the shoulder to the hand, outwards.
    const Manifest bent =
        ManifestParser::parse("body b figure head=512,682 feet=512,58 hands=446,520/578,520\n");
    const auto other = std::get<FigureGeometry>(makeBody(onlyBody(bent), {}));
    // Side 1 has the larger x, so outwards means an elbow to the right of this midpoint at the
    // same height.
    const Vec middle = lerp(other.shoulder(1), other.hand(1), 0.5f);
    EXPECT_NEAR(other.elbow(1).y, middle.y, 0.01f);
    EXPECT_GT(other.elbow(1).x, middle.x);
}

TEST(Bodies, TheHullOfPointsHoldsThemAll) {
    // The point 5,5 lies inside and is dropped, while 5,12 rises above the top edge from 0,10 to
    // 10,10 and becomes a corner. Five of the six points remain.
    const std::vector<Vec> points{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 12}};
    const std::vector<Vec> hull = convexHull(points);
    EXPECT_EQ(hull.size(), 5u);
    const Region region(Polygon{hull});
    EXPECT_LT(region.distance({5, 5}), 0.0f);
    // A corner lies on the outline, where the distance is about zero, so a little rounding is
    // allowed to either side.
    EXPECT_LE(region.distance({5, 12}), 0.01f);
}

}  // namespace
}  // namespace artgen
