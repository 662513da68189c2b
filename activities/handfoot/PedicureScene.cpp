#include "activities/handfoot/PedicureScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "activities/frame/Rubbing.h"
#include "activities/frame/ToolMotion.h"
#include "activities/frame/Vocabulary.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/scene/Animate.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using stage::Sprite;
using stage::Vec2;

namespace {

// The pictures the scene builds with besides the foot's own.
constexpr const char* kBackground = "Manicure_Bg.png";
constexpr const char* kFilePicture = "Manicure_File_Panel.png";
constexpr const char* kPinkBottlePicture = "Pink_Bottle_Use.png";
constexpr const char* kMaskPicture = "Pink_Mask_Use.png";
constexpr const char* kBottlePicture = "Panel_Bottle.png";
constexpr const char* kOpenBottlePicture = "Panel_Bottle_Use.png";
constexpr const char* kRemoverPicture = "Color_Remove_Use.png";
constexpr const char* kWaxPanelPicture = "PV_Wax_Panel.png";
constexpr const char* kWaxBoxPicture = "PV_Wax_box.png";
constexpr const char* kStripPicture = "PV_Sticker1.png";
constexpr const char* kCreamPicture = "Manicure_Cream_1.png";
constexpr const char* kBrushPicture = "brush.png";
constexpr const char* kTickPicture = "Tick.png";
constexpr std::array kToolPictures{kBackground,    kFilePicture,       kPinkBottlePicture, kMaskPicture,
                                   kBottlePicture, kOpenBottlePicture, kRemoverPicture,    kWaxPanelPicture,
                                   kWaxBoxPicture, kStripPicture,      kCreamPicture,      kBrushPicture,
                                   kTickPicture};

constexpr unsigned kRestingZ = 100;
constexpr unsigned kPeelZ = 1000;
// A tool in the hand draws above everything; the wax and the strip stay there on their way home.
constexpr int kAboveAllZ = 1000;
constexpr unsigned kBrushZ = 100000;
constexpr unsigned kTickZ = 101;
constexpr unsigned kCreamZ = 5;
constexpr unsigned kWaxZ = 10;
constexpr unsigned kStripZ = 11;

// Where the tools rest. The file lies to the right of the toes, nearer them in portrait. The
// wax box would rest mostly beyond a portrait window's right edge; there it rests against it.
const OrientedPoint kFileRest{{824, 595}, {568, 595}};
constexpr Vec2 kPinkBottleRest{187, 292};
constexpr Vec2 kMaskRest{221, 224};
constexpr Vec2 kBottleRest{187, 562};
constexpr Vec2 kOpenBottleAt{168, 565};
const OrientedPoint kWaxRest{{772, 275}, {688, 275}};
constexpr Vec2 kStripRest{422, 223};

// Where each tool starts off the screen before it slides in, and when it sets off.
constexpr Vec2 kFileStart{1500, 659};
constexpr Vec2 kPinkBottleStart{-500, 150};
constexpr Vec2 kMaskStart{-500, 100};
constexpr Vec2 kBottleStart{-1000, 562};
constexpr Vec2 kWaxPanelStart{1500, 275};
constexpr Vec2 kStripStart{422, -777};
constexpr float kFileArrives = 0.7f;
constexpr float kMaskArrives = 0.9f;
constexpr float kOthersArrive = 1.1f;
constexpr float kSlideSeconds = 0.8f;

constexpr float kStripPanelRotation = 80.0f;
constexpr float kStripInUseRotation = -5.0f;
constexpr float kStripSpotRotation = -10.0f;
constexpr float kStripScale = 0.8f;
constexpr float kCreamScale = 0.8f;
constexpr float kCreamRotation = -60.0f;
constexpr float kRemoverScale = 0.8f;
constexpr float kMaskBrushScale = 2.0f;

// Where the tools' hit brushes sit from the finger, and the remover's cotton.
constexpr Vec2 kMaskBrush{-5, 0};
constexpr Vec2 kRemoverBrush{-50, -20};
constexpr Vec2 kRemoverGrab{0, 30};
constexpr Vec2 kWaxBrush{130, 60};
constexpr const char* kRubSound = "Mask Apply.mp3";

// The hair just above each nail, a strip just above the hair.
constexpr Vec2 kHairAbove{0, 30};
constexpr Vec2 kStripAbove{0, 50};

constexpr Vec2 kStepSparkleAt{593, 380};

constexpr float kReturnSeconds = 0.5f;
// The polish loses 2 a rub down to 11, then goes at once; the wax gains 2 a rub below 250, then
// it is whole. The cream takes 5 a rub on every spot under the brush and is full once it would
// pass 250.
constexpr RubRule kPolishRub{.done = 0, .perRub = 2, .lastStretch = 11};
constexpr RubRule kWaxRub{.done = kOpaque, .perRub = 2, .lastStretch = 250};
constexpr std::uint8_t kCreamPerMove = 5;
constexpr std::uint8_t kCreamFull = 250;

constexpr float kPeelFrameSeconds = 0.5f;
constexpr int kPeelFrames = 4;
constexpr float kPeelSeconds = 1.5f;

// The filing of one nail: the file rubs it, flies home and the panel shows again.
constexpr Vec2 kRubLeft{-20, -20};
constexpr Vec2 kRubRight{20, -20};
constexpr float kRubSeconds = 0.2f;
constexpr float kFileWaits = 1.3f;
constexpr float kFileHome = 1.8f;

template <typename Sprites>
bool all(const Sprites& sprites, bool (*holds)(const Sprite&)) {
    return std::all_of(sprites.begin(), sprites.end(), [holds](const Sprite* s) { return holds(*s); });
}

bool isOpaque(const Sprite& s) {
    return s.opacity() == kOpaque;
}

bool isGone(const Sprite& s) {
    return s.scale() == 0.0f;
}

}  // namespace

std::vector<std::string> PedicureScene::picturesOf(const PedicureTwin& twin) {
    std::vector<std::string> pictures{twin.foot, twin.dust, twin.nailOverlay};
    for (const char* pattern :
         {twin.crackedNailPattern, twin.nailColourPattern, twin.hairPattern, twin.waxPattern})
        for (int n = 1; n <= PedicureTwin::kNails; ++n) pictures.push_back(pictureName(pattern, n));
    pictures.insert(pictures.end(), kToolPictures.begin(), kToolPictures.end());
    return pictures;
}

PedicureScene::PedicureScene(const PedicureTwin& twin) : ActivityFrame(twin.frame), m_twin(twin) {}

bool PedicureScene::init() {
    if (!ActivityFrame::init()) return false;
    m_footShift = m_twin.footAt.get() - m_twin.footAt.landscape;
    createSpriteBG(this, kBackground, designCentre(), 0, 1, 1);
    CreateTopBar();
    CreatePlayArea();
    CreateLeftPanel();
    linkTools();
    slideIn();
    scheduleTouchRegistration();
    return true;
}

// The foot with everything the tools work on.
void PedicureScene::CreatePlayArea() {
    m_foot = createSprite(this, m_twin.foot, m_twin.footAt, 0, 1, 1);
    m_foot->setAnchorPoint({0.5f, 1.0f});
    m_dust = createSprite(this, m_twin.dust, onFoot(m_twin.dustAt), 0, 1, 1);
    m_nailOverlay = createSprite(this, m_twin.nailOverlay, onFoot(m_twin.nailOverlayAt), 0, 1, 1);
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        const std::size_t i = index(n) - 1;
        m_cracked[i] = createSprite(this, pictureName(m_twin.crackedNailPattern, n),
                                    onFoot(m_twin.crackedNailAt[i]), 0, 1, 1);
    }
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        const std::size_t i = index(n) - 1;
        m_polish[i] =
            createSprite(this, pictureName(m_twin.nailColourPattern, n), onFoot(m_twin.polishAt[i]), 0, 1, 1);
    }
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        const std::size_t i = index(n) - 1;
        m_fileMarkers[i] =
            createSprite(this, pictureName(m_twin.nailColourPattern, n), onFoot(m_twin.polishAt[i]), 0, 1, 1);
        m_fileMarkers[i]->setOpacity(0);
    }
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        const std::size_t i = index(n) - 1;
        m_hair[i] = createSprite(this, pictureName(m_twin.hairPattern, n),
                                 onFoot(m_twin.polishAt[i] + kHairAbove), 0, 1, 1);
    }
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        const std::size_t i = index(n) - 1;
        m_wax[i] =
            createSprite(this, pictureName(m_twin.waxPattern, n), onFoot(m_twin.waxAt[i]), kWaxZ, 1, 1);
        m_wax[i]->setOpacity(0);
    }
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        const std::size_t i = index(n) - 1;
        Sprite* strip = createSprite(this, kStripPicture, m_hair[i]->position() + kStripAbove, kStripZ,
                                     kStripScale, kStripScale);
        strip->setRotation(kStripSpotRotation);
        strip->setOpacity(0);
        m_strips[i] = strip;
    }
    for (std::size_t i = 0; i < m_cream.size(); ++i) {
        const Vec2 at = i < m_twin.creamAt.size() ? onFoot(m_twin.creamAt[i]) : kOffScreenBeforeUse;
        Sprite* spot = createSprite(this, kCreamPicture, at, kCreamZ, kCreamScale, kCreamScale);
        spot->setOpacity(0);
        m_cream[i] = spot;
    }
    m_cream[2]->setRotation(kCreamRotation);
}

// The tools at their starting places beside the screen, the sprites they show while in use, the
// hit brushes and the ticks.
void PedicureScene::CreateLeftPanel() {
    const Vec2 fileRest = kFileRest;
    const Vec2 waxRest = kWaxRest;
    m_filePanel = createSprite(this, kFilePicture, kFileStart, kRestingZ, 1, 1);
    m_fileInUse = createSprite(this, kFilePicture, fileRest, kRestingZ, 0, 0);
    for (Sprite* file : {m_filePanel, m_fileInUse}) {
        file->setFlippedX(true);
        file->setFlippedY(true);
    }
    m_pinkBottle = createSprite(this, kPinkBottlePicture, kPinkBottleStart, kRestingZ, 1, 1);
    m_maskPanel = createSprite(this, kMaskPicture, kMaskStart, kRestingZ, 1, 1);
    m_maskInUse = createSprite(this, kMaskPicture, kMaskRest, kRestingZ, 0, 0);
    m_bottlePanel = createSprite(this, kBottlePicture, kBottleStart, kRestingZ, 1, 1);
    m_openBottle = createSprite(this, kOpenBottlePicture, kOpenBottleAt, kRestingZ, 0, 0);
    m_removerInUse = createSprite(this, kRemoverPicture, kBottleRest, kRestingZ, 0, 0);
    m_removerInUse->setFlippedY(true);
    m_waxPanel = createSprite(this, kWaxPanelPicture, kWaxPanelStart, kRestingZ, 1, 1);
    m_waxBox = createSprite(this, kWaxBoxPicture, m_twin.waxBoxStart, kRestingZ, 1, 1);
    m_waxInUse = createSprite(this, kWaxBoxPicture, waxRest, kRestingZ, 0, 0);
    m_stripPanel = createSprite(this, kStripPicture, kStripStart, kRestingZ, 1, 1);
    m_stripPanel->setOpacity(kDimmed);
    m_stripPanel->setRotation(kStripPanelRotation);
    m_stripInUse = createSprite(this, kStripPicture, kStripRest, kRestingZ, 0, 0);
    m_stripInUse->setRotation(kStripInUseRotation);
    for (std::size_t i = 0; i < m_brushes.size(); ++i) {
        const float scale = i == 1 ? kMaskBrushScale : 1.0f;
        m_brushes[i] = createSprite(this, kBrushPicture, kOffScreenBeforeUse, kBrushZ, scale, scale);
        m_brushes[i]->setVisible(false);
    }
    const std::array<Vec2, kTicks> tickAt{fileRest,   kPinkBottleRest, kBottleRest,
                                          kStripRest, waxRest,         {212, 228}};
    for (std::size_t i = 0; i < m_ticks.size(); ++i) {
        m_ticks[i] = createSprite(this, kTickPicture, tickAt[i], kTickZ, 1, 1);
        m_ticks[i]->setOpacity(0);
    }
}

// Picked in this order where they overlap: the tools, then the laid strips.
void PedicureScene::linkTools() {
    m_tools = DraggedTools::addTo(*this, kNoTool);
    m_tools->add({.number = kFile,
                  .panel = m_filePanel,
                  .dragged = m_fileInUse,
                  .brush = m_brushes[0],
                  .brushOffset = m_twin.fileBrushOffset,
                  .rest = kFileRest,
                  .work = {.targets = m_fileMarkers, .isDone = isGone, .stroke = WorkStroke::OneAtATime}});
    m_tools->add({.number = kMask,
                  .panel = m_maskPanel,
                  .dragged = m_maskInUse,
                  .brush = m_brushes[1],
                  .brushOffset = kMaskBrush,
                  .loopSound = kRubSound,
                  .rest = kMaskRest,
                  .grip = m_pinkBottle,
                  .work = {.targets = std::span<Sprite* const>{m_cream.data(), PedicureTwin::kCreamSpots},
                           .isDone = isOpaque,
                           .stroke = WorkStroke::Rub}});
    m_tools->add({.number = kRemover,
                  .panel = m_bottlePanel,
                  .dragged = m_removerInUse,
                  .grabOffset = kRemoverGrab,
                  .brush = m_brushes[2],
                  .brushOffset = kRemoverBrush,
                  .rest = kBottleRest,
                  .draggedScale = kRemoverScale,
                  .opened = m_openBottle,
                  .work = {.targets = m_polish, .isDone = isGone, .stroke = WorkStroke::Rub}});
    m_tools->add({.number = kWax,
                  .panel = m_waxBox,
                  .dragged = m_waxInUse,
                  .brush = m_brushes[4],
                  .brushOffset = kWaxBrush,
                  .loopSound = kRubSound,
                  .rest = kWaxRest,
                  .restingZ = kAboveAllZ,
                  .work = {.targets = m_wax, .isDone = isOpaque, .stroke = WorkStroke::Rub}});
    // The stack of strips stays whole while one strip is taken from it.
    m_tools->add({.number = kStrip,
                  .dragged = m_stripInUse,
                  .brush = m_brushes[5],
                  .rest = kStripRest,
                  .restingZ = kAboveAllZ,
                  .grip = m_stripPanel,
                  .work = {.targets = m_strips, .isDone = isOpaque, .stroke = WorkStroke::OneAtATime}});
    // A laid strip is peeled by a tap: it holds the hand but there is nothing to drag.
    for (int n = 1; n <= PedicureTwin::kNails; ++n) m_tools->add({.number = kPeel + n, .grip = stripSpot(n)});
}

void PedicureScene::slideIn() {
    const auto slide = [](Sprite* sprite, float delay, Vec2 to) {
        sprite->runAction(
            stage::Sequence::create(stage::DelayTime::create(delay), backOutMove(kSlideSeconds, to)));
    };
    slide(m_filePanel, kFileArrives, kFileRest);
    slide(m_pinkBottle, kMaskArrives, kPinkBottleRest);
    slide(m_maskPanel, kMaskArrives, kMaskRest);
    slide(m_bottlePanel, kOthersArrive, kBottleRest);
    slide(m_waxPanel, kOthersArrive, kWaxRest);
    slide(m_waxBox, kOthersArrive, kWaxRest);
    slide(m_stripPanel, kOthersArrive, kStripRest);
}

bool PedicureScene::onTouchBegan(stage::Touch& touch) {
    // A tap on a top-bar button still goes on to what lies under it.
    if (handleFrameTouch(touch) == FrameTouch::Swallowed) return true;
    // One tool at a time: a second finger is not taken while one holds a tool.
    if (m_tools->holdsTool()) return false;
    const DraggedTool* picked =
        m_tools->toolAt(m_touchPoint, [this](const DraggedTool& t) { return canPick(t); });
    if (picked == nullptr) return true;
    if (picked->number > kPeel) {
        peel(picked->number - kPeel);
    } else {
        TapItem();
    }
    m_tools->pickUp(picked->number, touch.id(), m_touchPoint);
    return true;
}

// A strip being peeled holds the hand with nothing to drag: the finger moves nothing then.
void PedicureScene::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (!m_tools->followFinger(touch.id(), p) || !m_tools->worksAt(p)) return;
    switch (m_tools->activeTool()) {
        case kFile:
            file();
            break;
        case kMask:
            applyMask();
            break;
        case kRemover:
            removePolish();
            break;
        case kWax:
            applyWax();
            break;
        case kStrip:
            layStrip();
            break;
        default:
            break;
    }
}

void PedicureScene::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    logTouchPoint();
    // Another finger lifting leaves the tool and its sound alone.
    if (m_tools->isOtherFinger(touch.id())) return;
    const int held = m_tools->release();
    if (held != kNoTool) m_tools->flyHome(held, kReturnSeconds);
}

bool PedicureScene::findActivityHint(Hint& hint) const {
    return m_tools->findHint(hint, [this](const DraggedTool& t) { return canPick(t); });
}

// A counted step's panel shows again for a moment before it greys: it is not taken then, or its
// step would be counted again. Strips come only once the wax is on; a tap peels only a laid one.
bool PedicureScene::canPick(const DraggedTool& tool) const {
    const bool waxed = m_waxBox->opacity() == kDimmed;
    if (tool.number > kPeel) return waxed && isOpaque(*tool.grip);
    if (m_steps.isCounted(tool.number) || !isOpaque(*tool.pickedBy())) return false;
    return tool.number != kStrip || waxed;
}

// --- File -------------------------------------------------------------------------------------

// One nail per drag. The file markers sit where the old polish does and, unlike the polish, stay
// there when it is wiped off, so a nail can still be filed after the remover's step.
void PedicureScene::file() {
    for (int n = 1; n <= PedicureTwin::kNails; ++n) {
        if (fileMarker(n)->scale() == 1.0f && m_tools->brushTouches(*fileMarker(n))) {
            fileNail(n);
            break;
        }
    }
    if (all(m_fileMarkers, isGone) && !m_steps.isCounted(kFile)) finishFiling();
}

void PedicureScene::fileNail(int n) {
    m_tools->letGo();
    fileMarker(n)->setScale(0);
    Sprite* crack = crackedNail(n);
    crack->runAction(stage::FadeTo::create(1.0, 0));
    scaleLater(crack, 1.0f, 0.0f);
    const Vec2 at = oldPolish(n)->position();
    m_fileInUse->runAction(
        stage::Repeat::create(stage::Sequence::create(stage::MoveTo::create(kRubSeconds, at + kRubLeft),
                                                      stage::MoveTo::create(kRubSeconds, at + kRubRight)),
                              2));
    m_fileInUse->setLocalZOrder(kRestingZ);
    m_fileInUse->runAction(stage::Sequence::create(stage::DelayTime::create(kFileWaits),
                                                   backOutMove(kFileHome - kFileWaits, kFileRest),
                                                   stage::CallFunc::create([this, at] {
                                                       setParticle(this, at, false);
                                                       m_fileInUse->setScale(0);
                                                   })));
    scaleLater(m_filePanel, kFileHome, 1.0f);
}

void PedicureScene::finishFiling() {
    m_steps.count(kFile);
    LevelDoneCount();
    m_tools->letGo();
    scheduleOnce([this] { particle_method(); }, 1.2f, "particle_method_file");
    opacityLater(m_filePanel, 1.9f, kDimmed);
    opacityLater(tick(1), 1.9f, kOpaque);
}

// --- Pink mask --------------------------------------------------------------------------------

// Every spot under the brush takes cream at once.
void PedicureScene::applyMask() {
    for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n) {
        Sprite* spot = creamSpot(n);
        if (isOpaque(*spot) || !m_tools->brushTouches(*spot)) continue;
        const int more = spot->opacity() + kCreamPerMove;
        if (more > kCreamFull) {
            spot->setOpacity(kOpaque);
            setParticle(this, spot->position(), false);
        } else {
            spot->setOpacity(static_cast<std::uint8_t>(more));
        }
    }
    const bool allCreamed = std::all_of(m_cream.begin(), m_cream.begin() + PedicureTwin::kCreamSpots,
                                        [](const Sprite* s) { return isOpaque(*s); });
    if (allCreamed && !m_steps.isCounted(kMask)) finishMask();
}

void PedicureScene::finishMask() {
    m_dust->setOpacity(0);
    m_steps.count(kMask);
    m_tools->letGo();
    LevelDoneCount();
    m_tools->flyHome(kMask, kReturnSeconds);
    // Finished, the mask flies home as it was in the hand, above everything.
    m_maskInUse->setLocalZOrder(kAboveAllZ);
    for (int n = 1; n <= PedicureTwin::kCreamSpots; ++n) {
        creamSpot(n)->runAction(stage::Sequence::create(stage::DelayTime::create(kReturnSeconds),
                                                        stage::ScaleTo::create(1.0, 0.0f)));
    }
    opacityLater(m_maskPanel, kReturnSeconds, kDimmed);
    opacityLater(m_pinkBottle, kReturnSeconds, kDimmed);
    opacityLater(tick(6), 0.7f, kOpaque);
    scheduleOnce([this] { particle_method(); }, 1.5f, "particle_method_mask");
}

// --- Polish remover ---------------------------------------------------------------------------

void PedicureScene::removePolish() {
    if (Sprite* wiped = rubFirst(*m_tools, m_polish, kPolishRub); wiped != nullptr) {
        wiped->setScale(0);
        setParticle(this, wiped->position(), false);
    }
    if (all(m_polish, isGone) && !m_steps.isCounted(kRemover)) finishRemoving();
}

void PedicureScene::finishRemoving() {
    m_steps.count(kRemover);
    m_tools->letGo();
    LevelDoneCount();
    scheduleOnce([this] { particle_method(); }, kReturnSeconds, "particle_method_remover");
    m_tools->flyHome(kRemover, kReturnSeconds);
    opacityLater(m_bottlePanel, 0.7f, kDimmed);
    opacityLater(tick(3), 0.7f, kOpaque);
}

// --- Wax --------------------------------------------------------------------------------------

void PedicureScene::applyWax() {
    if (Sprite* full = rubFirst(*m_tools, m_wax, kWaxRub); full != nullptr) {
        setParticle(this, full->position(), false);
    }
    if (all(m_wax, isOpaque) && !m_steps.isCounted(kWax)) finishWax();
}

// The strips become usable at once; the wax greys half a second later.
void PedicureScene::finishWax() {
    m_steps.count(kWax);
    m_tools->letGo();
    LevelDoneCount();
    m_tools->flyHome(kWax, kReturnSeconds);
    m_stripPanel->setOpacity(kOpaque);
    opacityLater(m_waxPanel, kReturnSeconds, kDimmed);
    opacityLater(m_waxBox, kReturnSeconds, kDimmed);
    opacityLater(tick(5), 0.7f, kOpaque);
    scheduleOnce([this] { particle_method(); }, 0.7f, "particle_method_wax");
}

// --- Strips -----------------------------------------------------------------------------------

// One strip per drag, on the first waxed toe under the brush that has none.
void PedicureScene::layStrip() {
    for (Sprite* spot : m_strips) {
        if (isOpaque(*spot) || !m_tools->brushTouches(*spot)) continue;
        m_stripInUse->setScale(0);
        spot->setOpacity(kOpaque);
        m_tools->letGo();
        break;
    }
    if (all(m_strips, isOpaque) && !m_steps.isCounted(kStrip)) finishStrips();
}

void PedicureScene::finishStrips() {
    m_steps.count(kStrip);
    LevelDoneCount();
    m_stripPanel->setOpacity(kDimmed);
}

// The strip comes off with the hair and the wax under it. Once the fifth is off, the strips'
// tick and a sparkle follow, once.
void PedicureScene::peel(int strip) {
    Sprite* spot = stripSpot(strip);
    Sprite* peeling = createSprite(this, kStripPicture, spot->position(), kPeelZ, kStripScale, kStripScale);
    spot->setPosition(kOffScreen);
    std::vector<std::string> frames;
    for (int frame = 1; frame <= kPeelFrames; ++frame)
        frames.push_back(pictureName("PV_Sticker%d.png", frame));
    peeling->runAction(stage::Animate::create(std::move(frames), kPeelFrameSeconds));
    for (Sprite* gone : {peeling, hair(strip), waxSpot(strip)}) scaleLater(gone, kPeelSeconds, 0.0f);
    scheduleOnce([this, strip] { Sticker_Particle(strip); }, kPeelSeconds,
                 "Sticker_Particle_" + std::to_string(strip));
    m_peeled.at(index(strip) - 1) = true;
    if (std::all_of(m_peeled.begin(), m_peeled.end(), [](bool p) { return p; })) {
        opacityLater(tick(4), kPeelSeconds, kOpaque);
        scheduleOnce([this] { particle_method(); }, kPeelSeconds, "particle_method_strips");
    }
}

void PedicureScene::Sticker_Particle(int strip) {
    const std::size_t i = index(strip) - 1;
    setParticle(this, onFoot(m_twin.polishAt.at(i) + kHairAbove + kStripAbove), false);
}

// --- Steps ------------------------------------------------------------------------------------

void PedicureScene::particle_method() {
    setParticle(this, onFoot(kStepSparkleAt), false);
}

void PedicureScene::LevelDoneCount() {
    if (m_steps.takeCompletion()) showCompletion();
}

void PedicureScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    m_tools->declareTouched(table);
}
