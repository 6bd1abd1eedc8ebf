#pragma once
// Makes a save writer the current one while it lives (a program's main, a test, a benchmark);
// when it goes, every save posted is drained and the writer before it is current again.
#include <memory>

#include "commons/utilities/SaveWriter.h"

namespace Thornvale::Commons::Utilities {

class ScopedSaveWriter {
public:
    explicit ScopedSaveWriter(std::shared_ptr<SaveWriter> writer);
    ~ScopedSaveWriter();
    ScopedSaveWriter(const ScopedSaveWriter&) = delete;
    ScopedSaveWriter& operator=(const ScopedSaveWriter&) = delete;

    SaveWriter& Writer() const { return *_writer; }

private:
    std::shared_ptr<SaveWriter> _writer;
    std::shared_ptr<SaveWriter> _before;
};

} // namespace Thornvale::Commons::Utilities
