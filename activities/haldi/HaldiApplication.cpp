#include "activities/haldi/HaldiApplication.h"

#include <span>

#include "activities/frame/Vocabulary.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using stage::Sprite;
using stage::Vec2;

namespace {

constexpr FrameConfig kFrame{
    .layout = TopBarLayout::B, .topBarZ = 100, .registrationDelay = 2.0f, .gating = TouchGating::Listener};

constexpr float kBowlScale = 0.6f;
constexpr Vec2 kBowlAt{190.87f, 223.2f};
constexpr Vec2 kBowlPasteAt{192, 240};
constexpr Vec2 kLeafAt{224.68f, 265.2f};
// The remover waits off the screen to the right until the paste is on. In portrait it comes in
// less far, so that the whole of it is on the 768-wide screen.
constexpr Vec2 kRemoverAway{1794.82f, 234};
const OrientedPoint kRemoverAt{{794.82f, 234}, {700, 234}};

constexpr int kLeafInHandZ = 6;
constexpr int kRemoverZ = 8;
constexpr int kCanvasZ = 3;
constexpr unsigned kCheckpointZ = 15;

// From the finger: the leaf in hand, the leaf's tip that paints, and the remover, which rubs
// where it is.
constexpr Vec2 kLeafGrab{-20, 50};
constexpr Vec2 kLeafBrush{-38, 68};
constexpr Vec2 kRemoverGrab{0, 30};
constexpr Vec2 kRemoverBrush{0, 30};

constexpr float kSlideSeconds = 1.0f;
constexpr float kBowlLeavesBy = -2000.0f;
constexpr float kPaintSoundSeconds = 0.73f;
constexpr float kRemoveSoundSeconds = 0.86f;

}  // namespace

HaldiApplication::HaldiApplication(const HaldiTwin& twin) : ActivityFrame(kFrame), m_twin(twin) {}

Vec2 HaldiApplication::removerRest() {
    return kRemoverAt;
}

bool HaldiApplication::init() {
    if (!ActivityFrame::init()) return false;
    createAll();
    CreateTopBar();
    linkTools();
    scheduleTouchRegistration();
    return true;
}

void HaldiApplication::createAll() {
    m_background = createSpriteBG(this, "H_bg.png", designCentre(), 0, 1, 1);
    m_bowlBack = createSprite(this, "HMake_Bowl_0.png", kBowlAt, 6, kBowlScale, kBowlScale);
    m_bowlPaste = createSprite(this, "HMK_Mixture4.png", kBowlPasteAt, 9, kBowlScale, kBowlScale);
    m_bowlFront = createSprite(this, "HMake_Bowl_1.png", kBowlAt, 9, kBowlScale, kBowlScale);
    m_leaf = createSprite(this, "H_lefe.png", kLeafAt, 9, 1, 1);
    // Hidden until the leaf is picked up.
    m_leafInHand = createSprite(this, "H_lefe.png", kLeafAt, kLeafInHandZ, 0, 0);
    m_remover = createSprite(this, "H_haldiremover.png", kRemoverAway, kRemoverZ, 1, 1);
    m_character = createSprite(this, m_twin.character, m_twin.characterAt, 0, 1, 1);
    m_canvas.emplace(*this, kCanvasZ, "brush.png", stage::BlendFunc::eraseByColor());
    m_paste = createSprite(this, m_twin.paste, onBody(m_twin.pasteAt), 0, 1, 1);
    m_paste->setOpacity(0);
    for (int n = 0; n < m_twin.jewellery; ++n) {
        const auto i = static_cast<std::size_t>(n);
        m_jewellery[i] = createSprite(this, pictureName("H_FlowerJewellery%d.png", n + 1),
                                      onBody(m_twin.jewelleryAt[i]), 0, 1, 1);
    }
    for (std::size_t i = 0; i < m_checkpoints.size(); ++i) {
        Sprite* checkpoint = createSprite(this, "brush.png", kOffScreen, kCheckpointZ, 1, 1);
        checkpoint->setOpacity(kBare);
        checkpoint->setPosition(onBody(m_twin.checkpointAt[i]));
        m_checkpoints[i] = checkpoint;
    }
}

void HaldiApplication::linkTools() {
    m_tools = DraggedTools::addTo(*this, kNoTool);
    m_tools->add({.number = kLeaf,
                  .panel = m_leaf,
                  .dragged = m_leafInHand,
                  .grabOffset = kLeafGrab,
                  .draggedZ = kLeafInHandZ,
                  .rest = kLeafAt,
                  .restingZ = kLeafInHandZ,
                  .comesOnFirstMove = true,
                  .work = {.targets = m_checkpoints,
                           .isDone = [](const Sprite& c) { return c.opacity() != kBare; },
                           .reach = kLeafBrush}});
    m_tools->add({.number = kRemover,
                  .panel = m_remover,
                  .dragged = m_remover,
                  .grabOffset = kRemoverGrab,
                  .draggedZ = kRemoverZ,
                  .rest = removerRest(),
                  .restingZ = kRemoverZ,
                  .comesOnFirstMove = true,
                  .work = {.targets = m_checkpoints,
                           .isDone = [](const Sprite& c) { return c.opacity() != kPainted; },
                           .reach = kRemoverBrush}});
}

// In portrait the character stands higher and further left; what lies on it goes with it.
Vec2 HaldiApplication::onBody(Vec2 landscape) const {
    return landscape + (m_twin.characterAt.get() - m_twin.characterAt.landscape);
}

void HaldiApplication::reSetDraw() {
    const std::array<stage::Node*, 3> nodes{m_background, m_character, m_paste};
    m_canvas->snapshot(std::span(nodes).first(m_removing ? 3 : 2));
}

// --- Touches ----------------------------------------------------------------------------------

bool HaldiApplication::onTouchBegan(stage::Touch& touch) {
    if (handleFrameTouch(touch) != FrameTouch::Passed) return true;
    // One tool at a time: a second finger is not taken while one holds the leaf or the remover.
    if (m_tools->holdsTool()) return false;
    const DraggedTool* picked =
        m_tools->toolAt(m_touchPoint, [this](const DraggedTool& t) { return canPick(t.number); });
    if (picked == nullptr) return true;
    TapItem();
    m_tools->pickUp(picked->number, touch.id(), m_touchPoint);
    m_canvas->startStroke(m_touchPoint);
    if (picked->number == kLeaf) {
        startPainting();
    } else {
        startRemoving();
    }
    return true;
}

void HaldiApplication::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (!m_tools->followFinger(touch.id(), p)) return;
    if (m_painting) {
        paint(p);
    } else if (m_removing) {
        rub(p);
    }
}

void HaldiApplication::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    if (m_tools->isOtherFinger(touch.id())) return;
    m_tools->release();
    if (m_painting) {
        stopPainting();
    } else if (m_removing) {
        stopRemoving();
    }
}

// The leaf only while the paste is not all on: the leaf sliding away with the bowl would
// otherwise start the painting again and wipe the paste the remover needs. The remover only
// while there is paste to take off: after that it leaves for good.
// The paste goes on in one stroke over every checkpoint, and comes off in as many as it takes.
bool HaldiApplication::findActivityHint(Hint& hint) const {
    return m_tools->findHint(hint, [this](const DraggedTool& t) { return canPick(t.number); });
}

bool HaldiApplication::canPick(int tool) const {
    if (tool == kLeaf) return m_count < HaldiTwin::kCheckpoints;
    return m_count >= kPasteOn && m_count < kPasteOff;
}

// --- Painting the paste on --------------------------------------------------------------------

// The paste layer now lies fully opaque under a snapshot of the bare character.
void HaldiApplication::startPainting() {
    m_painting = true;
    m_paste->setOpacity(kOpaque);
    reSetDraw();
}

// A movement of one unit or less since the last stamp paints nothing and marks nothing.
void HaldiApplication::paint(Vec2 finger) {
    if (!m_canvas->strokeTo(finger, kLeafBrush)) return;
    for (Sprite* checkpoint : m_checkpoints) {
        if (checkpoint->opacity() != kBare || !m_canvas->brushTouches(*checkpoint)) continue;
        rubSound("wax liquid rub.mp3", kPaintSoundSeconds);
        checkpoint->setOpacity(kPainted);
        if (++m_count == HaldiTwin::kCheckpoints) pasteOn();
    }
}

void HaldiApplication::pasteOn() {
    m_canvas->clear();
    setParticle(this, m_twin.pasteOnBurstAt, false);
    m_leafInHand->setScale(0);
    m_painting = false;
    m_count = kPasteOn;
    m_leaf->setScale(1);
    m_tools->letGo();
    const Vec2 away = m_leaf->position() + Vec2{kBowlLeavesBy, 0};
    for (Sprite* leaving : {m_leaf, m_bowlBack, m_bowlPaste, m_bowlFront}) {
        leaving->runAction(stage::MoveTo::create(kSlideSeconds, away));
    }
    m_remover->runAction(stage::MoveTo::create(kSlideSeconds, removerRest()));
    m_canvas->setBrushBlend(stage::BlendFunc::eraseByAlpha());
}

// An interrupted painting starts again from a bare character at the next pick-up.
void HaldiApplication::stopPainting() {
    m_leaf->setScale(1);
    m_leafInHand->setScale(0);
    m_painting = false;
    m_count = 0;
    for (Sprite* checkpoint : m_checkpoints) checkpoint->setOpacity(kBare);
}

// --- Rubbing it off ---------------------------------------------------------------------------

// The first pick-up takes the snapshot with the paste and hides the paste layer; later ones go
// on where the last stopped.
void HaldiApplication::startRemoving() {
    m_removing = true;
    if (m_paste->opacity() != 255) return;
    reSetDraw();
    m_paste->setOpacity(0);
}

void HaldiApplication::rub(Vec2 finger) {
    if (!m_canvas->strokeTo(finger, kRemoverBrush)) return;
    for (Sprite* checkpoint : m_checkpoints) {
        if (checkpoint->opacity() != kPainted || !m_canvas->brushTouches(*checkpoint)) continue;
        rubSound("applying_mask.mp3", kRemoveSoundSeconds);
        checkpoint->setOpacity(kCleaned);
        if (++m_count == kPasteOff) pasteOff();
    }
}

void HaldiApplication::pasteOff() {
    m_canvas->clear();
    showCompletion();
    m_count = kDone;
    m_removing = false;
    m_leafInHand->setScale(0);
    m_leaf->setScale(1);
    m_tools->letGo();
    m_remover->runAction(stage::MoveTo::create(kSlideSeconds, kRemoverAway));
}

void HaldiApplication::stopRemoving() {
    m_remover->setPosition(removerRest());
    m_removing = false;
}

void HaldiApplication::rubSound(const char* file, float throttleSeconds) {
    if (m_bowlBack->numberOfRunningActions() != 0) return;
    m_bowlBack->runAction(stage::DelayTime::create(throttleSeconds));
    playSFX(file);
}

void HaldiApplication::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    m_tools->declareTouched(table);
    table.faces.push_back({m_character, m_twin.faceOval, true});
}
