/*
 * Hands experience gains to DataModel before notifying listeners.
 */
#include "core/catalogue/ExperienceEvents.h"

#include "core/catalogue/DataModel.h"

namespace sk {

StaticEvent<> ExperienceEvents::ExperienceChanged;

void ExperienceEvents::AddExperience(int amount) {
    DataModel::AddXp(amount);
    // The amount is added even when nobody listens.
    if (ExperienceChanged.count() > 0)
        ExperienceChanged.Invoke();
}

}  // namespace sk
