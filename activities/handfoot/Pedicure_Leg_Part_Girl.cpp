/*
 * Hands the shared soak scene the bride's leg picture, one number and pointers into Pedicure_Girl,
 * so the soaking itself is left to PedicureSoak.
 */
#include "activities/handfoot/Pedicure_Leg_Part_Girl.h"

#include "activities/handfoot/Pedicure_Girl.h"
#include "common/SceneHelpers.h"

namespace {

constexpr SoakTwin kBride{"Pedicure_Leg_Girl.png", 0.7f, &Pedicure_Girl::createScene,
                          &Pedicure_Girl::pictures};

}  // namespace

Pedicure_Leg_Part_Girl::Pedicure_Leg_Part_Girl() : PedicureSoak(kBride) {}

std::shared_ptr<stage::Scene> Pedicure_Leg_Part_Girl::createScene() {
    return createLayerScene<Pedicure_Leg_Part_Girl>();
}
