#pragma once

#include <array>
#include <span>

#include "activities/frame/ActivityFrame.h"
#include "activities/frame/PagedList.h"
#include "activities/frame/PagedSidePanel.h"
#include "activities/frame/StepTally.h"
#include "activities/styling/LookState.h"
#include "common/Layout.h"
#include "engine/core/Vec2.h"

namespace stage {
class Node;
class Sprite;
class Touch;
}  // namespace stage

// How a tool, an item or a switch answers a tap: it dips to `scale` (or, when `belowFitted`, that
// much below its fitted scale) and comes back to its fitted scale, each way in `halfSeconds`.
struct PressStyle {
    float scale;
    bool belowFitted;
    float halfSeconds;
};

// One category of a styling scene: its tool in the left column, its items in the right one and
// what a picked item puts on the character.
struct StylingCategory {
    const char* tool;
    // "%d" pattern of the item pictures, numbered from 1.
    const char* itemPattern;
    // The global a pick goes to, and the pattern of the character layer the pick changes.
    LookCategory look;
    // The category's items sit this much to the right of the column's slots.
    float itemShift = 0.0f;
    // A pick also dresses the switched layer, and the switch shows the same item.
    bool dressesSwitchedLayer = false;
    // A second sparkle, at the layer's position numbers taken as the scene's own: the dress has
    // always sparkled twice.
    bool sparklesTwice = false;
    // The path of the sparkle trail, in the scene's landscape space, and how long it takes; a
    // category without one sparkles where its layer is.
    std::span<const stage::Vec2> trail = {};
    float trailSeconds = 0.0f;
};

// The column of tools on the left.
struct ToolColumn {
    // Tool n (counted from 0, the switch first where there is one) sits in slot n mod the number
    // of slots; a page holds as many tools as there are slots.
    std::span<const stage::Vec2> slots;
    // A column with more tools than slots pages through them with two arrows.
    bool paged;
    stage::Vec2 previousArrow;
    stage::Vec2 nextArrow;
    int z;
    // The column, panel included, in a layer of its own.
    bool ownLayer;
    PageGrowth growth;
    // A tool takes a tap only above this scale.
    float smallestScale;
    PressStyle press;
    // Built before the character, which then stands in front of it at the same z-order.
    bool beforeCharacter = false;
};

// The switch at the top of the tool column that shows and hides one character layer.
struct LayerSwitch {
    // Null for a scene without one.
    const char* picture;
    // What the switched layer and the switch show, for the item of the category that dresses it.
    const char* pattern;
    PressStyle press;
};

// The column of items on the right.
struct ItemColumn {
    std::array<OrientedPoint, 3> slots;
    int z;
    // Where the column's layer waits, out of view, until the first tool tap slides it in with
    // `slideSound`; the origin for a column in place from the start.
    stage::Vec2 start;
    const char* slideSound;
    // Exactly this many items per category; 0 for the pictures that exist among items 1 to 10.
    int fixedCount;
    PageGrowth growth;
    float smallestScale;
    PressStyle press;
    // The first category's first page grows in as the scene is built.
    bool shownAtBuild;
};

// What tells one styling scene from another.
struct StylingData {
    const char* background;
    std::span<const StylingCategory> categories;
    PanelFit fit;
    ToolColumn tools;
    LayerSwitch layerSwitch;
    ItemColumn items;
};

// A styling scene: a character in the middle, a column of tools on the left (one per category,
// paged where they do not fit), and on the right the items of the category picked last, three at
// a time. A tap on an item puts it on the character at once, records it in the look and
// sparkles; the activity is complete once an item of every category has been picked in this
// visit. Categories are counted from 0 everywhere inside; item numbers from 1, as the pictures
// are.
class StylingScene : public ActivityFrame {
public:
    // Every styling scene's frame.
    static constexpr FrameConfig kFrame{.layout = TopBarLayout::D,
                                        .topBarZ = 100,
                                        .registrationDelay = 1.0f,
                                        .gating = TouchGating::Listener,
                                        .stopEffectsOnBuild = true};
    static constexpr int kMostItems = 10;

    bool init() override;
    bool onTouchBegan(stage::Touch& touch) override;
    // The columns, their pictures on their boards; each scene adds its character's face.
    void declareLayout(LayoutTable& table) const override;

    [[nodiscard]] int categoryCount() const { return static_cast<int>(m_data.categories.size()); }
    [[nodiscard]] const StylingCategory& category(int c) const;
    [[nodiscard]] int currentCategory() const { return m_current; }
    // The number of the item picked last; 0 before the first pick.
    [[nodiscard]] int pickedItem() const { return m_picked; }
    [[nodiscard]] bool isUsed(int c) const { return m_used.isCounted(c); }

    [[nodiscard]] const PagedList& tools() const { return m_tools; }
    [[nodiscard]] const PagedList& items() const { return m_items; }
    [[nodiscard]] stage::Sprite* tool(int c) const;
    // The tool-list entry of category c: after the switch where there is one.
    [[nodiscard]] int toolEntry(int c) const { return c + (m_switch != nullptr ? 1 : 0); }
    [[nodiscard]] stage::Sprite* layerSwitch() const { return m_switch; }
    [[nodiscard]] stage::Sprite* toolPanel() const { return m_toolColumn.panel(); }
    [[nodiscard]] stage::Sprite* itemPanel() const { return m_itemColumn.panel(); }
    [[nodiscard]] stage::Node* itemLayer() const { return m_itemLayer; }

    // The character layer category c dresses, and the one the switch shows and hides (null where
    // there is no switch).
    [[nodiscard]] virtual stage::Sprite* categoryLayer(int c) const = 0;
    [[nodiscard]] virtual stage::Sprite* switchedLayer() const = 0;

protected:
    explicit StylingScene(const StylingData& data);

    // Builds the character with its default layers.
    virtual void CreateCharacter() = 0;
    // Puts back the look chosen before, on the character and the switch.
    virtual void InitMaintain() = 0;

    bool findActivityHint(Hint& hint) const override;

private:
    // The tool column and the switch.
    void CreateBottomPanel();
    // The item column with every category's items.
    void CreateSidePanel();
    // Shows the current page of the current category's items, sliding the column in first if it
    // waits out of view.
    void BottomPanelTouchManage();
    // Puts the picked item of the current category on the character.
    void ChangeCharacterItem();
    // The sparkle trail of the current category, at most one per cool-down.
    void ToolCompletionParticlePos();

    void pickCategory(int c);
    void pickItem(int index);
    void flipSwitch();
    void sparkle(int c);
    void press(stage::Sprite& sprite, float fitted, const PressStyle& style);

    StylingData m_data;
    PagedSidePanel m_toolColumn;
    PagedSidePanel m_itemColumn;
    PagedList m_tools;
    PagedList m_items;
    stage::Sprite* m_switch = nullptr;
    stage::Node* m_itemLayer = nullptr;
    int m_current = 0;
    int m_picked = 0;
    // A category counts once it has dressed the character in this visit.
    StepTally m_used;
};
