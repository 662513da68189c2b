#include "common/LayoutTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using stage::Vec2;

constexpr stage::Rect kScreen{0, 0, 1024, 768};

// A running scene of blank pictures, each given by its box on the screen.
class LayoutTableTest : public ::testing::Test {
protected:
    LayoutTableTest() : m_scene(stage::Scene::create()) { m_headless.director().runWithScene(m_scene); }

    stage::Sprite* picture(float x, float y, float width, float height) {
        auto sprite = stage::Sprite::create();
        sprite->setContentSize({width, height});
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        stage::Sprite* raw = sprite.get();
        m_scene->addChild(std::move(sprite));
        return raw;
    }

    static std::string faultsOf(const LayoutTable& table) {
        std::string all;
        for (const std::string& fault : layoutFaults(table, kScreen)) all += fault + "\n";
        return all;
    }

    // The faults name the rule `broken`; there is none at all when it is empty.
    static void expectBroken(const LayoutTable& table, const std::string& broken) {
        const std::string faults = faultsOf(table);
        if (broken.empty()) {
            EXPECT_EQ(faults, "");
        } else {
            EXPECT_NE(faults.find(broken), std::string::npos) << faults;
        }
    }

    stage::HeadlessEngine m_headless;
    std::shared_ptr<stage::Scene> m_scene;
};

struct TopBarCase {
    const char* what;
    stage::Rect button;
    // The rule it breaks; empty for none.
    std::string fault;
};

}  // namespace

// The face is the oval inside a 200 x 240 box from (400, 500): its corners are not face.
TEST_F(LayoutTableTest, TheTopBarStandsAtTheTopAndCoversNoFace) {
    const TopBarCase cases[] = {
        {"at the top, beside the face", {200, 670, 90, 90}, ""},
        {"over the face's middle", {455, 640, 90, 90}, "covers the face"},
        {"over the corner of the face's box, outside the oval", {585, 720, 90, 40}, ""},
        {"halfway down the screen", {40, 330, 90, 90}, "below the top quarter"},
        {"just inside the top quarter", {40, 540, 90, 90}, ""},
    };
    stage::Sprite* face = picture(400, 500, 200, 240);
    for (const TopBarCase& c : cases) {
        SCOPED_TRACE(c.what);
        stage::Sprite* button =
            picture(c.button.minX(), c.button.minY(), c.button.size.width, c.button.size.height);
        LayoutTable table;
        table.topBar = {button};
        table.faces = {{face, {}, true}};
        expectBroken(table, c.fault);
        button->removeFromParent();
    }
}

// Next and Retry wait at scale 0 over the face until the activity is complete, and grow in: only
// a button that shows and has stopped growing is held to the rule.
TEST_F(LayoutTableTest, OnlyAButtonOnShowAndAtRestCounts) {
    stage::Sprite* face = picture(400, 600, 200, 168);
    stage::Sprite* retry = picture(460, 650, 90, 90);
    LayoutTable table;
    table.topBar = {retry};
    table.faces = {{face, {}, true}};
    retry->setScale(0.0f);
    EXPECT_EQ(faultsOf(table), "");
    retry->runAction(stage::ScaleTo::create(0.5, 1.0f));
    m_headless.advance(0.25);
    EXPECT_EQ(faultsOf(table), "");
    m_headless.advance(0.3);
    EXPECT_NE(faultsOf(table), "");
    face->setVisible(false);
    EXPECT_EQ(faultsOf(table), "");
}

TEST_F(LayoutTableTest, APictureToTouchIsWhollyOnTheScreenOrWhollyOutOfView) {
    struct Case {
        const char* what;
        Vec2 at;
        float turn;
        bool fault;
    };
    const Case cases[] = {
        {"on the screen", {800, 100}, 0, false},
        {"cut by the right edge", {980, 100}, 0, true},
        {"cut by the top edge", {300, 700}, 0, true},
        {"waiting beyond the left edge", {-300, 100}, 0, false},
        // A 90 x 90 button rocking 40 degrees near the corner stays inside as it stands.
        {"rocking in the corner", {924, 668}, 40, false},
        // Turned a quarter, the 90 x 30 arrow is 30 wide and 90 high.
        {"turned up against the right edge", {950, 300}, 90, false},
        {"turned up against the top edge", {500, 715}, -90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool arrow = c.turn == 90.0f || c.turn == -90.0f;
        stage::Sprite* thing = picture(0, 0, 90, arrow ? 30 : 90);
        thing->setAnchorPoint({0.5f, 0.5f});
        thing->setPosition(c.at + Vec2{45, arrow ? 15.0f : 45.0f});
        thing->setRotation(c.turn);
        LayoutTable table;
        table.touched = {thing};
        expectBroken(table, c.fault ? "on screen" : "");
        thing->removeFromParent();
    }
}

TEST_F(LayoutTableTest, CharactersStandingTogetherHaveTheirFeetOnOneLineOnTheirGround) {
    stage::Sprite* backdrop = picture(0, 0, 1024, 768);
    const auto standAt = [&](float brideFeet, float groomFeet, const std::string& broken) {
        stage::Sprite* bride = picture(330, brideFeet, 180, 500);
        stage::Sprite* groom = picture(520, groomFeet, 180, 520);
        LayoutTable table;
        table.standing = {bride, groom};
        table.ground = {backdrop, {0, 0, 1024, 230}};
        expectBroken(table, broken);
        bride->removeFromParent();
        groom->removeFromParent();
    };
    standAt(160, 163, "");
    // The bride higher than the groom.
    standAt(200, 161, "apart in height");
    // Both above the floor, in front of the wall.
    standAt(420, 420, "not on the ground");
}

// The water is an oval in a 580 x 360 box from (317, 227), as the soak's used to be.
TEST_F(LayoutTableTest, WhatMovesStaysInsideTheAreaDrawnForIt) {
    stage::Sprite* water = picture(317, 227, 580, 360);
    struct Case {
        const char* what;
        Vec2 fish;
        bool fault;
    };
    const Case cases[] = {
        {"in the middle of the water", {560, 390}, false},
        {"over the wall above the water", {833, 622}, true},
        {"in the corner of the water's box, outside the oval", {320, 540}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::Sprite* fish = picture(c.fish.x, c.fish.y, 80, 44);
        LayoutTable table;
        table.containers = {{{fish}, {water, {}, true}}};
        expectBroken(table, c.fault ? "inside" : "");
        fish->removeFromParent();
    }
}

// A panel's pictures swing as they grow in and slide in with their panel: they are held to the
// board once they have come to rest. An emitter without a size counts by its place.
TEST_F(LayoutTableTest, APanelsPicturesCountOnceAtRestAndAnEmitterByItsPlace) {
    stage::Sprite* board = picture(824, 164, 200, 600);
    stage::Sprite* item = picture(900, 100, 100, 150);
    LayoutTable table;
    table.containers = {{{item}, {board}, true}};
    item->runAction(stage::MoveTo::create(0.5, {900, 500}));
    m_headless.step();
    EXPECT_EQ(faultsOf(table), "");
    m_headless.advance(0.5);
    EXPECT_EQ(faultsOf(table), "");
    item->setPosition(900, 120);
    EXPECT_NE(faultsOf(table).find("inside"), std::string::npos);

    stage::Sprite* pan = picture(700, 200, 220, 120);
    auto steam = stage::ParticleSystem::createWithTotalParticles(10);
    stage::ParticleSystem* emitter = steam.get();
    m_scene->addChild(std::move(steam));
    LayoutTable pot;
    pot.containers = {{{emitter}, {pan}}};
    emitter->setPosition(810, 290);
    EXPECT_EQ(faultsOf(pot), "");
    emitter->setPosition(600, 290);
    EXPECT_NE(faultsOf(pot).find("inside"), std::string::npos);
}
