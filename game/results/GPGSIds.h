#pragma once
// The identifiers of the game's 5 leaderboards and 33 achievements on the game-services account.
// Their values are issued by the services' console and ship as settings (gameServices.ids, by
// constant name); until Configure runs each holds its own name, which the local services accept.
#include <map>
#include <string>
#include <vector>

namespace game {

struct GPGSIds {
  static inline std::string leaderboard_one_way = "leaderboard_one_way";
  static inline std::string leaderboard_two_way = "leaderboard_two_way";
  static inline std::string leaderboard_time_trial = "leaderboard_time_trial";
  static inline std::string leaderboard_max_distance = "leaderboard_max_distance";
  static inline std::string leaderboard_max_overtake = "leaderboard_max_overtake";

  static inline std::string achievement_rookie = "achievement_rookie";
  static inline std::string achievement_master = "achievement_master";
  static inline std::string achievement_long_way_to_go = "achievement_long_way_to_go";
  static inline std::string achievement_keep_going = "achievement_keep_going";
  static inline std::string achievement_beyond_limits = "achievement_beyond_limits";
  static inline std::string achievement_just_overtaking = "achievement_just_overtaking";
  static inline std::string achievement_overtaking_eighty = "achievement_overtaking_eighty";
  static inline std::string achievement_overtake_master = "achievement_overtake_master";
  static inline std::string achievement_bullet_speed = "achievement_bullet_speed";
  static inline std::string achievement_score = "achievement_score";
  static inline std::string achievement_line_score = "achievement_line_score";
  static inline std::string achievement_silver_score = "achievement_silver_score";
  static inline std::string achievement_gold_score = "achievement_gold_score";
  static inline std::string achievement_platinum_score = "achievement_platinum_score";
  static inline std::string achievement_life_saver = "achievement_life_saver";
  static inline std::string achievement_god_gift = "achievement_god_gift";
  static inline std::string achievement_secret_life = "achievement_secret_life";
  static inline std::string achievement_heavenly_life = "achievement_heavenly_life";
  static inline std::string achievement_one_time = "achievement_one_time";
  static inline std::string achievement_speed_time = "achievement_speed_time";
  static inline std::string achievement_time_second = "achievement_time_second";
  static inline std::string achievement_going_too_fast = "achievement_going_too_fast";
  static inline std::string achievement_riders_speed = "achievement_riders_speed";
  static inline std::string achievement_ducati_speed = "achievement_ducati_speed";
  static inline std::string achievement_airbus_speed = "achievement_airbus_speed";
  static inline std::string achievement_deadly_speed = "achievement_deadly_speed";
  static inline std::string achievement_almost_there = "achievement_almost_there";
  static inline std::string achievement_approximately_speed = "achievement_approximately_speed";
  static inline std::string achievement_die_speed = "achievement_die_speed";
  static inline std::string achievement_the_impossible_speed = "achievement_the_impossible_speed";
  static inline std::string achievement_ape_hanger = "achievement_ape_hanger";
  static inline std::string achievement_speed_bikes = "achievement_speed_bikes";
  static inline std::string achievement_air_bikes = "achievement_air_bikes";

  // One constant with what the services' screens show of it.
  struct Entry {
    const char* name;  // the constant's name, as in the settings
    std::string* value;
    bool leaderboard;
    const char* title;
    const char* description;
  };
  // Leaderboards first, then achievements, each in the order above.
  static const std::vector<Entry>& All();
  // The value of a constant by name; null for a name that is not one.
  static const std::string* Find(const std::string& name);
  // Sets the values given by name. Unknown names and empty values are reported and ignored;
  // constants left out keep their values.
  static void Configure(const std::map<std::string, std::string>& ids);
  // Every constant back to its own name.
  static void Reset();
};

}  // namespace game
