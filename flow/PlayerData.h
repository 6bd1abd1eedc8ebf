#pragma once
// The player's saved progress: the one record the game keeps on disk between runs.
#include <string_view>

#include "commons/utilities/NrbfClassRecord.h"
#include "commons/utilities/NrbfWriter.h"

class PlayerData {
public:
    static constexpr std::string_view kClassName = "PlayerData";
    // The identity of the code module that defines the record, as the save file names it.
    static constexpr std::string_view kLibraryName =
        "CarvingArmy.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    int Level = 1;

    void WriteMembers(Thornvale::Commons::Utilities::NrbfWriter& writer) const;
    // Refuses (throws NrbfFormatError) a record whose Level is missing, not a 32-bit integer, or
    // below 1: no level before the first exists, and the level decides how a level is built.
    static PlayerData FromRecord(const Thornvale::Commons::Utilities::NrbfClassRecord& record);
};
