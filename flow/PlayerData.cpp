/*
 * Writes and reads the save record through the one member name "Level", so both methods must
 * change together; a level of 0 or less throws before a PlayerData is built.
 */
#include "flow/PlayerData.h"

#include <string>

using Thornvale::Commons::Utilities::NrbfClassRecord;
using Thornvale::Commons::Utilities::NrbfFormatError;
using Thornvale::Commons::Utilities::NrbfWriter;

void PlayerData::WriteMembers(NrbfWriter& writer) const {
    writer.Int32("Level", Level);
}

PlayerData PlayerData::FromRecord(const NrbfClassRecord& record) {
    int level = record.Int32("Level");
    if (level < 1)
        throw NrbfFormatError("Level " + std::to_string(level) + " is not a valid player level");
    return PlayerData{level};
}
