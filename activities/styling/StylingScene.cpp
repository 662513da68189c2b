/*
 * Runs a dressing scene from a data table: a column of tools on the left, a column of items on the
 * right and a character between them. A tool tap makes its category current and shows that
 * category's items; an item tap changes the character's layer, stores the choice in the look and
 * marks the category as used. Derived scenes supply the character, its layers and the restoring of
 * an earlier look. The current category ties the two columns together, so it has to be set before
 * items are shown or picked. When the last unused category gets its pick, the completion is shown.
 */
#include "activities/styling/StylingScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "activities/frame/Vocabulary.h"
#include "common/ButtonPress.h"
#include "common/LayoutTable.h"
#include "common/PictureName.h"
#include "common/SceneHelpers.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/CardinalSplineTo.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Engine.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using stage::Vec2;

namespace {

// Both columns stand on a side panel whose axis is at the same place in every styling scene.
const OrientedPoint kToolPanelAt{{100, 464}, {100, 592}};
const OrientedPoint kItemPanelAt{{924, 464}, {668, 592}};
const OrientedPoint kItemPreviousAt{{854, 700}, {598, 700}};
const OrientedPoint kItemNextAt{{854, 220}, {598, 220}};
constexpr float kPanelScale = 0.8f;
constexpr int kToolArrowZ = 1;
constexpr int kItemArrowZ = 0;

constexpr float kSlideSeconds = 0.5f;
// A trail started less than this long ago is still flying: the next pick does not start another.
constexpr float kTrailCoolDownSeconds = 0.9f;
constexpr int kTrailParticles = 150;
constexpr float kTrailScale = 0.3f;
constexpr float kTrailTension = 1.0f;

// The panels stand 128 higher in portrait: the slots and arrows, given at the same height for
// both orientations, go up with them, or the lowest would hang below the board.
Vec2 onPanel(Vec2 p) {
    // The difference is 0 in landscape and 592 - 464 = 128 in portrait, so a slot at height 556
    // goes to 684. The item panel has the same two heights, which lets this serve both columns.
    return {p.x, p.y + kToolPanelAt.get().y - kToolPanelAt.landscape.y};
}

stage::Node* createPlainLayer(stage::Node& parent, Vec2 position, int z) {
    auto layer = stage::Layer::create();
    layer->setPosition(position);
    // The pointer is taken before the move, which hands the layer over to its parent and leaves
    // the local variable empty.
    stage::Node* raw = layer.get();
    parent.addChild(std::move(layer), z);
    return raw;
}

// The scene space of a portrait window sits (−128, +128) from the landscape one about the
// design centre; a trail drawn for landscape keeps its place on the face there.
std::vector<Vec2> trailPoints(std::span<const Vec2> landscape) {
    std::vector<Vec2> points;
    points.reserve(landscape.size());
    for (const Vec2 p : landscape) points.push_back(aboutCentre(p));
    return points;
}

}  // namespace

StylingScene::StylingScene(const StylingData& data)
    : ActivityFrame(kFrame),
      m_data(data),
      m_tools(static_cast<int>(data.tools.slots.size()), data.tools.growth, data.fit),
      m_items(static_cast<int>(data.items.slots.size()), data.items.growth, data.fit),
      m_used(static_cast<int>(data.categories.size())) {}

const StylingCategory& StylingScene::category(int c) const {
    // The clamp needs at least one category; with none its upper bound would be -1, below the
    // lower one.
    return m_data.categories[static_cast<std::size_t>(std::clamp(c, 0, categoryCount() - 1))];
}

stage::Sprite* StylingScene::tool(int c) const {
    return m_tools.picture(0, toolEntry(c));
}

// The order matters. The item lists must exist before the first category is shown, and the
// character and the switch before InitMaintain puts the saved look on them. The character hooks
// are virtual and so are called from here, not from the constructor, where the derived class would
// not exist yet.
bool StylingScene::init() {
    if (!ActivityFrame::init()) return false;
    createSpriteBG(this, m_data.background, designCentre(), 0, 1, 1);
    if (m_data.tools.beforeCharacter) {
        CreateBottomPanel();
        CreateCharacter();
    } else {
        CreateCharacter();
        CreateBottomPanel();
    }
    CreateSidePanel();
    m_current = 0;
    if (m_data.items.shownAtBuild) BottomPanelTouchManage();
    CreateTopBar();
    InitMaintain();
    scheduleTouchRegistration();
    return true;
}

void StylingScene::CreateBottomPanel() {
    const ToolColumn& column = m_data.tools;
    stage::Node* parent = column.ownLayer ? createPlainLayer(*this, {0, 0}, 0) : this;
    m_toolColumn.build(*parent, PanelEdge::Left, leftEdge(kToolPanelAt), 0, kPanelScale);
    m_tools.addList();
    const auto slot = [&column](int entry) {
        // Places repeat page after page. With two slots and a switch at entry 0, the fourth tool
        // has entry 4, and 4 % 2 = 0 puts it in the upper place.
        return onPanel(leftEdge(column.slots[static_cast<std::size_t>(entry) % column.slots.size()]));
    };
    const auto z = static_cast<unsigned>(column.z);
    int entry = 0;
    // The switch shares the tools' list and takes entry 0 with number 0, which moves the tools up
    // by one entry. flipSwitch relies on that entry.
    if (m_data.layerSwitch.picture != nullptr) {
        m_switch = createSprite(parent, m_data.layerSwitch.picture, slot(entry++), z, 1, 1);
        m_tools.add(m_switch, 0);
    }
    for (int c = 0; c < categoryCount(); ++c) {
        m_tools.add(createSprite(parent, category(c).tool, slot(entry++), z, 1, 1), c + 1);
    }
    if (column.paged) {
        m_toolColumn.addArrows(*parent, onPanel(leftEdge(column.previousArrow)),
                               onPanel(leftEdge(column.nextArrow)), kToolArrowZ);
        m_tools.setPanel(m_toolColumn);
    }
    m_tools.place(0);
}

void StylingScene::CreateSidePanel() {
    const ItemColumn& column = m_data.items;
    // The whole column hangs from this layer, so a start position out of view hides it and one
    // move brings it in.
    m_itemLayer = createPlainLayer(*this, column.start, column.z);
    m_itemColumn.build(*m_itemLayer, PanelEdge::Right, rightEdge(kItemPanelAt), 0, kPanelScale);
    m_itemColumn.addArrows(*m_itemLayer, onPanel(rightEdge(kItemPreviousAt)), onPanel(rightEdge(kItemNextAt)),
                           kItemArrowZ);
    m_items.setPanel(m_itemColumn);
    const stage::FileUtils& files = stage::engine().files();
    for (const StylingCategory& data : m_data.categories) {
        m_items.addList();
        // A fixed count creates the items unchecked. A count of 0 tries each number up to
        // kMostItems and keeps those whose picture exists.
        const int last = column.fixedCount > 0 ? column.fixedCount : kMostItems;
        for (int n = 1; n <= last; ++n) {
            const std::string picture = pictureName(data.itemPattern, n);
            // A gap in the numbers leaves no gap in the column: if picture 3 is absent, picture 4
            // takes index 2 but is still stored as number 4.
            if (column.fixedCount == 0 && !files.isFileExist(picture)) continue;
            const std::size_t slot =
                static_cast<std::size_t>(m_items.count(m_items.listCount() - 1)) % column.slots.size();
            const Vec2 at = onPanel(rightEdge(column.slots[slot])) + Vec2{data.itemShift, 0};
            stage::Sprite* item = createSprite(m_itemLayer, picture, at, 0, 0, 0);
            m_items.add(item, n);
        }
    }
    // No item shows until a page is laid out; there is no page before the first.
    m_itemColumn.setPages(m_items.pageCount(0), PageTurn::StopAtEnds);
}

bool StylingScene::onTouchBegan(stage::Touch& touch) {
    // A touch that the top bar takes (or the busy guard swallows) is used up: it must not also
    // page or pick what lies under the button.
    if (handleFrameTouch(touch) != FrameTouch::Passed) return true;
    // The columns test world points, since their sprites may hang from layers of their own.
    const Vec2 world = convertToWorldSpace(m_touchPoint);
    if (const int step = m_tools.arrowAt(world); step != 0) {
        m_tools.turnPage(step);
    } else if (const int entry = m_tools.pictureAt(world, m_data.tools.smallestScale); entry >= 0) {
        // In a scene with a switch the first tool is entry 1, so a tap on the switch gives c = -1
        // and picks no category; the test below handles it.
        const int c = entry - toolEntry(0);
        if (c >= 0) pickCategory(c);
    }
    if (m_switch != nullptr &&
        isPressableAt(*m_switch, m_switch->parent()->convertToNodeSpace(world), 0.0f)) {
        flipSwitch();
    }
    if (const int step = m_items.arrowAt(world); step != 0) {
        m_items.turnPage(step);
    } else if (const int index = m_items.pictureAt(world, m_data.items.smallestScale); index >= 0) {
        pickItem(index);
    }
    return true;
}

// The first category not used yet: its items once they are on show, else its tool.
bool StylingScene::findActivityHint(Hint& hint) const {
    for (int c = 0; c < categoryCount(); ++c) {
        if (isUsed(c)) continue;
        // The items count as on show only when their column stands at its final place with no
        // action running. Before or during the slide the hint points to the tool instead.
        const bool itemsShown = m_current == c && m_items.shownList() == c &&
                                m_itemLayer->position() == Vec2{0, 0} &&
                                m_itemLayer->numberOfRunningActions() == 0;
        if (itemsShown) return m_items.findHintOnPage(hint, m_data.items.smallestScale);
        return m_tools.findHintTowards(hint, toolEntry(c), m_data.tools.smallestScale);
    }
    return false;
}

void StylingScene::pickCategory(int c) {
    TapItem();
    // Must come before BottomPanelTouchManage, which shows the items of the current category.
    m_current = c;
    press(*tool(c), m_tools.fittedScale(0, toolEntry(c)), m_data.tools.press);
    BottomPanelTouchManage();
}

void StylingScene::BottomPanelTouchManage() {
    const ItemColumn& column = m_data.items;
    // One slide in per wait: a second tool tap while the column is still on its way must not
    // start it (and its sound) again.
    if (m_itemLayer->position().x != 0.0f && m_itemLayer->numberOfRunningActions() == 0) {
        if (column.slideSound != nullptr) playSound(column.slideSound);
        // The slide ends at x = 0, so the test above fails from then on and the column comes in
        // only once.
        m_itemLayer->runAction(stage::MoveTo::create(kSlideSeconds, {0, 0}));
    }
    // Done on every call, also during the slide: a second tool tapped meanwhile still gets its own
    // items in the moving column.
    m_items.show(m_current);
}

void StylingScene::pickItem(int index) {
    const int count = m_items.count(m_current);
    if (index < 0 || index >= count) return;
    TapItem();
    // The index is the place in the list, the number the one in the picture's name. They differ
    // where a picture was skipped, and the look stores the number.
    m_picked = m_items.number(m_current, index);
    ChangeCharacterItem();
    press(*m_items.picture(m_current, index), m_items.fittedScale(m_current, index), m_data.items.press);
}

void StylingScene::ChangeCharacterItem() {
    // Numbers start at 1, as 0 in the look means that nothing was picked.
    if (m_current < 0 || m_current >= categoryCount() || m_picked < 1 || m_picked > kMostItems) return;
    const StylingCategory& data = category(m_current);
    // Use is counted on an item pick, not on a tool tap, and also when the category has no layer
    // to change.
    m_used.count(m_current);
    stage::Sprite* layer = categoryLayer(m_current);
    if (layer != nullptr) {
        layer->setVisible(true);
        layer->setOpacity(kOpaque);
        layer->setTexture(pictureName(data.look.pattern, m_picked));
    }
    *data.look.choice = m_picked;
    // The switched layer and the switch itself take the number just picked, so they match the
    // garment. Setting full opacity also brings back a layer that the player had switched off.
    if (data.dressesSwitchedLayer && m_switch != nullptr) {
        const std::string picture = pictureName(m_data.layerSwitch.pattern, m_picked);
        if (stage::Sprite* switched = switchedLayer(); switched != nullptr) {
            switched->setVisible(true);
            switched->setOpacity(kOpaque);
            switched->setTexture(picture);
        }
        m_switch->setTexture(picture);
    }
    sparkle(m_current);
    // Asked last, so that the completing pick is already stored and visible on the character.
    if (m_used.takeCompletion()) showCompletion();
}

void StylingScene::flipSwitch() {
    TapItem();
    press(*m_switch, m_tools.fittedScale(0, 0), m_data.layerSwitch.press);
    if (stage::Sprite* switched = switchedLayer(); switched != nullptr) {
        // Only full opacity counts as on; from any other value the layer goes to full.
        switched->setOpacity(switched->opacity() == 255 ? 0 : 255);
    }
}

void StylingScene::sparkle(int c) {
    const StylingCategory& data = category(c);
    // A category with a trail gets the flying sparkle in place of the burst at its layer.
    if (!data.trail.empty()) {
        ToolCompletionParticlePos();
        return;
    }
    stage::Sprite* layer = categoryLayer(c);
    if (layer == nullptr) return;
    if (data.sparklesTwice) setParticle(this, layer->position(), false);
    // The layer hangs inside the character, which may be scaled and moved, while the burst belongs
    // to the scene; going through world space puts it where the layer is seen.
    setParticle(this, convertToNodeSpace(layer->parent()->convertToWorldSpace(layer->position())), false);
}

void StylingScene::ToolCompletionParticlePos() {
    // The tool panel's sprite serves as the clock: the delay changes nothing on it and is only
    // there to be counted. Another action run on this sprite would upset the count.
    stage::Sprite* coolDown = m_toolColumn.panel();
    if (coolDown->numberOfRunningActions() == 1) return;
    // Counted from the start of a trail. A 1.5 s trail is still in flight when the 0.9 s are over,
    // so two trails can overlap.
    coolDown->runAction(stage::DelayTime::create(kTrailCoolDownSeconds));

    const StylingCategory& data = category(m_current);
    auto trail = stage::ParticleSystem::create("ToolCompletion.plist");
    trail->setPosition(designCentre());
    // A duration of -1 emits without end; the last step of the sequence below is what stops it.
    trail->setDuration(-1.0f);
    trail->setScale(kTrailScale);
    const stage::Color4F white{1.0f, 1.0f, 1.0f, 1.0f};
    trail->setStartColor(white);
    trail->setStartColorVar(white);
    trail->setEndColor(white);
    trail->setEndColorVar(white);
    trail->setTotalParticles(kTrailParticles);
    // Keeps the system still until the sequence restarts it at the beginning of the flight.
    trail->stopSystem();
    // The scene owns the system after the move. The callbacks keep this plain pointer, and they
    // run as actions of the same node.
    stage::ParticleSystem* raw = trail.get();
    addChild(std::move(trail), 0);

    playSound(pictureName("Sparkle_%d.mp3", stage::engine().random().uniform() < 0.5f ? 2 : 3));
    raw->runAction(stage::Sequence::create(
        stage::CallFunc::create([raw] { raw->resetSystem(); }),
        stage::CardinalSplineTo::create(data.trailSeconds, trailPoints(data.trail), kTrailTension),
        stage::CallFunc::create([raw] { raw->stopSystem(); })));
}

void StylingScene::press(stage::Sprite& sprite, float fitted, const PressStyle& style) {
    // A style of 0.1 below fitted takes a sprite of scale 0.8 to 0.7; a plain 0.65 is used as it
    // is. Both return to the fitted scale, so that repeated taps do not make the sprite drift in
    // size.
    const float pressed = style.belowFitted ? fitted - style.scale : style.scale;
    sprite.runAction(pressPulse(pressed, style.halfSeconds, fitted));
}

void StylingScene::declareLayout(LayoutTable& table) const {
    ActivityFrame::declareLayout(table);
    // Lists the pictures of all pages, not just the page on show, so that the table covers hidden
    // ones too. The arrows are null in a column that does not page.
    const auto onBoard = [&table](const PagedList& list, const PagedSidePanel& column) {
        Container board{{}, column.board(), true};
        for (int l = 0; l < list.listCount(); ++l) {
            for (int i = 0; i < list.count(l); ++i) board.movers.push_back(list.picture(l, i));
        }
        for (const stage::Sprite* arrow : {list.previousArrow(), list.nextArrow()}) {
            if (arrow != nullptr) board.movers.push_back(arrow);
        }
        table.touched.insert(table.touched.end(), board.movers.begin(), board.movers.end());
        table.containers.push_back(board);
    };
    onBoard(m_tools, m_toolColumn);
    onBoard(m_items, m_itemColumn);
}
