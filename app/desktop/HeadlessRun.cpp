#include "app/desktop/HeadlessRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "app/desktop/GameRun.h"
#include "engine/platform/PersistentData.h"

namespace {

// A fresh folder of the run's own, removed with everything in it when the run ends; the
// persistent-data path goes back to its default then, so nothing writes into the removed folder.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ignored;
        std::string pattern =
            (std::filesystem::temp_directory_path(ignored) / "carving-army-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            _path = pattern;
    }
    ~ScratchFolder() {
        if (_path.empty())
            return;
        engine::PersistentData::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace

// Why `folder` cannot hold a run's save and analytics, or nothing: it must be a folder (made when
// missing) that a file can be written in.
std::string HeadlessRun::DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return "it is not a folder";
    std::filesystem::create_directories(folder, error);
    if (error)
        return "it cannot be made (" + error.message() + ")";
    const std::filesystem::path probe = folder / (".carve-write-test-" + std::to_string(::getpid()));
    std::ofstream(probe, std::ios::binary) << 'x';
    const bool written = std::filesystem::file_size(probe, error) == 1 && !error;
    std::filesystem::remove(probe, error);
    return written ? std::string() : "nothing can be written in it";
}

int HeadlessRun::Run(std::ostream& out, std::ostream& errors) {
    if (!_options.session.dataFolder.empty()) {
        // A run whose save and analytics cannot be kept would play and report success for nothing.
        if (const std::string problem = DataFolderProblem(_options.session.dataFolder); !problem.empty()) {
            errors << "Cannot use --data " << _options.session.dataFolder.string() << ": " << problem << "\n";
            return 1;
        }
        return Play(out, errors);
    }
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        errors << "Cannot make a temporary folder for the run's save; name one with --data\n";
        return 1;
    }
    out << "No --data: the save and analytics of this run go to " << scratch.Path().string()
        << ", removed at the end; the player's own save is not touched\n";
    _options.session.dataFolder = scratch.Path();
    return Play(out, errors);
}

int HeadlessRun::Play(std::ostream& out, std::ostream& errors) {
    GameRun run(_options, _factory);
    if (!run.Begin(_options.width, _options.height, errors))
        return 1;
    using Clock = std::chrono::steady_clock;
    while (!run.Done()) {
        const Clock::time_point start = Clock::now();
        run.Stepper().Step(nullptr);
        run.TickTimes().Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return run.End(out);
}
