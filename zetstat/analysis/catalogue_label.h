// Catalogue strings for the analysis screens.
#pragma once

#include <string>
#include <string_view>

namespace zetstat {

// The CatalogString of `id`; a text that cannot be fetched ends the program
// through the fatal error screen.
std::string FetchString(std::string_view id);

}  // namespace zetstat
