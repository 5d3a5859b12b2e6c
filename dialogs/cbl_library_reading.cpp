#include "cbl_library_reading.h"

#include "lang_text.h"
#include "work_progress.h"

// Runs ReadCblRecords through RunShowingProgress under the reading-library caption. A stopped run
// becomes no value, and any other run passes the reader's code through.
std::optional<int> ReadCblLibraryShowingProgress(QWidget* parent, const std::filesystem::path& path,
                                                 CCblRecords& records) {
  const WorkOutcome outcome =
      RunShowingProgress(parent, LangText(u"App", u"reading_library"),
                         [&](const WorkProgress& progress) { return ReadCblRecords(path, records, progress); });
  if (outcome.stopped) return std::nullopt;
  return outcome.result;
}
