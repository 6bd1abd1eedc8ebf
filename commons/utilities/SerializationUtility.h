#pragma once
// Saves a record to, and loads it from, a file in the persistent-data folder as a .NET remoting
// binary stream. A record type takes part by meeting NrbfSerializable:
//
//   struct Progress {
//       static constexpr std::string_view kClassName = "Progress";
//       static constexpr std::string_view kLibraryName =
//           "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
//
//       int Level = 1;
//
//       void WriteMembers(NrbfWriter& writer) const { writer.Int32("Level", Level); }
//       static Progress FromRecord(const NrbfClassRecord& record) { return {record.Int32("Level")}; }
//   };
//
// FromRecord may throw (NrbfFormatError from the record's accessors, or its own) to refuse a record.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commons/utilities/NrbfClassRecord.h"
#include "commons/utilities/NrbfReader.h"
#include "commons/utilities/NrbfWriter.h"
#include "commons/utilities/SaveWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"

namespace Thornvale::Commons::Utilities {

template <class T>
concept NrbfSerializable = std::default_initializable<T> &&
    requires(const T& value, NrbfWriter& writer, const NrbfClassRecord& record) {
    { T::kClassName } -> std::convertible_to<std::string_view>;
    { T::kLibraryName } -> std::convertible_to<std::string_view>;
    value.WriteMembers(writer);
    { T::FromRecord(record) } -> std::same_as<T>;
};

class SerializationUtility {
public:
    // A save file is tiny; anything larger than this is not one of ours and is not read into memory.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Replaces the file atomically: the stream goes to "<fileName>.tmp" in the same folder, is
    // flushed to disk and renamed over the file, so a crash or a full disk never leaves a
    // half-written save. Throws std::system_error when the folder or the disk refuses; the old
    // file is then untouched and the temporary one removed. A completed save is announced to the
    // folder's write listener (PersistentData::SetWriteListener). The write goes through the
    // current save writer (SaveWriter) and waits for it, so it lands after every save posted
    // before it; a component that must not wait posts through a SaveSlot instead.
    template <NrbfSerializable T>
    static void SaveToPersistentDataPath(const std::string& fileName, const T& source) {
        SaveBytesToPersistentDataPath(fileName, Serialize(source));
    }

    // The record in the file (or in a save posted for it and not yet on disk); a default T when
    // there is no file (silently) or when the file cannot be read or holds anything else. An unreadable file
    // is moved aside to "<fileName>.unreadable" (replacing an older one there), so the next save does not
    // destroy what may still be rescued; the warning says why the file was refused and where it went.
    template <NrbfSerializable T> static T LoadFromPersistentDataPath(const std::string& fileName) {
        std::filesystem::path path = engine::PersistentData::Path() / fileName;
        try {
            std::optional<std::vector<std::uint8_t>> bytes = LatestBytes(path);
            if (!bytes)
                return T{};
            return Deserialize<T>(*bytes);
        } catch (const std::exception& failure) {
            engine::Log::Warning("Could not load \"" + path.string() + "\": " + failure.what() +
                                 KeepUnreadable(path));
            return T{};
        }
    }

    // The same load for a file of another format: `parse` turns the file's bytes into a T or
    // throws (any std::exception) to refuse them. No file: a default T, silently; a file that
    // cannot be read or is refused: the warning, the file moved aside as above, a default T.
    template <std::default_initializable T, class Parse>
    static T LoadParsedFromPersistentDataPath(const std::string& fileName, Parse&& parse) {
        std::filesystem::path path = engine::PersistentData::Path() / fileName;
        try {
            std::optional<std::vector<std::uint8_t>> bytes = LatestBytes(path);
            if (!bytes)
                return T{};
            return parse(std::span<const std::uint8_t>(*bytes));
        } catch (const std::exception& failure) {
            engine::Log::Warning("Could not load \"" + path.string() + "\": " + failure.what() +
                                 KeepUnreadable(path));
            return T{};
        }
    }
    // The same safe write as SaveToPersistentDataPath, for bytes of any format.
    static void SaveBytesToPersistentDataPath(const std::string& fileName,
                                              std::span<const std::uint8_t> bytes);

    template <NrbfSerializable T> static std::vector<std::uint8_t> Serialize(const T& source) {
        NrbfWriter writer;
        source.WriteMembers(writer);
        return writer.Finish(T::kClassName, T::kLibraryName);
    }

    // Throws NrbfFormatError (or what T::FromRecord throws) when the bytes do not hold a T.
    template <NrbfSerializable T> static T Deserialize(std::span<const std::uint8_t> bytes) {
        NrbfClassRecord root = NrbfReader::ReadRoot(bytes);
        if (root.className != T::kClassName) {
            throw NrbfFormatError("the stream holds a " + root.className + ", not a " +
                                  std::string(T::kClassName));
        }
        return T::FromRecord(root);
    }

    // The file's bytes, or nothing when no file is there. Throws std::system_error when it cannot
    // be read, std::runtime_error when it is not a regular file or exceeds kMaxFileBytes.
    static std::optional<std::vector<std::uint8_t>> ReadFileIfPresent(const std::filesystem::path& path);
    // See SaveToPersistentDataPath. The temporary file is created afresh, never opened through a
    // link or a leftover that holds its name.
    static void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Where an unreadable file at `path` is kept: "<path>.unreadable".
    static std::filesystem::path UnreadablePath(const std::filesystem::path& path);

private:
    // What a load finds at `path`: the bytes last posted for it while they wait in the save
    // writer, else the file's (ReadFileIfPresent).
    static std::optional<std::vector<std::uint8_t>> LatestBytes(const std::filesystem::path& path);
    // Moves the file at `path` to UnreadablePath(path); the end of the warning line, saying where
    // it went or why it could not be moved.
    static std::string KeepUnreadable(const std::filesystem::path& path);
};

} // namespace Thornvale::Commons::Utilities
