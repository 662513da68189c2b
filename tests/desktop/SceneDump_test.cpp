/*
 * Pins the exact JSON text that SceneDump and the JsonWriter produce. A fixture builds a small
 * running scene on a headless engine, and the tests dump either one node of it or the whole tree,
 * comparing field order, number format and nesting as strings. The writer is also tested alone for
 * rounding, nesting and escapes.
 */
#include "desktop/SceneDump.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/JsonWriter.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// A subclass with its own typeName(), so that the dump has a class name to tell apart from the
// engine type Layer.
class PlayLayer final : public stage::Layer {
public:
    [[nodiscard]] std::string_view typeName() const override { return "PlayLayer"; }
};

// A running scene: a game layer moved right by 10, holding a scaled, tagged sprite and, added
// before it but drawn after it, a label.
class SceneDumpOfAScene : public ::testing::Test {
protected:
    SceneDumpOfAScene() {
        m_engine.writePicture("hero.png", 40, 20);
        m_scene = stage::Scene::create();
        auto layer = std::make_shared<PlayLayer>();
        layer->setPosition(10, 0);
        auto label = stage::Label::createWithSystemFont("Hi \"there\"", "arial", 20);
        label->setPosition(300, 300);
        layer->addChild(label, 5);
        auto hero = stage::Sprite::create("hero.png");
        hero->setPosition(100, 50);
        hero->setScale(2.0f);
        hero->setTag(7);
        // A plain pointer, valid because the layer, and through it m_scene, keeps the sprite alive
        // for the whole test.
        m_hero = hero.get();
        layer->addChild(hero, 3);
        m_scene->addChild(layer);
        m_engine.director().runWithScene(m_scene);
    }

    // Declared before m_scene, so it is destroyed after the fixture's own hold on the scene is
    // gone.
    stage::HeadlessEngine m_engine;
    std::shared_ptr<stage::Scene> m_scene;
    stage::Sprite* m_hero = nullptr;
};

// "pos" stays relative to the parent while "bbox" is in world space. The 40x20 picture scaled by 2
// is 80x40; its centre is at 100 + 10 for the layer, so 110,50, and the lower left corner at 110 -
// 40 = 70 and 50 - 20 = 30.
TEST_F(SceneDumpOfAScene, WritesANodeWithEveryFieldInWorldSpace) {
    // Gives "actions" a count of 1. No step is run afterwards, so the sprite is still at its
    // starting position.
    m_hero->runAction(stage::MoveBy::create(1.0, {5, 0}));
    EXPECT_EQ(
        SceneDump::nodeToJson(*m_hero),
        R"({"type":"Sprite","file":"hero.png","pos":[100.000,50.000],"anchor":[0.500,0.500],)"
        R"("scale":[2.000,2.000],"rotation":0.000,"opacity":255,"visible":true,"z":3,"tag":7,"actions":1,)"
        R"("bbox":[70.000,30.000,80.000,40.000],"children":[]})");
}

TEST_F(SceneDumpOfAScene, NamesTheLayersClassAndListsChildrenInDrawingOrder) {
    const std::string json = SceneDump::toJson(m_scene.get(), {2.5, 14, 0});
    // rfind with position 0 matches only at the very start, which makes this a prefix check.
    EXPECT_EQ(
        json.rfind(R"({"t":2.500,"scene":"PlayLayer","whichLevel":14,"Music":0,"root":{"type":"Scene",)", 0),
        0u)
        << json;
    EXPECT_NE(json.find(R"({"type":"Layer","class":"PlayLayer","file":null,"pos":[10.000,0.000])"),
              std::string::npos);
    // Only the game's own classes carry "class".
    EXPECT_EQ(json.find(R"("class")"), json.rfind(R"("class")"));
    const std::size_t hero = json.find(R"("file":"hero.png")");
    const std::size_t label = json.find(R"("text":"Hi \"there\"")");
    ASSERT_NE(hero, std::string::npos);
    ASSERT_NE(label, std::string::npos);
    EXPECT_LT(hero, label) << "z 3 is drawn before z 5, whatever the order they were added in";
}

TEST(SceneDump, WritesNullsWithoutAScene) {
    EXPECT_EQ(SceneDump::toJson(nullptr, {0.0, 1, 1}),
              R"({"t":0.000,"scene":null,"whichLevel":1,"Music":1,"root":null})");
}

TEST(JsonWriter, WritesNumbersOneWayOnly) {
    // Three decimals throughout: -0.0004 rounds to zero and loses its sign, and 1e300 * 1e300
    // overflows to infinity, which JSON cannot express, so null is written.
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0.0, "0.000"},   {-0.0, "0.000"},           {-0.0004, "0.000"},      {1.0 / 3.0, "0.333"},
        {-2.5, "-2.500"}, {1.17549435e-38, "0.000"}, {1e300 * 1e300, "null"},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::appendReal(out, c.number);
        EXPECT_EQ(out, c.text) << c.number;
    }
    JsonWriter json;
    json.beginObject().key("n").value(-3).key("list").beginArray().value(true).null().endArray().endObject();
    EXPECT_EQ(json.text(), R"({"n":-3,"list":[true,null]})");
}

TEST(JsonWriter, EscapesWhatJsonCannotHoldAsIs) {
    std::string out;
    // \x01 comes last because a hex escape would swallow any hex digits that followed it.
    JsonWriter::appendQuoted(out, "a\"b\\c\nd\te\x01");
    EXPECT_EQ(out, R"("a\"b\\c\nd\te\u0001")");
}

}  // namespace
