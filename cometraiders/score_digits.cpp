#include "cometraiders/score_digits.h"

#include <string>

#include "cometraiders/sprite_moves.h"

namespace cometraiders {

void DrawNumber(Raiders& g, uint16_t value, uint16_t address) {
  // The five digits of 5 x value, computed from the stored value. A stored
  // value of 20 000 or more (100 000 points and up) has a leading part of 10
  // to 32, which is shown as two digits.
  const unsigned lead = value / 2000;
  const unsigned digits[6] = {lead / 10, lead % 10, value % 2000u / 200, value % 200u / 20, value % 20u / 2,
                              value % 2u * 5};
  std::string shown;
  const uint16_t start = address;
  for (int i = 0; i < 6; ++i) {
    if (shown.empty() && digits[i] == 0 && i < 5) continue;
    shown.push_back(char('0' + digits[i]));
    address = uint16_t(address + DrawSpriteAt(g.video, &kDigitSprites[digits[i]], address));
  }
  g.machine.trace().text(ColumnOf(start) * 8, RowOf(start), 15, shown);
}

}  // namespace cometraiders
