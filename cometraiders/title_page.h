// The title page: the game's name, its keys, the high score and the score of
// the last game, until RETURN starts a game or Ctrl-C ends the program.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

enum class TitleChoice { StartGame, EndProgram };

TitleChoice ShowTitlePage(Raiders& g);

}  // namespace cometraiders
