// The message catalogues: every word the program shows is fetched by its
// seven-character MessageId, "ZET" + class letter + three digits. S strings come
// from STRINGHE.ZET into CatalogString; I (information) and E (error) messages
// from MESSAGIN.ZET and MESSAGER.ZET into CatalogMessage. Each lookup opens the
// file, reads one record and closes it again; nothing is cached.
#pragma once

#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

extern Text<255> CatalogString;
extern Text<255> CatalogMessage;

// On success StatusCode is 0 and the result holds the text. On failure
// StatusCode is 1, 2, 3, 5 or 6 and ErrorReport describes the last failing
// step; the result is then not to be shown. An identifier whose class letter is
// not S, I or E does nothing.
void LookupText(std::string_view id);

}  // namespace zetstat
