#pragma once

#include <array>
#include <cstddef>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/DraggedTools.h"
#include "common/Layout.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace stage {
class Layer;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace stage

// What one sweet puts in the pan, and where. Positions on the stove are landscape ones: in
// portrait the stove and everything on it stand further left (CookingScene::onStove).
struct PanContent {
    const char* picture;
    stage::Vec2 position;
    // Grows upwards from the pan's bottom as it is poured in, rather than from its middle.
    bool fromBottom;
};

// The stream that runs from a tool into the pan while it pours; a null file for none.
struct PourStream {
    const char* file;
    stage::Vec2 position;
    int z;
    float scaleX;
    float scaleY;
    float rotation;
};

// The tool of one step as it waits on the left, or beside the cup for the last step.
struct CookingTool {
    const char* picture;
    // Shown while the tool is in the hand; null for a tool that looks the same.
    const char* grabbed = nullptr;
    OrientedPoint home;
    // Carried in the bowl, which then follows the finger with it and tips with it.
    bool inBowl = false;
    // Slides out of its bowl into the pan as it pours, rather than only tipping over it.
    bool slidesOut = false;
};

// What tells one sweet from the other: its pictures, where they stand, and how it cooks.
struct CookingRecipe {
    static constexpr int kSteps = 5;
    static constexpr int kPours = 3;

    const char* pan;
    stage::Vec2 panAt;
    std::array<CookingTool, kSteps> tools;
    // What the first three steps leave in the pan, in step order.
    std::array<PanContent, kPours> poured;
    std::array<PourStream, kPours> streams;
    // The cooked sweet, which the stirring turns the pan's contents into; a null picture for a
    // sweet that keeps them (the khir loses its rice and sugar when the stirring ends instead).
    PanContent cooked;
    const char* vessel;
    OrientedPoint vesselAt;
    // Where the dry fruit settles in the vessel.
    OrientedPoint fruitSettlesAt;
};

// A sweet cooked in five drag-and-drop steps on a stove: three ingredients poured into the pan,
// the spoon that stirs it, then, with the kitchen covered by the serving layer, the dry fruit
// dropped into the vessel, which completes the scene. One tool is offered at a time; dragged
// onto its target it tips over, pours or stirs by itself while touch is held off, and its
// call-backs offer the next step.
class CookingScene : public ActivityFrame {
public:
    static constexpr int kSteps = CookingRecipe::kSteps;
    // Tool numbers, which are also the step numbers; -1 is no tool in hand.
    static constexpr int kNoTool = -1;
    static constexpr int kFirstPour = 0;
    static constexpr int kStirring = 3;
    static constexpr int kDryFruit = 4;
    // The step counter once the dish is served: past the last tool.
    static constexpr int kDone = kSteps;
    // A tool delivered to its target carries this tag: it is neither grabbed nor delivered again.
    static constexpr int kDelivered = 1;

    bool init() override;
    void declareLayout(LayoutTable& table) const override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    // Ends a drag: the tool in the hand, if any, goes home and touch rests for a moment.
    void toolTouchEnd();

    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] int activeTool() const { return m_tools->activeTool(); }
    [[nodiscard]] stage::Sprite* tool(int n) const { return m_toolSprites.at(index(n)); }
    [[nodiscard]] stage::Vec2 toolHome(int n) const { return m_tools->tool(n)->rest; }
    // From the finger to tool `n` while it is in the hand.
    [[nodiscard]] stage::Vec2 heldOffset(int n) const { return m_tools->tool(n)->grabOffset; }
    // Where tool `n` is delivered: the pan for the first four steps, the vessel for the last.
    [[nodiscard]] stage::Rect target(int n) const;
    [[nodiscard]] stage::Sprite* bowlBack() const { return m_bowlBack; }
    [[nodiscard]] stage::Sprite* bowlFront() const { return m_bowlFront; }
    [[nodiscard]] stage::Sprite* pan() const { return m_pan; }
    [[nodiscard]] stage::Sprite* panContent(int pour) const { return m_poured.at(index(pour)); }
    // Null for a sweet that does not turn into a cooked picture.
    [[nodiscard]] stage::Sprite* cookedSweet() const { return m_cooked; }
    [[nodiscard]] stage::ParticleSystem* steam() const { return m_steam; }
    // Null for a pour without a stream.
    [[nodiscard]] stage::ParticleSystem* stream(int pour) const { return m_streams.at(index(pour)); }
    [[nodiscard]] stage::Layer* servingLayer() const { return m_serving; }
    [[nodiscard]] stage::Sprite* vessel() const { return m_vessel; }
    [[nodiscard]] stage::Sprite* ray() const { return m_ray; }
    [[nodiscard]] stage::Sprite* vesselFruit() const { return m_vesselFruit; }
    [[nodiscard]] const CookingRecipe& recipe() const { return m_recipe; }

    // A point on the stove, given for landscape: in portrait the stove stands far enough left
    // for the pan and its target to lie inside the 768-wide screen.
    [[nodiscard]] static OrientedPoint onStove(stage::Vec2 landscape);

protected:
    CookingScene(const FrameConfig& frame, const CookingRecipe& recipe);

    // The offered tool, dragged to where it goes.
    bool findActivityHint(Hint& hint) const override;

    void createAll();
    void createPanel();
    void setPanel();
    void KulladLayerCreate();

private:
    [[nodiscard]] static std::size_t index(int n) { return static_cast<std::size_t>(n); }

    [[nodiscard]] const CookingTool& toolData(int n) const { return m_recipe.tools.at(index(n)); }
    [[nodiscard]] bool isPour(int n) const { return n >= kFirstPour && n < CookingRecipe::kPours; }
    void addTool(int n);
    void addStream(int pour);
    void pickToolAt(stage::Vec2 point, int touchId);
    [[nodiscard]] bool canPick(int n, stage::Vec2 point) const;
    // The tool of the current step, waiting to be taken.
    [[nodiscard]] bool isOffered(int n) const;
    void carryBowl(stage::Vec2 finger);
    void deliver(int n);
    void pourFromJug(int n);
    void tipBowl(int n);
    void stir();
    void dropFruit();
    void showOwnPicture(int n);

    // Call-backs of the delivered tools' actions.
    void pourIn(int n);
    void pourEnd(int n);
    void stirEnd();
    void fruitIn();
    void dishDone();

    const CookingRecipe& m_recipe;

    stage::Sprite* m_bowlBack = nullptr;
    stage::Sprite* m_bowlFront = nullptr;
    stage::Sprite* m_pan = nullptr;
    std::array<stage::Sprite*, CookingRecipe::kPours> m_poured{};
    stage::Sprite* m_cooked = nullptr;
    stage::Sprite* m_vessel = nullptr;
    stage::Sprite* m_ray = nullptr;
    stage::Sprite* m_vesselFruit = nullptr;
    stage::Layer* m_serving = nullptr;
    stage::ParticleSystem* m_steam = nullptr;
    std::array<stage::ParticleSystem*, CookingRecipe::kPours> m_streams{};
    std::array<stage::Sprite*, kSteps> m_toolSprites{};
    DraggedTools* m_tools = nullptr;
    int m_step = 0;
};
