#include "menus/LevelScreen.h"
#include "common/LayoutTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "activities/frame/Vocabulary.h"
#include "common/ButtonPress.h"
#include "common/GameGlobals.h"
#include "common/Layout.h"
#include "common/LevelChange.h"
#include "common/LevelProgress.h"
#include "common/SceneHelpers.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "menus/LevelTable.h"

using stage::Vec2;

namespace {

constexpr float kRegistrationDelay = 0.1f;

// Home sits at the left edge, the next arrow at the right edge, the previous arrow at the left.
const OrientedPoint kHomePosition{{55, 713}, {55, 969}};
// Single in the layout; in portrait it follows the card rectangle, through which a card is chosen.
const OrientedPoint kCardPosition = aboutCentre({527, 610});
// Pinned by the middle of its top edge, a card grows downwards and to both sides from its
// position.
const Vec2 kCardAnchor{0.5f, 1.0f};
const OrientedPoint kNamePosition{{512, 668}, {384, 924}};
const OrientedPoint kNextPosition{{959, 384}, {703, 512}};
const OrientedPoint kPreviousPosition{{65, 384}, {65, 512}};
constexpr float kCardScale = 0.8f;
constexpr float kNameScale = 1.0f;

// A card is chosen only through this part of the screen, whatever its picture covers.
const Oriented<stage::Rect> kCardArea{{362, 134, 300, 500}, {234, 262, 300, 500}};

constexpr float kRedirectDelay = 1.0f;

// Where a finished level's mark lies on its card, as a share of the card's size: at the top, to
// the right of the card's number.
constexpr Vec2 kDoneMarkAt{0.82f, 0.88f};

float randomUnit() {
    return stage::engine().random().uniform();
}

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number) + ".png";
}

}  // namespace

LevelScreen::LevelScreen() : GameLayer(TouchGating::Dispatcher, kRegistrationDelay) {}

std::shared_ptr<stage::Scene> LevelScreen::createScene() {
    return createLayerScene<LevelScreen>();
}

bool LevelScreen::init() {
    if (!GameLayer::init()) return false;
    createSpriteBG(this, "LS_Bg.png", designCentre(), 0, 1, 1);
    CreateHome();
    CreateCards();
    CreateArrows();
    // Needs the cards and arrows to exist, since it scales the former and dims the latter.
    showOpeningCard();
    scheduleTouchRegistration();
    return true;
}

void LevelScreen::CreateHome() {
    m_home = createSprite(this, "setting_Home.png", topEdgePoint(kHomePosition, true), 0, 1, 1);
    const float t1 = 1.0f + randomUnit();
    const float t2 = 1.0f + randomUnit();
    const float a1 = 1.0f + 4.0f * randomUnit();
    const float a2 = 1.0f + 4.0f * randomUnit();
    m_home->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::RotateTo::create(t1, a1), stage::RotateTo::create(t2, -a2))));
}

void LevelScreen::CreateCards() {
    for (const LevelEntry& level : activityLevels()) {
        stage::Sprite* card = createSprite(this, numbered("Level", level.level), kCardPosition, 0, 1, 1);
        card->setAnchorPoint(kCardAnchor);
        card->setScale(0.0f);
        m_doneMarks.push_back(isLevelDone(level.level) ? addDoneMark(*card) : nullptr);
        stage::Sprite* name = createSprite(this, numbered("LevelName", level.level), kNamePosition, 0, 1, 1);
        name->setScale(0.0f);
        m_cards.push_back(card);
        m_names.push_back(name);
    }
}

// The mark lies on the card, beside its number, and grows and shrinks with it.
stage::Sprite* LevelScreen::addDoneMark(stage::Sprite& card) {
    const stage::Size size = card.contentSize();
    return createSprite(&card, "LS_Done.png", {size.width * kDoneMarkAt.x, size.height * kDoneMarkAt.y}, 1, 1,
                        1);
}

void LevelScreen::CreateArrows() {
    m_next = createSprite(this, "LS_Next.png", rightEdge(kNextPosition), 0, 1, 1);
    m_previous = createSprite(this, "LS_Next.png", leftEdge(kPreviousPosition), 0, 1, 1);
    m_previous->setFlippedX(true);
}

void LevelScreen::showOpeningCard() {
    // Level 0 (the title screen) opens on the first card; a number beyond the cards, which no
    // caller should pass, on the nearest one rather than past the end of the list.
    const int opening = whichLevel != kMainScreenLevel ? whichLevel - kFirstActivityLevel : 0;
    m_currentCard = std::clamp(opening, 0, cardCount() - 1);
    card(m_currentCard)->setScale(kCardScale);
    cardName(m_currentCard)->setScale(kNameScale);
    dimArrowsAtEnds();
}

void LevelScreen::dimArrowsAtEnds() {
    m_next->setOpacity(m_currentCard == cardCount() - 1 ? kDimmed : kIdleOpacity);
    m_previous->setOpacity(m_currentCard > 0 ? kIdleOpacity : kDimmed);
}

void LevelScreen::declareLayout(LayoutTable& table) const {
    table.topBar = {m_home};
    table.touched = {m_home, m_next, m_previous};
    table.touched.insert(table.touched.end(), m_cards.begin(), m_cards.end());
}

bool LevelScreen::isBusy() const {
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::isBusy(*m_home);
}

bool LevelScreen::onTouchBegan(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    if (isBusy()) return true;
    if (m_home->boundingBox().containsPoint(p)) {
        pressHome();
        return true;
    }
    if (pageWith(m_next, p, +1) || pageWith(m_previous, p, -1)) return true;
    // The card opens when the finger lifts, so that a finger put down on it may swipe instead.
    if (Gesture* free = gestureOf(kNoFinger); free != nullptr) *free = {.finger = touch.id(), .start = p};
    return true;
}

void LevelScreen::onTouchMoved(stage::Touch& touch) {
    const Vec2 p = convertTouch(touch);
    Gesture* gesture = gestureOf(touch.id());
    if (gesture == nullptr) return;
    if (p.distance(gesture->start) >= kSwipeDistance) gesture->strayed = true;
    if (!gesture->swiped && !isBusy()) swipe(*gesture, p);
}

void LevelScreen::onTouchEnded(stage::Touch& touch) {
    convertTouch(touch);
    Gesture* gesture = gestureOf(touch.id());
    if (gesture == nullptr) return;
    const Gesture ended = std::exchange(*gesture, Gesture{});
    if (!ended.strayed && !isBusy()) chooseCardAt(ended.start);
}

void LevelScreen::onTouchCancelled(stage::Touch& touch) {
    convertTouch(touch);
    if (Gesture* gesture = gestureOf(touch.id()); gesture != nullptr) *gesture = Gesture{};
}

LevelScreen::Gesture* LevelScreen::gestureOf(int finger) {
    for (Gesture& gesture : m_gestures) {
        if (gesture.finger == finger) return &gesture;
    }
    return nullptr;
}

// A swipe to the left brings the next card, as a page is turned; one to the right the one
// before. It pages once, however far the finger goes on.
void LevelScreen::swipe(Gesture& gesture, Vec2 point) {
    const Vec2 travel = point - gesture.start;
    if (std::abs(travel.x) < kSwipeDistance || std::abs(travel.x) <= std::abs(travel.y)) return;
    gesture.swiped = true;
    if (travel.x < 0.0f) {
        page(m_next, +1);
    } else {
        page(m_previous, -1);
    }
}

void LevelScreen::chooseCardAt(Vec2 point) {
    const stage::Rect area = kCardArea;
    if (!area.containsPoint(point)) return;
    for (int i = 0; i < cardCount(); ++i) {
        if (card(i)->boundingBox().containsPoint(point)) {
            chooseCard(i);
            return;
        }
    }
}

void LevelScreen::pressHome() {
    TapButton();
    // Marked before the pulse starts, so taps during it are ignored; the level changes only when
    // the pulse has ended.
    markBusy(*m_home);
    m_home->runAction(stage::Sequence::create(
        pressPulse(), stage::CallFunc::create([] { changeLevel(kMainScreenLevel, false); })));
}

bool LevelScreen::pageWith(stage::Sprite* arrow, Vec2 point, int delta) {
    return arrow->boundingBox().containsPoint(point) && page(arrow, delta);
}

bool LevelScreen::page(stage::Sprite* arrow, int delta) {
    // A running press pulse makes a quick second tap page only once.
    if (arrow->numberOfRunningActions() != 0 || arrow->opacity() != kIdleOpacity) return false;
    TapItem();
    arrow->runAction(pressPulse());
    m_currentCard += delta;
    NextPreviousMethod();
    return true;
}

void LevelScreen::chooseCard(int index) {
    TapButton();
    // Every later touch is ignored: the level is on its way.
    markBusy(*m_home);
    setParticle(this, designCentre(), false);
    whichLevel = activityLevels()[static_cast<std::size_t>(index)].level;
    scheduleOnce([this] { LevelRedirect(); }, kRedirectDelay, "LevelRedirect");
}

void LevelScreen::NextPreviousMethod() {
    for (int i = 0; i < cardCount(); ++i) {
        for (stage::Sprite* sprite : {card(i), cardName(i)}) {
            sprite->stopAllActions();
            sprite->setScale(0.0f);
        }
    }
    dimArrowsAtEnds();
    card(m_currentCard)
        ->runAction(stage::EaseElasticOut::create(stage::ScaleTo::create(1.0f, kCardScale), 1.0f));
    cardName(m_currentCard)
        ->runAction(stage::EaseElasticOut::create(stage::ScaleTo::create(1.0f, kNameScale), 1.0f));
}

void LevelScreen::LevelRedirect() {
    changeLevel(whichLevel, false);
}
