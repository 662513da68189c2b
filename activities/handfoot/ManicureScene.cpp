/*
 * Runs a manicure as six tool steps on one hand: the shower, the dryer, then the cutter, file,
 * remover and mask in any order. The sprites hold the progress: a drop, nail or cream spot is
 * finished when its opacity or scale reaches a set value. DraggedTools keeps track of the held
 * tool, and each finger move runs that tool's step on the targets its brush touches. When the last
 * target is finished, the step is counted, the tool leaves or goes home and completion is checked.
 * init must create the sprites before it links them to the tools.
 */
#include "activities/handfoot/ManicureScene.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "activities/frame/Rubbing.h"
#include "activities/frame/ToolMotion.h"
#include "activities/frame/Vocabulary.h"
#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using stage::Sprite;
using stage::Vec2;

namespace {

// There is only a landscape layout, so the positions below are single points without a portrait
// twin.
constexpr FrameConfig kFrame{.layout = TopBarLayout::B,
                             .topBarZ = 10000,
                             .registrationDelay = 2.0f,
                             .gating = TouchGating::Dispatcher,
                             .sceneLayout = SceneLayout::LandscapeOnly,
                             .purgeTexturesOnBuild = true,
                             .hideBannerOnBuild = true,
                             .showBannerOnLeave = true};

constexpr int kDraggedZ = 1000;
constexpr int kRestingZ = 100;
// Looks the same as a full tool but fails the comparisons with kOpaque, so onTouchEnded does not
// bring a finished shower or dryer back while it slides out.
constexpr std::uint8_t kFinishedTool = 254;

// Where each tool rests and flies back to when the finger lifts, the offset of its hit brush
// from the finger, the scale its panel shows at again and the sound it loops while in use.
struct ToolTraits {
    Vec2 rest;
    Vec2 brushOffset;
    float panelScale = 1.0f;
    bool panelFliesBack = false;
    // Put back on its panel at once when the finger lifts, rather than flown there.
    bool snapsHome = false;
    // Null for a tool that makes no looping sound.
    const char* loopSound = nullptr;
};
// Indexed by tool number; the blank first row stands for no tool. kBrushScales has no such row, so
// there a tool's entry is its number minus one.
constexpr std::array<ToolTraits, ManicureScene::kToolCount + 1> kToolTraits{{
    {},
    {.rest = {843, 533}, .brushOffset = {-150, 0}, .panelFliesBack = true, .loopSound = "Shower.mp3"},
    {.rest = {843, 533}, .brushOffset = {-200, 85}, .loopSound = "Vacum Cleaner.mp3"},
    {.rest = {106, 479}, .brushOffset = {-50, -50}},
    {.rest = {864, 332}, .brushOffset = {0, 30}, .panelScale = 0.7f, .snapsHome = true},
    {.rest = {80, 270}, .brushOffset = {-40, 90}, .snapsHome = true},
    {.rest = {848, 612}, .brushOffset = {-35, 0}, .snapsHome = true, .loopSound = "Mask Apply.mp3"},
}};

constexpr std::array<float, ManicureScene::kToolCount> kBrushScales{4.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// Tool panels before they arrive, and the sprites shown while a tool is in use.
constexpr Vec2 kShowerInUseAt{843, 533};
constexpr Vec2 kDryerStart{1500, 614};
constexpr Vec2 kToolsLeaveTo{1500, 614};
constexpr Vec2 kCutterPanelStart{-500, 654};
constexpr Vec2 kFilePanelStart{1500, 507};
constexpr Vec2 kBottlePanelStart{-500, 370};
constexpr Vec2 kMaskPanelStart{1500, 204};
constexpr Vec2 kOpenBottleAt{61, 273};
constexpr Vec2 kRemoverAt{100, 230};
constexpr float kCutterPanelScale = 0.9f;
constexpr float kFilePanelScale = 0.7f;

// The four panels that come after the dryer, and when each sets off for its rest.
struct PanelArrival {
    int tool;
    float delay;
};
// Delays run from the end of drying. With a slide of 0.5 seconds the cutter is in place at 2.0 and
// the mask, the last, at 2.3.
constexpr std::array<PanelArrival, 4> kLaterPanels{{{ManicureScene::kCutter, 1.5f},
                                                    {ManicureScene::kFile, 1.6f},
                                                    {ManicureScene::kRemover, 1.7f},
                                                    {ManicureScene::kMask, 1.8f}}};

// Ticks of the cutter, the bottle, the mask and the file, where their panels rest.
constexpr std::array<Vec2, 4> kTickAt{{{106, 479}, {80, 270}, {848, 612}, {864, 332}}};

// The hint's way from the tools to the hand.
constexpr Vec2 kIndicatorFrom{941, 565};
constexpr Vec2 kIndicatorTo{633, 296};

constexpr Vec2 kDrierOffset{-50, 80};
constexpr float kShowerParticleRotation = 100.0f;
constexpr float kDrierParticleRotation = -100.0f;
constexpr float kDropRotation = -20.0f;
constexpr float kDropSway = 20.0f;
constexpr float kCreamRotation = -40.0f;

constexpr Vec2 kStepSparkleAt{589, 386};
constexpr Vec2 kCutterSparkleAt{501, 298};

constexpr float kReturnSeconds = 0.5f;
constexpr float kLeaveSeconds = 5.0f;
constexpr float kArrivalDelay = 1.0f;
constexpr float kArrivalSeconds = 0.8f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kCutterSnapSeconds = 0.1f;

// Marks a nail as cut. It differs from kOpaque, so the cutter passes over the nail from then on,
// yet the nail stays visible while it flies off.
constexpr std::uint8_t kNailCut = 250;
// At 7 a rub, 19 rubs bring 150 down to 17 and the twentieth to 10, which is inside the last
// stretch.
constexpr std::uint8_t kPolishStart = 150;
// The polish loses 7 a rub down to 11, then goes at once; the cream gains 2 a rub below 250,
// then it is full.
constexpr RubRule kPolishRub{.done = 0, .perRub = 7, .lastStretch = 11};
// From 0 a spot needs 125 rubs to reach 250, where the last stretch begins.
constexpr RubRule kCreamRub{.done = kOpaque, .perRub = 2, .lastStretch = 250};

stage::ParticleSystem* addParticles(stage::Node* parent, const char* file, int z, float rotation) {
    // The raw pointer is taken before the owning one is moved into the parent. The spray waits
    // off-screen and is shown by moving it to the tool.
    auto particles = stage::ParticleSystem::create(file);
    stage::ParticleSystem* raw = particles.get();
    raw->setPosition(kOffScreen);
    raw->setRotation(rotation);
    parent->addChild(std::move(particles), z);
    return raw;
}

}  // namespace

ManicureScene::ManicureScene(const ManicureTwin& twin) : ActivityFrame(kFrame), m_twin(twin) {}

// The order matters: linkTools copies sprite pointers, so both Create calls must come first, and
// startIdleMotions reads the positions the drops were given. Touches are registered last.
bool ManicureScene::init() {
    if (!ActivityFrame::init()) return false;
    createSpriteBG(this, "Manicure_Bg.png", designCentre(), 0, 1, 1);
    CreateTopBar();
    CreatePlayArea();
    CreateLeftPanel();
    linkTools();
    startIdleMotions();
    scheduleTouchRegistration();
    return true;
}

// The hand with its targets, the shower, the water drops, the hit brushes and the sprays.
void ManicureScene::CreatePlayArea() {
    m_hand = createSprite(this, m_twin.hand, m_twin.handAt, 0, 1, 1);
    m_nailOverlay = createSprite(this, m_twin.nailOverlay, m_twin.nailOverlayAt, 0, 1, 1);
    for (int i = 0; i < ManicureTwin::kNails; ++i) {
        Sprite* marker = createSprite(this, pictureName(m_twin.nailColourPattern, i + 1),
                                      m_twin.polishAt[index(i)], 0, 1, 1);
        marker->setOpacity(0);
        m_fileMarkers[index(i)] = marker;
    }
    for (int i = 0; i < ManicureTwin::kNails; ++i) {
        m_brokenNails[index(i)] = createSprite(this, pictureName(m_twin.brokenNailPattern, i + 1),
                                               m_twin.brokenNailAt[index(i)], 0, 1, 1);
    }
    for (int i = 0; i < ManicureTwin::kNails; ++i) {
        Sprite* polish = createSprite(this, pictureName(m_twin.nailColourPattern, i + 1),
                                      m_twin.polishAt[index(i)], 0, 1, 1);
        polish->setOpacity(kPolishStart);
        m_oldPolish[index(i)] = polish;
    }
    m_dust = createSprite(this, m_twin.dust, m_twin.dustAt, 0, 1, 1);
    for (std::size_t i = 0; i < m_cream.size(); ++i) {
        // The array may hold more sprites than the twin has positions; the surplus is parked
        // off-screen. Only the first kCreamSpots count for the mask step.
        const Vec2 at = i < m_twin.creamAt.size() ? m_twin.creamAt[i] : kOffScreen;
        Sprite* spot =
            createSprite(this, "Manicure_Cream_1.png", at, 5, m_twin.creamScale, m_twin.creamScale);
        spot->setOpacity(0);
        m_cream[i] = spot;
    }
    m_cream[1]->setRotation(kCreamRotation);
    m_cream[2]->setRotation(kCreamRotation);
    m_cream[2]->setFlippedX(true);
    // Scale 0 hides an indicator until its tool is due, and the in-use sprites below start hidden
    // in the same way.
    for (Sprite*& indicator : m_indicators)
        indicator = createSprite(this, "hand_indication.png", kOffScreen, 10000, 0, 0);

    m_showerPanel = createSprite(this, "MV_Shower_Panel.png", m_twin.showerStart, 0, 1, 1);
    m_showerInUse = createSprite(this, "MV_Shower_Panel.png", kShowerInUseAt, kRestingZ, 0, 0);
    // At 1001 the shower's spray is drawn in front of the dragged tool at 1000. The drier's spray,
    // at 0, lies behind both its tool and the drops.
    m_showerParticles = addParticles(this, "Shower_Particle.plist", 1001, kShowerParticleRotation);
    for (std::size_t i = 0; i < m_drops.size(); ++i) {
        // Drops start at opacity 0, which means dry; the shower makes them opaque and the dryer
        // takes them back to 0.
        Sprite* drop = createSprite(this, "Water_Drop.png", m_twin.dropAt[i], 10, 1, 1);
        drop->setOpacity(0);
        drop->setRotation(kDropRotation);
        m_drops[i] = drop;
    }
    for (std::size_t i = 0; i < m_brushes.size(); ++i) {
        Sprite* brush =
            createSprite(this, "brush.png", kOffScreenBeforeUse, kDraggedZ, kBrushScales[i], kBrushScales[i]);
        // A brush is a hit area and not a picture, so it stays invisible; its scale sets how far
        // the tool reaches around the offset point.
        brush->setVisible(false);
        m_brushes[i] = brush;
    }
    m_drierParticles = addParticles(this, "drier.plist", 0, kDrierParticleRotation);
}

// The tools that come after the shower, the sprites they show while in use, and the ticks.
void ManicureScene::CreateLeftPanel() {
    m_dryer = createSprite(this, "Manicure_Dryer.png", kDryerStart, kRestingZ, 1, 1);
    m_cutterPanel = createSprite(this, "Cutter_Use_1.png", kCutterPanelStart, kRestingZ, kCutterPanelScale,
                                 kCutterPanelScale);
    m_cutterInUse = createSprite(this, "Cutter_Use_1.png", kToolTraits[kCutter].rest, kRestingZ, 0, 0);
    m_filePanel = createSprite(this, "Manicure_File_Panel.png", kFilePanelStart, kRestingZ, kFilePanelScale,
                               kFilePanelScale);
    m_fileInUse = createSprite(this, "Manicure_File_Panel.png", kToolTraits[kFile].rest, kRestingZ, 0, 0);
    m_bottlePanel = createSprite(this, "Panel_Bottle.png", kBottlePanelStart, kRestingZ, 1, 1);
    m_openBottle = createSprite(this, "Panel_Bottle_Use.png", kOpenBottleAt, kRestingZ, 0, 0);
    m_removerInUse = createSprite(this, "Color_Remove_Use.png", kRemoverAt, kRestingZ, 0, 0);
    m_maskPanel = createSprite(this, "Pink_Bottle_Use.png", kMaskPanelStart, kRestingZ, 1, 1);
    m_openMask = createSprite(this, "Pink_Bottle_Use.png", kToolTraits[kMask].rest, kRestingZ, 0, 0);
    m_maskInUse = createSprite(this, "Pink_Mask_Use.png", kToolTraits[kMask].rest, kRestingZ, 0, 0);
    for (std::size_t i = 0; i < m_ticks.size(); ++i)
        m_ticks[i] = createSprite(this, "Tick.png", kTickAt[i], 101, 0, 0);
}

// Picked in this order when panels overlap.
void ManicureScene::linkTools() {
    // In each pair the first sprite lies in the scene to be picked up and the second follows the
    // finger. The dryer plays both parts, so changing its opacity or position changes panel and
    // dragged tool at once.
    const std::array<std::pair<Sprite*, Sprite*>, kToolCount + 1> sprites{{{nullptr, nullptr},
                                                                           {m_showerPanel, m_showerInUse},
                                                                           {m_dryer, m_dryer},
                                                                           {m_cutterPanel, m_cutterInUse},
                                                                           {m_filePanel, m_fileInUse},
                                                                           {m_bottlePanel, m_removerInUse},
                                                                           {m_maskPanel, m_maskInUse}}};
    // The remover and the mask open their bottles while in use.
    const std::array<Sprite*, kToolCount + 1> opened{
        {nullptr, nullptr, nullptr, nullptr, nullptr, m_openBottle, m_openMask}};
    // What each tool works on, and when a target needs it no more.
    const std::span<Sprite* const> drops{m_drops};
    const std::span<Sprite* const> cream{m_cream.data(), ManicureTwin::kCreamSpots};
    // These tests must agree with the marks the step methods leave. Shower and dryer share the
    // same drops and read them in opposite ways; filing and wiping are marked by scale, cutting
    // and creaming by opacity. The spans view the scene's own arrays, so they see each later
    // change.
    const std::array<ToolWork, kToolCount + 1> work{{
        {},
        {.targets = drops, .isDone = [](const Sprite& s) { return s.opacity() == kOpaque; }},
        {.targets = drops, .isDone = [](const Sprite& s) { return s.opacity() == 0; }},
        {.targets = m_brokenNails, .isDone = [](const Sprite& s) { return s.opacity() != kOpaque; }},
        {.targets = m_fileMarkers,
         .isDone = [](const Sprite& s) { return s.scale() == 0.0f; },
         .stroke = WorkStroke::OneAtATime},
        {.targets = m_oldPolish,
         .isDone = [](const Sprite& s) { return s.scale() == 0.0f; },
         .stroke = WorkStroke::Rub},
        {.targets = cream,
         .isDone = [](const Sprite& s) { return s.opacity() == kOpaque; },
         .stroke = WorkStroke::Rub},
    }};
    m_tools = DraggedTools::addTo(*this, kNoTool);
    for (int tool = kShower; tool <= kToolCount; ++tool) {
        const ToolTraits& traits = kToolTraits[index(tool)];
        m_tools->add({.number = tool,
                      .panel = sprites[index(tool)].first,
                      .dragged = sprites[index(tool)].second,
                      .brush = m_brushes[index(tool) - 1],
                      .brushOffset = traits.brushOffset,
                      .loopSound = traits.loopSound,
                      .draggedZ = kDraggedZ,
                      .rest = traits.rest,
                      .restingZ = kRestingZ,
                      .panelScale = traits.panelScale,
                      .opened = opened[index(tool)],
                      .work = work[index(tool)]});
    }
    // Only the first two tools have a moving indicator, so users of this table must test for null.
    m_indicatorOf[kShower] = m_indicators[0];
    m_indicatorOf[kDryer] = m_indicators[1];
}

void ManicureScene::startIdleMotions() {
    for (Sprite* drop : m_drops) {
        // The resting place is read once, before the motion starts. A drop at height 300 sinks to
        // 280 in 3 seconds, jumps to 320 and from then on sinks 40 units each round.
        const Vec2 at = drop->position();
        drop->runAction(stage::RepeatForever::create(
            stage::Sequence::create(stage::MoveTo::create(3.0f, at - Vec2{0, kDropSway}),
                                    stage::Place::create(at + Vec2{0, kDropSway}))));
    }
    // The indicator's first run starts from off-screen and lasts 1 second. It stays hidden for
    // that time, so the player sees it only from the second run on, which starts at
    // kIndicatorFrom.
    scaleLater(m_indicators[0], 1.0f, 1.0f);
    for (Sprite* indicator : m_indicators) {
        indicator->runAction(stage::RepeatForever::create(stage::Sequence::create(
            stage::MoveTo::create(1.0f, kIndicatorTo), stage::Place::create(kIndicatorFrom))));
    }
    // The panel is in place after 1.0 + 0.8 = 1.8 seconds, shortly before the 2.0 second
    // registration delay in kFrame is over.
    m_showerPanel->runAction(stage::Sequence::create(
        stage::DelayTime::create(kArrivalDelay), backOutMove(kArrivalSeconds, kToolTraits[kShower].rest)));
}

bool ManicureScene::onTouchBegan(stage::Touch& touch) {
    // A tap on a top-bar button still goes on to what lies under it.
    if (handleFrameTouch(touch) == FrameTouch::Swallowed) return true;
    // One tool at a time: a second finger is not taken while one holds a tool.
    if (m_tools->holdsTool()) return false;
    pickToolAt(m_touchPoint, touch.id());
    return true;
}

void ManicureScene::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (!m_tools->followFinger(touch.id(), p)) return;
    // The spray is moved before the work is done, so that when this move finishes the step, the
    // finish method has the last word and leaves the spray off-screen.
    followSprays(p);
    if (!m_tools->worksAt(p)) return;
    switch (m_tools->activeTool()) {
        case kShower:
            shower();
            break;
        case kDryer:
            dry();
            break;
        case kCutter:
            cut(p);
            break;
        case kFile:
            file();
            break;
        case kRemover:
            removePolish();
            break;
        case kMask:
            applyMask();
            break;
        default:
            break;
    }
}

void ManicureScene::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    logTouchPoint();
    // Another finger lifting leaves the tool, its sound and its sprays alone.
    if (m_tools->isOtherFinger(touch.id())) return;
    parkSprays();
    // held may be kNoTool, for a touch that picked nothing or a step that ended during the drag,
    // so it is tested before it is used to look up a tool.
    const int held = m_tools->release();
    // The finished shower and dryer (no longer fully opaque) are already on their way out.
    if (held != kNoTool && m_tools->tool(held)->dragged->opacity() == kOpaque) returnTool(held);
}

void ManicureScene::pickToolAt(Vec2 point, int touchId) {
    const DraggedTool* picked = m_tools->toolAt(point, [this](const DraggedTool& t) { return canPick(t); });
    if (picked == nullptr) return;
    TapItem();
    if (Sprite* indicator = m_indicatorOf[index(picked->number)]; indicator != nullptr) {
        // A tool put down a moment ago still has its indicator due to reappear after
        // kReturnSeconds. Without the cancel, picking the tool up again within that half second
        // would bring the indicator back during the drag.
        cancelScaleLater(indicator);
        indicator->setScale(0);
    }
    m_tools->pickUp(picked->number, touchId, point);
}

bool ManicureScene::findActivityHint(Hint& hint) const {
    // Uses the same test as picking, so a tool that a finger could not take is not hinted at.
    return m_tools->findHint(hint, [this](const DraggedTool& t) { return canPick(t); });
}

// A counted step's panel may show again for a moment before it greys; it is not taken then.
bool ManicureScene::canPick(const DraggedTool& tool) const {
    // Opacity alone is not enough: finishFiling counts its step at once but greys the panel only
    // 1.9 seconds later. The count closes that gap.
    return !m_steps.isCounted(tool.number) && tool.panel->opacity() == kOpaque;
}

void ManicureScene::followSprays(Vec2 p) {
    if (m_tools->activeTool() == kShower) m_showerParticles->setPosition(p + m_twin.sprayOffset);
    if (m_tools->activeTool() == kDryer) m_drierParticles->setPosition(p + kDrierOffset);
}

void ManicureScene::parkSprays() {
    m_showerParticles->setPosition(kOffScreen);
    m_drierParticles->setPosition(kOffScreen);
}

void ManicureScene::returnTool(int tool) {
    const ToolTraits& traits = kToolTraits[index(tool)];
    if (traits.snapsHome) {
        // Choosing between the two ways home is up to snapsHome; the file, the remover and the
        // mask have it set.
        m_tools->putHome(tool, kReturnSeconds);
    } else {
        m_tools->flyHome(tool, kReturnSeconds);
    }
    // The shower's panel left with it and comes back with it.
    if (traits.panelFliesBack)
        m_tools->tool(tool)->panel->runAction(backOutMove(kReturnSeconds, traits.rest));
    // The indicator waits until the return is over, so it does not point at a tool still on its
    // way.
    if (Sprite* indicator = m_indicatorOf[index(tool)]; indicator != nullptr)
        scaleLater(indicator, kReturnSeconds, 1.0f);
}

bool ManicureScene::allDrops(std::uint8_t opacity) const {
    return std::all_of(m_drops.begin(), m_drops.end(),
                       [opacity](const Sprite* d) { return d->opacity() == opacity; });
}

// --- Shower -----------------------------------------------------------------------------------

void ManicureScene::shower() {
    for (Sprite* drop : m_drops) {
        // Drops already wet are skipped, and one move can wet several, since the loop does not
        // stop at the first hit.
        if (drop->opacity() == 0 && m_tools->brushTouches(*drop)) drop->setOpacity(kOpaque);
    }
    if (allDrops(kOpaque) && !m_steps.isCounted(kShower)) finishShower();
}

// The step can end mid-drag: the shower then leaves while the finger is still down.
void ManicureScene::finishShower() {
    // The count comes before LevelDoneCheck, which reads it; the other finish methods keep this
    // order too. It also stops the step from finishing twice and the panel, still opaque, from
    // being picked again.
    m_steps.count(kShower);
    m_tools->letGo();
    LevelDoneCheck();
    particle_method();
    m_indicators[0]->setScale(0);
    m_showerInUse->setOpacity(kFinishedTool);
    m_showerParticles->setPosition(kOffScreen);
    m_showerInUse->setLocalZOrder(kRestingZ);
    // Panel and in-use sprite are separate, so both are sent out to the right.
    m_showerPanel->runAction(backOutMove(kLeaveSeconds, kToolsLeaveTo));
    m_showerInUse->runAction(backOutMove(kLeaveSeconds, kToolsLeaveTo));
    // The dryer comes in while the shower is still leaving: it is in place after 1.8 seconds,
    // against 5 for the shower.
    m_dryer->runAction(stage::Sequence::create(stage::DelayTime::create(kArrivalDelay),
                                               backOutMove(kArrivalSeconds, kToolTraits[kDryer].rest)));
    scaleLater(m_indicators[1], kArrivalDelay, 1.0f);
}

// --- Dryer ------------------------------------------------------------------------------------

void ManicureScene::dry() {
    for (Sprite* drop : m_drops) {
        if (drop->opacity() == kOpaque && m_tools->brushTouches(*drop)) drop->setOpacity(0);
    }
    // The drops are also all at 0 before the shower. This test therefore relies on the dryer
    // waiting out of reach at kDryerStart until finishShower sends it in.
    if (allDrops(0) && !m_steps.isCounted(kDryer)) finishDrying();
}

void ManicureScene::finishDrying() {
    m_steps.count(kDryer);
    m_tools->letGo();
    LevelDoneCheck();
    m_indicators[1]->setScale(0);
    particle_method();
    m_dryer->setOpacity(kFinishedTool);
    m_drierParticles->setPosition(kOffScreen);
    m_dryer->setLocalZOrder(kRestingZ);
    m_dryer->runAction(backOutMove(kLeaveSeconds, kToolsLeaveTo));
    // All four panels are sent in here and none waits for another's step, which is why the
    // remaining steps can be done in any order.
    for (const PanelArrival& arrival : kLaterPanels) {
        m_tools->tool(arrival.tool)
            ->panel->runAction(
                stage::Sequence::create(stage::DelayTime::create(arrival.delay),
                                        backOutMove(kSlideSeconds, kToolTraits[index(arrival.tool)].rest)));
    }
}

// --- Nail cutter ------------------------------------------------------------------------------

void ManicureScene::cut(Vec2 p) {
    for (Sprite* nail : m_brokenNails) {
        // One move may cut several nails. The opacity test keeps a nail that is already flying off
        // from being cut again.
        if (nail->opacity() == kOpaque && m_tools->brushTouches(*nail)) cutNail(nail, p);
    }
    const bool allCut = std::all_of(m_brokenNails.begin(), m_brokenNails.end(),
                                    [](const Sprite* n) { return n->opacity() == kNailCut; });
    if (allCut && !m_steps.isCounted(kCutter)) finishCutting();
}

void ManicureScene::cutNail(Sprite* nail, Vec2 p) {
    TapButton();
    m_cutterInUse->setTexture("Cutter_Use_2.png");
    scheduleOnce([this] { EyeClipper_Texture(); }, kCutterSnapSeconds, "EyeClipper_Texture");
    nail->setOpacity(kNailCut);
    // The nail hops on the spot for half a second, then makes two full turns in one second while
    // it drops to 200 below the screen's lower edge, at the finger's x.
    nail->runAction(
        stage::Sequence::create(stage::JumpBy::create(0.5f, {0, 0}, 10.0f, 1),
                                stage::Spawn::create(stage::RotateBy::create(1.0f, 720.0f),
                                                     stage::MoveTo::create(1.0f, {p.x, -200.0f}))));
}

void ManicureScene::EyeClipper_Texture() {
    m_cutterInUse->setTexture("Cutter_Use_1.png");
}

void ManicureScene::finishCutting() {
    m_tools->letGo();
    setParticle(this, kCutterSparkleAt, false);
    m_steps.count(kCutter);
    LevelDoneCheck();
    m_tools->flyHome(kCutter, 1.0f);
    // The flight home takes 1.0 second, so at 1.1 the cutter is back before its panel greys and
    // the tick appears.
    opacityLater(m_cutterPanel, 1.1f, kDimmed);
    scaleLater(m_ticks[0], 1.1f, 1.0f);
}

// --- Nail file --------------------------------------------------------------------------------

// One nail per drag. The file markers sit where the old polish does and, unlike the polish, stay
// there when it is wiped off, so a nail can still be filed after the remover's step.
void ManicureScene::file() {
    // Undoes the tilt of -30 that fileNail left from the previous nail.
    m_fileInUse->setRotation(0);
    for (int n = 1; n <= ManicureTwin::kNails; ++n) {
        // Scale 1 means not yet filed. The search stops at the first nail touched, and fileNail
        // lets go of the tool, so the next nail needs a new pick-up.
        if (fileMarker(n)->scale() == 1.0f && m_tools->brushTouches(*fileMarker(n))) {
            fileNail(n);
            break;
        }
    }
    const bool allFiled = std::all_of(m_fileMarkers.begin(), m_fileMarkers.end(),
                                      [](const Sprite* m) { return m->scale() == 0.0f; });
    if (allFiled && m_filePanel->opacity() == kOpaque && !m_steps.isCounted(kFile)) finishFiling();
}

void ManicureScene::fileNail(int n) {
    Sprite* marker = fileMarker(n);
    setParticle(this, marker->position(), false);
    m_tools->letGo();
    // The remover scales the old polish to 0 but does not move it, so its position can be used
    // whichever step comes first.
    const Vec2 at = oldPolish(n)->position();
    m_fileInUse->setPosition(at);
    marker->setScale(0);
    m_fileInUse->setRotation(-30.0f);
    // Two strokes of 0.3 + 0.3 seconds take 1.2 in all. The flight home runs beside them as a
    // second action and waits 1.3, so the two do not pull at the position together. It lands at
    // 1.8, when the panel shows again.
    m_fileInUse->runAction(
        stage::Repeat::create(stage::Sequence::create(stage::MoveTo::create(0.3f, at + Vec2{-30, 10}),
                                                      stage::MoveTo::create(0.3f, at + Vec2{30, 10})),
                              2));
    m_fileInUse->setLocalZOrder(kRestingZ);
    m_fileInUse->runAction(stage::Sequence::create(stage::DelayTime::create(1.3f),
                                                   backOutMove(0.5f, kToolTraits[kFile].rest),
                                                   stage::Place::create(kOffScreen)));
    scaleLater(m_filePanel, 1.8f, kFilePanelScale);
}

// Called in the same move as the last fileNail, so these delays run alongside that nail's strokes:
// the sparkle comes at 1.2, as the strokes end, and the panel returns at 1.8 and greys at 1.9.
void ManicureScene::finishFiling() {
    m_steps.count(kFile);
    m_tools->letGo();
    LevelDoneCheck();
    scheduleOnce([this] { particle_method(); }, 1.2f, "particle_method_file");
    m_fileInUse->setLocalZOrder(kRestingZ);
    scaleLater(m_fileInUse, 1.8f, 0.0f);
    scaleLater(m_filePanel, 1.8f, kFilePanelScale);
    opacityLater(m_filePanel, 1.9f, kDimmed);
    // Ticks follow the order of kTickAt and not the tool numbers, so the file's tick is the last
    // one.
    scaleLater(m_ticks[3], 1.9f, 1.0f);
}

// --- Polish remover ---------------------------------------------------------------------------

void ManicureScene::removePolish() {
    // rubFirst gives back a sprite only when that rub finished it, and null otherwise. The scale
    // of 0 set here is what the test below and the tool's isDone look for.
    if (Sprite* wiped = rubFirst(*m_tools, m_oldPolish, kPolishRub); wiped != nullptr) {
        wiped->setScale(0);
        setParticle(this, wiped->position(), false);
    }
    const bool allWiped = std::all_of(m_oldPolish.begin(), m_oldPolish.end(),
                                      [](const Sprite* s) { return s->scale() == 0.0f; });
    if (allWiped && m_bottlePanel->opacity() == kOpaque && !m_steps.isCounted(kRemover)) finishRemoving();
}

void ManicureScene::finishRemoving() {
    m_steps.count(kRemover);
    LevelDoneCheck();
    m_tools->letGo();
    scheduleOnce([this] { particle_method(); }, 0.5f, "particle_method_remover");
    m_tools->flyHome(kRemover, kReturnSeconds);
    // The bottle is greyed 0.2 seconds after the half-second flight home has ended.
    opacityLater(m_bottlePanel, 0.7f, kDimmed);
    scaleLater(m_ticks[1], 0.7f, 1.0f);
}

// --- Pink mask --------------------------------------------------------------------------------

void ManicureScene::applyMask() {
    // The same slice as in linkTools; surplus sprites never become opaque by rubbing and would
    // keep the step from ending.
    const std::span<Sprite* const> spots = std::span(m_cream).first(ManicureTwin::kCreamSpots);
    if (Sprite* full = rubFirst(*m_tools, spots, kCreamRub); full != nullptr) {
        setParticle(this, full->position(), false);
    }
    const bool allCreamed = std::all_of(m_cream.begin(), m_cream.begin() + ManicureTwin::kCreamSpots,
                                        [](const Sprite* s) { return s->opacity() == kOpaque; });
    if (allCreamed && m_maskPanel->opacity() == kOpaque && !m_steps.isCounted(kMask)) finishMask();
}

void ManicureScene::finishMask() {
    m_steps.count(kMask);
    LevelDoneCheck();
    m_tools->letGo();
    m_tools->flyHome(kMask, kReturnSeconds);
    opacityLater(m_maskPanel, 0.7f, kDimmed);
    scaleLater(m_ticks[2], 0.7f, 1.0f);
    m_dust->runAction(stage::FadeOut::create(2.0f));
    // Fading takes the spots below kOpaque again, so from here on only the count in m_steps tells
    // that the mask is done. The closing sparkle is timed for the end of the 2 second fade.
    for (Sprite* spot : m_cream) spot->runAction(stage::FadeOut::create(2.0f));
    scheduleOnce([this] { particle_method(); }, 2.0f, "particle_method_mask");
}

// --- Steps ------------------------------------------------------------------------------------

void ManicureScene::particle_method() {
    playSound("Particle_Sound.mp3");
    setParticle(this, kStepSparkleAt, false);
}

void ManicureScene::LevelDoneCheck() {
    // Asked after each step, because any of the last four can be the one that completes the level.
    if (m_steps.takeCompletion()) showCompletion();
}

void ManicureScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    // m_tools is set in linkTools, so init must have run before the layout is asked for.
    m_tools->declareTouched(table);
}
