#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hud/window/GameWindow.h"
#include "match/controller/testing/MatchBed.h"

namespace sk::testing {

// A match bed whose map scenes carry the touch controls too, and whose
// worlds carry what the final tables pay into and record:
// the coin store (user "u<i>"), the statistics and the local settings, and,
// with `armed`, the catalogue's weapons (each character draws its pistol).
class HudBed : public MatchBed {
public:
    explicit HudBed(std::size_t worlds, bool armed = false);

    GameWindow& window(std::size_t i);
    int Coins(std::size_t i);
    int Experience(std::size_t i);

    // One row of a final table as a player sees it.
    struct Row {
        std::string column;  // the container's name
        std::string name;
        std::string kills, assists, deaths, score;
        bool highlighted = false;
        bool operator==(const Row&) const = default;
        friend void PrintTo(const Row& r, std::ostream* os) {
            *os << r.column << " " << r.name << " " << r.kills << "/" << r.assists << "/"
                << r.deaths << " " << r.score << (r.highlighted ? " (ours)" : "");
        }
    };
    // The rows of the table whose rows are `rows`, in order.
    static std::vector<Row> RowsOf(const std::vector<Handle<GameObject>>& rows);
    // The rows under a table's container (every active row).
    static std::vector<Row> RowsUnder(Transform& content);
};

}  // namespace sk::testing
