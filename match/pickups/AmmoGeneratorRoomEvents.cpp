/*
 * Routes a join to the generator on its own object, which then shows the newcomer the board.
 */
#include "match/pickups/AmmoGeneratorRoomEvents.h"

#include "match/pickups/AmmoGenerator.h"

namespace sk {

void AmmoGeneratorRoomEvents::OnPlayerEnteredRoom(const Player& player) {
    if (AmmoGenerator* generator = GetComponent<AmmoGenerator>())
        generator->SendBonusesTo(player);
}

}  // namespace sk
