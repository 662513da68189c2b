#include "activities/cooking/CookingScene.h"

#include "activities/frame/Vocabulary.h"
#include "common/GameGlobals.h"
#include "common/LayoutTable.h"
#include "common/SceneHelpers.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using stage::Sprite;
using stage::Vec2;

namespace {

// Far enough for the stove's right edge and the pan's to come inside the portrait screen.
constexpr float kPortraitStoveShift = -170.0f;

constexpr int kKitchenZ = 1;
constexpr int kContentZ = 2;
constexpr int kToolZ = 2;
constexpr int kSteamZ = 3;
constexpr int kServingZ = 3;
// The dry fruit waits above the serving layer.
constexpr int kDryFruitZ = 5;
// The front of the bowl hides the lower part of what it carries.
constexpr int kBowlFrontZ = 8;

constexpr Vec2 kStoveAt{730, 189};
constexpr Vec2 kBowlHome{301, 213};
constexpr Vec2 kSteamAt{809, 287};
constexpr float kSteamScaleX = 0.7f;
constexpr float kSteamScaleY = 0.3f;
constexpr Vec2 kPanSparkleAt{812, 284};
// The pour streams start over the pan, within this many of its heights above its bottom.
constexpr float kStreamReach = 2.5f;

// The pan's target, given for landscape; on the stove like the pan.
constexpr stage::Rect kPanTarget{798, 325, 50, 50};
// The vessel's target lies on its mouth wherever the serving layer puts the vessel.
const Oriented<stage::Rect> kVesselTarget{{511, 443, 50, 50}, {383, 571, 50, 50}};

// A tool in the hand is held above the finger, so that the finger does not hide it; what the
// bowl carries sits a little above the bowl.
constexpr std::array<float, CookingScene::kSteps> kHeldAbove{100, 117, 122, 100, 100};
constexpr float kBowlHeldAbove = 100;

constexpr Vec2 kJugPoursAt{650, 400};
constexpr Vec2 kBowlTipsAt{700, 400};
constexpr Vec2 kStirLeft{750, 405};
constexpr Vec2 kStirRight{850, 405};
constexpr unsigned kStirStrokes = 3;
const OrientedPoint kFruitPoursAt{{650, 500}, {522, 628}};
const OrientedPoint kFruitFallsFrom{{512, 484}, {384, 612}};
const OrientedPoint kVesselFruitAt{{512, 434}, {384, 562}};
constexpr Vec2 kLeavesRight{1000, 0};
constexpr Vec2 kSpoonLeavesRight{1100, 0};
constexpr Vec2 kSlideOut{100, 0};
constexpr Vec2 kSlideDown{0, -100};

constexpr float kJugTilt = 60.0f;
constexpr float kBowlTilt = 30.0f;
constexpr float kFruitTilt = -30.0f;

constexpr float kOfferSeconds = 0.2f;
constexpr float kTiltSeconds = 0.5f;
constexpr float kPouringSeconds = 0.9f;
constexpr float kTiltBackSeconds = 0.2f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kSpoonLeaveSeconds = 1.0f;
constexpr float kContentWait = 0.5f;
constexpr float kContentGrowSeconds = 0.5f;
constexpr float kSlideOutSeconds = 0.2f;
constexpr float kSlideDownSeconds = 0.5f;
constexpr float kIngredientFadeSeconds = 0.5f;
constexpr float kStrokeSeconds = 0.5f;
constexpr float kCookSeconds = 2.0f;
constexpr float kSolidsFadeSeconds = 0.2f;
constexpr float kFruitWait = 0.5f;
constexpr float kFruitFadeSeconds = 0.2f;
constexpr float kFruitFallSeconds = 0.5f;
constexpr float kHomeSeconds = 0.2f;
constexpr float kNextStepDelay = 0.3f;
constexpr float kRaySeconds = 0.5f;
constexpr float kRayTurnSeconds = 6.0f;

// Touch rests while a tool works by itself, and for a moment after a drag ends.
constexpr float kPourHold = 3.0f;
constexpr float kStirHold = 4.0f;
constexpr float kRestHold = 0.5f;

constexpr stage::Color4B kVeil{0, 0, 0, 200};
constexpr float kVeilScale = 2.0f;

// playSFX's own effect, stopped without starting another.
void stopLastSFX() {
    stage::engine().audio().stopEffect(SFX);
}

stage::Rect onStove(const stage::Rect& landscape) {
    return {CookingScene::onStove(landscape.origin), landscape.size};
}

}  // namespace

OrientedPoint CookingScene::onStove(Vec2 landscape) {
    return {landscape, {landscape.x + kPortraitStoveShift, landscape.y}};
}

CookingScene::CookingScene(const FrameConfig& frame, const CookingRecipe& recipe)
    : ActivityFrame(frame), m_recipe(recipe) {}

bool CookingScene::init() {
    if (!ActivityFrame::init()) return false;
    createSpriteBG(this, "Cooking_bg.png", designCentre(), 0, 1, 1);
    m_tools = DraggedTools::addTo(*this, kNoTool);
    m_step = 0;
    createAll();
    createPanel();
    setPanel();
    KulladLayerCreate();
    CreateTopBar();
    scheduleTouchRegistration();
    return true;
}

stage::Rect CookingScene::target(int n) const {
    if (n == kDryFruit) return kVesselTarget;
    return ::onStove(kPanTarget);
}

// The kitchen: the stove, the pan, the bowl that carries the rice or sugar, and what the pours
// leave in the pan, all hidden until poured.
void CookingScene::createAll() {
    createSprite(this, "Cooking_stove.png", onStove(kStoveAt), kKitchenZ, 1, 1);
    m_pan = createSprite(this, m_recipe.pan, onStove(m_recipe.panAt), kKitchenZ, 1, 1);
    m_bowlBack = createSprite(this, "Cooking_Bowl1.png", kBowlHome, kKitchenZ, 1, 1);
    m_bowlFront = createSprite(this, "Cooking_Bowl2.png", kBowlHome, kKitchenZ, 1, 1);
    m_bowlFront->setLocalZOrder(kBowlFrontZ);
    for (int pour = 0; pour < CookingRecipe::kPours; ++pour) {
        const PanContent& content = m_recipe.poured.at(index(pour));
        Sprite* sprite = createSprite(this, content.picture, onStove(content.position), kContentZ, 0, 0);
        if (content.fromBottom) sprite->setAnchorPoint({0.5f, 0.0f});
        m_poured.at(index(pour)) = sprite;
    }
    if (m_recipe.cooked.picture != nullptr) {
        m_cooked =
            createSprite(this, m_recipe.cooked.picture, onStove(m_recipe.cooked.position), kContentZ, 1, 1);
        m_cooked->setOpacity(0);
    }
}

// The five tools, hidden until their steps are offered, the steam and the pour streams.
void CookingScene::createPanel() {
    for (int n = 0; n < kSteps; ++n) addTool(n);
    auto steam = stage::ParticleSystem::create("steam.plist");
    m_steam = steam.get();
    m_steam->setPosition(onStove(kSteamAt));
    m_steam->setScale(kSteamScaleX, kSteamScaleY);
    m_steam->stopSystem();
    addChild(std::move(steam), kSteamZ);
    for (int pour = 0; pour < CookingRecipe::kPours; ++pour) addStream(pour);
}

void CookingScene::addTool(int n) {
    const CookingTool& data = toolData(n);
    const int z = n == kDryFruit ? kDryFruitZ : kToolZ;
    Sprite* sprite = createSprite(this, data.picture, data.home, static_cast<unsigned>(z), 0, 0);
    m_toolSprites.at(index(n)) = sprite;
    m_tools->add({.number = n,
                  .panel = sprite,
                  .dragged = sprite,
                  .grabOffset = {0, kHeldAbove.at(index(n))},
                  .draggedZ = z,
                  .rest = data.home,
                  .restingZ = z,
                  .comesOnFirstMove = true,
                  .work = {.place = target(n)}});
}

void CookingScene::addStream(int pour) {
    const PourStream& data = m_recipe.streams.at(index(pour));
    if (data.file == nullptr) return;
    auto stream = stage::ParticleSystem::create(data.file);
    stage::ParticleSystem* raw = stream.get();
    raw->setPosition(onStove(data.position));
    raw->setScale(data.scaleX, data.scaleY);
    raw->setRotation(data.rotation);
    // It runs for as long as the pour does.
    raw->setDuration(-1.0f);
    raw->stopSystem();
    addChild(std::move(stream), data.z);
    m_streams.at(index(pour)) = raw;
}

// Offers the tool of the current step and hides every other; once the dish is served there is
// no tool left to offer.
void CookingScene::setPanel() {
    for (Sprite* sprite : m_toolSprites) {
        sprite->stopAllActions();
        sprite->setScale(0);
    }
    for (Sprite* bowl : {m_bowlBack, m_bowlFront}) {
        bowl->stopAllActions();
        bowl->setScale(0);
    }
    if (m_step >= kDone) return;
    if (toolData(m_step).inBowl) {
        m_bowlBack->runAction(stage::ScaleTo::create(kOfferSeconds, 1.0f));
        m_bowlFront->runAction(stage::ScaleTo::create(kOfferSeconds, 1.0f));
    }
    if (m_step == kDryFruit) {
        m_steam->stopSystem();
        // A sweet that keeps its contents (the khir) is served out of sight of its milk.
        if (m_cooked == nullptr) m_poured.front()->setOpacity(0);
        m_serving->runAction(stage::ScaleTo::create(kOfferSeconds, 1.0f));
    }
    tool(m_step)->runAction(stage::ScaleTo::create(kOfferSeconds, 1.0f));
}

// The serving layer, hidden until the last step: a dark veil over the kitchen, the turning ray
// that shows with the finished dish, the vessel and the dry fruit that will fall into it.
void CookingScene::KulladLayerCreate() {
    auto serving = stage::Layer::create();
    m_serving = serving.get();
    m_serving->setPosition(0, 0);
    m_serving->setScale(0);
    addChild(std::move(serving), kServingZ);

    auto veil = stage::LayerColor::create(kVeil);
    veil->setScale(kVeilScale);
    m_serving->addChild(std::move(veil));
    m_ray = createSprite(m_serving, "MS_ray.png", designCentre(), 0, 0, 0);
    m_ray->runAction(stage::RepeatForever::create(stage::RotateBy::create(kRayTurnSeconds, 360.0f)));
    m_vessel = createSprite(m_serving, m_recipe.vessel, m_recipe.vesselAt, 0, 1, 1);
    m_vesselFruit = createSprite(m_serving, "Khir_dry-fruit1.png", kVesselFruitAt, 0, 1, 1);
    m_vesselFruit->setOpacity(0);
}

// --- Touches ----------------------------------------------------------------------------------

bool CookingScene::onTouchBegan(stage::Touch& touch) {
    // A tap on a top-bar button still goes on to what lies under it.
    if (handleFrameTouch(touch) == FrameTouch::Swallowed) return true;
    // One tool at a time: a second finger is not taken while one holds a tool.
    if (m_tools->holdsTool()) return false;
    pickToolAt(m_touchPoint, touch.id());
    return true;
}

void CookingScene::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (!m_tools->holdsTool() || m_tools->isOtherFinger(touch.id())) return;
    m_tools->follow(p);
    carryBowl(p);
    const int n = activeTool();
    const Sprite* held = tool(n);
    if (held->tag() != kDelivered && held->boundingBox().intersectsRect(target(n))) deliver(n);
}

void CookingScene::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    // Another finger lifting leaves the tool in the hand alone.
    if (m_tools->isOtherFinger(touch.id())) return;
    toolTouchEnd();
}

// Only the offered tool has a scale above 0; in the rice and sugar steps the bowl under the
// ingredient takes it up too. Tool and bowl stay where they lie until the finger moves.
void CookingScene::pickToolAt(Vec2 point, int touchId) {
    for (int n = 0; n < kSteps; ++n) {
        if (!canPick(n, point)) continue;
        TapItem();
        m_tools->pickUp(n, touchId, point);
        if (toolData(n).grabbed != nullptr) tool(n)->setTexture(toolData(n).grabbed);
        return;
    }
}

bool CookingScene::canPick(int n, Vec2 point) const {
    const Sprite* sprite = tool(n);
    const bool under =
        sprite->boundingBox().containsPoint(point) || m_bowlBack->boundingBox().containsPoint(point);
    return under && isOffered(n);
}

bool CookingScene::isOffered(int n) const {
    const Sprite* sprite = tool(n);
    return sprite->scaleX() > 0.0f && sprite->tag() != kDelivered;
}

bool CookingScene::findActivityHint(Hint& hint) const {
    return m_tools->findHint(hint, [this](const DraggedTool& t) { return isOffered(t.number); });
}

void CookingScene::carryBowl(Vec2 finger) {
    const Vec2 at = finger + Vec2{0, kBowlHeldAbove};
    m_bowlBack->setPosition(at);
    m_bowlFront->setPosition(at);
}

void CookingScene::toolTouchEnd() {
    stopLastSFX();
    const int held = m_tools->release();
    if (held == kNoTool) return;
    HoldTouchOFF(kRestHold);
    Sprite* sprite = tool(held);
    if (sprite->opacity() == kOpaque) {
        sprite->stopAllActions();
        sprite->runAction(stage::MoveTo::create(kHomeSeconds, toolHome(held)));
        showOwnPicture(held);
    }
    m_bowlBack->runAction(stage::MoveTo::create(kHomeSeconds, kBowlHome));
    m_bowlFront->runAction(stage::MoveTo::create(kHomeSeconds, kBowlHome));
}

void CookingScene::showOwnPicture(int n) {
    if (toolData(n).grabbed != nullptr) tool(n)->setTexture(toolData(n).picture);
}

// --- Deliveries -------------------------------------------------------------------------------

void CookingScene::deliver(int n) {
    tool(n)->setTag(kDelivered);
    HoldTouchOFF(n == kStirring ? kStirHold : kPourHold);
    if (n == kFirstPour) {
        pourFromJug(n);
    } else if (isPour(n)) {
        tipBowl(n);
    } else if (n == kStirring) {
        stir();
    } else {
        dropFruit();
    }
}

void CookingScene::pourFromJug(int n) {
    playSFX("water pour.mp3");
    Sprite* jug = tool(n);
    jug->setPosition(onStove(kJugPoursAt));
    jug->runAction(stage::Sequence::create(
        stage::RotateTo::create(kTiltSeconds, kJugTilt), stage::CallFunc::create([this, n] { pourIn(n); }),
        stage::DelayTime::create(kPouringSeconds), stage::RotateTo::create(kTiltBackSeconds, 0.0f),
        stage::CallFunc::create([this, n] { pourEnd(n); }),
        stage::MoveBy::create(kLeaveSeconds, kLeavesRight)));
}

void CookingScene::tipBowl(int n) {
    const Vec2 at = onStove(kBowlTipsAt);
    Sprite* ingredient = tool(n);
    for (Sprite* sprite : {ingredient, m_bowlBack, m_bowlFront}) sprite->setPosition(at);
    m_bowlBack->runAction(stage::RotateTo::create(kTiltSeconds, kBowlTilt));
    m_bowlFront->runAction(stage::RotateTo::create(kTiltSeconds, kBowlTilt));
    // The pour's end stops the ingredient, so it never leaves to the right.
    ingredient->runAction(stage::Sequence::create(
        stage::RotateTo::create(kTiltSeconds, kBowlTilt), stage::CallFunc::create([this, n] { pourIn(n); }),
        stage::DelayTime::create(kPouringSeconds), stage::RotateTo::create(kTiltBackSeconds, 0.0f),
        stage::CallFunc::create([this, n] { pourEnd(n); }),
        stage::MoveBy::create(kLeaveSeconds, kLeavesRight)));
}

// The spoon stirs by itself; the sweet that cooks in the pan turns into its cooked picture
// meanwhile.
void CookingScene::stir() {
    playSFX("Stir.mp3");
    Sprite* spoon = tool(kStirring);
    spoon->runAction(stage::Sequence::create(
        stage::Repeat::create(
            stage::Sequence::create(stage::MoveTo::create(kStrokeSeconds, onStove(kStirLeft)),
                                    stage::MoveTo::create(kStrokeSeconds, onStove(kStirRight))),
            kStirStrokes),
        stage::CallFunc::create([this] { stirEnd(); }),
        stage::MoveBy::create(kSpoonLeaveSeconds, kSpoonLeavesRight)));
    if (m_cooked == nullptr) return;
    for (Sprite* content : m_poured) content->runAction(stage::FadeOut::create(kCookSeconds));
    m_cooked->runAction(stage::FadeIn::create(kCookSeconds));
}

void CookingScene::dropFruit() {
    Sprite* fruit = tool(kDryFruit);
    fruit->setPosition(kFruitPoursAt);
    fruit->runAction(stage::Sequence::create(
        stage::RotateTo::create(kTiltSeconds, kFruitTilt), stage::CallFunc::create([this] { fruitIn(); }),
        stage::DelayTime::create(kPouringSeconds), stage::RotateTo::create(kTiltBackSeconds, 0.0f),
        stage::CallFunc::create([this] { dishDone(); }), stage::MoveBy::create(kLeaveSeconds, kLeavesRight)));
}

// --- Call-backs -------------------------------------------------------------------------------

void CookingScene::pourIn(int n) {
    Sprite* content = panContent(n);
    content->runAction(stage::Sequence::create(stage::DelayTime::create(kContentWait),
                                               stage::ScaleTo::create(kContentGrowSeconds, 1.0f)));
    if (stream(n) != nullptr) stream(n)->resetSystem();
    if (n == kFirstPour || !toolData(n).slidesOut) return;
    tool(n)->runAction(stage::Sequence::create(stage::MoveBy::create(kSlideOutSeconds, kSlideOut),
                                               stage::MoveBy::create(kSlideDownSeconds, kSlideDown),
                                               stage::FadeOut::create(kIngredientFadeSeconds)));
}

void CookingScene::pourEnd(int n) {
    if (stream(n) != nullptr) stream(n)->stopSystem();
    ++m_step;
    setParticle(this, onStove(kPanSparkleAt), false);
    for (Sprite* bowl : {m_bowlBack, m_bowlFront}) {
        bowl->runAction(stage::Spawn::create(stage::RotateTo::create(kHomeSeconds, 0.0f),
                                             stage::MoveTo::create(kHomeSeconds, kBowlHome)));
    }
    if (n == kFirstPour) {
        m_steam->resetSystem();
    } else {
        tool(n)->stopAllActions();
        tool(n)->setOpacity(0);
    }
    showOwnPicture(n);
    m_tools->letGo();
    toolTouchEnd();
    scheduleOnce([this] { setPanel(); }, kNextStepDelay, "setPanel");
}

// The spoon is still in the hand: it is sent home, which rests touch for a moment, and then
// hidden as the serving layer comes.
void CookingScene::stirEnd() {
    toolTouchEnd();
    if (m_cooked == nullptr) {
        for (int pour = 1; pour < CookingRecipe::kPours; ++pour)
            panContent(pour)->runAction(stage::FadeOut::create(kSolidsFadeSeconds));
    }
    ++m_step;
    setPanel();
}

void CookingScene::fruitIn() {
    m_vesselFruit->runAction(
        stage::Sequence::create(stage::DelayTime::create(kFruitWait), stage::Place::create(kFruitFallsFrom),
                                stage::FadeIn::create(kFruitFadeSeconds),
                                stage::MoveTo::create(kFruitFallSeconds, m_recipe.fruitSettlesAt)));
}

void CookingScene::dishDone() {
    ++m_step;
    showCompletion();
    m_ray->runAction(stage::ScaleTo::create(kRaySeconds, 1.0f));
    m_tools->letGo();
    toolTouchEnd();
}

void CookingScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    m_tools->declareTouched(table);
    // The steam rises from the pan and each stream falls from above it into it.
    const stage::Size pan = m_pan->contentSize();
    table.containers.push_back({{m_steam}, {m_pan}});
    Container streams{{}, {m_pan, {0, 0, pan.width, pan.height * kStreamReach}}};
    for (const stage::ParticleSystem* stream : m_streams) streams.movers.push_back(stream);
    table.containers.push_back(streams);
}
