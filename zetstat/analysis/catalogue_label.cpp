/*
 * Looks up a catalogue text by id and returns a copy of it, or shows the error report as a fatal
 * error when the lookup's status is not OK.
 */
#include "zetstat/analysis/catalogue_label.h"

#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"

namespace zetstat {

std::string FetchString(std::string_view id) {
  LookupText(id);
  if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
  return CatalogString.str();
}

}  // namespace zetstat
