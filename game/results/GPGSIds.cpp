/*
 * Keeps one table that ties each identifier string of GPGSIds to its settings name and its
 * on-screen texts. The table is constant, but its entries point at the static strings, so
 * Configure and Reset change the identifiers themselves through it. Lookups go by the constant's
 * name and not by its current value, so they work the same before and after Configure. The table
 * is filled during static initialisation, so code running in another source file's static
 * initialisers may still find it empty.
 */
#include "game/results/GPGSIds.h"

#include "engine/core/Log.h"

namespace game {

namespace {

using G = GPGSIds;

// The titles speak to the player; the descriptions state what the game's rules reward.
const std::vector<GPGSIds::Entry> kEntries = {
    {"leaderboard_one_way", &G::leaderboard_one_way, true, "One way",
     "Best score in one-way traffic"},
    {"leaderboard_two_way", &G::leaderboard_two_way, true, "Two way",
     "Best score in two-way traffic"},
    {"leaderboard_time_trial", &G::leaderboard_time_trial, true, "Time attack",
     "Best score against the clock"},
    {"leaderboard_max_distance", &G::leaderboard_max_distance, true, "Longest ride",
     "Whole kilometres in one run"},
    {"leaderboard_max_overtake", &G::leaderboard_max_overtake, true, "Most overtakes",
     "Close passes in one run"},

    {"achievement_rookie", &G::achievement_rookie, false, "Rookie", "reach a top speed of 150"},
    {"achievement_master", &G::achievement_master, false, "Master", "reach a top speed of 200"},
    {"achievement_long_way_to_go", &G::achievement_long_way_to_go, false, "Long way to go",
     "ride 20 km in one run"},
    {"achievement_keep_going", &G::achievement_keep_going, false, "Keep going",
     "ride 50 km in one run"},
    {"achievement_beyond_limits", &G::achievement_beyond_limits, false, "Beyond limits",
     "ride 100 km in one run"},
    {"achievement_just_overtaking", &G::achievement_just_overtaking, false, "Just overtaking",
     "30 overtakes in one run"},
    {"achievement_overtaking_eighty", &G::achievement_overtaking_eighty, false, "Overtaking eighty",
     "80 overtakes in one run"},
    {"achievement_overtake_master", &G::achievement_overtake_master, false, "Overtake master",
     "150 overtakes in one run"},
    {"achievement_bullet_speed", &G::achievement_bullet_speed, false, "Bullet",
     "300 overtakes in one run"},
    {"achievement_score", &G::achievement_score, false, "Scorer", "score 50 000 in one run"},
    {"achievement_line_score", &G::achievement_line_score, false, "Line score",
     "score 100 000 in one run"},
    {"achievement_silver_score", &G::achievement_silver_score, false, "Silver score",
     "score 200 000 in one run"},
    {"achievement_gold_score", &G::achievement_gold_score, false, "Gold score",
     "score 300 000 in one run"},
    {"achievement_platinum_score", &G::achievement_platinum_score, false, "Platinum score",
     "score 500 000 in one run"},
    {"achievement_life_saver", &G::achievement_life_saver, false, "Life saver", "continue 5 rides"},
    {"achievement_god_gift", &G::achievement_god_gift, false, "Gift", "continue 10 rides"},
    {"achievement_secret_life", &G::achievement_secret_life, false, "Secret life",
     "continue 20 rides"},
    {"achievement_heavenly_life", &G::achievement_heavenly_life, false, "Nine lives and more",
     "continue over 100 rides"},
    {"achievement_one_time", &G::achievement_one_time, false, "On the clock",
     "last 100 s in time attack"},
    {"achievement_speed_time", &G::achievement_speed_time, false, "Beat the clock",
     "last 200 s in time attack"},
    {"achievement_time_second", &G::achievement_time_second, false, "Timeless",
     "last 300 s in time attack"},
    {"achievement_going_too_fast", &G::achievement_going_too_fast, false, "Going too fast",
     "collect 10 boost pickups"},
    {"achievement_riders_speed", &G::achievement_riders_speed, false, "Full throttle",
     "hold the accelerator 100 s"},
    {"achievement_ducati_speed", &G::achievement_ducati_speed, false, "Throttle stuck",
     "hold the accelerator 150 s"},
    {"achievement_airbus_speed", &G::achievement_airbus_speed, false, "Take-off speed",
     "hold the accelerator 200 s"},
    {"achievement_deadly_speed", &G::achievement_deadly_speed, false, "Deadly speed",
     "30 close passes above 100"},
    {"achievement_almost_there", &G::achievement_almost_there, false, "Almost there",
     "50 close passes above 130"},
    {"achievement_approximately_speed", &G::achievement_approximately_speed, false, "Blur",
     "80 close passes above 160"},
    {"achievement_die_speed", &G::achievement_die_speed, false, "Daredevil",
     "150 close passes above 200"},
    {"achievement_the_impossible_speed", &G::achievement_the_impossible_speed, false,
     "The impossible", "200 close passes above 240"},
    {"achievement_ape_hanger", &G::achievement_ape_hanger, false, "Ape hanger", "own three bikes"},
    {"achievement_speed_bikes", &G::achievement_speed_bikes, false, "Speed bikes",
     "own four bikes"},
    {"achievement_air_bikes", &G::achievement_air_bikes, false, "Full garage", "own five bikes"},
};

// Scans the table from the front and compares text, so case and spelling must match exactly. The
// returned pointer stays valid while the program runs, because the constant vector never grows or
// moves its entries.
const GPGSIds::Entry* EntryNamed(const std::string& name) {
  for (const GPGSIds::Entry& e : kEntries)
    if (name == e.name) return &e;
  // Both callers test for this null before they touch the entry's value.
  return nullptr;
}

}  // namespace

// Hands out the table itself rather than a copy, so a value read through an entry is the
// identifier in force at that moment.
const std::vector<GPGSIds::Entry>& GPGSIds::All() { return kEntries; }

// The result points at the live string and is not a snapshot: a pointer fetched for
// "leaderboard_one_way" before Configure reads the new identifier afterwards, and its own name
// again after Reset.
const std::string* GPGSIds::Find(const std::string& name) {
  const Entry* e = EntryNamed(name);
  return e ? e->value : nullptr;
}

// Each pair is judged alone, so a bad one does not stop the rest. Nothing is reset first: if a
// second call names only leaderboard_two_way, leaderboard_one_way keeps what the first call gave
// it.
void GPGSIds::Configure(const std::map<std::string, std::string>& ids) {
  for (const auto& [name, value] : ids) {
    // The name is looked up before the value is checked, because the warning about an empty value
    // quotes the current identifier. An unknown name with an empty value therefore gives only the
    // first warning.
    const Entry* known = EntryNamed(name);
    if (!known) {
      engine::Log::Warn(
          "game services: \"{}\" is not a leaderboard or achievement of this game; ignored", name);
      // There is no entry to write to, and the lines below dereference it.
      continue;
    }
    // An empty string would overwrite a usable identifier, either the constant's own name or one
    // set by an earlier call.
    if (value.empty()) {
      engine::Log::Warn("game services: empty identifier for \"{}\"; keeping \"{}\"", name,
                        *known->value);
      continue;
    }
    *known->value = value;
  }
}

// The names are literals that Configure never touches, so the starting values can be restored at
// any time. The entry is const, but the string it points at is not, which is why the assignment
// compiles.
void GPGSIds::Reset() {
  for (const Entry& e : kEntries) *e.value = e.name;
}

}  // namespace game
