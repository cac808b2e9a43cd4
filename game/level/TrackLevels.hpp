#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/boot/Globals.hpp"

namespace game {

// The level records of a track scene, beside its GameHandler on "Canvas": one per level of the game
// list (index = level index), for runs that start straight in the track scene without the track list
// (the developer option --scene, tools, tests).
class TrackLevels : public engine::Component {
  public:
    struct Record {
        int trackNo = 0;
        int spawnPoint = 0;
        float timeTo1Stars = 0.0f;  // seconds
        float timeTo2Stars = 0.0f;
        float timeTo3Stars = 0.0f;

        static void reflectStruct(engine::StructFields<Record>& s) {
            s.field("trackNo", &Record::trackNo)
                .field("spawnPoint", &Record::spawnPoint)
                .field("timeTo1Stars", &Record::timeTo1Stars)
                .field("timeTo2Stars", &Record::timeTo2Stars)
                .field("timeTo3Stars", &Record::timeTo3Stars);
        }
    };

    // When no track list has published its records in this process: loads the saved coins, stars and best
    // times, publishes these records and selects the record of Globals::selectedLevelIndex (level 0 unless
    // a tool chose another) as the track list would.
    void applyForDirectRun() const;

    // The number N of a track scene named "trackN"; 0 for any other name.
    static int trackNumberOf(const std::string& sceneName);

    static void reflect(engine::TypeBuilder<TrackLevels>& t);

    std::vector<Record> levels;
};

}  // namespace game
