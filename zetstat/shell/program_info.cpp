/*
 * Describes zetstat to the platform: name, version, summary, supported adapters, key-script
 * timing, languages, help texts for keys and files, gamepad bindings and exit codes. The
 * description is built once, on first call, by a lambda run inside a static initialiser, and the
 * same object is returned on every call after that.
 */
#include "zetstat/shell/program_info.h"

namespace zetstat {

const platform::ProgramInfo& ZetstatProgramInfo() {
  static const platform::ProgramInfo info = [] {
    platform::ProgramInfo i{
        "zetstat",
        PROGRAMS_VERSION,
        "descriptive statistics: samples, distributions, charts, regression",
        {"vga", "ega", "cga", "hercules", "att400", "pc3270", "none"},
        0,     // key scripts count milliseconds
        true,  // a used-up script ends the run when the program next waits for a key
        {}};
    i.languages = {"it", "en"};
    i.keysHelp =
        "  F10 the menu bar (Left, Right, Enter; Esc leaves it), F1 help on the screen in use,\n"
        "  Esc back one level, F3 back to the main screen (on the main screen: the end),\n"
        "  Up, Down and Enter choose in a menu; in the help window PgUp, PgDn, and F3 or Esc\n";
    i.filesHelp =
        "  the resource files (STRINGHE.ZET, MESSAGIN.ZET, MESSAGER.ZET, COMANDI.ZET,\n"
        "  PROFILO.ZET, AIUTO.ZET) from the current folder when they are there and no\n"
        "  --lang is given, else from PREFIX/share/zetstat/LANG beside the program;\n"
        "  the archive DATISTAT.ZET from the current folder when it is there, else\n"
        "  $XDG_DATA_HOME/zetstat (~/.local/share/zetstat), made empty on first use;\n"
        "  the error log ERRORE.ZET beside the archive\n";
    using C = platform::PadControl;
    // Each pad control is bound to a key named in keysHelp, so every screen can be used without a
    // keyboard.
    i.padBindings = {{1, C::Up, "Up"},    {1, C::Down, "Down"}, {1, C::Left, "Left"},         {1, C::Right, "Right"},
                     {1, C::A, "Enter"},  {1, C::B, "Esc"},     {1, C::X, "F1"},              {1, C::Y, "F10"},
                     {1, C::Back, "F3"},  {1, C::LeftShoulder, "PgUp"}, {1, C::RightShoulder, "PgDn"}};
    // Code 4 equals kExitResourceMissing and code 0 equals platform::kExitSuccess, which
    // ZetstatEntry returns.
    i.exitCodes = {{0, "the end (F3 on the main screen)"},
                   {4, "a resource file found nowhere"},
                   {5, "after the fatal error screen"}};
    return i;
  }();
  return info;
}

}  // namespace zetstat
