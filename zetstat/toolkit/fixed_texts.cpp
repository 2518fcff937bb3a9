/*
 * Keeps the chosen language in one file-local setting, Italian until SetTextLanguage changes it.
 * Every text function reads that setting at each call, so a change shows in the next text fetched.
 * The graphics errors are two parallel tables of eleven entries, indexed by the negated code.
 */
#include "zetstat/toolkit/fixed_texts.h"

namespace zetstat {

namespace {

TextLanguage language = TextLanguage::Italian;

bool english() { return language == TextLanguage::English; }

const char* const kGraphicsErrorsItalian[] = {
    "  Grafica non installata",
    "  Hardware grafico non rilevato",
    "  file driver dell'adattatore non trovato",
    "  file driver dell'adattatore non valido",
    "  memoria insufficiente per caricare il file driver ",
    "  memoria esaurita durante ScanFlood",
    "  memoria esaurita durante FillFlood",
    "  font file non trovato",
    "  memoria insufficiente per caricare i fonts",
    "  modo grafico non valido per il driver selezionato",
    "  indice fuori intervallo",
};

const char* const kGraphicsErrorsEnglish[] = {
    "  Graphics not installed",
    "  Graphics hardware not detected",
    "  adapter driver file not found",
    "  invalid adapter driver file",
    "  not enough memory to load the driver file ",
    "  out of memory in ScanFlood",
    "  out of memory in FillFlood",
    "  font file not found",
    "  not enough memory to load the fonts",
    "  invalid graphics mode for the selected driver",
    "  index out of range",
};

}  // namespace

void SetTextLanguage(TextLanguage l) { language = l; }
TextLanguage CurrentTextLanguage() { return language; }

// Each bar is 20 blanks, then the close key; PgUp at position 35, PgDn at 46.
const char* HelpBarFirstPage() {
  return english() ? "                    F3 = Exit                 PgDn"
                   : "                    F3 = Esci                 PgDn";
}
const char* HelpBarMiddle() {
  return english() ? "                    F3 = Exit      PgUp       PgDn"
                   : "                    F3 = Esci      PgUp       PgDn";
}
const char* HelpBarLastPage() {
  return english() ? "                    F3 = Exit      PgUp           "
                   : "                    F3 = Esci      PgUp           ";
}

// The status is appended in plain decimal: status 2 gives "return code = 2" in English.
std::string ReturnCodeWords(int status) {
  return (english() ? "return code = " : "codice di ritorno = ") + std::to_string(status);
}

// Code -1 maps to index 0 and -11 to index 10, so -3 gives the third entry. Codes outside -11 ..
// -1, zero and positive ones included, give an empty string instead of reading past the tables.
const char* GraphicsErrorText(int code) {
  if (code < -11 || code > -1) return "";
  return (english() ? kGraphicsErrorsEnglish : kGraphicsErrorsItalian)[-code - 1];
}

}  // namespace zetstat
