#include "activities/decoration/PhotoShoot.h"

#include "activities/styling/LookState.h"
#include "common/ButtonPress.h"
#include "common/Layout.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/core/Rect.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// In portrait the couple stands lower and larger, on the floor of the backdrop that is centred
// there, rather than hanging from the top of the window under the top bar with the floor empty.
const CharacterPlacement kBrideAt{{{412, 768}, {264, 913}}, {0.5f, 1.0f}, {0.8f, 0.96f}};
const CharacterPlacement kGroomAt{{{612, 768}, {504, 913}}, {0.44f, 1.0f}, {0.85f, 1.02f}};
const OrientedPoint kBackdropButtonAt{{55, 608}, {55, 864}};
constexpr unsigned kBackdropButtonZ = 100;
constexpr const char* kBackdropPattern = "PhotoShoot_Bkg%d.png";
// Every backdrop has its floor from its bottom edge up to here, where the couple stands.
constexpr float kFloorTop = 230;
// The backdrop button's tag once it has changed the backdrop.
constexpr int kChangedTag = 2;

// Where a tap turns a character: a tall strip over the body, in the space of the picture it is
// measured on (the bride's dress, the groom's sherwani), offset from the picture's centre.
struct TurnArea {
    Vec2 fromCentre;
    stage::Size size;
};
constexpr TurnArea kBrideArea{{-130, -300}, {150, 600}};
constexpr TurnArea kGroomArea{{-100, -300}, {150, 600}};

// The strip lies off the body's middle, so it is measured where it lies while the character
// faces its own way: a character turned round is turned back by a tap on the very spot that
// turned it. `point` is in the space of the character's parent; a turned character is mirrored
// about its anchor, so the point is mirrored there before it is measured.
bool holds(const stage::Node& character, const stage::Node& picture, const TurnArea& area, Vec2 point) {
    Vec2 facingItsWay = point;
    if (character.tag() == PhotoShoot::kTurnedTag) facingItsWay.x = 2.0f * character.positionX() - point.x;
    const Vec2 world = character.parent()->convertToWorldSpace(facingItsWay);
    const stage::Size size = picture.contentSize();
    const stage::Rect strip{size.width * 0.5f + area.fromCentre.x, size.height * 0.5f + area.fromCentre.y,
                            area.size.width, area.size.height};
    return strip.containsPoint(picture.convertToNodeSpace(world));
}

// Mirrors the character, or turns it back, by the sign of its layer's horizontal scale.
void turn(stage::Node& layer, float scale) {
    if (layer.tag() == stage::Node::kInvalidTag) {
        layer.setTag(PhotoShoot::kTurnedTag);
        layer.setScaleX(-scale);
    } else if (layer.tag() == PhotoShoot::kTurnedTag) {
        layer.setTag(stage::Node::kInvalidTag);
        layer.setScaleX(scale);
    }
}

}  // namespace

PhotoShoot::PhotoShoot() : ActivityFrame(kFrame) {}

std::shared_ptr<stage::Scene> PhotoShoot::createScene() {
    return createLayerScene<PhotoShoot>();
}

bool PhotoShoot::init() {
    if (!ActivityFrame::init()) return false;
    m_backdropNumber = 1;
    for (std::size_t i = 0; i < m_backdropPictures.size(); ++i) {
        m_backdropPictures[i] =
            stage::engine().textures().addImageAhead(pictureName(kBackdropPattern, static_cast<int>(i) + 1));
    }
    m_backdrop =
        createSpriteBG(this, pictureName(kBackdropPattern, m_backdropNumber), designCentre(), 0, 1, 1);
    CreateCharacter();
    CreateBoyCharacter();
    InitMaintain();
    m_backdropButton = createSprite(this, "setting_BGChange.png", topEdgePoint(kBackdropButtonAt, true),
                                    kBackdropButtonZ, 1, 1);
    CreateTopBar();
    scheduleTouchRegistration();
    return true;
}

void PhotoShoot::CreateCharacter() {
    m_bride = createBride(*this, kBrideAt);
}

void PhotoShoot::CreateBoyCharacter() {
    m_groom = createGroom(*this, kGroomAt);
    restoreGroomOutfit(m_groom.outfit);
}

void PhotoShoot::InitMaintain() {
    restoreLook(lookLayersOf(m_bride));
}

bool PhotoShoot::onTouchBegan(stage::Touch& touch) {
    const FrameTouch frame = handleFrameTouch(touch);
    if (frame == FrameTouch::Swallowed) return true;
    // A tap on a top-bar button may still turn whoever stands under it.
    if (frame == FrameTouch::Answered) {
        turnCouple();
        return true;
    }
    if (isPressableAt(*m_backdropButton, m_touchPoint, 0.0f)) {
        changeBackdrop();
        return true;
    }
    turnCouple();
    return true;
}

// Until the backdrop has been changed once there is no way on.
bool PhotoShoot::findActivityHint(Hint& hint) const {
    return m_backdropButton->tag() == stage::Node::kInvalidTag && tapOn(hint, *m_backdropButton);
}

void PhotoShoot::changeBackdrop() {
    // The first change lets the player go on: Next comes and pulses from then on, and the
    // level counts as done.
    if (m_backdropButton->tag() == stage::Node::kInvalidTag) {
        m_backdropButton->setTag(kChangedTag);
        nextButton()->runAction(stage::RepeatForever::create(pressPulse()));
        rememberLevelDone();
    }
    m_backdropNumber = m_backdropNumber % kBackdrops + 1;
    TapItem();
    m_backdropButton->runAction(pressPulse());
    const std::string picture = pictureName(kBackdropPattern, m_backdropNumber);
    m_backdrop->setTexture(picture);
    for (const auto& copy : m_backdrop->children()) {
        if (auto* mirrored = dynamic_cast<stage::Sprite*>(copy.get())) mirrored->setTexture(picture);
    }
    setParticle(this, designCentre(), true);
}

void PhotoShoot::turnCouple() {
    if (holds(*m_bride.layer, *m_bride.dress, kBrideArea, m_touchPoint)) {
        TapItem();
        turn(*m_bride.layer, kBrideAt.scale);
    } else if (holds(*m_groom.layer, *m_groom.outfit[0], kGroomArea, m_touchPoint)) {
        TapItem();
        turn(*m_groom.layer, kGroomAt.scale);
    }
}

// The couple stands together on the backdrop's floor; a tap on either turns them round.
void PhotoShoot::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    table.topBar.push_back(m_backdropButton);
    table.touched.insert(table.touched.end(), {m_backdropButton, m_bride.dress, m_groom.outfit[0]});
    table.faces.push_back(faceOf(m_bride.face));
    table.faces.push_back(faceOf(m_groom));
    table.standing = {m_bride.body, m_groom.outfit[0]};
    table.ground = {m_backdrop, {0, 0, m_backdrop->contentSize().width, kFloorTop}};
}
