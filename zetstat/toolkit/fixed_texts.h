// The few texts the program holds itself rather than fetching them from its
// catalogues: the help window's key bars, the return code of the error report
// and the graphics errors. They are Italian, and English when the program
// speaks English (--lang en, or an English environment).
#pragma once

#include <string>

namespace zetstat {

enum class TextLanguage { Italian, English };

void SetTextLanguage(TextLanguage language);
TextLanguage CurrentTextLanguage();

// The help window's key bars: on the first page, the last page, and between.
const char* HelpBarFirstPage();
const char* HelpBarLastPage();
const char* HelpBarMiddle();
// "codice di ritorno = N".
std::string ReturnCodeWords(int status);
// The text of graphics error code -1 .. -11.
const char* GraphicsErrorText(int code);

}  // namespace zetstat
