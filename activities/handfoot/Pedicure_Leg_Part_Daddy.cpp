/*
 * Ties the groom's foot soak to the pedicure that follows it.
 */
#include "activities/handfoot/Pedicure_Leg_Part_Daddy.h"

#include "activities/handfoot/Pedicure_Daddy.h"
#include "common/SceneHelpers.h"

namespace {

// The soak calls pictures in init and createScene at the hand-over; the second foot mirrors 0.8 to
// -0.8.
constexpr SoakTwin kGroom{"Pedicure_Leg_Daddy.png", 0.8f, &Pedicure_Daddy::createScene,
                          &Pedicure_Daddy::pictures};

}  // namespace

Pedicure_Leg_Part_Daddy::Pedicure_Leg_Part_Daddy() : PedicureSoak(kGroom) {}

std::shared_ptr<stage::Scene> Pedicure_Leg_Part_Daddy::createScene() {
    return createLayerScene<Pedicure_Leg_Part_Daddy>();
}
