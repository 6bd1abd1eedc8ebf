/*
 * Installs a writer on construction and puts the earlier one back on destruction.
 */
#include "commons/utilities/ScopedSaveWriter.h"

#include <utility>

namespace Thornvale::Commons::Utilities {

ScopedSaveWriter::ScopedSaveWriter(std::shared_ptr<SaveWriter> writer)
    : _writer(std::move(writer)), _before(SaveWriter::Use(_writer)) {}

ScopedSaveWriter::~ScopedSaveWriter() {
    // Posts still waiting finish before the earlier writer returns.
    _writer->Drain();
    SaveWriter::Use(std::move(_before));
}

} // namespace Thornvale::Commons::Utilities
