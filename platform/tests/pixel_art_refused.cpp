// Compiled by the build's tests with one of the defines below, each of which
// must stop the compiler; with none it must compile.
#include "platform/pixel_art.h"

#if defined(ROW_TOO_LONG)
constexpr auto kArt = platform::packArt<2, 4>({"#..#", "#...#"});
#elif defined(ROW_TOO_SHORT)
constexpr auto kArt = platform::packArt<2, 4>({"#..#", "#.."});
#elif defined(ROW_MISSING)
constexpr auto kArt = platform::packArt<2, 4>({"#..#"});
#elif defined(STRAY_CHARACTER)
constexpr auto kArt = platform::packArt<2, 4>({"#..#", "#.x#"});
#else
constexpr auto kArt = platform::packArt<2, 4>({"#..#", "#..#"});
#endif

int main() { return kArt[0] == 0x90 ? 0 : 1; }
