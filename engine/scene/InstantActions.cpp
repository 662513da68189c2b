/*
 * Each action here makes one change to its target in execute(), with nothing spread over time. An
 * action without a target leaves the scene alone, since target() is tested before a node is
 * touched. A clone is built afresh through create() from the stored parameters, so it takes
 * nothing from the original's target. A reverse is either the opposite action or, where no earlier
 * state is recorded to go back to, a copy.
 */
#include "engine/scene/InstantActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace stage {

// --- Place -----------------------------------------------------------------------------------

std::unique_ptr<Place> Place::create(Vec2 position) {
    return std::make_unique<Place>(position);
}

Place::Place(Vec2 position) : m_position(position) {}

void Place::execute() {
    if (Node* node = target()) node->setPosition(m_position);
}

std::unique_ptr<Action> Place::clone() const {
    return create(m_position);
}

std::unique_ptr<Action> Place::reverse() const {
    // The position the node had before execute() is not kept, so there is nothing to move back to.
    return clone();
}

// --- CallFunc --------------------------------------------------------------------------------

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return std::make_unique<CallFunc>(std::move(function));
}

CallFunc::CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

void CallFunc::execute() {
    // Calling an empty std::function would throw std::bad_function_call, so an empty one does
    // nothing. Keep the call last, because it may stop this action.
    if (m_function) m_function();
}

std::unique_ptr<Action> CallFunc::clone() const {
    // Copies the function object: values it captured are duplicated, but whatever it captured by
    // pointer or reference is shared by both actions.
    return create(m_function);
}

std::unique_ptr<Action> CallFunc::reverse() const {
    return clone();
}

// --- Show, Hide, ToggleVisibility ------------------------------------------------------------

std::unique_ptr<Show> Show::create() {
    return std::make_unique<Show>();
}

void Show::execute() {
    if (Node* node = target()) node->setVisible(true);
}

std::unique_ptr<Action> Show::clone() const {
    return create();
}

std::unique_ptr<Action> Show::reverse() const {
    // Hides the node even if it was already visible before the Show ran, because the earlier state
    // is not remembered.
    return Hide::create();
}

std::unique_ptr<Hide> Hide::create() {
    return std::make_unique<Hide>();
}

void Hide::execute() {
    if (Node* node = target()) node->setVisible(false);
}

std::unique_ptr<Action> Hide::clone() const {
    return create();
}

std::unique_ptr<Action> Hide::reverse() const {
    return Show::create();
}

std::unique_ptr<ToggleVisibility> ToggleVisibility::create() {
    return std::make_unique<ToggleVisibility>();
}

void ToggleVisibility::execute() {
    // Reads the visibility when it runs, so two toggles in a row cancel out.
    if (Node* node = target()) node->setVisible(!node->isVisible());
}

std::unique_ptr<Action> ToggleVisibility::clone() const {
    return create();
}

std::unique_ptr<Action> ToggleVisibility::reverse() const {
    return clone();
}

// --- FlipX, FlipY ----------------------------------------------------------------------------

std::unique_ptr<FlipX> FlipX::create(bool flipped) {
    return std::make_unique<FlipX>(flipped);
}

FlipX::FlipX(bool flipped) : m_flipped(flipped) {}

void FlipX::execute() {
    // The cast gives null both for a missing target and for a node that is not a Sprite, so one
    // test covers both.
    if (auto* sprite = dynamic_cast<Sprite*>(target())) sprite->setFlippedX(m_flipped);
}

std::unique_ptr<Action> FlipX::clone() const {
    return create(m_flipped);
}

std::unique_ptr<Action> FlipX::reverse() const {
    // Sets the opposite value rather than restoring the old one: a sprite already flipped before
    // FlipX(true) ends up unflipped after the reverse.
    return create(!m_flipped);
}

std::unique_ptr<FlipY> FlipY::create(bool flipped) {
    return std::make_unique<FlipY>(flipped);
}

FlipY::FlipY(bool flipped) : m_flipped(flipped) {}

void FlipY::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(target())) sprite->setFlippedY(m_flipped);
}

std::unique_ptr<Action> FlipY::clone() const {
    return create(m_flipped);
}

std::unique_ptr<Action> FlipY::reverse() const {
    return create(!m_flipped);
}

// --- RemoveSelf ------------------------------------------------------------------------------

std::unique_ptr<RemoveSelf> RemoveSelf::create() {
    return std::make_unique<RemoveSelf>();
}

void RemoveSelf::execute() {
    // Keep this last, since the removal stops this action along with the node's others.
    if (Node* node = target()) node->removeFromParent();
}

std::unique_ptr<Action> RemoveSelf::clone() const {
    return create();
}

std::unique_ptr<Action> RemoveSelf::reverse() const {
    return clone();
}

}  // namespace stage
